// The exits and their highlights: every row of every chapter's exit table names an exit zone and
// a highlight of its scene's own layout, every exit zone of a chapter's layouts has its row, every
// exit zone of a layout has its highlight beside it, and the whole game's bot run finds every exit
// and highlight it blinks or takes the hover from in the list in force.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/services/port.hpp"
#include "harness/autoplay_run.hpp"
#include "layouts/room_layouts.hpp"

namespace exit_tables_test {
namespace {

using layoutstest::RoomLayout;
using layoutstest::RoomLayouts;

constexpr std::string_view kFocus = "_focus";

std::map<std::string, RoomLayout> ByModule(const std::string& level) {
  std::map<std::string, RoomLayout> out;
  for (RoomLayout& l : RoomLayouts(level)) {
    const std::string module = l.module;
    out.emplace(module, std::move(l));
  }
  return out;
}

TEST(ExitTables, EveryRowNamesAnExitAndAHighlightOfItsScenesLayout) {
  const auto lists = game::Port::DefaultGateLists();
  for (std::size_t chapter = 0; chapter < lists.size(); ++chapter) {
    const std::string level = "level" + std::to_string(chapter + 1);
    SCOPED_TRACE(level);
    const auto layouts = ByModule(level);
    ASSERT_FALSE(lists[chapter].empty());
    for (const auto& row : lists[chapter]) {
      const auto it = layouts.find(row.scene);
      ASSERT_NE(it, layouts.end()) << row.scene << " has no layout";
      ASSERT_TRUE(row.highlight.ends_with(kFocus)) << row.highlight;
      const std::string zone = row.highlight.substr(0, row.highlight.size() - kFocus.size());
      EXPECT_TRUE(it->second.names.contains(zone)) << it->second.file << " has no exit " << zone;
      EXPECT_TRUE(it->second.names.contains(row.highlight)) << it->second.file << " has no highlight " << row.highlight;
    }
  }
}

// The other way round: every exit zone of a chapter's layouts has its row in that chapter's list,
// or on a phone it never blinks and keeps a hover no finger makes.
TEST(ExitTables, EveryExitOfAChaptersLayoutsHasARowInItsList) {
  const auto lists = game::Port::DefaultGateLists();
  for (std::size_t chapter = 0; chapter < lists.size(); ++chapter) {
    const std::string level = "level" + std::to_string(chapter + 1);
    SCOPED_TRACE(level);
    std::set<std::pair<std::string, std::string>> rows;
    for (const auto& row : lists[chapter]) rows.emplace(row.scene, row.highlight);
    for (const RoomLayout& l : RoomLayouts(level))
      for (const std::string& name : l.names)
        if (name.rfind("grm_", 0) == 0 && !name.ends_with(kFocus)) {
          EXPECT_TRUE(rows.contains({l.module, name + std::string(kFocus)})) << l.file << ": " << name << " has no row";
        }
  }
}

// An exit zone grm_<place>_<target> lights up through its highlight grm_<place>_<target>_focus,
// on hover or blinking.
TEST(ExitTables, EveryExitOfALayoutHasItsHighlight) {
  for (const char* level : {"level1", "level2", "level3", "level4", "menu"})
    for (const RoomLayout& l : RoomLayouts(level))
      for (const std::string& name : l.names)
        if (name.rfind("grm_", 0) == 0 && !name.ends_with(kFocus)) {
          EXPECT_TRUE(l.names.contains(name + std::string(kFocus))) << l.file << ": " << name << " has no highlight";
        }
}

// A layout object by name, anywhere in the layout's tree; null when there is none.
const engine::Json* Find(const engine::Json& objects, const std::string& name) {
  if (!objects.is_array()) return nullptr;
  for (const auto& o : objects) {
    if (!o.is_object()) continue;
    if (o.value("name", "") == name) return &o;
    if (const auto kids = o.find("children"); kids != o.end())
      if (const engine::Json* c = Find(*kids, name)) return c;
  }
  return nullptr;
}

// The highlight shows where a press takes the exit: it has a size, and the exit's hover in its
// layout names the way its press takes (a way its room binds later names its own zone).
TEST(ExitTables, EveryHighlightHasASizeAndEveryHoverNamesItsExitsWay) {
  for (const char* level : {"level1", "level2", "level3", "level4", "menu"})
    for (const RoomLayout& l : RoomLayouts(level))
      for (const std::string& name : l.names) {
        if (name.rfind("grm_", 0) != 0 || name.ends_with(kFocus)) continue;
        SCOPED_TRACE(l.file + ": " + name);
        const engine::Json* exit = Find(l.doc["objects"], name);
        const engine::Json* focus = Find(l.doc["objects"], name + std::string(kFocus));
        ASSERT_TRUE(exit && focus);
        const engine::Json size = focus->value("size", engine::Json());
        EXPECT_TRUE(size.is_object() && size.value("w", 0.0) > 0 && size.value("h", 0.0) > 0) << "the highlight has no size";
        if (std::string(level) == "menu") continue;  // a challenge's scene binds its exit at its start
        const engine::Json handlers = exit->value("handlers", engine::Json::object());
        std::string way = name.substr(4);
        if (const std::string down = handlers.value("down", ""); down.rfind("common_impl.GotoRoomMDown('", 0) == 0)
          way = down.substr(27, down.find('\'', 27) - 27);
        EXPECT_EQ(handlers.value("enter", ""), "common_impl.GateMouseEnter('" + way + "')");
        EXPECT_EQ(handlers.value("leave", ""), "common_impl.GateMouseLeave('" + way + "')");
      }
}

TEST(ExitTables, TheWholeGamesRunFindsEveryExitAndHighlight) {
  const harness::AutoplayRun run = harness::RunAutoplay(1);
  EXPECT_EQ(run.rc, 0) << run.err;
  std::string missing;
  // A highlight the game lights or darkens that no row of the list in force holds is missing too.
  for (const char* notice : {"exit zones: no", "is not in the gate list in force"})
    for (std::size_t at = run.log.find(notice); at != std::string::npos; at = run.log.find(notice, at + 1)) {
      const std::size_t from = run.log.rfind('\n', at);
      const std::size_t begin = from == std::string::npos ? 0 : from + 1;
      missing += "  " + run.log.substr(begin, run.log.find('\n', at) - begin) + "\n";
    }
  EXPECT_TRUE(missing.empty()) << missing;
}

}  // namespace
}  // namespace exit_tables_test
