// The widget manager's side of the frame: creating it, its update and draw walks, the screen image
// it paints into, and handing it the input of the queued window messages.
#include "app/frame/MossAppBase.h"
#include "framework/InputEvent.h"
#include "framework/VirtualKeys.h"
#include "framework/WidgetManager.h"

namespace Moss {

// Overwrites the pointer without deleting, so an earlier manager must be destroyed first. The
// handlers capture this and reach the window, cursors and frame through it, so the manager must
// not outlive the application.
void MossAppBase::CreateWidgetManager() {
  // The word class makes the name mean the type even where a member of the same name would hide
  // it.
  mWidgetManager = new class WidgetManager(mWindow.Width(), mWindow.Height());
  mWidgetManager->SetCursorHandler(
      [this](int kind) { mCursors.UseCursorKind(static_cast<CursorKind>(kind)); });
  // A dialog waiting for its answer keeps the game running through the application's pump.
  mWidgetManager->SetModalPump([this] { return mFrame.PumpOnce(nullptr); });
  // A paste is recorded, so a playback pastes what was pasted then.
  mWidgetManager->SetClipboardHandlers([this](const std::string& text) { PutClipboardText(text); },
                                       [this] { return ReadClipboard(); });
}

void MossAppBase::DestroyWidgetManager() {
  delete mWidgetManager;
  mWidgetManager = nullptr;
}

void MossAppBase::SetWidgetManagerSize() {
  // The widgets lay themselves out for the size the game chose after construction.
  if (mWidgetManager && (mWidgetManager->Width() != mWindow.Width() ||
                         mWidgetManager->Height() != mWindow.Height())) {
    // The size is passed in at construction, so a change takes a new manager. Whatever was set on
    // the old one is lost, apart from the handlers, which CreateWidgetManager installs again;
    // pointers to the old manager must not be kept across this call.
    DestroyWidgetManager();
    CreateWidgetManager();
  }
}

void MossAppBase::UpdateWidgets() {
  if (mWidgetManager) mWidgetManager->TickAll();
}

void MossAppBase::UpdateWidgetsFraction(float factor) {
  if (mWidgetManager) mWidgetManager->TickAllFraction(factor);
}

// False without a manager, so a caller can ask before one is created or after it is destroyed.
bool MossAppBase::PaintWidgets() { return mWidgetManager && mWidgetManager->DrawScreen(); }

// The window owns the image and OpenDisplay replaces it when the size has changed. AppWindow
// detaches it ahead of a rebuild or a recovery so that the manager is not left with a pointer to a
// freed image.
void MossAppBase::DetachScreenImage() {
  if (mWidgetManager) mWidgetManager->SetScreenImage(nullptr);
}

void MossAppBase::AttachScreenImage() {
  if (!mWidgetManager) return;
  // Fetched from the window anew, since reopening the display may have made another image. A new
  // one starts out cleared to black, so the widgets must all be painted again.
  mWidgetManager->SetScreenImage(mWindow.ScreenImage());
  mWidgetManager->RepaintEverything();
}

void MossAppBase::RepaintEverything() {
  if (mWidgetManager) mWidgetManager->RepaintEverything();
}

void MossAppBase::ReleaseMouseCapture() {
  if (mWidgetManager) mWidgetManager->ReleaseMouseCapture();
}

// Sets the key states directly instead of going through DispatchKeyUp, the path that real key
// releases take.
void MossAppBase::ReleaseWidgetKeys() {
  if (!mWidgetManager) return;
  for (int key = 0; key < 255; ++key) mWidgetManager->SetKeyDown(key, false);
}

bool MossAppBase::WidgetsCtrlAltDown() const {
  // VK_MENU is the Alt key. Both states are the manager's own record, not a fresh look at the
  // keyboard, so ReleaseWidgetKeys clears them too.
  return mWidgetManager && mWidgetManager->IsKeyDown(VK_CONTROL) &&
         mWidgetManager->IsKeyDown(VK_MENU);
}

int MossAppBase::WidgetsHeldButtons() const {
  return mWidgetManager ? mWidgetManager->HeldButtons() : 0;
}

// This and the input methods after it drop their input while no manager exists, so messages may
// arrive before it is created or after it is destroyed.
void MossAppBase::WidgetsMouseMove(int x, int y) {
  if (mWidgetManager) mWidgetManager->DispatchMouseMove(x, y);
}
void MossAppBase::WidgetsMouseDown(int x, int y, int clicks) {
  if (mWidgetManager) mWidgetManager->DispatchMouseDown(x, y, clicks);
}
void MossAppBase::WidgetsMouseUp(int x, int y, int button) {
  if (mWidgetManager) mWidgetManager->DispatchMouseUp(x, y, button);
}
void MossAppBase::WidgetsMouseExit(int x, int y) {
  if (mWidgetManager) mWidgetManager->DispatchMouseExit(x, y);
}
void MossAppBase::WidgetsMouseWheel(int delta) {
  if (mWidgetManager) mWidgetManager->DispatchMouseWheel(delta);
}
void MossAppBase::WidgetsKeyDown(int key) {
  if (mWidgetManager) mWidgetManager->DispatchKeyDown(key);
}
void MossAppBase::WidgetsKeyUp(int key) {
  if (mWidgetManager) mWidgetManager->DispatchKeyUp(key);
}
void MossAppBase::WidgetsKeyChar(int character) {
  if (mWidgetManager) mWidgetManager->DispatchKeyChar(character);
}
void MossAppBase::WidgetsFocusGained() {
  if (mWidgetManager) mWidgetManager->OnWindowFocusGained();
}
void MossAppBase::WidgetsFocusLost() {
  if (mWidgetManager) mWidgetManager->OnWindowFocusLost();
}

// The widget is gone on return, so the caller must hold no further use for the pointer. Null does
// nothing.
void MossAppBase::DeleteWidget(Widget* widget) { delete widget; }

// The display's records become the window messages the base queues.
void MossAppBase::PollPlatformEvents() {
  if (!mWindow.Display()) return;
  InputEvent event;
  // The shut-down is checked before each poll, because handling a message may begin it; events not
  // yet polled are then left with the display.
  while (!mLifecycle.ShuttingDown() && mWindow.Display()->PollEvent(event)) {
    // Made afresh for each event, so a field that a case does not set carries nothing over from
    // the event before.
    AppMessage message;
    message.X = event.x;
    message.Y = event.y;
    switch (event.kind) {
      case InputEventKind::MouseMove: message.Kind = AppMessageKind::MouseMove; break;
      case InputEventKind::MouseDown:
      case InputEventKind::MouseUp: {
        message.Kind = event.kind == InputEventKind::MouseDown ? AppMessageKind::ButtonDown
                                                               : AppMessageKind::ButtonUp;
        const int clicks = event.clicks;
        // The count's sign and size carry the button: 3 means button 3, any negative count button
        // 2, the rest button 1. So -2 becomes button 2 with two clicks, and 3 becomes button 3
        // with a single click.
        message.Button = clicks == 3 ? 3 : (clicks < 0 ? 2 : 1);
        message.Clicks = clicks == 2 || clicks == -2 ? 2 : 1;
        break;
      }
      case InputEventKind::MouseWheel:
        // A delta of 300 gives 2 and -300 gives -2, while 60 gives 0: a part of a notch is
        // dropped, not saved up for the next event.
        message.Kind = AppMessageKind::MouseWheel;
        // Whole notches, truncated toward zero, as a signed 8-bit value.
        message.Delta = static_cast<int8_t>(event.wheelDelta / 120);
        break;
      // The continue goes back to the loop's condition, so neither this event nor the leave below
      // reaches OnWindowMessage.
      case InputEventKind::MouseEnter: continue;  // noticed with the next mouse message
      case InputEventKind::MouseLeave: continue;  // noticed at the next timer tick
      case InputEventKind::KeyDown:
        message.Kind = event.system ? AppMessageKind::SysKeyDown : AppMessageKind::KeyDown;
        message.Key = event.key;
        break;
      case InputEventKind::KeyUp:
        message.Kind = event.system ? AppMessageKind::SysKeyUp : AppMessageKind::KeyUp;
        message.Key = event.key;
        break;
      case InputEventKind::KeyChar:
        message.Kind = AppMessageKind::Char;
        message.Key = event.character;
        break;
      case InputEventKind::FocusGained:
      case InputEventKind::FocusLost:
        message.Kind = AppMessageKind::Activate;
        // One message kind serves both directions: the flag is true for focus gained here, and for
        // minimised in the size message below.
        message.Flag = event.kind == InputEventKind::FocusGained;
        break;
      case InputEventKind::Minimised:
      case InputEventKind::Restored:
        message.Kind = AppMessageKind::Size;
        message.Flag = event.kind == InputEventKind::Minimised;
        break;
      case InputEventKind::Moved: message.Kind = AppMessageKind::Move; break;
      case InputEventKind::CloseRequest: message.Kind = AppMessageKind::Close; break;
    }
    // Reached by every kind that did not continue above, in the order the display gave the events.
    OnWindowMessage(message);
  }
}

}  // namespace Moss
