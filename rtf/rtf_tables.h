#pragma once
// The font table and colour table groups of the RTF header.

#include <string>
#include <string_view>

namespace malvo {

class CRtfFontTable;
class CRtfColorTable;

/// RTF family keyword ("\\froman", "\\fswiss", ...) of a lower-case face name
/// matched as a whole; empty for faces the map does not hold.
std::string_view FamilyKeyword(std::string_view lowerFaceName);

/// "{\\fonttbl\n" + "{\\f<n><family> <name>;}" per entry + "}\n".
std::string WriteFontTable(const CRtfFontTable& table);

/// "{\\colortbl" + "\\red<r>\\green<g>\\blue<b>;" per entry + "}\n".
std::string WriteColorTable(const CRtfColorTable& table);

}  // namespace malvo
