/*
 * Describes chapter 2 to the shared chapter start and, once the chapter is up, calls the map
 * button with no value, or logs that the button is not loaded.
 */
#include "game/content/chapter2/level2.hpp"

#include "game/services/int_button_map_impl.hpp"

namespace game {

namespace {
ChapterDesc Level2Desc() {
  ChapterDesc s = ChapterDesc::Story(Level2::kName, Level2::kStartRoom, Level2::kInventoryPath);
  s.test_profile = true;
  return s;
}
}  // namespace

Level2::Level2(Runtime& rt) : ChapterModule(rt, Level2Desc()) {}

void Level2::AfterStart() {
  if (auto* button = module<IntButtonMapImpl>(IntButtonMapImpl::kObject)) button->MapSetActive(std::nullopt);
  else eng().log().debug(name() + ": the map button is not loaded");
}

}  // namespace game
