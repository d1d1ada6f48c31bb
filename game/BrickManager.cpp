#include "game/BrickManager.h"

#include "game/Witch.h"

namespace Moss {

BrickManager::BrickManager(BrickHost* host) : mHost(host != nullptr ? host : &NullBrickHost()) {
  // The pools are fixed, so every slot learns its owner once, here.
  for (Brick& brick : mBricks) brick.SetOwner(this);
  for (BonusHolder& holder : mHolders) holder.SetOwner(this);
  for (Witch& witch : mWitches) witch.SetOwner(this);
  Clear();
}

BrickManager::~BrickManager() {
  FreeBrickTypeImages();
  Reset();  // deletes the fairies still flying
}

void BrickManager::Clear() {
  // The types own their pictures: forgetting them here would leak every sheet loaded so far.
  FreeBrickTypeImages();
  mBrickCount = mHolderCount = mFrogCount = 0;
  mNextBonus = mNextFairy = 0;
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
