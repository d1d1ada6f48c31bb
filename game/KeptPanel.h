#pragma once
#include <cstdint>

#include "framework/MemoryImage.h"
#include "framework/TextObserver.h"
#include "game/BoardPanel.h"

namespace Moss {

class Board;
class Graphics;

// The off-screen picture with the panel drawn on it, kept between frames: the panel is drawn
// into it again only when what it shows changes or the off-screen picture changed, and the
// screen is put back from it only where something was drawn over it or it changed. A panel that
// stands still then costs nothing a frame; what the screen shows is what drawing the panel over
// the off-screen picture on the screen gives, pixel for pixel.
class KeptPanel {
 public:
  explicit KeptPanel(Board& board) : mBoard(board) {}

  // The off-screen picture and the panel on g (whose target the board covers whole), through the
  // screen's copy of what lies below everything else.
  void Draw(Graphics& g, MirrorCopy& screenCopy, const MemoryImage& offscreen);
  // How often the panel was drawn into the kept picture.
  int Redraws() const { return mRedraws; }

 private:
  // Whether the kept picture stands in for drawing on g: an untranslated full-size draw whose
  // texts nobody watches (a watcher sees the texts written where they show, as drawn on g).
  bool CanKeep(const Graphics& g, const MemoryImage& offscreen) const;

  Board& mBoard;
  MemoryImage mPicture;
  MirrorCopy mFromOffscreen;  // the off-screen picture in mPicture, put back under the panel
  bool mKept = false;
  BoardPanel::Look mShown;
  uint64_t mOffscreenIdentity = 0;
  uint64_t mOffscreenSerial = 0;
  int mRedraws = 0;
};

}  // namespace Moss
