#pragma once
// The streamed effects track of the core: a sound file played as a stream on the effects
// channel (a video's music).
#include <string>

#include "engine/media.hpp"

namespace engine {
class Engine;
}

namespace game {

// Plays `path` as the streamed track (looped when asked, with a fade-in of `fade` seconds).
engine::SoundId PlaySfxTrack(engine::Engine& engine, const std::string& path, bool loop = false, double fade = 0);

}  // namespace game
