// A take or a win that ends a mini-game and hands the player back to its host room, left by the
// map's travel in the tenths of a second after it, while the switch back fades to black: the
// test bot plays the game from a save just before the take (or the win) up to it, then the player
// presses the map button and, where the map opens, another room on it. The switch the game asked for is not
// replaced: the player lands in the host room, where its entry plays what the story has for that
// moment (the archive's alarm after the newspaper article), and the bot plays the story on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "chapter/chapter_bot_run.hpp"
#include "chapter/chapter_fixture.hpp"
#include "game/services/int_button_map_impl.hpp"

namespace switch_leave_test {
namespace {

using engine::Json;

struct Case {
  int chapter;          // 1 .. 4
  const char* game;     // the mini-game the player stands in
  const char* finish;   // the event whose step asks for the switch
  const char* host;     // the room the switch goes to
  double after;         // seconds after the finish that the map button is pressed
  int next_events = 2;  // the quest's undone events after the finish the bot must then do
  const char* from = nullptr;  // the save is taken before this event (none: before the finish)
  std::vector<std::string> done_too = {};  // later events of the quest done as well, as the bot's run has them
};

using chaptertest::Level;
using chaptertest::Tables;

struct SwitchLeave : chaptertest::ChapterBotFixture, ::testing::WithParamInterface<Case> {
  SwitchLeave() : ChapterBotFixture(GetParam().chapter) {}
  const Case& c() { return GetParam(); }

  // Every event of the quest before the finish (or the case's first event) done, the player in
  // the mini-game.
  void start_before_the_finish() {
    h->add_fresh_profile("cheater");
    if (prg != "std") h->vy_global()["currentprogress"] = prg;
    ASSERT_TRUE(h->start_level(Level(c().chapter), Json()));
    advance(0.1);
    std::map<std::string, Json> records;
    for (const std::string& ev : Tables(c().chapter).progress_names) {
      if (ev == (c().from ? c().from : c().finish)) break;
      records[ev] = chaptertest::kDone;
    }
    for (const std::string& ev : c().done_too) records[ev] = chaptertest::kDone;
    store_events(records, c().game);
    ASSERT_TRUE(h->start_level(Level(c().chapter), Json()));
    bot_on_ = true;
  }
  void press_on(const std::string& object) {
    ASSERT_TRUE(exists(object)) << object;
    const engine::Rect b = E().scene().field_bounds(E().scene().find(object));
    press_at({b.x + b.w / 2, b.y + b.h / 2});
  }
  // A room the map travels to: open, not blocked, neither the mini-game nor its host.
  std::string travel_target() {
    for (const auto& [name, r] : tables().map_rooms)
      if (r.open == 1 && r.blocked == 0 && name != c().host && name != c().game && exists("spr_int_map_" + name)) return name;
    return {};
  }
};

TEST_P(SwitchLeave, TheSwitchBackReachesTheHostRoomAndTheStoryGoesOn) {
  start_before_the_finish();
  ASSERT_FALSE(HasFatalFailure());
  for (int i = 0; i < 60 * 600 && !done(c().finish); ++i) {
    advance(1.0 / 60);
    ASSERT_FALSE(E().quit_requested());
  }
  ASSERT_TRUE(done(c().finish)) << "the bot plays " << c().game << " up to " << c().finish;
  bot(false);
  ASSERT_FALSE(HasFatalFailure());
  const std::string target = travel_target();
  ASSERT_FALSE(target.empty()) << "a room on the map to travel to";

  advance(c().after);
  press_on(game::IntButtonMapImpl::kButton);
  advance(1.2);
  if (takes_input("spr_int_map_" + target)) press_on("spr_int_map_" + target);
  ASSERT_FALSE(HasFatalFailure());
  advance(2);
  EXPECT_EQ(room_on_screen(), c().host) << "the switch the game asked for ends in its room";
  EXPECT_TRUE(takes_input(game::IntButtonMapImpl::kButton)) << "the map button takes the next press";

  // The story goes on: the bot plays the quest's next events.
  const auto& names = Tables(c().chapter).progress_names;
  auto it = std::find(names.begin(), names.end(), std::string(c().finish));
  ASSERT_NE(it, names.end());
  std::vector<std::string> next;
  for (++it; it != names.end() && static_cast<int>(next.size()) < c().next_events; ++it)
    if (!done(*it)) next.push_back(*it);
  bot(true);
  ASSERT_FALSE(HasFatalFailure());
  for (const std::string& event : next) {
    for (int i = 0; i < 600 && !done(event) && !E().quit_requested(); ++i) advance(1);
    ASSERT_TRUE(done(event)) << "the bot plays on to " << event;
  }
}

std::vector<Case> Cases() {
  std::vector<Case> out;
  // The newspaper article: the archive's alarm on the way back opens the medium's talk and the
  // house gate behind it. The hands are on the racks already, as in the whole game's bot run:
  // nothing else leads the player back into the archive.
  for (double after : {0.1, 0.2, 0.3, 0.4})
    out.push_back({2, "mg_oldnewspapers", "get_newspaperarticle", "rm_archive", after, 3, nullptr, {"use_hands"}});
  // The other mini-games whose take hands the player back to the host room.
  out.push_back({1, "mg_casefiles", "get_karensmedallion", "rm_investigationroom", 0.2});
  out.push_back({2, "mg_dolls", "get_musicboxcylinder", "rm_kitchen", 0.2});
  out.push_back({3, "mg_carousel", "get_baseballglove", "rm_insidehouse", 0.2});
  // A win whose frame hands the player back to the host room.
  out.push_back({1, "mg_ondoor", "win_ondoor", "rm_street", 0.2});
  out.push_back({4, "mg_lvl4ondoor", "win_lvl4ondoor", "rm_outsidemansion", 0.2});
  // The basement's end room is drawn by the game's win: the bot plays it from there.
  out.push_back({4, "mg_basement", "get_pickaxe", "rm_insidemansion", 0.2, 2, "win_basement"});
  return out;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const Case& c = info.param;
  return std::string(c.game) + "_" + c.finish + "_" + std::to_string(static_cast<int>(c.after * 10 + 0.5)) + "tenths";
}

INSTANTIATE_TEST_SUITE_P(TakesThatSwitchBack, SwitchLeave, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace switch_leave_test
