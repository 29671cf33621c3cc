/*
 * Drives the help buttons, strategy guide, map and cheat panel by name through the module table,
 * so this code needs no knowledge of most of their classes. Calls to the help buttons pass through
 * CallButton, which first checks that the level has the button; the guide, map and cheat panel are
 * called without that check. The skip button's remaining time is the one value read from a typed
 * module. The hover pair shares one fade routine and works on object names alone, for whichever
 * button sent the event.
 */
#include "game/widgets/interface_buttons.hpp"

#include <algorithm>
#include <cmath>

#include "engine/animation.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/widgets/focus_fade.hpp"
#include "game/widgets/int_button_skip.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/interface_dialogs.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr const char* kHintButton = "int_button_hint";
constexpr const char* kSkipButton = "int_button_skip";
constexpr const char* kInfoButton = "int_button_info";
constexpr const char* kResetButton = "int_button_reset";
constexpr const char* kGuide = "int_strategy_guide";
constexpr const char* kMap = "int_map";
// Passed as the page when neither the caller nor the profile gives one.
constexpr int kContentsPage = -1;

// Turns a module's loose answer into a usable number: no answer, a non-number, NaN or infinity all
// become 0. A finite value passes through unchanged, without being held to the range 0 to 1.
double fraction_or_zero(const std::optional<engine::Json>& r) {
  if (!r || !r->is_number()) return 0;
  const double v = r->get<double>();
  return std::isfinite(v) ? v : 0;
}
}  // namespace

// Runs while the owning Interface is still being constructed, so it only publishes names and calls
// no widget. The strings are what other modules call by; renaming a method must leave its string
// alone or change every caller with it.
ButtonsFacade::ButtonsFacade(Interface& ui) : InterfaceFacade(ui) {
  expose("CheaterUpdateRoom", &ButtonsFacade::CheaterUpdateRoom);
  expose("CheaterUpdateSubroom", &ButtonsFacade::CheaterUpdateSubroom);
  expose("ButtonHintShow", &ButtonsFacade::ButtonHintShow);
  expose("ButtonHintHide", &ButtonsFacade::ButtonHintHide);
  expose("ButtonSkipShow", &ButtonsFacade::ButtonSkipShow);
  expose("ButtonSkipHide", &ButtonsFacade::ButtonSkipHide);
  expose("ButtonInfoShow", &ButtonsFacade::ButtonInfoShow);
  expose("ButtonInfoHide", &ButtonsFacade::ButtonInfoHide);
  expose("ButtonResetShow", &ButtonsFacade::ButtonResetShow);
  expose("ButtonResetHide", &ButtonsFacade::ButtonResetHide);
  expose("ButtonHintReload", &ButtonsFacade::ButtonHintReload);
  expose("ButtonHintGetTime", &ButtonsFacade::ButtonHintGetTime);
  expose("ButtonSkipReload", &ButtonsFacade::ButtonSkipReload);
  expose("ButtonSkipGetTime", &ButtonsFacade::ButtonSkipGetTime);
  expose("StrategyGuideShow", &ButtonsFacade::StrategyGuideShow);
  expose("MapShow", &ButtonsFacade::MapShow);
  expose("CheaterStep", &ButtonsFacade::CheaterStep);
  expose("ButtonMouseEnterAnim", &ButtonsFacade::ButtonMouseEnterAnim);
  expose("ButtonMouseLeaveAnim", &ButtonsFacade::ButtonMouseLeaveAnim);
}

// An empty answer can mean that the button is absent from this level or that the call gave
// nothing; callers here treat both alike.
std::optional<engine::Json> ButtonsFacade::CallButton(const char* button, const char* op, const engine::Args& args) {
  // A button's module outlives the level that registered it; only its root in the scene says
  // that this level has it.
  if (!eng().scene().exists(button)) return std::nullopt;
  return eng().modules().call(button, op, args);
}

void ButtonsFacade::ButtonHintShow() { CallButton(kHintButton, "Show"); }
void ButtonsFacade::ButtonHintHide() { CallButton(kHintButton, "Hide"); }
void ButtonsFacade::ButtonSkipShow() { CallButton(kSkipButton, "Show"); }
void ButtonsFacade::ButtonSkipHide() { CallButton(kSkipButton, "Hide"); }
void ButtonsFacade::ButtonInfoShow() { CallButton(kInfoButton, "Show"); }

void ButtonsFacade::ButtonInfoHide() {
  CallButton(kInfoButton, "Hide");
  ui().dialogs().DialogHide();
}

void ButtonsFacade::ButtonResetShow() { CallButton(kResetButton, "Show"); }
void ButtonsFacade::ButtonResetHide() { CallButton(kResetButton, "Hide"); }

// A page given by the caller wins, even -1. Otherwise the profile's "strategy_guide_page" is used:
// a stored 4 opens page 4, while a missing entry or one that does not convert to an integer gives
// -1.
void ButtonsFacade::StrategyGuideShow(std::optional<int> page) {
  if (!page) {
    const engine::Json& vy = eng().profiles().vy_global();
    const auto it = vy.is_object() ? vy.find("strategy_guide_page") : vy.end();
    // The object check and the end comparison both come before the dereference, so a profile value
    // that is not an object falls through to the contents page.
    page = vy.is_object() && it != vy.end() ? engine::to_int(*it).value_or(kContentsPage) : kContentsPage;
  }
  // The page is set on every path by now, which makes the dereference valid.
  eng().modules().call(kGuide, "Show", {*page});
}

void ButtonsFacade::MapShow() { eng().modules().call(kMap, "Show"); }

void ButtonsFacade::CheaterStep() { eng().modules().call(module_name::kCheater, "Step"); }

void ButtonsFacade::CheaterUpdateRoom(const std::string& room) { eng().modules().call(module_name::kCheater, "UpdateRoom", {room}); }

void ButtonsFacade::CheaterUpdateSubroom(const std::string& subroom) {
  eng().modules().call(module_name::kCheater, "StartUpdateSubroom", {subroom});
}

double ButtonsFacade::ButtonHintGetTime() { return fraction_or_zero(CallButton(kHintButton, "GetTime")); }

void ButtonsFacade::ButtonHintReload(double fraction) { CallButton(kHintButton, "Reload", {fraction}); }

double ButtonsFacade::ButtonSkipGetTime() {
  // Read off the button itself; 0 while it is not loaded or has no recharge yet.
  auto* skip = module<IntButtonSkip>(kSkipButton);
  // The order matters: the pointer is tested before its field, and the optional before its value.
  // The scene check is needed for the same reason as in CallButton, and refusing a full time of 0
  // or less keeps the division below defined.
  if (!skip || !eng().scene().exists(kSkipButton) || !skip->RELOAD_TIME_FULL || *skip->RELOAD_TIME_FULL <= 0) return 0;
  // With 15 left of a full 60 the answer is 0.25. The clamp holds the share within 0 to 1 if the
  // remaining time lies outside the full time.
  return std::clamp(skip->GetTimeRemain() / *skip->RELOAD_TIME_FULL, 0.0, 1.0);
}

// The two factors go to the button separately and are not multiplied here; without a multiplier
// the fraction counts in full.
void ButtonsFacade::ButtonSkipReload(double fraction, std::optional<double> multiplier) {
  CallButton(kSkipButton, "Reload", {fraction, multiplier.value_or(1)});
}

// The unnamed second argument is accepted for callers that pass an animation name, but has no
// effect.
void ButtonsFacade::ButtonMouseEnterAnim(const std::string& sender, const std::string&, const std::string& focus) {
  HoverFade(sender, focus, true);
}

void ButtonsFacade::ButtonMouseLeaveAnim(const std::string& sender, const std::string&, const std::string& focus) {
  HoverFade(sender, focus, false);
}

void ButtonsFacade::HoverFade(const std::string& sender, const std::string& focus, bool enter) {
  auto& E = eng();
  E.cursors().set(enter ? CURSOR_HAND : CURSOR_DEFAULT);
  // For the sender "btn_menu" the name after the first "_" gives "spr_menu_focus". A sender
  // without "_" is used whole, so "menu" leads to the same sprite. A focus name that is given is
  // taken as it stands.
  const std::string sprite = !focus.empty() ? focus : "spr_" + Common::GetObjectName(sender).value_or(sender) + "_focus";
  FadeFocus(E, {sprite}, enter, MOUSE_OVER_ANIM_TIME, "button hover");
}

}  // namespace game
