#pragma once
// The fountain before the mansion, the bonus chapter's word-list hidden-object scene, entered by
// the grounds' gate once the valve is on the fountain. Stage 1: eighteen words, twelve on the task
// panel and six waiting. An overlay on the panel holds two glass doors over the first and fourth
// columns and two locks over the second and third: a column's three finds open its glass door,
// whose box ring or ink bottle, dragged onto its lock, opens a middle column's three words. The
// waiting words move into freed places of the middle columns only. Stage 2: the unusual key rises
// in the water; its find wins the scene and hands the key over.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "game/kit/ho_scene_frame.hpp"
#include "game/kit/piece_drag.hpp"
#include "game/core/sequence.hpp"

namespace game {

class HoInsidefountain : public HoSceneFrame {
 public:
  static constexpr const char* kPath = "assets/levels/level4/ho_insidefountain/mod_insidefountain";
  static constexpr const char* kName = "ho_insidefountain";
  static constexpr const char* kScene = "insidefountain";
  static constexpr const char* kParent = "rm_outsidemansion";
  static constexpr const char* kGate = "grm_insidefountain_outsidemansion";
  static constexpr const char* kHostGate = "gho_outsidemansion_insidefountain";
  static constexpr const char* kDoors = "obj_insidefountain_doors";
  static constexpr const char* kWater = "anm_insidefountain_waterwithkey";
  static constexpr const char* kKey = "spr_insidefountain_unusualkey";
  static constexpr const char* kKeyTask = "unusualkey";
  static constexpr const char* kPanelLook = "int_taskpanel_impl";
  static constexpr const char* kTaskGroup = "obj_int_taskpanel_tasks";
  static constexpr const char* kFly = "int_top";
  static constexpr int kKeyStage = 2;
  static constexpr int kDoorOpenFrame = 300;
  static constexpr int kLockOpenFrame = 400;
  static constexpr int kWaterUpFrame = 400;
  static constexpr double kStageOneTasksY = -45;
  static constexpr double kStageTwoTasksY = -8;
  static constexpr double kPanelTasksY = -22;  // the panel's own place for three lines
  static constexpr double kPlacesShown = 2;    // a completed row's places stay, then fade
  static constexpr double kPlacesGone = 2.5;
  static constexpr double kColumnFade = 0.3;
  static constexpr double kKeyPanelDelay = 0.6;

  // A column whose three finds open a glass door holding an item.
  struct DoorRow {
    std::array<const char*, 3> tasks;
    std::array<int, 3> places;
    const char* door;
    const char* anim;
    int item;  // the item behind the door: the index into kLocks, the same as the row's
  };
  // A middle column opened by an item dropped on its lock.
  struct LockedColumn {
    const char* item;  // "boxring"
    std::array<const char*, 3> tasks;
    std::array<int, 3> places;
    const char* lock;
    const char* anim;
    const char* sound;
  };
  static const std::array<DoorRow, 2> kRows;
  static const std::array<LockedColumn, 2> kLocks;
  // The stage-1 words in the panel's order: twelve places, then the six waiting.
  static const std::array<const char*, 18> kTasks;

  explicit HoInsidefountain(Runtime& rt);

  // TaskPanelScene: the door rows' places never take a waiting word.
  std::vector<int> forbidden_task_change() const override { return {1, 5, 9, 4, 8, 12}; }

  void ItemFound(const std::string& task);
  void KeyFound();
  void StartDrag(const std::string& item);
  void use_boxring() { UseItem(0); }
  void use_inkbottle() { UseItem(1); }

  static std::string Sprite(const std::string& task) { return "spr_insidefountain_" + task; }
  static std::string Shadow(const std::string& task) { return Sprite(task) + "_shadow"; }
  static std::string ItemSprite(int lock) { return Sprite(kLocks[lock].item); }
  static std::string ItemShadow(int lock) { return ItemSprite(lock) + "_sh"; }
  static std::string ItemHolder(int lock) { return std::string("obj_insidefountain_") + kLocks[lock].item; }
  static std::string UsePlace(int lock) { return std::string("obj_insidefountain_use_") + kLocks[lock].item; }
  static std::string Place(int n) { return "obj_int_taskpanel_task_" + std::to_string(n); }
  static bool HasShadow(const std::string& task);
  // The task's further click areas after its picture.
  static std::vector<std::string> FurtherObjects(const std::string& task);

 protected:
  void RecordDefaults(engine::Json& rec) override;
  void RegisterScene() override;
  void StoryEntry() override;
  void ReplayReset() override;
  engine::Json StageList(int n) override;
  void DrawScene() override;
  bool StageTurn(int n) override;
  void SceneClose() override;

 private:
  // The record's {box ring used, ink bottle used}; a damaged pair is rebuilt from the finds.
  engine::Json* State();
  // The record's two rows of door flags; a damaged table is rebuilt from the finds.
  engine::Json* Complete();
  bool Used(int lock);
  bool RowComplete(int row);
  bool TaskFound(const std::string& task);
  // The door row (0, 1) or the locked column (0, 1) of a word; none for others.
  static std::optional<std::pair<int, int>> RowOf(const std::string& task);
  static std::optional<int> LockOf(const std::string& task);
  void AddPair(int lock);
  void RestoreDoors();
  void ShowDoor(int row, bool open);
  void ShowLock(int lock, bool open);
  void SetPlaces(const std::array<int, 3>& places, double alpha);
  void SetColumnInput(int lock, bool on);
  void OpenDoor(int row);
  void UseItem(int lock);
  void ItemUsed(int lock);
  void AttachDoors(bool on);

  std::optional<PieceDrag> items_;
  std::array<bool, 2> door_open_{};
  SequenceHandle door_seq_, lock_seq_, key_seq_;
};

}  // namespace game
