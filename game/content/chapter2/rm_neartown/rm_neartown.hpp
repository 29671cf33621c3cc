#pragma once
// The road near the town, chapter 2's start room. Its first entry gives the starting items, the
// opening text and global task 11; the ruins beside the road hold the chapter's first scene. The
// first return from the won scene plays the villain's attack and turns the room into a fight:
// the extinguisher puts the fire out and raises fog, the gas mask takes the hero through the fog,
// the gun leads into the shooting game. Once that is won the car stands open: the diary in it
// plays the hero's line, and the drive-away video leads on to the square before the archive.
#include <string>

#include "game/kit/chapter_sounds.hpp"
#include "game/kit/room_module.hpp"

namespace game {

class RmNeartown : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level2/rm_neartown/mod_neartown";
  static constexpr const char* kName = "rm_neartown";
  static constexpr const char* kNextRoom = "rm_neararchive";
  static constexpr const char* kShot = "mg_shot";
  static constexpr const char* kAmbience = "assets/levels/level2/audio/env/aud_rm_neartown_env";
  static constexpr const char* kFireAmbience = "assets/levels/level2/audio/env/aud_rm_neartown_fire_env";
  static constexpr const char* kFogAmbience = "assets/levels/level2/audio/env/aud_rm_neartown_fog_env";
  static constexpr const char* kFirstMusic = "assets/levels/common/audio/aud_first_appear_1_mus";
  static constexpr const char* kFightMusic = "assets/levels/common/audio/aud_fight_1_mus";
  static constexpr const char* kAttackVideo = "assets/levels/level2/rm_neartown/vid_skarrowattack";
  static constexpr const char* kAttackMusic = "assets/levels/level2/audio/mus/aud_vid_skarrowattack_mus";
  static constexpr const char* kDriveVideo = "assets/levels/level2/rm_neartown/vid_drivenaway";
  static constexpr const char* kDriveMusic = "assets/levels/level2/audio/mus/aud_vid_drivenaway_mus";
  static constexpr const char* kRickVoice = "assets/levels/level2/audio/voc/aud_2lvl_rick_1_voc";
  static constexpr const char* kCon = "obj_neartown_con";
  static constexpr const char* kShotGate = "gmg_neartown_shot";
  static constexpr const char* kCar = "obj_neartown_incar";
  static constexpr const char* kDiary = "obj_neartown_clk_lookatdiary";
  static constexpr const char* kDiaryMap = "anm_neartown_in_car_map";
  static constexpr const char* kDiaryTimer = "tmr_neartown_in_car_timer";
  // The first-appearance music hands back to the background music after this many seconds.
  static constexpr double kFirstMusicTime = 19;
  static constexpr double kDiaryPause = 4.5;
  // The foreground group before and after the gas mask.
  static constexpr double kConScale = 0.8067;
  static constexpr double kConX = -180;
  static constexpr double kConY = -70;
  static constexpr double kConMove = 0.7;
  static constexpr ChapterSounds kSounds{2};
  static std::string Sfx(std::string_view name) { return kSounds.Sfx(name); }

  explicit RmNeartown(Runtime& rt);

  // True once the room has started the fight music in this run of the chapter; the shooting
  // game starts it itself only while this is false.
  bool mus_play() const { return mus_play_; }

 protected:
  void Register() override;
  void PreOpen() override;
  void Open() override;

 private:
  void RegisterFight();
  // The first return from the won ruins: the attack video, then the fight.
  void Attack();
  void FightMusic();
  void Extinguish(Sequence& s);
  void PutOnGasMask(Sequence& s);
  void LookAtDiary();
  void CloseDiary();
  // The drive-away video and the switch to the square.
  void DriveAway();

  bool mus_play_ = false;
};

}  // namespace game
