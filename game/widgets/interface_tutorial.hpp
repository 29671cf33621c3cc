#pragma once
// Facade of the tutorial box and the tooltip popup. Both are looked up at the moment of the
// call; one box at a time: a tutorial asked for while a box is active hides that box and waits
// for it to close.
#include <map>
#include <string>
#include <vector>

#include "game/widgets/interface_facade.hpp"

namespace game {

class TutorialFacade : public InterfaceFacade {
 public:
  explicit TutorialFacade(Interface& ui);

  // The tutorial box shows the text id at (x, y) with arrows [{pos_x, pos_y, ang}] (null: the
  // entry of tutorial_arrows_show for the text, used once), blocking the scene per input_block.
  // While a box is active it is asked to hide and the call repeats every 0.1 s on the box's
  // timer until the box has closed; a later request replaces a waiting one. With force the call
  // never waits and the new box counts as shown at once.
  void TutorialShow(const std::string& text, bool input_block = false, double x = 512, double y = 384,
                    const engine::Json& arrows = engine::Json(), bool force = false);
  // The box's Hide; with force it counts as closed at once.
  void TutorialHide(bool force = false);
  // Arrows by tutorial text id for a TutorialShow without arrows of its own.
  std::map<std::string, engine::Json, std::less<>> tutorial_arrows_show;
  // The box of that text id lets the pointer through its catcher to `object` (the item the
  // tutorial asks the player to drag), at every show of it in this level.
  void TutorialLetThrough(const std::string& text, const std::string& object);

  // Shows the tooltip popup with a text id and up to five parameters.
  void PopupShow(const std::string& text, const std::vector<std::string>& params = {});
  // Hides it, also one still waiting for its delay.
  void PopupHide();

 private:
  std::map<std::string, std::string, std::less<>> openings_;  // by tutorial text id
};

}  // namespace game
