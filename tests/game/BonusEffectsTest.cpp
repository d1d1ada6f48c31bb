// What a caught falling bonus does: its effect on the player's game and the board, its text and
// its sounds.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/BoardFixture.h"

namespace MossTest {
namespace {

using Moss::Ball;
using Moss::BallMode;
using Moss::Board;
using Moss::BonusKind;
using Moss::Profile;
using Moss::Sfx;

// There is no SetUp here: each test calls Begin itself, because the difficulty and any changes to
// the profile have to be in place before the board is built. Bonuses are handed straight to
// ApplyBonus, so none has to fall first.
class BonusEffectsTest : public BoardTest {
 protected:
  // A fresh board on Normal, playing, with the start ball on the main bat and nothing showing.
  void Begin(int difficulty = 1) {
    // Set before the board exists, since setting up a level takes its ball speeds from the
    // difficulty. The rest of the profile is left as it was, so coins and score carry over unless
    // the test resets them.
    Profile().Difficulty = difficulty;
    MakeBoard();
    StartPlaying();
    // Whatever the start of the level showed or played is dropped here, after StartPlaying, so the
    // checks see nothing but what the catch adds.
    board->Texts().Clear();
    app->Sounds.clear();
  }
  // The catch lands on the bat's centre, which is why the sticky row expects an offset of 0. Tests
  // that need another spot call ApplyBonus themselves.
  void Catch(BonusKind kind, int bat = 0) { board->ApplyBonus(kind, bat, board->Bats()[bat].X); }
  // The text added last, or "" when none shows.
  std::string LastText() const {
    // Newest() hands back a slot even when no text is showing, so Active decides whether its words
    // count.
    const Moss::FloatingTexts::FloatingText& t = board->Texts().Newest();
    return t.Active ? t.Text : "";
  }
  int ActiveBalls() const {
    int n = 0;
    for (const Ball& ball : board->Balls()) n += ball.Active;
    return n;
  }
};

// One row per kind: what the catch changes, the text it shows and the sounds it plays, in order.
TEST_F(BonusEffectsTest, EachKindHasItsEffectTextAndSounds) {
  using Check = std::function<void(Board&, Moss::Profile&, const Moss::Profile& before)>;
  using Arrange = std::function<void(Board&, Moss::Profile&)>;
  // A row may leave arrange null when the starting profile will do. The check gets the profile as
  // it stood after arrange and just before the catch, so its differences measure the catch alone.
  struct Case {
    const char* name;
    BonusKind kind;
    Arrange arrange;
    const char* text;  // "" for none
    std::vector<Sfx> sounds;
    Check check;
  };
  // Amounts and durations in these rows are those of Normal, the default of Begin; the other
  // difficulties have their own table further down.
  const std::vector<Case> cases = {
      {"small points",
       BonusKind::PointsSmall,
       nullptr,
       "100",
       {Sfx::Score},
       [](Board&, Moss::Profile& p, const Moss::Profile& b) { EXPECT_EQ(p.Score, b.Score + 100); }},
      {"medium points",
       BonusKind::PointsMedium,
       nullptr,
       "200",
       {Sfx::Score},
       [](Board&, Moss::Profile& p, const Moss::Profile& b) { EXPECT_EQ(p.Score, b.Score + 200); }},
      {"large points",
       BonusKind::PointsLarge,
       nullptr,
       "400",
       {Sfx::Score},
       [](Board&, Moss::Profile& p, const Moss::Profile& b) { EXPECT_EQ(p.Score, b.Score + 400); }},
      {"coin",
       BonusKind::Coin,
       [](Board&, Moss::Profile& p) { p.Coins = 5; },
       "COIN",
       {Sfx::Coin},
       [](Board&, Moss::Profile& p, const Moss::Profile& b) {
         EXPECT_EQ(p.Coins, 6);
         EXPECT_EQ(p.Score, b.Score + 1);
       }},
      {"the hundredth coin",
       BonusKind::Coin,
       [](Board&, Moss::Profile& p) { p.Coins = 99; },
       "EXTRA LIFE",
       {Sfx::Owl, Sfx::Good},
       [](Board&, Moss::Profile& p, const Moss::Profile& b) {
         // 99 and one more make 100, which is traded for a life and leaves the count at 0. The
         // life's text and sounds take the place of the coin's.
         EXPECT_EQ(p.Coins, 0);
         EXPECT_EQ(p.Lives, b.Lives + 1);
       }},
      {"fire bottle",
       BonusKind::FireBottle,
       nullptr,
       "",
       {},
       [](Board&, Moss::Profile& p, const Moss::Profile& b) { EXPECT_EQ(p.Score, b.Score); }},
      {"extra life",
       BonusKind::ExtraLife,
       nullptr,
       "EXTRA LIFE",
       {Sfx::Owl, Sfx::Good},
       [](Board& board, Moss::Profile& p, const Moss::Profile& b) {
         EXPECT_EQ(p.Lives, b.Lives + 1);
         // On a fresh board no other flash is running, so the owl's takes the first slot.
         EXPECT_TRUE(board.World().FlashEffects()[0].Active);
         EXPECT_EQ(board.World().FlashEffects()[0].Kind, Moss::FlashKind::Owl);
       }},
      {"scroll part",
       BonusKind::ScrollPart,
       [](Board&, Moss::Profile& p) { p.ScrollParts = 2; },
       "SCROLL PART",
       {Sfx::Good, Sfx::Scroll},
       [](Board&, Moss::Profile& p, const Moss::Profile&) {
         EXPECT_EQ(p.ScrollParts, 3);
         // Two parts were held, so the third one's bar is at index 2, the count before the catch.
         EXPECT_EQ(p.ScrollGauge[2], 3) << "the new bar starts at its bed's rim";
       }},
      {"chain ball key",
       BonusKind::ChainBallKey,
       nullptr,
       "CHAIN BALL KEY",
       {Sfx::Good},
       [](Board& board, Moss::Profile& p, const Moss::Profile&) {
         EXPECT_EQ(p.KeyPieces, 1);
         EXPECT_TRUE(board.Chain().KeyCaught());
       }},
      {"chain ball key while charges remain",
       BonusKind::ChainBallKey,
       [](Board&, Moss::Profile& p) { p.ChainCharges = 3; },
       "",
       {},
       [](Board& board, Moss::Profile& p, const Moss::Profile&) {
         // With charges left the key is refused outright: no piece is counted, and the row expects
         // neither text nor sound.
         EXPECT_EQ(p.KeyPieces, 0);
         EXPECT_FALSE(board.Chain().KeyCaught());
       }},
      {"left extra bat",
       BonusKind::ExtraBatLeft,
       nullptr,
       "EXTRA BAT",
       {Sfx::Good},
       [](Board& board, Moss::Profile&, const Moss::Profile&) {
         // Bat 0 is the main one, 1 the left and 2 the right. The new bat starts at y 600, the
         // bottom of the picture, below the 562 at which the main bat stands.
         EXPECT_TRUE(board.Bats()[1].Active);
         EXPECT_FLOAT_EQ(board.Bats()[1].X, 24);
         EXPECT_FLOAT_EQ(board.Bats()[1].Y, 600);
         EXPECT_FALSE(board.Bats()[2].Active);
       }},
      {"right extra bat",
       BonusKind::ExtraBatRight,
       nullptr,
       "EXTRA BAT",
       {Sfx::Good},
       [](Board& board, Moss::Profile&, const Moss::Profile&) {
         EXPECT_TRUE(board.Bats()[2].Active);
         EXPECT_FLOAT_EQ(board.Bats()[2].X, 615);
         EXPECT_FALSE(board.Bats()[1].Active);
       }},
      {"two extra bats",
       BonusKind::TwoExtraBats,
       nullptr,
       "TWO EXTRA BATS",
       {Sfx::Good},
       [](Board& board, Moss::Profile&, const Moss::Profile&) {
         EXPECT_TRUE(board.Bats()[1].Active && board.Bats()[2].Active);
       }},
      {"three balls",
       BonusKind::ThreeBalls,
       nullptr,
       "THREE BALLS",
       {Sfx::Good},
       [](Board& board, Moss::Profile&, const Moss::Profile&) {
         // OnBat holds the bat's index plus one, with 0 for a ball on no bat, so 1 means the main
         // bat. No extra bat is out here, so the spare balls join the start ball there.
         for (const Ball& ball : board.Balls()) EXPECT_TRUE(ball.Active && ball.OnBat == 1);
       }},
      {"strong balls",
       BonusKind::StrongBalls,
       nullptr,
       "STRONG BALLS",
       {Sfx::Good, Sfx::Fire0},
       [](Board& board, Moss::Profile&, const Moss::Profile&) {
         EXPECT_EQ(board.Balls()[0].Power, Moss::BallPower::kStrong);
         EXPECT_EQ(board.Balls()[0].PowerHits, 20);
         EXPECT_EQ(board.Balls().ActiveBallMode(), BallMode::Cleared);
       }},
      {"fire balls",
       BonusKind::FireBalls,
       nullptr,
       "FIRE BALLS",
       {Sfx::Good, Sfx::Fire1},
       [](Board& board, Moss::Profile&, const Moss::Profile&) {
         EXPECT_EQ(board.Balls()[0].Power, Moss::BallPower::kFire);
         EXPECT_EQ(board.Balls()[0].PowerHits, 20);
       }},
      {"devil drop",
       BonusKind::DevilDrop,
       [](Board&, Moss::Profile& p) { p.Coins = 50; },
       "",
       {Sfx::Coins, Sfx::OwlHurt},
       [](Board& board, Moss::Profile& p, const Moss::Profile&) {
         // The devil's toll varies between 16 and 20 coins, so 50 coins leave 30 to 34 and the
         // check is a range.
         EXPECT_GE(p.Coins, 30);
         EXPECT_LE(p.Coins, 34);
         EXPECT_EQ(board.Bats().Tint(1), 64) << "the bats flash red";
         EXPECT_TRUE(board.Balls()[0].Active) << "enough coins: nothing is borrowed";
       }},
      {"sticky",
       BonusKind::Sticky,
       nullptr,
       "STICKY",
       {Sfx::StickyStick},
       [](Board& board, Moss::Profile&, const Moss::Profile&) {
         EXPECT_TRUE(board.Bats().StickySlots(0)[0].Used);
         EXPECT_FLOAT_EQ(board.Bats().StickySlots(0)[0].Offset, 0);
       }},
      {"fast",
       BonusKind::Fast,
       nullptr,
       "FAST",
       {Sfx::Bad, Sfx::SpeedUp},
       [](Board& board, Moss::Profile&, const Moss::Profile&) {
         // Fast sets the speed the ball is heading for, and the check reads that target rather
         // than its present speed.
         EXPECT_FLOAT_EQ(board.Balls()[0].TargetSpeed, board.Balls().FastSpeed());
         EXPECT_EQ(board.Balls().SpeedEffectTimer(), 1000);
       }},
      {"slow",
       BonusKind::Slow,
       nullptr,
       "SLOW",
       {Sfx::Bad, Sfx::SpeedDown},
       [](Board& board, Moss::Profile&, const Moss::Profile&) {
         EXPECT_FLOAT_EQ(board.Balls()[0].TargetSpeed, board.Balls().SlowSpeed());
         EXPECT_EQ(board.Balls().SpeedEffectTimer(), 1000);
       }},
      {"wacky balls",
       BonusKind::WackyBalls,
       nullptr,
       "WACKY BALLS",
       {Sfx::StickyStick, Sfx::Wacky},
       [](Board& board, Moss::Profile&, const Moss::Profile&) {
         EXPECT_EQ(board.Balls().ActiveBallMode(), BallMode::Wacky);
         EXPECT_EQ(board.Balls().BallModeTimer(), 1500);
         // A glow of 1 is the start of its phase; the test of a second wacky catch relies on this
         // to tell a kept phase from a restarted one.
         EXPECT_EQ(board.Panel().ModeGlow(), 1);
       }},
      {"magnetic",
       BonusKind::Magnetic,
       nullptr,
       "MAGNETIC",
       {Sfx::StickyStick, Sfx::Magnetic},
       [](Board& board, Moss::Profile&, const Moss::Profile&) {
         EXPECT_EQ(board.Balls().ActiveBallMode(), BallMode::Magnetic);
         EXPECT_EQ(board.Balls().BallModeTimer(), 2000);
       }},
      {"explosives",
       BonusKind::Explosives,
       nullptr,
       "EXPLOSIVES",
       {Sfx::StickyStick, Sfx::Fire1},
       [](Board& board, Moss::Profile&, const Moss::Profile&) {
         EXPECT_EQ(board.Balls().ActiveBallMode(), BallMode::Explosives);
         EXPECT_EQ(board.Balls()[0].Charges, 6);
         EXPECT_EQ(board.Balls()[0].ChargeAngles[1], 180);
         // Ball 1 is a spare that is not yet in play.
         EXPECT_EQ(board.Balls()[1].Charges, 0) << "only balls in play carry charges";
       }},
  };
  const Moss::Profile start = Profile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The saved profile goes back before Begin, which writes the difficulty into it and builds the
    // board from it. Without this a row would inherit the coins, lives and key pieces of the rows
    // before it.
    Profile() = start;
    Begin();
    // An empty std::function throws when called, so rows without an arrange step are skipped here.
    if (c.arrange) c.arrange(*board, Profile());
    const Moss::Profile before = Profile();
    Catch(c.kind);
    EXPECT_EQ(LastText(), c.text);
    // The whole list is compared, so an extra sound, a missing one or a changed order fails the
    // row.
    EXPECT_EQ(app->SoundIds(), c.sounds);
    c.check(*board, Profile(), before);
  }
}

TEST_F(BonusEffectsTest, KindsThatAreOnlyHoldersDoNothingWhenCaught) {
  const BonusKind nothing[] = {BonusKind::FireBottle,      BonusKind::Fire,
                               BonusKind::Mushroom,        BonusKind::BombMushroom,
                               BonusKind::TrappedFairy,    static_cast<BonusKind>(25),
                               static_cast<BonusKind>(26), BonusKind::Last};
  Begin();
  const Moss::Profile before = Profile();
  // The kinds are caught one after another on the same board with no reset or step between them,
  // so a text or sound left by one of them is still there for the checks after the loop.
  for (BonusKind kind : nothing) Catch(kind);
  EXPECT_EQ(Profile().Score, before.Score);
  EXPECT_EQ(Profile().Coins, before.Coins);
  EXPECT_EQ(LastText(), "");
  EXPECT_TRUE(app->Sounds.empty());
}

TEST_F(BonusEffectsTest, AmountsAndDurationsFollowTheDifficulty) {
  struct Case {
    const char* name;
    BonusKind kind;
    int expected[3];  // Easy, Normal, Hard
    // Reads back the one number the row is about. The score before the catch is passed in for the
    // points rows, which need a difference; the others ignore it.
    std::function<int(Board&, const Moss::Profile&, int64_t scoreBefore)> read;
  };
  // The figures follow no common scale, so each is spelled out: small points double with each
  // difficulty, large points go 200, 400, 500, and magnetic gets shorter on Hard.
  const Case cases[] = {
      {"small points",
       BonusKind::PointsSmall,
       {50, 100, 200},
       [](Board&, const Moss::Profile& p, int64_t s) { return static_cast<int>(p.Score - s); }},
      {"large points",
       BonusKind::PointsLarge,
       {200, 400, 500},
       [](Board&, const Moss::Profile& p, int64_t s) { return static_cast<int>(p.Score - s); }},
      {"fast",
       BonusKind::Fast,
       {700, 1000, 1400},
       [](Board& b, const Moss::Profile&, int64_t) { return b.Balls().SpeedEffectTimer(); }},
      {"slow",
       BonusKind::Slow,
       {1000, 1000, 1400},
       [](Board& b, const Moss::Profile&, int64_t) { return b.Balls().SpeedEffectTimer(); }},
      {"wacky",
       BonusKind::WackyBalls,
       {800, 1500, 2000},
       [](Board& b, const Moss::Profile&, int64_t) { return b.Balls().BallModeTimer(); }},
      {"magnetic",
       BonusKind::Magnetic,
       {2000, 2000, 1500},
       [](Board& b, const Moss::Profile&, int64_t) { return b.Balls().BallModeTimer(); }},
      {"strong hits",
       BonusKind::StrongBalls,
       {25, 20, 15},
       [](Board& b, const Moss::Profile&, int64_t) { return b.Balls()[0].PowerHits; }},
      {"fire hits",
       BonusKind::FireBalls,
       {25, 20, 15},
       [](Board& b, const Moss::Profile&, int64_t) { return b.Balls()[0].PowerHits; }},
  };
  const Moss::Profile start = Profile();
  for (const Case& c : cases) {
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
      SCOPED_TRACE(std::string(c.name) + " on difficulty " + std::to_string(difficulty));
      // Restored for each difficulty as well as each row, as Begin changes nothing in the profile
      // but its difficulty.
      Profile() = start;
      Begin(difficulty);
      const int64_t score = Profile().Score;
      Catch(c.kind);
      EXPECT_EQ(c.read(*board, Profile(), score), c.expected[difficulty]);
    }
  }
}

// Too few coins for the devil: where losing the balls costs a life the coins are borrowed from
// it; where it costs none (a bonus level, before the first ball is on the bat) there is nothing
// to borrow from and the coins simply run out.
TEST_F(BonusEffectsTest, TheDevilDropBorrowsFromALifeOnlyWhereLosingTheBallsCostsOne) {
  struct Case {
    const char* name;
    bool bonusLevel;
    bool levelJustBegun;
    bool borrows;
  };
  const Case cases[] = {
      {"ordinary level", false, false, true},
      {"bonus level", true, false, false},
      {"level just begun", false, true, false},
  };
  // Written before any board is built, for the row that starts its board with BonusLevel set.
  WriteLevel(0, levels, true);
  const Moss::Profile start = Profile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Profile() = start;
    Profile().BonusLevel = c.bonusLevel ? 1 : 0;
    // Ten coins are fewer than the smallest toll of 16, so each row reaches the case where the
    // player cannot pay.
    Profile().Coins = 10;
    Begin();
    // This has to follow Begin, whose StartPlaying would otherwise move the board on to Playing.
    // The bonus flag is the opposite case and is set before the board is built.
    if (c.levelJustBegun) board->SetState(Moss::BoardState::LevelBegun);
    const int lives = Profile().Lives;
    Catch(BonusKind::DevilDrop);
    if (c.borrows) {
      // Borrowing adds 100 coins and then takes the toll n, so 10 + 100 - n are left. With 93
      // coins left, n is 17.
      const int n = 110 - Profile().Coins;
      EXPECT_GE(n, 16);
      EXPECT_LE(n, 20);
      EXPECT_EQ(ActiveBalls(), 0) << "every ball vanishes";
      // The catch just removes the balls; the life goes when a following update finds none left,
      // so the board has to be stepped before the lives are read.
      Step(2);
      EXPECT_EQ(Profile().Lives, lives - 1) << "the lost ball takes the life";
    } else {
      EXPECT_EQ(Profile().Coins, 0) << "no free coins";
      EXPECT_EQ(ActiveBalls(), 1) << "the balls stay";
      // The same two steps as in the borrowing case, to show that no loss arrives late.
      Step(2);
      EXPECT_EQ(Profile().Lives, lives);
    }
  }
}

TEST_F(BonusEffectsTest, StickySpotsNeedRoomOnTheBatAndRunOutAtEight) {
  Begin();
  Moss::Bat& bat = board->Bats()[0];
  // Nine short of the bat's end is too near the edge for a spot. The refusal is complete: no slot
  // is used, no text shows and no sound plays.
  board->ApplyBonus(BonusKind::Sticky, 0, bat.X + bat.Half - 9);  // the bat's edge
  EXPECT_FALSE(board->Bats().StickySlots(0)[0].Used);
  EXPECT_EQ(LastText(), "");
  EXPECT_TRUE(app->Sounds.empty());

  // The spots run from -16 to 12 in steps of 4, all well inside the bat. Being this close together
  // does not stop them from being accepted.
  for (int i = 0; i < Board::kStickySpots; ++i)
    board->ApplyBonus(BonusKind::Sticky, 0, bat.X + 4 * i - 16);
  for (const Moss::StickySpot& spot : board->Bats().StickySlots(0)) EXPECT_TRUE(spot.Used);
  EXPECT_EQ(app->Count(Sfx::StickyStick), Board::kStickySpots);
  app->Sounds.clear();
  board->ApplyBonus(BonusKind::Sticky, 0, bat.X);
  EXPECT_TRUE(app->Sounds.empty()) << "a ninth spot has no room";
  // The offsets still stand in the order they were caught, so the refused ninth spot has not
  // overwritten an earlier one.
  for (int i = 0; i < Board::kStickySpots; ++i)
    EXPECT_FLOAT_EQ(board->Bats().StickySlots(0)[i].Offset, 4.0f * i - 16);
}

TEST_F(BonusEffectsTest, ThreeBallsFreeTheStartBallAndPlaceTheNewOnesAwayFromIt) {
  Begin();
  Moss::Bat& main = board->Bats()[0];
  // Held is indexed by ball. The value 2 marks the start ball, which stays where it is while the
  // bat slides under it; 1 marks a ball carried along with the bat.
  ASSERT_EQ(main.Held[0], 2);
  Catch(BonusKind::ThreeBalls);
  EXPECT_EQ(main.Held[0], 1) << "the start ball moves with the bat from now on";
  ASSERT_EQ(ActiveBalls(), 3);
  for (int k = 1; k < Board::kBalls; ++k) {
    EXPECT_EQ(main.Held[k], 1);
    // A new ball keeps more than 32 from the start ball and stays within 56 of the bat's centre,
    // so that it still rests on the bat.
    EXPECT_GT(std::fabs(main.HeldOffset[k] - main.HeldOffset[0]), 32);
    EXPECT_LE(std::fabs(main.HeldOffset[k]), 56);
  }
  // With the start ball at offset 0, two balls on the same side would both lie between 32 and 56,
  // at most 24 apart. This gap therefore puts them on opposite sides, for example at -40 and 40.
  EXPECT_GT(std::fabs(main.HeldOffset[1] - main.HeldOffset[2]), 32);
}

TEST_F(BonusEffectsTest, SpareBallsGoOneToEachFreeExtraBatFirst) {
  Begin();
  // The extra bats must be out before the balls are caught; otherwise the spare balls would go to
  // the main bat.
  Catch(BonusKind::TwoExtraBats);
  Catch(BonusKind::ThreeBalls);
  // Ball 1 goes to bat 1 and ball 2 to bat 2, which OnBat gives as 2 and 3. The Held checks
  // confirm the same pairing from the bats' side.
  EXPECT_EQ(board->Balls()[1].OnBat, 2);
  EXPECT_EQ(board->Balls()[2].OnBat, 3);
  EXPECT_EQ(board->Bats()[1].Held[1], 1);
  EXPECT_EQ(board->Bats()[2].Held[2], 1);
}

TEST_F(BonusEffectsTest, PowerAndModesSetOffTheOrbitingCharges) {
  for (BonusKind kind : {BonusKind::FireBalls, BonusKind::WackyBalls, BonusKind::Magnetic}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Begin();
    Catch(BonusKind::Explosives);
    // Forgets the sounds of the explosives catch itself, so the count below covers just what the
    // second bonus sets off. Six charges go up together with a single sound.
    app->Sounds.clear();
    Catch(kind);
    EXPECT_EQ(board->Balls()[0].Charges, 0);
    EXPECT_EQ(app->Count(Sfx::BombMush), 1) << "one explosion for the ball's charges";
  }
  // A new board, so that no charges or mode from the loop above play a part in strong power
  // meeting a ball mode.
  Begin();
  Catch(BonusKind::StrongBalls);
  Catch(BonusKind::WackyBalls);
  EXPECT_EQ(board->Balls()[0].Power, Moss::BallPower::kPlain) << "a ball mode ends strong power";
  EXPECT_EQ(board->Balls()[0].PowerHits, 0);
}

TEST_F(BonusEffectsTest, ASecondWackyKeepsTheGlowPhaseAndRestartsTheTimer) {
  Begin();
  Catch(BonusKind::WackyBalls);
  // Forty updates carry the glow past its first value and run the timer down. The two assertions
  // make sure of that, or a kept phase and a restarted timer could not be told from no change.
  Step(40);
  const int glow = board->Panel().ModeGlow();
  ASSERT_NE(glow, 1);
  ASSERT_LT(board->Balls().BallModeTimer(), 1500);
  Catch(BonusKind::WackyBalls);
  EXPECT_EQ(board->Panel().ModeGlow(), glow);
  EXPECT_EQ(board->Balls().BallModeTimer(), 1500);
  // The sounds are not cleared between the two catches, so the one counted here belongs to the
  // first.
  EXPECT_EQ(app->Count(Sfx::Wacky), 1) << "the first text still shows, so no second call";
}

}  // namespace
}  // namespace MossTest
