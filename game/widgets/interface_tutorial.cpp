/*
 * Sends tutorial and popup requests to their modules through calls by name. A tutorial asked for
 * while a box is active hides that box and puts the request on a timer, which calls TutorialShow
 * again until the box no longer reports itself active. Only then are the arrows and the opening
 * registered for the text looked up and sent along, so both can still be set while a request
 * waits.
 */
#include "game/widgets/interface_tutorial.hpp"

#include <stdexcept>

#include "engine/timers.hpp"
#include "game/core/exposed_args.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr const char* kTutorial = "int_tutorial";
// The box's retry timer on the top layer; it holds one waiting request.
constexpr const char* kTutorialTimer = "tmr_int_tutorial";
constexpr double kTutorialRetry = 0.1;
constexpr const char* kPopup = "int_popup";
constexpr std::size_t kPopupParams = 5;
}  // namespace

TutorialFacade::TutorialFacade(Interface& ui) : InterfaceFacade(ui) {
  // Defaults go by position: the leading null stands in the place of the required text id.
  expose("TutorialShow", &TutorialFacade::TutorialShow,
         {.names = {"the text id", "input_block", "x", "y", "arrows", "force"}, .required = 1, .defaults = {nullptr, false, 512, 384}});
  expose("TutorialHide", &TutorialFacade::TutorialHide);
  expose("PopupShow", [this](const engine::Args& a) {
    const std::string text = args::Text(a, 0, "PopupShow: the text id");
    std::vector<std::string> params;
    // Parameters reach the popup as strings: the number 3 becomes its JSON text 3, and null
    // becomes an empty string.
    for (std::size_t i = 1; i < a.size(); ++i)
      params.push_back(a[i].is_string() ? a[i].get<std::string>() : a[i].is_null() ? std::string() : a[i].dump());
    PopupShow(text, params);
    return engine::Json();
  });
  expose("PopupHide", &TutorialFacade::PopupHide);
}

void TutorialFacade::TutorialShow(const std::string& text, bool input_block, double x, double y, const engine::Json& arrows,
                             bool force) {
  auto& E = eng();
  auto& modules = E.modules();
  const bool loaded = modules.find(kTutorial) != nullptr;
  if (!force && loaded) {
    // Only a boolean true counts as active; with no answer or another type the new box shows at
    // once.
    const auto active = modules.call(kTutorial, "IsActive");
    if (active && active->is_boolean() && active->get<bool>()) {
      TutorialHide(false);
      // Ask again shortly; a later request takes this one's place.
      auto& timers = E.timers();
      if (!E.scene().exists(kTutorialTimer)) timers.create(kTutorialTimer, Interface::kTopHub);
      engine::Engine* Ep = &E;
      timers.set_duration(kTutorialTimer, kTutorialRetry);
      // Holds copies of the request and looks the interface up when the timer ends, so nothing
      // runs if it is gone by then. Force need not be passed on, as a forced call never gets here.
      timers.set_on_end(kTutorialTimer, [Ep, text, input_block, x, y, arrows] {
        if (auto* ui = Ep->modules().get<Interface>(module_name::kInterface)) ui->tutorial().TutorialShow(text, input_block, x, y, arrows);
      });
      timers.start(kTutorialTimer);
      return;
    }
  }
  engine::Json box_arrows = arrows;
  if (box_arrows.is_null()) {
    // Reached only once the wait is over, so a waiting request does not use up its entry.
    if (auto it = tutorial_arrows_show.find(text); it != tutorial_arrows_show.end()) {
      box_arrows = it->second;
      tutorial_arrows_show.erase(it);
    }
  }
  if (!loaded) {
    E.log().debug("TutorialShow: no tutorial box for " + text);
    return;
  }
  E.log().debug("tutorial: " + text);
  const auto opening = openings_.find(text);
  modules.call(kTutorial, "Show", {text, input_block, engine::Json{{"x", x}, {"y", y}}, box_arrows,
                                   opening == openings_.end() ? std::string() : opening->second});
  if (force) modules.call(kTutorial, "ForceShowEnd");
}

// An empty object name withdraws the opening; another name replaces the earlier one.
void TutorialFacade::TutorialLetThrough(const std::string& text, const std::string& object) {
  if (object.empty()) openings_.erase(text);
  else openings_[text] = object;
}

void TutorialFacade::TutorialHide(bool force) {
  auto& modules = eng().modules();
  if (!modules.find(kTutorial)) {
    eng().log().debug("TutorialHide: no tutorial box");
    return;
  }
  modules.call(kTutorial, "Hide");
  if (force) modules.call(kTutorial, "ForceHideEnd");
}

void TutorialFacade::PopupShow(const std::string& text, const std::vector<std::string>& params) {
  if (params.size() > kPopupParams)
    eng().log().debug("PopupShow: " + text + " takes at most five parameters; the rest are dropped");
  engine::Args args{text};
  // The popup gets the text and exactly five parameters: two given are followed by three empty
  // strings, and of seven the last two are dropped.
  for (std::size_t i = 0; i < kPopupParams; ++i) args.push_back(i < params.size() ? params[i] : std::string());
  if (!eng().modules().call(kPopup, "Show", args)) eng().log().debug("PopupShow: no popup for " + text);
}

void TutorialFacade::PopupHide() {
  if (!eng().modules().call(kPopup, "Hide")) eng().log().debug("PopupHide: no popup");
}

}  // namespace game
