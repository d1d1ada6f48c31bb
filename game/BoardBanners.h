#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "game/BannerBox.h"
#include "game/TextBanner.h"

namespace Moss {

class Board;
class Graphics;

// The board's two banner lines: the big one and the line under it. They carry the level's caption
// and "Zantik!" at a level start, "  Life Lost!  ", and the endings with their click line. Each
// new line replaces the one before it.
class BoardBanners {
 public:
  // The rectangle the banner fairies fly around: the lower line's sides and bottom, the big line's
  // top (with the lines' y offset).
  using Box = BannerBox;

  static constexpr int kCentreX = 336;
  static constexpr int kMainY = 400, kSubY = 440;
  static constexpr float kMainStep = 0.005f, kSubStep = 0.004f;
  static constexpr float kLifeLostSpeed = 1.5f;

  explicit BoardBanners(Board& board) : mBoard(board) {}
  ~BoardBanners();
  BoardBanners(const BoardBanners&) = delete;
  BoardBanners& operator=(const BoardBanners&) = delete;

  // The level's caption over "Zantik!", at the line heights y1 and y2; gold puffs in a bonus level.
  void ShowLevel(const std::string& caption, int y1, int y2, bool gold);
  // Only the big line: the lower one goes on with whatever it was doing.
  void ShowLifeLost();
  // An ending's text over "Click mouse button to continue...".
  void ShowEnd(std::string_view text, bool goldPuffs, int yOffset);
  void Delete();
  void StartFade();
  void Update();
  void Draw(Graphics& g) const;

  float Speed() const { return mSpeed; }
  void SetSpeed(float speed) { mSpeed = speed; }
  const TextBanner* Main() const { return mMain.get(); }
  const TextBanner* Sub() const { return mSub.get(); }

  // The big line is up and has not yet reached the given state. A line that can show nothing
  // (no font) never holds anything up.
  bool MainBelow(BannerState state) const { return Below(mMain.get(), state); }
  bool SubStanding() const { return mSub != nullptr && mSub->State() == BannerState::Standing; }
  // Both lines stand in place (or show nothing).
  bool BothArrived() const { return Arrived(mMain.get()) && Arrived(mSub.get()); }
  // Both lines have flown out (or show nothing).
  bool BothGone() const { return Gone(mMain.get()) && Gone(mSub.get()); }
  Box FairyBox() const;

 private:
  static bool Shows(const TextBanner* b) {
    return b != nullptr && b->State() != BannerState::Inactive;
  }
  static bool Below(const TextBanner* b, BannerState s) { return Shows(b) && b->State() < s; }
  static bool Arrived(const TextBanner* b) {
    return !Shows(b) || b->State() == BannerState::Standing;
  }
  static bool Gone(const TextBanner* b) { return !Shows(b) || b->State() == BannerState::Gone; }
  std::unique_ptr<TextBanner> MakeMain(std::string_view text, int y, bool arcSide,
                                       int puffOffset) const;
  std::unique_ptr<TextBanner> MakeSub(std::string_view text, int y) const;

  Board& mBoard;
  std::unique_ptr<TextBanner> mMain;
  std::unique_ptr<TextBanner> mSub;
  float mSpeed = 1.0f;
};

}  // namespace Moss
