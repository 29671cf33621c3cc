#pragma once
// Review mode: marks with notes over a frozen level, saved as a screenshot.
#include "game/shared/cheater/cheater_part.hpp"

namespace game {

class CheaterReview : public CheaterPart {
 public:
  explicit CheaterReview(Cheater& panel);
  // Its part of the panel's start-up (state reset, bindings).
  void Init();

  // Review mode is on; the panel's step and skip keys rest meanwhile.
  bool reviewmode_enabled = false;
};

}  // namespace game
