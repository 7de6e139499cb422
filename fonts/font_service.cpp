// Placeholder until the fontconfig and FreeType service lands.
#include "fonts/font_service.h"

namespace malvo {

namespace {
class CNoFontService : public IFontService {
 public:
  bool HasFace(std::string_view) override { return false; }
  TextExtent MeasureString(std::string_view, int, bool, bool, std::string_view) override { return {}; }
};
IFontService* g_override = nullptr;
}  // namespace

IFontService& FontService() {
  static CNoFontService none;
  return g_override ? *g_override : none;
}
void SetFontService(IFontService* service) { g_override = service; }
bool IsFontInstalled(std::string_view face) {
  return !face.empty() && face.size() <= 31 && FontService().HasFace(face);
}

}  // namespace malvo
