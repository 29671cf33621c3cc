/*
 * Tracks which sounds, videos and particle effects are running; it keeps positions, volumes and
 * frames as numbers and produces no audio or picture itself. Sound and Video advance their lists
 * by dt in update(), which settles the list first and only then runs the end callbacks, since
 * those may start or stop entries. A video either plays or holds one frame, and a call that begins
 * one state ends the other. Videos and particles are tied to scene objects, so both listen for
 * removals in the scene. Sounds that are stopped, rather than ending by themselves, run no
 * callback.
 */
#include "engine/media.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

#include "engine/engine.hpp"
#include "engine/layout.hpp"

namespace engine {

namespace {
constexpr const char* kChannelNames[] = {"sfx", "env", "soundtrack", "voice", "stream"};

// The streamed track shares the effects channel's volume.
std::size_t volume_slot(Channel c) { return c == Channel::Stream ? 0 : static_cast<std::size_t>(c); }

double default_length(Channel c) {
  switch (c) {
    case Channel::Voice: return 3;
    case Channel::Soundtrack: return 150;
    default: return 1;
  }
}

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
// A looping position that reached its end, turned as fmod turns it (below two lengths p - length
// is exact, so the same number) and 0 within the drift of the start.
double turned(double p, double length) {
  // With a length of 2, 2.5 turns to 0.5 by subtraction, while 5 is past two lengths and turns to
  // 1 through fmod.
  p = p < length ? p : p < 2 * length ? p - length : std::fmod(p, length);
  return p < Clock::kDrift ? 0 : p;
}
double non_negative(double v) { return std::isfinite(v) && v > 0 ? v : 0; }
}  // namespace

const char* channel_name(Channel c) { return kChannelNames[static_cast<int>(c)]; }

std::optional<Channel> channel_from_name(std::string_view name) {
  for (int i = 0; i < 5; ++i)
    if (name == kChannelNames[i]) return static_cast<Channel>(i);
  return std::nullopt;
}

// --- sound ------------------------------------------------------------------------------------

struct Sound::Impl {
  struct Entry {
    SoundId id = 0;
    Channel channel = Channel::Effects;
    std::string path;
    bool loop = false;
    double volume = 1;
    double length = 1;
    double end = 1 - Clock::kDrift;  // a step that reaches it wraps or ends the sound
    double position = 0;
    double started = 0;
    bool paused = false;
    // Set only by pause_all(), so that releasing all leaves alone the sounds that were paused one
    // by one.
    bool paused_by_all = false;
    // Fade: the volume moves linearly from fade_from to fade_to over fade_time.
    bool fading = false;
    double fade_from = 0, fade_to = 0, fade_time = 0, fade_pos = 0;
    bool stopping = false;  // removed when the fade ends
    bool done = false;
    bool ended = false;  // ended by itself: the end callback runs
    std::function<void()> on_end;
  };

  // The pointer leads into the vector: a push_back or purge() can invalidate it, so use it before
  // either.
  Entry* get(SoundId id) {
    for (auto& e : list)
      if (e.id == id && !e.done) return &e;
    return nullptr;
  }

  // Starts from the volume of this moment, so a fade begun during another one goes on without a
  // jump.
  static void fade(Entry& e, double to, double time) {
    e.fading = true;
    e.fade_from = e.volume;
    e.fade_to = to;
    e.fade_time = time;
    e.fade_pos = 0;
  }

  // Only marks the entry; the caller runs purge(). A paused sound is done at once, because
  // update() skips paused sounds and its fade would stand still. The result is always true, which
  // stop_where() adds up as its count.
  static bool stop(Entry& e, double fade_out) {
    fade_out = non_negative(fade_out);
    if (fade_out == 0 || e.paused) {
      e.done = true;
      return true;
    }
    e.stopping = true;
    fade(e, 0, fade_out);
    return true;
  }

  static PlayingSound snapshot(const Entry& e) {
    return {e.id, e.channel, e.path, e.loop, e.volume, e.paused, e.started, e.position, e.length, e.stopping};
  }

  // The rest of a step that turned or ended sounds, out of the step's way (it keeps few registers).
  [[gnu::noinline]] void settle(Engine& engine, bool any_turned, bool any_ended) {
    if (any_turned)
      for (auto& e : list)
        if (e.loop && e.position >= e.end) e.position = turned(e.position, e.length);
    std::vector<std::function<void()>> due;  // run once the list is settled: they may start or stop sounds
    if (any_ended)
      for (auto& e : list)
        if (e.ended) due.push_back(std::move(e.on_end));
    // Ended sounds leave the list before the callbacks run, so one that calls is_playing() no
    // longer finds them, and one that calls play() grows a list that no loop is walking.
    purge();
    for (auto& fn : due) engine.guard(fn, "sound end");
  }

  void purge() {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return e.done; }), list.end());
  }
  // Stops every sound that `which` picks; answers how many.
  template <typename Which>
  int stop_where(const Which& which, double fade_out) {
    // A sound already fading out is picked again and counted: its fade restarts over the new time,
    // or it ends at once if that time is 0.
    int n = 0;
    for (auto& e : list)
      if (!e.done && which(e)) n += stop(e, fade_out);
    purge();
    return n;
  }

  std::vector<Entry> list;
  // Starts at 1, because play() answers 0 for a refused sound.
  SoundId next = 1;
  std::map<std::string, double, std::less<>> lengths;
  // Four slots serve five channels, as volume_slot() sends the stream to slot 0.
  std::array<double, 4> volumes{1, 1, 1, 1};
};

Sound::Sound(Engine& engine) : engine_(engine), impl_(std::make_shared<Impl>()) {}

SoundId Sound::play(Channel channel, const std::string& path, bool loop, double volume, double fade_in) {
  if (path.empty()) {
    engine_.log().warning("sound: play without a path");
    return 0;
  }
  if (!std::isfinite(volume)) volume = 1;
  Impl::Entry e;
  e.id = impl_->next++;
  e.channel = channel;
  e.path = path;
  e.loop = loop;
  e.volume = clamp01(volume);
  // Read once here: a later set_length() changes only sounds started after it.
  e.length = length(path, channel);
  e.end = e.length - Clock::kDrift;
  e.started = engine_.clock().now();
  if (fade_in = non_negative(fade_in); fade_in > 0) {  // from silence to its volume
    // fade() takes its target from the volume, then both the start and the current volume drop to
    // 0. At volume 0.8 over 2 s, the sound is at 0.4 after 1 s.
    Impl::fade(e, e.volume, fade_in);
    e.fade_from = e.volume = 0;
  }
  impl_->list.push_back(std::move(e));
  return impl_->list.back().id;
}

bool Sound::stop(SoundId id, double fade_out) {
  Impl::Entry* e = impl_->get(id);
  if (!e) return false;
  Impl::stop(*e, fade_out);
  impl_->purge();
  return true;
}

int Sound::stop_path(const std::string& path, double fade_out) {
  return impl_->stop_where([&](const Impl::Entry& e) { return e.path == path; }, fade_out);
}
void Sound::stop_channel(Channel channel, double fade_out) {
  impl_->stop_where([channel](const Impl::Entry& e) { return e.channel == channel; }, fade_out);
}
void Sound::stop_all(double fade_out) {
  impl_->stop_where([](const Impl::Entry&) { return true; }, fade_out);
}

bool Sound::pause(SoundId id, bool paused) {
  Impl::Entry* e = impl_->get(id);
  if (!e) return false;
  e->paused = paused;
  // Pausing by hand takes the sound out of pause_all()'s care: pause_all(false) will not resume
  // it.
  e->paused_by_all = false;
  return true;
}

void Sound::pause_all(bool paused) {
  // Pausing touches only running sounds and marks them; releasing touches only marked ones.
  for (auto& e : impl_->list)
    if (paused ? !e.paused : e.paused_by_all) e.paused = e.paused_by_all = paused;
}

bool Sound::is_playing(const std::string& path) const {
  return std::any_of(impl_->list.begin(), impl_->list.end(), [&](const Impl::Entry& e) { return !e.done && e.path == path; });
}

std::optional<PlayingSound> Sound::find(SoundId id) const {
  const Impl::Entry* e = impl_->get(id);
  if (!e) return std::nullopt;
  return Impl::snapshot(*e);
}

std::vector<PlayingSound> Sound::playing(std::optional<Channel> channel) const {
  std::vector<PlayingSound> out;
  for (const auto& e : impl_->list)
    if (!e.done && (!channel || e.channel == *channel)) out.push_back(Impl::snapshot(e));
  return out;
}

double Sound::channel_volume(Channel c) const { return impl_->volumes[volume_slot(c)]; }

bool Sound::set_channel_volume(Channel c, double v) {
  if (!std::isfinite(v)) {
    engine_.log().warning(std::string("sound: refused a volume that is not a number for ") + channel_name(c));
    return false;
  }
  impl_->volumes[volume_slot(c)] = clamp01(v);
  return true;
}

double Sound::length(const std::string& path, Channel channel) const {
  auto it = impl_->lengths.find(path);
  return it != impl_->lengths.end() ? it->second : default_length(channel);
}

bool Sound::set_length(const std::string& path, double seconds) {
  if (path.empty() || !std::isfinite(seconds) || seconds <= 0) {
    engine_.log().warning("sound: refused the length " + std::to_string(seconds) + " for '" + path + "'");
    return false;
  }
  impl_->lengths[path] = seconds;
  return true;
}

// The function runs only when the sound reaches its end by itself: not on stop(), clear() or a
// fade-out, and so never for a looping sound. A second call replaces the first function.
bool Sound::on_end(SoundId id, std::function<void()> fn) {
  Impl::Entry* e = impl_->get(id);
  if (!e) return false;
  e->on_end = std::move(fn);
  return true;
}

void Sound::update(double dt) {
  auto& list = impl_->list;
  if (list.empty()) return;
  bool any_turned = false, any_done = false, any_ended = false;
  for (auto& e : list) {
    if (e.paused) continue;  // sounds that are done are gone between steps
    if (e.fading) {
      e.fade_pos += dt;
      // Snaps to 1 within the drift, so that rounding in the sum of steps cannot leave a fade one
      // step short. From 0.8 to 0 over 2 s, 0.5 s gives t = 0.25 and a volume of 0.6.
      const double t = e.fade_pos >= e.fade_time - Clock::kDrift ? 1 : e.fade_pos / e.fade_time;
      e.volume = e.fade_from + (e.fade_to - e.fade_from) * t;
      if (t >= 1) {
        e.fading = false;
        if (e.stopping) {
          // Removed by its fade: the position no longer moves and no callback is due.
          e.done = any_done = true;
          continue;
        }
      }
    }
    e.position += dt;
    if (!(e.position >= e.end)) continue;  // most steps: on with the next sound
    if (e.loop) {
      any_turned = true;
    } else {
      e.position = e.length;
      e.done = any_done = true;
      // A sound that runs out during its fade-out counts as stopped, so its callback is dropped.
      if (!e.stopping && e.on_end) e.ended = any_ended = true;
    }
  }
  if (any_turned || any_done) impl_->settle(engine_, any_turned, any_ended);
}

void Sound::clear() { impl_->list.clear(); }

// --- video ------------------------------------------------------------------------------------

struct Video::Impl {
  struct Entry {
    std::string name;
    ObjectId object;
    // Fixed at play(), so a new source set during play changes the frame count but not the running
    // time.
    double length;
    double position = 0;
    bool loop;
    bool paused = false;
    std::function<void()> on_end;
  };

  Entry* get(std::string_view name) {
    for (auto& e : list)
      if (e.name == name) return &e;
    return nullptr;
  }
  void erase(std::string_view name) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Entry& e) { return e.name == name; }), list.end());
  }

  std::vector<Entry> list;
  std::vector<int> held;  // by ObjectId: the frame shown without playing, or -1
  int* held_at(ObjectId id) { return id < held.size() && held[id] >= 0 ? &held[id] : nullptr; }
  // Descriptions read so far, by source (none for a damaged file, warned once per run). Entries
  // are never changed or erased, so the one found last stays valid: a video re-framed every few
  // steps asks for the same source again.
  std::unordered_map<std::string, std::optional<File>, NameHash, std::equal_to<>> files;
  // Points into files: unordered_map keeps its elements in place when it grows.
  const std::pair<const std::string, std::optional<File>>* last_file = nullptr;
};

Video::Video(Engine& engine) : engine_(engine), impl_(std::make_shared<Impl>()) {
  // A video whose object is deleted stops with it, without its end callback.
  std::weak_ptr<Impl> weak = impl_;
  // The callback holds the state weakly: it does not prolong its life, and does nothing once the
  // state is gone.
  engine_.scene().on_remove([weak](ObjectId id) {
    if (auto impl = weak.lock()) {
      auto& l = impl->list;
      l.erase(std::remove_if(l.begin(), l.end(), [id](const Impl::Entry& e) { return e.object == id; }), l.end());
      // Otherwise an object given this id later would show the old frame.
      if (id < impl->held.size()) impl->held[id] = -1;
    }
  });
}

// Null for an empty, missing or damaged source. A pointer stays valid as long as the files map
// does, since its entries are not erased.
const Video::File* Video::file(const std::string& source) const {
  if (source.empty()) return nullptr;
  if (const auto* last = impl_->last_file; last && last->first == source) return last->second ? &*last->second : nullptr;
  return read_file(source);
}

[[gnu::noinline]] const Video::File* Video::read_file(const std::string& source) const {
  if (auto it = impl_->files.find(source); it != impl_->files.end()) {
    impl_->last_file = &*it;
    return it->second ? &*it->second : nullptr;
  }
  auto& layouts = engine_.layouts();
  // A missing file is not remembered, so one that appears later is found by the next call; a
  // damaged one is stored below as nullopt and not read again.
  if (!layouts.asset_exists(source)) return nullptr;
  const auto doc = layouts.read_json(source, "video file");  // a damaged one is warned there
  const Json* v = doc && doc->is_object() && doc->contains("video") ? &(*doc)["video"] : nullptr;
  const Json frames = v && v->is_object() ? v->value("frames", Json()) : Json();
  const Json fps = v && v->is_object() ? v->value("fps", Json()) : Json();
  const auto count = to_int(frames, 1, std::numeric_limits<int>::max());
  if (!count || !fps.is_number() || !(fps.get<double>() > 0) || !std::isfinite(fps.get<double>())) {
    if (doc) engine_.log().warning("video file '" + source + "' is not {\"video\": {\"frames\": whole number above 0, \"fps\": above 0}}");
    impl_->files.emplace(source, std::nullopt);
    return nullptr;
  }
  return &*impl_->files.emplace(source, File{*count, fps.get<double>()}).first->second;
}

const Video::File* Video::file_of(const std::string& name) const {
  const Object* o = std::as_const(engine_.scene()).get(engine_.scene().find(name));
  return o ? file(o->picture) : nullptr;
}

// Asks the source file first, then the object's video_frames, then the length at kDefaultFps, with
// 1 as the least, so that callers can subtract 1 for the last frame.
int Video::frame_count(const std::string& name) const {
  if (const File* f = file_of(name)) return f->frames;
  const Object* o = std::as_const(engine_.scene()).get(engine_.scene().find(name));
  if (o && o->data.is_object() && o->data.contains("video_frames")) {
    const Json& v = o->data["video_frames"];
    // A fraction is cut, 24.9 counting as 24, and the limit keeps the cast to int in range.
    if (v.is_number() && v.get<double>() >= 1 && std::isfinite(v.get<double>()))
      return static_cast<int>(std::min<double>(std::floor(v.get<double>()), std::numeric_limits<int>::max()));
    engine_.log().warning("video '" + name + "': video_frames is not a number of frames; counting by the length");
  }
  return std::max(1, static_cast<int>(std::lround(length(name) * kDefaultFps)));
}

bool Video::set_frame(const std::string& name, double frame) { return set_frame(ObjectRef(name), frame); }

// Holds the video on a frame. With a file of 48 frames, 3.9 shows 3, 50 shows 47 and -2 shows 0.
bool Video::set_frame(const ObjectRef& video, double frame) {
  const ObjectId id = video.id(engine_.scene());
  const std::string& name = video.name();
  if (id == kNoObject) {
    engine_.log().missing_object("set video frame", name);
    return false;
  }
  if (!std::isfinite(frame)) {
    engine_.log().warning("video '" + name + "': the frame " + std::to_string(frame) + " is not a number");
    return false;
  }
  // A held video no longer plays, and it leaves the list without its end callback.
  if (!impl_->list.empty()) impl_->erase(name);
  // The source file's count when there is one, without looking the object up again.
  const Object* o = std::as_const(engine_.scene()).get(id);
  const File* f = o ? file(o->picture) : nullptr;
  const int last = (f ? f->frames : frame_count(name)) - 1;
  if (id >= impl_->held.size()) impl_->held.resize(id + 1, -1);
  // Not below 0, not past the last frame, and else its whole part (the cast truncates a number above 0).
  impl_->held[id] = frame < 0 ? 0 : static_cast<int>(std::min(frame, static_cast<double>(last)));
  return true;
}

int Video::frame(const std::string& name) const {
  const ObjectId id = engine_.scene().find(name);
  if (id == kNoObject) return 0;
  // A held frame wins; otherwise the position decides: 0.5 s into 2 s with 48 frames is frame 12.
  // Without either the answer is 0.
  if (const int* h = impl_->held_at(id)) return *h;
  const Impl::Entry* e = impl_->get(name);
  if (!e || !(e->length > 0)) return 0;
  const int count = frame_count(name);
  // The drift lifts a position that rounding left just under a frame's start; the clamp keeps the
  // result a valid index.
  return std::clamp(static_cast<int>(std::floor(e->position / e->length * count + Clock::kDrift)), 0, count - 1);
}

bool Video::set_source(const std::string& name, const std::string& asset_path) {
  Object* o = engine_.scene().at(name, "set video source");
  if (!o) return false;
  const auto refuse = [&](const std::string& why) {
    engine_.log().warning("video '" + name + "': " + why + "; keeping '" + o->picture + "'");
    return false;
  };
  auto& layouts = engine_.layouts();
  // All tests come before the picture changes, so a refused source leaves the object as it was.
  // Each reason has its own warning.
  if (asset_path.empty() || layouts.resolve(asset_path).empty()) return refuse("refused the source '" + asset_path + "'");
  if (!layouts.asset_exists(asset_path)) return refuse("the source '" + asset_path + "' is missing");
  if (!file(asset_path)) return refuse("the source '" + asset_path + "' is not a video");
  o->picture = asset_path;
  const ObjectId id = engine_.scene().find(name);
  // A held frame must exist in the new source: frame 90 becomes 47 if that has 48 frames.
  if (int* h = impl_->held_at(id)) *h = std::min(*h, frame_count(name) - 1);
  return true;
}

bool Video::set_frame(const std::string& name, double frame, const std::string& asset_path) {
  if (engine_.scene().find_or_warn(name, "set video frame") == kNoObject) return false;
  // Tested here although set_frame() tests it too: by then the source would already be replaced.
  if (!std::isfinite(frame)) {
    engine_.log().warning("video '" + name + "': the frame " + std::to_string(frame) + " is not a number");
    return false;
  }
  return set_source(name, asset_path) && set_frame(name, frame);
}

double Video::length(const std::string& name) const {
  // 48 frames at 24 fps last 2 s. Without a usable file, video_length in the object's data counts,
  // then kDefaultLength.
  if (const File* f = file_of(name)) return f->frames / f->fps;
  const Object* o = std::as_const(engine_.scene()).get(engine_.scene().find(name));
  if (!o || !o->data.is_object() || !o->data.contains("video_length")) return kDefaultLength;
  const Json& v = o->data["video_length"];
  if (!v.is_number() || !(v.get<double>() > 0)) {
    engine_.log().warning("video '" + name + "': video_length is not a positive number; using " +
                          std::to_string(static_cast<int>(kDefaultLength)) + " s");
    return kDefaultLength;
  }
  return v.get<double>();
}

bool Video::play(const std::string& name, bool loop, std::function<void()> on_end) {
  const ObjectId id = engine_.scene().find_or_warn(name, "play video");
  if (id == kNoObject) return false;
  const double len = length(name);
  // Playing ends a held frame, which frame() would otherwise prefer to the position.
  if (id < impl_->held.size()) impl_->held[id] = -1;
  Impl::Entry entry{name, id, len, 0, loop, false, std::move(on_end)};
  // Playing again under the same name restarts from 0, clears the pause and drops the earlier end
  // callback without running it.
  if (Impl::Entry* e = impl_->get(name)) *e = std::move(entry);
  else impl_->list.push_back(std::move(entry));
  return true;
}

bool Video::pause(const std::string& name, bool paused) {
  Impl::Entry* e = impl_->get(name);
  if (!e) return false;
  e->paused = paused;
  return true;
}

bool Video::stop(const std::string& name) {
  if (!impl_->get(name)) return false;
  impl_->erase(name);
  return true;
}

bool Video::skip(const std::string& name) {
  Impl::Entry* e = impl_->get(name);
  if (!e) return false;
  // Taken out before erase() destroys the entry, and run after it, so that the callback can play
  // the same name again and have that entry stay.
  std::function<void()> fn = std::move(e->on_end);
  impl_->erase(name);
  if (fn) engine_.guard(fn, "video end");
  return true;
}

bool Video::playing(const std::string& name) const { return impl_->get(name) != nullptr; }

bool Video::paused(const std::string& name) const {
  const Impl::Entry* e = impl_->get(name);
  return e && e->paused;
}

double Video::position(const std::string& name) const {
  const Impl::Entry* e = impl_->get(name);
  return e ? e->position : 0;
}

std::vector<std::string> Video::active() const {
  std::vector<std::string> out;
  for (const auto& e : impl_->list) out.push_back(e.name);
  return out;
}

void Video::subtitle(const std::string& name, const std::string& text) {
  if (!playing(name)) {
    engine_.log().warning("video subtitle for '" + name + "', which is not playing");
    return;
  }
  const Json payload{{"video", name}, {"text", text}};
  engine_.guard([&] { engine_.bus().send(msg::VideoSubtitle, payload); }, "video subtitle");
}

void Video::update(double dt) {
  if (!impl_->list.empty()) play_step(dt);  // most steps play no video: they pay only the test
}

[[gnu::noinline]] void Video::play_step(double dt) {
  auto& list = impl_->list;
  bool any_ended = false;
  for (auto& e : list) {
    if (e.paused) continue;
    e.position += dt;
    // A step that ends within the drift of the length counts as reaching it.
    if (e.position < e.length - Clock::kDrift) continue;
    if (e.loop) {
      e.position = turned(e.position, e.length);
    } else {
      // Set to exactly the length: the two passes below recognise ended videos by it.
      e.position = e.length;
      any_ended = true;
    }
  }
  if (!any_ended) return;
  std::vector<std::function<void()>> due;
  for (auto& e : list)
    if (!e.loop && e.position >= e.length) due.push_back(std::move(e.on_end));
  std::erase_if(list, [](const Impl::Entry& e) { return !e.loop && e.position >= e.length; });
  for (auto& fn : due)
    if (fn) engine_.guard(fn, "video end");
}

// The descriptions in files stay, so a damaged file is not warned about again.
void Video::clear() { impl_->list.clear(); impl_->held.clear(); }

struct Particles::Impl {
  std::vector<std::pair<ObjectId, std::string>> list;  // few at a time: searched linearly
  auto at(std::string_view name) {
    return std::find_if(list.begin(), list.end(), [name](const auto& e) { return e.second == name; });
  }
};

Particles::Particles(Engine& engine) : engine_(engine), impl_(std::make_shared<Impl>()) {
  std::weak_ptr<Impl> weak = impl_;
  engine_.scene().on_remove([weak](ObjectId id) {
    if (auto impl = weak.lock()) std::erase_if(impl->list, [id](const auto& e) { return e.first == id; });
  });
}

bool Particles::play(const std::string& name) {
  const ObjectId id = engine_.scene().find_or_warn(name, "play particles");
  if (id == kNoObject) return false;
  if (engine_.scene().get(id)->kind != Kind::Particles) {
    engine_.log().warning("play particles: '" + name + "' is not a particle effect");
    return false;
  }
  // Playing an effect that already plays succeeds without a second entry. It stays listed until
  // stop() or the removal of its object.
  if (impl_->at(name) == impl_->list.end()) impl_->list.emplace_back(id, name);
  return true;
}

bool Particles::stop(const std::string& name) {
  auto it = impl_->at(name);
  if (it == impl_->list.end()) return false;
  impl_->list.erase(it);
  return true;
}

bool Particles::playing(const std::string& name) const { return impl_->at(name) != impl_->list.end(); }

std::vector<std::string> Particles::active() const {
  std::vector<std::string> out;
  for (const auto& e : impl_->list) out.push_back(e.second);
  return out;
}

}  // namespace engine
