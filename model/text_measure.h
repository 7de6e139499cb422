#pragma once
// Widths of words set in the face the RTF will name, measured with the font
// service at the screen's resolution, and the shrink-to-fit rule built on them.

#include <cstdint>
#include <string>
#include <string_view>

#include "fonts/font_service.h"
#include "model/rtf_font.h"
#include "model/rtf_xml_text.h"

namespace malvo {

class CRtfDocumentModel;
class CRtfFontTable;

/// Width and height of an element's box, in layout units.
struct ElementSize {
  int32_t width = 0;
  int32_t height = 0;
};

/// Sizes from this many points on are measured one point larger.
inline constexpr int kMeasureEnlargeFrom = 12;
/// Above this size a Unicode escape is measured as "s", up to it as a blank.
inline constexpr int kEscapeLetterAbove = 10;
/// FitFontSize stops shrinking once the size is below this.
inline constexpr int kSmallestFitSize = 7;

/// Drops every link target with its markers and every closing marker, keeping
/// the visible link text. An opening marker without its separator loses only
/// itself. Every scan moves forward, so malformed markers end the work.
std::string RemoveLinkMarkers(std::string_view text);

/// The word's plain text for measuring: Unicode escapes become one
/// placeholder character ("s" above size 10, a blank otherwise) and link
/// markers with their targets are dropped. Computed once and kept in the
/// word's `measureText`; later calls return it whatever the size.
std::string GetMeasureText(TRtfWord<void>& word, int size);

/// Pixel extent of the word's plain text set in `face` at `size` points
/// (12 and more one point larger), bold and italic from the word's style.
TextExtent MeasureText(TRtfWord<void>& word, int size, std::string_view face);

/// The entry of the font table whose `number` is `position`; null when none.
TRtfFontData<void>* FindEntryByNumber(const CRtfFontTable& table, int32_t position);

/// Shrinks the element's size one point at a time until the measured width
/// of its words fits the width of its box (pixels and layout units compared
/// as plain numbers), stopping below 7; gives every word that size and
/// returns it. 0 when the document, the element or its font entry is missing.
int FitFontSize(CRtfDocumentModel* document, CRtfXmlText* element);

/// The size of the element's box. When the element is on a page whose
/// document has a declared font whose id equals the element's `fontIndex`,
/// also fixes the measured text of every word at the element's size.
ElementSize MeasureElement(CRtfXmlText& element);

}  // namespace malvo
