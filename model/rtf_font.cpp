/*
 * Name and size setters. Table entries keep only installed faces, trying the font map's substitute
 * second, while declared fonts keep a cleaned name.
 */
#include "model/rtf_font.h"

#include "fonts/font_map.h"
#include "fonts/font_service.h"

namespace malvo {

template <class T>
bool TRtfFontData<T>::SetName(const std::string& face, bool* mapped) {
  // Reset first, so every false result also reports no mapping.
  if (mapped) *mapped = false;
  if (face.empty()) return false;
  if (IsFontInstalled(face)) {
    this->name = face;
    return true;
  }
  std::string substitute;
  if (MapFontName(face, substitute) && IsFontInstalled(substitute)) {
    this->name = substitute;
    if (mapped) *mapped = true;
    return true;
  }
  return false;
}
template class TRtfFontData<void>;

std::string CleanFontName(std::string_view family) {
  std::string cleaned(family);
  // Only the first "+" counts: "ABCDEF+Arial,Bold" becomes "Arial-Bold".
  if (auto plus = cleaned.find('+'); plus != std::string::npos) cleaned.erase(0, plus + 1);
  for (char& c : cleaned) {
    if (c == ',') c = '-';
  }
  return cleaned;
}

bool CRtfFont::SetName(const std::string& family) {
  name = CleanFontName(family);
  return !name.empty();
}

void CRtfFont::SetSize(int32_t value) {
  // Only the low 16 bits count: 0x10000 gives 0, hence size 10 with sizeDefaulted set.
  int32_t low = value & 0xFFFF;
  sizeDefaulted = low == 0 ? 1 : 0;
  size = low == 0 ? 10 : low;
}

}  // namespace malvo
