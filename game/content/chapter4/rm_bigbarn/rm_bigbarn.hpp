#pragma once
// The big barn, a room of the bonus chapter: Greg, tied up, hands over the child gun in his first
// dialog, which opens the three zooms: the stable zz_stable (the stall door, the horse fed, clamped
// and roped, the rope cast over the beams and tied off in the room view, the firecracker that
// scares the horse), the second floor zz_secondfloor (the radio's two parts in either order, its
// ghost voice, the winch lift and five pick-ups, the batteries last) and the water barrel
// zz_lvl4barrel (the motorcycle dropped in, the cork pulled, two pick-ups). The horse's run frees
// Greg, whose second dialog hands over the local map.
//
// rm_bigbarn.cpp: registration, lifecycle, the first entry and the flavour clicks;
// bigbarn_closeups.cpp: the three zooms' pick-ups, uses, clicks and gates;
// greg_dialogs.cpp: the first click, Greg's two dialogs, their hand-overs and the release.
#include <optional>
#include <string>
#include <vector>

#include "game/kit/chapter_sounds.hpp"
#include "game/kit/character_dialog.hpp"
#include "game/kit/room_module.hpp"

namespace game {

class RmBigbarn : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level4/rm_bigbarn/mod_bigbarn";
  static constexpr const char* kName = "rm_bigbarn";
  static constexpr const char* kAmbience = "assets/levels/level4/audio/env/aud_rm_bigbarn_env";
  static constexpr const char* kStable = "zz_stable";
  static constexpr const char* kSecondFloor = "zz_secondfloor";
  static constexpr const char* kBarrel = "zz_lvl4barrel";
  static constexpr const char* kStableGate = "gzz_bigbarn_stable";
  static constexpr const char* kSecondFloorGate = "gzz_bigbarn_secondfloor";
  static constexpr const char* kBarrelGate = "gzz_bigbarn_lvl4barrel";
  static constexpr const char* kExit = "grm_bigbarn_onfarm";
  static constexpr const char* kDialog1 = "obj_bigbarn_dialog_greg1";
  static constexpr const char* kDialog2 = "obj_bigbarn_dialog_greg2";
  static constexpr const char* kFirstClick = "clk_bigbarnfirst";
  static constexpr const char* kReleaseEvent = "opn_bigbarndlg";
  static constexpr int kFirstTask = 41;
  static constexpr int kMapTask = 42;
  static constexpr int kMorph = 22;
  static constexpr ChapterSounds kSounds{4};
  static std::string Sfx(std::string_view name) { return kSounds.Sfx(name); }

  explicit RmBigbarn(Runtime& rt);


  const CharacterDialog* greg1() const { return greg1_ ? &*greg1_ : nullptr; }
  const CharacterDialog* greg2() const { return greg2_ ? &*greg2_ : nullptr; }
  // The lip-sync video of the dialog phrase on screen; "" when none plays.
  std::string dlg_lipsync() const;

 protected:
  void Register() override;
  void PreOpen() override;
  void Open() override;
  void Close() override;

 private:
  // The zooms (bigbarn_closeups.cpp).
  void RegisterPickUps();
  void RegisterStable();
  void RegisterSecondFloor();
  void RegisterBarrel();
  void RegisterCloseups();
  void EarlyFirecracker();
  void OfferBatteries();

  // The flavour clicks (rm_bigbarn.cpp).
  void RegisterFlavour();
  void TouchRadio();
  void FirstVisit();

  // Greg (greg_dialogs.cpp).
  void RegisterGreg();
  void FirstClick();
  void Greg1EndLook();
  void Greg2EndLook();
  bool ReleaseDue();
  void Release();
  // The dialog lock while Greg holds an item out: set on entry, lifted on leaving.
  bool HandOverPending();
  std::optional<CharacterDialog> greg1_;
  std::optional<CharacterDialog> greg2_;
};

}  // namespace game
