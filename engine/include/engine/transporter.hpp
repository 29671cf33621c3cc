#pragma once
// The object transporter flies an object between scene, inventory, cursor and panels. Each
// flight's end callback runs exactly once on arrival and never after a stop.
//
// A flight moves the object's field position in a straight line, at even speed, from where it
// is drawn when the flight starts to the target's field position, which is read again at every
// step so that a moving target is followed. Positions are written in the frame of the object's
// parent at that step. The flight ends on the step that reaches its length (never inside `fly`).
// A new flight of an object replaces its running one (whose callback is dropped) and stops its
// x and y animations (and its scale animations when it has an arrival scale). Deleting the
// flying object cancels its flight without the callback.
// When the target is deleted mid-flight, the object finishes at the target's last position,
// is not attached, a warning is logged and on_arrive still runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/value.hpp"

namespace engine {

class Engine;
using FlightId = std::uint64_t;
inline constexpr FlightId kNoFlight = 0;

enum class Route { SceneToInventory, InventoryToCursor, CursorToInventory, SceneToPanel };
const char* route_name(Route r);

// What a flight takes besides its object, target and length. By default the target is left
// as it is, the scale is not touched and the flight takes its whole length.
struct FlightOptions {
  // Scene to inventory only: the flight brings the first copy of an item, whose slot (the
  // target) is not shown until it lands. The target is hidden when the flight starts and
  // shown on arrival, or when the flight is stopped or cancelled, so a slot is never left
  // hidden. A further copy (false) lands on a slot that shows already and leaves it alone.
  bool first_copy = false;
  // The object's scale (both axes) when it lands, reached evenly along the flight from its
  // scale at the start; the flight then owns the scale as it owns the position. None leaves
  // the scale alone.
  std::optional<double> arrival_scale = std::nullopt;
  // Shortens the flight by this many seconds, never below 0 (a flight of 0 lands on the next
  // step).
  double reduced_time = 0;
};

class Transporter {
 public:
  explicit Transporter(Engine& engine);

  // Flies `object` from where it is drawn now to the field position of `target` (or to the
  // cursor for InventoryToCursor) in `seconds`. On arrival the object is attached to
  // `target` (when it names an object) with its origin on the target's, and on_arrive runs.
  // Only InventoryToCursor may leave the target empty. Refused with a warning (kNoFlight) for
  // a missing object or target, a length or reduced time that is negative or not finite, or
  // an arrival scale that is negative or not finite.
  FlightId fly(Route route, const std::string& object, const std::string& target, double seconds,
               std::function<void()> on_arrive = {}, const FlightOptions& options = {});
  // Cancels the flight where the object is now; on_arrive never runs. Answers whether it flew.
  bool stop(FlightId id);
  // Cancels the object's flight when it is of that kind; a missing object answers false
  // without a warning. Answers whether a flight was stopped.
  bool stop(Route route, const std::string& object);
  bool flying(FlightId id) const;
  bool flying_object(const std::string& object) const;
  std::size_t count() const;

  void update(double dt);
  void clear();

 private:
  void move_flights(double dt);  // the update of a step with flights
  Engine& engine_;
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine
