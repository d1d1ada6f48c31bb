// The command stream: what a recording writes for each input and read, and what a playback makes
// of it.
#include "app/frame/DemoRecorder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "framework/VirtualKeys.h"
#include "framework/WidgetManager.h"
#include "tests/TestPaths.h"
#include "tests/app/AppTestSupport.h"
#include "tests/framework/WidgetTestSupport.h"

namespace MossTest {
namespace {

using Moss::AppMessage;
using Moss::AppMessageKind;
using Moss::DemoCommand;

// An application base with one full-window widget that writes down, with the update, what reaches
// it.
class DemoApp : public CountingApp {
 public:
  explicit DemoApp(SteppedClock& clock) : CountingApp(clock) {
    widget.Place(0, 0, Window().Width(), Window().Height());
    WidgetManager()->AttachChild(&widget);
    WidgetManager()->GiveFocus(&widget);
  }
  // The widget is a member and dies before the base class, so it is taken out of the manager
  // first.
  ~DemoApp() override { WidgetManager()->DetachChild(&widget); }
  // Passes the message in as the window would and then handles what was deferred, so both the
  // widget's log and the recorded stream are complete on return.
  void Handle(const AppMessage& message) {
    OnWindowMessage(message);
    Messages().HandleDeferredMessage(false);
  }
  std::vector<std::string> log;
  RecordingWidget widget{"w", &log};
};

// One command header as the stream holds it.
struct Header {
  // Updates counted since the command before it, in four bits, so at most 15. A longer gap has to
  // be bridged with waits.
  int delta;
  bool isShort;
  // One bit wide in a short command and five bits in a long one, so the same number means
  // different commands depending on `isShort`.
  int number;
  bool operator==(const Header&) const = default;
};
// Takes the header off the stream: four bits of delta, the short flag, then the number, six bits
// in all for a short command and ten for a long one. The stream is left at the payload, which the
// caller must read before the next header.
Header ReadHeader(Moss::Buffer& stream) {
  Header h;
  h.delta = static_cast<int>(stream.ReadUBits(4));
  h.isShort = stream.ReadBit();
  h.number = static_cast<int>(stream.ReadUBits(h.isShort ? 1 : 5));
  return h;
}
constexpr Header Long(int delta, DemoCommand command) {
  return {delta, false, static_cast<int>(command)};
}
// A wait carries no payload and lets 15 updates pass.
constexpr Header kWait{15, false, 31};

// Plays the stream into the app the way the frame clock does: the due commands, then an update.
void PlayThrough(DemoApp& app, int most = 10'000) {
  // The limit ends the loop when a recording never closes the application, so a faulty playback
  // fails a test instead of hanging it.
  for (int i = 0; i < most && !app.Lifecycle().ShuttingDown(); ++i) {
    // Commands come before the update, so one that is due after update n lands in the log behind
    // the line "update n" and ahead of the next.
    app.Demo().PlayDemoCommands();
    // False once the playback has been stopped, for instance by a stream out of step; no further
    // update may be counted then.
    if (!app.Demo().UpdateMayRun()) break;
    app.Frame().CountUpdate();
    app.log.push_back("update " + std::to_string(app.Frame().Updates()));
  }
}

TEST(DemoRecorder, AGapOfFortyUpdatesIsTwoWaitsAndADeltaOfTen) {
  SteppedClock clock;
  DemoApp app(clock);
  app.Demo().UseRecording();
  app.Handle({.Kind = AppMessageKind::KeyDown, .Key = 'A'});
  // Nothing is written while the updates pass. The gap is worked out at the next command: 40 = 15
  // + 15 + 10, two waits and the key with a delta of 10.
  CountUpdatesTo(app, 40);
  app.Handle({.Kind = AppMessageKind::KeyUp, .Key = 'A'});
  Moss::Buffer stream = app.Demo().Stream();  // read from a copy
  EXPECT_EQ(ReadHeader(stream), Long(0, DemoCommand::KeyDown));
  EXPECT_EQ(stream.ReadByte(), 'A');
  EXPECT_EQ(ReadHeader(stream), kWait);
  EXPECT_EQ(ReadHeader(stream), kWait);
  EXPECT_EQ(ReadHeader(stream), Long(10, DemoCommand::KeyUp));
  EXPECT_EQ(stream.ReadByte(), 'A');
  // Nothing may follow the last command, so the expected list above is the whole stream.
  EXPECT_TRUE(stream.AtEnd());
}

TEST(DemoRecorder, MouseMessagesAreShortMovesBelowThirtyTwoPixelsAndJumpsBeyond) {
  struct Case {
    int x, y;
    bool isShort;
    int a, b;  // dx, dy for a move; x, y for a jump
  };
  // Each point is measured from the one before. From 100,100 to 131,69 is 31 and -31 and still
  // fits a move; 163,69 lies 32 to the right, which already needs a jump, as does 32 down to
  // 163,101. One axis out of range is enough.
  const Case cases[] = {
      {100, 100, false, 100, 100},  // from 0, 0
      {131, 69, true, 31, -31},    {163, 69, false, 163, 69},
      {163, 69, true, 0, 0},  // the same point still reaches the widgets, so it is kept
      {163, 101, false, 163, 101}, {132, 101, true, -31, 0},
  };
  SteppedClock clock;
  DemoApp app(clock);
  app.Demo().UseRecording();
  for (const Case& c : cases) app.Handle({.Kind = AppMessageKind::MouseMove, .X = c.x, .Y = c.y});
  Moss::Buffer stream = app.Demo().Stream();  // read from a copy
  bool first = true;
  for (const Case& c : cases) {
    const Header h = ReadHeader(stream);
    EXPECT_EQ(h.isShort, c.isShort) << c.x << "," << c.y;
    if (c.isShort) {
      EXPECT_EQ(h.number, 0);
      // A move holds two signed six-bit steps, 18 bits with its header. A jump holds the position
      // itself in twice twelve bits, 34 with its header.
      EXPECT_EQ(stream.ReadSBits(6), c.a);
      EXPECT_EQ(stream.ReadSBits(6), c.b);
    } else {
      EXPECT_EQ(h.number, static_cast<int>(DemoCommand::PointerAt));
      EXPECT_EQ(static_cast<int>(stream.ReadUBits(12)), c.a);
      EXPECT_EQ(static_cast<int>(stream.ReadUBits(12)), c.b);
    }
    // The first move brings the pointer into the window.
    if (first) {
      EXPECT_EQ(ReadHeader(stream), Long(0, DemoCommand::MouseEnter));
    }
    first = false;
  }
  EXPECT_TRUE(stream.AtEnd());
}

TEST(DemoRecorder, APointerOutsideTheWindowIsKeptAtItsEdgeForTheGameAndTheRecording) {
  SteppedClock clock;
  DemoApp app(clock);
  app.Demo().UseRecording();
  // Neither value would fit the stream as it is: the twelve unsigned bits hold 0 to 4095. The
  // window is 480 high, so its last row is 479.
  app.Handle({.Kind = AppMessageKind::MouseMove, .X = -20, .Y = 5000});
  EXPECT_EQ(app.log.back(), "w: move 0,479");
  Moss::Buffer stream = app.Demo().Stream();  // read from a copy
  // The recording holds the same 0,479 the widget saw, so a playback gives the game the same
  // position.
  EXPECT_EQ(ReadHeader(stream), Long(0, DemoCommand::PointerAt));
  EXPECT_EQ(stream.ReadUBits(12), 0u);
  EXPECT_EQ(stream.ReadUBits(12), 479u);
}

// A recorded run handed to a second application: the widgets see the same input at the same
// updates, and the playback ends where the recording was closed.
TEST(DemoRecorder, APlaybackHandsTheRecordedInputToTheWidgetsAtTheSameUpdates) {
  SteppedClock clock;
  DemoApp recording(clock);
  recording.Demo().UseRecording();
  // Brings the recording to the given update, notes the number in the log and sends the message.
  // The widget's lines therefore follow the update they belong to. A number noted twice does no
  // harm, since the comparison uses the last one before a line.
  const auto at = [&](int update, AppMessage message) {
    CountUpdatesTo(recording, update);
    recording.log.push_back("update " + std::to_string(update));
    recording.Handle(message);
  };
  at(3, {.Kind = AppMessageKind::MouseMove, .X = 200, .Y = 150});
  at(3, {.Kind = AppMessageKind::ButtonDown, .X = 210, .Y = 140, .Button = 2, .Clicks = 2});
  at(4, {.Kind = AppMessageKind::ButtonUp, .X = 210, .Y = 140, .Button = 2});
  at(9, {.Kind = AppMessageKind::ButtonDown, .X = 600, .Y = 20, .Button = 1});
  at(9, {.Kind = AppMessageKind::ButtonUp, .X = 600, .Y = 20, .Button = 1});
  at(30, {.Kind = AppMessageKind::KeyDown, .Key = Moss::VK_LEFT});
  at(30, {.Kind = AppMessageKind::Char, .Key = 'q'});
  at(31, {.Kind = AppMessageKind::KeyUp, .Key = Moss::VK_LEFT});
  at(32, {.Kind = AppMessageKind::MouseWheel, .Delta = 1});
  at(33, {.Kind = AppMessageKind::MouseWheel, .Delta = -1});
  // Losing the activation and being minimised each take the focus away once, which gives the two
  // deactivations checked further down.
  at(40, {.Kind = AppMessageKind::Activate, .Flag = false});
  at(41, {.Kind = AppMessageKind::Activate, .Flag = true});
  at(50, {.Kind = AppMessageKind::Size, .Flag = true});
  at(70, {.Kind = AppMessageKind::Size, .Flag = false});
  // Closing is recorded like other input; it is what shuts the playing application down at update
  // 75.
  at(75, {.Kind = AppMessageKind::Close});
  EXPECT_TRUE(recording.Lifecycle().ShuttingDown());

  // A fresh application that shares nothing with the first but the clock and the recorded bytes.
  DemoApp playing(clock);
  playing.Demo().PlayRecording(recording.Demo().Stream().Bytes());
  PlayThrough(playing);
  EXPECT_TRUE(playing.Lifecycle().ShuttingDown());
  EXPECT_EQ(playing.Frame().Updates(), 75) << "the playback closes where the recording was closed";
  EXPECT_EQ(playing.activations, recording.activations);
  EXPECT_EQ(playing.deactivations, recording.deactivations);
  EXPECT_EQ(playing.deactivations, 2) << "the focus went with the activation and the minimising";

  // The widget's lines, each after the last update before it.
  std::vector<std::string> expected, seen;
  // The logs cannot be compared directly: the recording notes an update only where it sends input,
  // the playback notes them all. Both are turned into lines such as "3 w: down 210,140 -2", with
  // the update number in front. The 7 below skips the word "update " including its space.
  int update = 0;
  for (const std::string& line : recording.log) {
    if (line.rfind("update ", 0) == 0) {
      update = std::stoi(line.substr(7));
    } else {
      expected.push_back(std::to_string(update) + " " + line);
    }
  }
  update = 0;
  for (const std::string& line : playing.log) {
    if (line.rfind("update ", 0) == 0) {
      update = std::stoi(line.substr(7));
    } else {
      seen.push_back(std::to_string(update) + " " + line);
    }
  }
  EXPECT_EQ(seen, expected);
  // A right double click is played as a mouse-down with the click count -2.
  EXPECT_NE(std::find(seen.begin(), seen.end(), "3 w: down 210,140 -2"), seen.end());
}

TEST(DemoRecorder, ACommandNumberThisGameNeverWritesIsPassedOverAndPlayGoesOn) {
  // Numbers that fit the five bits but have no command behind them. They must not be mistaken for
  // a broken stream.
  for (const int number : {10, 13, 14, 16, 19, 20, 22, 24, 30}) {
    Moss::Buffer stream;
    // The deltas add up: the unknown command after 2 updates, the key after 2 + 1 = 3, the close
    // after 3 + 4 = 7. If the unknown command's delta were lost, the key would come after update
    // 1.
    stream.WriteBits(2, 4);  // after two updates, the unknown command without a payload
    stream.WriteBit(false);
    stream.WriteBits(static_cast<uint32_t>(number), 5);
    stream.WriteBits(1, 4);  // one update later, a key
    stream.WriteBit(false);
    stream.WriteBits(static_cast<uint32_t>(DemoCommand::KeyDown), 5);
    stream.WriteBits('A', 8);
    stream.WriteBits(4, 4);  // and the end of the run
    stream.WriteBit(false);
    stream.WriteBits(static_cast<uint32_t>(DemoCommand::CloseWindow), 5);
    SteppedClock clock;
    DemoApp app(clock);
    app.Demo().PlayRecording(stream.Bytes());
    // Drops whatever the widget logged while the application was being set up, so the list below
    // holds the playback alone.
    app.log.clear();
    PlayThrough(app);
    // A stopped playback would have put up its fatal error here.
    EXPECT_TRUE(app.messages.empty()) << number;
    EXPECT_EQ(app.log, (std::vector<std::string>{"update 1", "update 2", "update 3", "w: key 65",
                                                 "update 4", "update 5", "update 6", "update 7"}))
        << number;
    EXPECT_TRUE(app.Lifecycle().ShuttingDown())
        << number << ": the playback ended where the recording did";
  }
}

TEST(DemoRecorder, AStreamThatGoesOutOfStepStopsThePlaybackAsAnInvalidFile) {
  // An answer to a read where the game made none: what follows cannot be read in step.
  Moss::Buffer stream;
  // Due after two updates, so both still run before the playback meets the command and stops.
  stream.WriteBits(2, 4);
  stream.WriteBit(false);
  stream.WriteBits(static_cast<uint32_t>(DemoCommand::RegistryWrite), 5);
  stream.WriteBit(true);
  stream.WriteBits(0, 16);
  SteppedClock clock;
  DemoApp app(clock);
  app.Demo().PlayRecording(stream.Bytes());
  PlayThrough(app);
  EXPECT_EQ(app.Frame().Updates(), 2);
  EXPECT_EQ(app.messages, std::vector<std::string>{"FATAL ERROR: Invalid demo file."});
  // Unlike an unknown number, a known answer that no read asked for ends the playback for good.
  EXPECT_FALSE(app.Demo().UpdateMayRun()) << "no update runs after it";
}

TEST(DemoRecorder, ReadsAreAnsweredFromTheStreamAndNeverReachTheSystem) {
  const std::filesystem::path file = ScratchDir() / "read-me.bin";
  std::ofstream(file, std::ios::binary) << "recorded bytes";
  SteppedClock clock;
  DemoApp recording(clock);
  recording.Demo().UseRecording();
  Moss::DemoRecorder& rec = recording.Demo();
  // While recording, a read hands back the real value unchanged and notes it in the stream. A
  // value that is missing is noted as well, so that a playback can report it missing too.
  EXPECT_EQ(rec.RegistryRead(std::string("42")), std::string("42"));
  EXPECT_EQ(rec.RegistryRead(std::nullopt), std::nullopt);
  int writes = 0;
  // The comma expression counts the call and then reports failure. The recording carries out the
  // write and keeps its result.
  EXPECT_FALSE(rec.RegistryWrite([&] { return ++writes, false; }));
  std::vector<uint8_t> bytes;
  EXPECT_EQ(rec.ReadFileToBuffer(file.string(), 100, bytes, false), Moss::ReadFileResult::kRead);
  EXPECT_EQ(rec.ReadFileToBuffer((ScratchDir() / "none").string(), 100, bytes, false),
            Moss::ReadFileResult::kMissing);
  std::string clip = "on the clipboard";
  // Exchanges work in place: a recording notes the value it is given and leaves it, a playback
  // overwrites it with the noted one.
  rec.DemoExchangeText(clip);
  bool flag = true;
  rec.DemoExchangeFlag(flag);

  // Played back on another machine: other settings, no such file, another clipboard.
  std::filesystem::remove(file);
  DemoApp playing(clock);
  playing.Demo().PlayRecording(rec.Stream().Bytes());
  Moss::DemoRecorder& play = playing.Demo();
  // Answers come strictly in the order of the recording, so the calls below have to repeat the
  // sequence above. The 7 passed in stands for this machine's own setting and is ignored.
  EXPECT_EQ(play.RegistryRead(std::string("7")), std::string("42"));
  EXPECT_EQ(play.RegistryRead(std::string("7")), std::nullopt);
  // The recorded failure comes back although this writer would report success; the writer is not
  // called, so the count stays at 1.
  EXPECT_FALSE(play.RegistryWrite([&] { return ++writes, true; }));
  EXPECT_EQ(writes, 1) << "a playback writes nothing";
  // The file was removed above, so these bytes can only come from the stream.
  EXPECT_EQ(play.ReadFileToBuffer(file.string(), 100, bytes, false), Moss::ReadFileResult::kRead);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "recorded bytes");
  // The recording asked for another path at this point. The answer goes by the place in the
  // stream, so the file is reported missing here.
  EXPECT_EQ(play.ReadFileToBuffer(file.string(), 100, bytes, false),
            Moss::ReadFileResult::kMissing);
  std::string otherClip = "something else";
  play.DemoExchangeText(otherClip);
  EXPECT_EQ(otherClip, "on the clipboard");
  bool otherFlag = false;
  play.DemoExchangeFlag(otherFlag);
  EXPECT_TRUE(otherFlag);

  // Once the real window has closed, nothing more is read: not found, written, unchanged.
  play.NoteWindowClosed();
  EXPECT_EQ(play.RegistryRead(std::string("7")), std::nullopt);
  // The writer would report failure; the true shows that it is not asked.
  EXPECT_TRUE(play.RegistryWrite([] { return false; }));
}

TEST(DemoRecorder, AReadWhereTheRecordingHoldsSomethingElseStopsThePlayback) {
  SteppedClock clock;
  DemoApp recording(clock);
  recording.Demo().UseRecording();
  recording.Handle({.Kind = AppMessageKind::KeyDown, .Key = 'A'});
  DemoApp playing(clock);
  playing.Demo().PlayRecording(recording.Demo().Stream().Bytes());
  playing.log.clear();
  // The next command in the stream is the key, not a stored setting. The read reports nothing
  // found instead of falling back on the real value, and it marks the stream as broken.
  EXPECT_EQ(playing.Demo().RegistryRead(std::string("stored")), std::nullopt);
  EXPECT_TRUE(playing.Demo().StreamBroken());
  EXPECT_FALSE(playing.Demo().UpdateMayRun());
  // One round is enough: the commands are asked for once, then no update may run. An empty log
  // means that neither the key nor an update came through.
  PlayThrough(playing);
  EXPECT_TRUE(playing.log.empty()) << "the key is not played out of step";
}

TEST(DemoRecorder, PlaybackWaitsForASlowerLoadingAndHoldsAFasterOneBack) {
  SteppedClock clock;
  DemoApp recording(clock);
  recording.Demo().UseRecording();
  // Loading is complete from the start, but it is handed over only by the tick at update 12. The
  // two playbacks below must reach that same point, whether their own loading is early or late.
  CompleteLoading(recording);
  CountUpdatesTo(recording, 12);
  recording.RunTick();  // the hand-over, before update 13
  EXPECT_TRUE(recording.Loading().LoadingHandedOver());
  CountUpdatesTo(recording, 20);
  // A command after the hand-over keeps the recording from ending there, so the playbacks have
  // something left to wait for.
  recording.Handle({.Kind = AppMessageKind::KeyDown, .Key = 'A'});  // the run goes on after it

  DemoApp playing(clock);
  playing.Demo().PlayRecording(recording.Demo().Stream().Bytes());
  CompleteLoading(playing);  // loading finished long before the recorded hand-over
  // Twelve rounds run updates 1 to 12. The hand-over is due after update 12, so it is read in the
  // thirteenth round, and that round's tick takes it over and runs update 13.
  for (int i = 0; i < 12; ++i) {
    playing.Demo().PlayDemoCommands();
    ASSERT_TRUE(playing.RunTick()) << i;
    EXPECT_FALSE(playing.Loading().LoadingHandedOver())
        << "held back at update " << playing.Frame().Updates();
  }
  playing.Demo().PlayDemoCommands();
  EXPECT_TRUE(playing.RunTick());
  EXPECT_TRUE(playing.Loading().LoadingHandedOver());
  EXPECT_EQ(playing.Frame().Updates(), 13);

  // The opposite case: this application has not finished loading when the recorded hand-over comes
  // due.
  DemoApp slow(clock);
  slow.Demo().PlayRecording(recording.Demo().Stream().Bytes());
  for (int i = 0; i < 12; ++i) {
    slow.Demo().PlayDemoCommands();
    ASSERT_TRUE(slow.RunTick()) << i;
  }
  slow.Demo().PlayDemoCommands();
  // The playback knows the hand-over is due, but the tick refuses to run. Updating on would put
  // the later input at the wrong updates.
  EXPECT_TRUE(slow.Demo().LoadingReached());
  EXPECT_FALSE(slow.RunTick()) << "no update until the real loading is done";
  CompleteLoading(slow);
  EXPECT_TRUE(slow.RunTick());
  EXPECT_TRUE(slow.Loading().LoadingHandedOver());
}

TEST(DemoRecorder, JumpTimesReadAsSecondsWithMinutesAndHours) {
  struct Case {
    const char* text;
    bool ok;
    int seconds;
  };
  // The parts weigh 3600, 60 and 1, so 1:02:03 is 3600 + 120 + 3 = 3723. A part without digits
  // makes the whole text invalid, and a number too large is held at 1,000,000,000 instead of
  // overflowing.
  const Case cases[] = {
      {"90", true, 90},   {"1:30", true, 90}, {"1:02:03", true, 3723},
      {"0", true, 0},     {"", false, 0},     {"1:", false, 0},
      {"1::2", false, 0}, {"abc", false, 0},  {"99999999999999", true, 1'000'000'000}};
  for (const Case& c : cases) {
    int seconds = -1;
    EXPECT_EQ(Moss::DemoRecorder::ParseJumpTime(c.text, &seconds), c.ok) << c.text;
    // The result is compared only when parsing succeeded; what a refused text leaves in it is not
    // laid down here.
    if (c.ok) {
      EXPECT_EQ(seconds, c.seconds) << c.text;
    }
  }
}

}  // namespace
}  // namespace MossTest
