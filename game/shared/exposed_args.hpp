#pragma once
// Readers of the arguments of exposed functions that take their arguments by hand: an absent or
// nil argument takes the default, a wrong one is refused with an error naming it.
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/engine.hpp"
#include "engine/module.hpp"
#include "engine/value.hpp"

namespace game::args {

inline bool Absent(const engine::Args& a, std::size_t i) { return i >= a.size() || a[i].is_null(); }

inline std::string Text(const engine::Args& a, std::size_t i, const char* what) {
  if (i < a.size() && a[i].is_string()) return a[i].get<std::string>();
  throw std::invalid_argument(std::string(what) + " must be a text");
}

inline std::optional<std::string> OptText(const engine::Args& a, std::size_t i, const char* what) {
  if (Absent(a, i)) return std::nullopt;
  return Text(a, i, what);
}

inline double Number(const engine::Args& a, std::size_t i, double fallback, const char* what) {
  if (Absent(a, i)) return fallback;
  if (a[i].is_number() && std::isfinite(a[i].get<double>())) return a[i].get<double>();
  throw std::invalid_argument(std::string(what) + " must be a number");
}

inline int Integer(const engine::Args& a, std::size_t i, int fallback, const char* what) {
  if (Absent(a, i)) return fallback;
  if (const auto n = engine::to_int(a[i])) return *n;
  throw std::invalid_argument(std::string(what) + " must be a whole number within range");
}

inline bool Flag(const engine::Args& a, std::size_t i, bool fallback, const char* what) {
  if (Absent(a, i)) return fallback;
  if (a[i].is_boolean()) return a[i].get<bool>();
  if (a[i].is_number()) return a[i].get<double>() != 0;
  throw std::invalid_argument(std::string(what) + " must be true or false");
}

// A callback given as a call written as text; it is resolved through the registry when it runs.
inline std::function<void()> TextCallback(engine::Engine& E, const engine::Args& a, std::size_t i, const char* what) {
  if (Absent(a, i)) return {};
  const std::string text = Text(a, i, what);
  if (!engine::parse_text_call(text)) throw std::invalid_argument(std::string(what) + " is not module.function(literals): " + text);
  return [&E, text] { E.run_text_call(text); };
}

// A saved 0/1 field of a record that reads 1 (true counts as 1); absent reads `fallback`.
inline bool FieldIsOne(const engine::Json& rec, const char* key, bool fallback = false) {
  if (!rec.is_object()) return fallback;
  auto it = rec.find(key);
  if (it == rec.end() || it->is_null()) return fallback;
  if (it->is_boolean()) return it->get<bool>();
  return it->is_number() && it->get<double>() == 1;
}

}  // namespace game::args
