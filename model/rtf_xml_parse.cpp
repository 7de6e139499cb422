/*
 * Reads the line-per-element intermediate document in passes that share one file position. The
 * constructor reads the root line's document information and stops before the first page.
 * ReadFonts and ScanPages each read the whole file and rewind to its start. ReadPage reads forward
 * for one page number, passes over earlier pages and pushes back a later page line for the next
 * call. Each element is told apart by the text its line begins with, ForEachAttribute splits its
 * blank-separated tokens into keys and values, and text elements are built word by word and handed
 * to the document model, which accepts, absorbs or declines them.
 */
#include "model/rtf_xml_parse.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "fonts/font_name_table.h"
#include "model/rtf_document_model.h"
#include "model/rtf_font_table.h"
#include "model/rtf_page.h"
#include "platform/strings.h"

namespace malvo {

namespace {

// Attribute keys in the order in which a token is tested against them: the
// first key that starts the token names it.
enum EKey : int {
  kVersion, kEncoding, kAuthor, kKeywords, kDate, kSubject,
  kPnumber, kPposition, kPtop, kPleft, kPheight, kPwidth, kProtation,
  kId, kSize, kFamily, kAlternate, kColor,
  kMleft, kMtop, kMbottom, kMright,
  kTop, kLeft, kWidth, kHeight, kFont, kDirection, kToc, kAngle,
  kCSpace, kWSpace, kHScal, kStyle, kCRise, kCLeading,
  kName, kLevel,
  kKeyCount,
};
// Indexed by EKey, so both lists must keep the same order and length. Each key includes its "=",
// so a token such as "ptop=" is never taken for "top=".
constexpr std::array<std::string_view, kKeyCount> kKeys{
    "version=", "encoding=", "author=", "keywords=", "date=", "subject=",
    "pnumber=", "pposition=", "ptop=", "pleft=", "pheight=", "pwidth=", "protation=",
    "id=", "size=", "family=", "alternate=", "color=",
    "mleft=", "mtop=", "mbottom=", "mright=",
    "top=", "left=", "width=", "height=", "font=", "direction=", "toc=", "Angle=",
    "cSpace=", "wSpace=", "hScal=", "style=", "cRise=", "cLeading=",
    "name=", "level=",
};

// Entity decoding of word text, one replacement after the other over the
// whole text, then the RTF escapes of braces.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kDecoding{{
    {"&amp;", "&"},
    {"&quot;", "\""},
    {"quot;", "\""},
    {"&lt;", "<"},
    {"&gt;", ">"},
    {"{", "\\{"},
    {"}", "\\}"},
}};

// More places than any page has: only a corrupted intermediate holds them.
constexpr size_t kMaxPlacesPerPage = 100000;
// Word processors know nine heading levels.
constexpr int32_t kMaxHeadingLevel = 9;

bool StartsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }

// An element line: begins with `tag` and has a ">" after its first character.
bool IsElementLine(std::string_view line, std::string_view tag) {
  return StartsWith(line, tag) && line.find('>', 1) != std::string_view::npos;
}

// Calls apply(key, value) for every recognised token of the line, in line
// order. Tokens are separated by runs of blanks; the value is the rest of the
// token after the key with every double quote and ">" removed.
template <class Apply>
void ForEachAttribute(std::string_view line, Apply apply) {
  size_t pos = 0;
  std::string value;
  while (pos < line.size()) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    // A token runs to the next blank, so a quoted value that holds blanks, such as author="A B",
    // yields only its part before the blank. The rest forms a token that matches no key.
    size_t end = line.find(' ', pos);
    if (end == std::string_view::npos) end = line.size();
    std::string_view token = line.substr(pos, end - pos);
    pos = end;
    // Tokens such as "<page" or "/>" match no key and are skipped.
    for (int key = 0; key < kKeyCount; ++key) {
      if (!StartsWith(token, kKeys[key])) continue;
      value.clear();
      // Example: the token id="3"> gives the value 3, and size="12" gives 12.
      for (char c : token.substr(kKeys[key].size())) {
        if (c != '"' && c != '>') value += c;
      }
      // The view points into the reused string, so it is valid only during this call: the next
      // token overwrites it.
      apply(static_cast<EKey>(key), std::string_view(value));
      break;
    }
  }
}

}  // namespace

// Empty content becomes a single blank. Replacements run in table order over the whole text, so
// braces are escaped after the entities have become plain characters: a&lt;{b} gives a<\{b\}.
std::string DecodeWordText(std::string_view content) {
  std::string text(content.empty() ? std::string_view(" ") : content);
  for (const auto& [from, to] : kDecoding) text = ReplaceAll(text, from, to);
  return text;
}

// The header is read only when the file opened. Otherwise file stays null, so ReadLine and
// UnreadLine do nothing, and ReadFonts, ScanPages and ReadPage return false.
CRtfXmlParse::CRtfXmlParse(std::string filePath) : path(std::move(filePath)) {
  // Binary mode: line ends are taken apart by ReadLine, and offsets for the push-back stay exact.
  file = std::fopen(path.c_str(), "rb");
  opened = file != nullptr ? 1 : 0;
  if (opened) ReadHeader();
}

CRtfXmlParse::~CRtfXmlParse() {
  if (file) std::fclose(file);
}

// Loops until it has a non-empty line: lines that are empty once a trailing "\r" is dropped are
// skipped, so "\r\n\r\nabc\n" yields "abc". The offset is taken before the line's first character,
// so UnreadLine returns exactly there, and lineStart changes only for lines handed out. A last
// line without "\n" is still returned; false comes only when not one character was read.
bool CRtfXmlParse::ReadLine(std::string& line) {
  if (file == nullptr) return false;
  while (true) {
    const long start = std::ftell(file);
    buffer_.clear();
    bool any = false;
    int c;
    while ((c = getc_unlocked(file)) != EOF) {
      any = true;
      if (c == '\n') break;
      buffer_.push_back(static_cast<char>(c));
    }
    if (!any) return false;
    if (!buffer_.empty() && buffer_.back() == '\r') buffer_.pop_back();
    if (buffer_.empty()) continue;
    lineStart = start;
    // Swapping hands the characters over without copying. The caller's old contents land in
    // buffer_ and are cleared by the next call.
    line.swap(buffer_);
    return true;
  }
}

// Only one line can be pushed back: reading a line moves lineStart on, and a second call seeks to
// the same offset again.
void CRtfXmlParse::UnreadLine() {
  if (file != nullptr) std::fseek(file, lineStart, seekOrigin);
}

// The first loop stops at the first line that begins "<pdf2xml". It takes author, keywords, date
// and subject only when that line holds a ">". Without such a line it consumes the whole file, and
// info stays null.
void CRtfXmlParse::ReadHeader() {
  std::string line;
  while (ReadLine(line)) {
    if (!StartsWith(line, "<pdf2xml")) continue;
    if (line.find('>', 1) != std::string::npos) {
      info = std::make_unique<RtfDocInfo>();
      ForEachAttribute(line, [this](EKey key, std::string_view value) {
        switch (key) {
          case kAuthor: info->author = value; break;
          case kKeywords: info->keywords = value; break;
          case kDate: info->date = value; break;
          case kSubject: info->subject = value; break;
          default: break;
        }
      });
    }
    break;
  }
  // Skips the rest of the prologue and pushes back the first page line or root-closing line, so
  // the first ReadPage starts on it.
  while (ReadLine(line)) {
    if (StartsWith(line, "<page") || StartsWith(line, "</pdf2xml>")) {
      UnreadLine();
      break;
    }
  }
}

// Rewinds first, so it can run after the constructor. One pass adds every font and also gathers,
// per font id, the escaped letters of <data> lines under a <text> with that font. It succeeds only
// on reaching "</pdf2xml>", the only place where CoverLetters runs, and every exit rewinds.
bool CRtfXmlParse::ReadFonts(CRtfDocumentModel* document) {
  if (file == nullptr || document == nullptr) return false;
  std::fseek(file, 0, seekOrigin);
  std::string line;
  CFontLetters letters;
  int32_t textFont = -1;  // font id of the <text> element whose words come next
  while (ReadLine(line)) {
    if (StartsWith(line, "</pdf2xml>")) {
      // A face that lacks the letters of a font's text gives way to one that has them.
      document->fontTable.CoverLetters(letters);
      std::fseek(file, 0, seekOrigin);
      return true;
    }
    if (StartsWith(line, "<text")) {
      const size_t at = line.find(" font=\"");
      // 7 is the length of ` font="`, so ParseLeadingInt starts at the id's first character. A
      // <text> line without it sets -1, and its words are not gathered.
      textFont = at == std::string::npos ? -1 : ParseLeadingInt(std::string_view(line).substr(at + 7));
      continue;
    }
    if (StartsWith(line, "<data")) {
      // Letters of other scripts than Latin come as escapes.
      if (textFont >= 0 && line.find("\\uc1\\u") != std::string::npos) {
        const size_t content = line.find('>');
        if (content != std::string::npos) letters.Add(textFont, std::string_view(line).substr(content + 1));
      }
      continue;
    }
    // Only <fontspec> lines are trimmed, so they may be indented; the other elements are
    // recognised only from the first column.
    std::string_view trimmed = TrimView(line);
    if (!IsElementLine(trimmed, "<fontspec")) continue;

    auto font = std::make_unique<CRtfFont>();
    ForEachAttribute(trimmed, [&font, document](EKey key, std::string_view value) {
      switch (key) {
        case kId: font->number = ParseLeadingInt(value); break;
        case kSize: font->SetSize(ParseLeadingInt(value)); break;
        case kAlternate: font->SetAlternate(std::string(value)); break;
        case kColor: font->color = document->colorTable.AddColorHex(value); break;
        case kFamily: {
          // A name the table does not know keeps the PDF's own name, so that
          // an installed family of that name can still be found.
          std::optional<std::string> family = LookUpPdfFontName(value);
          font->SetName(family ? *family : std::string(value));
          font->pdfName = CleanFontName(value);
          break;
        }
        default: break;
      }
    });
    // A font the table refuses ends the pass with false, before any letters are covered.
    if (document->fontTable.AddFont(std::move(font)) == nullptr) {
      std::fseek(file, 0, seekOrigin);
      return false;
    }
  }
  std::fseek(file, 0, seekOrigin);
  return false;
}

// Nothing is copied when the root line had no ">", since info is then never made.
void CRtfXmlParse::CopyInfo(CRtfDocumentModel* document) {
  if (document != nullptr && info) document->info = *info;
}

// Reads from the current position. Example with n = 3 and the position before page 1: pages 1 and
// 2 are passed over up to their "</page>". Page 3's attributes go to the page record, and its
// margin, text and bookmark lines are read until its "</page>"; then the call returns true. If
// page 3 were absent, page 4's line would be pushed back and true returned with the record
// untouched; "</pdf2xml>" also gives true.
bool CRtfXmlParse::ReadPage(CRtfDocumentModel* document, int32_t n) {
  std::string line;
  bool pageOpen = false;
  // Passing over the lines of a page before the requested one: its "</page>"
  // does not end the call, so pages left out of a selection are skipped.
  bool passingOver = false;
  while (true) {
    if (!ReadLine(line)) return false;
    if (StartsWith(line, "</page>")) {
      if (passingOver) {
        passingOver = false;
        continue;
      }
      break;
    }
    if (StartsWith(line, "</pdf2xml>")) {
      UnreadLine();  // every later call meets it again and ends at once
      break;
    }
    if (IsElementLine(line, "<page")) {
      int32_t p = 0;
      ForEachAttribute(line, [&p](EKey key, std::string_view value) {
        if (key == kPnumber) p = ParseLeadingInt(value);
      });
      if (p < n) {
        passingOver = true;
        pageOpen = false;
        continue;
      }
      if (p > n) {
        UnreadLine();
        return true;
      }
      passingOver = false;
      // Checked only once the requested page is found, so passing over pages needs no document.
      if (document == nullptr || !document->page) return false;
      CRtfPage& page = *document->page;
      ForEachAttribute(line, [this, &page](EKey key, std::string_view value) {
        const int32_t number = ParseLeadingInt(value);
        switch (key) {
          case kPnumber: pageNumber = number; break;
          case kPtop: page.SetTop(ClampCoordinate(number)); break;
          case kPleft: page.SetLeft(ClampCoordinate(number)); break;
          case kPheight: page.SetHeight(ClampCoordinate(number)); break;
          case kPwidth: page.SetWidth(ClampCoordinate(number)); break;
          case kProtation: page.SetRotation(number); break;
          default: break;
        }
      });
      pageOpen = pageNumber == n;
      continue;
    }
    // Lines before the first page line, and the lines of passed-over pages, arrive here with
    // pageOpen false and are skipped.
    if (!pageOpen) continue;
    if (document == nullptr || !document->page) return false;
    CRtfPage& page = *document->page;
    if (IsElementLine(line, "<margin")) {
      ForEachAttribute(line, [&page](EKey key, std::string_view value) {
        const int32_t number = ParseLeadingInt(value);
        switch (key) {
          case kMleft: page.SetMarginLeft(number); break;
          case kMtop: page.SetMarginTop(number); break;
          case kMbottom: page.SetMarginBottom(number); break;
          case kMright: page.SetMarginRight(number); break;
          default: break;
        }
      });
    } else if (IsElementLine(line, "<text")) {
      // A text element cut off by end of file ends the page pass with false.
      if (!ReadTextElement(*document, page, line)) return false;
    } else if (IsElementLine(line, "<bookmark")) {
      ReadPlace(page, line);
    }
  }
  return true;
}

// Each page is handed to visit at its "</page>", so a page not closed before "</pdf2xml>" or end
// of file is never visited. The page box starts at 612 by 792 and takes the height and width
// capped at kMaxPageExtent. Any rotation other than 90, 180 or 270 reads as 0.
bool CRtfXmlParse::ScanPages(const std::function<void(const ScannedPage&)>& visit,
                             const std::function<bool(const ScannedPage&, const CRect&)>& keep) {
  if (file == nullptr) return false;
  std::fseek(file, 0, seekOrigin);
  std::string line;
  ScannedPage page;
  bool inPage = false;
  ScannedText* text = nullptr;  // the element whose words come next
  while (ReadLine(line)) {
    if (StartsWith(line, "</pdf2xml>")) break;
    if (IsElementLine(line, "<page")) {
      page = ScannedPage();
      inPage = true;
      text = nullptr;
      ForEachAttribute(line, [&page](EKey key, std::string_view value) {
        // Every page attribute, pnumber included, passes through ClampCoordinate.
        const int32_t number = ClampCoordinate(ParseLeadingInt(value));
        switch (key) {
          case kPnumber: page.number = number; break;
          case kPheight: page.box.bottom = page.box.top + std::min(number, CRtfPage::kMaxPageExtent); break;
          case kPwidth: page.box.right = page.box.left + std::min(number, CRtfPage::kMaxPageExtent); break;
          case kProtation: page.rotation = IsRotated(number) ? number : 0; break;
          default: break;
        }
      });
      continue;
    }
    if (!inPage) continue;
    if (StartsWith(line, "</page>")) {
      visit(page);
      inPage = false;
      text = nullptr;
    } else if (IsElementLine(line, "<text")) {
      // Looked up by name rather than token by token: the scan reads every
      // element of the document once more before the first page.
      const std::string_view view(line);
      const auto number = [view](std::string_view key) {
        const size_t at = view.find(key);
        // An attribute missing from the line reads as 0, so a box without width has its right edge
        // equal to its left.
        return at == std::string_view::npos ? 0 : ClampCoordinate(ParseLeadingInt(view.substr(at + key.size())));
      };
      ScannedText added;
      added.box.top = number(" top=\"");
      added.box.left = number(" left=\"");
      added.box.right = added.box.left + number(" width=\"");
      added.box.bottom = added.box.top + number(" height=\"");
      text = nullptr;
      // A refused element leaves text null, so its <data> lines are dropped until the next <text>.
      if (keep && !keep(page, added.box)) continue;
      // A throwaway element maps the direction code, so the scan gives the same rotation that
      // SetDirection gives a real element.
      CRtfXmlText probe;
      probe.SetDirection(number(" direction=\""));
      added.rotation = probe.rotation;
      // The pointer into texts is held only until the next emplace_back. The line before that call
      // always clears it, so growth of the vector never leaves it dangling.
      text = &page.texts.emplace_back(std::move(added));
    } else if (StartsWith(line, "</text>")) {
      text = nullptr;
    } else if (text != nullptr && IsElementLine(line, "<data")) {
      // Word texts are appended with no separator between them.
      text->text += DecodeWordText(std::string_view(line).substr(line.find('>') + 1));
    } else if (IsElementLine(line, "<bookmark")) {
      ForEachAttribute(line.substr(0, line.find('>') + 1), [&page](EKey key, std::string_view value) {
        // Only entries of level 1 and above are counted, and the title after the tag is kept out
        // of the attributes.
        if (key == kLevel && ParseLeadingInt(value) > 0) ++page.outlineEntries;
      });
    }
  }
  std::fseek(file, 0, seekOrigin);
  return true;
}

// Example: <bookmark name="sec_2" level="12" top="140">Intro</bookmark> gives level 9, top 140
// with hasTop set, and the title "Intro". A name such as "sec-2", or no name at all, drops the
// line. Once the page holds kMaxPlacesPerPage places, further lines are ignored.
void CRtfXmlParse::ReadPlace(CRtfPage& page, std::string_view line) {
  if (page.places.size() >= kMaxPlacesPerPage) return;
  // Attributes come from the tag alone: the title after it may hold anything.
  const size_t tagEnd = line.find('>');
  CPagePlace place;
  ForEachAttribute(line.substr(0, tagEnd + 1), [&place](EKey key, std::string_view value) {
    const int32_t number = ParseLeadingInt(value);
    switch (key) {
      case kName: place.name = value; break;
      case kLevel: place.level = std::clamp(number, 0, kMaxHeadingLevel); break;
      case kTop:
        place.top = ClampCoordinate(number);
        place.hasTop = true;
        break;
      case kLeft: place.left = ClampCoordinate(number); break;
      default: break;
    }
  });
  // Only names that a bookmark can carry: letters, digits and "_".
  const bool usable = !place.name.empty() && std::all_of(place.name.begin(), place.name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
  if (!usable) return;
  std::string_view title = line.substr(tagEnd + 1);
  // Without a closing tag, the whole rest of the line is the title.
  if (const size_t close = title.rfind("</bookmark>"); close != std::string_view::npos) title = title.substr(0, close);
  if (!title.empty()) place.title = DecodeWordText(title);
  page.places.push_back(std::move(place));
}

// The page creates the element first, and each exit settles it. It is destroyed on file end inside
// it, on blank or wordless content, on a decline, or on a filing that returns 0. An absorbed
// element is not touched again here.
bool CRtfXmlParse::ReadTextElement(CRtfDocumentModel& document, CRtfPage& page, std::string_view textLine) {
  CRtfXmlText* element = page.NewElement();
  ForEachAttribute(textLine, [&document, element](EKey key, std::string_view value) {
    const int32_t number = ParseLeadingInt(value);
    CRect& box = element->box;
    switch (key) {
      case kTop: box.top = ClampCoordinate(number); break;
      case kLeft: box.left = ClampCoordinate(number); break;
      // Width and height are added to the left and top already read, so they must follow left and
      // top in the line: left="72" width="100" gives right 172, while width first would give 100.
      case kWidth: box.right = box.left + ClampCoordinate(number); break;
      case kHeight: box.bottom = box.top + ClampCoordinate(number); break;
      case kFont: {
        CRtfFontTable& fonts = document.fontTable;
        // All three lookups use the id from the line. Colour, the colour table and the
        // substitution mark are set only when the id names a known font.
        element->fontIndex = fonts.FontIndexOf(number);
        element->fontSize = static_cast<uint16_t>(fonts.FontSizeOf(number));
        if (const CRtfFont* font = fonts.FindFont(number)) {
          element->fontSubstituted = font->substituted;
          element->colorTable = &document.colorTable;
          element->colorIndex = CRtfColorTable::ColorIndexOf(font->color);
        }
        element->fontTable = &fonts;
        break;
      }
      case kDirection: element->SetDirection(number); break;
      case kToc: element->toc = static_cast<uint8_t>(number); break;
      case kAngle: element->angle = number; break;
      default: break;
    }
  });

  std::string line;
  std::string joined;  // all word texts, to drop elements that hold only blanks
  while (true) {
    if (!ReadLine(line)) {
      page.DestroyElement(element);
      return false;
    }
    // The element ends at its own closing tag or at the end of the page or document.
    if (StartsWith(line, "</text>") || StartsWith(line, "</page>") || StartsWith(line, "</pdf2xml>")) break;
    if (!IsElementLine(line, "<data")) continue;

    // The first ">" ends the tag: the word's attributes come from the tag alone, and its text from
    // the rest of the line.
    const size_t close = line.find('>');
    TRtfWord<void>* word = element->AddWord();
    word->text = DecodeWordText(std::string_view(line).substr(close + 1));
    joined += word->text;
    ForEachAttribute(std::string_view(line).substr(0, close + 1), [word](EKey key, std::string_view value) {
      const int32_t number = ParseLeadingInt(value);
      switch (key) {
        case kCSpace: word->charSpace = static_cast<uint16_t>(number); break;
        case kWSpace: word->wordSpace = static_cast<int16_t>(number); break;
        case kHScal: word->hScale = static_cast<int8_t>(number); break;
        case kStyle: word->style = static_cast<int8_t>(number); break;
        case kCRise: word->rise = static_cast<float>(number); break;
        case kCLeading: word->leading = static_cast<float>(number); break;
        default: break;
      }
    });
    // Each word copies the element's font, size and colour, all set while the <text> line was
    // read.
    word->fontIndex = element->fontIndex;
    word->fontSize = element->fontSize;
    word->colorIndex = element->colorIndex;
  }

  // An element whose words together hold only blanks is dropped without being offered: for
  // example, one <data> with empty content, which decodes to " ".
  if (TrimView(joined).empty() || element->words.IsEmpty()) {
    page.DestroyElement(element);
    return true;
  }
  switch (document.AcceptElement(page, element)) {
    case EAcceptResult::kDeclined:
      page.DestroyElement(element);
      break;
    case EAcceptResult::kAbsorbed:
      break;
    case EAcceptResult::kAccepted:
      element->page = &page;
      // A filing that returns 0 leaves the element unfiled, so it is destroyed here.
      if (document.FileElement(page, element) == 0) page.DestroyElement(element);
      break;
  }
  return true;
}

}  // namespace malvo
