/*
 * Runs a dialog spoken by a borrowed scene object, and the fades of its look. Open takes the
 * speaker under the root, keeps the two callbacks and switches the root on; Hide turns the buttons
 * off and starts the fade-out step; Close gives the speaker back and forgets the dialog. Whether a
 * dialog is open is read from the borrowed speaker alone, while hiding_ marks the stretch between
 * Hide and the final Clear. On the look's side a fade reports its end through EndStep with the id
 * it was given.
 */
#include "game/widgets/speaker_dialog.hpp"

#include <utility>

#include "engine/animation.hpp"
#include "engine/bus.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/core/fade_time.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

// --- speaker dialog -------------------------------------------------------------------------------

SpeakerDialog::SpeakerDialog(std::string name, Runtime& rt, Buttons buttons)
    : Widget(std::move(name), rt), buttons_(buttons) {
  expose("Hide", [this](const engine::Args&) {
    Hide();
    return engine::Json();
  });
  expose("SkipClick", &SpeakerDialog::SkipClick);
  expose("ContinueClick", &SpeakerDialog::ContinueClick);
}

void SpeakerDialog::InitWidget(double z) {
  LoadLook();
  AttachRoot(z);
  Clear();
  if (PortQueries* port = port_queries()) port->SetSkipClick(false);
  SetRoot(false);
  ButtonsOff();
  Subscribe(engine::msg::ScreenSizeChanged, [this](const engine::Json&) {
    // The look of `int_<topic>` is placed by its topic.
    if (auto* ui = module<Interface>(module_name::kInterface))
      ui->WideScreenUpdate(Common::NamePartOf(name()));
    return engine::Json();
  });
}

void SpeakerDialog::Clear() {
  speaker_.Clear();
  on_continue_ = nullptr;
  on_skip_ = nullptr;
  hiding_ = false;
}

void SpeakerDialog::SetRoot(bool on) {
  eng().scene().set_many({{name(), {{"active", on}, {"visible", on}, {"input", on}}}});
}

std::optional<std::string> SpeakerDialog::speaker() const {
  if (speaker_.empty()) return std::nullopt;
  return speaker_.name();
}

bool SpeakerDialog::Acceptable(const std::string& text, const std::string& speaker) {
  auto& E = eng();
  if (text.empty()) {
    E.log().warning(name() + ": Show without a text id; nothing is shown");
    return false;
  }
  // A further phrase of the speaker already on screen skips the object test. The dialog's own name
  // is refused because the root cannot be borrowed into itself.
  if (IsNewDialog(speaker) && (speaker.empty() || speaker == name() || !E.scene().exists(speaker))) {
    E.log().warning(name() + ": there is no speaker object '" + speaker + "'; '" + text + "' is not shown");
    return false;
  }
  return true;
}

void SpeakerDialog::Open(const std::string& speaker, Callback on_continue, Callback on_skip) {
  auto& E = eng();
  if (E.phone().in_devices()) E.phone().usage_event(kUsageShown, engine::Json::array({speaker}));
  // A speaker of a dialog still open stays under the root and hides with it.
  speaker_.Clear();
  speaker_.Take(E.scene(), speaker, name(), kSpeakerZ);
  on_continue_ = std::move(on_continue);
  on_skip_ = std::move(on_skip);
  hiding_ = false;
  SetRoot(true);
}

void SpeakerDialog::Close() {
  auto& E = eng();
  // Copied now, because the usage event below still needs the name after the speaker has been
  // released.
  const std::string speaker = speaker_.name();
  SetRoot(false);
  speaker_.Release(E.scene(), E.log(), name());
  PortQueries* port = port_queries();
  if (E.phone().in_devices()) {
    E.phone().usage_event(kUsageClosed, engine::Json::array({speaker, port && port->SkipClick() ? "yes" : "no"}));
    if (port) port->SetSkipClick(false);
  }
  Clear();
}

// The rectangle comes from the label's drawn size at the time of the call, so a label whose text
// changes later needs another call. A missing button is logged and the other one is still fitted.
void SpeakerDialog::FitButtons() {
  auto* ui = module<Interface>(module_name::kInterface);
  if (!ui) return;
  auto& scene = eng().scene();
  const std::pair<const char*, const char*> fits[] = {{buttons_.skip, buttons_.skip_label},
                                                      {buttons_.next, buttons_.next_label}};
  for (const auto& [button, label] : fits) {
    if (!scene.exists(button)) {
      scene.log().missing_object("fit a button of " + name(), button);
      continue;
    }
    scene.set_prop(button, "input_rect", LabelInputRect(ui->TextDrawnSize(label)));
  }
}

void SpeakerDialog::Hide() {
  if (speaker_.empty()) {
    eng().log().debug(name() + ": Hide with no dialog open");
    return;
  }
  if (hiding_) {
    eng().log().debug(name() + ": Hide of '" + speaker_.name() + "' while it closes already");
    return;
  }
  // Set before the step starts, so that the Clear in Close has the last word even if the step
  // should end at once; set afterwards, it would stay true with no dialog open.
  hiding_ = true;
  ButtonsOff();
  StartStep(kHideStep, engine::Json::object(), "HideAnim");
}

bool SpeakerDialog::skip_clicked() {
  PortQueries* port = port_queries();
  return port && port->SkipClick();
}

void SpeakerDialog::SkipClick() {
  // The mark is set even without a callback, and before the callback runs, so a Close reached from
  // there already reads the skip.
  if (PortQueries* port = port_queries()) port->SetSkipClick(true);
  if (!on_skip_) return;
  // A copy: the callback may show the next phrase, another dialog or close this one.
  const Callback skip = on_skip_;
  skip();
}

void SpeakerDialog::ContinueClick() {
  if (!on_continue_) return;
  // Copied for the same reason as in SkipClick: an Open or Clear during the call replaces
  // on_continue_ itself.
  const Callback next = on_continue_;
  next();
}

// --- speaker dialog look --------------------------------------------------------------------------

SpeakerDialogLook::SpeakerDialogLook(std::string name, Runtime& rt, Parts parts)
    : WidgetLook(std::move(name), rt), parts_(parts) {
  expose("ChangeBeginAnim", &SpeakerDialogLook::ChangeBeginAnim);
  expose("ChangeProcAnim", &SpeakerDialogLook::ChangeProcAnim);
  expose("SkipMouseEnterAnim", &SpeakerDialogLook::SkipMouseEnterAnim);
  expose("SkipMouseLeaveAnim", &SpeakerDialogLook::SkipMouseLeaveAnim);
}

void SpeakerDialogLook::ChangeBeginAnim(const std::string& id) {
  const auto& scene = eng().scene();
  const double a = scene.num(scene.find(parts_.changing), engine::Prop::Alpha);
  // The time shrinks with the alpha to keep the average speed the same: at alpha 0.5 and a change
  // time of 0.4 the fade takes 0.2 seconds, and at alpha 0 it takes none, so the step ends at
  // once.
  Fade(parts_.changing, a, 0, a * parts_.change_time, engine::kEaseIn, id);
}

void SpeakerDialogLook::ChangeProcAnim(const std::string& id) {
  const auto& scene = eng().scene();
  const double a = scene.num(scene.find(parts_.changing), engine::Prop::Alpha);
  Fade(parts_.changing, a, 1, FadeSeconds(a, 1, parts_.change_time), engine::kEaseOut, id);
}

void SpeakerDialogLook::SkipMouseEnterAnim() { Hover("ButtonMouseEnterAnim"); }

void SpeakerDialogLook::SkipMouseLeaveAnim() { Hover("ButtonMouseLeaveAnim"); }

void SpeakerDialogLook::Hover(const char* op) {
  if (!eng().modules().call(module_name::kInterface, op, {parts_.skip, "", parts_.skip_focus}))
    eng().log().debug(name() + ": the interface offers no " + op);
}

void SpeakerDialogLook::FadeOutRoot(double time, const std::string& id) {
  const auto& scene = eng().scene();
  // Here the time is not scaled: a root at alpha 0.3 still takes the whole given time to reach 0.
  const double from = scene.num(scene.find(behaviour_name()), engine::Prop::Alpha);
  Fade(behaviour_name(), from, 0, time, engine::kEaseInOut, id);
}

void SpeakerDialogLook::Fade(const std::string& object, double from, double to, double time, int easing,
                             const std::string& id) {
  auto& anim = eng().anim();
  // The negated test also catches a NaN time, which a test for zero or less would let through.
  if (!(time > 0)) {
    // Nothing to wait for: the value at once and the step ends now.
    anim.stop_prop(object, engine::Prop::Alpha);
    eng().scene().set_prop(object, "alpha", to);
    EndStep(id);
    return;
  }
  const auto a =
      anim.animate(object, engine::Prop::Alpha, {{0, from}, {time, to, easing}}, false, [this, id] { EndStep(id); });
  if (a == engine::kNoAnim) EndStep(id);  // refused (logged): the step must not hang
}

}  // namespace game
