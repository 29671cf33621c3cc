#pragma once
// The bridge, chapter 3's start room: the town's intro and the chapter's beginning, Karen's
// dialog that ends with the lighter held out, the treachery video on the way to the graveyard,
// and the seal's use that leads into the vision of the past. Birds fly over now and then.
#include <optional>
#include <string>

#include "game/kit/character_dialog.hpp"
#include "game/kit/room_module.hpp"

namespace game {

class RmLvl3bridge : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level3/rm_lvl3bridge/mod_lvl3bridge";
  static constexpr const char* kName = "rm_lvl3bridge";
  static constexpr const char* kGraveyard = "rm_graveyard";
  static constexpr const char* kVision = "mg_inthepast";
  static constexpr const char* kAmbience = "assets/levels/level3/audio/env/aud_rm_lvl3bridge_env";
  static constexpr const char* kTownVideo = "assets/levels/level3/rm_lvl3bridge/vid_town";
  static constexpr const char* kTreacheryVideo = "assets/levels/level3/rm_lvl3bridge/vid_treachery";
  static constexpr const char* kTimeVideo = "assets/levels/level3/rm_lvl3bridge/vid_time";
  static constexpr const char* kTimeMusic = "assets/levels/level3/audio/mus/aud_vid_time_mus";
  static constexpr const char* kBirdTimer = "tmr_lvl3bridge_birds_timer";
  static constexpr const char* kBirds = "anm_lvl3bridge_birds";
  static constexpr const char* kWay = "grm_lvl3bridge_graveyard";
  static constexpr const char* kSealPlace = "obj_lvl3bridge_use_lvl3sealofpast";
  static constexpr const char* kDialog = "obj_lvl3bridge_dialog_karen3";
  // Whole seconds between two flights of the birds, both ends included.
  static constexpr int kBirdMin = 8;
  static constexpr int kBirdMax = 16;
  static constexpr int kMorph = 14;
  static constexpr double kWidgetFade = 0.6;

  explicit RmLvl3bridge(Runtime& rt);

  bool birds_state() const { return birds_state_; }
  // The lip-sync video of the dialog's phrase on screen; "" when none plays.
  std::string dlg_lipsync() const { return karen3_ ? karen3_->lipsync() : std::string(); }

 protected:
  void Register() override;
  void PreOpen() override;
  void Open() override;

 private:
  void FirstClick();
  void SecondClick();
  void UseSeal();
  void TimeVideo(bool after_use);
  void Widgets(bool show);
  void StartBirds();
  void BirdLoop();

  bool birds_state_ = false;
  std::optional<CharacterDialog> karen3_;
};

}  // namespace game
