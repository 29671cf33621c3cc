#pragma once
// The subroom module `subroom`: close-up views over a room. Nothing opens yet.
#include "game/shared/runtime.hpp"

namespace game {

class Subroom : public GameModule {
 public:
  static constexpr const char* kPath = "assets/shared/mod_subroom";
  explicit Subroom(Runtime& rt) : GameModule("subroom", rt) {}
};

}  // namespace game
