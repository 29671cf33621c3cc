#pragma once
// The hover fade of a button's focus picture: its alpha goes towards 1 (enter) or 0 over the
// share of `full_time` still to go, so an interrupted fade goes on from where it stands at the
// same speed. Further objects follow the first one's fade; a missing follower is skipped.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

// False, with the missing-object warning for `operation`, when the first object is missing.
bool FadeFocus(engine::Engine& E, const std::vector<std::string>& objects, bool enter, double full_time,
               std::string_view operation);

}  // namespace game
