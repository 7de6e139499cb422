// Writes the intermediate document of one PDF: extract_dump IN.pdf OUT_BASE [PASSWORD]
// (the intermediate is OUT_BASE + ".xml"). Used to regenerate the golden
// intermediates and to time the extraction of large documents.
#include <cstdio>
#include <string>

#include "extract/pdf_document.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s IN.pdf OUT_BASE [PASSWORD]\n", argv[0]);
    return 2;
  }
  malvo::CPdfEngineConfig config;
  malvo::EPdfError why = malvo::EPdfError::kNone;
  const std::string password = argc == 4 ? argv[3] : "";
  auto pdf = malvo::CPdfDocument::Open(argv[1], password, "", &why);
  if (!pdf) {
    std::fprintf(stderr, "%s: %s\n", argv[1], malvo::DescribePdfError(why));
    return 1;
  }
  if (!malvo::ExtractText(*pdf, argv[2], pdf->Info())) {
    std::fprintf(stderr, "%s.xml: cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
