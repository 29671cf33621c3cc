// The custom game-mode dialog (switches, sliders, where its close returns to) and the game
// mode applied to the chapter's search-area effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/services/custom_gamemode.hpp"
#include "game/core/dialogs/options_dialogs.hpp"
#include "game/core/messages.hpp"
#include "harness/dialogs_fixture.hpp"

namespace custom_gamemode_test {
namespace {

using engine::Json;
using game::CustomGameMode;

// Menu-side fixture for the custom dialog. Tests act on the controls as a player would or through
// text calls, then read the settings and the scene's properties.
struct Custom : dialogstest::DialogsWorld {
  Custom() {
    make_profile();
    common().ProfileInit();
    // The close button's sound depends on this flag: the menu's click while it is true, the game's
    // click inside a chapter.
    cmn().is_inmenunow = true;
  }
  // Returns a reference into the saved state, so assigning through it sets up a test directly. It
  // lies outside the progress types, unlike std_common.
  Json& settings() { return vy()["custom_gamemode"]; }
  Json& std_common() { return vy()["progress"]["std"]["common"]; }
  // The custom dialog over the game-mode dialog, as the game-mode dialog opens it.
  void open(const std::string& gamemode_form = "newgame") {
    // The game-mode dialog has to be there first, because closing the custom dialog goes back to
    // it.
    show("gamemode", gamemode_form);
    show("custom");
  }
  void close() {
    ASSERT_TRUE(h->click("dialog_custom_button_center"));
    // Lets the window's closing run out before the test looks at what is open.
    h->advance(0.35);
  }
  std::string picture(const std::string& obj) { return scene().get_prop(obj, "picture").get<std::string>(); }
  // Presses at the field point `local` of the slider's group.
  engine::Point on_track(const std::string& slider, double local_x) {
    // The group's field position is read at the moment of the call and the track offset is added
    // to it, so callers give places in track units from 0 to 216.
    const engine::Point g = scene().field_position("dialog_custom_" + slider);
    return {g.x + local_x, g.y};
  }
  // Drags a slider's knob to a place on its track and drops it there, as the player's pointer
  // does: a press on the knob, moves and a release.
  void drag_knob(const std::string& slider, double local_x) {
    // The input area of the knob, which the pointer grabs. Its picture is a separate object with
    // the prefix "spr_".
    const std::string knob = "dialog_custom_" + slider + "_scroll_slider";
    const engine::Point from = scene().field_position(knob);
    const double to = on_track(slider, local_x).x;
    pointer("press", from);
    pointer("move", {(from.x + to) / 2, from.y});
    // The pointer ends 7 below the track, so the knob is dropped off its line and has to be put
    // back to y 0.
    pointer("move", {to, from.y + 7});
    pointer("release", {to, from.y + 7});
  }
  void pointer(const std::string& what, engine::Point at) {
    const app::Outcome o = h->run(what + " " + std::to_string(at.x) + " " + std::to_string(at.y));
    ASSERT_TRUE(o.ok()) << o.message;
  }
  // Reads the input flag and checks the colour against it on the way: full colour with input, half
  // brightness without. A mismatch fails here, whatever the caller expects.
  bool slider_enabled(const std::string& slider) {
    const std::string g = "dialog_custom_" + slider;
    const bool input = flag(g, "input");
    for (const char* c : {"r", "g", "b"}) EXPECT_EQ(prop(g, c), input ? 1 : 0.5) << g;
    return input;
  }
};

TEST_F(Custom, OpenDrawsEverySwitchAndSliderFromTheSavedSettings) {
  // The two times are the ends of the range, so the knobs must stand at the ends of the track: 15
  // at 0 and 90 at 216. The switches are mixed, so a fixed drawing could not pass.
  settings() = {{"item", 0}, {"fx", 1}, {"fx_ho", 0}, {"icon", 1}, {"tasks", 0}, {"tutorial", 1}, {"texts", 0},
                {"use_hint", 0}, {"use_skip", 1}, {"hint_rechange", 15}, {"skip_time", 90}};
  open();
  for (const std::string& k : CustomGameMode::Switches()) {
    const int v = settings()[k].get<int>();
    EXPECT_EQ(prop("spr_dialog_custom_" + k + "_check_light", "alpha"), v) << k;
    EXPECT_EQ(prop("spr_dialog_custom_" + k + "_check_butt", "x"), v ? 15 : -15) << k;
  }
  EXPECT_FALSE(slider_enabled("hint_rechange"));
  EXPECT_TRUE(slider_enabled("skip_time"));
  // The knob's input area and its picture are placed separately and have to agree, or the player
  // would grab beside the picture.
  for (const char* part : {"dialog_custom_hint_rechange_scroll_slider", "spr_dialog_custom_hint_rechange_scroll_slider"})
    EXPECT_EQ(prop(part, "x"), 0) << part;
  for (const char* part : {"dialog_custom_skip_time_scroll_slider", "spr_dialog_custom_skip_time_scroll_slider"})
    EXPECT_EQ(prop(part, "x"), 216) << part;
}

TEST_F(Custom, ASwitchFlipsInTheSavedStateAndTheHelpSwitchesGateTheirSliders) {
  open();
  ASSERT_TRUE(h->click("dialog_custom_use_hint_check"));
  EXPECT_EQ(settings()["use_hint"], 0);
  EXPECT_EQ(prop("spr_dialog_custom_use_hint_check_light", "alpha"), 0);
  // A flip moves the button to 16 either side, while the opening draws it at 15, so the two tests
  // expect different places.
  EXPECT_EQ(prop("spr_dialog_custom_use_hint_check_butt", "x"), -16);
  EXPECT_EQ(effects("assets/levels/common/audio/aud_menu_options_click_obgects"), 1);
  EXPECT_FALSE(slider_enabled("hint_rechange"));
  EXPECT_FALSE(scene().takes_input(scene().find("dialog_custom_hint_rechange_scroll_slider"))) << "a grey slider takes no input";
  // Only the slider of the flipped switch goes grey; the other help switch and its slider are
  // independent.
  EXPECT_TRUE(slider_enabled("skip_time"));

  ASSERT_TRUE(h->click("dialog_custom_use_hint_check"));
  EXPECT_EQ(settings()["use_hint"], 1);
  EXPECT_EQ(prop("spr_dialog_custom_use_hint_check_butt", "x"), 16);
  EXPECT_TRUE(slider_enabled("hint_rechange"));

  // An unknown name must be refused before the settings are touched, since writing to a missing
  // key would create it.
  E().run_text_call("common_impl.DialogCustomCheckDown(\"speed\")");
  EXPECT_TRUE(h->log_has("no switch 'speed'"));
  EXPECT_FALSE(settings().contains("speed"));
}

TEST_F(Custom, TheSlidersMapTheirPlacesToTimes) {
  open();
  struct Case {
    double x;  // the drop place on the track
    int time;
  };
  // 216 units of track cover the 75 seconds from 15 to 90, and fractions are cut off: 100 gives 15
  // + 34.7, so 49, and 215 gives 89.7, so 89. Places beyond either end are clamped, which makes
  // 300 the same as 216.
  const Case cases[] = {{300, 90}, {216, 90}, {215, 89}, {100, 49}, {0, 15}, {-40, 15}};
  for (const char* slider : {"skip_time", "hint_rechange"}) {
    // The drops follow one another on the same slider, so each starts from the place the last one
    // left, including both ends.
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(slider) + " at " + std::to_string(c.x));
      drag_knob(slider, c.x);
      EXPECT_EQ(settings()[slider], c.time);
      // The expected place is the drop clamped to the track and not snapped to a whole second: a
      // drop at 100 stays at 100 though the time is 49.
      const double placed = std::clamp(c.x, 0.0, 216.0);
      EXPECT_EQ(prop(std::string("spr_dialog_custom_") + slider + "_scroll_slider", "x"), placed);
      EXPECT_EQ(prop(std::string("dialog_custom_") + slider + "_scroll_slider", "x"), placed) << "back on its picture";
      EXPECT_EQ(prop(std::string("dialog_custom_") + slider + "_scroll_slider", "y"), 0) << "back on its picture";
    }
  }
  // A click on the track puts the knob there.
  E().input().press(on_track("skip_time", 150));
  E().input().release(on_track("skip_time", 150));
  EXPECT_EQ(prop("dialog_custom_skip_time_scroll_slider", "x"), 150);
  // 150 of 216 is 52.08 seconds above the minimum of 15, cut to 67.
  EXPECT_EQ(settings()["skip_time"], 67);
}

TEST_F(Custom, AKnobDroppedWhereItsTimePutItKeepsThatTime) {
  // Goes through the whole range because the time is cut down on reading. Time 49 belongs at
  // 97.92, and a place rounded down to 97 would read back as 48.
  for (int t = CustomGameMode::kMinTime; t <= CustomGameMode::kMaxTime; ++t) {
    settings()["skip_time"] = t;
    settings()["hint_rechange"] = t;
    open();
    // The drop is called without moving the knob, so the time is worked out from the place the
    // opening gave it.
    E().run_text_call("common_impl.DialogCustomScrollDrop(\"skip_time\")");
    EXPECT_EQ(settings()["skip_time"], t);
    close();
    // This slider is never dropped, so it covers the opening and closing on their own.
    EXPECT_EQ(settings()["hint_rechange"], t) << "opening and closing keeps the time";
    // Closing brought this dialog back, so it is hidden too before the next time opens a fresh
    // pair.
    common().DialogWindowHide("gamemode");
    h->advance(0.35);
  }
}

TEST_F(Custom, TheKnobsFocusFadesWithTheHandCursor) {
  open();
  E().run_text_call("common_impl.DialogCustomScrollMouseEnter(\"skip_time\")");
  EXPECT_EQ(E().cursors().current(), game::CURSOR_HAND);
  // Enough time for the fade to finish. The cursor is checked before it because that changes at
  // once.
  h->advance(0.35);
  EXPECT_EQ(prop("spr_dialog_custom_skip_time_scroll_slider_focus", "alpha"), 1);
  E().run_text_call("common_impl.DialogCustomScrollMouseLeave(\"skip_time\")");
  EXPECT_EQ(E().cursors().current(), game::CURSOR_DEFAULT);
  h->advance(0.35);
  EXPECT_EQ(prop("spr_dialog_custom_skip_time_scroll_slider_focus", "alpha"), 0);
}

TEST_F(Custom, CloseReturnsToTheGameModeDialogWithCustomLit) {
  struct Case {
    bool story_started;
    bool is_reset;
    bool options_open;
    bool newgame_form;
    bool is_reset_after;
  };
  // The new-game form comes back when the story has not started, or when a reset is pending and
  // the options dialog is not open. In the fourth row the options form returns and the pending
  // reset is kept.
  const Case cases[] = {
      {false, false, false, true, false},
      {false, true, true, true, false},
      {true, true, false, true, false},
      {true, true, true, false, true},
      {true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.story_started << c.is_reset << c.options_open);
    std_common()["gamestart"] = c.story_started;
    impl().dialog_windows().dialog.is_reset = c.is_reset;
    common().options_dialogs().is_open = c.options_open;
    // Opens from the opposite form to the one expected, so the form seen after the close was
    // chosen by the close and not left over.
    open(c.newgame_form ? "options" : "newgame");
    close();
    EXPECT_EQ(windows(), std::vector<std::string>{"wnd_dialog_gamemode"});
    EXPECT_EQ(impl().dialog_windows().dialog.is_reset, c.is_reset_after);
    // The two forms are told apart by their buttons: the centre one belongs to the new-game form
    // and the left one to the options form.
    EXPECT_EQ(flag("dialog_gamemode_button_center", "visible"), c.newgame_form);
    EXPECT_EQ(flag("dialog_gamemode_button_left", "visible"), !c.newgame_form);
    EXPECT_EQ(prop("spr_dialog_gamemode_custom_check_light", "alpha"), 1);
    EXPECT_EQ(prop("spr_dialog_gamemode_advanced_check_light", "alpha"), 0);
    common().DialogWindowHide("gamemode");
    h->advance(0.35);
  }
}

TEST_F(Custom, TheResetFlagIsHonouredOnce) {
  // With the story started, the pending reset is the only reason for the new-game form.
  std_common()["gamestart"] = true;
  impl().dialog_windows().dialog.is_reset = true;
  open("newgame");
  close();
  EXPECT_TRUE(flag("dialog_gamemode_button_center", "visible")) << "the new-game form";
  EXPECT_EQ(effects("assets/levels/common/audio/aud_menu_other_elements"), 1) << "the menu level's click";
  // The first close used up the flag, so the same steps now lead to the options form.
  show("custom");
  close();
  EXPECT_FALSE(flag("dialog_gamemode_button_center", "visible"));
  EXPECT_TRUE(flag("dialog_gamemode_button_left", "visible")) << "the options form";
  // Inside a chapter the close plays the game click.
  cmn().is_inmenunow = false;
  // With the menu flag off, the close is judged by its sound alone.
  show("custom");
  close();
  EXPECT_EQ(effects("assets/levels/common/audio/aud_menu_clk"), 1);
}

// A chapter's scene: rooms with effect objects, gates and zooms, composite-item hubs, the
// composite-item window and an item-giving dialog.
struct Effects : Custom {
  // Builds the scene in an order that matters: the layout objects are loaded first, then the
  // window's parent is made if it is not there, then the effect placed in it.
  Effects() {
    // Effects sit at two depths, directly in the room and inside a child object, next to gates of
    // four prefixes, so the search has to go down the tree and sort by name.
    const Json room = {
        {"name", "rm_street"},
        {"children",
         {{{"name", "gfx_street_lamp"}, {"kind", "particles"}},
          {{"name", "obj_street_cart"}, {"children", {{{"name", "gfx_street_coin"}}, {{"name", "spr_street_cart"}}}}},
          {{"name", "obj_street_gates"},
           {"children",
            {{{"name", "gzz_street_phonebooth"}}, {{"name", "gmg_street_lock"}}, {{"name", "gho_street_shop"}},
             {{"name", "grm_street_park"}}}}}}}};
    // Objects outside the room: a zoom reached through its gate, two hubs of which only the first
    // is searched, the dialog listed below, and an effect that belongs to none of these.
    const Json others = {
        {{"name", "zz_phonebooth"}, {"children", {{{"name", "gfx_phonebooth_card"}}}}},
        {{"name", "obj_inventory1_complex_hub"}, {"children", {{{"name", "obj_x"}, {"children", {{{"name", "gfx_complex_map"}}}}}}}},
        {{"name", "obj_inventory2_complex_hub"}, {"children", {{{"name", "gfx_complex_other"}}}}},
        {{"name", "obj_street_dialog_granny"}, {"children", {{{"name", "gfx_street_cheese"}}}}},
        {{"name", "gfx_elsewhere"}},
    };
    Json objects = others;
    objects.push_back(room);
    // Marks the whole tree before loading, so that an object the update skipped can be recognised
    // by its picture.
    for (Json& o : objects) set_layout_picture(o);
    EXPECT_TRUE(E().layouts().load_value({{"objects", objects}}, "level", "test effects"));
    if (!scene().exists("int_complex_inv_impl")) scene().create("int_complex_inv_impl", engine::Kind::Plain, "level");
    scene().create("gfx_window_item", engine::Kind::Particles, "int_complex_inv_impl");
    // This effect was created directly and did not go through the marking above, so it gets the
    // starting picture here.
    scene().set_prop("gfx_window_item", "picture", "layout");
    // The second name has no object in the scene, so the search over the rooms has to pass over
    // it.
    level().room_names = {"rm_street", "ho_nothere"};
    level().dlg_witems_names = std::vector<std::string>{"obj_street_dialog_granny"};
    // Records the mode sent to the interface, which may differ from the saved one: in mode 3 the
    // message carries 0.
    E().bus().subscribe(game::msg::Interface_GameMode, [this](const Json& p) {
      broadcasts.push_back(p["mode"].get<int>());
      return Json();
    });
  }
  static void set_layout_picture(Json& o) {
    o["picture"] = "layout";
    if (o.contains("children"))
      for (Json& c : o["children"]) set_layout_picture(c);
  }
  game::Game& level() { return *common().runtime().ctx->game; }
  std::vector<int> broadcasts;
};

TEST_F(Effects, TheGameModeGivesTheSearchAreaEffects) {
  const std::string sparkle = CustomGameMode::kSparkleFx, ho = CustomGameMode::kHoFx, empty = CustomGameMode::kEmptyFx;
  struct Case {
    int mode, fx, fx_ho;
    std::string effect, ho_effect;  // "layout": unchanged
    std::vector<int> broadcasts;
  };
  // Mode 0 turns the effects on though both switches are 0. Mode 3 obeys fx and fx_ho separately,
  // and the two rows cross them to show it. Modes 1 and 2 leave the pictures alone and send
  // nothing.
  const Case cases[] = {
      {0, 0, 0, sparkle, ho, {}},
      {3, 0, 1, empty, ho, {0}},
      {3, 1, 0, sparkle, empty, {0}},
      {1, 0, 0, "layout", "layout", {}},
      {2, 0, 0, "layout", "layout", {}},
  };
  const std::vector<std::string> effect_objects = {"gfx_street_lamp",     "gfx_street_coin",   "gzz_street_phonebooth",
                                                   "gmg_street_lock",     "gfx_phonebooth_card", "gfx_complex_map",
                                                   "gfx_street_cheese",   "gfx_window_item"};
  // Near misses: an ordinary picture, a gate to another room, the container of the gates, the
  // second hub's effect and one outside the searched objects.
  const std::vector<std::string> untouched = {"spr_street_cart", "grm_street_park", "gfx_complex_other", "gfx_elsewhere",
                                              "obj_street_gates"};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " fx " << c.fx << " fx_ho " << c.fx_ho);
    // Pictures set by the row before have to be undone, because "layout" is what the unchanged
    // rows look for.
    for (const auto& o : effect_objects) scene().set_prop(o, "picture", "layout");
    scene().set_prop("gho_street_shop", "picture", "layout");
    vy()["gamemode"] = c.mode;
    settings()["fx"] = c.fx;
    settings()["fx_ho"] = c.fx_ho;
    broadcasts.clear();
    E().run_text_call("common_impl.DialogCustomUpdate()");
    for (const auto& o : effect_objects) EXPECT_EQ(picture(o), c.effect) << o;
    // The gate to a hidden-object scene has its own effect and follows fx_ho, not fx.
    EXPECT_EQ(picture("gho_street_shop"), c.ho_effect);
    for (const auto& o : untouched) EXPECT_EQ(picture(o), "layout") << o;
    EXPECT_EQ(broadcasts, c.broadcasts);
    // Mode 3 is announced as 0 but must still be saved as 3, or the custom settings would no
    // longer apply.
    EXPECT_EQ(vy()["gamemode"], c.mode) << "the saved mode stays";
  }
}

}  // namespace
}  // namespace custom_gamemode_test
