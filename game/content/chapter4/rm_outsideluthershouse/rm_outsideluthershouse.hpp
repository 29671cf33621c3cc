#pragma once
// Outside Luther's house, a room of the bonus chapter: the fence zoom zz_fence (the wreath, a piece
// of coloured glass, the two dried heads that open the pole), the well zoom zz_well (the seashell,
// the planks prised loose by the crowbar, the spirits' hands, the ghost trap that starts the
// symbol-pair puzzle, the stash with the fireproof liquid) and, in the room itself, the improvised
// bridge and the unusual eyepiece that uncovers the way into the debris scene.
//
// rm_outsideluthershouse.cpp: registration, lifecycle, the first entry, the clouds and the room's uses;
// outsideluthershouse_closeups.cpp: the fence's and the well's pick-ups, uses and gates;
// well.cpp: the symbol-pair puzzle; first_entry.cpp: the first entry.
#include <optional>
#include <string>
#include <vector>

#include "game/kit/chapter_sounds.hpp"
#include "game/kit/room_module.hpp"
#include "game/kit/zoom_search.hpp"

namespace game {

class RmOutsideluthershouse : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level4/rm_outsideluthershouse/mod_outsideluthershouse";
  static constexpr const char* kName = "rm_outsideluthershouse";
  static constexpr const char* kAmbience = "assets/levels/level4/audio/env/aud_rm_outsideluthershouse_env";
  static constexpr const char* kFence = "zz_fence";
  static constexpr const char* kWell = "zz_well";
  static constexpr const char* kFenceGate = "gzz_outsideluthershouse_fence";
  static constexpr const char* kWellGate = "gzz_outsideluthershouse_well";
  static constexpr const char* kDebrisGate = "gho_outsideluthershouse_insidedebris";
  static constexpr const char* kWin = "win_well";
  static constexpr const char* kCounter = "txt_well_miniho_task";
  static constexpr const char* kCounterText = "tsk_well_miniho_task";
  static constexpr const char* kPanel = "obj_well_miniho_interface";
  static constexpr const char* kStash = "anm_well_stash";
  static constexpr const char* kClouds = "tmr_outsideluthershouse_timer_clouds";
  static constexpr int kPairs = 5;
  static constexpr int kSymbols = 10;
  static constexpr int kOpenTask = 48;
  static constexpr int kBridgeTask = 49;
  static constexpr int kMorph = 28;
  static constexpr double kPanelIn = -140;
  static constexpr double kPanelOut = 0;
  static constexpr double kCloudsSeconds = 30;
  static constexpr ChapterSounds kSounds{4};
  static std::string Sfx(std::string_view name) { return kSounds.Sfx(name); }

  explicit RmOutsideluthershouse(Runtime& rt);

  // The symbol pairs by index (from 1): (1, 8), (2, 6), (3, 9), (4, 7), (5, 10).
  static int PairFirst(int pair);
  static int PairSecond(int pair);
  // The pair that holds symbol n, the first in index order; 0 for none.
  static int FindPairNumber(int n);
  static std::string Symbol(int n) { return "spr_well_symbol_" + std::to_string(n); }
  static std::string Hand(int n) { return "anm_well_hand_" + std::to_string(n); }

  // The puzzle: the symbol waiting for its partner (0: none) and the pairs found.
  int chosen() const { return chosen_; }
  int CountFound();
  bool hands_started() const { return anim_progress2_; }
  bool clouds_started() const { return anim_progress_; }

 protected:
  void Register() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;

 private:
  // The zooms (outsideluthershouse_closeups.cpp).
  void RegisterPickUps();
  void RegisterFence();
  void RegisterWellUses();
  void FenceOpenLook();
  void HeadUse(int head);
  void GhostTrapUse();
  void TakePlanks();
  void TakeLiquid();
  void StartHands();

  // The room's own uses (rm_outsideluthershouse.cpp).
  void RegisterRoomUses();
  void EyepieceUse();

  // The puzzle (well.cpp).
  void InitWell();
  void ChooseSymbol(int num);
  void WrongPair(int old, int num);
  void PairFind(Sequence& s, int pair);
  void CheckHint();
  void WellWon();
  void WellWinLook();

  // The first entry and the clouds (first_entry.cpp).
  void FirstEntryAction();
  void SetClouds();

  std::optional<ZoomSearch> well_;
  int chosen_ = 0;
  int pending_old_ = 0;  // the first symbol of the pair being found
  int pending_new_ = 0;
  bool picking_ = false;        // a pick's animations under way
  bool planks_rising_ = false;  // the hands rising after the planks' take
  bool anim_progress_ = false;
  bool anim_progress2_ = false;
};

}  // namespace game
