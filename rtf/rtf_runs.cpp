#include "rtf/rtf_runs.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "model/rtf_document_model.h"
#include "model/rtf_font_table.h"
#include "model/rtf_page.h"
#include "platform/strings.h"

namespace malvo {

namespace {

// Link markers inside text content: open + target + separator + display + close.
constexpr std::string_view kLinkOpen = "<#dsAnchor#";
constexpr std::string_view kLinkSeparator = "~dsAnchor#>";
constexpr std::string_view kLinkClose = "</~dsAnchor#>";

// A piece raised or lowered by at most this many layout units beyond the
// previous piece's right edge can still be a superscript or subscript.
constexpr int64_t kScriptMaxGap = 2;
// Longer texts are never superscripts or subscripts.
constexpr size_t kScriptMaxLength = 3;
// A raised run is set this many half-points larger than its word.
constexpr uint32_t kRaisedRunExtraHalfPoints = 5;
// Upper bound of the blanks written for one gap: a gap across the widest
// page at 1 point. Only a corrupted intermediate (coordinates far outside
// any page) comes near it.
constexpr uint32_t kMaxGapBlanks = 2 * static_cast<uint32_t>(CRtfPage::kMaxPageExtent);
// Rotated text: the shape is 2.5 times as wide as the element.
constexpr double kUpsideDownWidthFactor = 2.5;
// Positioned frames are 15 % larger than the text they hold.
constexpr double kFrameGrowth = 1.15;
// Property values of rotated text shapes.
constexpr int32_t kTextShapeType = 136;
constexpr int32_t kShapeShadowColor = 8816262;
constexpr int32_t kFullTurnDegrees = 360;
constexpr int32_t kRotationUnitsPerDegree = 65536;

// Identifier of the last rotated text shape written by this process.
std::atomic<int32_t> g_rotatedShapeId{0};


// Signed 32-bit sum that wraps instead of overflowing.
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

bool IsRotated(int32_t degrees) { return degrees == 90 || degrees == 180 || degrees == 270; }

// Doubles stray backslashes; the intermediate already carries "\\{", "\\}"
// and "\\uc1\\u" in RTF form.
std::string EscapeRunText(std::string_view text) {
  std::string escaped = ReplaceAll(text, "\\", "\\\\");
  escaped = ReplaceAll(escaped, "\\\\{", "\\{");
  escaped = ReplaceAll(escaped, "\\\\}", "\\}");
  return ReplaceAll(escaped, "\\\\uc1\\\\u", "\\uc1\\u");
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

// The link scan of ResolveLinks. With `displayOnly` every marker becomes its
// display text; otherwise a non-empty target becomes a hyperlink field.
std::string ReplaceLinkMarkers(std::string_view rtf, std::string_view intermediateName, bool displayOnly) {
  if (rtf.empty()) return std::string(rtf);
  std::string out;
  size_t pos = 0;  // end of the previous marker
  while (true) {
    size_t open = rtf.find(kLinkOpen, pos);
    if (open == std::string_view::npos) break;
    size_t targetStart = open + kLinkOpen.size();
    size_t close = rtf.find(kLinkClose, targetStart);
    if (close == std::string_view::npos) break;
    out.append(rtf, pos, open - pos);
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
      out.append(display);
    } else {
      out += "{\\field{\\*\\fldinst{HYPERLINK \"";
      out += target;
      out += "\"}}{\\fldrslt {";
      out.append(display);
      out += "}}}";
    }
  }
  out.append(rtf, pos, std::string_view::npos);
  // A text that was nothing but markers resolving to nothing stays empty;
  // handing back the input would put the marker syntax into the document.
  return ReplaceAll(out, kLinkClose, "");
}

std::string IntermediateNameOf(const CRtfXmlText& element) {
  if (!element.page || element.page->document == nullptr) return {};
  return element.page->document->IntermediateFileName();
}

// Joined text of the element's words with a complete link reduced to its display text.
std::string ScriptCandidateText(const CRtfXmlText& element) {
  std::string joined;
  for (const TRtfWord<void>* word : element.words) joined += word->text;
  if (auto marker = FindLinkMarker(joined, 0)) {
    size_t displayStart = marker->separator + kLinkSeparator.size();
    return joined.substr(displayStart, marker->close - displayStart);
  }
  return joined;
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

}  // namespace

std::string FormatRun(const TRtfWord<void>& word, int8_t rise, bool trim) {
  if (word.text.empty()) return {};
  std::string text = EscapeRunText(word.text);

  std::string prefix;
  std::string suffix;
  const auto style = static_cast<uint8_t>(word.style);
  if (style & kStyleBold) {
    prefix += "\\b ";
    suffix += "\\b0 ";
  }
  if (style & kStyleItalic) {
    prefix += "\\i ";
    suffix += "\\i0 ";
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

  const auto colorIndex = static_cast<uint32_t>(word.colorIndex);
  const auto fontIndex = static_cast<uint32_t>(word.fontIndex);
  const auto scale = static_cast<uint32_t>(static_cast<uint8_t>(word.hScale));
  std::string head;
  if (rise != 0) {
    head = Format("\\fs%u\\up%d\\cf%u\\f%u\\charscalex%u", 2u * word.fontSize + kRaisedRunExtraHalfPoints,
                  rise / 2, colorIndex, fontIndex, scale);
  } else {
    head = Format("\\fs%u\\cf%u\\f%u\\charscalex%u", 2u * word.fontSize, colorIndex, fontIndex, scale);
  }
  head.reserve(head.size() + prefix.size() + text.size() + suffix.size() + 3);
  head += prefix;
  head += " {";
  head += text;
  head += "}";
  head += suffix;
  return head;
}

std::string WriteRuns(const CRtfXmlText& element, int8_t rise, bool trim) {
  std::string out;
  for (const TRtfWord<void>* word : element.words) out += FormatRun(*word, rise, trim);
  return out;
}

std::string ResolveLinks(const CRtfXmlText& element, const std::string& rtf) {
  return ReplaceLinkMarkers(rtf, IntermediateNameOf(element), false);
}

std::string WriteTextElement(CRtfXmlText& element) {
  if (!element.page) return {};
  const int32_t pageRotation = element.page->rotation;
  if (IsRotated(pageRotation)) {
    return element.rotation == pageRotation ? WriteLine(element) : WriteRotatedTextShape(element);
  }
  return IsRotated(element.rotation) ? WriteRotatedTextShape(element) : WriteLine(element);
}

EScript ClassifyScript(const CRtfXmlText& entry, const CRtfXmlText& previous) {
  if (ScriptCandidateText(entry).size() > kScriptMaxLength) return EScript::kNeither;
  const CRect& e = entry.box;
  const CRect& p = previous.box;
  if (int64_t{e.left} - p.right > kScriptMaxGap) return EScript::kNeither;
  const int64_t mid = (int64_t{p.top} + p.bottom) / 2;
  const int64_t third = (int64_t{p.bottom} - p.top) / 3;
  const int64_t dBottom = int64_t{e.bottom} - p.bottom;
  const int64_t dTop = int64_t{p.top} - e.top;
  if (dBottom < 0 && dTop >= 0 && dTop <= third && std::llabs(mid - e.bottom) <= third) {
    return EScript::kSuperscript;
  }
  if (dTop < 0 && dBottom >= 0 && dBottom <= third && std::llabs(e.top - mid) <= third) {
    return EScript::kSubscript;
  }
  return EScript::kNeither;
}

uint32_t GapBlanks(int32_t gap, uint16_t previousFontSize) {
  const uint32_t size = previousFontSize & 0xFFu;
  if (gap <= 0 || size == 0) return 0;
  const uint64_t blanks = (size - 1 + 2 * static_cast<uint64_t>(gap)) / size;
  return blanks > kMaxGapBlanks ? kMaxGapBlanks : static_cast<uint32_t>(blanks);
}

std::string WriteLine(CRtfXmlText& element) {
  if (!element.HasPieces()) return ResolveLinks(element, WriteRuns(element));
  if (std::optional<std::string> table = WriteStackedLineAsTable(element)) {
    element.layoutFlags |= kFlagWrittenAsTable;
    return ResolveLinks(element, *table);
  }

  std::vector<CRtfXmlText*> order = OrderLine(element);
  std::string out = WriteRuns(*order.front());
  for (size_t i = 1; i < order.size(); ++i) {
    CRtfXmlText& entry = *order[i];
    const CRtfXmlText& previous = *order[i - 1];
    switch (ClassifyScript(entry, previous)) {
      case EScript::kSuperscript: {
        const auto rise = static_cast<int8_t>(static_cast<uint8_t>(
            static_cast<uint32_t>(previous.box.bottom) - static_cast<uint32_t>(entry.box.bottom) - 1u));
        out += "{\\super ";
        out += WriteRuns(entry, rise);
        out += "}";
        entry.layoutFlags |= kFlagScript;
        break;
      }
      case EScript::kSubscript:
        out += "{\\sub ";
        out += WriteRuns(entry);
        out += "}";
        entry.layoutFlags |= kFlagScript;
        break;
      case EScript::kNeither: {
        if ((previous.layoutFlags & kFlagScript) == 0) {
          const int64_t gap = int64_t{entry.box.left} - previous.box.right;
          const uint32_t blanks =
              gap > 0 ? GapBlanks(static_cast<int32_t>(std::min<int64_t>(gap, INT32_MAX)), previous.fontSize) : 0;
          if (blanks > 0) {
            out += "{";
            out.append(blanks, ' ');
            out += "}";
          }
        }
        out += WriteRuns(entry);
        break;
      }
    }
  }
  return ResolveLinks(element, out);
}

CRect RotatedTextBox(const CRtfXmlText& element) {
  if (!element.page || IsRotated(element.page->rotation)) return {};
  const CRect& b = element.box;
  switch (element.rotation) {
    case 270: {
      const int32_t top = ToTwips(b.top);
      return {ToTwips(b.left), top, ToTwips(b.right), WrapAdd(ToTwips(b.bottom), top)};
    }
    case 180: {
      const double width = static_cast<double>(b.right) - b.left;
      const double height = static_cast<double>(b.bottom) - b.top;
      const auto margin = static_cast<uint32_t>(element.page->margins.left);
      const int32_t left = ToTwips(std::trunc(b.left - kUpsideDownWidthFactor * width - margin));
      const int32_t top = ToTwips(b.top);
      return {left, top, WrapAdd(left, ToTwips(kUpsideDownWidthFactor * width)), WrapAdd(top, ToTwips(height))};
    }
    default:  // upright, or running up the page: no shape
      return {};
  }
}

std::string WriteRotatedTextShape(CRtfXmlText& element) {
  const CRect box = RotatedTextBox(element);
  if (box.IsEmpty()) return {};
  const std::string runs = WriteRuns(element);

  std::string fontName;
  if (element.fontTable != nullptr) {
    if (const TRtfFontData<void>* entry = ListAt(element.fontTable->entries, element.fontIndex)) {
      fontName = entry->name;
    }
  }
  int32_t fill = 0;
  if (element.colorTable != nullptr) {
    if (const RtfColorData* color = ListAt<RtfColorData>(*element.colorTable, element.colorIndex)) {
      fill = color->red + 256 * color->green + 65536 * color->blue;
    }
  }
  const int32_t rotation = static_cast<int32_t>(
      (static_cast<uint32_t>(kFullTurnDegrees) - static_cast<uint32_t>(element.angle)) * kRotationUnitsPerDegree);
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

  number("fBehindDocument", 1);
  number("ShapeType", kTextShapeType);
  number("fFlipH", 0);
  number("fFlipV", 0);
  number("Rotation", rotation);
  property("gTextUNICODE", runs);
  property("gtextFont", fontName);
  number("fGtext", 1);
  number("gtextFVertical", 0);
  number("gtextFKern", 1);
  number("gtextFTight", 0);
  number("gtextFStretch", 1);
  for (std::string_view name : {"gtextFShrinkFit", "gtextFBestFit", "gtextFNormalize", "gtextFDxMeasure",
                                "gtextFBold", "gtextFItalic", "gtextFUnderline", "gtextFShadow",
                                "gtextFSmallcaps", "gtextFStrikethrough", "fColumnLineOK"}) {
    number(name, 0);
  }
  number("fillColor", fill);
  number("fRecolorFillAsPicture", 0);
  number("fUseShapeAnchor", 0);
  number("fFilled", 1);
  number("fHitTestFill", 1);
  number("fillShape", 1);
  number("fillUseRect", 0);
  number("fLineUseShapeAnchor", 0);
  number("fLine", 0);
  number("shadowColor", kShapeShadowColor);
  number("fShadow", 0);
  number("fshadowObscured", 0);
  number("fc3DConstrainRotation", 1);
  number("fc3DRotationCenterAuto", 1);
  number("fAllowOverlap", 1);
  shape += "}}\n";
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
  ForElementAndPieces(element, [&runs](const CRtfXmlText& part) { runs += WriteRuns(part); });
  return "\\pard " + ResolveLinks(element, runs) + "\\par";
}

std::string WritePlainParagraph(const CRtfXmlText& element) {
  std::string words;
  ForElementAndPieces(element, [&words](const CRtfXmlText& part) {
    for (const TRtfWord<void>* word : part.words) {
      words += Format("\\f%u {", static_cast<uint32_t>(word->fontIndex));
      words += EscapeRunText(word->text);
      words += "}";
    }
  });
  return "\\pard " + ReplaceLinkMarkers(words, {}, true) + "\\par";
}

}  // namespace malvo
