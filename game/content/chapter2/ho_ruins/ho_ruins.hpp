#pragma once
// The ruins beside the road near the town, chapter 2's first hidden-object scene, entered by the
// near-town room's gate. Stage 1: twelve items found through the item panel; four stay locked
// until an action in the scene frees them (the axe lying in the scene dragged onto the flask's
// lock; the toaster, the case and the raven clicked). Stage 2: the gas mask is revealed and found
// on the task panel. The win hands the gas mask over and sets global task 12.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "game/kit/ho_scene_frame.hpp"
#include "game/kit/piece_drag.hpp"
#include "game/core/sequence.hpp"

namespace game {

class HoRuins : public HoSceneFrame {
 public:
  static constexpr const char* kPath = "assets/levels/level2/ho_ruins/mod_ruins";
  static constexpr const char* kName = "ho_ruins";
  static constexpr const char* kScene = "ruins";
  static constexpr const char* kExitRoom = "rm_neartown";
  static constexpr const char* kGate = "grm_ruins_neartown";
  static constexpr const char* kHostGate = "gho_neartown_ruins";
  static constexpr const char* kReward = "inv_gasmask";
  static constexpr const char* kHostAfter = "obj_neartown_ho_after";
  static constexpr const char* kFly = "obj_ruins_fly";
  static constexpr const char* kItemPictures = "obj_ruins_items";
  static constexpr const char* kGasMask = "spr_ruins_gasmask";
  static constexpr const char* kGasMaskShadow = "spr_ruins_gasmask_shadow";
  static constexpr const char* kGasMaskAnim = "anm_ruins_gasmask";
  static constexpr const char* kAxe = "spr_ruins_axe";
  static constexpr const char* kAxeShadow = "spr_ruins_axe_sh";
  static constexpr const char* kAxePlace = "obj_ruins_use_axe";
  static constexpr const char* kRaven = "anm_ruins_raven";
  static constexpr const char* kFeather = "anm_ruins_feather";
  static constexpr const char* kTakeToolSound = "assets/levels/common/audio/aud_game_take_inventory";
  static constexpr int kItems = 12;
  static constexpr int kGasMaskStage = 2;
  static constexpr int kOpenedFrame = 400;
  static constexpr int kGlobalTask = 12;

  struct Item {
    const char* name;
    const char* freed_by;  // the in-scene action that unlocks it; null: findable from the start
  };
  // Stage 1's items in the panel's order.
  static const std::array<Item, kItems> kItemList;
  struct Action {
    const char* event;
    const char* place;  // the click area or the axe's drop place
    const char* sound;
    const char* anim;
    const char* frees;
  };
  // The in-scene actions in hint order: the axe, the toaster, the case, the raven.
  static const std::array<Action, 4> kActions;

  explicit HoRuins(Runtime& rt);

  // HoScene
  std::vector<std::string> ho_hint_progress_names() const override;

  // --- bound by the scene layout ---
  // A stage-1 item's click; `beside` 1: it lay in a container and flies from beside it.
  void ItemFound(const std::string& item, std::optional<int> beside = std::nullopt);
  void GasMaskFound();
  void ClickAxe();
  void use_axe();

  static std::string Sprite(const std::string& item) { return "spr_ruins_" + item; }
  static std::string Shadow(const std::string& item) { return Sprite(item) + "_shadow"; }
  static std::string LockOf(const std::string& item) { return Sprite(item) + "_lock"; }
  static std::string Picture(const std::string& item) { return "itm_ruins_" + item; }
  // The item's second click area, for the three that have one; "" for the others.
  static std::string SecondArea(const std::string& item);
  static const Item* FindItem(const std::string& item);

 protected:
  void RegisterScene() override;
  void StoryEntry() override;
  void ReplayReset() override;
  void ReplayEntry() override;
  engine::Json StageList(int n) override;
  void DrawScene() override;
  bool StageTurn(int n) override;
  void Rewarded() override;

 private:
  bool Locked(const Item& item);
  void Freed(const Action& a);
  void AxeHit();
  void TakeFurtherSnapshots();

  std::optional<PieceDrag> axe_;
  SequenceHandle action_seq_, stage_seq_;
  // The actions' objects, the shadows and the panel's pictures as the scene had them at load.
  SceneSnapshot action_snapshot_, shadow_snapshot_, picture_snapshot_;
};

}  // namespace game
