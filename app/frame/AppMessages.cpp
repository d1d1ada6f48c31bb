// Window events: the window side queues them as they arrive, and the main loop hands them to the
// widgets one per pump step, so input reaches the game at one defined point of the frame.
#include "app/frame/AppClock.h"
#include "app/frame/DebugOutput.h"
#include "app/frame/MossAppBase.h"
#include "framework/VirtualKeys.h"

namespace Moss {

namespace {

bool IsKeyMessage(AppMessageKind kind) {
  return kind == AppMessageKind::KeyDown || kind == AppMessageKind::KeyUp ||
         kind == AppMessageKind::SysKeyDown || kind == AppMessageKind::SysKeyUp;
}

bool IsKeyDown(AppMessageKind kind) {
  return kind == AppMessageKind::KeyDown || kind == AppMessageKind::SysKeyDown;
}

}  // namespace

void MossAppBase::PollWindow() {
  PollPlatformEvents();
  if (InstanceMutex.TakeNotification()) OnWindowMessage({.Kind = AppMessageKind::Notify});
  const uint32_t now = mClock->Now();
  if (now - LastTimerQueued >= static_cast<uint32_t>(UpdatePeriod)) {
    LastTimerQueued = now;
    OnWindowMessage({.Kind = AppMessageKind::Timer});
  }
}

void MossAppBase::OnWindowMessage(const AppMessage& message) {
  switch (message.Kind) {
    case AppMessageKind::EndSession:
      BeginShutdown();
      return;
    case AppMessageKind::Notify:
      // A second copy was started: bring this one back to the front instead.
      if (Display) {
        if (Display->IsMinimised()) Display->Restore();
        Display->Raise();
      }
      return;
    case AppMessageKind::Activate:
      AppActive = message.Flag;
      break;
    default:
      break;
  }
  if (DeferDisabled) return;

  if (IsKeyMessage(message.Kind)) {
    const bool down = IsKeyDown(message.Kind);
    if (message.Key == VK_CONTROL) CtrlDown = down;
    if (message.Key == VK_MENU) AltDown = down;
  }

  // Alt+F4 asks the window to close, as the desktop's close button does.
  if (message.Kind == AppMessageKind::SysKeyDown && message.Key == VK_F4) {
    OnWindowMessage({.Kind = AppMessageKind::Close});
    return;
  }

  bool queued = false;
  const bool closeQueued =
      !QueuedMessages.empty() && QueuedMessages.back().Kind == AppMessageKind::Close;
  const bool repeatedTimer = message.Kind == AppMessageKind::Timer && !QueuedMessages.empty() &&
                             QueuedMessages.back().Kind == AppMessageKind::Timer;
  if (!closeQueued && !repeatedTimer) {
    QueuedMessages.push_back(message);
    queued = true;
  }

  if (message.Kind == AppMessageKind::SysKeyDown && message.Key == VK_RETURN &&
      !WindowModeImpossible && !FullscreenFailed) {
    // Alt+Enter does not switch the display mode; it only lets go of the held keys.
    DebugOutput("We have an altenter\n");
    if (queued) QueuedMessages.pop_back();
    ReleaseHeldKeys();
    return;
  }
  if (message.Kind == AppMessageKind::Close) OnCloseRequested();
}

bool MossAppBase::HandleDeferredMessage(bool onlyOne) {
  while (!QueuedMessages.empty()) {
    const AppMessage message = QueuedMessages.front();
    QueuedMessages.pop_front();
    HandleMessage(message);
    if (message.Kind == AppMessageKind::Close) BeginShutdown();
    if (onlyOne) break;
  }
  return !QueuedMessages.empty();
}

void MossAppBase::HandleMessage(const AppMessage& message) {
  switch (message.Kind) {
    case AppMessageKind::Move:
      if (WindowedWanted && Display && !Display->IsMinimised()) {
        PreferredX = message.X;
        PreferredY = message.Y;
      }
      break;
    case AppMessageKind::Size:
      if (ShuttingDown) break;
      if (message.Flag != Minimised) {
        Minimised = message.Flag;
        if (Minimised) {
          if (MuteWhenInactive) Mute(true);
        } else {
          if (MuteWhenInactive) Unmute(true);
          RepaintEverything();
        }
      }
      UpdateFocusState();
      break;
    case AppMessageKind::Activate:
      if (HiddenForQuit || ShuttingDown) break;
      UpdateFocusState();
      if (AppActive && !WindowedWanted) RepaintEverything();
      break;
    case AppMessageKind::KeyDown:
    case AppMessageKind::SysKeyDown:
      LastInputTime = LastTimerTick;
      if (message.Key == 'D' && WidgetsCtrlAltDown()) {
        DebugKeysOn = !DebugKeysOn;
      }
      WidgetsKeyDown(message.Key);
      break;
    case AppMessageKind::KeyUp:
    case AppMessageKind::SysKeyUp:
      LastInputTime = LastTimerTick;
      WidgetsKeyUp(message.Key);
      break;
    case AppMessageKind::Char:
      LastInputTime = LastTimerTick;
      WidgetsKeyChar(message.Key);
      break;
    case AppMessageKind::Timer:
      if (HiddenForQuit || !InMainLoop) break;
      LastTimerTick = mClock->Now();
      CheckMouseInWindow();
      break;
    case AppMessageKind::MouseMove:
    case AppMessageKind::ButtonDown:
    case AppMessageKind::ButtonUp:
      if (HiddenForQuit) break;
      LastInputTime = LastTimerTick;
      WidgetsMouseMove(message.X, message.Y);
      if (!MouseInWindow) {
        MouseInWindow = true;
        ApplyCursor();
      }
      HandleButton(message);
      break;
    case AppMessageKind::MouseWheel:
      WidgetsMouseWheel(message.Delta);
      break;
    default:
      break;
  }
}

void MossAppBase::HandleButton(const AppMessage& message) {
  // Widget-side button numbers: 1 left, -1 right, 3 middle; a double click counts twice.
  static constexpr int kButtonCode[4] = {0, 1, -1, 3};
  static constexpr int kHeldMask[4] = {0, 1, 2, 4};
  if (message.Button < 1 || message.Button > 3) return;
  if (message.Kind == AppMessageKind::ButtonDown) {
    if (Display) Display->SetMouseCapture(true);
    WidgetsMouseDown(message.X, message.Y, kButtonCode[message.Button] * message.Clicks);
  } else if (message.Kind == AppMessageKind::ButtonUp) {
    // Only the last held button's release lets the pointer go.
    if ((WidgetsHeldButtons() & ~kHeldMask[message.Button]) == 0 && Display) {
      Display->SetMouseCapture(false);
    }
    WidgetsMouseUp(message.X, message.Y, kButtonCode[message.Button]);
  }
}

void MossAppBase::CheckMouseInWindow() {
  if (!Display) return;
  int x = 0, y = 0;
  bool inside = Display->GetMousePosition(x, y);
  inside = inside && x >= 0 && y >= 0 && x < Width && y < Height;
  if (inside == MouseInWindow) return;
  if (!inside) WidgetsMouseExit(x, y);
  MouseInWindow = inside;
  ApplyCursor();
}

void MossAppBase::UpdateFocusState() {
  const bool wanted = AppActive && !Minimised;
  if (wanted == AppHasFocus) return;
  AppHasFocus = wanted;
  if (wanted) {
    if (MuteWhenInactive) Unmute(true);
    WidgetsFocusGained();
    OnAppActivated();
  } else {
    if (MuteWhenInactive) Mute(true);
    WidgetsFocusLost();
    OnAppDeactivated();
    if (Display) Display->SetMouseCapture(false);
    ReleaseMouseCapture();
  }
}

void MossAppBase::ReleaseHeldKeys() {
  ReleaseWidgetKeys();
  CtrlDown = false;
  AltDown = false;
}

}  // namespace Moss
