#pragma once
// Luther's collection, chapter 3's hidden-object scene entered from Luther's room once the
// bookcase is open. Twelve objects on the task panel, all marked: none can be taken until one of
// the twelve tools lying in the scene is dragged onto its place, which opens a container or
// fades in a missing part and frees its object. The win dialog hands over the real hook.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/kit/ho_scene_frame.hpp"
#include "game/kit/piece_drag.hpp"
#include "game/core/sequence.hpp"

namespace game {

class HoCollection : public HoSceneFrame {
 public:
  static constexpr const char* kPath = "assets/levels/level3/ho_collection/mod_collection";
  static constexpr const char* kName = "ho_collection";
  static constexpr const char* kScene = "collection";
  static constexpr const char* kExitRoom = "rm_luthersroom";
  static constexpr const char* kGate = "grm_collection_luthersroom";
  static constexpr const char* kHostGate = "gho_luthersroom_collection";
  static constexpr const char* kFly = "obj_collection_fly";
  static constexpr const char* kReward = "inv_realhook";
  static constexpr const char* kOpensGate = "win_bookcase";
  static constexpr int kGlobalTask = 30;
  static constexpr int kOpenedFrame = 300;
  static constexpr double kPartFade = 0.3;
  static constexpr double kChainTurn = 1.5;
  static constexpr double kTurnSeconds = 0.15;

  // The objects in the panel's row order.
  static const std::array<const char*, 12> kTaskNames;
  struct Tool {
    const char* name;    // "hammer"
    const char* anim;    // the container it opens; null: a second part fades in
    const char* frees;   // the object it makes findable
    bool shadow;         // lies with a shadow
    bool part_shadow;    // the second part fades in with its own shadow
  };
  // The tools in quest order.
  static const std::array<Tool, 12> kTools;

  explicit HoCollection(Runtime& rt);

  // HoScene
  std::vector<std::string> ho_hint_progress_names() const override;

  // --- bound by the scene layout ---
  void StartDrag(const std::string& tool);
  void Drop(const std::string& tool);
  void ItemFound(const std::string& task, std::optional<int> beside = std::nullopt);

  // The progress type of the last entry: "std" or "secret".
  const std::string& cur_progress() const { return cur_progress_; }

  static std::string Sprite(const std::string& name) { return "spr_collection_" + name; }
  static std::string Shadow(const std::string& task) { return Sprite(task) + "_shadow"; }
  static std::string ToolShadow(const Tool& t) { return Sprite(t.name) + "_sh"; }
  static std::string UsePlace(const Tool& t) { return std::string("obj_collection_use_") + t.name; }
  static std::string Event(const Tool& t) { return std::string("use_lvl3ho") + t.name; }
  static std::string Part(const Tool& t) { return Sprite(t.frees) + "_2"; }
  static std::string PartShadow(const Tool& t) { return Part(t) + "_sh"; }
  static const Tool* FindTool(const std::string& name);
  static bool IsTask(const std::string& name);

 protected:
  void RegisterScene() override;
  void StoryEntry() override;
  void ReplayReset() override;
  void ReplayEntry() override;
  engine::Json StageList(int n) override;
  void SceneClose() override;
  void Rewarded() override;

 private:
  // The object is found already: the record lists it, checked entry by entry.
  bool Found(const std::string& task);
  void FinalLook(const Tool& t);
  void ToolHit(const DragPiece& piece);

  std::string cur_progress_ = "std";
  std::optional<PieceDrag> tools_;
  SequenceHandle tool_seq_;
  SceneSnapshot actions_, parts_;
};

}  // namespace game
