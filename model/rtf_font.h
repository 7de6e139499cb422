#pragma once
// Fonts declared by the intermediate document, RTF font-table entries,
// colour-table entries and the document information.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/safe_list.h"

namespace malvo {

struct RtfColorData;

/// Base of declared fonts and font-table entries.
template <class T>
class TRtfFontBase {
 public:
  TRtfFontBase() = default;
  TRtfFontBase(const TRtfFontBase&) = delete;
  TRtfFontBase& operator=(const TRtfFontBase&) = delete;
  virtual ~TRtfFontBase() = default;

  std::string name;
  /// The intermediate's font id for a declared font; the position in the table for an entry.
  int32_t number = 0;
};

/// One entry of the RTF font table: a face that is installed on the machine.
template <class T>
class TRtfFontData : public TRtfFontBase<T> {
 public:
  /// Sets `name` to `face` when that face is installed, else to the face the
  /// font map file assigns to it when that one is installed (then *mapped is
  /// set). Returns false, leaving the entry unchanged, when neither is.
  virtual bool SetName(const std::string& face, bool* mapped = nullptr);
};
extern template class TRtfFontData<void>;

/// A font name without its subset tag (up to and including the first "+")
/// and with every "," turned into "-".
std::string CleanFontName(std::string_view family);

/// One <fontspec> of the intermediate document.
class CRtfFont : public TRtfFontBase<void> {
 public:
  /// Sets the name cleaned (CleanFontName). True when the result is not empty.
  bool SetName(const std::string& family);
  void SetAlternate(const std::string& text) { alternate = text; }
  /// Keeps the low 16 bits of the size; 0 falls back to 10 and sets `sizeDefaulted`.
  void SetSize(int32_t value);

  TSafeRef<TNode<TRtfFontData<void>>> entry;  ///< node of the font-table entry used; not owned
  RtfColorData* color = nullptr;              ///< colour-table entry, null without a valid colour; not owned
  int32_t size = 10;
  std::string alternate;                      ///< second-choice face name
  std::string pdfName;                        ///< the PDF font's own name, cleaned; `name` is the table's family for it
  uint8_t sizeDefaulted = 0;
  uint8_t substituted = 0;                    ///< the RTF face is not the font's own name
};

/// One colour-table entry.
struct RtfColorData {
  RtfColorData() = default;
  RtfColorData(uint8_t r, uint8_t g, uint8_t b) : red(r), green(g), blue(b) {}
  RtfColorData(const RtfColorData&) = delete;
  RtfColorData& operator=(const RtfColorData&) = delete;
  virtual ~RtfColorData() = default;

  bool SameColor(const RtfColorData& other) const {
    return red == other.red && green == other.green && blue == other.blue;
  }

  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  int32_t index = 0;  ///< position in the colour table
};

/// Document information from the root element of the intermediate.
struct RtfDocInfo {
  std::string author;
  std::string keywords;
  std::string date;
  std::string subject;
};

}  // namespace malvo
