#include "rtf/rtf_runs.h"

#include <algorithm>
#include <cctype>
#include <atomic>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <vector>

#include "model/rtf_document_model.h"
#include "model/rtf_font_table.h"
#include "model/rtf_page.h"
#include "model/text_measure.h"
#include "platform/strings.h"
#include "platform/unicode_text.h"

namespace malvo {

namespace {

// Link markers inside text content: open + target + separator + display + close.
constexpr std::string_view kLinkOpen = "<#dsAnchor#";
constexpr std::string_view kLinkSeparator = "~dsAnchor#>";
constexpr std::string_view kLinkClose = "</~dsAnchor#>";

// A piece counts as set smaller than the text beside it (a superscript or
// subscript) when its size is at most this share of that text's size.
constexpr double kScriptSizeShare = 0.85;
// A piece is raised or lowered when its baseline lies at least this share of
// the line's height, and at least kMinShiftUnits, off the line's baseline.
constexpr double kShiftShare = 0.1;
constexpr double kMinShiftUnits = 1.5;
// The share of a text box's height below its baseline (descenders); boxes
// run from one ascent above the baseline to one descent below it.
constexpr double kDescentShare = 0.22;
// Half-points per layout unit (1/108 inch): 2 per point, 1.5 units per point.
constexpr double kHalfPointsPerUnit = 4.0 / 3.0;
// A gap is a word space, worth a blank, from this share of a blank's width on;
// narrower gaps only set letters apart ("LX" "GW" of a heading).
constexpr double kWordSpaceShare = 0.5;
// The width of a blank in ems when no face can measure it.
constexpr double kDefaultBlankEm = 0.25;
// Faces whose "m" and "i" differ by less than this share are fixed-pitch.
constexpr double kFixedPitchSpread = 0.02;
// Width of a letter, in ems, where a word's face is unknown.
constexpr double kDefaultLetterEm = 0.5;
// The pixel height at which a blank is measured: its design width then
// counts, not hinting.
constexpr int kBlankMeasurePixels = 1000;
constexpr double kTwipsPerPoint = 20;
// The extraction writes every text box one unit wider than its text.
constexpr int64_t kExtraBoxWidth = 1;
constexpr double kPercent = 100;
// Positioned frames are 15 % larger than the text they hold.
constexpr double kFrameGrowth = 1.15;
// Turned text: the share of the line height above the baseline (the
// extraction puts an element's top one ascent above its baseline).
constexpr double kAscentShare = 0.75;
// Text boxes are this much longer than the measured text: a box too short
// for its text wraps it, and the measure falls short by up to about 15 %
// (sizes below 12 points are measured with the point size as line height).
constexpr double kTextBoxSlack = 1.25;
// The width the extraction gives a run that runs up or down the page.
constexpr double kVerticalRunWidth = 1;
// Shape types and text flows of turned text.
constexpr int32_t kTextBoxShapeType = 202;
constexpr int32_t kWordArtShapeType = 136;
constexpr int32_t kFlowTopToBottom = 1;
constexpr int32_t kFlowBottomToTop = 2;

// Identifier of the last rotated text shape written by this process.
std::atomic<int32_t> g_rotatedShapeId{0};

// Doubles stray backslashes; the intermediate already carries "\\{", "\\}"
// and "\\uc1\\u" in RTF form.
std::string EscapeRunText(std::string_view text) {
  std::string escaped = ReplaceAll(text, "\\", "\\\\");
  escaped = ReplaceAll(escaped, "\\\\{", "\\{");
  escaped = ReplaceAll(escaped, "\\\\}", "\\}");
  return ReplaceAll(escaped, "\\\\uc1\\\\u", "\\uc1\\u");
}

// Whether run text holds a letter of a script written right to left.
bool HasRightToLeftLetter(std::string_view text) {
  // Such letters come as escapes ("\\uc1\\u1488X"): code points above 256.
  if (text.find("\\u") == std::string_view::npos) return false;
  bool found = false;
  ForEachRunChar(text, [&found](char32_t cp) { found = found || IsRightToLeftChar(cp); });
  return found;
}

// Escaped run text with an empty group between consecutive blanks: word
// processors widen every blank of a run of two or more in one group, while
// blanks apart keep their width.
std::string SeparateBlanks(std::string_view text) {
  if (text.find("  ") == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ' && i > 0 && text[i - 1] == ' ') out += "{}";
    out += text[i];
  }
  return out;
}

// Where the last character of escaped run text starts: an escape
// ("\\uc1\\u" + digits + its fallback character, or a backslash and the
// character it escapes) is one character.
size_t LastCharacterStart(std::string_view escaped) {
  constexpr std::string_view kUnicodeEscape = "\\uc1\\u";
  size_t last = 0;
  size_t at = 0;
  while (at < escaped.size()) {
    last = at;
    if (escaped.compare(at, kUnicodeEscape.size(), kUnicodeEscape) == 0) {
      at += kUnicodeEscape.size();
      if (at < escaped.size() && escaped[at] == '-') ++at;
      while (at < escaped.size() && escaped[at] >= '0' && escaped[at] <= '9') ++at;
      ++at;
    } else {
      at += escaped[at] == '\\' ? 2 : 1;
    }
  }
  return last;
}

// The character formatting of a word: direction, size, colour, face and
// scale. The associated font and size (\af, \afs) are those that word
// processors set right-to-left and East Asian text in; without them such text
// takes their default face and size.
std::string RunHead(const TRtfWord<void>& word, bool rightToLeft) {
  // Built by hand: runs are written for every word of a document.
  const auto appendNumber = [](std::string& out, uint32_t value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
  };
  const auto size = 2u * word.fontSize;
  const auto fontIndex = static_cast<uint32_t>(word.fontIndex);
  std::string head = rightToLeft ? "\\rtlch\\fs" : "\\ltrch\\fs";
  head.reserve(64);
  appendNumber(head, size);
  head += "\\afs";
  appendNumber(head, size);
  head += "\\cf";
  appendNumber(head, static_cast<uint32_t>(word.colorIndex));
  head += "\\f";
  appendNumber(head, fontIndex);
  head += "\\af";
  appendNumber(head, fontIndex);
  head += "\\charscalex";
  appendNumber(head, static_cast<uint32_t>(static_cast<uint8_t>(word.hScale)));
  return head;
}

// A complete link marker found in a text: the positions of its three parts.
struct LinkMarker {
  size_t open = 0;       ///< position of kLinkOpen
  size_t separator = 0;  ///< position of kLinkSeparator
  size_t close = 0;      ///< position of kLinkClose
};

// The first complete marker at or after `from`, if any.
std::optional<LinkMarker> FindLinkMarker(std::string_view text, size_t from) {
  size_t open = text.find(kLinkOpen, from);
  if (open == std::string_view::npos) return std::nullopt;
  size_t separator = text.find(kLinkSeparator, open + kLinkOpen.size());
  if (separator == std::string_view::npos) return std::nullopt;
  size_t close = text.find(kLinkClose, separator + kLinkSeparator.size());
  if (close == std::string_view::npos) return std::nullopt;
  return LinkMarker{open, separator, close};
}

// Whether a piece of RTF shows nothing but blanks: balanced groups, control
// words and blanks (the blank groups between the words of a line).
bool ShowsOnlyBlanks(std::string_view rtf) {
  int depth = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (--depth < 0) return false;
    } else if (c == '\\') {
      if (i + 1 >= rtf.size() || !std::isalpha(static_cast<unsigned char>(rtf[i + 1]))) {
        // A control symbol: only "\\*" (an ignorable group) shows nothing.
        if (i + 1 >= rtf.size() || rtf[i + 1] != '*') return false;
        ++i;
        continue;
      }
      const size_t wordStart = i + 1;
      size_t j = wordStart;
      while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
      // \\u is a character; its fallback follows.
      if (rtf.substr(wordStart, j - wordStart) == "u") return false;
      if (j < rtf.size() && rtf[j] == '-') ++j;
      while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j]))) ++j;
      if (j < rtf.size() && rtf[j] == ' ') ++j;  // the delimiter belongs to the control word
      i = j - 1;
    } else if (c != ' ' && c != '\r' && c != '\n') {
      return false;
    }
  }
  return depth == 0;
}

// A link target as a hyperlink field's instruction holds it: "#" + a
// bookmark name links to that bookmark (\\l); a double quote would end the
// quoted target.
std::string HyperlinkInstruction(std::string_view target) {
  const std::string quoted = ReplaceAll(target.starts_with('#') ? target.substr(1) : target, "\"", "%22");
  return target.starts_with('#') ? "HYPERLINK \\\\l \"" + quoted + "\"" : "HYPERLINK \"" + quoted + "\"";
}

// The link scan of ResolveLinks. With `displayOnly` every marker becomes its
// display text; otherwise a non-empty target becomes a hyperlink field.
// Links to one target that follow one another with only blanks between them
// (the words of a line, each its own run) become one field.
std::string ReplaceLinkMarkers(std::string_view rtf, std::string_view intermediateName, bool displayOnly) {
  if (rtf.empty()) return std::string(rtf);
  struct Segment {
    std::string target;  ///< empty: plain text
    std::string text;
  };
  std::vector<Segment> segments;
  const auto addText = [&segments](std::string_view text) {
    if (text.empty()) return;
    if (!segments.empty() && segments.back().target.empty()) {
      segments.back().text.append(text);
    } else {
      segments.push_back({{}, std::string(text)});
    }
  };
  size_t pos = 0;  // end of the previous marker
  while (true) {
    size_t open = rtf.find(kLinkOpen, pos);
    if (open == std::string_view::npos) break;
    size_t targetStart = open + kLinkOpen.size();
    size_t close = rtf.find(kLinkClose, targetStart);
    if (close == std::string_view::npos) break;
    addText(rtf.substr(pos, open - pos));
    pos = close + kLinkClose.size();
    // The close marker holds the separator text too: a separator found only
    // there means the marker has none, and it is dropped as a whole.
    size_t separator = rtf.find(kLinkSeparator, targetStart);
    if (separator == std::string_view::npos || separator >= close) continue;

    std::string target(rtf.substr(targetStart, separator - targetStart));
    target = ReplaceAll(target, kLinkOpen, "");
    target = ReplaceAll(target, kLinkSeparator, "");
    size_t displayStart = separator + kLinkSeparator.size();
    std::string_view display = rtf.substr(displayStart, close - displayStart);
    if (target.compare(0, intermediateName.size(), intermediateName) == 0) {
      target.erase(0, intermediateName.size());
    }
    if (displayOnly || target.empty()) {
      addText(display);
      continue;
    }
    const size_t count = segments.size();
    if (count >= 2 && segments[count - 2].target == target && ShowsOnlyBlanks(segments[count - 1].text)) {
      // The same link goes on after a blank: one field for both.
      segments[count - 2].text += segments[count - 1].text;
      segments[count - 2].text.append(display);
      segments.pop_back();
    } else if (count >= 1 && segments[count - 1].target == target) {
      segments[count - 1].text.append(display);
    } else {
      segments.push_back({std::move(target), std::string(display)});
    }
  }
  std::string out;
  for (const Segment& segment : segments) {
    if (segment.target.empty()) {
      out += segment.text;
      continue;
    }
    out += "{\\field{\\*\\fldinst{";
    out += HyperlinkInstruction(segment.target);
    out += "}}{\\fldrslt {";
    out += segment.text;
    out += "}}}";
  }
  out.append(rtf, pos, std::string_view::npos);
  // A text that was nothing but markers resolving to nothing stays empty;
  // handing back the input would put the marker syntax into the document.
  return ReplaceAll(out, kLinkClose, "");
}

// A word whose whole text is one link: the marker's head (open marker,
// target, separator) and the linked text.
struct WholeLink {
  std::string_view head;
  std::string_view display;
};

std::optional<WholeLink> WholeLinkOf(std::string_view text) {
  if (!text.starts_with(kLinkOpen) || !text.ends_with(kLinkClose)) return std::nullopt;
  const size_t separator = text.find(kLinkSeparator, kLinkOpen.size());
  if (separator == std::string_view::npos || separator + kLinkSeparator.size() > text.size() - kLinkClose.size()) {
    return std::nullopt;
  }
  const size_t displayStart = separator + kLinkSeparator.size();
  const std::string_view display = text.substr(displayStart, text.size() - kLinkClose.size() - displayStart);
  if (display.find("dsAnchor#") != std::string_view::npos) return std::nullopt;
  return WholeLink{text.substr(0, displayStart), display};
}

std::string IntermediateNameOf(const CRtfXmlText& element) {
  if (!element.page || element.page->document == nullptr) return {};
  return element.page->document->IntermediateFileName();
}

// Number of characters the element shows: its words with a complete link
// reduced to its display text.
size_t ShownLength(const CRtfXmlText& element) {
  std::string joined;
  for (const TRtfWord<void>* word : element.words) joined += word->text;
  std::string_view shown = joined;
  if (auto marker = FindLinkMarker(joined, 0)) {
    size_t displayStart = marker->separator + kLinkSeparator.size();
    shown = shown.substr(displayStart, marker->close - displayStart);
  }
  size_t length = 0;
  ForEachRunChar(shown, [&length](char32_t) { ++length; });
  return length;
}

// The part of a line whose size and baseline are the line's: the one that
// shows the most characters, the larger one of equal lengths.
const CRtfXmlText& LineReference(const std::vector<CRtfXmlText*>& order) {
  const CRtfXmlText* reference = order.front();
  size_t longest = ShownLength(*reference);
  for (const CRtfXmlText* part : order) {
    const size_t length = ShownLength(*part);
    if (length > longest || (length == longest && part->fontSize > reference->fontSize)) {
      reference = part;
      longest = length;
    }
  }
  return *reference;
}

// The element's pieces left to right (placed flag set on each), with the
// element itself inserted before the first piece that starts right of it.
std::vector<CRtfXmlText*> OrderLine(CRtfXmlText& element) {
  std::vector<CRtfXmlText*> order;
  DebugRtfXmlTextList& pieces = *element.lineList;
  for (int32_t round = 0; round < pieces.GetCount(); ++round) {
    CRtfXmlText* leftmost = nullptr;
    for (CRtfXmlText* piece : pieces) {
      if ((piece->layoutFlags & kFlagPlaced) != 0) continue;
      if (leftmost == nullptr || piece->box.left < leftmost->box.left) leftmost = piece;
    }
    if (leftmost == nullptr) break;
    leftmost->layoutFlags |= kFlagPlaced;
    order.push_back(leftmost);
  }
  auto at = order.begin();
  while (at != order.end() && (*at)->box.left <= element.box.left) ++at;
  order.insert(at, &element);
  return order;
}

// Orders parts of a line by their left edges, keeping the order of parts
// that start at one place.
void SortByLeft(std::vector<const CRtfXmlText*>& parts) {
  std::stable_sort(parts.begin(), parts.end(),
                   [](const CRtfXmlText* a, const CRtfXmlText* b) { return a->box.left < b->box.left; });
}

// The parts of a line as it is read.
struct ReadingOrder {
  std::vector<const CRtfXmlText*> parts;
  bool rightToLeft = false;  ///< the parts run from the line's right end
};

// The element and its pieces as a line is read: left to right (the element
// before the first piece that starts right of it, as OrderLine places it),
// from the right end for a line read right to left. Marks nothing.
ReadingOrder PartsInReadingOrder(const CRtfXmlText& element) {
  ReadingOrder order;
  std::vector<const CRtfXmlText*>& parts = order.parts;
  if (element.lineList) {
    for (const CRtfXmlText* piece : *element.lineList) parts.push_back(piece);
  }
  SortByLeft(parts);
  auto at = parts.begin();
  while (at != parts.end() && (*at)->box.left <= element.box.left) ++at;
  parts.insert(at, &element);
  order.rightToLeft = parts.size() > 1 && ReadsRightToLeft(element);
  if (order.rightToLeft) std::reverse(parts.begin(), parts.end());
  return order;
}

// The last word of the i-th part when a word space lies between it and the
// next part that neither side's text holds; else null. The layouts that
// reuse the text give such a gap one blank of normal width.
const TRtfWord<void>* LastWordBeforeWordSpace(const ReadingOrder& order, size_t i) {
  if (i + 1 >= order.parts.size()) return nullptr;
  const CRtfXmlText& part = *order.parts[i];
  const CRtfXmlText& next = *order.parts[i + 1];
  const TRtfWord<void>* last = part.words.GetTail();
  const TRtfWord<void>* first = next.words.GetHead();
  if (last == nullptr || first == nullptr || last->text.ends_with(' ') || first->text.starts_with(' ')) {
    return nullptr;
  }
  const int64_t gap =
      order.rightToLeft ? int64_t{part.box.left} - next.box.right : int64_t{next.box.left} - part.box.right;
  return FillGap(part, gap, &next).blank.empty() ? nullptr : last;
}

// Table markup for a merged line that is really several rows, or nothing.
// The document decides (layout analysis supplies the stacked-line test).
std::optional<std::string> WriteStackedLineAsTable(CRtfXmlText& element) {
  if (!element.page || element.page->document == nullptr) return std::nullopt;
  return element.page->document->WriteStackedLine(element);
}

// Applies `writer` to the element and then to each of its pieces in list order.
template <class Writer>
void ForElementAndPieces(const CRtfXmlText& element, Writer writer) {
  writer(element);
  if (element.lineList) {
    for (const CRtfXmlText* piece : *element.lineList) writer(*piece);
  }
}

template <class T>
T* ListAt(const TSafeList<T>& list, int32_t position) {
  if (position < 0) return nullptr;
  int32_t index = 0;
  for (T* item : list) {
    if (index++ == position) return item;
  }
  return nullptr;
}

std::string FontNameOf(const CRtfXmlText& element) {
  if (element.fontTable == nullptr) return {};
  const TRtfFontData<void>* entry = ListAt(element.fontTable->entries, element.fontIndex);
  return entry != nullptr ? entry->name : std::string();
}

// Width of a blank in ems in the face and style of the element's word.
double BlankEm(const CRtfXmlText& element, const TRtfWord<void>& word) {
  const TRtfFontData<void>* entry =
      element.fontTable != nullptr ? ListAt(element.fontTable->entries, word.fontIndex) : nullptr;
  if (entry == nullptr || entry->name.empty()) return kDefaultBlankEm;
  const TextExtent blank = FontService().MeasureString(entry->name, kBlankMeasurePixels, (word.style & kStyleBold) != 0,
                                                       (word.style & kStyleItalic) != 0, " ");
  return blank.cx > 0 ? static_cast<double>(blank.cx) / kBlankMeasurePixels : kDefaultBlankEm;
}

// Width in twips of a blank in the face, style and size of the element's word, at full width.
double FullBlankTwips(const CRtfXmlText& element, const TRtfWord<void>& word) {
  return BlankEm(element, word) * word.fontSize * kTwipsPerPoint;
}

// The element's colour as a shape fill value: red + 256 * green + 65536 * blue.
int32_t FillColorOf(const CRtfXmlText& element) {
  if (element.colorTable == nullptr) return 0;
  const RtfColorData* color = ListAt<RtfColorData>(*element.colorTable, element.colorIndex);
  return color != nullptr ? color->red + 256 * color->green + 65536 * color->blue : 0;
}

// The element's words as plain RTF text, links reduced to their display text.
std::string PlainText(const CRtfXmlText& element) {
  std::string text;
  for (const TRtfWord<void>* word : element.words) text += EscapeRunText(word->text);
  return ReplaceLinkMarkers(text, {}, true);
}

// Length of the element's text set in its font, for a box that does not
// tell it; a rough half line height per character without a font.
double MeasuredLength(const CRtfXmlText& element, double lineHeight) {
  const TRtfFontData<void>* entry =
      element.fontTable != nullptr ? FindEntryByNumber(*element.fontTable, element.fontIndex) : nullptr;
  double length = 0;
  for (TRtfWord<void>* word : element.words) {
    if (entry != nullptr) {
      length += MeasureText(*word, element.fontSize, entry->name).cx;
    } else {
      length += 0.5 * lineHeight * static_cast<double>(GetMeasureText(*word, element.fontSize).size());
    }
  }
  return length;
}

// Where a turned element's text lies on the page as shown, in layout units.
struct TurnedText {
  int32_t rotation = 0;  ///< 0 upright, 90 up, 180 upside down, 270 down
  double x = 0;          ///< start of the baseline
  double y = 0;
  double length = 0;  ///< along the text
  double height = 0;  ///< across it: the line height
};

// The extraction gives an element the left edge and the top of its first
// glyph in page coordinates as shown, the top lying one ascent above the
// baseline whatever the direction; filing then makes the box as long as the
// measured text and as high as a line.
std::optional<TurnedText> TurnedTextOf(const CRtfXmlText& element) {
  if (!element.page) return std::nullopt;
  const int32_t rotation = ShownRotation(element);
  if (rotation == 0) return std::nullopt;  // written as a line
  const CRect& b = element.box;
  const double width = static_cast<double>(b.right) - b.left;
  const double height = static_cast<double>(b.bottom) - b.top;
  TurnedText turned;
  turned.rotation = rotation;
  turned.x = b.left;
  turned.y = b.top + kAscentShare * height;
  turned.height = height;
  turned.length = width > kVerticalRunWidth ? width : MeasuredLength(element, height);
  return turned;
}

// A word's horizontal scale in percent (0, never written by the reader, as 100).
double ScaleOf(const TRtfWord<void>& word) {
  const auto scale = static_cast<uint8_t>(word.hScale);
  return scale == 0 ? kPercent : scale;
}

// Width in twips of `text` set in the face, size, style and scale of `word`.
double WordTwips(const CRtfXmlText& element, const TRtfWord<void>& word, const std::string& text) {
  if (text.empty()) return 0;
  const TRtfFontData<void>* entry =
      element.fontTable != nullptr ? ListAt(element.fontTable->entries, word.fontIndex) : nullptr;
  double em = kDefaultLetterEm * static_cast<double>(text.size());
  if (entry != nullptr && !entry->name.empty()) {
    const TextExtent extent = FontService().MeasureString(entry->name, kBlankMeasurePixels, (word.style & kStyleBold) != 0,
                                                          (word.style & kStyleItalic) != 0, text);
    if (extent.cx > 0) em = static_cast<double>(extent.cx) / kBlankMeasurePixels;
  }
  return em * word.fontSize * kTwipsPerPoint * ScaleOf(word) / kPercent;
}

// The element and its pieces ordered by left edge (the element before pieces
// that start where it starts), without marking anything.
std::vector<const CRtfXmlText*> PartsLeftToRight(const CRtfXmlText& element) {
  std::vector<const CRtfXmlText*> parts;
  ForElementAndPieces(element, [&parts](const CRtfXmlText& part) { parts.push_back(&part); });
  SortByLeft(parts);
  return parts;
}

}  // namespace

std::string FormatRun(const TRtfWord<void>& word, int8_t rise, bool trim) {
  return FormatRunSpaced(word, rise, trim, 0);
}

std::string FormatRunSpaced(const TRtfWord<void>& word, int8_t rise, bool trim, int32_t spacingAfter) {
  if (word.text.empty()) return {};
  // A word that is one link as a whole keeps the link's markers outside its
  // group, so that the links of a line's words can become one field.
  const std::optional<WholeLink> wholeLink = WholeLinkOf(word.text);
  const std::string_view shown = wholeLink ? wholeLink->display : std::string_view(word.text);
  std::string text = EscapeRunText(shown);
  const bool rightToLeft = HasRightToLeftLetter(shown);

  std::string prefix;
  std::string suffix;
  const auto style = static_cast<uint8_t>(word.style);
  // Right-to-left text is set in the associated (complex-script) font, which
  // has its own bold and italic.
  if (style & kStyleBold) {
    prefix += rightToLeft ? "\\b\\ab " : "\\b ";
    suffix += rightToLeft ? "\\b0\\ab0 " : "\\b0 ";
  }
  if (style & kStyleItalic) {
    prefix += rightToLeft ? "\\i\\ai " : "\\i ";
    suffix += rightToLeft ? "\\i0\\ai0 " : "\\i0 ";
  }
  if (style & kStyleUnderline) {
    prefix += "\\ul ";
    suffix += "\\ul0 ";
  }
  if (style & kStyleShadow) {
    prefix += "\\shad ";
    suffix += "\\shad0 ";
  }
  prefix = Trim(prefix);
  if (trim) text = Trim(text);
  text = SeparateBlanks(text);
  if (spacingAfter > 0 && shown.find("dsAnchor#") == std::string_view::npos) {
    // Character spacing after the last character only: a gap too narrow for a blank.
    const size_t last = LastCharacterStart(text);
    text.insert(last, Format("{\\expndtw%d ", spacingAfter));
    text += '}';
  }

  std::string head = RunHead(word, rightToLeft);
  if (rise > 0) head += Format("\\up%d", rise);
  if (rise < 0) head += Format("\\dn%d", -rise);
  head.reserve(head.size() + prefix.size() + text.size() + suffix.size() + 3);
  head += prefix;
  head += " {";
  head += text;
  head += "}";
  head += suffix;
  if (wholeLink) return EscapeRunText(wholeLink->head) + head + std::string(kLinkClose);
  return head;
}

std::string WriteRuns(const CRtfXmlText& element, int8_t rise, bool trim) {
  return WriteRunsSpaced(element, rise, trim, 0);
}

std::string WriteRunsSpaced(const CRtfXmlText& element, int8_t rise, bool trim, int32_t spacingAfter) {
  const TRtfWord<void>* last = nullptr;
  for (const TRtfWord<void>* word : element.words) {
    if (!word->text.empty()) last = word;
  }
  std::string out;
  for (const TRtfWord<void>* word : element.words) {
    out += FormatRunSpaced(*word, rise, trim, word == last ? spacingAfter : 0);
  }
  return out;
}

std::string WriteRunsSideBySide(std::vector<const CRtfXmlText*> parts) {
  SortByLeft(parts);
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    const CRtfXmlText& part = *parts[i];
    GapFill after;
    if (i + 1 < parts.size()) after = FillGap(part, int64_t{parts[i + 1]->box.left} - part.box.right, parts[i + 1]);
    out += WriteRunsSpaced(part, 0, false, after.spacing);
    out += after.blank;
  }
  return out;
}

std::string ResolveLinks(const CRtfXmlText& element, const std::string& rtf) {
  return ReplaceLinkMarkers(rtf, IntermediateNameOf(element), false);
}

std::string WriteFrames(CRtfPage& page) {
  std::string out;
  if (!page.textStore) return out;
  for (CRtfXmlText* element : page.textStore->frames) {
    element->page = &page;
    out += WriteTextElement(*element);
  }
  return out;
}

std::string WriteTextElement(CRtfXmlText& element, int32_t endSpacing) {
  if (!element.page) return {};
  const int32_t pageRotation = element.page->rotation;
  if (IsRotated(pageRotation)) {
    return element.rotation == pageRotation ? WriteLine(element, endSpacing) : WriteRotatedTextShape(element);
  }
  return IsRotated(element.rotation) ? WriteRotatedTextShape(element) : WriteLine(element, endSpacing);
}

LineWidths MeasureLine(const CRtfXmlText& element) {
  LineWidths widths;
  const std::vector<const CRtfXmlText*> parts = PartsLeftToRight(element);
  const CRtfXmlText* previous = nullptr;
  for (const CRtfXmlText* part : parts) {
    if (previous != nullptr) {
      const int64_t gap = int64_t{part->box.left} - previous->box.right;
      if (gap > 0) widths.line += ToTwips(static_cast<double>(gap + kExtraBoxWidth));
    }
    for (TRtfWord<void>* word : part->words) widths.line += WordTwips(*part, *word, GetMeasureText(*word, word->fontSize));
    previous = part;
  }
  for (const CRtfXmlText* part : parts) {
    TRtfWord<void>* first = part->words.GetHead();
    if (first == nullptr) continue;
    const std::string text = GetMeasureText(*first, first->fontSize);
    widths.firstWord = WordTwips(*part, *first, text.substr(0, text.find(' ')));
    const TRtfFontData<void>* face =
        part->fontTable != nullptr ? ListAt(part->fontTable->entries, first->fontIndex) : nullptr;
    if (face != nullptr && !face->name.empty()) {
      // One measure a face and style, not one a line.
      thread_local std::unordered_map<std::string, bool> fixedPitchFaces;
      const std::string key = face->name + static_cast<char>('0' + (first->style & (kStyleBold | kStyleItalic)));
      auto known = fixedPitchFaces.find(key);
      if (known == fixedPitchFaces.end()) {
        const double narrow = WordTwips(*part, *first, "iiii");
        known = fixedPitchFaces
                    .emplace(key, narrow > 0 && std::fabs(WordTwips(*part, *first, "mmmm") - narrow) <
                                                    kFixedPitchSpread * narrow)
                    .first;
      }
      widths.fixedPitch = known->second;
    }
    break;
  }
  if (previous != nullptr) {
    if (const TRtfWord<void>* last = previous->words.GetTail()) {
      widths.blank = FullBlankTwips(*previous, *last) * ScaleOf(*last) / kPercent;
    }
  }
  return widths;
}

std::u32string LineText(const CRtfXmlText& element) {
  std::u32string text;
  const CRtfXmlText* previous = nullptr;
  for (const CRtfXmlText* part : PartsLeftToRight(element)) {
    if (previous != nullptr && part->box.left > previous->box.right && !text.ends_with(U' ')) text += U' ';
    for (const TRtfWord<void>* word : part->words) {
      ForEachRunChar(RemoveLinkMarkers(word->text), [&text](char32_t cp) { text += cp; });
    }
    previous = part;
  }
  return text;
}

ScriptPlacement ClassifyScript(const CRtfXmlText& entry, const CRtfXmlText& reference) {
  ScriptPlacement placement;
  if (&entry == &reference) return placement;
  const CRect& e = entry.box;
  const CRect& r = reference.box;
  const double lineHeight = static_cast<double>(r.bottom) - r.top;
  const double height = static_cast<double>(e.bottom) - e.top;
  if (lineHeight <= 0 || height <= 0) return placement;
  // Baselines lie one descent above the bottoms of the boxes.
  const double shift = (r.bottom - kDescentShare * lineHeight) - (e.bottom - kDescentShare * height);
  if (std::fabs(shift) < std::max(kShiftShare * lineHeight, kMinShiftUnits)) return placement;

  const bool smaller = entry.fontSize < reference.fontSize && height < lineHeight &&
                       entry.fontSize <= kScriptSizeShare * reference.fontSize;
  if (!smaller) {
    // A piece of the line's size is shifted only when it is set in the
    // line's face and its whole box moved: another face on the same baseline
    // has boxes of its own ascent and descent.
    const bool raised = e.top < r.top && e.bottom < r.bottom;
    const bool lowered = e.top > r.top && e.bottom > r.bottom;
    if (entry.fontIndex != reference.fontIndex || !(shift > 0 ? raised : lowered)) return placement;
  } else {
    placement.kind = shift > 0 ? EScript::kSuperscript : EScript::kSubscript;
  }
  // At most the piece's own size, as far as a word processor moves text.
  const double limit = std::min(2.0 * entry.fontSize, static_cast<double>(INT8_MAX));
  placement.shift = static_cast<int8_t>(std::lround(std::clamp(shift * kHalfPointsPerUnit, -limit, limit)));
  return placement;
}

GapFill FillGap(const CRtfXmlText& previous, int64_t gap, const CRtfXmlText* next) {
  GapFill fill;
  const TRtfWord<void>* word = previous.words.GetTail();
  if (word == nullptr || word->fontSize == 0 || gap <= 0) return fill;
  // Text boxes are one unit wider than their text.
  const double gapTwips = static_cast<double>(ToTwips(static_cast<double>(gap + kExtraBoxWidth)));
  const double fullBlank = FullBlankTwips(previous, *word);  // at 100 %
  const double blank = fullBlank * static_cast<uint8_t>(word->hScale) / kPercent;
  // The narrower blank of the two sides tells a word space: a glyph of a
  // tall bracket is set far larger than the word beside it, and half its
  // blank is wider than the gap before that word.
  double wordSpace = blank;
  const TRtfWord<void>* following = next != nullptr ? next->words.GetHead() : nullptr;
  if (following != nullptr && following->fontSize != 0) {
    const double nextBlank = FullBlankTwips(*next, *following) * static_cast<uint8_t>(following->hScale) / kPercent;
    wordSpace = std::min(wordSpace, nextBlank);
  }
  if (gapTwips < kWordSpaceShare * wordSpace) {
    // Letters set apart, not words: no blank, only the space.
    fill.spacing = static_cast<int32_t>(std::lround(gapTwips));
    return fill;
  }
  // One blank as wide as the gap: narrowed by its horizontal scale (word
  // processors ignore negative character spacing), widened by character spacing.
  TRtfWord<void> format(nullptr);
  format.fontIndex = word->fontIndex;
  format.colorIndex = word->colorIndex;
  format.fontSize = word->fontSize;
  format.hScale = word->hScale;
  std::string widen;
  if (gapTwips < blank) {
    const long narrowed = std::lround(kPercent * gapTwips / fullBlank);
    format.hScale = static_cast<int8_t>(static_cast<uint8_t>(std::clamp<long>(narrowed, 1, UINT8_MAX)));
  } else if (const double extra = std::min(gapTwips - blank, static_cast<double>(INT32_MAX)); extra >= 1) {
    widen = Format("\\expndtw%d", static_cast<int32_t>(std::lround(extra)));
  }
  fill.blank = Format("{%s%s  }", RunHead(format, HasRightToLeftLetter(word->text)).c_str(), widen.c_str());
  return fill;
}

bool ReadsRightToLeft(const CRtfXmlText& element) {
  // Right-to-left letters are code points above 256, which come as escapes.
  bool escapes = false;
  ForElementAndPieces(element, [&escapes](const CRtfXmlText& part) {
    for (const TRtfWord<void>* word : part.words) escapes = escapes || word->text.find("\\u") != std::string::npos;
  });
  if (!escapes) return false;
  BidiCounts counts;
  ForElementAndPieces(element, [&counts](const CRtfXmlText& part) {
    for (const TRtfWord<void>* word : part.words) ForEachRunChar(word->text, [&counts](char32_t cp) { counts.Add(cp); });
  });
  return counts.ReadsRightToLeft();
}

std::string WriteLine(CRtfXmlText& element, int32_t endSpacing) {
  if (!element.HasPieces()) return ResolveLinks(element, WriteRunsSpaced(element, 0, false, endSpacing));
  if (std::optional<std::string> table = WriteStackedLineAsTable(element)) {
    element.layoutFlags |= kFlagWrittenAsTable;
    return ResolveLinks(element, *table);
  }

  std::vector<CRtfXmlText*> order = OrderLine(element);
  // A line read right to left is written from its right end.
  const bool rightToLeft = ReadsRightToLeft(element);
  if (rightToLeft) std::reverse(order.begin(), order.end());
  const CRtfXmlText& reference = LineReference(order);
  std::string out;
  for (size_t i = 0; i < order.size(); ++i) {
    CRtfXmlText& entry = *order[i];
    GapFill after;
    if (i + 1 == order.size()) after.spacing = endSpacing;
    if (i + 1 < order.size()) {
      const CRtfXmlText& next = *order[i + 1];
      after = FillGap(entry, rightToLeft ? int64_t{entry.box.left} - next.box.right
                                         : int64_t{next.box.left} - entry.box.right,
                      &next);
    }
    const ScriptPlacement placement = ClassifyScript(entry, reference);
    switch (placement.kind) {
      case EScript::kSuperscript:
      case EScript::kSubscript:
        // Set at its own size and shifted by its own offset, which \\super
        // and \\sub alone would replace by a word processor's defaults.
        out += placement.kind == EScript::kSuperscript ? "{\\super " : "{\\sub ";
        out += WriteRunsSpaced(entry, placement.shift, false, after.spacing);
        out += "}";
        entry.layoutFlags |= kFlagScript;
        break;
      case EScript::kNeither:
        // A shift stays inside the piece's group.
        if (placement.shift != 0) out += "{";
        out += WriteRunsSpaced(entry, placement.shift, false, after.spacing);
        if (placement.shift != 0) out += "}";
        break;
    }
    out += after.blank;
  }
  return ResolveLinks(element, out);
}

int32_t ShownRotation(const CRtfXmlText& element) {
  if (!element.page) return 0;
  const int32_t page = IsRotated(element.page->rotation) ? element.page->rotation : 0;
  const int32_t text = IsRotated(element.rotation) ? element.rotation : 0;
  return (text - page + 360) % 360;
}

CRect RotatedTextBox(const CRtfXmlText& element) {
  const std::optional<TurnedText> turned = TurnedTextOf(element);
  if (!turned) return {};
  const TurnedText& t = *turned;
  const double ascent = kAscentShare * t.height;
  // The slack stops at the page's edge: LibreOffice moves a box that reaches
  // past it back onto the page, text and all.
  const double pageWidth = element.page->box.Width();
  const double pageHeight = element.page->box.Height();
  const double slack = std::max(0.0, (kTextBoxSlack - 1) * t.length);
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  switch (t.rotation) {
    case 90:  // glyph tops point left; the text starts at the bottom
      left = t.x - ascent;
      right = left + t.height;
      bottom = t.y;
      top = bottom - t.length;
      top -= std::clamp(top, 0.0, slack);
      break;
    case 270:  // glyph tops point right; the text starts at the top
      right = t.x + ascent;
      left = right - t.height;
      top = t.y;
      bottom = top + t.length;
      bottom += std::clamp(pageHeight - bottom, 0.0, slack);
      break;
    case 180:  // glyph tops point down, the text runs to the left; a WordArt fills its box
      right = t.x;
      left = right - t.length;
      bottom = t.y + ascent;
      top = bottom - t.height;
      break;
    default:  // upright
      left = t.x;
      right = left + t.length;
      right += std::clamp(pageWidth - right, 0.0, slack);
      top = t.y - ascent;
      bottom = top + t.height;
      break;
  }
  return {ToTwips(left), ToTwips(top), ToTwips(right), ToTwips(bottom)};
}

std::string WriteRotatedTextShape(CRtfXmlText& element) {
  const CRect box = RotatedTextBox(element);
  if (box.IsEmpty()) return {};
  const int32_t id = g_rotatedShapeId.fetch_add(1) + 1;

  std::string shape = Format(
      "\n{\\shp{\\*\\shpinst\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d\\shpbxpage\\shpbypage"
      "\\shpwr3\\shpfblwtxt1\\shpz0\\shplid%d",
      box.left, box.top, box.right, box.bottom, id);
  auto property = [&shape](std::string_view name, std::string_view value) {
    shape += "\n{\\sp{\\sn ";
    shape += name;
    shape += "}{\\sv ";
    shape += value;
    shape += "}}";
  };
  auto number = [&property](std::string_view name, int32_t value) { property(name, std::to_string(value)); };

  const int32_t rotation = ShownRotation(element);
  if (rotation == 180) {
    // Text boxes cannot turn their text upside down; WordArt flipped both
    // ways can. It is stretched to the box and takes one font, colour and
    // style for the whole text, which an element has anyway.
    const TRtfWord<void>* first = element.words.GetHead();
    const auto style = first != nullptr ? static_cast<uint8_t>(first->style) : 0;
    number("shapeType", kWordArtShapeType);
    number("fFlipH", 1);
    number("fFlipV", 1);
    property("gtextUNICODE", PlainText(element));
    property("gtextFont", FontNameOf(element));
    number("fGtext", 1);
    number("gtextFStretch", 1);
    number("gtextFBold", (style & kStyleBold) != 0 ? 1 : 0);
    number("gtextFItalic", (style & kStyleItalic) != 0 ? 1 : 0);
    number("gtextFUnderline", (style & kStyleUnderline) != 0 ? 1 : 0);
    number("gtextFShadow", (style & kStyleShadow) != 0 ? 1 : 0);
    number("fillColor", FillColorOf(element));
    number("fFilled", 1);
    number("fLine", 0);
    shape += "}}\n";
    return shape;
  }

  number("shapeType", kTextBoxShapeType);
  number("fLine", 0);
  number("fFilled", 0);
  for (std::string_view inset : {"dxTextLeft", "dyTextTop", "dxTextRight", "dyTextBottom"}) number(inset, 0);
  if (rotation == 90) number("txflTextFlow", kFlowBottomToTop);
  if (rotation == 270) number("txflTextFlow", kFlowTopToBottom);
  shape += "\n{\\shptxt\\pard\\plain ";
  shape += WriteRuns(element);
  shape += "\\par}}}\n";
  return ResolveLinks(element, shape);
}

int32_t LastRotatedShapeId() { return g_rotatedShapeId.load(); }

std::string WritePositionedFrames(const CRtfXmlText& element) {
  std::string out;
  ForElementAndPieces(element, [&out](const CRtfXmlText& part) {
    const CRect& b = part.box;
    const double width = static_cast<double>(b.right) - b.left;
    const double height = static_cast<double>(b.bottom) - b.top;
    out += Format("\\pard \\pvpg\\phpg\\posx%u\\posy%u\\absw%u\\absh%u\\nowrap ",
                  static_cast<uint32_t>(ToTwips(b.left)), static_cast<uint32_t>(ToTwips(b.top)),
                  static_cast<uint32_t>(ToTwips(width * kFrameGrowth)),
                  static_cast<uint32_t>(ToTwips(height * kFrameGrowth)));
    out += ResolveLinks(part, WriteRuns(part));
    out += "\\par";
  });
  return out;
}

std::string WriteStyledParagraph(const CRtfXmlText& element) {
  std::string runs;
  const ReadingOrder order = PartsInReadingOrder(element);
  for (size_t i = 0; i < order.parts.size(); ++i) {
    runs += WriteRuns(*order.parts[i]);
    if (const TRtfWord<void>* last = LastWordBeforeWordSpace(order, i)) {
      // A blank of the previous word's size and face, at its normal width.
      TRtfWord<void> blank(nullptr);
      blank.fontIndex = last->fontIndex;
      blank.colorIndex = last->colorIndex;
      blank.fontSize = last->fontSize;
      blank.hScale = last->hScale;
      blank.text = " ";
      runs += FormatRun(blank);
    }
  }
  return "\\pard " + ResolveLinks(element, runs) + "\\par";
}

std::string WritePlainParagraph(const CRtfXmlText& element) {
  std::string words;
  const ReadingOrder order = PartsInReadingOrder(element);
  for (size_t i = 0; i < order.parts.size(); ++i) {
    for (const TRtfWord<void>* word : order.parts[i]->words) {
      words += Format("\\f%u {", static_cast<uint32_t>(word->fontIndex));
      words += EscapeRunText(word->text);
      words += "}";
    }
    if (const TRtfWord<void>* last = LastWordBeforeWordSpace(order, i)) {
      words += Format("\\f%u { }", static_cast<uint32_t>(last->fontIndex));
    }
  }
  return "\\pard " + ReplaceLinkMarkers(words, {}, true) + "\\par";
}

}  // namespace malvo
