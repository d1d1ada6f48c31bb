#include "frontend/dialogs/IGOptionsDialog.h"

#include "app/GameApp.h"
#include "app/assets/DialogImages.h"
#include "app/sound/DSoundManager.h"
#include "framework/ButtonWidget.h"
#include "framework/Graphics.h"
#include "framework/Image.h"
#include "framework/SoundInstance.h"
#include "frontend/dialogs/Confirmations.h"

namespace Moss {
namespace {

constexpr GameDialog::Insets kInsets{48, 14, 52, 20};
constexpr int kMusicSliderTop = 104;
constexpr int kSliderGap = 36;  // sound slider below the music slider
constexpr int kBoxIndent = 20;  // the boxes stand in from the sliders' left edge
constexpr int kFirstBoxGap = 18, kBoxGap = 6, kButtonGap = 18;
constexpr int kSliderCaptionRise = 12;  // the caption's baseline above its slider
constexpr int kBoxLabelGap = 8, kBoxLabelBaseline = 22;
constexpr int kEscape = 27;

int ControlId(IGOptionsDialog::Control control) { return static_cast<int>(control); }

}  // namespace

Dialog* IGOptionsDialog::Open(GameApp& app, OptionsFrom from) {
  return OpenDialog(app, std::make_unique<IGOptionsDialog>(app, from),
                    from == OptionsFrom::MainMenu ? kFromMainMenu : kFromBoard);
}

IGOptionsDialog::IGOptionsDialog(GameApp& app, OptionsFrom from)
    : GameDialog(app, DialogAssetsOf(app).Look.Dialog, DialogId::Options, kInsets),
      mFrom(from),
      mMusic(AddControl(std::make_unique<Slider>(Assets().Look.Slider, Assets().Look.SliderThumb,
                                                 ControlId(Control::MusicSlider), this))),
      mSound(AddControl(std::make_unique<Slider>(Assets().Look.Slider, Assets().Look.SliderThumb,
                                                 ControlId(Control::SoundSlider), this))),
      mCancel(AddTextButton(ControlId(Control::Cancel), "Cancel")),
      mOk(AddTextButton(ControlId(Control::Ok), "OK")),
      mBox3D(AddControl(MakeCheckbox(app, ControlId(Control::Box3D), *this))),
      mFullScreen(AddControl(MakeCheckbox(app, ControlId(Control::FullScreenBox), *this))) {
  // During a jingle's boost the music plays louder than the player's setting: the slider shows
  // the setting, which comes back when the boost ends.
  mMusic.SetValue(app.Boost().PlayerMusicVolume());
  mSound.SetValue(app.Sound().SfxVolume());
  if (app.Sound().SoundManager())
    mPreview = app.Sound().SoundManager()->NewInstance(static_cast<int>(Sfx::SfxVolume));
}

IGOptionsDialog::~IGOptionsDialog() {
  if (mPreview) mPreview->Discard();
}

void IGOptionsDialog::OnAttached(WidgetManager* manager) {
  // Set before the boxes are attached and without telling the listener: no sounds, no warnings.
  GameApp& app = App();
  mBox3D.SetTicked(app.IsAccelerated3D(), false);
  mBox3D.SetDisabled(!app.Modes().Is3DSupported());
  mFullScreen.SetTicked(!app.Window().WindowedWanted(), false);
  GameDialog::OnAttached(manager);
}

void IGOptionsDialog::OnDetached(WidgetManager* manager) {
  // Closed with the sound slider still held (Escape, a screen change): its release never comes.
  if (mPreview) mPreview->Halt();
  GameDialog::OnDetached(manager);
}

void IGOptionsDialog::Place(int x, int y, int width, int height) {
  GameDialog::Place(x, y, width, height);
  const Image* track = Assets().Look.Slider;
  const int sw = track ? track->Width() : 0, sh = track ? track->Height() : 0;
  mMusic.Place(x + InsetLeft(), y + kMusicSliderTop, sw, sh);
  mSound.Place(mMusic.X(), mMusic.Y() + sh + kSliderGap, sw, sh);
  const int cw = mBox3D.Width(), ch = mBox3D.Height();
  mBox3D.Place(mSound.X() + kBoxIndent, mSound.Y() + sh + kFirstBoxGap, cw, ch);
  mFullScreen.Place(mBox3D.X(), mBox3D.Y() + ch + kBoxGap, cw, ch);
  const int bw = mOk.Width(), bh = mOk.Height();
  mOk.Place(mMusic.X(), mFullScreen.Y() + ch + kButtonGap, bw, bh);
  mCancel.Place(x + width - InsetRight() - bw, mOk.Y(), bw, bh);
}

void IGOptionsDialog::Render(Graphics& g) {
  // Kept on purpose: over the main menu the veil is drawn even where the menu's frozen picture
  // already carries one.
  if (mFrom == OptionsFrom::MainMenu) DrawVeil(g);
  Dialog::Render(g);
  DrawTitle(g, "Options", TitleForm::Centred);
  const BodyLine captions[] = {
      {"Music Volume", mMusic.Y() - Y() - kSliderCaptionRise},
      {"Sound Volume", mSound.Y() - Y() - kSliderCaptionRise},
  };
  DrawBodyLines(g, captions);
  const int labelX = mBox3D.X() - X() + mBox3D.Width() + kBoxLabelGap;
  DrawBodyText(g, "3D Acceleration", labelX, mBox3D.Y() - Y() + kBoxLabelBaseline);
  DrawBodyText(g, "Full Screen", labelX, mFullScreen.Y() - Y() + kBoxLabelBaseline);
}

void IGOptionsDialog::OnButtonClicked(int id) {
  if (id == ControlId(Control::Ok)) Finish(true);
  if (id == ControlId(Control::Cancel)) Finish(false);
}

void IGOptionsDialog::OnKeyTyped(int character) {
  if (character == kEscape) Finish(false);
}

void IGOptionsDialog::Finish(bool applyDisplay) {
  if (!IsOpen()) return;
  GameApp& app = App();
  if (applyDisplay) app.ChangeDisplayMode(!mFullScreen.IsTicked(), mBox3D.IsTicked(), false);
  Close();
  if (mFrom == OptionsFrom::MainMenu) {
    app.ResumeMainMenu();
  } else {
    app.ResumeBoard();
  }
}

void IGOptionsDialog::OnSliderMoved(int id, double value) {
  GameApp& app = App();
  if (id == ControlId(Control::MusicSlider)) {
    // The boosted jingle keeps its level; the new setting waits for the boost's end.
    app.Boost().SetPlayerMusicVolume(value);
  } else if (id == ControlId(Control::SoundSlider)) {
    app.ApplySoundVolume(value);
  }
}

void IGOptionsDialog::OnSliderGrabbed(int id) {
  if (id == ControlId(Control::SoundSlider) && mPreview) mPreview->Start(true, false);
}

void IGOptionsDialog::OnSliderReleased(int id) {
  if (id == ControlId(Control::SoundSlider) && mPreview) mPreview->Halt();
}

void IGOptionsDialog::OnCheckboxToggled(int id, bool ticked) {
  GameApp& app = App();
  RequestRepaint();
  app.PlaySfx(ticked ? Sfx::RadioOn : Sfx::RadioOff, -1);
  if (id == ControlId(Control::Box3D) && ticked && !app.Modes().Is3DRecommended()) {
    // The box stays ticked: the player was warned, OK still asks for 3-D.
    OpenDialogOf<NotRecommended3DDialog>(app);
  } else if (id == ControlId(Control::FullScreenBox) && !ticked &&
             app.Window().WindowModeImpossible()) {
    OpenDialogOf<NotPossibleWindowDialog>(app);
    // Told to the listener: the ticking plays its own sound and opens nothing.
    mFullScreen.SetTicked(true, true);
  }
}

}  // namespace Moss
