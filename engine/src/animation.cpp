#include "engine/animation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/services.hpp"

namespace engine {

namespace {
constexpr std::uint32_t kNil = 0xffffffffu;
// Accumulated steps drift by a few ulps; an animation whose last key is this close has ended.
constexpr double kEps = 1e-9;
constexpr double kDefaultFrameLength = 1.0;

AnimId make_id(std::uint32_t slot, std::uint32_t gen) { return (static_cast<AnimId>(gen) << 32) | slot; }
}  // namespace

double ease(int easing, double t) {
  t = std::clamp(t, 0.0, 1.0);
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

struct Animator::Impl {
  struct Anim {
    ObjectId obj = kNoObject;
    Prop prop = Prop::X;
    bool loop = false;
    bool alive = false;
    std::uint32_t gen = 0;
    std::uint32_t next_in_obj = kNil;  // the object's other animations
    double t = 0;
    double length = 0;
    std::size_t seg = 1;  // index of the key that ends the current segment
    std::vector<Key> keys;
    std::function<void()> on_end;
  };
  struct Entry {
    std::uint32_t slot;
    std::uint32_t gen;
  };

  explicit Impl(Scene& s) : scene(s) {}

  Scene& scene;
  std::vector<Anim> slots;
  std::vector<std::uint32_t> free;
  std::vector<Entry> order;             // running animations in start order (may hold stale entries)
  std::vector<std::uint32_t> obj_head;  // by ObjectId: first animation of the object
  std::size_t live = 0;
  std::uint64_t epoch = 0;  // bumped by clear, so an update interrupted by a restart stops
  bool stale = false;       // `order` holds entries of ended animations

  std::uint32_t head(ObjectId id) const { return id < obj_head.size() ? obj_head[id] : kNil; }

  const Anim* find(AnimId id) const {
    const auto slot = static_cast<std::uint32_t>(id & 0xffffffffu);
    const auto gen = static_cast<std::uint32_t>(id >> 32);
    if (slot >= slots.size()) return nullptr;
    const Anim& a = slots[slot];
    return a.alive && a.gen == gen ? &a : nullptr;
  }

  // Frees the slot and unlinks it from its object's list; the end callback is dropped.
  void release(std::uint32_t slot) {
    Anim& a = slots[slot];
    if (!a.alive) return;
    std::uint32_t* link = &obj_head[a.obj];
    while (*link != kNil && *link != slot) link = &slots[*link].next_in_obj;
    if (*link == slot) *link = a.next_in_obj;
    a.alive = false;
    a.next_in_obj = kNil;
    a.keys.clear();
    a.on_end = nullptr;
    ++a.gen;
    if (a.gen == 0) a.gen = 1;  // ids never come out as kNoAnim
    free.push_back(slot);
    --live;
    stale = true;
  }

  void release_object(ObjectId id, const Prop* only) {
    std::uint32_t s = head(id);
    while (s != kNil) {
      const std::uint32_t next = slots[s].next_in_obj;
      if (!only || slots[s].prop == *only) release(s);
      s = next;
    }
  }

  void write(Anim& a, double v) {
    Object* o = scene.get(a.obj);
    if (!o) return;
    double& slot = o->num[static_cast<std::size_t>(a.prop)];
    if (a.prop == Prop::Z) {
      if (slot != v) scene.set_z(a.obj, v);  // re-sorts the siblings, so only on a change
    } else {
      slot = v;
    }
  }

  static double value_at(Anim& a) {
    const std::vector<Key>& k = a.keys;
    if (a.t <= k.front().time) return k.front().value;
    if (a.t >= k.back().time) return k.back().value;
    if (a.seg == 0 || a.seg >= k.size() || k[a.seg - 1].time > a.t) a.seg = 1;  // after a wrap
    while (k[a.seg].time < a.t) ++a.seg;
    const Key& p = k[a.seg - 1];
    const Key& q = k[a.seg];
    const double span = q.time - p.time;
    if (span <= 0) return q.value;
    return p.value + (q.value - p.value) * ease(q.easing, (a.t - p.time) / span);
  }

  AnimId start(ObjectId obj, Prop prop, std::vector<Key> keys, bool loop, std::function<void()> on_end) {
    // Replace the running animation of this property without its end callback.
    release_object(obj, &prop);
    if (keys.front().time > 0) keys.insert(keys.begin(), Key{0, scene.num(obj, prop), kEaseLinear});

    std::uint32_t slot;
    if (!free.empty()) {
      slot = free.back();
      free.pop_back();
    } else {
      slot = static_cast<std::uint32_t>(slots.size());
      slots.emplace_back();
      slots.back().gen = 1;
    }
    if (obj >= obj_head.size()) obj_head.resize(obj + 1, kNil);

    Anim& a = slots[slot];
    a.obj = obj;
    a.prop = prop;
    a.loop = loop;
    a.alive = true;
    a.t = 0;
    a.length = keys.back().time;
    a.seg = 1;
    a.keys = std::move(keys);
    a.on_end = std::move(on_end);
    a.next_in_obj = obj_head[obj];
    obj_head[obj] = slot;
    ++live;
    order.push_back({slot, a.gen});
    write(a, a.keys.front().value);
    return make_id(slot, a.gen);
  }

  void reset() {
    ++epoch;
    slots.clear();
    free.clear();
    order.clear();
    obj_head.clear();
    live = 0;
    stale = false;
  }
};

Animator::Animator(Engine& engine) : engine_(engine), impl_(std::make_shared<Impl>(engine.scene())) {
  std::weak_ptr<Impl> weak = impl_;
  engine_.scene().on_remove([weak](ObjectId id) {
    if (auto impl = weak.lock()) impl->release_object(id, nullptr);
  });
}

AnimId Animator::animate(const std::string& object, Prop prop, std::vector<Key> keys, bool loop,
                         std::function<void()> on_end) {
  Log& log = engine_.log();
  const ObjectId id = engine_.scene().find(object);
  if (id == kNoObject) {
    log.missing_object("animate", object);
    return kNoAnim;
  }
  const std::string what = std::string("animate ") + object + "." + prop_name(prop) + ": ";
  if (keys.empty()) {
    log.warning(what + "no keys");
    return kNoAnim;
  }
  double last = 0;
  for (const Key& k : keys) {
    if (!std::isfinite(k.time) || !std::isfinite(k.value) || k.time < 0) {
      log.warning(what + "key times must be finite and not negative, values finite");
      return kNoAnim;
    }
    if (k.time < last) {
      log.warning(what + "key times must not decrease");
      return kNoAnim;
    }
    if (k.easing < kEaseLinear || k.easing > kEaseInOut) {
      log.warning(what + "easing " + std::to_string(k.easing) + " is not 0 to 3");
      return kNoAnim;
    }
    last = k.time;
  }
  if (loop && last <= 0) {
    log.warning(what + "a looping track needs a length above 0");
    return kNoAnim;
  }
  return impl_->start(id, prop, std::move(keys), loop, std::move(on_end));
}

double Animator::frame_length(const std::string& object, const std::string& func) const {
  const Object* o = engine_.scene().get(engine_.scene().find(object));
  if (!o) {
    engine_.log().missing_object("frame length", object);
    return kDefaultFrameLength;
  }
  if (!o->data.is_object() || !o->data.contains("frames")) return kDefaultFrameLength;
  const Json& frames = o->data["frames"];
  if (!frames.is_object() || !frames.contains(func)) return kDefaultFrameLength;
  const Json& len = frames[func];
  if (!len.is_number() || !std::isfinite(len.get<double>()) || len.get<double>() <= 0) {
    engine_.log().warning("frames of " + object + ": length of '" + func + "' is not a positive number: " +
                          len.dump() + "; playing 1 s");
    return kDefaultFrameLength;
  }
  return len.get<double>();
}

AnimId Animator::play_frames(const std::string& object, const std::string& func, bool loop,
                             std::function<void()> on_end) {
  Object* o = engine_.scene().at(object, "play frames");
  if (!o) return kNoAnim;
  if (func.empty()) {
    engine_.log().warning("play frames " + object + ": no frame function named");
    return kNoAnim;
  }
  const double length = frame_length(object, func);
  o->frame_func = func;
  const ObjectId id = engine_.scene().find(object);
  return impl_->start(id, Prop::Frame, {Key{0, 0, kEaseLinear}, Key{length, 1, kEaseLinear}}, loop,
                      std::move(on_end));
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
  const ObjectId id = engine_.scene().find(object);
  if (id == kNoObject) {
    engine_.log().missing_object("busy", object);
    return false;
  }
  for (std::uint32_t s = impl_->head(id); s != kNil; s = impl_->slots[s].next_in_obj)
    if (!impl_->slots[s].loop) return true;
  return false;
}

std::size_t Animator::count() const { return impl_->live; }

void Animator::update(double dt) {
  Impl& im = *impl_;
  const std::uint64_t epoch = im.epoch;
  const std::size_t n = im.order.size();  // animations started by end callbacks wait for the next step
  // While the level is paused, the animations of the level's objects hold where they are.
  const ObjectId held = engine_.display().level_paused() ? im.scene.find(Scene::kLevelLayer) : kNoObject;
  for (std::size_t i = 0; i < n && im.epoch == epoch; ++i) {
    const Impl::Entry e = im.order[i];
    Impl::Anim& a = im.slots[e.slot];
    if (!a.alive || a.gen != e.gen) continue;
    if (held != kNoObject && im.scene.descends_from(a.obj, held)) continue;
    a.t += dt;
    bool done = false;
    if (a.loop) {
      if (a.t >= a.length) a.t = std::fmod(a.t, a.length);
    } else if (a.t >= a.length - kEps) {
      a.t = a.length;
      done = true;
    }
    im.write(a, Impl::value_at(a));
    if (done) {
      std::function<void()> fn = std::move(a.on_end);
      im.release(e.slot);
      if (fn) engine_.guard(fn, "animation end");  // may start, stop or clear animations
    }
  }
  if (im.stale) {
    std::erase_if(im.order, [&im](const Impl::Entry& e) {
      const Impl::Anim& a = im.slots[e.slot];
      return !a.alive || a.gen != e.gen;
    });
    im.stale = false;
  }
}

void Animator::clear() { impl_->reset(); }

}  // namespace engine
