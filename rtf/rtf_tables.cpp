/*
 * Builds the RTF header's font table and colour table groups as strings. WriteFontTable writes
 * each entry's number, then a family keyword that FamilyKeyword finds from the lower-cased face
 * name, then the name itself. WriteColorTable writes one red/green/blue triple per colour, in the
 * table's order.
 */
#include "rtf/rtf_tables.h"

#include <array>
#include <cstdio>
#include <utility>

#include "model/rtf_font_table.h"
#include "platform/strings.h"

namespace malvo {

std::string_view FamilyKeyword(std::string_view lowerFaceName) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kFamilies{{
      {"times new roman", "\\froman"}, {"palatino", "\\froman"},   {"symbol", "\\ftech"},
      {"wingdings", "\\ftech"},        {"wingdings 2", "\\ftech"}, {"wingdings 3", "\\ftech"},
      {"old english", "\\fdecor"},     {"itc zapf", "\\fdecor"},   {"zapf itc", "\\fdecor"},
      {"courier", "\\fmodern"},        {"pica", "\\fmodern"},      {"serif", "\\fserif"},
      {"helvetica", "\\fswiss"},       {"arial", "\\fswiss"},      {"trebuchetms", "\\fswiss"},
      {"cursive", "\\fscript"},        {"miriam", "\\fbidi"},
  }};
  // A linear scan that needs the whole name to be equal: "wingdings 2" finds its own entry, while
  // "arial black" finds none and gets the empty view.
  for (const auto& [face, keyword] : kFamilies) {
    if (face == lowerFaceName) return keyword;
  }
  return {};
}

std::string WriteFontTable(const CRtfFontTable& table) {
  std::string out = "{\\fonttbl\n";
  for (const TRtfFontData<void>* entry : table.entries) {
    char number[16];
    std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(entry->number));
    out += "{\\f";
    out += number;
    // An unmatched face adds no keyword, so font 3 named "Foo" comes out as "{\f3 Foo;}", with the
    // blank still placed before the name.
    out += FamilyKeyword(ToLowerAscii(entry->name));
    out += ' ';
    out += entry->name;
    out += ";}";
  }
  out += "}\n";
  return out;
}

std::string WriteColorTable(const CRtfColorTable& table) {
  std::string out = "{\\colortbl";
  char buffer[64];
  for (const RtfColorData* color : table) {
    // A colour of 255,0,0 gives "\red255\green0\blue0;". The keywords and semicolon take 16
    // characters, and three ten-digit unsigned values stay under the 64-byte buffer.
    std::snprintf(buffer, sizeof buffer, "\\red%u\\green%u\\blue%u;", color->red, color->green, color->blue);
    out += buffer;
  }
  out += "}\n";
  return out;
}

}  // namespace malvo
