#pragma once
// The phone back button: one press closes or leaves whatever is on top. It keeps no state of
// its own beyond the switch that could turn it off; each press is judged afresh.
#include <string>
#include <vector>

#include "game/services/service_component.hpp"

namespace game {

class BackButton : public ServiceComponent {
 public:
  // A layout's own input catcher that a press switches off before it goes on.
  static constexpr const char* kLayoutLock = "obj_int_lock";

  explicit BackButton(CommonImpl& owner);

  // In order: nothing without a profile; the layout lock off; the interface's overlays; an open
  // subroom; then the room on screen decides.
  void AndroidBackPressed();
  // The position of text in the list, from 1; 0 when absent.
  static int FindIndexAndroid(const std::vector<std::string>& list, const std::string& text);
  // Off ignores every press (no caller switches it off).
  void EnableAndroidBackButton(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }

 private:
  // The room on screen's own answer to the press.
  void RoomBack(const std::string& room);

  bool enabled_ = true;
};

}  // namespace game
