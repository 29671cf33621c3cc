#pragma once
// The options dialog `options` (volumes, gamma, screen modes, system cursor, performance mode,
// version and game-mode texts, links) and the screen-mode notice `togglescreen`.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.hpp"
#include "game/core/dialogs/knob_drag.hpp"

namespace game {

class Common;

class OptionsDialogs {
 public:
  explicit OptionsDialogs(Common& common);
  // Puts the two tables into the registry `dialog` of `common`.
  void Register();

  // Options: refills the dialog ("menu", "game" or "gamemode").
  void Open(const std::string& sender);
  // "left" leaves the chapter, "right" goes back to it, "center" closes (main menu); none is the
  // phone back button, which closes like "right" when the dialog was opened in a chapter.
  void Close(std::optional<std::string> sender);
  void ButtonMouseDown(const std::string& button, const engine::Json& param);
  // Redraws the named checks from the engine's state.
  void CheckSet(const std::vector<std::string>& checks);
  // Toggles a setting and shows what the engine then reports.
  void CheckDown(const std::string& check);
  // The sliders "sfx", "env", "mus", "voc", "gamma": a click on the track, the knob's drag
  // events and its drop.
  void ScrollDown(const std::string& slider);
  void ScrollDrag(const std::string& slider);
  void ScrollDrop(const std::string& slider);
  // Puts the knob picture at x and sets the slider's value from it.
  void ScrollSet(const std::string& slider, double x);
  void ScrollPlaySound(const std::string& slider);
  void ScrollStopSound(const std::string& slider);
  // Opens the game-mode dialog over the options.
  void GameMode();
  // The menu click, then the phone bridge's page.
  void TermsDown();
  void SupportDown();
  void PolicyDown();

  // Screen-mode notice: "wide" names the wide-screen mode, anything else the full-screen mode.
  void ToggleScreenOpen(const std::string& type);
  void ToggleScreenClose();

  // The objects of a slider and of a check.
  static std::string KnobObject(const std::string& slider) { return "dialog_options_" + slider + "_scroll_slider"; }
  static std::string KnobPicture(const std::string& slider) { return "spr_dialog_options_" + slider + "_scroll_slider"; }
  static std::string CheckLight(const std::string& check) { return "spr_dialog_options_" + check + "_check_light"; }
  static std::string CheckKnob(const std::string& check) { return "spr_dialog_options_" + check + "_check_butt"; }
  static std::string SampleSound(const std::string& slider) { return "assets/levels/common/ad_temp_" + slider; }
  static constexpr const char* kCredits = "dialog_options_button_credits";
  static constexpr const char* kVersionText = "txt_dialog_options_info";
  static constexpr const char* kModeText = "txt_dialog_options_button_gamemode_mode";
  static constexpr const char* kNoticeText = "txt_dialog_togglescreen";

  // True from Open to Close.
  bool is_open = false;
  // Screen-mode notice: true while the options dialog's setter for the wide-screen check runs.
  bool is_changed_widescreen = false;
  // The travel of every slider in field pixels: 160 here, 218 once the game services are set up.
  double slider_width = 160;
  // The drag under way of a slider's knob.
  KnobDrag knob_drag;
  // Per slider with a sample: true while its sample plays.
  std::map<std::string, bool> is_slider_startplay{{"mus", false}, {"voc", false}, {"sfx", false}, {"env", false}};

 private:
  // False, with a warning, for a name that is no slider.
  bool KnownSlider(const std::string& slider);
  // The level's value of a check: lit or not.
  bool CheckLit(const std::string& check);
  void ShowCheck(const std::string& check, bool lit);
  // The hint, skip and frame looks' text call, each only when its module is loaded.
  void CallGameWidgets(const char* op);
  // The video the video dialog shows, "" when none.
  std::string DialogVideo();

  Common& common_;
  // The last Open with "menu" or "game" was "game".
  bool opened_in_game_ = false;
};

}  // namespace game
