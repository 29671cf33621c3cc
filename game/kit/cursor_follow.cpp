#include "game/kit/cursor_follow.hpp"

#include <optional>
#include <stdexcept>

#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/timers.hpp"

namespace game {

CursorFollow::CursorFollow(engine::Engine& engine, std::string owner, CursorFollowDesc desc)
    : SceneHelpers(engine, owner), engine_(engine), owner_(std::move(owner)), desc_(std::move(desc)), timer_(desc_.timer),
      object_(desc_.object) {
  if (desc_.object.empty() || desc_.timer.empty() || !desc_.x || !(desc_.period > 0))
    throw std::invalid_argument(owner_ + ": a cursor follow needs an object, a timer, an x rule and a period");
}

void CursorFollow::Start() {
  running_ = true;
  if (!desc_.tick && Exists(desc_.object)) {
    const engine::Point c = engine_.input().cursor();
    engine_.anim().stop_prop(desc_.object, engine::Prop::X);
    Set(desc_.object, {{"x", desc_.x(c)}});
    if (desc_.y) {
      engine_.anim().stop_prop(desc_.object, engine::Prop::Y);
      Set(desc_.object, {{"y", desc_.y(c)}});
    }
  }
  Step(false);
}

void CursorFollow::Stop() {
  running_ = false;
  const engine::Object* timer = engine_.scene().get(engine_.scene().find(desc_.timer));
  if (timer && timer->kind == engine::Kind::Timer) engine_.timers().stop(desc_.timer);
}

void CursorFollow::Step(bool from_timer) {
  if (!running_) return;
  auto& scene = engine_.scene();
  const engine::Object* timer = scene.get(timer_.id(scene));
  if (!timer || timer->kind != engine::Kind::Timer) {
    running_ = false;
    return engine_.log().debug(owner_ + ": no timer " + desc_.timer + " for the cursor follow; it stops");
  }
  const engine::Point c = engine_.input().cursor();
  const bool move = !desc_.tick || desc_.tick(c);
  if (!running_) return;
  if (move && object_.id(scene) != engine::kNoObject) {
    if (desc_.move <= 0) {
      // Both rules read before either number is set; no JSON at every step.
      const double x = desc_.x(c);
      const std::optional<double> y = desc_.y ? std::optional(desc_.y(c)) : std::nullopt;
      if (const engine::ObjectId id = object_.id(scene); id != engine::kNoObject) {
        scene.set_num(id, engine::Prop::X, x);
        if (y) scene.set_num(id, engine::Prop::Y, *y);
      } else {
        Set(desc_.object, engine::Json::object());  // gone while the rules ran: the set's log line
      }
    } else {
      Animate(desc_.object, engine::Prop::X, Number(desc_.object, "x"), desc_.x(c), desc_.move);
      if (desc_.y) Animate(desc_.object, engine::Prop::Y, Number(desc_.object, "y"), desc_.y(c), desc_.move);
    }
  }
  // The next step as After arms it, with the timer looked at now (the rules may have run code):
  // a timer that is gone, or no timer, is After's to handle.
  timer = scene.get(timer_.id(scene));
  if (!timer || timer->kind != engine::Kind::Timer) return After(desc_.timer, desc_.period, [this] { Step(false); });
  // Starting plays it again from its full duration, whether it plays or not: no stop first.
  auto& timers = engine_.timers();
  timers.set_duration(timer_, desc_.period);
  // A step run by the end of this same timer object finds its end callback still set (a timer
  // keeps it when it ends), unless a tick ran code that may have set another one.
  if (!from_timer || desc_.tick || timer->seq != armed_seq_) {
    timers.set_on_end(desc_.timer, [this] { Step(true); });
    armed_seq_ = timer->seq;
  }
  timers.start(timer_);
}

}  // namespace game
