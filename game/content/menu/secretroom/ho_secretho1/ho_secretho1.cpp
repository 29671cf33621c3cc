/*
 * Describes the first challenge as data, its item count, clip names and tag pairs, and hands it to
 * HoSecretho, which does the work.
 */
#include "game/content/menu/secretroom/ho_secretho1/ho_secretho1.hpp"

#include <string>

namespace game {

namespace {
HoSecrethoDesc Secretho1Desc() {
  HoSecrethoDesc d;
  d.n = 1;
  d.items = 10;
  // Stage 1 breaks the pattern: it gives "func_stage01", stage 2 "func_stage_02".
  d.intro = [](int s) { return s == 1 ? std::string("func_stage01") : "func_stage_0" + std::to_string(s); };
  d.idle = [](int s) { return "func_stage0" + std::to_string(s) + "_anm"; };
  d.end = [](int s) { return "func_stage0" + std::to_string(s) + "_win"; };
  d.tags = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}};
  return d;
}
}  // namespace

HoSecretho1::HoSecretho1(Runtime& rt) : HoSecretho(rt, Secretho1Desc()) {}

}  // namespace game
