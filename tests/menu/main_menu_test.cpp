// The main menu: its buttons, the gear sub-menu and the gear's turn, the logo, the scarecrow or the
// villain, the main theme across rooms, the phones' opening steps, and the bonus-chapter notices
// and the progress type kept in the stored profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/content/menu/rm_menu/rm_menu.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_window.hpp"
#include "game/core/room.hpp"
#include "harness/harness.hpp"
#include "menu/intro_steps.hpp"

namespace main_menu_test {
namespace {

using game::RmMenu;

// A player with a profile in the main menu, entered as a chapter's return enters it.
class MainMenu : public ::testing::Test {
 protected:
  void Enter(harness::HarnessOptions opts = {}) {
    h = std::make_unique<harness::Harness>(opts);
    h->add_fresh_profile("Tester");
    if (before_enter) before_enter();
    ASSERT_TRUE(h->start_level("menu", "game"));
    h->advance(1.1);
    ASSERT_EQ(room(), "rm_menu");
  }
  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  RmMenu& menu() { return *E().modules().get<RmMenu>("rm_menu"); }
  std::string room() { return E().modules().get<game::Room>("room")->GetCurrent(); }
  std::vector<std::string> windows() { return E().modules().get<game::IntWindow>("int_window")->stack(); }
  engine::Json prop(const std::string& object, const std::string& name) { return E().scene().get_prop(object, name); }
  double num(const std::string& object, const std::string& name) { return prop(object, name).get<double>(); }
  bool theme_playing() {
    for (const auto& s : E().sound().playing(engine::Channel::Soundtrack))
      if (s.path == RmMenu::kMainTheme) return true;
    return false;
  }
  // Where the theme started last has got to (a stopped one may still be fading out).
  double theme_position() {
    double at = -1;
    for (const auto& s : E().sound().playing(engine::Channel::Soundtrack))
      if (s.path == RmMenu::kMainTheme && (at < 0 || s.position < at)) at = s.position;
    return at;
  }
  // The stored saved state of the profile, as the next start reads it.
  engine::Json stored() {
    std::ifstream in(E().profiles().file_of("Tester"));
    const engine::Json file = engine::Json::parse(in, nullptr, false);
    return file.is_object() && file.contains("vy_global") ? file["vy_global"] : engine::Json();
  }

  std::unique_ptr<harness::Harness> h;
  std::function<void()> before_enter;
};

TEST_F(MainMenu, EachButtonReachesItsDialogRoomOrPage) {
  struct Case {
    const char* button;
    double wait;
    std::vector<std::string> windows;  // the window stack afterwards
    const char* room;
    const char* link;
  };
  const std::vector<Case> cases = {
      {RmMenu::kPlay, 0.4, {}, "rm_menu", ""},  // still blocked: nothing opened yet
      {RmMenu::kPlay, 1.0, {"wnd_dialog_gamemode"}, "rm_menu", ""},
      {RmMenu::kOptions, 0.5, {"wnd_dialog_options"}, "rm_menu", ""},
      {RmMenu::kProfile, 0.5, {"wnd_dialog_profile"}, "rm_menu", ""},
      {RmMenu::kPersonalData, 0.5, {"wnd_dialog_common"}, "rm_menu", ""},
      {RmMenu::kCredits, 1.2, {}, "rm_credits", ""},
      {RmMenu::kExtra, 1.7, {}, "rm_extra", ""},
      {RmMenu::kSequel, 1.2, {}, "rm_sequel", ""},
      {RmMenu::kMoreGames, 0.1, {}, "rm_menu", "moregames"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " after " + std::to_string(c.wait));
    Enter();
    ASSERT_TRUE(h->click(c.button));
    h->advance(c.wait);
    EXPECT_EQ(windows(), c.windows);
    EXPECT_EQ(room(), c.room);
    const auto& links = E().phone().links();
    EXPECT_EQ(links.empty() ? "" : links.back(), std::string(c.link));
  }
}

TEST_F(MainMenu, TheGearSubMenuOpensClosesAndIsClosedAtEveryEntry) {
  Enter();
  EXPECT_EQ(prop(RmMenu::kSubMenu, "visible"), false);
  EXPECT_EQ(prop(RmMenu::kSubMenu, "input"), false);
  ASSERT_TRUE(h->click(RmMenu::kGearButton));
  EXPECT_EQ(num(RmMenu::kGearButton, "scale_x"), 1.1);
  EXPECT_FALSE(menu().sub_menu_active()) << "the tap block comes first";
  h->advance(0.6);
  EXPECT_TRUE(menu().sub_menu_active());
  EXPECT_EQ(num(RmMenu::kGearButton, "scale_x"), 1);
  EXPECT_EQ(prop(RmMenu::kSubMenu, "visible"), true);
  for (const auto& [button, link] : {std::pair{RmMenu::kSupport, "support"}, std::pair{RmMenu::kTerms, "terms"},
                                     std::pair{RmMenu::kPrivacy, "privacy"}}) {
    ASSERT_TRUE(h->click(button));
    EXPECT_EQ(E().phone().links().back(), link);
  }
  EXPECT_NE(prop(RmMenu::kVersionText, "text").get<std::string>().find("1.0.0"), std::string::npos);

  // Left open, the sub-menu is closed again when the player comes back.
  ASSERT_TRUE(h->click(RmMenu::kCredits));
  h->advance(1.2);
  ASSERT_EQ(room(), "rm_credits");
  common().GotoRoom("rm_menu");
  h->advance(1.2);
  EXPECT_FALSE(menu().sub_menu_active());
  EXPECT_EQ(prop(RmMenu::kSubMenu, "visible"), false);

  ASSERT_TRUE(h->click(RmMenu::kGearButton));
  h->advance(0.6);
  ASSERT_TRUE(h->click(RmMenu::kSubMenuBack));
  h->advance(0.6);
  EXPECT_FALSE(menu().sub_menu_active());
  EXPECT_EQ(prop(RmMenu::kSubMenu, "input"), false);
}

TEST_F(MainMenu, TheGearTurnsInStepsWithPausesAndResumesWhereItStopped) {
  Enter();
  // Away from the main menu its gear stands; one turn from a known angle, on its own.
  common().GotoRoom("rm_credits");
  h->advance(1.2);
  const double held = num(RmMenu::kGear, "angle");
  h->advance(1);
  EXPECT_DOUBLE_EQ(num(RmMenu::kGear, "angle"), held) << "PreClose stopped it";
  E().scene().set_prop(RmMenu::kGear, "angle", 0);
  E().modules().call("rm_menu", "gearOverAngle");
  const double step = RmMenu::kGearStep;
  struct Sample {
    double after;  // seconds since the last sample
    double angle;
  };
  for (const Sample& s : {Sample{0.5, step / 2}, Sample{0.5, step}, Sample{0.25, step} /* the pause */,
                          Sample{0.5, step + step / 4}, Sample{0.75, 2 * step}}) {
    h->advance(s.after);
    // The pause ends on the next frame: a frame's worth of turn at most.
    EXPECT_NEAR(num(RmMenu::kGear, "angle"), s.angle, 0.02);
  }
  // Stopped a quarter into a turn, the gear goes on from there at the next entry.
  h->advance(0.75);
  E().modules().call("rm_menu", "PreClose");
  const double stopped = num(RmMenu::kGear, "angle");
  EXPECT_NEAR(stopped, 2 * step + step / 4, 0.05);
  h->advance(2);
  EXPECT_DOUBLE_EQ(num(RmMenu::kGear, "angle"), stopped);
  common().GotoRoom("rm_menu");
  h->advance(0.5 + 0.5);  // PreOpen at the black point, then half a turn
  EXPECT_NEAR(num(RmMenu::kGear, "angle"), stopped + step / 2, 0.05);
}

TEST_F(MainMenu, TheLogoBobsOnceAndKeepsBobbingAcrossEntries) {
  Enter();
  EXPECT_EQ(num(RmMenu::kLogoQe, "alpha"), 1);
  double low = 1e9, high = -1e9;
  for (int i = 0; i < 16; ++i) {
    h->advance(0.25);
    low = std::min(low, num(RmMenu::kLogo, "y"));
    high = std::max(high, num(RmMenu::kLogo, "y"));
  }
  EXPECT_NEAR(low, 148, 0.2);
  EXPECT_NEAR(high, 152, 0.2);
  // The bob runs on its own 4 s loop: leaving and coming back neither stops nor restarts it.
  const double y = num(RmMenu::kLogo, "y");
  common().GotoRoom("rm_credits");
  h->advance(1.7);
  common().GotoRoom("rm_menu");
  h->advance(2.3);
  EXPECT_NEAR(num(RmMenu::kLogo, "y"), y, 1e-6);
  h->advance(4);
  EXPECT_NEAR(num(RmMenu::kLogo, "y"), y, 1e-6);
}

TEST_F(MainMenu, TheScarecrowOrTheVillainPlaysAndTheOtherStands) {
  for (const bool villain : {false, true}) {
    SCOPED_TRACE(villain ? "villain" : "scarecrow");
    before_enter = [&] {
      h->vy_global()["skarrow_appeared"] = villain;
      ASSERT_TRUE(E().profiles().save());
    };
    Enter();
    const char* on = villain ? RmMenu::kVillain : RmMenu::kScarecrow;
    const char* off = villain ? RmMenu::kScarecrow : RmMenu::kVillain;
    EXPECT_EQ(num(on, "alpha"), 1);
    EXPECT_EQ(num(off, "alpha"), 0);
    const double frame = num(on, "frame");
    h->advance(0.5);
    EXPECT_GT(num(on, "frame"), frame) << "plays";
    const double still = num(off, "frame");
    h->advance(0.5);
    EXPECT_EQ(num(off, "frame"), still) << "stopped";
  }
}

TEST_F(MainMenu, TheThemePlaysOnAcrossMenuRoomsAndStartsAgainAfterPlay) {
  Enter();
  ASSERT_TRUE(theme_playing());
  EXPECT_TRUE(menu().playing_main_theme());
  ASSERT_TRUE(h->click(RmMenu::kExtra));
  h->advance(1.7);
  ASSERT_EQ(room(), "rm_extra");
  common().GotoRoom("rm_menu");
  h->advance(1.1);
  EXPECT_GT(theme_position(), 2.5) << "the theme went on from where it was";

  // Play clears the flag; closing the dialog leaves the theme playing, the next entry restarts it.
  ASSERT_TRUE(h->click(RmMenu::kPlay));
  EXPECT_FALSE(menu().playing_main_theme());
  h->advance(1.0);
  EXPECT_TRUE(theme_playing());
  common().DialogWindowHide("gamemode");
  common().GotoRoom("rm_credits");
  h->advance(1.1);
  common().GotoRoom("rm_menu");
  h->advance(1.1);
  EXPECT_TRUE(menu().playing_main_theme());
  EXPECT_LT(theme_position(), 0.5) << "started from the beginning";
}

TEST_F(MainMenu, DeletingThePersonalDataRunsTheIntroAgainThenTheThemeStartsAfresh) {
  Enter();
  h->advance(2);
  ASSERT_TRUE(h->click(RmMenu::kPersonalData));
  h->advance(0.6);
  ASSERT_EQ(windows(), std::vector<std::string>{"wnd_dialog_common"});
  ASSERT_TRUE(h->click("dialog_common_button_center"));  // delete
  EXPECT_FALSE(menu().playing_main_theme());
  h->advance(2.5);  // the intro's switch, and the music's fade-out
  EXPECT_EQ(room(), "rm_intro");
  EXPECT_FALSE(theme_playing());
  menutest::ThroughTheIntro(*h);
  ASSERT_EQ(room(), "rm_menu");
  EXPECT_TRUE(menu().playing_main_theme());
  EXPECT_GE(theme_position(), 0);
  EXPECT_LT(theme_position(), 0.5);
}

// On a phone the deletion asks for the consent again; with a profile the back key is live, and
// in the intro it does nothing: the consent stays until it is accepted, and the intro goes on.
TEST_F(MainMenu, TheBackKeyInTheIntroAfterTheDeletionLeavesTheConsentOpen) {
  harness::HarnessOptions o;
  o.platform = "android";
  o.before_boot = [](engine::Engine& e) { e.phone().set_consent(true); };
  Enter(o);
  h->advance(2);
  ASSERT_TRUE(h->click(RmMenu::kPersonalData));
  h->advance(0.6);
  ASSERT_TRUE(h->click("dialog_common_button_center"));  // delete
  h->advance(2.5);
  ASSERT_EQ(room(), "rm_intro");
  ASSERT_EQ(windows(), std::vector<std::string>{"wnd_dialog_gdpr"});
  for (int i = 0; i < 2; ++i) {
    E().guard([&] { E().bus().send(engine::msg::AndroidBack); });
    h->advance(1);
  }
  EXPECT_EQ(windows(), std::vector<std::string>{"wnd_dialog_gdpr"});
  EXPECT_EQ(room(), "rm_intro");
  EXPECT_DOUBLE_EQ(num("obj_intro_logo", "alpha"), 0) << "no still before the consent";
  ASSERT_TRUE(h->click("dialog_gdpr_button_accept"));
  EXPECT_TRUE(E().phone().consent_given());
  menutest::ThroughTheIntro(*h);
  EXPECT_EQ(room(), "rm_menu");
}

TEST_F(MainMenu, PlatformStepsOfTheOpening) {
  struct Case {
    const char* platform;
    bool sequel_shown, performance_mode, warning_later;
  };
  for (const Case& c : {Case{"pc", true, false, false}, Case{"mac", false, false, false},
                        Case{"android", false, true, false}, Case{"ios", false, false, true}}) {
    SCOPED_TRACE(c.platform);
    harness::HarnessOptions o;
    o.platform = c.platform;
    o.before_boot = [](engine::Engine& e) { e.phone().set_consent(true); };
    Enter(o);
    EXPECT_EQ(prop(RmMenu::kSequel, "visible"), c.sequel_shown);
    EXPECT_EQ(prop(RmMenu::kSequel, "input"), c.sequel_shown);
    EXPECT_EQ(E().display().performance_mode(), c.performance_mode);
    EXPECT_EQ(E().phone().performance_warning(), c.warning_later);
  }
}

TEST_F(MainMenu, TheNoticesFlagsAndTheProgressTypeAreStoredWithoutAnotherSave) {
  struct Case {
    bool story_won, bonus_won;
    const char* flag;  // the notice's flag that is stored true
  };
  for (const Case& c : {Case{true, false, "gamewin_dialog"}, Case{true, true, "gamewin_dialog_ext"}}) {
    SCOPED_TRACE(c.flag);
    before_enter = [&] {
      auto& vy = h->vy_global();
      vy["progress"]["std"]["common"]["gamewin"] = c.story_won;
      vy["progress"]["ext"]["common"]["gamewin"] = c.bonus_won;
      vy["currentprogress"] = "ext";
      ASSERT_TRUE(E().profiles().save());
    };
    Enter();
    EXPECT_EQ(windows(), std::vector<std::string>{"wnd_dialog_common"});
    const engine::Json file = stored();
    ASSERT_TRUE(file.is_object());
    EXPECT_EQ(file.value(c.flag, false), true);
    EXPECT_EQ(file.value("currentprogress", ""), "std");
  }
}

}  // namespace
}  // namespace main_menu_test
