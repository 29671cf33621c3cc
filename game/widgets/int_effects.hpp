#pragma once
// The hint effect widget `int_effects` and its look `int_effects_impl`. The look's root is the
// layer the hint comets hang in; the widget answers the panels' hidden-object hint by handing
// each target to the look, which sends a comet to every scene target but none to the item
// panel's pictures ("itm_" names).
#include <string>

#include "game/widgets/widget_look.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

class IntEffects : public Widget {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_effects";
  static constexpr const char* kObject = "int_effects";
  static constexpr const char* kLook = "int_effects_impl";
  // Sent by the item and task panels: {"hint": [{"obj_name": .., "pos_x": .., "pos_y": ..}, ...]}.
  // The positions are passed on but not used: the comet reads the object's own position.
  static constexpr const char* kShowHoHint = "Command_Effect_ShowHoHint";
  static constexpr const char* kStepPrefix = "ho_hint_show_";

  explicit IntEffects(Runtime& rt);
  // Loads the look, hangs the root in the widget layer and subscribes to the hint request.
  void InitWidget(double z) override;
  // One pending step per listed target, in list order, each handed to the look's
  // HoHintShowAnim. A payload without a list, or an entry without a name, is logged.
  void ShowHoHint(const engine::Json& payload);

 protected:
  // No step of this widget has end work.
  void OnStepEnd(const std::string&, const engine::Json&) override {}
};

class IntEffectsImpl : public WidgetLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_effects_impl";
  static constexpr const char* kObject = "int_effects_impl";
  explicit IntEffectsImpl(Runtime& rt);
  void Init() override { direction = 0; }
  // The comet (`HintShowPlace` of the game services) to the target unless its prefix is "itm".
  // The step stays pending: nothing follows from it.
  void HoHintShowAnim(const std::string& id, const std::string& target, double x, double y);
};

}  // namespace game
