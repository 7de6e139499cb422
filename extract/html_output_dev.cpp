#include "extract/html_output_dev.h"

#include <Error.h>
#include <GfxFont.h>
#include <GfxState.h>
#include <GlobalParams.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/strings.h"

namespace malvo {
namespace {

/// Number of 8-bit character codes searched for the reference glyph of a Type 3 font.
constexpr int kType3Codes = 256;
/// Width of the glyph "m" in a font of size 1, by which Type 3 font sizes are scaled.
constexpr double kReferenceMWidth = 0.6;

/// The XML name of the engine's text encoding.
std::string XmlEncodingName() {
  std::string name = globalParams ? globalParams->getTextEncodingName() : std::string("Latin1");
  return name == "Latin1" ? std::string("ISO-8859-1") : name;
}

/// Rendering modes 3 and 7 paint nothing.
bool IsInvisible(GfxState* state) { return (state->getRender() & 3) == 3; }

/// What a run starting now takes from the engine's state.
HtmlRunStart RunStartFrom(GfxState* state) {
  HtmlRunStart start;
  start.charSpace = state->getCharSpace();
  start.wordSpace = state->getWordSpace();
  start.horizScaling = state->getHorizScaling();
  start.leading = state->getLeading();
  start.rise = state->getRise();
  // The glyphs are drawn at the current point moved by the text rise.
  double riseX = 0;
  double riseY = 0;
  state->textTransformDelta(0, state->getRise(), &riseX, &riseY);
  state->transform(state->getCurX() + riseX, state->getCurY() + riseY, &start.x, &start.y);
  if (const std::shared_ptr<GfxFont>& font = state->getFont()) {
    start.hasFont = true;
    start.fontSize = state->getFontSize();
    start.ascent = font->getAscent();
    start.descent = font->getDescent();
    if (font->getName()) start.fontName = *font->getName();
  }
  GfxRGB rgb;
  state->getFillRGB(&rgb);
  start.fill = FillRgb{colToDbl(rgb.r), colToDbl(rgb.g), colToDbl(rgb.b)};
  start.invisible = IsInvisible(state);
  return start;
}

/// Whether a glyph's Unicode values give a character a reader can use:
/// none, control characters, private-use code points and the replacement
/// character are what fonts without a usable encoding give.
bool HasUsableCharacter(const Unicode* u, int uLen) {
  if (uLen <= 0) return false;
  const Unicode c = u[0];
  if (c < 0x20 && c != '\t') return false;
  return !(c >= 0xE000 && c <= 0xF8FF) && c != 0xFFFD;
}

}  // namespace

HtmlOutputDev::HtmlOutputDev(const std::string& docNameA, const PdfDocumentInfo& info) : docName(docNameA) {
  metaVars = {{"author", info.author}, {"keywords", info.keywords}, {"date", info.date}, {"subject", info.subject}};
  const std::string path = docName + ".xml";
  file.reset(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error(errIO, -1, "Couldn't open html file '{0:s}'", path.c_str());
    return;
  }
  Write("<?xml version=\"1.0\" encoding=\"" + XmlEncodingName() + "\"?>\n");
  std::string root = "<pdf2xml";
  for (const auto& [name, value] : metaVars) {
    root += ' ';
    root += name;
    root += "=\"";
    root += SanitizeAttribute(value);
    root += '"';
  }
  root += ">\n";
  Write(root);
  ok = true;
}

HtmlOutputDev::~HtmlOutputDev() { Close(); }

bool HtmlOutputDev::Close() {
  if (!file) return ok && !writeFailed;
  Write("</pdf2xml>\n");
  if (std::fclose(file.release()) != 0) writeFailed = true;
  return ok && !writeFailed;
}

void HtmlOutputDev::Write(const std::string& text) {
  if (!file) return;
  FILE* f = file.get();
  size_t start = 0;
  while (start < text.size()) {
    const size_t newline = text.find('\n', start);
    const size_t end = newline == std::string::npos ? text.size() : newline;
    if (end > start && std::fwrite(text.data() + start, 1, end - start, f) != end - start) writeFailed = true;
    if (newline == std::string::npos) break;
    if (std::fwrite("\r\n", 1, 2, f) != 2) writeFailed = true;
    start = newline + 1;
  }
}

void HtmlOutputDev::startPage(int pageNum, GfxState* state, XRef* /*xref*/) {
  pageNumber = pageNum;
  page.Clear();
  if (state) {
    page.pageWidth = TruncSaturated(state->getPageWidth());
    page.pageHeight = TruncSaturated(state->getPageHeight());
    page.rotation = state->getRotate();
    TakeNavigation(pageNum, state);
  }
  Write(FormatPageLine(pageNumber, page) + "\n");
}

void HtmlOutputDev::TakeNavigation(int pageNum, GfxState* state) {
  if (navigation_ == nullptr) return;
  for (const PdfLinkArea& link : navigation_->LinksOf(pageNum)) {
    HtmlLinkArea area;
    area.target = link.target;
    const double xs[2] = {link.x1, link.x2};
    const double ys[2] = {link.y1, link.y2};
    bool first = true;
    for (double x : xs) {
      for (double y : ys) {
        double dx = 0;
        double dy = 0;
        state->transform(x, y, &dx, &dy);
        area.xMin = first ? dx : std::min(area.xMin, dx);
        area.xMax = first ? dx : std::max(area.xMax, dx);
        area.yMin = first ? dy : std::min(area.yMin, dy);
        area.yMax = first ? dy : std::max(area.yMax, dy);
        first = false;
      }
    }
    page.links.push_back(std::move(area));
  }
  for (const PdfPlace& place : navigation_->PlacesOf(pageNum)) {
    HtmlPlace mark;
    mark.name = place.name;
    mark.level = place.level;
    mark.hasTop = place.hasTop;
    mark.title = place.title;
    if (place.hasTop) {
      state->transform(place.x, place.y, &mark.x, &mark.y);
      // A place off the page (a destination below the paper) is its nearest edge.
      mark.x = std::clamp(mark.x, 0.0, std::max(0.0, state->getPageWidth()));
      mark.y = std::clamp(mark.y, 0.0, std::max(0.0, state->getPageHeight()));
    }
    page.places.push_back(std::move(mark));
  }
}

void HtmlOutputDev::endPage() {
  page.EndRun();
  page.SortOutLayerText();
  if (recognized != nullptr) {
    if (auto found = recognized->find(pageNumber); found != recognized->end()) page.ReplaceText(found->second);
  }
  page.survey.page = pageNumber;
  surveys.push_back(page.survey);
  std::string body;
  page.WriteBody(body);
  body += "</page>\n";
  Write(body);
}

void HtmlOutputDev::updateFont(GfxState* state) {
  page.fontSize = state->getTransformedFontSize();
  const std::shared_ptr<GfxFont>& font = state->getFont();
  if (!font || font->getType() != fontType3) return;
  // A Type 3 font's glyph space is its own; guess its scale from the width
  // of "m" against that of a typical font.
  const auto* font8 = static_cast<const Gfx8BitFont*>(font.get());
  for (int code = 0; code < kType3Codes; ++code) {
    const char* name = font8->getCharName(code);
    if (name && std::strcmp(name, "m") == 0) {
      const double w = font8->getWidth(static_cast<unsigned char>(code));
      if (w != 0) page.fontSize = w / kReferenceMWidth * page.fontSize;
      break;
    }
  }
  const double* fm = font->getFontMatrix();
  if (fm[0] != 0) page.fontSize *= std::fabs(fm[3] / fm[0]);
}

void HtmlOutputDev::beginString(GfxState* state, const GooString* /*s*/) { page.BeginRun(RunStartFrom(state)); }

void HtmlOutputDev::endString(GfxState* /*state*/) { page.EndRun(); }

void HtmlOutputDev::drawChar(GfxState* state, double x, double y, double dx, double dy, double /*originX*/,
                             double /*originY*/, CharCode /*code*/, int /*nBytes*/, const Unicode* u, int uLen) {
  // Invisible text (rendering modes 3 and 7) is kept apart: it is the
  // page's text only where it lies over a picture (a scan's text layer).
  const bool invisible = IsInvisible(state);
  ++page.survey.glyphs;
  if (!HasUsableCharacter(u, uLen)) ++page.survey.glyphsWithoutUnicode;
  double x1 = 0;
  double y1 = 0;
  state->transform(x, y, &x1, &y1);
  // The advance without the character spacing, in device space.
  double w = 0;
  double h = 0;
  state->textTransformDelta(state->getCharSpace() * state->getHorizScaling(), 0, &w, &h);
  dx -= w;
  dy -= h;
  double ddx = 0;
  double ddy = 0;
  state->transformDelta(dx, dy, &ddx, &ddy);
  const int32_t dir = TextDirection(state->getTextMat(), state->getCTM(), page.rotation);
  // A glyph without Unicode values adds no characters; a right-to-left one
  // may go on to the left of the run.
  if (page.NeedsNewRun(dir, x1, ddx, uLen > 0 ? u[0] : 0) || page.current->invisible != invisible) {
    page.EndRun();
    page.BeginRun(RunStartFrom(state));
  }
  if (uLen <= 0) return;
  ddx /= uLen;
  ddy /= uLen;
  for (int i = 0; i < uLen; ++i) page.current->AddChar(u[i], x1 + i * ddx, y1 + i * ddy, ddx, ddy, dir);
}

}  // namespace malvo

namespace malvo {

void HtmlOutputDev::NotePicture(GfxState* state, int width, int height, bool opaque) {
  // The image's unit square on the device, cut to the clip box.
  const double corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  HtmlPagePicture picture;
  for (int i = 0; i < 4; ++i) {
    double x = 0;
    double y = 0;
    state->transform(corners[i][0], corners[i][1], &x, &y);
    picture.box.x0 = i == 0 ? x : std::min(picture.box.x0, x);
    picture.box.x1 = i == 0 ? x : std::max(picture.box.x1, x);
    picture.box.y0 = i == 0 ? y : std::min(picture.box.y0, y);
    picture.box.y1 = i == 0 ? y : std::max(picture.box.y1, y);
  }
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  state->getClipBBox(&xMin, &yMin, &xMax, &yMax);
  picture.box.x0 = std::max({picture.box.x0, xMin, 0.0});
  picture.box.y0 = std::max({picture.box.y0, yMin, 0.0});
  picture.box.x1 = std::min({picture.box.x1, xMax, static_cast<double>(page.pageWidth)});
  picture.box.y1 = std::min({picture.box.y1, yMax, static_cast<double>(page.pageHeight)});
  if (!(picture.box.Area() > 0)) return;
  picture.width = width;
  picture.height = height;
  picture.opaque = opaque && state->getFillOpacity() >= 1 && state->getBlendMode() == gfxBlendNormal;
  page.AddPicture(picture);
}

void HtmlOutputDev::drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert,
                                  bool interpolate, bool inlineImg) {
  NotePicture(state, width, height, false);
  OutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
}

void HtmlOutputDev::drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                              GfxImageColorMap* colorMap, bool interpolate, const int* maskColors, bool inlineImg) {
  NotePicture(state, width, height, maskColors == nullptr);
  OutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg);
}

void HtmlOutputDev::drawMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                    GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
                                    int maskHeight, bool maskInvert, bool maskInterpolate) {
  NotePicture(state, width, height, false);
  OutputDev::drawMaskedImage(state, ref, str, width, height, colorMap, interpolate, maskStr, maskWidth, maskHeight,
                             maskInvert, maskInterpolate);
}

void HtmlOutputDev::drawSoftMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                                        GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr,
                                        int maskWidth, int maskHeight, GfxImageColorMap* maskColorMap,
                                        bool maskInterpolate) {
  NotePicture(state, width, height, false);
  OutputDev::drawSoftMaskedImage(state, ref, str, width, height, colorMap, interpolate, maskStr, maskWidth,
                                 maskHeight, maskColorMap, maskInterpolate);
}

}  // namespace malvo
