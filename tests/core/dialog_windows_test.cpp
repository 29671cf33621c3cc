// The standard dialog windows: opening and closing on the window stack, the open flag and the
// input lock's catcher, the registry's dispatcher with its click sounds, the button layouts, the
// focus fades and the options dialog's credits button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "harness/dialogs_fixture.hpp"

namespace dialog_windows_test {
namespace {

using engine::Json;

constexpr const char* kClick = "assets/levels/common/audio/aud_menu_clk";
constexpr const char* kMenuClick = "assets/levels/common/audio/aud_menu_other_elements";
constexpr const char* kCheckClick = "assets/levels/common/audio/aud_menu_options_click_obgects";
constexpr const char* kNameClick = "assets/levels/common/audio/aud_menu_click_username";

struct Dialogs : dialogstest::DialogsWorld {
  Dialogs() {
    add_room("rm_a");
    enter("rm_a");
    // A dialog of its own, which records its openings and presses.
    scene().create("wnd_dialog_probe", engine::Kind::Plain, "");
    scene().set_prop("wnd_dialog_probe", "input_rect", {-100, -100, 200, 200});
    game::DialogTable t;
    t.Open = [this](const std::string& param, engine::Point start) {
      opened.push_back(param + "@" + std::to_string(int(start.x)) + "," + std::to_string(int(start.y)));
      input_at_open.push_back(flag("wnd_dialog_probe", "input"));
    };
    t.ButtonMouseDown = [this](const std::string& button, const Json& param) {
      pressed.push_back(button + param.dump());
      heard_click_first.push_back(effects(kClick) + effects(kMenuClick) + effects(kCheckClick) + effects(kNameClick));
    };
    t.Close = [this](std::optional<std::string>) { common().DialogWindowHide("probe"); };
    common().dialog["probe"] = t;
  }
  double alpha(const std::string& o) { return prop(o, "alpha"); }

  std::vector<std::string> opened, pressed;
  std::vector<int> heard_click_first;
  bool map_open = false;
  std::vector<bool> input_at_open;
};

TEST_F(Dialogs, OpeningPushesTheWindowOnceAndOpenFillsItBeforeItTakesInput) {
  show("probe");
  EXPECT_EQ(opened, std::vector<std::string>{"@512,384"}) << "no parameter reaches Open as the empty text";
  EXPECT_EQ(input_at_open, std::vector<bool>{false}) << "Open runs before the window can take input";
  EXPECT_EQ(windows(), std::vector<std::string>{"wnd_dialog_probe"});
  EXPECT_TRUE(flag("wnd_dialog_probe", "input"));
  EXPECT_TRUE(dialog_open());

  // Opened again while shown: nothing pushed or animated, Open runs with the new parameter.
  common().DialogWindowShow("probe", "again");
  EXPECT_EQ(opened.back(), "again@512,384");
  EXPECT_EQ(windows().size(), 1u);
  EXPECT_NEAR(prop("wnd_dialog_probe", "scale_x"), 1, 1e-9);
  h->advance(0.1);
  EXPECT_NEAR(prop("wnd_dialog_probe", "scale_x"), 1, 1e-9);

  common().DialogWindowHide("probe");
  EXPECT_FALSE(dialog_open());
  EXPECT_TRUE(windows().empty());

  // From the cursor: the flight starts at the cursor and ends at the centre, and goes back there.
  h->advance(0.5);
  E().input().move({100, 200});
  common().DialogWindowShow("probe", std::nullopt, true);
  EXPECT_EQ(opened.back(), "@100,200");
  EXPECT_NEAR(prop("wnd_dialog_probe", "x"), 100, 1e-6);
  h->advance(0.35);
  EXPECT_NEAR(prop("wnd_dialog_probe", "x"), 512, 1e-6);
  EXPECT_NEAR(prop("wnd_dialog_probe", "y"), 384, 1e-6);
  common().DialogWindowHide("probe");
  h->advance(0.35);
  EXPECT_NEAR(prop("wnd_dialog_probe", "x"), 100, 1e-6);

  // Layouts and text calls reach the same opening.
  E().run_text_call("common.DialogWindowShow(\"probe\", \"text\")");
  EXPECT_EQ(opened.back(), "text@512,384");
}

TEST_F(Dialogs, AnUnknownDialogOrAMissingWindowOpensNothingAndLeavesTheFlag) {
  const int warnings = E().log().warnings();
  common().DialogWindowShow("nosuch");
  EXPECT_GT(E().log().warnings(), warnings);
  common().dialog["nowindow"].Open = [this](const std::string&, engine::Point) { opened.push_back("nowindow"); };
  common().DialogWindowShow("nowindow");
  EXPECT_TRUE(windows().empty());
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(dialog_open());
}

TEST_F(Dialogs, TheOpenFlagAndTheInputLockTakeTurnsWithTheCatcher) {
  stand_in("int_map_impl", {{"GetMapOpen", [this](const engine::Args&) { return Json(map_open); }}});
  auto& lock = impl().input_lock();

  // Lock first: the opening lowers the catcher so the dialog can be used, the closing raises it.
  lock.Lock(1);
  ASSERT_TRUE(top_lock());
  show("probe");
  EXPECT_FALSE(top_lock());
  EXPECT_TRUE(h->click("wnd_dialog_probe")) << "the dialog under the top layer takes the click";
  common().DialogWindowHide("probe");
  EXPECT_TRUE(top_lock());

  // The lock released while the dialog was open: the closing leaves the catcher down.
  h->advance(0.35);
  show("probe");
  lock.Lock(0);
  common().DialogWindowHide("probe");
  EXPECT_FALSE(top_lock());

  // Dialog first: the lock records that it is held and waits; the closing raises the catcher.
  h->advance(0.35);
  show("probe");
  lock.Lock(1);
  EXPECT_TRUE(lock.lock_state);
  EXPECT_FALSE(top_lock());
  common().DialogWindowHide("probe");
  EXPECT_TRUE(top_lock());
  lock.Lock(0);

  // Closing under a held lock raises the catcher even while the map would keep the lock's own down.
  h->advance(0.35);
  show("probe");
  map_open = true;
  lock.Lock(1, {.room = true});
  EXPECT_FALSE(top_lock());
  common().DialogWindowHide("probe");
  EXPECT_TRUE(top_lock());
  lock.Lock(0);
  map_open = false;

  // One flag, not a count: closing the upper of two clears it, yet the catcher stays down while
  // a window is open, also for a lock taken then; the last closing raises it.
  h->advance(0.35);
  show("probe");
  show("common", "quit");
  common().DialogWindowHide("common");
  EXPECT_FALSE(dialog_open());
  EXPECT_TRUE(on_stack("wnd_dialog_probe"));
  lock.Lock(1);
  EXPECT_FALSE(top_lock());
  common().DialogWindowHide("probe");
  EXPECT_TRUE(top_lock());
  lock.Lock(0);
}

// The options opened while a sequence holds the lock (the phone's back key can), then the game
// mode from them and closed again: the options stay usable until they close themselves.
TEST_F(Dialogs, UnderAHeldLockTheWindowBeneathAClosedDialogStaysUsable) {
  stand_in("int_map_impl", {{"GetMapOpen", [](const engine::Args&) { return Json(false); }}});
  auto& lock = impl().input_lock();
  lock.Lock(1);
  ASSERT_TRUE(top_lock());
  show("options", "game");
  ASSERT_TRUE(h->click("dialog_options_button_gamemode"));
  h->advance(0.35);
  ASSERT_TRUE(on_stack("wnd_dialog_gamemode"));
  ASSERT_TRUE(h->click("dialog_gamemode_button_right"));
  h->advance(0.35);
  EXPECT_EQ(windows(), std::vector<std::string>{"wnd_dialog_options"});
  EXPECT_FALSE(top_lock()) << "no catcher over the open options";
  EXPECT_TRUE(h->click("dialog_options_button_gamemode")) << "the options take clicks";
  h->advance(0.35);
  ASSERT_TRUE(h->click("dialog_gamemode_button_right"));
  h->advance(0.35);
  common().DialogWindowHide("options");
  EXPECT_TRUE(windows().empty());
  EXPECT_TRUE(top_lock()) << "the held lock gets its catcher back";
  lock.Lock(0);
}

TEST_F(Dialogs, TheDispatcherPlaysOneClickSoundThenRunsTheTablesButton) {
  struct Case {
    std::string dialog, button;
    Json param;
    bool in_menu;
    const char* sound;
  };
  const std::vector<Case> cases{
      {"probe", "left", Json(), false, kClick},
      {"probe", "right", Json(), true, kMenuClick},
      {"probe", "check", "sound", false, kCheckClick},
      {"probe", "check", "sound", true, kCheckClick},
      {"profile", "name", 3, true, kNameClick},
      {"profile", "ok", Json(), true, kMenuClick},
      {"playchoice", "play", "ext", true, kMenuClick},
  };
  for (const char* other : {"profile", "playchoice"}) common().dialog[other].ButtonMouseDown = common().dialog["probe"].ButtonMouseDown;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog + " " + c.button + (c.in_menu ? " in the menu" : " in a chapter"));
    E().sound().stop_all();
    pressed.clear();
    heard_click_first.clear();
    cmn().is_inmenunow = c.in_menu;
    common().DialogButtonMouseDown(c.dialog, c.button, c.param);
    EXPECT_EQ(pressed, std::vector<std::string>{c.button + c.param.dump()});
    EXPECT_EQ(heard_click_first, std::vector<int>{1}) << "exactly one click sound, before the button's action";
    EXPECT_EQ(effects(c.sound), 1);
    EXPECT_TRUE(h->log_has("dialog " + c.dialog + ": button " + c.button));
  }
  EXPECT_EQ(common().dialog_playchoice_prg, "ext") << "the play choice remembers the progress type pressed";

  // Layouts bind the dispatcher as a text call; a press for an unknown dialog is refused.
  pressed.clear();
  E().run_text_call("common.DialogButtonMouseDown(\"probe\", \"center\")");
  EXPECT_EQ(pressed, std::vector<std::string>{"centernull"});
  const int warnings = E().log().warnings();
  common().DialogButtonMouseDown("nosuch", "left");
  EXPECT_GT(E().log().warnings(), warnings);
}

TEST_F(Dialogs, ButtonsSetShowsExactlyTheButtonsTheLayoutNames) {
  const Json layout = {{"new", {false, true, false}}, {"add", {true, false, true}}};
  auto shown = [this] {
    std::vector<bool> out;
    for (const char* side : {"left", "center", "right"}) {
      const std::string b = std::string("dialog_addprofile_button_") + side;
      EXPECT_EQ(flag(b, "active"), flag(b, "visible"));
      EXPECT_EQ(flag(b, "input"), flag(b, "visible"));
      out.push_back(flag(b, "visible"));
    }
    return out;
  };
  common().DialogButtonsSet("addprofile", layout, "add");
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, true}));
  common().DialogButtonsSet("addprofile", layout, "new");
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
  // A key the layout lacks, or an entry that is not three flags, changes nothing.
  const int warnings = E().log().warnings();
  common().DialogButtonsSet("addprofile", layout, "options");
  common().DialogButtonsSet("addprofile", {{"new", {true, 1}}}, "new");
  EXPECT_EQ(E().log().warnings(), warnings + 2);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
}

TEST_F(Dialogs, FocusFadesRunAtOneFullAlphaPerAnimTime) {
  const std::string focus = "spr_dialog_common_button_left_focus";
  struct Case {
    bool enter;
    double from;
    double half_way;  // the alpha after 0.1 s
    double end_time;  // when it arrives
  };
  const std::vector<Case> cases{
      {true, 0, 1.0 / 3, 0.3}, {true, 0.5, 0.5 + 1.0 / 3, 0.15}, {true, 1, 1, 0}, {false, 1, 2.0 / 3, 0.3},
      {false, 0.5, 0.5 - 1.0 / 3, 0.15},
      {false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.enter ? "enter" : "leave") + " from " + std::to_string(c.from));
    E().anim().stop_prop(focus, engine::Prop::Alpha);
    scene().set_prop(focus, "alpha", c.from);
    if (c.enter) impl().dialog_windows().DialogButtonMouseEnter("common", "left");
    else impl().dialog_windows().DialogButtonMouseLeave("common", "left");
    EXPECT_EQ(E().cursors().current(), c.enter ? game::CURSOR_HAND : game::CURSOR_DEFAULT);
    if (c.end_time > 0.1) {
      h->advance(0.1);
      EXPECT_NEAR(alpha(focus), c.half_way, 0.02);
    }
    h->advance(c.end_time);
    EXPECT_NEAR(alpha(focus), c.enter ? 1 : 0, 1e-9);
  }

  // Check boxes fade their own picture; layouts reach both through text calls.
  scene().create("spr_dialog_options_sound_check_focus", engine::Kind::Picture, engine::Scene::kLevelLayer);
  scene().set_prop("spr_dialog_options_sound_check_focus", "alpha", 0);
  E().run_text_call("common_impl.DialogCheckMouseEnter(\"options_sound\")");
  h->advance(0.35);
  EXPECT_NEAR(alpha("spr_dialog_options_sound_check_focus"), 1, 1e-9);
  E().run_text_call("common_impl.DialogCheckMouseLeave(\"options_sound\")");
  EXPECT_EQ(E().cursors().current(), game::CURSOR_DEFAULT);
  h->advance(0.35);
  EXPECT_NEAR(alpha("spr_dialog_options_sound_check_focus"), 0, 1e-9);
}

TEST_F(Dialogs, TheCreditsButtonLeavesTheMenusOptionsUnsavedAndClosesAChaptersThroughItsClose) {
  add_room("rm_menu", {});
  add_room("rm_credits", {});
  std::vector<std::string> closes;
  common().dialog["options"].Close = [&, close = common().dialog["options"].Close](std::optional<std::string> button) {
    closes.push_back(button.value_or(""));
    close(button);
  };
  struct Case {
    const char* room;
    bool in_menu;
    std::vector<std::string> closes;
    const char* sound;
  };
  for (const Case& c : {Case{"rm_menu", true, {}, kMenuClick}, Case{"rm_a", false, {"right"}, kClick}}) {
    SCOPED_TRACE(c.room);
    enter(c.room);
    const auto recorded = common().GetCurrentRoom();
    cmn().is_inmenunow = c.in_menu;
    closes.clear();
    E().sound().stop_all();
    show("options", c.in_menu ? "menu" : "game");
    impl().dialog_windows().DialogButtonCreditsMouseDown();
    EXPECT_EQ(effects(c.sound), 1);
    EXPECT_EQ(closes, c.closes);
    EXPECT_FALSE(on_stack("wnd_dialog_options"));
    EXPECT_EQ(common().GetPrevRoom(), c.room);
    h->advance(1.0);
    EXPECT_EQ(screen(), "rm_credits");
    EXPECT_EQ(common().GetCurrentRoom(), recorded) << "the credits are entered without recording the room";
  }
}

TEST_F(Dialogs, TheHelpDialogOpensAndTheOpenFlagIsReadableByName) {
  // The help dialog's Open does nothing; the open flag is readable by name.
  EXPECT_EQ(E().run_text_call("common_impl.DialogIsDialogOpen()"), Json(false));
  show("help");
  EXPECT_EQ(E().run_text_call("common_impl.DialogIsDialogOpen()"), Json(true));
  E().run_text_call("common_impl.DialogHelpOpen(\"\")");
}

}  // namespace
}  // namespace dialog_windows_test
