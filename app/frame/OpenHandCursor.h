#pragma once
#include <memory>
#include <string>

#include "framework/PictureFile.h"

namespace Moss {

class Display;

// The open hand of cursor kind 2. Systems offer a pointing hand (kind 1) but no open one, so this
// one is drawn from a picture of the game's own; while that is missing the pointing hand stands in.
class OpenHandCursor {
 public:
  static constexpr int kHotX = 15;
  static constexpr int kHotY = 10;

  // Reads the picture by name (no extension needed); false, with the reader's log line, when it is
  // missing or damaged.
  bool Load(const std::string& name);
  bool Loaded() const { return mPicture != nullptr; }
  // False when there is no picture or the display cannot make a cursor of it.
  bool Show(Display& display) const;

 private:
  std::unique_ptr<Picture> mPicture;
};

}  // namespace Moss
