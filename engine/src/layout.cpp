#include "engine/layout.hpp"

#include <filesystem>
#include <fstream>
#include <string_view>
#include <unordered_map>

#include "engine/engine.hpp"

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
  if (r.w < 0 || r.h < 0) return std::nullopt;
  return r;
}

bool positive_number(const Json& v) { return v.is_number() && v.get<double>() > 0; }

// The whole file in one read.
bool read_file(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(out.data(), size));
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
Layouts::~Layouts() = default;

std::string Layouts::resolve(const std::string& asset_path) const {
  if (!inside_root(asset_path)) {
    engine_.log().warning("refused the asset path '" + asset_path + "': it must be relative to the asset root, without '..'");
    return "";
  }
  std::error_code ec;
  for (const auto& root : engine_.options().extra_asset_roots) {
    const fs::path candidate = (fs::path(root) / asset_path).lexically_normal();
    if (fs::exists(candidate, ec)) return candidate.string();
  }
  return (fs::path(engine_.options().asset_root) / asset_path).lexically_normal().string();
}

bool Layouts::asset_exists(const std::string& asset_path) const {
  if (by_asset_.count(asset_path)) return true;  // a kept layout stays for the run
  const std::string full = resolve(asset_path);
  if (full.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(full, ec);
}

std::optional<Json> Layouts::read_json(const std::string& asset_path, const char* what) const {
  const std::string full = resolve(asset_path);
  if (full.empty()) return std::nullopt;
  std::error_code ec;
  if (!fs::is_regular_file(full, ec)) {
    engine_.log().warning(std::string(what) + " '" + asset_path + "' is missing");
    return std::nullopt;
  }
  std::string text;
  if (!read_file(full, text)) {
    engine_.log().warning(std::string(what) + " '" + asset_path + "' cannot be read");
    return std::nullopt;
  }
  std::string why;
  Json doc = parse_json(text, &why);
  if (doc.is_discarded()) {
    engine_.log().warning(std::string(what) + " '" + asset_path + "' is damaged: " + why);
    return std::nullopt;
  }
  return doc;
}

bool Layouts::load(const std::string& asset_path, const std::string& parent) {
  const Compiled* layout = compiled(asset_path);
  if (!layout) return false;
  return instantiate(*layout, parent, asset_path);
}

const Layouts::Compiled* Layouts::compiled(const std::string& asset_path) {
  if (auto it = by_asset_.find(asset_path); it != by_asset_.end()) return it->second;
  const std::string full = resolve(asset_path);
  if (full.empty()) return nullptr;
  auto it = cache_.find(full);
  if (it == cache_.end()) {
    auto doc = read_json(asset_path, "layout");
    if (!doc) return nullptr;  // missing or damaged files are tried again next time
    auto layout = compile(*doc, asset_path);
    if (!layout) return nullptr;
    it = cache_.emplace(full, std::move(layout)).first;
  }
  by_asset_.emplace(asset_path, it->second.get());
  return it->second.get();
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
  loaded_.push_back(source);
  return true;
}

namespace {

// What a layout key sets; each key is looked up once.
enum class Field { Name, Kind, Children, Number, Flag, Text, TextParams, Rect, Frames, PositiveData, WrapW, Size, Handlers, Parent };
struct KeyInfo {
  Field field;
  int index = 0;  // the property, flag, text or rectangle among its kind
};

const KeyInfo* key_info(std::string_view key) {
  static const std::unordered_map<std::string_view, KeyInfo> keys = [] {
    std::unordered_map<std::string_view, KeyInfo> m{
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
        {"parent", {Field::Parent}},
    };
    for (std::size_t i = 0; i < kNumericProps; ++i)
      m.emplace(prop_name(static_cast<Prop>(i)), KeyInfo{Field::Number, static_cast<int>(i)});
    return m;
  }();
  auto it = keys.find(key);
  return it == keys.end() ? nullptr : &it->second;
}

}  // namespace

namespace {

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
    auto warn = [&](std::string text) { r.notes.push_back(at + text); };
    auto bad = [&](std::string_view key, const Json& v) { warn(": ignored " + std::string(key) + " = " + v.dump()); };
    Object& obj = r.proto;
    if (const auto k = o.find("kind"); k != o.end()) {
      auto parsed = k->is_string() ? kind_from_name(k->get_ref<const std::string&>()) : std::nullopt;
      if (parsed) obj.kind = *parsed;
      else warn(": unknown kind " + k->dump() + ", made a plain object");
    }
    for (auto it = o.begin(); it != o.end(); ++it) {
      const std::string& key = it.key();
      const Json& v = it.value();
      const KeyInfo* info = key_info(key);
      if (!info) {
        warn(": ignored the unknown key '" + key + "'");
        continue;
      }
      switch (info->field) {
        case Field::Name:
        case Field::Kind:
        case Field::Children:
          break;
        case Field::Number:
          if (v.is_number()) obj.num[static_cast<std::size_t>(info->index)] = v.get<double>();
          else bad(key, v);
          break;
        case Field::Flag: {
          if (!v.is_boolean() && !v.is_number()) {
            bad(key, v);
            break;
          }
          const bool on = v.is_boolean() ? v.get<bool>() : v.get<double>() != 0;
          (info->index == 0 ? obj.visible : info->index == 1 ? obj.active : obj.input) = on;
          break;
        }
        case Field::Text:
          if (!v.is_string()) {
            bad(key, v);
            break;
          }
          (info->index == 0 ? obj.picture : info->index == 1 ? obj.text : obj.frame_func) =
              v.get_ref<const std::string&>();
          break;
        case Field::TextParams:
          obj.text_params = v;
          break;
        case Field::Rect: {
          auto rect = rect_value(v);
          if (!rect) bad(key, v);
          else (info->index == 0 ? obj.input_rect : obj.crop_rect) = *rect;
          break;
        }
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
          {
            Json& size = obj.data["size"];
            size["w"] = v["w"];
            size["h"] = v["h"];
          }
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
  }

  std::vector<Record>& out_;
};

}  // namespace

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
