#pragma once
// Game modules and the registry that loads them by asset path and finds them by global name.
// A module publishes the functions that layouts and text calls reach in one table, built in
// its constructor with `expose`; lifecycle operations (Load, PreOpen, Open, ...) are entries of
// the same table, so "does this module offer Open?" is `has("Open")`.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/value.hpp"

namespace engine {

namespace detail {
template <class T> struct is_optional : std::false_type {};
template <class T> struct is_optional<std::optional<T>> : std::true_type {};

template <class T> std::remove_cvref_t<T> arg_as(const Args& args, std::size_t i) {
  using U = std::remove_cvref_t<T>;
  const bool missing = i >= args.size() || args[i].is_null();
  if constexpr (std::is_same_v<U, Json>) {
    return missing ? Json() : args[i];
  } else if constexpr (is_optional<U>::value) {
    if (missing) return std::nullopt;
    return arg_as<typename U::value_type>(args, i);
  } else if constexpr (std::is_same_v<U, bool>) {
    if (missing) return false;
    if (args[i].is_number()) return args[i].get<double>() != 0;
    return args[i].get<bool>();
  } else {
    if (missing) return U{};
    return args[i].get<U>();
  }
}
}  // namespace detail

class Module {
 public:
  using Fn = std::function<Json(const Args&)>;

  explicit Module(std::string name) : name_(std::move(name)) {}
  virtual ~Module() = default;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  const std::string& name() const { return name_; }

  // Called once after loading (a level module's entry is its exposed "Start").
  virtual void Init() {}

  bool has(std::string_view op) const { return table_.find(op) != table_.end(); }
  // Calls an exposed function; throws std::out_of_range when the module does not offer it.
  Json call(std::string_view op, const Args& args = {});
  // Puts another function in place of an exposed one (or adds it).
  void replace(const std::string& op, Fn fn) { table_[op] = std::move(fn); }
  void remove(std::string_view op);
  std::vector<std::string> operations() const;

 protected:
  void expose(const std::string& op, Fn fn) { table_[op] = std::move(fn); }

  // Exposes a member function; its parameters are converted from the call's literals
  // (missing ones default, std::optional parameters stay empty).
  template <class M, class R, class... A>
  void expose(const std::string& op, R (M::*fn)(A...)) {
    table_[op] = bind(static_cast<M*>(this), fn);
  }

 public:
  // A member function of any object as an exposed function, its parameters converted as
  // `expose` converts them (for helpers that publish on a module's table).
  template <class M, class R, class... A>
  static Fn bind(M* self, R (M::*fn)(A...)) {
    return [self, fn](const Args& args) -> Json { return invoke(self, fn, args, std::index_sequence_for<A...>{}); };
  }

 private:
  template <class M, class R, class... A, std::size_t... I>
  static Json invoke(M* self, R (M::*fn)(A...), const Args& args, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      (self->*fn)(detail::arg_as<A>(args, I)...);
      return Json();
    } else {
      return Json((self->*fn)(detail::arg_as<A>(args, I)...));
    }
  }

  std::string name_;
  std::map<std::string, Fn, std::less<>> table_;
};

class Log;

class ModuleRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Module>()>;

  explicit ModuleRegistry(Log& log) : log_(log) {}

  void add_factory(const std::string& path, Factory factory);
  bool has_factory(std::string_view path) const;
  // Constructs the module of `path` and registers it under its global name, replacing an
  // earlier instance of that name (kept alive until the next restart). Null, with a warning,
  // for an unknown path. Does not call Init.
  Module* load(std::string_view path);
  Module* find(std::string_view name) const;
  template <class T> T* get(std::string_view name) const { return dynamic_cast<T*>(find(name)); }
  bool has_op(std::string_view module, std::string_view op) const;
  // Calls module.op(args); empty when the module or the operation is missing.
  std::optional<Json> call(std::string_view module, std::string_view op, const Args& args = {});
  std::vector<std::string> loaded() const;
  std::size_t instances_loaded(std::string_view name) const;  // how many times a name was loaded
  // Takes the instance out of the lookup; it stays alive until the next restart (its code may
  // still be on the stack). False when no module has that name.
  bool retire(std::string_view name);
  // Frees instances replaced since the last restart (nothing of them can be on the stack then).
  void release_replaced() { replaced_.clear(); }
  void clear();

 private:
  Log& log_;
  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::string, std::unique_ptr<Module>, std::less<>> instances_;
  std::map<std::string, std::size_t, std::less<>> load_counts_;
  std::vector<std::unique_ptr<Module>> replaced_;
};

// A call written as text: `module.function(literal, ...)` with literals that are numbers,
// quoted strings, true, false or nil. Anything else does not parse.
struct TextCall {
  std::string module;
  std::string function;
  Args args;
};
std::optional<TextCall> parse_text_call(std::string_view text);

}  // namespace engine
