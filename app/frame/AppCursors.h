#pragma once
#include <atomic>
#include <thread>

#include "app/frame/OpenHandCursor.h"
#include "app/frame/PlaybackCursor.h"
#include "framework/Display.h"

namespace Moss {

class Image;
class MossAppBase;

// The selectable cursors. Other numbers show the arrow.
enum class CursorKind : int {
  Arrow = 0,
  PointingHand = 1,
  OpenHand = 2,
  TextBeam = 3,
  NoEntry = 4,
  Move = 5,
  SizeNeSw = 6,
  SizeNS = 7,
  SizeNwSe = 8,
  SizeWE = 9,
  Wait = 10,
  None = 11,
  PictureOnly = 12,  // no system cursor; its picture shows even without image cursors
};
inline constexpr int kCursorKinds = 13;

// The cursor over the window: the kind the game asks for, shown as the system's shape or, with
// image cursors on, as the game's picture for that kind (a colour cursor the system moves, so it
// stays smooth). Outside the window, and once the game hides to quit, the plain arrow. While a
// recording plays its cursor is drawn into the frame and the real pointer shows that it does
// nothing. A choice made on another thread is shown by the main thread at its next update.
class AppCursors {
 public:
  explicit AppCursors(MossAppBase& app) : mApp(app) {}
  AppCursors(const AppCursors&) = delete;
  AppCursors& operator=(const AppCursors&) = delete;
  ~AppCursors() { StopCursorThread(); }

  void UseCursorKind(CursorKind kind);
  CursorKind CurrentCursor() const { return mCurrentCursor; }
  // The cursors of the game's own beside the system's: the open hand, from "data/copenhand".
  void CreateDefaultCursors();
  void SetImageCursors(bool on);
  bool ImageCursors() const { return mImageCursors; }
  void SetCursorPicture(CursorKind kind, Image* picture);
  Image* CursorPicture(CursorKind kind) const;
  // The pictures are about to go: no kind shows one any more (nothing is shown afresh).
  void ForgetCursorPictures();
  // Shows what the choice, the pointer and the window say now.
  void ApplyCursor();
  // From the update: a choice another thread made is shown now.
  void ApplyIfStale();

  // While a recording plays: the recorded cursor's picture where the recorded game had one.
  const Image* PlaybackCursorPicture() const;
  PlaybackCursor& Playback() { return mPlaybackCursor; }

  // The cursor thread runs from the start of the run to the shut-down.
  void LaunchCursorThread();
  void StopCursorThread();
  bool CursorThreadAlive() const { return mCursorThreadAlive; }

 private:
  void ShowSystemCursor(SystemCursor cursor);

  MossAppBase& mApp;
  CursorKind mCurrentCursor = CursorKind::Arrow;
  Image* CursorPictures[kCursorKinds] = {};
  bool mImageCursors = false;
  const Image* mShownCursorPicture = nullptr;
  std::atomic<bool> mCursorStale{false};
  OpenHandCursor mOpenHand;
  PlaybackCursor mPlaybackCursor;
  std::atomic<bool> mCursorThreadAlive{false};
  std::atomic<bool> mStopCursorThread{false};
  std::thread mCursorThread;
};

}  // namespace Moss
