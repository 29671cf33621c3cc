/*
 * Fills in the fixed description of chapter 1, with its start room, room lists and inventory path,
 * for the shared chapter module.
 */
#include "game/levels/level1/level1.hpp"

namespace game {

namespace {
ChapterDesc Desc() {
  ChapterDesc s;
  s.level = Level1::kName;
  s.prg_type = "std";
  s.start_room = Level1::kStartRoom;
  s.bonus_rooms = ChapterDesc::StoryBonusRooms();
  s.inventory = Level1::kInventoryPath;
  s.end_rooms = ChapterDesc::StoryEndRooms();
  return s;
}
}  // namespace

Level1::Level1(Runtime& rt) : ChapterModule(rt, Desc()) {}

}  // namespace game
