/*
 * Grows a reward picture in, waits for one click and shrinks it away again. Show hangs the picture
 * in the holder and starts the show step; the look animates the root and ends the step, and
 * OnStepEnd then moves the state on and opens the controls. A click handler of the look calls the
 * behaviour's MouseDown by name, which starts the hide step and sends the close message. The state
 * decides which clicks and step ends count, so it is always set before the step that depends on it
 * starts.
 */
#include "game/widgets/int_dialog_ho.hpp"

#include <stdexcept>

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/messages.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
// Names the module and the op as text, so it has to match kObject and the MouseDown exposed in the
// constructor.
constexpr const char* kSilentClick = "int_dialog_ho.MouseDown()";
}  // namespace

// --- behaviour ----------------------------------------------------------------------------------

IntDialogHo::IntDialogHo(Runtime& rt) : Widget(kObject, rt) {
  // A call by name with no argument or a non-string one throws here. An empty string passes and
  // reaches Show, which logs it and shows the dialog without a picture.
  expose("Show", [this](const engine::Args& a) {
    if (a.empty() || !a[0].is_string()) throw std::invalid_argument("int_dialog_ho.Show needs a picture object");
    Show(a[0].get<std::string>());
    return engine::Json();
  });
  expose("MouseDown", &IntDialogHo::MouseDown);
}

void IntDialogHo::InitWidget(double z) {
  state_ = State::Hidden;
  picture_.clear();
  LoadLook();
  AttachRoot(z);
  eng().scene().set_many({{name(), {{"active", false}, {"visible", false}, {"input", false}}}});
}

void IntDialogHo::Show(const std::string& picture) {
  auto& scene = eng().scene();
  if (!look<IntDialogHoImpl>()) {
    eng().log().warning("int_dialog_ho: Show '" + picture + "' without its look; nothing is shown");
    return;
  }
  // Only one reward picture lies in the holder at a time.
  if (!picture_.empty() && picture_ != picture && scene.exists(picture_) && scene.parent_of(picture_) == kHolder)
    scene.detach(picture_);
  // The name is stored even if no such object exists. That is why the check above asks for
  // existence, and for the holder as parent: a picture moved elsewhere since then is left where it
  // is.
  picture_ = picture;
  if (!picture.empty() && scene.exists(picture)) {
    scene.attach(picture, kHolder);
    scene.set_many({{picture, {{"x", 0}, {"y", 0}, {"active", true}, {"visible", true}, {"input", false}}}});
  } else {
    eng().log().warning("int_dialog_ho: there is no picture '" + picture + "'; the dialog shows without it");
  }
  scene.set_many({{name(), {{"active", true}, {"visible", true}, {"input", true}}},
                  {look_name(), {{"active", true}, {"visible", true}, {"input", false}}}});
  // Set before the step starts: OnStepEnd accepts kShowStep only in this state, and a refused
  // animation ends the step from within ShowAnim.
  state_ = State::Showing;
  StartStep(kShowStep, engine::Json::object(), "ShowAnim");
}

void IntDialogHo::MouseDown() {
  if (state_ != State::Shown) {
    eng().log().debug("int_dialog_ho: click ignored; the dialog is not fully shown");
    return;
  }
  auto& scene = eng().scene();
  // Leaving Shown first makes a second click during the shrink stop at the check above, so the
  // message is not sent twice.
  state_ = State::Hiding;
  scene.set_handler(kExit, engine::on::Down, engine::Handler{});
  scene.set_prop(look_name(), "input", false);
  StartStep(kHideStep, engine::Json::object(), "HideAnim");
  // Reported at the click, not after the shrink: the scene's win handlers fly the reward out
  // of the picture, which is still in place.
  eng().bus().send(msg::Event_DialogHo_Hide, engine::Json::object());
}

// Each end counts only in its own state. If Show is called during the shrink, the state is
// Showing, so a late kHideStep end falls through to the log and does not hide the dialog that has
// just come back.
void IntDialogHo::OnStepEnd(const std::string& id, const engine::Json&) {
  auto& scene = eng().scene();
  if (id == kShowStep && state_ == State::Showing) {
    state_ = State::Shown;
    // From now on the exit area closes the dialog without the take sound.
    scene.set_handler(kExit, engine::on::Down, engine::Handler{kSilentClick, {}});
    scene.set_prop(look_name(), "input", true);
  } else if (id == kHideStep && state_ == State::Hiding) {
    state_ = State::Hidden;
    scene.set_many({{look_name(), {{"active", false}, {"visible", false}}},
                    {name(), {{"active", false}, {"visible", false}, {"input", false}}}});
  } else {
    eng().log().debug("int_dialog_ho: step end '" + id + "' does not match the dialog's state");
  }
}

// --- look ---------------------------------------------------------------------------------------

IntDialogHoImpl::IntDialogHoImpl(Runtime& rt) : WidgetLook(kObject, rt) {
  expose("ShowAnim", &IntDialogHoImpl::ShowAnim);
  expose("HideAnim", &IntDialogHoImpl::HideAnim);
  expose("ButtonDown", &IntDialogHoImpl::ButtonDown);
  expose("ButtonEnter", &IntDialogHoImpl::ButtonEnter);
  expose("ButtonLeave", &IntDialogHoImpl::ButtonLeave);
  expose("PictureDown", &IntDialogHoImpl::PictureDown);
  expose("ExitDown", &IntDialogHoImpl::ExitDown);
  expose("ExitEnter", &IntDialogHoImpl::ExitEnter);
  expose("ExitLeave", &IntDialogHoImpl::ExitLeave);
}

void IntDialogHoImpl::ShowAnim(const std::string& id) {
  // A Show over a dialog that is still up finds listed_ true and adds no second entry, which keeps
  // additions paired with the one removal in HideAnim.
  if (!listed_) {
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->AddIntToList(behaviour_name());
    listed_ = true;
  }
  // The picture grows unseen for the first half and fades in while it keeps growing.
  eng().anim().animate(name(), engine::Prop::Alpha, {{0, 0}, {kShowTime / 2, 0, engine::kEaseOut}, {kShowTime, 1, engine::kEaseOut}});
  Scale(1, engine::kEaseOut, id);
}

void IntDialogHoImpl::HideAnim(const std::string& id) {
  if (listed_) {
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->RemoveIntFromList(behaviour_name());
    listed_ = false;
  }
  // With kShowTime at 0.6 the look is invisible after 0.3 s, but the step lasts until the root has
  // shrunk at 0.6 s.
  eng().anim().animate(name(), engine::Prop::Alpha, {{0, 1}, {kShowTime / 2, 0, engine::kEaseIn}, {kShowTime, 0, engine::kEaseIn}});
  Scale(0, engine::kEaseIn, id);
}

// The start is derived from the target, so this works for 0 and 1 only: to = 1 runs from 0 to 1,
// to = 0 from 1 to 0. Both axes take the same time, and only ScaleX carries the callback, so the
// step ends once.
void IntDialogHoImpl::Scale(double to, int easing, const std::string& id) {
  auto& anim = eng().anim();
  const double from = 1 - to;
  anim.animate(kRoot, engine::Prop::ScaleY, {{0, from}, {kShowTime, to, easing}});
  const auto a = anim.animate(kRoot, engine::Prop::ScaleX, {{0, from}, {kShowTime, to, easing}}, false,
                              [this, id] { EndStep(id); });
  if (a == engine::kNoAnim) EndStep(id);  // refused (logged): the step must not hang
}

// The sound plays before the behaviour decides, so it is heard even for a click that MouseDown
// ignores.
void IntDialogHoImpl::SoundingClick() {
  cmn().PlayAudio("snd", kTakeSound);
  eng().modules().call(behaviour_name(), "MouseDown");
}

void IntDialogHoImpl::ButtonDown() {
  SoundingClick();
  cmn().PlayAudio("snd", kClickSound);
}

void IntDialogHoImpl::PictureDown() { SoundingClick(); }
void IntDialogHoImpl::ExitDown() { SoundingClick(); }

void IntDialogHoImpl::Hover(const char* op) {
  if (!eng().modules().call(module_name::kInterface, op, {kButton, "", kButtonFocus}))
    eng().log().debug(std::string("int_dialog_ho_impl: the interface offers no ") + op);
}

void IntDialogHoImpl::ButtonEnter() { Hover("ButtonMouseEnterAnim"); }
void IntDialogHoImpl::ButtonLeave() { Hover("ButtonMouseLeaveAnim"); }
void IntDialogHoImpl::ExitEnter() { eng().cursors().set(CURSOR_DOWN); }
void IntDialogHoImpl::ExitLeave() { eng().cursors().set(CURSOR_DEFAULT); }

}  // namespace game
