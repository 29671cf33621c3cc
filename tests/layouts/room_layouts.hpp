#pragma once
// The room layouts of a level as files: every room, hidden-object scene and mini-game folder
// (`rm_*`, `ho_*`, `mg_*`) under assets/levels/<level>/, with the names of the objects it makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/value.hpp"

namespace layoutstest {

namespace fs = std::filesystem;

struct RoomLayout {
  std::string module;  // the folder's name: "rm_nearhouse"
  std::string file;    // relative to the asset tree
  engine::Json doc;
  std::vector<std::string> tops;  // the layout's top-level objects
  std::set<std::string> names;    // every object it makes
  // The names of an object and of everything under it.
  std::set<std::string> under(const std::string& top) const {
    std::set<std::string> out;
    for (const auto& o : doc["objects"])
      if (o.value("name", "") == top) Collect(o, out);
    return out;
  }
  static void Collect(const engine::Json& o, std::set<std::string>& out) {
    if (!o.is_object()) return;
    if (o.contains("name") && o["name"].is_string()) out.insert(o["name"].get<std::string>());
    if (o.contains("children") && o["children"].is_array())
      for (const auto& c : o["children"]) Collect(c, out);
  }
};

inline fs::path AssetTree() { return fs::path(engine::default_asset_root()); }

inline bool IsRoomFolder(const std::string& name) {
  return name.rfind("rm_", 0) == 0 || name.rfind("ho_", 0) == 0 || name.rfind("mg_", 0) == 0;
}

// The room layouts of "level1".."level4" or "menu" (the menu's secret room folders included).
inline std::vector<RoomLayout> RoomLayouts(const std::string& level) {
  std::vector<RoomLayout> out;
  const fs::path root = AssetTree() / "assets" / "levels" / level;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    const std::string folder = e.path().parent_path().filename().string();
    if (!IsRoomFolder(folder)) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    RoomLayout l;
    l.module = folder;
    l.file = fs::relative(e.path(), AssetTree()).string();
    l.doc = engine::Json::parse(text.str(), nullptr, false);
    EXPECT_TRUE(l.doc.is_object() && l.doc.contains("objects") && l.doc["objects"].is_array()) << l.file << " is no layout";
    if (!l.doc.is_object() || !l.doc.contains("objects") || !l.doc["objects"].is_array()) continue;
    for (const auto& o : l.doc["objects"]) {
      if (o.is_object() && o.contains("name") && o["name"].is_string()) l.tops.push_back(o["name"].get<std::string>());
      RoomLayout::Collect(o, l.names);
    }
    out.push_back(std::move(l));
  }
  EXPECT_FALSE(out.empty()) << "no room layouts under " << root;
  return out;
}

}  // namespace layoutstest
