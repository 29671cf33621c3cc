/*
 * Gives the shared chapter start this chapter's name, first room and inventory path.
 */
#include "game/content/chapter1/level1.hpp"

namespace game {

Level1::Level1(Runtime& rt)
    : ChapterModule(rt, ChapterDesc::Story(kName, kStartRoom, kInventoryPath)) {}

}  // namespace game
