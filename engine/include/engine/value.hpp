#pragma once
// The dynamic value type that crosses the engine boundary: message payloads, property
// values, text-call literals, configuration values and the saved state.
#include <climits>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Json = nlohmann::json;
using Args = std::vector<Json>;

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  double x = 0;  // left, relative to the object's own origin
  double y = 0;  // top
  double w = 0;
  double h = 0;
  bool operator==(const Rect&) const = default;
};

// The deepest nesting of arrays and objects taken from outside (commands, payloads, files).
// Copying, comparing and writing a value recurse once per level, so deeper values are refused.
inline constexpr std::size_t kMaxJsonDepth = 256;
inline constexpr std::string_view kJsonInvalid = "not valid JSON";
inline constexpr std::string_view kJsonTooDeep = "nested deeper than 256 levels";

// Parses JSON text nested at most kMaxJsonDepth deep. Anything else gives a discarded value
// and, when `why` is given, the reason (kJsonInvalid or kJsonTooDeep).
Json parse_json(std::string_view text, std::string* why = nullptr);

// True when the value is nested at most `limit` deep (a scalar is depth 0, [] depth 1). Walks
// without recursion and stops at the first level past the limit.
bool within_depth(const Json& v, std::size_t limit = kMaxJsonDepth);

// The integer a JSON number stands for, truncated toward zero as a conversion does, when it is
// finite and within [lo, hi]; none for anything else (texts, NaN, 1e308, out of range).
std::optional<int> to_int(const Json& v, int lo = INT_MIN, int hi = INT_MAX);
// The same for a number already read as a double.
std::optional<int> to_int(double v, int lo = INT_MIN, int hi = INT_MAX);
// The same for a whole number only: a fraction (6.5) stands for none.
std::optional<int> to_whole(const Json& v, int lo = INT_MIN, int hi = INT_MAX);

}  // namespace engine
