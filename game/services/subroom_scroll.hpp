#pragma once
// Scrolling subrooms: the frame's arrows and gates and the scroll of the plane.
#include <functional>
#include <string>

#include "game/services/service_component.hpp"
#include "game/core/sequence.hpp"

namespace game {

class SubroomScroll : public ServiceComponent {
 public:
  explicit SubroomScroll(CommonImpl& owner);

  // Scrolling subrooms (scroll.cpp). A subroom zz_<name> scrolls when it holds the plane
  // "obj_<name>_background" (its picture "spr_<name>_back"); the frame shows 512 px of it and
  // the plane rests at 0 (start end) or at the far end of its axis.
  static constexpr double kScrollWindow = 512;
  static constexpr double kScrollSecondsPerPixel = 0.002;
  static constexpr const char* kScrollSound = "assets/levels/common/audio/aud_game_click_scroll_zz";
  // The frame's controls of one side: "obj_int_frame_subroom_frame_button_<side>" for side
  // "top", "down", "left", "right"; gates "obj_int_frame_subroom_frame_gate_<top|bot|left|right>".
  static std::string ScrollButton(const std::string& side);
  static std::string ScrollGate(const std::string& side);
  // 1 horizontal when the back picture is drawn wider than high, else 2 vertical (a square
  // counts as vertical).
  int GetScrollSubroomOrient(const std::string& subroom);
  // Gives input to the arrow and gate leading to the plane's other end (picture and glow at
  // alpha 1) and shows the other pair without input at alpha 0.
  void SubroomScrollButtSet(int orient, const std::string& subroom);
  // Scrolls the open subroom to its other end (0.002 s per pixel) under the input lock. With a
  // continuation: it runs at arrival in place of the lock release, and no sound or press
  // animation plays. The table's PreScroll / Scroll get "right", "left", "up" or "down".
  void ScrollSubroom(std::function<void()> then = {});
  // Whether the cursor is on the band along the window's edge of that arrow ("top", "down",
  // "left", "right"), or on the arrow's tab outside it, around the open subroom's end point.
  bool CheckScrollButtonState(const std::string& side);

 private:
  // Arrow input for the new end and the arrows' fades over the scroll's time.
  void SetScrollButtonsAnim(double start, double finish, const std::string& move, bool with_feedback);
  void AnimScrollButtons(const std::string& light, const std::string& dim, double time, bool with_feedback);
  // The scroll under way; a new one takes its place.
  SequenceHandle scroll_;
};

}  // namespace game
