#pragma once
#include <cstdint>
#include <vector>

#include "framework/MemoryImage.h"
#include "framework/Rect.h"

namespace Moss {

class BrickManager;
class Image;

// On the full-effects path every standing brick is drawn each frame over the picture below. The
// bricks that stand still and that nothing drawn before them touches (no firefly, no moving
// brick, no brick drawn the ordinary way before them) are kept drawn into a copy of that picture
// instead: it is drawn again only where they or the picture below change, and the manager leaves
// them out of its draw. Every pixel is what drawing them in their turn gives: in each place, the
// kept bricks are the first things drawn over the picture below, and in their own order.
class KeptBricks {
 public:
  // The field's clip, as the board draws the bricks.
  static constexpr Rect kField = Rect(16, 16, 640, 584);

  // Works out the bricks to keep, with `before` the boxes of what is drawn over `under` before
  // the bricks, brings the kept picture up to date and returns it.
  const MemoryImage& Update(const MemoryImage& under, const BrickManager& bricks,
                            const std::vector<Rect>& before);
  // One flag per brick of the manager: set for a brick drawn into the kept picture.
  const std::vector<uint8_t>& Kept() const { return mKept; }
  // How many pixels were drawn again in the kept picture, altogether.
  uint64_t RedrawnArea() const { return mRedrawnArea; }

 private:
  struct KeptBrick {
    int index;
    const Image* picture;
    Rect box;
    bool operator==(const KeptBrick&) const = default;
  };
  void Redraw(const MemoryImage& under, const BrickManager& bricks, const Rect& area);

  MemoryImage mPicture;
  std::vector<KeptBrick> mShown, mNext;
  std::vector<uint8_t> mKept;
  std::vector<Rect> mBlocked, mDirty;
  uint64_t mUnderIdentity = 0;
  uint64_t mUnderSerial = 0;
  uint64_t mRedrawnArea = 0;
};

}  // namespace Moss
