// What the core and the dialogs use of the menu rooms: the main menu's opening, layout, look and
// gear sub-menu; the extras room's frame for replays and the way back from one; the credits'
// exit; the intro's consent step.
#include <gtest/gtest.h>

#include "engine/media.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/content/menu/rm_extra/rm_extra.hpp"
#include "game/content/menu/rm_menu/rm_menu.hpp"
#include "game/core/common.hpp"
#include "harness/harness.hpp"

namespace menu_rooms_test {
namespace {

// Fixture for the menu rooms. The common and gdpr dialogs are replaced by recorders, so tests
// check which dialog was asked for and then call the follow-up step themselves.
class MenuRooms : public ::testing::Test {
 protected:
  // May be called several times in one test: each call builds a new harness and drops the one
  // before. The recorders go in after the boot, so dialogs opened during it are not in the list.
  void Boot(harness::HarnessOptions opts = {}) {
    h = std::make_unique<harness::Harness>(opts);
    Record();
  }
  // The menu level as a chapter leaves it: straight to the main menu, whose opening is due
  // once its fade has run.
  void ReturnToMainMenu() {
    // The recorders are set again after the level start and before any game time runs, so they are
    // in place when the opening comes due.
    ASSERT_TRUE(h->start_level("menu", "game"));
    Record();
  }
  // Overwrites Open, so nothing appears on screen. The dialog common opened with bonus_level is
  // recorded as "common:bonus_level".
  void Record() {
    for (const char* name : {"common", "gdpr"})
      common().dialog[name].Open = [this, n = std::string(name)](const std::string& param, engine::Point) {
        opened.push_back(n + ":" + param);
      };
  }
  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::RmMenu& menu() { return *E().modules().get<game::RmMenu>("rm_menu"); }
  game::RmExtra& extra() { return *E().modules().get<game::RmExtra>("rm_extra"); }
  // Gives an empty string when the call returns nothing or something other than a string, so a
  // room comparison fails cleanly.
  std::string room() {
    auto r = E().modules().call("room", "GetCurrentRoom");
    return r && r->is_string() ? r->get<std::string>() : "";
  }
  // Drops the operation's result. Tests that need it call the modules directly.
  void call(const std::string& module, const std::string& op, const engine::Args& args = {}) {
    E().guard([&] { E().modules().call(module, op, args); });
  }
  bool music(const std::string& path) {
    for (const auto& s : E().sound().playing(engine::Channel::Soundtrack))
      if (s.path == path) return true;
    return false;
  }

  std::unique_ptr<harness::Harness> h;
  // Keeps growing, across boots too, until a test clears it.
  std::vector<std::string> opened;
};

TEST_F(MenuRooms, TheMainMenuOpeningShowsEachBonusNoticeOncePerProfile) {
  struct Case {
    bool story_won, bonus_won;
    std::vector<std::string> first;
  };
  // Winning the bonus decides first: with it won, the win notice comes whether or not the story is
  // won. The story alone gives the bonus_level notice, and neither gives none.
  for (const Case& c : {Case{false, false, {}}, Case{true, false, {"common:bonus_level"}},
                        Case{true, true, {"common:bonus_level_win"}}, Case{false, true, {"common:bonus_level_win"}}}) {
    SCOPED_TRACE(testing::Message() << "story won " << c.story_won << ", bonus won " << c.bonus_won);
    opened.clear();
    Boot();
    E().guard([&] { common().ProfileInit(); });
    h->vy_global()["progress"]["std"]["common"]["gamewin"] = c.story_won;
    h->vy_global()["progress"]["ext"]["common"]["gamewin"] = c.bonus_won;
    // Starts from a value other than the expected one, so the check for "std" below shows that the
    // menu's opening resets it.
    h->vy_global()["currentprogress"] = "ext";
    ReturnToMainMenu();
    h->advance(1.1);
    ASSERT_EQ(room(), "rm_menu");
    EXPECT_EQ(opened, c.first);
    EXPECT_EQ(h->get("/currentprogress"), "std");
    opened.clear();
    // A second opening with the same profile and the list just cleared: a notice shown again would
    // be recorded here.
    call("rm_menu", "Open");
    EXPECT_EQ(opened, std::vector<std::string>{}) << "once per profile";
  }
}

TEST_F(MenuRooms, TheMainThemeStartsOncePerMenuLevelAndAgainAfterTheDataDeletion) {
  Boot();
  E().guard([&] { common().ProfileInit(); });
  call("rm_menu", "Open");
  EXPECT_TRUE(menu().playing_main_theme());
  EXPECT_TRUE(music(game::RmMenu::kMainTheme));
  EXPECT_TRUE(E().sound().is_playing(game::RmMenu::kAmbience));
  // Stopped by hand, since a theme still playing would hide whether the second Open starts it
  // again.
  E().sound().stop_path(game::RmMenu::kMainTheme);
  call("rm_menu", "Open");
  EXPECT_FALSE(music(game::RmMenu::kMainTheme)) << "not started again in this menu level";

  // Besides stopping the sounds, this resets the playing_main_theme flag, which is why the next
  // Open starts the theme once more.
  call("rm_menu", "GDPRDeleteData");
  EXPECT_FALSE(menu().playing_main_theme());
  h->advance(2.1);  // the ambience fades out
  EXPECT_FALSE(E().sound().is_playing(game::RmMenu::kAmbience));
  call("rm_menu", "Open");
  EXPECT_TRUE(music(game::RmMenu::kMainTheme));
}

TEST_F(MenuRooms, TheMainMenuMakesTheMissingSecretRecordsOfTheReplayableScenes) {
  Boot();
  E().guard([&] { common().ProfileInit(); });
  // Non-zero values, so that replacing this existing record with a fresh one would show. Only
  // win_fy, which has no record, should get zeros.
  h->vy_global()["progress"]["secret"]["win_fx"] = {{"done", 1}, {"start", 1}};
  ReturnToMainMenu();
  // Set between the level start and the delayed opening, because the opening is what goes through
  // these names.
  common().runtime().ctx->game->progress_names = {"win_fx", "win_fy"};
  h->advance(1.1);
  EXPECT_EQ(h->get("/progress/secret/win_fx"), (engine::Json{{"done", 1}, {"start", 1}}));
  EXPECT_EQ(h->get("/progress/secret/win_fy"), (engine::Json{{"done", 0}, {"start", 0}}));
}

TEST_F(MenuRooms, ButtonSetPosLaysTheSideGroupsOutForTheApplicationWidth) {
  // In both cases the right group sits at half the width and the two positions add up to 1024: 512
  // + 512 for a width of 1024, 341 + 683 for 1366.
  for (const auto& [w, left, right] : {std::tuple{1024, 512.0, 512.0}, std::tuple{1366, 341.0, 683.0}}) {
    harness::HarnessOptions opts;
    opts.screen_w = w;
    Boot(opts);
    E().display().set_wide_screen(true);
    call("rm_menu", "ButtonSetPos");
    EXPECT_EQ(E().scene().get_prop(game::RmMenu::kLeftGroup, "x"), left) << w;
    EXPECT_EQ(E().scene().get_prop(game::RmMenu::kRightGroup, "x"), right) << w;
  }
}

TEST_F(MenuRooms, ChangeMenuStateShowsTheScarecrowUntilTheVillainHasAppeared) {
  Boot();
  // The villain comes first, so the second pass also shows that the pair is swapped back.
  // Visibility and alpha must change together, or a figure would be visible yet fully transparent.
  for (const bool villain : {true, false}) {
    h->vy_global()["skarrow_appeared"] = villain;
    call("rm_menu", "ChangeMenuState");
    EXPECT_EQ(E().scene().get_prop(game::RmMenu::kVillain, "visible"), villain);
    EXPECT_EQ(E().scene().get_prop(game::RmMenu::kVillain, "alpha"), villain ? 1 : 0);
    EXPECT_EQ(E().scene().get_prop(game::RmMenu::kScarecrow, "visible"), !villain);
    EXPECT_EQ(E().scene().get_prop(game::RmMenu::kScarecrow, "alpha"), villain ? 0 : 1);
  }
}

TEST_F(MenuRooms, TheGearSubMenuClosesAfterItsTapBlock) {
  Boot();
  // Puts the sub-menu straight into its open state, without going through the gear button.
  E().scene().set_many({{game::RmMenu::kSubMenu, {{"visible", true}, {"active", true}, {"input", true}, {"alpha", 1}}}});
  call("rm_menu", "closeGearSubMenu");
  EXPECT_EQ(E().scene().get_prop(game::RmMenu::kSubMenuBack, "scale_x"), 1.1);
  // The sub-menu is still there 0.4 s after the call and gone at 0.6 s, so the closing falls
  // between the two. The enlarged back returns to scale 1 by then as well.
  h->advance(0.4);
  EXPECT_EQ(E().scene().get_prop(game::RmMenu::kSubMenu, "visible"), true) << "taps are blocked first";
  h->advance(0.2);
  EXPECT_EQ(E().scene().get_prop(game::RmMenu::kSubMenu, "visible"), false);
  EXPECT_EQ(E().scene().get_prop(game::RmMenu::kSubMenu, "input"), false);
  EXPECT_EQ(E().scene().get_prop(game::RmMenu::kSubMenuBack, "scale_x"), 1);
  EXPECT_FALSE(menu().sub_menu_active());
  EXPECT_EQ(E().modules().call("rm_menu", "sub_menu_active"), false);
}

TEST_F(MenuRooms, TheExtrasFrameKeepsTheStartFlagOfAReplay) {
  Boot();
  E().guard([&] { common().ProfileInit(); });
  // Selects the replay progress. The last check makes sure that no record of the scene appears
  // under std.
  common().runtime().ctx->prg.current = "secret";
  h->vy_global()["progress"]["secret"]["win_fx"] = {{"done", 0}, {"start", 0}};
  // Show succeeds only from start 0 and sets it to 1. Hide succeeds with start 1 and done 0, and
  // refuses both a replay not started and one already won.
  auto show = [&] { return E().modules().call("rm_extra", "MiniGameShow", {"fx"}); };
  auto hide = [&] { return E().modules().call("rm_extra", "MiniGameHide", {"fx"}); };
  EXPECT_EQ(hide(), false) << "not started";
  EXPECT_EQ(show(), true);
  EXPECT_EQ(h->get("/progress/secret/win_fx/start"), 1);
  EXPECT_EQ(show(), false) << "already started";
  EXPECT_EQ(hide(), true);
  h->vy_global()["progress"]["secret"]["win_fx"]["done"] = 1;
  EXPECT_EQ(hide(), false) << "won";
  EXPECT_EQ(h->get("/progress/std/win_fx"), nullptr) << "the story's progress is not touched";
}

TEST_F(MenuRooms, LeavingAReplayAsksFirstAndEndsInTheExtrasRoomUnderTheStoryProgress) {
  Boot();
  E().guard([&] { common().ProfileInit(); });
  // This step only pauses the level and asks. The leaving itself is GoToSecretroom_end, called
  // directly further down because the recorded dialog has no button to press.
  call("rm_extra", "GoToSecretroom");
  EXPECT_TRUE(E().display().level_paused());
  EXPECT_EQ(opened, std::vector<std::string>{"common:secretroom_leave_challenge"});

  // The current progress is held twice, in the running context and in the saved state. Both are
  // set to secret so that both can be seen to return to std.
  common().runtime().ctx->prg.current = "secret";
  h->vy_global()["currentprogress"] = "secret";
  // Attached to the level and running, as during a challenge, so the end step has to give it back
  // to rm_extra, stop it and rewind it to 0.
  E().scene().attach(game::RmExtra::kChallengeTimer, "level");
  E().timers().set_duration(game::RmExtra::kChallengeTimer, 60);
  E().timers().start(game::RmExtra::kChallengeTimer);
  call("rm_extra", "GoToSecretroom_end");
  EXPECT_FALSE(E().display().level_paused());
  EXPECT_EQ(extra().count_timer, 0);
  EXPECT_EQ(E().scene().parent_of(game::RmExtra::kChallengeTimer), "rm_extra");
  EXPECT_FALSE(E().timers().playing(game::RmExtra::kChallengeTimer));
  EXPECT_EQ(E().timers().time(game::RmExtra::kChallengeTimer), 0);
  EXPECT_EQ(h->get("/currentprogress"), "std");
  EXPECT_EQ(common().runtime().ctx->prg.current, "std");
  // The checks above hold at once, while the change of room needs its fade to run first.
  h->advance(1.1);
  EXPECT_EQ(room(), "rm_extra");
  EXPECT_EQ(common().runtime().ctx->game->screen_scr, 1);
}

TEST_F(MenuRooms, TheCreditsInTheMenuLevelGoBackToTheMainMenu) {
  Boot();
  // No game time is advanced afterwards: the menu level has started and its main menu is the
  // current room by the time the call returns. The "game" parameter is the one ReturnToMainMenu
  // uses, so no intro plays.
  call("rm_credits", "Exit");
  EXPECT_EQ(E().current_start().level, "menu");
  EXPECT_EQ(E().current_start().param, "game");
  EXPECT_EQ(room(), "rm_menu");
}

TEST_F(MenuRooms, OnPhonesTheIntroWaitsForTheConsent) {
  for (const bool consent : {false, true}) {
    harness::HarnessOptions opts;
    opts.platform = "ios";
    // Given before the boot, because the intro starts with it and looks at the consent there.
    opts.before_boot = [consent](engine::Engine& e) { e.phone().set_consent(consent); };
    opened.clear();
    Boot(opts);
    h->advance(1.1);
    // The still fades in once the intro goes on.
    EXPECT_EQ(E().scene().get_prop("obj_intro_logo", "alpha").get<double>() > 0, consent) << consent;
    // With consent the intro has already moved on. Without it the alpha is still 0 after the same
    // 1.1 s, and accepting must set the fade going.
    if (consent) continue;
    call("rm_intro", "gdprAcceptNextStep");
    h->advance(0.1);
    EXPECT_GT(E().scene().get_prop("obj_intro_logo", "alpha").get<double>(), 0);
  }
}

}  // namespace
}  // namespace menu_rooms_test
