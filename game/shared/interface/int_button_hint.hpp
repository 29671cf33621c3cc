#pragma once
// The hint button `int_button_hint` and what it shares with its twin, the skip button: a
// recharge whose full time the game mode sets, the hardcore (blocked) state read from the saved
// state, and the answer to the game-mode message. The buttons have no look yet.
#include <optional>
#include <string>

#include "game/shared/runtime.hpp"

namespace game {

class RechargeButton : public GameModule {
 public:
  // Full time of a recharge: the custom time in game mode 3 with the button's custom switch
  // on, else the configured time of the mode ("casual" in mode 0, "adv" otherwise), halved in
  // mode 0.
  double FullTime();
  // Starts the recharge over with that share of the full time still to run, cut to whole
  // seconds; none left makes the button ready at once. A share outside 0 to 1 is clamped.
  void Reload(double fraction);
  // Recharge still to run divided by the full time of the last reload; 0 when ready or never
  // reloaded.
  double GetTime();
  // The same share of a full time taken afresh.
  void RechangeReload() { Reload(GetTime()); }
  void Destroy();

  bool charging() const { return charging_; }
  // Blocked look: game mode 2, or mode 3 with the button's custom switch off.
  bool hardcore() const { return hardcore_; }
  std::optional<double> reload_time_full() const { return reload_time_full_; }
  const std::string& reload_timer() const { return timer_; }

 protected:
  struct Setup {
    std::string name;
    std::string timer;        // the recharge timer object
    std::string use_switch;   // "use_hint" or "use_skip" of custom_gamemode
    std::string custom_time;  // "hint_rechange" or "skip_time" of custom_gamemode
    bool hint;                // configured hint times (else skip times)
  };
  RechargeButton(Runtime& rt, Setup setup);
  // Creates the recharge timer and subscribes to the game-mode message.
  void Start();
  void ReloadScaled(double fraction, double multiplier);

 private:
  bool SwitchOn();
  void SetHardcore();
  void OnGameMode(const engine::Json& payload);
  void EnsureTimer();

  Setup setup_;
  std::string timer_;
  bool charging_ = false;
  bool hardcore_ = false;
  std::optional<double> reload_time_full_;
  std::optional<engine::SubscriptionId> sub_;
};

class IntButtonHint : public RechargeButton {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_button_hint";
  static constexpr const char* kReloadTimer = "tmr_int_button_hint_reload";
  explicit IntButtonHint(Runtime& rt);
  void Init() override { Start(); }
};

}  // namespace game
