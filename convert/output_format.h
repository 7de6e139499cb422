#pragma once
// The output formats of a conversion.

#include <cstdint>

namespace malvo {

/// Values of CConvertPara::wordFormat.
enum EOutputFormat : int32_t {
  kFormatRtf = 0,   ///< Rich Text Format (.rtf)
  kFormatDoc = 1,   ///< Word 97-2003 document (.doc)
  kFormatDocx = 2,  ///< Word 2007+ document (.docx)
};

/// The file extension of a format, with its dot.
inline const char* ExtensionOf(int32_t format) {
  switch (format) {
    case kFormatDoc: return ".doc";
    case kFormatDocx: return ".docx";
    default: return ".rtf";
  }
}

}  // namespace malvo
