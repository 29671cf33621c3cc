#pragma once
// The credits room `rm_credits`: 106 lines scroll upward for 120 s while the character plays four
// sketches in turn and the stand's effect plays every few seconds. The skip button, the end of
// the scroll and the phone's back key leave through Exit: back to the main menu (a fresh menu
// level without the intro), or in a chapter whose play goes on back to the room the credits were
// opened from. Every level loads it: the menu level with its rooms, each chapter at its start.
#include <array>
#include <string>

#include "game/core/module_names.hpp"
#include "game/core/runtime.hpp"
#include "game/services/menu_rooms.hpp"

namespace game {

class RmCredits : public GameModule {
 public:
  static constexpr const char* kPath = menu_rooms::kCreditsPath;
  static constexpr const char* kName = module_name::kRmCredits;

  // Scene objects of the layout.
  static constexpr const char* kTexts = "obj_credits_crop_texts";
  static constexpr const char* kLogo = "anm_credits_logo_flower";
  static constexpr const char* kLogoQe = "spr_credits_logo_flower_qe";
  static constexpr const char* kCharacter = "anm_credits_character";
  static constexpr const char* kStandFx = "anm_credits_p_standfx";
  static constexpr const char* kDoorClosed = "spr_credits_standdoor_closed";
  static constexpr const char* kDoorOpen = "spr_credits_standdoor_open";
  static constexpr const char* kHook = "spr_credits_hook";
  static constexpr const char* kPicsTimer = "tmr_credits_aud_timer_pics";
  static constexpr const char* kFxTimer = "tmr_credits_timer_fx";
  static constexpr const char* kSkip = "obj_int_credits_skip";
  static constexpr const char* kSkipFocus = "spr_int_credits_skip_focus";

  static constexpr const char* kAmbience = "assets/levels/menu/rm_credits/audio/aud_rm_credits_env";
  static constexpr const char* kSketchSound = "assets/levels/menu/rm_credits/audio/aud_rm_credits_rick_anim_";
  static constexpr const char* kMainTheme = "assets/levels/menu/rm_menu/audio/aud_main_theme_mus";
  static constexpr const char* kFont = "assets/fonts/robotomedium";

  // The sketches and the stand effects.
  static constexpr double kPicsFirstTime = 7;   // from Open to the first sketch
  static constexpr double kPicsChangeTime = 6;  // from the end of a sketch to the next
  static constexpr int kPicsCount = 4;
  static constexpr std::array<const char*, kPicsCount> kAnimNames = {"func_sitting", "func_sleeping", "func_standing",
                                                                     "func_cleaning"};
  // Effect 1 plays the second function of the layout and effect 2 the first.
  static constexpr std::array<const char*, 2> kFxNames = {"func_stand_fx_2", "func_stand_fx_1"};
  static constexpr double kFxFirstTime = 2;
  static constexpr double kFxChangeTime = 8;
  static constexpr int kDoorSketch = 3;  // the sketch that opens the stand's door

  // The lines and the scroll.
  static constexpr int kLineCount = 106;
  static constexpr double kLineX = 504;
  static constexpr double kLineStep = 36;
  static constexpr double kHeadingGap = 36;   // the extra gap before a heading
  static constexpr double kMakerLogoGap = 210;  // the extra gap before the line under the maker's logo
  static constexpr int kMakerLogoLine = 46;
  static constexpr int kFontSize = 22;
  static constexpr double kTextsStartY = 710;
  static constexpr double kTextsEndY = -5490;
  static constexpr double kScrollTime = 120;
  static constexpr double kLogoStartY = 344;

  // The place of line i (1 to 106) inside the container.
  static double LineY(int line);

  explicit RmCredits(Runtime& rt);
  void Init() override;
  // Under the black screen of the switch: ambience, an open close-up closed, the interface
  // hidden without input, the lines laid out and the scroll and the logo started.
  void PreOpen();
  // After the fade-in: the main theme unless it plays already, and both chains started.
  void Open();
  // At the black point of the switch out: the scroll, the logo and both chains stopped and put
  // back, so that nothing of this visit runs on.
  void Close();
  // Leaves the credits, once per visit: the skip button, the end of the scroll and the back key
  // may all ask for it while the switch out runs.
  void Exit();
  // Hover of a room button `obj_<x>`: its glow `spr_<x>_focus`.
  void MouseEnter(const std::string& sender);
  void MouseLeave(const std::string& sender);
  void SkipMouseEnterAnim();
  void SkipMouseLeaveAnim();
  // The skip button at the right edge of the drawn width.
  void WideScreenUpdate();

 private:
  void ShowScetch(int n);
  void ShowStandFx(int k);
  void RunTimer(const char* timer, double seconds, void (RmCredits::*step)(int), int arg);
  void StopFrames(const char* object);
  void FadeGlow(const std::string& sender, bool enter, const char* operation);

  bool leaving_ = false;  // Exit has run in this visit
};

}  // namespace game
