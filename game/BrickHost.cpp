/*
 * Supplies the defaults of a host with no game behind it: pictures read from their files, an empty
 * asset set and one shared null host.
 */
#include "game/BrickHost.h"

#include "app/assets/GameAssets.h"
#include "framework/DDImage.h"
#include "framework/PictureFile.h"

namespace Moss {

DDImage* BrickHost::LoadPicture(const std::string& name) {
  std::unique_ptr<Picture> picture = ImageLib::ReadPicture(name);
  if (picture == nullptr) return nullptr;
  auto* image = new DDImage();
  if (!image->SetPixels(std::move(*picture))) {
    // The caller owns only a returned image, so a failed one is freed here.
    delete image;
    return nullptr;
  }
  return image;
}

const GameAssets& BrickHost::Assets() {
  static const GameAssets none;
  return none;
}

BrickHost& NullBrickHost() {
  static BrickHost host;
  return host;
}

}  // namespace Moss
