#pragma once
// Metric-compatible stand-ins for faces that documents name (Arial, Times New
// Roman, Calibri, ...). The table is data/font_equivalents.tsv, compiled in.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace malvo {

/// A table of faces and their stand-ins, looked up without regard to case.
class CFontEquivalents {
 public:
  /// Reads lines "Face<TAB>Stand-in<TAB>...": blank lines, lines that begin
  /// with "#" and lines without a stand-in are skipped; fields are trimmed.
  explicit CFontEquivalents(std::string_view tsvText);

  /// The table built into the program.
  static const CFontEquivalents& BuiltIn();

  /// The table of twins built into the program (data/font_twins.tsv), whose
  /// first fields are name prefixes.
  static const CFontEquivalents& Twins();

  /// The stand-ins of `face` in order of preference; empty when the table has none.
  std::span<const std::string> StandIns(std::string_view face) const;
  /// The stand-ins of the longest first field that begins `name`; empty when none does.
  std::span<const std::string> StandInsOfPrefix(std::string_view name) const;

 private:
  struct Row {
    std::string lowerFace;
    std::vector<std::string> standIns;
  };
  std::vector<Row> rows_;
};

/// Text of data/font_equivalents.tsv as compiled into the program.
std::string_view BuiltInFontEquivalentsText();
/// Text of data/font_twins.tsv as compiled into the program.
std::string_view BuiltInFontTwinsText();

}  // namespace malvo
