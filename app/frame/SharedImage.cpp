/*
 * Handles share one atomic count and a flag owned elsewhere. Construction and copying add one,
 * moving carries the reference over, and Release takes it back; the slot and the flag must outlive
 * the handles.
 */
#include "app/frame/SharedImage.h"

namespace Moss {

SharedImageRef::SharedImageRef(MemoryImage** slot, std::shared_ptr<std::atomic<int>> references,
                               std::atomic<bool>* dirty)
    : mPicture(slot), mReferences(std::move(references)), mDirty(dirty) {
  if (mReferences) mReferences->fetch_add(1);
}

SharedImageRef::SharedImageRef(const SharedImageRef& other)
    : SharedImageRef(other.mPicture, other.mReferences, other.mDirty) {}

SharedImageRef& SharedImageRef::operator=(const SharedImageRef& other) {
  if (this == &other) return *this;
  SharedImageRef copy(other);
  *this = std::move(copy);
  return *this;
}

// The moved-from handle is left without a count, so its destructor subtracts nothing.
SharedImageRef::SharedImageRef(SharedImageRef&& other) noexcept
    : mPicture(other.mPicture), mReferences(std::move(other.mReferences)), mDirty(other.mDirty) {
  other.mPicture = nullptr;
  other.mDirty = nullptr;
}

SharedImageRef& SharedImageRef::operator=(SharedImageRef&& other) noexcept {
  if (this == &other) return *this;
  Release();
  mPicture = other.mPicture;
  mReferences = std::move(other.mReferences);
  mDirty = other.mDirty;
  other.mPicture = nullptr;
  other.mDirty = nullptr;
  return *this;
}

SharedImageRef::~SharedImageRef() { Release(); }

void SharedImageRef::Release() {
  // fetch_sub returns the count before the subtraction, so 1 marks the last handle. The reset
  // below makes a second Release harmless.
  if (mReferences && mReferences->fetch_sub(1) == 1 && mDirty) mDirty->store(true);
  mReferences.reset();
  mPicture = nullptr;
  mDirty = nullptr;
}

}  // namespace Moss
