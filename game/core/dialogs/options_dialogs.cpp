/*
 * Runs the options dialog and the screen-mode notice, which reach the rest of the game through
 * tables of callbacks registered in Common. Opening copies the engine's display and sound settings
 * into the widgets; presses and drags then change the engine at once, and closing saves the
 * profile and the settings. Opening from a chapter also pauses the level, so the way it was opened
 * is remembered until Close, which undoes the pause. An active dialog video is paused and resumed
 * in the same pairing.
 */
#include "game/core/dialogs/options_dialogs.hpp"

#include <algorithm>

#include "engine/input.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/core/game_services.hpp"
#include "game/core/interface_calls.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr const char* kOptions = "options";
constexpr const char* kNotice = "togglescreen";
constexpr const char* kSliders[] = {"sfx", "env", "mus", "voc", "gamma"};
constexpr const char* kGameWidgets[] = {"int_button_hint_impl", "int_button_skip_impl", "int_frame_subroom_impl"};
constexpr double kCheckOnX = 13;
constexpr double kCheckOffX = -13;
// The gamma at the left end of the track. The track adds 0 to 1 to it, so the slider covers 0.5 to
// 1.5.
constexpr double kGammaLow = 0.5;

const engine::Json& ButtonLayouts() {
  static const engine::Json layouts = {{"menu", {false, true, false}}, {"game", {true, false, true}}};
  return layouts;
}

// Gives the channel on which a slider plays its sample. Gamma has none, and that is how the sample
// methods know to skip it.
std::optional<engine::Channel> SampleChannel(const std::string& slider) {
  if (slider == "sfx") return engine::Channel::Effects;
  if (slider == "env") return engine::Channel::Ambience;
  if (slider == "mus") return engine::Channel::Soundtrack;
  if (slider == "voc") return engine::Channel::Voice;
  return std::nullopt;
}
}  // namespace

// Translates a slider name into the engine's channel name, for example "mus" into "soundtrack";
// "gamma" stands for itself and is no channel. None marks an unknown slider, which KnownSlider
// relies on.
std::optional<std::string> Common::GetSlideType(const std::string& slider) {
  if (slider == "sfx") return "sfx";
  if (slider == "env") return "env";
  if (slider == "mus") return "soundtrack";
  if (slider == "voc") return "voice";
  if (slider == "gamma") return "gamma";
  return std::nullopt;
}

OptionsDialogs::OptionsDialogs(Common& common) : common_(common) {}

// The callbacks hold `this`, so the object must live as long as its tables in common_.dialog can
// be called.
void OptionsDialogs::Register() {
  DialogTable options;
  options.Open = [this](const std::string& sender, engine::Point) { Open(sender); };
  options.ButtonMouseDown = [this](const std::string& button, const engine::Json& param) { ButtonMouseDown(button, param); };
  options.Close = [this](std::optional<std::string> sender) { Close(std::move(sender)); };
  common_.dialog[kOptions] = std::move(options);

  DialogTable notice;
  notice.Open = [this](const std::string& type, engine::Point) { ToggleScreenOpen(type); };
  notice.ButtonMouseDown = [this](const std::string& button, const engine::Json&) {
    if (button == "center") ToggleScreenClose();
  };
  notice.Close = [this](std::optional<std::string>) { ToggleScreenClose(); };
  common_.dialog[kNotice] = std::move(notice);
}

// Empty means that no dialog video is active, and also that the interface module is not loaded.
std::string OptionsDialogs::DialogVideo() {
  InterfaceCalls* ui = common_.module<InterfaceCalls>(module_name::kInterface);
  return ui ? ui->DialogVideoActive() : std::string();
}

void OptionsDialogs::CallGameWidgets(const char* op) {
  auto& modules = common_.eng().modules();
  for (const char* widget : kGameWidgets)
    if (modules.find(widget)) modules.call(widget, op);
}

// Fills the dialog from the current engine state. The version and game mode texts are refreshed
// for every sender; the rest depends on where the dialog was opened from.
void OptionsDialogs::Open(const std::string& sender) {
  auto& E = common_.eng();
  auto& scene = E.scene();
  is_open = true;
  common_.LogTrace("options: open from '" + sender + "'");

  std::string version;
  if (E.phone().in_devices()) {
    version = E.config().project_version() + " " + E.phone().build_version();
  } else {
    const engine::Json& vy = E.profiles().vy_global();
    const auto project = vy.is_object() ? vy.find("project") : vy.end();
    // The global record may lack the project or hold another kind of value, so each level is
    // checked before it is read. Without a string version the text ends at the slash.
    const bool known = vy.is_object() && project != vy.end() && project->is_object() && project->contains("version") &&
                       (*project)["version"].is_string();
    version = E.config().engine_version() + "/" + (known ? (*project)["version"].get<std::string>() : std::string());
  }
  scene.set_many({{kVersionText, {{"text", version}, {"visible", true}}}});

  const int mode = common_.GetGameMode();
  const auto& modes = common_.cmn().gamemode_types;
  // The mode is an index into gamemode_types, so a negative or too large value must not reach
  // modes[mode].
  if (mode >= 0 && static_cast<std::size_t>(mode) < modes.size()) scene.set_prop(kModeText, "text", "str_dialog_" + modes[mode]);
  else E.log().warning("options: the game mode " + std::to_string(mode) + " has no name; its text stays as it was");

  // With the sender "gamemode", the buttons, sliders, checks and opened_in_game_ keep what an
  // earlier opening gave them. Resetting the flag here would make the back button forget the
  // chapter.
  if (sender != "gamemode") {
    opened_in_game_ = sender == "game";
    common_.DialogButtonsSet(kOptions, ButtonLayouts(), sender);
    for (const char* s : kSliders) {
      const std::string slider = s;
      // Reads the value back on a scale of 0 to 1: a gamma of 1.0 becomes 0.5, the middle of the
      // track. The other sliders need a slide type that names an engine channel, since both
      // results are dereferenced.
      const double value = slider == "gamma" ? E.display().gamma() - kGammaLow
                                             : E.sound().channel_volume(*engine::channel_from_name(*Common::GetSlideType(slider)));
      const double x = std::clamp(value * slider_width, 0.0, slider_width);
      // The draggable object and the picture start at the same x, so a drag begins where the value
      // is shown.
      scene.set_many({{KnobObject(slider), {{"x", x}}}, {KnobPicture(slider), {{"x", x}}}});
    }
    CheckSet({"fullscreen", "widescreen", "cursor", "perfmode"});
    // The widgets and the level are stopped just for an opening from the game. Close reverses both
    // when it returns there.
    if (opened_in_game_) {
      CallGameWidgets("DisableActivityWhenOpenGameOptions");
      E.display().set_level_paused(true);
    }
  }

  E.modules().call(module_name::kPort, "Scale", {0});

  const std::string video = DialogVideo();
  const bool credits = video.empty();
  // The credits entry gives way while a dialog video is active: it is hidden and takes no input.
  // The video and all sounds are then paused until Close.
  scene.set_many({{kCredits, {{"active", credits}, {"visible", credits}, {"input", credits}, {"alpha", credits ? 1 : 0}}}});
  if (!credits) {
    E.video().pause(video, true);
    E.sound().pause_all(true);
  }
}

// An empty sender is the back button. Saving and hiding happen for every sender, before a possible
// switch to the menu.
void OptionsDialogs::Close(std::optional<std::string> sender) {
  auto& E = common_.eng();
  is_open = false;
  common_.LogTrace("options: close with '" + sender.value_or("(back button)") + "'");
  E.profiles().save();
  E.save_settings();
  common_.DialogWindowHide(kOptions);

  // The back button in a chapter goes back to the game, as the right button does.
  const bool back_to_game = sender == "right" || (!sender && opened_in_game_);
  // "left" leaves for the menu, and returning to the game undoes the pause made by Open. Another
  // sender, such as the back button in a dialog opened outside the game, does neither and just
  // closes.
  if (sender == "left") {
    common_.ApplicationClose();
    E.cursors().set(CURSOR_DEFAULT);
    common_.LevelSwitch("menu", "game");
  } else if (back_to_game) {
    CallGameWidgets("EnableActivityWhenCloseGameOptions");
    E.display().set_level_paused(false);
    if (GameServices* impl = common_.services()) impl->DialogCustomUpdate();
  }

  E.modules().call(module_name::kPort, "Scale", {1});

  const std::string video = DialogVideo();
  if (!video.empty()) {
    E.video().pause(video, false);
    E.sound().pause_all(false);
    // Resuming the video also releases the level, whichever sender closed the dialog.
    E.display().set_level_paused(false);
  }
}

// Button names other than "check" and "gamemode" go to Close as the sender, so a new button needs
// its own branch here if it should leave the dialog open.
void OptionsDialogs::ButtonMouseDown(const std::string& button, const engine::Json& param) {
  if (button == "check") {
    if (param.is_string()) CheckDown(param.get<std::string>());
    else common_.eng().log().warning("options: a check was pressed without its name; nothing changes");
  } else if (button == "gamemode") {
    GameMode();
  } else {
    Close(button);
  }
}

// Lit does not mean "on" for every option: the cursor check is lit while the system cursor option
// is off, and the last one while performance mode is off. Names not listed fall through to
// performance mode, so callers test KnownCheck first.
bool OptionsDialogs::CheckLit(const std::string& check) {
  auto& E = common_.eng();
  if (check == "fullscreen") return E.display().full_screen();
  if (check == "widescreen") return E.display().wide_screen();
  if (check == "cursor") return !E.cursors().system_cursor_option();
  return !E.display().performance_mode();  // "perfmode"
}

void OptionsDialogs::ShowCheck(const std::string& check, bool lit) {
  common_.eng().scene().set_many({{CheckLight(check), {{"alpha", lit ? 1 : 0}}},
                                  {CheckKnob(check), {{"x", lit ? kCheckOnX : kCheckOffX}}}});
}

static bool KnownCheck(const std::string& check) {
  return check == "fullscreen" || check == "widescreen" || check == "cursor" || check == "perfmode";
}

// Redraws the named checks from the engine's state and changes no setting. An unknown name is
// logged and the others are still drawn.
void OptionsDialogs::CheckSet(const std::vector<std::string>& checks) {
  for (const auto& check : checks) {
    if (!KnownCheck(check)) {
      common_.eng().log().warning("options: no check '" + check + "' to redraw");
      continue;
    }
    ShowCheck(check, CheckLit(check));
  }
}

void OptionsDialogs::CheckDown(const std::string& check) {
  auto& E = common_.eng();
  if (!KnownCheck(check)) {
    E.log().warning("options: no check '" + check + "'; nothing changes");
    return;
  }
  if (check == "fullscreen") {
    E.display().set_full_screen(!E.display().full_screen());
  } else if (check == "widescreen") {
    // The flag is true just during the call, so code that runs inside set_wide_screen can tell
    // that the change came from this dialog.
    is_changed_widescreen = true;
    E.display().set_wide_screen(!E.display().wide_screen());
    is_changed_widescreen = false;
  } else if (check == "cursor") {
    E.cursors().set_system_cursor_option(!E.cursors().system_cursor_option());
  } else {
    E.display().set_performance_mode(!E.display().performance_mode());
    // Comes after the mode has changed, so the check works with the new setting.
    common_.FpsCheck(true);
  }
  // The state is read again instead of assumed, so the light shows what the engine holds even if
  // it did not take the change.
  ShowCheck(check, CheckLit(check));
}

// A press on the track moves the knob and sets the value in one go, without a sample sound. If the
// picture is missing, the value stays.
void OptionsDialogs::ScrollDown(const std::string& slider) {
  if (!KnownSlider(slider)) return;
  if (const auto x = KnobDrag::TrackClick(common_.eng(), KnobObject(slider), KnobPicture(slider), slider_width))
    ScrollSet(slider, *x);
}

void OptionsDialogs::ScrollDrag(const std::string& slider) {
  if (!KnownSlider(slider)) return;
  // Drag gives just the x; ScrollSet moves the picture and applies the value, so the setting
  // follows the pointer during the drag.
  ScrollSet(slider, knob_drag.Drag(common_.eng(), KnobObject(slider), slider_width));
  ScrollPlaySound(slider);
}

void OptionsDialogs::ScrollDrop(const std::string& slider) {
  if (!KnownSlider(slider)) return;
  // The picture's x is the final value, since ScrollSet moved it at each drag event. The sample is
  // stopped below even when the picture is missing, or its loop would go on.
  if (const auto x = knob_drag.Drop(common_.eng(), KnobObject(slider), KnobPicture(slider))) ScrollSet(slider, *x);
  ScrollStopSound(slider);
}

bool OptionsDialogs::KnownSlider(const std::string& slider) {
  if (Common::GetSlideType(slider)) return true;
  common_.eng().log().warning("options: no slider '" + slider + "'");
  return false;
}

// The inverse of the calculation in Open: with a width of 200, an x of 50 sets a volume of 0.25 or
// a gamma of 0.75. The x must already lie within the track, as it is not clamped here.
void OptionsDialogs::ScrollSet(const std::string& slider, double x) {
  auto& E = common_.eng();
  const auto type = Common::GetSlideType(slider);
  if (!type) {
    E.log().warning("options: no slider '" + slider + "'");
    return;
  }
  E.scene().set_prop(KnobPicture(slider), "x", x);
  if (*type == "gamma") E.display().set_gamma(x / slider_width + kGammaLow);
  else E.sound().set_channel_volume(*engine::channel_from_name(*type), x / slider_width);
}

void OptionsDialogs::ScrollPlaySound(const std::string& slider) {
  const auto channel = SampleChannel(slider);
  // Drag events repeat, so the flag lets the looped sample start once per drag. A slider seen for
  // the first time gets a false entry and plays.
  if (!channel || is_slider_startplay[slider]) return;
  common_.eng().sound().play(*channel, SampleSound(slider), true);
  is_slider_startplay[slider] = true;
}

// Clears the flag so that the next drag can start the sample again, and stops the sound by its
// path because no sound id is kept.
void OptionsDialogs::ScrollStopSound(const std::string& slider) {
  if (!SampleChannel(slider)) return;
  is_slider_startplay[slider] = false;
  common_.eng().sound().stop_path(SampleSound(slider));
}

void OptionsDialogs::GameMode() { common_.DialogWindowShow("gamemode", "options", true); }

void OptionsDialogs::TermsDown() {
  common_.button_click_sound();
  common_.eng().phone().open_link("terms");
}

void OptionsDialogs::SupportDown() {
  common_.button_click_sound();
  common_.eng().phone().open_link("support");
}

void OptionsDialogs::PolicyDown() {
  common_.button_click_sound();
  common_.eng().phone().open_link("privacy");
}

void OptionsDialogs::ToggleScreenOpen(const std::string& type) {
  // Types other than "wide" show the full-screen text.
  common_.eng().scene().set_prop(kNoticeText, "text", type == "wide" ? "str_dialog_widescreen" : "str_dialog_fullscreen");
}

void OptionsDialogs::ToggleScreenClose() {
  common_.DialogWindowHide(kNotice);
  // In the menu, closing the notice goes on to the sound device check if that has not been done
  // yet, so the two do not overlap.
  if (common_.cmn().is_inmenunow && !common_.is_sounddevicechecked()) common_.SoundDeviceCheck();
}

}  // namespace game
