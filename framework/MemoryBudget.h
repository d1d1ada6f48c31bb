#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace Moss {

// A bound on the bytes that files may make the game hold at once: every decoded picture, every
// decoded sound. Each load takes a share for its bytes and gives it back when the share goes; a
// load that would pass the bound gets none and is refused, so a data set of files each within its
// own caps still cannot take the machine's memory. Safe on any thread; a share may outlive the
// budget that gave it.
class MemoryBudget {
 public:
  class Share {
   public:
    Share() = default;
    Share(Share&& other) noexcept;
    Share& operator=(Share&& other) noexcept;
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;
    ~Share() { Release(); }

    size_t Bytes() const { return mBytes; }
    void Release();

   private:
    friend class MemoryBudget;
    Share(std::shared_ptr<std::atomic<size_t>> held, size_t bytes)
        : mHeld(std::move(held)), mBytes(bytes) {}

    std::shared_ptr<std::atomic<size_t>> mHeld;
    size_t mBytes = 0;
  };

  explicit MemoryBudget(size_t limit) : mLimit(limit) {}

  // A share of `bytes` into `share` (which gives back what it held), or false, leaving `share`
  // as it was, when the total held would pass the limit.
  bool Take(size_t bytes, Share& share);
  size_t Held() const { return mHeld->load(); }
  size_t Limit() const { return mLimit.load(); }
  void SetLimit(size_t limit) { mLimit.store(limit); }
  // The limit for a log line: "256 MB", or bytes when it is no whole number of megabytes.
  std::string LimitText() const;

 private:
  std::shared_ptr<std::atomic<size_t>> mHeld = std::make_shared<std::atomic<size_t>>(0);
  std::atomic<size_t> mLimit;
};

}  // namespace Moss
