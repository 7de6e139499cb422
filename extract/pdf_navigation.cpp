/*
 * Collects a document's link annotations, the places they lead to and its outline entries into one
 * PdfNavigation, kept per page at index page number minus one. CNavigationReader reads every
 * page's links first and the outline after; both resolve destinations through PlaceOf. TargetOf
 * turns a link destination into a bookmark name that every link to the same page and rounded top
 * shares, and CBookmarkNames keeps all names of the document distinct. FieldSafeAddress escapes
 * web, mail and file addresses for hyperlink fields. A reader is used once, because Read moves its
 * result out.
 */
#include "extract/pdf_navigation.h"

#include <Annot.h>
#include <Link.h>
#include <Outline.h>
#include <PDFDoc.h>
#include <Page.h>
#include <goo/GooString.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <climits>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "platform/strings.h"

namespace malvo {

namespace {

/// Word processors take bookmark names of at most this many characters.
constexpr size_t kMaxBookmarkName = 40;
/// A link area larger than this share of its page covers no words but the
/// page: real links cover a word, a line or a picture.
constexpr double kMaxLinkPageShare = 0.5;
/// Areas narrower or lower than this (points) cover nothing.
constexpr double kMinLinkExtent = 0.01;
/// Outline titles longer than this (code points) are cut: they only serve to
/// find the heading they name.
constexpr size_t kMaxTitleLength = 500;

// Returned by LinksOf and PlacesOf for pages out of range, so callers always get a reference that
// stays valid.
const std::vector<PdfLinkArea> kNoLinks;
const std::vector<PdfPlace> kNoPlaces;

bool IsFinite(double a, double b, double c, double d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

/// A destination resolved to its page.
struct DestinationPlace {
  int page = 0;
  double x = 0;
  double y = 0;
  bool hasTop = false;
};

/// Reads the navigation of one document; names places as it meets them.
class CNavigationReader {
 public:
  explicit CNavigationReader(PDFDoc& doc) : doc_(doc), pages_(doc.getNumPages()) {
    // A negative page count gives empty vectors, and the loops over 1..pages_ then run zero times.
    nav_.links.resize(static_cast<size_t>(std::max(pages_, 0)));
    nav_.places.resize(static_cast<size_t>(std::max(pages_, 0)));
  }

  PdfNavigation Read() {
    // Links are read before the outline, so link bookmarks take their names first; an outline
    // title that clashes with one of them gets a suffix such as "_2".
    for (int page = 1; page <= pages_; ++page) ReadLinks(page);
    ReadOutline();
    return std::move(nav_);
  }

 private:
  // Only XYZ, FitH, FitBH and FitR destinations carry a position; all other kinds name the page as
  // a whole. XYZ keeps its left only when it changes it, and FitR always has a top and uses its
  // left.
  std::optional<DestinationPlace> PlaceOf(const LinkDest* dest) {
    if (dest == nullptr || !dest->isOk()) return std::nullopt;
    DestinationPlace place;
    place.page = dest->isPageRef() ? doc_.findPage(dest->getPageRef()) : dest->getPageNum();
    // A page outside 1..pages_ gives no place, so no link or outline entry can point past the
    // document.
    if (place.page < 1 || place.page > pages_) return std::nullopt;
    switch (dest->getKind()) {
      case destXYZ:
        place.hasTop = dest->getChangeTop();
        if (dest->getChangeLeft()) place.x = dest->getLeft();
        break;
      case destFitH:
      case destFitBH: place.hasTop = dest->getChangeTop(); break;
      case destFitR:
        place.hasTop = true;
        place.x = dest->getLeft();
        break;
      default: break;
    }
    if (place.hasTop) place.y = dest->getTop();
    // Only x and y are tested, with zeros filling IsFinite's other two slots. A non-finite value
    // turns the place into the page as a whole at 0, 0.
    if (!IsFinite(place.x, place.y, 0, 0)) {
      place.x = 0;
      place.hasTop = false;
    }
    if (!place.hasTop) place.y = 0;
    return place;
  }

  /// The link target of a place: one bookmark per place, named after the
  /// destination's own name when it has one.
  std::string TargetOf(const DestinationPlace& place, std::string_view nameHint) {
    // Places are keyed by page and by top rounded to a whole point, with LLONG_MIN for whole-page
    // places, so left offsets are ignored. Tops 699.6 and 700.4 on page 3 both map to (3, 700) and
    // share one bookmark, named by whichever link reached it first.
    const auto key = std::make_pair(place.page, place.hasTop ? std::llround(place.y) : LLONG_MIN);
    auto found = placeNames_.find(key);
    if (found != placeNames_.end()) return "#" + found->second;
    std::string hint(nameHint);
    if (hint.empty()) {
      // Without a destination name, the hint comes from the key, e.g. "p3_700", or "p3" for a
      // whole page. Take still makes it unique.
      hint = place.hasTop ? Format("p%d_%lld", place.page, std::llround(place.y)) : Format("p%d", place.page);
    }
    PdfPlace entry;
    entry.x = place.x;
    entry.y = place.y;
    entry.hasTop = place.hasTop;
    entry.name = names_.Take(hint);
    placeNames_.emplace(key, entry.name);
    // Each new link place goes to its page's list with level 0; a key met again adds nothing.
    nav_.places[static_cast<size_t>(place.page - 1)].push_back(entry);
    return "#" + entry.name;
  }

  // Each named destination is looked up once. A name that leads nowhere is cached as an empty
  // target too, so repeated links to it skip findDest. The name itself becomes the bookmark hint.
  std::string TargetOfNamed(const GooString* name) {
    if (name == nullptr) return {};
    const std::string& key = name->toStr();
    auto cached = namedTargets_.find(key);
    if (cached != namedTargets_.end()) return cached->second;
    std::string target;
    const std::unique_ptr<LinkDest> dest = doc_.findDest(name);
    if (std::optional<DestinationPlace> place = PlaceOf(dest.get())) target = TargetOf(*place, key);
    namedTargets_.emplace(key, target);
    return target;
  }

  /// The target of a link action; empty for actions that are never written
  /// (code, programs, named actions) and for destinations that lead nowhere.
  std::string TargetOfAction(const LinkAction* action) {
    if (action == nullptr || !action->isOk()) return {};
    switch (action->getKind()) {
      case actionURI: return FieldSafeAddress(static_cast<const LinkURI*>(action)->getURI());
      case actionGoTo: {
        const auto* goTo = static_cast<const LinkGoTo*>(action);
        // An explicit destination wins over a named one. An explicit one that leads nowhere gives
        // an empty target, and the name is not tried.
        if (goTo->getDest() != nullptr) {
          std::optional<DestinationPlace> place = PlaceOf(goTo->getDest());
          return place ? TargetOf(*place, {}) : std::string();
        }
        return TargetOfNamed(goTo->getNamedDest());
      }
      // Only the other document's file name is kept; a destination inside it is not used.
      case actionGoToR: {
        // Another document: a link to the file itself.
        const GooString* file = static_cast<const LinkGoToR*>(action)->getFileName();
        return file != nullptr ? FieldSafeAddress(file->toStr()) : std::string();
      }
      default: return {};
    }
  }

  void ReadLinks(int pageNumber) {
    Page* page = doc_.getPage(pageNumber);
    if (page == nullptr) return;
    const PDFRectangle* crop = page->getCropBox();
    // Without a crop box the page area is 0, which switches off the "most of the page" test below.
    const double pageArea = crop != nullptr ? std::fabs((crop->x2 - crop->x1) * (crop->y2 - crop->y1)) : 0;
    const std::unique_ptr<Links> links = page->getLinks();
    if (!links) return;
    for (AnnotLink* link : links->getLinks()) {
      if (link == nullptr) continue;
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      link->getRect(&x1, &y1, &x2, &y2);
      // Corners are ordered before the tests, so width and height are never negative and stored
      // areas keep x1 <= x2 and y1 <= y2.
      if (x1 > x2) std::swap(x1, x2);
      if (y1 > y2) std::swap(y1, y2);
      // On a 612 by 792 page (area 484704), a 500 by 500 area (250000) is over half and counts as
      // broken, as does any side under 0.01 point. Broken areas never reach TargetOfAction, so
      // they create no bookmark place.
      const bool broken = !IsFinite(x1, y1, x2, y2) || x2 - x1 < kMinLinkExtent || y2 - y1 < kMinLinkExtent ||
                          (pageArea > 0 && (x2 - x1) * (y2 - y1) > kMaxLinkPageShare * pageArea);
      std::string target = broken ? std::string() : TargetOfAction(link->getAction());
      if (target.empty()) {
        ++nav_.linksSkipped;
        continue;
      }
      std::vector<PdfLinkArea>& pageLinks = nav_.links[static_cast<size_t>(pageNumber - 1)];
      // Quadrilaterals, where given, cover the linked words more closely than
      // the rectangle: a link over the end of one line and the start of the
      // next has one for each part.
      AnnotQuadrilaterals* quads = link->getQuadrilaterals();
      const int quadCount = quads != nullptr ? quads->getQuadrilateralsLength() : 0;
      bool anyQuad = false;
      // Each quadrilateral is reduced to its bounding box and checked by the same tests as the
      // rectangle. Failing boxes are dropped without being counted, and each kept box gets its own
      // copy of the target.
      for (int q = 0; q < quadCount; ++q) {
        const double xs[] = {quads->getX1(q), quads->getX2(q), quads->getX3(q), quads->getX4(q)};
        const double ys[] = {quads->getY1(q), quads->getY2(q), quads->getY3(q), quads->getY4(q)};
        const double qx1 = *std::min_element(std::begin(xs), std::end(xs));
        const double qx2 = *std::max_element(std::begin(xs), std::end(xs));
        const double qy1 = *std::min_element(std::begin(ys), std::end(ys));
        const double qy2 = *std::max_element(std::begin(ys), std::end(ys));
        if (!IsFinite(qx1, qy1, qx2, qy2) || qx2 - qx1 < kMinLinkExtent || qy2 - qy1 < kMinLinkExtent ||
            (pageArea > 0 && (qx2 - qx1) * (qy2 - qy1) > kMaxLinkPageShare * pageArea)) {
          continue;
        }
        pageLinks.push_back({qx1, qy1, qx2, qy2, target});
        anyQuad = true;
      }
      // The rectangle is used only when no quadrilateral survived, which is also why the target
      // can be moved here.
      if (!anyQuad) pageLinks.push_back({x1, y1, x2, y2, std::move(target)});
    }
  }

  void ReadOutline() {
    Outline* outline = doc_.getOutline();
    if (outline == nullptr || outline->getItems() == nullptr) return;
    // Depth first, without recursion: outlines can nest as deep as they are long.
    struct Level {
      const std::vector<OutlineItem*>* items;
      size_t next;
      int32_t depth;
    };
    std::vector<Level> stack{{outline->getItems(), 0, 1}};
    std::set<std::pair<int, int>> seen;  // items already taken: an outline that loops ends there
    int32_t entries = 0;
    while (!stack.empty()) {
      // `level` refers into the stack and is not used after the push_back below, which may
      // reallocate. The depth is copied beforehand for the same reason.
      Level& level = stack.back();
      if (level.next >= level.items->size()) {
        stack.pop_back();
        continue;
      }
      OutlineItem* item = (*level.items)[level.next++];
      const int32_t depth = level.depth;
      if (item == nullptr) continue;
      // Once the limit is reached, each further item on the lists already stacked is counted as
      // skipped. Its children are not visited and so are not counted.
      if (entries >= kMaxOutlineEntries) {
        ++nav_.outlineSkipped;
        continue;
      }
      const Ref ref = item->getRef();
      // Items are identified by object number and generation. One met again, as in a looping
      // outline, is skipped together with its children.
      if (!seen.insert({ref.num, ref.gen}).second) {
        ++nav_.outlineSkipped;
        continue;
      }
      // The limit counts items that AddOutlineEntry may still reject for lack of a destination,
      // and the children of such items are still walked.
      ++entries;
      // The depth on the stack keeps growing; only the stored level is capped at kMaxOutlineLevel.
      AddOutlineEntry(*item, std::min(depth, kMaxOutlineLevel));
      if (item->hasKids()) {
        const std::vector<OutlineItem*>* kids = item->getKids();
        if (kids != nullptr && !kids->empty()) stack.push_back({kids, 0, depth + 1});
      }
    }
  }

  // Only GoTo actions give an outline entry a place, and any other action counts as skipped.
  // Unlike link places, every entry takes a fresh bookmark name, even when a link or another entry
  // leads to the same place.
  void AddOutlineEntry(const OutlineItem& item, int32_t level) {
    std::optional<DestinationPlace> place;
    const LinkAction* action = item.getAction();
    if (action != nullptr && action->isOk() && action->getKind() == actionGoTo) {
      const auto* goTo = static_cast<const LinkGoTo*>(action);
      if (goTo->getDest() != nullptr) {
        place = PlaceOf(goTo->getDest());
      } else if (goTo->getNamedDest() != nullptr) {
        const std::unique_ptr<LinkDest> dest = doc_.findDest(goTo->getNamedDest());
        place = PlaceOf(dest.get());
      }
    }
    if (!place) {
      ++nav_.outlineSkipped;
      return;
    }
    PdfPlace entry;
    entry.x = place->x;
    entry.y = place->y;
    entry.hasTop = place->hasTop;
    entry.level = level;
    std::string ascii;
    const Unicode* title = item.getTitle();
    const int length = title != nullptr ? item.getTitleLength() : 0;
    // The title stops at kMaxTitleLength code points. The bookmark name draws on its first
    // kMaxBookmarkName code points, with each non-ASCII one as "_", which Take merges or drops:
    // "Über" gives "_ber" and then "ber".
    for (int i = 0; i < length && entry.title.size() < kMaxTitleLength; ++i) {
      uint32_t c = title[i];
      // Line breaks and other controls would break the intermediate's lines.
      if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) c = ' ';
      entry.title.push_back(c);
      if (ascii.size() < kMaxBookmarkName) ascii += c < 0x80 ? static_cast<char>(c) : '_';
    }
    entry.name = names_.Take(ascii);
    // PlaceOf has already checked the page, so the index is in range.
    nav_.places[static_cast<size_t>(place->page - 1)].push_back(std::move(entry));
  }

  PDFDoc& doc_;
  int pages_;
  PdfNavigation nav_;
  CBookmarkNames names_;
  std::map<std::pair<int, long long>, std::string> placeNames_;  ///< (page, top) to bookmark name
  std::unordered_map<std::string, std::string> namedTargets_;    ///< named destination to target
};

}  // namespace

const std::vector<PdfLinkArea>& PdfNavigation::LinksOf(int page) const {
  return page >= 1 && static_cast<size_t>(page) <= links.size() ? links[static_cast<size_t>(page - 1)] : kNoLinks;
}

const std::vector<PdfPlace>& PdfNavigation::PlacesOf(int page) const {
  return page >= 1 && static_cast<size_t>(page) <= places.size() ? places[static_cast<size_t>(page - 1)]
                                                                  : kNoPlaces;
}

PdfNavigation ReadNavigation(PDFDoc& doc) { return CNavigationReader(doc).Read(); }

// The address is trimmed first and then escaped byte by byte. Space and controls, DEL and every
// byte above it, and the listed characters become "%XX" in upper-case hex: "a b" gives "a%20b",
// and UTF-8 "é" (C3 A9) gives "%C3%A9". "%" and "#" are kept, so escapes already present pass
// unchanged.
std::string FieldSafeAddress(std::string_view address) {
  address = TrimView(address);
  std::string out;
  out.reserve(address.size());
  constexpr std::string_view kUnsafe = "\"<>\\^`{|}";
  for (char ch : address) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte <= 0x20 || byte >= 0x7F || kUnsafe.find(ch) != std::string_view::npos) {
      out += Format("%%%02X", byte);
    } else {
      out += ch;
    }
  }
  return out;
}

// "3 Results!" becomes "3_Results_", loses its trailing "_", and then becomes "b3_Results".
// Leading separators are never added because the base is still empty then, and input with nothing
// usable gives "bookmark".
std::string CBookmarkNames::Take(std::string_view wanted) {
  std::string base;
  for (char ch : wanted) {
    const bool allowed = std::isalnum(static_cast<unsigned char>(ch)) != 0;
    // Runs of other characters become one "_".
    if (allowed) {
      base += ch;
    } else if (!base.empty() && base.back() != '_') {
      base += '_';
    }
  }
  while (!base.empty() && base.back() == '_') base.pop_back();
  if (base.empty()) base = "bookmark";
  if (!std::isalpha(static_cast<unsigned char>(base.front()))) base = Format("b%s", base.c_str());
  if (base.size() > kMaxBookmarkName) base.resize(kMaxBookmarkName);
  std::string name = base;
  // Uniqueness is checked in lower case, so after "Intro" a wanted "intro" gets "intro_2". A
  // 40-character base is cut to 38 characters to fit "_2", and if the suffixed name is itself
  // taken the loop goes on to "_3".
  for (int suffix = 2; !taken_.insert(ToLowerAscii(name)).second; ++suffix) {
    const std::string tail = Format("_%d", suffix);
    name = base.substr(0, kMaxBookmarkName - tail.size()) + tail;
  }
  return name;
}

}  // namespace malvo
