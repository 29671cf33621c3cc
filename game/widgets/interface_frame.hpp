#pragma once
// Facade of the zoom-in frame. Each call does nothing while the frame is not loaded. Key lists:
// alpha and scale [{time, value, easing}], position [{time, x, y, easing}].
#include <optional>
#include <vector>

#include "engine/animation.hpp"
#include "game/widgets/interface_facade.hpp"

namespace game {

// A zoom's tracks as the animator takes them; a missing one cannot run (as a key list that is not
// one). Position keys x[i] and y[i] share their time and easing.
struct ZoomTracks {
  std::optional<std::vector<engine::Key>> x, y, scale, alpha;
};

class FrameFacade : public InterfaceFacade {
 public:
  explicit FrameFacade(Interface& ui);

  void ShowFrameSubroom(const engine::Json& alpha, const engine::Json& pos, const engine::Json& scale);
  void HideFrameSubroom(const engine::Json& alpha, const engine::Json& pos, const engine::Json& scale);
  // The same with the tracks made: handed to the frame widget as they are, or as key lists to a
  // frame module of another kind.
  void ShowFrameTracks(const ZoomTracks& tracks);
  void HideFrameTracks(const ZoomTracks& tracks);
  // Sizes the frame for the subroom being opened and builds it: a scrolling subroom 512 along
  // its axis (its arrows set by the game services), else its crop rectangle, else its input
  // rectangle, else the given size. The scroll arrows and gates are hidden first in any case.
  void ConstructFrameSubroom(std::optional<double> w, std::optional<double> h, const engine::Json& extended, bool free);
  // The frame's BlockClose: while set, its close button and close field send nothing.
  void BlockSubroomClose(bool flag);
};

}  // namespace game
