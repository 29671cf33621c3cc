/*
 * Implements a button that has to recharge after use, with the hint button as one concrete case.
 * Recharges go through ReloadScaled, which turns a share of the full time into whole seconds,
 * starts the timer and leaves a pending step; the timer's end finishes that step, and OnStepEnd
 * makes the button ready. The charging flag, the last full time and the timer must agree, since
 * GetTime derives the remaining share from all three. Show and Hide run as steps too, with input
 * allowed only after the show has finished. A game-mode change refreshes the blocked state and may
 * rescale a running recharge.
 */
#include "game/widgets/int_button_hint.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/keys.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/core/cheat_hooks.hpp"
#include "game/widgets/charge_button_look.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/messages.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr double kCustomDefaultTime = 90;  // a fresh profile's custom recharge
constexpr double kWholeSecondSlack = 1e-9;  // products like 1/3 * 60 land a hair below 20

// A finite number, or none.
std::optional<double> number(const engine::Json& v) {
  // Infinite and NaN values count as no number, so callers can compare the result without checking
  // again.
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  return std::isfinite(d) ? std::optional(d) : std::nullopt;
}
}  // namespace

// The base takes the name before the setup is moved. The timer reference then reads the member,
// not the moved-from parameter, so setup_ has to stay declared ahead of reload_timer_.
RechargeButton::RechargeButton(Runtime& rt, Setup setup)
    : Widget(setup.name, rt), setup_(std::move(setup)), look_(look_name()), reload_timer_(setup_.timer) {
  expose("RechangeReload", &RechargeButton::RechangeReload);
  expose("Show", &RechargeButton::Show);
  expose("Hide", &RechargeButton::Hide);
  expose("GetTimeFull", [this](const engine::Args&) {
    return RELOAD_TIME_FULL ? engine::Json(*RELOAD_TIME_FULL) : engine::Json();
  });
  expose("GetTimeMin", &RechargeButton::GetTimeMin);
  expose("GetTimeRemain", &RechargeButton::GetTimeRemain);
}

// Shared by Init and InitWidget. It forgets the last full time, so GetTime reads 0 until the next
// recharge.
void RechargeButton::Prepare() {
  Destroy();
  EnsureTimer();
  charging_ = false;
  RELOAD_TIME_MIN = kReloadTimeMin;
  RELOAD_TIME_FULL.reset();
  SetHardcore();
  Subscribe(engine::msg::ScreenSizeChanged, [this](const engine::Json&) {
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->WideScreenUpdate(setup_.short_name);
    return engine::Json();
  });
  Subscribe(engine::msg::CheatKey, [this](const engine::Json& p) {
    OnCheatKey(p);
    return engine::Json();
  });
  Subscribe(msg::Interface_GameMode, [this](const engine::Json& p) {
    OnGameMode(p);
    return engine::Json();
  });
}

void RechargeButton::InitWidget(double z) {
  LoadLook();
  AttachRoot(z);
  Prepare();
  if (auto* l = charge_look()) l->ChangeToStatic();
}

ChargeButtonLook* RechargeButton::charge_look() { return look_.get(eng().modules()); }

void RechargeButton::EnsureTimer() {
  if (!eng().scene().exists(setup_.timer)) eng().timers().create(setup_.timer, engine::Scene::kInterfaceLayer);
}

bool RechargeButton::SwitchedOff() {
  const int mode = saved().gamemode();
  return mode == 2 || (mode == 3 && !saved().custom_switch(setup_.use_switch));
}

double RechargeButton::FullTime() {
  const int mode = saved().gamemode();
  // Mode 3 with the switch off falls through to the configured "adv" time, although the button
  // then counts as switched off.
  if (mode == 3 && saved().custom_switch(setup_.use_switch)) {
    // The switch reads on without a custom record: the custom time is then missing too.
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
  return setup_.hint ? config.hint_time(key) : config.skip_time(key);
}

void RechargeButton::Reload(double fraction) { ReloadScaled(fraction, 1); }

// The share is scaled first and clamped after: 0.5 with multiplier 1.5 gives 0.75, or 45 s of a 60
// s full time, while 0.8 with multiplier 2 is cut to 1. A share that is not finite becomes 0,
// which makes the button ready.
void RechargeButton::ReloadScaled(double fraction, double multiplier) {
  if (!std::isfinite(multiplier) || multiplier <= 0) {
    eng().log().debug(name() + ": recharge multiplier " + std::to_string(multiplier) + " is not above 0; using 1");
    multiplier = 1;
  }
  fraction *= multiplier;
  if (!std::isfinite(fraction) || fraction < 0 || fraction > 1) {
    eng().log().debug(name() + ": recharge share " + std::to_string(fraction) + " is outside 0 to 1; clamped");
    fraction = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0;
  }
  EnsureTimer();
  auto& timers = eng().timers();
  charging_ = false;
  const double full = FullTime();
  // Rounds down to whole seconds: a third of 50 s leaves 16 s, and a share of 0.01 of 60 s leaves
  // 0, so no recharge starts. The slack keeps a product just below 20 at 20.
  const double left = full > 0 ? std::floor(fraction * full + kWholeSecondSlack) : 0;
  if (left <= 0) {
    timers.stop(setup_.timer);
    timers.set_duration(reload_timer_, 0);  // reads 0 s left
    // The pending reload step goes together with its timer; the button is already ready, so there
    // is nothing left to end.
    DropStep(kReloadStep);
    if (auto* l = charge_look()) l->ChangeToStatic();
    return;
  }
  charging_ = true;
  timers.set_duration(reload_timer_, left);
  const std::string behaviour = name();
  engine::Engine* E = &eng();
  // Captures the engine and the button's name instead of this, so the timer holds no pointer to
  // the widget.
  timers.set_on_end(setup_.timer, [E, behaviour] { EndWidgetStep(*E, behaviour, kReloadStep); });
  PendStep(kReloadStep);
  timers.start(reload_timer_);
  // GetTime divides by this value, so it has to be the full time this recharge was started with,
  // even if the game mode changes later.
  RELOAD_TIME_FULL = full;
  // The flag tells the look whether the whole time is still to run: 60 s left of 60 passes true,
  // 30 s left of 60 passes false.
  if (auto* l = charge_look()) l->ChangeToReload(left == full);
}

double RechargeButton::GetTimeRemain() { return HasReloadTimer() ? eng().timers().time(reload_timer_) : 0; }

bool RechargeButton::HasReloadTimer() { return reload_timer_.id(eng().scene()) != engine::kNoObject; }

double RechargeButton::GetTime() {
  if (!RELOAD_TIME_FULL || !charging_ || *RELOAD_TIME_FULL <= 0) return 0;
  return std::min(1.0, GetTimeRemain() / *RELOAD_TIME_FULL);
}

void RechargeButton::Show() {
  auto& scene = eng().scene();
  if (scene.exists(name())) scene.set_many({{name(), {{"active", true}, {"visible", true}}}});
  StartStep(kShowStep, engine::Json::object(), "ShowAnim");
}

void RechargeButton::Hide() {
  auto& scene = eng().scene();
  // Input goes off before the animation, while active and visible are cleared only when the hide
  // step ends, so the button can still be seen leaving.
  if (scene.exists(name())) scene.set_prop(name(), "input", false);
  StartStep(kHideStep, engine::Json::object(), "HideAnim");
}

void RechargeButton::OnStepEnd(const std::string& id, const engine::Json&) {
  auto& scene = eng().scene();
  if (id == kShowStep) {
    if (scene.exists(name())) scene.set_prop(name(), "input", true);
  } else if (id == kHideStep) {
    if (scene.exists(name())) scene.set_many({{name(), {{"active", false}, {"visible", false}}}});
  } else if (id == kReloadStep) {
    charging_ = false;
    if (auto* l = charge_look()) l->ChangeToStatic();
  }
}

void RechargeButton::SetHardcore() { hardcore_ = SwitchedOff(); }

void RechargeButton::OnGameMode(const engine::Json& payload) {
  SetHardcore();
  if (auto* l = charge_look()) l->SetHardcore();
  const auto mode = payload.is_object() ? number(payload.value("mode", engine::Json())) : std::nullopt;
  // In mode 2 a running recharge keeps its old duration.
  if (mode && *mode == 2) return;
  // Keeps the share, not the seconds: 30 s left of 60 is 0.5, which becomes 60 s if the new mode's
  // full time is 120 s.
  if (charging_) RechangeReload();
}

void RechargeButton::OnCheatKey(const engine::Json& payload) {
  if (engine::message_key_code(payload) != setup_.cheat_key) return;
  if (!eng().dev().cheater()) {
    eng().log().debug(name() + ": the developer key " + std::to_string(setup_.cheat_key) + " acts only in cheater mode; ignored");
    return;
  }
  Reload(0);
}

IntButtonHint::IntButtonHint(Runtime& rt)
    : RechargeButton(rt, {"int_button_hint", "button_hint", kReloadTimer, "use_hint", "hint_rechange", true, kCheatKey}),
      cheat_hooks_(module_name::kCheater) {
  expose("Reload", [this](const engine::Args& a) {
    // A missing or non-numeric share throws, whereas a number out of range is passed on and
    // clamped by ReloadScaled.
    if (a.empty() || !a[0].is_number()) throw std::invalid_argument("int_button_hint.Reload needs a recharge share");
    Reload(a[0].get<double>());
    return engine::Json();
  });
  expose("GetTime", &IntButtonHint::GetTime);
  expose("MouseDown", &IntButtonHint::MouseDown);
}

void IntButtonHint::MouseDown() {
  auto& E = eng();
  if (E.phone().in_devices()) E.phone().usage_event(kUsageEvent);
  E.bus().send(engine::msg::HoZoomReset);
  // The bot's flag is set before the click message goes out, so it is already up when listeners
  // handle the click.
  if (auto* bot = cheat_hooks_.get(E.modules()); bot && bot->BotPlays()) bot->SetBotHintDown(true);
  E.bus().send(msg::Event_ButtonHint_Click, {{"hint_state", !charging()}});
}

}  // namespace game
