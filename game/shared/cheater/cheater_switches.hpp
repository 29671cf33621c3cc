#pragma once
// The skip-video, sound and height-mode switches, the frame-rate readout and the sound list.
#include "game/shared/cheater/cheater_part.hpp"

namespace game {

class CheaterSwitches : public CheaterPart {
 public:
  explicit CheaterSwitches(Cheater& panel);
  // Its part of the panel's start-up (state reset, bindings).
  void Init();
};

}  // namespace game
