// The options dialog: its boxes as the display stands, the volumes it sets (the kept one during a
// jingle's boost), the full-screen warning, OK and Cancel, and the preview sound of the sound
// slider.
#include "app/sound/DSoundManager.h"
#include "framework/Checkbox.h"
#include "framework/HeadlessDisplay.h"
#include "framework/Slider.h"
#include "framework/SoftwareMixer.h"
#include "framework/SoundInstance.h"
#include "frontend/dialogs/IGOptionsDialog.h"
#include "tests/TestPaths.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/SoundFileBytes.h"
#include "tests/frontend/DialogFixture.h"

namespace MossTest {
namespace {

using Moss::DialogId;
using Moss::OptionsFrom;
using Strings = std::vector<std::string>;
using Control = Moss::IGOptionsDialog::Control;
// Typed to close the options without using either button.
constexpr int kEscape = 27;

// Keeps the dialog opened last and finds its controls by their place in the widget order, so a
// change in the order the dialog attaches them must be matched in Part and in the After calls of
// the tests.
class OptionsDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Replaces the display after the base set-up, so the tests can switch 3-D on and off without a
    // real window.
    game.Window().UseDisplay(Moss::CreateHeadlessDisplay());
  }
  Moss::Dialog* Open(OptionsFrom from) {
    // Each opening overwrites the pointer, so the helpers below reach the newest dialog. Closing
    // does not clear it: after a close it must not be used until the next Open.
    options = Moss::IGOptionsDialog::Open(game, from);
    return options;
  }
  // The controls follow the dialog in the order the dialog attaches them.
  template <class Widget>
  Widget& Part(Control control) {
    // Indexed by the Control value; each entry counts widgets after the dialog. Places 3 and 4 are
    // Cancel and OK, which the tests also reach directly with After, and 5 and 6 are the boxes.
    constexpr int kPlace[] = {1, 2, 5, 6, 4, 3};  // sliders, Cancel, OK, then the boxes
    // The cast is unchecked, so the type asked for must be the control's real one; Slider and Box
    // below each fix it for their kind.
    return *static_cast<Widget*>(After(options, kPlace[static_cast<int>(control)]));
  }
  Moss::Slider& Slider(Control control) { return Part<Moss::Slider>(control); }
  Moss::Checkbox& Box(Control control) { return Part<Moss::Checkbox>(control); }
  // A press on the slider's track puts the thumb's middle under the pointer: 0.5 is the middle of
  // its 230 pixels of travel (values on whole pixels only).
  void PressSlider(Moss::Slider& slider, double value) {
    // 12 is half the 24-pixel thumb, and 230 is the 254-pixel width less that thumb. For 0.3 the
    // thumb's middle goes 69 pixels along, at X + 81. The added 0.5 rounds to the nearest pixel,
    // so only values that are whole 230ths come back exactly.
    const int x = slider.X() + 12 + static_cast<int>(value * 230 + 0.5);
    Widgets().DispatchMouseMove(x, slider.Y() + 12);
    // The button stays down until ReleaseMouse is called, which lets a test look at the dialog
    // while the slider is held.
    Widgets().DispatchMouseDown(x, slider.Y() + 12, 1);
  }
  void ReleaseMouse() {
    // Lets go where the pointer last was, so the release itself does not drag the thumb to a new
    // value.
    Widgets().DispatchMouseUp(Widgets().LastMouseX(), Widgets().LastMouseY(), 1);
  }

  Moss::Dialog* options = nullptr;
};

TEST_F(OptionsDialogTest, ItsControlsStandInTheirPlacesFromBothOpenings) {
  struct Case {
    OptionsFrom from;
    // The board's dialog stands further left and has another draw priority than the menu's; the
    // size and the height on the screen are the same for both.
    int x, priority;
  } cases[] = {{OptionsFrom::Board, 168, 1}, {OptionsFrom::MainMenu, 223, 5}};
  for (const Case& c : cases) {
    ShowScreen(c.from == OptionsFrom::Board ? Moss::ScreenKind::Board : Moss::ScreenKind::MainMenu,
               "Screen");
    Open(c.from);
    EXPECT_EQ(options->Bounds(), Moss::Rect(c.x, 104, 354, 426));
    EXPECT_EQ(options->DrawPriority(), c.priority);
    EXPECT_EQ(Widgets().FocusWidget(), options);
    // The controls are placed relative to the dialog, so a single offset serves both openings: 216
    // from the board and 271 from the menu.
    const int left = c.x + 48;
    EXPECT_EQ(Slider(Control::MusicSlider).Bounds(), Moss::Rect(left, 208, 254, 24));
    EXPECT_EQ(Slider(Control::SoundSlider).Bounds(), Moss::Rect(left, 268, 254, 24));
    EXPECT_EQ(Box(Control::Box3D).Bounds(), Moss::Rect(left + 20, 310, 32, 32));
    EXPECT_EQ(Box(Control::FullScreenBox).Bounds(), Moss::Rect(left + 20, 348, 32, 32));
    EXPECT_EQ(After(options, 4)->Bounds(), Moss::Rect(left, 398, 120, 40)) << "OK";
    // Measured from the right edge: 52 pixels of margin and the button's own 120, which puts it at
    // 350 for the board.
    EXPECT_EQ(After(options, 3)->Bounds(), Moss::Rect(c.x + 354 - 52 - 120, 398, 120, 40))
        << "Cancel";
    Type(kEscape);
    // The closed dialog is cleared away before the next case opens another one.
    game.RunDeferredDeletes();
  }
}

TEST_F(OptionsDialogTest, TheBoxesShowTheDisplayWithoutASoundAndThe3DBoxNeedsSupport) {
  struct Case {
    // The rows cover 3-D on, 3-D off in a window, and a display whose 3-D support failed.
    bool accelerated, supportFails, windowed;
  } cases[] = {{true, false, false}, {false, false, true}, {false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.accelerated) + std::to_string(c.supportFails) +
                 std::to_string(c.windowed));
    ShowScreen(Moss::ScreenKind::Board, "Board");
    game.Window().Display()->Set3D(c.accelerated);
    game.Modes().SetCapability({.Failed = c.supportFails});
    game.Window().SetWindowedWanted(c.windowed);
    Open(OptionsFrom::Board);
    // A click on a box plays a sound, as the later tests show; setting the boxes up during opening
    // must not, so the log has to be empty here.
    EXPECT_TRUE(game.log.empty()) << "ticked without telling the dialog";
    EXPECT_EQ(Box(Control::Box3D).IsTicked(), c.accelerated);
    EXPECT_EQ(Box(Control::Box3D).IsDisabled(), c.supportFails);
    EXPECT_EQ(Box(Control::FullScreenBox).IsTicked(), !c.windowed);
    Click(Box(Control::Box3D));
    // Where support failed the box is disabled and the click changes nothing; in the other rows it
    // flips the tick.
    EXPECT_EQ(Box(Control::Box3D).IsTicked(), c.supportFails ? c.accelerated : !c.accelerated);
    Type(kEscape);
    game.RunDeferredDeletes();
  }
}

TEST_F(OptionsDialogTest, DuringAJinglesBoostTheMusicSliderShowsAndSetsTheKeptVolume) {
  ShowScreen(Moss::ScreenKind::Board, "Board");
  // Music and sound get different volumes, so a slider showing the wrong one would be noticed.
  game.Sound().KeepVolumes(0.4, 0.8);
  game.PlayMusic(3, true, true);
  // The rest of the test means nothing unless the jingle really has started a boost.
  ASSERT_TRUE(game.Boost().MusicBoosted());
  Open(OptionsFrom::Board);
  EXPECT_DOUBLE_EQ(Slider(Control::MusicSlider).Value(), 0.4)
      << "the player's setting, not the boost";
  EXPECT_DOUBLE_EQ(Slider(Control::SoundSlider).Value(), 0.8);

  // During the boost the slider writes to the kept volume, so 0.5 is stored while the music
  // actually playing stays at 0.8.
  PressSlider(Slider(Control::MusicSlider), 0.5);
  ReleaseMouse();
  EXPECT_DOUBLE_EQ(game.Boost().KeptMusicVolumeForBoost(), 0.5);
  EXPECT_DOUBLE_EQ(game.Sound().MusicVolume(), 0.8) << "the jingle keeps its level";
  PressSlider(Slider(Control::SoundSlider), 0.1);
  ReleaseMouse();
  // The boost holds back the music setting only; the sound slider takes effect at once.
  EXPECT_DOUBLE_EQ(game.Sound().SfxVolume(), 0.1);

  Click(*After(options, 3));  // Cancel undoes nothing
  EXPECT_EQ(game.log.back(), "resume Board");
  EXPECT_DOUBLE_EQ(game.Sound().SfxVolume(), 0.1);
  // Ending the boost puts the kept volume in force. It is the 0.5 set while the boost ran, not the
  // 0.4 from before it.
  game.RestoreMusicVolume();
  EXPECT_DOUBLE_EQ(game.Sound().MusicVolume(), 0.5) << "the boost's end brings the new setting";

  // Without a boost the slider sets the music volume at once.
  Open(OptionsFrom::Board);
  PressSlider(Slider(Control::MusicSlider), 0.3);
  ReleaseMouse();
  EXPECT_DOUBLE_EQ(game.Sound().MusicVolume(), 0.3);
  // Escape, like Cancel, closes the dialog and leaves the volumes as the sliders set them.
  Type(kEscape);
  EXPECT_DOUBLE_EQ(game.Sound().MusicVolume(), 0.3);
  game.RunDeferredDeletes();
}

TEST_F(OptionsDialogTest, UntickingFullScreenWhereNoWindowCanBeHadWarnsAndTicksItAgain) {
  ShowScreen(Moss::ScreenKind::Board, "Board");
  // A desktop whose colour depth allows no window: building one says so.
  SteppedClock clock;
  auto display = std::make_unique<FakeDisplay>(clock, 100);
  // The fake display answers the attempt to build with this result, which stands for a desktop
  // that cannot show the game in a window.
  display->results = {Moss::DisplayResult::InvalidColorDepth};
  game.Window().UseDisplay(std::move(display));
  // A window has to be wanted when BuildWindow runs, since it is the failed attempt that marks
  // window mode as impossible.
  game.Window().SetWindowedWanted(true);
  game.BuildWindow();
  ASSERT_TRUE(game.Window().WindowModeImpossible());
  // Full screen is wanted again, so the box opens ticked and the click below is an untick.
  game.Window().SetWindowedWanted(false);
  // Drops what building the window logged, leaving just the sounds of the click to compare.
  game.log.clear();
  Open(OptionsFrom::Board);
  Click(Box(Control::FullScreenBox));
  // The first sound is the untick, the second the box being ticked again, so two sounds come from
  // one click.
  EXPECT_EQ(game.log, (Strings{"sound radiooff pan 0", "sound radioon pan 0"}));
  EXPECT_TRUE(Box(Control::FullScreenBox).IsTicked());
  Moss::Dialog* warning = game.FindDialog(DialogId::Warning);
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->Bounds(), Moss::Rect(169, 179, 351, 274));
  // The warning is modal but does not take the focus, so the Escape typed next still goes to the
  // options, which must not close beneath it.
  EXPECT_EQ(Widgets().ModalWidget(), warning);
  EXPECT_EQ(Widgets().FocusWidget(), options) << "the warning leaves the focus with the options";

  Type(kEscape);
  EXPECT_EQ(game.FindDialog(DialogId::Options), options)
      << "Escape is ignored while the warning is up";
  EXPECT_EQ(game.FindDialog(DialogId::Warning), warning);

  // The first widget after the warning is its button, and clicking it closes the warning alone.
  Click(*After(warning, 1));
  EXPECT_EQ(game.FindDialog(DialogId::Warning), nullptr);
  game.log.clear();
  Click(*After(options, 4));  // OK asks for the display before the dialog goes
  // The order matters: the display is asked for while the dialog is still up, and only then does
  // the board get the focus back and resume.
  EXPECT_EQ(game.log, (Strings{"sound button pan 0", "display full screen under a dialog",
                               "focus Board", "resume Board"}));
  EXPECT_EQ(game.DialogCount(), 0);
  game.RunDeferredDeletes();
}

TEST_F(OptionsDialogTest, OkAsksForTheBoxesAndGoesBackWhereItCameFrom) {
  struct Case {
    OptionsFrom from;
    Moss::ScreenKind screen;
    bool recommended;
    Strings log;
  } cases[] = {
      {OptionsFrom::Board,
       Moss::ScreenKind::Board,
       true,
       {"sound radioon pan 0", "sound radiooff pan 0", "sound button pan 0",
        "display windowed 3d under a dialog", "focus Screen", "resume Screen"}},
      // Not recommended: the warning, and the box stays ticked, so OK still asks for 3-D.
      {OptionsFrom::MainMenu,
       Moss::ScreenKind::MainMenu,
       false,
       {"sound radioon pan 0", "sound radiooff pan 0", "sound button pan 0",
        "display windowed 3d under a dialog", "focus Screen", "unfreeze Screen"}},
  };
  for (const Case& c : cases) {
    ShowScreen(c.screen, "Screen");
    // A reservation about 3-D is what makes the box warn; without one the tick is taken silently.
    game.Modes().SetCapability({.Reservation = !c.recommended});
    // Makes the full-screen box open ticked, so the click further down turns it off and OK asks
    // for a window.
    game.Window().SetWindowedWanted(false);
    Open(c.from);
    Click(Box(Control::Box3D));
    // Tests both directions: the warning must appear in the second row and must stay away in the
    // first.
    EXPECT_EQ(game.FindDialog(DialogId::Warning) != nullptr, !c.recommended);
    if (Moss::Dialog* warning = game.FindDialog(DialogId::Warning)) {
      // Reached only in the row opened from the main menu, where the options themselves have
      // priority 5.
      EXPECT_EQ(warning->DrawPriority(), 4);
      Click(*After(warning, 1));
      // With this sound removed, both rows expect the same three sounds and differ in how the
      // screen below is given back: the board resumes, the menu is unfrozen.
      game.log.pop_back();  // its button's sound
    }
    Click(Box(Control::FullScreenBox));
    Click(*After(options, 4));
    EXPECT_EQ(game.log, c.log);
    game.RunDeferredDeletes();
  }
}

// A sound of a second at one level, as the sound slider's preview.
std::string WritePreviewSound() {
  Bytes chunks;
  PutChunk(chunks, "fmt ", FormatChunk(1, 44100, 16));
  // 44100 samples at 44100 a second make the one second; all of them have the value 8000.
  PutChunk(chunks, "data", Pcm16(std::vector<int16_t>(44100, 8000)));
  const std::string base = (ScratchDir() / "options_preview").string();
  WriteBytes(base + ".wav", Wave(chunks));
  // The name is returned without ".wav", and OpenSoundFile is given it in that form.
  return base;
}

TEST_F(OptionsDialogTest, ThePreviewLoopsWhileTheSoundSliderIsHeldAndStopsWithTheDialog) {
  game.Sound().UsePlayers(std::make_unique<Moss::SoftwareMixer>(), true, false);
  // The cast holds because the line above has just handed over a SoftwareMixer. The sound side
  // owns it; this pointer is only for looking.
  auto* mixer = static_cast<Moss::SoftwareMixer*>(game.Sound().Mixer());
  Moss::DSoundManager* sounds = game.Sound().SoundManager();
  // The preview must be loaded under the slider's sound number before the slider is pressed, or
  // there would be nothing to hear.
  ASSERT_TRUE(sounds->OpenSoundFile(static_cast<int>(Moss::Sfx::SfxVolume), WritePreviewSound()));
  ShowScreen(Moss::ScreenKind::Board, "Board");
  const auto previewPlaying = [&] {
    // Any playing voice counts as the preview, since this test loads no other sound. The check
    // before the first press shows that the mixer starts out silent.
    for (int voice = 0; voice < 64; ++voice) {
      if (mixer->IsVoicePlaying(voice)) return true;
    }
    return false;
  };

  Open(OptionsFrom::Board);
  EXPECT_FALSE(previewPlaying());
  PressSlider(Slider(Control::SoundSlider), 0.5);
  EXPECT_TRUE(previewPlaying());
  ReleaseMouse();
  EXPECT_FALSE(previewPlaying()) << "let go";

  // Escape while the slider is still held: the slider's release never comes.
  PressSlider(Slider(Control::SoundSlider), 0.6);
  ASSERT_TRUE(previewPlaying());
  // Closing has to stop the preview itself here, because the release that would normally do so has
  // not happened.
  Type(kEscape);
  EXPECT_EQ(game.DialogCount(), 0);
  EXPECT_FALSE(previewPlaying()) << "closed with the slider held";
  // The button comes up after the dialog has closed but before the deferred deletes run, so the
  // late release is sent while that clean-up is still to come.
  ReleaseMouse();
  game.RunDeferredDeletes();
}

}  // namespace
}  // namespace MossTest
