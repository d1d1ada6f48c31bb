#pragma once
// A board on the game's real application, headless, over a small fixture world: a brick-type
// file and level files written to the test's own folder. Input is scripted through the board's
// own handlers, and time advances by stepping updates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "framework/DDImage.h"
#include "framework/ImageFont.h"
#include "framework/Random.h"
#include "game/Board.h"
#include "game/BrickManager.h"
#include "game/LevelFile.h"
#include "tests/TestPaths.h"
#include "tests/game/BrickFixtures.h"

namespace MossTest {

// The game's application with its sound effects written down instead of played.
class SoundLogApp : public Moss::GameApp {
 public:
  struct Played {
    Moss::Sfx Sound;
    int X;  // the x the board played it at
  };
  void PlaySoundEffect(Moss::Sfx id, int pan) override { Sounds.push_back({id, pan / 2 + 336}); }
  std::vector<Moss::Sfx> SoundIds() const {
    std::vector<Moss::Sfx> ids;
    for (const Played& p : Sounds) ids.push_back(p.Sound);
    return ids;
  }
  int Count(Moss::Sfx id) const {
    int n = 0;
    for (const Played& p : Sounds) n += p.Sound == id;
    return n;
  }
  std::vector<Played> Sounds;
};

class BoardTest : public ::testing::Test {
 public:
  // Type positions of the fixture's brick types (each a 40 x 20 rectangle).
  enum Types { kPlain = 0, kHard = 1, kBouncy = 2, kTough = 3 };

  static std::string Type(int flags, int score, int hp) {
    return "0 " + std::to_string(flags) + " " + std::to_string(score) + " " + std::to_string(hp) +
           " 0 4 0 0 40 0 40 20 0 20 p d 0 0 0 0\n";
  }
  static std::string TypeFile() {
    return "4\n" + Type(0, 100, 1) + Type(0x4, 0, 1) + Type(0x8, 100, 1) + Type(0, 100, 4);
  }
  // A standing brick with its corner at window point (x, y).
  static std::string BrickAt(int type, int x, int y) {
    return std::to_string(type) + " 1 " + std::to_string(x - Moss::kLevelOffset) + " " +
           std::to_string(y - Moss::kLevelOffset) + " 0 -1 0 -1 0 0\n";
  }
  static std::string Level(const std::vector<std::string>& records) {
    std::string text = std::to_string(records.size()) + "\n";
    for (const std::string& r : records) text += r;
    return text + "0\n";
  }

  // The fixture's data folder; level n (or bonus level n) gets the given records.
  void WriteLevel(int number, const std::vector<std::string>& records, bool bonus = false) {
    WriteDataFile(Folder(), Moss::LevelFileName("", number, bonus), Level(records));
  }
  static std::string Folder() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::string("board_") + test->test_suite_name() + "_" + test->name();
  }

  void SetUp() override {
    Moss::Board::SetDataPrefix(WriteDataFile(Folder(), "bricks.tps", TypeFile()));
    app = std::make_unique<SoundLogApp>();
    app->Players().SetDataFolder(Moss::Board::DataPrefix());
    app->Players().SetLevelCount(3);
    Profile().Name[0] = 'P';
    if (levels.empty()) levels = {BrickAt(kPlain, 300, 100)};
    WriteLevel(0, levels);
    // Fresh profiles reseed the game's generator from the clock: seed it after them.
    Moss::SRand(7);
  }
  void TearDown() override {
    DropBoard();
    if (lentFont != nullptr) {
      Moss::GameFonts& fonts = app->Assets().Fonts;
      fonts.DialogHeadFont = fonts.ButtonFont = fonts.LabelFont = nullptr;
      app->Assets().TextBannerImages.Puff = nullptr;
      lentFont.reset();
      lentPuff.reset();
    }
    app.reset();
  }

  // Lends the banners a font and a puff, so that their letters fly (without a font a banner shows
  // nothing and holds nothing up). Call before making the board.
  void LendBannerFonts() {
    lentFont =
        std::make_unique<Moss::ImageFont>((SourceDir() / "tests/data/fonts/Tiny.txt").string());
    lentPuff = std::make_unique<Moss::DDImage>(48, 44);
    Moss::GameFonts& fonts = app->Assets().Fonts;
    fonts.DialogHeadFont = fonts.ButtonFont = fonts.LabelFont = lentFont.get();
    app->Assets().TextBannerImages.Puff = lentPuff.get();
  }

  Moss::Profile& Profile() { return app->Players().CurrentProfile(); }
  Moss::Board& MakeBoard() {
    Moss::SRand(7);
    ownedBoard = std::make_unique<Moss::Board>(*app);
    board = ownedBoard.get();
    return *board;
  }
  // The board becomes the application's screen on show, as in the game: the application owns it
  // from then on.
  void PutBoardOnShow() { app->AdoptScreen(Moss::ScreenKind::Board, std::move(ownedBoard)); }
  void DropBoard() {
    ownedBoard.reset();
    board = nullptr;
  }

  // Runs updates, each followed by one fractional update of factor 1, as a 100 Hz display does.
  void Step(int updates = 1) {
    for (int i = 0; i < updates; ++i) {
      board->Tick();
      board->TickFraction(1.0f);
    }
  }
  // The player moves the mouse by dx from the held cursor before the next update.
  void MoveMouse(int dx) {
    board->OnMouseMove(Moss::Board::kCursorHomeX + dx, Moss::Board::kCursorHomeY);
  }
  void Click() { board->OnMouseDown(100, 100, 1); }
  // Steps until the level has begun and the first ball waits on the bat.
  void StartPlaying() {
    if (board->State() == Moss::BoardState::Intro) board->EndLevelIntro();  // as a click does
    for (int i = 0; i < 200 && board->Balls()[0].OnBat == 0; ++i) Step();
    ASSERT_EQ(board->State(), Moss::BoardState::Playing);
    ASSERT_EQ(board->Balls()[0].OnBat, 1);
  }

  // A free ball in flight, for the physics tables.
  Moss::Ball& FlyingBall(int k, float x, float y, float dx, float dy, float speed = 4) {
    Moss::Ball& ball = board->Balls()[k];
    board->Balls().ResetBall(k);
    ball.Active = true;
    ball.X = ball.PrevX = x;
    ball.Y = ball.PrevY = y;
    ball.DirX = dx;
    ball.DirY = dy;
    ball.Speed = ball.TargetSpeed = speed;
    return ball;
  }
  // Takes every ball off the bats, for physics without the level-start ball.
  void ClearBalls() {
    for (int k = 0; k < Moss::Board::kBalls; ++k) {
      board->Balls().ResetBall(k);
      for (Moss::Bat& bat : board->Bats()) bat.Held[k] = 0;
    }
  }

  std::vector<std::string> levels;
  std::unique_ptr<SoundLogApp> app;
  Moss::Board* board = nullptr;
  std::unique_ptr<Moss::Board> ownedBoard;  // until the board is put on show
  std::unique_ptr<Moss::ImageFont> lentFont;
  std::unique_ptr<Moss::DDImage> lentPuff;
};

}  // namespace MossTest
