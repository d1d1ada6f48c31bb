#pragma once
#include "framework/Checkbox.h"
#include "framework/Slider.h"
#include "frontend/dialogs/GameDialog.h"

namespace Moss {

class SoundInstance;

// Where the options dialog was opened from: it goes back there when it closes.
enum class OptionsFrom { Board, MainMenu };

// The music and sound volumes on two sliders, 3-D acceleration and full screen on two boxes.
// Volumes apply while a slider moves; the boxes only when OK is clicked. Cancel and Escape undo
// nothing: a moved volume stays. The settings file takes the values at the normal end.
class IGOptionsDialog : public GameDialog, public SliderListener, public CheckboxListener {
 public:
  enum class Control : int {
    MusicSlider = 0,
    SoundSlider = 1,
    Box3D = 2,
    FullScreenBox = 3,
    Ok = 4,
    Cancel = 5
  };
  static constexpr DialogOpening kFromBoard{{168, 104, 354, 426}, kOverBoardPriority, true};
  static constexpr DialogOpening kFromMainMenu{{223, 104, 354, 426}, kOverScreenPriority, true};

  // Opens it over the board (from the in-game menu) or over the main menu.
  static Dialog* Open(GameApp& app, OptionsFrom from);

  IGOptionsDialog(GameApp& app, OptionsFrom from);
  ~IGOptionsDialog() override;

  void OnAttached(WidgetManager* manager) override;
  void OnDetached(WidgetManager* manager) override;
  void Render(Graphics& g) override;
  void Place(int x, int y, int width, int height) override;
  void OnButtonClicked(int id) override;
  void OnSliderMoved(int id, double value) override;
  void OnSliderGrabbed(int id) override;
  void OnSliderReleased(int id) override;
  void OnCheckboxToggled(int id, bool ticked) override;

 protected:
  void OnKeyTyped(int character) override;

 private:
  // OK or Cancel: closed, then back to where it came from.
  void Finish(bool applyDisplay);

  OptionsFrom mFrom;
  Slider& mMusic;
  Slider& mSound;
  ButtonWidget& mCancel;
  ButtonWidget& mOk;
  Checkbox& mBox3D;
  Checkbox& mFullScreen;
  // The looping "sfxvol" heard while the sound slider is held; null when it cannot be had.
  SoundInstance* mPreview = nullptr;
};

}  // namespace Moss
