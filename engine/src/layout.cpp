#include "engine/layout.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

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
  std::ifstream in(full, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    engine_.log().warning(std::string(what) + " '" + asset_path + "' cannot be read");
    return std::nullopt;
  }
  std::string why;
  Json doc = parse_json(text.str(), &why);
  if (doc.is_discarded()) {
    engine_.log().warning(std::string(what) + " '" + asset_path + "' is damaged: " + why);
    return std::nullopt;
  }
  return doc;
}

bool Layouts::load(const std::string& asset_path, const std::string& parent) {
  auto doc = read_json(asset_path, "layout");
  if (!doc) return false;
  return load_value(*doc, parent, asset_path);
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
  for (const auto& object : layout["objects"]) create(object, top, source, 0, pending);
  // Explicit parents named before they were created.
  Scene& scene = engine_.scene();
  for (const auto& p : pending) {
    if (scene.exists(p.parent)) scene.attach(p.object, p.parent);
    else log.missing_object("layout '" + source + "': parent of '" + p.object + "'", p.parent);
  }
  loaded_.push_back(source);
  return true;
}

void Layouts::create(const Json& o, const std::string& parent, const std::string& source, int depth,
                     std::vector<Pending>& pending) {
  Log& log = engine_.log();
  Scene& scene = engine_.scene();
  const std::string where = "layout '" + source + "'";
  if (depth > kMaxDepth) {
    log.warning(where + ": objects nested deeper than " + std::to_string(kMaxDepth) + " levels are ignored");
    return;
  }
  if (!o.is_object() || !o.contains("name") || !o["name"].is_string() || o["name"].get<std::string>().empty()) {
    log.warning(where + ": ignored an object without a name");
    return;
  }
  const std::string name = o["name"].get<std::string>();
  const std::string at = where + ", object '" + name + "'";

  auto children = [&] {
    if (!o.contains("children")) return;
    if (!o["children"].is_array()) {
      log.warning(at + ": 'children' is not a list");
      return;
    }
    for (const auto& child : o["children"]) create(child, name, source, depth + 1, pending);
  };

  if (scene.exists(name)) {
    log.warning(at + ": exists already and is left as it is");
    children();
    return;
  }

  Kind kind = Kind::Plain;
  if (o.contains("kind")) {
    const Json& k = o["kind"];
    auto parsed = k.is_string() ? kind_from_name(k.get<std::string>()) : std::nullopt;
    if (parsed) kind = *parsed;
    else log.warning(at + ": unknown kind " + k.dump() + ", made a plain object");
  }

  // Created detached and placed once its properties (z among them) are set.
  const ObjectId id = scene.create(name, kind, "");
  Object* obj = scene.get(id);
  if (!obj) return;
  auto bad = [&](const std::string& key, const Json& v) { log.warning(at + ": ignored " + key + " = " + v.dump()); };

  std::string explicit_parent;
  for (const auto& [key, v] : o.items()) {
    if (key == "name" || key == "kind" || key == "children") continue;
    if (auto p = prop_from_name(key)) {
      if (v.is_number()) obj->num[static_cast<std::size_t>(*p)] = v.get<double>();
      else bad(key, v);
    } else if (key == "visible" || key == "active" || key == "input") {
      if (!v.is_boolean() && !v.is_number()) {
        bad(key, v);
        continue;
      }
      const bool on = v.is_boolean() ? v.get<bool>() : v.get<double>() != 0;
      (key == "visible" ? obj->visible : key == "active" ? obj->active : obj->input) = on;
    } else if (key == "picture" || key == "text" || key == "frame_func") {
      if (!v.is_string()) {
        bad(key, v);
        continue;
      }
      (key == "picture" ? obj->picture : key == "text" ? obj->text : obj->frame_func) = v.get<std::string>();
    } else if (key == "text_params") {
      obj->text_params = v;
    } else if (key == "input_rect" || key == "crop_rect") {
      auto r = rect_value(v);
      if (!r) bad(key, v);
      else (key == "input_rect" ? obj->input_rect : obj->crop_rect) = *r;
    } else if (key == "frames") {
      if (!v.is_object()) {
        bad(key, v);
        continue;
      }
      Json frames = Json::object();
      for (const auto& [func, len] : v.items()) {
        if (positive_number(len)) frames[func] = len;
        else bad("frames." + func, len);
      }
      obj->data["frames"] = std::move(frames);
    } else if (key == "video_length" || key == "font_size") {
      if (positive_number(v)) obj->data[key] = v;
      else bad(key, v);
    } else if (key == "wrap_w") {
      if (v.is_number() && v.get<double>() >= 0) obj->data[key] = v;
      else bad(key, v);
    } else if (key == "size") {
      if (v.is_object() && v.contains("w") && v.contains("h") && v["w"].is_number() && v["h"].is_number() &&
          v["w"].get<double>() >= 0 && v["h"].get<double>() >= 0)
        obj->data["size"] = Json{{"w", v["w"]}, {"h", v["h"]}};
      else bad(key, v);
    } else if (key == "handlers") {
      if (!v.is_object()) {
        bad(key, v);
        continue;
      }
      for (const auto& [event, call] : v.items()) {
        if (!known_event(event)) log.warning(at + ": ignored the handler of an unknown event '" + event + "'");
        else if (!call.is_string() || !parse_text_call(call.get<std::string>()))
          log.warning(at + ": ignored the " + event + " handler " + call.dump() + ": not module.function(literals)");
        else obj->handlers[event] = Handler{call.get<std::string>(), {}};
      }
    } else if (key == "parent") {
      if (v.is_string() && !v.get<std::string>().empty()) explicit_parent = v.get<std::string>();
      else bad(key, v);
    } else {
      log.warning(at + ": ignored the unknown key '" + key + "'");
    }
  }

  std::string target = parent;
  if (!explicit_parent.empty()) {
    if (scene.exists(explicit_parent)) target = explicit_parent;
    else pending.push_back({name, explicit_parent});
  }
  if (!target.empty()) scene.attach(name, target);
  children();
}

}  // namespace engine
