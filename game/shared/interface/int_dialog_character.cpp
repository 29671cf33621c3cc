/*
 * Shows a phrase in a frame beside a speaker object that is borrowed from its parent for as long
 * as the dialog is up. The behaviour starts named steps, the look plays a fade for each and ends
 * the step, and OnStepEnd decides what follows. A new speaker opens a dialog, while the same
 * speaker again only swaps the phrase through a fade out and in. Clicks are off during the fades
 * and come back when a show or a phrase change is complete. Closing returns the speaker to where
 * it came from, and only then is the dialog's state cleared.
 */
#include "game/shared/interface/int_dialog_character.hpp"

#include <cmath>

#include "engine/animation.hpp"
#include "engine/bus.hpp"
#include "engine/services.hpp"
#include "game/shared/common.hpp"
#include "game/shared/interface/interface.hpp"

namespace game {

namespace {
constexpr const char* kShowStep = "show";
constexpr const char* kHideStep = "hide";
constexpr const char* kChangeBeginStep = "change_begin";
constexpr const char* kChangeProcStep = "change_proc";
constexpr double kButtonPad = 10;  // around a button's label, and to the right of its anchor
}  // namespace

// --- behaviour ------------------------------------------------------------------------------------

IntDialogCharacter::IntDialogCharacter(Runtime& rt) : Widget(kObject, rt) {
  expose("Hide", [this](const engine::Args&) {
    Hide();
    return engine::Json();
  });
  expose("SkipClick", &IntDialogCharacter::SkipClick);
  expose("ContinueClick", &IntDialogCharacter::ContinueClick);
}

void IntDialogCharacter::InitWidget(double z) {
  LoadLook();
  AttachRoot(z);
  Clear();
  skip_click_ = false;
  eng().scene().set_many({{name(), {{"active", false}, {"visible", false}, {"input", false}}}});
  SetLookInput(false);
  Subscribe(engine::msg::ScreenSizeChanged, [this](const engine::Json&) {
    if (auto* ui = module<Interface>("interface")) ui->WideScreenUpdate("dialog_character");
    return engine::Json();
  });
}

// Only forgets the dialog and does not move the speaker object, so GiveBack must run before it.
// skip_click_ is left alone, as it is reset separately once the closing event has reported it.
void IntDialogCharacter::Clear() {
  speaker_.reset();
  speaker_parent_.clear();
  speaker_z_ = 0;
  on_continue_ = nullptr;
  on_skip_ = nullptr;
  pos_x_.reset();
  pos_y_.reset();
  hiding_ = false;
}

void IntDialogCharacter::SetLookInput(bool on) {
  auto& scene = eng().scene();
  if (scene.exists(look_name())) scene.set_prop(look_name(), "input", on);
}

bool IntDialogCharacter::Show(const std::string& text, const std::string& speaker, Callback on_continue,
                              Callback on_skip, std::optional<double> x, std::optional<double> y) {
  auto& E = eng();
  auto& scene = E.scene();
  if (text.empty()) {
    E.log().warning("int_dialog_character: Show without a text id; nothing is shown");
    return false;
  }
  // An infinite or NaN coordinate is treated as not given, so it never reaches the frame.
  if (x && !std::isfinite(*x)) x.reset();
  if (y && !std::isfinite(*y)) y.reset();
  // A call with the present speaker is a phrase change: the callbacks passed with it are ignored
  // and those of the opening call stay in force.
  const bool new_dialog = !speaker_ || *speaker_ != speaker;
  if (new_dialog && (speaker.empty() || speaker == kObject || !scene.exists(speaker))) {
    E.log().warning("int_dialog_character: there is no speaker object '" + speaker + "'; '" + text + "' is not shown");
    return false;
  }
  // Comes after the checks, so a refused Show leaves the clicks as they were. OnStepEnd turns them
  // on again at the end of "show" or "change_proc".
  SetLookInput(false);

  if (!new_dialog) {
    // A phrase change: the frame fades out, takes the new phrase and fades in again.
    if (x) pos_x_ = x;
    // An omitted coordinate keeps the earlier one; GridSet applies both when the frame has faded
    // out.
    if (y) pos_y_ = y;
    // The phrase travels as the step's parameter and is set only in OnStepEnd, so the old text
    // stays in place during the fade-out.
    StartStep(kChangeBeginStep, engine::Json(text), "ChangeBeginAnim");
    return true;
  }

  if (E.phone().in_devices()) E.phone().usage_event(kUsageShown, engine::Json::array({speaker}));
  // A speaker still on screen from an open dialog makes room for the new one.
  if (speaker_) GiveBack();
  speaker_ = speaker;
  // Parent and Z are recorded before the attach below; afterwards they would describe this window,
  // and GiveBack could not restore the speaker.
  speaker_parent_ = scene.parent_of(speaker);
  speaker_z_ = scene.num(scene.find(speaker), engine::Prop::Z);
  on_continue_ = std::move(on_continue);
  on_skip_ = std::move(on_skip);
  pos_x_ = x;
  pos_y_ = y;
  hiding_ = false;
  scene.set_many({{name(), {{"active", true}, {"visible", true}, {"input", true}}}});
  FitButtons();
  // Needs no change step, because the whole dialog fades in from alpha 0 with the phrase already
  // laid out.
  GridSet(text);
  StartStep(kShowStep, engine::Json::object(), "ShowAnim");
  scene.attach(speaker, name());
  scene.set_z(scene.find(speaker), kSpeakerZ);
  return true;
}

void IntDialogCharacter::FitButtons() {
  auto* ui = module<Interface>("interface");
  if (!ui) return;
  auto& scene = eng().scene();
  // A rectangle from its label's width plus the pad left of the anchor to the pad right of it.
  const auto fit = [&](const char* button, const char* label) {
    if (!scene.exists(button)) {
      scene.log().missing_object("fit a character dialog button", button);
      return;
    }
    const engine::Point size = ui->TextDrawnSize(label);
    // A label of 80 by 20 gives w = 90 and h = 30, so the rectangle is {-90, -15, 100, 30}: from
    // 90 left of the anchor to 10 right of it, centred vertically.
    const double w = size.x + kButtonPad, h = size.y + kButtonPad;
    scene.set_prop(button, "input_rect", engine::Json::array({-w, -h / 2, w + kButtonPad, h}));
  };
  fit(kSkip, kSkipText);
  fit(kContinue, kContinueText);
}

// The order is fixed: the text is set first, because the frame's box is worked out from the size
// of the text as drawn. Without the interface the text and position still change, but the frame
// keeps its earlier layout.
void IntDialogCharacter::GridSet(const std::string& text) {
  auto& E = eng();
  auto& scene = E.scene();
  scene.set_prop(kText, "text", text);
  // With no position stored, the frame object's coordinate is left untouched.
  if (pos_x_) scene.set_prop(kFrameObject, "x", *pos_x_);
  if (pos_y_) scene.set_prop(kFrameObject, "y", *pos_y_);
  auto* ui = module<Interface>("interface");
  if (!ui) {
    E.log().warning("int_dialog_character: no interface to lay the frame out for '" + text + "'");
    return;
  }
  const engine::Point drawn = ui->TextDrawnSize(kText);
  const engine::Point box = ui->GetParamsForGrid(look_name(), drawn.x, drawn.y);
  using L = IntDialogCharacterImpl;
  const engine::Point frame = ui->FrameGridSet(kFrame, {box.x, box.y, L::kCornerW, L::kCornerH, L::kMidW, L::kMidH});
  if (engine::Object* g = scene.get(scene.find(kFrameObject))) g->data["size"] = {{"w", frame.x}, {"h", frame.y}};
}

void IntDialogCharacter::Hide() {
  if (!speaker_) {
    eng().log().debug("int_dialog_character: Hide with no dialog open");
    return;
  }
  if (hiding_) {
    eng().log().debug("int_dialog_character: Hide of '" + *speaker_ + "' while it closes already");
    return;
  }
  // Stays set until Clear at the end of the fade or until a new speaker's Show. Meanwhile a second
  // Hide is ignored, and a show or phrase change that ends late does not turn the clicks on.
  hiding_ = true;
  SetLookInput(false);
  StartStep(kHideStep, engine::Json::object(), "HideAnim");
}

void IntDialogCharacter::SkipClick() {
  // Recorded even without a callback, since the closing event reports whether Skip was pressed at
  // any time before the dialog closed.
  skip_click_ = true;
  if (!on_skip_) return;
  // A copy: the callback may show the next phrase, another dialog or close this one.
  const Callback skip = on_skip_;
  skip();
}

void IntDialogCharacter::ContinueClick() {
  if (!on_continue_) return;
  // Copied for the same reason as in SkipClick: a callback that opens or closes a dialog replaces
  // on_continue_, which would destroy the function while it runs.
  const Callback next = on_continue_;
  next();
}

// The chain of steps: "show" ends by enabling clicks, "change_begin" swaps the phrase and starts
// "change_proc", which enables clicks in turn, and "hide" tears the dialog down.
void IntDialogCharacter::OnStepEnd(const std::string& id, const engine::Json& params) {
  auto& E = eng();
  if (id == kShowStep) {
    if (speaker_ && !hiding_) SetLookInput(true);
  } else if (id == kChangeBeginStep) {
    // The frame has faded out by now, so the new text and size appear without a visible jump.
    GridSet(params.is_string() ? params.get<std::string>() : std::string());
    StartStep(kChangeProcStep, engine::Json::object(), "ChangeProcAnim");
  } else if (id == kChangeProcStep) {
    // A phrase that changed while the dialog fades out gives it no clicks.
    if (speaker_ && !hiding_) SetLookInput(true);
  } else if (id == kHideStep) {
    // Copied first, because Clear drops speaker_ and the closing event still needs the name.
    const std::string speaker = speaker_.value_or("");
    E.scene().set_many({{name(), {{"active", false}, {"visible", false}, {"input", false}}}});
    // Must come before Clear, which wipes the stored parent and Z that it restores.
    GiveBack();
    if (E.phone().in_devices())
      E.phone().usage_event(kUsageClosed, engine::Json::array({speaker, skip_click_ ? "yes" : "no"}));
    skip_click_ = false;
    Clear();
  }
}

// Puts the speaker back under its recorded parent with its old Z. If there was no parent, it no
// longer exists or it was this window itself, the speaker is detached instead. A speaker that was
// deleted or moved elsewhere in the meantime is left alone.
void IntDialogCharacter::GiveBack() {
  auto& scene = eng().scene();
  const std::string speaker = speaker_.value_or("");
  if (speaker.empty()) return;
  if (!scene.exists(speaker)) {
    eng().log().debug("int_dialog_character: '" + speaker + "' was deleted before the dialog closed");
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

IntDialogCharacterImpl::IntDialogCharacterImpl(Runtime& rt) : WidgetLook(kObject, rt) {
  expose("WideScreenUpdate", &IntDialogCharacterImpl::WideScreenUpdate);
  expose("ShowAnim", &IntDialogCharacterImpl::ShowAnim);
  expose("HideAnim", &IntDialogCharacterImpl::HideAnim);
  expose("ChangeBeginAnim", &IntDialogCharacterImpl::ChangeBeginAnim);
  expose("ChangeProcAnim", &IntDialogCharacterImpl::ChangeProcAnim);
  expose("SkipMouseEnterAnim", &IntDialogCharacterImpl::SkipMouseEnterAnim);
  expose("SkipMouseLeaveAnim", &IntDialogCharacterImpl::SkipMouseLeaveAnim);
}

void IntDialogCharacterImpl::Init() {
  direction = 0;
  position = 0;
  grid_w = {kFixedW, std::nullopt, std::nullopt, std::nullopt};
  grid_h = {kFixedH, std::nullopt, std::nullopt, std::nullopt};
  listed_ = false;
}

void IntDialogCharacterImpl::WideScreenUpdate() {
  // Half of the width beyond the field: a screen 200 units wider moves Skip by 100, and one of
  // exactly the field's width leaves it at kSkipX.
  const double offset = (eng().display().app_size().x - engine::Display::kFieldW) / 2;
  eng().scene().set_prop(IntDialogCharacter::kSkip, "x", kSkipX + offset);
}

void IntDialogCharacterImpl::ShowAnim(const std::string& id) {
  // One entry while the dialog is up, however many dialogs follow one another.
  if (!listed_) {
    if (auto* ui = module<Interface>("interface")) ui->AddIntToList(behaviour_name());
    listed_ = true;
  }
  // A phrase change cut short by the new dialog leaves the frame as it should be.
  eng().anim().stop_prop(IntDialogCharacter::kFrameObject, engine::Prop::Alpha);
  eng().scene().set_prop(IntDialogCharacter::kFrameObject, "alpha", 1);
  Fade(behaviour_name(), 0, 1, kShowTime, engine::kEaseInOut, id);
}

void IntDialogCharacterImpl::HideAnim(const std::string& id) {
  if (listed_) {
    if (auto* ui = module<Interface>("interface")) ui->RemoveIntFromList(behaviour_name());
    listed_ = false;
  }
  // From the present alpha: a hide during the fade-in does not flash the dialog.
  const auto& scene = eng().scene();
  const double from = scene.num(scene.find(behaviour_name()), engine::Prop::Alpha);
  Fade(behaviour_name(), from, 0, kShowTime, engine::kEaseInOut, id);
}

void IntDialogCharacterImpl::ChangeBeginAnim(const std::string& id) {
  const auto& scene = eng().scene();
  const double a = scene.num(scene.find(IntDialogCharacter::kFrameObject), engine::Prop::Alpha);
  // The time shrinks with the alpha left to lose: from 1 it takes the full kChangeTime, from 0.5
  // half of it. At 0 the time is 0 and Fade ends the step at once, so repeated phrase changes keep
  // an even pace.
  Fade(IntDialogCharacter::kFrameObject, a, 0, a * kChangeTime, engine::kEaseIn, id);
}

void IntDialogCharacterImpl::ChangeProcAnim(const std::string& id) {
  const auto& scene = eng().scene();
  const double a = scene.num(scene.find(IntDialogCharacter::kFrameObject), engine::Prop::Alpha);
  // The counterpart of ChangeBeginAnim: from alpha 0 it takes the full kChangeTime, from 0.75 a
  // quarter of it.
  Fade(IntDialogCharacter::kFrameObject, a, 1, (1 - a) * kChangeTime, engine::kEaseOut, id);
}

void IntDialogCharacterImpl::SkipMouseEnterAnim() {
  if (!eng().modules().call("interface", "ButtonMouseEnterAnim", {IntDialogCharacter::kSkip, "", kSkipFocus}))
    eng().log().debug("int_dialog_character_impl: the interface offers no ButtonMouseEnterAnim");
}

void IntDialogCharacterImpl::SkipMouseLeaveAnim() {
  if (!eng().modules().call("interface", "ButtonMouseLeaveAnim", {IntDialogCharacter::kSkip, "", kSkipFocus}))
    eng().log().debug("int_dialog_character_impl: the interface offers no ButtonMouseLeaveAnim");
}

// Each way through ends the step here or hands that to the animation's callback. OnStepEnd depends
// on it: a step that never ended would leave the clicks off or the dialog half closed.
void IntDialogCharacterImpl::Fade(const std::string& object, double from, double to, double time, int easing,
                                  const std::string& id) {
  auto& anim = eng().anim();
  // Written as a negation so that a NaN time also takes this branch. EndStep then runs before Fade
  // returns.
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
