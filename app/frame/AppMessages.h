#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

#include "app/frame/AppMessage.h"

namespace Moss {

class MossAppBase;

// The window's messages and the focus. The window side queues every event as it arrives (a close
// waits for nothing behind it, timer messages do not pile up), and the main loop hands them to the
// widgets one per pump step, so input reaches the game at one defined point of the frame. The game
// has the focus while its window is active and not minimised; losing it mutes the game (when the
// sound says so) and lets go of the pointer.
class AppMessages {
 public:
  explicit AppMessages(MossAppBase& app) : mApp(app) {}
  AppMessages(const AppMessages&) = delete;
  AppMessages& operator=(const AppMessages&) = delete;

  // The window side: takes what the platform reports (window events, a second copy's
  // notification, the 10 ms timer) into the queue.
  void PollWindow();
  // Every event of the window arrives here first and is queued or handled at once.
  void OnWindowMessage(const AppMessage& message);
  // Hands the queued messages to the game, or only the first; true while more wait.
  bool HandleDeferredMessage(bool onlyOne);
  const std::deque<AppMessage>& Queued() const { return QueuedMessages; }
  // Drops what waits, unhandled.
  void DropQueued() { QueuedMessages.clear(); }

  void UpdateFocusState();
  // The handling of an activation (from the window, or as a playback recorded it) and of a
  // minimise or restore, shared by the window messages and a playback.
  void PlayActivation(bool active);
  void ApplyActivation();
  void ApplyMinimised(bool minimised);
  // The window came back from being minimised by a mode change.
  void NoteRestored();
  // The pointer went into or out of the window (a playback's recorded pointer too).
  void PointerInWindow(bool inside);
  void ReleaseHeldKeys();
  // Around a system box in full screen: the window's input is held back from the game.
  void HoldInputBack(bool held) { DeferDisabled = held; }
  // The main loop starts: the input and timer clocks start from now.
  void StartTimers(uint32_t now);

  bool AppActive() const { return mAppActive; }
  bool Minimised() const { return mMinimised; }
  bool AppHasFocus() const { return mAppHasFocus; }
  bool MouseInWindow() const { return mMouseInWindow; }
  bool CtrlDown() const { return mCtrlDown; }
  bool AltDown() const { return mAltDown; }
  bool InputHeldBack() const { return DeferDisabled; }
  // When the game last heard a key or a button, on the timer's clock.
  uint32_t LastInputTime() const { return mLastInputTime; }

 private:
  void HandleMessage(const AppMessage& message);
  void HandleButton(const AppMessage& message);
  void CheckMouseInWindow();
  // Where a recording notes a mouse message: a position outside the window is moved to its edge,
  // for the game and the recording alike.
  void RecordMouseMessage(AppMessage& message);

  MossAppBase& mApp;
  std::deque<AppMessage> QueuedMessages;
  bool mAppActive = true;
  bool mMinimised = false;
  bool mAppHasFocus = true;
  bool mMouseInWindow = false;
  bool mCtrlDown = false;
  bool mAltDown = false;
  bool DeferDisabled = false;
  uint32_t LastTimerTick = 0;
  uint32_t mLastInputTime = 0;
  uint32_t LastTimerQueued = 0;
};

}  // namespace Moss
