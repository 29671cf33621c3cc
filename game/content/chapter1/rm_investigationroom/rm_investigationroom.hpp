#pragma once
// The investigation room behind the police station: dark until the light switch is mended and
// switched on (gloves, screwdriver, tape), then the old fax (key card, button, the file that
// yields the stash scheme), the boxes with evidence (opener; the police badge opens the box with
// brooch and hatchet), the vacuum cleaner assembled from plug, screwdriver and button and dragged
// onto the boxes (investigation_cleaner.cpp), and the investigation board with tile 4, the
// sheriff's notebook and the red thread that lead into the case files, whose medallion brings
// the player back for the video of being caught (investigation_board.cpp).
#include <string>

#include "game/kit/room_module.hpp"
#include "game/content/chapter1/level1_sounds.hpp"

namespace game {

class RmInvestigationroom : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level1/rm_investigationroom/mod_investigationroom";
  static constexpr const char* kName = "rm_investigationroom";
  static constexpr const char* kAmbience = "assets/levels/level1/audio/env/aud_rm_investigationroom_env";
  static constexpr const char* kSparksAmbience = "assets/levels/level1/audio/env/aud_zz_switch_env";
  static constexpr const char* kMysteryMusic = "assets/levels/common/audio/aud_arp_mystery_mus";
  static constexpr double kMysteryMusicBack = 70;
  static constexpr const char* kCaughtVideo = "assets/levels/level1/rm_investigationroom/vid_getcaught";
  static constexpr const char* kCaughtMusic = "assets/levels/level1/audio/mus/aud_vid_getcaught_mus";
  static constexpr const char* kCaughtVoice = "assets/levels/level1/audio/voc/aud_vid_getcaught_voc";
  static constexpr const char* kScareMusic = "assets/levels/common/audio/aud_scare_2_mus";
  static constexpr double kScareMusicBack = 61;
  static constexpr const char* kOutside = "rm_nearpolicedepartment";
  static constexpr int kMorph = 6;

  static constexpr const char* kSwitchGate = "gzz_investigationroom_switch";
  static constexpr const char* kBoardGate = "gzz_investigationroom_investigationboard";
  static constexpr const char* kCleanerGate = "gzz_investigationroom_vaccuumcleaner";
  static constexpr const char* kFaxGate = "gzz_investigationroom_oldfax";
  static constexpr const char* kBoxesGate = "gzz_investigationroom_boxeswithevidence";
  static constexpr const char* kCasefilesGate = "gmg_investigationroom_casefiles";
  static constexpr const char* kDark = "obj_investigationroom_dark";
  static constexpr const char* kBoxesArea = "obj_investigationroom_boxes_bbt";
  static constexpr const char* kCleaner = "obj_investigationroom_cleaner_take";
  static constexpr const char* kCleanerDrag = "spr_investigationroom_cleaner_drag";

  static constexpr double kCrossFade = 0.3;
  static constexpr double kSparksFade = 0.7;
  static constexpr double kDarkFade = 0.5;

  explicit RmInvestigationroom(Runtime& rt);

  // Sounds named by their file alone.
  static std::string Sfx(std::string_view name) { return level1::Sfx(name); }

 protected:
  void Register() override;
  void PreOpen() override;
  void Open() override;

 private:
  // The room, the switch, the fax and the boxes (rm_investigationroom.cpp).
  void RegisterSwitch();
  void RegisterFax();
  void RegisterBoxes();
  void CoverOff();
  void LightOn();
  void UseGloves();
  void UseTape();
  void ClickSwitch();
  void LightComesOn();
  void CaughtVideo();

  // The vacuum cleaner (investigation_cleaner.cpp).
  void RegisterCleaner();
  void PlugFitted();
  void DropPart(const std::string& event, int thread_arg);
  void RedThread(int number);
  void ButtonAction();
  void PlugAction();
  void PartsFitted();
  void IntoSocket();
  void SwitchOn();
  void StartDragCleaner();
  void ReleaseCleaner();
  void TouchCable(int number);

  // The investigation board (investigation_board.cpp).
  void RegisterBoard();
  void CasefilesState();
  void Pin(const std::string& event, const std::string& other);
};

}  // namespace game
