#include "game/BannerFairies.h"

#include "framework/Random.h"

namespace Moss {
namespace {

constexpr int kFirstLaunch = 100;
constexpr int kLaunchEvery = 300;

// Where a fairy comes in or leaves: above the field, left of it or right of it; the side is
// drawn before the place along it.
void AddEdgePoint(FairyFlier& flier) {
  switch (Rand() % 3) {
    case 0: {
      const int x = 16 + Rand() % 640;
      flier.AddWaypoint(static_cast<float>(x), -40, 1, false);
      break;
    }
    case 1: flier.AddWaypoint(-40, static_cast<float>(Rand() % 600), 1, false); break;
    default: flier.AddWaypoint(800, static_cast<float>(Rand() % 600), 1, false); break;
  }
}

}  // namespace

void BannerFairies::Restart() {
  NextBannerFairy = 0;
  BannerFairyCountdown = kFirstLaunch;
  for (FairyFlier& flier : BannerFliers) flier.Reset();
}

void BannerFairies::Update(bool launch, const BannerBox& box, BrickManager* manager) {
  if (launch && --BannerFairyCountdown <= 0) {
    BannerFairyCountdown = kLaunchEvery;
    Launch(BannerFliers[NextBannerFairy], box, manager);
    NextBannerFairy = (NextBannerFairy + 1) % kFliers;
  }
  for (FairyFlier& flier : BannerFliers) flier.Update();
}

// In from an edge, along two sides of the box clockwise or against it, sparkling, on to the
// third corner and out again.
void BannerFairies::Launch(FairyFlier& flier, const BannerBox& box, BrickManager* manager) {
  flier.Reset();
  flier.SetBrickManager(manager);
  const float corners[4][2] = {
      {box.Left, box.Top}, {box.Right, box.Top}, {box.Right, box.Bottom}, {box.Left, box.Bottom}};
  const int k = Rand() % 4;
  const int turn = Rand() % 2 == 0 ? 1 : 3;  // 3 steps on is one step back
  const int k1 = (k + turn) % 4, k2 = (k + 2 * turn) % 4;
  AddEdgePoint(flier);
  flier.AddWaypoint(corners[k][0], corners[k][1], 1, true);
  flier.AddWaypoint(corners[k1][0], corners[k1][1], 1, true);
  flier.AddWaypoint(corners[k2][0], corners[k2][1], 1, false);
  AddEdgePoint(flier);
}

void BannerFairies::Draw(Graphics& g, const FairyImageSet& images) const {
  for (const FairyFlier& flier : BannerFliers) flier.Draw(g, images);
}

}  // namespace Moss
