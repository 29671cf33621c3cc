/*
 * Shows story text with a borrowed speaker object, a Continue button, and a Skip button that can
 * appear after a delay. Steps are started by the behaviour, played as fades by the look and
 * followed up in OnStepEnd. The text fades by itself on each accepted Show, while the window as a
 * whole fades only when a dialog opens or closes. Continue takes clicks once the window has faded
 * in; Skip does so then too, or after its delay and its own fade. At the end of the closing fade
 * the speaker goes back to its earlier parent and the state is cleared.
 */
#include "game/shared/interface/int_dialog_story.hpp"

#include <cmath>

#include "engine/animation.hpp"
#include "engine/bus.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/shared/interface/interface.hpp"

namespace game {

namespace {
constexpr const char* kShowStep = "show";
constexpr const char* kHideStep = "hide";
constexpr const char* kChangeBeginStep = "change_begin";
constexpr const char* kChangeProcStep = "change_proc";
constexpr const char* kSkipShowStep = "skip_show";
constexpr double kButtonPad = 10;  // around a button's label, and to the right of its anchor
}  // namespace

// --- behaviour ------------------------------------------------------------------------------------

IntDialogStory::IntDialogStory(Runtime& rt) : Widget(kObject, rt) {
  expose("Hide", [this](const engine::Args&) {
    Hide();
    return engine::Json();
  });
  expose("SkipClick", &IntDialogStory::SkipClick);
  expose("ContinueClick", &IntDialogStory::ContinueClick);
}

void IntDialogStory::InitWidget(double z) {
  LoadLook();
  AttachRoot(z);
  Clear();
  skip_click_ = false;
  eng().scene().set_many({{name(), {{"active", false}, {"visible", false}, {"input", false}}}});
  // The two buttons are switched one by one, not through the whole look, because Skip may become
  // usable later than Continue.
  SetInput(kSkip, false);
  SetInput(kContinue, false);
  Subscribe(engine::msg::ScreenSizeChanged, [this](const engine::Json&) {
    if (auto* ui = module<Interface>("interface")) ui->WideScreenUpdate("dialog_story");
    return engine::Json();
  });
}

// Drops the record of the dialog without touching the scene, so the speaker has to be given back
// first. skip_click_ survives it and is reset by InitWidget and at the end of "hide".
void IntDialogStory::Clear() {
  speaker_.reset();
  speaker_parent_.clear();
  speaker_z_ = 0;
  on_continue_ = nullptr;
  on_skip_ = nullptr;
  hiding_ = false;
}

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
  if (text.empty()) {
    E.log().warning("int_dialog_story: Show without a text id; nothing is shown");
    return false;
  }
  // With the same speaker only the text changes: the callbacks and the skip delay of such a call
  // are ignored, and a Skip delay already running goes on.
  const bool new_dialog = !speaker_ || *speaker_ != speaker;
  if (new_dialog && (speaker.empty() || speaker == kObject || !scene.exists(speaker))) {
    E.log().warning("int_dialog_story: there is no speaker object '" + speaker + "'; '" + text + "' is not shown");
    return false;
  }

  // Serves both cases, and only after the checks, so a refused Show leaves the old text. For a new
  // dialog it runs alongside the window's fade-in, which is possible because the two animate
  // different objects.
  StartStep(kChangeBeginStep, engine::Json(text), "ChangeBeginAnim");
  if (!new_dialog) return true;

  // NaN, infinity and negative values all become 0, so the timer only ever gets a finite positive
  // delay.
  if (!std::isfinite(skip_delay) || skip_delay < 0) {
    E.log().debug("int_dialog_story: the skip delay for '" + speaker + "' is not a time; Skip shows at once");
    skip_delay = 0;
  }
  if (E.phone().in_devices()) E.phone().usage_event(kUsageShown, engine::Json::array({speaker}));
  // A speaker still on screen from an open dialog makes room for the new one.
  if (speaker_) GiveBack();
  speaker_ = speaker;
  // Read before the attach below, which makes this window the parent; GiveBack relies on the
  // earlier values.
  speaker_parent_ = scene.parent_of(speaker);
  speaker_z_ = scene.num(scene.find(speaker), engine::Prop::Z);
  on_continue_ = std::move(on_continue);
  on_skip_ = std::move(on_skip);
  hiding_ = false;
  scene.attach(speaker, name());
  scene.set_z(scene.find(speaker), kSpeakerZ);
  scene.set_many({{name(), {{"active", true}, {"visible", true}, {"input", true}}}});

  // The Skip of an earlier dialog may still be waiting or appearing: it starts over.
  E.timers().stop(kSkipTimer);
  // Stopped before alpha is set to 1, so a half-finished fade of the earlier Skip cannot go on
  // changing it.
  E.anim().stop_prop(kSkip, engine::Prop::Alpha);
  // With no delay Skip is visible from the start and fades in with the window; otherwise it stays
  // hidden until the timer ends. Its input is off in both cases until OnStepEnd allows it.
  scene.set_many({{kSkip, {{"input", false}, {"visible", skip_delay == 0}, {"alpha", 1}}}});
  SetInput(kContinue, false);
  FitButtons();
  // The delay goes along as the step's parameter and is read when the fade-in ends, so it counts
  // from there. With a delay of 3, Skip starts to appear 3 seconds after the window is fully
  // shown.
  StartStep(kShowStep, engine::Json{{"tme_skip", skip_delay}}, "ShowAnim");
  return true;
}

void IntDialogStory::FitButtons() {
  auto* ui = module<Interface>("interface");
  if (!ui) return;
  auto& scene = eng().scene();
  // A rectangle from its label's width plus the pad left of the anchor to the pad right of it.
  const auto fit = [&](const char* button, const char* label) {
    if (!scene.exists(button)) {
      scene.log().missing_object("fit a story dialog button", button);
      return;
    }
    const engine::Point size = ui->TextDrawnSize(label);
    // For a label of 60 by 14, w is 70 and h is 24, which gives {-70, -12, 80, 24}: 70 to the left
    // of the anchor, 10 to the right, and 12 above and below.
    const double w = size.x + kButtonPad, h = size.y + kButtonPad;
    scene.set_prop(button, "input_rect", engine::Json::array({-w, -h / 2, w + kButtonPad, h}));
  };
  fit(kSkip, kSkipText);
  fit(kContinue, kContinueText);
}

void IntDialogStory::Hide() {
  if (!speaker_) {
    eng().log().debug("int_dialog_story: Hide with no dialog open");
    return;
  }
  if (hiding_) {
    eng().log().debug("int_dialog_story: Hide of '" + *speaker_ + "' while it closes already");
    return;
  }
  // Keeps a second Hide out and tells OnStepEnd to leave the buttons off when a "show" or
  // "skip_show" step ends during the fade-out.
  hiding_ = true;
  SetInput(kSkip, false);
  SetInput(kContinue, false);
  StartStep(kHideStep, engine::Json::object(), "HideAnim");
}

void IntDialogStory::SkipClick() {
  // Set before the callback check, so the closing event says "yes" even for a dialog that has no
  // skip callback.
  skip_click_ = true;
  if (!on_skip_) return;
  // A copy: the callback may show the next line, another dialog or close this one.
  const Callback skip = on_skip_;
  skip();
}

void IntDialogStory::ContinueClick() {
  if (!on_continue_) return;
  // A copy again, because the callback may call Show with a new speaker and so replace
  // on_continue_ while it is still running.
  const Callback next = on_continue_;
  next();
}

// Waits, makes Skip visible and starts its fade-in; the button takes clicks only when the
// "skip_show" step ends. Show stops this timer when a new speaker's dialog opens, so a delay never
// carries over into the next one.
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
  auto& E = eng();
  if (id == kChangeBeginStep) {
    // Set between the two text fades, while the text is at alpha 0, so the change itself is not
    // seen.
    E.scene().set_prop(kText, "text", params.is_string() ? params : engine::Json(""));
    StartStep(kChangeProcStep, engine::Json::object(), "ChangeProcAnim");
  } else if (id == kShowStep) {
    // If the dialog was closed or began to close during its fade-in, neither button is enabled and
    // no delay is started.
    if (!speaker_ || hiding_) return;
    SetInput(kContinue, true);
    // Reads the value Show put into the step; a missing entry counts as 0 and enables Skip at
    // once.
    const double delay = params.value("tme_skip", 0.0);
    if (delay > 0) StartSkipDelay(delay);
    else SetInput(kSkip, true);
  } else if (id == kSkipShowStep) {
    // A delay that outlived its dialog only prepares the button; a closing dialog takes no press.
    if (speaker_ && !hiding_) SetInput(kSkip, true);
  } else if (id == kHideStep) {
    const std::string speaker = speaker_.value_or("");
    // Runs before Clear because it needs the speaker, parent and Z that Clear wipes. The name was
    // copied above, as the closing event uses it too.
    GiveBack();
    if (E.phone().in_devices())
      E.phone().usage_event(kUsageClosed, engine::Json::array({speaker, skip_click_ ? "yes" : "no"}));
    skip_click_ = false;
    Clear();
    E.scene().set_many({{name(), {{"active", false}, {"visible", false}, {"input", false}}}});
  }
}

// Attaches the speaker to its recorded parent and restores its Z, which Show had replaced with
// kSpeakerZ. Without a usable parent the speaker is only detached, so it does not stay inside the
// closed window.
void IntDialogStory::GiveBack() {
  auto& scene = eng().scene();
  const std::string speaker = speaker_.value_or("");
  if (speaker.empty()) return;
  if (!scene.exists(speaker)) {
    eng().log().debug("int_dialog_story: '" + speaker + "' was deleted before the dialog closed");
    return;
  }
  if (scene.parent_of(speaker) != name()) return;  // its owner has moved it on already
  if (!speaker_parent_.empty() && speaker_parent_ != name() && scene.exists(speaker_parent_)) {
    scene.attach(speaker, speaker_parent_);
    scene.set_z(scene.find(speaker), speaker_z_);
  } else {
    scene.detach(speaker);
  }
}

// --- look -----------------------------------------------------------------------------------------

IntDialogStoryImpl::IntDialogStoryImpl(Runtime& rt) : WidgetLook(kObject, rt) {
  expose("WideScreenUpdate", &IntDialogStoryImpl::WideScreenUpdate);
  expose("ShowAnim", &IntDialogStoryImpl::ShowAnim);
  expose("HideAnim", &IntDialogStoryImpl::HideAnim);
  expose("ChangeBeginAnim", &IntDialogStoryImpl::ChangeBeginAnim);
  expose("ChangeProcAnim", &IntDialogStoryImpl::ChangeProcAnim);
  expose("SkipShowAnim", &IntDialogStoryImpl::SkipShowAnim);
  expose("SkipMouseEnterAnim", &IntDialogStoryImpl::SkipMouseEnterAnim);
  expose("SkipMouseLeaveAnim", &IntDialogStoryImpl::SkipMouseLeaveAnim);
}

void IntDialogStoryImpl::Init() {
  direction = 0;
  position = 0;
}

void IntDialogStoryImpl::WideScreenUpdate() {
  // Both buttons share one x, moved by half the width beyond the field: 200 units more on the
  // screen shift them by 100.
  const double x = kButtonX + (eng().display().app_size().x - engine::Display::kFieldW) / 2;
  eng().scene().set_many({{IntDialogStory::kSkip, {{"x", x}}}, {IntDialogStory::kContinue, {{"x", x}}}});
}

void IntDialogStoryImpl::ShowAnim(const std::string& id) {
  // Starts at 0 whatever the present alpha, so a dialog that replaces an open one fades in anew.
  Fade(behaviour_name(), 0, 1, kShowTime, engine::kEaseInOut, id);
}

void IntDialogStoryImpl::HideAnim(const std::string& id) {
  // From the present alpha: a hide during the fade-in does not flash the dialog.
  const auto& scene = eng().scene();
  const double from = scene.num(scene.find(behaviour_name()), engine::Prop::Alpha);
  Fade(behaviour_name(), from, 0, kShowTime, engine::kEaseInOut, id);
}

void IntDialogStoryImpl::ChangeBeginAnim(const std::string& id) {
  const auto& scene = eng().scene();
  const double a = scene.num(scene.find(IntDialogStory::kText), engine::Prop::Alpha);
  // Time in proportion to the alpha left: a text at 0.4 fades out in 0.4 of kChangeTime. One
  // already at 0 gives a time of 0, which Fade treats as finished.
  Fade(IntDialogStory::kText, a, 0, a * kChangeTime, engine::kEaseIn, id);
}

void IntDialogStoryImpl::ChangeProcAnim(const std::string& id) {
  const auto& scene = eng().scene();
  const double a = scene.num(scene.find(IntDialogStory::kText), engine::Prop::Alpha);
  // The rest of the way up, at the same pace: from 0 the full kChangeTime, from 0.6 only 0.4 of
  // it.
  Fade(IntDialogStory::kText, a, 1, (1 - a) * kChangeTime, engine::kEaseOut, id);
}

void IntDialogStoryImpl::SkipShowAnim(const std::string& id) {
  // Only changes alpha; StartSkipDelay has made the button visible beforehand, without which this
  // fade would not be seen.
  Fade(IntDialogStory::kSkip, 0, 1, kSkipAppearTime, engine::kEaseInOut, id);
}

void IntDialogStoryImpl::SkipMouseEnterAnim() {
  if (!eng().modules().call("interface", "ButtonMouseEnterAnim", {IntDialogStory::kSkip, "", kSkipFocus}))
    eng().log().debug("int_dialog_story_impl: the interface offers no ButtonMouseEnterAnim");
}

void IntDialogStoryImpl::SkipMouseLeaveAnim() {
  if (!eng().modules().call("interface", "ButtonMouseLeaveAnim", {IntDialogStory::kSkip, "", kSkipFocus}))
    eng().log().debug("int_dialog_story_impl: the interface offers no ButtonMouseLeaveAnim");
}

// Animates one object's alpha and sees to it that the step ends, by the callback or directly.
// Without that end the text change would stop halfway, or a closing dialog would keep its speaker.
void IntDialogStoryImpl::Fade(const std::string& object, double from, double to, double time, int easing,
                              const std::string& id) {
  auto& anim = eng().anim();
  // The negated test also catches a NaN time. The step ends inside this call, with no animation
  // started.
  if (!(time > 0)) {
    // Nothing to wait for: the value at once and the step ends now.
    anim.stop_prop(object, engine::Prop::Alpha);
    eng().scene().set_prop(object, "alpha", to);
    EndStep(id);
    return;
  }
  const auto a = anim.animate(object, engine::Prop::Alpha, {{0, from}, {time, to, easing}}, false, [this, id] { EndStep(id); });
  if (a == engine::kNoAnim) EndStep(id);  // refused (logged): the step must not hang
}

}  // namespace game
