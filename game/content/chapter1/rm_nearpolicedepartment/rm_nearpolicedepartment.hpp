#pragma once
// The square outside the police station: the sheriff's dialog and the villain's first appearance
// on the first click, the kidnapping scene on the first entry after the police knife is taken,
// the rope with hook that opens the station, and three zooms: the police car zz_policecar (the
// umbrella, the second spinner, the drawer handle, the car keys and the car start that opens the
// way to the bridge), the boom barrier zz_boombarrier (the hook, the key card) and the flagstaff
// zz_flagstaff (the tape, the knife that cuts the flag loose, the flag).
#include <optional>
#include <string>

#include "game/kit/character_dialog.hpp"
#include "game/kit/room_module.hpp"

namespace game {

class RmNearpolicedepartment : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level1/rm_nearpolicedepartment/mod_nearpolicedepartment";
  static constexpr const char* kName = "rm_nearpolicedepartment";
  static constexpr const char* kAmbience = "assets/levels/level1/audio/env/aud_rm_nearpolicedepartment_env";
  static constexpr const char* kCarAmbience = "assets/levels/level1/audio/env/aud_rm_nearpolicedepartment_car_env";
  static constexpr const char* kBells = "assets/levels/common/audio/aud_bells_mus";
  static constexpr double kBellsTime = 57;
  static constexpr const char* kAppearMusic = "assets/levels/common/audio/aud_first_appear_1_mus";
  static constexpr double kAppearTime = 19;
  static constexpr const char* kScareMusic = "assets/levels/common/audio/aud_scare_1_mus";
  static constexpr double kScareTime = 67;
  static constexpr double kZoomTime = 0.6;
  static constexpr double kZoomScale = 1.5;
  static constexpr const char* kCarGate = "gzz_nearpolicedepartment_policecar";
  static constexpr const char* kBarrierGate = "gzz_nearpolicedepartment_boombarrier";
  static constexpr const char* kFlagstaffGate = "gzz_nearpolicedepartment_flagstaff";
  static constexpr const char* kStationGate = "grm_nearpolicedepartment_policedepartment";
  static constexpr const char* kBridgeGate = "grm_nearpolicedepartment_bridge";

  explicit RmNearpolicedepartment(Runtime& rt);

  // The sheriff's lip-sync video playing now ("" while Rick speaks and outside the dialog).
  std::string dlg_lipsync() const;

 protected:
  void Register() override;
  void PreOpen() override;
  void Open() override;

 private:
  void RegisterRoom();
  void RegisterCar();
  void RegisterBarrier();
  void RegisterFlagstaff();
  void RegisterSheriff();

  void FirstClick();
  void DialogEnd(bool skipped);
  // The villain's first appearance: the zoom in with his animation, then the zoom out.
  void Appearance(Sequence& s);
  void KidnappingSetUp();
  void Kidnapping();
  void CarOpen();
  void StartCar();
  void TakeFlag();
  void CutFlag();
  void Light(const std::string& highlight);
  void RoomZoom(Sequence& s, double from_scale, double to_scale, double x0, double y0, double x1, double y1,
                int ease);

  std::optional<CharacterDialog> sheriff1_;
};

}  // namespace game
