#pragma once
// Keyframe animation of numeric properties and frame animations.
//
// Timing: an animation's keys are times from its start. The first key's value is applied at
// once, even when that key lies later than 0: the property then holds it until the first key.
// The clock advances animations by whole engine steps; an animation ends (value at its last
// key, then its end callback) on the first step that reaches its last key, never inside
// `animate` itself; end callbacks due in one step run in the order the animations started. A looping track wraps to its start and never ends. While the level is
// paused (Display::level_paused), the animations of objects inside the level layer hold.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene.hpp"

namespace engine {

class Engine;
using AnimId = std::uint64_t;
inline constexpr AnimId kNoAnim = 0;

// Easing of the segment that ends at a key: 0 linear, 1 accelerating, 2 decelerating, 3 both.
inline constexpr int kEaseLinear = 0;
inline constexpr int kEaseIn = 1;
inline constexpr int kEaseOut = 2;
inline constexpr int kEaseInOut = 3;

struct Key {
  double time;  // seconds from the animation's start
  double value;
  int easing = kEaseLinear;
};

// The eased fraction for t in [0, 1] (t is clamped). Quadratic curves; an easing outside
// 0..3 is treated as linear (`animate` refuses such keys).
double ease(int easing, double t);

class Animator {
 public:
  explicit Animator(Engine& engine);

  // Animates one property along its keys. A new animation of the same property of the same
  // object replaces the running one, whose end callback is then never called. Refused with a
  // warning (kNoAnim, nothing changed) for a missing object, no keys, key times that are
  // negative, not finite or decreasing, an easing outside 0..3, or a loop of length 0.
  AnimId animate(const std::string& object, Prop prop, std::vector<Key> keys, bool loop = false,
                 std::function<void()> on_end = {});
  // Frame functions. A frame function has a length in seconds (default 1 s) and a frame count
  // (default 1), both from the object's layout data "frames" (layout.hpp). The frame property
  // holds the frame number: playing moves it from the start frame to the count at count/length
  // frames a second; the frame shown is its whole part, clamped to 0..count-1, so a frame past
  // the end shows the last one. A function without a count plays 0 to 1, as a fraction.
  //
  // Plays a named frame function from `start` (clamped to 0..count) to its end; a loop wraps
  // back to the start frame. An empty name plays the object's current frame function (a warning,
  // and nothing plays, when it has none). It is an animation of Prop::Frame, so it replaces any running one
  // of that property.
  AnimId play_frames(const std::string& object, const std::string& func, bool loop = false,
                     std::function<void()> on_end = {}, double start = 0);
  // Stops a running frame animation of the object and sets its frame to `frame` (a number of 0 or
  // more; past the end it is kept as given and shows the last frame). False with a warning for
  // a missing object or a frame that is negative or not finite.
  bool set_frame(const std::string& object, double frame);
  // The frame the object shows for its current frame function (0 without one).
  int shown_frame(const std::string& object) const;
  // The length a frame function of the object plays for, and its frame count.
  double frame_length(const std::string& object, const std::string& func) const;
  int frame_count(const std::string& object, const std::string& func) const;

  // Stops without the end callback; answers whether the animation was running.
  bool stop(AnimId id);
  void stop_object(const std::string& object);         // every animation of the object
  void stop_prop(const std::string& object, Prop prop);
  bool running(AnimId id) const;
  // True while some non-looping animation of the object runs.
  bool busy(const std::string& object) const;
  std::size_t count() const;

  void update(double dt);
  void clear();

 private:
  void step(double dt);  // the update of a step that ends or writes something
  Engine& engine_;
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine
