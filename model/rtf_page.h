#pragma once
// The page record: one page of the document between reading and writing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/rect.h"
#include "model/rtf_xml_text.h"

namespace malvo {

class CRtfDocumentModel;
class CRtfShpObject;

/// The lists where every filed element of a page lives.
struct CRtfTextStore {
  DebugRtfXmlTextList flowing;  ///< upright text, in filing order
  DebugRtfXmlTextList frames;   ///< rotated or positioned text, in filing order
};

/// What layout analysis builds for a page between laying it out and writing
/// it (its sections); the page only owns it.
class CFlowingTextBase {
 public:
  virtual ~CFlowingTextBase() = default;
};

/// Page margins in layout units, each at most 50.
struct CRtfMargins {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

/// A place of the page that links or the document's outline lead to, as
/// the intermediate names it (a <bookmark> line).
struct CPagePlace {
  std::string name;     ///< bookmark name: letters, digits and "_"
  int32_t level = 0;    ///< 0: a link destination; from 1: an outline entry of that depth
  bool hasTop = false;  ///< false: the place is the page as a whole
  int32_t top = 0;      ///< layout units, when hasTop
  int32_t left = 0;
  std::string title;    ///< an outline entry's title, decoded as word text is
};

/// One page being converted. Owns every text element created for it; the
/// lists that group elements only refer to them.
class CRtfPage {
 public:
  static constexpr int32_t kMaxPageExtent = 2375;  ///< upper clamp of the page's right and bottom edges
  static constexpr uint32_t kMaxMargin = 50;

  CRtfPage(CRtfDocumentModel* owningDocument, int32_t pageNumber);
  CRtfPage(const CRtfPage&) = delete;
  CRtfPage& operator=(const CRtfPage&) = delete;
  ~CRtfPage();

  void SetWidth(int32_t width);
  void SetHeight(int32_t height);
  void SetTop(int32_t top) { box.top = top; }
  void SetLeft(int32_t left) { box.left = left; }
  /// Keeps 90, 180 and 270; any other value gives 0.
  void SetRotation(int32_t degrees);
  void SetMarginLeft(int32_t value) { margins.left = ClampMargin(value); }
  void SetMarginTop(int32_t value) { margins.top = ClampMargin(value); }
  void SetMarginRight(int32_t value) { margins.right = ClampMargin(value); }
  void SetMarginBottom(int32_t value) { margins.bottom = ClampMargin(value); }

  /// A new element owned by this page.
  CRtfXmlText* NewElement();
  /// Frees an element that no list refers to any more.
  void DestroyElement(CRtfXmlText* element);
  /// The text store, created on first use.
  CRtfTextStore& TextStore();

  int32_t number;                        ///< page this record was made for
  CRect box{0, 0, 612, 792};             ///< page extent in layout units
  CRtfMargins margins;
  int32_t rotation = 0;
  CRtfDocumentModel* document;           ///< owning document; not owned
  std::unique_ptr<CRtfTextStore> textStore;
  uint8_t reserved = 0;
  uint8_t firstOutputPage = 0;           ///< set by the page writer: this is the first page frame of the file
  std::vector<CRtfShpObject*> graphics;  ///< drawings and pictures of the page; not owned
  std::unique_ptr<DebugRtfXmlTextList> layoutResult;  ///< elements sorted by top, built by the page layout
  std::unique_ptr<CFlowingTextBase> flowingText;      ///< the page's sections, built by the page layout
  std::vector<CPagePlace> places;        ///< places on this page, read from the intermediate
  /// Bookmarks that no line of the page holds: written where the page's text begins.
  std::vector<std::string> topBookmarks;

 private:
  /// A value above 50, compared unsigned (so any negative value), becomes 50.
  static int32_t ClampMargin(int32_t value) {
    return static_cast<uint32_t>(value) > kMaxMargin ? static_cast<int32_t>(kMaxMargin) : value;
  }

  std::vector<std::unique_ptr<CRtfXmlText>> elements_;
};

}  // namespace malvo
