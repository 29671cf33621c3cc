#pragma once
// Chapter 1's sound folders: Sfx("aud_xx") is "assets/levels/level1/audio/sfx/aud_xx".
#include <string>
#include <string_view>

#include "game/kit/chapter_sounds.hpp"

namespace game::level1 {

inline std::string Sfx(std::string_view name) { return kSounds.Sfx(name); }
inline std::string Voc(std::string_view name) { return kSounds.Voc(name); }

}  // namespace game::level1
