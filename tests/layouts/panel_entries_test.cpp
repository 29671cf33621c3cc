// The item panel's entries take the pointer where their pictures are drawn: in every
// hidden-object scene with an item panel, of every chapter and the menu, each entry of the scene's
// item container has its size in the layout, and once the panel has slid in, the pointer over the
// centre of each entry on show lands on that entry (its hover and its drag start there).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chapter/chapter_fixture.hpp"
#include "game/widgets/int_itempanel.hpp"
#include "layouts/room_layouts.hpp"
#include "layouts/settle_entry.hpp"

namespace panel_entries_test {
namespace {

using layoutstest::RoomLayout;
using layoutstest::RoomLayouts;

// The entries of a scene's item container "obj_<place>_items"; none when the scene has no panel.
std::vector<const engine::Json*> EntriesOf(const RoomLayout& l) {
  const std::string container = "obj_" + l.module.substr(l.module.find('_') + 1) + "_items";
  std::vector<const engine::Json*> out;
  std::vector<const engine::Json*> todo;
  for (const auto& o : l.doc["objects"]) todo.push_back(&o);
  while (!todo.empty()) {
    const engine::Json* o = todo.back();
    todo.pop_back();
    if (!o->is_object() || !o->contains("children") || !(*o)["children"].is_array()) continue;
    const bool items = o->value("name", "") == container;
    for (const auto& c : (*o)["children"]) (items ? out : todo).push_back(&c);
  }
  return out;
}

struct PanelEntries : chaptertest::ChapterFixtureBase, ::testing::WithParamInterface<const char*> {
  PanelEntries() : ChapterFixtureBase(GetParam(), {}) {}
};

TEST_P(PanelEntries, EveryEntryHasItsSizeAndTakesThePointerOverItsPicture) {
  const std::string level = GetParam();
  std::vector<RoomLayout> scenes;
  for (RoomLayout& l : RoomLayouts(level))
    if (l.module.rfind("ho_", 0) == 0 && !EntriesOf(l).empty()) scenes.push_back(std::move(l));
  if (scenes.empty()) return;  // the menu's own folders hold no scene with a panel
  for (const RoomLayout& l : scenes)
    for (const engine::Json* e : EntriesOf(l)) {
      const engine::Json size = e->value("size", engine::Json());
      EXPECT_TRUE(size.is_object() && size.value("w", 0.0) > 0 && size.value("h", 0.0) > 0)
          << l.file << ": the panel entry " << e->value("name", "?") << " has no size";
    }

  h->add_fresh_profile();
  h->vy_global()["gamemode"] = 1;  // advanced: no tutorial boxes
  enter_chapter();
  auto& scene = E().scene();
  for (const RoomLayout& l : scenes) {
    SCOPED_TRACE(l.file);
    enter(l.module);
    layoutstest::SettleEntry(*this);
    ASSERT_EQ(room_on_screen(), l.module);
    int shown = 0;
    for (const engine::Json* e : EntriesOf(l)) {
      // An entry is on show while its slot is (the slots outside the window have scale 0).
      const std::string item = e->value("name", "");
      const std::string holder = game::IntItemPanel::HolderOf(item);
      const engine::ObjectId id = scene.find(holder), hub = scene.find(game::IntItemPanel::HubOf(item));
      if (id == engine::kNoObject || hub == engine::kNoObject || !scene.shown(id) ||
          scene.num(hub, engine::Prop::ScaleX) == 0 || scene.num(hub, engine::Prop::Alpha) == 0)
        continue;
      ++shown;
      const engine::Rect r = scene.field_bounds(id);
      EXPECT_GT(r.w * r.h, 0) << holder << " takes the pointer nowhere";
      const engine::ObjectId hit = scene.hit({r.x + r.w / 2, r.y + r.h / 2});
      bool on_entry = false;
      for (engine::ObjectId o = hit; o != engine::kNoObject && !on_entry;
           o = scene.find(scene.parent_of(scene.get(o)->name)))
        on_entry = o == id;
      EXPECT_TRUE(on_entry) << "the pointer over " << holder << " lands on "
                            << (hit == engine::kNoObject ? std::string("nothing") : scene.get(hit)->name);
    }
    EXPECT_GT(shown, 0) << "the panel shows no entry";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, PanelEntries, ::testing::Values("menu", "level1", "level2", "level3", "level4"));

}  // namespace
}  // namespace panel_entries_test
