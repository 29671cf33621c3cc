#pragma once
// The subroom module `subroom`: close-up views `zz_<name>` that zoom in over the room on screen
// and back out, with the lifecycle calls of their tables. The look module `subroom_impl`
// draws the zooms.
#include <functional>
#include <map>
#include <string>

#include "game/core/runtime.hpp"

namespace game {

// What the owning room module gives a subroom; every operation is optional.
struct SubroomTable {
  std::function<void()> PreOpen;  // the zoom-in starts
  std::function<void()> Open;     // the zoom-in has ended
  std::function<void()> PreClose; // the zoom-out starts
  std::function<void()> Close;    // the zoom-out has ended
  // A scroll of a scrolling subroom: "right", "left", "up" or "down".
  std::function<void(const std::string& move)> PreScroll;
  std::function<void(const std::string& move)> Scroll;
};

// The drawn size of an object from its layout ({0, 0} when it gives none).
engine::Point DrawnSize(engine::Scene& scene, const std::string& object);

class Subroom : public GameModule {
 public:
  static constexpr const char* kPath = "assets/shared/mod_subroom";
  static constexpr const char* kLayer = "subroom";
  static constexpr const char* kShowStep = "show";
  static constexpr const char* kHideStep = "hide";
  // The look of the zoom, reached through SceneLooks, and the objects of its layout that the
  // subroom takes along: the backdrop and the zoom-in frame's look, area and free grid.
  static constexpr const char* kLookPath = "assets/levels/common/mod_subroom_impl";
  static constexpr const char* kBackdrop = "spr_subroom_black_screen";
  static constexpr const char* kFrameLook = "int_frame_subroom_impl";
  static constexpr const char* kFrameArea = "obj_int_frame_subroom";
  static constexpr const char* kFreeFrameGrid = "grd_int_frame_subroom_impl";

  explicit Subroom(Runtime& rt);
  void Init() override;
  void Destroy() {}

  // Makes an empty table reachable under the name, replacing one of the same name.
  SubroomTable& Define(const std::string& name);
  SubroomTable* Table(const std::string& name);

  // Zoom-in; refused while a subroom is shown.
  void Open(const std::string& subroom, engine::Point begin, engine::Point end, bool free);
  // Zoom-out of the shown subroom; nothing when none is shown or it is zooming out already.
  void Close();
  void EventAnimEnd(const std::string& step);

  // The subroom shown, from the start of its zoom-in to the end of its zoom-out ("" none).
  const std::string& current() const { return current_; }
  bool shown() const { return !current_.empty(); }
  engine::Point begin_pos() const { return begin_; }
  engine::Point end_pos() const { return end_; }
  // The shown subroom is drawn as one picture while it zooms.
  bool baked() const { return baked_; }

 private:
  enum class Phase { None, ZoomIn, Open, ZoomOut };
  void CallTable(const std::string& subroom, std::function<void()> SubroomTable::*op, const char* what);
  void SetRoom(bool on);

  std::map<std::string, SubroomTable, std::less<>> tables_;
  std::string current_;
  engine::Point begin_, end_;
  Phase phase_ = Phase::None;
  bool baked_ = false;
};

}  // namespace game
