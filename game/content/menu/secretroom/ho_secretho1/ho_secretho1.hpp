#pragma once
// The secret room's challenge 1: 10 items searched in 5 pairs (ho_secretho.hpp).
#include "game/content/menu/secretroom/ho_secretho.hpp"

namespace game {

class HoSecretho1 : public HoSecretho {
 public:
  static constexpr const char* kPath = "assets/levels/menu/secretroom/ho_secretho1/mod_secretho1";
  static constexpr const char* kName = "ho_secretho1";
  explicit HoSecretho1(Runtime& rt);
};

}  // namespace game
