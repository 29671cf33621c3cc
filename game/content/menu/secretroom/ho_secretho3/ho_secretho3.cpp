/*
 * Supplies the shared challenge base with this challenge's data: animation function names built
 * from the stage number, and seven pairs that use the numbers 1 to 15 without 3.
 */
#include "game/content/menu/secretroom/ho_secretho3/ho_secretho3.hpp"

#include <string>

namespace game {

namespace {
HoSecrethoDesc Secretho3Desc() {
  HoSecrethoDesc d;
  d.n = 3;
  d.items = 14;
  d.intro = [](int s) { return "func_stage" + std::to_string(s); };
  d.idle = [](int s) { return "func_stage" + std::to_string(s) + "_anm"; };
  d.end = [](int s) { return "func_stage" + std::to_string(s) + "_win"; };
  d.tags = {{1, 2}, {4, 5}, {7, 6}, {8, 9}, {11, 10}, {12, 13}, {15, 14}};
  return d;
}
}  // namespace

HoSecretho3::HoSecretho3(Runtime& rt) : HoSecretho(rt, Secretho3Desc()) {}

}  // namespace game
