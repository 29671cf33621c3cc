// The play choice and the game-mode dialog: the cards by progress, what Play and Reset lead to,
// the lit mode and what each close applies or starts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "game/core/dialogs/play_dialogs.hpp"
#include "game/core/messages.hpp"
#include "harness/dialogs_fixture.hpp"

namespace play_dialogs_test {
namespace {

using engine::Json;

// The order is the number kept in "gamemode": casual is 0, advanced 1, hardcore 2 and custom 3.
// The tests index this array with the saved number, so the entries must not be reordered.
const char* const kModes[] = {"casual", "advanced", "hardcore", "custom"};

// Tests begin with a fresh profile in the main menu and write progress straight into its state, as
// if it had been saved earlier. Dialogs then run on that state. Both suites below are aliases of
// this one fixture.
struct PlayDialogsWorld : dialogstest::DialogsWorld {
  PlayDialogsWorld() { fresh_profile(); }
  // A new start on the platform with a fresh profile in the main menu.
  void menu_profile(const std::string& platform) {
    harness::HarnessOptions opts;
    opts.platform = platform;
    // The reboot comes first: the profile and the menu flag belong to the new start and would be
    // lost the other way round.
    reboot(opts);
    fresh_profile();
  }
  void fresh_profile() {
    make_profile();
    // ProfileInit fills the state with its defaults. It has to follow the creation of the profile
    // and come before a test writes its own progress, or it would overwrite that.
    common().ProfileInit();
    cmn().is_inmenunow = true;
  }
  game::PlayDialogs& play() { return common().play_dialogs(); }
  // Returns a reference into the live state, so assignments through it are seen by the next
  // dialog. operator[] also creates a key that is not there yet.
  Json& common_rec(const std::string& type) { return vy()["progress"][type]["common"]; }
  void stand_in_level(const std::string& level) {
    // The factory keeps a pointer to the present runtime and to the fixture's call list. It must
    // therefore be added after menu_profile(), which starts the engine anew. The module built from
    // it knows one operation, Start, which has no effect but is recorded with its argument.
    game::Runtime* rt = &common().runtime();
    auto* seen = &stand_in_calls;
    E().modules().add_factory("assets/levels/" + level + "/mod_" + level, [rt, seen, level] {
      return std::make_unique<flagstest::StandIn>(level, *rt, std::map<std::string, flagstest::StandIn::Op>{{"Start", nullptr}},
                                                  *seen);
    });
  }
  std::string text(const std::string& obj) { return scene().get_prop(obj, "text").get<std::string>(); }
  std::string picture(const std::string& obj) { return scene().get_prop(obj, "picture").get<std::string>(); }
  // The modes whose check light is lit.
  std::vector<std::string> lit() {
    std::vector<std::string> out;
    // Collected in the order of kModes. Comparing the result with a list of one name checks that
    // this mode is lit and that no other is.
    for (const char* m : kModes)
      if (prop(std::string("spr_dialog_gamemode_") + m + "_check_light", "alpha") == 1) out.push_back(m);
    return out;
  }
  // Which of left, center and right the game-mode dialog shows.
  std::vector<bool> buttons() {
    std::vector<bool> out;
    for (const char* side : {"left", "center", "right"}) out.push_back(flag(std::string("dialog_gamemode_button_") + side, "visible"));
    return out;
  }
};

using PlayChoice = PlayDialogsWorld;
using GameMode = PlayDialogsWorld;

TEST_F(PlayChoice, TheCardsShowEachProgressAsSaved) {
  struct Case {
    const char* name;
    std::function<void(PlayChoice&)> setup;
    bool two_cards;
    // play text, reset input and picture of the std card, then of the ext card
    std::string std_text;
    bool std_reset;
    std::string std_picture;
    std::string ext_text;
    bool ext_reset;
    std::string ext_picture;
  };
  const std::string play = "str_dialog_playchoice_play", cont = "str_dialog_playchoice_continue";
  const std::string std_fresh = "assets/levels/common/playchoice_std_miniback";
  const std::string ext_fresh = "assets/levels/common/playchoice_ext_miniback";
  // A won story (global_gamewin) brings the second card. A started progress with a saved room
  // reads "continue", can be reset and shows that room's picture: chapter folder, room folder,
  // then "miniback" with the number from rooms_minibacks. An entry of 2 gives "miniback2" and
  // false gives no number. With no room saved, the ext card of the last case still continues, and
  // its path has an empty part: "level4//miniback".
  const Case cases[] = {
      {"nothing started", [](PlayChoice&) {}, false, play, false, std_fresh, play, false, ext_fresh},
      {"story won, bonus never started",
       [](PlayChoice& w) {
         w.vy()["global_gamewin"] = true;
         w.common_rec("std")["gamestart"] = true;
         w.common_rec("std")["chapter"] = "level2";
         w.common_rec("std")["currentroom"] = "rm_neartown";
         w.vy()["rooms_minibacks"] = {{"rm_neartown", 2}};
       },
       true, cont, true, "assets/levels/level2/rm_neartown/miniback2", play, false, ext_fresh},
      {"a room whose miniature entry is false",
       [](PlayChoice& w) {
         w.common_rec("std")["gamestart"] = true;
         w.common_rec("std")["currentroom"] = "rm_onhighway";
         w.vy()["rooms_minibacks"] = {{"rm_onhighway", false}};
       },
       false, cont, true, "assets/levels/level1/rm_onhighway/miniback", play, false, ext_fresh},
      {"a started progress without a saved room",
       [](PlayChoice& w) {
         w.vy()["global_gamewin"] = true;
         w.common_rec("ext")["gamestart"] = true;
         w.common_rec("ext")["chapter"] = "level4";
       },
       true, play, false, std_fresh, cont, true, "assets/levels/level4//miniback"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case's cards are drawn over: every field is set again.
    c.setup(*this);
    show("playchoice");
    // A lone card stands in the middle at 0 and moves to -230 when the bonus card appears beside
    // it.
    EXPECT_EQ(prop("obj_dialog_playchoice_std", "x"), c.two_cards ? -230 : 0);
    EXPECT_EQ(flag("obj_dialog_playchoice_ext", "visible"), c.two_cards);
    EXPECT_EQ(flag("obj_dialog_playchoice_ext", "input"), c.two_cards);
    EXPECT_EQ(flag("spr_dialog_playchoice_std", "visible"), !c.two_cards);
    EXPECT_EQ(flag("spr_dialog_playchoice_ext", "visible"), c.two_cards);
    EXPECT_EQ(text("txt_dialog_playchoice_std_button_play"), c.std_text);
    EXPECT_EQ(flag("spr_dialog_playchoice_std_button_reset", "input"), c.std_reset);
    EXPECT_EQ(picture("spr_dialog_playchoice_std_miniback"), c.std_picture);
    EXPECT_EQ(text("txt_dialog_playchoice_ext_button_play"), c.ext_text);
    EXPECT_EQ(flag("spr_dialog_playchoice_ext_button_reset", "input"), c.ext_reset);
    EXPECT_EQ(picture("spr_dialog_playchoice_ext_miniback"), c.ext_picture);
    common().DialogWindowHide("playchoice");
    h->advance(0.35);
    // Puts the progress back to its defaults, so each setup starts clean. The third case depends
    // on it: it expects a single card although the second one had set global_gamewin.
    common().ProfileInit();
  }
}

TEST_F(PlayChoice, PlayOnAnUnwonProgressStartsItsChapterThroughTheMenuTransition) {
  // The two platforms differ in the usage event alone: one is sent on android and none on pc.
  for (const char* platform : {"pc", "android"}) {
    SCOPED_TRACE(platform);
    menu_profile(platform);
    vy()["global_gamewin"] = true;
    common_rec("ext")["chapter"] = "level4";
    stand_in_level("level4");
    show("playchoice");
    const std::size_t events_before = E().phone().usage_events().size();
    // Inside one callback, as a click runs: the level switch waits for its end. It retires the
    // window stack, which stays alive until the restart.
    game::IntWindow* windows = &stack();
    E().guard([&] {
      // The third argument names the card pressed. Everything expected in this callback happens
      // before the level switch, which is still pending here.
      common().DialogButtonMouseDown("playchoice", "play", "ext");
      EXPECT_TRUE(E().restart_pending());
      EXPECT_TRUE(windows->stack().empty());
      EXPECT_EQ(vy()["currentprogress"], "ext");
      EXPECT_EQ(common_rec("ext")["gamestart"], true);
      EXPECT_FALSE(cmn().is_inmenunow);
      EXPECT_EQ(E().cursors().current(), game::CURSOR_DEFAULT);
      const auto& usage = E().phone().usage_events();
      EXPECT_EQ(usage.size() - events_before, std::string(platform) == "pc" ? 0u : 1u);
      if (usage.size() > events_before) {
        EXPECT_EQ(usage.back().first, 6);
      }
    });
    EXPECT_EQ(E().current_start().level, "level4");
    EXPECT_TRUE(E().current_start().param.is_null());
    // One Start with a null argument: the level was entered once, and with no start parameter.
    EXPECT_EQ(stand_in_calls, std::vector<std::string>{"Start[null]"});
    EXPECT_EQ(stored("/currentprogress"), "ext") << "the level switch saves what Play wrote";
  }
}

TEST_F(PlayChoice, PlayOnAWonStoryAsksToPlayItAgainAndResetAsksFirst) {
  vy()["global_gamewin"] = true;
  common_rec("std")["gamestart"] = true;
  common_rec("std")["gamewin"] = true;
  show("playchoice");
  ASSERT_TRUE(h->click("dialog_playchoice_std_button_play"));
  h->advance(0.35);
  EXPECT_FALSE(E().restart_pending());
  // Listed from bottom to top: the question lies over the play choice, which stays open beneath it
  // for a refusal.
  EXPECT_EQ(windows(), (std::vector<std::string>{"wnd_dialog_playchoice", "wnd_dialog_common"}));
  EXPECT_EQ(text("txt_dialog_common"), "str_dialog_common_reset2");
  EXPECT_EQ(common().dialog_playchoice_prg, "std");

  common().DialogWindowHide("common");
  h->advance(0.35);
  ASSERT_TRUE(h->click("spr_dialog_playchoice_std_button_reset"));
  // Reset keeps its target in resetprogress, whereas Play on a won story keeps it in
  // dialog_playchoice_prg. The two questions have different texts as well, "reset" here and
  // "reset2" above.
  EXPECT_EQ(play().resetprogress, "std");
  EXPECT_EQ(text("txt_dialog_common"), "str_dialog_common_reset");
  EXPECT_EQ(common_rec("std")["gamewin"], true) << "nothing is reset before the answer";

  // The centre button closes the play choice.
  common().DialogWindowHide("common");
  h->advance(0.35);
  ASSERT_TRUE(h->click("dialog_playchoice_button_center"));
  EXPECT_TRUE(windows().empty());
}

TEST_F(GameMode, OpenLightsExactlyTheSavedModeWithItsButtons) {
  for (int saved = 0; saved < 4; ++saved) {
    SCOPED_TRACE(saved);
    vy()["gamemode"] = saved;
    show("gamemode", "options");
    EXPECT_EQ(buttons(), (std::vector<bool>{true, false, true}));
    // Another mode lit and left with "right": the next opening shows the saved mode again.
    play().GameModeCheckDown(kModes[(saved + 2) % 4]);
    ASSERT_TRUE(h->click("dialog_gamemode_button_right"));
    h->advance(0.35);
    EXPECT_EQ(vy()["gamemode"], saved);
    show("gamemode", "newgame");
    EXPECT_EQ(buttons(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(lit(), std::vector<std::string>{kModes[saved]});
    // Gives the knobs time to reach their places and the lit glow time to leave frame 0, which the
    // frame check below uses to tell a playing animation from a still one.
    h->advance(0.3);
    for (const char* m : kModes) {
      const std::string name = m;
      const bool on = name == kModes[saved];
      EXPECT_EQ(prop("spr_dialog_gamemode_" + name + "_check_butt", "x"), on ? 17 : -16) << m;
      EXPECT_EQ(flag("anm_dialog_gamemode_" + name + "_light", "visible"), on) << m;
      EXPECT_EQ(flag("anm_dialog_gamemode_" + name + "_light", "active"), on) << m;
      EXPECT_EQ(prop("anm_dialog_gamemode_" + name + "_light", "frame") > 0, on) << m << ": only the lit glow plays";
    }
    common().DialogWindowHide("gamemode");
    h->advance(0.35);
  }
}

TEST_F(GameMode, EachCloseAppliesOrKeepsTheLitMode) {
  struct Case {
    const char* sender;  // "back": the phone back button (no sender)
    int saved_after;
    bool starts;
    int usage;  // the usage event on android, 0 for none
  };
  // Each case saves mode 1 and then lights hardcore, mode 2. "right" cancels, so 1 stays and
  // nothing is sent. The other three store 2, broadcast it and send the usage event, and "center"
  // also starts the game. The back button, which passes no sender, acts like "left".
  const Case cases[] = {
      {"right", 1, false, 0},
      {"left", 2, false, 7},
      {"back", 2, false, 7},
      {"center", 2, true, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sender);
    menu_profile("android");
    vy()["gamemode"] = 1;
    stand_in_level("level1");
    const std::string sender = c.sender;
    show("gamemode", sender == "center" ? "newgame" : "options");
    ASSERT_TRUE(h->click("dialog_gamemode_hardcore_check"));
    EXPECT_EQ(lit(), std::vector<std::string>{"hardcore"});
    // No mode has the number -1, so it still being here after the close means that no broadcast
    // was sent.
    int broadcast = -1;
    E().bus().subscribe(game::msg::Interface_GameMode, [&broadcast](const Json& p) {
      broadcast = p["mode"].get<int>();
      return Json();
    });
    const std::size_t events_before = E().phone().usage_events().size();
    // Inside one callback, as a click runs: a level switch waits for its end (and retires the
    // window stack, which stays alive until the restart).
    game::IntWindow* windows = &stack();
    E().guard([&] {
      if (sender == "back") common().dialog["gamemode"].Close(std::nullopt);
      else common().DialogButtonMouseDown("gamemode", sender);
      EXPECT_TRUE(windows->stack().empty());
      EXPECT_EQ(vy()["gamemode"], c.saved_after);
      EXPECT_EQ(broadcast, c.usage ? c.saved_after : -1);
      const auto& usage = E().phone().usage_events();
      EXPECT_EQ(usage.size() - events_before, c.usage ? 1u : 0u);
      if (c.usage && !usage.empty()) {
        EXPECT_EQ(usage.back(), (std::pair<int, Json>{7, Json::array({"hardcore"})}));
      }
      EXPECT_EQ(E().restart_pending(), c.starts);
      if (c.starts) {
        // This start hides the cursor, unlike Play in the play choice, which leaves the default
        // one. It also marks the std progress as started.
        EXPECT_EQ(E().cursors().current(), game::CURSOR_NULL);
        EXPECT_FALSE(cmn().is_inmenunow);
        EXPECT_EQ(common_rec("std")["gamestart"], true);
      }
    });
    if (c.starts) {
      EXPECT_EQ(E().current_start().level, "level1");
      EXPECT_EQ(stored("/gamemode"), 2) << "the level switch saves the chosen mode";
    }
  }
}

TEST_F(GameMode, AnUnknownModeLightsNothingNew) {
  show("gamemode", "options");
  play().GameModeCheckDown("hardcore");
  // The unknown name must be turned away before any light changes. If the old mode were put out
  // first, no mode would be lit and a close would have nothing to apply.
  play().GameModeCheckDown("easy");
  EXPECT_EQ(lit(), std::vector<std::string>{"hardcore"});
  EXPECT_TRUE(h->log_has("no game mode 'easy'"));
}

}  // namespace
}  // namespace play_dialogs_test
