#pragma once
// Facade of the help buttons, the strategy guide, the map, the cheat panel and the hover fade
// that every interface button shares. Each call looks its widget's module up at the moment of
// the call and does nothing while it is not loaded.
#include <optional>
#include <string>

#include "game/widgets/interface_facade.hpp"

namespace game {

class ButtonsFacade : public InterfaceFacade {
 public:
  explicit ButtonsFacade(Interface& ui);

  // Show and Hide of the help buttons of the mini-game frame.
  void ButtonHintShow();
  void ButtonHintHide();
  void ButtonSkipShow();
  void ButtonSkipHide();
  void ButtonInfoShow();
  // Also closes the text dialog (a rules text goes with its button), with or without the button.
  void ButtonInfoHide();
  void ButtonResetShow();
  void ButtonResetHide();
  // The recharge of the hint and skip buttons; 0 without the button.
  // Share of the hint recharge still to run (0 to 1).
  double ButtonHintGetTime();
  // Restarts the hint recharge with that share of the full time still to run.
  void ButtonHintReload(double fraction);
  // Skip recharge still to run divided by the full skip time of the last reload.
  double ButtonSkipGetTime();
  // Restarts the skip recharge from fraction times multiplier of the full skip time.
  void ButtonSkipReload(double fraction, std::optional<double> multiplier = std::nullopt);
  // The guide opens on the page; without one on the last page shown, else the contents (-1).
  void StrategyGuideShow(std::optional<int> page = std::nullopt);
  void MapShow();
  void CheaterStep();
  // The cheat panel's room and subroom; nothing outside cheater mode.
  void CheaterUpdateRoom(const std::string& room);
  void CheaterUpdateSubroom(const std::string& subroom);
  // Hover on an interface button: the hand cursor and the focus sprite (given, else
  // `spr_<sender after its first "_">_focus`) fading to 1 in the share of 0.3 s still to go;
  // the leave fades it to 0 the same way with the default cursor.
  static constexpr double MOUSE_OVER_ANIM_TIME = 0.3;
  void ButtonMouseEnterAnim(const std::string& sender, const std::string& anim = "", const std::string& focus = "");
  void ButtonMouseLeaveAnim(const std::string& sender, const std::string& anim = "", const std::string& focus = "");

 private:
  std::optional<engine::Json> CallButton(const char* button, const char* op, const engine::Args& args = {});
  void HoverFade(const std::string& sender, const std::string& focus, bool enter);
};

}  // namespace game
