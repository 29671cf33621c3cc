#pragma once
// The widget registry `interface`. Until the interface framework is built it makes the top hub
// and the game's interface glue, and passes room changes on to the cheat panel.
#include <string>

#include "game/shared/runtime.hpp"

namespace game {

class Interface : public GameModule {
 public:
  static constexpr const char* kPath = "assets/shared/interface/mod_interface";
  static constexpr const char* kTopHub = "int_top";

  explicit Interface(Runtime& rt);
  void Init() override;

  void CheaterUpdateRoom(const std::string& room);
  void CheaterUpdateSubroom(const std::string& subroom);
  // @section rooms-interface
  // @section services-interface
  // @section level-interface
};

}  // namespace game
