#pragma once
// The secret room's challenge 3: 14 items searched in 7 pairs (ho_secretho.hpp).
#include "game/content/menu/secretroom/ho_secretho.hpp"

namespace game {

class HoSecretho3 : public HoSecretho {
 public:
  static constexpr const char* kPath = "assets/levels/menu/secretroom/ho_secretho3/mod_secretho3";
  static constexpr const char* kName = "ho_secretho3";
  explicit HoSecretho3(Runtime& rt);
};

}  // namespace game
