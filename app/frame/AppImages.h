#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/frame/HeldPictures.h"
#include "app/frame/SharedImage.h"

namespace Moss {

class DDImage;
class Image;
class MemoryImage;

// The images the application keeps track of: every live image (the framework reports each one it
// makes or frees, from any thread), so a display reset can drop and rebuild their native data; the
// table of pictures shared by name, freed at the update after their last handle goes; and the
// pictures loaded by name, bounded in total. The loading thread adds images while the main thread
// walks them, so every walk and every change holds the image lock.
class AppImages {
 public:
  AppImages() = default;
  AppImages(const AppImages&) = delete;
  AppImages& operator=(const AppImages&) = delete;
  ~AppImages() { ReleaseSharedImages(); }

  void AddLiveImage(MemoryImage* image);
  void RemoveLiveImage(MemoryImage* image);
  bool IsLive(const MemoryImage* image) const;
  // A copy of the live images, taken under the lock.
  std::vector<const MemoryImage*> LiveImageList() const;
  void DeleteNativeData();
  void RebuildNativeData();

  // The entry under the name and variant, made on first use: a name starting with '!' is an empty
  // picture to draw into, any other is loaded by name.
  SharedImageRef FindSharedImage(const std::string& name, const std::string& variant,
                                 bool* created = nullptr);
  // At the update: the pictures no handle refers to any more are freed.
  void PurgeUnusedSharedImages();
  size_t SharedImageCount() const;
  // Going away: every shared picture still in the table, whatever refers to it.
  void ReleaseSharedImages();

  // A picture of the data folder, null when it cannot be read or would take the pictures held past
  // their bound.
  DDImage* LoadPicture(const std::string& name);
  static DDImage* DuplicateImage(Image* image);
  // The part of the image at x, y; beyond the source it is transparent.
  static DDImage* DuplicateImageRegion(Image* image, int x, int y, int width, int height);

  // The bound on the decoded pictures loaded by name.
  HeldPictures& Pictures() { return mHeldPictures; }

 private:
  mutable std::recursive_mutex mImageLock;  // guards LiveImages and SharedImages
  std::set<MemoryImage*> LiveImages;
  std::map<std::pair<std::string, std::string>, SharedImageEntry> SharedImages;
  std::atomic<bool> SharedImagesDirty{false};
  HeldPictures mHeldPictures;
};

}  // namespace Moss
