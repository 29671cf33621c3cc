#pragma once
// The look of the hint and skip buttons, one class configured by the button's object names
// (`int_button_<kind>_impl`): the ready state (charge-end animation, then the idle one, and
// the ready sound at most once in 5 s for both buttons together), the recharge state (the
// start video of a full recharge, then the charge video set to the frame of the time elapsed
// every 0.03 s), the hardcore look, the show and hide fades, hover and the deactivation while
// the in-game options window is open.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/module.hpp"
#include "engine/scene.hpp"
#include "game/widgets/widget_look.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

class RechargeButton;

class ChargeButtonLook : public WidgetLook {
 public:
  static constexpr const char* kSoundTimer = "tmr_common_hint_snd_time";
  static constexpr const char* kTimerContainer = "cmn_timers";
  static constexpr const char* kReadySound = "assets/levels/common/audio/aud_game_hint_is_ready";
  static constexpr const char* kStartSound = "assets/levels/common/audio/aud_game_hint_off";
  static constexpr double kSoundSpacing = 5;
  static constexpr double kFadeTime = 0.3;
  static constexpr double kHoverTime = 0.3;
  static constexpr int kChargeFrames = 3600;

  // The objects of one button, all named after `int_button_<kind>`.
  struct Names {
    explicit Names(const std::string& kind);
    std::string root, look, step_timer, static_group, idle, reload_end, fog, fog_end_holder, fog_holder, reload_group,
        begin_video, charge_video, hardcore_group, hardcore_anim, active_group, focus, button;
  };

  void Init() override;
  void ShowAnim(const std::string& id);
  void HideAnim(const std::string& id);
  void ChangeToStatic();
  void ChangeToReload(bool from_begin);
  void SetHardcore();
  void MouseEnterAnim();
  void MouseLeaveAnim();
  void DisableActivityWhenOpenGameOptions();
  void EnableActivityWhenCloseGameOptions();

  const Names& names() const { return names_; }
  bool deactivated() const { return deactivated_; }

 protected:
  // hover_everywhere: hover also on phones (the skip button); frame_end: the re-framing goes
  // on while the frame is below 3600 (the skip button) rather than while time is left.
  ChargeButtonLook(Runtime& rt, const std::string& kind, bool hover_everywhere, bool frame_end);

 private:
  RechargeButton* behaviour();
  void Fade(const std::string& id, double from, double to);
  void Hover(bool enter);
  void ReadySound();
  // Shows the charge video in place of the start video and makes the first pass of the re-framing.
  void ShowCharge();
  // One pass: the charge video set to the frame of the time elapsed, then the step timer started
  // again while the recharge goes on.
  void Reframe(bool first);
  // Sets a few properties of one of the button's objects by name (a missing one is logged),
  // without building a JSON object for them.
  using Property = SceneProperty;
  void Set(const std::string& object, std::initializer_list<Property> props);
  // The object held by `ref`; null, with the missing object logged as Set logs it, when absent.
  engine::Object* Held(const engine::ObjectRef& ref);
  // Switches a group's activity and visibility together.
  void Switch(const engine::ObjectRef& group, bool on);
  // Hangs the fog under `holder` when both are there.
  void MoveFog(const engine::ObjectRef& holder);

  Names names_;
  // The re-framing runs every 0.03 s of a recharge and the state switches at every recharge:
  // their objects and the behaviour are kept rather than looked up by name each time.
  engine::ModuleRef<RechargeButton> behaviour_;
  engine::ObjectRef step_timer_;
  engine::ObjectRef charge_video_;
  engine::ObjectRef begin_video_, idle_, reload_end_, static_group_, reload_group_, fog_, fog_holder_, fog_end_holder_;
  // The ready sound's spacing timer, shared by both buttons under its one name.
  engine::ObjectRef sound_timer_{kSoundTimer}, timer_container_{kTimerContainer};
  // The focus picture as the list the hover fade takes, so a hover builds none.
  const std::vector<std::string> focus_;
  // The step timer object (by its sequence number) and the period its duration was last set to.
  std::uint64_t step_seq_ = 0;
  double step_period_ = -1;
  bool hover_everywhere_;
  bool frame_end_;
  bool deactivated_ = false;
};

class IntButtonHintImpl : public ChargeButtonLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_button_hint_impl";
  explicit IntButtonHintImpl(Runtime& rt) : ChargeButtonLook(rt, "hint", false, false) {}
};

class IntButtonSkipImpl : public ChargeButtonLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_button_skip_impl";
  explicit IntButtonSkipImpl(Runtime& rt) : ChargeButtonLook(rt, "skip", true, true) {}
};

}  // namespace game
