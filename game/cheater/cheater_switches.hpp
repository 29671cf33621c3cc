#pragma once
// The skip-video and sound switches, the marking of the panel's three switches, the frame-rate
// readout and the sound list.
#include <string>

#include "engine/scene.hpp"
#include "engine/value.hpp"
#include "game/cheater/cheater_part.hpp"

namespace game {

class CheaterSwitches : public CheaterPart {
 public:
  static constexpr const char* kLayout = "assets/shared/cheater/cheater_switches.json";
  static constexpr const char* kFpsText = "txt_cheater_current_fps";
  static constexpr const char* kFpsTimer = "tmr_cheater_fps";
  static constexpr const char* kSoundList = "cheater_sfxmus_list";
  // Seconds between two frame-rate readings.
  static constexpr double kFpsPeriod = 0.2;
  // The volume the sound switch gives every channel when it turns the sound on.
  static constexpr double kOnVolume = 0.7;

  explicit CheaterSwitches(Cheater& panel);
  // Its part of the panel's start-up: the sound switch on, the sound list hidden, its objects.
  void Init();

  // Runs the skip action of the video on screen; nothing without the video dialog.
  void SkipVideo();
  // Mutes every channel, or sets all of them to 0.7.
  void SoundOnOff();
  // Marks the switches given ({mode, skip, sound}, each 0 or 1) available (1) or greyed (0).
  void ControlButtons(engine::Json switches);
  // Writes the frame rate and keeps refreshing it every 0.2 s while playing_value is true.
  void ShowFPS(bool playing_value);
  // Shows the sound list when hidden, hides it when shown (cheater.audio_is_shown).
  void AudioShow();

  bool sound_on() const { return sound_.is_on; }

 private:
  // The readout shows the frame rate (its text written only when it changed).
  void WriteFps();

  struct SoundSwitch {
    bool is_on = true;  // the switch has the game's sound on
  };
  SoundSwitch sound_;
  struct FpsText {
    double rate = 0;
    std::string text;  // the readout's text for `rate`
  };
  FpsText fps_;
  // The readout refreshes five times a second: its objects are kept rather than looked up.
  engine::ObjectRef fps_text_{kFpsText};
  engine::ObjectRef fps_timer_{kFpsTimer};
};

}  // namespace game
