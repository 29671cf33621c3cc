#pragma once
// Game modules and the registry that loads them by asset path and finds them by global name.
// A module publishes the functions that layouts and text calls reach in one table, built in
// its constructor with `expose`; lifecycle operations (Load, PreOpen, Open, ...) are entries of
// the same table, so "does this module offer Open?" is `has("Open")`.
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <type_traits>
#include <vector>

#include "engine/name_hash.hpp"
#include "engine/value.hpp"

namespace engine {

// A call written as text: `module.function(literal, ...)` with literals that are numbers,
// quoted strings, true, false or nil. Anything else does not parse.
struct TextCall {
  std::string module;
  std::string function;
  Args args;
};
std::optional<TextCall> parse_text_call(std::string_view text);

// How an exposed function takes its arguments from a call's literals: its name and the names of
// its arguments for the errors, the leading arguments that must be given, the value an absent
// (or nil) argument takes by position (none or null: the type's empty value), the range a number
// argument must lie in by position (none: any), the runner of callbacks given as a text call, and
// what a bad argument does: thrown as std::invalid_argument, or with `refuse` set, handed to it
// with nothing called (the call answers nil).
struct ArgRange {
  double lo;
  double hi;
};
struct ArgSignature {
  std::string op = {};
  std::vector<std::string> names = {};
  std::size_t required = 0;
  std::vector<Json> defaults = {};
  std::vector<std::optional<ArgRange>> ranges = {};
  std::function<void(const std::string&)> run_text = {};
  std::function<void(const std::string&)> refuse = {};
};

// Reads a parameter type the converter does not know from the call's value (specialise it
// beside the type): `static T read(const Json& v)`, throwing std::invalid_argument on bad input.
template <class T> struct ArgReader;

namespace detail {
template <class T> struct is_optional : std::false_type {};
template <class T> struct is_optional<std::optional<T>> : std::true_type {};
template <class T> struct is_vector : std::false_type {};
template <class T> struct is_vector<std::vector<T>> : std::true_type {};
template <class T, class = void> struct has_reader : std::false_type {};
template <class T> struct has_reader<T, std::void_t<decltype(ArgReader<T>::read(std::declval<const Json&>()))>> : std::true_type {};

[[noreturn]] inline void bad_arg(const ArgSignature& signature, std::size_t i, const std::string& must) {
  std::string who = i < signature.names.size() ? signature.names[i] : "argument " + std::to_string(i + 1);
  throw std::invalid_argument((signature.op.empty() ? "" : signature.op + ": ") + who + " " + must);
}

// Converts one present value.
template <class U> U value_as(const Json& v, const ArgSignature& signature, std::size_t i) {
  if constexpr (std::is_same_v<U, Json>) {
    return v;
  } else if constexpr (is_optional<U>::value) {
    return value_as<typename U::value_type>(v, signature, i);
  } else if constexpr (has_reader<U>::value) {
    try {
      return ArgReader<U>::read(v);
    } catch (const std::invalid_argument& e) {
      bad_arg(signature, i, e.what());
    }
  } else if constexpr (std::is_same_v<U, bool>) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    bad_arg(signature, i, "must be true or false");
  } else if constexpr (std::is_same_v<U, int>) {
    if (const auto n = to_int(v)) return *n;
    bad_arg(signature, i, "must be a whole number within range");
  } else if constexpr (std::is_floating_point_v<U>) {
    if (v.is_number()) return v.get<U>();
    bad_arg(signature, i, "must be a number");
  } else if constexpr (std::is_same_v<U, std::string>) {
    if (v.is_string()) return v.get<std::string>();
    bad_arg(signature, i, "must be a text");
  } else if constexpr (std::is_same_v<U, std::function<void()>>) {
    if (!v.is_string() || !parse_text_call(v.get<std::string>()))
      bad_arg(signature, i, "must be a call module.function(literals)");
    if (!signature.run_text) bad_arg(signature, i, "is a callback, and nothing runs text calls here");
    return [run = signature.run_text, text = v.get<std::string>()] { run(text); };
  } else if constexpr (is_vector<U>::value) {
    if (!v.is_array()) bad_arg(signature, i, "must be a list");
    U out;
    for (const Json& e : v) out.push_back(value_as<typename U::value_type>(e, signature, i));
    return out;
  } else {
    return v.get<U>();
  }
}

// A number outside the argument's range is refused.
inline void check_range(double v, const ArgSignature& signature, std::size_t i) {
  if (i >= signature.ranges.size() || !signature.ranges[i]) return;
  const ArgRange r = *signature.ranges[i];
  if (v >= r.lo && v <= r.hi) return;
  auto num = [](double d) { return d == std::floor(d) ? std::to_string(static_cast<long long>(d)) : std::to_string(d); };
  bad_arg(signature, i, "must be from " + num(r.lo) + " to " + num(r.hi));
}
template <class U> U in_range(U value, const ArgSignature& signature, std::size_t i) {
  if constexpr (is_optional<U>::value) {
    if (value) in_range(*value, signature, i);
  } else if constexpr ((std::is_integral_v<U> || std::is_floating_point_v<U>) && !std::is_same_v<U, bool>) {
    check_range(static_cast<double>(value), signature, i);
  }
  return value;
}

template <class T> std::remove_cvref_t<T> arg_as(const Args& args, std::size_t i, const ArgSignature& signature = {}) {
  using U = std::remove_cvref_t<T>;
  const bool missing = i >= args.size() || args[i].is_null();
  if (!missing) return in_range(value_as<U>(args[i], signature, i), signature, i);
  if (i < signature.required) bad_arg(signature, i, "is missing");
  if (i < signature.defaults.size() && !signature.defaults[i].is_null()) return value_as<U>(signature.defaults[i], signature, i);
  if constexpr (std::is_same_v<U, Json>) return Json();
  else if constexpr (is_optional<U>::value) return std::nullopt;
  else return U{};
}

// A result as the call's answer; an empty optional answers nil.
template <class R> Json result_json(R&& r) {
  using U = std::remove_cvref_t<R>;
  if constexpr (is_optional<U>::value) return r ? Json(*r) : Json();
  else return Json(std::forward<R>(r));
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
  // The function exposed under op, held by the caller (the call may replace its own entry); null when none.
  std::shared_ptr<const Fn> held(std::string_view op) const {
    auto it = table_.find(op);
    return it == table_.end() ? nullptr : it->second;
  }
  // Puts another function in place of an exposed one (or adds it).
  void replace(const std::string& op, Fn fn) { table_[op] = share(std::move(fn)); }
  // The function exposed under op (empty when none), so a caller that replaces it can put it back.
  Fn function(std::string_view op) const {
    const auto fn = held(op);
    return fn ? *fn : Fn();
  }
  void remove(std::string_view op) { table_.erase(std::string(op)); }

 protected:
  void expose(const std::string& op, Fn fn) { table_[op] = share(std::move(fn)); }

  // Exposes a member function; its parameters are converted from the call's literals
  // (missing ones default, std::optional parameters stay empty).
  template <class M, class R, class... A>
  void expose(const std::string& op, R (M::*fn)(A...), ArgSignature signature = {}) {
    if (signature.op.empty()) signature.op = op;
    table_[op] = share(bind(static_cast<M*>(this), fn, std::move(signature)));
  }

 public:
  // A member function of any object as an exposed function, its parameters converted as
  // `expose` converts them (for helpers that publish on a module's table). Conversion errors
  // are std::invalid_argument naming the function and the argument.
  template <class M, class R, class... A>
  static Fn bind(M* self, R (M::*fn)(A...), ArgSignature signature = {}) {
    return [self, fn, signature = std::move(signature)](const Args& args) -> Json {
      return invoke([self, fn](auto&&... a) -> R { return (self->*fn)(std::forward<decltype(a)>(a)...); }, args, signature,
                    static_cast<std::tuple<A...>*>(nullptr), std::index_sequence_for<A...>{});
    };
  }
  template <class M, class R, class... A>
  static Fn bind(const M* self, R (M::*fn)(A...) const, ArgSignature signature = {}) {
    return [self, fn, signature = std::move(signature)](const Args& args) -> Json {
      return invoke([self, fn](auto&&... a) -> R { return (self->*fn)(std::forward<decltype(a)>(a)...); }, args, signature,
                    static_cast<std::tuple<A...>*>(nullptr), std::index_sequence_for<A...>{});
    };
  }
  // A free (or static member) function, converted the same way.
  template <class R, class... A>
  static Fn bind(R (*fn)(A...), ArgSignature signature = {}) {
    return [fn, signature = std::move(signature)](const Args& args) -> Json {
      return invoke([fn](auto&&... a) -> R { return fn(std::forward<decltype(a)>(a)...); }, args, signature,
                    static_cast<std::tuple<A...>*>(nullptr), std::index_sequence_for<A...>{});
    };
  }

 private:
  template <class F, class... A, std::size_t... I>
  static Json invoke(F&& f, const Args& args, const ArgSignature& signature, std::tuple<A...>*, std::index_sequence<I...>) {
    // Every argument is converted before the call, so a bad one calls nothing.
    std::optional<std::tuple<std::remove_cvref_t<A>...>> held;
    try {
      held.emplace(std::tuple<std::remove_cvref_t<A>...>{detail::arg_as<A>(args, I, signature)...});
    } catch (const std::invalid_argument& e) {
      if (!signature.refuse) throw;
      signature.refuse(e.what());
      return Json();
    }
    auto& converted = *held;
    using R = decltype(f(std::get<I>(std::move(converted))...));
    if constexpr (std::is_void_v<R>) {
      f(std::get<I>(std::move(converted))...);
      return Json();
    } else {
      return detail::result_json(f(std::get<I>(std::move(converted))...));
    }
  }

  static std::shared_ptr<const Fn> share(Fn fn) { return std::make_shared<const Fn>(std::move(fn)); }

  std::string name_;
  // Shared, so that a call holds its function alive by a count rather than by a copy of it
  // (an exposed member function carries its argument names).
  std::unordered_map<std::string, std::shared_ptr<const Fn>, NameHash, std::equal_to<>> table_;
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
  // Changes whenever a name may answer another instance (a load, a retire, a clear).
  std::uint64_t generation() const { return generation_; }

 private:
  Log& log_;
  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::string, std::unique_ptr<Module>, std::less<>> instances_;
  // The instances by name for `find`, keyed by the module's own name (modules are looked up
  // thousands of times a second).
  std::unordered_map<std::string_view, Module*, NameHash> index_;
  std::map<std::string, std::size_t, std::less<>> load_counts_;
  std::vector<std::unique_ptr<Module>> replaced_;
  std::uint64_t generation_ = 0;
};

// A module looked up by a fixed name once and kept until the registry changes, for code that asks
// for the same module many times a second.
template <class T>
class ModuleRef {
 public:
  explicit ModuleRef(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  T* get(const ModuleRegistry& modules) const {
    if (!looked_up_ || generation_ != modules.generation()) {
      module_ = modules.get<T>(name_);
      generation_ = modules.generation();
      looked_up_ = true;
    }
    return module_;
  }

 private:
  std::string name_;
  mutable T* module_ = nullptr;
  mutable std::uint64_t generation_ = 0;
  mutable bool looked_up_ = false;
};
}  // namespace engine
