#pragma once
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

#include "framework/MemoryBudget.h"

namespace Moss {

class MemoryImage;

// The decoded pictures the game holds from its data folder, bounded in total. Each picture is
// within the reader's own caps, but a data set of many pictures at those caps could still ask for
// gigabytes; past the bound a picture is refused as a damaged one would be, with a log line that
// names it. The application base owns it and hears of every image that goes.
class HeldPictures {
 public:
  // The game's own pictures take about 38 MB all together; the bound leaves several times that.
  static constexpr size_t kLimitBytes = size_t(256) << 20;

  // A share for a decoded picture of `bytes` from the file `name`; false (and the log line) when
  // it would take the pictures held past the bound.
  bool Take(const std::string& name, size_t bytes, MemoryBudget::Share& share);
  // The image now holds the picture: its share goes when the image does.
  void Keep(const MemoryImage* image, MemoryBudget::Share share);
  void Forget(const MemoryImage* image);

  MemoryBudget& Budget() { return mBudget; }

 private:
  MemoryBudget mBudget{kLimitBytes};
  std::mutex mLock;
  std::unordered_map<const MemoryImage*, MemoryBudget::Share> mShares;
};

}  // namespace Moss
