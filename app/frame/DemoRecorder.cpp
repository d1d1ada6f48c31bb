/*
 * Records a run's input and the answers to its reads as one stream of bits, and plays such a
 * stream back. A command is a 4-bit count of updates since the last one, a bit for short or long,
 * a number of 1 or 5 bits, and its payload. In playback PlayDemoCommands feeds input to the app
 * when the update counter reaches it, while the read methods fetch their own answers through
 * TakeAnswer at the moment the game asks. The game must therefore make the same reads in the same
 * updates and order as when recorded; otherwise BreakStream ends the playback.
 */
#include "app/frame/DemoRecorder.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "app/frame/AppClock.h"
#include "app/frame/MossAppBase.h"
#include "framework/Log.h"

namespace Moss {

namespace {

// The largest value the 4-bit update count can hold. As all four bits are then set, it must change
// together with that width.
constexpr int kMaxDelta = 15;
// Every command is at least this long (a long header, or a short one with its payload); fewer bits
// at the end of a loaded stream are the padding of its last byte.
constexpr size_t kMinCommandBits = 10;
// Registry values are kept as text.
constexpr uint32_t kTextValueType = 1;

}  // namespace

DemoRecorder::DemoRecorder(MossAppBase& app) : mApp(app) {}

// ---- The file
// ------------------------------------------------------------------------------------

bool DemoRecorder::ReadDemoFile(std::string& error) {
  std::vector<uint8_t> bytes;
  // A file that is too long or cannot be read gets the same message as a missing one.
  if (ReadFileLimited(mFilePath, kDemoMaxFileBytes, bytes) != ReadFileResult::kRead) {
    error = "Demo file not found: " + mFilePath;
    return false;
  }
  DemoFileContents contents;
  if (!ParseDemoFile(bytes, mApp.Identity().ProductVersion, contents, error)) {
    LogLine("demo: " + mFilePath + " refused: " + error);
    return false;
  }
  // The replay needs the random seed of the recorded run, or the game would soon differ from its
  // recorded input. The mode itself is not switched here; UsePlayback does that.
  mApp.Lifecycle().SetRandomSeed(contents.Seed);
  StartStream(std::move(contents.Stream), contents.UpdateTotal, std::move(contents.Markers));
  return true;
}

void DemoRecorder::StartStream(std::vector<uint8_t> stream, int updateTotal,
                               std::vector<DemoMarker> markers) {
  mMarkers = std::move(markers);
  mUpdateTotal = updateTotal;
  mStream = Buffer(std::move(stream));
  mLastCommandUpdate = 0;
  // True means that the next header has not been read yet; false, that mShortCommand and
  // mCommandNumber hold a header still waiting for its update.
  mCommandDue = true;
}

void DemoRecorder::UseRecording() {
  mRecording = true;
  mPlayback = false;
}

void DemoRecorder::UsePlayback() {
  mPlayback = true;
  mRecording = false;
}

void DemoRecorder::PlayRecording(std::vector<uint8_t> stream, int updateTotal,
                                 std::vector<DemoMarker> markers) {
  UsePlayback();
  StartStream(std::move(stream), updateTotal, std::move(markers));
}

void DemoRecorder::WriteDemoFile() {
  if (!mRecording) return;
  mUpdateTotal = mApp.Frame().Updates();
  DemoFileContents contents;
  contents.Seed = mApp.Lifecycle().RandomSeed();
  contents.ProductVersion = mApp.Identity().ProductVersion;
  contents.UpdateTotal = mUpdateTotal;
  contents.Stream = mStream.Bytes();
  // A recording that cannot be written is lost without a box: the game is ending anyway.
  if (!WriteFileAtomically(mFilePath, FormatDemoFile(contents))) {
    LogLine("demo: the recording could not be written to " + mFilePath);
  }
}

void DemoRecorder::WriteRunningRecording() {
  if (mRecording) {
    WriteLong(DemoCommand::Wait);  // the run reaches the update it failed in
    WriteDemoFile();
  }
  EndMode();
}

// ---- mRecording
// -----------------------------------------------------------------------------------

void DemoRecorder::WriteDemoClock() {
  // A gap too long for four bits is bridged with Wait commands. After 40 updates two Waits of 15
  // are written, and the last 10 go into the command's own header; a gap of exactly 15 needs no
  // Wait.
  while (mApp.Frame().Updates() - mLastCommandUpdate > kMaxDelta) {
    mStream.WriteBits(kMaxDelta, 4);
    mStream.WriteBit(false);
    mStream.WriteBits(static_cast<uint32_t>(DemoCommand::Wait), 5);
    mLastCommandUpdate += kMaxDelta;
  }
  // Only the count is written here. The caller must follow it at once with the short or long bit,
  // the number and the payload, or the reader falls out of step. Several commands in one update
  // have a count of 0.
  mStream.WriteBits(static_cast<uint32_t>(mApp.Frame().Updates() - mLastCommandUpdate), 4);
  mLastCommandUpdate = mApp.Frame().Updates();
}

void DemoRecorder::WriteLong(DemoCommand command) {
  WriteDemoClock();
  mStream.WriteBit(false);
  mStream.WriteBits(static_cast<uint32_t>(command), 5);
}

void DemoRecorder::RecordMouseAt(int x, int y) {
  const int dx = x - mMouseX;
  const int dy = y - mMouseY;
  WriteDemoClock();
  // Small moves are kept as signed 6-bit offsets, larger ones as a 12-bit position: 18 bits
  // against 34 with the header. From (100, 100) to (120, 90) the offsets 20 and -10 fit; a step of
  // 32 either way takes the long form.
  if (dx > -32 && dx < 32 && dy > -32 && dy < 32) {
    mStream.WriteBit(true);
    mStream.WriteBits(static_cast<uint32_t>(DemoShortCommand::MouseMove), 1);
    mStream.WriteBits(static_cast<uint32_t>(dx), 6);
    mStream.WriteBits(static_cast<uint32_t>(dy), 6);
  } else {
    mStream.WriteBit(false);
    mStream.WriteBits(static_cast<uint32_t>(DemoCommand::PointerAt), 5);
    mStream.WriteBits(static_cast<uint32_t>(x), 12);
    mStream.WriteBits(static_cast<uint32_t>(y), 12);
  }
  // Playback adds the offsets to the same two fields, so they must follow each recorded move, in
  // the long form too.
  mMouseX = x;
  mMouseY = y;
}

// The position is not recorded: playback presses at the last mouse position, so a move to the
// place has to be recorded first. The code is read back as a signed 3-bit number, which holds -4
// to 3.
void DemoRecorder::RecordButton(bool down, int code) {
  WriteDemoClock();
  mStream.WriteBit(true);
  mStream.WriteBits(static_cast<uint32_t>(DemoShortCommand::MouseButton), 1);
  mStream.WriteBit(down);
  mStream.WriteBits(static_cast<uint32_t>(code), 3);
}

void DemoRecorder::RecordKey(DemoCommand command, int key) {
  WriteLong(command);
  mStream.WriteByte(static_cast<uint8_t>(key));
}

void DemoRecorder::RecordActivation(bool active) {
  WriteLong(DemoCommand::Activation);
  mStream.WriteBit(active);
}

void DemoRecorder::RecordMinimized(bool minimised) {
  WriteLong(DemoCommand::Minimized);
  mStream.WriteByte(minimised ? 1 : 0);
}

void DemoRecorder::RecordWheel(int steps) {
  WriteLong(DemoCommand::MouseWheel);
  // Playback reads a signed byte; without the clamp 130 steps would come back as -126.
  mStream.WriteByte(static_cast<uint8_t>(std::clamp(steps, -128, 127)));
}

void DemoRecorder::RecordVideoMode(bool windowed, int refreshRate) {
  WriteLong(DemoCommand::VideoMode);
  mStream.WriteByte(windowed ? 1 : 0);
  // A rate above 255 is kept as 255. A rate of 0 tells playback to leave the refresh rate alone.
  mStream.WriteByte(static_cast<uint8_t>(std::clamp(refreshRate, 0, 255)));
}

// ---- mPlayback
// ------------------------------------------------------------------------------------

bool DemoRecorder::BeginDemoCommand() {
  // A header is read once and then kept until its update comes, however often this is called. The
  // payload stays unread, for whoever carries the command out.
  if (mCommandDue) {
    mLastCommandUpdate += static_cast<int>(mStream.ReadUBits(4));
    mShortCommand = mStream.ReadBit();
    mCommandNumber = static_cast<int>(mStream.ReadUBits(mShortCommand ? 1 : 5));
    mCommandDue = false;
  }
  return mApp.Frame().Updates() == mLastCommandUpdate;
}

void DemoRecorder::PlayDemoCommands() {
  // Behind the watcher's dialog the recorded input waits: the dialog would take it.
  if (!mPlayback || mStreamBroken || mControlDialog) return;
  // A header already read plays even when it ends exactly at the end of the stream.
  while (!mApp.Lifecycle().ShuttingDown() && mApp.Frame().Updates() == mLastCommandUpdate &&
         (!mCommandDue || mStream.BitsLeft() >= kMinCommandBits)) {
    // If the next header has a count of 3, its command belongs three updates ahead: this returns
    // false, the loop ends, and the header waits until the counter gets there.
    if (!BeginDemoCommand()) break;
    // Set before the command is played, because a handler may make the game read something, and
    // TakeAnswer must then fetch a new header instead of taking this one again.
    mCommandDue = true;
    PlayCommand();
  }
}

bool DemoRecorder::UpdateMayRun() const {
  if (mStreamBroken) return false;
  // While the counter equals the last command's update, more commands for this update may follow,
  // so the update waits until a later header has been read. It also waits while the game's loading
  // and the recorded loading do not agree: whichever finishes first is held for the other. After
  // the last command no further update runs.
  return mApp.Loading().LoadingHandedOver() == mLoadingReached &&
         mApp.Frame().Updates() != mLastCommandUpdate;
}

bool DemoRecorder::Jumping() const {
  return mPlayback && (mApp.Frame().Updates() < mSteering.JumpTarget() || mSteering.FastForward());
}

void DemoRecorder::PlayCommand() {
  MossAppBase& app = mApp;
  if (mShortCommand) {
    if (mCommandNumber == static_cast<int>(DemoShortCommand::MouseMove)) {
      mMouseX += mStream.ReadSBits(6);
      mMouseY += mStream.ReadSBits(6);
      // Both offsets are read before the handler is called, since the handler may take answers
      // from the same stream.
      app.WidgetsMouseMove(mMouseX, mMouseY);
    } else {
      const bool down = mStream.ReadBit();
      const int code = mStream.ReadSBits(3);
      if (down) {
        app.WidgetsMouseDown(mMouseX, mMouseY, code);
      } else {
        app.WidgetsMouseUp(mMouseX, mMouseY, code);
      }
    }
    return;
  }
  switch (static_cast<DemoCommand>(mCommandNumber)) {
    case DemoCommand::PointerAt:
      mMouseX = static_cast<int>(mStream.ReadUBits(12));
      mMouseY = static_cast<int>(mStream.ReadUBits(12));
      app.WidgetsMouseMove(mMouseX, mMouseY);
      return;
    case DemoCommand::Activation: app.Messages().PlayActivation(mStream.ReadBit()); return;
    case DemoCommand::Minimized: app.Messages().ApplyMinimised(mStream.ReadByte() == 1); return;
    case DemoCommand::KeyDown: app.WidgetsKeyDown(mStream.ReadByte()); return;
    case DemoCommand::KeyUp: app.WidgetsKeyUp(mStream.ReadByte()); return;
    case DemoCommand::KeyChar: app.WidgetsKeyChar(mStream.ReadByte()); return;
    case DemoCommand::CloseWindow: app.BeginShutdown(); return;
    case DemoCommand::MouseEnter: app.Messages().PointerInWindow(true); return;
    case DemoCommand::MouseLeave:
      app.WidgetsMouseExit(mMouseX, mMouseY);
      app.Messages().PointerInWindow(false);
      return;
    // Nothing is passed to the app: the flag only lets UpdateMayRun compare this point with the
    // game's own loading.
    case DemoCommand::LoadingDone: mLoadingReached = true; return;
    case DemoCommand::MouseWheel: app.WidgetsMouseWheel(mStream.ReadSBits(8)); return;
    case DemoCommand::VideoMode: {
      app.Window().SetWindowedWanted(mStream.ReadByte() != 0);
      const int rate = mStream.ReadByte();
      if (rate > 0) app.Window().UseRecordedRefreshRate(rate);
      return;
    }
    case DemoCommand::WebResult:
    case DemoCommand::Wait: return;
    case DemoCommand::RegistryRead:
    case DemoCommand::RegistryWrite:
    case DemoCommand::FileRead:
    case DemoCommand::Exchange:
      // An answer nobody asked for: the run no longer replays as it was recorded.
      SkipAnswerPayload(static_cast<DemoCommand>(mCommandNumber));
      BreakStream("an answer to a read came where no read was made");
      return;
  }
  // Numbers this game never writes carry no payload, so the stream stays in step: passed over.
  if (!mUnknownCommandNoted) {
    mUnknownCommandNoted = true;
    LogLine("demo: command " + std::to_string(mCommandNumber) +
            " is not one of this game's; such commands are passed over");
  }
}

// The layouts must match what RegistryRead, RegistryWrite, ReadFileToBuffer and DemoExchangeBytes
// write while recording; a change there needs the same change here.
void DemoRecorder::SkipAnswerPayload(DemoCommand command) {
  switch (command) {
    case DemoCommand::RegistryRead:
      if (mStream.ReadBit()) {
        mStream.ReadLong();
        mStream.ReadBytes(mStream.ReadLong());
      }
      return;
    case DemoCommand::RegistryWrite: mStream.ReadBit(); return;
    case DemoCommand::FileRead:
      if (mStream.ReadBit()) mStream.ReadBytes(mStream.ReadLong());
      return;
    case DemoCommand::Exchange: mStream.ReadBytes(mStream.ReadLong()); return;
    default: return;
  }
}

void DemoRecorder::BreakStream(const std::string& why) {
  if (mStreamBroken) return;
  // Set before the message is shown, so commands and updates are already held back and a second
  // failure on the way returns at once. Only the first reason is logged.
  mStreamBroken = true;
  LogLine("demo: playback stops at update " + std::to_string(mApp.Frame().Updates()) + ": " + why);
  // The rest of the file cannot be read in step: the watcher is told, not left at a still picture.
  mApp.ShowFatalError(kDemoInvalidText);
}

// Takes the header of the answer the game is asking for and leaves the stream at its payload,
// which the caller must read in full. If the game reads at update 40 but the next command is a key
// press at 42, the runs have parted and playback breaks.
bool DemoRecorder::TakeAnswer(DemoCommand expected) {
  // The length is tested only when a header has still to be read; PlayDemoCommands may have read
  // this one while looking ahead.
  if (mCommandDue && mStream.BitsLeft() < kMinCommandBits) {
    BreakStream("the recording ends where the game reads");
    return false;
  }
  // The result is not used, as the test below compares the update together with the kind of
  // command.
  BeginDemoCommand();
  mCommandDue = true;
  if (mShortCommand || mCommandNumber != static_cast<int>(expected) ||
      mLastCommandUpdate != mApp.Frame().Updates()) {
    BreakStream("the game read where the recording holds another command");
    return false;
  }
  return true;
}

void DemoRecorder::ReadFirstVideoMode() {
  if (!Answering() || !TakeAnswer(DemoCommand::VideoMode)) return;
  mApp.Window().SetWindowedWanted(mStream.ReadByte() != 0);
  const int rate = mStream.ReadByte();
  if (rate > 0) mApp.Window().UseRecordedRefreshRate(rate);
}

// ---- Reads that take part
// ------------------------------------------------------------------------

std::optional<std::string> DemoRecorder::RegistryRead(std::optional<std::string> stored) {
  if (mPlayback) {
    // The order of these tests matters: TakeAnswer must pass the header before ReadBit can read
    // whether a value was there. The stored value is ignored in playback.
    if (!Answering() || !TakeAnswer(DemoCommand::RegistryRead) || !mStream.ReadBit()) {
      return std::nullopt;
    }
    mStream.ReadLong();  // the type: every value is text here
    const uint32_t length = mStream.ReadLong();
    const std::vector<uint8_t> bytes = mStream.ReadBytes(length);
    // Fewer bytes than announced means the stream ended inside the value.
    if (bytes.size() != length) {
      BreakStream("a settings value runs past the end");
      return std::nullopt;
    }
    // The caller's buffer: a value never holds more than the settings file may.
    const size_t kept = std::min<size_t>(bytes.size(), kSettingsMaxValueBytes);
    return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kept));
  }
  if (mRecording) {
    WriteLong(DemoCommand::RegistryRead);
    // This bit keeps a missing value apart from one that is present but empty.
    mStream.WriteBit(stored.has_value());
    if (stored) {
      mStream.WriteLong(kTextValueType);
      mStream.WriteLong(static_cast<uint32_t>(stored->size()));
      mStream.WriteBytes({reinterpret_cast<const uint8_t*>(stored->data()), stored->size()});
    }
  }
  return stored;
}

bool DemoRecorder::RegistryWrite(const std::function<bool()>& write) {
  if (mPlayback) {
    // Nothing is written while a recording plays; once the window has closed, every write is fine.
    if (!Answering() || !TakeAnswer(DemoCommand::RegistryWrite)) return true;
    return mStream.ReadBit();
  }
  // The write comes first, because its result is what gets recorded.
  const bool done = write();
  if (mRecording) {
    WriteLong(DemoCommand::RegistryWrite);
    mStream.WriteBit(done);
  }
  return done;
}

ReadFileResult DemoRecorder::ReadFileToBuffer(const std::string& path, size_t maxBytes,
                                              std::vector<uint8_t>& bytes, bool bypass,
                                              Links links) {
  // A bypassed read goes to the disk and leaves the stream alone in both modes. The same read must
  // be bypassed when recording and when playing, or the answers shift by one.
  if (mPlayback && !bypass) {
    bytes.clear();
    if (!Answering() || !TakeAnswer(DemoCommand::FileRead) || !mStream.ReadBit()) {
      return ReadFileResult::kMissing;
    }
    const uint32_t length = mStream.ReadLong();
    bytes = mStream.ReadBytes(length);
    if (bytes.size() != length) {
      BreakStream("a file's bytes run past the end");
      bytes.clear();
      return ReadFileResult::kMissing;
    }
    if (bytes.size() > maxBytes + 1) bytes.resize(maxBytes + 1);  // still reads as too long
    return ReadFileResult::kRead;
  }
  const ReadFileResult result = ReadFileLimited(path, maxBytes, bytes, links);
  if (mRecording && !bypass) {
    WriteLong(DemoCommand::FileRead);
    // The reason for a failure is not kept: whatever it was, playback reports the file as missing.
    mStream.WriteBit(result == ReadFileResult::kRead);
    if (result == ReadFileResult::kRead) {
      mStream.WriteLong(static_cast<uint32_t>(bytes.size()));
      mStream.WriteBytes(bytes);
    }
  }
  return result;
}

// While recording, the bytes are written and left as they are; in playback the recorded ones
// replace them. In ordinary play, or when playback breaks here, the caller keeps its own value.
void DemoRecorder::DemoExchangeBytes(std::vector<uint8_t>& bytes) {
  if (mPlayback) {
    if (!Answering() || !TakeAnswer(DemoCommand::Exchange)) return;
    const uint32_t length = mStream.ReadLong();
    std::vector<uint8_t> recorded = mStream.ReadBytes(length);
    if (recorded.size() != length) {
      BreakStream("a synchronised value runs past the end");
      return;
    }
    bytes = std::move(recorded);
    return;
  }
  if (!mRecording) return;
  WriteLong(DemoCommand::Exchange);
  mStream.WriteLong(static_cast<uint32_t>(bytes.size()));
  mStream.WriteBytes(bytes);
}

void DemoRecorder::DemoExchangeText(std::string& text) {
  Buffer packed;
  packed.WriteText(text);
  std::vector<uint8_t> bytes = packed.Bytes();
  DemoExchangeBytes(bytes);
  Buffer unpacked(std::move(bytes));
  text = unpacked.ReadText();
}

void DemoRecorder::DemoExchangeFlag(bool& flag) {
  std::vector<uint8_t> bytes{static_cast<uint8_t>(flag ? 1 : 0)};
  DemoExchangeBytes(bytes);
  // An empty recorded value counts as false, and a byte other than 0 as true.
  flag = !bytes.empty() && bytes[0] != 0;
}

// ---- mPlayback control
// ----------------------------------------------------------------------------

void DemoRecorder::HandlePlaybackChar(int character) {
  MossAppBase& app = mApp;
  const int period = app.Frame().UpdatePeriod() > 0 ? app.Frame().UpdatePeriod() : 10;
  // Turns milliseconds before the end into updates: with a period of 10 ms, 30000 ms is 3000
  // updates.
  const auto before = [&](int ms) { JumpToUpdatesBeforeEnd(ms / period); };
  // A step that would leave the speeds a watcher can use does nothing; past them the frame clock's
  // arithmetic would only run away.
  const auto scale = [&](double factor) {
    // The two factors undo each other, so one step up and one down lead back to the same speed,
    // apart from rounding.
    const double speed = app.Frame().SpeedMultiplier() * factor;
    if (speed >= kMinPlaybackSpeed && speed <= kMaxPlaybackSpeed)
      app.Frame().SetSpeedMultiplier(speed);
  };
  switch (character) {
    case '+': scale(1.5); return;
    case '-': scale(2.0 / 3.0); return;
    case '=': app.Frame().SetSpeedMultiplier(1.0); return;
    case '0': mSteering.JumpTo(mUpdateTotal); return;
    case '4': before(120000); return;
    case '5': before(90000); return;
    case '6': before(60000); return;
    case '7': before(30000); return;
    case '8': before(10000); return;
    case '9': before(5000); return;
    case 'J':
    case 'j':
      if (!mControlDialog) ShowJumpToTime();
      return;
    case 'L':
    case 'l':
      if (!mControlDialog) ShowMarkerList();
      return;
    case 'M':
    case 'm': mSteering.StartFastForward(); return;
    case 'N':
    case 'n': mSteering.StepOneFrame(app.Frame().Updates()); return;
    case 'P':
    case 'p':
      mSteering.TogglePause();
      app.Frame().ResetFrameClock();
      return;
    case 'S':
    case 's': ToggleDemoSound(); return;
    default: return;
  }
}

void DemoRecorder::ToggleDemoSound() {
  MossAppBase& app = mApp;
  if (app.Sound().MusicVolume() != 0.0) {
    // Each volume is kept before it is set to zero, so that the next press can bring it back.
    mKeptMusicVolume = app.Sound().MusicVolume();
    app.ApplyMusicVolume(0.0);
  } else {
    app.ApplyMusicVolume(mKeptMusicVolume);
  }
  if (app.Sound().SfxVolume() != 0.0) {
    mKeptSfxVolume = app.Sound().SfxVolume();
    app.ApplySoundVolume(0.0);
  } else {
    app.ApplySoundVolume(mKeptSfxVolume);
  }
  mSilenced = !mSilenced;
}

void DemoRecorder::OfferControlDialogs(std::function<void()> showJumpToTime,
                                       std::function<void()> showMarkerList) {
  mShowJumpToTime = std::move(showJumpToTime);
  mShowMarkerList = std::move(showMarkerList);
}

void DemoRecorder::ShowJumpToTime() {
  if (mShowJumpToTime) mShowJumpToTime();
}

void DemoRecorder::ShowMarkerList() {
  if (mShowMarkerList) mShowMarkerList();
}

void DemoRecorder::TakeControl(Widget* dialog, Widget* focusBefore) {
  mFocusBeforeControl = focusBefore;
  // While this is set, recorded commands wait and the keys for the two dialogs do nothing, so one
  // dialog is open at a time.
  mControlDialog = dialog;
}

Widget* DemoRecorder::GiveControlBack() {
  Widget* focus = mFocusBeforeControl;
  mControlDialog = nullptr;
  mFocusBeforeControl = nullptr;
  return focus;
}

// Reads fields parted by colons, each worth 60 times the next: "1:30" gives 1, then 1 * 60 + 30 =
// 90. A field may exceed 59, so "0:75" is 75. Spaces are skipped, and a field without digits, as
// in "1:" or an empty text, is refused with *seconds unchanged. The added colon closes the last
// field.
bool DemoRecorder::ParseJumpTime(const std::string& text, int* seconds) {
  long long total = 0;
  long long number = 0;
  bool digits = false;
  for (const char c : text + ":") {
    if (c >= '0' && c <= '9') {
      // The cap keeps long input from overflowing, and lets the total fit an int at the end.
      number = std::min<long long>(number * 10 + (c - '0'), 1'000'000'000);
      digits = true;
    } else if (c == ':') {
      if (!digits) return false;
      total = std::min<long long>(total * 60 + number, 1'000'000'000);
      number = 0;
      digits = false;
    } else if (c != ' ') {
      return false;
    }
  }
  *seconds = static_cast<int>(total);
  return true;
}

void DemoRecorder::JumpToMarker(int updateCount) {
  // A marker already reached does nothing, since the stream is read forward only.
  if (updateCount > mApp.Frame().Updates()) mSteering.JumpTo(updateCount);
}

void DemoRecorder::JumpToTimeLeft(int seconds) {
  const int period = mApp.Frame().UpdatePeriod() > 0 ? mApp.Frame().UpdatePeriod() : 10;
  // One second is added: for 30 seconds at 10 ms the target is 3100 updates before the end, where
  // TimeLeftText reads 00:00:31, and the next update brings it to 00:00:30. The wide type keeps
  // the largest time ParseJumpTime gives from overflowing.
  JumpToUpdatesBeforeEnd((static_cast<long long>(seconds) * 1000 + 1000) / period);
}

void DemoRecorder::JumpToUpdatesBeforeEnd(long long updates) {
  // The total comes from the file: whatever it holds, the target stays an int (one behind the
  // playback does nothing).
  const long long target = static_cast<long long>(mUpdateTotal) - updates;
  mSteering.JumpTo(static_cast<int>(std::clamp<long long>(target, INT_MIN, INT_MAX)));
}

std::string DemoRecorder::TimeLeftText() const {
  const long long ms =
      std::max<long long>(0, static_cast<long long>(mUpdateTotal) - mApp.Frame().Updates()) *
      mApp.Frame().UpdatePeriod();
  // Part seconds are dropped: 366150 updates left at 10 ms are 3661500 ms, so 3661 seconds, shown
  // as 01:01:01. Past the recorded total the text stays at zero.
  const long long seconds = ms / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

}  // namespace Moss
