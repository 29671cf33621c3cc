#pragma once
// The main menu room `rm_menu`: its buttons (play, options, profiles, credits, extras, the
// rate-and-feedback screen, the personal data, the gear sub-menu with support, terms and privacy),
// the ambience and the main theme, the scarecrow or the villain, the bonus-chapter notices, the
// replayable scenes' "secret" records and the start of an unattended test-bot run.
#include <string>

#include "game/core/runtime.hpp"

namespace game {

class RmMenu : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_menu/mod_menu";
  static constexpr const char* kAmbience = "assets/levels/menu/rm_menu/audio/aud_rm_menu_env";
  static constexpr const char* kMainTheme = "assets/levels/menu/rm_menu/audio/aud_main_theme_mus";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_click_play_etc";
  static constexpr const char* kWelcomeSound = "assets/levels/common/audio/aud_menu_click_welcome";
  // The debug line of a bot run that continues a saved, unfinished game (the type follows).
  static constexpr const char* kAutobotContinues = "autobot: continues the progress ";
  // Buttons.
  static constexpr const char* kPlay = "menu_but_play";
  static constexpr const char* kOptions = "menu_but_options";
  static constexpr const char* kProfile = "menu_but_profile";
  static constexpr const char* kCredits = "menu_but_credits";
  static constexpr const char* kExtra = "menu_but_extra";
  static constexpr const char* kSequel = "menu_but_sequel";
  static constexpr const char* kPersonalData = "menu_but_personaldata";
  static constexpr const char* kSupport = "menu_but_support";
  static constexpr const char* kTerms = "menu_but_terms";
  static constexpr const char* kPrivacy = "menu_but_privacy";
  static constexpr const char* kGearButton = "menu_but_gear";
  static constexpr const char* kMoreGames = "menu_but_moregames";
  // Scene objects.
  static constexpr const char* kScarecrow = "anm_menu_scarecrow";
  static constexpr const char* kVillain = "anm_menu_skarrow";
  static constexpr const char* kScarecrowFrames = "func_scarecrow";
  static constexpr const char* kVillainFrames = "func_skarrow";
  static constexpr const char* kLeftGroup = "menu_objects_left";
  static constexpr const char* kRightGroup = "menu_objects_right";
  static constexpr const char* kSubMenu = "menu_port_hub_sub_menu";
  static constexpr const char* kSubMenuBack = "spr_menu_but_back_button";
  static constexpr const char* kVersionText = "txt_menu_sub_menu_version_txt";
  static constexpr const char* kInfoText = "txt_menu_sub_menu_info_txt";
  static constexpr const char* kSequelText = "txt_menu_but_sequel";
  static constexpr const char* kGear = "spr_menu_but_gear";
  static constexpr const char* kGearTimer = "tmr_gear";
  static constexpr const char* kButtons = "menu_qe_buttons";
  static constexpr const char* kLogoQe = "spr_menu_logo_qe";
  static constexpr const char* kLogo = "menu_logo";
  static constexpr const char* kPerformanceTimer = "tmr_menu_performance";
  static constexpr const char* kAutobotTimer = "tmr_menu_autobot_game_start";
  static constexpr double kTapBlock = 0.5;
  // One gear turn: 45 degrees (pi taken as 3.14) in 1 s, then a 0.5 s pause.
  static constexpr double kGearStep = 0.785;
  static constexpr double kGearTurn = 1;
  static constexpr double kGearPause = 0.5;

  explicit RmMenu(Runtime& rt);
  // Binds the buttons, hides the gear sub-menu, fills the version, info and sequel texts.
  void Init() override;
  // The buttons and the logo, the logo bob (once per menu level), the scarecrow or the villain,
  // the sub-menu closed, the gear turning, the sequel button on "pc", the phones' performance mode.
  void PreOpen();
  // Progress type "std", ambience, the main theme once, the bonus-chapter notices once per
  // profile, the replayable scenes' "secret" records, then the test-bot start.
  void Open();
  // Stops the gear.
  void PreClose();
  // The side groups at x = 512 -/+ half of (application width - 1024).
  void ButtonSetPos();
  // The scarecrow, or the villain once it has appeared in the story.
  void ChangeMenuState();
  // The core's profile check with no profile names none; the main menu shows no profile name.
  void SetProfileText(const std::string& name);
  // The gear sub-menu: opened by its button, closed by its back button, each after a 0.5 s tap
  // block.
  void openGearSubMenu();
  void closeGearSubMenu();
  // One turn of the gear from where it stands, then its pause, then the next turn.
  void gearOverAngle();
  // Before the personal data are deleted: the sounds stop, the theme starts again next time.
  void GDPRDeleteData();
  // The start of an unattended test-bot run (cheater mode with `autobot.auto_start_lvl` 1 to 4):
  // the configured chapter with fresh progress, then the bonus chapter, then the end of the run.
  void AutobotGameStart();

  bool sub_menu_active() const { return sub_menu_active_; }
  // The main theme has been started and nothing has stopped it since. The rooms that stop the
  // theme or play music of their own clear it; those that start the theme set it.
  bool playing_main_theme() const { return playing_main_theme_; }
  void set_playing_main_theme(bool on) { playing_main_theme_ = on; }
  // Read by the rate-and-feedback screen's set-up.
  int sneak_next_val() const { return sneak_next_val_; }

 private:
  bool sub_menu_active_ = false;
  bool playing_main_theme_ = false;
  bool logo_bob_started_ = false;
  int sneak_next_val_ = 0;
  void Bind(const std::string& button, void (RmMenu::*action)());
  // Scale 1.1 now, back to 1 when the tap block ends and `then` runs.
  void PressThen(const std::string& object, void (*then)(RmMenu*));
  void ShowSubMenu(bool shown);
  void SaveProfile(const char* why);
  void PressAfter(double seconds, int code, const std::string& typed = "");
  // Press actions of the buttons.
  void PlayDown();
  void OptionsDown();
  void ProfileDown();
  void CreditsDown();
  void ExtraDown();
  void SequelDown();
  void PersonalDataDown();
  void SupportDown();
  void TermsDown();
  void PrivacyDown();
  void MoreGamesDown();
};

}  // namespace game
