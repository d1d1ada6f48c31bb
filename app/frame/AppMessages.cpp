// Window events: the window side queues them as they arrive, and the main loop hands them to the
// widgets one per pump step, so input reaches the game at one defined point of the frame.
#include <algorithm>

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

bool IsInput(AppMessageKind kind) {
  switch (kind) {
    case AppMessageKind::KeyDown:
    case AppMessageKind::KeyUp:
    case AppMessageKind::SysKeyDown:
    case AppMessageKind::SysKeyUp:
    case AppMessageKind::Char:
    case AppMessageKind::MouseMove:
    case AppMessageKind::ButtonDown:
    case AppMessageKind::ButtonUp:
    case AppMessageKind::MouseWheel: return true;
    default: return false;
  }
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
  DemoRecorder& demo = Demo();
  switch (message.Kind) {
    case AppMessageKind::EndSession:
      demo.PlaybackClosed = true;
      BeginShutdown();
      return;
    case AppMessageKind::Notify:
      // A second copy was started: bring this one back to the front instead.
      if (Display) {
        if (Display->IsMinimised()) Display->Restore();
        Display->Raise();
      }
      return;
    case AppMessageKind::Move:
      // The window side, for a playback too: a new window goes to its place once it is framed.
      SettlePlacement();
      break;
    case AppMessageKind::Activate:
      // A playback takes the activation from the recording.
      if (!demo.Playback) AppActive = message.Flag;
      break;
    default: break;
  }
  // Whatever becomes of it, the player is there (a playback's watcher too).
  if (IsInput(message.Kind)) mScreenSaver.NoteInput(mClock->Now());
  if (ScreensaverMode && mSaverFilter.Filter(message)) return;
  if (DeferDisabled) return;

  if (IsKeyMessage(message.Kind)) {
    const bool down = IsKeyDown(message.Kind);
    if (message.Key == VK_CONTROL) CtrlDown = down;
    if (message.Key == VK_MENU) AltDown = down;
    mDebug.NoteRealKey(message.Key, down);
  }

  // Alt+F4 asks the window to close, as the desktop's close button does.
  if (message.Kind == AppMessageKind::SysKeyDown && message.Key == VK_F4) {
    OnWindowMessage({.Kind = AppMessageKind::Close});
    return;
  }

  // While a recording plays, the real keys control the playback and the debug keys.
  if (demo.Playback && !demo.ControlDialog) {
    if (message.Kind == AppMessageKind::Char) demo.HandlePlaybackChar(message.Key);
    if (IsKeyDown(message.Kind)) HandleDebugKey(message.Key);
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
  DemoRecorder& demo = Demo();
  while (!QueuedMessages.empty()) {
    const AppMessage message = QueuedMessages.front();
    QueuedMessages.pop_front();
    // During playback the recorded input stands in for the real one; only a close still counts,
    // and the playback's own dialog hears the real input while it is open.
    if (!demo.Playback || (demo.ControlDialog && IsInput(message.Kind))) HandleMessage(message);
    if (message.Kind == AppMessageKind::Close) {
      demo.PlaybackClosed = true;
      BeginShutdown();
    }
    if (onlyOne) break;
  }
  return !QueuedMessages.empty();
}

// A recording notes each input where it reaches the game, so that a playback, which hands the
// recorded input to the same calls, reproduces exactly what the game saw.
void MossAppBase::HandleMessage(const AppMessage& message) {
  DemoRecorder& demo = Demo();
  const bool recording = demo.Recording && !ShuttingDown;
  switch (message.Kind) {
    case AppMessageKind::Move:
      // The window's outer corner is kept, as the placement takes it. Where the window is now,
      // not where the message says: a move the game made itself may follow a queued one unreported.
      if (WindowedWanted && Display && !Display->IsMinimised()) {
        const Moss::Display::FrameBorders frame = Display->WindowFrame();
        int x = message.X, y = message.Y;
        if (Display->IsOpen()) Display->GetPosition(x, y);
        PreferredX = x - frame.left;
        PreferredY = y - frame.top;
      }
      break;
    case AppMessageKind::Size:
      if (ShuttingDown) break;
      if (recording) demo.RecordMinimized(message.Flag);
      ApplyMinimised(message.Flag);
      break;
    case AppMessageKind::Activate:
      if (recording) demo.RecordActivation(AppActive);
      ApplyActivation();
      break;
    case AppMessageKind::KeyDown:
    case AppMessageKind::SysKeyDown:
      LastInputTime = LastTimerTick;
      if (message.Key == 'D' && WidgetsCtrlAltDown()) ToggleDebugKeys();
      if (DebugKeysOn && HandleDebugKey(message.Key)) break;
      if (recording) demo.RecordKey(DemoCommand::KeyDown, message.Key);
      WidgetsKeyDown(message.Key);
      break;
    case AppMessageKind::KeyUp:
    case AppMessageKind::SysKeyUp:
      LastInputTime = LastTimerTick;
      if (recording) demo.RecordKey(DemoCommand::KeyUp, message.Key);
      WidgetsKeyUp(message.Key);
      break;
    case AppMessageKind::Char:
      LastInputTime = LastTimerTick;
      if (recording) demo.RecordKey(DemoCommand::KeyChar, message.Key);
      WidgetsKeyChar(message.Key);
      break;
    case AppMessageKind::Timer:
      if (HiddenForQuit || !InMainLoop) break;
      LastTimerTick = mClock->Now();
      CheckMouseInWindow();
      break;
    case AppMessageKind::MouseMove:
    case AppMessageKind::ButtonDown:
    case AppMessageKind::ButtonUp: {
      if (HiddenForQuit) break;
      AppMessage mouse = message;
      if (recording) RecordMouseMessage(mouse);
      LastInputTime = LastTimerTick;
      WidgetsMouseMove(mouse.X, mouse.Y);
      if (!MouseInWindow) {
        if (recording) demo.WriteLong(DemoCommand::MouseEnter);
        MouseInWindow = true;
        ApplyCursor();
      }
      HandleButton(mouse);
      break;
    }
    case AppMessageKind::MouseWheel:
      if (recording) demo.RecordWheel(message.Delta);
      WidgetsMouseWheel(message.Delta);
      break;
    default: break;
  }
}

void MossAppBase::ApplyActivation() {
  if (HiddenForQuit || ShuttingDown) return;
  UpdateFocusState();
  if (AppActive && !WindowedWanted) RepaintEverything();
}

void MossAppBase::ApplyMinimised(bool minimised) {
  if (ShuttingDown) return;
  if (minimised != Minimised) {
    Minimised = minimised;
    if (Minimised) {
      if (mSound.MuteWhenInactive()) Mute(true);
    } else {
      if (mSound.MuteWhenInactive()) Unmute(true);
      RepaintEverything();
    }
  }
  UpdateFocusState();
}

void MossAppBase::RecordMouseMessage(AppMessage& message) {
  // The recording keeps 12-bit positions: a captured drag past the edge stops at the edge.
  message.X = std::clamp(message.X, 0, std::max(Width - 1, 0));
  message.Y = std::clamp(message.Y, 0, std::max(Height - 1, 0));
  Demo().RecordMouseAt(message.X, message.Y);
}

void MossAppBase::HandleButton(const AppMessage& message) {
  // Widget-side button numbers: 1 left, -1 right, 3 middle; a double click counts twice.
  static constexpr int kButtonCode[4] = {0, 1, -1, 3};
  static constexpr int kHeldMask[4] = {0, 1, 2, 4};
  if (message.Button < 1 || message.Button > 3) return;
  const bool recording = Demo().Recording && !ShuttingDown;
  if (message.Kind == AppMessageKind::ButtonDown) {
    // The middle button has no double click.
    const int code = message.Button == 3 ? 3 : kButtonCode[message.Button] * message.Clicks;
    if (recording) Demo().RecordButton(true, code);
    if (Display) Display->SetMouseCapture(true);
    WidgetsMouseDown(message.X, message.Y, code);
  } else if (message.Kind == AppMessageKind::ButtonUp) {
    if (recording) Demo().RecordButton(false, kButtonCode[message.Button]);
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
  DemoRecorder& demo = Demo();
  if (demo.Recording && !ShuttingDown) {
    demo.WriteLong(inside ? DemoCommand::MouseEnter : DemoCommand::MouseLeave);
    // A playback leaves at the last recorded position, so the widgets are told that one.
    x = demo.MouseX;
    y = demo.MouseY;
  }
  if (!inside) WidgetsMouseExit(x, y);
  MouseInWindow = inside;
  ApplyCursor();
}

void MossAppBase::UpdateFocusState() {
  const bool wanted = AppActive && !Minimised;
  if (wanted == AppHasFocus) return;
  AppHasFocus = wanted;
  if (wanted) {
    if (mSound.MuteWhenInactive()) Unmute(true);
    WidgetsFocusGained();
    OnAppActivated();
  } else {
    if (mSound.MuteWhenInactive()) Mute(true);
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
