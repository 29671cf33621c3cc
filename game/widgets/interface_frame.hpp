#pragma once
// Facade of the zoom-in frame. Each call does nothing while the frame is not loaded. Key lists:
// alpha and scale [{time, value, easing}], position [{time, x, y, easing}].
#include <optional>

#include "game/widgets/interface_facade.hpp"

namespace game {

class FrameFacade : public InterfaceFacade {
 public:
  explicit FrameFacade(Interface& ui);

  void ShowFrameSubroom(const engine::Json& alpha, const engine::Json& pos, const engine::Json& scale);
  void HideFrameSubroom(const engine::Json& alpha, const engine::Json& pos, const engine::Json& scale);
  // Sizes the frame for the subroom being opened and builds it: a scrolling subroom 512 along
  // its axis (its arrows set by the game services), else its crop rectangle, else its input
  // rectangle, else the given size. The scroll arrows and gates are hidden first in any case.
  void ConstructFrameSubroom(std::optional<double> w, std::optional<double> h, const engine::Json& extended, bool free);
  // The frame's BlockClose: while set, its close button and close field send nothing.
  void BlockSubroomClose(bool flag);
};

}  // namespace game
