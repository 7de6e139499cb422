#pragma once
// A plain-text description of how a page was laid out: its sections, their
// columns and the lines in each, with their boxes, followed by the positioned
// frames. Used by `pdf2word --dump-layout` to see why a page came out as it did.

#include <string>

#include "model/rtf_page.h"

namespace malvo {

/// The layout of a page that has been laid out (sections as built, before
/// writing stretches them to the page).
std::string DumpLayout(const CRtfPage& page);

}  // namespace malvo
