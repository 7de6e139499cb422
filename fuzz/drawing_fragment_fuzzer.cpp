// Fuzz target for the drawing shapes (rtf/rtf_drawing.cpp and
// rtf/rtf_freeform.cpp): the input is a captured PostScript fragment, turned
// into freeform shape groups on a Letter page and on a page of odd size.

#include <cstdint>
#include <string>

#include "model/rtf_page.h"
#include "model/rtf_shape.h"
#include "rtf/rtf_drawing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace malvo;
  const std::string fragment(reinterpret_cast<const char*>(data), size);
  CRtfPage letter(nullptr, 1);
  letter.box = {0, 0, 918, 1188};
  CRtfPage odd(nullptr, 2);
  odd.box = {-5, 7, 0, 3};
  for (CRtfPage* page : {&letter, &odd}) {
    CRtfLine drawing;
    drawing.fragment = fragment;
    PrepareDrawing(drawing, *page);
  }
  return 0;
}
