// The Skip and Continue buttons of character dialogs: shown on the dialog's object, slid out
// when hidden, with focus fades on hover.
#include "game/services/dialog_buttons.hpp"

#include <algorithm>
#include <cctype>

#include "engine/animation.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "game/services/common_impl.hpp"
#include "game/core/common.hpp"

namespace game {

namespace {
bool IsDialogButton(const std::string& b) { return b == "skip" || b == "continue"; }
std::string FocusPicture(const std::string& b) { return "spr_character_dialog_" + b + "_focus"; }
std::string FocusText(const std::string& b) { return "txt_character_dialog_" + b + "_focus"; }
}  // namespace

DialogButtons::DialogButtons(CommonImpl& owner) : ServiceComponent(owner) {
  expose("CharacterDialogButtonsShow", &DialogButtons::CharacterDialogButtonsShow);
  expose("CharacterDialogButtonsHide", &DialogButtons::CharacterDialogButtonsHide);
  expose("CharacterDialogButtonMouseEnter", &DialogButtons::CharacterDialogButtonMouseEnter);
  expose("CharacterDialogButtonMouseLeave", &DialogButtons::CharacterDialogButtonMouseLeave);
}


// Accepts only the characters that can stand inside an object name or a text call; an empty name
// fails as well, since it would leave a hole in both.
bool DialogButtons::IsPlainName(const std::string& name) {
  if (name.empty()) return false;
  // The cast below matters for bytes above 127: where char is signed they would reach isalnum as
  // negative values, which is undefined behaviour.
  for (const char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}




// --- dialog buttons -------------------------------------------------------------------------------

double DialogButtons::WideShift() { return (eng().display().app_size().x - engine::Display::kFieldW) / 2; }

// Builds object and operation names from its two arguments: "onhighway" and "farmer1" give the
// holder "obj_onhighway_dialog_farmer1" and the call "rm_onhighway.skip_dlg_farmer1()". Both early
// returns come before any change, so a refused call leaves the panel, its handlers and
// current_dialog as they were.
void DialogButtons::CharacterDialogButtonsShow(const std::string& loc, const std::string& dlg, int buttons) {
  if (!IsPlainName(loc) || !IsPlainName(dlg)) {
    eng().log().debug("CharacterDialogButtonsShow: '" + loc + "' and '" + dlg +
                      "' must be a place and a dialog name (letters, digits, '_'); the buttons are not shown");
    return;
  }
  auto& scene = eng().scene();
  const std::string holder = "obj_" + loc + "_dialog_" + dlg;
  if (!scene.exists(holder)) {
    eng().log().missing_object("show the dialog buttons on", holder);
    return;
  }
  // Only 1 hides Continue; 0 or 2 show it. Both states are written out on each call, because the
  // one panel serves every dialog and would otherwise keep the previous one's setting.
  const bool with_continue = buttons != 1;
  scene.set_many({{kDialogContinue, {{"alpha", with_continue ? 1 : 0}, {"input", with_continue}}},
                  {kDialogContinueArea, {{"input", with_continue}}}});
  current_dialog = holder;
  // Attached before Slide, which converts its positions through the panel's parent at that moment.
  scene.attach(kDialogButtons, holder);
  // On top of the dialog's own pictures, so that a press on a button reaches it.
  scene.set_z(scene.find(kDialogButtons), std::max(TopZBeside(holder) + 1, scene.num(scene.find(kDialogButtons), engine::Prop::Z)));
  // Resolved through the registry when pressed: a room without that operation is logged.
  scene.set_handler(kDialogSkip, engine::on::Up, engine::Handler{"rm_" + loc + ".skip_dlg_" + dlg + "()", {}});
  // The panel takes input only once the slide-in has ended. If a hide cancels that slide, this
  // step never runs and the input stays off.
  engine::Engine* E = &eng();
  Slide(kDialogButtonsHiddenX, kDialogButtonsShownX, engine::kEaseOut,
        [E] { E->scene().set_prop(kDialogButtons, "input", true); });
}

// Input goes off at once, while the handlers stay until the slide ends. The panel must change its
// parent before Slide is called, or the positions would be worked out in the dialog object's
// frame.
void DialogButtons::CharacterDialogButtonsHide() {
  eng().scene().set_prop(kDialogButtons, "input", false);
  HangOnTheLevel();
  engine::Engine* E = &eng();
  // If the buttons are shown again before this slide ends, the new slide cancels it together with
  // this cleanup, so the next dialog's handlers and its attached panel survive.
  Slide(kDialogButtonsShownX, kDialogButtonsHiddenX, engine::kEaseIn, [E] {
    auto& s = E->scene();
    for (const char* b : {kDialogSkip, kDialogContinue, kDialogContinueArea}) s.set_handler(b, engine::on::Up, engine::Handler{});
    s.detach(kDialogButtons);
  });
}

// The panel is left out so that showing it twice doesn't raise it each time: with siblings at z 2
// and 5 and the panel at 6 the answer is 5, and the panel stays at 6. Negative z values count as
// 0.
double DialogButtons::TopZBeside(const std::string& parent) {
  auto& scene = eng().scene();
  double top = 0;
  for (const std::string& child : scene.children(parent))
    if (child != kDialogButtons) top = std::max(top, scene.num(scene.find(child), engine::Prop::Z));
  return top;
}

// Does nothing when the panel is missing, detached or already on the level.
void DialogButtons::HangOnTheLevel() {
  auto& scene = eng().scene();
  const engine::ObjectId panel = scene.find(kDialogButtons);
  const engine::ObjectId level = scene.find(engine::Scene::kLevelLayer);
  const engine::Object* p = scene.get(panel);
  if (!p || p->parent == engine::kNoObject || p->parent == level) return;
  // The slide-out goes on where it is seen, over the level: a room may delete the dialog's
  // object (its character) before the slide ends, and would take the shared panel with it.
  const engine::Point at = scene.to_local(level, scene.field_position(kDialogButtons));
  const double top = TopZBeside(engine::Scene::kLevelLayer);
  // The field position had to be read before this line: attaching changes the frame in which x and
  // y count, and the panel would jump if it kept its old numbers.
  scene.attach(panel, level);
  scene.set_num(panel, engine::Prop::X, at.x);
  scene.set_num(panel, engine::Prop::Y, at.y);
  scene.set_z(panel, top + 1);
}

// Replaces a dialog still registered without calling its leave. Tokens grow by one from 1: if A
// got 1 and B then got 2, a late DialogOver(1) from A leaves B registered.
std::uint64_t DialogButtons::DialogUnderWay(const std::string& room, std::function<void(const std::string& to)> leave) {
  dialog_room_ = room;
  dialog_leave_ = std::move(leave);
  return ++dialog_token_;
}

void DialogButtons::DialogOver(std::uint64_t token) {
  if (token != dialog_token_) return;
  dialog_room_.clear();
  dialog_leave_ = nullptr;
}

// With a dialog registered for "rm_a", a switch to "rm_a" leaves it running, while "rm_b" or an
// empty name ends it.
void DialogButtons::LeaveDialog(const std::string& room) {
  if (!dialog_leave_ || (!room.empty() && room == dialog_room_)) return;
  eng().log().debug("the player leaves " + dialog_room_ + " during its dialog " + current_dialog + "; it ends");
  // Taken first: the leave runs once, and a switch it starts finds no dialog under way.
  const std::function<void(const std::string&)> leave = std::move(dialog_leave_);
  // A moved-from std::function has an unspecified state; the explicit null makes
  // dialog_under_way() answer false while the leave runs.
  dialog_leave_ = nullptr;
  dialog_room_.clear();
  leave(room);
}

// The shift is added in field units, before the conversion to the parent's frame. On a screen 1366
// wide it is (1366 - 1024) / 2 = 171, so the shown rest 944 becomes 1115 and the hidden one 1281.
void DialogButtons::Slide(double from, double to, int curve, std::function<void()> then) {
  const double shift = WideShift();
  auto& scene = eng().scene();
  // The rests are field places; the panel hangs on the dialog's object, so they are taken into its frame.
  const engine::Object* panel = scene.get(scene.find(kDialogButtons));
  const engine::ObjectId carrier = panel ? panel->parent : engine::kNoObject;
  auto local = [&](double x) { return carrier == engine::kNoObject ? engine::Point{x, kDialogButtonsY} : scene.to_local(carrier, {x, kDialogButtonsY}); };
  const engine::Point a = local(from + shift), b = local(to + shift);
  // Only x is animated, so y is put in place here for the frame of the current parent.
  if (panel) scene.set_prop(kDialogButtons, "y", a.y);
  slide_.Cancel();
  slide_ = Sequence(rt_)
               .Animate(kDialogButtons, engine::Prop::X, {{0, a.x}, {kDialogButtonsSlide, b.x, curve}})
               .Then(std::move(then))
               .Run();
}

void DialogButtons::FadeFocus(const std::string& button, bool in) {
  FocusFade({FocusPicture(button), FocusText(button)}, in);
}

void DialogButtons::CharacterDialogButtonMouseEnter(const std::string& butt_name) {
  Hover("CharacterDialogButtonMouseEnter", butt_name, true);
}

void DialogButtons::CharacterDialogButtonMouseLeave(const std::string& butt_name) {
  Hover("CharacterDialogButtonMouseLeave", butt_name, false);
}

// An unknown name is logged under the calling operation, and neither the cursor nor a picture
// changes.
void DialogButtons::Hover(const char* op, const std::string& button, bool in) {
  if (!IsDialogButton(button)) {
    eng().log().debug(std::string(op) + ": '" + button + "' is not \"skip\" or \"continue\"");
    return;
  }
  eng().cursors().set(in ? CURSOR_HAND : CURSOR_DEFAULT);
  FadeFocus(button, in);
}

}  // namespace game
