#pragma once
// The town-map puzzle inside the town map's close-up, in two stages: the house choice (five houses,
// the right one burns the map away) and the sliding pieces (nine pieces on a grid of four rows and
// five columns; a selected piece slides in the direction of a clicked arrow until a piece or the
// edge stops it). It is a close-up puzzle of the mini-game frame (CloseupPuzzle), registered as
// the inventory module's puzzle table "complex_townmap". The chapter's inventory module drives it:
// the opener asks for the start conditions, draws the stored state, shows the frame once and runs
// the win test; the close hook hides the frame; the scene data reaches the clicks and hovers
// through the inventory module's functions "complex_townmap_<operation>".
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
#include "game/kit/closeup_puzzle.hpp"

namespace game {

class Townmap : public CloseupPuzzle {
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

  // inventory: the chapter's inventory module, which holds the puzzle.
  explicit Townmap(RoomModule& inventory);

  // At the chapter start: the frame's set-up (CloseupPuzzle::Init), nothing selected and the
  // pieces' base offsets read from the layout. StartConditions makes the saved state when the
  // record has none, or none the puzzle can use, with stage 1 and skip 0.
  void Init();
  // Draws the stored stage.
  void DrawScene();
  // The win test: the stage change after the right house, the win sequence on the solved grid,
  // otherwise the input back.
  void CheckWin();
  // Back to the start of the stage on screen.
  void Reset() override;
  // Completes the puzzle without the no-skip achievement.
  void Skip() override;

  // The scene data's operations: house n picked, piece p (de)selected, the selected piece slid
  // (1 left, 2 up, 3 right, any other value down), and the hover glows (a: the glow's target
  // opacity on entry, 0 on leaving).
  void ChooseHouse(int n);
  void ClickMapPart(int p);
  void MoveMapPart(int d);
  void FocusHouse(int n, double a);
  void FocusMapPart(int p, double a);
  void FocusArrow(int d, double a);

  // The selected piece, 0 when none.
  int current = 0;

 private:
  struct Cell {
    int row = 0, column = 0;  // from 1; 0 when the piece is not on the grid
  };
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
  void WonLook() override;
  void StageChange();
  void WinSequence();
  void SkipStage2();
  // The arrows out (fading those that show) and without input; answers whether one showed.
  bool HideArrows();
  // Fades the pieces off their cells in `target` out, puts each on that cell, fades it in, and
  // then stores `target` as the grid and runs `then`.
  void Regroup(const engine::Json& target, std::function<void()> then);

  // The hover glow of an object: its focus picture fades to `a` (full: the hover level).
  void Glow(const std::string& object, double a, double full);
  void Sound(const std::string& name);
  void Text(const std::string& id);
  void HideText();
};

}  // namespace game
