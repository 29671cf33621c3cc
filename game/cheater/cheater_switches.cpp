#include "game/cheater/cheater_switches.hpp"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <stdexcept>

#include "engine/layout.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/cheater/cheater.hpp"

namespace game {

namespace {
constexpr const char* kVideoDialog = "int_dialog_video";
// The channels the sound switch sets.
constexpr engine::Channel kSwitchedChannels[] = {engine::Channel::Effects, engine::Channel::Ambience,
                                                 engine::Channel::Soundtrack, engine::Channel::Voice};
constexpr const char* kSwitches[] = {"mode", "skip", "sound"};
constexpr const char* kContent = "cheater_content";
}  // namespace

CheaterSwitches::CheaterSwitches(Cheater& panel) : CheaterPart(panel) {
  expose("SkipVideo", &CheaterSwitches::SkipVideo);
  expose("SoundOnOff", &CheaterSwitches::SoundOnOff);
  expose("ControlButtons", &CheaterSwitches::ControlButtons, {.names = {"switches"}, .required = 1});
  expose("ShowFPS", &CheaterSwitches::ShowFPS, {.names = {"playing_value"}, .required = 1});
  expose("AudioShow", &CheaterSwitches::AudioShow);
}

void CheaterSwitches::Init() {
  sound_ = {};
  panel().audio_is_shown = false;
  auto& E = eng();
  // The readout and the sound list hang in the panel body (the layout names it).
  if (!E.scene().exists(kContent)) {
    E.log().debug("cheater: no panel body in the panel's layout; the switches' objects are not built");
    return;
  }
  if (!E.scene().exists(kFpsText)) E.layouts().load(kLayout, "");
  // The readout's timer rests until the main button's first press starts it. Only a playing timer
  // ends, so its end goes on playing.
  if (!E.scene().exists(kFpsTimer)) E.timers().create(kFpsTimer, kContent);
  // Nothing else sets the timer's duration and an ended timer keeps it: its own end only starts it again.
  E.timers().set_on_end(kFpsTimer, [this] {
    WriteFps();
    eng().timers().start(fps_timer_);
  });
}

void CheaterSwitches::SkipVideo() {
  if (engine::Module* video = eng().modules().find(kVideoDialog); video && video->has("SkipClick")) video->call("SkipClick");
}

void CheaterSwitches::SoundOnOff() {
  sound_.is_on = !sound_.is_on;
  for (const engine::Channel c : kSwitchedChannels) eng().sound().set_channel_volume(c, sound_.is_on ? kOnVolume : 0);
}

void CheaterSwitches::ControlButtons(engine::Json switches) {
  if (!switches.is_object()) throw std::invalid_argument("ControlButtons: switches must be a record of mode, skip, sound");
  for (const auto& [field, value] : switches.items()) {
    const bool known = std::find(std::begin(kSwitches), std::end(kSwitches), field) != std::end(kSwitches);
    const double n = value.is_number() ? value.get<double>() : -1;
    if (!known || (n != 0 && n != 1)) {
      eng().log().warning("ControlButtons: " + field + " = " + value.dump() + " is not a switch set to 0 or 1; ignored");
      continue;
    }
    const double shade = n / 2 + 0.5;
    eng().scene().set_many({{"spr_cheater_" + field + "_back", {{"r", shade}, {"g", shade}, {"b", shade}}}});
  }
}

void CheaterSwitches::ShowFPS(bool playing_value) {
  WriteFps();
  auto& timers = eng().timers();
  timers.set_duration(fps_timer_, kFpsPeriod);
  if (playing_value) timers.start(fps_timer_);
  else timers.stop(kFpsTimer);
}

void CheaterSwitches::WriteFps() {
  auto& E = eng();
  // The readout refreshes five times a second and the rate seldom changes: the text is formatted
  // and written only when it differs from what the readout shows.
  const double rate = E.display().frame_rate();
  if (fps_.text.empty() || !(rate == fps_.rate)) {
    char text[32];
    std::snprintf(text, sizeof text, "fps: %.1f", rate);
    fps_ = {rate, text};
  }
  auto& scene = E.scene();
  const engine::Object* readout = scene.get(fps_text_.id(scene));
  if (!readout || readout->text != fps_.text) scene.set_prop(kFpsText, "text", fps_.text);
}

void CheaterSwitches::AudioShow() {
  bool& shown = panel().audio_is_shown;
  shown = !shown;
  eng().scene().set_many({{kSoundList, {{"active", true}, {"visible", true}, {"alpha", shown ? 1 : 0}}}});
}

}  // namespace game
