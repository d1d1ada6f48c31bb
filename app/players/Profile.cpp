/*
 * Fills and reads fixed-size name fields and makes fresh profiles.
 */
#include "app/players/Profile.h"

#include <algorithm>
#include <cstring>

#include "framework/Random.h"

namespace Moss {

void CopyNameText(char (&target)[kNameBytes], std::string_view text) {
  // find gives npos when the text holds no zero, and the smaller value is then the full size.
  const size_t end = std::min(text.find('\0'), text.size());
  const size_t length = std::min<size_t>(end, kNameBytes - 1);
  // Clearing the whole field supplies the terminating zero and removes the rest of a longer old
  // name.
  std::memset(target, 0, sizeof(target));
  std::memcpy(target, text.data(), length);
}

std::string_view NameText(const char (&name)[kNameBytes]) {
  return std::string_view(name, strnlen(name, kNameBytes));
}

Profile Profile::Fresh(uint32_t clockMs) {
  Profile profile;
  SRand(clockMs);
  profile.Id = Rand() % kProfileIdRange;
  return profile;
}

}  // namespace Moss
