#pragma once
// The grounds before the mansion, a room of the bonus chapter: the ghost at the first entry, the
// mansion door zz_mansiondoor (the card on it, the unusual key into the door lock), the fountain
// zz_fountain (the cauldron, the tile lifted with the spatula, the gem and the seal part under it,
// the valve that opens the way into the fountain scene), the fire pit zz_firepit (the ground
// cleared, the fire lit from papers and flint, the family crest cast) and the bench zz_bench (a
// free-frame zoom: the suitcase, its box, the stash and the mermaid). Every zoom gate closes once
// every event inside its zoom is done.
//
// rm_outsidemansion.cpp: registration, lifecycle, the first entry and the flavour texts;
// outsidemansion_closeups.cpp: the door and the fountain; firepit.cpp: the fire pit and the
// flint's two places; bench.cpp: the bench.
#include <string>
#include <vector>

#include "game/kit/chapter_sounds.hpp"
#include "game/kit/room_module.hpp"

namespace game {

class RmOutsidemansion : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level4/rm_outsidemansion/mod_outsidemansion";
  static constexpr const char* kName = "rm_outsidemansion";
  static constexpr const char* kAmbience = "assets/levels/level4/audio/env/aud_rm_outsidemansion_env";
  static constexpr const char* kFirstEntry = "opn_outsidemansion";
  static constexpr const char* kDoor = "zz_mansiondoor";
  static constexpr const char* kFountain = "zz_fountain";
  static constexpr const char* kFirepit = "zz_firepit";
  static constexpr const char* kBench = "zz_bench";
  static constexpr const char* kDoorGate = "gzz_outsidemansion_mansiondoor";
  static constexpr const char* kFountainGate = "gzz_outsidemansion_fountain";
  static constexpr const char* kFirepitGate = "gzz_outsidemansion_firepit";
  static constexpr const char* kBenchGate = "gzz_outsidemansion_bench";
  static constexpr const char* kSceneGate = "gho_outsidemansion_insidefountain";
  static constexpr const char* kLockGate = "gmg_outsidemansion_lvl4ondoor";
  static constexpr const char* kMansionExit = "grm_outsidemansion_insidemansion";
  static constexpr const char* kBridgeExit = "grm_outsidemansion_lvl4bridge";
  static constexpr const char* kScene = "ho_insidefountain";
  static constexpr const char* kDoorLock = "mg_lvl4ondoor";
  static constexpr const char* kGhost = "anm_outsidemansion_ghost";
  static constexpr int kTask = 45;
  static constexpr int kMorph = 25;
  static constexpr ChapterSounds kSounds{4};
  static std::string Sfx(std::string_view name) { return kSounds.Sfx(name); }

  explicit RmOutsidemansion(Runtime& rt);


 protected:
  void Register() override;
  void PreOpen() override;
  void Open() override;

 private:
  void RegisterTouches();
  // The frame an animation shows: an animation that "plays" runs on from there.
  double Here(const std::string& anim);
  // The door and the fountain (outsidemansion_closeups.cpp).
  void RegisterDoor();
  void RegisterFountain();
  // The fire pit and the flint (firepit.cpp).
  void RegisterFirepit();
  // The bench (bench.cpp).
  void RegisterBench();
};

}  // namespace game
