/*
 * Drives the lock button on the inventory bar through two cooperating objects. A release on the
 * hit area makes the look play a sound and call the behaviour's MouseDown by name; that sends the
 * click message and then opens or closes the inventory by the remembered lock state. SetLock goes
 * the other way: it starts the step that swaps the pictures and stores the value MouseDown reads.
 * The order inside a click matters, because the setting may flip while the message is being
 * handled.
 */
#include "game/widgets/int_button_lock.hpp"

#include <algorithm>

#include "engine/animation.hpp"
#include "engine/bus.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/widgets/focus_fade.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/messages.hpp"
#include "game/core/module_names.hpp"

namespace game {

// --- the behaviour ----------------------------------------------------------------------------------

IntButtonLock::IntButtonLock(Runtime& rt) : Widget(kObject, rt) {
  expose("MouseDown", &IntButtonLock::MouseDown);
  expose("SetLock", &IntButtonLock::SetLock);
  expose("MouseEnter", &IntButtonLock::MouseEnter);
  expose("MouseLeave", &IntButtonLock::MouseLeave);
}

void IntButtonLock::InitWidget(double z) {
  auto& scene = eng().scene();
  // A repeated init forgets the last value, so state_lock() reads false again until the next
  // SetLock.
  state_lock_.reset();
  if (!scene.exists(kObject)) scene.create(kObject, engine::Kind::Plain, "");
  if (scene.exists(kAnchor)) {
    scene.attach(kObject, kAnchor);
  } else {
    // Without the bar the button has nowhere to sit; it stays out of the scene.
    scene.log().missing_object("lock button anchor", kAnchor);
    scene.detach(kObject);
  }
  scene.set_z(scene.find(kObject), z);
  LoadLook();
  // The look does not move on wide screens; the update is kept for the registry's rule.
  Subscribe(engine::msg::ScreenSizeChanged, [this](const engine::Json&) {
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->WideScreenUpdate("button_lock");
    return engine::Json();
  });
}

void IntButtonLock::MouseDown() {
  eng().bus().send(msg::Event_ButtonLock_Click);
  auto* ui = module<Interface>(module_name::kInterface);
  if (!ui) return;
  // Read after the send on purpose: a SetLock(true) run while the message is handled makes this
  // click close the bar. Read before the send, the old false would open it instead.
  if (state_lock()) ui->inventory().InventoryClose();
  else ui->inventory().InventoryOpen();
}

void IntButtonLock::SetLock(bool lock) {
  StartStep(kSetLockStep, {{"lock", lock}}, "LockAnim", {lock});
  state_lock_ = lock;
}

// --- the look ---------------------------------------------------------------------------------------

IntButtonLockImpl::IntButtonLockImpl(Runtime& rt) : WidgetLook(kObject, rt) {
  expose("LockAnim", &IntButtonLockImpl::LockAnim);
}

void IntButtonLockImpl::Init() {
  direction = 0;
  auto& scene = eng().scene();
  if (!scene.exists(kButton)) {
    scene.log().missing_object("lock button", kButton);
    // Without the hit area no handler is bound, so the button takes neither clicks nor hover.
    return;
  }
  if (scene.exists(kContainer)) scene.attach(kButton, kContainer);
  else scene.log().missing_object("inventory bar container", kContainer);
  scene.set_handler(kButton, engine::on::Up, engine::Handler{"", [this](const engine::InputEvent&) { Click(); }});
  scene.set_handler(kButton, engine::on::Enter, engine::Handler{"", [this](const engine::InputEvent&) { Hover(true); }});
  scene.set_handler(kButton, engine::on::Leave, engine::Handler{"", [this](const engine::InputEvent&) { Hover(false); }});
}

void IntButtonLockImpl::LockAnim(const std::string&, bool lock) {
  // Both pictures change in one call and get opposite values, so exactly one is visible: lock true
  // hides picture 0 and shows picture 1.
  eng().scene().set_many({{kPicture[0], {{"visible", !lock}}}, {kPicture[1], {{"visible", lock}}}});
}

void IntButtonLockImpl::Click() {
  // The sound follows the setting before the click.
  bool autohide = true;
  // Must stay above the MouseDown call, which can flip the setting. Without the interface the
  // sound for auto-hide on is used.
  if (auto* ui = module<Interface>(module_name::kInterface)) autohide = ui->inventory().InventoryAutoHideGet();
  cmn().PlayAudio("snd", autohide ? kSoundWhenOn : kSoundWhenOff);
  eng().modules().call(behaviour_name(), "MouseDown");
}

void IntButtonLockImpl::Hover(bool enter) {
  if (!cmn().IsPC()) return;
  auto& E = eng();
  E.modules().call(behaviour_name(), enter ? "MouseEnter" : "MouseLeave");
  E.cursors().set(enter ? CURSOR_HAND : CURSOR_DEFAULT);
  // Both focus sprites fade together, so the hover need not know which picture is showing.
  FadeFocus(E, {kFocus[0], kFocus[1]}, enter, kHoverTime, "lock button hover");
}

}  // namespace game
