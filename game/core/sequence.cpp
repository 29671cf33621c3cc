#include "game/core/sequence.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/engine.hpp"
#include "game/core/room_binding.hpp"
#include "game/core/runtime.hpp"

namespace game {

struct SequenceStep {
  enum class Kind { Lock, Unlock, Sound, Animate, Frames, Wait, Then };
  explicit SequenceStep(Kind kind) : kind(kind) {}
  Kind kind;
  Cmn::LockOptions lock;
  std::string object, sound, type;
  engine::Prop prop = engine::Prop::Alpha;
  std::vector<engine::Key> keys;
  std::string func;
  double seconds = 0;
  std::function<void()> fn;
};

struct SequenceState {
  // Room for a usual chain (a use's steps), so its steps are built in place without moving.
  explicit SequenceState(Runtime& rt) : rt(rt) { steps.reserve(8); }
  Runtime& rt;
  std::vector<SequenceStep> steps;
  std::size_t next = 0;
  bool started = false, ended = false, holds_lock = false;
  int start = 0;  // the engine's start the sequence runs in
  engine::CallbackId pending = 0;
  engine::AnimId anim = engine::kNoAnim;
  // The room binding current as it was run: its later steps run under it too.
  std::shared_ptr<RoomBinding> binding;
};

namespace {

engine::Engine& eng(SequenceState& s) { return s.rt.engine; }

// Still in the start it began in, with no restart asked for.
bool same_level(SequenceState& s) { return eng(s).starts() == s.start && !eng(s).restart_pending(); }

void end(SequenceState& s, bool release) {
  if (s.ended) return;
  s.ended = true;
  if (s.pending) eng(s).clock().cancel(s.pending);
  s.pending = 0;
  if (release && s.holds_lock && same_level(s)) s.rt.ctx->cmn.Lock(0);
  s.holds_lock = false;
}

void advance(const std::shared_ptr<SequenceState>& sp);

// Goes on with `next` after the delay. `next` is a plain function, so the clock's callback holds
// only the state and a pointer: one allocation per wait, not two.
using Resume = void (*)(const std::shared_ptr<SequenceState>&);
void resume_after(const std::shared_ptr<SequenceState>& sp, double delay, Resume next) {
  sp->pending = eng(*sp).clock().after(delay, [sp, next] {
    sp->pending = 0;
    next(sp);
  });
}

// Goes on once the animation no longer runs, checking once a clock step (a delay of 0 would be
// due in the same step, before the animations are updated).
void await_animation(const std::shared_ptr<SequenceState>& sp) {
  if (eng(*sp).anim().running(sp->anim)) {
    resume_after(sp, eng(*sp).clock().step(), await_animation);
    return;
  }
  sp->anim = engine::kNoAnim;
  advance(sp);
}

// The animation's own end: the sequence goes on in the step the animation ends, as an end
// callback would. `waiting` is the step it was waited for from.
void animation_ended(const std::shared_ptr<SequenceState>& sp, std::size_t waiting) {
  SequenceState& s = *sp;
  if (s.ended || s.next != waiting || s.anim == engine::kNoAnim) return;
  if (s.pending) eng(s).clock().cancel(s.pending);
  s.pending = 0;
  s.anim = engine::kNoAnim;
  advance(sp);
}

// Runs the steps from `next` until one takes time or the last has run.
void advance(const std::shared_ptr<SequenceState>& sp) {
  SequenceState& s = *sp;
  const RoomBound bound(s.rt, s.binding);
  try {
    while (!s.ended) {
      if (!same_level(s)) {
        end(s, false);
        return;
      }
      if (s.next >= s.steps.size()) {
        end(s, false);
        return;
      }
      SequenceStep& step = s.steps[s.next++];
      Cmn& cmn = s.rt.ctx->cmn;
      switch (step.kind) {
        case SequenceStep::Kind::Lock:
          cmn.Lock(1, step.lock);
          s.holds_lock = true;
          break;
        case SequenceStep::Kind::Unlock:
          cmn.Lock(0);
          s.holds_lock = false;
          break;
        case SequenceStep::Kind::Sound:
          cmn.PlayAudio(step.type, step.sound);
          break;
        case SequenceStep::Kind::Then:
          if (step.fn) step.fn();
          break;
        case SequenceStep::Kind::Wait:
          if (step.seconds > 0) {
            resume_after(sp, step.seconds, advance);
            return;
          }
          break;
        case SequenceStep::Kind::Animate: {
          const double length = step.keys.empty() ? 0 : step.keys.back().time;
          const std::size_t waiting = s.next;
          s.anim = eng(s).anim().animate(step.object, step.prop, step.keys, false,
                                         [sp, waiting] { animation_ended(sp, waiting); });
          if (s.anim == engine::kNoAnim) break;  // refused (logged by the animator)
          resume_after(sp, std::isfinite(length) && length > 0 ? length : 0, await_animation);
          return;
        }
        case SequenceStep::Kind::Frames: {
          auto& anim = eng(s).anim();
          const std::size_t waiting = s.next;
          const engine::Object* o = eng(s).scene().get(eng(s).scene().find(step.object));
          std::string func = step.func;
          if (func.empty() && o) func = o->frame_func;
          // The frame count matters only for a start past the first frame (each call warns about
          // a missing object).
          const bool counted = step.seconds > 0 || !o;
          const int count = counted ? anim.frame_count(step.object, func) : 1;
          const double length = anim.frame_length(step.object, func);
          s.anim = anim.play_frames(step.object, func, false, [sp, waiting] { animation_ended(sp, waiting); }, step.seconds);
          if (s.anim == engine::kNoAnim) break;  // refused (logged by the animator)
          // What is left of the function from the start frame.
          const double left = counted ? length * (count - std::clamp(step.seconds, 0.0, double(count))) / count : length;
          resume_after(sp, std::isfinite(left) && left > 0 ? left : 0, await_animation);
          return;
        }
      }
    }
  } catch (...) {
    end(s, true);
    throw;
  }
}

}  // namespace

void SequenceHandle::Cancel() {
  if (state_) end(*state_, true);
}

bool SequenceHandle::Running() const { return state_ && state_->started && !state_->ended; }

Sequence::Sequence(Runtime& rt) : state_(std::make_shared<SequenceState>(rt)) {}

Sequence& Sequence::Lock(Cmn::LockOptions options) {
  state_->steps.emplace_back(SequenceStep::Kind::Lock).lock = options;
  return *this;
}

Sequence& Sequence::Unlock() {
  state_->steps.emplace_back(SequenceStep::Kind::Unlock);
  return *this;
}

Sequence& Sequence::Sound(const std::string& sound, const std::string& type) {
  SequenceStep& step = state_->steps.emplace_back(SequenceStep::Kind::Sound);
  step.sound = sound;
  step.type = type;
  return *this;
}

Sequence& Sequence::Animate(const std::string& object, engine::Prop prop, std::vector<engine::Key> keys) {
  SequenceStep& step = state_->steps.emplace_back(SequenceStep::Kind::Animate);
  step.object = object;
  step.prop = prop;
  step.keys = std::move(keys);
  return *this;
}

Sequence& Sequence::Frames(const std::string& object, const std::string& func, double start) {
  SequenceStep& step = state_->steps.emplace_back(SequenceStep::Kind::Frames);
  step.object = object;
  step.func = func;
  step.seconds = start;
  return *this;
}

Sequence& Sequence::Wait(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0)
    throw std::invalid_argument("Sequence::Wait needs a finite time of 0 or more, not " + std::to_string(seconds));
  state_->steps.emplace_back(SequenceStep::Kind::Wait).seconds = seconds;
  return *this;
}

Sequence& Sequence::Then(std::function<void()> fn) {
  state_->steps.emplace_back(SequenceStep::Kind::Then).fn = std::move(fn);
  return *this;
}

SequenceHandle Sequence::Run() {
  if (state_->started) throw std::logic_error("a sequence runs once");
  state_->started = true;
  state_->start = state_->rt.engine.starts();
  state_->binding = CurrentRoomBinding(state_->rt);
  advance(state_);
  return SequenceHandle(state_);
}

}  // namespace game
