/*
 * Describes the second challenge as data for HoSecretho, which does the work; stage numbers in its
 * clip names carry no leading zero.
 */
#include "game/content/menu/secretroom/ho_secretho2/ho_secretho2.hpp"

#include <string>

namespace game {

namespace {
HoSecrethoDesc Secretho2Desc() {
  HoSecrethoDesc d;
  d.n = 2;
  d.items = 12;
  d.intro = [](int s) { return "func_stage_" + std::to_string(s); };
  d.idle = [](int s) { return "func_stage_" + std::to_string(s) + "_anm"; };
  d.end = [](int s) { return "func_stage_" + std::to_string(s) + "_win"; };
  // Six pairs, as HoSecretho's constructor demands for 12 / 2 stages.
  d.tags = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}};
  return d;
}
}  // namespace

HoSecretho2::HoSecretho2(Runtime& rt) : HoSecretho(rt, Secretho2Desc()) {}

}  // namespace game
