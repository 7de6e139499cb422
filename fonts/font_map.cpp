// Placeholder until the map file lands.
#include "fonts/font_map.h"

namespace malvo {

std::string ReadMachineSetting(const std::string&, const std::string&) { return {}; }
std::string LookupMapFile(const std::string&, std::string_view) { return {}; }
bool MapFontName(std::string_view, std::string& face) {
  face.clear();
  return false;
}
void SetFontMapKey(const std::string&) {}
void ResetFontMapCache() {}

}  // namespace malvo
