#include "game/Bonus.h"

namespace Moss {
namespace {

float CentreX(const Particle& p) { return p.X + static_cast<float>(p.FrameWidth) / 2; }
float CentreY(const Particle& p) { return p.Y + static_cast<float>(p.FrameHeight) / 2; }

}  // namespace

void Bonus::Reset() {
  Kind = -1;
  TrailKind = 0;
  Sprite.Reset();
}

void Bonus::Init(int kind, float x, float y, float vx, float vy) {
  Reset();
  Kind = kind;
  Sprite.SetBounds(0, -128, 800, 600);
  Sprite.SetCentre(x, y);
  Sprite.SetVelocity(vx, vy);
  Sprite.SetTargetVelocity(vx, kFallSpeed);
  Sprite.SetWallBounce(true);
  LastCentreX = CentreX(Sprite);
  LastCentreY = CentreY(Sprite);
  LastDx = LastDy = 0;
}

void Bonus::Move(float factor) {
  if (Kind == -1) return;
  if (Sprite.UpdateScaled(factor)) {
    Kind = -1;
    return;
  }
  const float x = CentreX(Sprite), y = CentreY(Sprite);
  LastDx = LastCentreX - x;
  LastDy = LastCentreY - y;
  LastCentreX = x;
  LastCentreY = y;
}

}  // namespace Moss
