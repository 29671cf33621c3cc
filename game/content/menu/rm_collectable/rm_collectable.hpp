#pragma once
// The collectables room `rm_collectable`: the twelve figurines found in the chapters' rooms, each
// in its slot as a playing animation; a figurine new since the last visit appears with an effect
// and a sound; a hover shows the figurine's title (and its text once found) and lights the glow
// of an empty slot; the villain plays one of two idles after pauses of 6 to 15 seconds. Opening
// and leaving follow the bonus-room frame (bonus_room_frame.hpp).
#include <array>
#include <string>

#include "game/content/menu/bonus_room_frame.hpp"
#include "game/services/menu_rooms.hpp"

namespace game {

class RmCollectable : public BonusRoomFrame {
 public:
  static constexpr const char* kPath = menu_rooms::kCollectablePath;
  static constexpr const char* kName = "rm_collectable";
  static constexpr const char* kAmbience = "assets/levels/menu/rm_collectable/audio/aud_rm_collectable_env";
  static constexpr const char* kAppears = "assets/levels/menu/rm_collectable/audio/aud_rm_collectable_object_appears";
  static constexpr const char* kExitFocus = "spr_collectable_exit_focus";
  static constexpr const char* kVillain = "anm_collectable_skarrow";
  static constexpr const char* kVillainTimer = "tmr_collectable_timer";
  static constexpr const char* kIdles[2] = {"func_skarrow", "func_skarrow_2"};
  static constexpr int kFigurines = 12;
  static constexpr int kPauseMin = 6, kPauseMax = 15;
  static constexpr double kGlow = 0.8;
  static constexpr double kGlowFade = 1.2;

  static std::string Figurine(int n) { return "anm_collectable_" + std::to_string(n); }
  static std::string Effect(int n) { return "fx_collectable_" + std::to_string(n); }
  static std::string Glow(int n) { return "spr_collectable_" + std::to_string(n) + "_glow"; }

  explicit RmCollectable(Runtime& rt);

  // One flag per figurine number (entry 0 unused): 1 when found; rebuilt at every opening.
  std::array<int, kFigurines + 1> rm_collectable_state{};

  // Slot num's hover area: cursor, popup, and the glow of an empty slot.
  void AreaEnter(int num, int inout);

  bool idle_started() const { return idle_started_; }

 protected:
  void RoomInit() override;
  // The slots from the saved figurines and, at the first opening, the villain's idles.
  void RoomPreOpen() override;

 private:
  void StartPause();
  void PlayIdle();

  bool idle_started_ = false;
};

}  // namespace game
