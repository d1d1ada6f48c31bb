#pragma once
#include "framework/Display.h"

namespace Moss {

class MossAppBase;

// The outcome of the display's full-effects capability test. Our renderer draws both paths in
// software, so the test passes whenever the display opens; tests set other outcomes.
struct Capability3D {
  bool Tested = true;        // a test result exists
  bool Failed = false;       // the full-effects path must not be used
  bool Reservation = false;  // usable, but not recommended
  bool RanAfresh = false;    // no stored result of an earlier test was reused
};

// The display's modes beside the window: the full-effects ("3-D acceleration") choice, from the
// stored "Is3D" or the capability test at the first opening, and asked about at exit when it was
// switched during the run; and the last mode that opened, so a failed change can go back to it.
class DisplayModes {
 public:
  // The video memory, in megabytes, the full effects need and are recommended with.
  static constexpr int MinVideoMemory = 6;
  static constexpr int RecommendedVideoMemory = 14;

  explicit DisplayModes(MossAppBase& app) : mApp(app) {}
  DisplayModes(const DisplayModes&) = delete;
  DisplayModes& operator=(const DisplayModes&) = delete;

  // The game asks for the capability test at the first opening, unless a choice is stored.
  void WantTest3D() { Test3DWanted = true; }
  bool WantsTest3D() const { return Test3DWanted; }
  // Before the first opening: the stored "Is3D" is the choice, and the test is not wanted any more.
  void ReadStored3D();
  // After the first opening that worked: the test's outcome sets the choice (once).
  void CheckCapability(DisplayResult result);
  const Capability3D& Capability() const { return DisplayCapability; }
  void SetCapability(const Capability3D& capability) { DisplayCapability = capability; }
  bool Is3DSupported() const;
  bool Is3DRecommended() const;

  // Full effects were switched on or off during the run.
  void NoteAccelerationChanged() { Accel3DChanged = true; }
  bool AccelerationChanged() const { return Accel3DChanged; }
  // A scene the display could not draw; the software renderer never fails one.
  void NoteSceneFailed(bool failed) { SceneFailed = failed; }
  // At exit, when full effects were switched during the run: asks whether to keep them (unless the
  // display recommends them) and stores the answer as "Is3D". Runs once.
  void ConfirmAcceleration();

  // The mode that just opened.
  void NoteGoodMode();
  bool HaveGoodMode() const { return mHaveGoodMode; }
  bool LastGoodWindowed() const { return mLastGoodWindowed; }
  bool LastGood3D() const { return mLastGood3D; }

 private:
  MossAppBase& mApp;
  Capability3D DisplayCapability;
  bool SceneFailed = false;
  bool Test3DWanted = false;
  bool Test3DDecided = false;
  bool Accel3DChanged = false;
  bool mCapabilityChecked = false;
  bool mLastGoodWindowed = true;
  bool mLastGood3D = false;
  bool mHaveGoodMode = false;
};

}  // namespace Moss
