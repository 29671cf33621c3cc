#pragma once
// The loading widget that the engine's loading screen runs: `int_loading` with its look
// `int_loading_impl`, whose animation `anm_int_loading_loading` shows the chapter being
// entered. It has no widget id: the engine loads it into its loading layer once per run, and
// both stay loaded across restarts of the game logic, so the level switch and the chapter load
// find the look.
#include <string>

#include "game/widgets/widget_look.hpp"
#include "game/core/runtime.hpp"

namespace game {

class IntLoading : public GameModule {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_loading";
  static constexpr const char* kObject = "int_loading";

  explicit IntLoading(Runtime& rt);
  // Loads the look, calls its Init and hangs its root under the widget's.
  void Init() override;
  // Nothing to drop: the widget subscribes to nothing.
  void Destroy() {}
};

class IntLoadingImpl : public WidgetLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_loading_impl";
  static constexpr const char* kObject = "int_loading_impl";
  static constexpr const char* kAnimation = "anm_int_loading_loading";

  explicit IntLoadingImpl(Runtime& rt);
  // The frame function of the loading animation for a level: "func_lvl1" to "func_lvl4" for
  // "level1" to "level4", "func_lvl1" for any other name (the menu included).
  static std::string FrameFunction(const std::string& level);
  // Selects that frame function on the loading animation.
  void CheckLevel(const std::string& level);
};

}  // namespace game
