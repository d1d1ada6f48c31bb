// The board's construction and destruction, its pictures, and what it does as the host of the
// level's world.
#include "game/Board.h"

#include <cmath>

#include "app/GameApp.h"
#include "app/assets/GameAssets.h"
#include "app/frame/DebugOutput.h"
#include "app/players/Levels.h"
#include "app/sound/DSoundManager.h"
#include "framework/DDImage.h"
#include "framework/Display.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/SoundInstance.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

// Helper fairies come only while this many bricks or fewer are left, by difficulty.
constexpr int kFairyThresholds[kDifficulties] = {22, 16, 10};

// Takes the pointer by reference to null it, so a picture can be deleted again later without harm,
// as when LoadBackground runs before the destructor.
void DeletePicture(DDImage*& picture) {
  delete picture;
  picture = nullptr;
}

}  // namespace

// The order matters: the 3D flag is read by LoadBackground, the brick manager gets a pointer to
// the board's balls, and SetupLevel comes last, once bats, balls, panel and sounds are in place.
Board::Board(GameApp& app) : mApp(&app) {
  mAccelerated3D = app.IsAccelerated3D();
  LoadBackground();

  if (IsLastLevel()) {
    for (int i = 0; i < kPiles; ++i) mPileImages[i] = LoadPicture("data/pile" + std::to_string(i));
    mPileSmokeImage = LoadPicture("data/pilesmoke0");
    mPilePartImage = LoadPicture("data/pilepart0");
  }

  mManager = new BrickManager(this);
  mManager->SetFrogBalls(mBalls.begin());
  const int difficulty = Difficulty();
  // A difficulty outside 0 to 2 falls back to the middle threshold, 16, instead of reading past
  // the table.
  mManager->SetFairyThreshold(kFairyThresholds[difficulty >= 0 && difficulty < 3 ? difficulty : 1]);
  if (!mManager->LoadBrickTypes(sDataPrefix)) {
    LogLine("board: the brick types could not be read; the level stays empty");
  }

  mBats.InitBats();
  mBalls.InitBalls();
  // A chain ball spent on an earlier board (left while it waited or flew home) gives its pieces
  // back to be found again.
  mChain.ForgetSpentKeys();

  mSteering.HoldCursor(true);
  // Sets the x that steering hands to the bat, so the first UpdateBats replaces the 256 from
  // InitBats with 400.
  mSteering.PlaceMainBat(400);

  mPanel.JumpScoreTo(app.Players().GetScore());
  mPanel.JumpHiscoreTargetTo(static_cast<int>(app.Players().GetHiscoreTarget()));

  // With no sound manager there is no bat sound instance, and BoardBats::TopHit plays the plain
  // effect instead.
  if (app.Sound().SoundManager() != nullptr) {
    mLoopSound = app.Sound().SoundManager()->NewInstance(static_cast<int>(Sfx::BonusLevel));
    mBatSound = app.Sound().SoundManager()->NewInstance(static_cast<int>(Sfx::Bat));
  }

  mFireflies.Load();

  SetupLevel(true);
}

// The pointer is let go first, while the board is still whole, as HoldCursor reaches the window
// through it.
Board::~Board() {
  mSteering.HoldCursor(false);
  if (mLoopSound != nullptr) {
    if (mLoopSound->IsPlaying()) mLoopSound->Halt();
    mLoopSound->Discard();
  }
  if (mBatSound != nullptr) mBatSound->Discard();
  ResetLoadedJingle();
  for (DDImage*& pile : mPileImages) DeletePicture(pile);
  DeletePicture(mPileSmokeImage);
  DeletePicture(mPilePartImage);
  // The Graphics draws into the offscreen image, so it goes before the image does.
  delete mOffscreenGraphics;
  DeletePicture(mOffscreenImage);
  DeletePicture(mBackgroundImage);
  delete mManager;
  DeleteBanners();
}

// Can be called again for a new area: the old pictures are freed first, and mBackgroundReady stays
// false until the new offscreen image has been drawn.
void Board::LoadBackground() {
  mBackgroundReady = false;
  delete mOffscreenGraphics;
  mOffscreenGraphics = nullptr;
  DeletePicture(mOffscreenImage);
  DeletePicture(mBackgroundImage);

  mOffscreenImage = new DDImage(800, 600);
  mOffscreenImage->SetLivesOnSurface(true);
  // Surfaces are built only without 3D acceleration; RefreshImages keeps to the same split.
  if (!mAccelerated3D) mOffscreenImage->BuildSurface();
  mOffscreenGraphics = new Graphics(*mOffscreenImage);
  mOffscreenGraphics->UsePenColor(Color(0, 0, 0, 255));
  mOffscreenGraphics->PaintBox(0, 0, 800, 600);

  mBackgroundImage = LoadPicture("data/bg" + std::to_string(GetCurrentArea()));
  if (mBackgroundImage != nullptr && !mAccelerated3D) mBackgroundImage->BuildSurface();

  RedrawOffscreen();
  mBackgroundReady = true;
  DebugOutput("Board: Loaded background gfx\n");
}

// Brings the pictures in line with the drawing mode: with 3D the surfaces are dropped, without it
// they are built.
void Board::RefreshImages() {
  if (mAccelerated3D) {
    if (mOffscreenImage != nullptr) mOffscreenImage->DropSurface();
    if (mBackgroundImage != nullptr) mBackgroundImage->DropSurface();
    return;
  }
  if (mOffscreenImage != nullptr) {
    mOffscreenImage->BuildSurface();
    // The Graphics is made anew after BuildSurface, so that it works on the image as it now
    // stands.
    delete mOffscreenGraphics;
    mOffscreenGraphics = new Graphics(*mOffscreenImage);
  }
  if (mBackgroundImage != nullptr) mBackgroundImage->BuildSurface();
}

// ---- Game state through the application ----

bool Board::IsReplayMode() const { return mApp->Players().IsReplayMode(); }

// A replay never counts as a bonus level, even if the profile's flag is set.
bool Board::IsBonusLevel() {
  return !mApp->Players().IsReplayMode() && mApp->Players().CurrentProfile().BonusLevel != 0;
}

// Levels count from 0, so with 50 levels the last one is 49.
bool Board::IsLastLevel() {
  return mApp->Players().CurrentProfile().Level == mApp->Players().LevelCount() - 1;
}

int Board::Difficulty() {
  return mApp->Players().GetProfile(mApp->Players().CurrentPlayer())->Difficulty;
}

int Board::GetCurrentArea() { return mApp->Players().GetCurrentArea(); }

// On a bonus level the holders must go as well, so they are added to the breakable bricks. The
// cast is needed only because IsBonusLevel isn't const.
int Board::BricksLeft() const {
  int left = mManager->BreakableLeft();
  if (const_cast<Board*>(this)->IsBonusLevel()) left += mManager->HoldersLeft();
  return left;
}

// ---- BrickHost ----

DDImage* Board::LoadPicture(const std::string& name) { return mApp->LoadPicture(name); }

Image* Board::FallingBonusPicture(BonusKind kind) {
  const int picture = static_cast<int>(kind);
  // A kind without a picture gives null rather than an index outside the array, so callers must be
  // ready for null.
  if (picture < 0 || picture >= BonusImageSet::kBonusPictures) return nullptr;
  return Assets().BonusImages.Bonus[picture];
}

Image* Board::ExplosionPicture() { return Assets().BonusImages.Explosion; }

const GameAssets& Board::Assets() { return mApp->Assets(); }

void Board::PlaySfx(Sfx sound, int x) { mApp->PlaySfx(sound, x); }

void Board::AddFloatingText(std::string_view text, float x, float y, const Color& color) {
  mTexts.AddFloatingText(text, x, y, color.r, color.g, color.b, 0);
}

// Inactive balls are copied too, so a spot's index is the ball's number. Returns how many were
// written: with max 2, balls 0 and 1 are filled in and 2 comes back.
int Board::GetBallSpots(BallSpot* spots, int max) {
  int n = 0;
  for (int k = 0; k < kBalls && n < max; ++k, ++n) {
    const Ball& ball = mBalls[k];
    spots[n].Active = ball.Active;
    spots[n].OnBat = ball.OnBat != 0;
    spots[n].X = ball.X;
    spots[n].Y = ball.Y;
    spots[n].Radius = ball.Radius;
    spots[n].DirX = ball.DirX;
  }
  return n;
}

int Board::GetBatSpots(BatSpot* spots, int max) {
  int n = 0;
  for (int b = 0; b < kBats && n < max; ++b, ++n) {
    const Bat& bat = mBats[b];
    // The values go in by position, so their order must match the fields of BatSpot.
    spots[n] = {bat.Active, bat.X, bat.Y, bat.Width, bat.Height, bat.Half};
  }
  return n;
}

}  // namespace Moss
