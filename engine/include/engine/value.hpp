#pragma once
// The dynamic value type that crosses the engine boundary: message payloads, property
// values, text-call literals, configuration values and the saved state.
#include <nlohmann/json.hpp>
#include <string>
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

}  // namespace engine
