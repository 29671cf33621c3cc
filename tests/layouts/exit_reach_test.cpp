// Every exit of every room, hidden-object scene and mini-game takes a press anywhere over the area
// a player sees of it (where its highlight shows over its zone) with the interface as a player
// first finds it: the inventory bar open (auto-hide off, as a new profile has it) and, in
// auto-hide mode, the bar slid down. Nothing of the interface (the bar's panel, its header and
// buttons, the scene panels) and no open close-up's gate of the room lies over an open exit
// there; and an open exit's press records the way its release takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "chapter/chapter_fixture.hpp"
#include "game/content/menu/secretroom/rm_secretroom/rm_secretroom.hpp"
#include "game/widgets/int_inventory.hpp"
#include "layouts/room_layouts.hpp"
#include "layouts/settle_entry.hpp"

namespace exit_reach_test {
namespace {

using layoutstest::RoomLayout;
using layoutstest::RoomLayouts;

constexpr std::string_view kFocus = "_focus";
constexpr double kBarOpenY = 672, kBarSlidDownY = 714;  // the bar's own places
constexpr double kGridStep = 10;  // presses over an exit's area this far apart at most

struct Case {
  const char* level;
  bool autohide;
  int w = 1024, h = 768;  // the screen's shape: the interface's buttons move to a wide screen's edges
  friend void PrintTo(const Case& c, std::ostream* os) {
    *os << c.level << (c.autohide ? " in auto-hide mode" : " with the bar open") << " on " << c.w << "x" << c.h;
  }
  harness::HarnessOptions options() const {
    harness::HarnessOptions o;
    o.screen_w = w;
    o.screen_h = h;
    return o;
  }
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const Case& c = info.param;
  const bool field = c.w == 1024 && c.h == 768;
  return std::string(c.level) + (c.autohide ? "_autohide" : "_open") +
         (field ? std::string() : "_" + std::to_string(c.w) + "x" + std::to_string(c.h));
}

// The exit zones of a layout that lie in the room itself (a zoom's own exits open with the zoom).
std::vector<std::string> ExitsOf(const RoomLayout& l) {
  std::set<std::string> in_zooms;
  for (const std::string& top : l.tops)
    if (top.rfind("zz_", 0) == 0) {
      const auto zoom = l.under(top);
      in_zooms.insert(zoom.begin(), zoom.end());
    }
  std::vector<std::string> out;
  for (const std::string& name : l.names)
    if (name.rfind("grm_", 0) == 0 && !name.ends_with(kFocus) && !in_zooms.contains(name)) out.push_back(name);
  return out;
}

struct ExitReach : chaptertest::ChapterFixtureBase, ::testing::WithParamInterface<Case> {
  // The menu's own scenes with exits are the secret room's challenges, played from a chapter.
  static const char* Host(const char* level) { return std::string(level) == "menu" ? "level1" : level; }
  ExitReach() : ChapterFixtureBase(Host(GetParam().level), GetParam().options()) {}

  void SetUp() override {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;  // advanced: no tutorial boxes
    enter_chapter();
    prg = h->vy_global().value("currentprogress", "std");  // the chapter's progress type
    ASSERT_FALSE(ui().InventoryAutoHideGet()) << "a new profile keeps the bar open";
    if (GetParam().autohide) ui().InventoryAutoHideSet(true);
  }

  // The object a press at `p` lands on is the exit or a part of it.
  bool expect_reaches(const std::string& exit, engine::Point p, const char* where) {
    auto& scene = E().scene();
    const engine::ObjectId hit = scene.hit(p);
    for (engine::ObjectId o = hit; o != engine::kNoObject; o = scene.find(scene.parent_of(scene.get(o)->name)))
      if (scene.get(o)->name == exit) return true;
    ADD_FAILURE() << "a press at " << where << " of " << exit << " (" << p.x << ", " << p.y << ") lands on "
                  << (hit == engine::kNoObject ? std::string("nothing") : scene.get(hit)->name);
    return false;
  }

  // Presses each exit of the layout at its centre and its highlight.
  void check_exits(const RoomLayout& l) {
    auto& scene = E().scene();
    SCOPED_TRACE(l.file);
    ASSERT_EQ(zoom(), "");
    ASSERT_EQ(ui().InventoryAutoHideGet(), GetParam().autohide);
    // Where the bar shows, it stands open, or slid down in auto-hide mode.
    if (const engine::ObjectId bar = scene.find(game::IntInventory::kBar); bar != engine::kNoObject && scene.shown(bar)) {
      EXPECT_EQ(scene.num(bar, engine::Prop::Y), GetParam().autohide ? kBarSlidDownY : kBarOpenY) << "the bar";
    }
    // What the room's own objects take is the room's story; here only the interface and the
    // close-ups' gates may lie over an exit, so nothing else of the room takes a press.
    const std::vector<std::string> exits = ExitsOf(l);
    std::vector<std::string> gates;  // the close-ups' gates taking presses as the player finds them
    for (const std::string& name : l.names) {
      const engine::Object* o = exists(name) ? scene.get(scene.find(name)) : nullptr;
      if (!o || !o->input_rect || std::find(exits.begin(), exits.end(), name) != exits.end()) continue;
      if (name.rfind("gzz_", 0) == 0 && takes_input(name)) gates.push_back(name);
      else scene.set_prop(name, "input", false);
    }
    for (const std::string& exit : exits) {
      if (!exists(exit)) continue;  // removed for good by the story so far
      // An exit that opens later in the chapter is placed where it will take the press; a gate
      // that stands where it will open (a locked door before its way) is the story's.
      const bool open = takes_input(exit);
      if (open) expect_handlers(exit);
      for (const std::string& gate : gates) scene.set_prop(gate, "input", open);
      scene.set_many({{exit, {{"active", true}, {"visible", true}, {"input", true}}}});
      const engine::Rect r = scene.field_bounds(scene.find(exit));
      ASSERT_GT(r.w * r.h, 0) << exit << " has no input rectangle";
      expect_reaches(exit, {r.x + r.w / 2, r.y + r.h / 2}, "the centre");
      const std::string focus = exit + std::string(kFocus);
      if (!exists(focus)) continue;
      // The highlight's centre, and presses all over where it shows over the exit: its corners
      // and a grid between them.
      const engine::Rect f = scene.field_bounds(scene.find(focus));
      EXPECT_GT(f.w * f.h, 0) << focus << " has no size";
      expect_reaches(exit, {f.x + f.w / 2, f.y + f.h / 2}, "the highlight");
      const double x0 = std::max(f.x, r.x) + 1, x1 = std::min(f.x + f.w, r.x + r.w) - 1;
      const double y0 = std::max(f.y, r.y) + 1, y1 = std::min(f.y + f.h, r.y + r.h) - 1;
      if (!(x0 < x1 && y0 < y1)) continue;
      const int nx = static_cast<int>(std::ceil((x1 - x0) / kGridStep)), ny = static_cast<int>(std::ceil((y1 - y0) / kGridStep));
      for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= ny; ++j)
          if (!expect_reaches(exit, {x0 + (x1 - x0) * i / nx, y0 + (y1 - y0) * j / ny}, "the highlight's area")) {
            i = nx;  // one press tells of a cover; the rest of the exit is not pressed again
            break;
          }
    }
  }

  // An open exit whose release leads to a room was pressed on it first: its press records the
  // same way. (Its hover the room switch takes away, as on a touch screen; the layouts hold it,
  // tests/layouts/exit_tables_test.cpp.)
  void expect_handlers(const std::string& exit) {
    auto& scene = E().scene();
    const engine::ObjectId id = scene.find(exit);
    const engine::Handler* up = scene.handler(id, engine::on::Up);
    const engine::Handler* down = scene.handler(id, engine::on::Down);
    constexpr std::string_view kUp = "common_impl.GotoRoomMUp('";
    if (!up || !up->call.starts_with(kUp)) return;
    const std::string way = up->call.substr(kUp.size(), up->call.find('\'', kUp.size()) - kUp.size());
    EXPECT_TRUE(down && down->call == "common_impl.GotoRoomMDown('" + way + "')")
        << exit << ": its release leads by '" << way << "', its press records " << (down ? down->call : "nothing");
  }
};

TEST_P(ExitReach, EveryExitTakesAPressAllOverItsHighlight) {
  std::map<std::string, RoomLayout> left;  // the layouts with exits not checked yet, by module
  for (RoomLayout& l : RoomLayouts(GetParam().level))
    if (!ExitsOf(l).empty()) left.emplace(l.module, std::move(l));
  ASSERT_FALSE(left.empty());
  // A room's entry may lead on (a first visit's sequence into a mini-game): the room on screen is
  // checked, and a room left unchecked is entered again; one that still leads on is entered in
  // games continued later in the chapter (a quarter, half, three quarters of its events done).
  const std::vector<std::string> order = tables().progress_names;
  for (int round = 0; round < 5 && !left.empty(); ++round) {
    if (round >= 2) {
      std::map<std::string, engine::Json> records;
      for (std::size_t i = 0; i < order.size() * (round - 1) / 4; ++i) records[order[i]] = chaptertest::kDone;
      h = std::make_unique<harness::Harness>(GetParam().options());
      continue_in(records, "");
      if (GetParam().autohide) ui().InventoryAutoHideSet(true);
    }
    const std::vector<std::string> modules = [&] {
      std::vector<std::string> out;
      for (const auto& [m, l] : left) out.push_back(m);
      return out;
    }();
    for (const std::string& module : modules) {
      if (!left.contains(module)) continue;
      if (module.rfind("ho_secretho", 0) == 0) {
        // A challenge opens through its portal's play button.
        const int portal = std::stoi(module.substr(std::string("ho_secretho").size()));
        E().guard([&] { E().modules().call(game::RmSecretroom::kName, "ClickPlay_hop", {portal}); });
        advance(1.2);
      } else {
        enter(module);
      }
      layoutstest::SettleEntry(*this);
      // A mini-game the entry leads into is skipped, as its skip button does, back to the room.
      const std::string led = room_on_screen();
      if (led != module && led.rfind("mg_", 0) == 0 && E().modules().has_op(led, "Skip")) {
        E().modules().call(led, "Skip");
        advance(2);
        layoutstest::SettleEntry(*this);
      }
      const auto on = left.find(room_on_screen());
      if (on == left.end() || !zoom().empty()) continue;
      check_exits(on->second);
      left.erase(on);
    }
  }
  for (const auto& [module, l] : left) ADD_FAILURE() << module << " was never on screen";
}

// Every level with the bar open on each screen shape a player may have (the interface's buttons
// stand at a wide screen's edges), and in auto-hide mode on the field's and a phone's screen.
std::vector<Case> Cases() {
  const std::pair<int, int> shapes[] = {{1024, 768}, {800, 600},  {1280, 720}, {1920, 1080},
                                        {2560, 1080}, {2048, 1536}, {2340, 1080}};
  std::vector<Case> out;
  for (const char* level : {"menu", "level1", "level2", "level3", "level4"}) {
    for (const auto& [w, h] : shapes) out.push_back({level, false, w, h});
    if (std::string(level) == "menu") continue;  // the menu has no bar
    out.push_back({level, true, 1024, 768});
    out.push_back({level, true, 2340, 1080});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Levels, ExitReach, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace exit_reach_test
