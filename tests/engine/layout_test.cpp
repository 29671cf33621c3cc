// Layouts: nested objects with their properties, handlers as text calls, frame and video
// lengths; existing objects, damaged or missing files and escaping paths.
#include "engine/layout.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/media.hpp"
#include "harness/harness.hpp"

namespace layout_test {
namespace {

using engine::Engine;
using engine::Json;
using engine::Rect;
using engine::Scene;

Json layout_of(const std::vector<Json>& objects) {
  Json list = Json::array();
  for (const auto& o : objects) list.push_back(o);
  return Json{{"objects", list}};
}

struct LayoutTest : ::testing::Test {
  static engine::EngineOptions fixtures() {
    engine::EngineOptions o;
    o.asset_root = harness::fixtures_dir();
    return o;
  }
  Engine E{fixtures()};
  Scene& scene = E.scene();
  engine::Layouts& layouts = E.layouts();

  const engine::Object& obj(const std::string& name) {
    const engine::Object* o = scene.get(scene.find(name));
    EXPECT_NE(o, nullptr) << name;
    static const engine::Object none;
    return o ? *o : none;
  }
};

TEST_F(LayoutTest, NestedObjectsWithPropertiesHandlersAndLengths) {
  ASSERT_TRUE(layouts.load("layouts/room.json", Scene::kLevelLayer));
  EXPECT_EQ(E.log().warnings(), 0);
  EXPECT_EQ(layouts.loaded(), (std::vector<std::string>{"layouts/room.json"}));

  // Parents by nesting and by name (a name that comes later in the file), children by z.
  EXPECT_EQ(scene.parent_of("rm_test"), Scene::kLevelLayer);
  EXPECT_EQ(scene.parent_of("txt_test_cat"), "anm_test_cat");
  EXPECT_EQ(scene.parent_of("vid_test_intro"), "obj_test_shelf");
  EXPECT_EQ(scene.children("rm_test"), (std::vector<std::string>{"anm_test_cat", "spr_test_lamp", "obj_test_door"}));

  const auto& room = obj("rm_test");
  EXPECT_EQ(room.kind, engine::Kind::Picture);
  EXPECT_EQ(room.picture, "assets/test/rm_test");
  EXPECT_EQ(room.data["size"], (Json{{"w", 1024}, {"h", 768}}));
  EXPECT_EQ(scene.field_position("obj_test_door"), (engine::Point{212, 424}));

  const auto& door = obj("obj_test_door");
  ASSERT_TRUE(door.input_rect.has_value());
  EXPECT_EQ(*door.input_rect, (Rect{-50, -100, 100, 200}));
  ASSERT_EQ(door.handlers.size(), 2u);
  EXPECT_EQ(door.handlers.at(engine::on::Down).call, "rm_test.clk_door()");
  EXPECT_EQ(door.handlers.at(engine::on::Drop).call, "rm_test.use_key(\"inv_key\", 2)");
  EXPECT_FALSE(door.handlers.at(engine::on::Down).fn);

  const auto& lamp = obj("spr_test_lamp");
  EXPECT_FALSE(lamp.visible);
  EXPECT_DOUBLE_EQ(scene.num(scene.find("spr_test_lamp"), engine::Prop::Alpha), 0);
  EXPECT_EQ(lamp.crop_rect, (Rect{0, 0, 30, 60}));

  const auto& cat = obj("anm_test_cat");
  EXPECT_EQ(cat.kind, engine::Kind::FrameAnim);
  EXPECT_EQ(cat.frame_func, "func_idle");
  EXPECT_EQ(cat.data["frames"], (Json{{"func_idle", 1.5}, {"func_jump", 0.75}, {"func_walk", {{"length", 2}, {"count", 25}}}}));
  EXPECT_EQ(E.anim().frame_count("anm_test_cat", "func_walk"), 25);
  EXPECT_FALSE(obj("txt_test_cat").input);
  EXPECT_EQ(obj("txt_test_cat").text, "str_test_cat");

  EXPECT_EQ(obj("vid_test_intro").data["video_length"], 12);
  EXPECT_DOUBLE_EQ(E.video().length("vid_test_intro"), 12);
}

TEST_F(LayoutTest, ObjectsThatExistAreLeftAsTheyAre) {
  ASSERT_TRUE(layouts.load("layouts/room.json", Scene::kLevelLayer));
  scene.set_prop("obj_test_door", "x", 5);
  scene.remove("spr_test_lamp");
  const std::size_t size = scene.size();

  ASSERT_TRUE(layouts.load("layouts/room.json", Scene::kLevelLayer));
  EXPECT_DOUBLE_EQ(scene.num(scene.find("obj_test_door"), engine::Prop::X), 5);
  EXPECT_EQ(scene.size(), size + 1);  // only the removed lamp comes back, under its old parent
  EXPECT_EQ(scene.parent_of("spr_test_lamp"), "rm_test");
  EXPECT_EQ(E.log().warnings(), 6);  // one per object that existed
  EXPECT_EQ(E.log().missing_object_warnings(), 0);
}

TEST_F(LayoutTest, BadEntriesAreSkippedWithAWarning) {
  struct Case {
    const char* name;
    Json object;
    bool created;
  };
  const Case cases[] = {
      {"unknown key", {{"name", "a1"}, {"colour", "red"}}, true},
      {"number as text", {{"name", "a2"}, {"x", "12"}}, true},
      {"flag as text", {{"name", "a3"}, {"visible", "no"}}, true},
      {"short rect", {{"name", "a4"}, {"input_rect", {1, 2, 3}}}, true},
      {"negative rect", {{"name", "a5"}, {"crop_rect", {0, 0, -1, 5}}}, true},
      {"bad frame length", {{"name", "a6"}, {"frames", {{"func_idle", 0}}}}, true},
      {"bad frame count", {{"name", "a14"}, {"frames", {{"func_fold", {{"length", 2}, {"count", 0}}}}}}, true},
      {"bad video length", {{"name", "a7"}, {"video_length", -3}}, true},
      {"bad size", {{"name", "a8"}, {"size", {{"w", 10}}}}, true},
      {"unknown event", {{"name", "a9"}, {"handlers", {{"click", "m.f()"}}}}, true},
      {"handler not a call", {{"name", "a10"}, {"handlers", {{"down", "rm_x.clk(); os.exit()"}}}}, true},
      {"handler not text", {{"name", "a11"}, {"handlers", {{"down", 5}}}}, true},
      {"unknown kind", {{"name", "a12"}, {"kind", "sprite"}}, true},
      {"children not a list", {{"name", "a13"}, {"children", {{"name", "a13b"}}}}, true},
      {"no name", {{"x", 1}}, false},
      {"empty name", {{"name", ""}}, false},
      {"not an object", Json::array({1, 2}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int warnings = E.log().warnings();
    const std::size_t size = scene.size();
    ASSERT_TRUE(layouts.load_value(layout_of({c.object}), Scene::kLevelLayer, "test"));
    EXPECT_EQ(E.log().warnings(), warnings + 1);
    EXPECT_EQ(scene.size(), size + (c.created ? 1 : 0));
  }
  // What was refused kept its default.
  EXPECT_DOUBLE_EQ(scene.num(scene.find("a2"), engine::Prop::X), 0);
  EXPECT_TRUE(obj("a3").visible);
  EXPECT_FALSE(obj("a4").input_rect.has_value());
  EXPECT_TRUE(obj("a6").data["frames"].empty());
  EXPECT_EQ(obj("a14").data["frames"], (Json{{"func_fold", {{"length", 2}}}}));
  EXPECT_TRUE(obj("a10").handlers.empty());
  EXPECT_EQ(obj("a12").kind, engine::Kind::Plain);
}

TEST_F(LayoutTest, DamagedMissingOrMisshapenFilesCreateNothing) {
  struct Case {
    const char* path;
    const char* warning;
  };
  const Case cases[] = {
      {"layouts/damaged.json", "damaged"},
      {"layouts/missing.json", "missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const int warnings = E.log().warnings();
    EXPECT_FALSE(layouts.load(c.path, Scene::kLevelLayer));
    EXPECT_EQ(E.log().warnings(), warnings + 1);
    EXPECT_TRUE(E.log().contains(c.warning));
  }
  for (const Json& shape : {Json::array(), Json{{"objects", 5}}, Json{{"items", Json::array()}}, Json("text")}) {
    SCOPED_TRACE(shape.dump());
    const int warnings = E.log().warnings();
    EXPECT_FALSE(layouts.load_value(shape, Scene::kLevelLayer, "test"));
    EXPECT_EQ(E.log().warnings(), warnings + 1);
  }
  EXPECT_FALSE(scene.exists("obj_half_written"));
  EXPECT_TRUE(layouts.loaded().empty());
  EXPECT_TRUE(scene.children(Scene::kLevelLayer).empty());
}

TEST_F(LayoutTest, PathsThatLeaveTheAssetRootAreRefused) {
  for (const std::string& path : {std::string("../fixtures/layouts/room.json"),
                                  std::string("layouts/../../fixtures/layouts/room.json"), std::string("/etc/passwd"),
                                  harness::fixture("layouts/room.json"), std::string()}) {
    SCOPED_TRACE(path);
    int warnings = E.log().warnings();
    EXPECT_FALSE(layouts.asset_exists(path));
    EXPECT_EQ(layouts.resolve(path), "");
    EXPECT_FALSE(layouts.load(path, Scene::kLevelLayer));
    EXPECT_GT(E.log().warnings(), warnings);
    EXPECT_FALSE(scene.exists("rm_test"));
  }
  EXPECT_TRUE(layouts.asset_exists("layouts/room.json"));
  EXPECT_TRUE(layouts.asset_exists("./layouts/room.json"));
  EXPECT_FALSE(layouts.asset_exists("layouts"));  // a folder is not an asset
}

// A module's own layout is optional: a missing file loads nothing and is no warning, a damaged or
// refused one still warns, and a present one loads as `load` does.
TEST_F(LayoutTest, LoadIfPresentIsQuietOnlyForAMissingFile) {
  struct Case {
    std::string path;
    bool loads;
    bool warns;
  };
  for (const Case& c : {Case{"layouts/no_such_layout.json", false, false}, Case{"layouts", false, false},
                        Case{"layouts/damaged.json", false, true}, Case{"../fixtures/layouts/room.json", false, true},
                        Case{"layouts/room.json", true, false}}) {
    SCOPED_TRACE(c.path);
    const int warnings = E.log().warnings();
    EXPECT_EQ(layouts.load_if_present(c.path, Scene::kLevelLayer), c.loads);
    EXPECT_EQ(E.log().warnings() > warnings, c.warns);
    EXPECT_EQ(scene.exists("rm_test"), c.loads);
  }
}

TEST_F(LayoutTest, ParentsFromTheCallerTheFileOrNowhere) {
  // The file names its own parent.
  ASSERT_TRUE(layouts.load("layouts/other_parent.json", Scene::kLevelLayer));
  EXPECT_EQ(scene.parent_of("int_test_panel"), Scene::kInterfaceLayer);

  // A parent that does not exist: nothing is created, and the run counts a missing object.
  const int missing = E.log().missing_object_warnings();
  EXPECT_FALSE(layouts.load("layouts/room.json", "obj_nowhere"));
  EXPECT_EQ(E.log().missing_object_warnings(), missing + 1);
  EXPECT_FALSE(scene.exists("rm_test"));

  // No parent: detached objects.
  ASSERT_TRUE(layouts.load_value(layout_of({Json{{"name", "obj_loose"}}}), "", "test"));
  EXPECT_TRUE(scene.exists("obj_loose"));
  EXPECT_FALSE(scene.attached("obj_loose"));

  // An explicit parent that never appears: the object stays where it was nested.
  Json guest{{"name", "obj_guest"}, {"parent", "obj_ghost"}};
  Json host{{"name", "obj_host"}, {"children", Json::array()}};
  host["children"].push_back(guest);
  ASSERT_TRUE(layouts.load_value(layout_of({host}), Scene::kLevelLayer, "test"));
  EXPECT_EQ(scene.parent_of("obj_guest"), "obj_host");
  EXPECT_EQ(E.log().missing_object_warnings(), missing + 2);
}

// A layout file is read once per run: later loads build from what was parsed, even when the
// file changed since; a file that could not be read or parsed is tried again.
TEST(LayoutCache, FilesAreParsedOnceAndFailuresAreTriedAgain) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("layout_cache-" + std::to_string(std::random_device{}()));
  fs::create_directories(root / "rooms");
  auto write = [&](const char* file, const std::string& text) { std::ofstream(root / "rooms" / file) << text; };
  engine::EngineOptions o;
  o.asset_root = root.string();
  Engine E(o);
  auto& layouts = E.layouts();

  write("a.json", R"({"objects": [{"name": "a1", "x": 5, "children": [{"name": "a2"}]}]})");
  ASSERT_TRUE(layouts.load("rooms/a.json", Scene::kLevelLayer));
  write("a.json", R"({"objects": [{"name": "changed"}]})");
  E.scene().clear();
  ASSERT_TRUE(layouts.load("rooms/a.json", Scene::kLevelLayer));
  EXPECT_DOUBLE_EQ(E.scene().num(E.scene().find("a1"), engine::Prop::X), 5);
  EXPECT_EQ(E.scene().parent_of("a2"), "a1");
  EXPECT_FALSE(E.scene().exists("changed"));
  EXPECT_EQ(layouts.cached(), 1u);

  write("b.json", R"({"objects": [{"name": "b1"})");
  EXPECT_FALSE(layouts.load("rooms/b.json", Scene::kLevelLayer));
  EXPECT_FALSE(layouts.load("rooms/missing.json", Scene::kLevelLayer));
  EXPECT_EQ(layouts.cached(), 1u);
  write("b.json", R"({"objects": [{"name": "b1"}]})");
  EXPECT_TRUE(layouts.load("rooms/b.json", Scene::kLevelLayer));
  EXPECT_TRUE(E.scene().exists("b1"));
  EXPECT_EQ(layouts.cached(), 2u);
  std::error_code ec;
  fs::remove_all(root, ec);
}

// A cached layout still warns at every load about what it skips, and about objects that exist.
TEST(LayoutCache, WarningsFireAtEveryLoadOfACachedFile) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("layout_warn-" + std::to_string(std::random_device{}()));
  fs::create_directories(root / "rooms");
  std::ofstream(root / "rooms" / "w.json")
      << R"({"objects": [{"name": "w1", "x": "12", "colour": "red"}, {"x": 1}, {"name": "w2", "parent": "w_later"}],)"
      << R"( "extra": 1})";
  engine::EngineOptions o;
  o.asset_root = root.string();
  Engine E(o);
  // 1 top-level key, 2 on w1, 1 unnamed object, 1 missing explicit parent.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const int warnings = E.log().warnings();
    ASSERT_TRUE(E.layouts().load("rooms/w.json", Scene::kLevelLayer));
    EXPECT_EQ(E.log().warnings(), warnings + 5);
    EXPECT_DOUBLE_EQ(E.scene().num(E.scene().find("w1"), engine::Prop::X), 0);
    EXPECT_TRUE(E.scene().exists("w2"));
    // Loaded over itself: each object is reported as existing, nothing else is created.
    const int before = E.log().warnings();
    const std::size_t size = E.scene().size();
    ASSERT_TRUE(E.layouts().load("rooms/w.json", Scene::kLevelLayer));
    EXPECT_EQ(E.log().warnings(), before + 1 + 2 + 1);  // the key, w1 and w2 existing, the unnamed one
    EXPECT_EQ(E.scene().size(), size);
    E.scene().clear();
  }
  std::error_code ec;
  fs::remove_all(root, ec);
}

// Removed objects' slots are reused: an object made in one has only its own properties.
TEST_F(LayoutTest, ReusedSlotsCarryNothingOver) {
  const Json full = layout_of({{{"name", "p1"}, {"kind", "text"}, {"text", "str_a"}, {"picture", "pic"},
                                {"frame_func", "idle"}, {"text_params", {{"n", 1}}}, {"input_rect", {0, 0, 5, 5}},
                                {"size", {{"w", 4}, {"h", 3}}}, {"font_size", 20},
                                {"handlers", {{"down", "m.f()"}}}, {"visible", false}, {"x", 7}}});
  ASSERT_TRUE(layouts.load_value(full, Scene::kLevelLayer, "full"));
  E.scene().clear();
  // Another name takes the slot, from a layout and by a plain create.
  ASSERT_TRUE(layouts.load_value(layout_of({{{"name", "q1"}, {"y", 2}}}), Scene::kLevelLayer, "bare"));
  for (const char* name : {"q1", "q2"}) {
    SCOPED_TRACE(name);
    if (std::string(name) == "q2") {
      E.scene().clear();
      ASSERT_NE(scene.create("q2"), engine::kNoObject);
    }
    const engine::Object& o = obj(name);
    EXPECT_EQ(o.kind, engine::Kind::Plain);
    EXPECT_TRUE(o.text.empty());
    EXPECT_TRUE(o.picture.empty());
    EXPECT_TRUE(o.frame_func.empty());
    EXPECT_TRUE(o.text_params.is_null());
    EXPECT_FALSE(o.input_rect.has_value());
    EXPECT_EQ(o.data, Json::object());
    EXPECT_TRUE(o.handlers.empty());
    EXPECT_TRUE(o.visible);
    EXPECT_DOUBLE_EQ(scene.num(scene.find(name), engine::Prop::X), 0);
  }
  // The same name made again from the layout has all of it back.
  E.scene().clear();
  ASSERT_TRUE(layouts.load_value(full, Scene::kLevelLayer, "full"));
  EXPECT_EQ(obj("p1").text, "str_a");
  EXPECT_EQ(obj("p1").data["size"], (Json{{"w", 4}, {"h", 3}}));
  EXPECT_EQ(obj("p1").handlers.at(engine::on::Down).call, "m.f()");
  EXPECT_FALSE(obj("p1").visible);
}

// A handler written in game code goes with its object: what it holds is released.
TEST_F(LayoutTest, RemovedObjectsReleaseTheirCodeHandlers) {
  auto held = std::make_shared<int>(1);
  ASSERT_NE(scene.create("h1"), engine::kNoObject);
  scene.set_handler("h1", engine::on::Down, engine::Handler{"", [held](const engine::InputEvent&) {}});
  EXPECT_EQ(held.use_count(), 2);
  scene.remove("h1");
  EXPECT_EQ(held.use_count(), 1);
}

// Everything an object holds, its layout data, handlers and children included, as text (so that
// 1 and 1.0 differ).
std::string describe(const Scene& scene, engine::ObjectId id) {
  const engine::Object* o = scene.get(id);
  Json d = *scene.get_all(o->name);
  d["name"] = o->name;
  d["data"] = o->data;
  for (const auto& [event, h] : o->handlers) d["handlers"][event] = h.call;
  d["children"] = scene.children(o->name);
  return d.dump();
}

// What a load did: its answer, the log lines it wrote and every object of the scene by id.
struct Outcome {
  bool loaded = false;
  std::vector<std::string> lines;
  std::vector<std::string> objects;
};

Outcome outcome_of(Engine& E, const std::function<bool()>& load) {
  const std::size_t before = E.log().lines().size();
  Outcome out;
  out.loaded = load();
  out.lines.assign(E.log().lines().begin() + static_cast<std::ptrdiff_t>(before), E.log().lines().end());
  for (engine::ObjectId id = 1; id < 1000; ++id)
    if (E.scene().get(id)) out.objects.push_back(describe(E.scene(), id));
  return out;
}

// A layout file loads as its parsed value does, whether its text is plain or not: the same
// objects with the same properties, layout data and handlers, the same warnings; text that is
// not JSON is reported as damaged with the parser's reason.
TEST(LayoutText, FilesLoadAsTheirParsedValue) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("layout_text-" + std::to_string(std::random_device{}()));
  fs::create_directories(root);
  const std::string deep_value = std::string(300, '[') + std::string(300, ']');
  // Objects nested past the 64 levels a layout takes.
  std::string deep_objects;
  for (int i = 0; i < 70; ++i) deep_objects += R"({"name": "d)" + std::to_string(i) + R"(", "children": [)";
  for (int i = 0; i < 70; ++i) deep_objects += "]}";
  deep_objects = R"({"objects": [)" + deep_objects + "]}";

  std::vector<std::string> texts = {
      // Plain: every key and value is taken.
      R"j({"objects": [{"name": "rm_a", "kind": "picture", "picture": "assets/a/rm_a", "x": 512, "y": -384.5,
          "z": 1e2, "angle": -0, "scale_x": 1.25E-1, "scale_y": 18446744073709551615, "alpha": -9223372036854775808,
          "r": 18446744073709551616, "g": 0.1, "b": 1, "frame": 3,
          "visible": false, "active": 0, "input": 2.5, "text": "str_a", "frame_func": "func_idle",
          "text_params": {"n": [1, -2, 3.5, "x", null, true, false, {}, [], 18446744073709551616, -0, 1E+2]},
          "input_rect": [-20, -20.5, 40, 40], "crop_rect": {"x": 1, "w": 2, "h": 3, "other": [1, {"x": "t"}]},
          "frames": {"func_idle": 1.5, "func_walk": {"length": 2, "count": 25}, "func_fold": {"count": 3.7}},
          "video_length": 12, "video_frames": 300, "font_size": 20.5, "wrap_w": 0, "size": {"w": 10, "h": 5.5, "d": 1},
          "handlers": {"down": "rm_a.clk_door()", "drop": "rm_a.use(\"inv_key\", 2)"},
          "children": [{"name": "spr_a", "parent": "obj_later", "children": []}, {"name": "obj_later"}]}]})j",
      " \r\n\t{\"parent\": \"interface\", \"objects\": [{\"name\": \"int_a\"}, {\"name\": \"int_b\", \"crop_rect\": {}}]} \n",
      R"j({"parent": "", "objects": [{"name": "obj_loose"}]})j",
      R"j({"objects": []})j",
      // Escapes and UTF-8 decoded as the parser decodes them.
      R"j({"objects": [{"name": "obj_\u0041\t\"q\"\\\/\b\f\n\r", "text": "caf\u00e9 \ud83d\ude00 \u20AC \u0000 é€😀"}]})j",
      R"j({"objects": [{"n\u0061me": "obj_key_escaped", "text_params": {"\u00e9": "\u00e9"}}]})j",
      // Warnings: the values are skipped, the objects still made.
      R"j({"objects": [{"name": "a1", "colour": "red", "x": "12", "visible": "no"}], "extra": 1})j",
      R"j({"objects": [{"name": "a2", "x": 1, "x": 2}]})j",
      R"j({"objects": [{"name": "a3", "text_params": {"k": 1, "k": 2}}]})j",
      R"j({"objects": [{"name": "a4", "handlers": {"down": "m.f()", "down": "m.g()"}}]})j",
      R"j({"objects": [{"name": "a5", "frames": {"f": 1, "f": {"count": 2}}}]})j",
      R"j({"objects": [{"name": "a6", "size": {"w": -1, "h": 2}}, {"name": "a7", "size": {"w": 1}}]})j",
      R"j({"objects": [{"name": "a8", "input_rect": [1, 2, 3]}, {"name": "a9", "crop_rect": {"x": 1, "w": -2}}]})j",
      R"j({"objects": [{"name": "a10", "frames": {"f": 0, "g": {"length": 1, "count": 0, "speed": 2}}}]})j",
      R"j({"objects": [{"name": "a11", "handlers": {"down": "not a call(", "click": "m.f()", "up": 5}}]})j",
      R"j({"objects": [{"name": "a12", "kind": "sprite", "video_length": -1, "wrap_w": -5, "parent": ""}]})j",
      R"j({"objects": [{"name": "a13", "children": {"name": "a14"}}, {"x": 1}, {"name": ""}, [1], 5]})j",
      R"j({"objects": [{"children": [{"name": "a15"}], "name": "a16"}, {"children": [{"name": "a17"}]}]})j",
      R"j({"objects": [{"name": 5}, {"name": "a18", "text_params": 1e-400}]})j",
      R"j({"objects": [{"name": "a19", "x": 4.9e-324, "y": 2.2250738585072014e-308}]})j",
      R"j({"parent": 5, "objects": [{"name": "a20"}], "objects": [{"name": "a21"}]})j",
      "\xEF\xBB\xBF{\"objects\": [{\"name\": \"a22\"}]}",
      deep_objects,
      // Misshapen: nothing is created.
      R"j({"items": []})j",
      R"j({"objects": 5})j",
      R"j([{"name": "a23"}])j",
      // Not JSON, or nested too deep.
      "",
      R"j({"objects": [{"name": "b1"},]})j",
      R"j({"objects": [{"name": "b2"}]} // note)j",
      R"j({"objects": [{"name": "b3"}]} x)j",
      R"j({"objects": [{"name": "b4", "x": 01}]})j",
      R"j({"objects": [{"name": "b5", "x": 1.}]})j",
      R"j({"objects": [{"name": "b6", "x": -}]})j",
      R"j({"objects": [{"name": "b7", "x": 1e400}]})j",
      R"j({"objects": [{"name": "b8", "visible": True}]})j",
      R"j({"objects": [{"name": "b9", "text": "\ud800"}]})j",
      R"j({"objects": [{"name": "b10", "text": "\udc00\ud800"}]})j",
      R"j({"objects": [{"name": "b11", "text": "\x"}]})j",
      "{\"objects\": [{\"name\": \"b12\", \"text\": \"\xC0\x80\"}]}",
      "{\"objects\": [{\"name\": \"b13\", \"text\": \"\xED\xA0\x80\"}]}",
      "{\"objects\": [{\"name\": \"b14\", \"text\": \"tab\there\"}]}",
      std::string("{\"objects\": [{\"name\": \"b15\0\"}]}", 30),
      R"j({"objects": [{"name": "b16"})j",
      R"j({"objects": [{"name": "b17", "text_params": )j" + deep_value + "}]}",
      R"j({"objects": [], "parent": "a"})j",
      "{\"objects\": [], \"parent\": \"a\tb\"}",
  };
  // Each layout value that is warned about, alone in its file, and some taken.
  for (const char* value : {R"("frames": {"f": 0})", R"("frames": {"f": "1"})", R"("frames": {"f": {}})",
                            R"("frames": {"f": {"length": -1}})", R"("frames": {"f": {"count": 0.5}})",
                            R"("frames": {"f": {"count": 2147483648}})", R"("frames": {"f": {"speed": 2}})",
                            R"("frames": {"f": {"count": 2, "count": 3}})", R"("frames": [1])",
                            R"("size": {"w": -1, "h": 2})", R"("size": {"w": 1})", R"("size": {"w": 1, "h": 2, "w": 3})",
                            R"("size": {"w": "1", "h": 2})", R"("size": [1, 2])", R"("size": {"h": -0, "w": 0})",
                            R"("wrap_w": -5)", R"("wrap_w": -0)", R"("font_size": 0)", R"("font_size": -0.5)",
                            R"("video_length": "12")", R"("video_frames": 1e-300)"})
    texts.push_back(std::string(R"j({"objects": [{"name": "c", )j") + value + "}]}");
  // Texts are looked at several bytes at a time: each byte that is not plain, at every place of
  // texts of several lengths, in a value and in a key (a raw control byte damages the file).
  for (const char* odd : {"\\n", "\\\"", "\xc3\xa9", "\x01", "\x7f"})
    for (std::size_t length : {1, 7, 8, 9, 15, 16, 17})
      for (std::size_t at = 0; at < length; ++at) {
        std::string text(length, 'k');
        text.replace(at, 1, odd);
        texts.push_back(R"j({"objects": [{"name": "o)j" + text + R"j(", "text_params": {")j" + text + R"j(": 1}}]})j");
      }
  int n = 0;
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 120));
    const std::string file = "l" + std::to_string(n++) + ".json";
    std::ofstream(root / file, std::ios::binary) << text;
    engine::EngineOptions o;
    o.asset_root = root.string();
    Engine from_file(o), from_value(o);
    const Outcome got = outcome_of(from_file, [&] { return from_file.layouts().load(file, Scene::kLevelLayer); });
    std::string why;
    const Json doc = engine::parse_json(text, &why);
    if (doc.is_discarded()) {
      EXPECT_FALSE(got.loaded);
      EXPECT_EQ(got.lines, (std::vector<std::string>{"WARNING: layout '" + file + "' is damaged: " + why}));
      EXPECT_EQ(from_file.layouts().cached(), 0u);
      continue;
    }
    const Outcome want =
        outcome_of(from_value, [&] { return from_value.layouts().load_value(doc, Scene::kLevelLayer, file); });
    EXPECT_EQ(got.loaded, want.loaded);
    EXPECT_EQ(got.lines, want.lines);
    EXPECT_EQ(got.objects, want.objects);
    // Loaded again from what was compiled: the same once more.
    from_file.scene().clear();
    from_value.scene().clear();
    const Outcome again = outcome_of(from_file, [&] { return from_file.layouts().load(file, Scene::kLevelLayer); });
    const Outcome want_again =
        outcome_of(from_value, [&] { return from_value.layouts().load_value(doc, Scene::kLevelLayer, file); });
    EXPECT_EQ(again.lines, want_again.lines);
    EXPECT_EQ(again.objects, want_again.objects);
  }
  std::error_code ec;
  fs::remove_all(root, ec);
}

// A temporary asset root with its files; removed with the fixture.
struct SharedLayoutTest : ::testing::Test {
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("layout_shared-" + std::to_string(std::random_device{}()) + std::to_string(std::random_device{}()));
  void SetUp() override { std::filesystem::create_directories(root / "rooms"); }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  void write(const std::string& file, const std::string& text) {
    std::ofstream(root / "rooms" / file, std::ios::binary | std::ios::trunc) << text;
  }
  engine::EngineOptions options() const {
    engine::EngineOptions o;
    o.asset_root = root.string();
    return o;
  }
  static double x_of(Engine& E, const std::string& name) { return E.scene().num(E.scene().find(name), engine::Prop::X); }
};

// Engines of one process share a file's compile while its text stays the same; a file rewritten
// (here to the same size, within the same instant) is compiled again for the engines that read it
// next, and an engine that has read it keeps what it read for its own run.
TEST_F(SharedLayoutTest, EnginesShareACompileUntilTheFileChanges) {
  write("a.json", R"({"objects": [{"name": "a1", "x": 5, "children": [{"name": "a2"}]}]})");
  const std::size_t compiles = engine::Layouts::compiles();
  Engine first(options());
  const Outcome a = outcome_of(first, [&] { return first.layouts().load("rooms/a.json", Scene::kLevelLayer); });
  ASSERT_TRUE(a.loaded);
  EXPECT_EQ(engine::Layouts::compiles(), compiles + 1);

  Engine second(options());
  const Outcome b = outcome_of(second, [&] { return second.layouts().load("rooms/a.json", Scene::kLevelLayer); });
  ASSERT_TRUE(b.loaded);
  EXPECT_EQ(engine::Layouts::compiles(), compiles + 1);
  EXPECT_EQ(b.lines, a.lines);
  EXPECT_EQ(b.objects, a.objects);
  EXPECT_EQ(second.scene().parent_of("a2"), "a1");

  write("a.json", R"({"objects": [{"name": "a1", "x": 6, "children": [{"name": "a2"}]}]})");
  Engine third(options());
  ASSERT_TRUE(third.layouts().load("rooms/a.json", Scene::kLevelLayer));
  EXPECT_DOUBLE_EQ(x_of(third, "a1"), 6);
  EXPECT_EQ(engine::Layouts::compiles(), compiles + 2);
  first.scene().clear();
  ASSERT_TRUE(first.layouts().load("rooms/a.json", Scene::kLevelLayer));
  EXPECT_DOUBLE_EQ(x_of(first, "a1"), 5);

  // A damaged file is not shared; the text shared before is taken again once the file is back.
  write("a.json", R"({"objects": [{"name": "a1", "x": 6})");
  Engine fourth(options());
  EXPECT_FALSE(fourth.layouts().load("rooms/a.json", Scene::kLevelLayer));
  EXPECT_TRUE(fourth.log().contains("layout 'rooms/a.json' is damaged"));
  write("a.json", R"({"objects": [{"name": "a1", "x": 6, "children": [{"name": "a2"}]}]})");
  EXPECT_TRUE(fourth.layouts().load("rooms/a.json", Scene::kLevelLayer));
  EXPECT_DOUBLE_EQ(x_of(fourth, "a1"), 6);
  EXPECT_EQ(engine::Layouts::compiles(), compiles + 2);

  // The same text at another path is that path's own file.
  write("b.json", R"({"objects": [{"name": "b1", "x": 6, "children": [{"name": "b2"}]}]})");
  Engine fifth(options());
  ASSERT_TRUE(fifth.layouts().load("rooms/b.json", Scene::kLevelLayer));
  write("b.json", R"({"objects": [{"name": "b1", "x": 7, "children": [{"name": "b2"}]}]})");
  Engine sixth(options());
  ASSERT_TRUE(sixth.layouts().load("rooms/b.json", Scene::kLevelLayer));
  EXPECT_DOUBLE_EQ(x_of(sixth, "b1"), 7);
  ASSERT_TRUE(sixth.layouts().load("rooms/a.json", Scene::kLevelLayer));
  EXPECT_DOUBLE_EQ(x_of(sixth, "a1"), 6);
  EXPECT_EQ(engine::Layouts::compiles(), compiles + 4);
}

// A shared file warns in every engine as it did in the first, at every load, named by the path
// each load gives.
TEST_F(SharedLayoutTest, EveryEngineLogsASharedFilesWarnings) {
  write("w.json", R"({"objects": [{"name": "w1", "x": "12", "colour": "red"}, {"x": 1}, {"name": "w2", "parent": "w_later"}],)"
                  R"( "extra": 1})");
  const std::size_t compiles = engine::Layouts::compiles();
  Engine first(options());
  const Outcome a = outcome_of(first, [&] { return first.layouts().load("rooms/w.json", Scene::kLevelLayer); });
  ASSERT_TRUE(a.loaded);
  ASSERT_EQ(a.lines.size(), 5u);  // 1 top-level key, 2 on w1, 1 unnamed object, 1 missing explicit parent
  for (const char* path : {"rooms/w.json", "./rooms/w.json"}) {
    SCOPED_TRACE(path);
    Engine next(options());
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      const Outcome b = outcome_of(next, [&] { return next.layouts().load(path, Scene::kLevelLayer); });
      ASSERT_TRUE(b.loaded);
      std::vector<std::string> want = a.lines;
      for (auto& line : want)
        if (const auto at = line.find("'rooms/w.json'"); at != std::string::npos) line.replace(at, 14, std::string("'") + path + "'");
      EXPECT_EQ(b.lines, want);
      EXPECT_EQ(b.objects, a.objects);
      next.scene().clear();
    }
  }
  EXPECT_EQ(engine::Layouts::compiles(), compiles + 1);
}

}  // namespace
}  // namespace layout_test
