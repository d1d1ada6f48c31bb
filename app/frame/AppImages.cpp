// Image housekeeping: the set of live images rebuilt around a display reset, the table of shared
// pictures, loading a picture by name, copying images, and deleting widgets at a safe point.
#include "app/frame/MossAppBase.h"
#include "framework/DDImage.h"
#include "framework/PictureFile.h"

namespace Moss {

void MossAppBase::DeletePicture(MemoryImage* picture) { delete picture; }

void MossAppBase::AddLiveImage(MemoryImage* image) {
  if (!image) return;
  std::lock_guard lock(mImageLock);
  LiveImages.insert(image);
}

void MossAppBase::RemoveLiveImage(MemoryImage* image) {
  {
    std::lock_guard lock(mImageLock);
    LiveImages.erase(image);
  }
  mHeldPictures.Forget(image);
}

// The loading thread may add images while these walks run, so each walk holds the image lock.
void MossAppBase::DeleteNativeData() {
  std::lock_guard lock(mImageLock);
  for (MemoryImage* image : LiveImages) image->DeleteNativeData();
}

// Before a switch of drawing paths re-opens the display; the same walk, since every walk is locked.
void MossAppBase::ReleaseImagesLocked() { DeleteNativeData(); }

void MossAppBase::RebuildNativeData() {
  std::lock_guard lock(mImageLock);
  for (MemoryImage* image : LiveImages) image->RebuildNativeData();
}

SharedImageRef MossAppBase::FindSharedImage(const std::string& name, const std::string& variant,
                                            bool* created) {
  SharedImageEntry* entry = nullptr;
  bool isNew = false;
  {
    std::lock_guard lock(mImageLock);
    auto [where, inserted] = SharedImages.try_emplace({name, variant});
    entry = &where->second;
    isNew = inserted;
  }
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
      picture = LoadPicture(name, 0);
    }
    std::lock_guard lock(mImageLock);
    entry->Picture = picture;
  }
  return handle;
}

void MossAppBase::PurgeUnusedSharedImages() {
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
  for (MemoryImage* picture : unused) DeletePicture(picture);
}

DDImage* MossAppBase::LoadPicture(const std::string& name, int) {
  std::unique_ptr<Picture> picture = ImageLib::ReadPicture(name);
  if (!picture) return nullptr;
  MemoryBudget::Share share;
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

DDImage* MossAppBase::DuplicateImageRegion(Image* source, int x, int y, int width, int height) {
  if (!source) return nullptr;
  auto* copy = new DDImage(width, height);
  copy->SetLivesOnSurface(true);
  // Drawing over transparent pixels with normal blending leaves the source pixels as they are, so
  // a plain copy of the part inside the source does the same.
  if (const uint32_t* bits = source->Bits()) {
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        const int sx = x + column, sy = y + row;
        if (sx < 0 || sy < 0 || sx >= source->Width() || sy >= source->Height()) continue;
        copy->SetPixel(column, row, bits[sy * source->Width() + sx]);
      }
    }
  }
  copy->SetCelGrid(source->Columns(), source->Rows());
  return copy;
}

DDImage* MossAppBase::DuplicateImage(Image* source) {
  if (!source) return nullptr;
  return DuplicateImageRegion(source, 0, 0, source->Width(), source->Height());
}

void MossAppBase::DeleteWidgetLater(Widget* widget) {
  DeferredDeleteQueue.emplace_back(PumpDepth, widget);
}

void MossAppBase::RunDeferredDeletes() {
  // A widget queued inside a nested pump (a dialog waiting for its answer) waits until that pump
  // has returned, so nothing is deleted under a handler still running.
  for (size_t i = 0; i < DeferredDeleteQueue.size();) {
    auto [depth, widget] = DeferredDeleteQueue[i];
    if (depth >= PumpDepth) {
      DeferredDeleteQueue.erase(DeferredDeleteQueue.begin() + static_cast<long>(i));
      if (widget) DeleteWidget(widget);
    } else {
      ++i;
    }
  }
}

void MossAppBase::DeleteAllQueuedWidgets() {
  std::vector<std::pair<int, Widget*>> queued;
  queued.swap(DeferredDeleteQueue);
  for (auto [depth, widget] : queued) {
    if (widget) DeleteWidget(widget);
  }
}

}  // namespace Moss
