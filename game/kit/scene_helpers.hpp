#pragma once
// The scene operations every room and every puzzle class repeats: each one is safe on a missing
// object (a replayed step may find an object gone): it logs one debug line under the owner's name
// and does nothing, and a fade or flight of a missing object runs its end at once, so a sequence
// never waits on it. Rooms get them through RoomModule; a puzzle class derives from this directly.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "engine/value.hpp"
#include "game/kit/arc_path.hpp"

namespace game {

class SceneHelpers {
 public:
  // owner: the name at the head of the log lines.
  SceneHelpers(engine::Engine& engine, std::string owner) : engine_(engine), owner_(std::move(owner)) {}

 protected:
  bool Exists(const std::string& object);
  // Properties as in engine::Scene::set_many.
  void Set(const std::string& object, engine::Json props);
  void Delete(const std::string& object);
  void Delete(std::initializer_list<const char*> objects);
  // Deletes the object when it is there and says nothing when it is not: for what an earlier step,
  // a load or another room may already have deleted.
  void DeleteIfPresent(const std::string& object);
  void SetAlpha(const std::string& object, double alpha);
  void SetInput(const std::string& object, bool on);
  // alpha and input together (a place that becomes usable: Show(obj); one that goes: Show(obj, 0, false)).
  void Show(const std::string& object, double alpha = 1, bool input = true);
  // Sets the frame (and first the frame function when given) without playing.
  void SetFrame(const std::string& object, double frame, const std::string& func = "");
  // Hangs the object under another parent (the engine's attach).
  void Attach(const std::string& object, const std::string& parent);
  // Binds an input event of the object ("down", "up", ...) to a text call; empty unbinds.
  void Bind(const std::string& object, const std::string& event, const std::string& call);
  // A numeric property; 0 when the object is missing or the property is not a number.
  double Number(const std::string& object, const char* prop);
  // The object's alpha (Number of "alpha").
  double Alpha(const std::string& object);
  // Runs fn when the layout's timer has run `seconds`, replacing its pending step; at once for a
  // missing timer, not a timer or seconds <= 0.
  void After(const std::string& timer, double seconds, std::function<void()> fn);
  // Animates a numeric property from..to, then runs end: set at once for seconds <= 0; end at
  // once for a missing object or a refusal (which also stops the running animation of it).
  void Animate(const std::string& object, engine::Prop prop, double from, double to, double seconds,
               int easing = engine::kEaseLinear, std::function<void()> end = {});
  // Animates a numeric property along its keys (a hold, then a fade: {{0, 0}, {3, 0}, {3.5, 1}}),
  // from the first key's value, then runs end: at once for a missing object or a refusal.
  void Animate(const std::string& object, engine::Prop prop, std::vector<engine::Key> keys,
               std::function<void()> end = {});
  // Animate of the alpha.
  void FadeAlpha(const std::string& object, double from, double to, double seconds, int easing = engine::kEaseLinear,
                 std::function<void()> end = {});
  // FadeAlpha from the object's current alpha.
  void FadeAlpha(const std::string& object, double to, double seconds, int easing = engine::kEaseLinear,
                 std::function<void()> end = {});
  // Animate of the colour's r, g and b together; end after the last.
  void FadeColour(const std::string& object, double from, double to, double seconds, std::function<void()> end = {});
  // Moves the object from..to in a straight line, linear, then runs end: placed at once for
  // seconds <= 0 or a missing object; end at once when the engine refuses the move.
  void Fly(const std::string& object, engine::Point from, engine::Point to, double seconds, std::function<void()> end);
  // Moves the object along the arc (arc_path.hpp), then runs end: placed at its last point at
  // once for a zero step or a missing object; end at once when the engine refuses the flight.
  void FlyArc(const std::string& object, const ArcPath& arc, std::function<void()> end);

 private:
  engine::Engine& engine_;
  std::string owner_;
  // True for an existing object; else one debug line "<owner>: no object <object> to <what>".
  bool Present(const std::string& object, const char* what);
  // The object whose properties are set directly (no JSON built); kNoObject, with Set's line,
  // for a missing one.
  engine::ObjectId Changed(const std::string& object);
};

}  // namespace game
