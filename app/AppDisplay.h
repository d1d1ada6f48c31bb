#pragma once
#include <string>

namespace Moss {

class Image;
class MemoryImage;

// What the display reports when it is opened.
enum class DisplayResult : int {
  Ok = 0,
  Fail = 1,
  CreateFail = 2,
  SurfaceFail = 3,
  ExclusiveFail = 4,
  DisplayChangeFail = 5,
  InvalidColorDepth = 6,
  Fail3D = 7,
};

// The name a result is reported under in the fatal message.
const char* DisplayResultName(DisplayResult result);

// The outcome of the display's full-effects capability test.
struct Capability3D {
  bool Tested = false;       // a test result exists
  bool Failed = false;       // the full-effects path must not be used
  bool Reservation = false;  // usable, but not recommended
  bool RanAfresh = false;    // no earlier stored result was reused
};

// The cursor pictures and shapes the base asks for.
enum class SystemCursor { Arrow, IBeam, No, SizeAll, SizeNESW, SizeNS, SizeNWSE, SizeWE, Wait,
                          PointingHand, OpenHand, None };

// The application base's view of the game window and the display behind it: everything the frame
// clock, the window code and the cursor code need, and nothing more. The real one sits on the
// framework's SDL display; tests hand in their own.
class AppDisplay {
 public:
  virtual ~AppDisplay() = default;

  // (Re)opens the window and display, windowed or full screen, with the size given.
  virtual DisplayResult Open(bool windowed, int width, int height, const std::string& title) = 0;
  virtual bool IsOpen() const = 0;
  virtual std::string ErrorText() const = 0;
  virtual int RefreshRate() const = 0;        // Hz, as the display really reports it
  virtual int RefreshIntervalMs() const = 0;  // milliseconds per refresh
  virtual bool Present() = 0;                 // shows the finished frame; false when the display is lost
  virtual void RestoreDisplayMode() {}
  virtual MemoryImage* ScreenImage() = 0;

  // Full-effects drawing ("3-D acceleration").
  virtual bool Is3D() const = 0;
  virtual void Set3D(bool on) = 0;
  virtual Capability3D Capability() const = 0;
  virtual bool SceneFailed() const { return false; }
  virtual void ClearSceneFailed() {}

  // The window.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void RestoreAndRaise() = 0;
  virtual bool IsMinimised() const = 0;
  virtual void SetMouseCapture(bool on) = 0;
  // Pointer position in frame coordinates; false when it is not over the game window.
  virtual bool PointerPosition(int* x, int* y) const = 0;
  virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;
  // Yes/No question; true for Yes.
  virtual bool AskYesNo(const std::string& caption, const std::string& text) = 0;

  // Cursors. A picture cursor, when set, replaces the system shape; null for none.
  virtual void UseSystemCursor(SystemCursor cursor) = 0;
  // Returns true when what is shown changed.
  virtual bool UsePictureCursor(Image* picture) = 0;
};

}  // namespace Moss
