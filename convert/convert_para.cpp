/*
 * Parses a page list into the fixed selection array, tests whether a page is in it, and turns the
 * stored preferences into the layout number and picture switch that the jobs read.
 */
#include "convert/convert_para.h"

#include <algorithm>
#include <cstdint>

#include "platform/strings.h"

namespace malvo {

// Each comma-separated token is one page or a from-to range, and empty tokens as in "1,,3" are
// passed over. The array is cleared first, so unused entries stay 0. A range whose end lies below
// its start adds nothing. The result is false when a range would pass the limit, or when the array
// fills and anything other than commas and spaces follows.
bool CConvertPara::ParsePageList(std::string_view text) {
  selectedPages.fill(0);
  int count = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t comma = text.find(',', pos);
    std::string_view token = text.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
    pos = comma == std::string_view::npos ? text.size() : comma + 1;
    if (token.empty()) continue;

    size_t dash = token.find('-');
    if (dash == std::string_view::npos) {
      selectedPages[count++] = ParseLeadingInt(token);
    } else {
      int64_t from = ParseLeadingInt(token.substr(0, dash));
      int64_t to = ParseLeadingInt(token.substr(dash + 1));
      for (int64_t page = from; page <= to; ++page) {
        if (count == kMaxSelectedPages) return false;
        selectedPages[count++] = static_cast<int32_t>(page);
      }
    }
    if (count == kMaxSelectedPages) {
      // A full list still counts as complete when nothing but separators follows.
      return text.find_first_not_of(", ", pos) == std::string_view::npos;
    }
  }
  return true;
}

void CConvertPara::ApplyPreferences() {
  layoutNumber = LayoutNumberOf(preferences.layout);
  skipPictures = ShowsYes(preferences.imageFilter, false) ? 1 : 0;
}

bool CConvertPara::IsPageSelected(int32_t page) const {
  // Unused entries are 0, so 0 and below have to be refused before the search.
  if (page <= 0) return false;
  return std::find(selectedPages.begin(), selectedPages.end(), page) != selectedPages.end();
}

}  // namespace malvo
