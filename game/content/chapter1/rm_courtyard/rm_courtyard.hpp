#pragma once
// The courtyard: the granny with her two dialogs and gifts (the cheese figurine, the town map),
// the bicycle zoom zz_bicycle (horn, camera, note and purse), the shop-door zoom zz_shopdoor
// (the coin and the ring that opens the decoration shop) and the flowerbed zoom zz_flowerbed
// (the figurines' installation, the eyes, the battery, the bowl freeing the rope and the tile).
// The module also serves every drop of the screwdriver, here and in the investigation room.
//
// rm_courtyard.cpp: registration, lifecycle and the granny; courtyard_bicycle.cpp: the bicycle
// and the screwdriver; courtyard_closeups.cpp: the shop door and the flowerbed.
#include <optional>
#include <string>

#include "game/kit/character_dialog.hpp"
#include "game/kit/photo_note.hpp"
#include "game/kit/room_module.hpp"

namespace game {

class RmCourtyard : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level1/rm_courtyard/mod_courtyard";
  static constexpr const char* kName = "rm_courtyard";
  static constexpr const char* kAmbience = "assets/levels/level1/audio/env/aud_rm_courtyard_env";
  static constexpr const char* kBells = "assets/levels/common/audio/aud_bells_mus";
  static constexpr double kBellsTime = 57;
  static constexpr double kGiftFade = 0.5;
  static constexpr const char* kNote = "obj_bicycle_note_1";
  static constexpr const char* kNoteBack = "spr_bicycle_note_1_2";
  static constexpr const char* kPhoto = "spr_bicycle_lightstruckphoto";
  static constexpr const char* kBicycleGate = "gzz_courtyard_bicycle";
  static constexpr const char* kShopdoorGate = "gzz_courtyard_shopdoor";
  static constexpr const char* kFlowerbedGate = "gzz_courtyard_flowerbed";
  static constexpr const char* kShopGate = "gho_courtyard_decorationshop";

  explicit RmCourtyard(Runtime& rt);

  // True while the back of the bicycle's note is shown.
  bool scroll_is_open() const { return note_.turned(); }
  // The lip-sync video the running granny dialog shows ("" when none).
  std::string dlg_lipsync() const;

 protected:
  void Register() override;
  void PreOpen() override;
  void Open() override;
  void Close() override;

 private:
  // The granny (rm_courtyard.cpp).
  void RegisterGranny();
  void FirstClick();
  void FirstOffer();
  void SecondOffer();
  void GiveCat();
  void DialogEnd(int n, bool skipped);
  // Which gift the granny holds out now: 1 the figurine, 2 the map, 0 none.
  int OfferPending();
  void SetCurrentDialog(const std::string& layout);

  // The bicycle and the screwdriver (courtyard_bicycle.cpp).
  void RegisterBicycle();
  void RegisterScrewdriver();
  void BicyclePreClose();
  void BicycleClose();
  void UseScrewdriver1();
  void UseScrewdriver2();
  void UseScrewdriver3();
  void UseBattery();
  void UseCover();
  void UseHalo();
  void UseMedallion();
  void CameraWorking();
  void PurseOpen();
  void OpenNote();
  void TurnNote();
  void TakePhoto();
  void TouchCamera(int n);

  // The shop door and the flowerbed (courtyard_closeups.cpp).
  void RegisterShopdoor();
  void RegisterFlowerbed();
  void UseFigurine(bool mouse);
  void InstallationOpen();
  void UseBowl();

  static constexpr const char* kIdle = "func_idle";
  // Shared scene steps: an effect made active and visible; an object moved under another.
  void Sparkle(const std::string& gfx, bool on = true);
  void MoveUnder(const std::string& object, const std::string& parent);

  PhotoNote note_;
  std::optional<CharacterDialog> granny1_;
  std::optional<CharacterDialog> granny2_;
};

}  // namespace game
