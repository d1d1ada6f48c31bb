#include "game/GameCompleteSequence.h"

#include <algorithm>
#include <iterator>

#include "app/GameApp.h"
#include "app/assets/GameAssets.h"
#include "framework/DDImage.h"
#include "framework/Graphics.h"
#include "framework/Random.h"
#include "game/Board.h"
#include "game/BrickManager.h"
#include "game/Particle.h"

namespace Moss {
namespace {

constexpr float kRoamingSpeed = 0.0005f;
constexpr int kRoamingWaypoints = 10;

struct Point {
  int X, Y;
};

// Each pile's top-left corner and the points its glitter and smoke rise from.
struct Pile {
  Point Place;
  const Point* Points;
  int Count;
};

constexpr Point kPile0[] = {{335, 468}, {341, 454}, {351, 465}, {388, 450}, {377, 438},
                            {394, 444}, {407, 453}, {431, 455}, {419, 461}, {448, 471},
                            {437, 468}, {378, 449}, {396, 459}, {370, 460}, {382, 470},
                            {365, 475}, {401, 474}, {418, 475}, {389, 482}};
constexpr Point kPile1[] = {{242, 429}, {265, 419}, {283, 418}, {298, 427}, {312, 427}, {329, 436},
                            {256, 427}, {251, 437}, {276, 424}, {270, 435}, {288, 435}, {308, 439}};
constexpr Point kPile2[] = {{446, 419}, {465, 413}, {479, 407}, {494, 411}, {511, 417},
                            {525, 424}, {502, 423}, {485, 418}, {474, 425}, {460, 422}};
constexpr Point kPile3[] = {{395, 389}, {407, 385}, {418, 375}, {431, 368}, {447, 361}, {461, 360},
                            {453, 369}, {441, 374}, {437, 385}, {426, 384}, {418, 391}};
constexpr Point kPile4[] = {{274, 388}, {285, 382}, {300, 386}, {318, 389},
                            {334, 390}, {291, 392}, {309, 393}};
constexpr Point kPile5[] = {{363, 336}, {378, 330}, {391, 324}, {402, 330},
                            {412, 340}, {426, 341}, {394, 337}, {383, 343}};

// Indexed like PileAlphas and the board's PileImages, so the order here must match both.
constexpr Pile kPileTable[GameCompleteSequence::kPiles] = {
    {{313, 426}, kPile0, static_cast<int>(std::size(kPile0))},
    {{231, 412}, kPile1, static_cast<int>(std::size(kPile1))},
    {{433, 401}, kPile2, static_cast<int>(std::size(kPile2))},
    {{375, 351}, kPile3, static_cast<int>(std::size(kPile3))},
    {{263, 374}, kPile4, static_cast<int>(std::size(kPile4))},
    {{352, 316}, kPile5, static_cast<int>(std::size(kPile5))},
};
// The top pile's glitter and smoke rise slower.
constexpr int kTopPile = 5;

// What a flier's sparkle reveals: the pile, its starting alpha (it shows once that has risen
// above 0) and the new bottom of the flier's sparkles, the pile's top.
struct Reveal {
  int Pile, Alpha, SparkleFloor;
};
// One row per flier, for its first and second sparkle. Each final route has exactly two waypoints
// marked to sparkle, which fits the two entries; a third would start the second pile over. With a
// step of 1 per update, pile 5 goes from -50 to 1 and is first drawn after 51 updates.
constexpr Reveal kReveals[GameCompleteSequence::kPileFliers][2] = {
    {{5, -50, 346}, {2, -70, 427}},
    {{4, -70, 396}, {0, -50, 478}},
    {{3, -70, 393}, {1, -70, 441}},
};

struct Waypoint {
  float X, Y, Scale;
  bool Sparkle;
};
struct FinalRoute {
  float TargetSpeed;
  int Delay;
  const Waypoint* Points;
  int Count;
};
// Each route ends at x = -48 or 688, outside the 16 to 655 that the roaming waypoints span, so a
// flier finishes out at the side.
constexpr Waypoint kRoute0[] = {
    {526, 270, 1.0f, false}, {324, 302, 0.5f, false}, {365, 301, 0.5f, true},
    {422, 308, 0.5f, false}, {512, 308, 0.8f, false}, {458, 380, 0.9f, true},
    {513, 380, 0.9f, false}, {200, 200, 1.0f, false}, {-48, 16, 1.0f, false}};
constexpr Waypoint kRoute1[] = {
    {562, 267, 1.0f, false}, {400, 300, 1.0f, false}, {316, 252, 0.8f, false},
    {223, 320, 0.7f, false}, {265, 350, 0.7f, true},  {340, 350, 0.7f, false},
    {480, 341, 0.8f, false}, {413, 392, 1.0f, true},  {333, 401, 1.0f, false},
    {100, 200, 1.0f, false}, {-48, 100, 1.0f, false}};
constexpr Waypoint kRoute2[] = {
    {400, 300, 1.0f, false},  {300, 200, 0.9f, false},  {379, 138, 0.8f, false},
    {300, 200, 0.9f, false},  {257, 249, 0.75f, false}, {386, 349, 0.7f, true},
    {472, 316, 0.7f, false},  {510, 229, 0.75f, false}, {343, 201, 0.8f, false},
    {216, 350, 0.8f, false},  {256, 390, 0.9f, true},   {342, 395, 0.9f, false},
    {488, 308, 0.95f, false}, {688, 200, 1.0f, false}};
// The growing delays keep the three fliers from setting off together.
constexpr FinalRoute kFinalRoutes[GameCompleteSequence::kPileFliers] = {
    {0.0006f, 0, kRoute0, static_cast<int>(std::size(kRoute0))},
    {0.0005f, 50, kRoute1, static_cast<int>(std::size(kRoute1))},
    {0.00045f, 100, kRoute2, static_cast<int>(std::size(kRoute2))},
};

// Glitter or smoke rising from a random point of the pile.
Particle PileParticle(const Image* picture, const Pile& pile, float vy, float targetVy) {
  Particle p;
  p.Reset();
  p.SetAnimMode(Particle::kFadeOnly);
  // A step from 0.0100 to 0.0199, so particles born together fade at different rates.
  p.SetFadeStep(static_cast<float>(100 + Rand() % 100) * 0.0001f);
  p.SetBlendRate(0.02f);
  p.SetImage(picture);
  p.SetVelocity(0, vy);
  p.SetTargetVelocity(0, targetVy);
  // The birth place is a listed point moved 0 to 7 pixels right and down. A pile needs at least
  // one point, or the remainder would divide by zero.
  const Point& at = pile.Points[Rand() % pile.Count];
  const int dx = Rand() % 8;
  const int dy = Rand() % 8;
  p.SetCentre(static_cast<float>(at.X + dx), static_cast<float>(at.Y + dy));
  return p;
}

}  // namespace

void GameCompleteSequence::ResetPileFliers() {
  NextPileFlier = 0;
  for (FairyFlier& flier : PileFliers) flier.Reset();
}

// The steps matter as much as the alphas: RevealNextPile reads them to tell a flier's first
// sparkle from its second, so leftovers would make it pass over the first pile.
void GameCompleteSequence::ResetPiles() {
  std::fill(std::begin(PileAlphas), std::end(PileAlphas), 0);
  std::fill(std::begin(PileFadeSteps), std::end(PileFadeSteps), 0);
}

// Takes over the slot even if its flier is still in the air; the slots go 0, 1, 2, 0. The looping
// route starts at (x, y) and runs through random points with x from 16 to 655 and y from 16 to
// 515, none of which sparkles.
void GameCompleteSequence::LaunchPileFlier(int x, int y) {
  FairyFlier& flier = PileFliers[NextPileFlier];
  flier.Reset();
  flier.SetLoop(true);
  flier.Speed = 0;
  flier.TargetSpeed = kRoamingSpeed;
  flier.AddWaypoint(static_cast<float>(x), static_cast<float>(y), 1, false);
  for (int i = 0; i < kRoamingWaypoints; ++i) {
    const int wx = 16 + Rand() % 640;
    const int wy = 16 + Rand() % 500;
    flier.AddWaypoint(static_cast<float>(wx), static_cast<float>(wy), 1, false);
  }
  NextPileFlier = (NextPileFlier + 1) % kPileFliers;
}

bool GameCompleteSequence::PileFlierFlying(int index) const {
  return index >= 0 && index < kPileFliers && !PileFliers[index].IsFinished();
}

// Sets the target alone. The speed follows in the fliers' own updates, so RevealPilePieces must
// keep running until PileFliersStopped answers true.
void GameCompleteSequence::StopPileFliers() {
  for (FairyFlier& flier : PileFliers) flier.TargetSpeed = 0;
}

// A flier that was never launched has no route and never eases toward the halt: it counts as
// stopped, or the wait would never end.
bool GameCompleteSequence::PileFliersStopped() const {
  // The exact comparison relies on the easing landing on the target itself. It means a halt only
  // after StopPileFliers: a flier cruising at its roaming speed would pass too.
  return std::all_of(std::begin(PileFliers), std::end(PileFliers), [](const FairyFlier& flier) {
    return flier.IsFinished() || flier.Speed == flier.TargetSpeed;
  });
}

// Each from where it is now; one never launched starts from its reset place.
void GameCompleteSequence::StartFinalRoutes() {
  for (int i = 0; i < kPileFliers; ++i) {
    FairyFlier& flier = PileFliers[i];
    const FinalRoute& route = kFinalRoutes[i];
    const float x = flier.X, y = flier.Y;
    flier.Reset();
    flier.SetBrickManager(&mBoard.World());
    flier.SetDelay(route.Delay);
    flier.Speed = 0;
    flier.TargetSpeed = route.TargetSpeed;
    flier.AddWaypoint(x, y, 1, false);
    for (int w = 0; w < route.Count; ++w) {
      const Waypoint& p = route.Points[w];
      flier.AddWaypoint(p.X, p.Y, p.Scale, p.Sparkle);
    }
  }
}

// The first pile's step tells which sparkle this is. Flier 0's first sparkle finds step 0 on pile
// 5 and starts it at -50; its second finds step 1 there and starts pile 2 at -70.
void GameCompleteSequence::RevealNextPile(int flier) {
  const Reveal& first = kReveals[flier][0];
  const Reveal& reveal = PileFadeSteps[first.Pile] == 0 ? first : kReveals[flier][1];
  PileAlphas[reveal.Pile] = reveal.Alpha;
  PileFadeSteps[reveal.Pile] = 1;
  PileFliers[flier].SparkleFloor = reveal.SparkleFloor;
}

void GameCompleteSequence::RevealPilePieces() {
  const bool revealing = mBoard.State() == BoardState::PileRevealed;
  for (int i = 0; i < kPileFliers; ++i) {
    const int report = PileFliers[i].Update();
    if (revealing && report == FairyFlier::kSparkleBegan) RevealNextPile(i);
  }
}

void GameCompleteSequence::UpdateGameComplete() {
  switch (mBoard.State()) {
    case BoardState::GameComplete: mBoard.UpdateBannerFairies(true); break;
    case BoardState::PileFliersStopping:
      mBoard.UpdateBannerFairies(false);
      if (PileFliersStopped()) {
        mBoard.SetState(BoardState::PileRevealed);
        StartFinalRoutes();
      }
      break;
    case BoardState::PileRevealed:
      mBoard.UpdateBannerFairies(false);
      GrowPiles();
      if (std::all_of(std::begin(PileFliers), std::end(PileFliers),
                      [](const FairyFlier& flier) { return flier.IsFinished(); })) {
        mBoard.App().StartFadeOut(ScreenExitCode::GameCompleted, mBoard.Is3D(), 255);
        mBoard.SetState(BoardState::LeavingForCompletedMap);
      }
      break;
    default: break;
  }
}

// A revealed pile brightens by its step; glitter comes often while it is faint and seldom once
// it is bright, smoke once in eight updates.
void GameCompleteSequence::GrowPiles() {
  BrickManager& manager = mBoard.World();
  for (int i = 0; i < kPiles; ++i) {
    if (PileAlphas[i] >= 255 || PileFadeSteps[i] <= 0) continue;
    PileAlphas[i] += PileFadeSteps[i];
    if (PileAlphas[i] < 32) continue;
    const Pile& pile = kPileTable[i];
    const bool top = i == kTopPile;
    if (Rand() % (PileAlphas[i] + 1) < 50) {
      Particle glitter =
          PileParticle(mBoard.PilePartImage(), pile, top ? -0.8f : -1.0f, top ? -0.3f : -0.5f);
      glitter.SetAdditive(true);
      manager.AddParticle(glitter);
    }
    if (mBoard.TickCounter() % 8 == 0) {
      manager.AddParticle(
          PileParticle(mBoard.PileSmokeImage(), pile, top ? -0.3f : -0.5f, top ? -0.15f : -0.25f));
    }
  }
}

void GameCompleteSequence::DrawPiles(Graphics& g) const {
  g.TintImagesWithPen(true);
  for (int i = kPiles - 1; i >= 0; --i) {
    if (PileAlphas[i] <= 0 || mBoard.PileImage(i) == nullptr) continue;
    g.UsePenColor(Color(255, 255, 255, std::min(PileAlphas[i], 255)));
    g.BlitAt(mBoard.PileImage(i), kPileTable[i].Place.X, kPileTable[i].Place.Y);
  }
  g.TintImagesWithPen(false);
  g.UsePenColor(Color::White());
}

void GameCompleteSequence::DrawPileFliers(Graphics& g) const {
  // Ties keep the later flier behind: flier 1 is drawn before flier 0 at the same depth.
  int order[kPileFliers] = {2, 1, 0};
  // Ascending scale paints the nearest flier last. With scales 0.5, 0.7 and 0.7 for fliers 0, 1
  // and 2 the order becomes 0, 2, 1.
  std::stable_sort(std::begin(order), std::end(order),
                   [this](int a, int b) { return PileFliers[a].Scale < PileFliers[b].Scale; });
  const FairyImageSet& images = mBoard.Assets().FairyImages;
  for (int i : order) PileFliers[i].Draw(g, images);
}

}  // namespace Moss
