/*
 * Changes, binds and animates scene objects by name, and keeps sequences going when an object is
 * gone. Present is the shared gate: it looks the object up and logs a miss, so its callers only
 * have to skip their work. Changed does the same but hands back an id for direct writes. The timed
 * calls either give their callback to the engine or run it themselves, so the next step may start
 * before the call returns.
 */
#include "game/kit/scene_helpers.hpp"

#include "engine/timers.hpp"

namespace game {

bool SceneHelpers::Exists(const std::string& object) { return engine_.scene().exists(object); }

bool SceneHelpers::Present(const std::string& object, const char* what) {
  if (Exists(object)) return true;
  engine_.log().debug(owner_ + ": no object " + object + " to " + what);
  return false;
}

void SceneHelpers::Set(const std::string& object, engine::Json props) {
  if (Present(object, "change")) engine_.scene().set_many({{object, std::move(props)}});
}

void SceneHelpers::Delete(const std::string& object) {
  if (Present(object, "delete")) engine_.scene().remove(object);
}

void SceneHelpers::DeleteIfPresent(const std::string& object) {
  if (Exists(object)) engine_.scene().remove(object);
}

void SceneHelpers::Delete(std::initializer_list<const char*> objects) {
  // Each missing name logs its own line and the rest are still deleted.
  for (const char* o : objects) Delete(std::string(o));
}

engine::ObjectId SceneHelpers::Changed(const std::string& object) {
  const engine::ObjectId id = engine_.scene().find(object);
  if (id == engine::kNoObject) Present(object, "change");
  return id;
}

void SceneHelpers::SetAlpha(const std::string& object, double alpha) {
  if (const engine::ObjectId id = Changed(object); id != engine::kNoObject) engine_.scene().set_num(id, engine::Prop::Alpha, alpha);
}

void SceneHelpers::SetInput(const std::string& object, bool on) {
  // A missing object is caught by the null test on get, not by comparing the id with kNoObject.
  if (engine::Object* o = engine_.scene().get(Changed(object))) o->input = on;
}

void SceneHelpers::Show(const std::string& object, double alpha, bool input) {
  const engine::ObjectId id = Changed(object);
  if (engine::Object* o = engine_.scene().get(id)) {
    o->input = input;
    engine_.scene().set_num(id, engine::Prop::Alpha, alpha);
  }
}

void SceneHelpers::SetFrame(const std::string& object, double frame, const std::string& func) {
  if (!Present(object, "set a frame of")) return;
  if (!func.empty()) engine_.scene().set_many({{object, {{"frame_func", func}}}});
  engine_.anim().set_frame(object, frame);
}

void SceneHelpers::Attach(const std::string& object, const std::string& parent) {
  // The checks run left to right and stop at the first miss, so a missing object logs one line and
  // the parent is not looked up.
  if (Present(object, "attach") && Present(parent, ("attach " + object + " to").c_str())) engine_.scene().attach(object, parent);
}

void SceneHelpers::Bind(const std::string& object, const std::string& event, const std::string& call) {
  if (!Present(object, ("bind " + event + " of").c_str())) return;
  engine_.scene().set_handler(object, event, engine::Handler{call, {}});
}

double SceneHelpers::Number(const std::string& object, const char* prop) {
  if (!Exists(object)) return 0;
  const engine::Json v = engine_.scene().get_prop(object, prop);
  return v.is_number() ? v.get<double>() : 0;
}

double SceneHelpers::Alpha(const std::string& object) { return Number(object, "alpha"); }

void SceneHelpers::After(const std::string& timer, double seconds, std::function<void()> fn) {
  auto& timers = engine_.timers();
  // The order matters: create is tried only for an object that exists, and its refusal means the
  // object cannot serve as a timer. In each of these cases fn runs inside this call.
  if (!Exists(timer) || !timers.create(timer, owner_) || seconds <= 0) {
    fn();
    return;
  }
  // Stopped before it is given a new duration and callback, so the earlier wait cannot run out
  // halfway through the change.
  timers.stop(timer);
  timers.set_duration(timer, seconds);
  timers.set_on_end(timer, std::move(fn));
  timers.start(timer);
}

void SceneHelpers::Animate(const std::string& object, engine::Prop prop, double from, double to, double seconds,
                           int easing, std::function<void()> end) {
  if (!Present(object, "animate")) {
    if (end) end();
    return;
  }
  auto& anim = engine_.anim();
  // Needed also for the immediate set below: an animation still running on this property would
  // write over the value on its next step.
  anim.stop_prop(object, prop);
  if (seconds <= 0) {
    engine_.scene().set_num(engine_.scene().find(object), prop, to);
    if (end) end();
    return;
  }
  // The callback is passed as a copy, not moved, because the next line still needs it when the
  // engine answers kNoAnim. Moving it would leave nothing to run and the sequence would wait for
  // good.
  const engine::AnimId id = anim.animate(object, prop, {{0, from}, {seconds, to, easing}}, false, end);
  if (id == engine::kNoAnim && end) end();
}

void SceneHelpers::Animate(const std::string& object, engine::Prop prop, std::vector<engine::Key> keys,
                           std::function<void()> end) {
  // An empty key list counts as finished: the property keeps its value and the callback runs at
  // once.
  if (!Present(object, "animate") || keys.empty()) {
    if (end) end();
    return;
  }
  if (engine_.anim().animate(object, prop, std::move(keys), false, end) == engine::kNoAnim && end) end();
}

void SceneHelpers::FadeAlpha(const std::string& object, double from, double to, double seconds, int easing,
                             std::function<void()> end) {
  Animate(object, engine::Prop::Alpha, from, to, seconds, easing, std::move(end));
}

void SceneHelpers::FadeAlpha(const std::string& object, double to, double seconds, int easing,
                             std::function<void()> end) {
  // The alpha is read before Animate stops a running fade, so a fade caught at 0.4 goes on from
  // 0.4 without a jump. For a missing object it reads 0, which goes unused.
  FadeAlpha(object, Alpha(object), to, seconds, easing, std::move(end));
}

void SceneHelpers::FadeColour(const std::string& object, double from, double to, double seconds,
                              std::function<void()> end) {
  Animate(object, engine::Prop::R, from, to, seconds);
  Animate(object, engine::Prop::G, from, to, seconds);
  // Only blue carries the callback. The three channels share one duration, so it runs once, after
  // red and green have been started.
  Animate(object, engine::Prop::B, from, to, seconds, engine::kEaseLinear, std::move(end));
}

void SceneHelpers::Fly(const std::string& object, engine::Point from, engine::Point to, double seconds,
                       std::function<void()> end) {
  // Exists is used rather than Present because Set logs the miss itself; Present here would log it
  // twice.
  if (!Exists(object) || seconds <= 0) {
    Set(object, {{"x", to.x}, {"y", to.y}});
    if (end) end();
    return;
  }
  auto& anim = engine_.anim();
  anim.animate(object, engine::Prop::X, {{0, from.x}, {seconds, to.x}});
  // The callback hangs on the y movement alone, which lasts as long as the x movement, so it runs
  // once.
  if (anim.animate(object, engine::Prop::Y, {{0, from.y}, {seconds, to.y}}, false, end) == engine::kNoAnim && end)
    end();
}

void SceneHelpers::FlyArc(const std::string& object, const ArcPath& arc, std::function<void()> end) {
  // Read before any check, so the arc must hold at least one point, even for a missing object or a
  // zero step.
  const engine::Point last = arc.points.back();
  if (!Exists(object) || arc.step <= 0) {
    Set(object, {{"x", last.x}, {"y", last.y}});
    if (end) end();
    return;
  }
  auto& anim = engine_.anim();
  anim.stop_prop(object, engine::Prop::X);
  anim.stop_prop(object, engine::Prop::Y);
  anim.animate(object, engine::Prop::X, arc.XKeys());
  if (anim.animate(object, engine::Prop::Y, arc.YKeys(), false, end) == engine::kNoAnim && end) end();
}

}  // namespace game
