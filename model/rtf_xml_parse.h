#pragma once
// Reads the intermediate document back, line by line, into the document model.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "model/rtf_font.h"

namespace malvo {

class CRtfDocumentModel;
class CRtfPage;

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

  std::string buffer_;  ///< line buffer of ReadLine
};

}  // namespace malvo
