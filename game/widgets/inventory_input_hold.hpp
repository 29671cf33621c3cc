#pragma once
// Holds the inventory bar's input off while a dialog covers the scene (the video, character and
// story dialogs each own one) and gives it back at the dialog's hide.
#include <optional>

namespace game {

class Interface;

class InventoryInputHold {
 public:
  // Takes the bar's input off; the first hold of a run of holds keeps the input from before
  // (a show while the input is held off already must not take "off" for it).
  void Hold(Interface& ui);
  // Gives the bar the kept input back, unless it is on again already; nothing while not held.
  void Release(Interface& ui);

 private:
  std::optional<bool> before_;
};

}  // namespace game
