// End-to-end: an RTF written by pdf2word opens in LibreOffice (headless, with
// a private profile), which prints it to PDF with the selected pages at the
// paper size the RTF declares.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>

#include "platform/process.h"

namespace fs = std::filesystem;

namespace malvo {
namespace {

const fs::path kPdfs = fs::path(MALVO_TEST_DATA) / "pdf";
const std::string kProgram = std::string(MALVO_BINARY_DIR) + "/bin/pdf2word";

/// Page count and size of page 1 in points, read with pdfinfo.
struct PdfPages {
  int count = 0;
  double width = 0;
  double height = 0;
};

PdfPages ReadPdfPages(const fs::path& pdf) {
  PdfPages pages;
  ProcessResult info = RunProcess({"pdfinfo", pdf.string()});
  std::smatch match;
  if (std::regex_search(info.output, match, std::regex("Pages:\\s+(\\d+)"))) pages.count = std::stoi(match[1]);
  if (std::regex_search(info.output, match, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))) {
    pages.width = std::stod(match[1]);
    pages.height = std::stod(match[2]);
  }
  return pages;
}

TEST(LibreOfficeTest, OpensTheRtfWithTheSelectedPagesAndPaperSize) {
  std::string pattern = (fs::temp_directory_path() / "lo-test-XXXXXX").string();
  fs::path scratch = mkdtemp(pattern.data());

  ProcessResult converted = RunProcess(
      {kProgram, "-q", "-p", "1,3,5-7", "-o", (scratch / "out").string(), (kPdfs / "ten-pages.pdf").string()});
  ASSERT_EQ(converted.exitCode, 0) << converted.errors;

  ProcessOptions options;
  options.timeout = std::chrono::minutes(4);
  options.environment = {{"HOME", scratch.string()}};
  ProcessResult office = RunProcess({"soffice", "--headless", "--norestore", "--nologo",
                                     "-env:UserInstallation=file://" + (scratch / "profile").string(),
                                     "--convert-to", "pdf", "--outdir", (scratch / "lo").string(),
                                     (scratch / "out" / "ten-pages.rtf").string()},
                                    options);
  ASSERT_TRUE(office.Succeeded()) << office.error << office.output << office.errors;

  PdfPages source = ReadPdfPages(kPdfs / "ten-pages.pdf");
  PdfPages printed = ReadPdfPages(scratch / "lo" / "ten-pages.pdf");
  EXPECT_EQ(printed.count, 5);
  // The paper is the source's own, to the point.
  EXPECT_NEAR(printed.width, source.width, 0.5);
  EXPECT_NEAR(printed.height, source.height, 0.5);
  fs::remove_all(scratch);
}

}  // namespace
}  // namespace malvo
