#pragma once
// The secret room's challenge 2: 12 items searched in 6 pairs (ho_secretho.hpp).
#include "game/content/menu/secretroom/ho_secretho.hpp"

namespace game {

class HoSecretho2 : public HoSecretho {
 public:
  static constexpr const char* kPath = "assets/levels/menu/secretroom/ho_secretho2/mod_secretho2";
  static constexpr const char* kName = "ho_secretho2";
  explicit HoSecretho2(Runtime& rt);
};

}  // namespace game
