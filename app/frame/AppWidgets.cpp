// The widget manager's side of the frame: creating it, its update and draw walks, the screen image
// it paints into, and handing it the input of the queued window messages.
#include "app/frame/MossAppBase.h"
#include "framework/InputEvent.h"
#include "framework/VirtualKeys.h"
#include "framework/WidgetManager.h"

namespace Moss {

void MossAppBase::CreateWidgetManager() {
  WidgetManager = new class WidgetManager(mWindow.Width(), mWindow.Height());
  WidgetManager->SetCursorHandler(
      [this](int kind) { mCursors.UseCursorKind(static_cast<CursorKind>(kind)); });
  // A dialog waiting for its answer keeps the game running through the application's pump.
  WidgetManager->SetModalPump([this] { return mFrame.PumpOnce(nullptr); });
  // A paste is recorded, so a playback pastes what was pasted then.
  WidgetManager->SetClipboardHandlers([this](const std::string& text) { PutClipboardText(text); },
                                      [this] { return ReadClipboard(); });
}

void MossAppBase::DestroyWidgetManager() {
  delete WidgetManager;
  WidgetManager = nullptr;
}

void MossAppBase::SetWidgetManagerSize() {
  // The widgets lay themselves out for the size the game chose after construction.
  if (WidgetManager &&
      (WidgetManager->Width() != mWindow.Width() || WidgetManager->Height() != mWindow.Height())) {
    DestroyWidgetManager();
    CreateWidgetManager();
  }
}

void MossAppBase::UpdateWidgets() {
  if (WidgetManager) WidgetManager->TickAll();
}

void MossAppBase::UpdateWidgetsFraction(float factor) {
  if (WidgetManager) WidgetManager->TickAllFraction(factor);
}

bool MossAppBase::PaintWidgets() { return WidgetManager && WidgetManager->DrawScreen(); }

void MossAppBase::DetachScreenImage() {
  if (WidgetManager) WidgetManager->SetScreenImage(nullptr);
}

void MossAppBase::AttachScreenImage() {
  if (!WidgetManager) return;
  WidgetManager->SetScreenImage(mWindow.ScreenImage());
  WidgetManager->RepaintEverything();
}

void MossAppBase::RepaintEverything() {
  if (WidgetManager) WidgetManager->RepaintEverything();
}

void MossAppBase::ReleaseMouseCapture() {
  if (WidgetManager) WidgetManager->ReleaseMouseCapture();
}

void MossAppBase::ReleaseWidgetKeys() {
  if (!WidgetManager) return;
  for (int key = 0; key < 255; ++key) WidgetManager->SetKeyDown(key, false);
}

bool MossAppBase::WidgetsCtrlAltDown() const {
  return WidgetManager && WidgetManager->IsKeyDown(VK_CONTROL) && WidgetManager->IsKeyDown(VK_MENU);
}

int MossAppBase::WidgetsHeldButtons() const {
  return WidgetManager ? WidgetManager->HeldButtons() : 0;
}

void MossAppBase::WidgetsMouseMove(int x, int y) {
  if (WidgetManager) WidgetManager->DispatchMouseMove(x, y);
}
void MossAppBase::WidgetsMouseDown(int x, int y, int clicks) {
  if (WidgetManager) WidgetManager->DispatchMouseDown(x, y, clicks);
}
void MossAppBase::WidgetsMouseUp(int x, int y, int button) {
  if (WidgetManager) WidgetManager->DispatchMouseUp(x, y, button);
}
void MossAppBase::WidgetsMouseExit(int x, int y) {
  if (WidgetManager) WidgetManager->DispatchMouseExit(x, y);
}
void MossAppBase::WidgetsMouseWheel(int delta) {
  if (WidgetManager) WidgetManager->DispatchMouseWheel(delta);
}
void MossAppBase::WidgetsKeyDown(int key) {
  if (WidgetManager) WidgetManager->DispatchKeyDown(key);
}
void MossAppBase::WidgetsKeyUp(int key) {
  if (WidgetManager) WidgetManager->DispatchKeyUp(key);
}
void MossAppBase::WidgetsKeyChar(int character) {
  if (WidgetManager) WidgetManager->DispatchKeyChar(character);
}
void MossAppBase::WidgetsFocusGained() {
  if (WidgetManager) WidgetManager->OnWindowFocusGained();
}
void MossAppBase::WidgetsFocusLost() {
  if (WidgetManager) WidgetManager->OnWindowFocusLost();
}

void MossAppBase::DeleteWidget(Widget* widget) { delete widget; }

// The display's records become the window messages the base queues.
void MossAppBase::PollPlatformEvents() {
  if (!mWindow.Display()) return;
  InputEvent event;
  while (!mLifecycle.ShuttingDown() && mWindow.Display()->PollEvent(event)) {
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
        message.Button = clicks == 3 ? 3 : (clicks < 0 ? 2 : 1);
        message.Clicks = clicks == 2 || clicks == -2 ? 2 : 1;
        break;
      }
      case InputEventKind::MouseWheel:
        message.Kind = AppMessageKind::MouseWheel;
        // Whole notches, truncated toward zero, as a signed 8-bit value.
        message.Delta = static_cast<int8_t>(event.wheelDelta / 120);
        break;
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
    OnWindowMessage(message);
  }
}

}  // namespace Moss
