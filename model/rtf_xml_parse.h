#pragma once
// Reads the intermediate document back, line by line, into the document model.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/rect.h"
#include "model/rtf_font.h"

namespace malvo {

class CRtfDocumentModel;
class CRtfPage;

/// A text element as the page scan reads it.
struct ScannedText {
  CRect box;             ///< as the element's box is read
  int32_t rotation = 0;  ///< 0, 90, 180 or 270, as the element's rotation is read
  std::string text;      ///< its words' texts joined, decoded as word text is
};

/// A page as the page scan reads it: its size and text elements, nothing laid out.
struct ScannedPage {
  int32_t number = 0;
  CRect box{0, 0, 612, 792};
  int32_t rotation = 0;
  std::vector<ScannedText> texts;
  int32_t outlineEntries = 0;  ///< <bookmark> lines of outline entries (level 1 and more)
};

/// The text of a word as the reader decodes it from its <data> line's content.
std::string DecodeWordText(std::string_view content);

/// Line-oriented reader of the intermediate document: recognises each element
/// by the text its line begins with and keeps a one-line push-back. It is not
/// an XML parser: the intermediate puts one element on each line.
class CRtfXmlParse {
 public:
  /// Opens the file and reads the header (document information).
  explicit CRtfXmlParse(std::string filePath);
  CRtfXmlParse(const CRtfXmlParse&) = delete;
  CRtfXmlParse& operator=(const CRtfXmlParse&) = delete;
  virtual ~CRtfXmlParse();

  /// Reads the next non-empty line without its line end ("\n", or "\r\n");
  /// false at end of file.
  bool ReadLine(std::string& line);
  /// Moves back to the start of the last line read.
  void UnreadLine();
  /// The font pass: every <fontspec> into the document's font and colour
  /// tables. Leaves the position at the start of the file. False when the
  /// file did not open or has no closing root line.
  bool ReadFonts(CRtfDocumentModel* document);
  /// Copies the document information into the document.
  void CopyInfo(CRtfDocumentModel* document);
  /// The page pass for page n into the document's current page record.
  /// Pages before n are passed over; a later page is left for the next call.
  /// False at end of file or without a page record.
  bool ReadPage(CRtfDocumentModel* document, int32_t n);
  /// Reads every page from the start of the file, without fonts, acceptance
  /// or layout, and hands each to `visit` (for what must be known of the
  /// whole document before its first page is converted). Only the text
  /// elements that `keep` (given the page and the element's box) wants are
  /// read. Leaves the position at the start of the file. False when the
  /// file is not open.
  bool ScanPages(const std::function<void(const ScannedPage&)>& visit,
                 const std::function<bool(const ScannedPage&, const CRect&)>& keep = {});

  bool IsOpen() const { return opened != 0; }
  const std::string& Path() const { return path; }

  std::FILE* file = nullptr;            ///< the intermediate document, opened read-only; owned
  std::unique_ptr<RtfDocInfo> info;     ///< created when the root element is read
  long lineStart = 0;                   ///< offset of the start of the last line read
  int32_t seekOrigin = SEEK_SET;        ///< origin of the push-back
  uint8_t opened = 0;
  std::string path;
  int32_t pageNumber = 0;               ///< pnumber of the last page line applied

 private:
  void ReadHeader();
  /// Reads one <text> element (its line is `line`) and hands it to the page.
  /// False when the file ended inside the element.
  bool ReadTextElement(CRtfDocumentModel& document, CRtfPage& page, std::string_view line);
  /// Reads one <bookmark> line (a place of the page) into the page's places.
  void ReadPlace(CRtfPage& page, std::string_view line);

  std::string buffer_;  ///< line buffer of ReadLine
};

}  // namespace malvo
