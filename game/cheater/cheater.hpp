#pragma once
// The developers' cheat panel `cheater` (cheater mode only): the panel object, its room and
// subroom labels, its buttons, lists and hot keys, and its parts (lists, console, switches,
// review marks), each of which publishes its own functions on this module's table.
//
// The panel's Init binds the presses of its layout to text calls of the published names
// ("cheater.SkipVideo()"), so a part only has to publish its name; a name that no part has
// published yet is logged and changes nothing.
#include <optional>
#include <string>
#include <vector>

#include "engine/bus.hpp"
#include "engine/keys.hpp"
#include "game/cheater/cheater_bot.hpp"
#include "game/cheater/cheater_console.hpp"
#include "game/cheater/cheater_lists.hpp"
#include "game/cheater/cheater_review.hpp"
#include "game/cheater/cheater_switches.hpp"
#include "game/core/cheat_hooks.hpp"
#include "game/core/runtime.hpp"

namespace game {

class Cheater : public GameModule, public CheatHooks {
 public:
  static constexpr const char* kPath = "assets/shared/cheater/mod_cheater";
  static constexpr const char* kPanel = "cheater";
  static constexpr const char* kBody = "cheater_content";
  static constexpr const char* kMainButton = "spr_cheater_but";
  static constexpr const char* kRoomLabel = "txt_cheater_current_room";
  static constexpr const char* kSubroomLabel = "txt_cheater_current_subroom";
  static constexpr const char* kSubroomTimer = "tmr_cheater_subroom";
  static constexpr const char* kVersionLabel = "txt_cheater_current_version";
  static constexpr const char* kFpsTimer = "tmr_cheater_fps";
  static constexpr const char* kClose = "cheater_close";
  static constexpr const char* kButtons = "cheater_buttons";
  static constexpr const char* kAutobot = "cheater_autobot";
  // Above every layer of the scene root.
  static constexpr double kDepth = 13;
  static constexpr double kSubroomDelay = 0.625;
  // The lists in the order the click catcher closes them.
  static constexpr const char* kLists[] = {"room", "progress", "execute"};

  // Hot keys (virtual-key codes).
  static constexpr int kKeyStep = 81;    // Q
  static constexpr int kKeySkip = 83;    // S
  static constexpr int kKeyPause = 19;
  static constexpr int kKeyF12 = 123;
  static constexpr int kKeyPlusPad = 107, kKeyPlus = 187;
  static constexpr int kKeyMinusPad = 109, kKeyMinus = 189;

  // The buttons' height: h is 10 in `custom` (the start) and 30 in `wide`.
  enum class HeightMode { Custom, Wide };

  explicit Cheater(Runtime& rt);
  void Init() override;
  void Destroy();
  void UpdateRoom(std::optional<std::string> room);
  void StartUpdateSubroom(const std::string& subroom);

  // The main button: the version label, the frame-rate readout on or off, and the list
  // buttons offered in this level.
  void MainButtonDown();
  void MainButtonOver(bool entry);
  // A list button ("progress", "room", "execute"): opens its list (filled afresh) or closes it;
  // the other lists and the sound list close.
  void ListDown(const std::string& list);
  // The click catcher: closes the open list.
  void CloseDown();
  // The height switch.
  void ModeDown();
  // The standard hover of `spr_cheater_<part>_<name>`.
  void ButtonOver(const std::string& part, const std::string& name, bool entry);
  void ArrowOver(bool entry);
  void KeyboardButtonOver(bool entry);
  // The developer-key message and Alt+F1.
  void KeyDown(const engine::Json& payload);
  void ToggleShown();

  bool BotPlays() const override { return autobot_is_start; }
  void SetBotHintDown(bool down) override { autobot_hint_mdown = down; }
  bool ProgressRunning() const override { return is_progress_executing_now; }

  bool autobot_is_start = false;
  // The panel is marking a run of progress events done and running their handlers.
  bool is_progress_executing_now = false;
  bool audio_is_shown = false;  // the sound list is open
  // The hint button was pressed by the bot (cleared by its wait step and by a hint that shows
  // nothing).
  bool autobot_hint_mdown = false;
  // The object the bot drags onto the point of its next click; empty: none.
  std::string autobot_drag_obj;
  // The object the drag ends on instead of the click's point (a pair hint's second place);
  // empty: the click's point.
  std::string autobot_drag_to;
  // The object the last hint's ring lies on: the bot's click there checks that a press reaches it.
  std::string autobot_hint_place;
  // The event that hint stands for (empty: none); a press that runs it counts as reaching the place.
  std::string autobot_hint_event;
  // The reach check of the other places on screen that still hold something, run at the bot's
  // press at that hint's ring (set with the ring).
  std::function<void()> autobot_reach_others;

  const std::string& currentroom() const { return room_; }
  std::string room_label();
  std::string subroom_label();
  bool on_screen() const { return on_screen_; }
  HeightMode height_mode() const { return mode_; }
  // The list shown ("progress", "room", "execute"), none when all are closed.
  const std::optional<std::string>& open_list() const { return open_; }

  // A part's entry in this module's table.
  void Publish(const std::string& op, Fn fn) { expose(op, std::move(fn)); }
  CheaterLists& lists() { return lists_; }
  CheaterConsole& console() { return console_; }
  CheaterSwitches& switches() { return switches_; }
  CheaterReview& review() { return review_; }
  CheaterBot& bot() { return bot_; }

 private:
  // Calls a function of this table by name inside the engine's callback boundary; one that no
  // part has published yet is logged and nothing happens.
  void Run(const std::string& op, const engine::Args& args = {});
  void Bind();
  void LayoutHeights();
  void ReadBotConfig();
  void SetList(const std::string& list, bool open);

  CheaterLists lists_{*this};
  CheaterConsole console_{*this};
  CheaterSwitches switches_{*this};
  CheaterReview review_{*this};
  CheaterBot bot_{*this};

  std::string room_;
  std::string pending_subroom_;
  bool on_screen_ = false;
  HeightMode mode_ = HeightMode::Custom;
  std::optional<std::string> open_;
  std::vector<engine::SubscriptionId> subs_;
};

}  // namespace game
