// The game services' ends of the interface buttons' clicks, reached through the click messages
// as the widgets send them: the rules text of the puzzle on screen, the skip rules by game mode,
// reset, map and the notification panel; and the developer keys, which act only in cheater mode.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/media.hpp"
#include "game/services/button_handlers.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/messages.hpp"
#include "harness/flags_fixture.hpp"

namespace button_handlers_test {
namespace {

using engine::Json;

// Stands in mg_fight with the text dialog and the common dialog window replaced by recorders.
// Tests send a click message and compare the lines gathered in `shown`, so nothing really opens.
struct Buttons : flagstest::FlagsWorld {
  Buttons() { Prepare(harness::HarnessOptions{}); }
  // Lets a derived fixture choose its options before the world is booted, as the developer-key
  // fixtures do with the cheater switch.
  explicit Buttons(harness::HarnessOptions opts) { Prepare(std::move(opts)); }

  void Prepare(harness::HarnessOptions opts) {
    boot(std::move(opts));
    // zz_target starts hidden inside the room, ready for the test that opens it as a subroom.
    add_room("mg_fight", {}, {{{"name", "zz_target"}, {"visible", false}, {"input_rect", {-100, -75, 200, 150}}}});
    chapter();
    enter("mg_fight");
    // What the text dialog and the dialog windows are asked to show.
    ui().replace("DialogShow", [this](const engine::Args& a) {
      char at[64];
      // %g prints whole coordinates without decimals, which is why the expected lines end in "at
      // 512,384".
      std::snprintf(at, sizeof at, " at %g,%g", a.at(1).get<double>(), a.at(2).get<double>());
      shown.push_back("text " + a.at(0).get<std::string>() + at);
      return Json();
    });
    common().dialog["common"].Open = [this](const std::string& param, engine::Point) {
      // The "message " prefix keeps dialog windows apart from the "text " lines, so one list shows
      // which of the two kinds was asked for.
      shown.push_back("message " + param);
    };
    EXPECT_TRUE(ui().WidgetAdd(game::widget::InterfaceWidget_Window));
  }

  void click(const char* id, const Json& payload = Json::object()) { E().bus().send(id, payload); }
  // Returns a word that matches no expected line when nothing was shown, so a missing message
  // fails the comparison instead of reading an empty vector.
  std::string last() { return shown.empty() ? "nothing" : shown.back(); }

  std::vector<std::string> shown;
};

// --- info -------------------------------------------------------------------------------------------

TEST_F(Buttons, TheRulesTextIsThePuzzleOnScreensWithItsStage) {
  // The subroom's record has no stage and the other two have one, so both forms of the text name
  // come up without further setup.
  records({{"win_fight", {{"start", 1}, {"stage", 2}}}, {"win_target", {{"start", 1}}}, {"win_townmap", {{"stage", 1}}}});
  closeup("townmap");
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* text;
  };
  // The steps build on one another and cannot be reordered: each acts on the screen the one before
  // it left. What lies on top decides the text, with the close-up over the room once it is fully
  // shown.
  const Step steps[] = {
      {"the mini-game room in its second stage", [] {}, "info_fight_2"},
      {"a subroom over it, without a stage",
       [&] {
         common().GotoSubRoom("zz_target");
         h->advance(0.5);
       },
       "info_target"},
      {"the subroom's stage", [&] { vy()["progress"]["std"]["win_target"]["stage"] = 3; }, "info_target_3"},
      {"the subroom closed", [&] {
         common().CloseSubRoom();
         h->advance(0.5);
       },
       "info_fight_2"},
      {"a close-up still opening counts as not shown", [&] { window().Show("inv_complex_townmap"); }, "info_fight_2"},
      {"the close-up fully shown", [&] { h->advance(0.6); }, "info_complex_townmap_1"},
      {"the close-up's record without its stage", [&] { vy()["progress"]["std"]["win_townmap"].erase("stage"); },
       "info_complex_townmap"},
  };
  for (const Step& s : steps) {
    s.act();
    // The click is sent after each step. The wait inside the subroom steps lets the opening or
    // closing finish first.
    click(game::msg::Event_ButtonInfo_Click);
    EXPECT_EQ(last(), std::string("text ") + s.text + " at 512,384") << s.what;
  }
}

TEST_F(Buttons, TheRulesTextReadsTheSavedProgressTypeAndChecksTheStage) {
  // The two progress types hold different stages, 2 and 4, so the text shows which one was read.
  // It follows the saved currentprogress, even with the type in play set to the other.
  records({{"win_fight", {{"stage", 2}}}}, "std");
  records({{"win_fight", {{"stage", 4}}}}, "ext");
  vy()["currentprogress"] = "ext";
  progress_in_play() = "std";
  click(game::msg::Event_ButtonInfo_Click);
  EXPECT_EQ(last(), "text info_fight_4 at 512,384");

  // A stage that is not a whole number gives no suffix, with a log line.
  for (const Json& bad : {Json(2.5), Json("2"), Json::array({2}), Json(1e300)}) {
    // The bad values are a fraction, a number as text, a list, and a whole value far beyond any
    // integer type, which must be refused before it is converted.
    vy()["progress"]["ext"]["win_fight"]["stage"] = bad;
    // Cleared for each value, so that the line found below was written for this value and not for
    // an earlier one.
    h->clear_log();
    click(game::msg::Event_ButtonInfo_Click);
    EXPECT_EQ(last(), "text info_fight at 512,384") << bad.dump();
    EXPECT_TRUE(h->log_has("is not a whole number; the rules text has no stage")) << bad.dump();
  }
  // No record at all: no suffix.
  vy()["progress"]["ext"].erase("win_fight");
  // A missing record is an ordinary case and gives the same plain text name as a bad stage.
  click(game::msg::Event_ButtonInfo_Click);
  EXPECT_EQ(last(), "text info_fight at 512,384");
}

// --- skip -------------------------------------------------------------------------------------------

TEST_F(Buttons, SkipRulesByGameMode) {
  struct Case {
    int mode;
    Json use_skip;  // null: no custom record
    Json skip_ready;
    const char* answer;
  };
  const char* kConfirm = "message skip_confirmation";
  const char* kNotReady = "text skip_not_ready at 512,384";
  const char* kOff = "text skp_hardcore at 512,384";
  // Modes 0 and 1 look only at readiness, mode 2 refuses whatever the readiness, and mode 3 asks
  // its own switch first and readiness second.
  const Case cases[] = {
      {0, nullptr, true, kConfirm},
      {0, nullptr, false, kNotReady},
      {1, nullptr, true, kConfirm},
      {1, nullptr, false, kNotReady},
      {1, nullptr, 1, kConfirm},
      {1, nullptr, 0, kNotReady},
      {1, nullptr, nullptr, kNotReady},  // no payload field
      {1, nullptr, "yes", kNotReady},    // not a truth value
      {2, nullptr, true, kOff},
      {2, nullptr, false, kOff},
      {3, 0, true, kOff},
      {3, 0, false, kOff},
      {3, 1, true, kConfirm},
      {3, 1, false, kNotReady},
      {3, "missing", true, kConfirm},  // a missing switch reads as on
  };
  for (const Case& c : cases) {
    vy()["gamemode"] = c.mode;
    // Written anew for each row with a different switch in it, so the record exists but use_skip
    // is absent unless the next line adds it.
    vy()["custom_gamemode"] = Json{{"use_hint", 1}};
    // Only a number is stored. Both null and the text "missing" therefore leave the switch out,
    // and the last row shows that mode 3 then allows the skip.
    if (c.use_skip.is_number()) vy()["custom_gamemode"]["use_skip"] = c.use_skip;
    shown.clear();
    // A null in the table sends an empty payload, not a null field, so that row tests the absent
    // field.
    click(game::msg::Event_ButtonSkip_Click, c.skip_ready.is_null() ? Json::object() : Json{{"skip_ready", c.skip_ready}});
    // Compares the whole list, so a click that gave the right answer and a second message would
    // fail.
    EXPECT_EQ(shown, std::vector<std::string>{c.answer})
        << "mode " << c.mode << " use_skip " << c.use_skip.dump() << " ready " << c.skip_ready.dump();
  }
}

// --- reset, map, notification -------------------------------------------------------------------

TEST_F(Buttons, ResetWithNoPuzzleOnScreenIsLogged) {
  // The room's puzzle offers no reset here, and the click has to end in a log line instead of a
  // call into nothing.
  click(game::msg::Event_ButtonReset_Click);
  EXPECT_TRUE(h->log_has("ButtonReset_Click: no puzzle on screen offers Reset"));
}

TEST_F(Buttons, TheMapClickOpensTheMapAndTheNotificationClickIsLogged) {
  // The map is replaced by an object that only records calls, so the test sees that Show was
  // called once, with no arguments.
  stand_in("int_map", {{"Show", nullptr}});
  click(game::msg::Event_ButtonMap_Click);
  EXPECT_EQ(stand_in_calls, std::vector<std::string>{"Show[]"});

  click(game::msg::Event_PanelNotification_Click, {{"notification_type", "achiev"}});
  EXPECT_TRUE(h->log_has("Notification Panel Clicked. Notification type: achiev"));
  // A number in place of the usual text is still written out, not rejected.
  click(game::msg::Event_PanelNotification_Click, {{"notification_type", 3}});
  EXPECT_TRUE(h->log_has("Notification Panel Clicked. Notification type: 3"));
}

// --- developer keys ---------------------------------------------------------------------------------

constexpr const char* kMusic = "assets/levels/common/audio/aud_ho_mg_mus";

harness::HarnessOptions Cheater(bool on) {
  harness::HarnessOptions opts;
  opts.cheater = on;
  return opts;
}

// Boots with the cheater switch on. The profile is set up last, after the base fixture has entered
// the room.
struct DeveloperKeys : Buttons {
  DeveloperKeys() : Buttons(Cheater(true)) { common().ProfileInit(); }
  void key(const Json& code) { E().bus().send(engine::msg::CheatKey, {{"code", code}}); }
  // Keys travel as character codes: press('5') sends 53.
  void press(char c) { key(static_cast<int>(c)); }
  std::set<std::string> keys_of(const char* field) {
    std::set<std::string> out;
    for (const auto& [k, v] : vy()[field].items()) out.insert(k);
    return out;
  }
};

TEST_F(DeveloperKeys, EachKeyRewritesItsPartOfTheSavedState) {
  auto& s = scene();
  // Objects are chosen around the boundary of 28: the first, the last one collected and the next,
  // which must survive.
  for (const char* obj : {"spr_col_eye_1", "spr_col_eye_28", "spr_col_eye_29", "obj_bonus_3", "obj_bonus_30"})
    s.create(obj, engine::Kind::Plain, engine::Scene::kLevelLayer);
  // A key from elsewhere shows whether a developer key replaces the list or merely adds to it. It
  // has to be gone after '6' and '7'.
  vy()["playedhops"] = Json{{"win_elsewhere", 1}};
  vy()["playedgames"] = Json{{"win_elsewhere", 1}};
  // One achievement has a saved record and the other has none, so '3' must complete the first and
  // skip the second with a log line.
  common().runtime().ctx->game->rm_achievements_array = {"collector", "master"};
  vy()["achiev"]["collector"]["count"] = 0;

  press('4');
  // Element 1 counts the ravens and element 0 the other bonuses, which '8' fills in below.
  EXPECT_EQ(vy()["bonus_count_total"], Json::array({0, 28}));
  // The lists count from 0 and the objects from 1: element 27 belongs to spr_col_eye_28, and
  // element 28, still 0, to spr_col_eye_29.
  for (int n = 0; n < 28; ++n) EXPECT_EQ(vy()["bonus_ravens"][n], 1) << n;
  EXPECT_EQ(vy()["bonus_ravens"][28], 0);
  EXPECT_EQ(vy()["bonus_ravens"].size(), 150u);
  EXPECT_FALSE(s.exists("spr_col_eye_1"));
  EXPECT_FALSE(s.exists("spr_col_eye_28"));
  EXPECT_TRUE(s.exists("spr_col_eye_29"));

  press('8');
  EXPECT_EQ(vy()["bonus_count_total"], Json::array({28, 28}));
  for (int n = 0; n < 28; ++n) EXPECT_EQ(vy()["bonus"][n], 1) << n;
  EXPECT_EQ(vy()["bonus"][28], 0);
  EXPECT_FALSE(s.exists("obj_bonus_3"));
  EXPECT_TRUE(s.exists("obj_bonus_30"));

  press('5');
  press('5');  // twice: still twelve
  ASSERT_EQ(vy()["collectable"].size(), 12u);
  // The numbers stored run from 1 to 12, one above the element's index.
  for (int n = 0; n < 12; ++n) EXPECT_EQ(vy()["collectable"][n], (Json{{"num", n + 1}, {"first_appearance", true}}));

  press('6');
  EXPECT_EQ(keys_of("playedhops").size(), 14u);
  EXPECT_FALSE(keys_of("playedhops").contains("win_elsewhere"));
  EXPECT_EQ(vy()["playedhops"]["win_insidedebris"], 1);
  press('7');
  EXPECT_EQ(keys_of("playedgames").size(), 13u);
  EXPECT_FALSE(keys_of("playedgames").contains("win_elsewhere"));
  EXPECT_EQ(vy()["playedgames"]["win_lvl4ondoor"], 1);

  press('3');
  EXPECT_EQ(vy()["achiev"]["collector"]["count"], vy()["achiev"]["collector"]["target"]);
  EXPECT_TRUE(h->log_has("the achievement master has no saved record with a target; skipped"));

  press('U');
  // 'U' and 'T' differ in the std win flag alone. The ext chapter is level4 after both, so 'T'
  // does not undo that part.
  EXPECT_EQ(vy()["progress"]["std"]["common"]["gamewin"], true);
  EXPECT_EQ(vy()["progress"]["ext"]["common"]["chapter"], "level4");
  press('T');
  EXPECT_EQ(vy()["progress"]["std"]["common"]["gamewin"], false);
  EXPECT_EQ(vy()["progress"]["ext"]["common"]["chapter"], "level4");

  press('I');
  EXPECT_EQ(s.get_prop(engine::Scene::kInterfaceLayer, "visible"), false);
  press('V');
  EXPECT_EQ(s.get_prop(engine::Scene::kInterfaceLayer, "visible"), true);

  impl().sound().PlayAudio("mus", kMusic, 1);
  press('M');
  // The stop is not immediate, so the check has to wait for the fade to end.
  h->advance(3);  // the music fades out
  EXPECT_FALSE(E().sound().is_playing(kMusic));
}

TEST_F(DeveloperKeys, KeyCodesComeAsNumbersOrTheirTextAndOthersAreIgnored) {
  // The engine's message carries numbers; a text call may give the code as text.
  E().run_text_call("common_impl.CheaterKeyPress('53')");
  // 53 is the code of '5', whose result is the list of twelve.
  EXPECT_EQ(vy()["collectable"].size(), 12u);
  // A copy of the whole saved state, so an ignored call that changed anything in it would be
  // noticed.
  const Json before = vy();
  // Trailing and leading characters, one number above the range and one below it, a valid code
  // with no action (65, 'A'), and a truth value. A lenient parse would read the first two as 53
  // and rewrite the list.
  for (const char* call : {"common_impl.CheaterKeyPress('5x')", "common_impl.CheaterKeyPress(' 53')",
                           "common_impl.CheaterKeyPress(300)", "common_impl.CheaterKeyPress(-53)",
                           "common_impl.CheaterKeyPress(65)", "common_impl.CheaterKeyPress(true)"}) {
    E().run_text_call(call);
    EXPECT_EQ(vy(), before) << call;
  }
  EXPECT_TRUE(h->log_has("CheaterKeyPress: \"5x\" is not a key code 0..255; ignored"));
  // A damaged bonus list is made afresh.
  vy()["bonus"] = "damaged";
  press('8');
  // The damaged text is replaced by a full list of 150 elements before the key fills in its part,
  // so the first element is already 1.
  EXPECT_EQ(vy()["bonus"].size(), 150u);
  EXPECT_EQ(vy()["bonus"][0], 1);
  EXPECT_TRUE(h->log_has("CheaterKeyPress: bonus is not a list; made afresh"));
}

// The same setup with the switch off, so a difference in outcome comes from the mode alone.
struct DeveloperKeysOff : Buttons {
  DeveloperKeysOff() : Buttons(Cheater(false)) { common().ProfileInit(); }
};

TEST_F(DeveloperKeysOff, OutsideCheaterModeNoKeyChangesAnything) {
  // This object would be removed by '8' in cheater mode, so its survival shows that the scene was
  // left alone as well as the saved state.
  scene().create("obj_bonus_1", engine::Kind::Plain, engine::Scene::kLevelLayer);
  const Json before = vy();
  for (const char c : {'3', '4', '5', '6', '7', '8', 'U', 'T', 'I', 'M'}) {
    E().bus().send(engine::msg::CheatKey, {{"code", static_cast<int>(c)}});
    EXPECT_EQ(vy(), before) << c;
    // The log line carries the key's code, 51 for '3', which ties each refusal to the key just
    // sent.
    EXPECT_TRUE(h->log_has("CheaterKeyPress: the developer key " + std::to_string(static_cast<int>(c)) +
                           " works only in cheater mode; ignored"))
        << c;
  }
  EXPECT_TRUE(scene().exists("obj_bonus_1"));
  EXPECT_EQ(scene().get_prop(engine::Scene::kInterfaceLayer, "visible"), true);
  // Music is started only now, so 'M' is sent once more with something to stop, and the same three
  // seconds pass as in the cheater test.
  impl().sound().PlayAudio("mus", kMusic, 1);
  E().bus().send(engine::msg::CheatKey, {{"code", static_cast<int>('M')}});
  h->advance(3);
  EXPECT_TRUE(E().sound().is_playing(kMusic));
}

}  // namespace
}  // namespace button_handlers_test
