// A new game from the main menu: the mode and the custom settings chosen in the dialogs are
// what the chapter's start loads, and the start applies them to the search-area effects.
#include <gtest/gtest.h>

#include <vector>

#include "engine/bus.hpp"
#include "engine/input.hpp"
#include "engine/profiles.hpp"
#include "game/core/messages.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace new_game_test {
namespace {

TEST(NewGame, TheChosenModeAndCustomSettingsReachTheChapter) {
  harness::HarnessOptions opts;
  opts.extra_asset_roots = {harness::fixture("chapter")};
  opts.before_boot = [](engine::Engine& e) { fixture::install(e, {}); };
  harness::Harness h(opts);
  auto& E = h.engine();
  auto& common = *E.modules().get<game::Common>("common");
  auto& p = E.profiles();
  ASSERT_TRUE(p.add("Tester"));
  ASSERT_TRUE(p.set_current("Tester"));
  common.ProfileInit();
  ASSERT_TRUE(p.save());

  std::vector<int> broadcasts;
  E.bus().subscribe(
      game::msg::Interface_GameMode,
      [&broadcasts](const engine::Json& m) {
        broadcasts.push_back(m["mode"].get<int>());
        return engine::Json();
      },
      engine::Lifetime::Run);

  // Play with the story never started offers the game mode for a new game.
  E.guard([&] { common.MenuPlay(); });
  h.advance(0.35);
  ASSERT_TRUE(h.click("dialog_gamemode_button_custom"));
  h.advance(0.35);
  ASSERT_TRUE(h.click("dialog_custom_texts_check"));
  const engine::Point track = E.scene().field_position("dialog_custom_skip_time");
  E.input().press({track.x + 100, track.y});
  E.input().release({track.x + 100, track.y});
  ASSERT_TRUE(h.click("dialog_custom_button_center"));
  h.advance(0.35);
  broadcasts.clear();
  ASSERT_TRUE(h.click("dialog_gamemode_button_center"));
  if (E.restart_pending()) E.step();
  ASSERT_EQ(E.current_start().level, "level1");
  EXPECT_TRUE(p.holds_current()) << "the chapter loaded the stored profile";
  EXPECT_EQ(h.get("/gamemode"), 3);
  EXPECT_EQ(h.get("/custom_gamemode/texts"), 0);
  EXPECT_EQ(h.get("/custom_gamemode/skip_time"), 49);
  EXPECT_EQ(h.get("/progress/std/common/gamestart"), true);
  // Custom was lit on the return and is applied; the load applies it again, then the chapter
  // start gives the custom mode's effects.
  EXPECT_EQ(broadcasts, (std::vector<int>{3, 3, 0}));
}

TEST(NewGame, ThePlayChoiceContinuesTheStoryInItsSavedRoom) {
  harness::HarnessOptions opts;
  opts.extra_asset_roots = {harness::fixture("chapter")};
  opts.before_boot = [](engine::Engine& e) { fixture::install(e, {}); };
  harness::Harness h(opts);
  auto& E = h.engine();
  auto& common = *E.modules().get<game::Common>("common");
  auto& p = E.profiles();
  ASSERT_TRUE(p.add("Tester"));
  ASSERT_TRUE(p.set_current("Tester"));
  common.ProfileInit();
  h.vy_global()["gamemode"] = 2;
  h.vy_global()["progress"]["std"]["common"]["gamestart"] = true;
  h.vy_global()["progress"]["std"]["common"]["currentroom"] = "rm_fxb";
  ASSERT_TRUE(p.save());

  E.guard([&] { common.MenuPlay(); });
  h.advance(0.35);
  EXPECT_EQ(E.scene().get_prop("txt_dialog_playchoice_std_button_play", "text"), "str_dialog_playchoice_continue");
  ASSERT_TRUE(h.click("dialog_playchoice_std_button_play"));
  if (E.restart_pending()) E.step();
  ASSERT_EQ(E.current_start().level, "level1");
  h.advance(1.1);
  EXPECT_EQ(E.modules().call("room", "GetCurrentRoom"), engine::Json("rm_fxb"));
  EXPECT_EQ(h.get("/gamemode"), 2);
  EXPECT_EQ(h.get("/currentprogress"), "std");
}

}  // namespace
}  // namespace new_game_test
