#pragma once
// The main menu room `rm_menu`: what the core and the message dialogs use of it. Until the menu
// shell is built it has no buttons of its own.
#include "game/shared/runtime.hpp"

namespace game {

class RmMenu : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/menu/rm_menu/mod_menu";
  static constexpr const char* kAmbience = "assets/levels/menu/rm_menu/audio/aud_rm_menu_env";
  static constexpr const char* kMainTheme = "assets/levels/menu/rm_menu/audio/aud_main_theme_mus";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_click_play_etc";
  static constexpr const char* kScarecrow = "anm_menu_scarecrow";
  static constexpr const char* kVillain = "anm_menu_skarrow";
  static constexpr const char* kLeftGroup = "menu_objects_left";
  static constexpr const char* kRightGroup = "menu_objects_right";
  static constexpr const char* kSubMenu = "menu_port_hub_sub_menu";
  static constexpr const char* kSubMenuBack = "spr_menu_but_back_button";
  static constexpr double kTapBlock = 0.5;

  explicit RmMenu(Runtime& rt);
  void Init() override;
  // Progress type "std", ambience, the main theme once, the bonus-chapter notices once per
  // profile, and the replayable scenes' "secret" records.
  void Open();
  // The side groups at x = 512 -/+ half of (application width - 1024).
  void ButtonSetPos();
  // The scarecrow, or the villain once it has appeared in the story.
  void ChangeMenuState();
  // The gear sub-menu: opened by its button, closed (after a 0.5 s tap block) by its back button.
  void openGearSubMenu();
  void closeGearSubMenu();
  void GDPRDeleteData();
  // The start of an unattended test-bot run (cheater mode with `autobot.auto_start_lvl` 1 to 4):
  // the configured chapter with fresh progress, then the bonus chapter, then the end of the run.
  void AutobotGameStart();
  bool sub_menu_active() const { return sub_menu_active_; }
  bool playing_main_theme() const { return playing_main_theme_; }
  // A replay stops the theme and clears the flag, so the extras room starts its own music after it.
  void set_playing_main_theme(bool on) { playing_main_theme_ = on; }

 private:
  bool sub_menu_active_ = false;
  bool playing_main_theme_ = false;
  static constexpr const char* kAutobotTimer = "tmr_menu_autobot_game_start";
  void PressAfter(double seconds, int code, const std::string& typed = "");
};

}  // namespace game
