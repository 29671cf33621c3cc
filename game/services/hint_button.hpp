#pragma once
// The hint button: its click, the recharge refusals, the hidden-object scene hints and the
// teleport offer.
#include <optional>
#include <string>

#include "game/services/service_component.hpp"

namespace game {

class HintButton : public ServiceComponent {
 public:
  explicit HintButton(CommonImpl& owner);

  static constexpr const char* kFrameSubroomClose = "obj_int_frame_subroom_button";
  static constexpr const char* kHintRechargingSound = "assets/levels/common/audio/aud_game_recharging";
  static constexpr const char* kHintOffText = "str_hardcore_hint";
  static constexpr const char* kHintNotReadyText = "str_hardcore_notready";

  // A click on the hint button; hint_state: true when the button is charged. Refused with a
  // text and the recharging sound where the game mode has hints off or while it recharges.
  void ButtonHint_Click(const engine::Json& hint_state);
  // A panel of the hidden-object scene on screen has no findable object left: hints the first
  // undone event of the scene module's in-scene actions (its operation
  // "ho_hint_progress_names", answering a list of event names).
  void HoHint_NoObjects();
  // The pair hint of the scene on screen whose pair list (double_hint of `game`) is set.
  void HoDoubleHintShow();

 private:
  // The first event of the quest order that has a hint record and is not done.
  std::optional<std::string> FirstUndoneHinted();
  // Where the quest goes on: the first undone hinted event whose prerequisites are met; failing
  // that the first undone hinted one, unless it is a use (never offered without its item).
  std::optional<std::string> NextOnTheWay();

  bool HintsAllowed();
  void RefuseHint(const char* text);

  void HoSceneHint(const std::string& scene);
  void LocationHint(const std::string& screen);
  // The teleport dialog for the room, once: nothing while it is shown.
  void HintTeleportOffer(const std::string& room, const std::string& event);
  // The test bot waits for no comet.
  void HintBotNothingShown();
};

}  // namespace game
