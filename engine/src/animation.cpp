#include "engine/animation.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/engine.hpp"
#include "engine/services.hpp"

namespace engine {

namespace {
constexpr std::uint32_t kNil = 0xffffffffu;
constexpr double kDefaultFrameLength = 1.0;
constexpr Prop kFrameProp = Prop::Frame;

AnimId make_id(std::uint32_t slot, std::uint32_t gen) { return (static_cast<AnimId>(gen) << 32) | slot; }

// The eased fraction for t already in [0, 1].
double eased(int easing, double t) {
  switch (easing) {
    case kEaseIn:
      return t * t;
    case kEaseOut:
      return 1 - (1 - t) * (1 - t);
    case kEaseInOut:
      return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    default:
      return t;
  }
}
}  // namespace

double ease(int easing, double t) { return eased(easing, std::clamp(t, 0.0, 1.0)); }

struct Animator::Impl {
  using Keys = std::vector<Key>;

  // A running animation. Running animations are kept dense and are swap-removed; their keys and
  // end callbacks, read only at a new segment and at the end, are kept apart in `tracks` at the
  // same index.
  struct Anim {
    ObjectId obj = kNoObject;
    Prop prop = Prop::X;
    bool loop = false;
    int easing = kEaseLinear;  // of the current segment
    std::uint32_t seg = 0;     // 0: before the first key; else the key that ends the segment
    std::uint32_t handle = 0;
    double t = 0;
    double length = 0;
    // Where a step wraps a loop (its length) or ends the animation (within the drift of its length).
    double end = 0;
    // The current segment (lo, hi]: value = v0 + dv * ease((t - lo) * inv).
    double lo = -1, hi = 0, inv = 0, v0 = 0, dv = 0;
    std::uint64_t seq = 0;  // start order, for end callbacks due in the same step
    std::uint64_t synced = 0;  // the step up to which t is advanced and the value written
    double base = 0;  // a track that does not loop: see `after`
    std::uint64_t since = 0;
  };
  struct Track {
    Keys keys;
    std::function<void()> on_end;
  };
  // Stable ids: a handle names a running animation's place in `anims` and the object's list.
  struct Handle {
    std::uint32_t index = kNil;  // into `anims`; kNil when free
    std::uint32_t gen = 1;
    std::uint32_t next_in_obj = kNil;
  };
  struct Ending {
    std::uint64_t seq;
    std::uint32_t handle;
    std::uint32_t gen;
  };
  // A step at which a non-looping animation may end, none earlier: it is advanced there.
  struct Check {
    std::uint64_t step;
    std::uint32_t handle;
    std::uint32_t gen;
    bool operator<(const Check& o) const { return step > o.step; }  // the earliest on top of the heap
  };

  explicit Impl(Scene& s) : scene(s) {}

  Scene& scene;
  std::vector<Anim> anims;
  std::vector<Track> tracks;  // by the index in `anims`
  std::vector<Handle> handles;
  std::vector<std::uint32_t> free;
  std::vector<std::uint32_t> obj_head;  // by ObjectId: first handle of the object
  std::vector<Ending> ending;
  std::uint64_t seq = 0;
  std::uint64_t epoch = 0;  // bumped by clear, so an update interrupted by a restart stops
  // Steps are counted, and an animation is advanced by the steps it missed only when its object
  // is looked at (Scene::set_settler), when it may end, or every step for a depth (which
  // re-sorts the siblings). Replayed one step at a time, the sums are those of every step.
  // Every animation is brought up to date whenever the step length or the pause changes.
  std::uint64_t steps = 0;
  double dt = std::numeric_limits<double>::quiet_NaN();  // the length of the steps counted
  ObjectId held = kNoObject;  // the level layer while the level is paused: its animations hold
  std::vector<std::uint32_t> depths;  // the handles of running animations of Prop::Z
  std::size_t placing = 0;  // running animations of a placing number (Scene::places)
  std::vector<Check> checks;  // a heap
  // The totals of n steps from 0, each the one before plus a step (the bits a running total
  // has), for the step length `summed`: a track that does not loop is at `base` plus its steps
  // since `since`, without adding them one by one.
  std::vector<double> sums{0.0};
  double summed = std::numeric_limits<double>::quiet_NaN();
  double after(double from, std::uint64_t n) {
    if (from == 0 && n < (1u << 16)) {
      if (!(summed == dt)) { sums.assign(1, 0.0); summed = dt; }
      while (sums.size() <= n) sums.push_back(sums.back() + dt);
      return sums[n];
    }
    for (; n != 0; --n) from += dt;
    return from;
  }

  std::uint32_t head(ObjectId id) const { return id < obj_head.size() ? obj_head[id] : kNil; }

  const Handle* find(AnimId id) const {
    const auto slot = static_cast<std::uint32_t>(id & 0xffffffffu);
    const auto gen = static_cast<std::uint32_t>(id >> 32);
    if (slot >= handles.size()) return nullptr;
    const Handle& h = handles[slot];
    return h.index != kNil && h.gen == gen ? &h : nullptr;
  }

  // Drops the animation and unlinks it from its object's list; the end callback is dropped.
  // Its property keeps the value of the last step, unless its object goes (`settled` false).
  void release(std::uint32_t slot, bool settled = true) {
    Handle& h = handles[slot];
    if (h.index == kNil) return;
    const std::uint32_t index = h.index;
    if (settled) settle(anims[index], tracks[index]);
    const ObjectId obj = anims[index].obj;
    if (anims[index].prop == Prop::Z) std::erase(depths, slot);
    if (Scene::places(anims[index].prop)) --placing;
    std::uint32_t* link = &obj_head[obj];
    while (*link != kNil && *link != slot) link = &handles[*link].next_in_obj;
    if (*link == slot) *link = h.next_in_obj;
    h.index = kNil;
    h.next_in_obj = kNil;
    if (++h.gen == 0) h.gen = 1;  // ids never come out as kNoAnim
    free.push_back(slot);
    if (index + 1 != anims.size()) {
      anims[index] = std::move(anims.back());
      tracks[index] = std::move(tracks.back());
      handles[anims[index].handle].index = index;
    }
    anims.pop_back();
    tracks.pop_back();
    if (obj_head[obj] == kNil) scene.set_deferred(obj, false);
  }

  void release_object(ObjectId id, const Prop* only, bool settled = true) {
    std::uint32_t s = head(id);
    while (s != kNil) {
      const std::uint32_t next = handles[s].next_in_obj;
      if (!only || anims[handles[s].index].prop == *only) release(s, settled);
      s = next;
    }
  }

  // One step of the animation: false when a non-looping one reaches its end
  // (then t is left as it was).
  bool advance(Anim& a, double step) const {
    const double t = a.t + step;
    if (t >= a.end && !a.loop) return false;
    a.t = wrapped(a, t);
    return true;
  }
  // A looping track's time t, wrapped when it reaches the end: one wrap is the usual case, and
  // t - length is then exactly what fmod gives.
  static double wrapped(const Anim& a, double t) {
    return !(t >= a.end) ? t : t < 2 * a.length ? t - a.length : std::fmod(t, a.length);
  }

  // The step that reaches the end: the last key's value; the end callback runs after the step.
  void finish(Anim& a, const Track& track) {
    a.t = a.length;
    write(a, track.keys.back().value);
    ending.push_back({a.seq, a.handle, handles[a.handle].gen});
  }

  // Advances the animation by the steps it missed, up to `to`, and writes its value.
  bool holds(const Anim& a) const { return held != kNoObject && scene.descends_from(a.obj, held); }

  void settle(Anim& a, const Track& track, std::uint64_t to) {
    if (a.synced >= to) return;
    std::uint64_t n = to - a.synced;
    a.synced = to;
    if (holds(a)) return;
    if (!a.loop) a.t = after(a.base, to - a.since);  // never past the end: a check ends it first
    double t = a.t;  // a loop replays its steps in a register
    for (const double step = dt; a.loop && n != 0; --n) t = wrapped(a, t + step);
    a.t = t;
    write(a, value(a, track.keys));
  }
  // After a change of the step length or of the hold (every track settled): the steps from now on.
  static void rebase(Anim& a) {
    a.base = a.t;
    a.since = a.synced;
  }
  void settle(Anim& a, const Track& track) { settle(a, track, steps); }

  void settle_object(ObjectId id) {
    for (std::uint32_t s = head(id); s != kNil; s = handles[s].next_in_obj) {
      const std::uint32_t i = handles[s].index;
      settle(anims[i], tracks[i]);
    }
  }

  void settle_all() {
    for (std::size_t i = 0; i < anims.size(); ++i) settle(anims[i], tracks[i]);
  }

  // Schedules the step at which the animation ends: near its end, found by making the steps; far
  // from it, a step before it (the steps to its end, less what the drift of the sums could take
  // off, are certainly not enough), where it is scheduled again. Steps not above 0 look at every step.
  void schedule(const Anim& a) {
    if (a.loop) return;
    const double left = (a.end - a.t) / dt;
    std::uint64_t k = 1;
    if (dt > 0 && left > 64) {
      k = static_cast<std::uint64_t>(std::min(left, 1e15)) - 8 - static_cast<std::uint64_t>(left * 1e-6);
    } else if (dt > 0) {
      for (double t = a.t + dt; !(t >= a.end); t += dt) ++k;  // the steps that do not end it
    }
    checks.push_back({a.synced + k, a.handle, handles[a.handle].gen});
    std::push_heap(checks.begin(), checks.end());
  }

  void schedule_all() {
    checks.clear();
    for (const Anim& a : anims) schedule(a);
  }

  void write(const Anim& a, double v) {
    // Removed objects take their animations with them, so the id is alive.
    double& slot = scene.num_ref(a.obj, a.prop);
    if (a.prop == Prop::Z) {
      if (slot != v) scene.set_z(a.obj, v);  // re-sorts the siblings, so only on a change
    } else {
      slot = v;
    }
  }

  // Finds the segment that holds a.t and caches it.
  static void seek(Anim& a, const Keys& keys) {
    const Key* k = keys.data();
    const auto n = static_cast<std::uint32_t>(keys.size());
    if (a.t <= a.lo) a.seg = 0;  // after a wrap
    if (a.seg == 0 && a.t <= k[0].time) {
      a.lo = -1;
      a.hi = k[0].time;
      a.v0 = k[0].value;
      a.dv = 0;
      a.inv = 0;
      a.easing = kEaseLinear;
      return;
    }
    if (a.seg == 0) a.seg = 1;
    while (a.seg < n - 1 && a.t > k[a.seg].time) ++a.seg;
    const Key& p = k[a.seg - 1];
    const Key& q = k[a.seg];
    a.lo = p.time;
    a.hi = q.time;
    a.v0 = p.value;
    a.dv = q.value - p.value;
    a.inv = q.time > p.time ? 1 / (q.time - p.time) : 0;
    a.easing = q.easing;
  }

  static double value(Anim& a, const Keys& keys) {
    if (a.t > a.hi || a.t <= a.lo) seek(a, keys);
    // The fraction lies within (0, 1] inside the segment.
    return a.v0 + a.dv * eased(a.easing, (a.t - a.lo) * a.inv);
  }

  AnimId start(ObjectId obj, Prop prop, std::vector<Key> keys, bool loop, std::function<void()> on_end) {
    // Replace the running animation of this property without its end callback.
    release_object(obj, &prop);

    std::uint32_t slot;
    if (!free.empty()) {
      slot = free.back();
      free.pop_back();
    } else {
      slot = static_cast<std::uint32_t>(handles.size());
      handles.emplace_back();
    }
    if (obj >= obj_head.size()) obj_head.resize(obj + 1, kNil);

    Handle& h = handles[slot];
    h.index = static_cast<std::uint32_t>(anims.size());
    h.next_in_obj = obj_head[obj];
    obj_head[obj] = slot;
    scene.set_deferred(obj, true);
    if (prop == Prop::Z) depths.push_back(slot);
    if (Scene::places(prop)) ++placing;
    Anim& a = anims.emplace_back();
    Track& track = tracks.emplace_back();
    a.obj = obj;
    a.prop = prop;
    a.loop = loop;
    a.handle = slot;
    a.length = keys.back().time;
    a.end = loop ? a.length : a.length - Clock::kDrift;
    track.keys = std::move(keys);
    a.seq = ++seq;
    a.synced = a.since = steps;
    track.on_end = std::move(on_end);
    // Starts at the first key's value, even when that key lies after 0.
    seek(a, track.keys);
    write(a, track.keys[0].value);
    schedule(a);
    return make_id(slot, h.gen);
  }

  void reset() {
    // The objects keep the values of the last step.
    settle_all();
    for (const Anim& a : anims) scene.set_deferred(a.obj, false);
    ++epoch;
    anims.clear();
    tracks.clear();
    handles.clear();
    free.clear();
    obj_head.clear();
    ending.clear();
    checks.clear();
    depths.clear();
    placing = 0;
  }
};

Animator::Animator(Engine& engine) : engine_(engine), impl_(std::make_shared<Impl>(engine.scene())) {
  std::weak_ptr<Impl> weak = impl_;
  engine_.scene().on_remove([weak](ObjectId id) {
    if (auto impl = weak.lock()) impl->release_object(id, nullptr, false);
  });
  // The scene asks for its deferred objects often: the settler holds the state itself (the state
  // holds no scene, so nothing keeps itself alive).
  engine_.scene().set_settler([impl = impl_](ObjectId id) { impl->settle_object(id); });
}

AnimId Animator::animate(const std::string& object, Prop prop, std::vector<Key> keys, bool loop,
                         std::function<void()> on_end) {
  const ObjectId id = engine_.scene().find_or_warn(object, "animate");
  if (id == kNoObject) return kNoAnim;
  const auto refuse = [&](const std::string& why) {
    engine_.log().warning(std::string("animate ") + object + "." + prop_name(prop) + ": " + why);
    return kNoAnim;
  };
  if (keys.empty()) return refuse("no keys");
  double last = 0;
  for (const Key& k : keys) {
    if (!std::isfinite(k.time) || !std::isfinite(k.value) || k.time < 0)
      return refuse("key times must be finite and not negative, values finite");
    if (k.time < last) return refuse("key times must not decrease");
    if (k.easing < kEaseLinear || k.easing > kEaseInOut)
      return refuse("easing " + std::to_string(k.easing) + " is not 0 to 3");
    last = k.time;
  }
  if (loop && last <= 0) return refuse("a looping track needs a length above 0");
  return impl_->start(id, prop, std::move(keys), loop, std::move(on_end));
}

namespace {
struct FrameFunc {
  double length = kDefaultFrameLength;
  int count = 1;
};

// A layout entry is a length in seconds or {"length": seconds, "count": frames}; a bad value
// warns and keeps its default.
FrameFunc frame_func_of(const Object& o, const std::string& object, const std::string& func, Log& log) {
  FrameFunc f;
  // A record's member in one look-up; null when there is no record or no such member.
  const auto member = [](const Json* j, std::string_view key) -> const Json* {
    if (!j || !j->is_object()) return nullptr;
    const auto it = j->find(key);
    return it == j->end() ? nullptr : &*it;
  };
  const Json* entry = member(member(&o.data, "frames"), func);
  if (!entry) return f;
  const Json* len = entry->is_object() ? member(entry, "length") : entry;
  if (const Json* c = member(entry, "count")) {
    const auto n = to_int(*c);
    if (n && *n >= 1) f.count = *n;
    else log.warning("frames of " + object + ": count of '" + func + "' is not a whole number above 0: " + c->dump() +
                     "; one frame");
  }
  if (len) {
    if (len->is_number() && std::isfinite(len->get<double>()) && len->get<double>() > 0) f.length = len->get<double>();
    else log.warning("frames of " + object + ": length of '" + func + "' is not a positive number: " + len->dump() +
                     "; playing 1 s");
  }
  return f;
}
}  // namespace

double Animator::frame_length(const std::string& object, const std::string& func) const {
  const Object* o = engine_.scene().at(object, "frame length");
  return o ? frame_func_of(*o, object, func, engine_.log()).length : kDefaultFrameLength;
}

int Animator::frame_count(const std::string& object, const std::string& func) const {
  const Object* o = engine_.scene().at(object, "frame count");
  return o ? frame_func_of(*o, object, func, engine_.log()).count : 1;
}

AnimId Animator::play_frames(const std::string& object, const std::string& named, bool loop,
                             std::function<void()> on_end, double start) {
  Object* o = engine_.scene().at(object, "play frames");
  if (!o) return kNoAnim;
  // No name: the function the object has now plays again.
  const std::string func = named.empty() ? o->frame_func : named;
  if (func.empty()) {
    engine_.log().warning("play frames " + object + ": no frame function named and none set");
    return kNoAnim;
  }
  if (!std::isfinite(start)) {
    engine_.log().warning("play frames " + object + ": the start frame is not a number; playing from 0");
    start = 0;
  }
  const FrameFunc f = frame_func_of(*o, object, func, engine_.log());
  const double count = f.count;
  start = std::clamp(start, 0.0, count);
  double length = f.length * (count - start) / count;
  // A loop needs a length; one started on its last frame plays the whole function.
  if (loop && length <= 0) {
    start = 0;
    length = f.length;
  }
  o->frame_func = func;
  const ObjectId id = engine_.scene().find(object);
  return impl_->start(id, Prop::Frame, {Key{0, start, kEaseLinear}, Key{length, count, kEaseLinear}}, loop,
                      std::move(on_end));
}

bool Animator::set_frame(const std::string& object, double frame) {
  const ObjectId id = engine_.scene().find_or_warn(object, "set frame");
  if (id == kNoObject) return false;
  if (!std::isfinite(frame) || frame < 0) {
    engine_.log().warning("set frame " + object + ": " + std::to_string(frame) + " is not a frame; unchanged");
    return false;
  }
  impl_->release_object(id, &kFrameProp);
  engine_.scene().num_ref(id, Prop::Frame) = frame;
  return true;
}

int Animator::shown_frame(const std::string& object) const {
  const ObjectId id = engine_.scene().find_or_warn(object, "shown frame");
  const Object* o = std::as_const(engine_.scene()).get(id);
  if (!o) return 0;
  const int count = o->frame_func.empty() ? 1 : frame_func_of(*o, object, o->frame_func, engine_.log()).count;
  // Accumulated steps land a hair below a whole frame.
  const double f = std::floor(engine_.scene().num(id, Prop::Frame) + 1e-6);
  return static_cast<int>(std::clamp(f, 0.0, static_cast<double>(count - 1)));
}

bool Animator::stop(AnimId id) {
  if (!impl_->find(id)) return false;
  impl_->release(static_cast<std::uint32_t>(id & 0xffffffffu));
  return true;
}

void Animator::stop_object(const std::string& object) {
  const ObjectId id = engine_.scene().find(object);
  if (id == kNoObject) return engine_.log().missing_object("stop animations", object);
  impl_->release_object(id, nullptr);
}

void Animator::stop_prop(const std::string& object, Prop prop) {
  const ObjectId id = engine_.scene().find(object);
  if (id == kNoObject) return engine_.log().missing_object("stop animation", object);
  impl_->release_object(id, &prop);
}

bool Animator::running(AnimId id) const { return impl_->find(id) != nullptr; }

bool Animator::busy(const std::string& object) const {
  const ObjectId id = engine_.scene().find_or_warn(object, "busy");
  if (id == kNoObject) return false;
  for (std::uint32_t s = impl_->head(id); s != kNil; s = impl_->handles[s].next_in_obj)
    if (!impl_->anims[impl_->handles[s].index].loop) return true;
  return false;
}

std::size_t Animator::count() const { return impl_->anims.size(); }

void Animator::update(double dt) {
  Impl& im = *impl_;  // most steps end no animation and write no depth: they only count
  if (im.held == kNoObject && dt == im.dt && im.depths.empty() && !engine_.display().level_paused() &&
      (im.checks.empty() || im.checks.front().step > im.steps + 1)) ++im.steps;
  else step(dt);
}

[[gnu::noinline]] void Animator::step(double dt) {
  Impl& im = *impl_;
  const std::uint64_t epoch = im.epoch;
  // While the level is paused, the animations of the level's objects hold where they are.
  const ObjectId held = engine_.display().level_paused() ? im.scene.find(Scene::kLevelLayer) : kNoObject;
  if (held != im.held || !(dt == im.dt)) {
    im.settle_all();
    for (Impl::Anim& a : im.anims) im.rebase(a);
    im.held = held;
    im.dt = dt;
    im.schedule_all();
  }
  im.ending.clear();
  ++im.steps;
  // Deferred placing numbers moved on with the step, though nothing wrote them yet.
  if (im.placing != 0) im.scene.touch();
  while (!im.checks.empty() && im.checks.front().step <= im.steps) {
    const Impl::Check c = im.checks.front();
    std::pop_heap(im.checks.begin(), im.checks.end());
    im.checks.pop_back();
    const Impl::Handle& h = im.handles[c.handle];
    if (h.index == kNil || h.gen != c.gen) continue;
    Impl::Anim& a = im.anims[h.index];
    const Impl::Track& track = im.tracks[h.index];
    im.settle(a, track, im.steps - 1);
    a.synced = im.steps;
    if (im.holds(a)) im.schedule(a);
    else if (im.advance(a, dt)) {
      im.write(a, Impl::value(a, track.keys));
      im.schedule(a);
    } else {
      im.finish(a, track);
    }
  }
  // A depth re-sorts the siblings: it is written at every step (siblings are ordered by depth
  // and creation, so the order of the writes does not matter).
  for (const std::uint32_t slot : im.depths) {
    const std::uint32_t i = im.handles[slot].index;
    im.settle(im.anims[i], im.tracks[i]);
  }
  if (im.ending.empty()) return;
  // End callbacks of one step run in start order. Each may start, stop or clear animations;
  // an animation stopped or replaced by an earlier callback never calls its own.
  std::vector<Impl::Ending> ends;
  ends.swap(im.ending);
  std::sort(ends.begin(), ends.end(), [](const Impl::Ending& l, const Impl::Ending& r) { return l.seq < r.seq; });
  for (const Impl::Ending& e : ends) {
    if (im.epoch != epoch) return;
    const Impl::Handle& h = im.handles[e.handle];
    if (h.index == kNil || h.gen != e.gen) continue;
    std::function<void()> fn = std::move(im.tracks[h.index].on_end);
    im.release(e.handle);
    if (fn) engine_.guard(fn, "animation end");
  }
  if (im.epoch == epoch && im.ending.empty()) im.ending.swap(ends);  // keep the capacity
}

void Animator::clear() { impl_->reset(); }

}  // namespace engine
