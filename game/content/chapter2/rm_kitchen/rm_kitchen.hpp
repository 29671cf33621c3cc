#pragma once
// The kitchen of the house, chapter 2's last room. Three zooms: the cupboard zz_kitchencupboard
// (the nesting-doll set and the hint piece go in, in either order, and lead into the dolls
// mini-game; the cooking pot), the stove zz_stove (matches, flame, pot with water, cut herbs and
// ladle make the herbal brew; the anchovy amulet) and the kitchen table zz_kitchentable (the
// hint piece; the herbs ground in the mortar in a fixed order). After the spirit's dialog in the
// living room the medium speaks here, the padlock brings her last dialog and the seal of the
// past, whose take plays the outro and hands over to chapter 3.
//
// rm_kitchen.cpp: registration, lifecycle, the cupboard and the flavour clicks of the room;
// kitchen_stove.cpp: the stove; kitchen_herbs.cpp: the herb order in the mortar;
// kitchen_end.cpp: the medium's last dialog, the seal and the hand-over.
#include <optional>
#include <string>
#include <vector>

#include "game/kit/chapter_end.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/kit/character_dialog.hpp"
#include "game/kit/closeup_puzzle.hpp"
#include "game/kit/piece_drag.hpp"
#include "game/kit/room_module.hpp"

namespace game {

class RmKitchen : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level2/rm_kitchen/mod_kitchen";
  static constexpr const char* kName = "rm_kitchen";
  static constexpr const char* kAmbience = "assets/levels/level2/audio/env/aud_rm_kitchen_env";
  static constexpr const char* kDoorAmbience = "assets/levels/level2/audio/env/aud_rm_livingroom_door_env";
  static constexpr const char* kBoilAmbience = "assets/levels/level2/audio/env/aud_zz_stove_env";
  static constexpr const char* kMediumVoice = "assets/levels/level2/audio/voc/aud_2lvl_olivia_6_voc";
  static constexpr const char* kVoiceTimer = "tmr_kitchen_timer";
  static constexpr double kVoiceTime = 2;
  static constexpr const char* kCupboardGate = "gzz_kitchen_kitchencupboard";
  static constexpr const char* kStoveGate = "gzz_kitchen_stove";
  static constexpr const char* kTableGate = "gzz_kitchen_kitchentable";
  static constexpr const char* kDollsGate = "gmg_kitchen_dolls";
  static constexpr const char* kDolls = "mg_dolls";
  static constexpr const char* kCupboard = "zz_kitchencupboard";
  static constexpr const char* kStove = "zz_stove";
  static constexpr const char* kTable = "zz_kitchentable";
  static constexpr int kMorph = 13;
  static constexpr ChapterSounds kSounds{2};
  static std::string Sfx(std::string_view name) { return kSounds.Sfx(name); }

  // The herbs: the right order, and the cursor's rectangle at a drop as offsets from the zoom's
  // end point (borders excluded).
  static constexpr int kRightOrder[3] = {2, 3, 1};
  static constexpr double kEndX = 512, kEndY = 350;
  static constexpr double kRectLeft = -242, kRectRight = -30, kRectTop = -196, kRectBottom = -105;
  static constexpr const char* kHerbsWin = "win_kitchentable";
  static std::string Herb(int n) { return "spr_kitchentable_herbs_" + std::to_string(n); }
  static std::string HerbHolder(int n) { return "obj_kitchentable_herbs_" + std::to_string(n); }

  // The end of the chapter.
  static constexpr const char* kDialog = "obj_kitchen_dialog_medium3";
  static constexpr const char* kOutroVideo = "assets/levels/level2/rm_kitchen/vid_lvl2outro";
  static constexpr const char* kOutroMusic = "assets/levels/level2/audio/mus/aud_vid_lvl2outro_mus";
  static constexpr const char* kOutroVoice = "assets/levels/level2/audio/voc/aud_vid_lvl2outro_voc";
  static constexpr const char* kNextLevel = "level3";
  static constexpr int kNextLevelParam = 2;
  static constexpr const char* kNextRoom = "rm_lvl3bridge";
  static constexpr double kWidgetFade = 0.6;

  explicit RmKitchen(Runtime& rt);

  // The herbs accepted so far, in order (always a beginning of the right order).
  std::vector<int> used_herbs();
  // True for a stored used list: whole numbers 1 to 3, a beginning of the right order.
  static bool ValidHerbs(const engine::Json& used);
  const ChapterHandOver& hand_over() const { return end_; }

 protected:
  void Register() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;

 private:
  // The cupboard (rm_kitchen.cpp).
  void RegisterCupboard();
  void RegisterRoom();
  // The doors' part of a sequence: opened, marked and fired.
  void OpenDoors(Sequence& s);
  // A cupboard item's drop on its place (the doll set or the hint piece).
  void PutIn(bool dolls);
  void CupboardFull();
  void TouchBox(int n);
  // A flavour click's text, empty once the use it names is done.
  std::string TouchText(const std::string& text);
  void MediumVoice();

  // The stove (kitchen_stove.cpp).
  void RegisterStove();
  void LightFire();
  void UseCutherbs();
  void UseLadle();
  // The brewing after the second of herbs and ladle; `then` is the end of that action.
  void Brew(Sequence& s);
  void BrewLook();
  bool BrewReady();
  bool Boiling();
  void TouchVentil(int n);
  void TouchPot(int n);

  // The herbs (kitchen_herbs.cpp).
  void RegisterHerbs();
  void StartDrag(int n);
  void StopDrag(int n);
  void HerbHit(int n);
  void CheckWin();
  void DrawScene();
  bool HerbsPlayable();

  // The end of the chapter (kitchen_end.cpp).
  void RegisterEnd();
  void UsePadlock();
  void HandOver(Sequence& s);
  void AfterDialog();
  void TakeSeal();
  void WidgetsOut();

  std::optional<CharacterDialog> medium3_;
  std::optional<PieceDrag> herbs_;
  std::optional<PuzzleState> herb_state_;
  ChapterHandOver end_;
};

}  // namespace game
