#pragma once
// The basement walk: six stages, each of the first five a small puzzle whose solving shows two way
// buttons; the right way walks on to the next stage, the wrong one re-arms the stage's puzzle.
// Stage 6 is the end room: arriving there wins, and the pickaxe lying there is the reward (its
// take adds the item, removes the hall's gate and goes back to the hall). A story win stays on
// screen; the replay under "secret" always starts at stage 1.
//
// The record's `state` is {stage, list}: the stage 1 to 6 and the stage's list (its length and
// meaning per stage, see the stage files). Every change is written into the record at once; a
// stored state is checked where it is read (a bad one is the start record again).
//
// The stage puzzles live one per file: stage_shield.cpp (1), stage_circles.cpp (2),
// stage_lever.cpp (3), stage_items.cpp (4), stage_arrows.cpp (5).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "game/kit/minigame_room.hpp"
#include "game/kit/piece_drag.hpp"
#include "game/kit/rotary_drag.hpp"
#include "game/kit/sequence_lock.hpp"
#include "game/kit/swap_board.hpp"

namespace game {

class MgBasement : public MiniGameRoom {
 public:
  static constexpr const char* kPath = "assets/levels/level4/mg_basement/mod_basement";
  static constexpr const char* kName = "mg_basement";
  static constexpr const char* kHostRoom = "rm_insidemansion";
  static constexpr const char* kHostGate = "gmg_insidemansion_basement";
  static constexpr const char* kExitGate = "grm_basement_insidemansion";
  static constexpr const char* kPickEvent = "get_pickaxe";
  static constexpr const char* kPickaxe = "spr_basement_pickaxe";
  static constexpr const char* kPickaxeShadow = "spr_basement_pickaxe_sh";
  static constexpr const char* kPickaxeGfx = "gfx_basement_pickaxe";
  static constexpr const char* kBlack = "spr_basement_blackscreen";
  static constexpr const char* kTimer = "tmr_basement_timer";
  static constexpr const char* kFly = "obj_basement_fly";
  static constexpr int kStages = 6, kEnd = 6;
  static constexpr double kFade = 0.3, kShort = 0.15, kRestY = 384;
  static constexpr int kKnightsEnd = 400;

  // Stage 2's circle order (its list the code's marks), stage 4's slots, stage 5's arrows.
  static constexpr int kCircles = 4, kItems = 4, kArrows = 3, kPositions = 8;
  static const SequenceCode& Circles();
  static const std::vector<int>& CircleOrder() { return Circles().code(); }
  static engine::Point SlotPoint(int slot);             // slot 1..4 in the items' parent
  static engine::Point ArrowCentre(int n);              // arrow 1..3 in field coordinates
  static int ArrowTarget(int n);                        // its target position
  static double PositionAngle(int k) { return -k * 3.14159265358979323846 / 4; }
  // The position a drop angle snaps to (0..7) and whether it is a wrapped 0.
  static int SnapPosition(double angle, bool* wrapped = nullptr);

  // The stage tables.
  static std::vector<int> StartList(int stage);  // GetStageTable
  static std::vector<int> WinRow(int stage);
  static int RightWay(int stage);                // 0 for the end room
  static int Background(int stage);
  static int Water(int stage);
  // A stage list that stage may hold (length and values).
  static bool ValidList(int stage, const std::vector<int>& list);

  static std::string Stage(int k) { return "obj_basement_stage_" + std::to_string(k); }
  static std::string Ways(int k) { return "obj_basement_" + std::to_string(k) + "_waybuttons"; }
  static std::string Way(int k, int n) { return "obj_basement_" + std::to_string(k) + "_waybutton_" + std::to_string(n); }
  static std::string Knights(int k) { return "anm_basement_" + std::to_string(k) + "_knights"; }
  static std::string KnightsFunc(int k) { return "func_knights_sc" + std::to_string(k); }
  static std::string Focus(int stage, int kind, int n);
  static constexpr const char* kShield = "spr_basement_1_shield";
  static std::string Circle(int n) { return "obj_basement_2_circle_" + std::to_string(n); }
  static std::string CircleLit(int n) { return "spr_basement_2_circle_" + std::to_string(n); }
  static std::string CircleWrong(int n) { return CircleLit(n) + "_wrong"; }
  static constexpr const char* kCircleGroup = "obj_basement_2_circles";
  static constexpr const char* kFlags = "anm_basement_2_flags";
  static constexpr const char* kLever = "spr_basement_3_lever";
  static constexpr const char* kLeverSocket = "obj_basement_3_use_lever";
  static std::string Item(int n) { return "spr_basement_4_item_" + std::to_string(n); }
  static std::string ItemSelect(int n) { return Item(n) + "_select"; }
  static std::string ItemRight(int n) { return Item(n) + "_right"; }
  static constexpr const char* kItemGroup = "obj_basement_4_items";
  static constexpr const char* kKnightsItems = "anm_basement_4_knights_items";
  static constexpr const char* kBroom = "spr_basement_5_broom";
  static constexpr const char* kBroomShadow = "spr_basement_5_broom_sh";
  static std::string Sweep(int i) { return "anm_basement_5_broom_" + std::to_string(i); }
  static std::string SweepPlace(int i) { return "obj_basement_5_use_broom_" + std::to_string(i); }
  static std::string Arrow(int n) { return "obj_basement_5_arrow_" + std::to_string(n); }
  static constexpr const char* kArrowGroup = "obj_basement_5_arrows";
  static constexpr const char* kArrowHandle = "obj_basement_arrow_drag";
  static std::string Sfx(const std::string& name) { return "assets/levels/level4/audio/sfx/aud_mg_basement_" + name; }

  explicit MgBasement(Runtime& rt);

  // The scene's operations (the layout binds them).
  void Reset() override;
  void Skip() override;
  void ClickWay(int n);
  void FocusItem(int kind, int n, int on);
  void GetPickaxe();
  void ClickShield();
  void ClickCircle(int n);
  void GetItem(const std::string& name);
  void StartDrag(const std::string& name);
  void UseLever();
  void UseBroom();
  void SwapItem(int n);
  void TurnArrow(int n);
  void StartDragArrow();
  void OnDragArrow();
  void StopDragArrow();

  // The stored state: the stage (0 without a record) and its list.
  int CurrentStage();
  std::vector<int> List();
  int selected() const { return selected_; }
  int turning() const { return turning_; }

 protected:
  void RegisterGame() override;
  std::vector<WinHandler> WinHandlers() override;
  engine::Json StartRecord() override;
  bool ValidBoard(const engine::Json& board) override;
  void DrawScene() override;
  void OpenGame() override;
  void OpenReplay() override;

 private:
  // Working values, not saved; cleared at every replay start.
  int selected_ = 0;       // stage 4's selected item
  int turning_ = 0;        // stage 5's arrow being turned
  double grab_angle_ = 0;  // its recorded position's angle at the grab
  RotaryDrag rotary_{{0, 0}, RotaryDrag::HalfTurn::ByPressSide};
  std::optional<PieceDrag> tools_;  // the lever and the broom
  // Stages 1 to 5; the end room has no entry.
  const GameStages<MgBasement, std::vector<int>> stages_;

  void Store(int stage, std::vector<int> list);
  void StoreList(std::vector<int> list) { Store(CurrentStage(), std::move(list)); }
  void CheckWin();
  void Release0() { Release(); }
  void ShowWays(int k, std::function<void()> then = {});
  void HideWays(int k, double seconds, std::function<void()> then = {});
  void ShowStage(int k);
  void NextStage();
  void Walk(int k, bool short_walk);
  void EndRoom();
  void CommonResetEnd();
  void PlayKnights(int k, std::function<void()> then);
  void KnightsBack(int k);
  void KnightsWrongWay(int k);
  void KnightsAtEnd(int k) { SetFrame(Knights(k), kKnightsEnd, KnightsFunc(k)); }
  void Sound(const std::string& name);
  bool StageRefused(const char* op, int stage);

  // Per stage: the start look, the drawing from the list, the reset, the skip's finish (then the walk).
  void StartShield();
  void DrawShield(const std::vector<int>& list);
  void ResetShield(const std::vector<int>& list);
  void SkipShield(const std::vector<int>& list, std::function<void()> walk);
  void StartCircles();
  void DrawCircles(const std::vector<int>& list);
  void ResetCircles(const std::vector<int>& list);
  void SkipCircles(const std::vector<int>& list, std::function<void()> walk);
  void CirclesPass();
  void StartLever();
  void DrawLever(const std::vector<int>& list);
  void ResetLever(const std::vector<int>& list);
  void SkipLever(const std::vector<int>& list, std::function<void()> walk);
  void LeverHit();
  void StartItems();
  void DrawItems(const std::vector<int>& list);
  void ResetItems(const std::vector<int>& list);
  void SkipItems(const std::vector<int>& list, std::function<void()> walk);
  void PlaceItem(int n, int slot);
  void ItemsSwapped(int a, int b);
  void StartArrows();
  void DrawArrows(const std::vector<int>& list);
  void ResetArrows(const std::vector<int>& list);
  void SkipArrows(const std::vector<int>& list, std::function<void()> walk);
  void BroomHit(int place);
  void ArrowSnapped(int n);
  void BroomBack(std::function<void()> then = {});
  void StartLooks();
  void SkipWays(int k);
  bool Hits(const std::string& dragged, const std::string& target);
  int BroomPlace();
  void FlagsRest();
  void SetAngle(const std::string& object, double angle);
};

}  // namespace game
