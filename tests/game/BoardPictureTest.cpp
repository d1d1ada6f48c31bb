// The board's picture: its dimmed still picture while paused, the panel, and one whole frame of a
// small level compared with its blessed hash.
//
// To bless a changed frame on purpose: MOSS_BLESS_GOLDEN=1 ctest -R BoardPicture. A frame that
// does not match is left in the build folder as golden/BoardFrame.actual.png.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/assets/GameAssets.h"
#include "framework/DDImage.h"
#include "framework/Graphics.h"
#include "framework/HeadlessDisplay.h"
#include "framework/MemoryImage.h"
#include "framework/PictureFile.h"
#include "game/KeptPanel.h"
#include "tests/game/BoardFixture.h"

namespace MossTest {
namespace {

using enum Moss::BoardState;

// Pictures of the fixture's own, so the frame does not follow the shipped artwork.
Moss::DDImage* Pattern(int w, int h, int columns, int rows, uint32_t seed) {
  auto* image = new Moss::DDImage(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t a = (x + y) % 7 == 0 ? 128u : 255u;
      const uint32_t r = (seed * 37 + static_cast<uint32_t>(x) * 5) & 0xff;
      const uint32_t g = (seed * 91 + static_cast<uint32_t>(y) * 3) & 0xff;
      const uint32_t b = (seed * 13 + static_cast<uint32_t>(x ^ y)) & 0xff;
      image->SetPixel(x, y, (a << 24) | (r << 16) | (g << 8) | b);
    }
  }
  image->SetCelGrid(columns, rows);
  return image;
}

uint64_t HashPixels(const Moss::MemoryImage& image) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (uint32_t p : image.PixelVector()) {
    for (int i = 0; i < 4; ++i) {
      h ^= (p >> (8 * i)) & 0xff;
      h *= 1099511628211ull;
    }
  }
  return h;
}

// A frame that does not match its blessed hash is written to the build folder as
// golden/<name>.actual.png, so the change can be looked at; a match removes an old one. Gives the
// text for the failure message.
std::string KeepForALook(const Moss::MemoryImage& frame, const std::string& name, bool matched) {
  const std::filesystem::path actual = GameDir() / "golden" / (name + ".actual.png");
  std::error_code ignored;
  if (matched) {
    std::filesystem::remove(actual, ignored);
    return {};
  }
  std::filesystem::create_directories(actual.parent_path(), ignored);
  if (!Moss::ImageLib::StorePngFile(actual.string(), frame))
    return "; the frame drawn could not be written to " + actual.string();
  return "; the frame drawn is in " + actual.string();
}

class BoardPictureTest : public BoardTest {
 protected:
  void SetUp() override {
    levels = {BrickAt(kPlain, 100, 100), BrickAt(kTough, 130, 110), BrickAt(kPlain, 400, 200)};
    BoardTest::SetUp();
    Moss::BoardImageSet& s = app->Assets().BoardImages;
    mOwned = {&s.FrameLeft,  &s.FrameRight, &s.FrameTop,  &s.FrameTopScroll,   &s.Ball,
              &s.Bat,        &s.WaterFront, &s.WaterBack, &s.ScrollBackground, &s.Scroll,
              &s.GoldenWing, &s.StrongBall};
    s.FrameLeft = Pattern(16, 600, 1, 1, 1);
    s.FrameRight = Pattern(144, 600, 1, 1, 2);
    s.FrameTop = Pattern(640, 16, 1, 1, 3);
    s.FrameTopScroll = Pattern(200, 20, 1, 1, 4);
    s.Ball = Pattern(18 * 16, 18, 16, 1, 5);
    s.StrongBall = Pattern(20 * 16, 20, 16, 1, 6);
    s.Bat = Pattern(128, 38 * 13, 1, 13, 7);
    s.WaterFront = Pattern(64 * 9, 32, 9, 1, 8);
    s.WaterBack = Pattern(64, 32 * 9, 1, 9, 9);
    s.ScrollBackground = Pattern(90, 90, 1, 1, 10);
    s.Scroll = Pattern(90, 90, 1, 1, 11);
    s.GoldenWing = Pattern(31, 60, 1, 1, 12);
    MakeBoard();
    // The bricks get pictures of their own too; the board's world frees them with its types.
    for (int t = 0; t < board->World().TypeCount(); ++t) {
      Moss::BrickType& type = board->World().Types()[t];
      for (int hp = 0; hp < Moss::BrickType::kMaxHitPoints; ++hp) {
        delete type.Pictures[hp];
        type.Pictures[hp] = Pattern(40, 20, 1, 1, 20 + 4 * t + hp);
      }
    }
    // The background too, rather than the shipped one the working folder may hold.
    board->SetBackground(Pattern(800, 600, 1, 1, 40));
    board->RedrawOffscreen();
    board->World().InvalidateStaticBricks();
  }
  void TearDown() override {
    DropBoard();  // the pictures live in the application's set, so they go before it
    for (Moss::Image** slot : mOwned) {
      delete *slot;
      *slot = nullptr;
    }
    BoardTest::TearDown();
  }
  Moss::MemoryImage& Draw() {
    mScreen.Clear(0xff000000);
    Moss::Graphics g(mScreen);
    board->Render(g);
    return mScreen;
  }

  std::vector<Moss::Image**> mOwned;
  Moss::MemoryImage mScreen{800, 600};
};

// ---- Pausing ----

TEST_F(BoardPictureTest, APausedBoardShowsOnlyItsDimmedStillPicture) {
  StartPlaying();
  const uint64_t playing = HashPixels(Draw());
  const uint32_t field = mScreen.GetPixel(300, 300);
  board->SetPaused(true);
  const uint64_t paused = HashPixels(Draw());
  EXPECT_NE(paused, playing);
  const Moss::Color before = Moss::Color::FromArgb(field);
  const Moss::Color after = mScreen.GetColor(300, 300);
  EXPECT_EQ(after.r, (before.r * 183 + 127) / 255) << "black at alpha 72 over the picture";
  board->Balls()[0].X += 50;  // nothing that changes shows while paused
  Step(5);
  EXPECT_EQ(HashPixels(Draw()), paused);
}

TEST_F(BoardPictureTest, APauseUnderTheGameOverSignLeavesTheFrozenPictureAlone) {
  StartPlaying();
  board->SetState(SignWaiting);
  const uint64_t frozen = HashPixels(*board->OffscreenImage());
  board->SetPaused(true);
  EXPECT_EQ(HashPixels(*board->OffscreenImage()), frozen);
  board->SetPaused(false);
  EXPECT_EQ(HashPixels(*board->OffscreenImage()), frozen);
}

// ---- The panel, the display's path, the frozen picture ----

TEST_F(BoardPictureTest, TheGoldenWingFillsUpwardWithTheCoins) {
  struct Case {
    int coins;
    int rows;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {50, 30}, {99, 59}};
  Profile().Coins = 0;
  const Moss::MemoryImage without = Draw();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    Profile().Coins = c.coins;
    Draw();
    // The wing stands on y 272; count its rows from there up.
    int rows = 0;
    for (int y = 272; y > 200 && mScreen.GetPixel(758, y) != without.GetPixel(758, y); --y) ++rows;
    EXPECT_EQ(rows, c.rows);
  }
}

TEST_F(BoardPictureTest, ChangingTheDisplaysPathRebuildsTheStaticLayer) {
  auto display = std::make_unique<Moss::HeadlessDisplay>();
  Moss::HeadlessDisplay* screen = display.get();
  app->Window().UseDisplay(std::move(display));
  board->EndLevelIntro();
  Draw();
  ASSERT_FALSE(board->Is3D());
  screen->Set3D(true);
  Draw();
  EXPECT_TRUE(board->Is3D());
  screen->Set3D(false);
  ASSERT_TRUE(board->Is3D()) << "still on the full-effects path until it looks again";
  board->World().Bricks()[0].Dirty = false;
  // Taken back to 2-D drawing: the layer is rebuilt before the draw shows it.
  Moss::Graphics g(mScreen);
  board->SyncRendererMode();
  EXPECT_FALSE(board->Is3D());
  EXPECT_TRUE(board->World().Bricks()[0].Dirty);
  board->Render(g);
  EXPECT_FALSE(board->World().Bricks()[0].Dirty);
  app->Window().UseDisplay(nullptr);
}

TEST_F(BoardPictureTest, TheGameOverPictureIsFrozenUnderItsVeil) {
  StartPlaying();
  const Moss::Brick& brick = board->World().Bricks()[2];
  const int bx = static_cast<int>(brick.X) + 5, by = static_cast<int>(brick.Y) + 5;
  Draw();
  const Moss::Color lit = mScreen.GetColor(bx, by);
  board->DimOffscreen(32, 0, 0, 128);
  board->SetState(SignWaiting);
  board->Balls()[0].X += 40;  // play no longer shows
  Draw();
  const Moss::Color veiled = mScreen.GetColor(bx, by);
  EXPECT_EQ(veiled.r, (lit.r * 127 + 32 * 128 + 127) / 255);
  EXPECT_EQ(veiled.g, (lit.g * 127 + 127) / 255);
  EXPECT_EQ(mScreen.GetColor(700, 300),
            Moss::Color::FromArgb(board->OffscreenImage()->GetPixel(700, 300)))
      << "the panel stays clear";
}

TEST_F(BoardPictureTest, TheKeptPanelShowsWhatDrawingThePanelOnTheScreenShows) {
  // The screen kept from frame to frame, put back from the kept panel where a box flew over it,
  // against a fresh screen each frame with the off-screen picture and the panel drawn on it.
  StartPlaying();
  Moss::KeptPanel kept(*board);
  Moss::MirrorCopy copy;
  Moss::MemoryImage screen(800, 600);
  const Moss::DDImage& offscreen = *board->OffscreenImage();
  struct Change {
    int frame;
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {3, "the score", [&] { board->Panel().JumpScoreTo(1234); }},
      {5, "the hiscore flash", [&] { board->Panel().FlashHiscorePlace(); }},
      {9, "the coins", [&] { Profile().Coins = 40; }},
      {11, "the lives", [&] { Profile().Lives = 7; }},
      {14, "the gauge", [&] { Profile().ScrollGauge[2] = 30; }},
      {17, "a key piece", [&] { board->ApplyBonus(Moss::BonusKind::ChainBallKey, 0, 300); }},
      {21, "the off-screen picture", [&] { board->RedrawOffscreen(); }},
      {24, "the off-screen picture under the panel",
       [&] {
         Moss::Graphics og(*const_cast<Moss::DDImage*>(&offscreen));
         og.UsePenColor(Moss::Color(10, 200, 30));
         og.PaintBox(700, 60, 40, 40);
       }},
  };
  for (int frame = 0; frame < 30; ++frame) {
    SCOPED_TRACE(frame);
    int redrawsBefore = kept.Redraws();
    bool changed = frame == 0;
    for (const Change& c : changes) {
      if (c.frame == frame) c.make(), changed = true;
    }
    if (frame == 6 || frame == 18) {
      Step();  // the flash fades a step, the piece grows
      changed = true;
    }
    // A box that flies over the panel and the field.
    const Moss::Rect box(640 + 13 * (frame % 9), 40 + 17 * frame, 30, 20);
    {
      Moss::Graphics g(screen);
      g.ClipToTarget();
      const Moss::MemoryImage* picture = kept.Update(g, offscreen);
      ASSERT_NE(picture, nullptr);
      copy.Draw(g, *picture, 0, 0);
      g.UsePenColor(Moss::Color(200, 60, 90, 160));
      g.PaintBox(box.x, box.y, box.w, box.h);
    }
    Moss::MemoryImage fresh(800, 600);
    {
      Moss::Graphics g(fresh);
      g.BlitAt(&offscreen, 0, 0);
      board->Panel().DrawHud(g);
      board->Panel().DrawScrollGauge(g);
      g.UsePenColor(Moss::Color(200, 60, 90, 160));
      g.PaintBox(box.x, box.y, box.w, box.h);
    }
    ASSERT_EQ(screen.PixelVector(), fresh.PixelVector());
    if (!changed) {
      EXPECT_EQ(kept.Redraws(), redrawsBefore) << "nothing the panel shows changed";
    }
  }
}

TEST_F(BoardPictureTest, TheKeptBricksShowWhatDrawingEveryBrickInItsTurnShows) {
  // On the full-effects path, frame after frame on a kept screen, against drawing every brick in
  // its turn (as a board whose texts are watched does) on a fresh one: the two overlapping bricks,
  // a brick cracked, one moved, one that starts to glide between pixels, one gone, the fireflies.
  auto display = std::make_unique<Moss::HeadlessDisplay>();
  display->Set3D(true);
  app->Window().UseDisplay(std::move(display));
  StartPlaying();
  Moss::MemoryImage screen(800, 600);
  Moss::Brick* bricks = board->World().Bricks();
  struct Change {
    int frame;
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {4, "the tough brick cracked", [&] { bricks[1].HitPoints = 1; }},
      {8, "the first brick moved", [&] { bricks[0].X += 7; }},
      {13, "the last brick glides", [&] { bricks[2].Speed = 1; }},
      {21, "the tough brick gone", [&] { bricks[1].HitPoints = 0; }},
  };
  int keptFrames = 0;
  bool fliesOverBricks = false, fliesSeen = false;
  for (int frame = 0; frame < 30; ++frame) {
    SCOPED_TRACE(frame);
    for (const Change& c : changes) {
      if (c.frame == frame) c.make();
    }
    Step(40);
    // Between pixels, a little further each frame (its update keeps it on its one point).
    if (bricks[2].Speed > 0) bricks[2].X += 0.25f * static_cast<float>(frame - 12);
    {
      Moss::Graphics g(screen);
      board->Render(g);
    }
    ASSERT_TRUE(board->Is3D());
    const std::vector<uint8_t>& kept = board->BricksKept().Kept();
    keptFrames += std::count(kept.begin(), kept.end(), uint8_t{1}) > 0;
    std::vector<Moss::Rect> flies;
    board->Fireflies().AddBoxes(flies);
    for (const Moss::Rect& fly : flies) {
      fliesSeen = fliesSeen || !fly.IsEmpty();
      for (int i = 0; i < board->World().BrickCount(); ++i) {
        const Moss::Rect brick(static_cast<int>(bricks[i].X), static_cast<int>(bricks[i].Y), 40,
                               20);
        fliesOverBricks = fliesOverBricks || !fly.Intersect(brick).IsEmpty();
      }
    }
    if (frame % 3 != 2) continue;  // the kept screen put back in part for two frames
    Moss::MemoryImage fresh(800, 600);
    Moss::TextLog watched;
    {
      Moss::Graphics g(fresh);
      g.ObserveText(&watched);
      board->Render(g);
    }
    ASSERT_EQ(screen.PixelVector(), fresh.PixelVector());
  }
  EXPECT_GT(keptFrames, 20) << "the standing bricks were kept";
  // The fireflies' pictures are the shipped ones: where the build made none, none fly.
  EXPECT_TRUE(fliesOverBricks || !fliesSeen) << "a firefly crossed a brick";
  app->Window().UseDisplay(nullptr);
}

// ---- One whole frame ----

TEST_F(BoardPictureTest, AFrameOfASmallLevelMatchesItsBlessedHash) {
  StartPlaying();
  Moss::Ball& ball = FlyingBall(1, 250.5f, 330.25f, 0.6f, -0.8f);
  ball.Spin = 5;
  Moss::Brick& tough = board->World().Bricks()[1];
  tough.HitPoints = 2;  // cracked twice: the layer redraws it and its neighbour
  board->World().InvalidateBrick(tough);
  board->World().WaterSplash(300, 2, false);
  const uint64_t hash = HashPixels(Draw());

  const auto golden = SourceDir() / "tests" / "game" / "golden" / "BoardFrame.txt";
  if (std::getenv("MOSS_BLESS_GOLDEN") != nullptr) {
    std::filesystem::create_directories(golden.parent_path());
    std::ofstream(golden) << std::hex << hash << "\n";
    GTEST_SKIP() << "blessed " << golden;
  }
  std::ifstream in(golden);
  const bool found = in.good();
  uint64_t expected = 0;
  if (found) in >> std::hex >> expected;
  const std::string look = KeepForALook(mScreen, "BoardFrame", found && hash == expected);
  ASSERT_TRUE(found) << "no blessed frame at " << golden << look;
  EXPECT_EQ(hash, expected) << "the frame changed; bless it with MOSS_BLESS_GOLDEN=1 if it should"
                            << look;
}

}  // namespace
}  // namespace MossTest
