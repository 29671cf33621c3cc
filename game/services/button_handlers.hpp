#pragma once
// The game services' ends of the interface buttons' clicks (info, reset, skip, map, the
// notification panel), the hooks of the clicks and engine messages the core handles itself,
// and the developer keys, which unlock content and rewrite the saved state for testing.
#include <optional>
#include <string>

#include "engine/value.hpp"
#include "game/services/service_component.hpp"

namespace game {

class ButtonHandlers : public ServiceComponent {
 public:
  explicit ButtonHandlers(CommonImpl& owner);

  static constexpr const char* kSkipNotReady = "skip_not_ready";
  static constexpr const char* kSkipOff = "skp_hardcore";
  static constexpr const char* kSkipConfirmation = "skip_confirmation";

  // Shows the rules text of the puzzle on screen (InfoTextId) in the text dialog.
  void ButtonInfo_Click();
  // "info_" + the open subroom's name, else "complex_<item>" of a fully shown close-up, else the
  // room on screen's name; "_<stage>" appended when the puzzle's win record has a stage.
  std::string InfoTextId();
  // Resets the puzzle on screen (the mini-game frame's precedence).
  void ButtonReset_Click();
  // skip_ready: true when the skip button is charged. Asks for the skip confirmation, or tells
  // why the puzzle cannot be skipped.
  void ButtonSkip_Click(const engine::Json& skip_ready);
  // Skips are allowed in casual and advanced mode, and in custom mode with use_skip on.
  bool SkipAllowed();
  void ButtonMap_Click();
  void PanelNotification_Click(const engine::Json& notification_type);
  // The developer keys by key code (a number or its text); only in cheater mode.
  void CheaterKeyPress(const engine::Json& code);

  // The core does the work of these clicks and messages itself.
  void ButtonGuide_Click() {}
  void ButtonLock_Click() {}
  void ButtonMenu_Click() {}
  void FrameSubroom_Click() {}
  void GotoMainMenu() {}
  void Application_Unpaused() {}
  void Application_Closing() {}

 private:
  // "_<stage>" of win_<name> under the saved progress type; "" without a record or a stage.
  std::string StageSuffix(const std::string& name);
  void ShowText(const char* text);
  // The developer keys' writes.
  void CompleteAchievements();
  void TakeAllBonuses(const char* flags, int total_entry, const char* object_prefix);
  void FindAllCollectables();
  void UnlockReplays(const char* field, const char* const* scenes, std::size_t count);
  void SetBonusContent(bool on);
};

}  // namespace game
