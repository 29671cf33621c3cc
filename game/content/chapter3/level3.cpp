/*
 * Describes chapter 3 to the shared chapter module by its name, start room and inventory path, and
 * after the start calls on the map button, which may be absent and is then only logged.
 */
#include "game/content/chapter3/level3.hpp"

#include "game/services/int_button_map_impl.hpp"
#include "game/core/hubs.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
ChapterDesc Level3Desc() {
  ChapterDesc s = ChapterDesc::Story(Level3::kName, Level3::kStartRoom, Level3::kInventoryPath);
  s.test_profile = true;
  return s;
}
}  // namespace

Level3::Level3(Runtime& rt) : ChapterModule(rt, Level3Desc()) {}

void Level3::AfterStart() {
  if (auto* button = module<IntButtonMapImpl>(IntButtonMapImpl::kObject)) button->MapSetActive(std::nullopt);
  else eng().log().debug(name() + ": the map button is not loaded");
}

}  // namespace game
