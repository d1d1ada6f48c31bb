// The bats: launch angles, top hits with kick, wobble and sticky spots, the wall pin, and the
// mouse steering that moves the main bat.
#include <cmath>

#include "tests/game/BoardFixture.h"

namespace MossTest {
namespace {

using Moss::Ball;
using Moss::Bat;

// Sets up a bat and a ball just before they meet, runs one bat or steering update and reads the
// result. The steering holds the main bat's wanted x, while the bat's own X is where it stood
// before the update; UpdateBats brings the two together and handles the balls it meets. The set-up
// gives both the value 300, so the bat stands still unless a test moves it. A held ball is
// recorded twice, in the ball's OnBat and in the bat's Held, and tests that start with one must
// set both.
constexpr float kPi = 3.14159265f;

class BatContactTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    MakeBoard();
    ClearBalls();
    board->SetState(Moss::BoardState::Playing);
    Bat& main = board->Bats()[0];
    main.MainMode = Moss::BatModes::kUp;
    main.Y = 562;
    main.X = 300;
    board->Steering().PlaceMainBat(300);
  }
  // A ball falling onto the main bat's top at this offset from its centre.
  Ball& Falling(int k, float offset) {
    // The offset counts from x 300, not from the bat's current place, so a test whose bat has
    // moved passes the bat's X minus 300.
    Ball& ball = FlyingBall(k, 300 + offset, 562 - 6, 0, 1);
    ball.PrevX = ball.X;
    return ball;
  }
  // Y grows downward, so upward headings are negative: -90 is straight up, -25 up to the right and
  // -155 up to the left.
  static float Degrees(const Ball& b) { return std::atan2(b.DirY, b.DirX) * 180 / kPi; }
};

TEST_F(BatContactTest, LaunchAngles) {
  struct Case {
    int bat;
    float offset;
    float degrees;
  } cases[] = {
      {0, -64, -155}, {0, 0, -90},
      {0, 64, -25},   {0, 100, -25},  // beyond the edge: the edge's angle
      {1, 0, -155},   {1, 20, -155},
      {2, 0, -25},    {2, -20, -25},  // extra bats: always the widest
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bat " << c.bat << " offset " << c.offset);
    Bat& bat = board->Bats()[c.bat];
    // The bats share one x, so the offsets in the table mean the same for each of them.
    bat.X = 300;
    Ball& ball = FlyingBall(0, 300 + c.offset, 500, 0, 1);
    board->Balls().LaunchAngle(c.bat, 0);
    EXPECT_NEAR(Degrees(ball), c.degrees, 0.01f);
  }
}

TEST_F(BatContactTest, ATopHitLaunchesKnocksTheBatDownAndWobbles) {
  Ball& ball = Falling(0, 64);
  board->Bats().UpdateBats();
  EXPECT_NEAR(Degrees(ball), -25, 0.01f);
  EXPECT_FLOAT_EQ(board->Bats()[0].Y, 565) << "knocked down by 3";
  EXPECT_EQ(board->Bats()[0].WobbleLength, 21);
  EXPECT_EQ(board->Bats()[0].WobbleFrames[0], 8);
  EXPECT_FLOAT_EQ(ball.Speed, 4) << "no kick without a fast mouse move";
  EXPECT_EQ(ball.KickGlow, 0);
}

TEST_F(BatContactTest, AFastMouseMoveOpensAKickWindowOf30Updates) {
  board->OnMouseMove(Moss::Board::kCursorHomeX + 31, Moss::Board::kCursorHomeY);
  board->Steering().SteerWithMouse();
  EXPECT_EQ(board->Steering().KickTimer(), 30);
  // The opening update leaves 30, and 29 more leave 1, the last value at which a hit still kicks.
  for (int i = 0; i < 29; ++i)
    board->Steering().SteerWithMouse();  // the cursor is held: no more motion
  EXPECT_EQ(board->Steering().KickTimer(), 1);

  Ball& ball = Falling(0, board->Bats()[0].X - 300);
  board->Bats().UpdateBats();
  EXPECT_EQ(ball.KickGlow, 255);
  EXPECT_FLOAT_EQ(ball.Speed, board->Balls().KickSpeed());
  EXPECT_NEAR(board->Balls().KickSpeed(), board->Balls().FastSpeed() * 1.1f, 1e-5f);

  board->Steering().SteerWithMouse();
  EXPECT_EQ(board->Steering().KickTimer(), 0);
  Ball& late = Falling(1, board->Bats()[0].X - 300);
  board->Bats().UpdateBats();
  EXPECT_EQ(late.KickGlow, 0) << "the window has closed";
}

TEST_F(BatContactTest, AStickySpotHoldsOneBallOnce) {
  // The flag named Used is true while the spot can still catch a ball; catching one clears it.
  board->Bats().StickySlots(0)[0] = {10, 20, true};
  Ball& first = Falling(0, 25);  // 15 from the spot: near enough
  board->Bats().UpdateBats();
  // OnBat is the bat's index plus one, and 0 means the ball flies free. Held is indexed by ball.
  EXPECT_EQ(first.OnBat, 1);
  EXPECT_EQ(board->Bats()[0].Held[0], 1);
  // The ball stays where it landed, at 25, and is not drawn to the spot at 10.
  EXPECT_FLOAT_EQ(board->Bats()[0].HeldOffset[0], 25);
  EXPECT_FALSE(board->Bats().StickySlots(0)[0].Used);

  // The hit before may have knocked the bat down, so it goes back to 562, the height Falling
  // counts from.
  board->Bats()[0].Y = 562;
  // Lands exactly on the spot, so distance cannot be the reason it is not held.
  Ball& second = Falling(1, 10);
  board->Bats().UpdateBats();
  EXPECT_EQ(second.OnBat, 0) << "the spot is used up";

  // A spot does not hold a ball landing within 6 pixels of the bat's end.
  board->Bats().StickySlots(0)[1] = {60, 20, true};
  board->Bats()[0].Y = 562;
  // The bat reaches 64 to each side, so offset 60 is 4 from its end. The spot is not spent by such
  // a landing.
  Ball& edge = Falling(2, 60);
  board->Bats().UpdateBats();
  EXPECT_EQ(edge.OnBat, 0);
  EXPECT_TRUE(board->Bats().StickySlots(0)[1].Used);
}

TEST_F(BatContactTest, ABatPinningABallAgainstTheWallPushesItBelow) {
  Bat& main = board->Bats()[0];
  main.X = 200;                        // where the bat was before this update
  board->Steering().PlaceMainBat(72);  // its left end now at 8, over the ball
  Ball& ball = FlyingBall(0, 20, 572, 0.6f, 0.8f);
  board->Bats().UpdateBats();
  EXPECT_FLOAT_EQ(ball.X, 24) << "kept out of the wall";
  EXPECT_FLOAT_EQ(ball.Y, 562 + 32 + 9) << "pushed out below the bat, as it was falling";
  // The ball started with DirX 0.6, so its sideways direction was turned round as well.
  EXPECT_LT(ball.DirX, 0);
}

TEST_F(BatContactTest, TheMouseSteersByAtMost128PerUpdateWithin32To640) {
  struct Step {
    int cursorDx;
    int expectX;
  } steps[] = {{200, 428}, {-300, 300}, {-128, 172}, {-128, 44}, {-128, 32}, {1000, 160}};
  for (const Step& s : steps) {
    board->OnMouseMove(Moss::Board::kCursorHomeX + s.cursorDx, Moss::Board::kCursorHomeY);
    board->Steering().SteerWithMouse();
    EXPECT_EQ(board->Steering().MainBatX(), s.expectX) << "cursor moved by " << s.cursorDx;
    EXPECT_EQ(board->Steering().CursorX(), Moss::Board::kCursorHomeX) << "the cursor is put back";
  }
  board->Steering().PlaceMainBat(600);
  // 100 is below the limit per update, so here it is the right end of the range that cuts 700 down
  // to 640.
  board->OnMouseMove(Moss::Board::kCursorHomeX + 100, Moss::Board::kCursorHomeY);
  board->Steering().SteerWithMouse();
  EXPECT_EQ(board->Steering().MainBatX(), 640);
}

TEST_F(BatContactTest, AClickLeavesABallTooCloseToAWallOnTheBat) {
  Bat& main = board->Bats()[0];
  board->Steering().PlaceMainBat(20);
  for (int k = 0; k < 2; ++k) {
    board->Balls()[k].Active = true;
    board->Balls()[k].OnBat = 1;
    main.Held[k] = 1;
  }
  main.HeldOffset[0] = -10;  // x 10: within its radius of the left wall
  main.HeldOffset[1] = 40;
  // Must come before the launch: it takes the bat to x 20 and the held balls with it, to x 10 and
  // x 60, and the launch judges the distance to the wall from there.
  board->Bats().UpdateBats();
  board->Bats().LaunchHeldBalls();
  EXPECT_EQ(board->Balls()[0].OnBat, 1);
  EXPECT_EQ(board->Balls()[1].OnBat, 0);
}

TEST_F(BatContactTest, AnExtraBatSinkingAwayLosesTheBallItHolds) {
  Bat& extra = board->Bats()[1];
  extra.Active = true;
  extra.Mode = Moss::BatModes::kSinkingAway;
  extra.Y = 600;
  board->Balls()[2].Active = true;
  board->Balls()[2].OnBat = 2;
  extra.Held[2] = 1;
  board->Bats().UpdateBats();
  EXPECT_FALSE(extra.Active);
  EXPECT_FALSE(board->Balls()[2].Active);
  // The bat's slot must be cleared too, or it would go on claiming a ball that is no longer in
  // play.
  EXPECT_EQ(extra.Held[2], 0);
}

}  // namespace
}  // namespace MossTest
