// Drawing the level: the bricks (with the static brick layer of 2-D drawing), the particles and
// the flash effects.
#include <cmath>

#include "app/assets/GameAssets.h"
#include "framework/ClampToInt.h"
#include "framework/Graphics.h"
#include "framework/Image.h"
#include "game/BrickFairy.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

bool IsWitchBrick(const Brick& brick) {
  return brick.Type->Behaviour == BrickBehaviour::kRestoringWitch ||
         brick.Type->Behaviour == BrickBehaviour::kChasingWitch;
}

// Standing bricks that are not witch bricks live in the static layer.
bool InStaticLayer(const Brick& brick) {
  return brick.Type != nullptr && brick.PathCount <= 1 && !IsWitchBrick(brick);
}

// The rectangle of the brick's first picture at its position.
struct PictureBox {
  float X, Y, W, H;
};
bool BoxOf(const Brick& brick, PictureBox& box) {
  const Image* picture = brick.Type->Pictures[0];
  if (picture == nullptr) return false;
  box = {brick.X, brick.Y, static_cast<float>(picture->Width()),
         static_cast<float>(picture->Height())};
  return true;
}

bool Overlap(const PictureBox& a, const PictureBox& b) {
  return b.X + b.W > a.X && b.Y + b.H > a.Y && b.X < a.X + a.W && b.Y < a.Y + a.H;
}

// The flash-effect picture of a kind: kinds 3 and 4 share the witch's glow.
const Image* FlashPicture(const BrickManagerImageSet& images, FlashKind kind) {
  static constexpr int kPictureOfKind[] = {0, 1, 2, 3, 3, 4};
  const int index = static_cast<int>(kind);
  if (index < 0 || index > 5) return nullptr;
  return images.Flashes[kPictureOfKind[index]];
}

constexpr float kPi = 3.14159265f;

}  // namespace

void BrickManager::InvalidateBrick(Brick& brick) {
  if (!InStaticLayer(brick)) return;
  MarkDirty(brick);
}

// A picture is redrawn whole, so every standing neighbour it overlaps must be drawn again over
// the background it repaints, and in turn their neighbours.
void BrickManager::MarkDirty(Brick& brick) {
  brick.Dirty = true;
  PictureBox box;
  if (!BoxOf(brick, box)) return;
  for (int i = 0; i < mBrickCount; ++i) {
    Brick& other = mBricks[i];
    // A moving neighbour stays out too: drawn into the layer it would leave a copy behind.
    if (&other == &brick || other.Dirty || other.HitPoints <= 0 || !InStaticLayer(other)) {
      continue;
    }
    PictureBox otherBox;
    if (BoxOf(other, otherBox) && Overlap(box, otherBox)) MarkDirty(other);
  }
}

void BrickManager::InvalidateStaticBricks() {
  for (int i = 0; i < mBrickCount; ++i) {
    Brick& brick = mBricks[i];
    if (brick.HitPoints > 0 && InStaticLayer(brick)) brick.Dirty = true;
  }
}

void BrickManager::RedrawDirtyBricks(Graphics& g, const Image* background) {
  // The background picture is drawn 8 pixels right of the off-screen image's origin.
  if (background != nullptr) {
    for (int i = 0; i < mBrickCount; ++i) {
      const Brick& brick = mBricks[i];
      if (!brick.Dirty || brick.Type == nullptr || brick.Type->Pictures[0] == nullptr) continue;
      const Image* picture = brick.Type->Pictures[0];
      const Rect source(ClampToInt(brick.X - 8), ClampToInt(brick.Y), picture->Width(),
                        picture->Height());
      g.BlitPartAt(background, ClampToInt(brick.X), ClampToInt(brick.Y), source);
    }
  }
  for (int i = 0; i < mBrickCount; ++i) {
    Brick& brick = mBricks[i];
    if (!brick.Dirty) continue;
    brick.Draw(g);
    brick.Dirty = false;
  }
}

void BrickManager::Draw(Graphics& g, bool drawStatic, const std::vector<uint8_t>* kept) {
  if (mIntroRunning) {
    DrawIntro(g);
  } else {
    for (int i = 0; i < mBrickCount; ++i) {
      const Brick& brick = mBricks[i];
      if (kept != nullptr && size_t(i) < kept->size() && (*kept)[size_t(i)]) continue;
      if (brick.HitPoints > 0 && (drawStatic || brick.PathCount > 1)) brick.Draw(g);
    }
    // The frogs, the holders in use and the witches draw here, in that order.
    for (int i = 0; i < mFrogCount; ++i) mFrogs[i].Draw(g);
    DrawHolders(g, kMaxHolders);
    for (const Witch& witch : mWitches) {
      if (witch.Present) witch.Draw(g);
    }
  }
  for (const BrickFairy* fairy : mFairies) {
    if (fairy != nullptr && fairy->Alive) fairy->Draw(g);
  }
  // Then the falling bonuses.
  for (const Bonus& bonus : mBonuses) {
    if (bonus.Kind != BonusKind::None) bonus.Draw(g);
  }
}

void BrickManager::DrawParticles(Graphics& g) {
  for (const Particle& particle : mParticles) {
    if (!particle.Dead) particle.Draw(g);
  }
  DrawFlashEffects(g);
}

void BrickManager::DrawFlashEffects(Graphics& g) {
  if (!mHost->Is3D()) return;
  for (const FlashEffect& effect : mFlashEffects) {
    const Image* picture = FlashPicture(Assets().BrickManagerImages, effect.Kind);
    if (!effect.Active || picture == nullptr) continue;
    const int a = effect.Alpha < 0 ? 0 : effect.Alpha > 255 ? 255 : effect.Alpha;
    g.UseBlendMode(kBlendAdditive);
    g.TintImagesWithPen(true);
    const bool witch =
        effect.Kind == FlashKind::WitchGlow || effect.Kind == FlashKind::YellowWitchGlow;
    if (witch) {
      g.UsePenColor(Color(a, a, effect.Kind == FlashKind::WitchGlow ? a : 0));
      const float angle = static_cast<float>(255 - effect.Alpha) * kPi / 180;
      if (effect.Scale > 0) g.BlitRotatedScaled(picture, effect.X, effect.Y, angle, effect.Scale);
    } else {
      g.UsePenColor(Color(a, a, a));
      DrawScaledImage(g, picture, effect.X, effect.Y, effect.Scale, effect.Kind == FlashKind::Owl);
    }
  }
  g.TintImagesWithPen(false);
  g.UseBlendMode(kBlendNormal);
  g.UsePenColor(Color::White());
}

void BrickManager::DrawScaledImage(Graphics& g, const Image* picture, float x, float y, float s,
                                   bool standing) {
  if (picture == nullptr) return;
  const int w = ClampToInt(static_cast<float>(picture->Width()) * s);
  const int h = ClampToInt(static_cast<float>(picture->Height()) * s);
  // The devil's glow shrinks below nothing just before it bursts: nothing is drawn then.
  if (w <= 0 || h <= 0) return;
  const int left = ClampToInt(x - static_cast<float>(w / 2));
  const int top = ClampToInt(y - static_cast<float>(standing ? h : h / 2));
  g.BlitScaledTo(picture, Rect(left, top, w, h));
}

}  // namespace Moss
