#pragma once
// The sheriff's yard, chapter 3's third location, with its four zooms: the house door
// zz_lvl3housedoor (a letter, the bell and owl figurine that open the small door, a wooden part
// and the barn key behind it), the treehouse zz_treehouse (a letter, the wooden parts' place, the
// box and the casket), the barn zz_barn (a hearth tile, a wooden part, the barn door and the
// motorcycle) and the swing zz_swing (a wooden part, the pin and the tire). Oliver takes the
// whiskey bottle in the room view and opens the way into the house. The motorcycle made ready
// in the barn runs the set-off: a video and the switch to Luther's yard, played again on entry
// until Luther's yard has been reached.
//
// rm_atsheriffhouse.cpp: registration and lifecycle; atsheriffhouse_closeups.cpp: the zooms'
// pick-ups and gates, the house door, the treehouse and the whiskey bottle; swing_barn.cpp: the
// swing, the barn, the pruners (also at the graveyard's precipice) and the set-off;
// atsheriffhouse_oliver.cpp: the first entry, Oliver's dialog, the flavour clicks and the sky;
// treehouse.cpp: the nine items placed in the treehouse.
#include <optional>
#include <string>
#include <vector>

#include "game/kit/chapter_sounds.hpp"
#include "game/kit/character_dialog.hpp"
#include "game/kit/piece_drag.hpp"
#include "game/kit/room_module.hpp"
#include "game/kit/zoom_search.hpp"

namespace game {

class RmAtsheriffhouse : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level3/rm_atsheriffhouse/mod_atsheriffhouse";
  static constexpr const char* kName = "rm_atsheriffhouse";
  static constexpr const char* kAmbience = "assets/levels/level3/audio/env/aud_rm_atsheriffhouse_env";
  static constexpr const char* kHouseDoor = "zz_lvl3housedoor";
  static constexpr const char* kTreehouse = "zz_treehouse";
  static constexpr const char* kBarn = "zz_barn";
  static constexpr const char* kSwing = "zz_swing";
  static constexpr const char* kHouseDoorGate = "gzz_atsheriffhouse_lvl3housedoor";
  static constexpr const char* kTreehouseGate = "gzz_atsheriffhouse_treehouse";
  static constexpr const char* kBarnGate = "gzz_atsheriffhouse_barn";
  static constexpr const char* kSwingGate = "gzz_atsheriffhouse_swing";
  static constexpr const char* kInsideExit = "grm_atsheriffhouse_insidehouse";
  static constexpr const char* kLutherExit = "grm_atsheriffhouse_atluthershouse";
  static constexpr const char* kLutherYard = "rm_atluthershouse";
  // The graveyard's precipice, the pruners' second place.
  static constexpr const char* kGraveyard = "rm_graveyard";
  static constexpr const char* kPrecipice = "zz_precipice";
  static constexpr const char* kPrecipiceGate = "gzz_graveyard_precipice";
  static constexpr const char* kSetoffVideo = "assets/levels/level3/rm_atsheriffhouse/vid_setoff";
  static constexpr const char* kSetoffMusic = "assets/levels/level3/audio/mus/aud_vid_setoff_mus";
  static constexpr const char* kScareMusic = "assets/levels/common/audio/aud_scare_1_mus";
  static constexpr double kScareSeconds = 67;
  static constexpr double kFade = 0.3;
  static constexpr int kMorph = 16;
  static constexpr ChapterSounds kSounds{3};
  static std::string Sfx(std::string_view name) { return kSounds.Sfx(name); }
  // The three barn uses that make the motorcycle ready, in the order their places open.
  static constexpr const char* kBarnUses[] = {"use_pliers", "use_functioningpump", "use_tire"};

  explicit RmAtsheriffhouse(Runtime& rt);


  // Oliver's dialog and the treehouse's items.
  static constexpr const char* kDialog = "obj_atsheriffhouse_dialog_oliver1";
  static constexpr const char* kDialogEvent = "opn_atsheriffhousedlg";
  static constexpr const char* kTreehouseWin = "win_treehouse";
  static constexpr int kFirstTask = 25;
  static constexpr int kDialogTask = 26;
  static constexpr int kTreehouseItems = 9;
  const CharacterDialog* oliver1() const { return oliver1_ ? &*oliver1_ : nullptr; }
  // The treehouse's flags, one per item (empty without a record).
  std::vector<int> treehouse_flags() { return treehouse_ ? treehouse_->flags(1) : std::vector<int>(); }

 protected:
  void Register() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;

 private:
  // The zooms' pick-ups and gates, the house door, the treehouse, the room view
  // (atsheriffhouse_closeups.cpp).
  void RegisterPickUps();
  void RegisterCloseups();
  void RegisterHouseDoor();
  void RegisterTreehouse();
  void RegisterWhiskey();
  void HouseDoorOpenLook();
  void LowerMapTask();
  // A pick-up as the module calls it itself (the pin, the tire, the hearth tile).
  void TakeNow(const std::string& event);

  // The swing, the barn and the set-off (swing_barn.cpp).
  void RegisterSwing();
  void RegisterBarn();
  void BarnUse(const std::string& event);
  void MotorcycleReadyLook();
  bool SetOffDue();
  void SetOff(const std::string& event);
  void ResumeSetOff();
  void LeaveForLuther();

  // The first entry, Oliver's dialog, the flavour clicks and the sky (atsheriffhouse_oliver.cpp).
  void RegisterOliver();
  void RegisterFlavour();
  void TouchHouse();
  void FirstVisit();
  bool DialogDue();
  void StartDialog();
  void SetClouds();
  void SetWind();
  std::optional<CharacterDialog> oliver1_;
  bool sky_started_ = false;

  // The treehouse's items (treehouse.cpp).
  void RegisterTreehouseItems();
  void StartDrag(int n);
  void UseItem(int n);
  void PlaceItem(Sequence& s, int n);
  void DrawPlaced(int n);
  void PlacedLook(int n);
  void OpenHouses();
  void OpenHouse(int h);
  void PointTreehouseHint(int n);
  void TreehouseWon();
  std::optional<PieceDrag> treehouse_drag_;
  std::optional<ZoomSearch> treehouse_;
};

}  // namespace game
