#pragma once
// The living room of the house. A parrot flies in at the first entry; the medium waits there and
// the first click starts her dialog, at whose end she holds out the ingredient list. Four zooms
// open after that dialog: the chest of drawers, the parrot's cage (feeding the parrot opens the
// way to the kitchen), the spirit table and the coat stand. Back from the kitchen with the brew,
// the curtains close; the spirit table's four stones are the ritual, whose win calls up the
// spirit for a dialog, the villain's video and the switch to the kitchen.
//
// rm_livingroom.cpp: registration, lifecycle, the first entry, the two dialogs, the curtains;
// livingroom_closeups.cpp: the four zooms; livingroom_stones.cpp: the spirit table's stones.
#include <optional>
#include <string>

#include "game/kit/chapter_sounds.hpp"
#include "game/kit/character_dialog.hpp"
#include "game/kit/closeup_puzzle.hpp"
#include "game/kit/cycle_puzzle.hpp"
#include "game/kit/room_module.hpp"

namespace game {

class RmLivingroom : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level2/rm_livingroom/mod_livingroom";
  static constexpr const char* kName = "rm_livingroom";
  static constexpr const char* kYard = "rm_nearhouse";
  static constexpr const char* kKitchen = "rm_kitchen";
  static constexpr const char* kAmbience = "assets/levels/level2/audio/env/aud_rm_livingroom_env";
  static constexpr const char* kMedium = "obj_livingroom_dialog_medium2";
  static constexpr const char* kTroy = "obj_livingroom_dialog_troy";
  static constexpr const char* kDrawersZoom = "zz_chestofdrawers";
  static constexpr const char* kDrawersGate = "gzz_livingroom_chestofdrawers";
  static constexpr const char* kCageZoom = "zz_cage";
  static constexpr const char* kCageGate = "gzz_livingroom_cage";
  static constexpr const char* kTableZoom = "zz_spirittable";
  static constexpr const char* kTableGate = "gzz_livingroom_spirittable";
  static constexpr const char* kCoatZoom = "zz_coatstand";
  static constexpr const char* kCoatGate = "gzz_livingroom_coatstand";
  static constexpr const char* kKitchenExit = "grm_livingroom_kitchen";
  static constexpr const char* kDark = "obj_livingroom_dark";
  static constexpr const char* kStones = "obj_spirittable_minigame";
  static constexpr const char* kVillainVideo = "assets/levels/level2/rm_livingroom/vid_skarrow";
  static constexpr int kMorph = 12;
  static constexpr double kScareTime = 67;
  static constexpr double kStoneFade = 0.3;
  static constexpr ChapterSounds kSounds{2};
  static std::string Sfx(std::string_view name) { return kSounds.Sfx(name); }

  explicit RmLivingroom(Runtime& rt);

  // The spirit table's stones: four, three looks each, from {1, 1, 1, 1} to {2, 2, 1, 1}.
  static CycleRules StoneRules();
  static std::string Stone(int stone, int look);

  std::string dlg_lipsync() const;
  // The stones as saved; the start board for a record that is missing or damaged.
  Looks StoneBoard();

 protected:
  void Register() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void Close() override;

 private:
  // rm_livingroom.cpp
  void RegisterRoomEvents();
  void RegisterDialogs();
  void FirstVisit();
  void FirstClick();
  void MediumHoldsTheList();
  void Curtains();
  void TouchParrot();
  void SpiritAppears();
  void VillainVideo();
  // livingroom_closeups.cpp
  void RegisterDrawers();
  void RegisterCage();
  void RegisterTable();
  void RegisterCoatStand();
  void RegisterCloseups();
  void MusicBoxPart(const std::string& event, const std::string& func, const std::string& other);
  void MusicBoxOpen();
  void FeedParrot();
  void ParrotFlies();
  void RitualCheck();
  void TouchPocket(int num);
  // livingroom_stones.cpp
  void RegisterStones();
  void DrawStones();
  void ClickStone(int num);
  void CheckWin();

  std::optional<CharacterDialog> medium_;
  std::optional<CharacterDialog> troy_;
  std::optional<PuzzleState> stones_;
  CycleBoard board_{StoneRules()};
};

}  // namespace game
