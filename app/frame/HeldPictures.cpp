/*
 * Charges decoded pictures against one budget and ties each granted share to its image, from Take
 * through Keep to Forget.
 */
#include "app/frame/HeldPictures.h"

#include "framework/Log.h"

namespace Moss {

bool HeldPictures::Take(const std::string& name, size_t bytes, MemoryBudget::Share& share) {
  if (mBudget.Take(bytes, share)) return true;
  LogLine("picture: " + name + " refused: the pictures held would pass " + mBudget.LimitText());
  return false;
}

void HeldPictures::Keep(const MemoryImage* image, MemoryBudget::Share share) {
  std::lock_guard lock(mLock);
  mShares.insert_or_assign(image, std::move(share));
}

void HeldPictures::Forget(const MemoryImage* image) {
  // Declared outside the locked block, so the share's destructor runs only after mLock is free.
  MemoryBudget::Share gone;
  {
    std::lock_guard lock(mLock);
    auto it = mShares.find(image);
    if (it == mShares.end()) return;
    gone = std::move(it->second);
    mShares.erase(it);
  }
}

}  // namespace Moss
