/*
 * Builds a plain-text report of a laid-out page: a heading line with its box, rotation and
 * margins, then each section of the flowing text with its numbered columns and their lines, then
 * the text store's frames and a count of graphics. DumpElement writes one element per line with
 * its pieces indented below, and Quoted gives each element's text in a short, printable form.
 */
#include "layout/layout_dump.h"

#include "layout/flowing_text.h"
#include "layout/rtf_paragraphs.h"
#include "layout/rtf_section.h"
#include "platform/strings.h"

namespace malvo {

namespace {

// Longest text shown for one element; longer texts end in "...".
constexpr size_t kShownText = 60;

std::string Box(const CRect& r) { return Format("(%d,%d,%d,%d)", r.left, r.top, r.right, r.bottom); }

// The element's own words as one quoted string, control bytes shown as blanks.
std::string Quoted(const CRtfXmlText& element) {
  std::string text;
  for (const TRtfWord<void>* word : element.words) text += word->text;
  // The cut comes before blanking: a 75-byte text shows its first 60 bytes followed by "...".
  bool cut = text.size() > kShownText;
  if (cut) text.resize(kShownText);
  // The unsigned cast leaves bytes 0x80 and above unchanged; only bytes below 0x20 become blanks.
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return "\"" + text + (cut ? "...\"" : "\"");
}

void DumpElement(std::string& out, const CRtfXmlText& element, const char* indent, const char* label) {
  out += Format("%s%s line %s box %s size %u font %d rot %d flags 0x%x %s\n", indent, label,
                Box(element.lineBox).c_str(), Box(element.box).c_str(), static_cast<unsigned>(element.fontSize),
                element.fontIndex, element.rotation, element.layoutFlags, Quoted(element).c_str());
  // An element without a piece list ends with its own line; each piece goes on its own line, two
  // blanks deeper than the element.
  if (!element.lineList) return;
  for (const CRtfXmlText* piece : *element.lineList) {
    out += Format("%s  piece box %s size %u %s\n", indent, Box(piece->box).c_str(),
                  static_cast<unsigned>(piece->fontSize), Quoted(*piece).c_str());
  }
}

}  // namespace

std::string DumpLayout(const CRtfPage& page) {
  std::string out = Format("page %d: box %s rotation %d margins (%d,%d,%d,%d)\n", page.number, Box(page.box).c_str(),
                           page.rotation, page.margins.left, page.margins.top, page.margins.right,
                           page.margins.bottom);
  if (const CRtfFlowingText* flowing = FindFlowingText(page)) {
    // Sections and columns are numbered from 1 in list order, and column numbering starts again in
    // each section.
    int sectionNumber = 0;
    for (const CRtfSection* section : flowing->sections) {
      out += Format("  section %d: rect %s, %d column(s)\n", ++sectionNumber, Box(section->rect).c_str(),
                    section->ColumnCount());
      int columnNumber = 0;
      for (const CRtfParagraphs* column : section->columns) {
        out += Format("    column %d: bounds %s, %d line(s)\n", ++columnNumber, Box(column->bounds).c_str(),
                      column->lines.GetCount());
        for (const CRtfXmlText* line : column->lines) DumpElement(out, *line, "      ", "line");
      }
    }
  }
  // Frames are listed only when a text store exists and holds at least one frame.
  if (page.textStore && !page.textStore->frames.IsEmpty()) {
    out += Format("  frames: %d\n", page.textStore->frames.GetCount());
    for (const CRtfXmlText* frame : page.textStore->frames) DumpElement(out, *frame, "    ", "frame");
  }
  // Graphics are only counted; an empty list adds no line.
  if (!page.graphics.empty()) out += Format("  graphics: %zu\n", page.graphics.size());
  return out;
}

}  // namespace malvo
