#include "app/frame/DemoRecorder.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "app/frame/AppClock.h"
#include "app/frame/MossAppBase.h"
#include "framework/Log.h"

namespace Moss {

namespace {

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
  if (ReadFileLimited(FilePath, kDemoMaxFileBytes, bytes) != ReadFileResult::kRead) {
    error = "Demo file not found: " + FilePath;
    return false;
  }
  DemoFileContents contents;
  if (!ParseDemoFile(bytes, mApp.Identity().ProductVersion, contents, error)) {
    LogLine("demo: " + FilePath + " refused: " + error);
    return false;
  }
  mApp.Lifecycle().SetRandomSeed(contents.Seed);
  Markers = std::move(contents.Markers);
  UpdateTotal = contents.UpdateTotal;
  Stream = Buffer(std::move(contents.Stream));
  LastCommandUpdate = 0;
  CommandDue = true;
  return true;
}

void DemoRecorder::WriteDemoFile() {
  if (!Recording) return;
  UpdateTotal = mApp.Frame().Updates();
  DemoFileContents contents;
  contents.Seed = mApp.Lifecycle().RandomSeed();
  contents.ProductVersion = mApp.Identity().ProductVersion;
  contents.UpdateTotal = UpdateTotal;
  contents.Stream = Stream.Bytes();
  // A recording that cannot be written is lost without a box: the game is ending anyway.
  if (!WriteFileAtomically(FilePath, FormatDemoFile(contents))) {
    LogLine("demo: the recording could not be written to " + FilePath);
  }
}

void DemoRecorder::WriteRunningRecording() {
  if (Recording) {
    WriteLong(DemoCommand::Wait);  // the run reaches the update it failed in
    WriteDemoFile();
  }
  Recording = false;
  Playback = false;
}

// ---- Recording
// -----------------------------------------------------------------------------------

void DemoRecorder::WriteDemoClock() {
  while (mApp.Frame().Updates() - LastCommandUpdate > kMaxDelta) {
    Stream.WriteBits(kMaxDelta, 4);
    Stream.WriteBit(false);
    Stream.WriteBits(static_cast<uint32_t>(DemoCommand::Wait), 5);
    LastCommandUpdate += kMaxDelta;
  }
  Stream.WriteBits(static_cast<uint32_t>(mApp.Frame().Updates() - LastCommandUpdate), 4);
  LastCommandUpdate = mApp.Frame().Updates();
}

void DemoRecorder::WriteLong(DemoCommand command) {
  WriteDemoClock();
  Stream.WriteBit(false);
  Stream.WriteBits(static_cast<uint32_t>(command), 5);
}

void DemoRecorder::RecordMouseAt(int x, int y) {
  const int dx = x - MouseX;
  const int dy = y - MouseY;
  WriteDemoClock();
  if (dx > -32 && dx < 32 && dy > -32 && dy < 32) {
    Stream.WriteBit(true);
    Stream.WriteBits(static_cast<uint32_t>(DemoShortCommand::MouseMove), 1);
    Stream.WriteBits(static_cast<uint32_t>(dx), 6);
    Stream.WriteBits(static_cast<uint32_t>(dy), 6);
  } else {
    Stream.WriteBit(false);
    Stream.WriteBits(static_cast<uint32_t>(DemoCommand::PointerAt), 5);
    Stream.WriteBits(static_cast<uint32_t>(x), 12);
    Stream.WriteBits(static_cast<uint32_t>(y), 12);
  }
  MouseX = x;
  MouseY = y;
}

void DemoRecorder::RecordButton(bool down, int code) {
  WriteDemoClock();
  Stream.WriteBit(true);
  Stream.WriteBits(static_cast<uint32_t>(DemoShortCommand::MouseButton), 1);
  Stream.WriteBit(down);
  Stream.WriteBits(static_cast<uint32_t>(code), 3);
}

void DemoRecorder::RecordKey(DemoCommand command, int key) {
  WriteLong(command);
  Stream.WriteByte(static_cast<uint8_t>(key));
}

void DemoRecorder::RecordActivation(bool active) {
  WriteLong(DemoCommand::Activation);
  Stream.WriteBit(active);
}

void DemoRecorder::RecordMinimized(bool minimised) {
  WriteLong(DemoCommand::Minimized);
  Stream.WriteByte(minimised ? 1 : 0);
}

void DemoRecorder::RecordWheel(int steps) {
  WriteLong(DemoCommand::MouseWheel);
  Stream.WriteByte(static_cast<uint8_t>(std::clamp(steps, -128, 127)));
}

void DemoRecorder::RecordVideoMode(bool windowed, int refreshRate) {
  WriteLong(DemoCommand::VideoMode);
  Stream.WriteByte(windowed ? 1 : 0);
  Stream.WriteByte(static_cast<uint8_t>(std::clamp(refreshRate, 0, 255)));
}

// ---- Playback
// ------------------------------------------------------------------------------------

bool DemoRecorder::BeginDemoCommand() {
  if (CommandDue) {
    LastCommandUpdate += static_cast<int>(Stream.ReadUBits(4));
    ShortCommand = Stream.ReadBit();
    CommandNumber = static_cast<int>(Stream.ReadUBits(ShortCommand ? 1 : 5));
    CommandDue = false;
  }
  return mApp.Frame().Updates() == LastCommandUpdate;
}

void DemoRecorder::PlayDemoCommands() {
  // Behind the watcher's dialog the recorded input waits: the dialog would take it.
  if (!Playback || StreamBroken || ControlDialog) return;
  // A header already read plays even when it ends exactly at the end of the stream.
  while (!mApp.Lifecycle().ShuttingDown() && mApp.Frame().Updates() == LastCommandUpdate &&
         (!CommandDue || Stream.BitsLeft() >= kMinCommandBits)) {
    if (!BeginDemoCommand()) break;
    CommandDue = true;
    PlayCommand();
  }
}

bool DemoRecorder::UpdateMayRun() const {
  if (StreamBroken) return false;
  return mApp.Loading().LoadingHandedOver() == LoadingReached &&
         mApp.Frame().Updates() != LastCommandUpdate;
}

bool DemoRecorder::Jumping() const {
  return Playback && (mApp.Frame().Updates() < JumpTarget || FastForward);
}

void DemoRecorder::PlayCommand() {
  MossAppBase& app = mApp;
  if (ShortCommand) {
    if (CommandNumber == static_cast<int>(DemoShortCommand::MouseMove)) {
      MouseX += Stream.ReadSBits(6);
      MouseY += Stream.ReadSBits(6);
      app.WidgetsMouseMove(MouseX, MouseY);
    } else {
      const bool down = Stream.ReadBit();
      const int code = Stream.ReadSBits(3);
      if (down) {
        app.WidgetsMouseDown(MouseX, MouseY, code);
      } else {
        app.WidgetsMouseUp(MouseX, MouseY, code);
      }
    }
    return;
  }
  switch (static_cast<DemoCommand>(CommandNumber)) {
    case DemoCommand::PointerAt:
      MouseX = static_cast<int>(Stream.ReadUBits(12));
      MouseY = static_cast<int>(Stream.ReadUBits(12));
      app.WidgetsMouseMove(MouseX, MouseY);
      return;
    case DemoCommand::Activation: app.Messages().PlayActivation(Stream.ReadBit()); return;
    case DemoCommand::Minimized: app.Messages().ApplyMinimised(Stream.ReadByte() == 1); return;
    case DemoCommand::KeyDown: app.WidgetsKeyDown(Stream.ReadByte()); return;
    case DemoCommand::KeyUp: app.WidgetsKeyUp(Stream.ReadByte()); return;
    case DemoCommand::KeyChar: app.WidgetsKeyChar(Stream.ReadByte()); return;
    case DemoCommand::CloseWindow: app.BeginShutdown(); return;
    case DemoCommand::MouseEnter: app.Messages().PointerInWindow(true); return;
    case DemoCommand::MouseLeave:
      app.WidgetsMouseExit(MouseX, MouseY);
      app.Messages().PointerInWindow(false);
      return;
    case DemoCommand::LoadingDone: LoadingReached = true; return;
    case DemoCommand::MouseWheel: app.WidgetsMouseWheel(Stream.ReadSBits(8)); return;
    case DemoCommand::VideoMode: {
      app.Window().SetWindowedWanted(Stream.ReadByte() != 0);
      const int rate = Stream.ReadByte();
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
      SkipAnswerPayload(static_cast<DemoCommand>(CommandNumber));
      BreakStream("an answer to a read came where no read was made");
      return;
  }
  // Numbers this game never writes carry no payload, so the stream stays in step: passed over.
  if (!mUnknownCommandNoted) {
    mUnknownCommandNoted = true;
    LogLine("demo: command " + std::to_string(CommandNumber) +
            " is not one of this game's; such commands are passed over");
  }
}

void DemoRecorder::SkipAnswerPayload(DemoCommand command) {
  switch (command) {
    case DemoCommand::RegistryRead:
      if (Stream.ReadBit()) {
        Stream.ReadLong();
        Stream.ReadBytes(Stream.ReadLong());
      }
      return;
    case DemoCommand::RegistryWrite: Stream.ReadBit(); return;
    case DemoCommand::FileRead:
      if (Stream.ReadBit()) Stream.ReadBytes(Stream.ReadLong());
      return;
    case DemoCommand::Exchange: Stream.ReadBytes(Stream.ReadLong()); return;
    default: return;
  }
}

void DemoRecorder::BreakStream(const std::string& why) {
  if (StreamBroken) return;
  StreamBroken = true;
  LogLine("demo: playback stops at update " + std::to_string(mApp.Frame().Updates()) + ": " + why);
  // The rest of the file cannot be read in step: the watcher is told, not left at a still picture.
  mApp.ShowFatalError(kDemoInvalidText);
}

bool DemoRecorder::TakeAnswer(DemoCommand expected) {
  if (CommandDue && Stream.BitsLeft() < kMinCommandBits) {
    BreakStream("the recording ends where the game reads");
    return false;
  }
  BeginDemoCommand();
  CommandDue = true;
  if (ShortCommand || CommandNumber != static_cast<int>(expected) ||
      LastCommandUpdate != mApp.Frame().Updates()) {
    BreakStream("the game read where the recording holds another command");
    return false;
  }
  return true;
}

void DemoRecorder::ReadFirstVideoMode() {
  if (!Answering() || !TakeAnswer(DemoCommand::VideoMode)) return;
  mApp.Window().SetWindowedWanted(Stream.ReadByte() != 0);
  const int rate = Stream.ReadByte();
  if (rate > 0) mApp.Window().UseRecordedRefreshRate(rate);
}

// ---- Reads that take part
// ------------------------------------------------------------------------

std::optional<std::string> DemoRecorder::RegistryRead(std::optional<std::string> stored) {
  if (Playback) {
    if (!Answering() || !TakeAnswer(DemoCommand::RegistryRead) || !Stream.ReadBit()) {
      return std::nullopt;
    }
    Stream.ReadLong();  // the type: every value is text here
    const uint32_t length = Stream.ReadLong();
    const std::vector<uint8_t> bytes = Stream.ReadBytes(length);
    if (bytes.size() != length) {
      BreakStream("a settings value runs past the end");
      return std::nullopt;
    }
    // The caller's buffer: a value never holds more than the settings file may.
    const size_t kept = std::min<size_t>(bytes.size(), kSettingsMaxValueBytes);
    return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kept));
  }
  if (Recording) {
    WriteLong(DemoCommand::RegistryRead);
    Stream.WriteBit(stored.has_value());
    if (stored) {
      Stream.WriteLong(kTextValueType);
      Stream.WriteLong(static_cast<uint32_t>(stored->size()));
      Stream.WriteBytes({reinterpret_cast<const uint8_t*>(stored->data()), stored->size()});
    }
  }
  return stored;
}

bool DemoRecorder::RegistryWrite(const std::function<bool()>& write) {
  if (Playback) {
    // Nothing is written while a recording plays; once the window has closed, every write is fine.
    if (!Answering() || !TakeAnswer(DemoCommand::RegistryWrite)) return true;
    return Stream.ReadBit();
  }
  const bool done = write();
  if (Recording) {
    WriteLong(DemoCommand::RegistryWrite);
    Stream.WriteBit(done);
  }
  return done;
}

ReadFileResult DemoRecorder::ReadFileToBuffer(const std::string& path, size_t maxBytes,
                                              std::vector<uint8_t>& bytes, bool bypass,
                                              Links links) {
  if (Playback && !bypass) {
    bytes.clear();
    if (!Answering() || !TakeAnswer(DemoCommand::FileRead) || !Stream.ReadBit()) {
      return ReadFileResult::kMissing;
    }
    const uint32_t length = Stream.ReadLong();
    bytes = Stream.ReadBytes(length);
    if (bytes.size() != length) {
      BreakStream("a file's bytes run past the end");
      bytes.clear();
      return ReadFileResult::kMissing;
    }
    if (bytes.size() > maxBytes + 1) bytes.resize(maxBytes + 1);  // still reads as too long
    return ReadFileResult::kRead;
  }
  const ReadFileResult result = ReadFileLimited(path, maxBytes, bytes, links);
  if (Recording && !bypass) {
    WriteLong(DemoCommand::FileRead);
    Stream.WriteBit(result == ReadFileResult::kRead);
    if (result == ReadFileResult::kRead) {
      Stream.WriteLong(static_cast<uint32_t>(bytes.size()));
      Stream.WriteBytes(bytes);
    }
  }
  return result;
}

void DemoRecorder::DemoExchangeBytes(std::vector<uint8_t>& bytes) {
  if (Playback) {
    if (!Answering() || !TakeAnswer(DemoCommand::Exchange)) return;
    const uint32_t length = Stream.ReadLong();
    std::vector<uint8_t> recorded = Stream.ReadBytes(length);
    if (recorded.size() != length) {
      BreakStream("a synchronised value runs past the end");
      return;
    }
    bytes = std::move(recorded);
    return;
  }
  if (!Recording) return;
  WriteLong(DemoCommand::Exchange);
  Stream.WriteLong(static_cast<uint32_t>(bytes.size()));
  Stream.WriteBytes(bytes);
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
  flag = !bytes.empty() && bytes[0] != 0;
}

// ---- Playback control
// ----------------------------------------------------------------------------

void DemoRecorder::HandlePlaybackChar(int character) {
  MossAppBase& app = mApp;
  const int period = app.Frame().UpdatePeriod() > 0 ? app.Frame().UpdatePeriod() : 10;
  const auto before = [&](int ms) { JumpToUpdatesBeforeEnd(ms / period); };
  // A step that would leave the speeds a watcher can use does nothing; past them the frame clock's
  // arithmetic would only run away.
  const auto scale = [&](double factor) {
    const double speed = app.Frame().SpeedMultiplier() * factor;
    if (speed >= kMinPlaybackSpeed && speed <= kMaxPlaybackSpeed)
      app.Frame().SetSpeedMultiplier(speed);
  };
  switch (character) {
    case '+': scale(1.5); return;
    case '-': scale(2.0 / 3.0); return;
    case '=': app.Frame().SetSpeedMultiplier(1.0); return;
    case '0': JumpTarget = UpdateTotal; return;
    case '4': before(120000); return;
    case '5': before(90000); return;
    case '6': before(60000); return;
    case '7': before(30000); return;
    case '8': before(10000); return;
    case '9': before(5000); return;
    case 'J':
    case 'j':
      if (ShowJumpToTime && !ControlDialog) ShowJumpToTime();
      return;
    case 'L':
    case 'l':
      if (ShowMarkerList && !ControlDialog) ShowMarkerList();
      return;
    case 'M':
    case 'm': FastForward = true; return;
    case 'N':
    case 'n':
      PaintOnce = true;
      JumpTarget = app.Frame().Updates() + 1;
      return;
    case 'P':
    case 'p':
      Paused = !Paused;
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
    KeptMusicVolume = app.Sound().MusicVolume();
    app.ApplyMusicVolume(0.0);
  } else {
    app.ApplyMusicVolume(KeptMusicVolume);
  }
  if (app.Sound().SfxVolume() != 0.0) {
    KeptSfxVolume = app.Sound().SfxVolume();
    app.ApplySoundVolume(0.0);
  } else {
    app.ApplySoundVolume(KeptSfxVolume);
  }
  Silenced = !Silenced;
}

bool DemoRecorder::ParseJumpTime(const std::string& text, int* seconds) {
  long long total = 0;
  long long number = 0;
  bool digits = false;
  for (const char c : text + ":") {
    if (c >= '0' && c <= '9') {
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
  if (updateCount > mApp.Frame().Updates()) JumpTarget = updateCount;
}

void DemoRecorder::JumpToTimeLeft(int seconds) {
  const int period = mApp.Frame().UpdatePeriod() > 0 ? mApp.Frame().UpdatePeriod() : 10;
  JumpToUpdatesBeforeEnd((static_cast<long long>(seconds) * 1000 + 1000) / period);
}

void DemoRecorder::JumpToUpdatesBeforeEnd(long long updates) {
  // The total comes from the file: whatever it holds, the target stays an int (one behind the
  // playback does nothing).
  const long long target = static_cast<long long>(UpdateTotal) - updates;
  JumpTarget = static_cast<int>(std::clamp<long long>(target, INT_MIN, INT_MAX));
}

std::string DemoRecorder::TimeLeftText() const {
  const long long ms =
      std::max<long long>(0, static_cast<long long>(UpdateTotal) - mApp.Frame().Updates()) *
      mApp.Frame().UpdatePeriod();
  const long long seconds = ms / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

}  // namespace Moss
