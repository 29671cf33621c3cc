/*
 * Runs a window that takes an item object as its child, fades in, and on closing fades out and
 * lets the object go. The window keeps the state and the item's name, while the look attaches the
 * object and plays the fades. Each finished fade comes back through EventAnimEnd, which alone
 * moves Showing to Shown and Hiding to Hidden. Init has to run first, because it loads the look
 * that Show and Hide need.
 */
#include "game/shared/interface/int_complex_inv.hpp"

#include "engine/animation.hpp"
#include "game/shared/room.hpp"
#include "game/shared/sequence.hpp"

namespace game {

namespace {
constexpr const char* kShowStep = "show";
constexpr const char* kHideStep = "hide";
}  // namespace

// --- the window ---------------------------------------------------------------------------------

IntComplexInv::IntComplexInv(Runtime& rt) : GameModule(kObject, rt) {
  expose("Show", &IntComplexInv::Show);
  expose("Hide", &IntComplexInv::Hide);
  expose("IsOnScreen", [this](const engine::Args&) { return engine::Json(IsOnScreen()); });
  expose("EventAnimEnd", &IntComplexInv::EventAnimEnd);
}

void IntComplexInv::Init() {
  state_ = State::Hidden;
  item_.clear();
  eng().scene().set_prop(kObject, "input", false);
  if (engine::Module* impl = eng().load_module(IntComplexInvImpl::kPath)) impl->Init();
}

IntComplexInvImpl* IntComplexInv::look() {
  auto* impl = module<IntComplexInvImpl>(IntComplexInvImpl::kObject);
  if (!impl) eng().log().warning("int_complex_inv: its look 'int_complex_inv_impl' is not loaded");
  return impl;
}

void IntComplexInv::Show(const std::string& object) {
  auto& E = eng();
  if (state_ != State::Hidden) {
    E.log().debug("int_complex_inv: Show " + object + " ignored; the window is not hidden");
    return;
  }
  if (object.empty() || !E.scene().exists(object)) {
    E.log().warning("int_complex_inv: there is no close-up '" + object + "' to show");
    return;
  }
  IntComplexInvImpl* impl = look();
  // Checked before anything changes, so without a look the window stays Hidden and a later Show
  // can still succeed.
  if (!impl) return;
  item_ = object;
  // Set before the fade starts, since EventAnimEnd accepts the end of "show" only in this state.
  state_ = State::Showing;
  E.scene().set_prop(kObject, "input", false);
  impl->Adopt(object);
  impl->ShowAnim(kShowStep);
}

void IntComplexInv::Hide() {
  if (state_ != State::Shown) return;
  IntComplexInvImpl* impl = look();
  if (!impl) return;
  eng().scene().set_prop(kObject, "input", false);
  // Still shown here, so the chapter's close operation sees its close-up as the open one; the
  // state moves on even when that operation fails.
  CallCloseHook();
  state_ = State::Hiding;
  impl->HideAnim(kHideStep);
}

// Builds the operation's name from the saved chapter's last character and the item: a chapter
// ending in 2 with item inv_complex_a gives inventory2 and inv_complex_a_close. A missing record,
// an empty chapter or an inventory without that operation ends the call quietly.
void IntComplexInv::CallCloseHook() {
  SavedState s = saved();
  const engine::Json* rec = s.common_record(s.currentprogress());
  if (!rec) return;
  auto it = rec->find("chapter");
  if (it == rec->end() || !it->is_string() || it->get<std::string>().empty()) return;
  const std::string inventory = "inventory" + it->get<std::string>().substr(it->get<std::string>().size() - 1);
  const std::string op = item_ + "_close";
  auto& modules = eng().modules();
  if (!modules.has_op(inventory, op)) return;
  RunReported(eng(), [&] { modules.call(inventory, op); }, inventory + "." + op);
}

void IntComplexInv::EventAnimEnd(const std::string& id) {
  auto& scene = eng().scene();
  if (id == kShowStep && state_ == State::Showing) {
    state_ = State::Shown;
    scene.set_prop(kObject, "input", true);
  } else if (id == kHideStep && state_ == State::Hiding) {
    state_ = State::Hidden;
    // The object may have been deleted while the window was open, so it is looked up again before
    // the detach.
    if (scene.exists(item_)) scene.detach(item_);
    item_.clear();
  } else {
    eng().log().debug("int_complex_inv: step end '" + id + "' does not match the window's state");
  }
}

// --- the look -----------------------------------------------------------------------------------

void IntComplexInvImpl::Adopt(const std::string& object) {
  auto& scene = eng().scene();
  scene.attach(object, kObject);
  scene.set_many({{object, {{"x", 0}, {"y", 0}}}});
  scene.set_z(scene.find(object), kItemZ);
}

void IntComplexInvImpl::ShowAnim(const std::string& id) {
  // Alpha goes to 0 together with visible: Fade starts from the present alpha, so a leftover value
  // would shorten the fade-in.
  eng().scene().set_many({{kObject, {{"visible", true}, {"active", true}, {"alpha", 0}}}});
  Fade(1, id);
}

void IntComplexInvImpl::HideAnim(const std::string& id) { Fade(0, id); }

void IntComplexInvImpl::Fade(double to, const std::string& id) {
  // On time, not on the fade's end callback: a fade that another one replaces still gives the
  // lock back and ends its step.
  const double from = eng().scene().num(eng().scene().find(kObject), engine::Prop::Alpha);
  // The order matters: the window is switched off before the lock is released, and EventAnimEnd
  // runs last, when input is free again.
  Sequence(rt_)
      .Lock()
      .Animate(kObject, engine::Prop::Alpha, {{0, from}, {kFadeTime, to}})
      .Then([this, to] {
        if (to == 0) eng().scene().set_many({{kObject, {{"visible", false}, {"active", false}}}});
      })
      .Unlock()
      .Then([this, id] {
        if (auto* window = module<IntComplexInv>(IntComplexInv::kObject)) window->EventAnimEnd(id);
      })
      .Run();
}

}  // namespace game
