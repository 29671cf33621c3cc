#pragma once
// Facade of the character and story dialogs. The inventory bar's input goes off at a dialog's
// show, also when the dialog is not loaded, and its hide gives the bar the input it had before
// the first show (unless something switched it on meanwhile). A show the dialog refuses changes
// nothing.
#include <functional>
#include <optional>
#include <string>

#include "game/widgets/interface_facade.hpp"
#include "game/widgets/inventory_input_hold.hpp"

namespace game {

class SpeakerFacade : public InterfaceFacade {
 public:
  explicit SpeakerFacade(Interface& ui);

  // The character dialog's Show with the phrase and the speaker object; the callbacks drive the
  // conversation (they show the next phrase or hide the dialog).
  void DialogCharacterShow(const std::string& speaker, const std::string& text, std::function<void()> on_continue = {},
                           std::function<void()> on_skip = {}, std::optional<double> x = std::nullopt,
                           std::optional<double> y = std::nullopt);
  void DialogCharacterHide();
  // The story dialog's Show: Skip appears skip_delay seconds after the fade-in (0: at once);
  // the show-character flag has no effect.
  void DialogStoryShow(const std::string& speaker, const std::string& text, std::function<void()> on_continue = {},
                       std::function<void()> on_skip = {}, double skip_delay = 0, bool show_character = false);
  void DialogStoryHide();

 private:
  InventoryInputHold character_inventory_input_, story_inventory_input_;
};

}  // namespace game
