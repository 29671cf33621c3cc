/*
 * Shows a close-up object in a window that fades in and out, one close-up at a time. Show hands
 * the object to the look, which attaches it to the window's root, and starts a fade step; Hide
 * starts the opposite one and runs the chapter inventory's close operation as the fade begins. The
 * look ends each step when its sequence is over, and OnStepEnd then settles state_, which decides
 * which calls and step ends are accepted. Clicks on the look's objects come back to the window
 * through Hide.
 */
#include "game/widgets/int_complex_inv.hpp"

#include <algorithm>

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/widgets/focus_fade.hpp"
#include "game/core/room.hpp"
#include "game/core/sequence.hpp"

namespace game {

// --- the window ---------------------------------------------------------------------------------

IntComplexInv::IntComplexInv(Runtime& rt) : Widget(kObject, rt) {
  expose("Show", &IntComplexInv::Show);
  expose("Hide", &IntComplexInv::Hide);
  expose("IsOnScreen", [this](const engine::Args&) { return engine::Json(IsOnScreen()); });
  expose("GetCurrentName", [this](const engine::Args&) { return engine::Json(GetCurrentName()); });
}

void IntComplexInv::InitWidget(double z) {
  state_ = State::Hidden;
  current_object_.clear();
  AttachRoot(z);
  eng().scene().set_many({{kObject, {{"input", false}, {"active", false}, {"visible", false}, {"alpha", 0}}}});
  LoadLook();
}

void IntComplexInv::Show(const std::string& object) {
  auto& E = eng();
  // A Show during either fade or while shown is dropped, not queued, so a caller that wants
  // another close-up must wait until the window is hidden.
  if (state_ != State::Hidden) {
    E.log().debug("int_complex_inv: Show " + object + " ignored; the window is not hidden");
    return;
  }
  if (object.empty() || !E.scene().exists(object)) {
    E.log().warning("int_complex_inv: there is no close-up '" + object + "' to show");
    return;
  }
  current_object_ = object;
  // The root becomes visible at alpha 0, so nothing flashes before the fade starts, and input
  // stays off until the show step ends.
  E.scene().set_many({{kObject, {{"input", false}, {"active", true}, {"visible", true}, {"alpha", 0}}}});
  if (auto* impl = look<IntComplexInvImpl>()) impl->Adopt(object);
  else E.scene().attach(object, kObject);
  // Set before StartStep because a step without a look ends at once, and OnStepEnd accepts the
  // show step only in Showing.
  state_ = State::Showing;
  StartStep(kShowStep, engine::Json::object(), "ShowAnim");
}

void IntComplexInv::Hide() {
  if (state_ != State::Shown) return;
  eng().scene().set_prop(kObject, "input", false);
  // The look runs the close step as its fade starts; without a look it runs here. Either way
  // the window still counts as shown during it.
  const bool by_look = eng().modules().has_op(look_name(), "HideAnim");
  if (by_look) StartStep(kHideStep, engine::Json::object(), "HideAnim");
  else CloseStep();
  // Set only after the close step, which must still see IsOnScreen() true, but before the hide
  // step ends, since OnStepEnd accepts that end only in Hiding.
  state_ = State::Hiding;
  if (!by_look) StartStep(kHideStep, engine::Json::object(), "HideAnim");  // ends at once
}

void IntComplexInv::CloseStep() {
  SavedState s = saved();
  const engine::Json* rec = s.common_record(s.currentprogress());
  if (!rec) return;
  auto it = rec->find("chapter");
  // With no usable chapter name in the progress record there is no inventory module to address, so
  // the close step is skipped quietly.
  if (it == rec->end() || !it->is_string() || it->get<std::string>().empty()) return;
  const std::string chapter = it->get<std::string>();
  // Only the last character of the chapter counts: a name ending in 2 gives "inventory2", and the
  // close-up "inv_complex_x" gives the operation "inv_complex_x_close".
  const std::string inventory = "inventory" + chapter.substr(chapter.size() - 1);
  const std::string op = GetCurrentName() + "_close";
  auto& modules = eng().modules();
  // A close-up without its own close operation is a normal case and is not logged.
  if (!modules.has_op(inventory, op)) return;
  RunReported(eng(), [&] { modules.call(inventory, op); }, inventory + "." + op);
}

void IntComplexInv::OnStepEnd(const std::string& id, const engine::Json&) {
  auto& scene = eng().scene();
  if (id == kShowStep && state_ == State::Showing) {
    state_ = State::Shown;
    scene.set_prop(kObject, "input", true);
  } else if (id == kHideStep && state_ == State::Hiding) {
    state_ = State::Hidden;
    scene.set_many({{kObject, {{"active", false}, {"visible", false}}}});
    // The close-up is detached, not destroyed. The check covers one that left the scene while the
    // window was open.
    if (scene.exists(current_object_)) scene.detach(current_object_);
  } else {
    eng().log().debug("int_complex_inv: step end '" + id + "' does not match the window's state");
  }
}

// --- the look -----------------------------------------------------------------------------------

IntComplexInvImpl::IntComplexInvImpl(Runtime& rt) : WidgetLook(kObject, rt) {
  expose("ShowAnim", &IntComplexInvImpl::ShowAnim);
  expose("HideAnim", &IntComplexInvImpl::HideAnim);
}

void IntComplexInvImpl::Init() {
  direction = 0;
  button_pos = kDefaultButtonPos;
  auto& scene = eng().scene();
  // Logs a missing object and goes on, so one absent area does not stop the others from being
  // bound.
  auto bind = [&](const char* object, const char* event, std::function<void()> fn) {
    if (!scene.exists(object)) {
      scene.log().missing_object("close-up window", object);
      return;
    }
    // The handler keeps its own copy of fn, because the parameter is gone once bind returns.
    scene.set_handler(object, event, engine::Handler{"", [fn](const engine::InputEvent&) { fn(); }});
  };
  // The sound belongs to this button alone; the exit area and the backdrop close the window
  // silently. It plays even when Hide ignores the press.
  bind(kCloseButton, engine::on::Down, [this] {
    HideWindow();
    cmn().PlayAudio("snd", kCloseSound);
  });
  bind(kCloseButton, engine::on::Enter, [this] { Hover(kCloseFocus, CURSOR_HAND, true); });
  bind(kCloseButton, engine::on::Leave, [this] { Hover(kCloseFocus, CURSOR_DEFAULT, false); });
  bind(kExit, engine::on::Down, [this] { HideWindow(); });
  bind(kExit, engine::on::Enter, [this] { Hover(kExitFocus, CURSOR_DOWN, true); });
  bind(kExit, engine::on::Leave, [this] { Hover(kExitFocus, CURSOR_DEFAULT, false); });
  bind(kBack, engine::on::Down, [this] { HideWindow(); });
}

void IntComplexInvImpl::HideWindow() {
  // Repeated presses need no guard here: Hide acts only in Shown, so a second press during the
  // fade-out changes nothing.
  if (auto* window = module<IntComplexInv>(IntComplexInv::kObject)) window->Hide();
}

void IntComplexInvImpl::Adopt(const std::string& object) {
  auto& scene = eng().scene();
  scene.attach(object, kObject);
  scene.set_many({{object, {{"x", 0}, {"y", 0}}}});
  scene.set_z(scene.find(object), kItemZ);
}

void IntComplexInvImpl::ShowAnim(const std::string& id) { Fade(1, id); }

void IntComplexInvImpl::HideAnim(const std::string& id) {
  Fade(0, id);
  // The fade has started and the lock is up; the window still counts as shown.
  if (auto* window = module<IntComplexInv>(IntComplexInv::kObject)) window->CloseStep();
}

void IntComplexInvImpl::Fade(double to, const std::string& id) {
  // On time, not on the fade's end callback: a fade that another one replaces still gives the
  // lock back and ends its step.
  const char* root = IntComplexInv::kObject;
  // The start alpha is the opposite of the target: to = 1 runs from 0 to 1, and to = 0 from 1 to
  // 0. The lock is released before EndStep, so the code that reacts to the step's end runs without
  // this lock.
  Sequence(rt_)
      .Lock()
      .Animate(root, engine::Prop::Alpha, {{0, 1 - to}, {kFadeTime, to, engine::kEaseInOut}})
      .Unlock()
      .Then([this, id] { EndStep(id); })
      .Run();
}

void IntComplexInvImpl::Hover(const char* focus, CursorId cursor, bool enter) {
  auto& E = eng();
  E.cursors().set(cursor);
  FadeFocus(E, {focus}, enter, kHoverTime, "close-up window hover");
}

}  // namespace game
