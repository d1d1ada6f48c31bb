/*
 * Chooses between the full-effects and the plain drawing path and remembers the last mode that
 * opened. A stored "Is3D" is applied before the display first opens, the capability test corrects
 * or sets the choice after it, and at exit a change made during the run is asked about or stored.
 */
#include "app/frame/DisplayModes.h"

#include "app/frame/GameLog.h"
#include "app/frame/MossAppBase.h"
#include "framework/MessageBox.h"

namespace Moss {

namespace {

void Trace(const char* line) { TheGameLog().Write(line); }

constexpr int kQuestionIcon = 0x20;

}  // namespace

void DisplayModes::ReadStored3D() {
  bool stored = false;
  if (mApp.ReadRegistryBool("Is3D", &stored)) {
    Trace("   Want 3D\n");
    // Any stored value, even false, cancels a wanted test, but Test3DDecided still lets
    // CheckCapability overrule the choice if the test failed.
    if (Test3DWanted) {
      Test3DWanted = false;
      Test3DDecided = true;
    }
    if (stored) Test3DDecided = true;
    mApp.Window().Display()->Set3D(stored);
  } else {
    Trace("   Want 2D\n");
  }
}

void DisplayModes::CheckCapability(DisplayResult result) {
  // A failed opening returns before mCapabilityChecked is set, so a later successful one still
  // gets the check.
  if (mCapabilityChecked || !(Test3DWanted || Test3DDecided) || result != DisplayResult::Ok) return;
  mCapabilityChecked = true;
  const Capability3D test = DisplayCapability;
  if (!test.Tested) return;
  if (test.Failed) {
    mApp.Window().Display()->Set3D(false);
  } else if (test.Reservation) {
    if (test.RanAfresh) mApp.Window().Display()->Set3D(false);
  } else if (Test3DWanted) {
    // Reached only with no stored choice; otherwise the value ReadStored3D applied stands.
    mApp.Window().Display()->Set3D(true);
  }
  if (test.RanAfresh) mApp.EraseRegistryValue("Is3D");
}

bool DisplayModes::Is3DSupported() const {
  return mApp.Window().Display() && DisplayCapability.Tested && !DisplayCapability.Failed;
}

bool DisplayModes::Is3DRecommended() const {
  return Is3DSupported() && !DisplayCapability.Reservation;
}

void DisplayModes::ConfirmAcceleration() {
  if (!Accel3DChanged || !mApp.Window().Display()) return;
  Accel3DChanged = false;  // asked once
  Moss::Display& display = *mApp.Window().Display();
  const std::string caption =
      mApp.Identity().ConfirmCaptionPrefix + " Hardware Acceleration Confirmation";
  bool stored = false;
  const bool found = mApp.ReadRegistryBool("Is3D", &stored);
  const bool recommended = Is3DRecommended();
  bool askAboutProblems = true;
  // With nothing stored, no recommendation and effects now on, only the player can decide. A
  // recommended display skips the question and stores its current state.
  if (!found && !recommended && mApp.IsAccelerated3D()) {
    const bool keep = mApp.AskMessageBox(
                          "Hardware Acceleration was switched on during this session.\r\n"
                          "If this resulted in slower performance, it should be switched off.\r\n"
                          "Would you like to keep Hardware Acceleration switched on?",
                          caption, MB_YESNO | kQuestionIcon) == IDYES;
    display.Set3D(keep);
    if (keep) mApp.WriteRegistryBool("Is3D", true);
    // The player has just answered, so a failed scene must not raise a second question.
    askAboutProblems = false;
  } else if (found || recommended) {
    mApp.WriteRegistryBool("Is3D", display.Is3D());
  }
  if (askAboutProblems && SceneFailed && !mApp.Lifecycle().ScreensaverMode()) {
    const bool keep =
        mApp.AskMessageBox(
            "Hardware Acceleration may not have been working correctly during this session.\r\n"
            "If you noticed graphics problems, you may want to turn off Hardware Acceleration.\r\n"
            "Would you like to keep Hardware Acceleration switched on?",
            caption, MB_YESNO | kQuestionIcon) == IDYES;
    // Only the stored value changes here; ReadStored3D applies it at a later start.
    if (!keep) mApp.WriteRegistryBool("Is3D", false);
  }
}

void DisplayModes::NoteGoodMode() {
  mLastGoodWindowed = mApp.Window().WindowedNow();
  mLastGood3D = mApp.Window().Display() && mApp.Window().Display()->Is3D();
  mHaveGoodMode = true;
}

}  // namespace Moss
