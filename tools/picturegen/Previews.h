#pragma once
// Mock-ups of the main screens composed from the generated data (see Previews.cpp).
#include <string>

namespace PictureGen {

bool WritePreviews(const std::string& gameDir, const std::string& folder);

}  // namespace PictureGen
