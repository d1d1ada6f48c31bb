// The live images rebuilt around a display reset, the table of shared pictures, loading a picture
// by name and copying images.
#include "app/frame/AppImages.h"

#include "framework/DDImage.h"
#include "framework/PictureFile.h"

namespace Moss {

// Null is turned away here, so the walks that call through each pointer need no check of their
// own.
void AppImages::AddLiveImage(MemoryImage* image) {
  if (!image) return;
  std::lock_guard lock(mImageLock);
  LiveImages.insert(image);
}

void AppImages::RemoveLiveImage(MemoryImage* image) {
  {
    std::lock_guard lock(mImageLock);
    LiveImages.erase(image);
  }
  // Reached with the image lock already let go, so the two are not nested here. It undoes the Keep
  // of LoadPicture.
  mHeldPictures.Forget(image);
}

bool AppImages::IsLive(const MemoryImage* image) const {
  std::lock_guard lock(mImageLock);
  // The cast only fits the set's key type: the pointer is compared, never followed, so an image
  // already freed can be asked about.
  return LiveImages.count(const_cast<MemoryImage*>(image)) != 0;
}

std::vector<const MemoryImage*> AppImages::LiveImageList() const {
  std::lock_guard lock(mImageLock);
  return {LiveImages.begin(), LiveImages.end()};
}

void AppImages::DeleteNativeData() {
  std::lock_guard lock(mImageLock);
  for (MemoryImage* image : LiveImages) image->DeleteNativeData();
}

void AppImages::RebuildNativeData() {
  std::lock_guard lock(mImageLock);
  for (MemoryImage* image : LiveImages) image->RebuildNativeData();
}

SharedImageRef AppImages::FindSharedImage(const std::string& name, const std::string& variant,
                                          bool* created) {
  SharedImageEntry* entry = nullptr;
  bool isNew = false;
  {
    std::lock_guard lock(mImageLock);
    auto [where, inserted] = SharedImages.try_emplace({name, variant});
    // Map entries keep their address while others come and go, so the pointer outlasts the lock as
    // long as this entry stays in the table.
    entry = &where->second;
    isNew = inserted;
  }
  // The handle gets the address of the entry's picture, not its value, since a new entry's picture
  // is filled in only further down.
  SharedImageRef handle(&entry->Picture, entry->References, &SharedImagesDirty);
  if (created) *created = isNew;
  if (isNew) {
    // Made outside the lock: loading a picture can take a while.
    MemoryImage* picture = nullptr;
    if (!name.empty() && name[0] == '!') {
      auto* empty = new DDImage();
      empty->SetLivesOnSurface(true);
      picture = empty;
    } else {
      picture = LoadPicture(name);
    }
    std::lock_guard lock(mImageLock);
    // A failed load stays in the table as null, so later calls for the same name and variant do
    // not try again until the entry is purged.
    entry->Picture = picture;
  }
  return handle;
}

void AppImages::PurgeUnusedSharedImages() {
  // Cleared before the walk, so a flag raised while it runs stands for the next update.
  if (!SharedImagesDirty.exchange(false)) return;
  std::vector<MemoryImage*> unused;
  {
    std::lock_guard lock(mImageLock);
    for (auto it = SharedImages.begin(); it != SharedImages.end();) {
      if (it->second.References->load() == 0) {
        unused.push_back(it->second.Picture);
        it = SharedImages.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Freed outside the lock, so other threads need not wait; deleting the null of a failed load
  // does nothing.
  for (MemoryImage* picture : unused) delete picture;
}

size_t AppImages::SharedImageCount() const {
  std::lock_guard lock(mImageLock);
  return SharedImages.size();
}

void AppImages::ReleaseSharedImages() {
  std::map<std::pair<std::string, std::string>, SharedImageEntry> entries;
  {
    std::lock_guard lock(mImageLock);
    // The swap leaves the table empty, so a second call, such as the destructor's, frees nothing
    // twice.
    entries.swap(SharedImages);
  }
  for (auto& [key, entry] : entries) delete entry.Picture;
}

DDImage* AppImages::LoadPicture(const std::string& name) {
  std::unique_ptr<Picture> picture = ImageLib::ReadPicture(name);
  if (!picture) return nullptr;
  MemoryBudget::Share share;
  // Asked for while the pixels are still here to be counted, at four bytes each: 307,200 pixels
  // take 1,228,800 bytes.
  if (!mHeldPictures.Take(name, picture->pixels.size() * sizeof(uint32_t), share)) return nullptr;
  auto* image = new DDImage();
  image->SetLivesOnSurface(true);
  if (!image->SetPixels(std::move(*picture))) {
    delete image;
    return nullptr;
  }
  mHeldPictures.Keep(image, std::move(share));
  return image;
}

DDImage* AppImages::DuplicateImageRegion(Image* source, int x, int y, int width, int height) {
  if (!source) return nullptr;
  auto* copy = new DDImage(width, height);
  copy->SetLivesOnSurface(true);
  // Drawing over transparent pixels with normal blending leaves the source pixels as they are, so
  // a plain copy of the part inside the source does the same.
  if (const uint32_t* bits = source->Bits()) {
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        const int sx = x + column, sy = y + row;
        // With a source 10 wide, x 8 and y 1, column 1 of row 0 reads index 1 * 10 + 9 = 19;
        // column 2 lands on 10 and is skipped.
        if (sx < 0 || sy < 0 || sx >= source->Width() || sy >= source->Height()) continue;
        copy->SetPixel(column, row, bits[sy * source->Width() + sx]);
      }
    }
  }
  copy->SetCelGrid(source->Columns(), source->Rows());
  return copy;
}

DDImage* AppImages::DuplicateImage(Image* source) {
  if (!source) return nullptr;
  return DuplicateImageRegion(source, 0, 0, source->Width(), source->Height());
}

}  // namespace Moss
