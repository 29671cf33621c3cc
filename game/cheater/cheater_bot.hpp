#pragma once
// The test bot of the cheat panel: it presses the hint button, clicks where the hint lands,
// drags the hinted item there, takes the teleport, answers message dialogs, videos, tutorials
// and mini-games (by skipping them), and stops and quits the application when the game stops
// changing (the same object clicked 100 times in a row, or nothing to answer). Its input is
// synthetic, delivered like a player's.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/value.hpp"
#include "game/cheater/cheater_part.hpp"

namespace game {

class CheaterBot : public CheaterPart {
 public:
  static constexpr const char* kGroup = "cheater_autobot";
  static constexpr const char* kButton = "spr_cheater_autobot";
  static constexpr const char* kSpeedButtons = "obj_cheater_autobor_speed";
  static constexpr const char* kSpeedLabel = "txt_cheater_autobot_speed";
  static constexpr const char* kShotSwitch = "spr_cheater_autobot_scr";
  static constexpr const char* kStepTimer = "tmr_cheater_autobot";
  static constexpr const char* kShotTimer = "tmr_cheater_autobot_scr";
  static constexpr const char* kLayout = "assets/shared/cheater/cheater_bot.json";
  static constexpr const char* kHintButton = "obj_int_button_hint_button";
  static constexpr const char* kSkipButton = "obj_int_button_skip_button";
  static constexpr int kStallLimit = 100;
  static constexpr const char* kStallNotice = "ОСТАНОВКА АВТОБОТА!!! 100 кликов в одной области";
  // Logged when a press at a hint's ring would not reach the hinted object (the sweep's reach check).
  static constexpr const char* kUnreachableNotice = "autobot: unreachable hint point";
  // Key codes the bot presses.
  static constexpr int kKeyHint = 72, kKeySkip = 83, kKeyReview = 123;
  // Seconds before an unanswered hint press is given up (a hint effect lasts at most 3.5 s).
  static constexpr double kHintWatch = 5;

  explicit CheaterBot(Cheater& panel);
  // Stopped, speed 0, screenshots off, counters cleared; lays out the controls.
  void Init();

  // The panel's button: switches the bot on when it is off and off when it is on. Switched on,
  // it first takes the game over from the player (see Resume).
  void AutoBotStart() { Switch(true); }
  // The configured start of an unattended run (`autobot.auto_start_lvl`): the same switch, the
  // bot playing from its first step.
  void AutoBotPlay() { Switch(false); }
  // Adds a number (or a text that reads as one) to the speed; below 0.2 it becomes 0.
  void AutoBotSetSpeed(const engine::Json& num);
  // Switches the screenshot before each click.
  void AutoBotScr();
  // The idle step: answers what stands on screen, then arms the next hint press.
  void AutoBotWait(std::optional<double> time);
  // The bot's click on an object, with the stall count, a pending drag and the screenshot.
  void AutoBotMClick(const std::string& obj_name);

  bool screenshots() const { return scr_; }
  double speed() const { return speed_; }
  int same_clicks() const { return same_clicks_; }
  // Logs the unreachable notice when a press at `target` would not reach `place`: off the
  // field, covered by another object, or nothing there that takes it. A press on another object
  // counts when that object acts for the place (see ActsFor) or `accepted` takes it. Counted in
  // reach_checks. `reached`: a hit test at `target` already reached the place, so none is made.
  void CheckReach(const std::string& place, const std::string& event, engine::Point target, bool reached = false,
                  const std::function<bool(engine::ObjectId)>& accepted = {});
  int reach_checks() const { return reach_checks_; }
  // Presses every exit zone ("grm_") of `room` that takes input at the centre of its input
  // rectangle: the unreachable notice when the press would reach something else (the open bar,
  // an object over the exit) or nothing. Counted in reach_checks. The hint's comet has it run at
  // each of the bot's presses at its ring while `room` is on screen with no close-up, character
  // dialog or note over it. What lies over an exit by design is passed over: the bar text's line
  // (a click takes it away), what acts for the press's own hinted `event` at `hinted`, and the
  // developers' panel (cheater mode only, never on a player's screen).
  void CheckExits(const std::string& room, const std::string& hinted = {}, const std::string& event = {});
  // True when a press on `hit` does what the hint for `event` at `place` asks: it runs the
  // event's own function (a numbered click's with the event's number), or `hit` holds the place
  // and its press runs the place's own handler.
  bool ActsFor(engine::ObjectId hit, engine::ObjectId place, const std::string& event);

  // The game moved on although the bot keeps clicking the same object (a scene whose every hint
  // lands through one ring): the count of repeated clicks starts again.
  void GameChanged() { same_clicks_ = 0; }

 private:
  void Switch(bool take_over);
  void Stop();
  // Before its first step the bot closes what a player would close before playing on, one
  // thing at a time (the hint's text box, the top window, the item close-up, the guide, the map,
  // a bonus room), and lets the bar finish its slide. (Its button takes no input in the menu's
  // level: a game left on the main menu goes on in a new run, as Continue does.)
  void Resume(int steps);
  void ArmStep(double seconds, std::function<void()> then);
  // A hidden-object scene's hint points only at the finds its item panel shows: with every find
  // left to take scrolled off it, a player scrolls the panel towards them, and so does the bot.
  // True when it pressed an arrow of the panel.
  bool ScrollItemPanel();
  void Stall() { ++same_clicks_; }
  void ShowSpeed();
  // True when the press lifted the item: the drag then ends with a release at the target.
  bool DragReplay(engine::Point target);
  // A field point where a press reaches the object itself; none when it is covered everywhere.
  std::optional<engine::Point> UncoveredPoint(engine::ObjectId id);
  // A click at the target, or the release that ends the drag under way there.
  void PressAt(engine::Point target);
  bool TakesInput(const engine::ObjectRef& object);
  bool Active(const engine::ObjectRef& object);
  void SetColour(const std::string& object, double rb);
  void SetInput(const std::string& object, bool on);

  bool scr_ = false;
  double speed_ = 0;
  std::string last_click_obj_;
  int same_clicks_ = 0;
  bool clicked_piece_ = false;
  int reach_checks_ = 0;  // the hinted piece did not lift and was clicked: its place follows
  // The step timer is armed several times a second: its name is built once and its object kept.
  const std::string step_timer_name_ = kStepTimer;
  const std::string panel_name_;
  const engine::ObjectRef step_timer_{kStepTimer};
  // What the idle step looks at, at every step of the bot.
  const engine::ObjectRef teleport_, top_lock_, dialog_window_, dialog_left_, dialog_centre_, video_dialog_, tutorial_,
      skip_widget_;
};

}  // namespace game
