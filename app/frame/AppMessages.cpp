// The window side queues events as they arrive, and the main loop hands them to the widgets one
// per pump step, so input reaches the game at one defined point of the frame.
#include "app/frame/AppMessages.h"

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

void AppMessages::PollWindow() {
  mApp.PollPlatformEvents();
  if (mApp.Lifecycle().InstanceMutex().TakeNotification())
    OnWindowMessage({.Kind = AppMessageKind::Notify});
  const uint32_t now = mApp.Clock().Now();
  if (now - LastTimerQueued >= static_cast<uint32_t>(mApp.Frame().UpdatePeriod())) {
    LastTimerQueued = now;
    OnWindowMessage({.Kind = AppMessageKind::Timer});
  }
}

void AppMessages::OnWindowMessage(const AppMessage& message) {
  DemoRecorder& demo = mApp.Demo();
  switch (message.Kind) {
    case AppMessageKind::EndSession:
      demo.NoteWindowClosed();
      mApp.BeginShutdown();
      return;
    case AppMessageKind::Notify:
      // A second copy was started: bring this one back to the front instead.
      if (mApp.Window().Display()) {
        if (mApp.Window().Display()->IsMinimised()) mApp.Window().Display()->Restore();
        mApp.Window().Display()->Raise();
      }
      return;
    case AppMessageKind::Move:
      // The window side, for a playback too: a new window goes to its place once it is framed.
      mApp.Placement().SettlePlacement();
      break;
    case AppMessageKind::Activate:
      // A playback takes the activation from the recording.
      if (!demo.Playback()) mAppActive = message.Flag;
      break;
    default: break;
  }
  // Whatever becomes of it, the player is there (a playback's watcher too).
  if (IsInput(message.Kind)) mApp.ScreenSaver().NoteInput(mApp.Clock().Now());
  if (mApp.Lifecycle().ScreensaverMode() && mApp.mSaverFilter.Filter(message)) return;
  if (DeferDisabled) return;

  if (IsKeyMessage(message.Kind)) {
    const bool down = IsKeyDown(message.Kind);
    if (message.Key == VK_CONTROL) mCtrlDown = down;
    if (message.Key == VK_MENU) mAltDown = down;
    mApp.Debug().NoteRealKey(message.Key, down);
  }

  // Alt+F4 asks the window to close, as the desktop's close button does.
  if (message.Kind == AppMessageKind::SysKeyDown && message.Key == VK_F4) {
    OnWindowMessage({.Kind = AppMessageKind::Close});
    return;
  }

  // While a recording plays, the real keys control the playback and the debug keys.
  if (demo.Playback() && !demo.ControlDialog()) {
    if (message.Kind == AppMessageKind::Char) demo.HandlePlaybackChar(message.Key);
    if (IsKeyDown(message.Kind)) mApp.HandleDebugKey(message.Key);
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
      !mApp.Window().WindowModeImpossible() && !mApp.Window().FullscreenFailed()) {
    // Alt+Enter does not switch the display mode; it only lets go of the held keys.
    DebugOutput("We have an altenter\n");
    if (queued) QueuedMessages.pop_back();
    ReleaseHeldKeys();
    return;
  }
  if (message.Kind == AppMessageKind::Close) mApp.OnCloseRequested();
}

bool AppMessages::HandleDeferredMessage(bool onlyOne) {
  DemoRecorder& demo = mApp.Demo();
  while (!QueuedMessages.empty()) {
    const AppMessage message = QueuedMessages.front();
    QueuedMessages.pop_front();
    // During playback the recorded input stands in for the real one; only a close still counts,
    // and the playback's own dialog hears the real input while it is open.
    if (!demo.Playback() || (demo.ControlDialog() && IsInput(message.Kind))) HandleMessage(message);
    if (message.Kind == AppMessageKind::Close) {
      demo.NoteWindowClosed();
      mApp.BeginShutdown();
    }
    if (onlyOne) break;
  }
  return !QueuedMessages.empty();
}

// A recording notes each input where it reaches the game, so that a playback, which hands the
// recorded input to the same calls, reproduces exactly what the game saw.
void AppMessages::HandleMessage(const AppMessage& message) {
  DemoRecorder& demo = mApp.Demo();
  const bool recording = demo.Recording() && !mApp.Lifecycle().ShuttingDown();
  switch (message.Kind) {
    case AppMessageKind::Move:
      // The window's outer corner is kept, as the placement takes it. Where the window is now,
      // not where the message says: a move the game made itself may follow a queued one unreported.
      if (mApp.Window().WindowedWanted() && mApp.Window().Display() &&
          !mApp.Window().Display()->IsMinimised()) {
        const Moss::Display::FrameBorders frame = mApp.Window().Display()->WindowFrame();
        int x = message.X, y = message.Y;
        if (mApp.Window().Display()->IsOpen()) mApp.Window().Display()->GetPosition(x, y);
        mApp.Placement().SetPreferredCorner(x - frame.left, y - frame.top);
      }
      break;
    case AppMessageKind::Size:
      if (mApp.Lifecycle().ShuttingDown()) break;
      if (recording) demo.RecordMinimized(message.Flag);
      ApplyMinimised(message.Flag);
      break;
    case AppMessageKind::Activate:
      if (recording) demo.RecordActivation(mAppActive);
      ApplyActivation();
      break;
    case AppMessageKind::KeyDown:
    case AppMessageKind::SysKeyDown:
      mLastInputTime = LastTimerTick;
      if (message.Key == 'D' && mApp.WidgetsCtrlAltDown()) mApp.Debug().ToggleDebugKeys();
      if (mApp.Debug().DebugKeysOn() && mApp.HandleDebugKey(message.Key)) break;
      if (recording) demo.RecordKey(DemoCommand::KeyDown, message.Key);
      mApp.WidgetsKeyDown(message.Key);
      break;
    case AppMessageKind::KeyUp:
    case AppMessageKind::SysKeyUp:
      mLastInputTime = LastTimerTick;
      if (recording) demo.RecordKey(DemoCommand::KeyUp, message.Key);
      mApp.WidgetsKeyUp(message.Key);
      break;
    case AppMessageKind::Char:
      mLastInputTime = LastTimerTick;
      if (recording) demo.RecordKey(DemoCommand::KeyChar, message.Key);
      mApp.WidgetsKeyChar(message.Key);
      break;
    case AppMessageKind::Timer:
      if (mApp.Lifecycle().HiddenForQuit() || !mApp.Lifecycle().InMainLoop()) break;
      LastTimerTick = mApp.Clock().Now();
      CheckMouseInWindow();
      break;
    case AppMessageKind::MouseMove:
    case AppMessageKind::ButtonDown:
    case AppMessageKind::ButtonUp: {
      if (mApp.Lifecycle().HiddenForQuit()) break;
      AppMessage mouse = message;
      if (recording) RecordMouseMessage(mouse);
      mLastInputTime = LastTimerTick;
      mApp.WidgetsMouseMove(mouse.X, mouse.Y);
      if (!mMouseInWindow) {
        if (recording) demo.WriteLong(DemoCommand::MouseEnter);
        mMouseInWindow = true;
        mApp.Cursors().ApplyCursor();
      }
      HandleButton(mouse);
      break;
    }
    case AppMessageKind::MouseWheel:
      if (recording) demo.RecordWheel(message.Delta);
      mApp.WidgetsMouseWheel(message.Delta);
      break;
    default: break;
  }
}

void AppMessages::PlayActivation(bool active) {
  mAppActive = active;
  ApplyActivation();
}

void AppMessages::ApplyActivation() {
  if (mApp.Lifecycle().HiddenForQuit() || mApp.Lifecycle().ShuttingDown()) return;
  UpdateFocusState();
  if (mAppActive && !mApp.Window().WindowedWanted()) mApp.RepaintEverything();
}

void AppMessages::ApplyMinimised(bool minimised) {
  if (mApp.Lifecycle().ShuttingDown()) return;
  if (minimised != mMinimised) {
    mMinimised = minimised;
    if (mMinimised) {
      if (mApp.Sound().MuteWhenInactive()) mApp.Mute(true);
    } else {
      if (mApp.Sound().MuteWhenInactive()) mApp.Unmute(true);
      mApp.RepaintEverything();
    }
  }
  UpdateFocusState();
}

void AppMessages::RecordMouseMessage(AppMessage& message) {
  // The recording keeps 12-bit positions: a captured drag past the edge stops at the edge.
  message.X = std::clamp(message.X, 0, std::max(mApp.Window().Width() - 1, 0));
  message.Y = std::clamp(message.Y, 0, std::max(mApp.Window().Height() - 1, 0));
  mApp.Demo().RecordMouseAt(message.X, message.Y);
}

void AppMessages::HandleButton(const AppMessage& message) {
  // Widget-side button numbers: 1 left, -1 right, 3 middle; a double click counts twice.
  static constexpr int kButtonCode[4] = {0, 1, -1, 3};
  static constexpr int kHeldMask[4] = {0, 1, 2, 4};
  if (message.Button < 1 || message.Button > 3) return;
  const bool recording = mApp.Demo().Recording() && !mApp.Lifecycle().ShuttingDown();
  if (message.Kind == AppMessageKind::ButtonDown) {
    // The middle button has no double click.
    const int code = message.Button == 3 ? 3 : kButtonCode[message.Button] * message.Clicks;
    if (recording) mApp.Demo().RecordButton(true, code);
    if (mApp.Window().Display()) mApp.Window().Display()->SetMouseCapture(true);
    mApp.WidgetsMouseDown(message.X, message.Y, code);
  } else if (message.Kind == AppMessageKind::ButtonUp) {
    if (recording) mApp.Demo().RecordButton(false, kButtonCode[message.Button]);
    // Only the last held button's release lets the pointer go.
    if ((mApp.WidgetsHeldButtons() & ~kHeldMask[message.Button]) == 0 && mApp.Window().Display()) {
      mApp.Window().Display()->SetMouseCapture(false);
    }
    mApp.WidgetsMouseUp(message.X, message.Y, kButtonCode[message.Button]);
  }
}

void AppMessages::CheckMouseInWindow() {
  if (!mApp.Window().Display()) return;
  int x = 0, y = 0;
  bool inside = mApp.Window().Display()->GetMousePosition(x, y);
  inside = inside && x >= 0 && y >= 0 && x < mApp.Window().Width() && y < mApp.Window().Height();
  if (inside == mMouseInWindow) return;
  DemoRecorder& demo = mApp.Demo();
  if (demo.Recording() && !mApp.Lifecycle().ShuttingDown()) {
    demo.WriteLong(inside ? DemoCommand::MouseEnter : DemoCommand::MouseLeave);
    // A playback leaves at the last recorded position, so the widgets are told that one.
    x = demo.MouseX();
    y = demo.MouseY();
  }
  if (!inside) mApp.WidgetsMouseExit(x, y);
  mMouseInWindow = inside;
  mApp.Cursors().ApplyCursor();
}

void AppMessages::UpdateFocusState() {
  const bool wanted = mAppActive && !mMinimised;
  if (wanted == mAppHasFocus) return;
  mAppHasFocus = wanted;
  if (wanted) {
    if (mApp.Sound().MuteWhenInactive()) mApp.Unmute(true);
    mApp.WidgetsFocusGained();
    mApp.OnAppActivated();
  } else {
    if (mApp.Sound().MuteWhenInactive()) mApp.Mute(true);
    mApp.WidgetsFocusLost();
    mApp.OnAppDeactivated();
    if (mApp.Window().Display()) mApp.Window().Display()->SetMouseCapture(false);
    mApp.ReleaseMouseCapture();
  }
}

void AppMessages::NoteRestored() {
  if (!mMinimised) return;
  if (mApp.Sound().MuteWhenInactive()) mApp.Unmute(true);
  mMinimised = false;
  UpdateFocusState();
}

void AppMessages::PointerInWindow(bool inside) {
  mMouseInWindow = inside;
  mApp.Cursors().ApplyCursor();
}

void AppMessages::StartTimers(uint32_t now) {
  mLastInputTime = now;
  LastTimerTick = now;
}

void AppMessages::ReleaseHeldKeys() {
  mApp.ReleaseWidgetKeys();
  mCtrlDown = false;
  mAltDown = false;
}

}  // namespace Moss
