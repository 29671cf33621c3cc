#pragma once
// The game's interface glue `interface_impl`: at every level start it makes the top lock, the
// full-screen click catcher of the input lock (input off until a lock raises it).
#include "game/shared/runtime.hpp"

namespace game {

class InterfaceImpl : public GameModule {
 public:
  static constexpr const char* kPath = "assets/interface/mod_interface_impl";
  static constexpr const char* kTopLock = "obj_int_top_lock";
  explicit InterfaceImpl(Runtime& rt) : GameModule("interface_impl", rt) {}
  void Init() override;
};

}  // namespace game
