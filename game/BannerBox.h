#pragma once

namespace Moss {

// The box the two end banners fill together, which the banner fairies circle.
struct BannerBox {
  float Left = 0, Top = 0, Right = 0, Bottom = 0;
};

}  // namespace Moss
