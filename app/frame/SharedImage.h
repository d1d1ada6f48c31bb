#pragma once
#include <atomic>
#include <memory>

namespace Moss {

class MemoryImage;

// One entry of the shared-image table: the picture and how many handles refer to it.
struct SharedImageEntry {
  MemoryImage* Picture = nullptr;
  std::shared_ptr<std::atomic<int>> References = std::make_shared<std::atomic<int>>(0);
};

// A counted handle on a shared picture. When the last handle goes, the table is told it has
// something to release; the picture itself is freed at the next update.
class SharedImageRef {
 public:
  SharedImageRef() = default;
  SharedImageRef(MemoryImage** slot, std::shared_ptr<std::atomic<int>> references,
                 std::atomic<bool>* dirty);
  SharedImageRef(const SharedImageRef& other);
  SharedImageRef& operator=(const SharedImageRef& other);
  SharedImageRef(SharedImageRef&& other) noexcept;
  SharedImageRef& operator=(SharedImageRef&& other) noexcept;
  ~SharedImageRef();

  MemoryImage* Get() const { return mPicture ? *mPicture : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  void Release();

 private:
  friend class MossAppBase;
  MemoryImage** mPicture = nullptr;  // the table entry's slot, so a picture made later is seen
  std::shared_ptr<std::atomic<int>> mReferences;
  std::atomic<bool>* mDirty = nullptr;
};

}  // namespace Moss
