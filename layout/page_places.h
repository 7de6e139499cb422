#pragma once
// The places of a page that links and the outline lead to. Each becomes a
// bookmark at the line it points at; an outline entry makes the line that
// shows its title a heading of its level. A place no line can take is a
// bookmark where the page's text begins.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/rect.h"
#include "model/rtf_page.h"

namespace malvo {

/// A line of the page as places see it.
struct PlaceLine {
  CRect box;         ///< the line's box
  std::string text;  ///< its words left to right, as word text
};

/// Where a place goes on its page.
struct PlaceMatch {
  int32_t line = -1;     ///< index of the line; -1: where the page's text begins
  bool heading = false;  ///< the line is the heading an outline entry names
};

/// Whether a line shows the heading that an outline entry's title names:
/// the two texts compared by their letters and digits (case of ASCII
/// letters ignored), with and without leading numbering ("1.2", "IV",
/// "Chapter 3"); equal, or one the start of the other (a heading broken over
/// lines, a title that shortens its heading) when that start is long enough.
bool TitleMatches(std::string_view lineText, std::string_view title);

/// The line a place points at, of the page's lines sorted top to bottom: a
/// link destination marks the first line that ends below its top (the last
/// line when all end above it); an outline entry marks the first line from
/// there on, at most a short way down, that shows its title (any line of the
/// page when the entry names the page as a whole), and otherwise goes to
/// where the page's text begins.
PlaceMatch MatchPlace(const CPagePlace& place, const std::vector<PlaceLine>& lines);

/// Puts the page's places on the lines of its laid-out columns: bookmarks
/// and heading levels on the lines' elements, the rest in the page's
/// `topBookmarks`.
void PlacePlaces(CRtfPage& page);

}  // namespace malvo
