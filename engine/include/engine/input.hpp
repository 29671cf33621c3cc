#pragma once
// Pointer input: presses, releases and moves on field coordinates, hit testing with input
// rectangles and z, enter/leave, drags with exactly one drop, and the cursor position.
//
// Delivery rules:
// - Every pointer event first puts the cursor at its point; a press or release at a new
//   point counts as a move there (hover changes, a running drag follows).
// - "The object under the pointer" is Scene::hit at the cursor. While a drag runs, the
//   dragged object and its subtree are transparent to it: they ride on the pointer, so
//   hover, the drop target and the release callbacks see what lies beneath them.
// - "up" is a click's end: it goes to the object under the pointer only when the release
//   ends a press made on that object (or on one of its children) and ends no drag. A release
//   that ends a drag is the drop's alone, whatever lies beneath it.
// - A drop is delivered once per drag: the dragged object's own "drop" handler (the game's
//   use of the item), then the target's "drop" handler (target = object under the pointer,
//   if any), then the drag's on_drop callback with the target's name ("" when none). The
//   drag counts as over before any of them runs, so none of them can cause a second drop.
// - Each handler runs inside Engine::guard; one input event is one outer callback, so a
//   restart asked for by a handler happens after the whole event has been delivered.
// - Deleting an object clears every reference Input holds to it: no leave for a deleted
//   hovered object, pending release calls for it are dropped, and deleting the dragged
//   object cancels its drag without a drop.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "engine/value.hpp"

namespace engine {

class Engine;

class Input {
 public:
  explicit Input(Engine& engine);
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Field coordinates (1024 x 768). Each delivers the handlers of the object under the
  // pointer, every handler inside the engine's callback boundary.
  void press(Point field);
  // "up" to the object under the pointer when the release ends a press on it and no drag (see
  // above), else the drop of a running drag; then the release calls registered for the object
  // under the pointer (or one of its ancestors).
  void release(Point field);
  // enter/leave when the object under the pointer changes; a dragged object follows and
  // gets "drag".
  void move(Point field);
  // Press and release where a player presses the object (reach). Refused with a warning
  // (false, nothing delivered) when no player could press it.
  bool click(const std::string& object);
  // Where a player's pointer presses an object: the middle of the part of its input rectangle
  // that the screen shows. None, with a warning that starts with `what`, when the object is
  // missing, has no input rectangle, takes no input, lies off the visible field, or something
  // else (not its own child) lies on top of it there.
  std::optional<Point> reach(const std::string& object, const std::string& what) const;
  // The point lies on the screen, black bars included (Display::screen_field): a pointer can
  // press there even where nothing is drawn.
  bool on_screen(Point field) const;
  // The middle of the part of an object's field bounds that the screen shows; none when the
  // screen shows none of it.
  std::optional<Point> aim(ObjectId id) const;

  Point cursor() const { return cursor_; }
  std::string hovered() const { return hovered_.name; }

  // The object whose handler runs now (the innermost when handlers nest), so that a handler
  // written as a text call can ask who sent it; empty outside handlers.
  std::string sender() const { return depth_ == 0 ? std::string() : running_[depth_ - 1].first; }
  // Runs a handler of the object with it as the sender.
  // `what`, `of` and the event's object name the handler in an error report.
  void run_handler(const Handler& handler, const InputEvent& e, std::string_view what, std::string_view of = {});

  // The dragging flag of an object, in its data: true lets a press on the object followed by
  // a move start its drag (on ios and android only while the phone's drag mode is on; on the
  // desktop the mode has no effect); false refuses every drag of it; absent leaves drags to
  // game code, which the drag mode does not restrict.
  static constexpr const char* kDraggable = "draggable";
  static bool draggable(const Object& o);

  // Starts dragging `object` and delivers its "drag_start": it follows the pointer until a
  // release or drag_stop, which deliver exactly one drop. Refused with a warning (false)
  // for a missing object, one whose dragging flag is off, or while another drag runs.
  bool drag_start(const std::string& object, std::function<void(const std::string& target)> on_drop = {});
  // Ends the drag from game code with the same single drop, the target taken at the
  // cursor. False when no drag runs.
  bool drag_stop();
  bool dragging() const { return dragged_.id != kNoObject; }
  const std::string& dragged() const { return dragged_.name; }

  // Calls fn once, after the next release that happens over `object` (over it or one of its
  // children), after that release's handlers. Releases elsewhere leave it waiting. Refused
  // with a warning (false) for a missing object or an empty fn.
  bool call_after_release(const std::string& object, std::function<void()> fn);
  std::size_t pending_release_calls() const { return after_release_.size(); }

  // The drop test: `dragged` overlaps `target` (Scene::intersects), and the target exists and
  // takes input. Missing objects answer false with the missing-object warning.
  bool drop_hits(const std::string& dragged, const std::string& target) const;

  // Forgets the hover, the drag (no drop) and every pending release call. The engine calls it
  // when the game logic restarts; the cursor stays where the pointer is.
  void reset();

 private:
  // A scene object held across events; the id is cleared when the object is deleted.
  struct Ref {
    ObjectId id = kNoObject;
    std::string name;
  };
  struct AfterRelease {
    ObjectId id;
    std::function<void()> fn;
  };

  Ref ref(ObjectId id) const;
  bool alive(const Ref& r) const;
  Ref pointer_to(Point field, bool moved);
  ObjectId under(Point field) const;
  void set_hover(const Ref& now);
  void finish_drag();
  void deliver(const Ref& to, const char* event, const std::string& dragged = {});
  void forget(ObjectId id);

  Engine& engine_;
  Scene& scene_;
  Point cursor_;
  // Per depth of running handlers, reused: the sender and the handler's name for an error report
  // (a deque, so that a nested handler's entry moves no outer one).
  std::deque<std::pair<std::string, std::string>> running_;
  std::size_t depth_ = 0;
  Ref hovered_;
  Ref pressed_;  // a draggable object under a press, until the release or its drag
  Ref down_;     // the object under the last press, until its release
  Ref dragged_;
  std::function<void(const std::string&)> on_drop_;
  std::vector<AfterRelease> after_release_;
  // Lets the scene's removal listener outlive this object safely.
  std::shared_ptr<Input*> self_;
};

}  // namespace engine
