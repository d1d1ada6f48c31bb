/*
 * Gives someone watching a playback two dialogs: one takes a typed playing time left, the other
 * lists the markers still ahead, and both end in a jump request to the recorder.
 * PlaybackDialog::Offer hands the recorder the callbacks that open them. Each dialog takes control
 * of the input in OnAttached and returns it in OnDetached, so the two calls must stay paired. The
 * marker list is built once, in the constructor, and scrolling only moves the index of its first
 * visible row.
 */
#include "frontend/dialogs/PlaybackDialogs.h"

#include <algorithm>
#include <cstdio>

#include "app/GameApp.h"
#include "framework/ButtonWidget.h"
#include "framework/EditWidget.h"
#include "framework/Graphics.h"
#include "framework/VirtualKeys.h"
#include "framework/WidgetManager.h"

namespace Moss {
namespace {

constexpr const char* kJumpTimeValue = "DemoJumpTime";
constexpr size_t kMostJumpText = 500;
constexpr int kEscape = 27;
constexpr Rect kJumpPlace{223, 179, 351, 274};
constexpr Rect kMarkerPlace{200, 100, 400, 400};
constexpr int kFirstRowBaseline = 80, kRowHeight = 20, kRowLeft = 44;
// Text is placed by baseline but clicks are matched to boxes: row i covers y from 64 + 20i up to
// 84 + 20i, with its baseline at 80 + 20i.
constexpr int kRowsTop = kFirstRowBaseline - kRowHeight + 4;  // the top of the first row
constexpr int kListBottomMargin = 90;                         // below the rows: the button
constexpr int kScrollBarWidth = 6, kScrollBarRight = 30;

constexpr BodyLine kJumpLines[] = {{"Playing time left to jump to:", 90}};
constexpr DialogText kJumpText{"Jump To Time", TitleForm::Centred, kJumpLines};
constexpr DialogText kMarkerText{"Marker List", TitleForm::Centred, {}};

// The watcher's dialog takes the input from the recording's widgets, and gives it back.
void TakeControl(GameApp& app, Widget* dialog) {
  // The widget focused at this moment goes along, so this has to run before the dialog or its
  // field takes the focus.
  app.Demo().TakeControl(dialog,
                         app.WidgetManager() ? app.WidgetManager()->FocusWidget() : nullptr);
  app.Cursors().ApplyCursor();  // the watcher points with the real pointer now
}

void GiveControlBack(GameApp& app, WidgetManager* manager) {
  Widget* focus = app.Demo().GiveControlBack();
  // The remembered widget may have left the manager while the dialog was open, so it gets the
  // focus only if it is still a child.
  if (manager && focus && manager->HasChild(focus)) manager->GiveFocus(focus);
  app.Cursors().ApplyCursor();
  app.Frame().ResetFrameClock();
}

// Rounds down to whole seconds and shows negative times as zero. 3725000 ms gives 3725 s, which
// prints as "01:02:05"; hours are not wrapped.
std::string TimeText(int64_t ms) {
  const int64_t seconds = ms > 0 ? ms / 1000 : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

}  // namespace

void PlaybackDialog::Offer(GameApp& app) {
  // Before loading is done the dialogs' pictures and fonts are not there: they would open as
  // empty boxes.
  auto showJumpToTime = [&app] {
    if (!app.Loading().LoadingHandedOver()) return;
    // One step above kOverScreenPriority, so the watcher's dialog ranks over dialogs opened at
    // that priority. The callbacks hold app by reference, so it must outlive them.
    OpenDialog(app, std::make_unique<JumpToTimeDialog>(app),
               {kJumpPlace, kOverScreenPriority + 1, true});
  };
  auto showMarkerList = [&app] {
    if (!app.Loading().LoadingHandedOver()) return;
    OpenDialog(app, std::make_unique<MarkerListDialog>(app),
               {kMarkerPlace, kOverScreenPriority + 1, true});
  };
  app.Demo().OfferControlDialogs(showJumpToTime, showMarkerList);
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
    NameField().SelectAll();
  }
}

// Undoes OnAttached in reverse: the dialog is detached first, then control and focus go back to
// the recording's widgets.
void JumpToTimeDialog::OnDetached(WidgetManager* manager) {
  NameDialog::OnDetached(manager);
  GiveControlBack(App(), manager);
}

void JumpToTimeDialog::Tick() {
  NameDialog::Tick();
  GiveFieldFocusOnce();
  // Accept can close the dialog, so it stays the last step of the update.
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
  // A second acceptance after the dialog has closed must not store the text or ask for the jump
  // again.
  if (!IsOpen()) return;
  const std::string text = NameField().Text().substr(0, kMostJumpText);
  // Stored before it is parsed: text that is no valid time is still offered next time, though the
  // dialog then closes without a jump.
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
  for (const DemoMarker& marker : demo.Markers()) {
    // Markers at or before the current update are left out; the list offers only what is still to
    // come.
    if (marker.UpdateCount <= app.Frame().Updates()) continue;
    // Widened to 64 bits before multiplying, so a long recording cannot overflow int. With 10000
    // updates in total, a marker at 4000 and a period of 10 ms, 60000 ms are left, shown as
    // "00:01:00".
    const int64_t left =
        (int64_t{demo.UpdateTotal()} - marker.UpdateCount) * app.Frame().UpdatePeriod();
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

int MarkerListDialog::VisibleRows() const {
  // Counts the baselines that fit above the bottom margin. At height 400 this is (400 - 90 - 80) /
  // 20 + 1 = 12 rows; a dialog too small for one still reports 1, which keeps paging moving.
  return std::max(1, (Height() - kListBottomMargin - kFirstRowBaseline) / kRowHeight + 1);
}

void MarkerListDialog::ScrollTo(int firstRow) {
  // The last permitted first row still fills the page: 30 markers with 12 visible stop at 18.
  // Callers may pass any row, even a negative one, and a list that fits stays at 0.
  const int last = std::max(0, static_cast<int>(mRows.size()) - VisibleRows());
  const int row = std::clamp(firstRow, 0, last);
  if (row == mFirstRow) return;
  mFirstRow = row;
  RequestRepaint();
}

Rect MarkerListDialog::ScrollTrack() const {
  return {Width() - kScrollBarRight - kScrollBarWidth, kRowsTop, kScrollBarWidth,
          VisibleRows() * kRowHeight};
}

void MarkerListDialog::Render(Graphics& g) {
  GameDialog::Render(g);
  const int shown = VisibleRows();
  const int count = static_cast<int>(mRows.size());
  // A long name stops at the list's edge (and at the bar, when there is one).
  const int right = count > shown ? ScrollTrack().x - 4 : Width() - kRowLeft;
  const Rect clip = g.ClipBox();
  g.ClipToBox(kRowLeft, kRowsTop - 4, right - kRowLeft, shown * kRowHeight + 8);
  for (int i = 0; i < shown && mFirstRow + i < count; ++i) {
    DrawBodyText(g, mRows[static_cast<size_t>(mFirstRow + i)].Text, kRowLeft,
                 kFirstRowBaseline + i * kRowHeight);
  }
  g.ClipToTarget();
  // The caller's clip was read in target coordinates, while ClipToBox works from the current
  // translation, so the translation is subtracted. Nothing may return between setting the row clip
  // and this line, or later drawing would stay cut to the list.
  g.ClipToBox(clip.x - g.TranslationX(), clip.y - g.TranslationY(), clip.w, clip.h);
  if (count <= shown) return;
  const Rect track = ScrollTrack();
  // In the colour of the text, faint for the track and strong for the part on show.
  g.UsePenColor(Color(200, 180, 150, 50));
  g.PaintBox(track);
  // The thumb's share of the track is the share of rows on show, but at least 8 pixels. With 12 of
  // 30 rows and a 240-pixel track it is 96 high; first row 9 of 18 puts it 72 below the track's
  // top, and row 18 makes it end exactly at the bottom.
  const int thumbHeight = std::max(8, track.h * shown / count);
  const int thumbTop = track.y + (track.h - thumbHeight) * mFirstRow / std::max(1, count - shown);
  g.UsePenColor(Color(200, 180, 150, 190));
  g.PaintBox(track.x, thumbTop, track.w, thumbHeight);
}

void MarkerListDialog::OnMouseDown(int x, int y, int clicks) {
  GameDialog::OnMouseDown(x, y, clicks);
  const Rect track = ScrollTrack();
  if (static_cast<int>(mRows.size()) > VisibleRows() && x >= track.x - 2 && x < track.Right() + 2 &&
      y >= track.y && y < track.Bottom()) {
    // A click on the bar pages towards it.
    const int middle =
        track.y + track.h * (2 * mFirstRow + VisibleRows()) / (2 * static_cast<int>(mRows.size()));
    // The middle is that of the rows on show: first row 9 with 12 of 30 visible gives 64 + 240 *
    // 30 / 60 = 184. Clicks above it page up, the others page down, and ScrollTo limits both.
    ScrollTo(mFirstRow + (y < middle ? -VisibleRows() : VisibleRows()));
    return;
  }
  // Clicks above the rows must be dropped before the division, which truncates towards zero: y =
  // 50 would otherwise give row 0. A double click at y = 105 gives (105 - 64) / 20 = 2, the third
  // visible row.
  if (clicks != 2 || x < kRowLeft || y < kRowsTop) return;
  const int row = (y - kRowsTop) / kRowHeight;
  const int index = mFirstRow + row;
  if (row >= VisibleRows() || index >= static_cast<int>(mRows.size())) return;
  // The jump uses the stored update count, because indices here differ from the recorder's once
  // passed markers are left out.
  App().Demo().JumpToMarker(mRows[static_cast<size_t>(index)].UpdateCount);
  Close();
}

void MarkerListDialog::OnMouseWheel(int delta) {
  GameDialog::OnMouseWheel(delta);
  ScrollTo(mFirstRow - delta);  // a notch forwards shows the rows above
}

void MarkerListDialog::OnKeyDown(int key) {
  GameDialog::OnKeyDown(key);
  switch (key) {
    case VK_UP: ScrollTo(mFirstRow - 1); return;
    case VK_DOWN: ScrollTo(mFirstRow + 1); return;
    case VK_PRIOR: ScrollTo(mFirstRow - VisibleRows()); return;
    case VK_NEXT: ScrollTo(mFirstRow + VisibleRows()); return;
    case VK_HOME: ScrollTo(0); return;
    // One past the last row on purpose; ScrollTo brings it back to the last full page.
    case VK_END: ScrollTo(static_cast<int>(mRows.size())); return;
    default: return;
  }
}

void MarkerListDialog::OnButtonClicked(int) { Close(); }

void MarkerListDialog::OnKeyTyped(int character) {
  if (character == kEscape) Close();
}

}  // namespace Moss
