#include "engine/layout.hpp"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "engine/engine.hpp"
#include "whole_file.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr int kMaxDepth = 64;
constexpr const char* kEvents[] = {on::Down, on::Up, on::Enter, on::Leave, on::DragStart, on::Drag, on::Drop, on::Submit};

// An asset path must stay under the asset root: relative, without "..".
bool inside_root(const std::string& asset_path) {
  if (asset_path.empty() || asset_path.find('\0') != std::string::npos) return false;
  const fs::path p(asset_path);
  if (p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

bool known_event(const std::string& e) {
  for (const char* k : kEvents)
    if (e == k) return true;
  return false;
}

std::optional<Rect> rect_value(const Json& v) {
  Rect r;
  if (v.is_array()) {
    if (v.size() != 4) return std::nullopt;
    for (const auto& n : v)
      if (!n.is_number()) return std::nullopt;
    r = {v[0].get<double>(), v[1].get<double>(), v[2].get<double>(), v[3].get<double>()};
  } else if (v.is_object()) {
    for (const char* k : {"x", "y", "w", "h"})
      if (v.contains(k) && !v[k].is_number()) return std::nullopt;
    r = {v.value("x", 0.0), v.value("y", 0.0), v.value("w", 0.0), v.value("h", 0.0)};
  } else {
    return std::nullopt;
  }
  return r.w < 0 || r.h < 0 ? std::nullopt : std::optional<Rect>(r);
}

bool positive_number(const Json& v) { return v.is_number() && v.get<double>() > 0; }

// The flag, text or rectangle of an object that a key's index names (KeyInfo below).
bool& flag_of(Object& o, int index) { return index == 0 ? o.visible : index == 1 ? o.active : o.input; }
std::string& text_of(Object& o, int index) { return index == 0 ? o.picture : index == 1 ? o.text : o.frame_func; }
std::optional<Rect>& rect_of(Object& o, int index) { return index == 0 ? o.input_rect : o.crop_rect; }

// The full path of an asset path: under the first extra root that has it, else under the asset root.
std::string full_path(const std::vector<std::string>& extra_roots, const std::string& asset_root,
                      const std::string& asset_path) {
  std::error_code ec;
  for (const auto& root : extra_roots) {
    const fs::path candidate = (fs::path(root) / asset_path).lexically_normal();
    if (fs::exists(candidate, ec)) return candidate.string();
  }
  return (fs::path(asset_root) / asset_path).lexically_normal().string();
}

}  // namespace

// One entry of a compiled layout, in file order. A record without a name only logs its notes
// (an object that is skipped as a whole, a 'children' value that is not a list).
struct Record {
  std::string name;
  int parent = -1;         // the record of the enclosing object; -1: the layout's parent
  std::uint32_t end = 0;   // one past the last record of its subtree
  std::string explicit_parent;
  Object proto;            // the properties the object starts with
  std::vector<std::string> notes;  // warnings (after "layout '<source>'"), logged when created
};

struct Layouts::Compiled {
  std::optional<std::string> parent;  // the layout's own parent (empty: detached)
  std::vector<std::string> notes;     // warnings about the top-level keys, logged at every load
  std::vector<Record> records;
};

Layouts::Layouts(Engine& engine) : engine_(engine) {}

std::string Layouts::resolve(const std::string& asset_path) const {
  if (!inside_root(asset_path)) {
    engine_.log().warning("refused the asset path '" + asset_path + "': it must be relative to the asset root, without '..'");
    return "";
  }
  return full_path(engine_.options().extra_asset_roots, engine_.options().asset_root, asset_path);
}

bool Layouts::asset_exists(const std::string& asset_path) const {
  if (by_asset_.count(asset_path)) return true;  // a kept layout stays for the run
  const std::string full = resolve(asset_path);
  std::error_code ec;
  return !full.empty() && fs::is_regular_file(full, ec);
}

std::optional<std::string> Layouts::read_text(const std::string& asset_path, const std::string& full,
                                              const char* what, bool warn_missing) const {
  std::error_code ec;
  if (!fs::is_regular_file(full, ec)) {
    if (warn_missing) engine_.log().warning(std::string(what) + " '" + asset_path + "' is missing");
    return std::nullopt;
  }
  std::string text;
  if (read_asset_file(full, text) != Read::Ok) {
    engine_.log().warning(std::string(what) + " '" + asset_path + "' cannot be read");
    return std::nullopt;
  }
  return text;
}

std::optional<Json> Layouts::parse_text(const std::string& asset_path, std::string_view text, const char* what) const {
  std::string why;
  Json doc = parse_json(text, &why);
  if (doc.is_discarded()) {
    engine_.log().warning(std::string(what) + " '" + asset_path + "' is damaged: " + why);
    return std::nullopt;
  }
  return doc;
}

std::optional<Json> Layouts::read_json(const std::string& asset_path, const char* what) const {
  const std::string full = resolve(asset_path);
  const auto text = full.empty() ? std::nullopt : read_text(asset_path, full, what);
  return text ? parse_text(asset_path, *text, what) : std::nullopt;
}

bool Layouts::load(const std::string& asset_path, const std::string& parent) {
  const Compiled* layout = compiled(asset_path);
  return layout && instantiate(*layout, parent, asset_path);
}

bool Layouts::load_if_present(const std::string& asset_path, const std::string& parent) {
  const Compiled* layout = compiled(asset_path, false);
  return layout && instantiate(*layout, parent, asset_path);
}

const Layouts::Compiled* Layouts::compiled(const std::string& asset_path, bool warn_missing) {
  if (auto it = by_asset_.find(asset_path); it != by_asset_.end()) return it->second;
  const std::string full = resolve(asset_path);
  if (full.empty()) return nullptr;
  auto it = cache_.find(full);
  if (it == cache_.end()) {
    // Missing or damaged files are tried again next time.
    auto text = read_text(asset_path, full, "layout", warn_missing);
    if (!text) return nullptr;
    std::shared_ptr<const Compiled> layout = compile_file(asset_path, full, std::move(*text));
    if (!layout) return nullptr;
    it = cache_.emplace(full, std::move(layout)).first;
  }
  by_asset_.emplace(asset_path, it->second.get());
  return it->second.get();
}

// Files compiled in this process, by full path, each with the text it was compiled from. Only
// immutable records are kept; the text proves a file unchanged when another engine reads it.
struct Layouts::Shared {
  struct File {
    std::string text;
    std::shared_ptr<const Compiled> layout;
  };
  std::mutex mutex;
  std::unordered_map<std::string, File> files;
  std::size_t compiles = 0;
};

Layouts::Shared& Layouts::shared() {
  static Shared store;
  return store;
}

std::size_t Layouts::compiles() {
  Shared& store = shared();
  const std::lock_guard<std::mutex> lock(store.mutex);
  return store.compiles;
}

std::shared_ptr<const Layouts::Compiled> Layouts::shared_layout(const std::string& full, const std::string& text) {
  Shared& store = shared();
  const std::lock_guard<std::mutex> lock(store.mutex);
  if (auto it = store.files.find(full); it != store.files.end() && it->second.text == text) return it->second.layout;
  return nullptr;
}

void Layouts::share(const std::string& full, std::string text, std::shared_ptr<const Compiled> layout) {
  Shared& store = shared();
  const std::lock_guard<std::mutex> lock(store.mutex);
  ++store.compiles;
  store.files[full] = Shared::File{std::move(text), std::move(layout)};  // a changed file replaces its old records
}

std::shared_ptr<const Layouts::Compiled> Layouts::compile_file(const std::string& asset_path, const std::string& full,
                                                               std::string text) const {
  if (auto layout = shared_layout(full, text)) return layout;
  std::shared_ptr<const Compiled> layout = compile_text(text);
  if (!layout) {  // not plain: the parsed value is compiled, with its warnings
    const auto doc = parse_text(asset_path, text, "layout");
    if (!doc) return nullptr;
    layout = compile(*doc, asset_path);
    if (!layout) return nullptr;
  }
  share(full, std::move(text), layout);
  return layout;
}

bool Layouts::load_value(const Json& layout, const std::string& parent, const std::string& source) {
  auto compiled = compile(layout, source);
  return compiled && instantiate(*compiled, parent, source);
}

bool Layouts::instantiate(const Compiled& layout, const std::string& parent, const std::string& source) {
  Log& log = engine_.log();
  Scene& scene = engine_.scene();
  const std::string where = "layout '" + source + "'";
  for (const auto& note : layout.notes) log.warning(where + note);
  const std::string& top = layout.parent ? *layout.parent : parent;
  const ObjectId top_id = top.empty() ? kNoObject : scene.find(top);
  if (!top.empty() && top_id == kNoObject) {
    log.missing_object(where + " (parent)", top);
    return false;
  }
  struct Pending {
    ObjectId object;
    const Record* record;
  };
  std::vector<Pending> pending;
  const auto& records = layout.records;
  std::vector<ObjectId> ids(records.size(), kNoObject);
  scene.reserve(records.size());  // the count to add, not the total
  for (std::uint32_t i = 0; i < records.size(); ++i) {
    const Record& r = records[i];
    if (r.name.empty()) {
      for (const auto& note : r.notes) log.warning(where + note);
      continue;
    }
    const ObjectId parent_id = r.parent < 0 ? top_id : ids[static_cast<std::size_t>(r.parent)];
    if (r.parent >= 0 && parent_id == kNoObject) {  // the enclosing object was not made
      i = r.end - 1;
      continue;
    }
    if (const ObjectId existing = scene.find(r.name); existing != kNoObject) {
      log.warning(where + ", object '" + r.name + "': exists already and is left as it is");
      ids[i] = existing;
      continue;
    }
    for (const auto& note : r.notes) log.warning(where + note);
    // Created detached with its properties (z among them), then placed.
    const ObjectId id = scene.create_from(r.name, r.proto);
    if (id == kNoObject) {
      i = r.end - 1;
      continue;
    }
    ids[i] = id;
    ObjectId target = parent_id;
    if (!r.explicit_parent.empty()) {
      if (const ObjectId p = scene.find(r.explicit_parent); p != kNoObject) target = p;
      else pending.push_back({id, &r});
    }
    if (target != kNoObject) scene.attach(id, target);
  }
  // Explicit parents named before they were created.
  for (const auto& p : pending) {
    if (const ObjectId to = scene.find(p.record->explicit_parent); to != kNoObject) scene.attach(p.object, to);
    else log.missing_object(where + ": parent of '" + p.record->name + "'", p.record->explicit_parent);
  }
  // Each layout once: a level start loads the same files again, and a long session many starts.
  if (loaded_set_.insert(source).second) loaded_.push_back(source);
  return true;
}

namespace {

// What a layout key sets; each key is looked up once.
enum class Field { Name, Kind, Children, Number, Flag, Text, TextParams, Rect, Frames, PositiveData, WrapW, Size, Handlers, Parent };
struct KeyInfo {
  Field field;
  int index = 0;  // the property, flag, text or rectangle among its kind
  int id = 0;     // this key's own number, below 64 (the text compiler's mask of keys seen)
};

// A key's place among 64, from its length and end characters: each layout key has its own.
std::size_t key_slot(std::string_view k) {
  return (k.size() * 9 + static_cast<unsigned char>(k.front()) * 12 + static_cast<unsigned char>(k.back()) * 2) % 64;
}

const KeyInfo* key_info(std::string_view key) {
  struct Slot {
    std::string_view key;
    KeyInfo info;
  };
  static const auto slots = [] {
    std::array<Slot, 64> table{};
    auto add = [&](std::string_view k, KeyInfo info) {
      info.id = static_cast<int>(key_slot(k));
      if (!table[key_slot(k)].key.empty()) throw std::logic_error("layout keys: two in one place");
      table[key_slot(k)] = {k, info};
    };
    for (const auto& [k, info] : std::initializer_list<std::pair<std::string_view, KeyInfo>>{
             {"name", {Field::Name}},          {"kind", {Field::Kind}},
             {"children", {Field::Children}},  {"visible", {Field::Flag, 0}},
             {"active", {Field::Flag, 1}},     {"input", {Field::Flag, 2}},
             {"picture", {Field::Text, 0}},    {"text", {Field::Text, 1}},
             {"frame_func", {Field::Text, 2}}, {"text_params", {Field::TextParams}},
             {"input_rect", {Field::Rect, 0}}, {"crop_rect", {Field::Rect, 1}},
             {"frames", {Field::Frames}},      {"video_length", {Field::PositiveData}},
             {"video_frames", {Field::PositiveData}},
             {"font_size", {Field::PositiveData}}, {"wrap_w", {Field::WrapW}},
             {"size", {Field::Size}},          {"handlers", {Field::Handlers}},
             {"parent", {Field::Parent}}})
      add(k, info);
    for (std::size_t i = 0; i < kNumericProps; ++i) add(prop_name(static_cast<Prop>(i)), {Field::Number, static_cast<int>(i)});
    return table;
  }();
  if (key.empty()) return nullptr;
  const Slot& slot = slots[key_slot(key)];
  return slot.key == key ? &slot.info : nullptr;
}

// Turns objects of a layout value into records, in the order the objects are created.
class Compiler {
 public:
  explicit Compiler(std::vector<Record>& out) : out_(out) {}

  void object(const Json& o, int parent, int depth) {
    if (depth > kMaxDepth) {
      note_only(": objects nested deeper than " + std::to_string(kMaxDepth) + " levels are ignored");
      return;
    }
    const auto name_it = o.is_object() ? o.find("name") : o.end();
    if (!o.is_object() || name_it == o.end() || !name_it->is_string() ||
        name_it->get_ref<const std::string&>().empty()) {
      note_only(": ignored an object without a name");
      return;
    }
    const std::size_t self = out_.size();
    out_.emplace_back();
    {
      Record& r = out_.back();
      r.name = name_it->get_ref<const std::string&>();
      r.parent = parent;
      properties(o, r);
    }
    const std::string at = ", object '" + out_[self].name + "'";
    if (const auto children = o.find("children"); children != o.end()) {
      if (!children->is_array()) note_only(at + ": 'children' is not a list");
      else
        for (const auto& child : *children) object(child, static_cast<int>(self), depth + 1);
    }
    out_[self].end = static_cast<std::uint32_t>(out_.size());
  }

 private:
  void note_only(std::string note) {
    Record r;
    r.notes.push_back(std::move(note));
    r.end = static_cast<std::uint32_t>(out_.size() + 1);
    out_.push_back(std::move(r));
  }

  static void properties(const Json& o, Record& r) {
    const std::string at = ", object '" + r.name + "'";
    auto warn = [&](const std::string& text) { r.notes.push_back(at + text); };
    if (const auto k = o.find("kind"); k != o.end()) {
      auto parsed = k->is_string() ? kind_from_name(k->get_ref<const std::string&>()) : std::nullopt;
      if (parsed) r.proto.kind = *parsed;
      else warn(": unknown kind " + k->dump() + ", made a plain object");
    }
    for (auto it = o.begin(); it != o.end(); ++it) {
      if (const KeyInfo* info = key_info(it.key())) apply(*info, it.key(), it.value(), r, warn);
      else warn(": ignored the unknown key '" + it.key() + "'");
    }
  }

  // Sets what the key's value gives; `warn` is told what is ignored.
  static void apply(const KeyInfo& info, const std::string& key, const Json& v, Record& r,
                    const std::function<void(const std::string&)>& warn) {
    auto bad = [&](std::string_view k, const Json& x) { warn(": ignored " + std::string(k) + " = " + x.dump()); };
    Object& obj = r.proto;
    switch (info.field) {
      case Field::Name:
      case Field::Kind:
      case Field::Children:
        break;
      case Field::Number:
        if (v.is_number()) obj.num[static_cast<std::size_t>(info.index)] = v.get<double>();
        else bad(key, v);
        break;
      case Field::Flag:
        if (v.is_boolean()) flag_of(obj, info.index) = v.get<bool>();
        else if (v.is_number()) flag_of(obj, info.index) = v.get<double>() != 0;
        else bad(key, v);
        break;
      case Field::Text:
        if (v.is_string()) text_of(obj, info.index) = v.get_ref<const std::string&>();
        else bad(key, v);
        break;
      case Field::TextParams:
        obj.text_params = v;
        break;
      case Field::Rect:
        if (const auto rect = rect_value(v)) rect_of(obj, info.index) = *rect;
        else bad(key, v);
        break;
      case Field::Frames: {
        if (!v.is_object()) {
          bad(key, v);
          break;
        }
        Json frames = Json::object();
        for (const auto& [func, entry] : v.items()) {
          if (positive_number(entry)) {
            frames[func] = entry;
            continue;
          }
          if (!entry.is_object()) {
            bad("frames." + func, entry);
            continue;
          }
          // {"length": seconds, "count": frames}, either may be left out.
          Json f = Json::object();
          for (const auto& [k, x] : entry.items()) {
            const bool ok = k == "length" ? positive_number(x)
                            : k == "count" ? engine::to_int(x).value_or(0) >= 1
                                           : false;
            if (ok) f[k] = x;
            else bad("frames." + func + "." + k, x);
          }
          frames[func] = std::move(f);
        }
        obj.data["frames"] = std::move(frames);
        break;
      }
      case Field::PositiveData:
        if (positive_number(v)) obj.data[key] = v;
        else bad(key, v);
        break;
      case Field::WrapW:
        if (v.is_number() && v.get<double>() >= 0) obj.data[key] = v;
        else bad(key, v);
        break;
      case Field::Size:
        if (v.is_object() && v.contains("w") && v.contains("h") && v["w"].is_number() && v["h"].is_number() &&
            v["w"].get<double>() >= 0 && v["h"].get<double>() >= 0)
          obj.data["size"] = Json{{"w", v["w"]}, {"h", v["h"]}};
        else bad(key, v);
        break;
      case Field::Handlers:
        if (!v.is_object()) {
          bad(key, v);
          break;
        }
        for (const auto& [event, call] : v.items()) {
          if (!known_event(event)) warn(": ignored the handler of an unknown event '" + event + "'");
          else if (!call.is_string() || !parse_text_call(call.get_ref<const std::string&>()))
            warn(": ignored the " + event + " handler " + call.dump() + ": not module.function(literals)");
          else obj.handlers[event] = Handler{call.get<std::string>(), {}};
        }
        break;
      case Field::Parent:
        if (v.is_string() && !v.get_ref<const std::string&>().empty()) r.explicit_parent = v.get<std::string>();
        else bad(key, v);
        break;
    }
  }

  std::vector<Record>& out_;
};

// Thrown by the text compiler at anything it leaves to the compile of the parsed value.
struct NotPlain {};

// A number as the JSON parser reads it: an integer without a sign as std::uint64_t, with one as
// std::int64_t, anything else (a fraction, an exponent, an integer out of range) as a double.
struct Number {
  enum class Type { Unsigned, Integer, Float } type = Type::Float;
  std::uint64_t u = 0;
  std::int64_t i = 0;
  double d = 0;
  double value() const {
    return type == Type::Unsigned ? static_cast<double>(u) : type == Type::Integer ? static_cast<double>(i) : d;
  }
  Json json() const { return type == Type::Unsigned ? Json(u) : type == Type::Integer ? Json(i) : Json(d); }
};

// Turns layout text straight into records, without building the parsed value, for the files
// that give no warning: plain JSON whose every key and value is taken. At anything else (text
// that is not JSON or is nested too deep, a byte-order mark, a duplicate key, a key or value the
// compile would warn about) it throws NotPlain, and the file goes through the parse and
// compile of the value, which word the warnings. So both give the same records.
class TextCompiler {
 public:
  TextCompiler(std::string_view text, std::optional<std::string>& parent, std::vector<Record>& out)
      : s_(text), parent_(parent), out_(out) {}

  void layout() {
    bool objects = false, parent = false;
    members([&](std::string_view key) {
      if (key == "objects" && !objects) {
        objects = true;
        elements([&] { object(-1, 0); });
      } else if (key == "parent" && !parent) {
        parent = true;
        parent_ = std::string(string());
      } else {
        throw NotPlain{};
      }
    });
    ws();
    if (!objects || p_ != s_.size()) throw NotPlain{};
  }

 private:
  char peek() const { return p_ < s_.size() ? s_[p_] : '\0'; }
  void ws() {
    while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\n' || s_[p_] == '\r' || s_[p_] == '\t')) ++p_;
  }
  bool take(char c) {
    ws();
    if (peek() != c) return false;
    ++p_;
    return true;
  }
  void expect(char c) {
    if (!take(c)) throw NotPlain{};
  }
  void enter() {
    if (++depth_ > static_cast<int>(kMaxJsonDepth)) throw NotPlain{};
  }

  // Calls fn(key) for each member of the object at the cursor, the cursor on the member's value.
  // The key stays valid until the next string is read.
  template <class F>
  void members(F&& fn) {
    expect('{');
    enter();
    if (!take('}')) {
      do {
        const std::string_view key = string();
        expect(':');
        fn(key);
      } while (take(','));
      expect('}');
    }
    --depth_;
  }
  template <class F>
  void elements(F&& fn) {
    expect('[');
    enter();
    if (!take(']')) {
      do fn();
      while (take(','));
      expect(']');
    }
    --depth_;
  }

  // A string: a view of the text when it holds no escape (looked at 16 bytes at a time), else
  // (also near the text's end) of the decoded copy, valid until the next string. Escapes and UTF-8
  // are checked as the parser checks them.
  std::string_view string() {
    expect('"');
    const std::size_t start = p_;
    using Bytes = signed char __attribute__((vector_size(16)));
    for (std::size_t end = start; end + 16 <= s_.size(); end += 16) {
      Bytes v;
      std::memcpy(&v, s_.data() + end, 16);
      const Bytes odd = (v < 0x20) | (v == '"') | (v == '\\');  // a control, not ASCII, a quote, a backslash
      std::uint64_t half[2];
      std::memcpy(half, &odd, 16);
      if (half[0] | half[1]) {  // the first of them (little-endian)
        end += half[0] ? std::countr_zero(half[0]) / 8u : 8u + std::countr_zero(half[1]) / 8u;
        if (s_[end] != '"') break;
        p_ = end + 1;
        return s_.substr(start, end - start);
      }
    }
    scratch_.clear();
    for (;;) {
      if (p_ >= s_.size()) throw NotPlain{};
      const auto c = static_cast<unsigned char>(s_[p_]);
      if (c == '"') {
        ++p_;
        return scratch_;
      }
      if (c < 0x20) throw NotPlain{};
      if (c == '\\') escape();
      else if (c < 0x80) scratch_ += s_[p_++];
      else utf8();
    }
  }
  void escape() {
    ++p_;
    const char e = peek();
    ++p_;
    static constexpr std::string_view kEscaped = "\"\\/bfnrt", kMeant = "\"\\/\b\f\n\r\t";
    if (const auto at = kEscaped.find(e); at != std::string_view::npos) return static_cast<void>(scratch_ += kMeant[at]);
    if (e != 'u') throw NotPlain{};
    std::uint32_t cp = hex4();
    if (cp >= 0xDC00 && cp <= 0xDFFF) throw NotPlain{};
    if (cp >= 0xD800 && cp <= 0xDBFF) {  // a high surrogate: its low one must follow
      literal("\\u");
      const std::uint32_t low = hex4();
      if (low < 0xDC00 || low > 0xDFFF) throw NotPlain{};
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    if (cp < 0x80) return static_cast<void>(scratch_ += static_cast<char>(cp));
    // UTF-8: a lead byte of 110, 1110 or 11110 and the bits left, then 6 bits a byte.
    const int more = cp < 0x800 ? 1 : cp < 0x10000 ? 2 : 3;
    scratch_ += static_cast<char>((0xFFu << (7 - more)) | (cp >> (6 * more)));
    for (int k = more - 1; k >= 0; --k) scratch_ += static_cast<char>(0x80 | ((cp >> (6 * k)) & 0x3F));
  }
  std::uint32_t hex4() {
    std::uint32_t v = 0;
    const char* at = s_.data() + p_;
    if (s_.size() - p_ < 4 || std::from_chars(at, at + 4, v, 16).ptr != at + 4) throw NotPlain{};
    p_ += 4;
    return v;
  }
  // One well-formed UTF-8 sequence (Unicode's table of them: no overlong forms, no surrogates).
  void utf8() {
    const auto lead = static_cast<unsigned char>(s_[p_]);
    scratch_ += s_[p_++];
    auto next = [&](unsigned lo, unsigned hi) {
      const auto b = static_cast<unsigned char>(peek());
      if (p_ >= s_.size() || b < lo || b > hi) throw NotPlain{};
      scratch_ += s_[p_++];
    };
    if (lead >= 0xC2 && lead <= 0xDF) {
      next(0x80, 0xBF);
    } else if (lead == 0xE0) {
      next(0xA0, 0xBF), next(0x80, 0xBF);
    } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
      next(0x80, 0xBF), next(0x80, 0xBF);
    } else if (lead == 0xED) {
      next(0x80, 0x9F), next(0x80, 0xBF);
    } else if (lead == 0xF0) {
      next(0x90, 0xBF), next(0x80, 0xBF), next(0x80, 0xBF);
    } else if (lead >= 0xF1 && lead <= 0xF3) {
      next(0x80, 0xBF), next(0x80, 0xBF), next(0x80, 0xBF);
    } else if (lead == 0xF4) {
      next(0x80, 0x8F), next(0x80, 0xBF), next(0x80, 0xBF);
    } else {
      throw NotPlain{};
    }
  }

  bool digit() const { return peek() >= '0' && peek() <= '9'; }
  Number number() {
    ws();
    const std::size_t start = p_;
    if (peek() == '-') ++p_;
    if (peek() == '0') ++p_;
    else if (peek() >= '1' && peek() <= '9')
      while (digit()) ++p_;
    else throw NotPlain{};
    bool integer = true;
    if (peek() == '.') {
      ++p_;
      if (!digit()) throw NotPlain{};
      while (digit()) ++p_;
      integer = false;
    }
    if (peek() == 'e' || peek() == 'E') {
      ++p_;
      if (peek() == '+' || peek() == '-') ++p_;
      if (!digit()) throw NotPlain{};
      while (digit()) ++p_;
      integer = false;
    }
    const char* first = s_.data() + start;
    const char* last = s_.data() + p_;
    Number n;
    if (integer) {
      if (*first == '-') {
        if (auto [end, ec] = std::from_chars(first, last, n.i); ec == std::errc() && end == last) {
          n.type = Number::Type::Integer;
          return n;
        }
      } else if (auto [end, ec] = std::from_chars(first, last, n.u); ec == std::errc() && end == last) {
        n.type = Number::Type::Unsigned;
        return n;
      }
    }
    // Out of range (or rounding to zero): left to the parser, which words it its own way.
    if (auto [end, ec] = std::from_chars(first, last, n.d); ec != std::errc() || end != last || !std::isfinite(n.d))
      throw NotPlain{};
    n.type = Number::Type::Float;
    return n;
  }
  // A number above `low` (or equal to it); anything else is not plain.
  Json above(double low, bool or_equal) {
    const Number n = number();
    if (n.value() < low || (n.value() == low && !or_equal)) throw NotPlain{};
    return n.json();
  }
  void literal(std::string_view word) {
    if (s_.substr(p_, word.size()) != word) throw NotPlain{};
    p_ += word.size();
  }
  bool boolean() {
    ws();
    if (peek() != 't' && peek() != 'f') throw NotPlain{};
    const bool on = peek() == 't';
    literal(on ? "true" : "false");
    return on;
  }
  // Any value, as the parser makes it.
  Json value() {
    ws();
    switch (peek()) {
      case '{': {
        Json o = Json::object();
        members([&](std::string_view k) {
          std::string key(k);
          if (!o.emplace(std::move(key), value()).second) throw NotPlain{};
        });
        return o;
      }
      case '[': {
        Json a = Json::array();
        elements([&] { a.push_back(value()); });
        return a;
      }
      case '"': return Json(std::string(string()));
      case 't':
      case 'f': return Json(boolean());
      case 'n': literal("null"); return Json(nullptr);
      default: return number().json();
    }
  }

  void object(int parent, int depth) {
    ws();
    if (depth > kMaxDepth || peek() != '{') throw NotPlain{};
    const std::size_t self = out_.size();
    out_.emplace_back().parent = parent;
    std::uint64_t seen = 0;
    members([&](std::string_view key) {
      const KeyInfo* info = key_info(key);
      if (!info || (seen >> info->id & 1)) throw NotPlain{};
      seen |= std::uint64_t{1} << info->id;
      if (info->field == Field::Children) elements([&] { object(static_cast<int>(self), depth + 1); });
      else property(*info, key, out_[self]);
    });
    Record& r = out_[self];
    if (r.name.empty()) throw NotPlain{};
    r.end = static_cast<std::uint32_t>(out_.size());
  }

  // The key is read before the value: a number does not overwrite it. Whatever the compile of the
  // parsed value would warn about is not plain.
  void property(const KeyInfo& info, std::string_view key, Record& r) {
    Object& obj = r.proto;
    switch (info.field) {
      case Field::Name:
        r.name = string();
        break;
      case Field::Kind: {
        const auto kind = kind_from_name(string());
        if (!kind) throw NotPlain{};
        obj.kind = *kind;
        break;
      }
      case Field::Children:
        break;
      case Field::Number:
        obj.num[static_cast<std::size_t>(info.index)] = number().value();
        break;
      case Field::Flag:
        ws();
        flag_of(obj, info.index) = (peek() == 't' || peek() == 'f') ? boolean() : number().value() != 0;
        break;
      case Field::Text:
        text_of(obj, info.index) = string();
        break;
      case Field::Rect:
        rect_of(obj, info.index) = rect();
        break;
      case Field::Handlers:
        members([&](std::string_view e) {
          std::string event(e);
          if (!known_event(event) || obj.handlers.count(event)) throw NotPlain{};
          std::string call(string());
          if (!parse_text_call(call)) throw NotPlain{};
          obj.handlers.emplace(std::move(event), Handler{std::move(call), {}});
        });
        break;
      case Field::TextParams:
        obj.text_params = value();
        break;
      case Field::Frames: {  // {func: seconds or {"length": seconds, "count": frames}}
        Json frames = Json::object();
        members([&](std::string_view f) {
          std::string func(f);
          ws();
          Json entry = peek() == '{' ? Json::object() : above(0, false);
          if (entry.is_object()) members([&](std::string_view k) {
              if (k != "length" && k != "count") throw NotPlain{};
              Json x = k == "length" ? above(0, false) : number().json();
              if ((k == "count" && !engine::to_int(x, 1)) || !entry.emplace(std::string(k), std::move(x)).second)
                throw NotPlain{};
            });
          if (!frames.emplace(std::move(func), std::move(entry)).second) throw NotPlain{};
        });
        obj.data["frames"] = std::move(frames);
        break;
      }
      case Field::PositiveData:
      case Field::WrapW:
        obj.data[std::string(key)] = above(0, info.field == Field::WrapW);
        break;
      case Field::Size: {  // {"w": n, "h": n}, each at least 0 (other keys are ignored)
        Json size = Json::object();
        members([&](std::string_view k) {
          if (k != "w" && k != "h") return static_cast<void>(value());
          if (!size.emplace(std::string(k), above(0, true)).second) throw NotPlain{};
        });
        if (size.size() != 2) throw NotPlain{};
        obj.data["size"] = std::move(size);
        break;
      }
      case Field::Parent:
        r.explicit_parent = string();
        if (r.explicit_parent.empty()) throw NotPlain{};
        break;
    }
  }

  // [x, y, w, h] or {"x", "y", "w", "h"} (each 0 when left out; other keys are ignored).
  Rect rect() {
    ws();
    double v[4] = {0, 0, 0, 0};
    if (peek() == '[') {
      int n = 0;
      elements([&] {
        const double x = number().value();
        if (n < 4) v[n] = x;
        ++n;
      });
      if (n != 4) throw NotPlain{};
    } else {
      unsigned seen = 0;
      members([&](std::string_view k) {
        const int at = k == "x" ? 0 : k == "y" ? 1 : k == "w" ? 2 : k == "h" ? 3 : -1;
        if (at < 0) return static_cast<void>(value());
        if (seen >> at & 1) throw NotPlain{};
        seen |= 1u << at;
        v[at] = number().value();
      });
    }
    if (v[2] < 0 || v[3] < 0) throw NotPlain{};
    return Rect{v[0], v[1], v[2], v[3]};
  }

  std::string_view s_;
  std::size_t p_ = 0;
  int depth_ = 0;  // brackets open at the cursor
  std::string scratch_;
  std::optional<std::string>& parent_;
  std::vector<Record>& out_;
};

}  // namespace

std::unique_ptr<Layouts::Compiled> Layouts::compile_text(std::string_view text) {
  auto out = std::make_unique<Compiled>();
  // At most one record per "name" in the text.
  std::size_t names = 0;
  for (auto at = text.find("\"name\""); at != std::string_view::npos; at = text.find("\"name\"", at + 6)) ++names;
  out->records.reserve(names);
  try {
    TextCompiler(text, out->parent, out->records).layout();
  } catch (const NotPlain&) {
    return nullptr;
  }
  return out;
}

std::unique_ptr<Layouts::Compiled> Layouts::compile(const Json& layout, const std::string& source) const {
  if (!layout.is_object() || !layout.contains("objects") || !layout["objects"].is_array()) {
    engine_.log().warning("layout '" + source + "' is damaged: expected {\"objects\": [...]}");
    return nullptr;
  }
  auto out = std::make_unique<Compiled>();
  for (const auto& [key, value] : layout.items()) {
    if (key == "objects") continue;
    if (key == "parent" && value.is_string()) out->parent = value.get<std::string>();
    else out->notes.push_back(": ignored the key '" + key + "'");
  }
  Compiler compiler(out->records);
  for (const auto& object : layout["objects"]) compiler.object(object, -1, 0);
  return out;
}

}  // namespace engine
