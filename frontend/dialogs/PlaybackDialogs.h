#pragma once
#include <vector>

#include "frontend/dialogs/NameDialog.h"

namespace Moss {

// The dialogs a person watching a playback opens with J and L. The recorded run stands still
// while one is open and the real input goes to it alone; closing it gives the focus back to
// whatever had it, so the run goes on exactly as recorded.
class PlaybackDialog {
 public:
  // Hooks the dialogs onto the playback's control keys.
  static void Offer(GameApp& app);
};

// "Jump To Time": the playing time left to jump to, as seconds or minutes:seconds (or
// hours:minutes:seconds). The text typed is kept for next time as "DemoJumpTime".
class JumpToTimeDialog : public NameDialog {
 public:
  static constexpr int kPixelLimit = 116;
  explicit JumpToTimeDialog(GameApp& app);

  void OnAttached(WidgetManager* manager) override;
  void OnDetached(WidgetManager* manager) override;
  void Tick() override;
  void Render(Graphics& g) override;
  void OnButtonClicked(int id) override;
  void OnKeyTyped(int character) override;

 private:
  void Accept();
};

// "Marker List": the recording's markers still ahead with the playing time left at each; a double
// click on one jumps to it.
class MarkerListDialog : public GameDialog {
 public:
  static constexpr int kClose = 0;
  explicit MarkerListDialog(GameApp& app);

  void OnAttached(WidgetManager* manager) override;
  void OnDetached(WidgetManager* manager) override;
  void Place(int x, int y, int width, int height) override;
  void Render(Graphics& g) override;
  void OnMouseDown(int x, int y, int clicks) override;
  void OnMouseWheel(int delta) override;
  void OnKeyDown(int key) override;
  void OnButtonClicked(int id) override;
  void OnKeyTyped(int character) override;

 private:
  struct Row {
    std::string Text;
    int UpdateCount;
  };
  // The rows that fit between the title and the button; more scroll, a bar at the side shows where.
  int VisibleRows() const;
  void ScrollTo(int firstRow);
  Rect ScrollTrack() const;
  std::vector<Row> mRows;
  int mFirstRow = 0;
  ButtonWidget& mCloseButton;
};

}  // namespace Moss
