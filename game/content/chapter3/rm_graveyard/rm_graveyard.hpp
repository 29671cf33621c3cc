#pragma once
// The graveyard, chapter 3's second room, with its four zooms: the big tree zz_bigtree, the
// precipice zz_precipice, Troy's grave zz_troysgrave and the altar zz_altar. The items lying in
// the zooms are taken here; each zoom's gate closes once nothing is left to do inside it.
//
// rm_graveyard.cpp: registration and lifecycle; graveyard_closeups.cpp: the zooms and their
// pick-ups; graveyard_uses.cpp: the items used in the zooms, the lighter's three uses (the
// graveyard owns every drop of it), the lantern and the flare gun; bigtree.cpp: the big tree's
// doll swap; graveyard_rescue.cpp: the first entry, the rescue from the grave, the sheriff's and
// Karen's dialog, the flavour clicks and the wind.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/kit/chapter_sounds.hpp"
#include "game/kit/character_dialog.hpp"
#include "game/kit/room_module.hpp"

namespace game {

class Bigtree;

class RmGraveyard : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level3/rm_graveyard/mod_graveyard";
  static constexpr const char* kName = "rm_graveyard";
  static constexpr const char* kAmbience = "assets/levels/level3/audio/env/aud_rm_graveyard_env";
  static constexpr const char* kBigtree = "zz_bigtree";
  static constexpr const char* kPrecipice = "zz_precipice";
  static constexpr const char* kTroysgrave = "zz_troysgrave";
  static constexpr const char* kAltar = "zz_altar";
  static constexpr const char* kBigtreeGate = "gzz_graveyard_bigtree";
  static constexpr const char* kPrecipiceGate = "gzz_graveyard_precipice";
  static constexpr const char* kTroysgraveGate = "gzz_graveyard_troysgrave";
  static constexpr const char* kAltarGate = "gzz_graveyard_altar";
  // The dialog whose running mark refuses every drop between the hand grab and the flare gun.
  static constexpr const char* kDialog = "obj_graveyard_dialog_sheriffandkaren1";
  // The one click object of the coffin's planks, rebound to the next plank after each push.
  static constexpr const char* kPlanks = "obj_graveyard_clk_breakingplanks";
  static constexpr const char* kHandGrab = "obj_graveyard_clk_handgrab";
  // Held out by the sheriff at the dialog's end: shown and clickable for its take.
  static constexpr const char* kFlareGun = "spr_graveyard_flaregun";
  static constexpr const char* kWindTimer = "tmr_graveyard_timer_wind";
  static constexpr const char* kWind = "anm_graveyard_p_wind";
  // Whole seconds between two gusts, both ends included.
  static constexpr int kWindMin = 4;
  static constexpr int kWindMax = 8;
  static constexpr int kGlobalTask = 23;
  static constexpr int kMorph = 15;
  static constexpr ChapterSounds kSounds{3};
  static std::string Sfx(std::string_view name) { return kSounds.Sfx(name); }

  explicit RmGraveyard(Runtime& rt);


  bool anim_progress() const { return anim_progress_; }
  bool karen_flag() const { return karen_flag_; }
  // The lip-sync video of the dialog's phrase on screen; "" when none plays.
  std::string dlg_lipsync() const { return sheriffandkaren1_ ? sheriffandkaren1_->lipsync() : std::string(); }
  // The pruners' place at the precipice: their drop is the sheriff's yard's, the cut's steps ours.
  static constexpr const char* kPrunersPlace = "obj_precipice_use_pruners2";

 protected:
  void Register() override;
  void PreOpen() override;
  void Load() override;
  void Open() override;

 private:
  // The zooms (graveyard_closeups.cpp).
  void RegisterZooms();
  void RegisterPickUps();
  void RegisterCloseups();
  void LowerMapTask();

  // The big tree's doll swap (bigtree.cpp).
  friend class Bigtree;
  void RegisterBigtree();
  std::shared_ptr<Bigtree> bigtree_;
  // The rescue (graveyard_rescue.cpp).
  void RegisterRescue();
  void RegisterTouches();
  void OpenGraveyard();
  void PreOpenRescue();
  void BreakPlank(int num);
  void BoardOut(int num);
  void HandGrab();
  void KarenCries();
  void KarenStands();
  void TouchMushroom(int num);
  void SetWind();

  bool anim_progress_ = false;
  bool karen_flag_ = false;
  std::optional<CharacterDialog> sheriffandkaren1_;
  // The items used in the zooms and in the room (graveyard_uses.cpp).
  void RegisterUses();
  void RegisterTreeUses();
  void RegisterPrecipiceUses();
  void RegisterGraveUses();
  void RegisterAltarUses();
  void RegisterLighter();
  void RegisterLantern();
  void RegisterFlareGun();
  void LightTheGrave();
  void LightTheLantern();
  void FireTheBarrel();
  void RefuseTheBarrel();
  void ShootTheVillain();
  void TakeFlareGun();
  void Melt(Sequence& s);
  void AltarOpening(Sequence& s);
  void PodiumTest(Sequence& s, const std::string& self);
  void SeatSkull(Sequence& s);
};

}  // namespace game
