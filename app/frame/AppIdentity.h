#pragma once
#include <string>

namespace Moss {

// Who the game is: the names its window, its settings, its single-instance lock, its recordings
// and its crash reports go by. The game sets its own in its constructor.
struct AppIdentity {
  std::string ProductName = "Product";
  // A recording plays back only in the version that made it.
  std::string ProductVersion = "1.0";
  std::string Title = "MossApp";
  // The picture the window and the desktop's window list show for the game.
  std::string IconPicture = "data/mainicon.png";
  // The settings' key; a text property of the same name may replace it when they are read.
  std::string RegistryKey{};
  // Put before the captions of the questions about the display.
  std::string ConfirmCaptionPrefix{};
};

}  // namespace Moss
