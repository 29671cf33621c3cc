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
  // Plays a named frame function: sets the object's frame function and moves its frame from 0
  // to 1 over the length in the object's layout data "frames" {func: seconds} (default 1 s).
  // It is an animation of Prop::Frame, so it replaces any running one of that property.
  AnimId play_frames(const std::string& object, const std::string& func, bool loop = false,
                     std::function<void()> on_end = {});
  // The length a frame function of the object plays for.
  double frame_length(const std::string& object, const std::string& func) const;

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
  Engine& engine_;
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine
