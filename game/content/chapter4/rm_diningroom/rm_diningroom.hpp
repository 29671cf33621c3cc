#pragma once
// The dining room in the farm's house. Its first entry raises the ghost and sends the player
// into the battle; until the battle is won every entry shows the room black and goes back into
// it. Then three zooms: the armchair (the badge on the bag starts a small search; the open bag
// holds the broken figurine, the console and the banana; two lockets open its box), the floor
// lamp (dome light, banana, bulb, tape, switch) and the shelves (the casket, two motorcycles and
// the cell whose sliding-block puzzle lives in shelves.cpp).
//
// rm_diningroom.cpp: registration, entries, the battle's re-entry, the lifecycle;
// diningroom_closeups.cpp: pick-ups, uses, touches and the zooms' gates;
// armchair.cpp: the armchair's search and the console, banana and lockets.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/kit/chapter_sounds.hpp"
#include "game/kit/room_module.hpp"
#include "game/kit/zoom_search.hpp"

namespace game {

class Shelves;

class RmDiningroom : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level4/rm_diningroom/mod_diningroom";
  static constexpr const char* kName = "rm_diningroom";
  static constexpr const char* kFarm = "rm_onfarm";
  static constexpr const char* kBattle = "mg_battle";
  static constexpr const char* kArmchair = "zz_armchair";
  static constexpr const char* kFloorlamp = "zz_floorlamp";
  static constexpr const char* kShelves = "zz_shelves";
  static constexpr const char* kArmchairGate = "gzz_diningroom_armchair";
  static constexpr const char* kFloorlampGate = "gzz_diningroom_floorlamp";
  static constexpr const char* kShelvesGate = "gzz_diningroom_shelves";
  static constexpr const char* kBattleGate = "gmg_diningroom_battle";
  static constexpr const char* kGhost = "anm_diningroom_ghost";
  static constexpr const char* kGhostPicture = "obj_diningroom_ghost";
  static constexpr const char* kTimer = "tmr_diningroom_timer";
  static constexpr const char* kAmbience = "assets/levels/level4/audio/env/aud_rm_diningroom_env";
  static constexpr double kReentry = 0.1;  // the black room's wait before the battle again
  static constexpr int kMorph = 21;
  static constexpr ChapterSounds kSounds{4};
  static std::string Sfx(std::string_view name) { return kSounds.Sfx(name); }

  // The armchair's search: six items, their belts' start and finish positions.
  static constexpr int kItems = 6;
  static constexpr const char* kPanel = "obj_armchair_miniho_interface";
  static constexpr const char* kCounter = "txt_armchair_miniho_task";
  static constexpr const char* kCounterText = "tsk_armchair_task_1";
  static constexpr const char* kBag = "anm_armchair_bag";
  static constexpr double kPanelIn = 0;
  static constexpr double kPanelOut = 120;
  static constexpr double kFindFade = 0.3;
  static constexpr double kBeltMove = 0.3;
  static constexpr double kWinFade = 0.6;
  struct Belt {
    double x0, y0, x1, y1;
  };
  static constexpr Belt kBelts[kItems] = {{-179, -20, -179, -45}, {-118, 21, -115, -2}, {-32, 39, -32, 13},
                                          {48, 40, 48, 14},       {100, 15, 99, -14},   {176, -29, 177, -53}};
  static std::string Item(int i) { return "spr_armchair_miniho_item_" + std::to_string(i); }
  static std::string BeltOf(int i) { return "spr_armchair_miniho_belt_" + std::to_string(i); }

  explicit RmDiningroom(Runtime& rt);

  ZoomSearch* armchair() { return armchair_ ? &*armchair_ : nullptr; }

  // The layout's calls.
  void ItemFound(int num);
  void GetGameconsole(int locket);
  void GetBanana();

 protected:
  void Register() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;

 private:
  // rm_diningroom.cpp
  void RegisterEntries();
  void GhostRises();
  void BackIntoBattle();

  // diningroom_closeups.cpp
  void RegisterPickUps();
  void RegisterFloorlamp();
  void RegisterShelves();
  // shelves.cpp: the cell's sliding blocks, which use the room's zoom table and hover.
  friend class Shelves;
  void RegisterShelvesPuzzle();
  void RegisterTouches();
  void SwitchReady();
  void MotorcycleUse(const std::string& event, const std::string& other, const std::string& anim);

  // armchair.cpp
  void RegisterArmchair();
  void RegisterBagContent();
  void RegisterLockets();
  void BadgeUse();
  void ArmchairFind(Sequence& s, int n);
  void ArmchairWon();
  void ArmchairWinLook();
  void BagTake(const std::string& event, int locket);
  void LocketDrop(const std::string& event, int locket);
  void LocketAction(const std::string& event);
  static const char* OtherLocket(const std::string& event);

  std::optional<ZoomSearch> armchair_;
  std::shared_ptr<Shelves> shelves_;
};

}  // namespace game
