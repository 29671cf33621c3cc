#include "engine/text_metrics.hpp"

#include <algorithm>
#include <vector>

#include "engine/scene.hpp"

namespace engine {

namespace {
std::size_t code_points(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Widest line (in characters) and line count of one paragraph wrapped at `limit` characters.
void wrap_paragraph(std::string_view para, double limit, std::size_t& widest, std::size_t& lines) {
  std::size_t line = 0;
  bool any = false;
  std::size_t pos = 0;
  while (pos <= para.size()) {
    const std::size_t space = para.find(' ', pos);
    const std::string_view word = para.substr(pos, space - pos);  // past the last space: up to the end
    const std::size_t w = code_points(word);
    const std::size_t joined = any ? line + 1 + w : w;
    if (any && limit > 0 && static_cast<double>(joined) > limit) {
      widest = std::max(widest, line);
      ++lines;
      line = w;
    } else {
      line = joined;
    }
    any = true;
    if (space == std::string_view::npos) break;
    pos = space + 1;
  }
  widest = std::max(widest, line);
  ++lines;
}
}  // namespace

Point measure_text(std::string_view text, const TextMetric& metric) {
  if (text.empty() || metric.font_size <= 0) return {};
  const double char_w = metric.font_size / 2;
  const double limit = metric.wrap_w > 0 ? std::max(1.0, metric.wrap_w / char_w) : 0;
  std::size_t widest = 0, lines = 0;
  std::size_t pos = 0;
  while (true) {
    const std::size_t nl = text.find('\n', pos);
    wrap_paragraph(text.substr(pos, nl - pos), limit, widest, lines);  // past the last break: up to the end
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return {static_cast<double>(widest) * char_w, static_cast<double>(lines) * metric.font_size * 1.2};
}

TextMetric text_metric(const Object& object) {
  TextMetric m;
  if (!object.data.is_object()) return m;
  if (auto it = object.data.find("font_size"); it != object.data.end() && it->is_number()) m.font_size = it->get<double>();
  if (auto it = object.data.find("wrap_w"); it != object.data.end() && it->is_number()) m.wrap_w = it->get<double>();
  return m;
}

}  // namespace engine
