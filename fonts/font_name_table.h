#pragma once
// The built-in translation from font names as PDF files carry them to the
// family names of installed faces.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace malvo {

/// One row of the table: a font name as PDF producers write it and the family to use.
struct FontNameRow {
  std::string_view key;
  std::string_view family;
};

/// Every row in table order; row 0 has an empty key and the family "Times New Roman".
std::span<const FontNameRow> FontNameRows();

/// The family for a font name: the rows are tried from the last to the first
/// and the first whose key occurs anywhere in the name (case-sensitive) gives
/// the family; a name that holds no other key becomes "Times New Roman". The
/// empty name stays empty.
std::string MapPdfFontName(std::string_view name);

/// The family of the last row other than row 0 whose key occurs in the name,
/// or nothing when only row 0's empty key does (the table does not know the
/// name) or the name is empty.
std::optional<std::string> LookUpPdfFontName(std::string_view name);

}  // namespace malvo
