#pragma once
// Base of a widget's look module `int_<w>_impl`: the public constants the interface reads for
// wide-screen placement and for frames sized from a text, and the end of a step.
#include <optional>
#include <string>

#include "game/core/runtime.hpp"

namespace game {

class WidgetLook : public GameModule {
 public:
  // The look's name is `int_<w>_impl`; its behaviour module is `int_<w>`.
  WidgetLook(std::string name, Runtime& rt) : GameModule(std::move(name), rt) {}

  // Wide-screen placement: -1 keeps the look at the left edge, 1 at the right edge, 0 never
  // moves it; `position` is its x on the 1024-wide field. An operation "WideScreenUpdate",
  // when exposed, does the look's own extra placement.
  int direction = 0;
  double position = 0;

  // Frame size from a text, per axis (see Interface::GetParamsForGrid); unset values are absent.
  struct GridAxis {
    std::optional<double> fixed, border, min, max;
  };
  GridAxis grid_w, grid_h;

  std::string behaviour_name() const { return name().substr(0, name().size() - 5); }

 protected:
  // Ends the behaviour's step `id` (its EventAnimEnd).
  void EndStep(const std::string& id);
  // Slides the object's y from where it stands to `to` in `seconds` and ends step `id` at the
  // end; a missing object (warned as `what`) ends the step at once, so the widget never waits.
  void SlideY(const std::string& object, double to, double seconds, int ease, const std::string& id, const char* what);
};

}  // namespace game
