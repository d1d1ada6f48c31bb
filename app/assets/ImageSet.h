#pragma once
#include <vector>

namespace Moss {

class Image;
class MossAppBase;
struct GameAssets;

// The base of the start-up picture sets: each set is a plain struct of picture pointers filled on
// the loading thread. The set remembers which slots it filled, so freeing needs no second list of
// names and frees exactly what was loaded, whatever step failed.
class ImageSet {
 public:
  ImageSet() = default;
  ImageSet(const ImageSet&) = delete;
  ImageSet& operator=(const ImageSet&) = delete;

  // Loads the picture into the slot and cuts it into columns x rows cels. False (the slot stays
  // null) when the picture is missing, so a loader written as a chain of these stops at the first
  // missing picture and leaves the rest untried.
  bool Load(MossAppBase& app, Image*& slot, const char* name, int columns = 1, int rows = 1);
  // Deletes every picture this set loaded and empties its slots.
  void FreeAll();
  int LoadedCount() const { return static_cast<int>(mLoaded.size()); }

 private:
  std::vector<Image**> mLoaded;
};

}  // namespace Moss
