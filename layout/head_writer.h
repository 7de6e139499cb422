#pragma once
// Writes each page's running heads as the header and footer of its section.
// Every page is a section of its own, and a section shows the header and
// footer of the section before it unless it defines its own: so a header is
// written only where it changes, and a document whose heads repeat gets one
// header (or one for odd and one for even pages) in all. The page number
// becomes a PAGE field wherever the word processor's count shows it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "layout/running_heads.h"
#include "model/rtf_page.h"

namespace malvo {

/// A head element of the page in hand with what the page scan found out about it.
struct PageHead {
  CRtfXmlText* element = nullptr;     ///< owned by the page
  const HeadElement* head = nullptr;  ///< owned by the running heads
};

/// Moves the page's top and bottom margins to just past its header and
/// footer, so that a word processor finds room for them above and below the
/// body, never into the body's text (whose lines are placed from the top
/// margin on).
void FitMarginsToHeads(CRtfPage& page, const std::vector<PageHead>& heads);

/// The paragraphs of one side (header or footer) of a page's heads, lines
/// at their places: "\\pard\\plain\\li...\\sl-...\\slmult0 runs\\par" each.
/// `fieldPage` turns the printed page number into a PAGE field showing it;
/// without, the number is written as it stands. `distance` receives the
/// header's distance from the paper's top edge (or the footer's from its
/// bottom edge) in twips.
std::string WriteHeadParagraphs(const CRtfPage& page, const std::vector<PageHead>& heads, bool footer,
                                bool fieldPage, int32_t& distance);

/// Keeps, from page to page, the header and footer the sections before have defined.
class CHeadWriter {
 public:
  explicit CHeadWriter(const CRunningHeads& heads) : heads_(heads) {}

  /// Section properties and header and footer groups of `page` (written
  /// after its paper size and margins): only what differs from the sections
  /// before. `firstOutputPage` is set for the first page of the output.
  std::string Write(const CRtfPage& page, const std::vector<PageHead>& pageHeads, bool firstOutputPage);

 private:
  const CRunningHeads& heads_;            ///< not owned
  int32_t shownNumber_ = 0;               ///< the number shown on the last page written
  std::map<std::string, std::string> defined_;  ///< group name ("headerr", ...) to what it shows
};

}  // namespace malvo
