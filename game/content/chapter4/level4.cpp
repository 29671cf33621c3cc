/*
 * Hands the shared chapter start a description built from Level4's constants and activates the map
 * button in the AfterStart step.
 */
#include "game/content/chapter4/level4.hpp"

#include "game/services/int_button_map_impl.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/progress_flags.hpp"
#include "game/core/hubs.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
ChapterDesc Level4Desc() {
  ChapterDesc s = ChapterDesc::Story(Level4::kName, Level4::kStartRoom, Level4::kInventoryPath);
  // LensPuzzle::kProgress names the same type; changing one alone would part the puzzle from its
  // saved record.
  s.prg_type = Level4::kPrgType;
  s.test_profile = true;
  return s;
}
}  // namespace

Level4::Level4(Runtime& rt) : ChapterModule(rt, Level4Desc()) {}

void Level4::AfterStart() {
  // In this chapter the map is there from the first room on.
  if (auto* button = module<IntButtonMapImpl>(IntButtonMapImpl::kObject)) button->MapSetActive(std::nullopt);
  else eng().log().debug(name() + ": the map button is not loaded");
}

}  // namespace game
