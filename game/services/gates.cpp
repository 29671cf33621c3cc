/*
 * Turns gate names into room and subroom changes and shows the cursor, focus picture and popup of
 * a hovered exit zone. The constructor exposes the methods by name, so scene data can call them
 * with loose arguments that are checked on the way in. Press and release work as a pair over one
 * shared string: the press stores the gate's name, and the release compares it, clears it and only
 * then travels. Hover works separately and keeps no state here, as the fades start from the alpha
 * found in the scene.
 */
#include "game/services/gates.hpp"

#include <stdexcept>

#include "engine/animation.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/services/progress_flags.hpp"
#include "game/core/common.hpp"
#include "game/core/exposed_args.hpp"
#include "game/core/fade_time.hpp"
#include "game/widgets/interface.hpp"

namespace game {

namespace {

// An absent argument stays nullopt, which leaves the choice of the default cursor to the method
// called.
std::optional<int> OptCursor(const engine::Args& a, std::size_t i, const char* what) {
  if (args::Absent(a, i)) return std::nullopt;
  return args::Integer(a, i, CURSOR_DEFAULT, what);
}

}  // namespace

Gates::Gates(CommonImpl& owner) : ServiceComponent(owner) {
  // Just the fade may be left out of the direct gates, and it is then 1.
  const engine::ArgSignature place{.names = {"the place", "the fade"}, .required = 1, .defaults = {nullptr, 1}};
  expose("GotoRm", &Gates::GotoRm, place);
  expose("GotoHo", &Gates::GotoHo, place);
  expose("GotoMg", &Gates::GotoMg, place);
  // Methods with optional points, cursors or texts are exposed through lambdas that unpack the
  // arguments themselves; the plain ones are bound directly.
  expose("GotoZz", [this](const engine::Args& a) {
    GotoZz(args::Text(a, 0, "GotoZz: the subroom"), args::OptPoint(a, 1, "GotoZz: the start point"));
    return engine::Json();
  });
  expose("GotoRoomMDown", &Gates::GotoRoomMDown, {.names = {"the gate"}, .required = 1});
  expose("GotoSubRoomMDown", &Gates::GotoSubRoomMDown, {.names = {"the gate"}, .required = 1});
  expose("GotoRoomMUp", &Gates::GotoRoomMUp, {.names = {"the gate", "the room"}, .required = 2});
  expose("GotoSubRoomMUp", [this](const engine::Args& a) {
    GotoSubRoomMUp(args::Text(a, 0, "GotoSubRoomMUp: the gate"), args::Text(a, 1, "GotoSubRoomMUp: the subroom"),
                   args::OptPoint(a, 2, "GotoSubRoomMUp: the end point"),
                   args::Flag(a, 3, false, "GotoSubRoomMUp: the free-frame switch"));
    return engine::Json();
  });
  expose("Get_goto_objname", &Gates::Get_goto_objname);
  expose("GateMouseEnter", [this](const engine::Args& a) {
    GateMouseEnter(args::Text(a, 0, "GateMouseEnter: the gate"), OptCursor(a, 1, "GateMouseEnter: the cursor"),
                   args::OptText(a, 2, "GateMouseEnter: the destination"));
    return engine::Json();
  });
  expose("GateMouseLeave", &Gates::GateMouseLeave, {.names = {"the gate"}, .required = 1});
  expose("PopupShow", &Gates::PopupShow, {.names = {"the text"}, .required = 1});
  expose("ShowPopupInv", [this](const engine::Args& a) {
    ShowPopupInv(args::Text(a, 0, "ShowPopupInv: the object"), OptCursor(a, 1, "ShowPopupInv: the cursor"));
    return engine::Json();
  });
  expose("PopupHide", &Gates::PopupHide);
  expose("HidePopupInv", &Gates::HidePopupInv);
}

// --- direct gates ------------------------------------------------------------------------------------

void Gates::GotoRm(const std::string& name, int fade) { common().GotoRoom("rm_" + name, fade); }

// The hold must come with the bare name: for "attic" it reads the record "win_attic", while the
// room is "ho_attic".
void Gates::GotoHo(const std::string& name, int fade) {
  hidden_objects().HoldInventoryFor(name);
  common().GotoRoom("ho_" + name, fade);
}

void Gates::GotoMg(const std::string& name, int fade) { common().GotoRoom("mg_" + name, fade); }

void Gates::GotoZz(const std::string& name, std::optional<engine::Point> start) {
  common().GotoSubRoom("zz_" + name, start);
}

// --- press and release -------------------------------------------------------------------------------

void Gates::Record(const std::string& gate) {
  goto_objname_ = gate;
  // Any release ends the press, after the released gate's own handler: a press on one gate
  // and a release elsewhere leaves nothing for a later release.
  Runtime* rt = &runtime();
  // The callback captures the Runtime and looks common_impl up again, because the services may be
  // gone by the time the button is released. Capturing this would leave a dangling pointer then.
  eng().input().call_after_release(engine::Scene::kRoot, [rt] {
    if (auto* impl = rt->engine.modules().get<CommonImpl>("common_impl")) impl->gates().goto_objname_.clear();
  });
}

void Gates::GotoRoomMDown(const std::string& gate) { Record(gate); }
void Gates::GotoSubRoomMDown(const std::string& gate) { Record(gate); }

// The result of the comparison is kept before the name is cleared, and the name is cleared on a
// mismatch too, so one press serves at most one release. The empty test stops a release without a
// press from matching an empty gate name.
void Gates::GotoRoomMUp(const std::string& gate, const std::string& room) {
  const bool pressed = !goto_objname_.empty() && gate == goto_objname_;
  goto_objname_.clear();
  if (!pressed) return;
  // For "ho_attic" the inventory is held for "attic", as in GotoHo. A room without a name part
  // passes "", for which nothing is held.
  if (Common::GetObjectPrefix(room) == "ho") hidden_objects().HoldInventoryFor(Common::GetObjectName(room).value_or(""));
  cmn().GotoRoom(room);
}

// Uses the same press test as GotoRoomMUp. No start point is passed on, only the end point and the
// free-frame switch.
void Gates::GotoSubRoomMUp(const std::string& gate, const std::string& subroom, std::optional<engine::Point> end,
                           bool free) {
  const bool pressed = !goto_objname_.empty() && gate == goto_objname_;
  goto_objname_.clear();
  if (!pressed) return;
  cmn().GotoSubRoom(subroom, std::nullopt, end, free);
}

// --- exit-zone hover and popups ----------------------------------------------------------------------

void Gates::GateMouseEnter(const std::string& gate, std::optional<int> cursor, std::optional<std::string> destination) {
  flags().ShowCursor(cursor.value_or(CURSOR_DEFAULT));
  const std::string zone = "grm_" + gate, focus = zone + "_focus";
  auto& sc = eng().scene();
  if (sc.exists(focus)) {
    // Both hover fades start from the present alpha, so a pointer that leaves and returns in the
    // middle of a fade causes no jump.
    const double a = sc.get_prop(focus, "alpha").get<double>();
    eng().anim().animate(focus, engine::Prop::Alpha, {{0, a}, {FadeSeconds(a, 1, owner().animtime), 1}});
  } else {
    eng().log().debug("GateMouseEnter: the exit zone " + zone + " has no focus picture");
  }
  // The gate "hall_door" makes the zone "grm_hall_door" and so the popup "pop_door". The zone's
  // own "_" means a gate such as "cellar" gives "cellar".
  PopupShow(destination.value_or(ProgressFlags::FindStringLastSub(zone, "_")));
}

void Gates::GateMouseLeave(const std::string& gate) {
  flags().ShowCursor(CURSOR_DEFAULT);
  const std::string focus = "grm_" + gate + "_focus";
  auto& sc = eng().scene();
  if (sc.exists(focus)) {
    const double a = sc.get_prop(focus, "alpha").get<double>();
    // The time shrinks with the way left: a focus caught at alpha 0.4 fades out in 0.4 s.
    eng().anim().animate(focus, engine::Prop::Alpha, {{0, a}, {kFocusFadeOut * a, 0}});
  }
  PopupHide();
}

// Adds "pop_" itself, so callers pass the bare name. Without an interface the request is just
// logged.
void Gates::PopupShow(const std::string& text) {
  if (Interface* ui = interface()) ui->tutorial().PopupShow("pop_" + text);
  else eng().log().debug("PopupShow: no interface for pop_" + text);
}

void Gates::ShowPopupInv(const std::string& object, std::optional<int> cursor) {
  flags().ShowCursor(cursor.value_or(CURSOR_DEFAULT));
  PopupShow(object);
}

void Gates::PopupHide() {
  if (Interface* ui = interface()) ui->tutorial().PopupHide();
}

// Undoes both halves of ShowPopupInv, the cursor as well as the popup.
void Gates::HidePopupInv() {
  flags().ShowCursor(CURSOR_DEFAULT);
  PopupHide();
}

}  // namespace game
