#pragma once
// Sound and video are models, not output: what plays on each channel, volumes, fades and
// pause; videos with their lengths and frame counts (from their source files or the layout),
// held frames, pause, stop, skip and end; particle effects playing or stopped.
//
// Sound lengths: a sound that does not loop ends after its length and then calls its end
// callback. Lengths are set per path with set_length; otherwise the channel decides: voice
// 3 s, soundtrack 150 s (the turn of a background track), everything else 1 s.
// The streamed track plays on the effects channel: it has the effects volume.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "engine/value.hpp"

namespace engine {

class Engine;
using SoundId = std::uint64_t;

enum class Channel { Effects, Ambience, Soundtrack, Voice, Stream };
// "sfx", "env", "soundtrack", "voice", "stream".
const char* channel_name(Channel c);
std::optional<Channel> channel_from_name(std::string_view name);

struct PlayingSound {
  SoundId id;
  Channel channel;
  std::string path;
  bool loop;
  double volume;    // 0..1, the sound's own volume (fades move it)
  bool paused;
  double started;   // clock time
  double position;  // seconds played
  double length;    // seconds
  bool stopping;    // fading out towards its removal
};

class Sound {
 public:
  explicit Sound(Engine& engine);

  // Starts a sound; a fade-in moves its volume from 0 to `volume`. Answers its id, or 0 (with
  // a warning) for an empty path.
  SoundId play(Channel channel, const std::string& path, bool loop = false, double volume = 1,
               double fade_in = 0);
  // Stops without the end callback; with a fade the sound is removed when the fade ends.
  // A paused sound stops at once. Answers false when no such sound plays (not an error: it
  // may have ended already).
  bool stop(SoundId id, double fade_out = 0);
  // Stops every sound of that path; answers how many.
  int stop_path(const std::string& path, double fade_out = 0);
  void stop_channel(Channel channel, double fade_out = 0);
  void stop_all(double fade_out = 0);
  // A paused sound holds its position and fade.
  bool pause(SoundId id, bool paused);
  // Pauses every sound playing now; resuming resumes only the sounds that this paused.
  void pause_all(bool paused);
  bool is_playing(const std::string& path) const;
  std::optional<PlayingSound> find(SoundId id) const;
  std::vector<PlayingSound> playing(std::optional<Channel> channel = std::nullopt) const;
  double channel_volume(Channel c) const;
  // Clamped to 0..1; a value that is not a number is refused with a warning.
  bool set_channel_volume(Channel c, double v);
  double length(const std::string& path, Channel channel = Channel::Effects) const;
  // Refused with a warning unless seconds is above 0.
  bool set_length(const std::string& path, double seconds);
  // Called (inside the engine's callback boundary) when the sound ends by itself.
  bool on_end(SoundId id, std::function<void()> fn);
  // The sound-device check: false when the machine has no sound device.
  bool device_ok() const { return device_ok_; }
  void set_device_ok(bool ok) { device_ok_ = ok; }

  void update(double dt);
  // Drops every sound without end callbacks; volumes and lengths stay.
  void clear();

 private:
  Engine& engine_;
  bool device_ok_ = true;
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

// Video objects are scene objects of kind Video. Their source file is the object's picture:
// an asset path. Headless there are no real video files; a source names a small JSON
// description that stands in for one:
//   {"video": {"frames": 3600, "fps": 60}}    frames: a whole number above 0, fps above 0
// (by convention the files end in ".video.json"). Its length is frames / fps. A source that
// names no file (or a damaged one, warned) leaves the layout data in charge: "video_length"
// (seconds, default 5 s) and "video_frames" (default: the length times kDefaultFps).
// A damaged file is warned once per run. Frames are numbered from 0 to frame_count - 1.
class Video {
 public:
  static constexpr double kDefaultLength = 5;
  // Frames per second of a video whose frame count is neither in its file nor in its layout.
  static constexpr double kDefaultFps = 30;

  explicit Video(Engine& engine);

  // Plays the video object `name` (full screen or in a scene object) for its length. Playing
  // a video that plays already starts it again without its old end callback; a held frame is
  // let go. False (with the missing-object warning) when the object does not exist.
  bool play(const std::string& name, bool loop = false, std::function<void()> on_end = {});
  bool pause(const std::string& name, bool paused);  // holds the position
  bool stop(const std::string& name);                // no end callback
  bool skip(const std::string& name);                // jumps to the end: the end callback runs
  bool playing(const std::string& name) const;       // paused videos count as playing
  bool paused(const std::string& name) const;
  double position(const std::string& name) const;    // 0 when not playing
  // Seconds: from the source file, else the layout's "video_length", else 5.
  double length(const std::string& name) const;
  // From the source file, else the layout's "video_frames", else the length times kDefaultFps
  // (at least 1).
  int frame_count(const std::string& name) const;
  // Shows that frame without playing: a playing video stops (no end callback). The frame is
  // clamped to 0 .. frame_count - 1 and kept until the video plays again. False with a warning
  // for a missing object or a frame that is not a number.
  bool set_frame(const std::string& name, double frame);
  bool set_frame(const ObjectRef& video, double frame);  // the same for a kept name
  // The frame shown: the held one, else the one the playing video has reached, else 0.
  int frame(const std::string& name) const;
  // Swaps the source file. A missing object, a refused or missing path and a file that is not
  // a video description are warned and keep the old source. A held frame is clamped to the new
  // count; a playing video goes on with the length it started with.
  bool set_source(const std::string& name, const std::string& asset_path);
  // One object, several videos in turn: shows that frame of another source file, as
  // set_source and then set_frame do. A playing video stops without its end callback, so a
  // late end of the video before cannot reach the next one. Nothing changes (false, warned)
  // when the object is missing, the frame is not a number or the source is refused.
  bool set_frame(const std::string& name, double frame, const std::string& asset_path);
  std::vector<std::string> active() const;
  // Sends the subtitle of a playing video on the bus (msg::VideoSubtitle {video, text}).
  void subtitle(const std::string& name, const std::string& text);

  void update(double dt);
  void clear();

 private:
  struct File {
    int frames;
    double fps;
  };
  // The description a source names (kept for the run); null when it names no file or a damaged
  // one (warned).
  const File* file(const std::string& source) const;
  const File* read_file(const std::string& source) const;  // file() past the one found last
  const File* file_of(const std::string& name) const;
  void play_step(double dt);  // the update of a step with videos playing

  Engine& engine_;
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

// Particle effects are objects of kind Particles; this keeps which of them emit. A new effect
// is stopped: it emits nothing until played. Deleting an effect forgets its state; effects that
// survive a restart (under the root or the loading layer) keep it.
class Particles {
 public:
  explicit Particles(Engine& engine);

  // Starts the effect; playing one that plays already changes nothing. False with a warning
  // for a missing object or one that is not a particle effect.
  bool play(const std::string& name);
  // Answers whether it played (not an error when it did not).
  bool stop(const std::string& name);
  bool playing(const std::string& name) const;
  // The playing effects, in the order they were started.
  std::vector<std::string> active() const;

 private:
  Engine& engine_;
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine
