#pragma once
// A stand-in of chapter 3, `level3`, until the chapter is built, so that the end of chapter 2 can hand over to it.
#include <memory>

#include "game/levels/chapter/placeholder_room.hpp"

namespace game {

inline constexpr StandInChapter kLevel3 = {"level3", "std", "rm_lvl3bridge"};

inline void RegisterLevel3(engine::Engine& engine, const std::shared_ptr<Runtime>& rt) {
  PlaceholderChapter::Register(engine, rt, kLevel3);
}

}  // namespace game
