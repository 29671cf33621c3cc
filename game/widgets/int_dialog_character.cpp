/*
 * Shows one phrase of a conversation in a fixed-size frame and moves between phrases through named
 * steps. Show either opens a dialog or, for the speaker already on screen, starts a phrase change;
 * the look plays the fades, and the end of each step reaches OnStepEnd, which picks what follows.
 * Input on the look goes off as soon as a Show is accepted and comes back only in OnStepEnd, while
 * the dialog is Live. Show stores the position, GridSet applies it and Clear forgets it.
 */
#include "game/widgets/int_dialog_character.hpp"

#include <cmath>

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

// --- behaviour ------------------------------------------------------------------------------------

IntDialogCharacter::IntDialogCharacter(Runtime& rt)
    : SpeakerDialog(kObject, rt, {kSkip, kSkipText, kContinue, kContinueText}) {}

void IntDialogCharacter::Clear() {
  SpeakerDialog::Clear();
  pos_x_.reset();
  pos_y_.reset();
}

// The existence check lets Show and ButtonsOff run while the look object is not in the scene.
void IntDialogCharacter::SetLookInput(bool on) {
  auto& scene = eng().scene();
  if (scene.exists(look_name())) scene.set_prop(look_name(), "input", on);
}

bool IntDialogCharacter::Show(const std::string& text, const std::string& speaker, Callback on_continue,
                              Callback on_skip, std::optional<double> x, std::optional<double> y) {
  // NaN or an infinity counts as a coordinate not given, so it never reaches the frame.
  if (x && !std::isfinite(*x)) x.reset();
  if (y && !std::isfinite(*y)) y.reset();
  if (!Acceptable(text, speaker)) return false;
  SetLookInput(false);

  if (!IsNewDialog(speaker)) {
    // A phrase change: the frame fades out, takes the new phrase and fades in again.
    if (x) pos_x_ = x;
    if (y) pos_y_ = y;
    // The new phrase travels as the step's parameter, so the old one stays on the frame until it
    // has faded out and OnStepEnd hands the text to GridSet.
    StartStep(kChangeBeginStep, engine::Json(text), "ChangeBeginAnim");
    return true;
  }

  Open(speaker, std::move(on_continue), std::move(on_skip));
  // Both coordinates are overwritten here, even with nothing. A phrase change keeps the one it was
  // not given: with x 300 stored, a Show with only y 200 leaves 300 and 200.
  pos_x_ = x;
  pos_y_ = y;
  FitButtons();
  GridSet(text);
  StartStep(kShowStep, engine::Json::object(), "ShowAnim");
  return true;
}

void IntDialogCharacter::GridSet(const std::string& text) {
  auto& E = eng();
  auto& scene = E.scene();
  scene.set_prop(kText, "text", text);
  if (pos_x_) scene.set_prop(kFrameObject, "x", *pos_x_);
  if (pos_y_) scene.set_prop(kFrameObject, "y", *pos_y_);
  auto* ui = module<Interface>(module_name::kInterface);
  if (!ui) {
    E.log().warning("int_dialog_character: no interface to lay the frame out for '" + text + "'");
    return;
  }
  // Measured after the text is set, because the size is read from the text object itself.
  const engine::Point drawn = ui->TextDrawnSize(kText);
  const engine::Point box = ui->GetParamsForGrid(look_name(), drawn.x, drawn.y);
  using L = IntDialogCharacterImpl;
  const engine::Point frame = ui->FrameGridSet(kFrame, {box.x, box.y, L::kCornerW, L::kCornerH, L::kMidW, L::kMidH});
  if (engine::Object* g = scene.get(scene.find(kFrameObject))) g->data["size"] = {{"w", frame.x}, {"h", frame.y}};
}

void IntDialogCharacter::OnStepEnd(const std::string& id, const engine::Json& params) {
  if (id == kShowStep) {
    if (Live()) SetLookInput(true);
  } else if (id == kChangeBeginStep) {
    GridSet(params.is_string() ? params.get<std::string>() : std::string());
    StartStep(kChangeProcStep, engine::Json::object(), "ChangeProcAnim");
  } else if (id == kChangeProcStep) {
    // A phrase that changed while the dialog fades out gives it no clicks.
    if (Live()) SetLookInput(true);
  } else if (id == kHideStep) {
    Close();
  }
}

// --- look -----------------------------------------------------------------------------------------

IntDialogCharacterImpl::IntDialogCharacterImpl(Runtime& rt)
    : SpeakerDialogLook(kObject, rt,
                        {IntDialogCharacter::kFrameObject, kChangeTime, IntDialogCharacter::kSkip, kSkipFocus}) {
  expose("WideScreenUpdate", &IntDialogCharacterImpl::WideScreenUpdate);
  expose("ShowAnim", &IntDialogCharacterImpl::ShowAnim);
  expose("HideAnim", &IntDialogCharacterImpl::HideAnim);
}

void IntDialogCharacterImpl::Init() {
  direction = 0;
  position = 0;
  grid_w = {kFixedW, std::nullopt, std::nullopt, std::nullopt};
  grid_h = {kFixedH, std::nullopt, std::nullopt, std::nullopt};
  listed_ = false;
}

// Half of the width beyond the field is added to the fixed kSkipX, not to the present x, so
// repeated calls do not add up. A screen 200 units wider than the field puts Skip at 977 + 100 =
// 1077.
void IntDialogCharacterImpl::WideScreenUpdate() {
  const double offset = (eng().display().app_size().x - engine::Display::kFieldW) / 2;
  eng().scene().set_prop(IntDialogCharacter::kSkip, "x", kSkipX + offset);
}

void IntDialogCharacterImpl::ShowAnim(const std::string& id) {
  // One entry while the dialog is up, however many dialogs follow one another.
  if (!listed_) {
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->AddIntToList(behaviour_name());
    listed_ = true;
  }
  // A phrase change cut short by the new dialog leaves the frame as it should be.
  eng().anim().stop_prop(IntDialogCharacter::kFrameObject, engine::Prop::Alpha);
  // The fade below runs on the dialog's own object, not on the frame, so a frame left half faded
  // would stay dim through the whole new dialog.
  eng().scene().set_prop(IntDialogCharacter::kFrameObject, "alpha", 1);
  Fade(behaviour_name(), 0, 1, kShowTime, engine::kEaseInOut, id);
}

void IntDialogCharacterImpl::HideAnim(const std::string& id) {
  if (listed_) {
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->RemoveIntFromList(behaviour_name());
    listed_ = false;
  }
  FadeOutRoot(kShowTime, id);
}

}  // namespace game
