/*
 * Fits a frame around a subroom and zooms it in and out by running key lists on the widget's root
 * object. Construct places the close field and asks the interface module for the grids; Show and
 * Hide turn JSON lists into tracks, and both pairs of zoom calls meet in Zoom. Input is off while
 * a zoom runs and comes back at the end of a zoom-in. The look binds the mouse events to
 * operations called by name, so an exposed name and the string in its binding must change
 * together.
 */
#include "game/widgets/int_frame_subroom.hpp"

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/messages.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {

// One property's keys out of a key list: the field `field` ("value", or "x" / "y" of position
// keys) of entries {time, <field>, easing}. None when the list is not such a list; the times and
// easings are the animator's to check.
std::optional<std::vector<engine::Key>> Track(const engine::Json& keys, const char* field) {
  // An empty list counts as unusable, so the caller logs it and the property falls back to its
  // resting value.
  if (!keys.is_array() || keys.empty()) return std::nullopt;
  std::vector<engine::Key> out;
  out.reserve(keys.size());
  for (const auto& k : keys) {
    if (!k.is_object()) return std::nullopt;
    const auto t = k.find("time");
    const auto v = k.find(field);
    // One bad entry rejects the whole list: a track with a key left out would run with the wrong
    // timing.
    if (t == k.end() || v == k.end() || !t->is_number() || !v->is_number()) return std::nullopt;
    const auto e = k.find("easing");
    // A missing easing means linear, but one that is present and not an integer that fits an int
    // rejects the list.
    const auto easing = e == k.end() ? std::optional<int>(engine::kEaseLinear)
                        : e->is_number_integer() ? engine::to_int(*e) : std::nullopt;
    if (!easing) return std::nullopt;
    out.push_back({t->get<double>(), v->get<double>(), *easing});
  }
  return out;
}

double Size(engine::Engine& E, double v, const char* what) {
  // The finite test also catches NaN and infinity. A width of 0 passes silently, while -3 is
  // logged and becomes 0.
  if (std::isfinite(v) && v >= 0) return v;
  E.log().warning(std::string("int_frame_subroom: the subroom ") + what + " " + std::to_string(v) +
                  " is not a size; the frame takes 0");
  return 0;
}

}  // namespace

// --- the frame ----------------------------------------------------------------------------------

IntFrameSubroom::IntFrameSubroom(Runtime& rt) : Widget(kObject, rt) {
  expose("BlockClose", &IntFrameSubroom::BlockClose);
  expose("Construct", &IntFrameSubroom::Construct);
  expose("Show", &IntFrameSubroom::Show);
  expose("Hide", &IntFrameSubroom::Hide);
  expose("ButtonCloseClick", &IntFrameSubroom::ButtonCloseClick);
  expose("FieldCloseMouseEnter", &IntFrameSubroom::FieldCloseMouseEnter);
  expose("FieldCloseMouseLeave", &IntFrameSubroom::FieldCloseMouseLeave);
}

void IntFrameSubroom::InitWidget(double z) {
  blocked_ = false;
  LoadLook();
  AttachRoot(z);
  // Hidden, inactive and without input until ZoomIn switches the root on; the look's own object
  // stays on under it, so the root alone decides what is seen.
  eng().scene().set_many({{kObject, {{"visible", false}, {"active", false}, {"input", false}}}});
}

void IntFrameSubroom::OnStepEnd(const std::string& id, const engine::Json&) {
  eng().log().debug("int_frame_subroom: no step '" + id + "'; the frame animates itself");
}

void IntFrameSubroom::BlockClose(bool flag) { blocked_ = flag; }

void IntFrameSubroom::Construct(double w, double h, const engine::Json& extended, bool free) {
  auto& E = eng();
  auto& scene = E.scene();
  // Checked before anything is derived from them, since a NaN would spread into the field
  // positions, the input rectangles and the grid request.
  w = Size(E, w, "width");
  h = Size(E, h, "height");

  // The close field follows the subroom's own edges; how far it reaches is the layout's.
  auto field = [&](const char* area, std::optional<double> x, std::optional<double> y, bool spans_width) {
    // An area the layout lacks is skipped, and the remaining areas are still placed.
    engine::Object* o = scene.at(area, "int_frame_subroom.Construct");
    if (!o) return;
    if (x) scene.set_num(scene.find(area), engine::Prop::X, *x);
    if (y) scene.set_num(scene.find(area), engine::Prop::Y, *y);
    if (spans_width) {
      // Only the horizontal extent is replaced; y and height stay as the layout gave them. For w =
      // 800 the rectangle runs from x = -400 with width 800, centred on the area's origin.
      engine::Rect r = o->input_rect.value_or(engine::Rect{});
      r.x = -w / 2;
      r.w = w;
      o->input_rect = r;
    }
  };
  // The frame's origin is the subroom's centre, so h = 600 puts the top area at y = -300 and the
  // bottom one at y = 300.
  field(kFieldTop, 0.0, -h / 2, true);
  field(kFieldBot, 0.0, h / 2, true);
  // The side areas get an x only; their y and their input rectangle are left as they are.
  field(kFieldLeft, -w / 2, std::nullopt, false);
  field(kFieldRight, w / 2, std::nullopt, false);

  const auto* look = this->look<IntFrameSubroomImpl>();
  // Without a look of this class the defaults of FrameGrid apply, so the frame can still be laid
  // out.
  const IntFrameSubroomImpl::FrameGrid g = look ? look->frame : IntFrameSubroomImpl::FrameGrid{};
  // With the default borders a subroom of 800 x 600 asks for a grid of 814 x 618.
  const Interface::FrameRequest request{w + g.border_w, h + g.border_h, g.corner_w, g.corner_h, g.mid_w, g.mid_h};
  auto* ui = module<Interface>(module_name::kInterface);
  if (!ui) {
    E.log().debug("int_frame_subroom: no interface module; the frame is not laid out");
    return;
  }
  ui->FrameGridSet(kFrame, request);
  if (free) ui->FrameGridSet(kFreeFrame, request);
  // Optional for a look, hence the question first. It is handed the grid's size with the borders
  // included, not the subroom's own.
  if (E.modules().has_op(look_name(), "ShowExtended"))
    E.modules().call(look_name(), "ShowExtended", {request.grid_w, request.grid_h, extended});
}

void IntFrameSubroom::Show(const engine::Json& alpha, const engine::Json& pos, const engine::Json& scale) {
  // The lists are parsed inside ZoomIn, after the flags are set. Capturing the arguments by
  // reference is fine because ZoomIn calls the function before it returns.
  ZoomIn([&] { return TracksOf(alpha, pos, scale); });
}

void IntFrameSubroom::Hide(const engine::Json& alpha, const engine::Json& pos, const engine::Json& scale) {
  ZoomOut([&] { return TracksOf(alpha, pos, scale); });
}

void IntFrameSubroom::ShowTracks(const ZoomTracks& tracks) { ZoomIn([&] { return tracks; }); }

void IntFrameSubroom::HideTracks(const ZoomTracks& tracks) { ZoomOut([&] { return tracks; }); }

void IntFrameSubroom::ZoomIn(const std::function<ZoomTracks()>& tracks) {
  // Input is held back until the end callback, so a click during the zoom cannot close a frame
  // that is still opening.
  SetProperties(eng().scene(), "set_many", kObject, {{"active", true}, {"input", false}, {"visible", true}});
  engine::Engine* E = &eng();
  // The callback holds the engine pointer and not the widget, so it does not depend on this object
  // when the animation ends.
  Zoom(tracks(), 1, [E] { E->scene().set_prop(kObject, "input", true); });
}

void IntFrameSubroom::ZoomOut(const std::function<ZoomTracks()>& tracks) {
  // Comes before the tracks are made, so the frame takes no further clicks from the moment the
  // zoom-out is asked for.
  eng().scene().set_prop(kObject, "input", false);
  engine::Engine* E = &eng();
  Zoom(tracks(), 0, [E] { E->scene().set_many({{kObject, {{"visible", false}, {"active", false}}}}); });
}

ZoomTracks IntFrameSubroom::TracksOf(const engine::Json& alpha, const engine::Json& pos, const engine::Json& scale) {
  auto& E = eng();
  // Position is one list but two tracks. If an entry lacks only "y", x still runs and y stays
  // where it is, with one warning for the pair.
  ZoomTracks t{Track(pos, "x"), Track(pos, "y"), Track(scale, "value"), Track(alpha, "value")};
  auto unusable = [&E](const char* what, const engine::Json& keys) {
    E.log().warning(std::string("int_frame_subroom: the ") + what + " keys " + keys.dump() + " cannot run");
  };
  if (!t.x || !t.y) unusable("position", pos);
  if (!t.scale) unusable("scale", scale);
  if (!t.alpha) unusable("alpha", alpha);
  return t;
}

void IntFrameSubroom::Zoom(const ZoomTracks& t, double rest, std::function<void()> at_end) {
  auto& E = eng();
  auto& anim = E.anim();
  const engine::ObjectId root = E.scene().find(kObject);
  // A track that cannot run (the animator says why) leaves its property where the zoom ends.
  auto settle = [&](engine::Prop prop, const std::optional<std::vector<engine::Key>>& keys, std::optional<double> none) {
    // A running animation of the property is stopped first, or it would overwrite the value set
    // here.
    anim.stop_prop(kObject, prop);
    // Keys that exist but were refused by the animator still tell where the zoom was to end;
    // `none` counts only when there are no keys at all.
    if (keys && !keys->empty()) E.scene().set_num(root, prop, keys->back().value);
    else if (none) E.scene().set_num(root, prop, *none);
  };
  auto run = [&](engine::Prop prop, const std::optional<std::vector<engine::Key>>& keys, std::optional<double> none) {
    if (!keys || anim.animate(kObject, prop, *keys) == engine::kNoAnim) settle(prop, keys, none);
  };
  // Position has no natural resting value, so without keys it is left alone, whereas scale and
  // alpha go to `rest`: 1 for a zoom-in and 0 for a zoom-out.
  run(engine::Prop::X, t.x, std::nullopt);
  run(engine::Prop::Y, t.y, std::nullopt);
  run(engine::Prop::ScaleX, t.scale, rest);
  run(engine::Prop::ScaleY, t.scale, rest);
  // Started last, so that its end comes after the other tracks of the same zoom have landed.
  if (t.alpha && anim.animate(kObject, engine::Prop::Alpha, *t.alpha, false, at_end) != engine::kNoAnim) return;
  settle(engine::Prop::Alpha, t.alpha, rest);
  // Reached only when the alpha track did not start. `at_end` was passed above without a move, so
  // it is still whole here; without this call the frame would never get its input back or be
  // hidden.
  at_end();
}

void IntFrameSubroom::ButtonCloseClick() {
  // The block is tested here, at the sending end, so it covers the button and the four field
  // areas, which all arrive through this operation.
  if (blocked_) {
    eng().log().debug("int_frame_subroom: the close is blocked; no close message");
    return;
  }
  eng().bus().send(msg::Event_FrameSubroom_Click, engine::Json::object());
}

void IntFrameSubroom::FieldCloseMouseEnter() { eng().cursors().set(CURSOR_DOWN); }

void IntFrameSubroom::FieldCloseMouseLeave() { eng().cursors().set(CURSOR_DEFAULT); }

// --- the look -----------------------------------------------------------------------------------

IntFrameSubroomImpl::IntFrameSubroomImpl(Runtime& rt) : WidgetLook(kObject, rt) {
  expose("ButtonCloseMouseEnterAnim", &IntFrameSubroomImpl::ButtonCloseMouseEnterAnim);
  expose("ButtonCloseMouseLeaveAnim", &IntFrameSubroomImpl::ButtonCloseMouseLeaveAnim);
  expose("GateMouseEnterAnim", &IntFrameSubroomImpl::GateMouseEnterAnim);
  expose("GateMouseLeaveAnim", &IntFrameSubroomImpl::GateMouseLeaveAnim);
  expose("DisableActivityWhenOpenGameOptions", &IntFrameSubroomImpl::DisableActivityWhenOpenGameOptions);
  expose("EnableActivityWhenCloseGameOptions", &IntFrameSubroomImpl::EnableActivityWhenCloseGameOptions);
}

void IntFrameSubroomImpl::Init() {
  // Back to the defaults on each load, so values changed on the look's frame do not carry over.
  frame = FrameGrid{};
  inactive_for_options_ = false;

  auto& E = eng();
  auto& scene = E.scene();
  // The widget's root zooms the frame; the look sits at its origin and takes part in its input.
  scene.set_many({{kObject, {{"x", 0}, {"y", 0}, {"visible", true}, {"active", true}, {"input", true}}},
                  {kGroup, {{"input", true}}},
                  // The grids are pictures: the subroom under them takes the clicks.
                  {"grd_" + std::string(IntFrameSubroom::kFrame), {{"input", false}}},
                  {"grd_" + std::string(IntFrameSubroom::kFreeFrame), {{"input", false}}}});

  engine::Engine* Ep = &E;
  // The handler stores copies of the engine pointer and of `fn`, because it runs long after Init's
  // locals are gone.
  auto bind = [&](const char* object, const char* event, std::function<void(engine::Engine&)> fn) {
    scene.set_handler(object, event, engine::Handler{"", [Ep, fn](const engine::InputEvent&) { fn(*Ep); }});
  };
  auto widget_op = [](engine::Engine& e, const char* op) { e.modules().call(IntFrameSubroom::kObject, op); };
  // The part is always "button" here, which makes Hover fade "spr_int_frame_subroom_button_focus".
  auto look_op = [](engine::Engine& e, const char* op) { e.modules().call(kObject, op, {"button"}); };

  bind(IntFrameSubroom::kCloseButton, engine::on::Up, [widget_op](engine::Engine& e) {
    widget_op(e, "ButtonCloseClick");
    // The click sounds whether or not the close is blocked.
    e.modules().call(module_name::kCommonImpl, "PlayAudio", {"snd", kClickSound});
  });
  bind(IntFrameSubroom::kCloseButton, engine::on::Enter, [look_op](engine::Engine& e) { look_op(e, "ButtonCloseMouseEnterAnim"); });
  bind(IntFrameSubroom::kCloseButton, engine::on::Leave, [look_op](engine::Engine& e) { look_op(e, "ButtonCloseMouseLeaveAnim"); });
  for (const char* area : {IntFrameSubroom::kFieldTop, IntFrameSubroom::kFieldBot, IntFrameSubroom::kFieldLeft,
                           IntFrameSubroom::kFieldRight}) {
    bind(area, engine::on::Up, [widget_op](engine::Engine& e) { widget_op(e, "ButtonCloseClick"); });
    bind(area, engine::on::Enter, [widget_op](engine::Engine& e) { widget_op(e, "FieldCloseMouseEnter"); });
    bind(area, engine::on::Leave, [widget_op](engine::Engine& e) { widget_op(e, "FieldCloseMouseLeave"); });
  }
}

void IntFrameSubroomImpl::Hover(const std::string& part, bool enter) {
  auto& E = eng();
  // Both names are built from the part: "button" gives the sender "obj_int_frame_subroom_button"
  // and the sprite "spr_int_frame_subroom_button_focus".
  const std::string sender = "obj_int_frame_subroom_" + part;
  const std::string focus = "spr_int_frame_subroom_" + part + "_focus";
  if (!E.scene().exists(focus)) {
    E.log().debug("int_frame_subroom_impl: no focus sprite " + focus + " to fade");
    return;
  }
  const char* op = enter ? "ButtonMouseEnterAnim" : "ButtonMouseLeaveAnim";
  // A failed call is only logged. The callers set the cursor after Hover returns, so the cursor
  // changes even when nothing fades.
  if (!E.modules().call(module_name::kInterface, op, {sender, "", focus}))
    E.log().debug(std::string("int_frame_subroom_impl: no interface.") + op + "; " + focus + " does not fade");
}

void IntFrameSubroomImpl::ButtonCloseMouseEnterAnim(const std::string& part, const std::string& part2) {
  Hover(part, true);
  // The second part is optional; an empty name would build a sprite name that means nothing and
  // log it at every hover.
  if (!part2.empty()) Hover(part2, true);
  eng().cursors().set(CURSOR_HAND);
}

void IntFrameSubroomImpl::ButtonCloseMouseLeaveAnim(const std::string& part, const std::string& part2) {
  Hover(part, false);
  if (!part2.empty()) Hover(part2, false);
  eng().cursors().set(CURSOR_DEFAULT);
}

void IntFrameSubroomImpl::GateMouseEnterAnim(const std::string& part, int cursor) {
  Hover(part, true);
  eng().cursors().set(cursor);
}

void IntFrameSubroomImpl::GateMouseLeaveAnim(const std::string& part) {
  Hover(part, false);
  eng().cursors().set(CURSOR_DEFAULT);
}

void IntFrameSubroomImpl::DisableActivityWhenOpenGameOptions() {
  auto& scene = eng().scene();
  // Names the widget's object on purpose: plain kObject in this class is the look's own, and
  // switching that one off would leave the root active.
  const engine::Object* root = scene.get(scene.find(IntFrameSubroom::kObject));
  // A frame that is already inactive leaves the flag unset, so closing the options cannot switch
  // on a frame that was hidden.
  if (!root || !root->active) return;
  inactive_for_options_ = true;
  scene.set_prop(IntFrameSubroom::kObject, "active", false);
}

void IntFrameSubroomImpl::EnableActivityWhenCloseGameOptions() {
  if (!inactive_for_options_) return;
  // Cleared before the switch, so a second call without a new Disable does nothing.
  inactive_for_options_ = false;
  eng().scene().set_prop(IntFrameSubroom::kObject, "active", true);
}

}  // namespace game
