#pragma once
// Readers of the arguments of exposed functions that take their arguments by hand: an absent or
// nil argument takes the default, a wrong one is refused with an error naming it.
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "engine/module.hpp"
#include "engine/value.hpp"

namespace game::args {

inline bool Absent(const engine::Args& a, std::size_t i) { return i >= a.size() || a[i].is_null(); }

// A flag as a value carries it: true or false, or a number (not 0 is true); none for anything else.
inline std::optional<bool> FlagOf(const engine::Json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  return std::nullopt;
}

// The text at i; none when absent. Anything else is refused.
inline std::optional<std::string> OptText(const engine::Args& a, std::size_t i, const char* what) {
  if (Absent(a, i)) return std::nullopt;
  if (a[i].is_string()) return a[i].get<std::string>();
  throw std::invalid_argument(std::string(what) + " must be a text");
}

inline std::string Text(const engine::Args& a, std::size_t i, const char* what) {
  if (auto text = OptText(a, i, what)) return *text;
  throw std::invalid_argument(std::string(what) + " is missing");
}

// For functions that ignore what they cannot use: the text at i, else none.
inline std::optional<std::string> TextIfGiven(const engine::Args& a, std::size_t i) {
  if (i < a.size() && a[i].is_string()) return a[i].get<std::string>();
  return std::nullopt;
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
  if (const auto on = FlagOf(a[i])) return *on;
  throw std::invalid_argument(std::string(what) + " must be true or false");
}

// A callback given as a call written as text; it is resolved through the registry when it runs.
inline std::function<void()> TextCallback(engine::Engine& E, const engine::Args& a, std::size_t i, const char* what) {
  if (Absent(a, i)) return {};
  const std::string text = a[i].is_string() ? a[i].get<std::string>() : std::string();
  if (!engine::parse_text_call(text)) throw std::invalid_argument(std::string(what) + " must be a call module.function(literals)");
  return [&E, text] { E.run_text_call(text); };
}

// A saved 0/1 field of a record as a number (true counts as 1, false and anything else as 0);
// absent reads `fallback`. The key is measured once and the map searched directly (walks ask often).
inline double FieldNumber(const engine::Json& rec, std::string_view key, double fallback = 0) {
  if (!rec.is_object()) return fallback;
  const auto& fields = rec.get_ref<const engine::Json::object_t&>();
  const auto it = fields.find(key);
  if (it == fields.end() || it->second.is_null()) return fallback;
  if (it->second.is_boolean()) return it->second.get<bool>() ? 1 : 0;
  return it->second.is_number() ? it->second.get<double>() : 0;
}

// A saved 0/1 field that reads 1; absent reads `fallback`.
inline bool FieldIsOne(const engine::Json& rec, const char* key, bool fallback = false) {
  return FieldNumber(rec, key, fallback ? 1 : 0) == 1;
}

// A saved flag field that is true or a non-zero number; absent, or no record, reads false.
inline bool FieldIsTrue(const engine::Json* rec, const char* key) {
  if (!rec || !rec->is_object()) return false;
  const auto it = rec->find(key);
  if (it == rec->end()) return false;
  return it->is_boolean() ? it->get<bool>() : it->is_number() && it->get<double>() != 0;
}
inline bool FieldIsTrue(const engine::Json& rec, const char* key) { return FieldIsTrue(&rec, key); }

// An optional point {x, y} or [x, y]; absent, nil and false are none.
inline std::optional<engine::Point> OptPoint(const engine::Args& a, std::size_t i, const char* what) {
  if (Absent(a, i)) return std::nullopt;
  const engine::Json& j = a[i];
  if (j.is_boolean() && !j.get<bool>()) return std::nullopt;
  if (j.is_object() && j.contains("x") && j.contains("y") && j["x"].is_number() && j["y"].is_number())
    return engine::Point{j["x"].get<double>(), j["y"].get<double>()};
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
    return engine::Point{j[0].get<double>(), j[1].get<double>()};
  throw std::invalid_argument(std::string(what) + " must be a point {x, y} or false");
}

}  // namespace game::args
