#pragma once
// The hall inside the mansion. One use place in the hall (the spear on the picture) and one
// pick-up (picture 1); the rest lies in four zooms: the hole in the floor (stone, peg and rope
// open the way into the basement), the study door (the family crest), the altar (two symbols open
// a double door, the candles start the sixteen-candle puzzle whose win opens a secret
// compartment) and the stand (two boxes). The hall owns every drop of the cobblestone in the
// chapter, the last one on the bridge ending the bonus chapter.
//
// rm_insidemansion.cpp: registration, the zooms' events and gates, the lifecycle, first entry;
// insidemansion_closeups.cpp: pick-ups, uses, the hole's and the altar door's looks, touches;
// candle_altar.cpp: the candle puzzle's rules and its scene steps;
// cobblestone.cpp: the one drop of the cobblestone and its places;
// ending.cpp: the end of the bonus chapter on the bridge.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.hpp"
#include "game/kit/chapter_end.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/kit/closeup_puzzle.hpp"
#include "game/kit/room_module.hpp"

namespace game {

// The altar's candles: sixteen in four groups of four, 1 while a candle burns. The puzzle is won
// when the burning counts of the groups meet four pair sums.
struct CandleAltar {
  static constexpr int kCandles = 16;
  static constexpr int kGroups = 4;
  using Board = std::array<int, kCandles>;  // candle 1 first
  using Counts = std::array<int, kGroups>;  // group 1 first

  static Counts CountsOf(const Board& b);
  // The first pair sum that fails (1 to 4), 0 when all hold.
  static int FirstFailingSum(const Counts& c);
  static bool Wins(const Board& b) { return FirstFailingSum(CountsOf(b)) == 0; }
  // The candle the hint points at (1 to 16) on a board that does not win.
  static int HintCandle(const Board& b);
  // The board a saved value holds: sixteen entries, each 0 or 1; nullopt otherwise.
  static std::optional<Board> Read(const engine::Json& value);
  static engine::Json Start();
};

class RmInsidemansion : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level4/rm_insidemansion/mod_insidemansion";
  static constexpr const char* kName = "rm_insidemansion";
  static constexpr const char* kHole = "zz_holeinfloor";
  static constexpr const char* kStudyDoor = "zz_studydoor";
  static constexpr const char* kAltar = "zz_lvl4altar";
  static constexpr const char* kStand = "zz_lvl4stand";
  static constexpr const char* kHoleGate = "gzz_insidemansion_holeinfloor";
  static constexpr const char* kStudyDoorGate = "gzz_insidemansion_studydoor";
  static constexpr const char* kAltarGate = "gzz_insidemansion_lvl4altar";
  static constexpr const char* kStandGate = "gzz_insidemansion_lvl4stand";
  static constexpr const char* kBasement = "mg_basement";
  static constexpr const char* kBasementGate = "gmg_insidemansion_basement";
  static constexpr const char* kStudyExit = "grm_insidemansion_study";
  static constexpr const char* kGhost = "anm_insidemansion_ghost";
  static constexpr const char* kPeg = "anm_holeinfloor_peg";
  static constexpr const char* kAltarWin = "win_lvl4altar";
  static constexpr const char* kCandles = "obj_lvl4altar_candles";
  static constexpr const char* kSecretDoor = "anm_lvl4altar_secretdoor";
  static constexpr const char* kAmbience = "assets/levels/level4/audio/env/aud_rm_insidemansion_env";
  static constexpr const char* kBridge = "rm_lvl4bridge";
  static constexpr const char* kBridgePlace = "obj_lvl4bridge_use_cobblestone3";
  static constexpr const char* kPlanks = "inv_complex_woodenplanks";
  static constexpr const char* kPlanksPlace = "obj_complex_woodenplanks_use_cobblestone2";
  static constexpr const char* kOutro = "assets/levels/level4/rm_lvl4bridge/vid_lvl4outro";
  static constexpr const char* kOutroMusic = "assets/levels/level4/audio/mus/aud_vid_lvl4outro_mus";
  static constexpr const char* kOutroVoice = "assets/levels/level4/audio/voc/aud_vid_lvl4outro_voc";
  static constexpr int kMorph = 26;
  static constexpr int kTask = 46;
  static constexpr double kFlare = 1.2;  // the win's flare before the secret door opens
  static constexpr ChapterSounds kSounds{4};
  static std::string Sfx(std::string_view name) { return kSounds.Sfx(name); }

  static std::string Candle(int i) { return "spr_lvl4altar_candle_" + std::to_string(i); }
  static std::string Flame(int i) { return "anm_lvl4altar_candle_" + std::to_string(i) + "_light"; }

  explicit RmInsidemansion(Runtime& rt);


  // The altar's candles as saved; the start board when the record is missing or damaged.
  CandleAltar::Board Altar();

  // The layout's calls on the altar.
  void FocusCandle(int num, int inout);
  void ClickCandle(int num);

  // The end of the bonus chapter: the last drop on the bridge (an entry of the bridge after a
  // load resumes it through the bridge's own end).
  void EndChapter();

 protected:
  void Register() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;

 private:
  // insidemansion_closeups.cpp
  void RegisterPickUps();
  void RegisterUses();
  void RegisterHole();
  void RegisterAltarDoor();
  void RegisterTouches();
  void HoleLook();
  void HoleUse(const std::string& event);
  void AltarDoorLook();
  void SymbolUse(const std::string& event, const std::string& func);

  // candle_altar.cpp
  void RegisterAltar();
  void DrawScene();
  void CheckWin();
  void AltarWonLook();
  bool SetCandle(int num, int value);

  // cobblestone.cpp
  void RegisterCobblestone();
  bool OnBridgePlace();
  bool OnPlanksPlace();
  void PlanksUse();

  StoryEnd& End();

  std::unique_ptr<PuzzleState> altar_;
  std::shared_ptr<StoryEnd> end_;
};

}  // namespace game
