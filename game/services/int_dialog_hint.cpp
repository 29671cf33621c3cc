/*
 * Shows, hides and answers the dialog that offers a trip to the room of the next hint. Two widget
 * commands drive it: one leads to Show, which binds the presses to the given room, the other to
 * Hide. The state goes from Hidden to Shown to Hiding and back, and it decides what counts:
 * presses and Hide work only while Shown, and the end of a fade-out only while Hiding. Show may
 * come in any state and takes over from a fade-out.
 */
#include "game/services/int_dialog_hint.hpp"

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/core/common.hpp"
#include "game/core/exposed_args.hpp"
#include "game/widgets/focus_fade.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"

namespace game {

IntDialogHint::IntDialogHint(Runtime& rt) : Widget(kObject, rt) {
  // A call without a room becomes an empty name, which MouseDown answers by closing the dialog.
  expose("MouseDown", [this](const engine::Args& a) {
    MouseDown(args::TextIfGiven(a, 0).value_or(""));
    return engine::Json();
  });
  expose("ButtonCloseMouseEnterAnim", &IntDialogHint::ButtonCloseMouseEnterAnim);
  expose("ButtonCloseMouseLeaveAnim", &IntDialogHint::ButtonCloseMouseLeaveAnim);
}

void IntDialogHint::InitWidget(double) {
  auto& scene = eng().scene();
  state_ = State::Hidden;
  room_.clear();
  const double keep = scene.exists(kObject) ? scene.num(scene.find(kObject), engine::Prop::Z) : 0;
  AttachRoot(keep);
  scene.set_many({{kObject, {{"alpha", 0}, {"active", false}, {"visible", false}, {"input", false}}}});
  Subscribe(widget::Command_DialogHint_Show, [this](const engine::Json& p) {
    const auto it = p.is_object() ? p.find("room") : p.end();
    const bool given = p.is_object() && it != p.end();
    // A missing or null room quietly means none. Any other value that is not text is logged first,
    // and dumped in full only if within_depth accepts its nesting.
    if (given && !it->is_string() && !it->is_null())
      eng().log().debug("int_dialog_hint: the room " + (engine::within_depth(*it) ? it->dump() : std::string("record")) +
                        " is not a name; shown as none");
    Show(given && it->is_string() ? it->get<std::string>() : std::string());
    return engine::Json();
  });
  Subscribe(widget::Command_DialogHint_Hide, [this](const engine::Json&) {
    Hide();
    return engine::Json();
  });
}

// The suffix is looked up only when there is a room name and a rooms_minibacks table; otherwise
// the path ends in plain "miniback".
std::string IntDialogHint::PictureOf(const std::string& room) {
  SavedState s = saved();
  const std::string chapter = s.chapter(s.currentprogress());
  const engine::Json& vy = s.root();
  const auto minibacks = vy.is_object() ? vy.find("rooms_minibacks") : vy.end();
  const std::string suffix =
      !room.empty() && vy.is_object() && minibacks != vy.end() ? SavedState::miniback_suffix(*minibacks, room) : "";
  return "assets/levels/" + chapter + "/" + room + "/miniback" + suffix;
}

void IntDialogHint::Show(const std::string& room) {
  auto& E = eng();
  auto& scene = E.scene();
  if (!scene.exists(kObject)) {
    scene.log().missing_object("hint teleport dialog", kObject);
    return;
  }
  room_ = room;
  // The handler keeps its own copy of the room and each Show binds a new one, so a press leads to
  // the room shown last.
  const auto press = engine::Handler{"", [this, room](const engine::InputEvent&) { MouseDown(room); }};
  if (scene.exists(kPicture)) {
    scene.set_many({{kPicture, {{"input", true}, {"visible", true}, {"picture", PictureOf(room)}}}});
    scene.set_handler(kPicture, engine::on::Down, press);
  } else {
    scene.log().missing_object("hint teleport picture", kPicture);
  }
  if (scene.exists(kTeleport)) scene.set_handler(kTeleport, engine::on::Down, press);
  else scene.log().missing_object("hint teleport area", kTeleport);
  scene.set_many({{kObject, {{"active", true}, {"visible", true}, {"input", true}}}});
  // Set before the fade starts: MouseDown accepts presses from here on, and an earlier fade-out
  // that still reached HideEnd would find the state changed and do nothing.
  state_ = State::Shown;
  cmn().PlayAudio("snd", kShowSound);
  engine::Engine* e = &E;
  // Replaces a fade-out under way, whose end (and its clearing of the guard) then never comes.
  E.anim().animate(kObject, engine::Prop::Alpha, {{0, 0}, {kFadeIn, 1}}, false, [e] {
    if (e->scene().exists(kObject))
      e->scene().set_many({{kObject, {{"active", true}, {"visible", true}, {"input", true}}}});
  });
}

void IntDialogHint::Hide() {
  auto& E = eng();
  if (state_ != State::Shown || !E.scene().exists(kObject)) return;
  state_ = State::Hiding;
  E.scene().set_prop(kObject, "input", false);
  // The callback holds the engine instead of this and looks the dialog up by name when the fade
  // ends, so a module unloaded by then is not touched.
  engine::Engine* e = &E;
  const auto fade = E.anim().animate(kObject, engine::Prop::Alpha, {{0, 1}, {kFadeOut, 0}}, false, [e] {
    if (auto* dialog = e->modules().get<IntDialogHint>(kObject)) dialog->HideEnd();
  });
  if (fade == engine::kNoAnim) HideEnd();
}

// Reached from the end of the fade, or directly when no fade could start. In any state but Hiding
// it leaves the guard and the dialog alone, since a Show may have come in between.
void IntDialogHint::HideEnd() {
  if (state_ != State::Hiding) return;
  state_ = State::Hidden;
  if (auto* impl = module<CommonImpl>(module_name::kCommonImpl)) impl->hint_effects().show_hint["dialog"] = false;
  else eng().log().debug("int_dialog_hint: the game services are not loaded; no teleport guard to clear");
  if (eng().scene().exists(kObject))
    eng().scene().set_many({{kObject, {{"active", false}, {"visible", false}, {"input", false}}}});
}

// The refusals run from cheap to specific: not shown, no room, wrong progress type. The first
// leaves the dialog as it is, the other two close it without travel.
void IntDialogHint::MouseDown(const std::string& room) {
  auto& E = eng();
  if (state_ != State::Shown) {
    E.log().debug("int_dialog_hint: a teleport to '" + room + "' while the dialog is not shown; ignored");
    return;
  }
  auto* glue = module<InterfaceImpl>(module_name::kInterfaceImpl);
  if (room.empty()) {
    // Nowhere to go: the dialog closes and the player stays.
    E.log().warning("int_dialog_hint: the teleport dialog names no room; the player stays");
    if (glue) glue->DialogHintHide();
    else Hide();
    return;
  }
  // The teleport leads into the story's rooms: under any other progress type in play (a
  // challenge, a replay) it would record and walk that type's progress.
  const std::string type = prg().current;
  if (type != "std" && type != "ext") {
    E.log().debug("int_dialog_hint: no teleport to '" + room + "' under the progress type '" + type + "'; the player stays");
    if (glue) glue->DialogHintHide();
    else Hide();
    return;
  }
  Common& core = common();
  // The subroom goes first, so that GotoRoom is called with none open.
  if (core.IsInSubRoom()) core.CloseSubRoom();
  core.GotoRoom(room);
  if (glue) glue->DialogHintHide();
  else Hide();
  cmn().PlayAudio("snd", kGoSound);
}

void IntDialogHint::ButtonCloseMouseEnterAnim(const std::string& sender) { Hover(sender, true); }
void IntDialogHint::ButtonCloseMouseLeaveAnim(const std::string& sender) { Hover(sender, false); }

void IntDialogHint::Hover(const std::string& sender, bool enter) {
  eng().cursors().set(enter ? CURSOR_HAND : CURSOR_DEFAULT);
  // For example, "obj_int_dialog_hint_close" gives "spr_int_dialog_hint_close_focus"; a sender
  // without such a part is used whole.
  const std::string focus = "spr_" + Common::GetObjectName(sender).value_or(sender) + "_focus";
  FadeFocus(eng(), {focus}, enter, kHoverTime, "hint dialog button hover");
}

}  // namespace game
