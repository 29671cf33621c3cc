#pragma once
// The forklift in the square before the archive: four direction buttons steer a forklift over a
// yard of 8 rows and 11 columns; it pushes a green and a blue box onto two goal cells side by
// side. A blocked direction's button is dark and takes no clicks; a box pushed onto a dead cell
// blinks and the yard resets. With both boxes on their goals the game is won, the player is back
// in the square, the forklift there has moved and the scaffolds can be reached.
//
// The board is the record's `state`: {grid, facing} (forklift_board.hpp).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "game/kit/minigame_room.hpp"
#include "game/content/chapter2/mg_forkliftcontrol/forklift_board.hpp"

namespace game {

class MgForkliftcontrol : public MiniGameRoom {
 public:
  static constexpr const char* kPath = "assets/levels/level2/mg_forkliftcontrol/mod_forkliftcontrol";
  static constexpr const char* kName = "mg_forkliftcontrol";
  static constexpr const char* kHostRoom = "rm_neararchive";
  static constexpr const char* kHostGate = "gmg_neararchive_forkliftcontrol";
  static constexpr const char* kExitGate = "grm_forkliftcontrol_neararchive";
  static constexpr const char* kButtons = "obj_forkliftcontrol_buttons";
  static constexpr const char* kForklift = "spr_forkliftcontrol_forklift";
  static constexpr const char* kTimer = "tmr_forkliftcontrol_timer";
  // What the win changes in the square.
  static constexpr const char* kForkliftBefore = "obj_neararchive_forklift_1";
  static constexpr const char* kForkliftAfter = "obj_neararchive_forklift_2";
  static constexpr const char* kToilet = "spr_neararchive_toilet_1";
  static constexpr const char* kScaffoldsUp = "obj_neararchive_scaffolds_up_bbt";
  static constexpr const char* kScaffoldsGate = "gzz_neararchive_scaffolds";

  static constexpr double kCell = 78;        // the distance between cell centres
  static constexpr double kTurn = 0.2;       // a press's turn
  static constexpr double kSlide = 0.3;      // a step's slide
  static constexpr double kLights = 0.15;    // the lights' change
  static constexpr double kBlink = 1;        // a box on a dead cell
  static constexpr double kFade = 0.3;       // Reset's and Skip's fades and turn
  static constexpr double kWinWait = 1;      // the win's wait before it is marked
  static constexpr double kFocusFade = 0.3;  // a hover glow's whole fade

  static std::string Button(int dir) { return "spr_forkliftcontrol_button_" + std::to_string(dir); }
  static std::string Light(int dir) { return Button(dir) + "_light"; }
  static std::string Focus(int dir) { return Button(dir) + "_focus"; }
  static std::string BoxPicture(int box) { return "spr_forkliftcontrol_box_" + std::to_string(box); }
  // The centre of a cell on the field.
  static engine::Point CellCentre(YardCell c) { return {121 + kCell * (c.col - 1), 67 + kCell * (c.row - 1)}; }
  // The forklift picture's angle for a facing: up pi/2, right 0, down 3pi/2, left pi.
  static double FacingAngle(int dir);
  // A turn from one angle to another the shorter way: the larger one less 2 pi when they lie
  // more than pi apart. Answers {from, to}.
  static std::array<double, 2> ShorterTurn(double from, double to);

  explicit MgForkliftcontrol(Runtime& rt);

  // The layout's calls.
  void FocusButton(int dir, bool in);
  void PressButton(int dir);
  void Reset() override;
  void Skip() override;

  // The board as stored (nullopt without the record).
  std::optional<ForkliftBoard> BoardNow();
  // The direction flags of the last computation (1 up .. 4 left at 0 .. 3).
  const std::array<bool, 4>& open() const { return open_; }
  // True while a press, a blink, Reset, Skip or the win holds the input.
  bool busy() const { return Busy(); }

 protected:
  std::vector<WinHandler> WinHandlers() override;
  engine::Json StartRecord() override;
  bool ValidBoard(const engine::Json& board) override;
  void DrawScene() override;
  void Entered() override;
  void OpenGame() override;

 private:
  std::array<bool, 4> open_{true, true, true, true};
  void Store(const ForkliftBoard& board);
  void Place(const std::string& picture, YardCell c);
  // The direction flags: each button's input at once; the lights at once or faded (the lock
  // held for the fade, then released).
  void BlockButtons(const ForkliftBoard& board, bool animate);
  void StepForward(int dir);
  // At the end of every step: a box on a dead cell blinks and the yard resets; else the win test.
  void CheckForMoves();
  void CheckWin();
  void WinSequence();
  // Reset's moves once the lock is held (the reset button and the end of a blink).
  void ResetYard();
  // Turns the forklift picture from where it stands to angle 0.
  void TurnHome(double seconds);
  void Sound(const std::string& name);
};

}  // namespace game
