#pragma once
// The greenhouse behind the yard of the house, chapter 2's interactive hidden-object scene,
// entered by the yard's gate once the door's keypad is solved. Seven tools lie in five close-ups;
// a found tool stays on the item panel and is dragged from there onto its place in a close-up.
// Two lie locked (the pruners in the drawer the handle opens, the seed in the box the puzzle piece
// opens); the flower bed takes the scoop, the seed and the bottle in that order. After the seventh
// use the task panel asks for the herbs; the win hands the collected herbs over and returns to
// the yard. The hint records of the seven uses are rewritten whenever a close-up opens or closes
// or a tool is found or used, so the hint points at the next useful click.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "game/kit/ho_scene_frame.hpp"
#include "game/core/sequence.hpp"

namespace game {

class HoGreenhouse : public HoSceneFrame {
 public:
  static constexpr const char* kPath = "assets/levels/level2/ho_greenhouse/mod_greenhouse";
  static constexpr const char* kName = "ho_greenhouse";
  static constexpr const char* kScene = "greenhouse";
  static constexpr const char* kExitRoom = "rm_nearhouse";
  static constexpr const char* kGate = "grm_greenhouse_nearhouse";
  static constexpr const char* kHostGate = "gho_nearhouse_greenhouse";
  static constexpr const char* kReward = "inv_collectedherbs";
  static constexpr const char* kItems = "obj_greenhouse_items";
  static constexpr const char* kHerbs = "obj_greenhouse_herbs";
  static constexpr const char* kHerbsTask = "herbs";
  static constexpr const char* kHerbsAnim = "anm_greenhouse_herbs_get";
  static constexpr const char* kHerbsShadow = "spr_greenhouse_herbs_sh";
  static constexpr const char* kCloseButton = "obj_int_frame_subroom_button";
  static constexpr int kTools = 7;
  static constexpr int kZooms = 5;
  static constexpr int kToolsStage = 1;
  static constexpr int kHerbsStage = 2;
  static constexpr int kUsedFrame = 300;

  // The close-ups in index order, named without "zz_holvl2".
  static const std::array<const char*, kZooms> kZoomNames;
  struct Tool {
    const char* name;      // "bottle"
    int lies;              // the close-up where it lies (index into kZoomNames)
    int used;              // the close-up where it is used
    const char* needs;     // the use waits for this use (the flower bed's order); null: none
    const char* block;     // the tool is findable only once this use is done; null: none
    const char* block_tool;
    const char* anim;      // the use's animation
    const char* func;      // its frame function; null: the one it has, from the frame it shows
    std::vector<const char*> pulses;  // the plant's pictures that pulse and fade after it
    bool fitted_frame;     // a drop on the gate opens the close-up in the frame fitted to it
  };
  // The tools in index order (the record's `items_found`).
  static const std::array<Tool, kTools> kToolList;
  // Per close-up, the tools lying there and the tools used there, in the order the hints walk.
  static const std::array<std::vector<const char*>, kZooms> kLies;
  static const std::array<std::vector<const char*>, kZooms> kUsed;

  explicit HoGreenhouse(Runtime& rt);

  // HoScene
  bool use_ho_items() const override { return true; }
  // The scene gives the tools' hint objects their input itself (CheckHint).
  bool no_item_input() const override { return true; }
  std::vector<std::string> ho_hint_progress_names() const override;

  // A tool's click (kind 1: the caption where the tool flies from; any other: at its picture).
  void ItemFound(const std::string& tool, std::optional<int> kind = std::nullopt);
  void HerbsFound();

  // The flags of `items_found`, repaired from the record's finds when the saved shape is damaged.
  std::array<bool, kTools> FoundFlags();
  bool Found(const Tool& t);
  bool ZoomComplete(int zoom);
  // The open close-up's index; none when no close-up of the scene is open.
  std::optional<int> OpenZoom();

  static const Tool* FindTool(const std::string& name);
  static std::string Sprite(const std::string& tool) { return "spr_greenhouse_" + tool; }
  static std::string HintObject(const std::string& tool) { return "obj_greenhouse_" + tool; }
  static std::string PanelItem(const std::string& tool) { return "itm_greenhouse_" + tool; }
  static std::string Shadow(const std::string& tool) { return "spr_greenhouse_" + tool + "_shadow"; }
  static std::string Event(const std::string& tool) { return "use_lvl2ho" + tool; }
  static std::string ZoomOf(int zoom) { return std::string("zz_holvl2") + kZoomNames[static_cast<std::size_t>(zoom)]; }
  static std::string GateOf(int zoom) {
    return std::string("gzz_greenhouse_holvl2") + kZoomNames[static_cast<std::size_t>(zoom)];
  }
  static std::string UsePlace(int zoom, const std::string& tool) {
    return std::string("obj_holvl2") + kZoomNames[static_cast<std::size_t>(zoom)] + "_apply_" + tool;
  }
  // The tool's picture in the room outside its close-up; none for the pruners and the seed.
  static std::string RoomPicture(const Tool& t);

 protected:
  void RecordDefaults(engine::Json& rec) override;
  void RegisterScene() override;
  void StoryEntry() override;
  void ReplayReset() override;
  void ReplayEntry() override;
  engine::Json StageList(int n) override;
  void DrawScene() override;
  bool StageTurn(int n) override;
  void StoryTutorials() override { OpenWinTest(); }
  void ReplayOpen() override { OpenWinTest(); }
  void Rewarded() override;

 private:
  int Index(const Tool& t) const { return static_cast<int>(&t - kToolList.data()); }
  bool Available(const Tool& t);
  void Find(const Tool& t, int kind);
  void UseHit(const Tool& t);
  void UseLook(const Tool& t);
  void Pulse(const Tool& t);
  // After a use: the seventh turns to the herbs; else the open close-up closes once complete.
  void CheckWin();
  void OpenWinTest();
  void Stage2();
  void HideZoom(int zoom);
  void CheckHint();
  void SetHint(const Tool& t, const std::string& type, const std::string& place, const std::string& inv_obj = "");
  void Park(const std::string& hint, const std::string& at);
  void TakeReplaySnapshots();

  SequenceHandle use_seq_, herbs_seq_;
  // Tools still marked when the list was built at this entry: their hint objects wait for the next.
  std::array<bool, kTools> marked_at_entry_{};
  SceneSnapshot shadows_, pictures_, panel_items_, panel_pictures_, actions_;
};

}  // namespace game
