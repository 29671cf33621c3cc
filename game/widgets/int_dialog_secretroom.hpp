#pragma once
// The replay result window `int_dialog_secretroom`: when a timed replay is won it stores the
// run's time as the scene's best time when faster (`replay_time` of the saved state) and pops up
// with both times; its button or exit area takes the player back to the secret room or the
// extras room. The replay clock (a minute counter and a 60 s timer) is the extras room's
// (`rm_extra`, loaded by the menu level and kept across level switches); the window reads it.
#include <optional>
#include <string>

#include "engine/value.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

class IntDialogSecretroom : public Widget {
 public:
  static constexpr const char* kPath = "assets/interface/int_dialog_secretroom";
  static constexpr const char* kObject = "int_dialog_secretroom";
  static constexpr const char* kBody = "obj_int_dialog_secretroom_root";
  static constexpr const char* kButton = "obj_int_dialog_secretroom_button";
  static constexpr const char* kButtonFocus = "spr_int_dialog_secretroom_button_focus";
  static constexpr const char* kExit = "obj_int_dialog_secretroom_exit";
  static constexpr const char* kRunText = "txt_int_dialog_secretroom_time_new_count";
  static constexpr const char* kBestText = "txt_int_dialog_secretroom_time_best_count";
  static constexpr const char* kChallengeTimer = "tmr_extra_challenge_timer";
  static constexpr const char* kWinSound = "assets/levels/common/audio/aud_game_ho_win_1";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";
  static constexpr double kMinute = 60;
  double MOUSE_OVER_ANIM_TIME = 0.3;
  double SHOW_ANIM_TIME = 0.6;

  struct Time {
    int h = 0, m = 0, s = 0;
    int total() const { return h * 3600 + m * 60 + s; }
  };
  // "7:05" below an hour, "1:05:09" from one hour on.
  static std::string TimeText(const Time& t);
  // A stored best time {hours, minutes, seconds}; none when it is not three whole numbers with
  // minutes and seconds 0 to 59.
  static std::optional<Time> StoredTime(const engine::Json& rec);

  explicit IntDialogSecretroom(Runtime& rt);
  // Keeps the layout's depth whatever z it is given.
  void InitWidget(double z) override;

  // The extras room's replay clock, read from here: its whole minutes (0 without the extras room).
  int count_timer();
  // The run's time so far: whole seconds of the running minute, 60 carried into the minutes.
  Time RunTime();

  // The run is won: the clock stops, a faster time becomes the scene's best, both go on the
  // window, and the profile is saved so the time survives a quit.
  void StopTimer();
  void ShowAnim();
  void HideAnim(const std::string& id);
  void MouseDwn();
  void MouseEnterAnim();
  void MouseLeaveAnim();

 protected:
  void OnStepEnd(const std::string& id, const engine::Json& params) override;

 private:
  void SaveRun();
  void BindExit(bool on);
  void Focus(bool enter);
};

}  // namespace game
