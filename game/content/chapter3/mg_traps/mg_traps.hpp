#pragma once
// The traps behind the burnt door: three characters on a board of places, two stages of six traps.
// The player selects a character, moves it to a lit place and opens the zoom of the trap it stands
// on; the zoom offers the character's three actions, and only the right character with the right
// action (Rick's first one also with the right carried item) does the trap's next step.
//
// The board is the record's `state`: {the six trap values of stage 1, the six of stage 2, the stage,
// the three characters' places within the stage, the carried item}. A trap value is the step to do
// next (1 untouched) or 0 once disarmed. It is read through the kit's checked board: a damaged one
// is the start board again.
//
// mg_traps.cpp holds the board, selection, moves, Reset and Skip; traps_actions.cpp the zooms, the
// action test, every trap's step sequence, the stage change and the win.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "engine/value.hpp"
#include "game/kit/minigame_room.hpp"
#include "game/core/sequence.hpp"

namespace game {

class MgTraps : public MiniGameRoom {
 public:
  static constexpr double kFade = 0.3;  // the fades of markers, people, rings and zooms

  static constexpr const char* kPath = "assets/levels/level3/mg_traps/mod_traps";
  static constexpr const char* kName = "mg_traps";
  static constexpr const char* kHostRoom = "rm_atluthershouse";
  static constexpr const char* kHostGate = "gmg_atluthershouse_traps";
  static constexpr const char* kExitGate = "grm_traps_atluthershouse";
  static constexpr const char* kNextRoom = "rm_luthersroom";
  static constexpr const char* kBlack = "spr_traps_black";
  static constexpr const char* kTimer = "tmr_traps_timer";
  static constexpr const char* kTimer12 = "tmr_traps12_timer";
  static constexpr const char* kBar = "obj_traps_interface";
  static constexpr const char* kPull = "obj_traps_interface_action_pull";
  static constexpr const char* kFrame = "traps_subroom_frame";
  static constexpr const char* kFrameGrid = "grd_traps_subroom_frame";
  static constexpr const char* kFrameFocus = "spr_traps_subroom_frame_button_focus";
  static constexpr const char* kCarried = "spr_traps_interface_person_1_1";
  static constexpr const char* kPictures = "assets/levels/level3/mg_traps/";
  static constexpr int kTraps = 6;  // per stage
  static constexpr double kZoomX = 512, kZoomY = 350, kZoomZ = 120, kZoomSize = 512;

  struct StepDef {
    int character;
    int action;
    int item = 0;  // Rick's first action: the carried item it needs
  };

  // --- the tables ---
  static int Places(int stage) { return stage == 1 ? 7 : 6; }
  static int Offset(int stage) { return stage == 1 ? 0 : kTraps; }
  // Three slots (the start places, place 7 of stage 1, place 6 of stage 2) or one.
  static bool ThreeSlots(int stage, int place);
  // The trap on a place (board-wide number), 0 for none.
  static int TrapOf(int stage, int place);
  // The board-wide trap that keeps a place closed, 0 for none.
  static int Blocker(int stage, int place);
  // The one character a place is kept for, 0 for any.
  static int ReservedFor(int stage, int place);
  // The figure position of a place; slot k of a three-slot place (1 on a one-slot place).
  static engine::Point Position(int stage, int place, int slot = 1);
  static const std::vector<StepDef>& Steps(int trap);
  static const std::array<const char*, 5>& ItemNames();
  static std::string ItemPicture(int item);

  // --- the layout's names ---
  static std::string Person(int n) { return "obj_traps_person_" + std::to_string(n); }
  static std::string Ring(int n) { return "spr_traps_person_" + std::to_string(n) + "_select"; }
  static std::string FocusOf(int n) { return "spr_traps_person_" + std::to_string(n) + "_focus"; }
  static std::string StageBoard(int s) { return "obj_traps_stage_" + std::to_string(s); }
  static std::string Icons(int s) { return "obj_traps_stage_" + std::to_string(s) + "_icons"; }
  // The marker and click area of a place; slot k on a three-slot place.
  static std::string Marker(int s, int p, int k = 0);
  static std::string Area(int s, int p, int k = 0);
  static std::string Zoom(int t) { return "zz_traps" + std::to_string(t); }
  static std::string Anchor(int t) { return "obj_traps" + std::to_string(t) + "_interface"; }
  static std::string Button(int i) { return "obj_traps_interface_icon_" + std::to_string(i); }
  static std::string Holder(int i) { return Button(i) + "_1"; }
  static std::string ActionPicture(int c, int a) {
    return "spr_traps_interface_person_" + std::to_string(c) + "_" + std::to_string(a);
  }
  static engine::Json StartBoard();
  static engine::Json SkippedBoard();

  explicit MgTraps(Runtime& rt);

  // The layout's calls.
  void ChoosePerson(int n);
  void ChoosePlace(int p, std::optional<int> slot);
  void FocusPerson(int n, int in);
  void FocusAction(int i, int in);
  void ChooseAction(int i);
  // The frame's close button (no follow-up); the sequences and Reset pass one.
  void CloseSubroom(std::function<void()> then = {});
  void FocusSubroomButton(int in);
  void Reset() override;
  void Skip() override;

  // The stored board (0 without the record).
  int Stage();
  int TrapValue(int trap);
  int PlaceOf(int character);
  int Item();
  int current_person() const { return current_person_; }
  int current_zz() const { return current_zz_; }
  const std::vector<int>& lights() const { return lights_; }
  bool trap5_flag() const { return trap5_flag_; }
  // The lit places for a character on the stored board.
  std::vector<int> LitFor(int character);

 protected:
  std::vector<WinHandler> WinHandlers() override;
  engine::Json StartRecord() override;
  bool ValidBoard(const engine::Json& board) override;
  void DrawScene() override;
  void Entered() override;
  void OpenGame() override;
  void PreClose() override;

 private:
  int current_person_ = 0;
  int current_zz_ = 0;
  std::vector<int> lights_;
  bool trap5_flag_ = false;
  bool no_block_ = false;
  SequenceHandle step_;   // the step, reaction or loop running in the open zoom
  SequenceHandle motion_;  // the zoom's opening or closing

  // --- board (mg_traps.cpp) ---
  void Store(const std::function<void(engine::Json&)>& change);
  void SetTrap(int trap, int value);
  void SetPlace(int character, int place);
  void SetItem(int item);
  bool Lit(int p) const;
  void RebuildLights(int character);
  // Brings the markers to the lit list (fading the ones that change when `fade`).
  void AnimAvailible(const std::vector<int>& before);
  void LightMarker(int p, double seconds, std::function<void()> end = {});
  std::string MarkerFor(int p, int character);
  std::string AreaFor(int p, int character);
  void PlaceFigure(int character);
  void DrawCarried();
  void DrawStageTwoTraps();
  void FadeStageTwoTraps(bool untouched_look);
  void ReleaseAfter(double seconds);
  void Sound(const std::string& sound);
  void Env(const std::string& env);
  void StopExtraEnv();

  // --- zooms and steps (traps_actions.cpp) ---
  void ConstructSubroom(int trap);
  void DrawZZ(int trap);
  // Closes the open zoom at once: its running step or loop stops, its pictures go back (a room
  // left mid-sequence, Skip).
  void DropZoom();
  void PutAway(const std::string& zoom);
  void RunStep(int trap, int step);
  void RunReaction(int trap, int step);
  void Trap5Pass();
  void CheckWin();
  void StageChange();
  void FinishWin();
  Sequence Step(const std::string& sound);
  // The zoom closes, then `then`.
  std::function<void()> Close(std::function<void()> then);
  void TakePulse(const std::string& object, const std::string& shadow = "");
  void GiveCarried(int item);
};

}  // namespace game
