#include "engine/timers.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "engine/services.hpp"

namespace engine {

namespace {
constexpr std::uint32_t kNil = 0xffffffffu;
constexpr double kNever = std::numeric_limits<double>::infinity();
}  // namespace

struct Timers::Impl {
  struct Timer {
    ObjectId obj = kNoObject;
    std::uint32_t gen = 1;
    bool alive = false;
    bool playing = false;
    bool listed = false;  // has an entry in `running`, at `entry`
    bool count_up = false;
    std::uint32_t entry = kNil;
    double duration = 0;
    double elapsed = 0;  // while it does not play; a playing timer's time is in its entry
    // Shared so that a callback that replaces or deletes its own timer stays alive while it runs.
    std::shared_ptr<std::function<void()>> on_end;
  };
  // A listed timer as the step walks it: what a step changes and compares is here, so that the
  // walk reads one array. `due` is the time at which a playing countdown ends, never otherwise.
  struct Entry {
    double elapsed;
    double due;
    std::uint32_t slot;
    std::uint32_t gen;
  };

  Impl(Scene& s, Log& l) : scene(s), log(l) {}

  Scene& scene;
  Log& log;
  std::vector<Timer> slots;
  std::vector<std::uint32_t> free;
  std::vector<std::uint32_t> slot_of;  // by ObjectId
  std::vector<Entry> running;          // timers that play (may hold stale entries, never due)
  std::size_t playing_count = 0;
  std::uint64_t epoch = 0;
  // Entries of timers that no longer play: the list is compacted after a step that leaves any
  // (a timer that ends and is started again by its own callback leaves none).
  std::size_t stale = 0;

  std::uint32_t slot_for(ObjectId id) const { return id < slot_of.size() ? slot_of[id] : kNil; }

  // The timer object's state, or null with a warning for a missing object or one of another kind.
  // With `make`, a timer object without state (one a layout created) gets it.
  Timer* lookup(const std::string& name, const char* operation, bool make) {
    return lookup(scene.find(name), name, operation, make);
  }
  Timer* lookup(const ObjectRef& ref, const char* operation, bool make) {
    return lookup(ref.id(scene), ref.name(), operation, make);
  }
  Timer* lookup(ObjectId id, const std::string& name, const char* operation, bool make) {
    const std::uint32_t s = slot_for(id);  // state goes with its object
    return s != kNil ? &slots[s] : make_state(id, name, operation, make);
  }
  Timer* make_state(ObjectId id, const std::string& name, const char* operation, bool make) {
    const Object* o = std::as_const(scene).get(id);  // a read: no change to the scene
    if (!o) {
      log.missing_object(operation, name);
      return nullptr;
    }
    if (o->kind != Kind::Timer) {
      log.warning(std::string(operation) + ": '" + name + "' is not a timer");
      return nullptr;
    }
    if (!make) return nullptr;
    if (free.empty()) {
      free.push_back(static_cast<std::uint32_t>(slots.size()));
      slots.emplace_back();
    }
    const std::uint32_t s = free.back();
    free.pop_back();
    if (id >= slot_of.size()) slot_of.resize(id + 1, kNil);
    slot_of[id] = s;
    Timer& t = slots[s];
    const std::uint32_t gen = t.gen;  // entries of the slot's earlier timer stay stale
    t = Timer{};
    t.gen = gen;
    t.obj = id;
    t.alive = true;
    return &t;
  }

  void release(ObjectId id) {
    const std::uint32_t s = slot_for(id);
    if (s == kNil) return;
    Timer& t = slots[s];
    halt(t);  // the entry of one that does not play is stale already
    t.alive = false;
    t.on_end.reset();
    if (++t.gen == 0) t.gen = 1;
    slot_of[id] = kNil;
    free.push_back(s);
  }

  static double due_of(const Timer& t) { return t.count_up ? kNever : t.duration - Clock::kDrift; }

  void play(Timer& t, std::uint32_t slot) {
    if (!t.playing) ++playing_count;
    if (t.listed && !t.playing) --stale;  // its entry plays again
    t.playing = true;
    t.elapsed = 0;
    if (!t.listed) {
      t.listed = true;
      t.entry = static_cast<std::uint32_t>(running.size());
      running.emplace_back();
    }
    running[t.entry] = {0, due_of(t), slot, t.gen};
  }

  // After a change of the duration or the direction.
  void set_due(const Timer& t) {
    if (t.playing) running[t.entry].due = due_of(t);
  }

  double elapsed_of(const Timer& t) const { return t.playing ? running[t.entry].elapsed : t.elapsed; }

  double time_of(const Timer* t) const {
    if (!t) return 0;
    const double elapsed = elapsed_of(*t);
    return t->count_up ? elapsed : std::max(0.0, t->duration - elapsed);
  }

  void halt(Timer& t) {
    if (!t.playing) return;
    Entry& e = running[t.entry];
    t.elapsed = e.elapsed;
    e.due = kNever;
    t.playing = false;
    --playing_count;
    ++stale;
  }

  [[gnu::noinline]] void compact() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < running.size(); ++i) {
      const Entry e = running[i];
      Timer& t = slots[e.slot];
      const bool current = t.gen == e.gen;
      if (current && t.alive && t.playing) {
        t.entry = static_cast<std::uint32_t>(out);
        running[out++] = e;
      } else if (current) {
        t.listed = false;
        t.entry = kNil;
      }
    }
    running.resize(out);
    stale = 0;
  }

  // The step from entry i on.
  [[gnu::noinline]] void finish_step(Engine& engine, double dt, std::size_t i, bool paused) {
    const std::uint64_t begun = epoch;
    const std::size_t n = running.size();  // timers first started by a callback wait for the next step
    // While the level is paused, the timers of the level's objects hold their time.
    const ObjectId held = paused ? scene.find(Scene::kLevelLayer) : kNoObject;
    const auto holds = [&](const Entry& e) {
      const Timer& t = slots[e.slot];
      return !t.alive || t.gen != e.gen || !t.playing || scene.descends_from(t.obj, held);
    };
    for (;; ++i) {
      // Up to the next that ends (only an end callback changes the list). A stale entry is never
      // due, and its time is no timer's.
      Entry *e = running.data() + i, *const end = running.data() + n;
      if (held == kNoObject) {
        while (e != end && !((e->elapsed += dt) >= e->due)) ++e;
      } else {
        while (e != end && (holds(*e) || !((e->elapsed += dt) >= e->due))) ++e;
      }
      if (e == end) break;
      i = static_cast<std::size_t>(e - running.data());
      Timer& t = slots[e->slot];
      halt(t);
      t.elapsed = t.duration;
      if (std::shared_ptr<std::function<void()>> fn = t.on_end; fn && *fn)
        engine.guard(*fn, "timer end");  // may restart, stop or delete timers, or clear them all
      if (epoch != begun) return;
    }
    if (stale != 0) compact();
  }

  void reset() {
    ++epoch;
    slots.clear();
    free.clear();
    slot_of.clear();
    running.clear();
    playing_count = 0;
    stale = 0;
  }
};

Timers::Timers(Engine& engine)
    : engine_(engine), impl_(std::make_shared<Impl>(engine.scene(), engine.log())) {
  std::weak_ptr<Impl> weak = impl_;
  engine_.scene().on_remove([weak](ObjectId id) {
    if (auto impl = weak.lock()) impl->release(id);
  });
}

bool Timers::create(const std::string& name, const std::string& parent) {
  Scene& scene = engine_.scene();
  if (const Object* o = std::as_const(scene).get(scene.find(name))) {
    if (o->kind == Kind::Timer) return true;
    engine_.log().warning("create timer: '" + name + "' exists and is not a timer");
    return false;
  }
  return scene.create(name, Kind::Timer, parent) != kNoObject;
}

void Timers::set_duration(const std::string& name, double seconds) { set_duration(ObjectRef(name), seconds); }

void Timers::set_duration(const ObjectRef& timer, double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) {  // seconds, finite and not negative
    engine_.log().warning("timer " + timer.name() + ": duration " + std::to_string(seconds) + " is not a time");
    return;
  }
  if (Impl::Timer* t = impl_->lookup(timer, "timer duration", true)) {
    t->duration = seconds;
    impl_->set_due(*t);
  }
}

void Timers::set_on_end(const std::string& name, std::function<void()> fn) {
  if (Impl::Timer* t = impl_->lookup(name, "timer end callback", true))
    t->on_end = fn ? std::make_shared<std::function<void()>>(std::move(fn)) : nullptr;
}

void Timers::set_count_up(const std::string& name, bool on) {
  if (Impl::Timer* t = impl_->lookup(name, "timer count-up", true)) {
    t->count_up = on;
    impl_->set_due(*t);
  }
}

void Timers::start(const std::string& name) { start(ObjectRef(name)); }

void Timers::start(const ObjectRef& timer) {
  if (Impl::Timer* t = impl_->lookup(timer, "timer start", true))
    impl_->play(*t, static_cast<std::uint32_t>(t - impl_->slots.data()));
}

void Timers::stop(const std::string& name) {
  if (Impl::Timer* t = impl_->lookup(name, "timer stop", true)) impl_->halt(*t);
}

bool Timers::playing(const std::string& name) const {
  const Impl::Timer* t = impl_->lookup(name, "timer playing", false);
  return t && t->playing;
}

double Timers::time(const std::string& name) const { return impl_->time_of(impl_->lookup(name, "timer time", false)); }
double Timers::time(const ObjectRef& timer) const { return impl_->time_of(impl_->lookup(timer, "timer time", false)); }

double Timers::duration(const std::string& name) const {
  const Impl::Timer* t = impl_->lookup(name, "timer duration", false);
  return t ? t->duration : 0;
}

bool Timers::count_up(const std::string& name) const {
  const Impl::Timer* t = impl_->lookup(name, "timer count-up", false);
  return t && t->count_up;
}

std::size_t Timers::running() const { return impl_->playing_count; }

void Timers::update(double dt) {
  // Most steps end no timer and hold none: one pass that calls nothing (`>=` negates `<` on numbers).
  Impl& im = *impl_;
  if (engine_.display().level_paused()) return im.finish_step(engine_, dt, 0, true);
  Impl::Entry *e = im.running.data(), *const end = e + im.running.size();
  for (; e != end && !(e->elapsed + dt >= e->due); ++e) e->elapsed += dt;
  if (e != end) return im.finish_step(engine_, dt, static_cast<std::size_t>(e - im.running.data()), false);
  if (im.stale != 0) im.compact();
}

void Timers::clear() { impl_->reset(); }

}  // namespace engine
