/*
 * Lets the watcher of a playback jump by time left or to a marker, without disturbing the recorded
 * run's focus. Offer installs the two openers on the DemoRecorder. Both dialogs share its
 * ControlDialog and FocusBeforeControl: they call TakeControl before the base class attaches and
 * GiveControlBack after it detaches. That order matters, because attaching can move the focus that
 * has to be remembered. A choice is passed to the recorder as a jump, and then the dialog closes.
 */
#include "frontend/dialogs/PlaybackDialogs.h"

#include <cstdio>

#include "app/GameApp.h"
#include "framework/ButtonWidget.h"
#include "framework/EditWidget.h"
#include "framework/WidgetManager.h"

namespace Moss {
namespace {

constexpr const char* kJumpTimeValue = "DemoJumpTime";
constexpr size_t kMostJumpText = 500;
constexpr int kEscape = 27;
constexpr Rect kJumpPlace{223, 179, 351, 274};
constexpr Rect kMarkerPlace{200, 100, 400, 400};
constexpr int kFirstRowBaseline = 80, kRowHeight = 20, kRowLeft = 44;

constexpr BodyLine kJumpLines[] = {{"Playing time left to jump to:", 90}};
constexpr DialogText kJumpText{"Jump To Time", TitleForm::Centred, kJumpLines};
constexpr DialogText kMarkerText{"Marker List", TitleForm::Centred, {}};

// The watcher's dialog takes the input from the recording's widgets, and gives it back.
void TakeControl(GameApp& app, Widget* dialog) {
  DemoRecorder& demo = app.Demo();
  // Must run while the old widget still has the focus; later this would record the dialog or its
  // field instead.
  demo.FocusBeforeControl = app.WidgetManager ? app.WidgetManager->FocusWidget() : nullptr;
  demo.ControlDialog = dialog;
}

void GiveControlBack(GameApp& app, WidgetManager* manager) {
  DemoRecorder& demo = app.Demo();
  demo.ControlDialog = nullptr;
  // The remembered widget may have left the manager while the dialog was open, so it gets the
  // focus back only if it is still a child.
  if (manager && demo.FocusBeforeControl && manager->HasChild(demo.FocusBeforeControl)) {
    manager->GiveFocus(demo.FocusBeforeControl);
  }
  demo.FocusBeforeControl = nullptr;
  app.ResetFrameClock();
}

// Whole seconds, rounded down, as hours:minutes:seconds: 3725000 ms is 3725 s, giving "01:02:05".
// Zero and negative times give "00:00:00".
std::string TimeText(int64_t ms) {
  const int64_t seconds = ms > 0 ? ms / 1000 : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

}  // namespace

void PlaybackDialog::Offer(GameApp& app) {
  DemoRecorder& demo = app.Demo();
  // Both hooks hold app by reference, so it must outlive them. A new dialog is made on each call,
  // which rereads the stored time or rebuilds the marker rows.
  demo.ShowJumpToTime = [&app] {
    OpenDialog(app, std::make_unique<JumpToTimeDialog>(app),
               {kJumpPlace, kOverScreenPriority + 1, true});
  };
  demo.ShowMarkerList = [&app] {
    OpenDialog(app, std::make_unique<MarkerListDialog>(app),
               {kMarkerPlace, kOverScreenPriority + 1, true});
  };
}

// ---- Jump To Time ----

JumpToTimeDialog::JumpToTimeDialog(GameApp& app)
    : NameDialog(app, DialogId::PlaybackControl, kPixelLimit) {
  SetText(kJumpText);
}

void JumpToTimeDialog::OnAttached(WidgetManager* manager) {
  TakeControl(App(), this);  // before the field takes the focus
  NameDialog::OnAttached(manager);
  // Read past the recording: the watcher's own value.
  std::string last;
  if (App().StoredSettings().ReadDirect(kJumpTimeValue, &last)) {
    NameField().SetText(last);
    // With the old text selected, typing replaces it, while Enter alone repeats the last jump.
    NameField().SelectAll();
  }
}

void JumpToTimeDialog::OnDetached(WidgetManager* manager) {
  NameDialog::OnDetached(manager);
  GiveControlBack(App(), manager);
}

void JumpToTimeDialog::Tick() {
  NameDialog::Tick();
  GiveFieldFocusOnce();
  if (TakeEnterTyped()) Accept();
}

void JumpToTimeDialog::Render(Graphics& g) {
  GameDialog::Render(g);
  DrawNameField(g);
}

void JumpToTimeDialog::OnButtonClicked(int id) {
  if (id == kOk) {
    Accept();
  } else {
    Close();
  }
}

void JumpToTimeDialog::OnKeyTyped(int character) {
  if (character == kEscape) Close();
}

void JumpToTimeDialog::Accept() {
  // OK and a noted Enter both lead here; once the dialog is closed, the second of them does
  // nothing.
  if (!IsOpen()) return;
  const std::string text = NameField().Text().substr(0, kMostJumpText);
  // Stored before it is parsed, so text that is no valid time is kept as well. Such text causes no
  // jump, but the dialog still closes.
  App().StoredSettings().WriteDirect(kJumpTimeValue, text);
  int seconds = 0;
  if (DemoRecorder::ParseJumpTime(text, &seconds)) App().Demo().JumpToTimeLeft(seconds);
  Close();
}

// ---- Marker List ----

MarkerListDialog::MarkerListDialog(GameApp& app)
    : GameDialog(app, DialogAssetsOf(app).Look.SmallDialog, DialogId::PlaybackControl),
      mCloseButton(AddTextButton(kClose, "Close")) {
  SetText(kMarkerText);
  const DemoRecorder& demo = app.Demo();
  for (const DemoMarker& marker : demo.Markers) {
    // Markers at or before the current update are left out. The list is built once, here, and
    // relies on the run standing still while the dialog is open.
    if (marker.UpdateCount <= app.UpdateCount) continue;
    // Widened before multiplying so that long recordings do not overflow int. With 10000 updates
    // in total, a marker at 4000 and a period of 10 ms, 60000 ms are left, shown as "00:01:00".
    const int64_t left = (int64_t{demo.UpdateTotal} - marker.UpdateCount) * app.UpdatePeriod;
    mRows.push_back({marker.Name + " (" + TimeText(left) + ")", marker.UpdateCount});
  }
}

void MarkerListDialog::OnAttached(WidgetManager* manager) {
  TakeControl(App(), this);
  GameDialog::OnAttached(manager);
}

void MarkerListDialog::OnDetached(WidgetManager* manager) {
  GameDialog::OnDetached(manager);
  GiveControlBack(App(), manager);
}

void MarkerListDialog::Place(int x, int y, int width, int height) {
  GameDialog::Place(x, y, width, height);
  PlaceButton(mCloseButton, ButtonSpot::BottomRight);
}

void MarkerListDialog::Render(Graphics& g) {
  GameDialog::Render(g);
  for (size_t i = 0; i < mRows.size(); ++i) {
    const int baseline = kFirstRowBaseline + static_cast<int>(i) * kRowHeight;
    // Stops the rows short of the Close button's area: at height 400 the last baseline is 340,
    // which makes 14 rows.
    if (baseline > Height() - 60) break;
    DrawBodyText(g, mRows[i].Text, kRowLeft, baseline);
  }
}

void MarkerListDialog::OnMouseDown(int x, int y, int clicks) {
  GameDialog::OnMouseDown(x, y, clicks);
  if (clicks != 2 || x < kRowLeft) return;
  // A row's click band starts 16 above its baseline: y 64 to 83 is row 0, 84 to 103 is row 1. The
  // next line tests y itself because division truncates towards zero, and y = 50 would otherwise
  // count as row 0.
  const int row = (y - (kFirstRowBaseline - kRowHeight + 4)) / kRowHeight;
  if (y < kFirstRowBaseline - kRowHeight + 4 || row >= static_cast<int>(mRows.size())) return;
  App().Demo().JumpToMarker(mRows[static_cast<size_t>(row)].UpdateCount);
  Close();
}

void MarkerListDialog::OnButtonClicked(int) { Close(); }

void MarkerListDialog::OnKeyTyped(int character) {
  if (character == kEscape) Close();
}

}  // namespace Moss
