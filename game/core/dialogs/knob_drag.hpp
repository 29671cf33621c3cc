#pragma once
// The knob of a dialog slider: a draggable knob object and the knob picture that shows the value,
// both placed by x from the left end of a track. A click on the track, the knob's drag and its
// drop work alike for every slider; the caller turns the x into its value.
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace game {

struct KnobDrag {
  // The cursor's x minus the knob object's x, taken at the first drag event of a drag.
  double offset = 0;
  bool dragging = false;

  // The press on the knob object: its drag starts (the pointer's moves then drag it), unless
  // a drag runs already.
  static void Grab(engine::Engine& E, const std::string& knob);
  // The track position under the cursor, clamped to 0..travel; the knob object goes there.
  // None (with the missing-object warning) when the picture is missing.
  static std::optional<double> TrackClick(engine::Engine& E, const std::string& knob, const std::string& picture,
                                          double travel);
  // A drag event of the knob object: the hand cursor, and the knob's x, clamped to 0..travel.
  double Drag(engine::Engine& E, const std::string& knob, double travel);
  // The drop: the drag ends and the knob object goes back onto the picture; the picture's x, or
  // none (with the missing-object warning) when the picture is missing.
  std::optional<double> Drop(engine::Engine& E, const std::string& knob, const std::string& picture);
};

}  // namespace game
