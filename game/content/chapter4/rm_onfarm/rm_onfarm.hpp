#pragma once
// The farm yard, the bonus chapter's start room. Its first entry is the chapter's opening (the
// intro video, the interface hidden and shown again, global task 40). Four zooms: the gazebo
// (the flowerpot, the broken pot, the gnome's place), the house door (the farm key, the hand saw,
// the way to the dining room), the mailbox (the flag, the box, the ship figurine) and the barn
// door (Greg's line on its first opening, three amulet places, the way to the big barn). The
// local map from the big barn, used on the yard, leads to the town ruins.
//
// rm_onfarm.cpp: registration, pick-ups, drops, lifecycle; onfarm_closeups.cpp: the zooms'
// hooks, the broken pot and the touches; onfarm_intro.cpp: the chapter's opening;
// onfarm_farmkey.cpp: the farm key and its video; onfarm_amulets.cpp: the barn door's amulets;
// onfarm_localmap.cpp: the local map's video and the switch to the town ruins.
#include <string>
#include <vector>

#include "game/kit/chapter_sounds.hpp"
#include "game/kit/room_module.hpp"

namespace game {

class RmOnfarm : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level4/rm_onfarm/mod_onfarm";
  static constexpr const char* kName = "rm_onfarm";
  static constexpr const char* kBeginEvent = "beg_level4";
  static constexpr int kFirstGlobalTask = 40;
  static constexpr const char* kGazebo = "zz_gazebo";
  static constexpr const char* kHouseDoor = "zz_lvl4housedoor";
  static constexpr const char* kMailbox = "zz_mailbox";
  static constexpr const char* kBarnDoor = "zz_barndoor";
  static constexpr const char* kGazeboGate = "gzz_onfarm_gazebo";
  static constexpr const char* kHouseDoorGate = "gzz_onfarm_lvl4housedoor";
  static constexpr const char* kMailboxGate = "gzz_onfarm_mailbox";
  static constexpr const char* kBarnDoorGate = "gzz_onfarm_barndoor";
  static constexpr const char* kAmbience = "assets/levels/level4/audio/env/aud_rm_onfarm_env";
  static constexpr const char* kIntroVideo = "assets/levels/level4/rm_onfarm/vid_lvl4intro";
  static constexpr const char* kIntroMusic = "assets/levels/level4/audio/mus/aud_vid_lvl4intro_mus";
  static constexpr const char* kIntroVoice = "assets/levels/level4/audio/voc/aud_vid_lvl4intro_voc";
  static constexpr const char* kLewisVideo = "assets/levels/level4/rm_onfarm/vid_obsessedlewis";
  static constexpr const char* kLewisMusic = "assets/levels/level4/audio/mus/aud_vid_obsessedlewis_mus";
  static constexpr const char* kGoneVideo = "assets/levels/level4/rm_onfarm/vid_lvl4gone";
  static constexpr const char* kGoneMusic = "assets/levels/level4/audio/mus/aud_vid_lvl4gone_mus";
  static constexpr const char* kScareMusic = "assets/levels/common/audio/aud_scare_2_mus";
  static constexpr double kScareSeconds = 61;
  static constexpr const char* kGregVoice = "assets/levels/level4/audio/voc/aud_4lvl_greg_1_voc";
  static constexpr const char* kGregTimer = "tmr_barndoor_timer";
  static constexpr double kGregSeconds = 4.7;
  static constexpr const char* kShadow = "anm_onfarm_shadow";
  static constexpr const char* kCloudsTimer = "tmr_onfarm_timer_clouds";
  static constexpr const char* kClouds = "anm_onfarm_clouds_2";
  static constexpr double kCloudsSeconds = 30;
  static constexpr const char* kAmuletAnim = "anm_barndoo_amulet_use";
  static constexpr const char* kTownRuins = "rm_townruins";
  static constexpr int kMorph = 20;
  static constexpr ChapterSounds kSounds{4};
  static std::string Sfx(std::string_view name) { return kSounds.Sfx(name); }

  explicit RmOnfarm(Runtime& rt);

  // The three barn-door amulets, each with its item.
  static const std::vector<std::string>& Amulets();

 protected:
  void Register() override;
  void PreOpen() override;
  void Open() override;

 private:
  // The yard (rm_onfarm.cpp).
  void RegisterPickUps();
  void RegisterUses();
  void RegisterBegin();
  void ShowExit(const std::string& exit);
  void BringOut(const std::string& get, const std::string& sprite, const std::string& sparkle);

  // The zooms' hooks, the broken pot and the touches (onfarm_closeups.cpp).
  void RegisterCloseups();
  void RegisterTouches();
  void BarnDoorFirstOpening();
  void BrokenPot(int n);
  void TouchHouseDoor(int n);

  // The chapter's opening (onfarm_intro.cpp).
  void OpeningPreOpen();
  void opn_onfarm();
  void Widgets(bool show, bool fade);
  void SetClouds();

  // The farm key and the obsessed-Lewis video (onfarm_farmkey.cpp).
  void UseFarmKey();
  // The barn door's amulets (onfarm_amulets.cpp).
  void RegisterAmulets();
  void UseAmulet(const std::string& event);
  void AmuletLook(const std::string& event);
  bool OthersDone(const std::string& event);
  // The local map (onfarm_localmap.cpp).
  void UseLocalMap();

  bool anim_progress_ = false;
};

}  // namespace game
