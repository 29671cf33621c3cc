#pragma once
// The town-map puzzle inside the town map's close-up, in two stages: the house choice (five houses,
// the right one burns the map away) and the sliding pieces (nine pieces on a grid of four rows and
// five columns; a selected piece slides in the direction of a clicked arrow until a piece or the
// edge stops it). The chapter's inventory module drives it: the opener asks for the start
// conditions, draws the stored state, starts the frame once (`shown`) and runs the win test; the
// close hook ends the frame and clears `shown`; the frame's reset and skip buttons reach it as the
// inventory module's puzzle table "complex_townmap", and the scene data reaches the clicks and
// hovers through the inventory module's functions "complex_townmap_<operation>".
//
// The saved record is "win_townmap" of the "std" progress: `stage` (1 or 2), `state` ([the five
// house marks, the grid of piece numbers]), `skip` and the frame's `skiptimer`. Every change is
// written into it when it is decided, before the animation that shows it. Every delay runs on the
// close-up's one timer, and every sequence holds the input lock from its first step to its last.
#include <array>
#include <functional>
#include <string>

#include "engine/scene.hpp"
#include "engine/value.hpp"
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
  static constexpr const char* kBurn = "func_burn_map";
  static constexpr const char* kAddressNote = "anm_complex_townmap_pd_address";
  static constexpr const char* kAddress = "obj_complex_townmap_policedepartmentaddress";
  static constexpr const char* kAddressSparkle = "gfx_complex_townmap_policedepartmentaddress";
  static constexpr const char* kArrows = "obj_complex_townmap_map_arrows";
  static constexpr const char* kGrid = "anm_complex_townmap_grid";
  static constexpr const char* kOverlay = "spr_complex_townmap_rick";
  static constexpr const char* kTimer = "tmr_complex_townmap_timer";
  static constexpr int kHouses = 5, kRightHouse = 1;
  static constexpr int kRows = 4, kColumns = 5, kPieces = 9;
  static constexpr double kCell = 135;  // a slide moves a piece this far per cell
  enum Direction { kLeft = 1, kUp = 2, kRight = 3, kDown = 4 };

  static std::string House(int n) { return "spr_complex_townmap_icon_" + std::to_string(n); }
  static std::string Piece(int p) { return "spr_complex_townmap_map_part" + std::to_string(p); }
  static std::string Arrow(int d) { return "spr_complex_townmap_map_arrow_" + std::to_string(d); }
  static std::string Focus(const std::string& object) { return object + "_focus"; }
  static const engine::Json& StartGrid();
  static const engine::Json& SolvedGrid();

  explicit Townmap(Runtime& rt);

  // At the chapter start: nothing selected, the frame not shown, the pieces' base offsets read
  // from the layout, the win's hint record and the won-look handler (bound to the close-up).
  void Init();
  // Makes the saved state when the record has none, or none the puzzle can use, with the other
  // start values (stage 1, skip 0); answers true when it had to.
  bool StartConditions();
  // Draws the stored stage.
  void DrawScene();
  // The win test: the stage change after the right house, the win sequence on the solved grid,
  // otherwise the input back.
  void CheckWin();
  // Back to the start of the stage on screen.
  void Reset() override;
  // Completes the puzzle without the no-skip achievement.
  void Skip() override;
  // The win's bookkeeping: notices resumed, win_townmap marked and fired, the no-skip rule.
  void Win();

  // The scene data's operations: house n picked, piece p (de)selected, the selected piece slid
  // (1 left, 2 up, 3 right, any other value down), and the hover glows (a: the glow's target
  // opacity on entry, 0 on leaving).
  void ChooseHouse(int n);
  void ClickMapPart(int p);
  void MoveMapPart(int d);
  void FocusHouse(int n, double a);
  void FocusMapPart(int p, double a);
  void FocusArrow(int d, double a);

  // The frame was started for the open close-up.
  bool shown = false;
  // The selected piece, 0 when none.
  int current = 0;

 private:
  struct Cell {
    int row = 0, column = 0;  // from 1; 0 when the piece is not on the grid
  };
  PuzzleState state_;
  // Piece p's position for row 1, column 1 in its parent's frame (index 0 unused).
  std::array<engine::Point, kPieces + 1> base_{};

  int Stage();
  void SetStage(int stage);
  void SetSkip(int skip);
  engine::Json Marks();
  engine::Json GridNow();
  void StoreMarks(const engine::Json& marks);
  void StoreGrid(const engine::Json& grid);
  static Cell Find(const engine::Json& grid, int p);
  engine::Point PositionOf(int p, Cell cell) const;
  void Place(int p, Cell cell);
  void WonLook();
  void StageChange();
  void WinSequence();
  void SkipStage2();
  // The arrows out (fading those that show) and without input; answers whether one showed.
  bool HideArrows();
  // Fades the pieces off their cells in `target` out, puts each on that cell, fades it in, and
  // then stores `target` as the grid and runs `then`.
  void Regroup(const engine::Json& target, std::function<void()> then);

  // Scene helpers. A missing object logs one debug line; a fade of a missing object ends at once,
  // so a sequence never waits on it.
  bool Has(const std::string& object);
  void Set(const std::string& object, engine::Json props);
  double Get(const std::string& object, const char* prop);
  void Fade(const std::string& object, engine::Prop prop, double from, double to, double seconds,
            std::function<void()> end = {}, int easing = 0);
  void Colour(const std::string& object, double from, double to, double seconds, std::function<void()> end = {});
  void Glow(const std::string& object, double a, double full);
  // Runs `fn` after `seconds` on the close-up's timer, replacing a pending delay.
  void After(double seconds, std::function<void()> fn);
  void Sound(const std::string& name);
  void Text(const std::string& id);
  void HideText();
};

}  // namespace game
