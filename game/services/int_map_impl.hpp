#pragma once
// The map's look `int_map_impl`: the chapter's map picture with its rooms, their states and
// task marks drawn from `map_rooms` of `game` at every opening, the current-room marker, travel
// with one click, the buttons to the bonus rooms and the global task's clock. It also owns the
// room record operations the chapters call from their progress handlers.
#include <string>

#include "game/widgets/widget_look.hpp"

namespace game {

class IntMapImpl : public WidgetLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_map_impl";
  static constexpr const char* kObject = "int_map_impl";
  static constexpr const char* kBehaviour = "int_map";
  static constexpr const char* kBlocker = "int_map_input";
  static constexpr const char* kClose = "obj_int_map_impl_close";
  static constexpr const char* kCloseFocus = "spr_int_map_close_focus";
  static constexpr const char* kBackFocus = "spr_int_map_impl_btn_back_focus";
  static constexpr const char* kHere = "spr_int_map_here";
  static constexpr const char* kBonusButtons = "obj_int_map_btn_achcol";
  static constexpr const char* kTaskText = "txt_int_map_global_task_txt";
  static constexpr const char* kClock = "spr_int_map_clock";
  static constexpr const char* kClockGlow = "spr_int_map_clock_glow";
  static constexpr const char* kPressTimer = "tmr_map_port_click";
  static constexpr const char* kLegend[] = {"spr_int_map_all_task_fulfilled", "spr_int_map_task_to_fulfill",
                                            "spr_int_map_collectibles"};
  static constexpr const char* kUnknown = "assets/interface/resources/map/unknown";
  static constexpr const char* kBlocked = "assets/interface/resources/map/blocked";
  static constexpr const char* kCheck = "assets/interface/resources/map/check";
  static constexpr const char* kTask = "assets/interface/resources/map/task";
  static constexpr const char* kBonusSound = "assets/levels/common/audio/aud_menu_clk";
  static constexpr double kFadeTime = 0.3;
  static constexpr double kFocusTime = 0.3;
  static constexpr double kPressTime = 2.0;
  static constexpr double kGreyed = 0.5;

  explicit IntMapImpl(Runtime& rt);
  void Init() override;

  // --- steps of the behaviour ---
  void ShowAnim(const std::string& id);
  void HideAnim(const std::string& id);

  // --- the room records ---
  // Hangs the chapter's map picture group under the look; every room refuses travel.
  void CreateRooms(const std::string& level);
  void OpenRoom(const std::string& room);
  void BlockRoom(const std::string& room);
  void DecreaseRoomTasks(const std::string& room);
  // One more collectable found in the room (`collect_found` of the saved state).
  void AddRoomCollectible(const std::string& room);

  // --- clicks and hovers ---
  void ClkMapRoom(const std::string& room);
  void MouseEnterMapIcon(const std::string& room);
  void MouseLeaveMapIcon(const std::string& room);
  void CloseLd();
  void GotoAchievements();
  void GotoCollectable(int n);
  void ShowGlobalTask(int inout);
  void FocusClose(int inout);
  void ExtraButFocus(const std::string& name, int inout);
  void MouseEnterBack();
  void MouseLeaveBack();
  void SetButtonsScreen() {}

  bool map_open() const { return map_open_; }
  const std::string& old_map_room() const { return old_map_room_; }

 private:
  bool MarksOn();
  void DrawRoom(const std::string& room);
  void PlaceMarker();
  void ShowEnd(const std::string& id);
  void HideEnd(const std::string& id);
  // Ends a running press at once: the pressed room's highlight and tooltip go.
  void EndPress();
  // A running press timer is stopped and its end step run.
  void StopPress();
  void LeaveForBonusRoom(const std::string& room, bool counters);
  int GlobalTask();
  void SetLockInput(bool on);
  void BindRoom(const std::string& room, bool travel, const char* refusal);
  bool HasRecord(const std::string& room);

  bool map_open_ = false;
  std::string old_map_room_;
  std::string pressed_;
};

}  // namespace game
