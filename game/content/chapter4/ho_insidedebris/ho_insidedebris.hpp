#pragma once
// The debris by Luther's house, the bonus chapter's hidden-object scene in the dark, entered by
// the yard's gate once the unusual eyepiece is used there. Twelve items on the item panel; a lit
// area follows the cursor and never leaves the field. The win hands the pocket watch over.
#include <array>
#include <optional>
#include <string>

#include "engine/scene.hpp"
#include "game/kit/cursor_follow.hpp"
#include "game/kit/ho_scene_frame.hpp"
#include "game/kit/scene_snapshot.hpp"

namespace game {

class HoInsidedebris : public HoSceneFrame {
 public:
  static constexpr const char* kPath = "assets/levels/level4/ho_insidedebris/mod_insidedebris";
  static constexpr const char* kName = "ho_insidedebris";
  static constexpr const char* kScene = "insidedebris";
  static constexpr const char* kParent = "rm_outsideluthershouse";
  static constexpr const char* kGate = "grm_insidedebris_outsideluthershouse";
  static constexpr const char* kHostGate = "gho_outsideluthershouse_insidedebris";
  static constexpr const char* kDark = "obj_insidedebris_dark";
  static constexpr const char* kTimer = "tmr_insidedebris_timer";
  static constexpr const char* kItemPictures = "obj_insidedebris_items";
  static constexpr const char* kHook = "hook";
  // The lit area's centre stays within these field bounds (above the item panel).
  static constexpr double kLightLeft = 5, kLightRight = 1034, kLightTop = 65, kLightBottom = 603;

  struct Item {
    const char* name;
    bool second;  // a further click area obj_insidedebris_<name>_2
    bool shadow;
  };
  static const std::array<Item, 12> kItems;

  explicit HoInsidedebris(Runtime& rt);

  void ItemFound(const std::string& item);
  void HookFound();
  // The light's centre for a cursor position: floored, then kept within the bounds.
  static engine::Point LightAt(engine::Point cursor);
  bool light_running() const { return light_ && light_->running(); }

  static std::string Sprite(const std::string& i) { return "spr_insidedebris_" + i; }
  static std::string Shadow(const std::string& i) { return Sprite(i) + "_shadow"; }
  static std::string Panel(const std::string& i) { return "itm_insidedebris_" + i; }

 protected:
  void RegisterScene() override;
  void StoryEntry() override;
  void ReplayEntry() override;
  engine::Json StageList(int n) override;
  void DrawScene() override;
  void Rewarded() override;

 private:
  static const Item* Find(const std::string& item);
  std::optional<CursorFollow> light_;
  SceneSnapshot panel_snapshot_;
};

}  // namespace game
