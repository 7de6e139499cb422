// Speed of the font name table lookup (fonts/font_name_table.cpp): maps ten
// thousand font names of a realistic mix and prints names per second, next
// to the plain backwards scan over all rows that the lookup replaces.
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/font_name_table.h"

namespace {

constexpr int kNames = 10000;
constexpr unsigned kSeed = 42;

// Names as office documents, TeX and design tools write them.
constexpr const char* kCommonNames[] = {
    "Calibri",          "Calibri-Bold",         "Calibri-Light",     "Cambria",
    "ArialMT",          "Arial-BoldMT",         "Arial,Bold",        "Arial-ItalicMT",
    "TimesNewRomanPSMT", "TimesNewRomanPS-BoldMT", "Times-Roman",    "Times-Bold",
    "Helvetica",        "Helvetica-Bold",       "Helvetica-Oblique", "Courier",
    "CourierNewPSMT",   "Symbol",               "SymbolMT",          "Wingdings-Regular",
    "Verdana",          "Verdana,Bold",         "Tahoma",            "Georgia",
    "SegoeUI",          "SegoeUI-Semibold",     "MS-Gothic",         "SimSun",
    "CMR10",            "CMBX12",               "CMMI10",            "CMSY10",
    "LMRoman10-Regular", "NimbusSanL-Regu",     "DejaVuSans",        "LiberationSerif",
    "MinionPro-Regular", "MyriadPro-Bold",      "GillSansMT",        "Garamond",
};

// A subset tag: six capitals and a plus sign.
std::string SubsetTag(std::mt19937& random) {
  std::string tag;
  for (int i = 0; i < 6; ++i) tag += static_cast<char>('A' + random() % 26);
  return tag + "+";
}

// A name no row knows, so the lookup ends at row 0.
std::string UnknownName(std::mt19937& random) {
  std::string name;
  const int length = 8 + static_cast<int>(random() % 12);
  for (int i = 0; i < length; ++i) name += static_cast<char>('q' + random() % 8);
  return name + "-Bold";
}

std::vector<std::string> MakeNames() {
  std::mt19937 random(kSeed);
  const auto rows = malvo::FontNameRows();
  std::vector<std::string> names;
  names.reserve(kNames);
  for (int i = 0; i < kNames; ++i) {
    const unsigned kind = random() % 10;
    std::string name;
    if (kind < 5) {
      name = kCommonNames[random() % std::size(kCommonNames)];
    } else if (kind < 8) {
      name = std::string(rows[1 + random() % (rows.size() - 1)].key);
    } else {
      name = UnknownName(random);
    }
    if (random() % 2 == 0) name = SubsetTag(random) + name;
    names.push_back(std::move(name));
  }
  return names;
}

std::string PlainScan(std::string_view name) {
  if (name.empty()) return {};
  const auto rows = malvo::FontNameRows();
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (name.find(it->key) != std::string_view::npos) return std::string(it->family);
  }
  return std::string(name);
}

template <typename Lookup>
void Measure(const char* label, const std::vector<std::string>& names, Lookup lookup) {
  std::size_t checksum = 0;
  const auto start = std::chrono::steady_clock::now();
  for (const std::string& name : names) checksum += lookup(name).size();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%-24s %6zu names in %8.2f ms: %12.0f names/s (checksum %zu)\n", label,
              names.size(), elapsed.count() * 1000.0, names.size() / elapsed.count(), checksum);
}

}  // namespace

int main() {
  const std::vector<std::string> names = MakeNames();
  std::printf("font name table: %zu rows\n", malvo::FontNameRows().size());
  // The first call builds the lookup's index; time it on its own.
  const auto start = std::chrono::steady_clock::now();
  malvo::MapPdfFontName("Arial");
  const std::chrono::duration<double> first = std::chrono::steady_clock::now() - start;
  std::printf("%-24s %8.2f ms\n", "first lookup (index)", first.count() * 1000.0);
  Measure("MapPdfFontName", names, [](const std::string& n) { return malvo::MapPdfFontName(n); });
  Measure("plain backwards scan", names, [](const std::string& n) { return PlainScan(n); });
  return 0;
}
