/*
 * Counts bytes against a limit in one shared atomic: Take adds to it, and the share it fills
 * subtracts the same amount when released.
 */
#include "framework/MemoryBudget.h"

#include <utility>

namespace Moss {

MemoryBudget::Share::Share(Share&& other) noexcept
    : mHeld(std::move(other.mHeld)), mBytes(std::exchange(other.mBytes, 0)) {}

MemoryBudget::Share& MemoryBudget::Share::operator=(Share&& other) noexcept {
  if (this != &other) {
    Release();
    mHeld = std::move(other.mHeld);
    mBytes = std::exchange(other.mBytes, 0);
  }
  return *this;
}

void MemoryBudget::Share::Release() {
  if (mHeld) mHeld->fetch_sub(mBytes);
  mHeld.reset();
  mBytes = 0;
}

bool MemoryBudget::Take(size_t bytes, Share& share) {
  const size_t limit = mLimit.load();
  size_t held = mHeld->load();
  do {
    // Subtracting after the first test cannot wrap, while held + bytes could. With limit 100 and
    // held 60, 40 passes and 41 is refused.
    if (bytes > limit || held > limit - bytes) return false;
  } while (!mHeld->compare_exchange_weak(held, held + bytes));
  // The old share is given back only here, so replacing one needs room for both.
  share = Share(mHeld, bytes);
  return true;
}

std::string MemoryBudget::LimitText() const {
  const size_t limit = Limit();
  constexpr size_t kMegabyte = size_t(1) << 20;
  if (limit != 0 && limit % kMegabyte == 0) return std::to_string(limit / kMegabyte) + " MB";
  return std::to_string(limit) + " bytes";
}

}  // namespace Moss
