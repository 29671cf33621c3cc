#pragma once
// The game services `common_impl`: the game's own rules beside the core. A thin facade over its
// components (sound, progress flags and item use, input lock, texts, dialog buttons, videos,
// scrolling subrooms, hint effects, hint search, hint button), each with its own state, file
// pair and exposed functions. The facade itself runs the set-up at every level start (the
// `game` hub, cursors, chapter-jump slots, level-start defaults, the porting record), holds the
// hooks the core calls around room switches, subroom openings, game-mode changes and the saving
// of the interface timers, and the game's records in the registry of standard dialogs.
#include <optional>
#include <string>

#include "game/services/achievements.hpp"
#include "game/services/back_button.hpp"
#include "game/services/button_handlers.hpp"
#include "game/services/collectables.hpp"
#include "game/services/custom_gamemode.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/dialog_windows.hpp"
#include "game/services/gates.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/services/hint_button.hpp"
#include "game/services/hint_effects.hpp"
#include "game/services/hint_search.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/minigame_frame.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/sound.hpp"
#include "game/services/subroom_scroll.hpp"
#include "game/services/texts.hpp"
#include "game/services/tutorial_chain.hpp"
#include "game/services/videos.hpp"
#include "game/core/runtime.hpp"

namespace game {

class CommonImpl : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/common/mod_common_impl";

  explicit CommonImpl(Runtime& rt);
  ~CommonImpl() override;
  void Init() override;
  // The loaded game services; throws std::logic_error when they are not loaded.
  static CommonImpl& Of(Runtime& rt);

  Sound& sound() { return sound_; }
  ProgressFlags& flags() { return flags_; }
  InputLock& input_lock() { return input_lock_; }
  Texts& texts() { return texts_; }
  DialogButtons& dialog_buttons() { return dialog_buttons_; }
  Videos& videos() { return videos_; }
  SubroomScroll& scroll() { return scroll_; }
  HintEffects& hint_effects() { return hint_effects_; }
  HintSearch& hint_search() { return hint_search_; }
  HintButton& hint_button() { return hint_button_; }
  Achievements& achievements() { return achievements_; }
  MiniGameFrame& minigame() { return minigame_; }
  DialogWindows& dialog_windows() { return dialog_windows_; }
  ButtonHandlers& buttons() { return buttons_; }
  HiddenObjects& hidden_objects() { return hidden_objects_; }
  Gates& gates() { return gates_; }
  CustomGameMode& custom_gamemode() { return custom_gamemode_; }
  Collectables& collectables() { return collectables_; }
  TutorialChain& tutorial_chain() { return tutorial_chain_; }
  BackButton& back_button() { return back_button_; }
  // Puts a component's function on this module's table.
  void Publish(const std::string& op, Fn fn) { expose(op, std::move(fn)); }

  // --- hooks the core calls ---
  // Every room switch, just before it starts: a character dialog of the room left ends, an open
  // map closes; entering a mini-game hides an open composite-item close-up.
  void GotoRoom(const std::string& room, engine::Json fade, bool dontsave);
  // Every zoom opening: a character dialog under way ends.
  void GotoSubRoom(const std::string& /*subroom*/, engine::Json /*start*/, engine::Json /*end*/) {
    dialog_buttons_.LeaveDialog("");
  }
  void UpdateGameMode(int /*mode*/) {}
  void SaveInterfaceTimers() {}

  // The game's records in the registry of standard dialogs: `custom` and `help` (Open only), the
  // options dialog's slider travel and the message dialog's thanks-for-playing action
  // (common_impl_dialogs.cpp).
  void AddDialogRecords();
  static constexpr double kSliderWidth = 218;

  // 1 while the map is open (the map sets and clears it).
  int is_in_map = 0;
  // True while the player is in a bonus room entered from a chapter, the main menu or the
  // extras room (whatever leads there sets it, the bonus rooms clear it); false at every level
  // start.
  bool go_acievements = false;
  // Full duration of the focus fades of dialog and menu buttons, seconds.
  double animtime = 0.3;

  // Saved-state layer of profile creation and progress resets, and the level-start defaults
  // (common_impl_profile.cpp).
  void ProfileInit();
  void ProgressReset(const std::string& type, std::optional<engine::Json> previous_common = std::nullopt);
  void WriteLevelStartDefaults();
  bool IsSubscribersIncluded() { return true; }

  // Level start: lays out the dialog buttons, the note backing and the video object.
  void PresentationInit();
  static constexpr const char* kPresentationLayout = "assets/levels/common/common_impl_presentation.json";

 private:
  void ApplyPhoneLanguage();
  // Points the hub `cmn` at these components (nothing without a running start).
  void BindHub();

  Sound sound_;
  ProgressFlags flags_;
  InputLock input_lock_;
  Texts texts_;
  DialogButtons dialog_buttons_;
  Videos videos_;
  SubroomScroll scroll_;
  HintEffects hint_effects_;
  HintSearch hint_search_;
  HintButton hint_button_;
  Achievements achievements_;
  MiniGameFrame minigame_;
  DialogWindows dialog_windows_;
  ButtonHandlers buttons_;
  HiddenObjects hidden_objects_;
  Gates gates_;
  CustomGameMode custom_gamemode_;
  Collectables collectables_;
  TutorialChain tutorial_chain_;
  BackButton back_button_;
};

}  // namespace game
