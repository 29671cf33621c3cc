#pragma once
// The look of subrooms `subroom_impl`: the zoom of the subroom and its backdrop, and the frame
// anchors; the frame widget is handed the same tracks so that it zooms along.
#include <string>

#include "engine/value.hpp"
#include "game/core/runtime.hpp"
#include "game/widgets/interface_frame.hpp"

namespace game {

class SubroomImpl : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/common/mod_subroom_impl";
  static constexpr const char* kBackdrop = "spr_subroom_black_screen";
  static constexpr double kBackdropAlpha = 0.8;
  static constexpr double kShowTime = 0.5;
  static constexpr double kHideTime = 0.5;

  // The zoom-in frame's objects.
  static constexpr const char* kFrameLook = "int_frame_subroom_impl";
  static constexpr const char* kFrameArea = "obj_int_frame_subroom";
  static constexpr const char* kFrameGrid = "grd_int_frame_subroom";
  static constexpr const char* kFreeFrameGrid = "grd_int_frame_subroom_impl";
  static constexpr const char* kAnchors[8] = {
      "pnt_int_frame_subroom_rgt_bot", "pnt_int_frame_subroom_rgt_top", "pnt_int_frame_subroom_lft_top",
      "pnt_int_frame_subroom_lft_bot", "pnt_int_frame_subroom_top",     "pnt_int_frame_subroom_bot",
      "pnt_int_frame_subroom_lft",     "pnt_int_frame_subroom_rgt"};

  explicit SubroomImpl(Runtime& rt);

  // Zoom-in from begin to end (curve 1), backdrop to 0.8; the frame that fits the free flag
  // takes the anchors and shows. At the end of the alpha animation: `EventAnimEnd` of
  // `subroom` with the step id.
  void Show(const std::string& step, const std::string& subroom, engine::Point begin, engine::Point end, bool free);
  // Zoom-out from end back to begin (linear), backdrop to 0.
  void Hide(const std::string& step, const std::string& subroom, engine::Point begin, engine::Point end);

 private:
  // Runs one zoom on an object: alpha, position and scale along the tracks (all present).
  void Zoom(const std::string& object, const ZoomTracks& tracks, const std::string& step);
};

}  // namespace game
