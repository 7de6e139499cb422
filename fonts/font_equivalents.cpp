#include "fonts/font_equivalents.h"

#include "platform/strings.h"

namespace malvo {

CFontEquivalents::CFontEquivalents(std::string_view tsvText) {
  size_t start = 0;
  while (start < tsvText.size()) {
    size_t end = tsvText.find('\n', start);
    if (end == std::string_view::npos) end = tsvText.size();
    std::string_view line = tsvText.substr(start, end - start);
    start = end + 1;
    if (TrimView(line).empty() || TrimView(line).front() == '#') continue;

    std::vector<std::string> fields;
    size_t fieldStart = 0;
    for (;;) {
      size_t tab = line.find('\t', fieldStart);
      // Empty fields are dropped rather than kept as holes, so a row needs two non-empty fields
      // and no stored face is ever empty.
      std::string_view field = TrimView(line.substr(fieldStart, tab == std::string_view::npos ? tab : tab - fieldStart));
      if (!field.empty()) fields.emplace_back(field);
      if (tab == std::string_view::npos) break;
      fieldStart = tab + 1;
    }
    if (fields.size() < 2) continue;
    Row row{ToLowerAscii(fields.front()), {}};
    row.standIns.assign(fields.begin() + 1, fields.end());
    rows_.push_back(std::move(row));
  }
}

const CFontEquivalents& CFontEquivalents::BuiltIn() {
  static const CFontEquivalents table(BuiltInFontEquivalentsText());
  return table;
}

const CFontEquivalents& CFontEquivalents::Twins() {
  static const CFontEquivalents table(BuiltInFontTwinsText());
  return table;
}

std::span<const std::string> CFontEquivalents::StandInsOfPrefix(std::string_view name) const {
  const std::string lower = ToLowerAscii(name);
  const Row* best = nullptr;
  for (const Row& row : rows_) {
    // The strict ">" keeps the first row among faces of equal length. With faces "arial" and
    // "arial narrow", "Arial Narrow Bold" takes the second.
    if (lower.starts_with(row.lowerFace) && (best == nullptr || row.lowerFace.size() > best->lowerFace.size())) {
      best = &row;
    }
  }
  return best != nullptr ? std::span<const std::string>(best->standIns) : std::span<const std::string>();
}

std::span<const std::string> CFontEquivalents::StandIns(std::string_view face) const {
  std::string lower = ToLowerAscii(face);
  for (const Row& row : rows_) {
    if (row.lowerFace == lower) return row.standIns;
  }
  return {};
}

}  // namespace malvo
