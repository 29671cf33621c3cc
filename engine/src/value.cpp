#include "engine/value.hpp"

#include <cmath>
#include <utility>

namespace engine {

static_assert(kMaxJsonDepth == 256, "kJsonTooDeep names the limit");

namespace {

// The deepest bracket nesting of JSON text, outside strings; stops once past `limit`.
std::size_t bracket_depth(std::string_view text, std::size_t limit) {
  std::size_t depth = 0, deepest = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest && (deepest = depth) > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

Json parse_json(std::string_view text, std::string* why) {
  if (bracket_depth(text, kMaxJsonDepth) > kMaxJsonDepth) {
    if (why) *why = kJsonTooDeep;
    return Json(Json::value_t::discarded);
  }
  Json v = Json::parse(text, nullptr, false);
  if (v.is_discarded() && why) *why = kJsonInvalid;
  return v;
}

bool within_depth(const Json& v, std::size_t limit) {
  // Each entry: a container and how deep it lies.
  std::vector<std::pair<const Json*, std::size_t>> todo;
  if (v.is_structured()) todo.emplace_back(&v, 1);
  while (!todo.empty()) {
    const auto [node, depth] = todo.back();
    todo.pop_back();
    if (depth > limit) return false;
    for (const Json& child : *node)
      if (child.is_structured()) todo.emplace_back(&child, depth + 1);
  }
  return true;
}

std::optional<int> to_int(double v, int lo, int hi) {
  if (!std::isfinite(v)) return std::nullopt;
  const double t = std::trunc(v);
  if (t < static_cast<double>(lo) || t > static_cast<double>(hi)) return std::nullopt;
  return static_cast<int>(t);
}

std::optional<int> to_whole(const Json& v, int lo, int hi) {
  if (v.is_number_float() && v.get<double>() != std::trunc(v.get<double>())) return std::nullopt;
  return to_int(v, lo, hi);
}

std::optional<int> to_int(const Json& v, int lo, int hi) {
  // Every int is exact as a double; only whole numbers far outside [lo, hi] are rounded.
  return v.is_number() ? to_int(v.get<double>(), lo, hi) : std::nullopt;
}

}  // namespace engine
