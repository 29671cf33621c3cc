#pragma once
// The achievements room `rm_achievements`: a wall of 22 achievement slots and the two bonus
// counters' current counts. Groups of tiers show only their highest earned member; an earned
// achievement is marked seen at its first view with an effect and a sound; a hover shows the
// achievement popup and lights the glow of an unearned slot; the glows pulse softly meanwhile.
// Opening and leaving follow the bonus-room frame (bonus_room_frame.hpp).
#include <array>
#include <string>
#include <vector>

#include "game/content/menu/bonus_room_frame.hpp"

namespace game {

class RmAchievements : public BonusRoomFrame {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_achievements/mod_achievements";
  static constexpr const char* kName = "rm_achievements";
  static constexpr const char* kAmbience = "assets/levels/menu/rm_achievements/audio/aud_rm_achievements_env";
  static constexpr const char* kAppears = "assets/levels/menu/rm_achievements/audio/aud_rm_achievements_object_appears";
  static constexpr const char* kExitFocus = "spr_achievements_exit_focus";
  static constexpr int kSlots = 22;
  // The achievements by display number (slot n is entry n - 1).
  static const std::array<const char*, kSlots> kIds;
  // The tier groups by display number; the other slots are singles with a shadow picture.
  static const std::vector<std::vector<int>> kGroups;
  static constexpr double kHoverGlow = 0.7;
  static constexpr double kHoverFade = 1.2;
  static constexpr double kIdleGlow = 0.7;
  // Counter panels' x on a wide screen and on a 4:3 one.
  static constexpr double kPanelWide[2] = {-171, 1195};
  static constexpr double kPanelNarrow[2] = {0, 1024};

  static std::string Slot(int n) { return "obj_achievements_" + std::to_string(n); }
  static std::string Earned(int n) { return "spr_achievements_" + std::to_string(n); }
  static std::string Glow(int n) { return "spr_achievements_" + std::to_string(n) + "_out"; }
  static std::string Star(int n) { return "spr_achievements_star_" + std::to_string(n) + "_full"; }
  static std::string Shadow(int n) { return "spr_achievements_" + std::to_string(n) + "_sh"; }
  static std::string Effect(int n) { return "fx_achievements_" + std::to_string(n); }
  static std::string Panel(int k) { return "obj_achievements_collect_panel_" + std::to_string(k); }
  static std::string PanelText(int k) { return "txt_achievements_collect_panel_" + std::to_string(k); }

  explicit RmAchievements(Runtime& rt);

  // True while this room, the collectables room or the picture-puzzle room is open.
  bool in_rm_acievements = false;
  void SetInRmAcievements(bool on) { in_rm_acievements = on; }

  // Slot num's hover area: popup and, for an unearned slot, the hover glow.
  void AreaEnter(int num, int inout);
  // The hover area of the slot's stars: the popup only.
  void StarAreaEnter(int num, int inout);

  // Earned flags by display number (entry 0 unused), rebuilt at every opening.
  const std::array<int, kSlots + 1>& state() const { return state_; }
  // Whether slot n's achievement is earned in the saved state (count at least target).
  bool IsEarned(int n);

 protected:
  void RoomInit() override;
  // The counter panels and the wall (the frame's steps come first).
  void RoomPreOpen() override;
  // The first view of newly earned achievements, then the idle glows.
  void RoomOpen() override;

 private:
  bool CheckSlot(const char* op, int num);
  void Draw();
  void Popup(int num, int inout);
  void IdleGlows();
  engine::Json* Record(int n);

  std::array<int, kSlots + 1> state_{};
};

}  // namespace game
