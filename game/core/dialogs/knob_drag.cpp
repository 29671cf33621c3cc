/*
 * Turns pointer events on a slider into an x from 0 to `travel` and leaves its meaning to the
 * caller. Grab starts the engine's drag, Drag follows the cursor, and Drop puts the knob object
 * back on the picture. The offset taken at the first drag event holds until Drop clears
 * `dragging`, so a drag has to end in Drop before the next one can measure its own.
 */
#include "game/core/dialogs/knob_drag.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"

namespace game {

namespace {
// The cursor's x in the frame the knob object is placed in.
double CursorX(engine::Engine& E, const std::string& knob) {
  auto& scene = E.scene();
  const engine::ObjectId id = scene.find(knob);
  const engine::Object* o = id == engine::kNoObject ? nullptr : scene.get(id);
  // A knob without a parent uses the cursor as it is; otherwise the cursor is converted, because
  // the knob's x is relative to its parent.
  if (!o || o->parent == engine::kNoObject) return E.input().cursor().x;
  return scene.to_local(o->parent, E.input().cursor()).x;
}
}  // namespace

void KnobDrag::Grab(engine::Engine& E, const std::string& knob) {
  if (!E.input().dragging()) E.input().drag_start(knob);
}

std::optional<double> KnobDrag::TrackClick(engine::Engine& E, const std::string& knob, const std::string& picture,
                                           double travel) {
  auto& scene = E.scene();
  const engine::ObjectId id = scene.find(picture);
  if (id == engine::kNoObject) {
    E.log().missing_object("slider track click", picture);
    return std::nullopt;
  }
  // Adds the cursor's distance from the picture to the picture's own x: at x 40 and field position
  // 300, a cursor at 350 gives 90.
  const double x = std::clamp(scene.num(id, engine::Prop::X) + (E.input().cursor().x - scene.field_position(picture).x),
                              0.0, travel);
  scene.set_prop(knob, "x", x);
  return x;
}

double KnobDrag::Drag(engine::Engine& E, const std::string& knob, double travel) {
  E.cursors().set(CURSOR_HAND);
  const double cursor_x = CursorX(E, knob);
  if (!dragging) {
    dragging = true;
    const engine::Json knob_x = E.scene().get_prop(knob, "x");
    // Keeps the grabbed spot under the cursor: cursor 130 and knob 100 give offset 30, so a cursor
    // at 150 puts the knob at 120.
    offset = cursor_x - (knob_x.is_number() ? knob_x.get<double>() : 0.0);
  }
  return std::clamp(cursor_x - offset, 0.0, travel);
}

std::optional<double> KnobDrag::Drop(engine::Engine& E, const std::string& knob, const std::string& picture) {
  dragging = false;
  auto& scene = E.scene();
  const engine::ObjectId id = scene.find(picture);
  if (id == engine::kNoObject) {
    E.log().missing_object("slider drop", picture);
    return std::nullopt;
  }
  const double x = scene.num(id, engine::Prop::X), y = scene.num(id, engine::Prop::Y);
  scene.set_many({{knob, {{"x", x}, {"y", y}}}});
  return x;
}

}  // namespace game
