#pragma once
// The zoom-in frame `int_frame_subroom` around an open subroom, and its look
// `int_frame_subroom_impl`. The frame is a nine-slice grid a border larger than the subroom; the
// four areas of its close field stand at the subroom's edges and reach outwards, and they and the
// close button send `Event_FrameSubroom_Click`. The widget zooms its own object with the
// subroom's key lists, so its steps need no end ids.
//
// The look's object, its grids, anchor points, object group and scroll controls come with the
// subroom look's layout (the core and the game services address them in every level); the look's
// own layout adds the close field, the close button and the second top-right anchor to the group.
#include <functional>
#include <string>

#include "game/widgets/interface_frame.hpp"
#include "game/widgets/widget_look.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

class IntFrameSubroom : public Widget {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_frame_subroom";
  static constexpr const char* kObject = "int_frame_subroom";
  // The frame's grid `grd_int_frame_subroom` and anchors `pnt_int_frame_subroom_*`.
  static constexpr const char* kFrame = "int_frame_subroom";
  // The look's second grid, shown on free subrooms.
  static constexpr const char* kFreeFrame = "int_frame_subroom_impl";
  static constexpr const char* kFieldTop = "obj_int_frame_subroom_top";
  static constexpr const char* kFieldBot = "obj_int_frame_subroom_bot";
  static constexpr const char* kFieldLeft = "obj_int_frame_subroom_left";
  static constexpr const char* kFieldRight = "obj_int_frame_subroom_right";
  static constexpr const char* kCloseButton = "obj_int_frame_subroom_button";

  explicit IntFrameSubroom(Runtime& rt);
  // Loads the look, hangs the root in the widget layer at z, hidden, and clears the close block.
  void InitWidget(double z) override;

  // While set, the close button and the close field send nothing.
  void BlockClose(bool flag);
  bool close_blocked() const { return blocked_; }

  // Lays the close field along the edges of a subroom drawn w x h around the frame's origin and
  // the grid for w + border by h + border (never below its least size); with `free` the look's
  // grid too. A size that is not a number of at least 0 counts as 0 (logged).
  void Construct(double w, double h, const engine::Json& extended, bool free);

  // Zoom-in: visible and active without input; alpha, position and scale run along the key
  // lists (alpha and scale [{time, value, easing}], position [{time, x, y, easing}]); input comes
  // on when the alpha track ends. A list that cannot run is logged and its property takes the
  // value the zoom ends at (its last key; without usable keys alpha and scale 1 here, 0 for a
  // Hide, the position unchanged), so the frame never stays half shown.
  void Show(const engine::Json& alpha, const engine::Json& pos, const engine::Json& scale);
  // Zoom-out: input off at once, the same tracks; invisible and inactive when the alpha ends.
  void Hide(const engine::Json& alpha, const engine::Json& pos, const engine::Json& scale);
  // The same with the tracks made (the subroom's own zoom hands them over so).
  void ShowTracks(const ZoomTracks& tracks);
  void HideTracks(const ZoomTracks& tracks);

  // Sends `Event_FrameSubroom_Click` {} unless the close is blocked.
  void ButtonCloseClick();
  void FieldCloseMouseEnter();
  void FieldCloseMouseLeave();

 protected:
  void OnStepEnd(const std::string& id, const engine::Json& params) override;

 private:
  // Runs the three tracks on the root; `at_end` runs when the alpha track ends, or at once when
  // it cannot run. `rest` is the alpha and scale of a track without usable keys.
  void Zoom(const ZoomTracks& tracks, double rest, std::function<void()> at_end);
  // The zoom-in and zoom-out of Show and Hide, their tracks made once the frame's flags are set.
  void ZoomIn(const std::function<ZoomTracks()>& tracks);
  void ZoomOut(const std::function<ZoomTracks()>& tracks);
  // The key lists as tracks; each list that cannot run is logged.
  ZoomTracks TracksOf(const engine::Json& alpha, const engine::Json& pos, const engine::Json& scale);

  bool blocked_ = false;
};

class IntFrameSubroomImpl : public WidgetLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_frame_subroom_impl";
  static constexpr const char* kObject = "int_frame_subroom_impl";
  static constexpr const char* kGroup = "obj_int_frame_subroom";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_game_click_1";
  // A full hover fade of the close button and the gates.
  static constexpr double kHoverTime = 0.3;

  explicit IntFrameSubroomImpl(Runtime& rt);
  // Sets the constants, switches the look's object on under the widget's root (the root shows
  // and hides the frame), keeps the grids from taking clicks, and binds the close button and the
  // close field.
  void Init() override;

  // Nine-slice values of the frame; a mini-game frames a close-up of its own with them too.
  struct FrameGrid {
    double corner_w = 145, corner_h = 147;  // corner pieces
    double mid_w = 10, mid_h = 10;          // least middle pieces
    // From the frame's inner edge to the edge of its picture, added to the subroom's size.
    double border_w = 14, border_h = 18;
  };
  FrameGrid frame;

  // Hover of the close button: the focus sprite `spr_int_frame_subroom_<part>_focus` (and the
  // second part's) fades in / out through the interface's shared hover fade.
  void ButtonCloseMouseEnterAnim(const std::string& part, const std::string& part2 = "");
  void ButtonCloseMouseLeaveAnim(const std::string& part, const std::string& part2 = "");
  // Hover of an arrow or a gate, for the layout to bind: the part's focus sprite fades and the
  // cursor becomes the given one (on leave the default one).
  void GateMouseEnterAnim(const std::string& part, int cursor);
  void GateMouseLeaveAnim(const std::string& part);

  // The options window over the game: the frame takes no clicks while it is open. Only an
  // active frame is switched off, and only that one is switched on again.
  void DisableActivityWhenOpenGameOptions();
  void EnableActivityWhenCloseGameOptions();
  bool inactive_for_options() const { return inactive_for_options_; }

 private:
  void Hover(const std::string& part, bool enter);
  bool inactive_for_options_ = false;
};

}  // namespace game
