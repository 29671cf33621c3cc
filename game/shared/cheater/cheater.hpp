#pragma once
// The developers' cheat panel `cheater` (cheater mode only): the panel object, its room and
// subroom labels, and its parts (lists, console, switches, review marks), each of which
// publishes its own functions on this module's table.
#include <optional>
#include <string>

#include "game/shared/cheater/cheater_console.hpp"
#include "game/shared/cheater/cheater_lists.hpp"
#include "game/shared/cheater/cheater_review.hpp"
#include "game/shared/cheater/cheater_switches.hpp"
#include "game/shared/runtime.hpp"

namespace game {

class Cheater : public GameModule {
 public:
  static constexpr const char* kPath = "assets/shared/cheater/mod_cheater";
  static constexpr const char* kPanel = "cheater";

  explicit Cheater(Runtime& rt);
  void Init() override;
  void Destroy();
  void UpdateRoom(std::optional<std::string> room);
  void StartUpdateSubroom(const std::string& subroom);

  bool autobot_is_start = false;
  // The panel is marking a run of progress events done and running their handlers.
  bool is_progress_executing_now = false;
  bool audio_is_shown = false;  // the sound list is open
  // The hint button was pressed by the bot (cleared by its wait step and by a hint that shows
  // nothing).
  bool autobot_hint_mdown = false;
  // The object the bot drags onto the point of its next click; empty: none.
  std::string autobot_drag_obj;
  const std::string& room_label() const { return room_; }
  const std::string& subroom_label() const { return subroom_; }

  // A part's entry in this module's table.
  void Publish(const std::string& op, Fn fn) { expose(op, std::move(fn)); }
  CheaterLists& lists() { return lists_; }
  CheaterConsole& console() { return console_; }
  CheaterSwitches& switches() { return switches_; }
  CheaterReview& review() { return review_; }

 private:
  CheaterLists lists_{*this};
  CheaterConsole console_{*this};
  CheaterSwitches switches_{*this};
  CheaterReview review_{*this};

  std::string room_;
  std::string subroom_;
};

}  // namespace game
