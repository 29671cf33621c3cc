/*
 * Runs the recharge timer of an interface button and reports its progress as a share of the full
 * time. Start makes the timer and listens for game-mode changes, a reload works out the length
 * from the mode and the profile, and GetTime turns the timer's time back into a share. The flag
 * charging_ ties these together: it is true only between a reload that started the timer and the
 * timer's end.
 */
#include "game/shared/interface/int_button_hint.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/shared/messages.hpp"

namespace game {

namespace {
constexpr double kCustomDefaultTime = 90;  // a fresh profile's custom recharge
constexpr double kWholeSecondSlack = 1e-9;  // products like 1/3 * 60 land a hair below 20

// A finite number, or none.
std::optional<double> number(const engine::Json& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  return std::isfinite(d) ? std::optional(d) : std::nullopt;
}
}  // namespace

// The base class is initialised before the members, so setup.name is read before setup is moved
// from. timer_ reads setup_, which must stay declared ahead of it.
RechargeButton::RechargeButton(Runtime& rt, Setup setup)
    : GameModule(setup.name, rt), setup_(std::move(setup)), timer_(setup_.timer) {
  expose("GetTime", &RechargeButton::GetTime);
  expose("RechangeReload", &RechargeButton::RechangeReload);
  expose("Destroy", &RechargeButton::Destroy);
}

void RechargeButton::Start() {
  EnsureTimer();
  SetHardcore();
  // A repeated Start drops the earlier subscription first, so one mode change is not handled
  // twice.
  if (sub_) eng().bus().unsubscribe(*sub_);
  sub_ = eng().bus().subscribe(msg::Interface_GameMode, [this](const engine::Json& p) {
    OnGameMode(p);
    return engine::Json();
  });
}

// The subscription's callback holds this object's address, so it has to be dropped before the
// object goes away. A second call does nothing.
void RechargeButton::Destroy() {
  if (sub_) eng().bus().unsubscribe(*sub_);
  sub_.reset();
}

void RechargeButton::EnsureTimer() {
  if (!eng().scene().exists(timer_)) eng().timers().create(timer_, engine::Scene::kInterfaceLayer);
}

bool RechargeButton::SwitchOn() { return saved().custom_switch(setup_.use_switch); }

double RechargeButton::FullTime() {
  const int mode = saved().gamemode();
  if (mode == 3 && SwitchOn()) {
    // SwitchOn is true without a custom record: the custom time is then missing too.
    const engine::Json& vy = saved().root();
    auto custom = vy.find("custom_gamemode");
    std::optional<double> t;
    if (custom != vy.end() && custom->is_object()) t = number(custom->value(setup_.custom_time, engine::Json()));
    if (t && *t > 0) return *t;
    eng().log().debug(name() + ": custom time " + setup_.custom_time + " is not a time; using 90 s");
    return kCustomDefaultTime;
  }
  const std::string key = mode == 0 ? "casual" : "adv";
  const auto& config = eng().config();
  double full = setup_.hint ? config.hint_time(key) : config.skip_time(key);
  // Mode 0 uses half the configured casual time: 60 gives 30. The other modes that get here use
  // the "adv" time unhalved.
  if (mode == 0) full /= 2;
  return full;
}

void RechargeButton::Reload(double fraction) { ReloadScaled(fraction, 1); }

void RechargeButton::ReloadScaled(double fraction, double multiplier) {
  if (!std::isfinite(fraction) || fraction < 0 || fraction > 1) {
    eng().log().debug(name() + ": recharge share " + std::to_string(fraction) + " is outside 0 to 1; clamped");
    fraction = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0;
  }
  if (!std::isfinite(multiplier) || multiplier <= 0) {
    eng().log().debug(name() + ": recharge multiplier " + std::to_string(multiplier) + " is not above 0; using 1");
    multiplier = 1;
  }
  EnsureTimer();
  auto& timers = eng().timers();
  // Cleared before the length is known, so the early return below leaves the button idle and
  // GetTime at 0.
  charging_ = false;
  const double full = FullTime();
  // Rounds down to whole seconds: a share of 0.5 of 45 gives 22. The slack lets a share taken from
  // GetTime, such as 22/45, come back as 22 and not 21.
  const double left = full > 0 ? std::floor(fraction * multiplier * full + kWholeSecondSlack) : 0;
  if (left <= 0) {
    timers.stop(timer_);
    return;
  }
  charging_ = true;
  timers.set_duration(timer_, left);
  timers.set_on_end(timer_, [this] { charging_ = false; });
  timers.start(timer_);
  // Keeps the full time, not the shortened one, because GetTime measures against a whole recharge.
  reload_time_full_ = full;
}

double RechargeButton::GetTime() {
  if (!reload_time_full_ || !charging_ || *reload_time_full_ <= 0 || !eng().scene().exists(timer_)) return 0;
  // A multiplier above 1 can make the timer longer than the full time, hence the cap at 1.
  return std::min(1.0, eng().timers().time(timer_) / *reload_time_full_);
}

void RechargeButton::SetHardcore() {
  const int mode = saved().gamemode();
  hardcore_ = mode == 2 || (mode == 3 && !SwitchOn());
}

void RechargeButton::OnGameMode(const engine::Json& payload) {
  SetHardcore();
  // The payload only decides whether to stop here; hardcore_ comes from the saved state. A missing
  // or non-numeric mode does not stop the reload.
  const auto mode = payload.is_object() ? number(payload.value("mode", engine::Json())) : std::nullopt;
  if (mode && *mode == 2) return;
  if (charging_) RechangeReload();
}

IntButtonHint::IntButtonHint(Runtime& rt)
    : RechargeButton(rt, {"int_button_hint", kReloadTimer, "use_hint", "hint_rechange", true}) {
  // The share has no default: an absent or non-numeric one throws, while a number outside 0 to 1
  // is clamped later.
  expose("Reload", [this](const engine::Args& a) {
    if (a.empty() || !a[0].is_number()) throw std::invalid_argument("int_button_hint.Reload needs a recharge share");
    Reload(a[0].get<double>());
    return engine::Json();
  });
}

}  // namespace game
