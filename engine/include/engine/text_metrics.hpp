#pragma once
// The drawn size of a text. This engine draws no glyphs, so it measures with a fixed metric:
// every character (UTF-8 code point) is half the font size wide and a line is 1.2 font sizes
// high. Lines break at "\n" and, when a wrap width is set, before the word that would cross it
// (a word longer than the width stands on a line of its own).
#include <string_view>

#include "engine/value.hpp"

namespace engine {

struct Object;

struct TextMetric {
  double font_size = 20;
  double wrap_w = 0;  // 0: no wrapping
};

Point measure_text(std::string_view text, const TextMetric& metric);

// The metric of a text object: its layout data "font_size" and "wrap_w" (defaults above).
TextMetric text_metric(const Object& object);

}  // namespace engine
