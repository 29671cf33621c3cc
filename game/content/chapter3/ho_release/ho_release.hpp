#pragma once
// The release, chapter 3's hidden-object scene in the yard of Luther's burnt house. Stage 1:
// twelve figures found through the item panel, four of them glowing until found. A transition
// then turns the scene into stage 2: twelve objects listed by name on the task panel. The scene
// owns its ending: the win animation, then back to the yard, the room lock held to the switch.
#include <array>
#include <string>

#include "engine/value.hpp"
#include "game/kit/ho_scene_frame.hpp"
#include "game/kit/scene_snapshot.hpp"
#include "game/core/sequence.hpp"

namespace game {

class HoRelease : public HoSceneFrame {
 public:
  static constexpr const char* kPath = "assets/levels/level3/ho_release/mod_release";
  static constexpr const char* kName = "ho_release";
  static constexpr const char* kScene = "release";
  static constexpr const char* kExitRoom = "rm_atluthershouse";
  static constexpr const char* kGate = "grm_release_atluthershouse";
  static constexpr const char* kHostGate = "gho_atluthershouse_release";
  static constexpr const char* kStage1 = "anm_release_stage_1";
  static constexpr const char* kStage2 = "anm_release_stage_2";
  static constexpr const char* kChange = "anm_release_stage_change";
  static constexpr const char* kChangeFunc = "func_transit";
  static constexpr const char* kKarenSheriff = "anm_release_karen_sherif";
  static constexpr const char* kWinAnim = "anm_release_ho_win";
  static constexpr const char* kItemPictures = "obj_release_items";
  static constexpr const char* kYardCouple = "anm_atluthershouse_karen_sheriff_2";
  static constexpr int kFigures = 12;
  static constexpr int kObjects = 12;
  static constexpr int kObjectStage = 2;
  static constexpr int kGlobalTask = 29;
  static constexpr double kFade = 0.3;
  static constexpr std::array<int, 4> kGlowing = {4, 5, 10, 11};

  // The stage-2 objects: position i (1-based) is entry i of the record's `state`.
  static const std::array<const char*, kObjects> kTaskNames;

  explicit HoRelease(Runtime& rt);

  // The position (1 to 12) of the name among the stage-2 objects; 0 when it is none of them.
  static int IndexFind(const std::string& name);
  static bool Glowing(int n);
  static std::string Figure(int n) { return "spr_release_figure" + std::to_string(n); }
  static std::string Silhouette(int n) { return "itm_release_figure" + std::to_string(n); }
  static std::string Glow(int n) { return "spr_release_figure_glow_" + std::to_string(n); }
  static std::string Object(const std::string& name) { return "obj_release_" + name; }
  static std::string Picture(const std::string& name) { return "spr_release_" + name; }

  // --- bound by the scene layout ---
  void FigureFind(int n);
  void ItemFound(const std::string& name);

  // The record's found flag of stage-2 object i (1 to 12), and the glowing figures found.
  bool ObjectFound(int i);
  engine::Json GlowsFound();

 protected:
  void RecordDefaults(engine::Json& rec) override;
  void RegisterScene() override;
  void ReplayEntry() override;
  engine::Json StageList(int n) override;
  void DrawScene() override;
  bool StageTurn(int n) override;
  void WinSteps(Sequence& s) override;
  void Rewarded() override;

 private:
  // The record's lists, checked: a damaged one is rebuilt from the finds (one log line).
  engine::Json* State();
  engine::Json* Glows();
  bool FigureRecorded(int n);
  void StageTwo();

  SequenceHandle stage_seq_;
  // The item panel's silhouettes as the scene had them at load, for the replay.
  SceneSnapshot silhouettes_;
};

}  // namespace game
