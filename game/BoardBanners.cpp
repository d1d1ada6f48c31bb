/*
 * Builds, tints, advances and draws the two banner lines, and implements the Board steps that hand
 * over to them. Each Show step builds fresh TextBanner objects; Update then advances them, Draw
 * paints them, StartFade sends them out but keeps the objects, and Delete drops them. One speed
 * factor serves both lines and stays as last set. The board's waits read the lines' states, where
 * a null line counts as arrived and as gone, so a missing line cannot hold up an ending.
 */
#include "game/BoardBanners.h"

#include "app/GameApp.h"
#include "app/assets/GameAssets.h"
#include "framework/ImageFont.h"
#include "game/Board.h"

namespace Moss {
namespace {

constexpr std::string_view kZantik = "Zantik!";
constexpr std::string_view kClickToContinue = "Click mouse button to continue...";
constexpr std::string_view kLifeLost = "  Life Lost!  ";
constexpr int kMainPuffOffset = -28, kSubPuffOffset = -34;
constexpr int kLifeLostY = 460, kLifeLostPuffOffset = -22;
constexpr Color kBonusPuffs(255, 230, 0);
constexpr Color kEndingPuffs(255, 200, 0);
constexpr Color kLifeLostLetters(255, 180, 100);
constexpr Color kLifeLostPuffs(115, 0, 0);

void Gild(TextBanner& banner, const Color& c) { banner.SetPuffColor(c.r, c.g, c.b); }

}  // namespace

BoardBanners::~BoardBanners() = default;

std::unique_ptr<TextBanner> BoardBanners::MakeMain(std::string_view text, int y, bool arcSide,
                                                   int puffOffset) const {
  const GameAssets& assets = mBoard.Assets();
  return std::make_unique<TextBanner>(mBoard.Is3D(), text, assets.Fonts.DialogHeadFont, false,
                                      arcSide, kCentreX, y, puffOffset,
                                      assets.TextBannerImages.Puff);
}

std::unique_ptr<TextBanner> BoardBanners::MakeSub(std::string_view text, int y) const {
  const GameAssets& assets = mBoard.Assets();
  return std::make_unique<TextBanner>(mBoard.Is3D(), text, assets.Fonts.ButtonFont, true, true,
                                      kCentreX, y, kSubPuffOffset, assets.TextBannerImages.Puff);
}

void BoardBanners::ShowLevel(const std::string& caption, int y1, int y2, bool gold) {
  // The big line is built first: its letters and puffs draw from the generator before the other's.
  mMain = MakeMain(caption, y1, false, kMainPuffOffset);
  mSub = MakeSub(kZantik, y2);
  if (gold) {
    Gild(*mMain, kBonusPuffs);
    Gild(*mSub, kBonusPuffs);
  }
}

void BoardBanners::ShowLifeLost() {
  // The factor stays at 1.5 until SetSpeed changes it, and Update applies it to a lower line that
  // is still up as well: the big line then steps 1.5 * 0.005 = 0.0075 an update, the lower one 1.5
  // * 0.004 = 0.006.
  mSpeed = kLifeLostSpeed;
  mMain = MakeMain(kLifeLost, kLifeLostY, true, kLifeLostPuffOffset);
  mMain->SetTextColor(kLifeLostLetters.r, kLifeLostLetters.g, kLifeLostLetters.b);
  Gild(*mMain, kLifeLostPuffs);
}

void BoardBanners::ShowEnd(std::string_view text, bool goldPuffs, int yOffset) {
  mMain = MakeMain(text, kMainY, false, kMainPuffOffset);
  mSub = MakeSub(kClickToContinue, kSubY);
  if (goldPuffs) {
    Gild(*mMain, kEndingPuffs);
    Gild(*mSub, kEndingPuffs);
  }
  // Both lines take the same offset, so the lower one keeps its distance of 440 - 400 = 40 below
  // the big one.
  mMain->SetYOffset(static_cast<float>(yOffset));
  mSub->SetYOffset(static_cast<float>(yOffset));
}

void BoardBanners::Delete() {
  mMain.reset();
  mSub.reset();
}

void BoardBanners::StartFade() {
  if (mMain != nullptr) mMain->StartFade();
  if (mSub != nullptr) mSub->StartFade();
}

void BoardBanners::Update() {
  if (mMain != nullptr) mMain->Update(mSpeed * kMainStep);
  if (mSub != nullptr) mSub->Update(mSpeed * kSubStep);
}

void BoardBanners::Draw(Graphics& g) const {
  // The puffs of both lines go down before any letters, so that neither line's puffs can cover the
  // other's text.
  if (mMain != nullptr) mMain->DrawPuffs(g);
  if (mSub != nullptr) mSub->DrawPuffs(g);
  if (mMain != nullptr) mMain->DrawLetters(g);
  if (mSub != nullptr) mSub->DrawLetters(g);
}

BoardBanners::Box BoardBanners::FairyBox() const {
  // A missing line leaves its sides of the box at the values BannerBox starts with.
  Box box;
  if (mSub != nullptr) {
    box.Left = mSub->GetLeft();
    box.Right = mSub->GetRight();
    box.Bottom = mSub->GetBottom();
  }
  if (mMain != nullptr) box.Top = mMain->GetTop();
  return box;
}

// ---- The board's steps ----

namespace {
constexpr int kBonusLevelTip = 4;
constexpr int kBonusLevelTipDelay = 50;
}  // namespace

void Board::UpdateBanners() {
  // The lines advance first, so the check below sees the state reached in this very update.
  mBanners.Update();
  // The bonus level's tip comes once its caption stands.
  if (IsBonusLevel() && !GetHintShown(kBonusLevelTip) && mBanners.Main() != nullptr &&
      mBanners.Main()->State() == BannerState::Standing) {
    ScheduleHelpTip(kBonusLevelTip, kBonusLevelTipDelay);
    // The caption stands for more than one update; without this mark the tip would be scheduled
    // again on the next one.
    SetHintShown(kBonusLevelTip);
  }
}

void Board::ShowLevelBanners(const std::string& text, int y1, int y2) {
  mBanners.ShowLevel(text, y1, y2, IsBonusLevel());
}
void Board::ShowLifeLostBanner() { mBanners.ShowLifeLost(); }
void Board::ShowEndBanners(const char* text, bool goldPuffs, int yOffset) {
  mBanners.ShowEnd(text, goldPuffs, yOffset);
}
void Board::DeleteBanners() { mBanners.Delete(); }
void Board::FadeBanners() { mBanners.StartFade(); }
// Only the big line counts here, and with no big line the answer is false.
bool Board::BannerStillArriving() const { return mBanners.MainBelow(BannerState::Standing); }
bool Board::SubBannerShowing() const { return mBanners.SubStanding(); }
// The click in state 6 sends the banners out; the next level waits until they are gone.
bool Board::EndBannersDone() const { return mEnding.EndClickTaken() && mBanners.BothGone(); }
bool Board::EndBannersArrived() const { return mBanners.BothArrived(); }

}  // namespace Moss
