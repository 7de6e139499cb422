// Placeholder until the table lands.
#include "fonts/font_name_table.h"

namespace malvo {

namespace {
// Row 0's empty key occurs in every name, so its family is what a name matching no other key
// receives.
constexpr FontNameRow kRows[] = {{"", "Times New Roman"}};
}

std::span<const FontNameRow> FontNameRows() { return kRows; }

std::string MapPdfFontName(std::string_view name) {
  if (name.empty()) return {};
  // Walking from the last row lets later rows win over earlier ones, leaving row 0 as the final
  // fallback.
  for (auto it = FontNameRows().rbegin(); it != FontNameRows().rend(); ++it) {
    if (name.find(it->key) != std::string_view::npos) return std::string(it->family);
  }
  return {};
}

}  // namespace malvo
