#pragma once
// The frame the four bonus rooms share (achievements, collectables, picture puzzle, secret room):
// entered from a chapter without recording the room, they hide the hint teleport dialog, turn
// the chapter's widgets off and hide them while open, and their `Exit` brings them back, releases the input lock and returns
// with a bare room switch to the chapter room the core still names; in the menu level nothing
// of the interface is touched and `Exit` returns to the extras room.
//
// A room describes its differences (BonusRoomDesc) and adds its own content in the hooks, which
// run after the frame's steps of the same lifecycle operation (OnExit before the switch).
#include <string>

#include "game/kit/room_module.hpp"

namespace game {

struct BonusRoomDesc {
  std::string room;        // the module's and scene's name: "rm_secretroom"
  std::string ambience;    // the room's own ambience loop (full path)
  std::string exit_focus;  // the exit button's focus sprite: "spr_secretroom_exit_focus"
  // Entering stops every other ambience but keeps the room's own (else every ambience stops).
  bool keeps_own_ambience = false;
  // In a chapter, the bonus counters' widget loses its input while the room is open.
  bool bonus_widget_off = true;
  // In a chapter, the task panel object `int_taskpanel` loses its input while the room is open.
  bool task_panel_off = true;
  // In a chapter, the hint button look moves below the field (y 720) and back (y 685) on Exit.
  bool moves_hint_look = false;
  // In a chapter, Open turns the inventory look's input off once more.
  bool inventory_off_at_open = false;
  // Exit plays the menu click.
  bool exit_click = true;
  // While open, the achievements room's flag `in_rm_acievements` is set (the extras room keeps
  // its music then); a chapter Exit clears it.
  bool sets_in_achievements = true;
  // The phone's drag mode is off while the room is open.
  bool drag_mode_off = false;
  // PreClose stops every ambience / hides the achievement popup.
  bool stops_ambience_on_leave = true;
  bool hides_popup_on_leave = true;
  // In a chapter the widgets, their input and the lock come back only when the room is left
  // through Exit (the secret room also leaves for its challenges, which keep them hidden).
  bool restores_only_through_exit = false;
  // `Hide` (the phone back key's call in a chapter) is offered as the same as Exit.
  bool offers_hide = true;
};

class BonusRoomFrame : public RoomModule {
 public:
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";
  static constexpr const char* kExtraRoom = "rm_extra";
  static constexpr const char* kAchievementsRoom = "rm_achievements";
  static constexpr const char* kInventoryLook = "int_inventory_impl";
  static constexpr const char* kTaskPanelLook = "int_taskpanel";
  static constexpr const char* kHintLook = "int_button_hint_impl";
  static constexpr double kHintLookAway = 720;
  static constexpr double kHintLookHome = 685;
  static constexpr double kWidgetFade = 0.6;
  static constexpr double kFocusFade = 0.3;

  // The four bonus rooms' names.
  static bool IsBonusRoom(const std::string& room);

  BonusRoomFrame(Runtime& rt, BonusRoomDesc desc);

  const BonusRoomDesc& desc() const { return desc_; }
  // In a chapter means: not in the menu level.
  bool InChapter();
  // Set by Exit, cleared by the Close that follows it.
  bool exiting() const { return exiting_; }

  // Leaves the room: to the chapter room the core names (in a chapter) or to the extras room.
  void Exit();
  // Exit's steps without its switch, for a way out that enters another room while this one is
  // off screen (the credits opened from a challenge): in a chapter the widgets, their input and
  // the lock come back here, since the room's own PreClose and Close have run already.
  void LeaveElsewhere();
  // The exit button's hover.
  void MouseEnterBack();
  void MouseLeaveBack();

 protected:
  // The room's own steps, after the frame's (RoomInit: the room's fields at every Init).
  virtual void RoomInit() {}
  virtual void RoomPreOpen() {}
  virtual void RoomOpen() {}
  virtual void RoomPreClose() {}
  virtual void RoomClose() {}
  // Exit's own steps, before the switch.
  virtual void OnExit() {}

  // RoomModule
  void Register() final;
  void PreOpen() final;
  void Open() final;
  void PreClose() final;
  void Close() final;

 private:
  void ChapterWidgetsOff();
  void ChapterWidgetsBack();
  void ChapterInputBack();
  void SetInAchievements(bool on);
  void SetLookInput(const std::string& look, bool on);

  BonusRoomDesc desc_;
  bool exiting_ = false;
};

}  // namespace game
