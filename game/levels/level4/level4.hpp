#pragma once
// A stand-in of the bonus chapter, `level4`, until the chapter is built, so that the main menu and the extras room can start it.
#include <memory>

#include "game/levels/chapter/placeholder_room.hpp"

namespace game {

inline constexpr StandInChapter kLevel4 = {"level4", "ext", "rm_onfarm"};

inline void RegisterLevel4(engine::Engine& engine, const std::shared_ptr<Runtime>& rt) {
  PlaceholderChapter::Register(engine, rt, kLevel4);
}

}  // namespace game
