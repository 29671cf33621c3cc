#pragma once
// The extras of the chapters' rooms: the collectable figurines, the morphing objects, each
// room's miniature picture, the buttons of the bonus tutorials, and the step that starts a
// chapter from the menu.
#include <functional>

#include "game/levels/common/service_component.hpp"

namespace game {

class Collectables : public ServiceComponent {
 public:
  explicit Collectables(CommonImpl& owner);

  // Takes figurine n (1 to 12).
  void GetCollectable(int n);
  // True while no record of figurine n is in the saved list.
  bool IsCollectableAvailible(int n);
  // Runs the step that starts a chapter from the menu, at once.
  void MenuMorph(std::function<void()> step);
};

}  // namespace game
