#pragma once
// The golem game on the game console's screen: four stages in which a golem walks from the left
// edge to the right while the player clears his way by dragging pieces onto their targets and
// clicking. It is a close-up puzzle of the mini-game frame (CloseupPuzzle) registered as the
// inventory module's puzzle table "complex_gameconsole"; the pieces are dragged with the kit's
// PieceDrag, tested by plain overlap inside the open close-up.
//
// The saved record is "win_gameconsole" of the "ext" progress: `state` [stage 1..4, [the
// stage's action flags, 0 or 1]], `skip`, and the frame's `skiptimer` and `start`. Every move
// writes its flag into the record when it is decided. A stored state the game cannot use is the
// start state with one log line (PuzzleState).
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene.hpp"
#include "engine/value.hpp"
#include "game/kit/closeup_puzzle.hpp"
#include "game/kit/piece_drag.hpp"
#include "game/core/sequence.hpp"

namespace game {

class GolemGame : public CloseupPuzzle {
 public:
  static constexpr double kFade = 0.3;
  static constexpr double kLast = 400;  // a frame past every frame function's end

  static constexpr const char* kCloseup = "inv_complex_gameconsole";
  static constexpr const char* kIcon = "inv_gameconsole";
  static constexpr const char* kWin = "win_gameconsole";
  static constexpr const char* kFrame = "gameconsole";
  static constexpr const char* kTable = "complex_gameconsole";
  static constexpr const char* kProgress = "ext";
  static constexpr const char* kGame = "obj_complex_gameconsole_minigame";
  static constexpr const char* kFly = "obj_complex_gameconsole_minigame_fly";
  static constexpr const char* kGolem = "obj_complex_gameconsole_golem";
  static constexpr const char* kGolemAnim = "anm_complex_gameconsole_golem";
  static constexpr const char* kStage4Func = "func_lvl4_stone_use";
  static constexpr const char* kTimer = "tmr_complex_gameconsole_timer";
  static constexpr const char* kWinScreen = "obj_complex_gameconsole_winscreen";
  static constexpr const char* kControlSparkle = "gfx_complex_gameconsole_golemcontrol";
  static constexpr const char* kControlArea = "obj_complex_gameconsole_get";
  static constexpr const char* kSaw = "spr_complex_gameconsole_1_saw";
  static constexpr const char* kSawHolder = "obj_complex_gameconsole_1_saw";
  static constexpr const char* kSawPlace = "obj_complex_gameconsole_1_use_saw";
  static constexpr const char* kSawAnim = "anm_complex_gameconsole_1_use_saw";
  static constexpr const char* kStone2 = "spr_complex_gameconsole_2_stone";
  static constexpr const char* kStone2Place = "obj_complex_gameconsole_2_use_stone";
  static constexpr const char* kBird = "anm_complex_gameconsole_2_bird";
  static constexpr const char* kBigStone = "obj_complex_gameconsole_2_clk_bigstone";
  static constexpr const char* kBigStoneAnim = "anm_complex_gameconsole_2_bigstone";
  static constexpr const char* kStone3 = "spr_complex_gameconsole_3_stone";
  static constexpr const char* kStone3Place1 = "obj_complex_gameconsole_3_use_stone_1";
  static constexpr const char* kStone3Place2 = "obj_complex_gameconsole_3_use_stone_2";
  static constexpr const char* kLog = "spr_complex_gameconsole_3_log";
  static constexpr const char* kLogPlace = "obj_complex_gameconsole_3_use_log";
  static constexpr const char* kPlatform1 = "spr_complex_gameconsole_3_platform_1";
  static constexpr const char* kPlatform2 = "spr_complex_gameconsole_3_platform_2";
  static constexpr const char* kRope1 = "spr_complex_gameconsole_3_rope_1";
  static constexpr const char* kRope2 = "spr_complex_gameconsole_3_rope_2";
  static constexpr const char* kStonesPlace = "obj_complex_gameconsole_4_use_stones";
  static constexpr int kStages = 4, kStones = 5;

  static std::string Screen(int stage) { return "obj_complex_gameconsole_minigame_" + std::to_string(stage); }
  static std::string Stone4(int n) { return "spr_complex_gameconsole_4_item_" + std::to_string(n); }
  static std::string GolemStone(int n) { return "spr_complex_gameconsole_golem_stone_" + std::to_string(n); }
  // The action flags of a stage: 1, 2, 3 and 5.
  static int Flags(int stage);
  static engine::Point Start(int stage);
  static engine::Point StoneHome(int n);
  // The saved state: [stage, [flags]] with the stage's number of flags, each 0 or 1.
  static bool Usable(const engine::Json& state);
  static engine::Json StartState() { return State(1, {0}); }
  static engine::Json State(int stage, std::vector<int> flags);

  // inventory: the chapter's inventory module, which holds the game and publishes its functions.
  explicit GolemGame(RoomModule& inventory);

  // At the chapter start: the frame's set-up (CloseupPuzzle::Init).
  void Init();
  // Draws the stored stage and its done actions.
  void DrawScene();
  // Starts the win once stage 4 is complete; the input back otherwise.
  void CheckWin();
  void Reset() override;
  void Skip() override;

  // The scene data's operations.
  void StartDrag(const std::string& item_name);
  void use_saw();
  void use_stone();
  void clk_bigstone();
  void use_st3stone();
  void use_log();
  void FindStone(int num);

  // The stored stage and its flags (the start state for a record the game cannot use).
  int Stage();
  std::vector<int> Actions();

 private:
  RoomModule& inventory_;
  std::optional<PieceDrag> drag_;

  Sequence Seq() { return Sequence(runtime()); }
  void Publish(RoomModule& inventory);
  void Store(int stage, std::vector<int> flags);
  void SetAction(int flag);
  void WonLook() override;
  void Walk(bool on);
  void Sound(const std::string& name);
  bool Overlaps(const std::string& object, const std::string& place);
  void Drop(const std::string& piece);
  void Hit(const DragPiece& piece, engine::Point cursor);
  // Hangs the golem under the stage's screen at its start position.
  void PlaceGolem(int stage);
  // The screens: `stage` shown with input, every other one hidden without.
  void ShowScreen(int stage);

  // The moves; each ends in `then` (unlock or the stage switch), the skip chains them.
  void SawMove(std::function<void()> then);
  void BirdMove(engine::Point at, std::function<void()> then);
  void BigStoneMove(std::function<void()> then);
  void SeesawMove1(engine::Point at, std::function<void()> then);
  void SeesawMove2(engine::Point at, std::function<void()> then);
  void LogMove(engine::Point at, std::function<void()> then);
  void SwitchStage(int from, bool is_skip, std::function<void()> then = {});
  void WinSequence();
  void SkipFrom(int stage);
};

}  // namespace game
