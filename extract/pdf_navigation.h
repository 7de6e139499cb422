#pragma once
// What makes a PDF navigable on screen: its link annotations, the places
// they lead to, and its outline (bookmarks). Read once before the pages are
// rendered, so that a link on the first page can name a place on the last;
// the text extraction device writes them into each page of the intermediate.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class PDFDoc;

namespace malvo {

/// One link annotation of a page, in the page's default user space.
struct PdfLinkArea {
  double x1 = 0;  ///< corners, x1 <= x2 and y1 <= y2
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  /// "#" + a bookmark name for a place in this document; otherwise an
  /// address made safe for a hyperlink field (see FieldSafeAddress).
  std::string target;
};

/// A place of a page that links or the outline lead to.
struct PdfPlace {
  double x = 0;         ///< user space of the page
  double y = 0;
  bool hasTop = false;  ///< false: the destination names the page as a whole
  std::string name;     ///< bookmark name (letters, digits and "_", at most 40 characters)
  int32_t level = 0;    ///< 0: a link destination; 1 to kMaxOutlineLevel: an outline entry of that depth
  std::vector<uint32_t> title;  ///< an outline entry's title, code points without control characters
};

/// The document's links and places by page.
struct PdfNavigation {
  std::vector<std::vector<PdfLinkArea>> links;   ///< index: page number - 1
  std::vector<std::vector<PdfPlace>> places;     ///< index: page number - 1
  int32_t linksSkipped = 0;    ///< annotations left out: code, broken areas, destinations pointing nowhere
  int32_t outlineSkipped = 0;  ///< outline entries left out: no destination, loops, past the limits

  /// The links and places of page `page` (1-based); empty for pages out of range.
  const std::vector<PdfLinkArea>& LinksOf(int page) const;
  const std::vector<PdfPlace>& PlacesOf(int page) const;
};

/// Outline entries deeper than this keep this level (word processors know nine heading levels).
inline constexpr int32_t kMaxOutlineLevel = 9;
/// At most this many outline entries are read; the rest are counted as skipped.
inline constexpr int32_t kMaxOutlineEntries = 50000;

/// Reads the link annotations of every page, the places they lead to and
/// the outline. Actions that run code or programs (JavaScript, Launch) and
/// actions without a place (named actions such as NextPage) are never taken;
/// neither are areas that are not finite, have no area or cover most of the
/// page, nor destinations that lead to no page.
PdfNavigation ReadNavigation(PDFDoc& doc);

/// A web or mail address as a hyperlink field can hold it: blanks, control
/// bytes, quotes, backslashes, braces, angle brackets and bytes beyond ASCII
/// are percent-encoded (UTF-8), everything else is kept. Empty for an
/// address that is empty or blank.
std::string FieldSafeAddress(std::string_view address);

/// Bookmark names of one document: letters, digits and "_" only, starting
/// with a letter, at most 40 characters (what word processors accept), and
/// different from every name given before, ignoring case.
class CBookmarkNames {
 public:
  /// A new name made from `wanted` (characters outside the allowed set become
  /// "_"; "b" goes in front of a name that does not start with a letter;
  /// "_2", "_3", ... makes it unique).
  std::string Take(std::string_view wanted);

 private:
  std::unordered_set<std::string> taken_;  ///< names in lower case
};

}  // namespace malvo
