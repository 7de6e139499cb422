#include "layout/page_places.h"

#include <algorithm>

#include "layout/flowing_text.h"
#include "layout/rtf_section.h"
#include "layout/running_heads.h"
#include "platform/unicode_text.h"

namespace malvo {

namespace {

// An outline entry's heading lies at most this far (units, 167 points) below
// the entry's place. Measured: LaTeX puts a section's place a line above its
// heading, a book chapter's at the top of the text and its title 116 points
// lower (below "Chapter 1": the dvipdfmx manual); word processors put it at
// the heading's top.
constexpr int64_t kTitleWindowUnits = 250;
// One text is the start of the other only when the start has at least this
// many letters and digits...
constexpr size_t kMinPrefixLength = 4;
// ...and at least this share of the whole (a heading broken after its first
// word or two, an outline that keeps the heading's first words).
constexpr double kMinPrefixShare = 0.4;
// Words that number a heading rather than name it.
constexpr std::u32string_view kNumberingWords[] = {U"chapter", U"section", U"part", U"appendix"};
// Roman numerals that number headings are at most this long.
constexpr size_t kMaxRomanLength = 6;

// Letters and digits; punctuation, symbols and blanks of the common blocks are not.
bool IsWordChar(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (c < 0xC0) return c == 0xAA || c == 0xB5 || c == 0xBA;
  if (c == 0xD7 || c == 0xF7) return false;
  if (c >= 0x2000 && c <= 0x2BFF) return false;  // punctuation, symbols, arrows, shapes
  if (c >= 0x3000 && c <= 0x303F) return false;  // CJK punctuation
  if (c >= 0xFE30 && c <= 0xFE4F) return false;
  if (c >= 0xFF00 && c <= 0xFF0F) return false;  // full-width punctuation
  return true;
}

bool IsNumbering(const std::u32string& word) {
  if (std::all_of(word.begin(), word.end(), [](char32_t c) { return c >= '0' && c <= '9'; })) return true;
  if (word.size() == 1 && word[0] < 0x80) return true;  // "A", "B" of appendices
  if (word.size() <= kMaxRomanLength &&
      std::all_of(word.begin(), word.end(), [](char32_t c) { return std::u32string_view(U"ivxlcdm").find(c) != std::u32string_view::npos; })) {
    return true;
  }
  return std::find(std::begin(kNumberingWords), std::end(kNumberingWords), word) != std::end(kNumberingWords);
}

// The text's words (letters and digits, ASCII in lower case), joined by one blank.
std::u32string Words(std::string_view text, bool withoutNumbering) {
  std::vector<std::u32string> words(1);
  ForEachRunChar(LinkDisplayText(text), [&words](char32_t c) {
    if (IsWordChar(c)) {
      words.back() += c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  });
  if (words.back().empty()) words.pop_back();
  size_t first = 0;
  if (withoutNumbering) {
    while (first < words.size() && IsNumbering(words[first])) ++first;
  }
  std::u32string joined;
  for (size_t i = first; i < words.size(); ++i) {
    if (!joined.empty()) joined += U' ';
    joined += words[i];
  }
  return joined;
}

size_t LetterCount(const std::u32string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char32_t c) { return c != U' '; }));
}

// Equal, or the shorter is a long enough start of the longer, ending at a word's end.
bool SameOrStart(const std::u32string& a, const std::u32string& b) {
  if (a.empty() || b.empty()) return false;
  if (a == b) return true;
  const std::u32string& shorter = a.size() < b.size() ? a : b;
  const std::u32string& longer = a.size() < b.size() ? b : a;
  if (!longer.starts_with(shorter)) return false;
  const bool wordEnd = longer[shorter.size()] == U' ' || longer[shorter.size()] > 0x2E7F;  // CJK has no blanks
  const size_t letters = LetterCount(shorter);
  return wordEnd && letters >= kMinPrefixLength &&
         static_cast<double>(letters) >= kMinPrefixShare * static_cast<double>(LetterCount(longer));
}

// The line's words: the element's and its pieces', left to right.
std::string LineText(const CRtfXmlText& element) {
  std::vector<const CRtfXmlText*> parts{&element};
  if (element.lineList) {
    for (const CRtfXmlText* piece : *element.lineList) parts.push_back(piece);
  }
  std::stable_sort(parts.begin(), parts.end(),
                   [](const CRtfXmlText* a, const CRtfXmlText* b) { return a->box.left < b->box.left; });
  std::string text;
  for (const CRtfXmlText* part : parts) {
    if (!text.empty()) text += ' ';
    text += JoinedText(*part);
  }
  return text;
}

}  // namespace

bool TitleMatches(std::string_view lineText, std::string_view title) {
  const std::u32string lineForms[] = {Words(lineText, false), Words(lineText, true)};
  const std::u32string titleForms[] = {Words(title, false), Words(title, true)};
  for (const std::u32string& line : lineForms) {
    for (const std::u32string& name : titleForms) {
      if (SameOrStart(line, name)) return true;
    }
  }
  return false;
}

PlaceMatch MatchPlace(const CPagePlace& place, const std::vector<PlaceLine>& lines) {
  PlaceMatch match;
  if (lines.empty()) return match;
  size_t start = 0;
  if (place.hasTop) {
    while (start < lines.size() && lines[start].box.bottom <= place.top) ++start;
  }
  if (place.level <= 0) {
    match.line = static_cast<int32_t>(std::min(start, lines.size() - 1));
    return match;
  }
  for (size_t i = start; i < lines.size(); ++i) {
    if (place.hasTop && int64_t{lines[i].box.top} > int64_t{place.top} + kTitleWindowUnits) break;
    if (TitleMatches(lines[i].text, place.title)) {
      match.line = static_cast<int32_t>(i);
      match.heading = true;
      return match;
    }
  }
  return match;
}

void PlacePlaces(CRtfPage& page) {
  if (page.places.empty()) return;
  std::vector<CRtfXmlText*> elements;
  if (CRtfFlowingText* flowing = FindFlowingText(page)) {
    for (CRtfSection* section : flowing->sections) {
      for (CRtfParagraphs* column : section->columns) {
        for (CRtfXmlText* line : column->lines) elements.push_back(line);
      }
    }
  }
  std::stable_sort(elements.begin(), elements.end(), [](const CRtfXmlText* a, const CRtfXmlText* b) {
    return a->lineBox.top != b->lineBox.top ? a->lineBox.top < b->lineBox.top : a->lineBox.left < b->lineBox.left;
  });
  std::vector<PlaceLine> lines;
  lines.reserve(elements.size());
  for (const CRtfXmlText* element : elements) lines.push_back({element->lineBox, LineText(*element)});

  for (const CPagePlace& place : page.places) {
    const PlaceMatch match = MatchPlace(place, lines);
    if (match.line < 0) {
      page.topBookmarks.push_back(place.name);
      continue;
    }
    CRtfXmlText& element = *elements[static_cast<size_t>(match.line)];
    if (!match.heading) {
      element.bookmarks.push_back(place.name);
    } else if (element.outlineLevel == 0 || place.level < element.outlineLevel) {
      element.outlineLevel = static_cast<uint8_t>(place.level);
    }
  }
}

}  // namespace malvo
