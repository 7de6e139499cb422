/*
 * Byte-level string helpers that treat text as plain chars: trimming, replacing, printf into a
 * string, ASCII lower case, and lenient number parsing. The parsers never fail: they fall back to
 * 0, wrap, or saturate.
 */
#include "platform/strings.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdint>
#include <cmath>
#include <cstdio>

namespace malvo {

std::string_view TrimView(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsSpaceByte(text[begin])) ++begin;
  while (end > begin && IsSpaceByte(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  // An empty pattern would match at every position without advancing, so the text comes back
  // unchanged.
  if (from.empty()) return std::string(text);
  out.reserve(text.size());
  size_t pos = 0;
  while (true) {
    size_t hit = text.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(text, pos, hit - pos);
    out.append(to);
    // Scanning resumes after the match, so matches never overlap: "aaa" with "aa" replaced by "b"
    // gives "ba".
    pos = hit + from.size();
  }
  out.append(text, pos, std::string_view::npos);
  return out;
}

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // The first call only measures; it takes a copy because one vsnprintf call uses up a va_list.
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out;
  // A format that yields nothing or fails (negative length) gives an empty string.
  if (length > 0) {
    // One extra byte for the NUL that vsnprintf writes, cut off again below.
    out.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(length));
  }
  va_end(args);
  return out;
}

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

int32_t ParseLeadingInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsSpaceByte(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  }
  // Unsigned arithmetic wraps rather than overflowing: "4294967297" gives 1, and "-1" gives 0u -
  // 1, read back as -1.
  return static_cast<int32_t>(negative ? 0u - value : value);
}

double ParseLeadingDouble(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsSpaceByte(text[i])) ++i;
  // from_chars accepts a leading '-' but not '+', so the plus is skipped here.
  if (i < text.size() && text[i] == '+') ++i;
  // from_chars reads the C locale's numbers whatever locale the program runs in.
  double value = 0;
  const std::from_chars_result read = std::from_chars(text.data() + i, text.data() + text.size(), value);
  // Out-of-range numbers and text with no number both come back as 0, as do infinities and NaN.
  if (read.ec != std::errc() || !std::isfinite(value)) return 0.0;
  return value;
}

std::vector<std::string_view> SplitBlanks(std::string_view text) {
  std::vector<std::string_view> items;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) items.push_back(text.substr(start, i - start));
  }
  return items;
}

std::vector<double> ParseNumbers(std::string_view text) {
  std::vector<double> numbers;
  for (std::string_view item : SplitBlanks(text)) numbers.push_back(ParseLeadingDouble(item));
  return numbers;
}

int32_t TruncSaturated(double value) {
  if (std::isnan(value)) return 0;
  // The limits are exact in a double: 3e9 gives INT32_MAX, and -2147483648.5 gives INT32_MIN.
  if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  return static_cast<int32_t>(value);
}

}  // namespace malvo
