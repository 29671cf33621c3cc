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
constexpr const char* kEvents[] = {on::Down, on::Up, on::Enter, on::Leave, on::DragStart, on::Drag, on::Drop};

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

struct Layouts::Pending {
  std::string object;
  std::string parent;
};

Layouts::Layouts(Engine& engine) : engine_(engine) {}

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
  const Json* doc = parsed(asset_path);
  if (!doc) return false;
  return load_value(*doc, parent, asset_path);
}

const Json* Layouts::parsed(const std::string& asset_path) {
  const std::string full = resolve(asset_path);
  if (full.empty()) return nullptr;
  if (auto it = cache_.find(full); it != cache_.end()) return &it->second;
  auto doc = read_json(asset_path, "layout");
  if (!doc) return nullptr;  // missing or damaged files are tried again next time
  return &cache_.emplace(full, std::move(*doc)).first->second;
}

bool Layouts::load_value(const Json& layout, const std::string& parent, const std::string& source) {
  Log& log = engine_.log();
  if (!layout.is_object() || !layout.contains("objects") || !layout["objects"].is_array()) {
    log.warning("layout '" + source + "' is damaged: expected {\"objects\": [...]}");
    return false;
  }
  std::string top = parent;
  for (const auto& [key, value] : layout.items()) {
    if (key == "objects") continue;
    if (key == "parent" && value.is_string()) {
      top = value.get<std::string>();
    } else {
      log.warning("layout '" + source + "': ignored the key '" + key + "'");
    }
  }
  if (!top.empty() && !engine_.scene().exists(top)) {
    log.missing_object("layout '" + source + "' (parent)", top);
    return false;
  }
  std::vector<Pending> pending;
  const ObjectId top_id = top.empty() ? kNoObject : engine_.scene().find(top);
  for (const auto& object : layout["objects"]) create(object, top_id, source, 0, pending);
  // Explicit parents named before they were created.
  Scene& scene = engine_.scene();
  for (const auto& p : pending) {
    if (scene.exists(p.parent)) scene.attach(p.object, p.parent);
    else log.missing_object("layout '" + source + "': parent of '" + p.object + "'", p.parent);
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

void Layouts::create(const Json& o, ObjectId parent, const std::string& source, int depth,
                     std::vector<Pending>& pending) {
  Log& log = engine_.log();
  Scene& scene = engine_.scene();
  // Messages are built only when a warning is due.
  auto where = [&source] { return "layout '" + source + "'"; };
  if (depth > kMaxDepth) {
    log.warning(where() + ": objects nested deeper than " + std::to_string(kMaxDepth) + " levels are ignored");
    return;
  }
  const auto name_it = o.is_object() ? o.find("name") : o.end();
  if (!o.is_object() || name_it == o.end() || !name_it->is_string() || name_it->get_ref<const std::string&>().empty()) {
    log.warning(where() + ": ignored an object without a name");
    return;
  }
  const std::string& name = name_it->get_ref<const std::string&>();
  auto at = [&] { return where() + ", object '" + name + "'"; };

  const auto children_it = o.find("children");
  auto children = [&](ObjectId self) {
    if (children_it == o.end()) return;
    if (!children_it->is_array()) {
      log.warning(at() + ": 'children' is not a list");
      return;
    }
    for (const auto& child : *children_it) create(child, self, source, depth + 1, pending);
  };

  if (const ObjectId existing = scene.find(name); existing != kNoObject) {
    log.warning(at() + ": exists already and is left as it is");
    children(existing);
    return;
  }

  Kind kind = Kind::Plain;
  if (const auto k = o.find("kind"); k != o.end()) {
    auto parsed = k->is_string() ? kind_from_name(k->get_ref<const std::string&>()) : std::nullopt;
    if (parsed) kind = *parsed;
    else log.warning(at() + ": unknown kind " + k->dump() + ", made a plain object");
  }

  // Created detached and placed once its properties (z among them) are set.
  const ObjectId id = scene.create(name, kind, "");
  Object* obj = scene.get(id);
  if (!obj) return;
  auto bad = [&](std::string_view key, const Json& v) {
    log.warning(at() + ": ignored " + std::string(key) + " = " + v.dump());
  };

  std::string explicit_parent;
  for (auto it = o.begin(); it != o.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    const KeyInfo* info = key_info(key);
    if (!info) {
      log.warning(at() + ": ignored the unknown key '" + key + "'");
      continue;
    }
    switch (info->field) {
      case Field::Name:
      case Field::Kind:
      case Field::Children:
        break;
      case Field::Number:
        if (v.is_number()) obj->num[static_cast<std::size_t>(info->index)] = v.get<double>();
        else bad(key, v);
        break;
      case Field::Flag: {
        if (!v.is_boolean() && !v.is_number()) {
          bad(key, v);
          break;
        }
        const bool on = v.is_boolean() ? v.get<bool>() : v.get<double>() != 0;
        (info->index == 0 ? obj->visible : info->index == 1 ? obj->active : obj->input) = on;
        break;
      }
      case Field::Text:
        if (!v.is_string()) {
          bad(key, v);
          break;
        }
        (info->index == 0 ? obj->picture : info->index == 1 ? obj->text : obj->frame_func) =
            v.get_ref<const std::string&>();
        break;
      case Field::TextParams:
        obj->text_params = v;
        break;
      case Field::Rect: {
        auto r = rect_value(v);
        if (!r) bad(key, v);
        else (info->index == 0 ? obj->input_rect : obj->crop_rect) = *r;
        break;
      }
      case Field::Frames: {
        if (!v.is_object()) {
          bad(key, v);
          break;
        }
        Json frames = Json::object();
        for (const auto& [func, len] : v.items()) {
          if (positive_number(len)) frames[func] = len;
          else bad("frames." + func, len);
        }
        obj->data["frames"] = std::move(frames);
        break;
      }
      case Field::PositiveData:
        if (positive_number(v)) obj->data[key] = v;
        else bad(key, v);
        break;
      case Field::WrapW:
        if (v.is_number() && v.get<double>() >= 0) obj->data[key] = v;
        else bad(key, v);
        break;
      case Field::Size:
        if (v.is_object() && v.contains("w") && v.contains("h") && v["w"].is_number() && v["h"].is_number() &&
            v["w"].get<double>() >= 0 && v["h"].get<double>() >= 0)
        {
          Json& size = obj->data["size"];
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
          if (!known_event(event)) log.warning(at() + ": ignored the handler of an unknown event '" + event + "'");
          else if (!call.is_string() || !parse_text_call(call.get_ref<const std::string&>()))
            log.warning(at() + ": ignored the " + event + " handler " + call.dump() + ": not module.function(literals)");
          else obj->handlers[event] = Handler{call.get<std::string>(), {}};
        }
        break;
      case Field::Parent:
        if (v.is_string() && !v.get_ref<const std::string&>().empty()) explicit_parent = v.get<std::string>();
        else bad(key, v);
        break;
    }
  }

  ObjectId target = parent;
  if (!explicit_parent.empty()) {
    if (const ObjectId p = scene.find(explicit_parent); p != kNoObject) target = p;
    else pending.push_back({name, explicit_parent});
  }
  if (target != kNoObject) scene.attach(id, target);
  children(id);
}

}  // namespace engine
