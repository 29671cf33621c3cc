#pragma once
// The sound service: kinds mapped to the engine's channels, the ambience set, the music
// playing and the hand-back to a shuffled background music.
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "game/services/service_component.hpp"

namespace game {

class Sound : public ServiceComponent {
 public:
  explicit Sound(CommonImpl& owner);

  // Timers of the sound service, made under the timer container when first needed.
  static constexpr const char* kMusicBackTimer = "tmr_common_music_back";
  static constexpr const char* kHintOffTimer = "tmr_common_hint_snd_time_hint_1";
  static constexpr const char* kHintMovesTimer = "tmr_common_hint_snd_time_hint_2";
  static constexpr const char* kHintMovesSound = "assets/levels/common/audio/aud_game_hint_moves";
  static constexpr const char* kHintOffSound = "assets/levels/common/audio/aud_game_hint_off";
  // Seconds a one-shot music piece plays before the background music returns, and the turn of
  // each background track.
  static constexpr double kOstTime = 150;
  // Configuration value that seeds the background-track shuffle (unset: a seed from the game's random source).
  static constexpr const char* kShuffleSeedKey = "shuffle_seed";

  struct Audio {
    std::map<std::string, int, std::less<>> env;  // ambience path -> 1 playing, 0 paused
    std::string voc;                              // the last voice started
  };
  Audio audio;

  // Kinds: "snd" effect, "env" ambience loop, "mus" music, "vid_mus" a video's music
  // (streamed), "voc" voice. Any other kind does nothing.
  void PlayAudio(const std::string& type, const std::string& sound, int need_loop = 0, bool dont_stop_mus = false,
                 std::optional<double> mus_time = std::nullopt);
  // Stops every ambience but `sound` (2 s fades) and forgets them.
  void StopAllEnv(std::optional<std::string> sound = std::nullopt);
  // Stops the music and (unless kept) the additional music; unless no_timer, cancels the
  // hand-back to the background music.
  void StopAllMus(bool no_timer = false, bool dont_stop_additional = false);
  // Starts the next background track of the shuffled cycle.
  void PlayBackgroundMusic(bool dont_stop_additional = false);
  std::string GetCurrentMusic() { return mus_; }
  void PauseAllEnv();
  void UnPauseAllEnv();
  void AddAvailibleMusic(int track);
  void RemoveAvailibleMusic(int track);
  // Reseeds the background-track shuffle.
  void SetShuffleSeed(unsigned seed) { shuffle_rng_.seed(seed); }
  static std::string BackgroundTrack(int n);
  const std::string& additional_music() const { return additional_mus_; }
  const std::vector<int>& available_tracks() const { return availible_; }

  // Level start: the ambience set, the music and the shuffle anew.
  void SoundInit();

  // The named timer under the timer container (made when missing).
  void EnsureTimer(const std::string& name);

 private:
  void PlayEffect(const std::string& sound);
  void PlayMusic(const std::string& sound, int need_loop, bool dont_stop_mus, std::optional<double> mus_time);
  void PlayVideoMusic(const std::string& sound, bool dont_stop_mus);
  void CancelMusicBack();
  void ShowCheaterLabel(const char* label, const std::string& text);
  // As EnsureTimer, with the timer's object (kNoObject: missing) already found.
  void EnsureTimer(const std::string& name, engine::ObjectId id);
  void EnsureTimer(const engine::ObjectRef& timer);

  std::string mus_;
  std::string additional_mus_;
  std::vector<int> full_ost_;
  std::vector<int> availible_;
  std::mt19937 shuffle_rng_;
  // The service's own timers, found again only when their object is gone or made anew.
  engine::ObjectRef music_back_timer_{kMusicBackTimer};
  engine::ObjectRef hint_off_timer_{kHintOffTimer};
  engine::ObjectRef hint_moves_timer_{kHintMovesTimer};
};

}  // namespace game
