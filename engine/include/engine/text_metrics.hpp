#pragma once
// What a text object shows and its drawn size.
//
// A text object holds a string id (`text`) and its parameters (`text_params`). What it shows is the
// string of that id with each placeholder "{N}" (N a decimal number) replaced by parameter N: the
// element N of an array of parameters, or the field "paramN" of an object of them (the popup's
// form). A string parameter is a string id and shows as its text (an id without a string shows as
// written); a number shows as a decimal, without a fraction when it is whole; a placeholder
// without its parameter shows nothing. Each placeholder is filled once: what a parameter brings in
// is never filled again. The string may hold colour markup, "<color r='R' g='G' b='B'>" closed by
// "</color>", which is drawn as colour: a player reads the text between the tags.
//
// This engine draws no glyphs, so it measures with a fixed metric: every character (UTF-8 code
// point) is half the font size wide and a line is 1.2 font sizes high. Lines break at "\n" and,
// when a wrap width is set, before the word that would cross it (a word longer than the width
// stands on a line of its own).
#include <string>
#include <string_view>

#include "engine/value.hpp"

namespace engine {

struct Object;
class Strings;

struct TextMetric {
  double font_size = 20;
  double wrap_w = 0;  // 0: no wrapping
};

Point measure_text(std::string_view text, const TextMetric& metric);

// The metric of a text object: its layout data "font_size" and "wrap_w" (defaults above).
TextMetric text_metric(const Object& object);

// The object's string with its placeholders filled, markup kept.
std::string filled_text(const Object& object, const Strings& strings);

// A text without its colour tags; any other "<" stays as written.
std::string without_markup(std::string_view text);

// What a player reads on the object: its filled text without markup.
std::string shown_text(const Object& object, const Strings& strings);

// The drawn size of the object's text: its shown text in its metric.
Point drawn_size(const Object& object, const Strings& strings);

}  // namespace engine
