#pragma once
// Luther's yard, before his burnt house. The first entry blocks the chapter's other rooms on the
// map until the loaded flare gun is fired here; the shot shows the gates of the scarecrow
// zz_scarecrow and of the motorcycle zz_motorcycle. The protective amulet opens the release scene,
// whose win brings the sheriff's and Karen's dialog and, after it, the burnt door zz_burntdoor;
// the house key there leads into the traps. The motorcycle's bag holds an order lock (buttons 1,
// 2, 3, 4; a wrong press only flashes) that the family photo's code opens.
//
// rm_atluthershouse.cpp: registration, the events, drops and pick-ups, the lifecycle;
// atluthershouse_closeups.cpp: the zooms' hooks, the bag's lock, the dialog and the touches.
#include <optional>
#include <string>
#include <vector>

#include "game/kit/chapter_sounds.hpp"
#include "game/kit/character_dialog.hpp"
#include "game/kit/room_module.hpp"
#include "game/kit/sequence_lock.hpp"

namespace game {

class RmAtluthershouse : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level3/rm_atluthershouse/mod_atluthershouse";
  static constexpr const char* kName = "rm_atluthershouse";
  static constexpr const char* kScarecrow = "zz_scarecrow";
  static constexpr const char* kMotorcycle = "zz_motorcycle";
  static constexpr const char* kBurntdoor = "zz_burntdoor";
  static constexpr const char* kScarecrowGate = "gzz_atluthershouse_scarecrow";
  static constexpr const char* kMotorcycleGate = "gzz_atluthershouse_motorcycle";
  static constexpr const char* kBurntdoorGate = "gzz_atluthershouse_burntdoor";
  static constexpr const char* kReleaseGate = "gho_atluthershouse_release";
  static constexpr const char* kTrapsGate = "gmg_atluthershouse_traps";
  static constexpr const char* kRelease = "ho_release";
  static constexpr const char* kTraps = "mg_traps";
  static constexpr const char* kAmbience = "assets/levels/level3/audio/env/aud_rm_atluthershouse_env";
  static constexpr const char* kHandsAmbience = "assets/levels/level3/audio/env/aud_rm_atluthershouse_hands_env";
  static constexpr const char* kArrivalAmbience = "assets/levels/level3/audio/env/aud_rm_atluthershouse_2_env";
  static constexpr const char* kShatteredVideo = "assets/levels/level3/rm_atluthershouse/in_forest/vid_shattered";
  static constexpr const char* kShatteredMusic = "assets/levels/level3/audio/mus/aud_vid_shattered_mus";
  static constexpr const char* kRestoredVideo = "assets/levels/level3/rm_atluthershouse/vid_restored";
  static constexpr const char* kRestoredMusic = "assets/levels/level3/audio/mus/aud_vid_restored_mus";
  static constexpr const char* kScareMusic = "assets/levels/common/audio/aud_scare_1_mus";
  static constexpr double kScareSeconds = 67;
  static constexpr const char* kBellsMusic = "assets/levels/common/audio/aud_bells_mus";
  static constexpr double kBellsSeconds = 57;
  static constexpr const char* kCloudsTimer = "tmr_atluthershouse_timer_clouds";
  static constexpr const char* kClouds = "anm_atluthershouse_clouds_2";
  static constexpr double kCloudsSeconds = 30;
  static constexpr const char* kSmoke = "anm_atluthershouse_scarecrow_smoke";
  static constexpr const char* kScarecrowAnim = "anm_scarecrow_scarecrow";
  static constexpr const char* kDialog = "obj_atluthershouse_dialog_sheriffandkaren2";
  static constexpr int kMorph = 18;
  static constexpr ChapterSounds kSounds{3};
  static std::string Sfx(std::string_view name) { return kSounds.Sfx(name); }

  // The bag's order lock: four buttons, pressed 1, 2, 3, 4.
  static constexpr int kButtons = 4;
  static constexpr const char* kBagGame = "obj_motorcycle_bag_game";
  static constexpr const char* kBagHint = "obj_motorcycle_bag_hint";
  static constexpr const char* kBag = "anm_motorcycle_bag";
  static std::string Button(int n) { return "obj_motorcycle_bag_button_" + std::to_string(n); }
  static std::string Pressed(int n) { return "spr_motorcycle_bag_button_" + std::to_string(n); }
  static std::string Focus(int n) { return Pressed(n) + "_focus"; }

  explicit RmAtluthershouse(Runtime& rt);

  // The lock's right presses so far (0 to 4).
  int pressed();

 protected:
  void Register() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;

 private:
  // The yard (rm_atluthershouse.cpp).
  void RegisterPickUps();
  void RegisterUses();
  void RegisterEntries();
  void LowerMapTask();
  void TakeNow(const std::string& event);
  void GasLook();
  void ShootFlareGun();
  void UseAmulet();
  void UseHouseKey();

  // The zooms, the lock, the dialog and the touches (atluthershouse_closeups.cpp).
  void RegisterScarecrow();
  void RegisterLock();
  void RegisterDialog();
  void RegisterTouches();
  void ScarecrowFirstBurning();
  void DrawLock();
  void FocusButton(int num, int inout);
  void ClickButton(int num);
  void PressLook(Sequence& s, const SequencePress& p);
  void OpenBag();

  bool anim_progress_ = false;
  std::optional<SequenceLock> lock_;
  std::optional<CharacterDialog> sheriffandkaren2_;
};

}  // namespace game
