#pragma once
// Whole-text integer parsing for the command line and the play commands.
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace app {

// The integer `text` spells out entirely; none for an empty text, trailing characters or overflow.
inline std::optional<int> parse_int(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace app
