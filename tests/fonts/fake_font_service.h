#pragma once
// Test helper: a font service with a fixed list of installed faces and a
// simple, predictable width per character, installed for one scope.

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/font_service.h"
#include "platform/strings.h"

namespace malvo::test {

/// Installed faces are a fixed list (compared without regard to case); a
/// string is half the pixel height wide per byte, one pixel more per byte in
/// bold, and one pixel height high. Every call is recorded.
class CFakeFontService : public IFontService {
 public:
  /// One MeasureString call as the service saw it.
  struct Call {
    std::string face;
    int pixelHeight = 0;
    bool bold = false;
    bool italic = false;
    std::string text;
  };

  explicit CFakeFontService(std::initializer_list<std::string_view> faces) {
    for (std::string_view face : faces) faces_.insert(ToLowerAscii(face));
  }

  bool HasFace(std::string_view family) override {
    hasFaceCalls.emplace_back(family);
    return faces_.count(ToLowerAscii(family)) != 0;
  }

  TextExtent MeasureString(std::string_view face, int pixelHeight, bool bold, bool italic,
                           std::string_view text) override {
    calls.push_back({std::string(face), pixelHeight, bold, italic, std::string(text)});
    auto length = static_cast<int32_t>(text.size());
    return {length * (pixelHeight / 2 + (bold ? 1 : 0)), pixelHeight};
  }

  std::vector<std::string> hasFaceCalls;
  std::vector<Call> calls;

 private:
  std::set<std::string> faces_;
};

/// A fake service that also finds installed families for PDF font names
/// (a fixed map) and tells which faces have which letters: a face covers a
/// text unless it is listed with letters it lacks; FaceCovering answers the
/// face given for the first letter it knows.
class CFaceFindingFontService : public CFakeFontService {
 public:
  using CFakeFontService::CFakeFontService;

  std::string InstalledFamilyFor(std::string_view pdfName) override {
    auto found = families.find(std::string(pdfName));
    return found != families.end() ? found->second : std::string();
  }
  bool FaceCovers(std::string_view face, std::span<const char32_t> chars) override {
    auto lacking = lacks.find(ToLowerAscii(face));
    if (lacking == lacks.end()) return true;
    for (char32_t cp : chars) {
      if (lacking->second.count(cp) != 0) return false;
    }
    return true;
  }
  std::string FaceCovering(std::string_view /*face*/, std::span<const char32_t> chars) override {
    for (char32_t cp : chars) {
      auto found = covering.find(cp);
      if (found != covering.end()) return found->second;
    }
    return {};
  }

  std::map<std::string, std::string> families;      ///< PDF font name -> installed family
  std::map<std::string, std::set<char32_t>> lacks;  ///< lower-case face -> letters it has no glyphs for
  std::map<char32_t, std::string> covering;         ///< letter -> a face that has it
};

/// Makes `service` the process's font service until the end of the scope.
class CScopedFontService {
 public:
  explicit CScopedFontService(IFontService& service) { SetFontService(&service); }
  ~CScopedFontService() { SetFontService(nullptr); }
  CScopedFontService(const CScopedFontService&) = delete;
  CScopedFontService& operator=(const CScopedFontService&) = delete;
};

}  // namespace malvo::test
