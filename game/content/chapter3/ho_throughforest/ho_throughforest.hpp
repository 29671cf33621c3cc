#pragma once
// The walk through the forest, chapter 3's hidden-object scene entered from the graveyard. Eight
// stages on four scene pictures, each with its own list on the task panel. Most finds are put
// into the scene where the walk needs them (a rope and a hook for the wolf's trap, the pruner's
// halves, a torch, a bridge); the net is thrown on the wolf, twice a way is found by trying the
// paths, and two tasks stay marked until a tool lying in the scene is dragged onto its place:
// the assembled pruner onto the trap rope, the axe onto the branches. The scene owns its ending:
// the bridge is built and the walk goes on into the sheriff's yard.
//
// ho_throughforest.cpp holds the frame (record, lists, finds, redraw, replay); forest_actions.cpp
// the in-scene actions, the stage turns and the ending.
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "game/kit/ho_scene_frame.hpp"
#include "game/kit/piece_drag.hpp"
#include "game/core/sequence.hpp"

namespace game {

class HoThroughforest : public HoSceneFrame {
 public:
  static constexpr const char* kPath = "assets/levels/level3/ho_throughforest/mod_throughforest";
  static constexpr const char* kName = "ho_throughforest";
  static constexpr const char* kScene = "throughforest";
  static constexpr const char* kExitRoom = "rm_graveyard";
  static constexpr const char* kGate = "grm_throughforest_graveyard";
  static constexpr const char* kHostGate = "gho_graveyard_throughforest";
  static constexpr const char* kHostExit = "grm_graveyard_atsheriffhouse";
  static constexpr const char* kWinRoom = "rm_atsheriffhouse";
  static constexpr const char* kOpened = "opn_throughforest";
  static constexpr const char* kPrunerUse = "use_holvl3pruner";
  static constexpr const char* kAxeUse = "use_holvl3axe";
  static constexpr const char* kFly = "obj_throughforest_fly";
  static constexpr const char* kCover = "spr_throughforest_item_back";
  static constexpr const char* kWolf = "anm_throughforest_scene_1_wolf";
  static constexpr const char* kPruner = "obj_throughforest_pruner";
  static constexpr const char* kPrunerPlace = "obj_throughforest_use_pruner";
  static constexpr const char* kAxe = "spr_throughforest_axe";
  static constexpr const char* kAxePlace = "obj_throughforest_use_axe";
  static constexpr const char* kTrap2 = "anm_throughforest_scene_2_trap";
  static constexpr const char* kBranchAnim = "anm_throughforest_scene_4_branch";
  static constexpr const char* kBranchGet = "obj_throughforest_scene_4_branch_get";
  static constexpr const char* kFirstPlane = "obj_throughforest_scene_4_firstpl";
  static constexpr const char* kLeftPlane = "obj_throughforest_scene_4_firstpl_left";
  static constexpr const char* kRightPlane = "obj_throughforest_scene_4_firstpl_right";
  static constexpr const char* kSecondPlane = "obj_throughforest_scene_4_secondpl";
  static constexpr const char* kTimer = "tmr_throughforest_timer";
  static constexpr int kLastStage = 8;
  static constexpr int kItems = 15;
  static constexpr int kWaysEntry = 16;  // the state's entry of the tried ways
  static constexpr int kEndFrame = 400;
  // The zoomed view of scene 4 (the end of stage 7's zoom, drawn again by the redraw).
  static constexpr double kZoomX = 403, kZoomY = 343, kZoomScaleX = 1.28, kZoomScaleY = 1.29;
  static constexpr double kLeftX = -100, kLeftY = 30, kRightX = 0, kRightY = 50, kPlaneScale = 1.4;

  // The item name list: the state's entries 1 to 15 by index.
  static const std::array<const char*, kItems> kTaskNames;
  struct StageTask {
    int stage;
    const char* task;
    int count;
    bool marked;
    std::vector<const char*> hints;
  };
  // Every stage's tasks in stage order.
  static const std::vector<StageTask> kStageTasks;

  explicit HoThroughforest(Runtime& rt);

  // HoScene: the story's completion also leads the exit on into the sheriff's yard.
  void HoComplete() override;
  std::vector<std::string> ho_hint_progress_names() const override { return {kPrunerUse, kAxeUse}; }

  // The index of the name in the item name list; 0 when it is not there.
  static int IndexFind(const std::string& name);
  static int SceneOfStage(int stage);
  static std::string Sprite(const std::string& item) { return "spr_throughforest_" + item; }
  static std::string Object(const std::string& item) { return "obj_throughforest_" + item; }
  static std::string Shadow(const std::string& item) { return Sprite(item) + "_shadow"; }
  static std::string ScenePicture(int n) { return "obj_throughforest_scene_" + std::to_string(n); }

  // --- bound by the scene layout ---
  void ItemFound(const std::string& item, std::optional<int> typ, std::optional<int> needpos, std::optional<double> an);
  void use_net();
  void clk_wayfirst(const std::string& way);
  void clk_way(const std::string& way);
  void StartDrag(const std::string& tool);
  void use_pruner();
  void use_axe();

  // The record's found flag of item index i (1 to 15), and the tried ways.
  bool Flag(int i);
  bool WayTried(int k);

 protected:
  void RecordDefaults(engine::Json& rec) override;
  void RegisterScene() override;
  void ReplayReset() override;
  engine::Json StageList(int n) override;
  void DrawScene() override;
  bool PanelWaits() override;
  bool StageTurn(int n) override;
  void WinSteps(Sequence& s) override;
  void Rewarded() override;
  void SceneClose() override;

 private:
  // The record's state, checked: a damaged one is rebuilt from the finds (one log line).
  engine::Json* State();
  void SetFlag(int i);
  void SetWayTried(int k);
  // forest_actions.cpp
  void InitMarked();
  void Opening();
  void ChangeScene(Sequence& s, int from, int to);
  void NewList(int n);
  void ShowWays(bool on, std::initializer_list<int> ways);
  void BindWays(const std::string& op);
  void ToolHit(const DragPiece& tool);
  void RedrawReset();
  void PlaceFade(const std::string& object);
  void FadeOut(const std::string& object, double seconds);

  std::optional<PieceDrag> tools_;
  SequenceHandle action_seq_, stage_seq_, tool_seq_;
  SceneSnapshot actions_;
};

}  // namespace game
