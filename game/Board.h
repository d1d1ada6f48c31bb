#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "app/screens/Screen.h"
#include "framework/MemoryImage.h"
#include "game/Ball.h"
#include "game/BannerFairies.h"
#include "game/Bat.h"
#include "game/BatSteering.h"
#include "game/BoardBalls.h"
#include "game/BoardBanners.h"
#include "game/BoardBats.h"
#include "game/BoardDebugKeys.h"
#include "game/BoardFireflies.h"
#include "game/BoardLevelEnd.h"
#include "game/BoardPanel.h"
#include "game/BoardWater.h"
#include "game/BonusEffects.h"
#include "game/BrickHost.h"
#include "game/BrickType.h"
#include "game/ChainBall.h"
#include "game/FloatingTexts.h"
#include "game/GameCompleteSequence.h"
#include "game/GameOverSign.h"
#include "game/HelpTips.h"
#include "game/KeptPanel.h"
#include "game/PauseFreeze.h"
#include "game/ScrollGauge.h"
#include "game/UnreadableLevel.h"

namespace Moss {

class BrickManager;
struct BrickTrace;
class DDImage;
class GameApp;
class Graphics;
class Image;
class SoundInstance;

// What the board is doing. 1, 2 and 5 are never used.
enum class BoardState : int {
  Intro = 0,
  Playing = 3,
  LevelBegun = 4,  // until the main bat's reset puts the first ball on it
  LevelComplete = 6,
  AreaComplete = 7,
  GameComplete = 8,
  PileFliersStopping = 9,
  PileRevealed = 10,
  LeavingForCompletedMap = 11,
  GameOverPending = 12,
  SignFalling = 13,
  SignWaiting = 14,
  SignRising = 15,
  LeavingReplay = 16,
};

// The play screen: one full-window widget that plays one level at a time for a run of levels. It
// owns the level's world (its BrickManager, whose host it is) and the parts that keep the board's
// state: BoardBalls (the balls, their modes and speeds), BoardBats and BatSteering (the bats and
// the mouse's hold on them), FloatingTexts (the rising texts), BoardWater, BoardFireflies,
// BoardPanel (the panel and its rolling counters, the first-click hint, a ball mode's glow),
// KeptPanel (the off-screen picture with the panel on it, drawn again only when the panel changes),
// PauseFreeze (pausing and the freeze after a resume), BoardLevelEnd (the endings, the next level,
// the roads out, saving), HelpTips, BoardDebugKeys, and the effects BonusEffects, ChainBall,
// GameOverSign, ScrollGauge, BoardBanners, UnreadableLevel and GameCompleteSequence. Each part
// reaches the board through the reference the board gives it; the board reads and changes the
// player's game only through the application.
//
// Tick and TickFraction (BoardUpdate.cpp) keep the order of the update, Render (BoardDraw.cpp)
// the order of the picture; each calls the parts in turn. The board's own steps live in
// Board.cpp (construction, pictures, the host), BoardInput.cpp (clicks and keys), BoardSetup.cpp
// (level set-up), BoardBonusCatch.cpp (caught bonuses and the chain ball's steps), BoardWorld.cpp
// (the end states, the in-game menu) and BoardLevelWorld.cpp (the steps handed to the world).
class Board : public Screen, public BrickHost {
 public:
  static constexpr int kBalls = BoardBalls::kBalls;
  static constexpr int kBats = BoardBats::kBats;
  static constexpr int kStickySpots = BoardBats::kStickySpots;
  static constexpr int kHelpTips = HelpTips::kHelpTips;

  // The play field inside the frame, and where the cursor is held while the board steers.
  static constexpr float kFieldLeft = 16, kFieldRight = 656, kFieldTop = 16;
  static constexpr float kWaterLine = 570, kLossLine = 640;
  static constexpr int kCursorHomeX = BatSteering::kCursorHomeX;
  static constexpr int kCursorHomeY = BatSteering::kCursorHomeY;

  // Where the brick types and the level files are read from.
  static const std::string& DataPrefix() { return sDataPrefix; }
  static void SetDataPrefix(std::string prefix) { sDataPrefix = std::move(prefix); }

  explicit Board(GameApp& app);
  ~Board() override;

  // ---- Widget ----
  void Tick() override;
  void TickFraction(float factor) override;
  void Render(Graphics& g) override;
  bool PaintsOpaque() const override;
  void OnKeyChar(int character) override;
  void OnMouseDown(int x, int y, int clicks) override;
  void OnMouseMove(int x, int y) override { mSteering.OnMouseMove(x, y); }
  void OnMouseDrag(int x, int y) override { OnMouseMove(x, y); }

  // ---- Pictures ----
  void LoadBackground();
  void RefreshImages() override;
  void RedrawOffscreen();

  // ---- Level set-up and score (BoardSetup.cpp) ----
  void SetupLevel(bool resume);
  void AddScore(int points) override;
  // The music file of a level; a bonus level plays the map's music.
  static std::string LevelMusicFile(bool bonusLevel, int area, int level);
  // The jingle kept loaded for the end of the current level: 1 level, 2 area, 3 game complete.
  static int JingleFor(bool lastLevelOfGame, bool lastLevelOfArea);
  static const char* JingleFile(int jingle);
  static int LoadedJingle();
  static void ResetLoadedJingle();

  // ---- Pausing (PauseFreeze) ----
  void SetPaused(bool pause) override;

  // ---- Balls (BoardBalls) ----
  void OnBallEvent(BallEvent event, int ball) override { mBalls.OnBallEvent(event, ball); }
  void WeakenBallsNear(float x, float y) override { mBalls.WeakenBallsNear(x, y); }

  // ---- Game state through the application ----
  bool IsBonusLevel() override;  // not replaying and the player's bonus-level flag set
  bool IsLastLevel() override;
  bool IsReplayMode() const;
  int Difficulty() override;
  int GetCurrentArea() override;
  bool Is3D() override { return mAccelerated3D; }
  int BricksLeft() const;  // breakable bricks, plus holders in a bonus level

  // ---- BrickHost ----
  DDImage* LoadPicture(const std::string& name) override;
  Image* FallingBonusPicture(BonusKind kind) override;
  Image* ExplosionPicture() override;
  const GameAssets& Assets() override;
  void PlaySfx(Sfx sound, int x) override;
  void AddFloatingText(std::string_view text, float x, float y, const Color& color) override;
  void EndLevel() override { mEnding.EndLevel(); }
  bool GetHintShown(int tip) override { return mHelpTips.GetHintShown(tip); }
  void SetHintShown(int tip) override { mHelpTips.SetHintShown(tip); }
  void ScheduleHelpTip(int tip, int ticks) override { mHelpTips.ScheduleHelpTip(tip, ticks); }
  int GetBallSpots(BallSpot* spots, int max) override;
  int GetBatSpots(BatSpot* spots, int max) override;
  bool IsResumeFreezeRunning() override { return mPause.ResumeFreezeRunning(); }
  // ---- Falling bonuses (BoardBonusCatch.cpp) ----
  int GetKeyPieceCount() override;
  int GetScrollPartCount() override;
  // Where a caught bonus arrives: it takes effect at once.
  void CatchBonus(BonusKind kind, int bat, float x) override;
  void ApplyBonus(BonusKind kind, int bat, float x);
  void PutSpareBallsOnBats();

  // ---- The fairies of the endings and the game's last level (BoardGameComplete.cpp) ----
  void LaunchPileFlier(int x, int y) override;
  bool PileFlierFlying(int index) override;
  void RevealPilePieces();
  void UpdateGameComplete();
  void UpdateBannerFairies(bool launch);
  void DrawPiles(Graphics& g);
  void DrawPileFliers(Graphics& g);

  // ---- Steps of the update order, each handing over to its part or to the world ----
  void UpdateBanners();
  void UpdateEndStates();
  // Both banners have gone (their state 4).
  bool EndBannersDone() const;
  // The big banner has not yet reached its state 2.
  bool BannerStillArriving() const;
  void UpdateWorld();
  void MoveWorld(float factor);
  void StartLevelIntro();
  bool LevelIntroOver() const;
  void EndLevelIntro();
  void WaterSplash(float x, int kind, bool withSound);
  void ClearFallingItems();
  void DismissFairies();
  void ForceLevelComplete();
  void UpdateChainBall();
  void LaunchChainBall();
  bool ChainBallRidesBat() const;
  void UpdateScrollGauge();
  void UpdateGameOver();
  void MoveGameOverSign(float factor);
  void GameOverSignClick();
  // The level's caption and the "Zantik!" line at the heights y1 and y2.
  void ShowLevelBanners(const std::string& text, int y1, int y2);
  // The second banner line stands still on the screen (its state 2).
  bool SubBannerShowing() const;
  // The intro is over: the level begins.
  void BeginLevel();
  void ShowLifeLostBanner();
  void OpenInGameMenu();
  void ExtraLifeBurst();
  void DeleteBanners();
  void FadeBanners();
  // States 3 and 4: a level is being played.
  bool InPlay() const;

  // What the board is doing; the parts move it along.
  BoardState State() const { return mState; }
  void SetState(BoardState state) { mState = state; }
  // The updates run, counted 0..99: the clock of the slow animations.
  int TickCounter() const { return mTickCounter; }

  // The last level's pile pictures; null on other levels.
  static constexpr int kPiles = 6;
  const DDImage* PileImage(int i) const { return mPileImages[i]; }
  const DDImage* PileSmokeImage() const { return mPileSmokeImage; }
  const DDImage* PilePartImage() const { return mPilePartImage; }
  SoundInstance* LoopSound() const { return mLoopSound; }
  SoundInstance* BatSound() const { return mBatSound; }

  // ======== Parts ========
  BoardBalls& Balls() { return mBalls; }
  const BoardBalls& Balls() const { return mBalls; }
  BoardBats& Bats() { return mBats; }
  const BoardBats& Bats() const { return mBats; }
  BatSteering& Steering() { return mSteering; }
  const BatSteering& Steering() const { return mSteering; }
  FloatingTexts& Texts() { return mTexts; }
  const FloatingTexts& Texts() const { return mTexts; }
  const BoardWater& Water() const { return mWater; }
  const BoardFireflies& Fireflies() const { return mFireflies; }
  BoardPanel& Panel() { return mPanel; }
  const BoardPanel& Panel() const { return mPanel; }
  const PauseFreeze& Pause() const { return mPause; }
  BoardLevelEnd& Ending() { return mEnding; }
  const BoardLevelEnd& Ending() const { return mEnding; }
  HelpTips& Tips() { return mHelpTips; }
  const HelpTips& Tips() const { return mHelpTips; }
  const BoardDebugKeys& DebugKeys() const { return mDebugKeys; }
  BoardBanners& Banners() { return mBanners; }
  const BoardBanners& Banners() const { return mBanners; }
  GameOverSign& Sign() { return mSign; }
  const GameOverSign& Sign() const { return mSign; }
  ScrollGauge& Gauge() { return mGauge; }
  const ScrollGauge& Gauge() const { return mGauge; }
  UnreadableLevel& Unreadable() { return mUnreadable; }
  const UnreadableLevel& Unreadable() const { return mUnreadable; }
  ChainBall& Chain() { return mChain; }
  const ChainBall& Chain() const { return mChain; }
  BonusEffects& Effects() { return mEffects; }
  const BonusEffects& Effects() const { return mEffects; }
  BannerFairies& EndFairies() { return mEndFairies; }
  const BannerFairies& EndFairies() const { return mEndFairies; }
  GameCompleteSequence& GameComplete() { return mGameComplete; }
  const GameCompleteSequence& GameComplete() const { return mGameComplete; }

  // ======== What the board keeps itself ========
  // Opens the in-game menu over the paused board; set by the front end.
  void SetInGameMenuOpener(std::function<void(Board&)> opener) {
    mInGameMenuOpener = std::move(opener);
  }

  void OnAttached(WidgetManager* manager) override;

  // ---- The picture (BoardDraw.cpp, BoardPause.cpp) ----
  void DrawChainBall(Graphics& g);
  void DrawBannerFairies(Graphics& g);
  void DrawGameOverSign(Graphics& g);

  // The display's 3-D state changed: the off-screen picture is rebuilt for the new path.
  void SyncRendererMode();
  // The board's whole picture drawn into the off-screen image, over what is there.
  void DrawStillPicture();
  // 2-D drawing: the board's whole picture frozen into the off-screen image under a veil.
  void DimOffscreen(int r, int g, int b, int a);

  // Stores the unfinished level (or the advance past a finished one) and writes "saved.bin".
  void SaveProgress() override { mEnding.SaveProgress(); }
  // The in-game menu's way out to the main menu.
  void LeaveBoard() { mEnding.LeaveBoard(); }
  // Shows the ending's two banners.
  void ShowEndBanners(const char* text, bool goldPuffs, int yOffset);
  // Both end banners stand in place, ready for the click.
  bool EndBannersArrived() const;

  // The level's world: the bricks, holders, creatures and particles. Made with the board.
  BrickManager& World() { return *mManager; }
  const BrickManager& World() const { return *mManager; }

  // The application the board plays in: the player's game, the curtain, music and the screens.
  GameApp& App() const { return *mApp; }

  // The off-screen picture (the background, the frame and the static bricks of the 2-D path, or
  // the still picture while paused) and the area's background under it.
  const DDImage* OffscreenImage() const { return mOffscreenImage; }
  Graphics* OffscreenGraphics() const { return mOffscreenGraphics; }
  const DDImage* BackgroundImage() const { return mBackgroundImage; }
  // The board takes the picture as its background in place of the area's; the off-screen picture
  // shows it from its next redraw.
  void SetBackground(DDImage* picture);

 private:
  // The update of a board that stands still (an unreadable level, a board left through the menu,
  // the 2-D game-over sign): only that runs, then the curtain.
  bool TickStandingStill();
  // The paused board and the 2-D game-over sign show the off-screen picture and nothing more.
  bool DrawnStill(Graphics& g);
  // The frame's front pieces over the water, and the level's caption.
  void DrawFrameFront(Graphics& g);

  GameApp* mApp;
  DDImage* mOffscreenImage = nullptr;
  Graphics* mOffscreenGraphics = nullptr;
  MirrorCopy mOffscreenCopy;  // the off-screen image on the screen, kept up by what changed
  DDImage* mBackgroundImage = nullptr;
  BrickManager* mManager = nullptr;
  inline static std::string sDataPrefix = "data/";
  // The last level's piles and what rises from them.
  DDImage* mPileImages[kPiles] = {};
  DDImage* mPileSmokeImage = nullptr;
  DDImage* mPilePartImage = nullptr;
  // The bonus level's loop and the bat's hit, each one voice of its own.
  SoundInstance* mLoopSound = nullptr;
  SoundInstance* mBatSound = nullptr;
  bool mAccelerated3D = false;
  bool mBackgroundReady = false;
  // The board is drawing its own still picture into the off-screen image.
  bool mDrawingStill = false;
  BoardBalls mBalls{*this};
  BoardBats mBats{*this};
  BatSteering mSteering{*this};
  FloatingTexts mTexts{*this};
  BoardWater mWater{*this};
  BoardFireflies mFireflies{*this};
  BoardPanel mPanel{*this};
  KeptPanel mKeptPanel{*this};
  PauseFreeze mPause{*this};
  BoardLevelEnd mEnding{*this};
  HelpTips mHelpTips{*this};
  BoardDebugKeys mDebugKeys{*this};
  std::function<void(Board&)> mInGameMenuOpener;
  // What the board is doing, and its update count (0..99).
  BoardState mState = BoardState::Intro;
  int mTickCounter = 0;
  // The big banner line and the one under it; the game-over sign; the panel's scroll gauge.
  BoardBanners mBanners{*this};
  GameOverSign mSign{*this};
  ScrollGauge mGauge{*this};
  UnreadableLevel mUnreadable{*this};  // a level file that could not be read
  // The chain ball, which outlives the levels of this board; its light is a fire ball's too.
  ChainBall mChain{*this};
  // What the caught bonuses do.
  BonusEffects mEffects{*this};
  // The fairies around the end banners, and the last level's pile fliers and piles.
  BannerFairies mEndFairies;
  GameCompleteSequence mGameComplete{*this};
};

}  // namespace Moss
