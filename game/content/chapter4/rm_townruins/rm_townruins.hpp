#pragma once
// The town ruins, the bonus chapter's fourth room, with its three zooms: the tree zz_lvl4tree (the
// locket, the loaded gun's two shots that bring the bag down and open the belongings scene), the
// destroyed building zz_destroyedbuilding (the screwdriver, the antenna, the boards chopped with
// the axe and the box opened by two wooden figurines) and the golem zz_golem (the ammo and the
// console that moves the golem aside and opens the way to the bridge).
//
// rm_townruins.cpp: registration and lifecycle, the first entry; townruins_closeups.cpp: the
// zooms' pick-ups, uses, shots and flavour clicks; golem_console.cpp: the golem's console.
#include <optional>
#include <string>
#include <vector>

#include "game/kit/chapter_sounds.hpp"
#include "game/kit/room_module.hpp"
#include "game/kit/sequence_lock.hpp"

namespace game {

class RmTownruins : public RoomModule {
 public:
  // The tree's looping decorations, and a finished animation's resting frame (shows its last).
  static constexpr const char* kTreeLoops[] = {"anm_townruins_lvl4tree_scarf", "anm_townruins_lvl4tree_garland",
                                               "anm_townruins_lvl4tree_tie"};
  static constexpr double kRest = 400;

  static constexpr const char* kPath = "assets/levels/level4/rm_townruins/mod_townruins";
  static constexpr const char* kName = "rm_townruins";
  static constexpr const char* kAmbience = "assets/levels/level4/audio/env/aud_rm_townruins_env";
  static constexpr const char* kVideo = "assets/levels/level4/rm_townruins/vid_obsessedlewis2";
  static constexpr const char* kVideoMusic = "assets/levels/level4/audio/mus/aud_vid_obsessedlewis2_mus";
  static constexpr const char* kScareMusic = "assets/levels/common/audio/aud_scare_1_mus";
  static constexpr double kScareMusicBack = 67;  // seconds until the background music returns
  static constexpr const char* kTree = "zz_lvl4tree";
  static constexpr const char* kBuilding = "zz_destroyedbuilding";
  static constexpr const char* kGolem = "zz_golem";
  static constexpr const char* kTreeGate = "gzz_townruins_lvl4tree";
  static constexpr const char* kBuildingGate = "gzz_townruins_destroyedbuilding";
  static constexpr const char* kGolemGate = "gzz_townruins_golem";
  static constexpr const char* kBelongingsGate = "gho_townruins_belongings";
  static constexpr const char* kBridgeExit = "grm_townruins_lvl4bridge";
  static constexpr const char* kBigbarn = "rm_bigbarn";
  static constexpr int kGlobalTask = 43;
  static constexpr int kConsoleTask = 44;
  static constexpr int kMorph = 23;
  static constexpr ChapterSounds kSounds{4};
  static std::string Sfx(std::string_view name) { return kSounds.Sfx(name); }

  // The golem's console: three presses, a wrong one starts over.
  static constexpr const char* kConsoleWin = "win_golem";
  static constexpr int kCode[] = {1, 2, 2};
  static constexpr const char* kPanel = "obj_golem_minigame";
  static constexpr const char* kScreen = "obj_golem_minigame_screen";
  static constexpr const char* kFigure = "anm_golem_console_golem";
  static constexpr const char* kConsole = "anm_golem_console";
  static constexpr const char* kGolemFigure = "anm_golem_golem";
  static constexpr double kFlash = 0.15;   // a button's flash, each half
  static constexpr double kFocusFade = 0.15;
  static constexpr double kPanelFade = 0.3;
  static std::string Button(int n) { return "spr_golem_minigame_button_" + std::to_string(n); }
  static std::string Focus(int k) { return "spr_golem_minigame_btn_" + std::to_string(k) + "_focus"; }
  // The small golem's move at a step (1 to 3).
  static const char* FigureFunc(int step);

  explicit RmTownruins(Runtime& rt);


  // The console's step as saved: the press due next (1 to 3), 4 once all three were right.
  int ConsoleStep();
  // The console's button press (1 to 3).
  void ClickButton(int num);

 protected:
  void Register() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;

 private:
  // The first entry (rm_townruins.cpp).
  void RegisterOpening();
  void PlayOpening();
  void RestartTreeLoops();
  // The zooms (townruins_closeups.cpp).
  void RegisterPickUps();
  void RegisterTree();
  void RegisterBuilding();
  void RegisterGolemUse();
  void RegisterTouches();
  void RegisterCloseups();
  void LowerMapTask();
  void PlaceFigurine(const std::string& event, const std::string& other, const std::string& func);
  void BoxLook();
  // The golem's console (golem_console.cpp).
  void RegisterConsole();
  void ConsolePreOpen();
  void ConsoleOpen();
  bool ConsolePlayable();
  void DrawConsole();
  void PressLook(Sequence& s, const SequencePress& p);
  void ConsoleWin();

  std::optional<SequenceLock> console_;
};

}  // namespace game
