#include "engine/text_metrics.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/scene.hpp"
#include "engine/services.hpp"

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
  // With <=, a space at the very end is followed by one more, empty word, so "a " measures 2
  // characters.
  while (pos <= para.size()) {
    const std::size_t space = para.find(' ', pos);
    const std::string_view word = para.substr(pos, space - pos);  // past the last space: up to the end
    const std::size_t w = code_points(word);
    const std::size_t joined = any ? line + 1 + w : w;
    // With a limit of 10, "hello big world" joins to 5, then 9, then 15, which is too long: the
    // line of 9 is closed and the next starts at 5. A word is never split, so one longer than the
    // limit widens the result. A limit of 0 means no wrapping.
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
  // The loop counts a line only when it wraps, so the last one is added here; an empty paragraph
  // is thus still one line.
  widest = std::max(widest, line);
  ++lines;
}

std::string number_text(double d) {
  if (!std::isfinite(d)) return "";
  // Whole numbers lose their decimals (3.0 gives "3"); the bound keeps the cast within the range
  // of long long.
  if (d == std::floor(d) && std::abs(d) < 1e15) return std::to_string(static_cast<long long>(d));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", d);  // a colour's share as its tag writes it: 0.552941
  return buf;
}

std::string parameter_text(const Json& v, const Strings& strings) {
  if (v.is_string()) return strings.get(v.get<std::string>());
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  if (v.is_number_unsigned()) return std::to_string(v.get<unsigned long long>());
  if (v.is_number()) return number_text(v.get<double>());
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_null()) return "";
  return v.dump();
}

// Placeholder {2} reads element 2 of an array or the key "param2" of an object; null means there
// is no such parameter.
const Json* parameter(const Json& params, std::size_t n) {
  if (params.is_array()) return n < params.size() ? &params[n] : nullptr;
  if (params.is_object()) {
    const auto it = params.find("param" + std::to_string(n));
    return it != params.end() ? &*it : nullptr;
  }
  return nullptr;
}

constexpr std::string_view kOpenTag = "<color", kCloseTag = "</color>";
}  // namespace

Point measure_text(std::string_view text, const TextMetric& metric) {
  if (text.empty() || metric.font_size <= 0) return {};
  const double char_w = metric.font_size / 2;
  // At least one character, since a limit of 0 would turn wrapping off. A wrap width of 100 at
  // font size 20 gives 100 / 10 = 10 characters.
  const double limit = metric.wrap_w > 0 ? std::max(1.0, metric.wrap_w / char_w) : 0;
  std::size_t widest = 0, lines = 0;
  std::size_t pos = 0;
  while (true) {
    const std::size_t nl = text.find('\n', pos);
    wrap_paragraph(text.substr(pos, nl - pos), limit, widest, lines);  // past the last break: up to the end
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  // 9 characters on 2 lines at font size 20 give 90 by 48.
  return {static_cast<double>(widest) * char_w, static_cast<double>(lines) * metric.font_size * 1.2};
}

TextMetric text_metric(const Object& object) {
  TextMetric m;
  if (!object.data.is_object()) return m;
  if (auto it = object.data.find("font_size"); it != object.data.end() && it->is_number()) m.font_size = it->get<double>();
  if (auto it = object.data.find("wrap_w"); it != object.data.end() && it->is_number()) m.wrap_w = it->get<double>();
  return m;
}

// One pass over the pattern: inserted values are not searched, so a "{0}" inside a parameter stays
// as it is.
std::string filled_text(const Object& object, const Strings& strings) {
  const std::string pattern = strings.get(object.text);
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      std::size_t j = i + 1;
      while (j < pattern.size() && j - i <= 4 && pattern[j] >= '0' && pattern[j] <= '9') ++j;
      // The scan above takes at most four digits, so stoul cannot overflow; "{}" and "{12345}"
      // stay as text. A placeholder without a parameter is removed.
      if (j > i + 1 && j < pattern.size() && pattern[j] == '}') {
        const std::size_t n = std::stoul(pattern.substr(i + 1, j - i - 1));
        if (const Json* v = parameter(object.text_params, n)) out += parameter_text(*v, strings);
        i = j;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

std::string without_markup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::string_view rest = text.substr(i);
    if (rest.starts_with(kCloseTag)) {
      i += kCloseTag.size();
      continue;
    }
    // The character after the name must end it, so "<colorful>" stays as text. A tag that is never
    // closed by '>' stays too.
    if (rest.starts_with(kOpenTag) && rest.size() > kOpenTag.size() &&
        (rest[kOpenTag.size()] == ' ' || rest[kOpenTag.size()] == '>')) {
      if (const std::size_t end = rest.find('>'); end != std::string_view::npos) {
        i += end + 1;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

std::string shown_text(const Object& object, const Strings& strings) {
  return without_markup(filled_text(object, strings));
}

Point drawn_size(const Object& object, const Strings& strings) {
  return measure_text(shown_text(object, strings), text_metric(object));
}

}  // namespace engine
