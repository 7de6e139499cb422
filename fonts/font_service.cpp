#include "fonts/font_service.h"

#include <atomic>

#include "fonts/system_font_service.h"

namespace malvo {

namespace {

/// Longest face name an installed face can have (the Windows face-name limit).
constexpr size_t kMaxFaceNameLength = 31;

std::atomic<IFontService*> g_override{nullptr};  ///< not owned

}  // namespace

IFontService& FontService() {
  if (IFontService* replacement = g_override.load()) return *replacement;
  static CSystemFontService system;
  return system;
}

void SetFontService(IFontService* service) { g_override.store(service); }

bool IsFontInstalled(std::string_view face) {
  return !face.empty() && face.size() <= kMaxFaceNameLength && FontService().HasFace(face);
}

}  // namespace malvo
