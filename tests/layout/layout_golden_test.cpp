// Golden end-to-end tests of the page layout: small one-page PDFs from
// tests/data/layout (written by tests/tools/make_layout_pdfs.py) go through a
// whole conversion job, and the RTF must match tests/data/layout/<name>.rtf
// byte for byte. Each case also names a few pieces of markup that its layout
// must produce, so that a wrong golden cannot be regenerated unnoticed.
//
// Text is measured by a fake font service with the widths of the standard
// fonts, so the files do not depend on the fonts of the machine.
// Set MALVO_UPDATE_GOLDENS=1 (tests/tools/update_goldens.sh layout) to
// rewrite the expected files from the current output; read every change by eye.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "convert/convert_doc.h"
#include "fonts/font_service.h"
#include "platform/strings.h"
#include "tests/fonts/fake_font_service.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace malvo {
namespace {

// Advance widths in 1/1000 em of the characters 32 to 126.
using WidthTable = std::array<int16_t, 95>;

constexpr WidthTable kSansWidths = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667,
    611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667,
    667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500,
    222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};
constexpr WidthTable kSansBoldWidths = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611, 975, 722, 722, 722, 722, 667,
    611, 778, 722, 278, 556, 722, 611, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667,
    667, 611, 333, 278, 333, 584, 556, 333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556,
    278, 889, 611, 611, 611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584};
constexpr WidthTable kSerifWidths = {
    250, 333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250, 278, 500, 500, 500,
    500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444, 921, 722, 667, 667, 722, 611,
    556, 722, 722, 333, 389, 722, 611, 889, 722, 722, 556, 722, 667, 556, 611, 722, 722, 944, 722,
    722, 611, 333, 278, 333, 469, 500, 333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500,
    278, 778, 500, 500, 500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541};
constexpr WidthTable kSerifBoldWidths = {
    250, 333, 555, 500, 500, 1000, 833, 278, 333, 333, 500, 570, 250, 333, 250, 278, 500, 500, 500,
    500, 500, 500, 500, 500, 500, 500, 333, 333, 570, 570, 570, 500, 930, 722, 667, 722, 722, 667,
    611, 778, 778, 389, 500, 778, 667, 944, 722, 778, 611, 778, 722, 556, 667, 722, 722, 1000, 722,
    722, 667, 333, 278, 333, 581, 500, 333, 500, 556, 444, 556, 444, 333, 500, 556, 278, 333, 556,
    278, 833, 556, 500, 556, 556, 444, 389, 333, 556, 500, 722, 500, 500, 444, 394, 220, 394, 520};
constexpr WidthTable kDejaVuSansWidths = {
    318, 401, 460, 838, 636, 950, 780, 275, 390, 390, 500, 838, 318, 361, 318, 337, 636, 636, 636,
    636, 636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 531, 1000, 684, 686, 698, 770, 632,
    575, 775, 752, 295, 295, 656, 557, 863, 748, 787, 603, 787, 695, 635, 611, 732, 684, 989, 685,
    611, 685, 390, 337, 390, 838, 500, 500, 613, 635, 550, 635, 615, 352, 635, 634, 278, 278, 579,
    278, 974, 634, 612, 635, 635, 411, 521, 392, 634, 592, 818, 592, 592, 525, 636, 337, 636, 838};

/// A font service with a fixed set of installed faces that measures text
/// with the widths of the standard fonts: serif widths for Times faces, those
/// of DejaVu Sans for it, sans-serif widths for every other face. The line
/// height is the face's ascent plus descent.
class CMetricFontService : public IFontService {
 public:
  explicit CMetricFontService(std::initializer_list<std::string_view> faces) {
    for (std::string_view face : faces) faces_.insert(ToLowerAscii(face));
  }

  bool HasFace(std::string_view family) override { return faces_.count(ToLowerAscii(family)) != 0; }

  TextExtent MeasureString(std::string_view face, int pixelHeight, bool bold, bool /*italic*/,
                           std::string_view text) override {
    const std::string name = ToLowerAscii(face);
    const WidthTable* widths = bold ? &kSansBoldWidths : &kSansWidths;
    double lineHeight = 1.117;
    if (name.find("times") != std::string::npos) {
      widths = bold ? &kSerifBoldWidths : &kSerifWidths;
      lineHeight = 1.107;
    } else if (name.find("dejavu") != std::string::npos) {
      widths = &kDejaVuSansWidths;
      lineHeight = 1.164;
    }
    int64_t units = 0;
    for (char c : text) {
      auto byte = static_cast<unsigned char>(c);
      units += (byte >= 32 && byte <= 126) ? (*widths)[byte - 32] : 556;
    }
    return {static_cast<int32_t>(std::lround(static_cast<double>(units) * pixelHeight / 1000.0)),
            static_cast<int32_t>(std::lround(lineHeight * pixelHeight))};
  }

 private:
  std::set<std::string> faces_;
};

/// Where `actual` first departs from `expected`: line, column and the text
/// around it in both (the body of a page is one long line).
std::string DescribeFirstDifference(const std::string& actual, const std::string& expected) {
  const auto differs = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end()).first;
  const size_t at = static_cast<size_t>(differs - actual.begin());
  const size_t line = 1 + static_cast<size_t>(std::count(actual.begin(), differs, '\n'));
  const size_t lineStart = at == 0 ? std::string::npos : actual.rfind('\n', at - 1);
  const size_t column = 1 + (lineStart == std::string::npos ? at : at - lineStart - 1);
  const size_t from = at > 60 ? at - 60 : 0;
  auto excerpt = [from](const std::string& text) {
    return from >= text.size() ? std::string("<end>") : text.substr(from, 140);
  };
  return "first difference at byte " + std::to_string(at) + " (line " + std::to_string(line) + ", column " +
         std::to_string(column) + ")\n  actual:   ..." + excerpt(actual) + "\n  expected: ..." +
         excerpt(expected) + "\n  sizes: actual " + std::to_string(actual.size()) + ", expected " +
         std::to_string(expected.size());
}

struct GoldenCase {
  const char* name;                  // <name>.pdf and <name>.rtf in tests/data/layout
  std::vector<std::string> present;  // markup the layout must produce
  std::vector<std::string> absent;   // markup it must not produce
};

const GoldenCase kCases[] = {
    // The body's lines are one paragraph, set between the column's edges
    // with the lines' pitch; the gap before the last line is space before,
    // not empty paragraphs; no columns, no section breaks on one page.
    {"one-column",
     {"\\b {A Heading Above The Text}\\b0 \\par", "\\pard\\ql\\li773\\ri5593\\fi0\\sb293\\sl-280\\slmult0 ",
      "{the yard and back into the woods beyond the field.}\\par\\pard\\li773\\ri-133\\sb",
      "{A last line after a gap.}"},
     {"\\cols", "\\sect\\sectd\\sbknone", "\\trowd", "field.}\\par\\pard\\li773\\ri0\\sl-213"}},
    // Paragraphs printed by a word processor come back as paragraphs: a
    // justified column with first-line indents, an indented block, centred
    // lines (set as justified lines between the block's edges), ragged-right
    // text, a list with hanging indents, two columns and a page break. Each
    // paragraph is one \\pard with the lines' pitch; no empty paragraphs
    // between them.
    {"para-justified", {"\\pard\\qj\\li773\\ri1293\\fi360\\sb0\\sl-276\\slmult0 ", "\\fi360\\sb110\\sl-277"},
     {"\\sl-213\\slmult0 \\fs18"}},
    {"para-indented", {"\\pard\\qj\\li1853\\ri2373\\fi0\\sb230"}, {"\\sl-213\\slmult0 \\fs18"}},
    {"para-centred", {"\\pard\\qj\\li2280\\ri2773"}, {}},
    {"para-ragged", {"\\pard\\ql\\li773\\ri1320\\fi0\\sb0\\sl-253", "\\sb240\\sl-253"}, {}},
    {"para-list", {"\\pard\\ql\\li1493\\ri1294\\fi-360", "\\pard\\qj\\li1493\\ri1307\\fi-360"}, {}},
    {"para-two-columns", {"\\cols2", "\\pard\\qj\\li773\\ri707\\fi360\\sb125"}, {}},
    {"para-page-break", {"\\pard\\qj\\li773\\ri1293\\fi360\\sb123", "\\sect\\sectd\\sbkpage"}, {}},
    // The title is a section of its own; the columns follow it in a
    // two-column section after a continuous break, with a column break
    // between the two columns' lines.
    {"two-columns",
     {"\\pard\\sect\\sectd\\sbknone\\cols2\\colno1\\colw", "\\colsr-0\\colno2\\colw",
      "{reader moves on to the next one.}\\par\\column"},
     {"\\cols3"}},
    // The label is a cell of its own beside a cell with one paragraph per value line.
    {"label-value",
     {"{\\trowd\\trleft", "{Total:}\\cell", "{1,234.56 EUR}\\par\\pard\\li0\\ri0", "{per annum}\\cell\\row}"},
     {"\\cols"}},
    // The line that reads downwards is a text shape; the upright lines stay paragraphs.
    {"rotated-line", {"{\\shp", "{Reading downwards}", "{Third upright line of text}\\par"}, {"\\cols"}},
    // On a turned page the paper is landscape, and the lines that read
    // across the page as shown are its paragraphs.
    {"page-rotated-90",
     {"\\paperw15840\\paperh12240", "{A landscape page made of a turned portrait page}\\par"},
     {"\\cols"}},
    // The smaller 2 set higher is a superscript, the one set lower a
    // subscript, each at its own size; both stay on their lines. The n raised
    // by the text rise is a superscript too (before, it sat on the baseline).
    {"scripts",
     {"{Energy is E = mc}{\\super \\ltrch\\fs16", "{Water is H}{\\sub ", "{O in every glass.}", "{A power x}{\\super "},
     {"\\trowd"}},
    // Each gap between leader dots is one blank narrowed to the gap; before,
    // every gap was two blanks in one group, which word processors widen, and
    // the lines wrapped.
    {"leaders", {"{.}{\\ltrch\\fs22\\afs22\\cf0\\f0\\af0\\charscalex", "  }\\ltrch\\fs22\\afs22\\cf0\\f0\\af0\\charscalex100 {3}"},
     {"{  }", "\\cols"}},
    // Letters set apart keep their distance as character spacing, without
    // blanks; words set apart by kerning get one blank each.
    {"letter-spaced", {"{T{\\expndtw", "{Words}{\\ltrch\\fs24\\afs24\\cf0\\f1\\af1\\charscalex", "{set}{\\ltrch"},
     {"{TY}{", "{  }"}},
    // The E of the TeX logo is lowered at its own size, and "macros" keeps
    // its blank; the word in a face of other proportions stays on the line.
    {"tex-logo", {"\\dn5 {E}}", "{X}{\\ltrch", "{one}"}, {"{\\sub ", "{\\super ", "\\dn3 {one}"}},
    // The word beside a bracket drawn from stacked pieces at twice its size
    // keeps its blank; before, half the bracket's blank was wider than the
    // gap and the word was glued to the pieces ("GHwith").
    {"stacked-pieces",
     {"\\up10 {G}}\\ltrch\\fs24\\afs24\\cf0\\f0\\af0\\charscalex100 {H}{\\ltrch\\fs24",
      "  }\\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100 {with"},
     {"{\\expndtw", "\\trowd"}},
    // Marks without height join the columns beside them: the two columns
    // stay two; before, each mark opened a column of its own (six in all,
    // the first far narrower than its lines).
    {"flat-marks", {"\\cols2\\colno1", "{ab}"}, {"\\cols3", "\\cols4", "\\cols5", "\\cols6", "\\colw0"}},
    // Lines upright on a page shown at 270 or 180 flow as paragraphs, read
    // forwards; text drawn upright in the page's own space shows turned.
    // Before, the lines of the page at 270 were bare runs of turned text and
    // those of the page at 180 were written backwards.
    {"page-rotated-270",
     {"\\paperw15840\\paperh12240", "{A landscape page made of a turned portrait page}\\par",
      "{\\sn txflTextFlow}{\\sv 2}"},
     {"\\cols"}},
    {"page-rotated-180",
     {"{A page shown upside down, as scanners leave them}\\par", "{\\sn gtextUNICODE}{\\sv Upright in the page"},
     {"meht evael", "\\cols"}},
    // Each way of turning text on each page rotation: upright as shown
    // flows, upside down as shown is a flipped WordArt, the others text boxes.
    {"turned-pages",
     {"{Drawn upright}\\par", "{\\sn gtextUNICODE}{\\sv Drawn upside down}", "{\\sn gtextUNICODE}{\\sv Drawn upright}",
      "{Drawn running up}\\par", "{Drawn running down}\\par"},
     {}},
    // Right-to-left lines in reading order, as right-to-left paragraphs
    // aligned to their right ends, every run with its associated size; the
    // number stays a number. Before, Arabic stayed in drawing order (every
    // word mirrored) and the Hebrew letters were pieces set left to right.
    {"right-to-left",
     {"\\pard\\rtlpar\\qr\\lin", "\\rtlch\\fs28\\afs28",
      "{\\uc1\\u1587X\\uc1\\u1604X\\uc1\\u1575X\\uc1\\u1605X \\uc1\\u1593X",
      "{\\uc1\\u1593X\\uc1\\u1575X\\uc1\\u1605X 2024}", "{\\uc1\\u1513X\\uc1\\u1500X\\uc1\\u1493X\\uc1\\u1501X}",
      "\\pard\\li773\\ri-6240\\sb0\\sl-227\\slmult0 \\ltrch"},
     {"{\\uc1\\u1605X\\uc1\\u1603X"}},
    // Every run carries its associated size: the Japanese text at 9 points,
    // the Korean at 12 and the Arabic at 14 (word processors set such text at
    // their default size otherwise). The faces themselves depend on the
    // machine's fonts; tests/model covers how they are found.
    {"faces",
     {"\\ltrch\\fs18\\afs18\\cf0\\f0\\af0\\charscalex100 {\\uc1\\u12402X",
      "\\ltrch\\fs24\\afs24\\cf0\\f0\\af0\\charscalex100 {\\uc1\\u54620X",
      "\\rtlch\\fs28\\afs28\\cf0\\f0\\af0\\charscalex100 {\\uc1\\u1587X\\uc1\\u1604X"},
     {}},
};

TEST(LayoutGoldenTest, ConversionsMatchTheExpectedFiles) {
  const fs::path data = fs::path(MALVO_TEST_DATA) / "layout";
  const bool update = std::getenv("MALVO_UPDATE_GOLDENS") != nullptr;
  CMetricFontService fonts{"Times New Roman", "Helvetica", "DejaVu Sans"};
  test::CScopedFontService useFonts(fonts);

  for (const GoldenCase& c : kCases) {
    SCOPED_TRACE(c.name);
    test::CTempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    CConvertPara para;
    para.pdfPath = (data / (std::string(c.name) + ".pdf")).string();
    para.destFolder = folder.Path();
    para.workDir = folder.File("work");
    para.pageFlags = kAllPages;
    JobResult result = RunConversionJob(&para, "");
    ASSERT_TRUE(result.ok()) << result.message;

    const std::string actual = test::ReadFile(folder.File(std::string(c.name) + ".rtf"));
    ASSERT_FALSE(actual.empty());
    for (const std::string& markup : c.present) {
      EXPECT_NE(actual.find(markup), std::string::npos) << "missing: " << markup;
    }
    for (const std::string& markup : c.absent) {
      EXPECT_EQ(actual.find(markup), std::string::npos) << "unexpected: " << markup;
    }
    // Readers take the document's properties only before any content; the
    // turned-text shapes of a first page used to come before them.
    if (const size_t shape = actual.find("{\\shp"); shape != std::string::npos) {
      EXPECT_LT(actual.find("\\paperw"), shape) << "a shape before the paper size";
    }

    const fs::path golden = data / (std::string(c.name) + ".rtf");
    if (update) {
      fs::copy_file(folder.File(std::string(c.name) + ".rtf"), golden, fs::copy_options::overwrite_existing);
      continue;
    }
    const std::string expected = test::ReadFile(golden.string());
    if (actual != expected) {
      ADD_FAILURE() << DescribeFirstDifference(actual, expected)
                    << "\nregenerate with tests/tools/update_goldens.sh layout";
    }
  }
}

}  // namespace
}  // namespace malvo
