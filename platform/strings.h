#pragma once
// Small byte-string helpers shared by the libraries.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace malvo {

/// True for blank, tab, line feed, vertical tab, form feed and carriage return.
inline bool IsSpaceByte(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

/// The text without white space at both ends.
std::string_view TrimView(std::string_view text);
inline std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

/// Replaces every occurrence of `from` (not empty) by `to`, scanning left to right.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// printf into a string of any length.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// ASCII lower case.
std::string ToLowerAscii(std::string_view text);

/// Decimal integer as C's atoi reads it: leading white space, an optional
/// sign, digits up to the first non-digit; 0 without digits. Wraps like a
/// 32-bit integer instead of overflowing.
int32_t ParseLeadingInt(std::string_view text);

/// Decimal number at the start of the text as strtod reads it (leading white
/// space skipped, digits up to the first character that cannot continue the
/// number); 0 without a number, and 0 for infinities and NaN.
double ParseLeadingDouble(std::string_view text);

/// The text split at blanks and tabs, empty items skipped.
std::vector<std::string_view> SplitBlanks(std::string_view text);

/// ParseLeadingDouble of each blank-separated item.
std::vector<double> ParseNumbers(std::string_view text);

/// Truncates toward zero, saturating at the limits of a 32-bit integer (NaN gives 0).
int32_t TruncSaturated(double value);

}  // namespace malvo
