// The panel's small switches: sound on and off over the four channels, the switches' marking,
// the frame-rate readout and its timer, the sound list, and the skip of the video on screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/media.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/cheater/cheater_switches.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/interface_video.hpp"
#include "parts_fixture.hpp"

namespace switches_test {
namespace {

using engine::Channel;
using engine::Json;
using game::CheaterSwitches;

// The channels that the sound switch acts on together.
constexpr Channel kSwitched[] = {Channel::Effects, Channel::Ambience, Channel::Soundtrack, Channel::Voice};

// Adds readers for channel volumes and switch colours to the panel fixture. The tests press the
// switches through the module's published operations.
struct Switches : cheatertest::PanelParts {
  double volume(Channel c) { return E().sound().channel_volume(c); }
  // Red alone stands for the grey level; the marking test checks once that green and blue match
  // it.
  double shade(const std::string& sw) { return prop("spr_cheater_" + sw + "_back", "r").get<double>(); }
};

TEST_F(Switches, SoundFirstMutesThenGivesEveryChannelTheSameVolume) {
  // The channels get 0.35, 0.5, 0.65 and 0.8. None of them is 0.7, so the check after the second
  // press shows that one common volume is set and the earlier ones are not restored.
  double v = 0.2;
  for (const Channel c : kSwitched) E().sound().set_channel_volume(c, v += 0.15);
  call("SoundOnOff");
  for (const Channel c : kSwitched) EXPECT_EQ(volume(c), 0) << engine::channel_name(c);
  EXPECT_FALSE(panel().switches().sound_on());
  call("SoundOnOff");
  for (const Channel c : kSwitched) EXPECT_DOUBLE_EQ(volume(c), 0.7) << engine::channel_name(c);

  // A rebuilt panel starts with the sound on again: its first press mutes.
  call("SoundOnOff");
  // The level starts while the sound is switched off, so a state carried over from the old panel
  // would show up here.
  h->start_level("menu", "game");
  h->advance(0.1);
  ASSERT_TRUE(panel().switches().sound_on());
  call("SoundOnOff");
  for (const Channel c : kSwitched) EXPECT_EQ(volume(c), 0);
}

TEST_F(Switches, MarkingGreysOrLightsTheGivenSwitchesAndRefusesOtherValues) {
  call("ControlButtons", {Json{{"mode", 1}, {"skip", 1}, {"sound", 1}}});
  for (const char* sw : {"mode", "skip", "sound"}) EXPECT_EQ(shade(sw), 1) << sw;
  call("ControlButtons", {Json{{"skip", 0}}});
  EXPECT_EQ(shade("skip"), 0.5);
  EXPECT_EQ(prop("spr_cheater_skip_back", "g"), 0.5);
  EXPECT_EQ(prop("spr_cheater_skip_back", "b"), 0.5);
  EXPECT_EQ(shade("mode"), 1) << "switches not given stay as they are";

  const int warnings = E().log().warnings();
  // Four of the five fields are refused, each with its own warning: 2 is out of range, "0" is a
  // string, and volume and skip2 are no switches. Only skip is applied, and it goes from 0.5 back
  // to 1.
  call("ControlButtons", {Json{{"mode", 2}, {"sound", "0"}, {"volume", 0}, {"skip", 1}, {"skip2", 0.5}}});
  EXPECT_EQ(E().log().warnings(), warnings + 4);
  EXPECT_EQ(shade("mode"), 1);
  EXPECT_EQ(shade("sound"), 1);
  EXPECT_EQ(shade("skip"), 1) << "the good field of the record still counts";
  // The value must be exactly 0 or 1; rounding 0.4 to 0 would have greyed the switch.
  call("ControlButtons", {Json{{"sound", 0.4}}});
  EXPECT_EQ(shade("sound"), 1) << "0.4 is no switch value";
  // A bad field only logs a warning, but an argument that is no record at all throws.
  EXPECT_THROW(call("ControlButtons", {Json(1)}), std::invalid_argument);
}

TEST_F(Switches, TheFrameRateRefreshesWhileOnAndKeepsItsLastValueWhenOff) {
  auto& timers = E().timers();
  call("ShowFPS", {true});
  // The first reading is written at once, without waiting for the timer.
  EXPECT_EQ(text(CheaterSwitches::kFpsText), "fps: 60.0");
  EXPECT_TRUE(timers.playing(CheaterSwitches::kFpsTimer));
  EXPECT_DOUBLE_EQ(timers.duration(CheaterSwitches::kFpsTimer), 0.2);

  // A step of 1/59.94 s gives a rate of 59.94, shown with one decimal as 59.9. Advancing 0.25 s
  // passes one timer period of 0.2 s but not the second.
  E().clock().set_step(1 / 59.94);
  h->advance(0.25);
  EXPECT_EQ(text(CheaterSwitches::kFpsText), "fps: 59.9");
  EXPECT_TRUE(timers.playing(CheaterSwitches::kFpsTimer)) << "each reading starts the next";
  EXPECT_DOUBLE_EQ(timers.duration(CheaterSwitches::kFpsTimer), 0.2) << "at the period of the first";

  E().clock().set_step(1 / 30.0);
  call("ShowFPS", {false});
  EXPECT_EQ(text(CheaterSwitches::kFpsText), "fps: 30.0") << "switching off writes it one last time";
  EXPECT_FALSE(timers.playing(CheaterSwitches::kFpsTimer));
  // The rate changes once more after switching off, so a reading taken by a leftover timer would
  // show as 60.0.
  E().clock().set_step(1 / 60.0);
  h->advance(1);
  EXPECT_EQ(text(CheaterSwitches::kFpsText), "fps: 30.0");
}

// The rate is the same from one reading to the next: a readout whose text changed since, or one
// made again with its layout, still shows the rate at the next reading.
TEST_F(Switches, TheReadoutIsWrittenAgainWhenItNoLongerShowsTheRate) {
  struct Case {
    const char* what;
    // Spoils the readout while its timer runs; it gets the fixture so that it can reach the scene.
    std::function<void(Switches&)> change;
  };
  const std::vector<Case> cases = {
      {"text written over", [](Switches& s) { s.E().scene().set_prop(CheaterSwitches::kFpsText, "text", "x"); }},
      {"readout made again",
       [](Switches& s) {
         auto& scene = s.E().scene();
         // The parent has to be read before the readout is removed, so that the new one can be put
         // in the same place.
         const std::string parent = scene.parent_of(CheaterSwitches::kFpsText);
         scene.remove(CheaterSwitches::kFpsText);
         scene.create(CheaterSwitches::kFpsText, engine::Kind::Text, parent);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    call("ShowFPS", {true});
    ASSERT_EQ(text(CheaterSwitches::kFpsText), "fps: 60.0");
    c.change(*this);
    // One timer period passes with the rate unchanged. Comparing only the new rate with the last
    // one would skip the write and leave the readout wrong.
    h->advance(0.25);
    EXPECT_EQ(text(CheaterSwitches::kFpsText), "fps: 60.0");
    // Switching off stops the timer, so the next case starts with a first reading of its own.
    call("ShowFPS", {false});
  }
}

TEST_F(Switches, TheSoundListShowsAndHidesByItsAlpha) {
  EXPECT_FALSE(panel().audio_is_shown);
  call("AudioShow");
  EXPECT_TRUE(panel().audio_is_shown);
  EXPECT_EQ(prop(CheaterSwitches::kSoundList, "alpha"), 1);
  call("AudioShow");
  EXPECT_FALSE(panel().audio_is_shown);
  EXPECT_EQ(prop(CheaterSwitches::kSoundList, "alpha"), 0);
  // Hiding changes the alpha alone: the list stays visible and active in the scene, so those two
  // properties do not tell whether it is shown.
  EXPECT_TRUE(prop(CheaterSwitches::kSoundList, "visible").get<bool>());
  EXPECT_TRUE(prop(CheaterSwitches::kSoundList, "active").get<bool>());
}

TEST_F(Switches, SkipVideoRunsTheSkipOfTheVideoOnScreenAtOnce) {
  call("SkipVideo");  // no video: nothing happens
  scene().create("vid_cheater_test", engine::Kind::Video, engine::Scene::kLevelLayer);
  int skips = 0;
  auto* ui = E().modules().get<game::Interface>("interface");
  ASSERT_NE(ui, nullptr);
  // The callback is the skip action handed over with the video; counting its calls shows whether
  // the panel's switch runs it.
  ui->video().DialogVideoShow("vid_cheater_test", 0, [&] { ++skips; }, 5);
  h->advance(0.1);
  call("SkipVideo");  // before the dialog's own skip button appears
  // The skip has run by the time the call returns, with no further frame, and exactly once.
  EXPECT_EQ(skips, 1);
}

}  // namespace
}  // namespace switches_test
