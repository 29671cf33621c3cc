/*
 * The behaviour starts named steps, the look plays the fade of each, and OnStepEnd carries on when
 * a fade is over: it swaps the text, opens the buttons or closes the dialog. Show starts the line
 * change and, for a new speaker, the fade-in right after it, so two steps can run side by side.
 * Skip and Continue stay dead until the fade-in ends, and Skip may then wait for a timer and a
 * fade of its own.
 */
#include "game/widgets/int_dialog_story.hpp"

#include <cmath>

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/widgets/interface.hpp"

namespace game {

namespace {
constexpr const char* kSkipShowStep = "skip_show";
}  // namespace

// --- behaviour ------------------------------------------------------------------------------------

IntDialogStory::IntDialogStory(Runtime& rt)
    : SpeakerDialog(kObject, rt, {kSkip, kSkipText, kContinue, kContinueText}) {}

void IntDialogStory::ButtonsOff() {
  SetInput(kSkip, false);
  SetInput(kContinue, false);
}

// A button the scene lacks is logged and passed over, so the rest of the dialog still runs.
void IntDialogStory::SetInput(const char* object, bool on) {
  auto& scene = eng().scene();
  if (!scene.exists(object)) {
    scene.log().missing_object("switch a story dialog button", object);
    return;
  }
  scene.set_prop(object, "input", on);
}

bool IntDialogStory::Show(const std::string& text, const std::string& speaker, Callback on_continue, Callback on_skip,
                          double skip_delay, bool) {
  auto& E = eng();
  auto& scene = E.scene();
  if (!Acceptable(text, speaker)) return false;
  const bool new_dialog = IsNewDialog(speaker);

  StartStep(kChangeBeginStep, engine::Json(text), "ChangeBeginAnim");
  if (!new_dialog) return true;

  // NaN is not below 0, so the sign test alone would let it through to the timer.
  if (!std::isfinite(skip_delay) || skip_delay < 0) {
    E.log().debug("int_dialog_story: the skip delay for '" + speaker + "' is not a time; Skip shows at once");
    skip_delay = 0;
  }
  Open(speaker, std::move(on_continue), std::move(on_skip));

  // The Skip of an earlier dialog may still be waiting or appearing: it starts over.
  E.timers().stop(kSkipTimer);
  E.anim().stop_prop(kSkip, engine::Prop::Alpha);
  // Alpha returns to 1 because the fade just stopped may have left the button half transparent.
  // Without a delay it is visible but takes no press yet.
  scene.set_many({{kSkip, {{"input", false}, {"visible", skip_delay == 0}, {"alpha", 1}}}});
  SetInput(kContinue, false);
  FitButtons();
  // The delay travels with the step and starts counting when the fade-in ends: with 5 s, Skip
  // appears at 5.6 s and takes presses at 5.9 s.
  StartStep(kShowStep, engine::Json{{"tme_skip", skip_delay}}, "ShowAnim");
  return true;
}

void IntDialogStory::StartSkipDelay(double delay) {
  auto& timers = eng().timers();
  timers.set_duration(kSkipTimer, delay);
  timers.set_on_end(kSkipTimer, [this] {
    eng().scene().set_prop(kSkip, "visible", true);
    StartStep(kSkipShowStep, engine::Json(""), "SkipShowAnim");
  });
  timers.start(kSkipTimer);
}

void IntDialogStory::OnStepEnd(const std::string& id, const engine::Json& params) {
  if (id == kChangeBeginStep) {
    // The text is swapped between the two halves of the cross-fade, when the old line has faded
    // out.
    eng().scene().set_prop(kText, "text", params.is_string() ? params : engine::Json(""));
    StartStep(kChangeProcStep, engine::Json::object(), "ChangeProcAnim");
  } else if (id == kShowStep) {
    // If the dialog was hidden during its fade-in, the late end of that step must not switch the
    // buttons on again.
    if (!Live()) return;
    SetInput(kContinue, true);
    const double delay = params.value("tme_skip", 0.0);
    if (delay > 0) StartSkipDelay(delay);
    else SetInput(kSkip, true);
  } else if (id == kSkipShowStep) {
    // A delay that outlived its dialog only prepares the button; a closing dialog takes no press.
    if (Live()) SetInput(kSkip, true);
  } else if (id == kHideStep) {
    Close();
  }
}

// --- look -----------------------------------------------------------------------------------------

IntDialogStoryImpl::IntDialogStoryImpl(Runtime& rt)
    : SpeakerDialogLook(kObject, rt, {IntDialogStory::kText, kChangeTime, IntDialogStory::kSkip, kSkipFocus}) {
  expose("WideScreenUpdate", &IntDialogStoryImpl::WideScreenUpdate);
  expose("ShowAnim", &IntDialogStoryImpl::ShowAnim);
  expose("HideAnim", &IntDialogStoryImpl::HideAnim);
  expose("SkipShowAnim", &IntDialogStoryImpl::SkipShowAnim);
}

void IntDialogStoryImpl::Init() {
  direction = 0;
  position = 0;
}

void IntDialogStoryImpl::WideScreenUpdate() {
  // At a width of 1366 the shift is (1366 - 1024) / 2 = 171, which puts both buttons at x 636.
  const double x = kButtonX + (eng().display().app_size().x - engine::Display::kFieldW) / 2;
  eng().scene().set_many({{IntDialogStory::kSkip, {{"x", x}}}, {IntDialogStory::kContinue, {{"x", x}}}});
}

void IntDialogStoryImpl::ShowAnim(const std::string& id) {
  // The fade runs on the behaviour's object, not on the look's own.
  Fade(behaviour_name(), 0, 1, kShowTime, engine::kEaseInOut, id);
}

void IntDialogStoryImpl::HideAnim(const std::string& id) { FadeOutRoot(kShowTime, id); }

void IntDialogStoryImpl::SkipShowAnim(const std::string& id) {
  Fade(IntDialogStory::kSkip, 0, 1, kSkipAppearTime, engine::kEaseInOut, id);
}

}  // namespace game
