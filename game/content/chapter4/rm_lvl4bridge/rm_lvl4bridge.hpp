#pragma once
// The bridge, a room of the bonus chapter: three zooms and two ghost scenes. The tree monster
// (zz_monster) holds the sapphire eye and gives way to the bottle bomb, which opens the way to
// the mansion; the debris (zz_debris) holds the golem that takes the stone heart, the casket
// with its two slots (the flower and the gem), four pick-ups and the rocks the pickaxe clears,
// which opens the way to Luther's house; the old car (zz_oldcar) holds the door, the skeleton's
// two eye sockets, the card box with its eight-word search and five pick-ups. Elijah's ghost
// speaks on the first click of the way to Luther's house and after the pocket watch, which
// shows the last cobblestone's place; the cobblestone's drop is the mansion hall's.
//
// rm_lvl4bridge.cpp: registration, lifecycle, the first entry, the ending's resume, the ghost;
// lvl4bridge_closeups.cpp: the zooms' pick-ups, uses, the car door, touches and gates;
// oldcar.cpp: the eight-word search in the card box.
#include <optional>
#include <string>
#include <vector>

#include "game/kit/chapter_end.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/kit/character_dialog.hpp"
#include "game/kit/room_module.hpp"
#include "game/kit/zoom_search.hpp"

namespace game {

class RmLvl4bridge : public RoomModule {
 public:
  static constexpr const char* kBox = "anm_oldcar_skeletonbox";  // the old car's box

  static constexpr const char* kPath = "assets/levels/level4/rm_lvl4bridge/mod_lvl4bridge";
  static constexpr const char* kName = "rm_lvl4bridge";
  static constexpr const char* kAmbience = "assets/levels/level4/audio/env/aud_rm_lvl4bridge_env";
  static constexpr const char* kMonster = "zz_monster";
  static constexpr const char* kDebris = "zz_debris";
  static constexpr const char* kOldcar = "zz_oldcar";
  static constexpr const char* kMonsterGate = "gzz_lvl4bridge_monster";
  static constexpr const char* kDebrisGate = "gzz_lvl4bridge_debris";
  static constexpr const char* kOldcarGate = "gzz_lvl4bridge_oldcar";
  static constexpr const char* kToMansion = "grm_lvl4bridge_outsidemansion";
  static constexpr const char* kToLuther = "grm_lvl4bridge_outsideluthershouse";
  static constexpr const char* kSearchPanel = "obj_oldcar_miniho_interface";
  static constexpr int kSearchItems = 8;
  static constexpr double kPanelIn = -110;
  static constexpr double kPanelOut = 0;
  static constexpr double kPanelSlide = 0.6;
  static constexpr double kFindTime = 1.2;
  static constexpr int kMorph = 24;
  static constexpr int kWatchTask = 50;
  static constexpr ChapterSounds kSounds{4};
  static std::string Sfx(std::string_view name) { return kSounds.Sfx(name); }

  explicit RmLvl4bridge(Runtime& rt);


  ZoomSearch* oldcar() { return oldcar_ ? &*oldcar_ : nullptr; }
  const CharacterDialog* ghost2() const { return ghost2_ ? &*ghost2_ : nullptr; }
  const CharacterDialog* ghost3() const { return ghost3_ ? &*ghost3_ : nullptr; }
  // The lip-sync video of the dialog phrase on screen; "" when none plays.
  std::string dlg_lipsync() const;

 protected:
  void Register() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;

 private:
  // The zooms (lvl4bridge_closeups.cpp).
  void RegisterPickUps();
  void RegisterUses();
  void RegisterCarDoor();
  void RegisterTouches();
  void CasketLook();
  void SkeletonLook();

  // The search (oldcar.cpp).
  void RegisterOldcar();
  void ItemFound(int n);
  void DrawOldcar();
  void FindSteps(Sequence& s, int n);
  void OldcarWon();
  void OldcarWinLook();

  // The ghost and the end (rm_lvl4bridge.cpp).
  void RegisterGhost();
  void RegisterEnd();
  void GhostRun();
  void WatchUsed();
  void LutherGate();

  std::optional<ZoomSearch> oldcar_;
  std::optional<CharacterDialog> ghost2_;
  std::optional<CharacterDialog> ghost3_;
  std::optional<StoryEnd> end_;
};

}  // namespace game
