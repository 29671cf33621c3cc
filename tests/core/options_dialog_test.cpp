// The options dialog (sliders, checks, texts, the in-game pause and its ends) and the
// screen-mode notice, driven through the dialog window and the pointer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/core/dialogs/options_dialogs.hpp"
#include "harness/dialogs_fixture.hpp"
#include "harness/hook_recorder.hpp"

namespace options_dialog_test {
namespace {

using engine::Channel;
using engine::Json;
using game::OptionsDialogs;

// Names of the three objects that game_looks() replaces with recorders. The chapter test expects
// exactly 3 calls per operation, one for each entry, so a change in this list's length changes
// those counts too.
constexpr const char* kGameLooks[] = {"int_button_hint_impl", "int_button_skip_impl", "int_frame_subroom_impl"};

// Each test starts in an entered room and compares two sides: what the dialog has drawn, read from
// scene properties, and what the engine reports for the same setting. Input goes through the
// pointer where a click or drag is under test, and straight into the dialog's methods where just
// the result matters.
struct Options : dialogstest::DialogsWorld {
  Options() {
    add_room("rm_a");
    enter("rm_a");
  }
  // Asked for on each use, so a test that calls reboot() does not go on using a reference taken
  // before it.
  OptionsDialogs& opt() { return common().options_dialogs(); }
  // The field point on a slider's track at knob position x.
  engine::Point track(const std::string& s, double x) {
    // The scroll object's position serves as the knob's zero, and x is added unscaled. A track
    // place of 58 is thus 58 field units to the right of it, the same unit as the 0 to 218 of the
    // knob pictures.
    const engine::Point p = scene().field_position("dialog_options_" + s + "_scroll");
    return {p.x + x, p.y};
  }
  // This is the object that takes the press, not the picture drawn for it. The two may part during
  // a drag, and a press has to meet the object to start one.
  engine::Point knob(const std::string& s) { return scene().field_position(OptionsDialogs::KnobObject(s)); }
  double value(const std::string& s) {
    // Gamma belongs to the display and runs from 0.5 to 1.5, while the four sound sliders are
    // channel volumes from 0 to 1. It has to branch off first, because the line below treats the
    // slide type as a channel name. Both optionals there are dereferenced unchecked, so s must be
    // one of the known slider names.
    if (s == "gamma") return E().display().gamma();
    return E().sound().channel_volume(*engine::channel_from_name(*game::Common::GetSlideType(s)));
  }
  int sounds_of(const std::string& path) {
    int n = 0;
    for (const auto& p : E().sound().playing()) n += p.path == path ? 1 : 0;
    return n;
  }
  // A check as drawn: lit (alpha 1, knob at 13) or unlit (alpha 0, knob at -13); anything else fails.
  bool lit(const std::string& check) {
    const double a = prop(OptionsDialogs::CheckLight(check), "alpha");
    const double x = prop(OptionsDialogs::CheckKnob(check), "x");
    // Alpha and knob place must agree, so a check that changed its light but left its knob behind
    // fails here with its name. The expectation does not end the test; the result then follows the
    // alpha alone.
    EXPECT_TRUE((a == 1 && x == 13) || (a == 0 && x == -13)) << check << ": alpha " << a << ", x " << x;
    return a == 1;
  }
  std::string text(const std::string& o) { return scene().get_prop(o, "text").get<std::string>(); }
  Json settings_file() {
    std::ifstream in(std::filesystem::path(h->data_dir()) / "settings.json");
    // With exceptions turned off, an absent or malformed file gives a discarded value instead of a
    // throw. Its is_object() is false, which is what the saving test asserts before it reads any
    // key.
    return Json::parse(in, nullptr, false);
  }
  // Stand-ins for the looks of the hint and skip buttons and the zoom-in frame.
  void game_looks() {
    // Both operations have empty handlers, so a call has no effect beyond its entry in
    // stand_in_calls, which look_calls() counts.
    for (const char* look : kGameLooks)
      stand_in(look, {{"DisableActivityWhenOpenGameOptions", {}}, {"EnableActivityWhenCloseGameOptions", {}}});
  }
  int look_calls(const std::string& op) {
    int n = 0;
    // rfind with start 0 can match at the beginning alone, so this is a prefix test. Entries carry
    // their argument after the operation's name, in the manner of "Start[null]", and a comparison
    // for equality would miss them.
    for (const auto& c : stand_in_calls) n += c.rfind(op, 0) == 0 ? 1 : 0;
    return n;
  }
};

TEST_F(Options, OpeningShowsTheEngineSettingsOnTheSlidersAndChecks) {
  // The five sliders get values that put their knobs at five different places, so two sliders
  // wired to each other's setting would show up. Everything is set before the dialog opens,
  // because opening is the step that copies the engine's state to the screen.
  E().sound().set_channel_volume(Channel::Effects, 0.25);
  E().sound().set_channel_volume(Channel::Ambience, 0);
  E().sound().set_channel_volume(Channel::Soundtrack, 1);
  E().sound().set_channel_volume(Channel::Voice, 0.5);
  E().display().set_gamma(1.25);
  E().display().set_full_screen(true);
  E().display().set_wide_screen(false);
  E().cursors().set_system_cursor_option(true);
  E().display().set_performance_mode(false);
  vy()["gamemode"] = 3;
  vy()["project"] = {{"name", "x"}, {"version", "2.5"}};

  show("options", "menu");
  EXPECT_TRUE(opt().is_open);
  // The track is 218 long. A volume maps to volume * 218, so 0.25 gives 54.5 and 0.5 gives 109.
  // Gamma first loses its lower bound of 0.5: (1.25 - 0.5) * 218 = 163.5.
  const std::vector<std::pair<std::string, double>> knobs{{"sfx", 54.5}, {"env", 0}, {"mus", 218}, {"voc", 109}, {"gamma", 163.5}};
  for (const auto& [s, x] : knobs) {
    EXPECT_DOUBLE_EQ(prop(OptionsDialogs::KnobPicture(s), "x"), x) << s;
    EXPECT_DOUBLE_EQ(prop(OptionsDialogs::KnobObject(s), "x"), x) << s;
  }
  EXPECT_TRUE(lit("fullscreen"));
  EXPECT_FALSE(lit("widescreen"));
  EXPECT_FALSE(lit("cursor")) << "the system cursor is on: the game's cursors are not drawn";
  EXPECT_TRUE(lit("perfmode")) << "lit while the performance mode is 0";
  EXPECT_EQ(text(OptionsDialogs::kVersionText), E().config().engine_version() + "/2.5");
  EXPECT_TRUE(flag(OptionsDialogs::kVersionText, "visible"));
  EXPECT_EQ(text(OptionsDialogs::kModeText), "str_dialog_custom");
  // Opened from the menu, the dialog has its centre button alone. Opened with "game" it shows the
  // left and right ones instead, as the chapter test checks.
  for (const auto& [side, shown] : std::vector<std::pair<std::string, bool>>{{"left", false}, {"center", true}, {"right", false}})
    EXPECT_EQ(flag("dialog_options_button_" + side, "visible"), shown) << side;
  EXPECT_TRUE(flag(OptionsDialogs::kCredits, "visible"));
  EXPECT_FALSE(E().display().level_paused()) << "the main menu's options do not pause";
}

TEST_F(Options, OnPhonesTheVersionIsTheProjectsAndThePhonesBuild) {
  harness::HarnessOptions phone;
  phone.platform = "android";
  // The platform is chosen at start, so the world is started anew, and the room made by the
  // constructor has to be added and entered again before a dialog is shown.
  reboot(phone);
  add_room("rm_a");
  enter("rm_a");
  show("options", "menu");
  EXPECT_EQ(text(OptionsDialogs::kVersionText), E().config().project_version() + " " + E().phone().build_version());
}

TEST_F(Options, ATrackClickPutsTheKnobUnderThePointer) {
  struct Case {
    std::string slider;
    double start;  // the value before, so the knob lies away from the click
    double at;     // the click's place on the track
    double value;
  };
  // The expected value is at / 218 for a volume and 0.5 + at / 218 for gamma, so 109 gives 0.5 for
  // voc and 1.0 for gamma. Places 0 and 217 probe the two ends of the track.
  const std::vector<Case> cases{
      {"sfx", 1, 0, 0}, {"env", 1, 58, 58.0 / 218}, {"mus", 0, 217, 217.0 / 218}, {"voc", 0, 109, 0.5},
      {"gamma", 1.5, 0, 0.5}, {"gamma", 0.5, 109, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slider + " at " + std::to_string(c.at));
    // The start value must be in the engine before show(), which places the knob from it. A knob
    // left under the click would take the press itself and begin a drag, and the track would go
    // untested.
    if (c.slider == "gamma") E().display().set_gamma(c.start);
    else E().sound().set_channel_volume(*engine::channel_from_name(*game::Common::GetSlideType(c.slider)), c.start);
    show("options", "menu");
    E().input().press(track(c.slider, c.at));
    E().input().release(track(c.slider, c.at));
    EXPECT_NEAR(value(c.slider), c.value, 1e-9);
    EXPECT_NEAR(prop(OptionsDialogs::KnobPicture(c.slider), "x"), c.at, 1e-9);
    EXPECT_NEAR(prop(OptionsDialogs::KnobObject(c.slider), "x"), c.at, 1e-9);
    EXPECT_EQ(E().sound().playing().size(), 0u) << "a click plays no sample";
  }
}

TEST_F(Options, ADragStopsThePictureAtTheEndsPlaysOneSampleAndTheDropSnapsTheKnobBack) {
  struct Case {
    std::string slider;
    std::string sample;  // "" for none
    double low, high;    // the values at the two ends
  };
  const std::vector<Case> cases{
      {"sfx", "assets/levels/common/ad_temp_sfx", 0, 1},   {"env", "assets/levels/common/ad_temp_env", 0, 1},
      {"mus", "assets/levels/common/ad_temp_mus", 0, 1},   {"voc", "assets/levels/common/ad_temp_voc", 0, 1},
      {"gamma", "", 0.5, 1.5},
  };
  show("options", "menu");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slider);
    const std::string picture = OptionsDialogs::KnobPicture(c.slider), object = OptionsDialogs::KnobObject(c.slider);
    // The second round starts from where the first one dropped the knob, at the left end. It
    // proves that the object can be grabbed there again and that a stopped sample starts anew for
    // a new drag.
    for (int drag = 0; drag < 2; ++drag) {
      const engine::Point from = knob(c.slider);
      E().input().press(from);
      ASSERT_TRUE(E().input().dragging()) << "a press on the knob starts its drag";
      // Offsets count from the press point, not from the previous move. From a knob at 0, the
      // first move asks for 30 and the next for 400, which is held at 218. The further moves past
      // the end show that neither the value nor the count of samples grows. The 15 units of
      // vertical stray give the y check after the drop something to catch.
      for (double dx : {30.0, 400.0, 420.0, 500.0}) E().input().move({from.x + dx, from.y + 15});
      EXPECT_DOUBLE_EQ(prop(picture, "x"), 218) << "beyond the right end";
      EXPECT_NEAR(value(c.slider), c.high, 1e-9);
      // Even from a knob at 218, an offset of -500 lies left of the track's start, so both moves
      // must end at 0 whatever the starting place was.
      for (double dx : {-500.0, -520.0}) E().input().move({from.x + dx, from.y - 15});
      EXPECT_DOUBLE_EQ(prop(picture, "x"), 0) << "beyond the left end";
      EXPECT_NEAR(value(c.slider), c.low, 1e-9);
      EXPECT_EQ(sounds_of(c.sample), c.sample.empty() ? 0 : 1) << "one sample however many drag events";
      EXPECT_EQ(E().sound().playing().size(), c.sample.empty() ? 0u : 1u);
      if (!c.sample.empty()) {
        const auto p = E().sound().playing().front();
        // The sample loops so that it lasts as long as the drag, and it sits on the slider's own
        // channel, where the volume being changed applies to it.
        EXPECT_TRUE(p.loop);
        EXPECT_EQ(p.channel, *engine::channel_from_name(*game::Common::GetSlideType(c.slider)));
      }
      // The release comes at the point of the last move, so the drop itself asks for no new value.
      // What changes now is the object's place and the sample.
      E().input().release({from.x - 520, from.y - 15});
      EXPECT_FALSE(E().input().dragging());
      EXPECT_FALSE(opt().knob_drag.dragging);
      EXPECT_DOUBLE_EQ(prop(object, "x"), prop(picture, "x")) << "the knob goes back onto its picture";
      EXPECT_DOUBLE_EQ(prop(object, "y"), prop(picture, "y"));
      EXPECT_EQ(E().sound().playing().size(), 0u) << "the drop stops the sample";
      EXPECT_NEAR(value(c.slider), c.low, 1e-9);
    }
  }
}

TEST_F(Options, EachCheckTogglesItsSettingAndShowsWhatTheEngineReports) {
  struct Case {
    std::string check;
    std::function<bool()> lit_now;  // lit as the engine's state says
  };
  // The first two checks are lit when their setting is on. The cursor and performance checks are
  // inverted: they are lit while the system cursor or the performance mode is off.
  const std::vector<Case> cases{
      {"fullscreen", [this] { return E().display().full_screen(); }},
      {"widescreen", [this] { return E().display().wide_screen(); }},
      {"cursor", [this] { return !E().cursors().system_cursor_option(); }},
      {"perfmode", [this] { return !E().display().performance_mode(); }},
  };
  show("options", "menu");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.check);
    // The starting state is read from the engine, not assumed, so the test holds for either
    // default. Two clicks bring each setting back to it, which also leaves the wide-screen change
    // mark down at the end.
    const bool before = c.lit_now();
    EXPECT_EQ(lit(c.check), before);
    ASSERT_TRUE(h->click("dialog_options_" + c.check + "_check"));
    EXPECT_EQ(c.lit_now(), !before);
    EXPECT_EQ(lit(c.check), !before);
    ASSERT_TRUE(h->click("dialog_options_" + c.check + "_check"));
    EXPECT_EQ(lit(c.check), before);
    EXPECT_EQ(effects("assets/levels/common/audio/aud_menu_options_click_obgects"), 2);
    // effects() counts sounds in play, and the two clicks of this round would otherwise be added
    // to those of the next.
    E().sound().stop_all();
  }
  EXPECT_FALSE(opt().is_changed_widescreen);
}

TEST_F(Options, ARefusedScreenModeLeavesItsCheckAndTheNoticeNamesTheModeAsked) {
  struct Case {
    std::string check;
    std::string notice;
  };
  for (const Case& c : {Case{"fullscreen", "str_dialog_fullscreen"}, Case{"widescreen", "str_dialog_widescreen"}}) {
    SCOPED_TRACE(c.check);
    // With neither mode supported, the request is refused by the display. The check must then be
    // drawn from what the engine reports and not from what was asked, while the notice still names
    // the asked mode.
    E().display().set_mode_support(false, false);
    show("options", "menu");
    const bool before = lit(c.check);
    opt().CheckDown(c.check);
    EXPECT_EQ(lit(c.check), before);
    EXPECT_TRUE(on_stack("wnd_dialog_togglescreen"));
    EXPECT_EQ(text(OptionsDialogs::kNoticeText), c.notice);
    common().DialogWindowHide("togglescreen");
    common().DialogWindowHide("options");
    h->advance(0.35);
  }
}

TEST_F(Options, TheNoticeSaysWideScreenOnlyForWideAndItsCloseRunsTheSoundCheckInTheMenu) {
  struct Case {
    std::optional<std::string> type;
    std::string text;
  };
  const std::vector<Case> cases{{std::nullopt, "str_dialog_fullscreen"}, {"full", "str_dialog_fullscreen"},
                                {"wide", "str_dialog_widescreen"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type.value_or("(none)"));
    show("togglescreen", c.type);
    EXPECT_EQ(text(OptionsDialogs::kNoticeText), c.text);
    ASSERT_TRUE(h->click("dialog_togglescreen_button_center"));
    EXPECT_FALSE(on_stack("wnd_dialog_togglescreen"));
    h->advance(0.35);
  }
  // The room entered by the fixture is not the menu, so the three closes so far must have left the
  // device unchecked. This has to be tested before the flag is set below, since the check then
  // stays recorded.
  EXPECT_FALSE(common().is_sounddevicechecked()) << "outside the menu level the close runs no check";
  cmn().is_inmenunow = true;
  show("togglescreen");
  ASSERT_TRUE(h->click("dialog_togglescreen_button_center"));
  EXPECT_TRUE(common().is_sounddevicechecked());
}

TEST_F(Options, AScreenModeChangedByTheEngineRedrawsTheScreenChecks) {
  show("options", "menu");
  ASSERT_FALSE(lit("fullscreen"));
  // The mode is changed on the display itself, with no call to the dialog. The redraw therefore
  // has to come from the dialog's listening to the engine.
  E().display().set_full_screen(true);
  EXPECT_TRUE(lit("fullscreen"));
  E().display().set_wide_screen(!E().display().wide_screen());
  EXPECT_EQ(lit("widescreen"), E().display().wide_screen());
}

TEST_F(Options, InAChapterTheOptionsHoldTheGameUntilTheRightButtonOrTheBackButton) {
  struct Case {
    std::string how;
    std::function<void()> close;
  };
  const std::vector<Case> cases{
      {"right button", [this] { ASSERT_TRUE(h->click("dialog_options_button_right")); }},
      {"back button", [this] { EXPECT_EQ(stack().GetIntShown(), std::optional<bool>(true)); }},
  };
  game_looks();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    stand_in_calls.clear();
    // Recorded afresh for each way of closing, so the single DialogCustomUpdate expected below
    // belongs to this close and not to the previous round.
    auto hooks = harness::RecordHooks(common().runtime());
    show("options", "game");
    EXPECT_TRUE(E().display().level_paused());
    EXPECT_EQ(look_calls("DisableActivityWhenOpenGameOptions"), 3);
    for (const auto& [side, shown] : std::vector<std::pair<std::string, bool>>{{"left", true}, {"center", false}, {"right", true}})
      EXPECT_EQ(flag("dialog_options_button_" + side, "visible"), shown) << side;
    c.close();
    EXPECT_FALSE(opt().is_open);
    EXPECT_FALSE(on_stack("wnd_dialog_options"));
    EXPECT_FALSE(E().display().level_paused());
    EXPECT_EQ(look_calls("EnableActivityWhenCloseGameOptions"), 3) << "hint, skip and frame come back";
    EXPECT_EQ((*hooks)["DialogCustomUpdate"].size(), 1u);
    h->advance(0.35);
  }
  // The game-mode dialog's refresh touches neither the pause nor the looks.
  stand_in_calls.clear();
  show("options", "menu");
  opt().Open("gamemode");
  EXPECT_EQ(look_calls("DisableActivityWhenOpenGameOptions"), 0);
  EXPECT_FALSE(E().display().level_paused());
}

TEST_F(Options, TheLeftButtonSavesFirstThenWritesTheRechargesAndLeavesForTheMenu) {
  chapter();
  show("options", "game");
  Json stored_common;
  // The guard holds the level switch back until the callback ends. Inside it the stored profile
  // can be read as Close left it, and after it the start of the menu level has taken place.
  E().guard([&] {
    opt().Close("left");
    stored_common = stored("/progress/std/common");
    EXPECT_EQ(E().cursors().current(), game::CURSOR_DEFAULT);
  });
  EXPECT_TRUE(stored_common.is_object());
  EXPECT_FALSE(stored_common.contains("hinttimer")) << "the save comes before the recharges are written";
  EXPECT_TRUE(vy()["progress"]["std"]["common"].contains("hinttimer"));
  EXPECT_EQ(E().current_start().level, "menu");
  EXPECT_EQ(E().current_start().param, "game");
}

TEST_F(Options, ClosingSavesTheProfileAndTheEngineSettings) {
  make_profile();
  show("options", "menu");
  // The knob places are turned back into values: 54.5 / 218 = 0.25 for the volume and 0.5 + 218 /
  // 218 = 1.5 for gamma, the numbers the settings file must hold.
  opt().ScrollSet("sfx", 54.5);
  opt().ScrollSet("gamma", 218);
  opt().CheckDown("cursor");
  // Changed in memory after the dialog opened. Finding it in the stored profile proves that the
  // close writes the profile as well as settings.json.
  vy()["gamemode"] = 1;
  ASSERT_TRUE(h->click("dialog_options_button_center"));
  const Json s = settings_file();
  ASSERT_TRUE(s.is_object());
  EXPECT_DOUBLE_EQ(s["volumes"]["sfx"].get<double>(), 0.25);
  EXPECT_DOUBLE_EQ(s["gamma"].get<double>(), 1.5);
  EXPECT_EQ(s["system_cursor"], true);
  EXPECT_EQ(stored("/gamemode"), 1);
  EXPECT_FALSE(E().display().level_paused());
}

TEST_F(Options, AVideoDialogPlayingHidesTheCreditsAndPausesItWithTheSoundsUntilTheClose) {
  constexpr const char* kVideo = "vid_options_probe";
  ASSERT_TRUE(ui().WidgetAdd(game::widget::InterfaceWidget_DialogVideo, 300));
  scene().create(kVideo, engine::Kind::Video, engine::Scene::kLevelLayer);
  scene().set_prop(kVideo, "input_rect", {-512, -384, 1024, 768});
  // Two steps are needed: this call makes the video the active dialog video, and play() below sets
  // it running. The options hide the credits and pause the video on opening, so both must be done
  // before show().
  ui().video().DialogVideoShow(kVideo, 0, {}, 0);
  ASSERT_EQ(ui().video().GetDialogVideoActive(), kVideo);
  ASSERT_TRUE(E().video().play(kVideo, true));
  const auto sound = E().sound().play(Channel::Ambience, "assets/levels/common/probe_env", true);

  show("options", "game");
  EXPECT_FALSE(flag(OptionsDialogs::kCredits, "visible"));
  EXPECT_FALSE(flag(OptionsDialogs::kCredits, "input"));
  EXPECT_FALSE(flag(OptionsDialogs::kCredits, "active"));
  EXPECT_EQ(prop(OptionsDialogs::kCredits, "alpha"), 0);
  EXPECT_TRUE(E().video().paused(kVideo));
  EXPECT_TRUE(E().sound().find(sound)->paused);

  ASSERT_TRUE(h->click("dialog_options_button_right"));
  EXPECT_FALSE(E().video().paused(kVideo));
  EXPECT_FALSE(E().sound().find(sound)->paused);
  EXPECT_FALSE(E().display().level_paused());

  // Without a video the credits come back.
  ui().video().DialogVideoHide();
  h->advance(1);
  show("options", "menu");
  EXPECT_TRUE(flag(OptionsDialogs::kCredits, "visible"));
  EXPECT_EQ(prop(OptionsDialogs::kCredits, "alpha"), 1);
}

TEST_F(Options, TheCreditsFromTheMainMenusOptionsCloseTheDialogWithoutSaving) {
  // Both rooms exist before the click, so the way from the menu to the credits has somewhere to
  // lead.
  add_room("rm_menu", {});
  add_room("rm_credits", {});
  enter("rm_menu");
  cmn().is_inmenunow = true;
  show("options", "menu");
  ASSERT_TRUE(h->click(OptionsDialogs::kCredits));
  EXPECT_FALSE(opt().is_open) << "the custom dialog reads the flag to choose where it returns";
  EXPECT_FALSE(on_stack("wnd_dialog_options"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(h->data_dir()) / "settings.json"));
}

TEST(OptionsSliders, EachSliderNamesItsEngineChannel) {
  // "mus" and "voc" differ from their channel names. Unknown names, the near miss "music" and the
  // empty string give no value. "gamma" is passed through although it is no sound volume, which is
  // why the helpers above test for it before they look up a channel.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
      {"sfx", "sfx"}, {"env", "env"}, {"mus", "soundtrack"}, {"voc", "voice"}, {"gamma", "gamma"}, {"music", std::nullopt}, {"", std::nullopt}};
  for (const auto& [slider, channel] : cases) EXPECT_EQ(game::Common::GetSlideType(slider), channel) << slider;
}

}  // namespace
}  // namespace options_dialog_test
