#pragma once
// The game services `common_impl`: the game's own rules beside the core. Its set-up runs at
// every level start (the `game` hub, cursors, chapter-jump slots, level-start defaults, the
// porting record); it holds the sound service and the hooks the core calls around room
// switches, subroom openings, game-mode changes and the saving of the interface timers.
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/shared/runtime.hpp"

namespace game {

class CommonImpl : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/common/mod_common_impl";
  // Timers of the sound service, made under the timer container when first needed.
  static constexpr const char* kMusicBackTimer = "tmr_common_music_back";
  static constexpr const char* kHintOffTimer = "tmr_common_hint_snd_time_hint_1";
  static constexpr const char* kHintMovesTimer = "tmr_common_hint_snd_time_hint_2";
  static constexpr const char* kHintMovesSound = "assets/levels/common/audio/aud_game_hint_moves";
  static constexpr const char* kHintOffSound = "assets/levels/common/audio/aud_game_hint_off";
  // Seconds a one-shot music piece plays before the background music returns, and the turn of
  // each background track.
  static constexpr double kOstTime = 150;
  // Configuration value that seeds the background-track shuffle (unset: a random seed).
  static constexpr const char* kShuffleSeedKey = "shuffle_seed";

  explicit CommonImpl(Runtime& rt);
  void Init() override;

  // --- hooks the core calls ---
  // Every room switch, just before it starts: closes an open map; entering a mini-game hides an
  // open composite-item close-up.
  void GotoRoom(const std::string& room, engine::Json fade, bool dontsave);
  void GotoSubRoom(const std::string& /*subroom*/, engine::Json /*start*/, engine::Json /*end*/) {}
  void UpdateGameMode(int /*mode*/) {}
  void SaveInterfaceTimers() {}

  // The game's records in the registry of standard dialogs: `custom` and `help` (Open only), the
  // options dialog's slider travel and the message dialog's thanks-for-playing action
  // (common_impl_dialogs.cpp).
  void AddDialogRecords();
  void DialogCustomOpen();
  void DialogHelpOpen() {}
  static constexpr double kSliderWidth = 218;

  // 1 while the map is open (the map sets and clears it).
  int is_in_map = 0;
  // Full duration of the focus fades of dialog and menu buttons, seconds.
  double animtime = 0.3;

  // --- sound (sound.cpp) ---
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
  // Saved-state layer of profile creation and progress resets, and the level-start defaults
  // (common_impl_profile.cpp).
  void ProfileInit();
  void ProgressReset(const std::string& type, std::optional<engine::Json> previous_common = std::nullopt);
  void WriteLevelStartDefaults();
  // Run-time achievement record: emptied at every level start and profile creation, never saved.
  engine::Json achiev = engine::Json::object();
  bool IsSubscribersIncluded() { return true; }

  // --- progress flags, item use, composite items, drop guard, input lock, geometry ---

  // --- dialog buttons, black-bar texts, notes, tutorials, videos and cut-scenes ---

  // --- scrolling subrooms and hint effects ---

  // --- hint button and hint place search ---

 private:
  void SoundInit();
  // The named timer under the timer container (made when missing).
  void EnsureTimer(const std::string& name);
  void PlayEffect(const std::string& sound);
  void PlayMusic(const std::string& sound, int need_loop, bool dont_stop_mus, std::optional<double> mus_time);
  void PlayVideoMusic(const std::string& sound, bool dont_stop_mus);
  void CancelMusicBack();
  void ShowCheaterLabel(const char* label, const std::string& text);
  void ApplyPhoneLanguage();

  std::string mus_;
  std::string additional_mus_;
  std::vector<int> full_ost_;
  std::vector<int> availible_;
  std::mt19937 shuffle_rng_;

  // state: progress flags, item use, composite items, drop guard, input lock, geometry

  // state: dialog buttons, black-bar texts, notes, tutorials, videos and cut-scenes

  // state: scrolling subrooms and hint effects

  // state: hint button and hint place search
};

}  // namespace game
