#include "layout/running_heads.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>

#include "model/text_measure.h"
#include "platform/strings.h"

namespace malvo {

namespace {

// Heads stand within this share of the page's height from its top or
// bottom edge. Measured: the heads of eight LaTeX, texinfo and DocBook
// manuals and slides lie within the outer 7 to 14.5 % (the deepest, a LaTeX
// package manual's footer); body text in the band is told apart by how it
// recurs and by sharing its lines with other text.
constexpr double kEdgeBandShare = 0.18;
// Text of two pages stands at the same place when its top lies within this
// many units (2 points) and its left edge, right edge or middle within this
// or the text's height (numbers of more digits grow from the middle or the
// right edge).
constexpr int32_t kSamePlaceUnits = 3;
// A running head recurs on at least this many pages...
constexpr int32_t kMinHeadPages = 2;
// ...and on at least this share of all pages or of the pages of one parity.
// Measured: running heads stand on 80 to 100 % of the pages of manuals and
// papers (title and chapter pages lack them); text at one place near the
// edge that is not a head (the first word of a page's body) on at most 20 %.
constexpr double kMinHeadShare = 0.5;
// Heads of facing pages: at most this share of their pages has the other parity.
constexpr double kMaxOtherParityShare = 0.1;
// Two pieces of text share a line when they overlap vertically by this
// share of the lower one's height.
constexpr double kSameLineShare = 0.5;

const std::vector<HeadElement> kNoHeads;

constexpr std::string_view kUnicodeEscape = "\\uc1\\u";

// The end of the character escape that starts at `at`, or `at` when none does.
size_t EscapeEnd(std::string_view text, size_t at) {
  if (text.compare(at, kUnicodeEscape.size(), kUnicodeEscape) != 0) return at;
  size_t end = at + kUnicodeEscape.size();
  if (end < text.size() && text[end] == '-') ++end;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  return std::min(end + 1, text.size());  // the fallback character
}

int64_t Middle2(const CRect& box) { return int64_t{box.left} + box.right; }

// How far apart text of two pages stands: the least of the distances of
// its left edges, right edges and middles; -1 when it is not at the same place.
int64_t PlaceDistance(const CRect& a, const CRect& b) {
  if (std::llabs(int64_t{a.top} - b.top) > kSamePlaceUnits) return -1;
  const int64_t slack = std::max<int64_t>(kSamePlaceUnits, std::min(a.Height(), b.Height()));
  const int64_t distance = std::min({std::llabs(int64_t{a.left} - b.left), std::llabs(int64_t{a.right} - b.right),
                                     std::llabs(Middle2(a) - Middle2(b)) / 2});
  return distance <= slack ? distance : -1;
}

}  // namespace

bool ShareLine(const CRect& a, const CRect& b) {
  const int64_t overlap = std::min<int64_t>(a.bottom, b.bottom) - std::max<int64_t>(a.top, b.top);
  const int64_t lower = std::max<int64_t>(1, std::min(a.Height(), b.Height()));
  return static_cast<double>(overlap) >= kSameLineShare * static_cast<double>(lower);
}

std::string LinkDisplayText(std::string_view text) { return RemoveLinkMarkers(text); }

std::string MaskDigits(std::string_view text) {
  const std::string plain = RemoveLinkMarkers(text);
  std::string out;
  for (size_t i = 0; i < plain.size();) {
    const size_t escape = EscapeEnd(plain, i);
    if (escape != i) {
      out.append(plain, i, escape - i);
      i = escape;
      continue;
    }
    if (plain[i] >= '0' && plain[i] <= '9') {
      out += '#';
      while (i < plain.size() && plain[i] >= '0' && plain[i] <= '9') ++i;
      continue;
    }
    out += plain[i++];
  }
  return Trim(out);
}

std::vector<DigitGroup> DigitGroupsOf(std::string_view text) {
  std::vector<DigitGroup> groups;
  for (size_t i = 0; i < text.size();) {
    const size_t escape = EscapeEnd(text, i);
    if (escape != i) {
      i = escape;
      continue;
    }
    if (text[i] < '0' || text[i] > '9') {
      ++i;
      continue;
    }
    DigitGroup group;
    group.start = i;
    constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / 10 - 10;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      if (group.value < kLimit) group.value = group.value * 10 + (text[i] - '0');
      ++i;
    }
    group.end = i;
    groups.push_back(group);
  }
  return groups;
}

bool IsRunningHead(const HeadRecurrence& r) {
  if (r.pages < kMinHeadPages || r.totalPages <= 0) return false;
  if (r.pages >= kMinHeadShare * r.totalPages) return true;
  const int32_t even = r.pages - r.oddPages;
  const int32_t totalEven = r.totalPages - r.totalOdd;
  return (r.oddPages >= kMinHeadPages && r.oddPages >= kMinHeadShare * r.totalOdd) ||
         (even >= kMinHeadPages && totalEven > 0 && even >= kMinHeadShare * totalEven);
}

bool IsOneSided(const HeadRecurrence& r) {
  const int32_t even = r.pages - r.oddPages;
  const int32_t more = std::max(r.oddPages, even);
  const int32_t fewer = std::min(r.oddPages, even);
  return more >= kMinHeadPages && fewer <= kMaxOtherParityShare * r.pages;
}

std::string JoinedText(const CRtfXmlText& element) {
  std::string text;
  for (const TRtfWord<void>* word : element.words) text += word->text;
  return text;
}

bool CRunningHeads::NearEdge(const ScannedPage& page, const CRect& box) {
  const double topBand = kEdgeBandShare * page.box.Height();
  return box.top < topBand || box.bottom > page.box.Height() - topBand;
}

void CRunningHeads::AddPage(const ScannedPage& scanned) {
  Page page;
  page.number = scanned.number;
  if (page.number % 2 != 0) ++oddPages_;
  const double height = scanned.box.Height();
  const double topBand = kEdgeBandShare * height;
  const double bottomBand = height - topBand;
  for (const ScannedText& text : scanned.texts) {
    // Only text upright on the page as shown flows; turned text is a shape.
    if (text.rotation != scanned.rotation || TrimView(text.text).empty()) continue;
    const CRect& b = text.box;
    const bool nearTop = b.top < topBand;
    const bool nearBottom = b.bottom > bottomBand;
    if (!nearTop && !nearBottom) continue;
    EdgeText edge;
    edge.box = b;
    edge.text = text.text;
    edge.footer = !nearTop;
    edge.candidate = nearTop ? b.bottom <= topBand : b.top >= bottomBand;
    page.texts.push_back(std::move(edge));
  }
  pages_.push_back(std::move(page));
}

void CRunningHeads::KeepBeyondBody(const Page& page, std::vector<size_t>& heads, bool footer) {
  std::vector<bool> isHead(page.texts.size(), false);
  for (size_t i : heads) isHead[i] = true;
  // Head text sharing a line with body text is that line's start or end.
  std::vector<size_t> kept;
  for (size_t i : heads) {
    if (page.texts[i].footer != footer) {
      kept.push_back(i);
      continue;
    }
    bool sharesLine = false;
    for (size_t j = 0; j < page.texts.size() && !sharesLine; ++j) {
      sharesLine = !isHead[j] && page.texts[j].footer == footer && ShareLine(page.texts[i].box, page.texts[j].box);
    }
    if (!sharesLine) kept.push_back(i);
  }
  // A head of the header lies above all the body's text (a footer's below
  // it); one that does not is body text, which may leave others below it
  // in turn.
  for (bool changed = true; changed;) {
    changed = false;
    std::vector<bool> keptHead(page.texts.size(), false);
    for (size_t i : kept) keptHead[i] = true;
    const auto beyondBody = [&](size_t i) {
      if (page.texts[i].footer != footer) return true;
      for (size_t j = 0; j < page.texts.size(); ++j) {
        if (keptHead[j] || page.texts[j].footer != footer) continue;
        const bool beyond = footer ? page.texts[i].box.top >= page.texts[j].box.bottom
                                   : page.texts[i].box.bottom <= page.texts[j].box.top;
        if (!beyond) return false;
      }
      return true;
    };
    const size_t before = kept.size();
    std::erase_if(kept, [&](size_t i) { return !beyondBody(i); });
    changed = kept.size() != before;
  }
  heads.swap(kept);
}

void CRunningHeads::Decide() {
  // Occurrences of one masked text at one place, near one edge.
  struct Cluster {
    CRect place;
    std::vector<std::pair<size_t, size_t>> members;  ///< (page index, text index)
    int32_t lastPage = -1;
  };
  std::map<std::pair<bool, std::string>, std::vector<Cluster>> clusters;
  for (size_t p = 0; p < pages_.size(); ++p) {
    const Page& page = pages_[p];
    for (size_t t = 0; t < page.texts.size(); ++t) {
      const EdgeText& text = page.texts[t];
      if (!text.candidate) continue;
      std::string masked = MaskDigits(text.text);
      if (masked.empty()) continue;
      std::vector<Cluster>& list = clusters[{text.footer, std::move(masked)}];
      // The nearest place that has no text of this page yet (the chapter
      // number and the page number of one head line are both "#").
      Cluster* home = nullptr;
      int64_t nearest = 0;
      for (Cluster& cluster : list) {
        const int64_t distance = PlaceDistance(cluster.place, text.box);
        if (distance < 0 || cluster.lastPage == static_cast<int32_t>(p)) continue;
        if (home == nullptr || distance < nearest) {
          home = &cluster;
          nearest = distance;
        }
      }
      if (home == nullptr) home = &list.emplace_back(Cluster{text.box, {}, -1});
      home->lastPage = static_cast<int32_t>(p);
      home->members.emplace_back(p, t);
    }
  }

  const auto totalPages = static_cast<int32_t>(pages_.size());
  std::vector<std::vector<size_t>> headsOfPage(pages_.size());
  // Per page and head text, the digit group that is the page number and its value.
  std::map<std::pair<size_t, size_t>, std::pair<int32_t, int64_t>> numbers;
  // Per page and head text, the place of its head on the first page that shows it.
  std::map<std::pair<size_t, size_t>, CRect> places;
  std::vector<const Cluster*> others;  // text that recurs too seldom to be a head by itself
  for (auto& [key, list] : clusters) {
    for (const Cluster& cluster : list) {
      HeadRecurrence recurrence;
      recurrence.pages = static_cast<int32_t>(cluster.members.size());
      recurrence.totalPages = totalPages;
      recurrence.totalOdd = oddPages_;
      for (const auto& [p, t] : cluster.members) {
        if (pages_[p].number % 2 != 0) ++recurrence.oddPages;
      }
      if (!IsRunningHead(recurrence)) {
        if (recurrence.pages >= kMinHeadPages) others.push_back(&cluster);
        continue;
      }
      if (IsOneSided(recurrence)) facing_ = true;
      for (const auto& [p, t] : cluster.members) {
        headsOfPage[p].push_back(t);
        places[{p, t}] = cluster.place;
      }
      // The page number: the digit group that is the page's number plus one
      // offset on every page.
      const auto& [p0, t0] = cluster.members.front();
      const size_t groups = DigitGroupsOf(pages_[p0].texts[t0].text).size();
      for (size_t g = 0; g < groups; ++g) {
        bool steady = true;
        int64_t offset = 0;
        for (size_t m = 0; m < cluster.members.size() && steady; ++m) {
          const auto& [p, t] = cluster.members[m];
          const std::vector<DigitGroup> found = DigitGroupsOf(pages_[p].texts[t].text);
          if (found.size() != groups) {
            steady = false;
            break;
          }
          const int64_t difference = found[g].value - pages_[p].number;
          if (m == 0) offset = difference;
          steady = difference == offset;
        }
        if (!steady) continue;
        for (const auto& [p, t] : cluster.members) {
          numbers[{p, t}] = {static_cast<int32_t>(g), DigitGroupsOf(pages_[p].texts[t].text)[g].value};
        }
        break;
      }
    }
  }

  // Text that recurs at one place on a few pages only (the chapter's name in
  // a head that also shows the book's title and the page number) belongs to
  // the head when it shares its line with a running head on each of them.
  std::vector<std::pair<size_t, size_t>> joining;
  for (const Cluster* cluster : others) {
    const bool onHeadLines = std::all_of(cluster->members.begin(), cluster->members.end(), [&](const auto& member) {
      const auto& [p, t] = member;
      return std::any_of(headsOfPage[p].begin(), headsOfPage[p].end(), [&](size_t h) {
        return ShareLine(pages_[p].texts[h].box, pages_[p].texts[t].box);
      });
    });
    if (!onHeadLines) continue;
    for (const auto& [p, t] : cluster->members) {
      joining.emplace_back(p, t);
      places[{p, t}] = cluster->place;
    }
  }
  for (const auto& [p, t] : joining) headsOfPage[p].push_back(t);

  for (size_t p = 0; p < pages_.size(); ++p) {
    std::vector<size_t>& heads = headsOfPage[p];
    if (heads.empty()) continue;
    KeepBeyondBody(pages_[p], heads, false);
    KeepBeyondBody(pages_[p], heads, true);
    if (heads.empty()) continue;
    std::sort(heads.begin(), heads.end());
    std::vector<HeadElement>& out = heads_[pages_[p].number];
    for (size_t t : heads) {
      const EdgeText& text = pages_[p].texts[t];
      HeadElement head;
      head.box = text.box;
      head.place = places[{p, t}];
      head.text = text.text;
      head.footer = text.footer;
      if (auto found = numbers.find({p, t}); found != numbers.end()) {
        head.numberGroup = found->second.first;
        head.printedNumber = found->second.second;
      }
      out.push_back(std::move(head));
    }
  }
  pages_.clear();
  pages_.shrink_to_fit();
}

const HeadElement* CRunningHeads::Find(int32_t page, const CRtfXmlText& element) const {
  auto found = heads_.find(page);
  if (found == heads_.end()) return nullptr;
  const auto atPlace = [&element](const HeadElement& head) { return head.box == element.box; };
  if (std::none_of(found->second.begin(), found->second.end(), atPlace)) return nullptr;
  for (const HeadElement& head : found->second) {
    if (head.box == element.box && head.text == JoinedText(element)) return &head;
  }

  return nullptr;
}

std::string CRunningHeads::PageKey(int32_t page) const {
  std::string key;
  for (const HeadElement& head : HeadsOf(page)) {
    key += Format("%d,%d,%d|", head.footer ? 1 : 0, head.box.top, head.box.left);
    key += MaskDigits(head.text);
    key += '\n';
  }
  return key;
}

const std::vector<HeadElement>& CRunningHeads::HeadsOf(int32_t page) const {
  auto found = heads_.find(page);
  return found == heads_.end() ? kNoHeads : found->second;
}

}  // namespace malvo
