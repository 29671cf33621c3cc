#pragma once
// The map button `int_button_map`: its click asks the core to open the map. Its look
// `int_button_map_impl` (game/services/int_button_map_impl.hpp) unfolds while hovered and
// takes the map picked up in a scene in a flight.
#include <string>

#include "game/widgets/widget_protocol.hpp"

namespace game {

class IntButtonMap : public Widget {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_button_map";
  static constexpr const char* kObject = "int_button_map";

  explicit IntButtonMap(Runtime& rt);
  void InitWidget(double z) override;
  // Sends the map-button click to the core.
  void MouseDown();

 protected:
  void OnStepEnd(const std::string&, const engine::Json&) override {}
};

}  // namespace game
