// The flying-letter banner: where each letter starts and lands, the order of its random draws,
// its puffs, its arrival and fade, what it draws, and the banners that show nothing.
#include "game/TextBanner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/DDImage.h"
#include "framework/Font.h"
#include "framework/Graphics.h"
#include "framework/MemoryImage.h"
#include "framework/Random.h"
#include "tests/framework/WidgetTestSupport.h"

namespace {

using Moss::BannerState;
using Moss::TextBanner;

constexpr float kBoardStep = 0.005f;  // the big line's step at the board's pace

// The widget tests' fixed-width font, noting each text drawn with its pen.
class NoteFont : public MossTest::FixedFont {
 public:
  struct Drawn {
    int x, y;
    std::string text;
    Moss::Color pen;
  };
  // Records the call instead of painting, and copies the pen at that moment because its alpha
  // changes from letter to letter.
  void DrawText(Moss::Graphics& g, int x, int y, std::string_view text) const override {
    drawn.push_back({x, y, std::string(text), g.PenColor()});
  }
  mutable std::vector<Drawn> drawn;
};

class TextBannerTest : public ::testing::Test {
 protected:
  TextBanner Make(std::string_view text, bool live = true, bool side = false,
                  bool everySecond = false, int seed = 11) {
    // The constructor draws random numbers, so seeding just before it makes two banners with the
    // same arguments identical. Tests below rely on that to compare boxes and to replay the draws.
    Moss::SRand(seed);
    return TextBanner(live, text, &font, everySecond, side, 336, 400, -28, &puff);
  }
  // Updates until the banner reaches the state, at most limit times; returns how many it took.
  static int RunUntil(TextBanner& b, BannerState state, float step = kBoardStep, int limit = 2000) {
    int n = 0;
    while (b.State() != state && n < limit) b.Update(step), ++n;
    // A result equal to the limit can mean the state was never reached, so callers check the state
    // or the count afterwards.
    return n;
  }
  static void Start(const TextBanner& b, int i, float& x, float& y) {
    b.LetterAt(i).Path.PointAt(x, y, 0);
  }

  NoteFont font;
  Moss::DDImage puff{48, 44};
};

// The starts lie on a half circle of radius 400 around the line: the outer letters begin 400 to
// the left and right of their places, the middle one 400 above (y 0) or below (y 800).
TEST_F(TextBannerTest, LettersFlyFromAHalfCircleToTheirPlaces) {
  struct Case {
    const char* name;
    bool side;
    float middleStartY;  // the middle letter starts straight above or below its place
  } cases[] = {{"side 0 arcs over the line", false, 0}, {"side 1 arcs under it", true, 800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextBanner b = Make("ABCDE", true, c.side);
    ASSERT_EQ(b.State(), BannerState::FlyingIn);
    ASSERT_EQ(b.LetterCount(), 5);
    // The line is 50 wide, centred on 336: letter j lands at 311 + 10 j on the line.
    for (int j = 0; j < 5; ++j) {
      float x = 0, y = 0;
      b.LetterAt(j).Path.PointAt(x, y, 1);
      EXPECT_FLOAT_EQ(x, 311.0f + 10 * j) << "letter " << j;
      EXPECT_FLOAT_EQ(y, 400) << "letter " << j;
      // Negative progress is a delay: at 0.005 per update, each 0.025 holds a letter back 5
      // updates more than the one before it.
      EXPECT_FLOAT_EQ(b.LetterAt(j).Progress, -0.025f * j) << "each sets off a little later";
    }
    float x = 0, y = 0;
    Start(b, 0, x, y);
    EXPECT_NEAR(x, 311 - 400, 0.01) << "the first letter comes from the left";
    EXPECT_NEAR(y, 400, 0.01);
    Start(b, 2, x, y);
    EXPECT_NEAR(x, 331, 0.01);
    EXPECT_NEAR(y, c.middleStartY, 0.01);
    Start(b, 4, x, y);
    EXPECT_NEAR(x, 351 + 400, 0.01) << "the last one from the right";
    EXPECT_NEAR(y, 400, 0.01);
  }
}

// Replays the constructor's random stream from the same seed. One draw too many, or x and y
// swapped, would shift the numbers for the rest of the banner, so this fixes the order of the
// draws as well as their use.
TEST_F(TextBannerTest, EachLetterDrawsItsPathThenItsPuffXThenY) {
  TextBanner b = Make("AWB", true, false, false, 5);
  const int pens[3] = {316, 326, 346};   // 336 - 40 / 2, then by each advance
  const int halfRest[3] = {19, 14, 19};  // (48 - advance) / 2
  Moss::SRand(5);
  int minX = 10000, maxX = -10000, minY = 10000, maxY = -10000;
  for (int j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    const TextBanner::Letter& letter = b.LetterAt(j);
    const Moss::FlightPath::Segment& first = letter.Path.SegmentAt(0);
    // The start point is taken from the banner's own path, so this compares only what the random
    // draws shaped. The call must stay ahead of the two puff draws, since it uses up the path's
    // numbers.
    const Moss::FlightPath again = Moss::FlightPath::MakeBetweenCount(
        first.StartX, first.StartY, static_cast<float>(pens[j]), 400, 200, 2);
    ASSERT_EQ(again.SegmentCount(), letter.Path.SegmentCount());
    for (int s = 0; s < again.SegmentCount(); ++s) {
      EXPECT_FLOAT_EQ(again.SegmentAt(s).Control1X, letter.Path.SegmentAt(s).Control1X);
      EXPECT_FLOAT_EQ(again.SegmentAt(s).EndY, letter.Path.SegmentAt(s).EndY);
    }
    const int dx = Moss::Rand() % 16 - 8;
    const int dy = Moss::Rand() % 16 - 8;
    // The puff is centred on its letter before the random shift: the first letter's 48 wide puff
    // on a 10 wide advance starts at 316 - 19 = 297, plus dx.
    EXPECT_EQ(letter.PuffX, pens[j] - halfRest[j] + dx);
    EXPECT_EQ(letter.PuffY, 400 - 28 + dy);
    EXPECT_EQ(letter.PuffAlpha, 0);
    EXPECT_EQ(letter.PuffStep, 1);
    minX = std::min(minX, letter.PuffX), maxX = std::max(maxX, letter.PuffX);
    minY = std::min(minY, letter.PuffY), maxY = std::max(maxY, letter.PuffY);
  }
  // The box encloses the shifted puffs, not the letters, so it runs from the smallest puff corner
  // to the largest plus the puff's size of 48 by 44.
  EXPECT_EQ(b.GetLeft(), minX);
  EXPECT_EQ(b.GetRight(), maxX + 48);
  EXPECT_FLOAT_EQ(b.GetTop(), static_cast<float>(minY));
  EXPECT_FLOAT_EQ(b.GetBottom(), static_cast<float>(maxY + 44));
}

TEST_F(TextBannerTest, LettersArriveInTurnAndTheLineStandsOneUpdateAfterTheLast) {
  TextBanner b = Make("ABCDE");
  int arrived[5] = {};
  int update = 0;
  while (b.State() == BannerState::FlyingIn && update < 1000) {
    b.Update(kBoardStep);
    ++update;
    for (int j = 0; j < 5; ++j) {
      // The exact comparison needs progress to stop at 1 on arrival instead of overshooting. The
      // zero check keeps the first update at which that was seen.
      if (arrived[j] == 0 && b.LetterAt(j).Progress == 1) arrived[j] = update;
    }
  }
  ASSERT_EQ(b.State(), BannerState::Standing);
  // A flight takes 1 / 0.005 = 200 updates and each letter waits 5 more than the last, so letter 4
  // lands near update 220. The tolerance of 1 absorbs rounding in the repeated float additions.
  for (int j = 0; j < 5; ++j) EXPECT_NEAR(arrived[j], 200 + 5 * j, 1) << "letter " << j;
  EXPECT_EQ(update, arrived[4] + 1);
}

TEST_F(TextBannerTest, LivePuffsShowAt64AndPulseUpTo255) {
  TextBanner b = Make("AB");
  RunUntil(b, BannerState::Standing);
  int low = 1000, high = 0;
  // Sampling begins only once both puffs are up, because a puff still at 0 would hide the floor of
  // 64.
  b.Update(kBoardStep);
  for (int i = 0; i < 3000; ++i) {
    b.Update(kBoardStep);
    for (int j = 0; j < 2; ++j) {
      low = std::min(low, b.LetterAt(j).PuffAlpha);
      high = std::max(high, b.LetterAt(j).PuffAlpha);
    }
  }
  EXPECT_EQ(low, 64);
  EXPECT_EQ(high, 255);

  // A letter that has just arrived shows its puff at 64 in the next update.
  TextBanner fresh = Make("A");
  while (fresh.LetterAt(0).Progress < 1) fresh.Update(kBoardStep);
  EXPECT_EQ(fresh.LetterAt(0).PuffAlpha, 0);
  fresh.Update(kBoardStep);
  // A live puff jumps straight from 0 to 64, unlike the pre-rendered picture, which climbs by 1
  // per update.
  EXPECT_EQ(fresh.LetterAt(0).PuffAlpha, 64);
  EXPECT_EQ(fresh.PuffPicture(), nullptr);
}

TEST_F(TextBannerTest, APreRenderedPictureFadesInThenPulsesBetween200And255) {
  TextBanner b = Make("ABC", false);
  ASSERT_NE(b.PuffPicture(), nullptr);
  // The picture covers exactly the box of the puffs, so its size has to follow the box that the
  // random shifts produced.
  EXPECT_EQ(b.PuffPicture()->Width(), b.GetRight() - b.GetLeft());
  EXPECT_EQ(b.PuffPicture()->Height(), static_cast<int>(b.GetBottom() - b.GetTop()));
  while (b.LetterAt(0).Progress < 1) b.Update(kBoardStep);
  for (int i = 1; i <= 100; ++i) {
    b.Update(kBoardStep);
    ASSERT_EQ(b.LetterAt(0).PuffAlpha, i) << "in from 0 by 1 per update";
  }
  int low = 1000, high = 0;
  for (int i = 0; i < 1000; ++i) {
    b.Update(kBoardStep);
    // The loop starts with alpha at 100, still climbing. Skipping the first 300 updates keeps that
    // climb out of the minimum, which should show only the pulse's floor of 200.
    if (i > 300) low = std::min(low, b.LetterAt(0).PuffAlpha);
    high = std::max(high, b.LetterAt(0).PuffAlpha);
  }
  EXPECT_EQ(low, 200);
  EXPECT_EQ(high, 255);
  const int before = b.LetterAt(0).PuffAlpha;
  b.StartFade();
  b.Update(kBoardStep);
  // The fade takes 2 off per update from whatever value the pulse had reached, with no jump.
  EXPECT_EQ(b.LetterAt(0).PuffAlpha, before - 2);
}

TEST_F(TextBannerTest, FadingFromStandingStaggersTheLettersAndLeavesAtTwiceTheSpeed) {
  TextBanner b = Make("ABCD");
  RunUntil(b, BannerState::Standing);
  b.Update(kBoardStep);  // every puff up
  b.StartFade();
  ASSERT_EQ(b.State(), BannerState::FlyingOut);
  for (int i = 0; i < 4; ++i) {
    // Progress above 1 is the wait on the way out, the mirror of the negative start: letter 3
    // begins at 1.075 and has to count down to 1 before it moves.
    EXPECT_FLOAT_EQ(b.LetterAt(i).Progress, 1 + 0.025f * i);
    EXPECT_GE(b.LetterAt(i).PuffStep, -5);
    EXPECT_LE(b.LetterAt(i).PuffStep, -2);
  }
  const int alpha = b.LetterAt(3).PuffAlpha;
  const int gone = RunUntil(b, BannerState::Gone);
  EXPECT_LT(b.LetterAt(3).PuffAlpha, alpha)
      << "the puffs fade from the first update, waiting or not";
  // The last letter waits 2.5 x 3 updates, flies 100, and the line is gone one update later.
  EXPECT_NEAR(gone, 109, 1);
  b.StartFade();
  EXPECT_EQ(b.State(), BannerState::Gone) << "a second fade changes nothing";
}

TEST_F(TextBannerTest, AFadeWhileArrivingFliesBackFromWhereTheLettersAre) {
  TextBanner b = Make("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN");  // the last sets off after 195
  for (int i = 0; i < 100; ++i) b.Update(kBoardStep);
  const float first = b.LetterAt(0).Progress;
  b.StartFade();
  EXPECT_EQ(b.State(), BannerState::FlyingOut);
  EXPECT_FLOAT_EQ(b.LetterAt(0).Progress, first) << "no stagger: it turns back where it is";
  // After 100 updates letter 39 stands at -0.975 + 0.5 = -0.475, so it has not set off when the
  // fade begins.
  EXPECT_LT(b.LetterAt(39).Progress, 0);
  RunUntil(b, BannerState::Gone);
  EXPECT_EQ(b.State(), BannerState::Gone);
  EXPECT_LT(b.LetterAt(39).Progress, 0) << "a letter that never set off stays home";

  Moss::MemoryImage target(800, 600);
  Moss::Graphics g(target);
  TextBanner early = Make("ABCDEFGH");
  // Nine updates add 0.045: letter 0 is at 0.045, letter 1 at 0.02 and letter 2 at -0.005, still
  // waiting and so not drawn.
  for (int i = 0; i < 9; ++i) early.Update(kBoardStep);
  early.StartFade();
  font.drawn.clear();
  early.DrawLetters(g);
  EXPECT_EQ(font.drawn.size(), 2u)
      << "only letters under way are drawn (9 updates: letters 0 and 1)";
}

TEST_F(TextBannerTest, DrawnLettersFadeInAndFollowTheYOffset) {
  Moss::MemoryImage target(800, 600);
  Moss::Graphics g(target);
  TextBanner b = Make("AB");
  b.SetTextColor(255, 180, 100);
  b.SetYOffset(-160);
  const int left = b.GetLeft(), right = b.GetRight();
  for (int i = 0; i < 100; ++i) b.Update(kBoardStep);
  font.drawn.clear();
  b.DrawLetters(g);
  ASSERT_EQ(font.drawn.size(), 2u);
  for (int j = 0; j < 2; ++j) {
    const TextBanner::Letter& letter = b.LetterAt(j);
    float x = 0, y = 0;
    letter.Path.PointAt(x, y, letter.Progress);
    EXPECT_EQ(font.drawn[j].text, std::string(1, "AB"[j]));
    EXPECT_EQ(font.drawn[j].x, static_cast<int>(x));
    // The offset is added before the cut to whole pixels, which matters above the screen's top:
    // 100.6 - 160 cuts to -59, but cutting first would give -60.
    EXPECT_EQ(font.drawn[j].y, static_cast<int>(y - 160));
    EXPECT_EQ(font.drawn[j].pen,
              Moss::Color(255, 180, 100, static_cast<int>(letter.Progress * 255)));
  }
  // The offset moves the reported top and bottom, not the sides.
  TextBanner same = Make("AB");
  // The second banner has the same seed and therefore the same puff shifts, which leaves the
  // offset as the only difference between the boxes.
  EXPECT_FLOAT_EQ(b.GetTop(), same.GetTop() - 160);
  EXPECT_FLOAT_EQ(b.GetBottom(), same.GetBottom() - 160);
  EXPECT_EQ(left, same.GetLeft());
  EXPECT_EQ(right, same.GetRight());

  RunUntil(b, BannerState::Standing);
  font.drawn.clear();
  b.DrawLetters(g);
  ASSERT_EQ(font.drawn.size(), 2u);
  EXPECT_EQ(font.drawn[0].pen.a, 255);
  EXPECT_EQ(font.drawn[0].y, 400 - 160) << "standing letters sit on their line";
}

TEST_F(TextBannerTest, AnEmptyTextOrNoFontShowsNothingAndDrawsNoNumbers) {
  struct Case {
    const char* name;
    const char* text;
    bool font;
  } cases[] = {{"an empty text", "", true}, {"no font", "ABC", false}};
  Moss::MemoryImage target(800, 600);
  Moss::Graphics g(target);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Moss::SRand(3);
    TextBanner b(false, c.text, c.font ? &font : nullptr, false, false, 336, 400, -28, &puff);
    // If the constructor drew nothing, this is the first number after seed 3, the same one that
    // reseeding yields below.
    const int next = Moss::Rand();
    Moss::SRand(3);
    EXPECT_EQ(Moss::Rand(), next);
    EXPECT_EQ(b.State(), BannerState::Inactive);
    EXPECT_EQ(b.LetterCount(), 0);
    EXPECT_EQ(b.PuffPicture(), nullptr);
    // An inactive banner has to ignore both the fade and the updates; entering FlyingOut here
    // would leave it running with no letters.
    b.StartFade();
    for (int i = 0; i < 500; ++i) b.Update(kBoardStep);
    EXPECT_EQ(b.State(), BannerState::Inactive);
    EXPECT_EQ(b.GetLeft(), 0);
    EXPECT_EQ(b.GetRight(), 0);
    EXPECT_EQ(b.GetTop(), 0);
    EXPECT_EQ(b.GetBottom(), 0);
    font.drawn.clear();
    b.DrawPuffs(g);
    b.DrawLetters(g);
    EXPECT_TRUE(font.drawn.empty());
  }
}

TEST_F(TextBannerTest, AOneLetterBannerComesFromTheMiddleOfItsArc) {
  struct Case {
    bool side;
    float startY;
  } cases[] = {{false, 0}, {true, 800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    TextBanner b = Make("W", true, c.side);
    float x = 0, y = 0;
    Start(b, 0, x, y);
    // One letter has no gaps to spread along the arc, so dividing by the number of gaps would give
    // NaN. The letter takes the middle of the arc instead.
    ASSERT_TRUE(std::isfinite(x) && std::isfinite(y));
    // The wide letter advances 20, so centred on 336 its pen starts at 326.
    EXPECT_NEAR(x, 326, 0.01) << "straight above or below its place";
    EXPECT_NEAR(y, c.startY, 0.01);
    EXPECT_LE(RunUntil(b, BannerState::Standing), 202);
    b.StartFade();
    EXPECT_LE(RunUntil(b, BannerState::Gone), 102);
  }
}

TEST_F(TextBannerTest, EverySecondPuffLeavesGapsButTheBoxSpansEveryLetter) {
  TextBanner b = Make("Zantik!", false, true, true, 9);
  int puffs = 0, maxX = -10000;
  for (int i = 0; i < b.LetterCount(); ++i) {
    puffs += b.HasPuff(i) ? 1 : 0;
    maxX = std::max(maxX, b.LetterAt(i).PuffX);
  }
  // Seven letters with every second puff, counted from the first, leave four; counting from the
  // second would leave three.
  EXPECT_EQ(puffs, 4);
  // The maximum was taken over letters without a puff too, so the box does not shrink when the
  // last puffs are left out.
  EXPECT_EQ(b.GetRight(), maxX + 48);
  // The pre-rendered picture draws one alpha for every letter, puff or not.
  const int afterGaps = Moss::Rand();
  TextBanner full = Make("Zantik!", false, true, false, 9);
  // Equal next numbers show that letters without a puff still draw theirs, so leaving puffs out
  // does not disturb later random results.
  EXPECT_EQ(Moss::Rand(), afterGaps);
}

}  // namespace
