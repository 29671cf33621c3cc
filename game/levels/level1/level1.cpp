#include "game/levels/level1/level1.hpp"

namespace game {

namespace {
ChapterSpec Spec() {
  ChapterSpec s;
  s.level = Level1::kName;
  s.prg_type = "std";
  s.start_room = Level1::kStartRoom;
  s.bonus_rooms = ChapterSpec::StoryBonusRooms();
  s.inventory = Level1::kInventoryPath;
  s.end_rooms = ChapterSpec::StoryEndRooms();
  return s;
}
}  // namespace

Level1::Level1(Runtime& rt) : ChapterModule(rt, Spec()) {}

}  // namespace game
