#pragma once
// The hint button `int_button_hint` and what it shares with its twin, the skip button
// (int_button_skip.hpp): a recharge whose full time the game mode sets, kept in whole seconds,
// the hardcore (blocked) state read from the saved state, the answer to the game-mode message,
// the developer key, the press and the show and hide steps. Both looks are one class,
// `ChargeButtonLook` (charge_button_look.hpp), configured by the button's object names.
#include <optional>
#include <string>

#include "engine/module.hpp"
#include "engine/scene.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

class ChargeButtonLook;
class CheatHooks;

class RechargeButton : public Widget {
 public:
  static constexpr const char* kReloadStep = "reload";
  // The period at which the look re-frames the charge video.
  static constexpr double kReloadTimeMin = 0.03;

  // Full time of a recharge: the custom time in game mode 3 with the button's custom switch
  // on, else the configured time of the mode key ("casual" in mode 0, "adv" otherwise).
  double FullTime();
  // Starts, resumes or ends the recharge with that share of the full time still to run, cut
  // to whole seconds; none left makes the button ready at once. A share outside 0 to 1 is
  // clamped.
  void Reload(double fraction);
  // Recharge still to run divided by the full time of the last recharge; 0 before the first
  // and once it has ended.
  double GetTime();
  // The same share of a full time taken afresh.
  void RechangeReload() { Reload(GetTime()); }
  void Show();
  void Hide();

  // What the look reads: the full time of the last recharge (none before the first), the
  // re-framing period and the recharge timer's seconds left.
  std::optional<double> GetTimeFull() const { return RELOAD_TIME_FULL; }
  double GetTimeMin() { return RELOAD_TIME_MIN; }
  double GetTimeRemain();
  bool HasReloadTimer();
  const engine::ObjectRef& reload_timer_ref() const { return reload_timer_; }

  bool charging() const { return charging_; }
  // Blocked look: game mode 2, or mode 3 with the button's custom switch off.
  bool hardcore() const { return hardcore_; }
  // The same, read from the saved state now.
  bool SwitchedOff();
  std::optional<double> reload_time_full() const { return RELOAD_TIME_FULL; }
  const std::string& reload_timer() const { return setup_.timer; }

  std::optional<double> RELOAD_TIME_FULL;
  double RELOAD_TIME_MIN = kReloadTimeMin;

  // Without a z: the state and subscriptions only (no root, no look).
  void Init() override { Prepare(); }
  void InitWidget(double z) override;

 protected:
  struct Setup {
    std::string name;
    std::string short_name;   // "button_hint" or "button_skip"
    std::string timer;        // the recharge timer object
    std::string use_switch;   // "use_hint" or "use_skip" of custom_gamemode
    std::string custom_time;  // "hint_rechange" or "skip_time" of custom_gamemode
    bool hint;                // configured hint times (else skip times)
    int cheat_key;            // the developer key that makes the button ready
  };
  RechargeButton(Runtime& rt, Setup setup);
  void ReloadScaled(double fraction, double multiplier);
  void OnStepEnd(const std::string& id, const engine::Json& params) override;

 private:
  void Prepare();
  void SetHardcore();
  void OnGameMode(const engine::Json& payload);
  void OnCheatKey(const engine::Json& payload);
  void EnsureTimer();
  // The look when it is loaded; called directly, as the recharge switches its state often.
  ChargeButtonLook* charge_look();

  Setup setup_;
  engine::ModuleRef<ChargeButtonLook> look_;
  engine::ObjectRef reload_timer_;  // read by the look at every re-framing pass
  bool charging_ = false;
  bool hardcore_ = false;
};

class IntButtonHint : public RechargeButton {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_button_hint";
  static constexpr const char* kReloadTimer = "tmr_int_button_hint_reload";
  static constexpr int kCheatKey = 72;  // H
  static constexpr int kUsageEvent = 19;
  explicit IntButtonHint(Runtime& rt);
  // Reports the press: the phone's usage event, the hidden-object zoom reset, the test bot's
  // flag, then Event_ButtonHint_Click {hint_state: not charging}.
  void MouseDown();

 private:
  // The cheater panel as the bot's hooks, kept: the cast to them is most of a press's own work.
  engine::ModuleRef<CheatHooks> cheat_hooks_;
};

}  // namespace game
