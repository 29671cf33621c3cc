#pragma once
// The mansion door lock, entered from outside the mansion. Stage 1: each of three keyholes is
// linked to its own key among six (select a keyhole, then its key). Stage 2: a key of four parts
// is set to a keyhole's profile by the parts' valves, inserted into that keyhole and turned by
// quarter turns through the keyhole's three-part code; each part lights a light, the third opens
// the keyhole's column and gives the key back. Three open columns win the game.
//
// The board is the record's `state`:
//   stage 1 {1, {l1, l2, l3}}                       links, 0 or 1;
//   stage 2 {2, {t1, t2, t3, {c1, c2, c3}}, {d1, d2, d3, d4}, inserted}
//     ti = {s1, s2, s3} the signed quarter turns made towards each part of keyhole i's code,
//     ci the part worked on (1 to 3, 4 once the column is open), di the key parts' depths (0 to 3),
//     inserted the keyhole holding the key (0 for none).
// It is read through the kit's checked board: a damaged one is the start board again.
#include <array>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "engine/value.hpp"
#include "game/kit/minigame_room.hpp"

namespace game {

class MgLvl4ondoor : public MiniGameRoom {
 public:
  static constexpr const char* kPath = "assets/levels/level4/mg_lvl4ondoor/mod_lvl4ondoor";
  static constexpr const char* kName = "mg_lvl4ondoor";
  static constexpr const char* kHostRoom = "rm_outsidemansion";
  static constexpr const char* kHostGate = "gmg_outsidemansion_lvl4ondoor";
  static constexpr const char* kExitGate = "grm_lvl4ondoor_outsidemansion";
  static constexpr const char* kTimer = "tmr_lvl4ondoor_timer";
  static constexpr const char* kGlow = "spr_lvl4ondoor_stage_2_glow";
  static constexpr const char* kKeyFly = "spr_lvl4ondoor_key_fly";
  static constexpr const char* kHand = "obj_lvl4ondoor_stage_2_hand";
  static constexpr const char* kKeyDrag = "obj_lvl4ondoor_stage_2_key_drag";
  static constexpr const char* kKey = "obj_lvl4ondoor_stage_2_key";
  static constexpr const char* kKeyPicture = "spr_lvl4ondoor_stage_2_key_1";
  // The host room's objects the win changes.
  static constexpr const char* kDoorClosed = "spr_outsidemansion_mansiondoor_door_closed";
  static constexpr const char* kDoorOpen = "spr_outsidemansion_mansiondoor_door_open";
  static constexpr const char* kHallGate = "grm_outsidemansion_insidemansion";

  static constexpr int kKeyholes = 3, kKeys = 6, kParts = 4, kCodeParts = 3, kOpen = 4;
  static constexpr double kQuarter = 1.56;  // the key picture's turn per quarter turn
  static constexpr double kColumnOpen = 165;
  static constexpr double kGlowOn = 0.3;
  static constexpr engine::Point kRest{215, 418};
  static constexpr double kFollowLeft = -76, kFollowRight = 494, kFollowTop = 28, kFollowBottom = 594;
  static constexpr engine::Point kHandGone{365, 400};

  static std::string Stage(int s) { return "obj_lvl4ondoor_stage_" + std::to_string(s); }
  static std::string Keyhole1(int i) { return "obj_lvl4ondoor_stage_1_keyhole_" + std::to_string(i); }
  static std::string KeyholeFocus(int i) { return "spr_lvl4ondoor_stage_1_keyhole_" + std::to_string(i) + "_focus"; }
  static std::string KeyholeMark(int i) { return "spr_lvl4ondoor_stage_1_keyhole_" + std::to_string(i) + "_select"; }
  static std::string Key1(int n) { return "obj_lvl4ondoor_stage_1_key_" + std::to_string(n); }
  static std::string KeyFocus(int n) { return "spr_lvl4ondoor_stage_1_key_" + std::to_string(n); }
  static std::string Line(int i) { return "spr_lvl4ondoor_line_" + std::to_string(i); }
  static std::string Valve(int k) { return "obj_lvl4ondoor_stage_2_valve_" + std::to_string(k); }
  static std::string Segment(int k, int j) {
    return "spr_lvl4ondoor_stage_2_keypart_" + std::to_string(k) + "_" + std::to_string(j);
  }
  static std::string Keyhole2(int i) { return "obj_lvl4ondoor_stage_2_keyhole_" + std::to_string(i); }
  static std::string Light(int i, int j) {
    return "spr_lvl4ondoor_stage_2_keyhole_" + std::to_string(i) + "_" + std::to_string(j);
  }
  static std::string Column(int i) { return "obj_lvl4ondoor_column_" + std::to_string(i); }
  static std::string ButtonFocus(int n) { return "spr_lvl4ondoor_stage_2_keybutton_" + std::to_string(n) + "_focus"; }

  // The game's content.
  static int KeyOf(int keyhole);  // the key that fits a keyhole in stage 1 (0 out of range)
  static const std::array<int, kParts>& Profile(int keyhole);
  static const std::array<int, kCodeParts>& Code(int keyhole);
  static engine::Point InsertedPos(int keyhole);
  static double InsertedAngle(int keyhole);
  static double ValveAngle(int depth);
  static double SegmentY(int depth);  // Y(d): 0, 14, 25, 36
  // The floating key's place for a cursor position: whole numbers, the rest point outside the rectangle.
  static engine::Point FollowPoint(engine::Point cursor);
  static engine::Json StartBoard();
  static engine::Json Stage2Start();
  static engine::Json SolvedBoard();

  explicit MgLvl4ondoor(Runtime& rt);

  // The layout's calls.
  void FocusKeyhole(int kind, int num, int inout);
  void ClickPath(int kind, int num);
  void ClickKeyPart(int num);
  void InsertKey(int num);
  void FocusKeyButton(int num, int inout);
  void TurnKey(int dir);
  void Reset() override;
  void Skip() override;

  // The stored board (0 without the record).
  int StageNow();
  bool Linked(int keyhole);
  int Counter(int keyhole);
  int Turns(int keyhole, int part);
  int Depth(int part);
  int Inserted();
  int selected() const { return selected_; }
  int direction(int part) const { return part >= 1 && part <= kParts ? dir_[part - 1] : 0; }
  bool anim_key() const { return anim_key_; }
  bool stop_drag() const { return stop_drag_; }
  // The key picture's angle for keyhole k's turns so far.
  double KeyAngle(int keyhole);

 protected:
  void Register() override;
  std::vector<WinHandler> WinHandlers() override;
  engine::Json StartRecord() override;
  bool ValidBoard(const engine::Json& board) override;
  void DrawScene() override;
  void Entered() override;
  void OpenGame() override;
  void PreClose() override;

 private:
  int selected_ = 0;
  std::array<int, kParts> dir_{1, 1, 1, 1};
  bool stop_drag_ = true, anim_key_ = true;

  static double AngleOf(const engine::Json& board, int keyhole);
  void StartLook();
  void DrawStage2(const engine::Json& board);
  void KeysInput(bool on);
  void SelectInputs();
  void Link(int keyhole);
  void CheckWin();
  void ShowKey();
  void AnimColumn(int keyhole);
  void ResetStage1();
  void ResetStage2();
  void SkipStage2(engine::Json play);
  void Sound(const std::string& name);
};

}  // namespace game
