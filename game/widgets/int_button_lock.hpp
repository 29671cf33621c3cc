#pragma once
// The inventory bar's lock button `int_button_lock` and its look `int_button_lock_impl`. It
// shows the bar's auto-hide setting with one of two pictures (0: off, 1: on) and, on a click,
// asks the core to flip the setting, then hides or opens the bar to match. Its hit area lives in
// the bar's slide container, so it moves with the bar. It never writes the saved setting.
#include <optional>
#include <string>

#include "game/widgets/widget_look.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

class IntButtonLock : public Widget {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_button_lock";
  static constexpr const char* kObject = "int_button_lock";
  // The bar's anchor the root hangs on.
  static constexpr const char* kAnchor = "obj_int_inventory_lock";
  static constexpr const char* kSetLockStep = "set_lock";

  explicit IntButtonLock(Runtime& rt);
  void InitWidget(double z) override;

  // The click: sends the lock click to the core, which flips the setting (and through it calls
  // SetLock), then hides the bar when auto-hide is now on and opens it otherwise.
  void MouseDown();
  // Shows the picture of `lock` (true: auto-hide on) and remembers it.
  void SetLock(bool lock);
  // The last value given to SetLock; false before the first.
  bool state_lock() const { return state_lock_.value_or(false); }
  // Hover hooks; nothing to do.
  void MouseEnter() {}
  void MouseLeave() {}

 protected:
  // The picture change is instant: nothing to finish.
  void OnStepEnd(const std::string&, const engine::Json&) override {}

 private:
  std::optional<bool> state_lock_;
};

class IntButtonLockImpl : public WidgetLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_button_lock_impl";
  static constexpr const char* kObject = "int_button_lock_impl";
  static constexpr const char* kButton = "obj_int_button_lock";
  static constexpr const char* kContainer = "obj_int_inventory_container";
  static constexpr const char* kPicture[] = {"spr_int_button_lock_0", "spr_int_button_lock_1"};
  static constexpr const char* kFocus[] = {"spr_int_button_lock_focus_0", "spr_int_button_lock_focus_1"};
  static constexpr const char* kSoundWhenOn = "assets/levels/common/audio/aud_game_click_hold_1";
  static constexpr const char* kSoundWhenOff = "assets/levels/common/audio/aud_game_click_hold_2";
  static constexpr double kHoverTime = 0.3;

  explicit IntButtonLockImpl(Runtime& rt);
  // Moves the hit area into the bar's container and binds the release and the hover.
  void Init() override;
  // Picture 1 for lock on, picture 0 for off; instant, so no step end follows.
  void LockAnim(const std::string& id, bool lock);

 private:
  void Click();
  void Hover(bool enter);
};

}  // namespace game
