#pragma once
// The intro room `rm_intro`. Until the intro is built, its logo sequence is one still that a press
// ends, on to the main menu; on phones it first asks for the personal-data consent.
#include "game/shared/runtime.hpp"

namespace game {

class RmIntro : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_intro/mod_intro";
  static constexpr const char* kConsentBack = "spr_dialog_gdpr_back";
  static constexpr const char* kConsentWindow = "wnd_dialog_gdpr";
  static constexpr const char* kLogo = "obj_intro_logo";
  static constexpr double kUnattendedStill = 1;  // seconds the still stands in a test-bot run

  explicit RmIntro(Runtime& rt);
  void Open();
  // Shows the consent dialog's backdrop and its window.
  void gdprShow();
  // After the consent: on Android the pause overlay goes, then the logo sequence starts.
  void gdprAcceptNextStep();
  // The still takes presses; a press ends the intro.
  void LogoSequence();
  void IntroLogoHide();
};

}  // namespace game
