#pragma once
// The bridge, chapter 1's last room. Its first entry plays the attack and sends the player into
// the fight; until the fight is won every entry does so again, with the room black and locked.
// After the fight: the rusty car's zoom zz_rustycar (the trunk Karen comes out of, the wall plug,
// the box that the five tiles open into the trunk scene) and the bridge's zoom zz_onbridge (the
// case file, the fridge, the raccoon guarding the fifth tile, the planks, the bag that the
// monogram opens onto a seven-item search). Karen's dialog karen2 runs once the trunk is open and
// ends with her holding out a photo. Winning the search plays the outro and starts chapter 2.
//
// rm_bridge.cpp: registration, lifecycle, Karen's arrival and dialog, the chapter's end;
// bridge_search.cpp: the search inside zz_onbridge.
#include <optional>
#include <string>

#include "game/kit/chapter_end.hpp"
#include "game/kit/character_dialog.hpp"
#include "game/kit/room_module.hpp"
#include "game/kit/zoom_search.hpp"

namespace game {

class RmBridge : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level1/rm_bridge/mod_bridge";
  static constexpr const char* kName = "rm_bridge";
  static constexpr const char* kAmbience = "assets/levels/level1/audio/env/aud_rm_bridge_env";
  static constexpr const char* kCarAmbience = "assets/levels/level1/audio/env/aud_zz_rustycar_env";
  static constexpr const char* kAttackVideo = "assets/levels/level1/rm_bridge/vid_attack";
  static constexpr const char* kAttackMusic = "assets/levels/level1/audio/mus/aud_vid_attack_mus";
  static constexpr const char* kOutroVideo = "assets/levels/level1/rm_bridge/vid_lvl1outro";
  static constexpr const char* kOutroMusic = "assets/levels/level1/audio/mus/aud_vid_lvl1outro_mus";
  static constexpr const char* kOutroVoice = "assets/levels/level1/audio/voc/aud_vid_lvl1outro_voc";
  static constexpr const char* kCarGate = "gzz_bridge_rustycar";
  static constexpr const char* kBridgeGate = "gzz_bridge_onbridge";
  static constexpr const char* kTrunkGate = "gho_bridge_intrunk";
  static constexpr const char* kFightGate = "gmg_bridge_fight";
  static constexpr const char* kCarZoom = "zz_rustycar";
  static constexpr const char* kBridgeZoom = "zz_onbridge";
  static constexpr const char* kDialog = "obj_bridge_dialog_karen2";
  static constexpr const char* kNextLevel = "level2";
  static constexpr int kNextLevelParam = 2;
  static constexpr const char* kNextRoom = "rm_neartown";
  static constexpr int kSearchItems = 7;
  static constexpr double kFade = 0.5;
  static constexpr double kLastPhraseTime = 10;
  static constexpr double kFindTime = 1.2;
  static constexpr double kPanelSlide = 0.6;
  static constexpr double kPanelOut = 120;

  explicit RmBridge(Runtime& rt);

  // Karen's dialog: true once the diary has been handed over in the running dialog.
  bool get_diary() const { return get_diary_; }
  std::string dlg_lipsync() const { return karen2_ ? karen2_->lipsync() : std::string(); }
  bool dialog_running() const { return karen2_ && karen2_->running(); }
  // Find animations of the search still running.
  int finds_running() const { return search_ ? search_->in_flight() : 0; }

 protected:
  void Register() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void Close() override;

 private:
  void RegisterCar();
  void RegisterBridge();
  void RegisterDialog();
  void RegisterOpenings();
  // The first entry and every entry before the fight is won.
  void Attack(bool first);
  void KarenArrives();
  void HandOverDiary();
  void DialogEnd(bool skipped);
  // The chapter's end: the outro and the switch to chapter 2, after the search's win
  // (from_search) or again on an entry after it.
  void Outro(bool from_search);
  void SetBlack(bool black);
  bool TrunkSceneOpened();

  // The search (bridge_search.cpp).
  void RegisterSearch();
  void ItemFound(int n);
  void FindSteps(Sequence& s, int n);
  void Win();

  bool get_diary_ = false;
  std::optional<CharacterDialog> karen2_;
  ChapterHandOver end_;
  std::optional<ZoomSearch> search_;
};

}  // namespace game
