#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/frame/DemoFile.h"
#include "app/frame/PlaybackSteering.h"
#include "app/frame/Settings.h"
#include "framework/AtomicFile.h"
#include "framework/Buffer.h"

namespace Moss {

class MossAppBase;
class Widget;

// The commands of a recording, by their numbers in the stream. A command is a header (4 bits: the
// updates since the previous one; 1 bit: short or long; the number in 1 or 5 bits) and a payload.
enum class DemoShortCommand : uint8_t {
  MouseMove = 0,    // dx, dy: 6 bits signed each
  MouseButton = 1,  // down: 1 bit; button code: 3 bits signed
};
enum class DemoCommand : uint8_t {
  PointerAt = 0,   // x, y: 12 bits each
  Activation = 1,  // active: 1 bit
  Minimized = 2,   // one byte, 1 = minimised
  KeyDown = 3,     // key code: 8 bits
  KeyUp = 4,       // key code: 8 bits
  KeyChar = 5,     // character: 8 bits
  CloseWindow = 6,
  MouseEnter = 7,
  MouseLeave = 8,
  LoadingDone = 9,     // the loading thread was handed over before this update
  RegistryRead = 11,   // found: 1 bit; when found: type, length (4 bytes each), the bytes
  RegistryWrite = 12,  // success: 1 bit
  FileRead = 15,       // found: 1 bit; when found: length (4 bytes), the bytes
  WebResult = 17,      // never written by this game; played as nothing
  Exchange = 18,       // length (4 bytes), the bytes
  MouseWheel = 21,     // steps: 8 bits signed
  VideoMode = 23,      // windowed flag byte, refresh-rate byte
  Wait = 31,           // 15 updates without a command
};

// Records a run of the program into a demo file, or plays one back: the input that reached the
// game with the update at which it did, and the answers of the reads that may differ between runs
// (settings, files, synchronised values). The application base owns it and calls it at fixed points
// of its frame clock, message handling, display and start-up; while playing, the recorded commands
// stand in for the real input and the reads are answered from the stream.
class DemoRecorder {
 public:
  explicit DemoRecorder(MossAppBase& app);
  DemoRecorder(const DemoRecorder&) = delete;
  DemoRecorder& operator=(const DemoRecorder&) = delete;

  // ---- The file ----
  // Loads FilePath; false with the text for the fatal box.
  bool ReadDemoFile(std::string& error);
  // Writes the recording (only while recording) through a temporary name.
  void WriteDemoFile();

  // ---- Recording ----
  // Starts a command: the waits and the update delta.
  void WriteDemoClock();
  void WriteLong(DemoCommand command);
  // A mouse message at (x, y), already inside the window: a short move or a pointer jump. Every
  // mouse message writes one, even to the same point, because the widgets see every move.
  void RecordMouseAt(int x, int y);
  void RecordButton(bool down, int code);
  void RecordKey(DemoCommand command, int key);
  void RecordActivation(bool active);
  void RecordMinimized(bool minimised);
  void RecordWheel(int steps);
  void RecordVideoMode(bool windowed, int refreshRate);

  // ---- Playback ----
  // Reads the next header when one is due; whether the command read ahead is due now.
  bool BeginDemoCommand();
  void PlayDemoCommands();
  // Right after the window is built: the recording's first video mode.
  void ReadFirstVideoMode();
  // Whether the frame clock may run an update now.
  bool UpdateMayRun() const;
  // The frame clock runs updates back to back while this holds.
  bool Jumping() const;

  // ---- Reads that take part (recorded, or answered from the stream) ----
  std::optional<std::string> RegistryRead(std::optional<std::string> stored);
  bool RegistryWrite(const std::function<bool()>& write);
  // The whole file, at most maxBytes + 1 of it; recorded unless bypass.
  ReadFileResult ReadFileToBuffer(const std::string& path, size_t maxBytes,
                                  std::vector<uint8_t>& bytes, bool bypass,
                                  Links links = Links::kFollow);
  void DemoExchangeBytes(std::vector<uint8_t>& bytes);
  void DemoExchangeText(std::string& text);
  void DemoExchangeFlag(bool& flag);
  // The settings store's seam: every read and write goes through the two operations above.
  SettingsTap& Tap() { return mTap; }

  // ---- Playback control (the real keys while a recording plays) ----
  void HandlePlaybackChar(int character);
  void ToggleDemoSound();
  // "1:30" or "90": the seconds of playing time left to jump to; false for anything else.
  static bool ParseJumpTime(const std::string& text, int* seconds);
  // Sets the jump target to a marker's update, when it is still ahead.
  void JumpToMarker(int updateCount);
  // Sets the jump target from the playing time left, in seconds.
  void JumpToTimeLeft(int seconds);
  // The speeds the keys + and - move between: ten steps up from 1, six down. One more down and an
  // update would stand for more than the 200 ms the frame clock carries over: the game would stop.
  static constexpr double kMinPlaybackSpeed = 1.0 / 16.0;
  static constexpr double kMaxPlaybackSpeed = 64.0;
  // Playing time left as "%02d:%02d:%02d".
  std::string TimeLeftText() const;
  // The jump target, the fast forward, the single step and the pause.
  PlaybackSteering& Steering() { return mSteering; }
  const PlaybackSteering& Steering() const { return mSteering; }

  // The dialogs of the control keys J and L, made by whoever offers them (none offered: the keys
  // do nothing). While one is open (ControlDialog), the recorded run stands still and the real
  // input goes to the dialog alone; it hands the focus back to the widget that had it when it goes.
  void OfferControlDialogs(std::function<void()> showJumpToTime,
                           std::function<void()> showMarkerList);
  void ShowJumpToTime();
  void ShowMarkerList();
  Widget* ControlDialog() const { return mControlDialog; }
  void TakeControl(Widget* dialog, Widget* focusBefore);
  // The dialog has gone: the widget that had the focus before it (may be null).
  Widget* GiveControlBack();

  // The crash reporter's road: the recording so far goes to its file, then neither mode is on.
  void WriteRunningRecording();

  // ---- The mode, chosen by the command line ----
  bool Recording() const { return mRecording; }
  bool Playback() const { return mPlayback; }
  // Records the run into FilePath, written at the end.
  void UseRecording();
  // Plays FilePath back; start-up reads it.
  void UsePlayback();
  // From here the run is an ordinary one: neither recorded nor played back.
  void EndMode() {
    mRecording = false;
    mPlayback = false;
  }
  // What numbered recordings' names start with.
  const std::string& Prefix() const { return mPrefix; }
  const std::string& FilePath() const { return mFilePath; }
  void SetFilePath(std::string path) { mFilePath = std::move(path); }
  // Plays a recording already in memory from its start, as if read from a file.
  void PlayRecording(std::vector<uint8_t> stream, int updateTotal = 0,
                     std::vector<DemoMarker> markers = {});

  // ---- What the recording holds, and where the playback stands ----
  // The commands recorded so far, or the ones played.
  const Buffer& Stream() const { return mStream; }
  // The recording's length in updates: the played file's, or the recorded run's once written.
  int UpdateTotal() const { return mUpdateTotal; }
  const std::vector<DemoMarker>& Markers() const { return mMarkers; }
  // The recording's loading hand-over has been played.
  bool LoadingReached() const { return mLoadingReached; }
  // The recorded pointer, where the recording last had it.
  int MouseX() const { return mMouseX; }
  int MouseY() const { return mMouseY; }
  // The real window was closed: from then on nothing more is read from the stream.
  void NoteWindowClosed() { mPlaybackClosed = true; }
  // The stream went out of step: nothing more plays.
  bool StreamBroken() const { return mStreamBroken; }
  // The playback's sound is off (key S).
  bool Silenced() const { return mSilenced; }

 private:
  class SettingsAnswers final : public SettingsTap {
   public:
    explicit SettingsAnswers(DemoRecorder& owner) : mOwner(owner) {}
    std::optional<std::string> Read(const std::string&,
                                    std::optional<std::string> stored) override {
      return mOwner.RegistryRead(std::move(stored));
    }
    bool Write(const std::string&, const std::function<bool()>& write) override {
      return mOwner.RegistryWrite(write);
    }

   private:
    DemoRecorder& mOwner;
  };

  // The stream from its start: the next header is read when the command is asked for.
  void StartStream(std::vector<uint8_t> stream, int updateTotal, std::vector<DemoMarker> markers);
  void JumpToUpdatesBeforeEnd(long long updates);
  void PlayCommand();
  // Playback's reads: the next command must be the answer; false when the stream cannot give it.
  bool TakeAnswer(DemoCommand expected);
  void SkipAnswerPayload(DemoCommand command);
  void BreakStream(const std::string& why);
  bool Answering() const { return mPlayback && !mPlaybackClosed && !mStreamBroken; }

  MossAppBase& mApp;
  bool mRecording = false;
  bool mPlayback = false;
  std::string mPrefix = "mossapp";
  std::string mFilePath = "mossapp.dmo";

  // The stream and the command read ahead of its update.
  Buffer mStream;
  int mUpdateTotal = 0;
  int mLastCommandUpdate = 0;
  bool mCommandDue = true;
  bool mShortCommand = false;
  int mCommandNumber = 0;
  bool mLoadingReached = false;
  int mMouseX = 0;
  int mMouseY = 0;
  std::vector<DemoMarker> mMarkers;
  bool mPlaybackClosed = false;
  bool mStreamBroken = false;

  PlaybackSteering mSteering;
  std::function<void()> mShowJumpToTime;
  std::function<void()> mShowMarkerList;
  Widget* mControlDialog = nullptr;
  Widget* mFocusBeforeControl = nullptr;

  bool mSilenced = false;
  // The player's volumes while a playback is silenced.
  double mKeptMusicVolume = 0.0;
  double mKeptSfxVolume = 0.0;
  SettingsAnswers mTap{*this};
  bool mUnknownCommandNoted = false;  // the log says once that such commands were passed over
};

}  // namespace Moss
