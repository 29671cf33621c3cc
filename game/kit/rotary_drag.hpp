#pragma once
// A drag that turns an object about a pivot. The press gives the angle the turn starts from and
// the press vector (the cursor's whole pixels from the pivot); every move gives that angle plus
// the angle between the press vector and the cursor's, signed so the object follows the cursor
// on a screen whose y grows downwards and whose growing angles turn counter-clockwise. A move
// with either vector of zero length (on the pivot) gives no angle: the object stays.
#include <optional>

#include "engine/scene.hpp"

namespace game {

class RotaryDrag {
 public:
  // Which way a cursor straight across the pivot from the press turns: always +pi, or -pi when
  // the press vector points left (x < 0).
  enum class HalfTurn { Positive, ByPressSide };

  explicit RotaryDrag(engine::Point pivot, HalfTurn half = HalfTurn::Positive) : pivot_(pivot), half_(half) {}

  // The pivot of the next turn (an object's own centre).
  void SetPivot(engine::Point pivot) { pivot_ = pivot; }
  // The press: the angle the turn starts from, and the sound angle.
  void Press(double angle);
  // A press whose turn starts from a stored angle while the sound steps count from the angle
  // drawn (the two differ once a stored angle has been brought into range by a whole turn).
  void Press(double angle, double step_from);
  // The drag's start: the press vector from the cursor.
  void Begin(engine::Point cursor);
  // The angle for the cursor; nullopt on the pivot.
  std::optional<double> Turn(engine::Point cursor) const;
  // True once `angle` lies more than `step` from the angle of the last step (the press at first),
  // which then becomes `angle`: a ticking sound every `step` of the turn.
  bool Stepped(double angle, double step);

  // The angle brought into [low, low + 2pi) by whole turns.
  static double Wrap(double angle, double low);
  // The start of an animation from..to that turns the short way (at most half a turn): from
  // moved by a whole turn when the way is longer than pi.
  static double ShortFrom(double from, double to);
  // The nearest whole multiple of step (step > 0; else the angle as it is).
  static double Snap(double angle, double step);

 private:
  engine::Point pivot_;
  HalfTurn half_;
  double start_angle_ = 0, step_angle_ = 0;
  double sx_ = 0, sy_ = 0;
};

}  // namespace game
