/*
 * Leads from the start of the game to the main menu, by way of the consent dialog where it is
 * needed and a logo still. Open chooses the branch, and gdprAcceptNextStep joins the consent
 * branch to the same LogoSequence. The still's input property is the state they share:
 * LogoSequence turns it on, and IntroLogoHide acts only while it is on.
 */
#include "game/levels/menu/rm_intro.hpp"

#include "engine/clock.hpp"
#include "engine/services.hpp"
#include "game/shared/common.hpp"
#include "game/shared/interface/interface.hpp"
#include "game/shared/module_names.hpp"

namespace game {

RmIntro::RmIntro(Runtime& rt) : GameModule(module_name::kRmIntro, rt) {
  expose("Open", &RmIntro::Open);
  expose("gdprShow", &RmIntro::gdprShow);
  expose("gdprAcceptNextStep", &RmIntro::gdprAcceptNextStep);
  expose("IntroLogoHide", &RmIntro::IntroLogoHide);
}

void RmIntro::Open() {
  auto& phone = eng().phone();
  // All three conditions must hold for the dialog. This branch returns without starting the still,
  // so the intro waits until gdprAcceptNextStep is called.
  if (phone.in_devices() && phone.may_start() && !phone.consent_given()) return gdprShow();
  LogoSequence();
}

void RmIntro::gdprShow() {
  auto& scene = eng().scene();
  // A missing backdrop is only logged; the consent window is still opened below.
  if (scene.exists(kConsentBack)) scene.set_many({{kConsentBack, {{"visible", true}, {"y", 50}, {"alpha", 1}}}});
  else eng().log().debug("gdprShow: the consent backdrop " + std::string(kConsentBack) + " is not loaded");
  auto* ui = module<Interface>(module_name::kInterface);
  if (!ui) return eng().log().debug("gdprShow: no interface; the consent dialog cannot open");
  // The callback keeps the runtime and not this room, so it does not depend on the room module
  // still existing when it runs.
  Runtime* rt = &rt_;
  ui->windows().WindowShow(
      "assets/levels/common/mod_common_impl", module_name::kCommonImpl, kConsentWindow,
      [rt] {
        auto& dialogs = Common::Of(*rt).dialog;
        // Both the entry and its Open function are checked, since calling an empty std::function
        // would throw.
        if (auto it = dialogs.find("gdpr"); it != dialogs.end() && it->second.Open) it->second.Open("", {512, 334});
      },
      engine::Point{512, 334}, engine::Point{512, 334});
}

void RmIntro::gdprAcceptNextStep() {
  if (eng().display().platform() == "android") eng().bus().send(engine::msg::PauseOverlayHide, {});
  LogoSequence();
}

void RmIntro::LogoSequence() {
  eng().log().debug("intro: the logos and videos are not built yet; a press on the still goes on to the main menu");
  eng().scene().set_many({{kLogo, {{"active", true}, {"visible", true}, {"input", true}}}});
  // An unattended test-bot run has nobody to press it.
  auto& E = eng();
  const std::string bot_chapter = E.config().text("autobot.auto_start_lvl");
  // An empty value or "0" means no test-bot run. With "2" and the cheater switch on, the still
  // ends by itself after kUnattendedStill.
  if (E.dev().cheater() && !bot_chapter.empty() && bot_chapter != "0") {
    engine::Engine* e = &E;
    // The call goes by module and operation name, so it takes the same path as a press. If someone
    // has pressed already, the input check in IntroLogoHide makes it do nothing.
    E.clock().after(kUnattendedStill, [e] { e->modules().call(module_name::kRmIntro, "IntroLogoHide"); });
  }
}

void RmIntro::IntroLogoHide() {
  // Turning input off below makes this a one-time gate: a second press or the late test-bot call
  // returns here, and GotoRoom is not asked twice.
  if (eng().scene().get_prop(kLogo, "input") != engine::Json(true)) return;
  eng().scene().set_prop(kLogo, "input", false);
  common().GotoRoom(module_name::kRmMenu);
}

}  // namespace game
