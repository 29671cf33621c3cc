#pragma once
// Timers are scene objects of kind Timer: a duration, playing or not, the time left (or, in
// count-up mode, the time elapsed) and an end callback.
//
// A count-down timer ends on the first engine step that uses up its duration: it stops, its
// time reads 0 and its end callback runs once (the callback may start it again). A count-up
// timer is a stopwatch: its time counts up from 0 while it plays and it never ends on its own;
// its duration is kept but not used. Stopping keeps the time where it is; starting always
// begins again from the full duration (count-up: from 0). Timer objects that a layout creates
// can be used directly. Every call on a missing object or one that is not a timer logs a
// warning and changes nothing. While the level is paused (Display::level_paused), the timers
// inside the level layer hold their time. The operations a caller repeats every few steps also
// take an ObjectRef, which spares the name lookup.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene.hpp"

namespace engine {

class Engine;

class Timers {
 public:
  explicit Timers(Engine& engine);

  // Creates the timer object when it does not exist (under `parent`). An existing object of
  // another kind is refused with a warning. Answers whether a timer of that name exists now.
  bool create(const std::string& name, const std::string& parent);
  // Seconds, finite and not negative (refused with a warning otherwise).
  void set_duration(const std::string& name, double seconds);
  void set_duration(const ObjectRef& timer, double seconds);
  void set_on_end(const std::string& name, std::function<void()> fn);
  void set_count_up(const std::string& name, bool on);
  void start(const std::string& name);  // from the full duration (count-up: from 0)
  void start(const ObjectRef& timer);
  void stop(const std::string& name);   // no end callback; the time stays where it is
  bool playing(const std::string& name) const;
  // Time left (count-up mode: time elapsed).
  double time(const std::string& name) const;
  double time(const ObjectRef& timer) const;
  double duration(const std::string& name) const;
  bool count_up(const std::string& name) const;
  std::size_t running() const;

  void update(double dt);
  void clear();

 private:
  Engine& engine_;
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine
