#pragma once
// The town-map puzzle inside the town map's close-up, as the chapter's inventory module drives
// it: the opener asks for the start conditions, draws the stored state, starts the frame once
// (`shown`) and runs the win test; the close hook ends the frame and clears `shown`; the frame's
// reset and skip buttons reach it as the inventory module's puzzle table "complex_townmap".
// This class holds the puzzle's saved record, its start values and its won look; the houses,
// the sliding pieces and the stage change are the puzzle's own steps.
#include <string>

#include "game/levels/chapter/closeup_puzzle.hpp"
#include "game/levels/common/minigame_module.hpp"
#include "game/shared/runtime.hpp"

namespace game {

class Townmap : public MiniGameModule, public RuntimeAccess {
 public:
  static constexpr const char* kCloseup = "inv_complex_townmap";
  static constexpr const char* kIcon = "inv_townmap";
  static constexpr const char* kWin = "win_townmap";
  static constexpr const char* kFrame = "townmap";  // the mini-game frame's name
  static constexpr const char* kTable = "complex_townmap";
  static constexpr const char* kProgress = "std";
  static constexpr const char* kGame1 = "obj_complex_townmap_game_1";
  static constexpr const char* kGame2 = "obj_complex_townmap_game_2";
  static constexpr const char* kMap = "anm_complex_townmap_map";
  static constexpr const char* kAddressNote = "anm_complex_townmap_pd_address";
  static constexpr const char* kAddress = "obj_complex_townmap_policedepartmentaddress";
  static constexpr const char* kAddressSparkle = "gfx_complex_townmap_policedepartmentaddress";

  explicit Townmap(Runtime& rt);

  // At the chapter start: nothing selected, the frame not shown, the win's hint record and the
  // won-look handler (bound to the close-up).
  void Init();
  // Makes the saved state when the record has none, or none the puzzle can use, with the other
  // start values (stage 1, skip 0); answers true when it had to.
  bool StartConditions();
  // Draws the stored stage.
  void DrawScene();
  // The win test: nothing is pending until a stage is solved, so it gives the input back.
  void CheckWin();
  void Reset() override;
  void Skip() override;

  // The frame was started for the open close-up.
  bool shown = false;
  // The selected piece, 0 when none.
  int current = 0;

 private:
  PuzzleState state_;
  int Stage();
  void WonLook();
};

}  // namespace game
