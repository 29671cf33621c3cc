// Every room layout is made detached, and nothing of a room that is not on screen takes input:
// in each chapter and in the menu, with each of its rooms on screen in turn, no object of another
// room's layout (nor of a closed zoom of the room on screen) takes input, and a press at the place
// of any of those objects lands on nothing of theirs.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "chapter/chapter_fixture.hpp"
#include "layouts/room_layouts.hpp"

namespace room_layouts_test {
namespace {

using layoutstest::RoomLayout;
using layoutstest::RoomLayouts;

const char* const kLevels[] = {"menu", "level1", "level2", "level3", "level4"};

// A layout without "parent": "" hangs its top-level objects (the zooms) in the level layer, where
// they take input over every room.
TEST(RoomLayoutFiles, EveryRoomLayoutIsDetached) {
  for (const char* level : kLevels)
    for (const RoomLayout& l : RoomLayouts(level)) {
      const bool detached = l.doc.contains("parent") && l.doc["parent"] == "";
      EXPECT_TRUE(detached) << l.file << " is not detached (\"parent\": \"\")";
    }
}

// The menu's rooms a player walks through; a chapter's are its quest rooms.
const std::vector<std::string> kMenuRooms = {"rm_menu", "rm_extra", "rm_achievements", "rm_collectable", "rm_collectable2"};

struct OffScreen : chaptertest::ChapterFixtureBase, ::testing::WithParamInterface<const char*> {
  OffScreen() : ChapterFixtureBase(GetParam(), {}) {}

  void SetUp() override {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;  // advanced: no tutorial boxes
    const std::string level = GetParam();
    if (level != "menu") enter_chapter();
    else advance(1.2);
    layouts = RoomLayouts(level);
    if (level != "menu")  // the chapters load the bonus rooms and the credits too
      for (RoomLayout& l : RoomLayouts("menu")) layouts.push_back(std::move(l));
  }

  // The objects that must take no input with `room` on screen and no zoom open: those of every
  // loaded layout but the room's own, and those of the room's own zooms.
  std::set<std::string> off_screen(const std::string& room) {
    std::set<std::string> off;
    for (const RoomLayout& l : layouts) {
      if (l.tops.empty() || !exists(l.tops.front())) continue;  // not loaded in this level
      if (l.module != room) {
        off.insert(l.names.begin(), l.names.end());
        continue;
      }
      for (const std::string& top : l.tops)
        if (top.rfind("zz_", 0) == 0) {
          const auto zoom = l.under(top);
          off.insert(zoom.begin(), zoom.end());
        }
    }
    return off;
  }

  void expect_nothing_off_screen_takes_input() {
    const std::string room = room_on_screen();
    ASSERT_FALSE(room.empty());
    ASSERT_EQ(zoom(), "");
    SCOPED_TRACE(room + " on screen");
    auto& scene = E().scene();
    const std::set<std::string> off = off_screen(room);
    ASSERT_FALSE(off.empty());
    for (const std::string& name : off) {
      const engine::ObjectId id = scene.find(name);
      if (id == engine::kNoObject) continue;
      // Only an object with an input rectangle is ever hit (a group is not).
      if (scene.get(id)->input_rect) {
        EXPECT_FALSE(scene.takes_input(id)) << name << " takes input";
      }
      // A press at the object's place goes to what the pointer finds there.
      const engine::Rect r = scene.field_bounds(id);
      const engine::ObjectId hit = scene.hit({r.x + r.w / 2, r.y + r.h / 2});
      if (const engine::Object* o = scene.get(hit)) {
        EXPECT_FALSE(off.contains(o->name)) << "a press at " << name << " reaches " << o->name;
      }
    }
    shown.insert(room);
  }

  std::vector<RoomLayout> layouts;
  std::set<std::string> shown;  // the rooms checked on screen
};

TEST_P(OffScreen, NothingOfARoomNotOnScreenTakesInput) {
  expect_nothing_off_screen_takes_input();
  std::vector<std::string> rooms;
  if (std::string(GetParam()) == "menu") {
    rooms = kMenuRooms;
  } else {
    for (const std::string& r : tables().room_names)
      if (r.rfind("rm_", 0) == 0) rooms.push_back(r);
  }
  ASSERT_FALSE(rooms.empty());
  for (const std::string& room : rooms) {
    enter(room);
    advance(0.5);
    expect_nothing_off_screen_takes_input();
  }
  for (const std::string& room : rooms) EXPECT_TRUE(shown.contains(room)) << room << " was never on screen";
}

INSTANTIATE_TEST_SUITE_P(Levels, OffScreen, ::testing::ValuesIn(kLevels));

}  // namespace
}  // namespace room_layouts_test
