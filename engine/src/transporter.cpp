/*
 * Moves scene objects in a straight line to another object or to the cursor, reading the goal's
 * position anew at each step so that a moving goal is still met. fly checks the request, ends the
 * object's earlier flight and adds a new one; update advances the flights, and an arrival attaches
 * the object to its target and then runs the callback. Callbacks may start, stop or clear flights
 * during the step, so an ended flight is only marked dead and is erased after the loop, and a
 * changed epoch tells the step that the list was cleared.
 */
#include "engine/transporter.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"

namespace engine {

const char* route_name(Route r) {
  // Indexed by the value of Route, so the order here must follow the enum.
  constexpr const char* kNames[] = {"scene_to_inventory", "inventory_to_cursor", "cursor_to_inventory", "scene_to_panel"};
  const auto i = static_cast<std::size_t>(r);
  return i < std::size(kNames) ? kNames[i] : "unknown";
}

struct Transporter::Impl {
  struct Flight {
    FlightId id = kNoFlight;
    Route route = Route::SceneToInventory;
    ObjectId obj = kNoObject;
    ObjectId target = kNoObject;  // kNoObject: the cursor, or a target that was deleted
    bool to_cursor = false;
    // Tells a deleted target from a cursor flight that never had one, as both leave target at
    // kNoObject.
    bool target_lost = false;
    bool hides_target = false;  // a first copy: the target shows again when this flight ends
    // No value leaves the object's scale alone.
    std::optional<double> scale_to;
    Point scale_from;
    bool alive = true;
    Point start;
    Point last;  // where the target was at the last step
    double t = 0;
    double length = 0;
    std::function<void()> on_arrive;
  };

  explicit Impl(Scene& s) : scene(s) {}

  Scene& scene;
  std::vector<Flight> flights;  // few at a time: searched linearly
  FlightId next_id = 1;
  std::uint64_t epoch = 0;
  // Set while dead flights wait in the list to be erased.
  bool stale = false;

  // The pointer holds only until the list next grows or is erased from.
  Flight* find(FlightId id) {
    for (Flight& f : flights)
      if (f.alive && f.id == id) return &f;
    return nullptr;
  }
  // fly cancels the object's earlier flight first, so at most one live flight matches.
  Flight* find_object(ObjectId obj) {
    for (Flight& f : flights)
      if (f.alive && f.obj == obj) return &f;
    return nullptr;
  }

  // Ends a flight without running its callback. The flight must be dead before show_target runs,
  // or it would count itself as still on its way and the target would stay hidden. It stays in the
  // list, so a step under way keeps its indices.
  void cancel(Flight& f) {
    f.alive = false;
    f.on_arrive = nullptr;
    stale = true;
    if (f.hides_target) show_target(f.target);
  }

  // Shows a target hidden for a first copy once no other first copy flies to it.
  void show_target(ObjectId target) {
    if (target == kNoObject) return;
    for (const Flight& f : flights)
      if (f.alive && f.hides_target && f.target == target) return;
    if (Object* t = scene.get(target)) t->visible = true;
  }

  // Both axes go linearly from their own start to the one final scale: from 1 to 0.5, u = 0.5
  // gives 0.75.
  void scale(const Flight& f, double u) {
    if (!f.scale_to) return;
    Object* o = scene.get(f.obj);
    if (!o) return;
    o->num[static_cast<std::size_t>(Prop::ScaleX)] = f.scale_from.x + (*f.scale_to - f.scale_from.x) * u;
    o->num[static_cast<std::size_t>(Prop::ScaleY)] = f.scale_from.y + (*f.scale_to - f.scale_from.y) * u;
  }

  // A deleted object ends its flight. A deleted target does not: the flight goes on to the last
  // position known.
  void removed(ObjectId id) {
    for (Flight& f : flights) {
      if (!f.alive) continue;
      if (f.obj == id) {
        cancel(f);
      } else if (f.target == id) {
        f.target = kNoObject;
        f.target_lost = true;
      }
    }
  }

  Point field_origin(ObjectId id) const { return scene.field_transform(id).apply({0, 0}); }

  // Puts the object's origin at a field position, written in its parent's frame.
  void place(ObjectId obj, Point field) {
    Object* o = scene.get(obj);
    if (!o) return;
    // X and Y are relative to the parent, so a field position must be converted unless the object
    // has none.
    const Point local = o->parent == kNoObject ? field : scene.to_local(o->parent, field);
    o->num[static_cast<std::size_t>(Prop::X)] = local.x;
    o->num[static_cast<std::size_t>(Prop::Y)] = local.y;
  }
};

Transporter::Transporter(Engine& engine) : engine_(engine), impl_(std::make_shared<Impl>(engine.scene())) {
  std::weak_ptr<Impl> weak = impl_;
  engine_.scene().on_remove([weak](ObjectId id) {
    if (auto impl = weak.lock()) impl->removed(id);
  });
}

// Every refusal returns kNoFlight before anything is changed, so a refused call leaves the
// object's current flight and animations running.
FlightId Transporter::fly(Route route, const std::string& object, const std::string& target, double seconds,
                          std::function<void()> on_arrive, const FlightOptions& options) {
  Scene& scene = engine_.scene();
  const ObjectId obj = scene.find_or_warn(object, "fly");
  if (obj == kNoObject) return kNoFlight;
  const auto refuse = [&](const std::string& why) {
    engine_.log().warning(std::string("fly ") + route_name(route) + " " + object + ": " + why);
    return kNoFlight;
  };
  if (!std::isfinite(seconds) || seconds < 0) return refuse("length " + std::to_string(seconds) + " is not a time");
  if (!std::isfinite(options.reduced_time) || options.reduced_time < 0)
    return refuse("reduced time " + std::to_string(options.reduced_time) + " is not a time");
  if (options.arrival_scale && (!std::isfinite(*options.arrival_scale) || *options.arrival_scale < 0))
    return refuse("arrival scale " + std::to_string(*options.arrival_scale) + " is not a scale");
  // Only this route may go without a target; one that is named gets the object attached on
  // arrival, while the path still follows the cursor.
  const bool to_cursor = route == Route::InventoryToCursor;
  ObjectId tgt = kNoObject;
  if (target.empty()) {
    if (!to_cursor) return refuse("no target named");
  } else {
    tgt = scene.find_or_warn(target, "fly (target)");
    if (tgt == kNoObject) return kNoFlight;
    if (tgt == obj) return refuse("cannot fly to itself");
  }

  // The flight owns the position from now on.
  if (Impl::Flight* old = impl_->find_object(obj)) impl_->cancel(*old);
  // A running animation of these properties would write the same numbers as the flight.
  engine_.anim().stop_prop(object, Prop::X);
  engine_.anim().stop_prop(object, Prop::Y);
  if (options.arrival_scale) {
    engine_.anim().stop_prop(object, Prop::ScaleX);
    engine_.anim().stop_prop(object, Prop::ScaleY);
  }

  // Taken in field coordinates from where the object is now, so one redirected in mid-flight does
  // not jump.
  const Point start = impl_->field_origin(obj);
  const Point scale_from{scene.num(obj, Prop::ScaleX), scene.num(obj, Prop::ScaleY)};
  // This route was refused above without a target, so tgt is a real object on the next line.
  const bool hides = options.first_copy && route == Route::SceneToInventory;
  if (hides) scene.get(tgt)->visible = false;
  // The length stops at 0: 0.5 seconds reduced by 0.8 gives 0, and the flight arrives on its first
  // step.
  impl_->flights.push_back({.id = impl_->next_id++, .route = route, .obj = obj, .target = tgt, .to_cursor = to_cursor,
                            .hides_target = hides, .scale_to = options.arrival_scale, .scale_from = scale_from,
                            .start = start, .last = start, .length = std::max(0.0, seconds - options.reduced_time),
                            .on_arrive = std::move(on_arrive)});
  return impl_->flights.back().id;
}

// The object stays where it is and keeps its parent, and the callback does not run. False means
// that the flight has already ended or never existed.
bool Transporter::stop(FlightId id) {
  Impl::Flight* f = impl_->find(id);
  if (!f) return false;
  impl_->cancel(*f);
  return true;
}

bool Transporter::stop(Route route, const std::string& object) {
  const ObjectId obj = engine_.scene().find(object);
  if (obj == kNoObject) return false;
  Impl::Flight* f = impl_->find_object(obj);
  // A flight of the object on another route is left running.
  if (!f || f->route != route) return false;
  impl_->cancel(*f);
  return true;
}

bool Transporter::flying(FlightId id) const { return impl_->find(id) != nullptr; }

bool Transporter::flying_object(const std::string& object) const {
  const ObjectId obj = engine_.scene().find_or_warn(object, "flying");
  if (obj == kNoObject) return false;
  return impl_->find_object(obj) != nullptr;
}

std::size_t Transporter::count() const {
  std::size_t n = 0;
  for (const Impl::Flight& f : impl_->flights) n += f.alive ? 1 : 0;
  return n;
}

void Transporter::update(double dt) {
  if (!impl_->flights.empty()) move_flights(dt);  // most steps move nothing: they pay only the test
}

[[gnu::noinline]] void Transporter::move_flights(double dt) {
  Impl& im = *impl_;
  Scene& scene = engine_.scene();
  // Compared again before each flight, as a callback that clears the list makes both n and the
  // indices meaningless.
  const std::uint64_t epoch = im.epoch;
  const std::size_t n = im.flights.size();  // flights started by a callback wait for the next step
  for (std::size_t i = 0; i < n && im.epoch == epoch; ++i) {
    // A callback that starts a flight can move the list in memory, so f must not be used after the
    // callback has run.
    Impl::Flight& f = im.flights[i];
    if (!f.alive) continue;
    f.t += dt;
    if (f.to_cursor) f.last = engine_.input().cursor();
    else if (f.target != kNoObject) f.last = im.field_origin(f.target);
    // The tolerance lets a sum of steps that rounding left just short of the length still arrive
    // now.
    const bool done = f.t >= f.length - Clock::kDrift;
    // A length of 0 is done already, so it never divides. At 0.5 of 2 seconds u is 0.25, and a
    // flight from x = 100 to 300 is at 150.
    const double u = done ? 1.0 : f.t / f.length;
    const Point p{f.start.x + (f.last.x - f.start.x) * u, f.start.y + (f.last.y - f.start.y) * u};
    if (!done) {
      im.place(f.obj, p);
      im.scale(f, u);
      continue;
    }
    im.scale(f, 1);

    // Arrival: take what is needed out of the flight before running game code.
    const ObjectId obj = f.obj, target = f.target;
    const bool to_cursor = f.to_cursor, lost = f.target_lost;
    const Route route = f.route;
    std::function<void()> fn = std::move(f.on_arrive);
    // After the callback is moved out, because cancel drops it, and before it runs, so that the
    // callback can send the same object off again without meeting this flight. This also shows a
    // target hidden for a first copy.
    im.cancel(f);

    // The object still exists, since its removal would have ended the flight.
    const std::string name = scene.get(obj)->name;
    if (target != kNoObject) {
      scene.attach(name, scene.get(target)->name);
      Object* o = scene.get(obj);
      // The parent is checked because the attachment may not have taken place. Once attached, the
      // object sits at the target's origin; after a cursor flight it keeps its place under the
      // cursor, converted to the new parent's frame.
      if (o->parent == target && !to_cursor) {
        o->num[static_cast<std::size_t>(Prop::X)] = 0;
        o->num[static_cast<std::size_t>(Prop::Y)] = 0;
      } else {
        im.place(obj, p);
      }
    } else {
      im.place(obj, p);
      if (lost)
        engine_.log().warning(std::string("fly ") + route_name(route) + " " + name +
                              ": the target was deleted during the flight; left at its last position");
    }
    if (fn) engine_.guard(fn, "flight arrival");  // may start, stop or clear flights
  }
  if (im.stale) {
    // Only now, since erasing moves the later flights to other indices.
    std::erase_if(im.flights, [](const Impl::Flight& f) { return !f.alive; });
    im.stale = false;
  }
}

void Transporter::clear() {
  // Ends a step under way even if the callback adds new flights after clearing; the dropped
  // flights' callbacks do not run.
  ++impl_->epoch;
  impl_->flights.clear();
  impl_->stale = false;
}

}  // namespace engine
