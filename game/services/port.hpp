#pragma once
// The porting record `port`: adapts the mouse-driven scenes to touch screens. Platform tests,
// the tap blocker that keeps a second tap away while something starts, one-shot call timers,
// the rescale of listed videos and the popups shown by a tap instead of a hover. Built anew with
// every load of the game services, so its flags start over in every level. Its second half
// (port_exits.cpp): the blinking exit zones of the chapters' gate lists, the bottom strip of a
// notched screen and the switch of the pinch zoom.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "game/core/runtime.hpp"

namespace game {

class Port : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/common/mod_port";
  // The full-screen tap blocker (its input switch is the block) and the tap popups' timer,
  // both from the module's layout.
  static constexpr const char* kTapBlocker = "obj_port_tap_down";
  static constexpr const char* kPopupTimer = "tmr_port_show_popup";
  static constexpr double kDefaultTapTime = 0.7;
  static constexpr double kPopupLife = 2;

  struct VideoResize {
    std::string video;
    std::string base_scale;  // the scale the video has before doubling, as text
  };
  struct VideoResizeRow {
    std::string room;  // a room name without its prefix
    std::vector<VideoResize> videos;
  };

  explicit Port(Runtime& rt);

  // Set by every skip press of the video, character and story dialogs; read and cleared when
  // such a dialog closes on a phone.
  bool skip_click = false;

  // 1 on every platform: the touch adaptations are active on desktops too.
  int isPortable() { return 1; }
  // 1 on ios and android (the phone services), else 0.
  int inDevices();
  int isTablet();
  // True on an iPhone X (ios and that device model).
  bool checkIphoneX() { return eng().phone().is_iphone_x(); }
  // "en", "de" or "fr": the phone's language when the game has texts for it, "en" on desktops.
  std::string ios_lang();

  // Blocks taps for `seconds` (0.7 when none). The end of any block lifts the blocker.
  void TapDown(std::optional<double> seconds = std::nullopt);
  // Blocks taps for `seconds`, then calls fn (when given).
  void TapDownTimer(std::optional<double> seconds = std::nullopt, std::function<void()> fn = {});
  // Calls fn after `seconds` without blocking; fn is required.
  void callFuncTimer(std::optional<double> seconds, std::function<void()> fn);
  void TapDownEnd();
  // 1 raises the blocker, anything else lifts it.
  void TapDownLocker(int on);
  bool tap_blocked();

  // Doubles the listed videos of a room ("rm_menu" -> row "menu") whose scale is still the
  // listed base scale.
  void VideoResizeInRoom(const std::string& name);
  // Folds the hover handlers of the container's children into their tap handlers.
  void InventoryPopupInit(const std::string& container);
  void InventoryPopupItem(const std::string& object);

  // Starts (or restarts) the 2 s life of a tap popup.
  void ShowPopUp();
  // Shows the popup with a text id through the interface and starts its 2 s life.
  void ShowPopUpHO(const std::string& text);
  // A usage event on phones only.
  void LogEvent(int number, engine::Json args);
  void DebugEndTimer();
  static engine::Json clone(const engine::Json& rec) { return rec; }

  // --- exit zones, notch layout, zoom (port_exits.cpp) ---------------------------------------

  // The exit zone grm_<place>_<target> of a scene; its highlight is "<zone>_focus". lit 1: the
  // highlight blinks whenever the scene is entered; 0: dark until the scene lights it.
  struct GateRow {
    std::string scene;
    std::string highlight;
    int lit = 0;
    bool operator==(const GateRow&) const = default;
  };
  using GateList = std::vector<GateRow>;
  static constexpr const char* kBottomStrip = "spr_bottom_background_ui";
  static constexpr const char* kBottomStripPicture = "assets/interface/resources/bottom_background";
  static constexpr double kBlinkBase = 1.5;   // the blink's delay: this plus a random fraction
  static constexpr double kLightOffTime = 0.1;

  // The gate list of the current progress's chapter; null without a current progress type.
  GateList* GetCurListGates();
  // Lights the scene's lit exits and removes the hover of all its listed exits.
  void GrmLightOn(const std::string& scene);
  // Marks the exit lit and starts its blink (a lit one keeps its blink).
  void GrmEventLightOn(const std::string& highlight);
  // Marks the exit dark and fades its highlight out.
  void GrmEventLightOff(const std::string& highlight);
  // Whether the highlight's blink runs.
  bool IsBlinking(const std::string& highlight) const;
  // The bottom strip under the interface on an iPhone X, once per load.
  void fixUI();
  // Pinch zoom and multitouch on only for enable 1 in a hidden-object scene (scene: the
  // recorded room when none is given, "rm_intro" without one).
  void Scale(int enable, std::optional<std::string> scene = std::nullopt);
  // On an iPhone X, the exit zones below `object` with the standard bottom rectangle
  // (1024 x 142) get a taller one reaching above their origin.
  void fixGrmInput(const std::string& object);
  void checkGrmInput(const std::string& object);

  // list_gates_1 .. list_gates_4, rebuilt with every load.
  std::array<GateList, 4> list_gates = DefaultGateLists();
  static std::array<GateList, 4> DefaultGateLists();

  std::vector<std::string> lang_array{"en", "de", "fr"};
  bool active_popup = false;
  bool skip_mg = false;
  std::vector<VideoResizeRow> list_video_resize{{"menu", {{"vid_menu_house", "1.01"}}}};

 private:
  // "<prefix><k>" with k drawn from 10 to 9000 until no object has that name.
  std::string FreshTimerName(const std::string& prefix);
  // A timer under the level layer that runs `at_end` and deletes itself.
  void OneShot(const std::string& prefix, double seconds, std::function<void()> at_end);
  double TapSeconds(std::optional<double> seconds, const char* operation);

  void ExposeExits();
  // Starts the endless blink of a highlight with a fresh random delay.
  void Blink(const std::string& highlight);

  std::map<std::string, engine::AnimId> blink_ids_;
  bool strip_made_ = false;
};

}  // namespace game
