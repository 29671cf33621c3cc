#pragma once
// The graveyard, chapter 3's second room, with its four zooms: the big tree zz_bigtree, the
// precipice zz_precipice, Troy's grave zz_troysgrave and the altar zz_altar. The items lying in
// the zooms are taken here; each zoom's gate closes once nothing is left to do inside it.
//
// rm_graveyard.cpp: registration and lifecycle; graveyard_closeups.cpp: the zooms and their
// pick-ups; graveyard_uses.cpp: the items used in the zooms, the lighter's three uses (the
// graveyard owns every drop of it), the lantern and the flare gun.
#include <string>
#include <vector>

#include "game/levels/chapter/chapter_sounds.hpp"
#include "game/levels/chapter/room_module.hpp"

namespace game {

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
  static constexpr int kMorph = 15;
  static constexpr ChapterSounds kSounds{3};

  explicit RmGraveyard(Runtime& rt);

  // Every event that lies inside each zoom: its gate closes once all are done.
  static const std::vector<std::string>& ZoomEvents(const std::string& zoom);

  // The pruners' cut at the precipice, for the sheriff's yard's drop of the pruners once it has
  // found them on kPrunersPlace in the open precipice: the steps, the lock, the sound and the
  // branches' animation; the event is marked at its end.
  static constexpr const char* kPrunersPlace = "obj_precipice_use_pruners2";
  void CutPrecipiceBranches();

 protected:
  void Register() override;
  void PreOpen() override;

 private:
  // The zooms (graveyard_closeups.cpp).
  void RegisterZooms();
  void RegisterPickUps();
  void RegisterGateCloses();
  void LowerMapTask();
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
