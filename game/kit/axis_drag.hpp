#pragma once
// A drag along one axis of the field towards one side: a slider pulled down, a chain pulled,
// a shelf pushed. The press gives the cursor's whole pixels and the coordinate the object
// stands at; each move while the cursor lies past the press on the drag's side gives the
// object's new coordinate (its start plus the cursor's offset), and once the offset exceeds
// the threshold the drag is done: the game ends the input's drag itself (Input::drag_stop),
// which delivers the drag's one drop. Moves against the drag's side leave the object where it
// is; moves after the threshold or before a press give nothing.
#include <optional>

#include "engine/input.hpp"
#include "engine/scene.hpp"

namespace game {

class AxisDrag {
 public:
  enum class Axis { X, Y };
  // Growing: the object follows a cursor moving towards growing coordinates (right, or down
  // on the field); Falling: towards falling ones (left, or up).
  enum class Side { Growing, Falling };

  AxisDrag(Axis axis, Side side, int threshold) : axis_(axis), side_(side), threshold_(threshold) {}

  // The press: the cursor and the object's coordinate on the axis.
  void Begin(engine::Point cursor, double start);
  // Forgets the press: moves give nothing until the next one.
  void End() { active_ = false; }

  struct Step {
    std::optional<double> to;  // the object's new coordinate, if it moves
    bool reached = false;      // this move passed the threshold
    bool stopped = false;      // and the input's drag was ended (false: no drag ran)
  };
  // A move of the cursor. On the move that passes the threshold the drag is ended through
  // `input`; a caller whose drag did not run there (stopped false) runs its drop itself. The drop
  // runs inside this call: what it starts must not be overwritten by the move's own `to`.
  Step Move(engine::Point cursor, engine::Input& input);

  bool active() const { return active_; }
  bool reached() const { return reached_; }
  // The object's coordinate at the threshold: the start moved by the threshold on the side.
  double AtThreshold() const { return start_ + Signed(threshold_); }
  double start() const { return start_; }

 private:
  double Along(engine::Point p) const;
  double Signed(double d) const { return side_ == Side::Growing ? d : -d; }

  Axis axis_;
  Side side_;
  int threshold_;
  bool active_ = false, reached_ = false;
  double press_ = 0, start_ = 0;
};

}  // namespace game
