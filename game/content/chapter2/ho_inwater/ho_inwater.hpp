#pragma once
// The pond in the yard of the house, entered by the yard's gate once the improvised net has been
// used there. The net is drawn through the water in five stages, each with its own net animation
// and task list: three things in each of the first four, the house key in the fifth. A short
// intro plays on the first entry only. The win hands the house key over and returns to the yard.
#include <array>
#include <string>
#include <vector>

#include "game/kit/ho_scene_frame.hpp"
#include "game/core/sequence.hpp"

namespace game {

class HoInwater : public HoSceneFrame {
 public:
  static constexpr const char* kPath = "assets/levels/level2/ho_inwater/mod_inwater";
  static constexpr const char* kName = "ho_inwater";
  static constexpr const char* kScene = "inwater";
  static constexpr const char* kExitRoom = "rm_nearhouse";
  static constexpr const char* kGate = "grm_inwater_nearhouse";
  static constexpr const char* kHostGate = "gho_nearhouse_inwater";
  static constexpr const char* kReward = "inv_housekey";
  static constexpr const char* kIntroEvent = "opn_inwater";
  static constexpr int kStages = 5;

  struct Task {
    const char* name;
    bool second_area;  // a further click area obj_inwater_<task>_2
  };
  struct Stage {
    std::vector<Task> tasks;
    const char* intro;  // the net's frame function as the stage comes
    const char* sound;
  };
  // The stages in order; the net of stage n loops "func_scene<n>_anm".
  static const std::array<Stage, kStages> kStageList;

  explicit HoInwater(Runtime& rt);

  // TaskPanelScene: a stage change cross-fades the task list.
  std::string change_stage_anim_type() const override { return "alp"; }

  // --- bound by the scene layout ---
  // A task's click: only a task of the stage on screen, found once.
  void ItemFound(const std::string& task);

  static std::string Sprite(const std::string& task) { return "spr_inwater_" + task; }
  static std::string Shadow(const std::string& task) { return Sprite(task) + "_shadow"; }
  static std::string SecondArea(const std::string& task) { return "obj_inwater_" + task + "_2"; }
  static std::string Net(int n) { return "anm_inwater_net_" + std::to_string(n); }
  static std::string Loop(int n) { return "func_scene" + std::to_string(n) + "_anm"; }
  // The flower lies without a shadow.
  static bool HasShadow(const std::string& task) { return task != "flower"; }
  // The stage a task belongs to; 0 for a name that is no task of the scene.
  static int StageOf(const std::string& task);

 protected:
  void ReplayReset() override;
  engine::Json StageList(int n) override;
  bool PanelWaits() override;
  void DrawScene() override;
  bool StageTurn(int n) override;
  void SceneClose() override;

 private:
  bool IntroDue();
  void Intro();
  void ShowNets(int current);
  // True when the record lists a find of the task.
  bool Found(const std::string& task);

  SequenceHandle intro_, turn_;
};

}  // namespace game
