#pragma once
#include <memory>

#include "app/screens/Screen.h"
#include "framework/ButtonWidget.h"
#include "framework/DDImage.h"
#include "framework/TextObserver.h"
#include "frontend/hiscore/HiscoreLamps.h"

namespace Moss {

class GameApp;
class Graphics;

// The ten best results between two burning lamps. After a game over or a completed game the
// player's result goes into the table first; a row it made pulses, and two seconds after the
// screen opened the name entry asks for the name that goes into it. "Clear" restores the default
// table after a question; the other button leaves: to the main menu (from the menu), to the
// continue map with the game continued (after a game over), or to the main menu with the
// player's record started afresh (after the completed game).
class Hiscore : public Screen, public ButtonListener {
 public:
  static constexpr int kLeave = 1, kClear = 2;
  // Updates the name entry waits after the screen opened.
  static constexpr int kNameEntryDelay = 200;
  static constexpr int kPulseStep = 2;

  Hiscore(GameApp& app, HiscoreMode mode);
  ~Hiscore() override;

  void OnAttached(WidgetManager* manager) override;
  void OnDetached(WidgetManager* manager) override;
  void Tick() override;
  void Render(Graphics& g) override;
  // The table picture, opaque, covers the whole screen.
  bool PaintsOpaque() const override { return true; }
  void RenderOverlay(Graphics& g, int priority) override;
  void OnButtonDown(int id) override;
  void OnButtonClicked(int id) override;

  // The name entry has answered: the buttons work from now on.
  void EnableButtons() override;
  void Dim() { mDimmed = true; }
  void Undim() override { mDimmed = false; }
  // The clear question was answered; a Yes restores the default table.
  void AfterClear(bool cleared) override;
  // The game goes away with this screen on show: it keeps what leaving would have kept (a lost game
  // continued, else it would come back with no lives; a completed one started afresh, else it
  // would come back to be played into the table again).
  void SaveProgress() override;

  // Paints the table without the new row into the table image.
  void Rerender();

  HiscoreMode Mode() const { return mMode; }
  // The row the result went into, -1 when none.
  int NewRow() const { return mNewRow; }
  bool NameSettled() const { return mNameSettled; }
  bool Dimmed() const { return mDimmed; }
  int Pulse() const { return mPulse; }
  const ButtonWidget& LeaveButton() const { return *mLeaveButton; }
  const ButtonWidget& ClearButton() const { return *mClearButton; }
  const DDImage* TableImage() const { return mTable.get(); }
  HiscoreLamps& Lamps() { return mLamps; }

  // Where a row of the table stands: its baseline, 32 pixels apart with the best at the top.
  static constexpr int RowBaseline(int row) { return (14 - row) * 32; }

 private:
  void DrawRow(Graphics& g, int row, const Color& color) const;
  void SetButtonsDisabled(bool disabled);
  void Leave();

  GameApp& mApp;
  HiscoreMode mMode;
  int mNewRow = -1;
  bool mNameSettled = true;
  int mPulse = 50;
  int mPulseStep = -kPulseStep;
  int mNameCounter = 0;
  bool mDimmed = false;
  bool mLeft = false;  // through the curtain: the road out has done the leaving work
  std::unique_ptr<DDImage> mOverlay;
  std::unique_ptr<DDImage> mBackground;
  std::unique_ptr<DDImage> mTable;
  TextLog mTableTexts;  // what Rerender wrote into the table
  // The table is put back each frame only where something was drawn over it.
  MirrorCopy mTableCopy;
  HiscoreLamps mLamps;
  std::unique_ptr<ButtonWidget> mLeaveButton;
  std::unique_ptr<ButtonWidget> mClearButton;
};

}  // namespace Moss
