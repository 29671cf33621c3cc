/*
 * Shows the current task on a panel that slides in, waits for a timer and slides out again.
 * ShowAnim sets `gt_shown`, fills in the text and starts timer and slide; the timer's end calls
 * HideAnim, whose slide clears the flag. The flag thus spans the whole show.
 */
#include "game/widgets/int_global_task.hpp"

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/core/hubs.hpp"
#include "game/core/saved_state.hpp"

namespace game {

IntGlobalTask::IntGlobalTask(Runtime& rt) : Widget(kObject, rt) {
  expose("CheckScreen", &IntGlobalTask::CheckScreen);
  // A text call may hand the function to run once the panel is in.
  expose("ShowAnim", [this](const engine::Args& a) {
    std::function<void()> then;
    if (!a.empty() && a[0].is_string() && !a[0].get<std::string>().empty()) {
      engine::Engine* E = &eng();
      then = [E, call = a[0].get<std::string>()] { E->run_text_call(call); };
    }
    ShowAnim(std::move(then));
    return engine::Json();
  });
  expose("HideAnim", &IntGlobalTask::HideAnim);
}

void IntGlobalTask::InitWidget(double) {
  auto& scene = eng().scene();
  // Read before AttachRoot, which needs a depth; a layout without the object gets 0.
  const double keep = scene.exists(kObject) ? scene.num(scene.find(kObject), engine::Prop::Z) : 0;
  AttachRoot(keep);
  gt_shown = false;
  if (scene.exists(kPanel)) scene.set_prop(kPanel, "x", 0);
  CheckScreen();
}

void IntGlobalTask::CheckScreen() {
  eng().scene().set_prop(kObject, "x", eng().display().wide_screen() ? kWideRootX : kRootX);
}

void IntGlobalTask::ShowAnim(std::function<void()> then) {
  // A dropped show does not run its `then` either.
  if (gt_shown) return;
  auto& E = eng();
  cmn().PlayAudio("snd", kAppearSound);
  gt_shown = true;
  const engine::Json& vy = SavedState(E).root();
  // A missing, non-numeric or out-of-range value counts as 0, as does a state that is not an
  // object.
  const int n = vy.is_object() ? engine::to_int(vy.value("global_task_first", engine::Json(0))).value_or(0) : 0;
  // Task 0 (none yet) shows an empty panel rather than an id without a text.
  if (E.scene().exists(kText)) E.scene().set_prop(kText, "text", n > 0 ? "str_global_task_" + std::to_string(n) : "");
  if (E.timers().create(kTimer, kObject)) {
    engine::Engine* e = &E;
    // The widget is looked up when the timer ends, so a panel that is gone by then is simply
    // skipped.
    E.timers().set_on_end(kTimer, [e] {
      if (auto* w = e->modules().get<IntGlobalTask>(kObject)) w->HideAnim();
    });
    E.timers().set_duration(kTimer, kShowTime);
    E.timers().start(kTimer);
  }
  if (E.phone().in_devices()) E.phone().usage_event(kUsageShown);
  if (!E.scene().exists(kPanel)) {
    E.scene().log().missing_object("global task show", kPanel);
    // Nothing will slide, so the caller's follow-up runs at once instead of being lost.
    if (then) then();
    return;
  }
  // Starts from where the panel is now, so it does not jump; from rest it slides from 0 to -344 in
  // 0.6 s.
  const double x = E.scene().num(E.scene().find(kPanel), engine::Prop::X);
  E.anim().animate(kPanel, engine::Prop::X, {{0, x}, {kSlideTime, kInViewX, engine::kEaseOut}}, false, std::move(then));
}

void IntGlobalTask::HideAnim() {
  if (!gt_shown) return;
  auto& E = eng();
  cmn().PlayAudio("snd", kDisappearSound);
  // An early hide must stop the timer, or it would fire later into a hide that is done or into the
  // next show.
  if (E.scene().exists(kTimer)) E.timers().stop(kTimer);
  engine::Engine* e = &E;
  auto done = [e] {
    // Cleared only here, at the end of the slide-out, or directly when there is no panel.
    if (auto* w = e->modules().get<IntGlobalTask>(kObject)) w->gt_shown = false;
    if (e->scene().exists(kInventoryButton)) e->scene().set_prop(kInventoryButton, "input", true);
  };
  if (!E.scene().exists(kPanel)) {
    done();
    return;
  }
  const double x = E.scene().num(E.scene().find(kPanel), engine::Prop::X);
  E.anim().animate(kPanel, engine::Prop::X, {{0, x}, {kSlideTime, 0, engine::kEaseOut}}, false, done);
}

}  // namespace game
