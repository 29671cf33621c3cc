#include "game/levels/common/minigame_frame.hpp"

#include "engine/services.hpp"

namespace game {

// Placeholder bodies: the frame is being built; until then each call is logged.
MiniGameFrame::MiniGameFrame(CommonImpl& owner) : ServiceComponent(owner) {}

bool MiniGameFrame::MiniGameShow(std::optional<std::string> name) {
  eng().log().debug("MiniGameShow: " + name.value_or("") + " (not built yet)");
  return false;
}
bool MiniGameFrame::MiniGameHide(std::optional<std::string> name) {
  eng().log().debug("MiniGameHide: " + name.value_or("") + " (not built yet)");
  return false;
}
bool MiniGameFrame::RunPuzzleOp(PuzzleOp) {
  eng().log().debug("RunPuzzleOp: not built yet");
  return false;
}

}  // namespace game
