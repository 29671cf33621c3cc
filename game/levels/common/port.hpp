#pragma once
// The porting record `port`: adapts the mouse-driven scenes to touch screens. Platform tests,
// the tap blocker that keeps a second tap away while something starts, one-shot call timers,
// the rescale of listed videos and the popups shown by a tap instead of a hover. Built anew with
// every load of the game services, so its flags start over in every level.
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/services.hpp"
#include "game/shared/runtime.hpp"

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

  std::mt19937 names_;
};

}  // namespace game
