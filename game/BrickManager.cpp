#include "game/BrickManager.h"

#include "app/assets/AngleTables.h"
#include "game/Witch.h"

namespace Moss {

BrickManager::BrickManager(BrickHost* host) : mHost(host != nullptr ? host : &NullBrickHost()) {
  FillAngleTables();  // normally done at start-up already; tools and tests get them here
  Clear();
}

BrickManager::~BrickManager() {
  FreeBrickTypeImages();
  Reset();  // deletes the fairies still flying
  // Holders and witches fall back on the bricks' reference, so that one goes last.
  if (Witch::Manager() == this) Witch::SetBrickManager(nullptr);
  if (BonusHolder::Manager() == this) BonusHolder::SetBrickManager(nullptr);
  if (Brick::Manager() == this) Brick::SetBrickManager(nullptr);
}

void BrickManager::Clear() {
  // The types own their pictures: forgetting them here would leak every sheet loaded so far.
  FreeBrickTypeImages();
  mBrickCount = mHolderCount = mFrogCount = 0;
  mNextBonus = mNextFairy = 0;
  Brick::SetBrickManager(this);
  BonusHolder::SetBrickManager(this);
  Witch::SetBrickManager(this);
}

void BrickManager::Reset() {
  mBreakableLeft = mHoldersLeft = mFairyTimer = 0;
  for (Witch& witch : mWitches) witch.Reset();
  for (Brick& brick : mBricks) brick.Reset();
  for (BonusHolder& holder : mHolders) holder.Reset();
  for (Frog& frog : mFrogs) frog = Frog();
  ResetRings();
}

}  // namespace Moss
