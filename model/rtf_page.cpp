#include "model/rtf_page.h"

#include <algorithm>

namespace malvo {

namespace {
// Sum of two edges as 32-bit arithmetic gives it: wraps instead of overflowing
// on the values of a corrupted intermediate.
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
}  // namespace

CRtfPage::CRtfPage(CRtfDocumentModel* owningDocument, int32_t pageNumber)
    : number(pageNumber), document(owningDocument) {}

// The lists go first: they only refer to the elements.
CRtfPage::~CRtfPage() {
  flowingText.reset();
  layoutResult.reset();
  textStore.reset();
}

void CRtfPage::SetWidth(int32_t width) { box.right = std::min(WrapAdd(box.left, width), kMaxPageExtent); }

void CRtfPage::SetHeight(int32_t height) { box.bottom = std::min(WrapAdd(box.top, height), kMaxPageExtent); }

void CRtfPage::SetRotation(int32_t degrees) {
  rotation = IsRotated(degrees) ? degrees : 0;
}

CRtfXmlText* CRtfPage::NewElement() {
  elements_.push_back(std::make_unique<CRtfXmlText>());
  return elements_.back().get();
}

void CRtfPage::DestroyElement(CRtfXmlText* element) {
  // Searched from the back: the element destroyed is nearly always the one just created.
  auto it = std::find_if(elements_.rbegin(), elements_.rend(),
                         [element](const auto& owned) { return owned.get() == element; });
  if (it != elements_.rend()) elements_.erase(std::next(it).base());
}

CRtfTextStore& CRtfPage::TextStore() {
  if (!textStore) textStore = std::make_unique<CRtfTextStore>();
  return *textStore;
}

}  // namespace malvo
