#pragma once
// What the achievements, collectables and picture-puzzle rooms do to the chapter around them
// while they are open, and how they are left. In a chapter (not in the menu level) the chapter's
// widgets lose their input and fade out on opening and come back on closing; the way out is a
// bare room switch back to the chapter room the core recorded (in the menu level: the extras
// room). The three rooms call these steps from their own lifecycle operations.
#include <string>

#include "game/shared/runtime.hpp"

namespace game {

struct BonusFrameDesc {
  std::string room;        // the room's scene and module name
  std::string ambience;    // the room's ambience loop
  std::string exit_focus;  // the exit button's focus sprite
  bool counters_input = false;      // opening also turns the bonus counters' input off
  bool drag_mode_off = false;       // the phone's drag mode is off while the room is open
  bool close_stops_ambience = true;  // PreClose stops every ambience
};

class BonusFrameSteps {
 public:
  static constexpr const char* kClick = "assets/levels/common/audio/aud_menu_clk";
  static constexpr const char* kExtraRoom = "rm_extra";
  static constexpr double kFocusFade = 0.3;

  BonusFrameSteps(RuntimeAccess& owner, BonusFrameDesc desc) : owner_(owner), desc_(std::move(desc)) {}

  // A chapter is around the room (the menu flag is off).
  bool InChapter();
  // The bonus-room mark on, the hint teleport dialog hidden, the drag mode, the ambience, and
  // in a chapter the widgets' input off, five of them faded out, the look objects without input.
  void PreOpen();
  // The popup hidden, the drag mode back, the ambience stopped; in a chapter the five widgets
  // faded in again.
  void PreClose();
  // The entry flag cleared; in a chapter the lock released and the widgets' input back.
  void Close();
  // The click, then back to the extras room (menu level) or to the recorded chapter room.
  void Exit();
  // The exit button's focus fade and cursor.
  void MouseEnterBack();
  void MouseLeaveBack();

 private:
  RuntimeAccess& owner_;
  BonusFrameDesc desc_;
};

}  // namespace game
