#pragma once
// The virtual clock. Nothing in the engine reads wall-clock time: the clock moves only when
// the engine is advanced, in fixed steps. Callbacks due at the same instant run in the
// order in which they were scheduled.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace engine {

using CallbackId = std::uint64_t;

class Clock {
 public:
  static constexpr double kDefaultStep = 1.0 / 60.0;
  // Tolerance for the floating-point drift of accumulated step times: what is due "now + n steps"
  // or ends after n steps is not missed by it.
  static constexpr double kDrift = 1e-9;

  double now() const { return now_; }
  double step() const { return step_; }
  void set_step(double seconds) { step_ = seconds; }

  // Schedules fn to run `delay` seconds from now (0 = at the next step). Returns an id for cancel.
  CallbackId after(double delay, std::function<void()> fn);
  void cancel(CallbackId id);

  // Moves time to `t` and runs, in order, every callback due at or before it, including
  // those that running callbacks schedule within the same window. `run` wraps each call
  // (the engine's callback boundary). Returns false when `stop` asked to end early.
  void advance_to(double t, const std::function<void(const std::function<void()>&)>& run,
                  const std::function<bool()>& stop) {
    if ((queue_.empty() || queue_.begin()->first.due > t + kDrift || run_due(t, run, stop)) && t > now_) now_ = t;
  }
  // Drops every scheduled callback (a level restart).
  void clear() { queue_.clear(); index_.clear(); }

  // Test-mode speed: how many virtual seconds pass per wall second in real-time play; 0 runs
  // as fast as the machine allows (no wall-clock pacing at all).
  double speed() const { return speed_; }
  void set_speed(double s) { speed_ = s; }
  bool unpaced() const { return speed_ == 0; }
  // The wall time that `virtual_seconds` take at this speed (0 when unpaced).
  double wall_seconds(double virtual_seconds) const { return unpaced() ? 0 : virtual_seconds / speed_; }

 private:
  struct Key {
    double due;
    std::uint64_t seq;
    bool operator<(const Key& o) const { return due < o.due || (due == o.due && seq < o.seq); }
  };
  double now_ = 0;
  double step_ = kDefaultStep;
  double speed_ = 1;
  std::uint64_t seq_ = 0;
  std::map<Key, std::pair<CallbackId, std::function<void()>>> queue_;
  std::map<CallbackId, Key> index_;

  // advance_to with a callback due: false when `stop` ended it early.
  bool run_due(double t, const std::function<void(const std::function<void()>&)>& run,
               const std::function<bool()>& stop);
};

}  // namespace engine
