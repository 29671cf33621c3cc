// The sound service of the game services: kinds mapped to the engine's channels, the ambience
// set, the music playing and the hand-back to a shuffled background music.
#include "game/services/sound.hpp"

#include <algorithm>
#include <cmath>

#include "engine/media.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/common_impl.hpp"
#include "game/core/common.hpp"
#include "game/core/common_services.hpp"

namespace game {

namespace {
constexpr const char* kCheaterSfxLabel = "txt_cheater_sfxmus_sfx";
constexpr const char* kCheaterMusLabel = "txt_cheater_sfxmus_mus";
constexpr double kEffectFade = 0.1;
constexpr double kMusicFade = 2;
constexpr double kEnvFade = 2;
constexpr double kHintSoundSpacing = 0.2;
constexpr int kBackgroundTracks = 5;
}  // namespace

Sound::Sound(CommonImpl& owner) : ServiceComponent(owner) {
  expose("PlayAudio", &Sound::PlayAudio);
  expose("StopAllEnv", &Sound::StopAllEnv);
  expose("StopAllMus", &Sound::StopAllMus);
  expose("PlayBackgroundMusic", &Sound::PlayBackgroundMusic);
  expose("GetCurrentMusic", &Sound::GetCurrentMusic);
  expose("PauseAllEnv", &Sound::PauseAllEnv);
  expose("UnPauseAllEnv", &Sound::UnPauseAllEnv);
  expose("AddAvailibleMusic", &Sound::AddAvailibleMusic);
  expose("RemoveAvailibleMusic", &Sound::RemoveAvailibleMusic);
}

// Track 3 gives "assets/levels/common/audio/aud_mus_env_3_mus". AddAvailibleMusic compares this
// path with mus_ to tell whether a track is playing.
std::string Sound::BackgroundTrack(int n) {
  return "assets/levels/common/audio/aud_mus_env_" + std::to_string(n) + "_mus";
}

// Resets the bookkeeping only; no channel is stopped here. It must run before the first
// PlayBackgroundMusic, which draws from the lists filled below.
void Sound::SoundInit() {
  audio = Audio{};
  mus_.clear();
  additional_mus_.clear();
  full_ost_.clear();
  for (int n = 1; n <= kBackgroundTracks; ++n) full_ost_.push_back(n);
  // availible_ holds the tracks still to be drawn in this round, full_ost_ the whole set it is
  // refilled from.
  availible_ = full_ost_;
  const engine::Json seed = eng().config().get(kShuffleSeedKey);
  // A seed must fit the generator's unsigned seed; anything else is refused.
  const double s = seed.is_number() ? seed.get<double>() : -1;
  // Without a numeric seed s is -1 and the random source is used silently; a number out of range
  // is logged first. A fraction is cut off when seeding, so 12.7 seeds as 12.
  if (seed.is_number() && !(s >= 0 && s <= 4294967295.0))
    eng().log().debug("sound: the shuffle seed " + seed.dump() + " is out of range; the random source seeds it");
  if (s >= 0 && s <= 4294967295.0) shuffle_rng_.seed(static_cast<unsigned>(s));
  else shuffle_rng_.seed(random().Seed());
}

void Sound::EnsureTimer(const std::string& name) { EnsureTimer(name, eng().scene().find(name)); }
void Sound::EnsureTimer(const engine::ObjectRef& timer) { EnsureTimer(timer.name(), timer.id(eng().scene())); }

void Sound::EnsureTimer(const std::string& name, engine::ObjectId id) {
  auto& scene = eng().scene();
  engine::ObjectId parent = scene.find(Common::kTimerContainer);
  const bool contained = parent != engine::kNoObject;
  if (!contained) parent = scene.find(engine::Scene::kLevelLayer);
  // A missing timer is created, and one that was detached or sits under another parent is moved
  // back. The level layer stands in when the scene has no timer container.
  if (id == engine::kNoObject) eng().timers().create(name, contained ? Common::kTimerContainer : engine::Scene::kLevelLayer);
  else if (scene.get(id)->parent != parent) scene.attach(id, parent);
}

void Sound::ShowCheaterLabel(const char* label, const std::string& text) {
  if (!eng().dev().cheater() || !eng().scene().exists(label)) return;
  eng().scene().set_prop(label, "text", text);
}

void Sound::PlayAudio(const std::string& type, const std::string& sound, int need_loop, bool dont_stop_mus,
                           std::optional<double> mus_time) {
  // Tested before anything else, so a step bound to a room the player has left neither starts a
  // sound nor stops the music of the new room.
  if (DroppedAway("PlayAudio " + type + " " + sound)) return;
  if (sound.empty()) {
    eng().log().debug("PlayAudio: no sound given for the kind '" + type + "'");
    return;
  }
  auto& s = eng().sound();
  if (type == "snd") {
    PlayEffect(sound);
  } else if (type == "env") {
    if (audio.env.count(sound)) return;  // playing, or paused until UnPauseAllEnv
    s.play(engine::Channel::Ambience, sound, true, 1, kEnvFade);
    // 1 means playing and 0 paused. A paused sound keeps its entry, which is why the test above
    // also ignores a request for it.
    audio.env[sound] = 1;
  } else if (type == "mus") {
    PlayMusic(sound, need_loop, dont_stop_mus, mus_time);
  } else if (type == "vid_mus") {
    PlayVideoMusic(sound, dont_stop_mus);
  } else if (type == "voc") {
    s.play(engine::Channel::Voice, sound, false, 1, 0);
    audio.voc = sound;
  } else {
    eng().log().debug("PlayAudio: unknown sound kind '" + type + "' for " + sound);
  }
}

void Sound::PlayEffect(const std::string& sound) {
  const std::string_view path = sound;
  // Just the two hint sounds are throttled, each by its own timer, so one does not hold back the
  // other. For other sounds the pointer is null and they play at each request.
  const engine::ObjectRef* throttle = path == kHintMovesSound ? &hint_moves_timer_
                                      : path == kHintOffSound ? &hint_off_timer_
                                                              : nullptr;
  if (throttle) {
    auto& timers = eng().timers();
    EnsureTimer(*throttle);
    if (timers.playing(throttle->name())) return;  // the same hint sound played less than 0.2 s ago
    timers.set_duration(*throttle, kHintSoundSpacing);
    // An ended timer has stopped already; it leaves the tree until the sound plays again.
    engine::Engine* E = &eng();
    const char* name = throttle == &hint_moves_timer_ ? kHintMovesTimer : kHintOffTimer;
    timers.set_on_end(throttle->name(), [E, name] { E->scene().detach(name); });
    timers.start(*throttle);
  }
  eng().sound().play(engine::Channel::Effects, sound, false, 1, kEffectFade);
  ShowCheaterLabel(kCheaterSfxLabel, sound);
}

void Sound::CancelMusicBack() {
  auto& timers = eng().timers();
  // Without a timer in the scene there is no hand-back to cancel. Otherwise the end step is
  // cleared as well as the timer stopped, so the old hand-back is not left on it for a later
  // start.
  if (music_back_timer_.id(eng().scene()) == engine::kNoObject) return;
  timers.stop(music_back_timer_.name());
  timers.set_on_end(music_back_timer_.name(), {});
}

void Sound::PlayMusic(const std::string& sound, int need_loop, bool dont_stop_mus, std::optional<double> mus_time) {
  // Has to run before mus_ takes the new path: StopAllMus fades out whatever mus_ names, then
  // clears it and cancels the hand-back.
  if (!dont_stop_mus) StopAllMus();
  else additional_mus_ = mus_;  // plays on under the new piece
  mus_ = sound;
  // 0 plays the piece once and hands back to the background music when the timer ends; 1 loops it
  // with no hand-back. Any other value plays it once, also with no hand-back.
  if (need_loop == 0) {
    double back = kOstTime;
    if (mus_time) {
      // A mus_time of 42 hands back after 42 s; zero, a negative value, infinity or NaN is logged
      // and leaves the default kOstTime.
      if (std::isfinite(*mus_time) && *mus_time > 0) back = *mus_time;
      else eng().log().debug("PlayAudio: music time " + std::to_string(*mus_time) + " is not a time; using 150 s");
    }
    auto& timers = eng().timers();
    EnsureTimer(music_back_timer_);
    timers.set_duration(music_back_timer_, back);
    // The step holds this, so the timer must not fire after the component is gone.
    timers.set_on_end(music_back_timer_.name(), [this] { PlayBackgroundMusic(); });
    timers.start(music_back_timer_);
  } else {
    CancelMusicBack();
  }
  eng().sound().play(engine::Channel::Soundtrack, sound, need_loop == 1, 1, kMusicFade);
  ShowCheaterLabel(kCheaterMusLabel, sound);
}

void Sound::PlayVideoMusic(const std::string& sound, bool dont_stop_mus) {
  // With dont_stop_mus the hand-back timer is left as it is, so a hand-back already pending can
  // still come while the video music plays.
  if (!dont_stop_mus) StopAllMus();  // also cancels the hand-back
  else if (additional_mus_.empty()) additional_mus_ = mus_;
  mus_ = sound;
  PlaySfxTrack(eng(), sound, false, 0);
  ShowCheaterLabel(kCheaterMusLabel, sound);
}

void Sound::StopAllMus(bool no_timer, bool dont_stop_additional) {
  if (DroppedAway("StopAllMus")) return;
  auto& s = eng().sound();
  // mus_ and additional_mus_ are the only record of what plays, so each path is stopped before it
  // is cleared.
  if (!mus_.empty()) s.stop_path(mus_, kMusicFade);
  mus_.clear();
  if (!dont_stop_additional) {
    if (!additional_mus_.empty()) s.stop_path(additional_mus_, kMusicFade);
    additional_mus_.clear();
  }
  ShowCheaterLabel(kCheaterMusLabel, "");
  // no_timer true leaves the hand-back timer running, so background music still follows when it
  // ends; false cancels it.
  if (!no_timer) CancelMusicBack();
}

void Sound::PlayBackgroundMusic(bool dont_stop_additional) {
  if (DroppedAway("PlayBackgroundMusic")) return;
  // This clears the timer's end step, so the timer is set up again only further down.
  StopAllMus(false, dont_stop_additional);
  // Tracks are drawn without putting them back: five tracks give five different pieces before the
  // refill. After a refill the piece that has just ended can be drawn again.
  if (availible_.empty()) availible_ = full_ost_;
  // The list must not be empty here, since size() - 1 would wrap round. The refill sees to that,
  // as SoundInit fills full_ost_ and RemoveAvailibleMusic does not take from it.
  std::uniform_int_distribution<std::size_t> pick(0, availible_.size() - 1);
  const auto at = availible_.begin() + static_cast<std::ptrdiff_t>(pick(shuffle_rng_));
  // Copied before the erase, which makes the iterator invalid.
  const int track = *at;
  availible_.erase(at);

  EnsureTimer(music_back_timer_);
  mus_ = BackgroundTrack(track);
  eng().sound().play(engine::Channel::Soundtrack, mus_, false, 1, kMusicFade);
  ShowCheaterLabel(kCheaterMusLabel, mus_);
  auto& timers = eng().timers();
  timers.set_duration(music_back_timer_, kOstTime);
  // The track does not loop; this step draws the next one when the timer ends and sets the timer
  // again, which keeps the music going.
  timers.set_on_end(music_back_timer_.name(), [this] { PlayBackgroundMusic(); });
  timers.start(music_back_timer_);
}

void Sound::StopAllEnv(std::optional<std::string> sound) {
  if (DroppedAway("StopAllEnv")) return;
  auto& s = eng().sound();
  for (auto it = audio.env.begin(); it != audio.env.end();) {
    // The argument names the one sound to keep, not the one to stop; without it the whole set
    // goes. Paused entries are erased too, so UnPauseAllEnv cannot bring them back.
    if (sound && it->first == *sound) {
      ++it;
      continue;
    }
    s.stop_path(it->first, kEnvFade);
    it = audio.env.erase(it);
  }
}

void Sound::PauseAllEnv() {
  for (auto& [path, state] : audio.env) {
    // Entries already paused are skipped, so a second call does nothing. The entry stays in the
    // map at 0 for UnPauseAllEnv to find.
    if (state != 1) continue;
    eng().sound().stop_path(path, kEnvFade);
    state = 0;
  }
}

void Sound::UnPauseAllEnv() {
  for (auto& [path, state] : audio.env) {
    if (state != 0) continue;
    eng().sound().play(engine::Channel::Ambience, path, true, 1, kEnvFade);
    state = 1;
  }
}

void Sound::AddAvailibleMusic(int track) {
  if (track < 1) {
    eng().log().debug("AddAvailibleMusic: " + std::to_string(track) + " is not a track number");
    return;
  }
  full_ost_.push_back(track);
  // A track that is playing now joins only full_ost_ and waits for the next refill, so it is not
  // drawn again in this round.
  if (mus_ != BackgroundTrack(track)) availible_.push_back(track);
}

void Sound::RemoveAvailibleMusic(int track) {
  // Takes one entry out of the current round only; full_ost_ keeps the track, so it returns with
  // the next refill. A track not in the list changes nothing.
  auto it = std::find(availible_.begin(), availible_.end(), track);
  if (it != availible_.end()) availible_.erase(it);
}

}  // namespace game
