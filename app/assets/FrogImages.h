#pragma once
#include "app/assets/ImageSet.h"

namespace Moss {

// The frogs: the open mouth by frog kind (yellow, red, green) and the closed one all kinds share.
struct FrogImageSet : ImageSet {
  Image* OpenMouth[3] = {};
  Image* Closed = nullptr;
};

// On the loading thread: false at the first picture that is missing.
bool LoadFrogImages(MossAppBase& app, GameAssets& assets);
void FreeFrogImages(GameAssets& assets);

}  // namespace Moss
