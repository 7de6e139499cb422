#pragma once
// Running heads: text that stands at the same place near the top or the
// bottom edge of most pages (a title, a chapter name, the page number) is
// the document's header and footer. The heads are found from a scan of the
// whole intermediate before the first page is converted; each page's head
// elements are then kept out of its body and written as its header or footer.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/rect.h"
#include "model/rtf_xml_parse.h"
#include "model/rtf_xml_text.h"

namespace malvo {

/// One element of a page's running head, as the page scan read it.
struct HeadElement {
  CRect box;
  /// Where the head stands on the first page that shows it: every page
  /// writes its head there, so that heads that only differ by the page
  /// number's width are written once.
  CRect place;
  std::string text;          ///< the element's words joined
  bool footer = false;       ///< near the bottom edge
  int32_t numberGroup = -1;  ///< the digit group of the text that is the printed page number; -1 for none
  int64_t printedNumber = 0; ///< that number on this page
};

/// Text with every run of digits (outside character escapes) masked as "#"
/// and blanks at both ends removed: what heads of different pages share.
std::string MaskDigits(std::string_view text);

/// Where each run of digits of `text` stands (outside character escapes):
/// its start and end in the text and its value (saturating).
struct DigitGroup {
  size_t start = 0;
  size_t end = 0;
  int64_t value = 0;
};
std::vector<DigitGroup> DigitGroupsOf(std::string_view text);

/// How often text at one place recurs, for the decision whether it is a running head.
struct HeadRecurrence {
  int32_t pages = 0;       ///< pages with the text at that place
  int32_t oddPages = 0;    ///< of them odd
  int32_t totalPages = 0;  ///< pages of the document
  int32_t totalOdd = 0;    ///< of them odd
};

/// Whether text that recurs so is a running head: on at least two pages,
/// and on at least half of all pages or of the pages of one parity (heads
/// of facing pages alternate).
bool IsRunningHead(const HeadRecurrence& recurrence);

/// Whether heads that recur so belong to pages of one parity only (facing
/// pages with heads of their own).
bool IsOneSided(const HeadRecurrence& recurrence);

/// The running heads of one document.
class CRunningHeads {
 public:
  /// Whether text at `box` on `page` can matter: it lies near the page's top
  /// or bottom edge. (The page scan reads no other text.)
  static bool NearEdge(const ScannedPage& page, const CRect& box);
  /// Takes one scanned page; only its text near the top and bottom edges is kept.
  void AddPage(const ScannedPage& page);
  /// Decides, after the last page, which elements are running heads.
  void Decide();

  /// The head element of page `page` that `element` (as read) is, or null.
  const HeadElement* Find(int32_t page, const CRtfXmlText& element) const;
  /// The head elements of page `page`.
  const std::vector<HeadElement>& HeadsOf(int32_t page) const;
  /// The heads of page `page` with digits masked and their places: equal
  /// for pages whose heads look alike.
  std::string PageKey(int32_t page) const;
  /// True when no page has a running head.
  bool Empty() const { return heads_.empty(); }
  /// Odd and even pages have heads of their own.
  bool Facing() const { return facing_; }

 private:
  /// Text of a page near its top or bottom edge.
  struct EdgeText {
    CRect box;
    std::string text;
    bool footer = false;
    bool candidate = false;  ///< wholly within the edge band: may be a head
  };
  struct Page {
    int32_t number = 0;
    std::vector<EdgeText> texts;
  };
  /// Drops the head elements of one side of a page that share a line with
  /// body text or do not lie beyond all of it (above it for a header).
  static void KeepBeyondBody(const Page& page, std::vector<size_t>& heads, bool footer);

  std::vector<Page> pages_;
  int32_t oddPages_ = 0;
  std::unordered_map<int32_t, std::vector<HeadElement>> heads_;  ///< by page number
  bool facing_ = false;
};

/// Whether two pieces of text share a line: they overlap vertically by at
/// least half the lower one's height.
bool ShareLine(const CRect& a, const CRect& b);

/// Text with every link marker reduced to the text it links.
std::string LinkDisplayText(std::string_view text);

/// The words of an element joined: the text the page scan compares.
std::string JoinedText(const CRtfXmlText& element);

}  // namespace malvo
