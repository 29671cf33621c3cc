#pragma once
// Facade of the text dialog and the hidden-object win dialog. Each call does nothing (a debug
// line) while its widget's module is not loaded.
#include <string>

#include "game/widgets/interface_facade.hpp"

namespace game {

class DialogFacade : public InterfaceFacade {
 public:
  explicit DialogFacade(Interface& ui);

  static constexpr double kDialogX = 512, kDialogY = 384;
  // The text dialog with the text id centred at (x, y) of the field; the extended parameters
  // have no effect.
  void DialogShow(const std::string& text, double x = kDialogX, double y = kDialogY,
                  const engine::Json& extended = engine::Json());
  void DialogHide(const engine::Json& extended = engine::Json());
  // The win dialog with the picture "spr_<scene>_win" of the scene won, or without one of the
  // room on screen (its name after the first "_"); a room without a scene part shows nothing
  // (logged).
  void DialogHoShow(const std::string& scene = {});
};

}  // namespace game
