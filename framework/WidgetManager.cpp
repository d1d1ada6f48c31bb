/*
 * Routes input to a list of widgets, tracks which one is under the pointer, holds the mouse
 * capture or has the focus, and draws them onto one screen image. Attachment order is the stacking
 * order: drawing walks the list forwards, the search under a point backwards. Handlers may attach,
 * detach or delete widgets, so roles are reassigned before a handler runs and membership is
 * checked again afterwards. Repaint requests gather until DrawScreen, which redraws the whole
 * screen or just the changed parts.
 */
#include "framework/WidgetManager.h"

#include <algorithm>
#include <climits>

#include "framework/Graphics.h"
#include "framework/Image.h"
#include "framework/MemoryImage.h"

namespace Moss {
namespace {

// One bit per button, whatever the click count: left 1, right 2, middle 4, so a press reported as
// -2 is cleared by a release reported as -1. A count of 0 gives no bit.
int ButtonBit(int clicks) {
  if (clicks == 3) return 4;
  if (clicks < 0) return 2;
  return clicks > 0 ? 1 : 0;
}

bool Takes(const Widget* w) { return w->IsVisible() && !w->IsDisabled(); }

}  // namespace

WidgetManager::WidgetManager(int width, int height) : mWidth(width), mHeight(height) {}

WidgetManager::~WidgetManager() {
  // The widgets outlive the manager in some shut-downs; they must not call back into it.
  for (Widget* w : mChildren) w->mManager = nullptr;
}

// Puts the widget on top of the others. One that is already here is left where it is, so attaching
// it again does not raise it.
void WidgetManager::AttachChild(Widget* widget) {
  if (!widget || HasChild(widget)) return;
  if (widget->mManager) widget->mManager->DetachChild(widget);
  mChildren.push_back(widget);
  widget->mManager = this;
  RepaintEverything();
  widget->OnAttached(this);
  if (HasChild(widget)) UpdateMouseOver(mLastMouseX, mLastMouseY);
}

// Each role is cleared before its handler runs, so a handler that looks at the manager no longer
// finds the widget there. Entries in the modal stack stay: ModalWidget passes over them while the
// widget is away, and they count again if it comes back.
void WidgetManager::DetachChild(Widget* widget) {
  auto it = std::find(mChildren.begin(), mChildren.end(), widget);
  if (it == mChildren.end()) return;
  mChildren.erase(it);
  if (mOver == widget) {
    mOver = nullptr;
    widget->mMouseOver = false;
    widget->OnMouseLeave();
  }
  if (mCaptured == widget) {
    mCaptured = nullptr;
    widget->OnMouseCaptureLost();
  }
  if (mFocus == widget) {
    mFocus = nullptr;
    widget->mHasFocus = false;
    widget->OnFocusLost();
  }
  RepaintEverything();
  widget->OnDetached(this);
  // OnDetached may already have attached the widget to another manager, whose pointer must stay.
  if (widget->mManager == this) widget->mManager = nullptr;
  UpdateMouseOver(mLastMouseX, mLastMouseY);
}

bool WidgetManager::HasChild(const Widget* widget) const {
  return std::find(mChildren.begin(), mChildren.end(), widget) != mChildren.end();
}

void WidgetManager::RepaintEverything() {
  RequestRepaint();
  for (Widget* w : mChildren) w->RequestRepaint();
}

// Calls no handler of the widget, in contrast to DetachChild. Queued overlays must go too, since
// DrawOverlaysBelow uses their widgets without a membership check.
void WidgetManager::ForgetWidget(Widget* widget) {
  std::erase(mChildren, widget);
  std::erase(mModalStack, widget);
  std::erase_if(mOverlays, [widget](const QueuedOverlay& o) { return o.widget == widget; });
  if (mOver == widget) mOver = nullptr;
  if (mCaptured == widget) mCaptured = nullptr;
  if (mFocus == widget) mFocus = nullptr;
  widget->mManager = nullptr;
  RepaintEverything();
}

void WidgetManager::GiveFocus(Widget* widget) {
  if (widget && !HasChild(widget)) return;
  if (mFocus == widget) return;
  Widget* old = mFocus;
  mFocus = widget;
  if (old) {
    old->mHasFocus = false;
    old->OnFocusLost();
  }
  // The handler above may have moved the focus on; only the widget still focused hears of it.
  if (mFocus == widget && widget) {
    widget->mHasFocus = true;
    widget->OnFocusGained();
  }
}

void WidgetManager::PushModal(Widget* widget) {
  if (!widget) return;
  mModalStack.push_back(widget);
  UpdateMouseOver(mLastMouseX, mLastMouseY);
}

void WidgetManager::PopModal(Widget* widget) {
  auto it = std::find(mModalStack.rbegin(), mModalStack.rend(), widget);
  if (it == mModalStack.rend()) return;
  // Removes the latest push of this widget, even from under others: with A, B, A pushed, popping A
  // leaves A, B. next(it).base() is the forward iterator to the element that it refers to.
  mModalStack.erase(std::next(it).base());
  UpdateMouseOver(mLastMouseX, mLastMouseY);
}

Widget* WidgetManager::ModalWidget() const {
  for (auto it = mModalStack.rbegin(); it != mModalStack.rend(); ++it) {
    if (HasChild(*it)) return *it;
  }
  return nullptr;
}

// Widgets stacked above the modal one can still be hit, and a hidden or disabled modal widget
// still shuts off those beneath it.
Widget* WidgetManager::FindWidgetAt(int x, int y) const {
  const Widget* modal = ModalWidget();
  for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
    Widget* w = *it;
    if (Takes(w) && w->HitTest(x - w->mX, y - w->mY)) return w;
    if (w == modal) break;  // nothing beneath the modal widget is reachable
  }
  return nullptr;
}

void WidgetManager::SetMouseOver(Widget* widget) {
  if (mOver == widget) return;
  Widget* old = mOver;
  mOver = widget;
  if (old) {
    old->mMouseOver = false;
    old->OnMouseLeave();
  }
  // OnMouseLeave may have changed the widget under the pointer or removed this one, so both are
  // checked before it is told.
  if (mOver == widget && widget && HasChild(widget)) {
    widget->mMouseOver = true;
    widget->OnMouseEnter();
  }
  const int kind = mOver ? mOver->mCursorKind : 0;
  if (kind != mShownCursor && mCursorHandler) {
    mShownCursor = kind;
    mCursorHandler(kind);
  }
}

void WidgetManager::UpdateMouseOver(int x, int y) {
  // While a widget holds the capture only it can be under the pointer: a pressed button shows
  // itself released when dragged off and pressed again when dragged back.
  if (mCaptured) {
    const bool inside =
        Takes(mCaptured) && mCaptured->HitTest(x - mCaptured->mX, y - mCaptured->mY);
    SetMouseOver(inside ? mCaptured : nullptr);
    return;
  }
  SetMouseOver(FindWidgetAt(x, y));
}

void WidgetManager::DispatchMouseMove(int x, int y) {
  mLastMouseX = x;
  mLastMouseY = y;
  UpdateMouseOver(x, y);
  if (mCaptured) {
    mCaptured->OnMouseDrag(x - mCaptured->mX, y - mCaptured->mY);
  } else if (mOver) {
    mOver->OnMouseMove(x - mOver->mX, y - mOver->mY);
  }
}

void WidgetManager::DispatchMouseDown(int x, int y, int clicks) {
  mLastMouseX = x;
  mLastMouseY = y;
  mHeldButtons |= ButtonBit(clicks);
  UpdateMouseOver(x, y);
  Widget* target = mCaptured ? mCaptured : mOver;
  if (!target) return;
  mCaptured = target;
  if (target->mWantsFocus) GiveFocus(target);
  // The focus handlers may have detached or deleted the target; HasChild compares pointers only,
  // so it can be asked about a widget that is gone.
  if (HasChild(target)) target->OnMouseDown(x - target->mX, y - target->mY, clicks);
}

void WidgetManager::DispatchMouseUp(int x, int y, int clicks) {
  mLastMouseX = x;
  mLastMouseY = y;
  mHeldButtons &= ~ButtonBit(clicks);
  Widget* target = mCaptured ? mCaptured : FindWidgetAt(x, y);
  // The capture lasts until the last button is up: with left and right held (3), releasing left
  // leaves 2 and the widget keeps it.
  if (mHeldButtons == 0) mCaptured = nullptr;
  // The handler may delete the widget (a button closing its dialog); nothing of it is used after.
  if (target) target->OnMouseUp(x - target->mX, y - target->mY, clicks);
  UpdateMouseOver(mLastMouseX, mLastMouseY);
}

void WidgetManager::DispatchMouseExit(int x, int y) {
  mLastMouseX = x;
  mLastMouseY = y;
  SetMouseOver(nullptr);
}

void WidgetManager::DispatchMouseWheel(int delta) {
  if (mFocus) mFocus->OnMouseWheel(delta);
}

void WidgetManager::ReleaseMouseCapture() {
  mHeldButtons = 0;
  Widget* captured = mCaptured;
  mCaptured = nullptr;
  if (captured) captured->OnMouseCaptureLost();
  UpdateMouseOver(mLastMouseX, mLastMouseY);
}

void WidgetManager::DispatchKeyDown(int key) {
  // Must come before SetKeyDown: a first press copies false, a second one with no release between
  // copies true.
  if (key >= 0 && key < kKeyCodeCount) mKeysRepeating[key] = mKeysDown[key];
  SetKeyDown(key, true);
  if (mFocus) mFocus->OnKeyDown(key);
}

void WidgetManager::DispatchKeyUp(int key) {
  SetKeyDown(key, false);
  if (mFocus) mFocus->OnKeyUp(key);
}

void WidgetManager::DispatchKeyChar(int character) {
  // Brings a sign-extended byte back into 0 .. 255: -23 becomes 233.
  if (mFocus) mFocus->OnKeyChar(character & 0xFF);
}

bool WidgetManager::IsKeyDown(int key) const {
  return key >= 0 && key < kKeyCodeCount && mKeysDown[key];
}

bool WidgetManager::IsKeyRepeating(int key) const { return IsKeyDown(key) && mKeysRepeating[key]; }

void WidgetManager::SetKeyDown(int key, bool down) {
  if (key >= 0 && key < kKeyCodeCount) mKeysDown[key] = down;
}

void WidgetManager::OnWindowFocusGained() {
  if (mWindowFocus) return;
  mWindowFocus = true;
  if (mFocus) mFocus->OnFocusGained();
}

void WidgetManager::OnWindowFocusLost() {
  if (!mWindowFocus) return;
  mWindowFocus = false;
  // Keys released while another window had the focus never reach us.
  mKeysDown.fill(false);
  // mFocus and the widget's own focus flag stay as they are, so the widget is told again when the
  // window regains the focus.
  if (mFocus) mFocus->OnFocusLost();
}

void WidgetManager::TickAll() {
  for (Widget* w : Snapshot()) {
    if (HasChild(w)) w->Tick();
  }
}

void WidgetManager::TickAllFraction(float factor) {
  for (Widget* w : Snapshot()) {
    if (HasChild(w)) w->TickFraction(factor);
  }
}

void WidgetManager::SetScreenImage(Image* screen) {
  mScreen = screen;
  RepaintEverything();
}

// Returns false, with nothing drawn, when there is no screen image or no repaint was asked for.
// Requests are taken before drawing, so one that arrives during the drawing is kept for the next
// walk.
bool WidgetManager::DrawScreen() {
  if (!mScreen) return false;
  // The manager's own request (a widget attached, gone, moved, shown or hidden) is for everything.
  bool whole = TakeRepaintRequest();
  bool dirty = whole;
  mChangedParts.clear();
  for (Widget* w : mChildren) {
    if (!w->TakeRepaintRequest()) continue;
    dirty = true;
    // Every widget that asked is asked where, also when the answer no longer matters: each
    // keeps what it drew for the next walk.
    if (!w->ChangedParts(mChangedParts)) whole = true;
  }
  if (!dirty) return false;
  auto* memory = dynamic_cast<MemoryImage*>(mScreen);
  // Changes can be told only against the image drawn last time; another screen, or one that is not
  // a MemoryImage, is drawn in full.
  if (!memory || memory->Identity() != mWalkedIdentity) whole = true;
  if (!whole) {
    // What was written over the screen since the last walk (a debug overlay, a playback's
    // cursor) is painted over again too.
    memory->ChangedSince(mWalkedSerial, mWrittenSince, MemoryImage::kAllChangedRects);
    mRegion.Reset(mScreen->Width(), mScreen->Height());
    mRegion.Add(mChangedParts);
    mRegion.Add(mWrittenSince);
    mRegion.Finish();
  }
  Graphics g(*mScreen);
  if (!whole) g.DrawThrough(&mRegion);
  DrawAll(g);
  const double area = double(mScreen->Width()) * mScreen->Height();
  mPaintedShare = whole || area <= 0 ? 1.0 : double(mRegion.Area()) / area;
  if (memory) {
    // Noted after drawing, so that the next walk does not take this one's own pixels for changes.
    mWalkedIdentity = memory->Identity();
    mWalkedSerial = memory->ChangeSerial();
    // Asking now starts the change tiles of a screen that kept none yet.
    if (whole) memory->ChangedSince(mWalkedSerial, mWrittenSince);
  }
  return true;
}

void WidgetManager::QueueOverlay(Widget* widget, int priority) {
  mOverlays.push_back({widget, priority});
}

// Draws the queued overlays whose priority is below the given one, or all of them when all is set.
// An overlay of priority 5 waits at a widget of priority 5 and so lands above it.
void WidgetManager::DrawOverlaysBelow(Graphics& g, int priority, bool all) {
  // In queue order; an overlay may queue another, which then waits for its own turn.
  for (size_t i = 0; i < mOverlays.size();) {
    // Copied, since the entry is erased before drawing and RenderOverlay may grow the vector.
    // After the erase the next entry sits at i, so i is not advanced.
    const QueuedOverlay overlay = mOverlays[i];
    if (!all && overlay.priority >= priority) {
      ++i;
      continue;
    }
    mOverlays.erase(mOverlays.begin() + static_cast<std::ptrdiff_t>(i));
    if (TextObserver* observer = g.TextObserverInUse()) observer->OnWidget(overlay.widget, true);
    Graphics og(g);
    og.SetTranslation(overlay.widget->mX, overlay.widget->mY);
    overlay.widget->RenderOverlay(og, overlay.priority);
  }
}

void WidgetManager::DrawAll(Graphics& g) {
  mOverlays.clear();
  g.ClipToTarget();
  g.SetTranslation(0, 0);
  const std::vector<Widget*> widgets = Snapshot();
  // The black below everything, unless a widget covers all of it anyway.
  const bool covered = std::any_of(widgets.begin(), widgets.end(), [&](const Widget* w) {
    return HasChild(w) && w->mVisible && w->PaintsOpaque() && w->mX <= 0 && w->mY <= 0 &&
           w->mX + w->mWidth >= mWidth && w->mY + w->mHeight >= mHeight;
  });
  if (!covered) {
    g.UsePenColor(Color::Black());
    g.PaintBox(0, 0, mWidth, mHeight);
  }
  for (Widget* w : widgets) {
    if (!HasChild(w) || !w->mVisible) continue;
    DrawOverlaysBelow(g, w->mPriority, false);
    Graphics wg(g);
    wg.UsePenColor(Color::White());
    wg.SetTranslation(w->mX, w->mY);
    wg.ClipToBox(0, 0, w->mWidth, w->mHeight);
    if (TextObserver* observer = g.TextObserverInUse()) observer->OnWidget(w, false);
    w->Render(wg);
  }
  // The all flag matters here: the priority test alone would leave an overlay of priority INT_MAX
  // undrawn.
  DrawOverlaysBelow(g, INT_MAX, true);
  if (TextObserver* observer = g.TextObserverInUse()) observer->OnWidget(nullptr, false);
}

void WidgetManager::SetClipboardHandlers(std::function<void(const std::string&)> put,
                                         std::function<std::string()> read) {
  mPutClipboard = std::move(put);
  mReadClipboard = std::move(read);
}

void WidgetManager::PutClipboardText(const std::string& text) {
  if (mPutClipboard) mPutClipboard(text);
}

std::string WidgetManager::ReadClipboardText() {
  return mReadClipboard ? mReadClipboard() : std::string();
}

// False when no pump is set, or when the pump itself returns false.
bool WidgetManager::PumpOnce() { return mModalPump && mModalPump(); }

}  // namespace Moss
