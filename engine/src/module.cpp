/*
 * Creates modules through factories registered by path, calls their operations by name with JSON
 * arguments, and parses calls written as text. load() files the new instance under the name it
 * reports and moves an earlier one of that name to replaced_. index_ mirrors instances_ for
 * lookups, so both change together, and generation_ rises with each such change. parse_text_call()
 * stands apart: it only splits text into module, function and arguments and runs nothing.
 */
#include "engine/module.hpp"

#include <charconv>
#include <stdexcept>

#include "engine/log.hpp"

namespace engine {

Json Module::call(std::string_view op, const Args& args) {
  // The shared pointer keeps the function alive for the whole call, even if the module lets go of
  // it meanwhile.
  const std::shared_ptr<const Fn> fn = held(op);
  if (!fn) throw std::out_of_range(name_ + " offers no operation " + std::string(op));
  return (*fn)(args);
}

void ModuleRegistry::add_factory(const std::string& path, Factory factory) {
  factories_[path] = std::move(factory);
}

bool ModuleRegistry::has_factory(std::string_view path) const { return factories_.find(path) != factories_.end(); }

Module* ModuleRegistry::load(std::string_view path) {
  auto f = factories_.find(path);
  if (f == factories_.end()) {
    log_.warning("no module at '" + std::string(path) + "'");
    return nullptr;
  }
  std::unique_ptr<Module> m = f->second();
  if (!m) {
    log_.warning("the module at '" + std::string(path) + "' could not be made");
    return nullptr;
  }
  Module* raw = m.get();
  // Done before emplace(), which would keep an earlier entry of the same name instead of replacing
  // it. The name is the module's own, not the path, so two paths can share one.
  retire(raw->name());  // an earlier instance of the name
  instances_.emplace(raw->name(), std::move(m));
  index_[raw->name()] = raw;
  ++load_counts_[raw->name()];
  ++generation_;
  return raw;
}

bool ModuleRegistry::retire(std::string_view name) {
  auto it = instances_.find(name);
  if (it == instances_.end()) return false;
  index_.erase(it->second->name());
  // Kept rather than destroyed: a pointer from load() or find() stays valid until clear(), also
  // while an operation of the module runs.
  replaced_.push_back(std::move(it->second));
  instances_.erase(it);
  ++generation_;
  return true;
}

Module* ModuleRegistry::find(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : it->second;
}

bool ModuleRegistry::has_op(std::string_view module, std::string_view op) const {
  const Module* m = find(module);
  return m && m->has(op);
}

std::optional<Json> ModuleRegistry::call(std::string_view module, std::string_view op, const Args& args) {
  const Module* m = find(module);
  const std::shared_ptr<const Module::Fn> fn = m ? m->held(op) : nullptr;
  // nullopt means no such module or operation; an operation that answers null gives a Json holding
  // null.
  if (!fn) return std::nullopt;
  return (*fn)(args);
}

std::vector<std::string> ModuleRegistry::loaded() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : instances_) out.push_back(k);
  return out;
}

std::size_t ModuleRegistry::instances_loaded(std::string_view name) const {
  auto it = load_counts_.find(name);
  return it == load_counts_.end() ? 0 : it->second;
}

// Ends all modules, retired ones too, so earlier Module pointers are dead after it. Factories
// stay, and their paths can be loaded again.
void ModuleRegistry::clear() {
  ++generation_;
  index_.clear();
  instances_.clear();
  replaced_.clear();
  load_counts_.clear();
}

// --- text calls ---------------------------------------------------------------------------

namespace {

// Classes of the C locale the engine runs in, without a library call each: a digit; a letter or _.
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool name_char(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

struct Parser {
  std::string_view s;
  std::size_t i = 0;

  void skip_ws() {
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
  }
  bool eat(char c) {
    skip_ws();
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
  std::optional<std::string_view> ident() {
    skip_ws();
    const std::size_t b = i;
    if (i >= s.size() || !name_char(s[i])) return std::nullopt;
    while (i < s.size() && (name_char(s[i]) || is_digit(s[i]))) ++i;
    return s.substr(b, i - b);
  }
  std::optional<Json> literal() {
    skip_ws();
    if (i >= s.size()) return std::nullopt;
    const char c = s[i];
    if (c == '"' || c == '\'') {
      ++i;
      std::string out;
      while (i < s.size() && s[i] != c) {
        // Apart from n and t, an escaped character stands for itself, so \" does not end the text.
        // A lone backslash at the end runs into the unterminated case.
        if (s[i] == '\\' && i + 1 < s.size()) {
          ++i;
          switch (s[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            default: out += s[i];
          }
        } else {
          out += s[i];
        }
        ++i;
      }
      if (i >= s.size()) return std::nullopt;  // unterminated
      ++i;
      return Json(out);
    }
    if (c == '-' || c == '+' || c == '.' || is_digit(c)) {
      const std::size_t b = i;
      ++i;
      // A sign counts only right after e or E: 1e-3 is one number, 1-2 stops after 1.
      while (i < s.size() && (is_digit(s[i]) || s[i] == '.' || s[i] == 'e' ||
                              s[i] == 'E' || ((s[i] == '-' || s[i] == '+') && (s[i - 1] == 'e' || s[i - 1] == 'E'))))
        ++i;
      std::string num(s.substr(b, i - b));
      if (num[0] == '+') num.erase(0, 1);
      try {
        std::size_t used = 0;
        if (num.find_first_of(".eE") == std::string::npos) {
          long long v = std::stoll(num, &used);
          if (used != num.size()) return std::nullopt;
          return Json(v);
        }
        double v = std::stod(num, &used);
        // Unread characters refuse the number: in 1.2.3 stod() takes only 1.2.
        if (used != num.size()) return std::nullopt;
        return Json(v);
      } catch (const std::exception&) {
        // Also reached by a lone sign and by values out of range.
        return std::nullopt;
      }
    }
    auto word = ident();
    if (!word) return std::nullopt;
    if (*word == "true") return Json(true);
    if (*word == "false") return Json(false);
    if (*word == "nil") return Json();
    return std::nullopt;
  }
};

}  // namespace

// Reads door.open("left", 2); into module door, function open and two arguments; the semicolon is
// optional.
std::optional<TextCall> parse_text_call(std::string_view text) {
  Parser p{text};
  TextCall call;
  auto mod = p.ident();
  if (!mod || !p.eat('.')) return std::nullopt;
  auto fn = p.ident();
  if (!fn || !p.eat('(')) return std::nullopt;
  call.module = *mod;
  call.function = *fn;
  if (!p.eat(')')) {
    while (true) {
      auto lit = p.literal();
      if (!lit) return std::nullopt;
      call.args.push_back(std::move(*lit));
      if (p.eat(')')) break;
      // A comma must be followed by a literal, so a.b(1,) is refused.
      if (!p.eat(',')) return std::nullopt;
    }
  }
  p.eat(';');
  p.skip_ws();
  if (p.i != text.size()) return std::nullopt;
  return call;
}

}  // namespace engine
