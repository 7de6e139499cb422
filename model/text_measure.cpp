#include "model/text_measure.h"

#include "model/rtf_document_model.h"
#include "model/rtf_font_table.h"
#include "model/rtf_page.h"
#include "platform/strings.h"

namespace malvo {

namespace {

/// Escape of a character above 256 as the extraction writes it: this, decimal digits, "X".
constexpr std::string_view kUnicodeEscape = "\\uc1\\u";
/// Longest stretch between the escape and its "X" that still counts as an escape.
constexpr size_t kMaxEscapeDigits = 5;
constexpr std::string_view kLinkOpen = "<#dsAnchor#";
constexpr std::string_view kLinkSeparator = "~dsAnchor#>";
constexpr std::string_view kLinkClose = "</~dsAnchor#>";
constexpr int kPointsPerInch = 72;

/// Width and height of a rectangle without signed overflow, whatever the edges hold.
int64_t WideWidth(const CRect& box) { return static_cast<int64_t>(box.right) - box.left; }
int64_t WideHeight(const CRect& box) { return static_cast<int64_t>(box.bottom) - box.top; }

/// a * b / c rounded to the nearest integer, halves away from zero (as Windows' MulDiv).
int MulDivRound(int a, int b, int c) {
  int64_t product = static_cast<int64_t>(a) * b;
  int64_t half = c / 2;
  return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

std::string ReplaceUnicodeEscapes(std::string_view text, char placeholder) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  for (;;) {
    size_t at = text.find(kUnicodeEscape, pos);
    if (at == std::string_view::npos) break;
    size_t digits = at + kUnicodeEscape.size();
    size_t x = text.find('X', digits);
    if (x != std::string_view::npos && x - digits <= kMaxEscapeDigits) {
      out.append(text.substr(pos, at - pos));
      out += placeholder;
      pos = x + 1;
    } else {
      // Not an escape: the stretch stays as it stands.
      out.append(text.substr(pos, digits - pos));
      pos = digits;
    }
  }
  out.append(text.substr(pos));
  return out;
}

}  // namespace

std::string RemoveLinkMarkers(std::string_view text) {
  if (text.find("dsAnchor#") == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  for (;;) {
    size_t open = text.find(kLinkOpen, pos);
    if (open == std::string_view::npos) break;
    out.append(text.substr(pos, open - pos));
    size_t target = open + kLinkOpen.size();
    size_t separator = text.find(kLinkSeparator, target);
    // The separator's text ends the closing marker too; a closing marker is no separator.
    bool isClose = separator != std::string_view::npos && separator - target >= 2 &&
                   text.substr(separator - 2, 2) == "</";
    pos = (separator != std::string_view::npos && !isClose) ? separator + kLinkSeparator.size() : target;
  }
  out.append(text.substr(pos));
  return ReplaceAll(out, kLinkClose, "");
}

std::string GetMeasureText(TRtfWord<void>& word, int size) {
  if (!word.measureText.empty()) return word.measureText;
  char placeholder = size > kEscapeLetterAbove ? 's' : ' ';
  std::string plain = RemoveLinkMarkers(ReplaceUnicodeEscapes(word.text, placeholder));
  if (!plain.empty()) word.measureText = plain;
  return plain;
}

TextExtent MeasureText(TRtfWord<void>& word, int size, std::string_view face) {
  int measuredSize = size >= kMeasureEnlargeFrom ? size + 1 : size;
  int pixelHeight = MulDivRound(measuredSize, kMeasureDpi, kPointsPerInch);
  bool bold = (word.style & kStyleBold) != 0;
  bool italic = (word.style & kStyleItalic) != 0;
  if (!word.measureText.empty()) {
    return FontService().MeasureString(face, pixelHeight, bold, italic, word.measureText);
  }
  return FontService().MeasureString(face, pixelHeight, bold, italic, GetMeasureText(word, measuredSize));
}

TRtfFontData<void>* FindEntryByNumber(const CRtfFontTable& table, int32_t position) {
  for (TRtfFontData<void>* entry : table.entries) {
    if (entry->number == position) return entry;
  }
  return nullptr;
}

int FitFontSize(CRtfDocumentModel* document, CRtfXmlText* element) {
  if (document == nullptr || element == nullptr) return 0;
  const TRtfFontData<void>* entry = FindEntryByNumber(document->fontTable, element->fontIndex);
  if (entry == nullptr) return 0;
  const std::string face = entry->name;
  int size = element->fontSize;
  for (;;) {
    int64_t total = 0;
    for (TRtfWord<void>* word : element->words) total += MeasureText(*word, size, face).cx;
    if (size < kSmallestFitSize) break;
    if (WideWidth(element->box) >= total) break;
    --size;
  }
  for (TRtfWord<void>* word : element->words) word->fontSize = static_cast<uint16_t>(size);
  return size;
}

ElementSize MeasureElement(CRtfXmlText& element) {
  // Edges far apart wrap as 32-bit numbers do instead of overflowing.
  ElementSize result{static_cast<int32_t>(WideWidth(element.box)), static_cast<int32_t>(WideHeight(element.box))};
  CRtfPage* page = element.page.get();
  if (page != nullptr && page->document != nullptr &&
      page->document->fontTable.FindFont(element.fontIndex) != nullptr) {
    for (TRtfWord<void>* word : element.words) GetMeasureText(*word, element.fontSize);
  }
  return result;
}

}  // namespace malvo
