// Facades of the help buttons, the strategy guide, the map and the cheat panel, and the hover
// fade that every interface button shares. Each looks its widget's module up at the moment of
// the call and does nothing while it is not loaded.
#include <algorithm>

#include "engine/animation.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/shared/common.hpp"
#include "game/shared/interface/interface.hpp"

namespace game {

namespace {
// Names under which the module registry is asked for each widget. The registry matches them as
// text, so they must equal the names the modules are loaded under.
constexpr const char* kHintButton = "int_button_hint";
constexpr const char* kSkipButton = "int_button_skip";
constexpr const char* kInfoButton = "int_button_info";
constexpr const char* kResetButton = "int_button_reset";
constexpr const char* kGuide = "int_strategy_guide";
constexpr const char* kMap = "int_map";
constexpr const char* kCheater = "cheater";
// Page number sent to the guide when neither the caller nor the profile gives a usable one.
constexpr int kContentsPage = -1;
}  // namespace

// The reload and time functions of the hint and skip buttons are bound here too, though their
// bodies are in interface_services.cpp. HoverFade stays off the table and is reached through the
// two ButtonMouse functions.
bool Interface::ExposeButtons() {
  expose("ButtonHintShow", &Interface::ButtonHintShow);
  expose("ButtonHintHide", &Interface::ButtonHintHide);
  expose("ButtonSkipShow", &Interface::ButtonSkipShow);
  expose("ButtonSkipHide", &Interface::ButtonSkipHide);
  expose("ButtonInfoShow", &Interface::ButtonInfoShow);
  expose("ButtonInfoHide", &Interface::ButtonInfoHide);
  expose("ButtonResetShow", &Interface::ButtonResetShow);
  expose("ButtonResetHide", &Interface::ButtonResetHide);
  expose("ButtonHintReload", &Interface::ButtonHintReload);
  expose("ButtonHintGetTime", &Interface::ButtonHintGetTime);
  expose("ButtonSkipReload", &Interface::ButtonSkipReload);
  expose("ButtonSkipGetTime", &Interface::ButtonSkipGetTime);
  expose("StrategyGuideShow", &Interface::StrategyGuideShow);
  expose("MapShow", &Interface::MapShow);
  expose("CheaterStep", &Interface::CheaterStep);
  expose("ButtonMouseEnterAnim", &Interface::ButtonMouseEnterAnim);
  expose("ButtonMouseLeaveAnim", &Interface::ButtonMouseLeaveAnim);
  return true;
}

void Interface::ButtonHintShow() { eng().modules().call(kHintButton, "Show"); }
void Interface::ButtonHintHide() { eng().modules().call(kHintButton, "Hide"); }
void Interface::ButtonSkipShow() { eng().modules().call(kSkipButton, "Show"); }
void Interface::ButtonSkipHide() { eng().modules().call(kSkipButton, "Hide"); }
void Interface::ButtonInfoShow() { eng().modules().call(kInfoButton, "Show"); }

// Hiding this button also closes the dialog. The result of the module call is not looked at, so
// DialogHide runs even when the button is not loaded.
void Interface::ButtonInfoHide() {
  eng().modules().call(kInfoButton, "Hide");
  DialogHide();
}

void Interface::ButtonResetShow() { eng().modules().call(kResetButton, "Show"); }
void Interface::ButtonResetHide() { eng().modules().call(kResetButton, "Hide"); }

// An explicit page wins, 0 included. Otherwise the page comes from strategy_guide_page in the
// global profile: a saved 7 opens 7, while an absent key or a value that to_int cannot convert
// opens kContentsPage.
void Interface::StrategyGuideShow(std::optional<int> page) {
  if (!page) {
    const engine::Json& vy = eng().profiles().vy_global();
    const auto it = vy.is_object() ? vy.find("strategy_guide_page") : vy.end();
    // The object test is repeated so that the iterator is read only after a lookup that found the
    // key.
    page = vy.is_object() && it != vy.end() ? engine::to_int(*it).value_or(kContentsPage) : kContentsPage;
  }
  eng().modules().call(kGuide, "Show", {*page});
}

void Interface::MapShow() { eng().modules().call(kMap, "Show"); }

void Interface::CheaterStep() { eng().modules().call(kCheater, "Step"); }

// The second argument is accepted and ignored; sender and focus alone choose the sprite.
void Interface::ButtonMouseEnterAnim(const std::string& sender, const std::string&, const std::string& focus) {
  HoverFade(sender, focus, true);
}

void Interface::ButtonMouseLeaveAnim(const std::string& sender, const std::string&, const std::string& focus) {
  HoverFade(sender, focus, false);
}

// Fades the focus sprite in or out and switches the cursor. The cursor is set before the sprite is
// looked up, so it changes even for a button that has no focus sprite.
void Interface::HoverFade(const std::string& sender, const std::string& focus, bool enter) {
  auto& E = eng();
  E.cursors().set(enter ? CURSOR_HAND : CURSOR_DEFAULT);
  // A given focus name is used as it is. Otherwise the name is built: an object name of "map"
  // gives "spr_map_focus", and a sender without an object name stands in itself.
  const std::string sprite = !focus.empty() ? focus : "spr_" + GetObjectName(sender).value_or(sender) + "_focus";
  const engine::ObjectId id = E.scene().find(sprite);
  if (id == engine::kNoObject) {
    E.scene().log().missing_object("button hover", sprite);
    return;
  }
  // Clamping keeps the time below between 0 and MOUSE_OVER_ANIM_TIME. From alpha 0.25, entering
  // takes 0.75 of that time and leaving takes 0.25.
  const double a = std::clamp(E.scene().num(id, engine::Prop::Alpha), 0.0, 1.0);
  const double target = enter ? 1 : 0;
  // An interrupted fade goes on from where it stands and takes only the share of time left.
  const double time = (enter ? 1 - a : a) * MOUSE_OVER_ANIM_TIME;
  // The old fade is stopped before either path below writes the alpha, so that two fades do not
  // drive the same property.
  E.anim().stop_prop(sprite, engine::Prop::Alpha);
  // No time is left when the sprite already stands at its target. The write still matters for an
  // alpha outside the range: 1.2 on entering counts as 1 and is set to exactly 1.
  if (time <= 0) {
    E.scene().set_num(id, engine::Prop::Alpha, target);
    return;
  }
  // The first key is the current alpha, so the sprite does not jump when the pointer turns back
  // halfway.
  E.anim().animate(sprite, engine::Prop::Alpha,
                   {{0, a, engine::kEaseLinear}, {time, target, enter ? engine::kEaseOut : engine::kEaseIn}});
}

}  // namespace game
