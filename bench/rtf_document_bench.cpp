// Speed and memory of reading an intermediate document and writing it as RTF
// (model/rtf_xml_parse.cpp, rtf/rtf_document.cpp, rtf/rtf_runs.cpp): a
// generated document of 1000 pages with 60 text elements of 1 to 3 words each
// is opened, every page read and written, and the file closed. Prints bytes
// and elements per second and the peak resident memory; run it from a Release build.

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "fonts/font_service.h"
#include "rtf/rtf_document.h"

namespace {

using namespace malvo;
using Clock = std::chrono::steady_clock;

// Each layout pass handles 1000 × 60 = 60000 text elements, the count behind the elements/s
// figure.
constexpr int kPages = 1000;
constexpr int kElementsPerPage = 60;
// Twelve fontspec rows are written, on page 1 only. Ids 0 to 11 have sizes 8 to 19 and colour id ×
// 0x111111, so id 3 is #333333.
constexpr int kFonts = 12;

/// Every face is installed and measures alike: the figures are the reader's and writer's alone.
class CBenchFontService : public IFontService {
 public:
  // A width of half the pixel height per byte: 10 bytes at 20 pixels measure 100 wide and 20 high.
  bool HasFace(std::string_view) override { return true; }
  TextExtent MeasureString(std::string_view, int pixelHeight, bool, bool, std::string_view text) override {
    return {static_cast<int32_t>(text.size()) * pixelHeight / 2, pixelHeight};
  }
};

// Joins 3 to 12 tokens with single blanks. Some tokens are XML entity references, braces or a
// backslash escape sequence rather than plain words.
std::string Words(std::mt19937& random) {
  static const char* kWords[] = {"the", "quarterly", "report", "&amp;", "outlook", "{draft}", "costs",
                                 "\\uc1\\u8364X", "revenue", "of", "and", "&lt;b&gt;"};
  std::string text;
  int count = 3 + static_cast<int>(random() % 10);
  for (int i = 0; i < count; ++i) {
    if (i) text += ' ';
    text += kWords[random() % std::size(kWords)];
  }
  return text;
}

// The fixed seed 7 makes every run write the same document. The size returned in bytes feeds the
// MB/s figure.
size_t WriteIntermediate(const std::string& path) {
  std::mt19937 random(7);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  std::fprintf(out, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n");
  std::fprintf(out, "<pdf2xml author=\"Bench\" keywords=\"\" date=\"\" subject=\"\">\r\n");
  for (int page = 1; page <= kPages; ++page) {
    std::fprintf(out,
                 "<page pnumber=\"%d\" pposition=\"absolute\" ptop=\"0\" pleft=\"0\" pheight=\"1188\" "
                 "pwidth=\"918\" protation=\"0\">\r\n",
                 page);
    // The font table is written once, on the first page, for the whole document.
    if (page == 1) {
      for (int id = 0; id < kFonts; ++id) {
        std::fprintf(out, "\t<fontspec id=\"%d\" size=\"%d\" family=\"Face%d\" alternate=\"\" color=\"#%06x\">\r\n",
                     id, 8 + id, id, id * 0x111111);
      }
    }
    std::fprintf(out, "<margin mleft=\"0050\" mtop=\"+0050\" mbottom=\"+0010\" mright=\"+0010\">\r\n");
    for (int e = 0; e < kElementsPerPage; ++e) {
      // Element e sits 18 units below the one before, so element 59 starts at 50 + 59 × 18 = 1112,
      // inside the page height of 1188.
      std::fprintf(out,
                   "<text top=\"%d\" left=\"%d\" width=\"%d\" height=\"14\" font=\"%d\" direction=\"1\" toc=\"0\" "
                   "Angle=\"0\">\r\n",
                   50 + e * 18, 50 + static_cast<int>(random() % 300), 100 + static_cast<int>(random() % 400),
                   static_cast<int>(random() % kFonts));
      int words = 1 + static_cast<int>(random() % 3);
      for (int w = 0; w < words; ++w) {
        std::fprintf(out,
                     "<data cSpace=\"+000.00\" wSpace=\"+0000.00\" hScal=\"100\" style=\"%d\" cRise=\"+0000.00\" "
                     "cLeading=\"+0000.00\">%s\r\n",
                     static_cast<int>(random() % 3), Words(random).c_str());
      }
      std::fprintf(out, "</text>\r\n");
    }
    std::fprintf(out, "</page>\r\n");
  }
  std::fprintf(out, "</pdf2xml>\r\n");
  std::fclose(out);
  // Measured after fclose, so every buffered byte is counted.
  return std::filesystem::file_size(path);
}

}  // namespace

int main() {
  CBenchFontService fonts;
  SetFontService(&fonts);
  // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array, not a string
  // literal.
  char pattern[] = "/tmp/rtf_document_bench.XXXXXX";
  const std::string folder = ::mkdtemp(pattern);
  const std::string xml = folder + "/bench.xml";
  const std::string rtf = folder + "/bench.rtf";
  const size_t xmlBytes = WriteIntermediate(xml);

  // Each layout reopens the same intermediate file and overwrites the same RTF file. The time
  // covers opening, every page read and written, and closing.
  for (int32_t layout : {kLayoutFlowing, kLayoutPlain}) {
    const Clock::time_point start = Clock::now();
    std::unique_ptr<CRtfDocument> doc = CRtfDocument::Open(xml, rtf);
    if (!doc || !doc->OpenOutput()) return 1;
    doc->layoutNumber = layout;
    for (int page = 1; page <= kPages; ++page) {
      doc->ReadPage(page);
      // The first page passes 1, the last page 2 and every other page 0. A one-page document would
      // pass 3.
      doc->WritePage((page == 1 ? 1u : 0u) | (page == kPages ? 2u : 0u));
    }
    if (!doc->Close()) return 1;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Read after Close, when the whole RTF is on disk.
    const double rtfBytes = static_cast<double>(std::filesystem::file_size(rtf));
    // The MB/s rate is taken over the intermediate bytes read, not the RTF bytes written.
    std::printf("layout %d: %d pages, %.1f MB intermediate -> %.1f MB RTF in %.3f s: %.1f MB/s read, %.0f elements/s\n",
                layout, kPages, xmlBytes / 1e6, rtfBytes / 1e6, seconds, xmlBytes / 1e6 / seconds,
                kPages * kElementsPerPage / seconds);
  }
  // Taken after both passes, so the peak covers the larger of the two. On Linux ru_maxrss is in
  // kilobytes, hence the division by 1024 for MiB.
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  std::printf("peak resident memory: %.1f MiB\n", usage.ru_maxrss / 1024.0);
  std::filesystem::remove_all(folder);
  SetFontService(nullptr);
  return 0;
}
