/*
 * Shows a text in a framed box sized to fit it, and fades the box in and out. Show measures the
 * text, builds the frame and the click area from the result and starts the show step; Hide cuts
 * input and starts the hide step. The look fades the behaviour's root and ends the step, after
 * which OnStepEnd settles state_. The look also keeps the dialog on the interface's list from the
 * start of a fade-in to the start of the next fade-out.
 */
#include "game/widgets/int_dialog.hpp"

#include <stdexcept>

#include "engine/animation.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

// --- behaviour ----------------------------------------------------------------------------------

IntDialog::IntDialog(Runtime& rt) : Widget(kObject, rt) {
  // Show (text id, x, y, extended); the extended parameters have no effect.
  expose("Show", &IntDialog::Show, {.names = {"the text id", "x", "y"}, .required = 1, .defaults = {nullptr, 512, 384}});
  expose("Hide", [this](const engine::Args&) {
    Hide();
    return engine::Json();
  });
  expose("MouseDown", &IntDialog::MouseDown);
}

void IntDialog::InitWidget(double z) {
  state_ = State::Hidden;
  LoadLook();
  AttachRoot(z);
  eng().scene().set_many({{name(), {{"active", false}, {"visible", false}, {"input", false}}}});
}

void IntDialog::Show(const std::string& text, double x, double y) {
  auto& E = eng();
  if (text.empty()) {
    E.log().warning("int_dialog: Show without a text id; nothing is shown");
    return;
  }
  auto* ui = module<Interface>(module_name::kInterface);
  // Checked before anything is changed, so a refused Show leaves a dialog already on screen as it
  // was.
  if (!ui || !look<IntDialogImpl>()) {
    E.log().warning("int_dialog: Show '" + text + "' without " + (ui ? "its look" : "the interface") + "; nothing is shown");
    return;
  }
  auto& scene = E.scene();
  // The text must be set before it is measured, as the box, the frame and the click area below all
  // follow from its drawn size.
  scene.set_prop(kText, "text", text);
  const engine::Point drawn = ui->TextDrawnSize(kText);
  // Half the box is taken off each way to centre the click area on the origin: a box of 300 by 120
  // gives the input rectangle {-150, -60, 300, 120}.
  const engine::Point box = ui->GetParamsForGrid(look_name(), drawn.x, drawn.y);
  using L = IntDialogImpl;
  const engine::Point frame = ui->FrameGridSet(kFrame, {box.x, box.y, L::kCornerW, L::kCornerH, L::kMidW, L::kMidH});
  const std::string grid = std::string("grd_") + kFrame;
  // Stores the frame's final size on the grid object, if there is one; this is the frame's size,
  // not the box's.
  if (engine::Object* g = scene.get(scene.find(grid))) g->data["size"] = {{"w", frame.x}, {"h", frame.y}};
  // The click area has the box's size, which may be smaller than the frame's least size.
  scene.set_many({{name(), {{"active", true}, {"visible", true}, {"input", true}, {"x", x}, {"y", y}}},
                  {look_name(), {{"x", 0}, {"y", 0}}},
                  {kClickArea, {{"input_rect", {-box.x / 2, -box.y / 2, box.x, box.y}}}}});
  // Show is accepted in every state. During a fade-out this replaces Hiding, so a late end of the
  // hide step no longer matches in OnStepEnd and cannot hide the new text.
  state_ = State::Showing;
  StartStep(kShowStep, engine::Json::object(), "ShowAnim");
}

void IntDialog::Hide() {
  // A hide while hidden runs in full (unseen); one during the fade-out would restart it from
  // full alpha and make the box flash back.
  if (state_ == State::Hiding) {
    eng().log().debug("int_dialog: Hide ignored; the dialog closes already");
    return;
  }
  state_ = State::Hiding;
  // Input goes off before the fade, so the closing box takes no more clicks.
  eng().scene().set_prop(name(), "input", false);
  StartStep(kHideStep, engine::Json::object(), "HideAnim");
}

void IntDialog::OnStepEnd(const std::string& id, const engine::Json&) {
  auto& scene = eng().scene();
  // Both the step's id and the state must match, so the end of a step that was overtaken by
  // another call is only logged.
  if (id == kShowStep && state_ == State::Showing) {
    state_ = State::Shown;
    scene.set_many({{name(), {{"active", true}, {"visible", true}, {"input", true}}}});
  } else if (id == kHideStep && state_ == State::Hiding) {
    state_ = State::Hidden;
    scene.set_many({{name(), {{"active", false}, {"visible", false}, {"input", false}}}});
  } else {
    eng().log().debug("int_dialog: step end '" + id + "' does not match the dialog's state");
  }
}

// --- look ---------------------------------------------------------------------------------------

IntDialogImpl::IntDialogImpl(Runtime& rt) : WidgetLook(kObject, rt) {
  expose("ShowAnim", &IntDialogImpl::ShowAnim);
  expose("HideAnim", &IntDialogImpl::HideAnim);
}

void IntDialogImpl::Init() {
  grid_w = {std::nullopt, kBorderW, kMinW, kMaxW};
  grid_h = {std::nullopt, kBorderH, kMinH, kMaxH};
}

void IntDialogImpl::ShowAnim(const std::string& id) {
  // A show over a shown box keeps its single entry on the list.
  if (!listed_) {
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->AddIntToList(behaviour_name());
    listed_ = true;
  }
  // Starts from alpha 0 even over a box already shown, so a new text fades in from nothing.
  Fade(0, 1, id);
}

void IntDialogImpl::HideAnim(const std::string& id) {
  // A Hide with no Show before it finds listed_ false and leaves the interface's list alone.
  if (listed_) {
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->RemoveIntFromList(behaviour_name());
    listed_ = false;
  }
  Fade(1, 0, id);
}

void IntDialogImpl::Fade(double from, double to, const std::string& id) {
  // The fade runs on the behaviour's root, the same object whose visibility and input the
  // behaviour switches.
  const std::string widget = behaviour_name();
  const auto anim = eng().anim().animate(widget, engine::Prop::Alpha, {{0, from}, {kShowTime, to, engine::kEaseOut}}, false,
                                         [this, id] { EndStep(id); });
  if (anim == engine::kNoAnim) EndStep(id);  // refused (logged): the step must not hang
}

}  // namespace game
