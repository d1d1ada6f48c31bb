#include "game/KeptBricks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/ClampToInt.h"
#include "framework/Graphics.h"
#include "game/Brick.h"
#include "game/BrickManager.h"

namespace Moss {
namespace {

// Rows of 16 x 16 tiles over the frame, one bit a column: a quick look before the exact one.
constexpr int kTile = 16;
using TileRows = std::array<uint64_t, (600 + kTile - 1) / kTile>;

// The bits of the tile columns r covers.
uint64_t ColumnBits(const Rect& r) {
  const int c0 = r.x / kTile, c1 = (r.Right() - 1) / kTile;
  return (c1 - c0 >= 63 ? ~uint64_t{0} : ((uint64_t{1} << (c1 - c0 + 1)) - 1)) << c0;
}

void MarkTiles(TileRows& rows, const Rect& r) {
  const uint64_t bits = ColumnBits(r);
  for (int row = r.y / kTile; row <= (r.Bottom() - 1) / kTile; ++row) rows[size_t(row)] |= bits;
}

bool AnyTile(const TileRows& rows, const Rect& r) {
  const uint64_t bits = ColumnBits(r);
  for (int row = r.y / kTile; row <= (r.Bottom() - 1) / kTile; ++row) {
    if (rows[size_t(row)] & bits) return true;
  }
  return false;
}

bool Overlaps(const Rect& r, const std::vector<Rect>& boxes) {
  for (const Rect& box : boxes) {
    if (!r.Intersect(box).IsEmpty()) return true;
  }
  return false;
}

}  // namespace

const MemoryImage& KeptBricks::Update(const MemoryImage& under, const BrickManager& bricks,
                                      const std::vector<Rect>& before) {
  // Which bricks are kept: in the manager's order, a standing brick is kept unless something
  // drawn before it, and not kept, touches it.
  TileRows blockedTiles{};
  mBlocked.clear();
  for (const Rect& box : before) {
    const Rect r = box.Intersect(kField);
    if (r.IsEmpty()) continue;
    mBlocked.push_back(r);
    MarkTiles(blockedTiles, r);
  }
  const int count = bricks.BrickCount();
  // Room for the most there can be, once: a frame allocates nothing.
  const size_t most = size_t(std::max(count, 0));
  mBlocked.reserve(before.size() + most);
  mNext.reserve(most);
  mShown.reserve(most);
  const size_t tiles =
      size_t((under.Width() + kTile - 1) / kTile) * size_t((under.Height() + kTile - 1) / kTile);
  mDirty.reserve(tiles + 2 * most + 1);
  mKept.assign(most, 0);
  mNext.clear();
  for (int i = 0; i < count; ++i) {
    const Brick& brick = bricks.Bricks()[i];
    if (brick.Type == nullptr || brick.HitPoints <= 0) continue;
    const Image* picture =
        brick.Type->Pictures[std::min(brick.HitPoints, BrickType::kMaxHitPoints) - 1];
    if (picture == nullptr) continue;
    const bool moving = brick.Speed > 0 || brick.PathCount > 1;
    // A moving brick is drawn between pixels: around its place, a pixel more on every side.
    const Rect box =
        moving
            ? Rect(ClampToInt(std::floor(brick.X)) - 1, ClampToInt(std::floor(brick.Y)) - 1,
                   picture->Width() + 3, picture->Height() + 3)
            : Rect(ClampToInt(brick.X), ClampToInt(brick.Y), picture->Width(), picture->Height());
    const Rect drawn = box.Intersect(kField);
    if (drawn.IsEmpty()) continue;
    if (!moving && !(AnyTile(blockedTiles, drawn) && Overlaps(drawn, mBlocked))) {
      mKept[size_t(i)] = 1;
      mNext.push_back({i, picture, box});
      continue;
    }
    mBlocked.push_back(drawn);
    MarkTiles(blockedTiles, drawn);
  }

  // What must be drawn again: where the picture below changed, and where a kept brick came,
  // went or changed.
  mDirty.clear();
  const Rect whole(0, 0, under.Width(), under.Height());
  if (mPicture.Width() != under.Width() || mPicture.Height() != under.Height() ||
      under.Identity() != mUnderIdentity) {
    mPicture.SetPixelSize(under.Width(), under.Height());
    mDirty.push_back(whole);
  } else {
    if (under.ChangeSerial() != mUnderSerial)
      under.ChangedSince(mUnderSerial, mDirty, MemoryImage::kAllChangedRects);
    size_t a = 0, b = 0;
    while (a < mShown.size() || b < mNext.size()) {
      if (b == mNext.size() || (a < mShown.size() && mShown[a].index < mNext[b].index)) {
        mDirty.push_back(mShown[a++].box);
      } else if (a == mShown.size() || mNext[b].index < mShown[a].index) {
        mDirty.push_back(mNext[b++].box);
      } else {
        if (!(mShown[a] == mNext[b])) {
          mDirty.push_back(mShown[a].box);
          mDirty.push_back(mNext[b].box);
        }
        ++a, ++b;
      }
    }
  }
  for (const Rect& area : mDirty) Redraw(under, bricks, area.Intersect(whole));
  // Asking now starts the tiles of a picture that kept none yet.
  if (under.Identity() != mUnderIdentity) under.ChangedSince(under.ChangeSerial(), mDirty);
  mUnderIdentity = under.Identity();
  mUnderSerial = under.ChangeSerial();
  std::swap(mShown, mNext);
  return mPicture;
}

void KeptBricks::Redraw(const MemoryImage& under, const BrickManager& bricks, const Rect& area) {
  if (area.IsEmpty()) return;
  mRedrawnArea += uint64_t(area.w) * uint64_t(area.h);
  Graphics g(mPicture);
  g.ClipToTarget();
  g.BlitPartAt(&under, area.x, area.y, area);
  g.ClipToBox(area.x, area.y, area.w, area.h);
  g.ClipToBox(kField.x, kField.y, kField.w, kField.h);
  for (const KeptBrick& kept : mNext) {
    if (!kept.box.Intersect(area).IsEmpty()) bricks.Bricks()[kept.index].Draw(g);
  }
}

}  // namespace Moss
