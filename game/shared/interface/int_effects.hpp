#pragma once
// The hint effect widget `int_effects` and its look `int_effects_impl`. The look's object
// "int_effects_impl" is the parent of the hint comets; the widget answers the panels' request
// for hidden-object hints by sending a comet to each object they name.
#include <optional>
#include <string>

#include "engine/bus.hpp"
#include "game/shared/runtime.hpp"

namespace game {

class IntEffects : public GameModule {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_effects";
  // The look's layout: its object "int_effects_impl" holds the comets.
  static constexpr const char* kLookLayout = "assets/interface/int_effects_impl.json";
  static constexpr const char* kLook = "int_effects_impl";
  // Sent by the item and task panels: {"objects": [{"name": scene object, "x": .., "y": ..}, ...]}
  // (the field positions are informative; the comet reads the object's own position).
  static constexpr const char* kShowHoHint = "Command_Effect_ShowHoHint";

  explicit IntEffects(Runtime& rt);
  // Lays out the look (once per start) and subscribes to the hint request.
  void Init() override;
  // Drops the subscription (before the game logic restarts).
  void Destroy();
  // A comet (`HintShowPlace` of `common_impl`) to every listed object whose prefix is not
  // "itm": panel items get none. Entries without a name are logged and skipped.
  void ShowHoHint(const engine::Json& payload);

 private:
  std::optional<engine::SubscriptionId> sub_;
};

}  // namespace game
