// Each dialog is looked up at the moment of the call; without it only the inventory bar's input
// is switched (a debug line).
#include "game/widgets/interface_speakers.hpp"

#include "game/widgets/interface.hpp"

#include "game/widgets/int_dialog_character.hpp"
#include "game/widgets/int_dialog_story.hpp"
#include "game/widgets/widget_ids.hpp"

namespace game {

namespace {
// The dialog's Show when it is loaded; then the bar's input goes off, unless the dialog refused.
template <class Dialog, class Id, class... A>
void ShowOn(Interface& ui, Id id, InventoryInputHold& hold, const char* op, const char* kind, const std::string& text,
            A&&... rest) {
  // A missing dialog does not return early: the hold below is still taken, and the matching hide
  // releases it without asking whether a dialog was loaded.
  if (auto* dialog = ui.WidgetAs<Dialog>(id)) {
    // Show takes the text first and the speaker after it, the reverse of the facade's own methods.
    // Forwarding lets the callbacks be moved into the call.
    if (!dialog->Show(text, std::forward<A>(rest)...)) return;
  } else {
    ui.eng().log().debug(std::string(op) + ": no " + kind + " dialog is loaded; '" + text + "' is not shown");
  }
  hold.Hold(ui);
}
}  // namespace

SpeakerFacade::SpeakerFacade(Interface& ui) : InterfaceFacade(ui) {
  // The names follow the method's parameter order. Only the speaker and the text id are required.
  expose("DialogCharacterShow", &SpeakerFacade::DialogCharacterShow,
         {.names = {"the speaker", "the text id", "the continue function", "the skip function", "x", "y"}, .required = 2});
  expose("DialogCharacterHide", &SpeakerFacade::DialogCharacterHide);
  expose("DialogStoryShow", &SpeakerFacade::DialogStoryShow,
         {.names = {"the speaker", "the text id", "the continue function", "the skip function", "the skip delay",
                    "the show-character flag"},
          .required = 2});
  expose("DialogStoryHide", &SpeakerFacade::DialogStoryHide);
}

void SpeakerFacade::DialogCharacterShow(const std::string& speaker, const std::string& text, std::function<void()> on_continue,
                                    std::function<void()> on_skip, std::optional<double> x, std::optional<double> y) {
  // Each dialog has a hold of its own, so hiding one does not release the hold taken for the
  // other.
  ShowOn<IntDialogCharacter>(ui(), widget::InterfaceWidget_DialogCharacter, character_inventory_input_,
                             "DialogCharacterShow", "character", text, speaker, std::move(on_continue), std::move(on_skip), x, y);
}

void SpeakerFacade::DialogCharacterHide() {
  if (auto* dialog = ui().WidgetAs<IntDialogCharacter>(widget::InterfaceWidget_DialogCharacter)) dialog->Hide();
  else eng().log().debug("DialogCharacterHide: no character dialog is loaded");
  // Released with or without a dialog, since the show holds in both cases. Whatever the dialog's
  // Hide does runs before the release.
  character_inventory_input_.Release(ui());
}

void SpeakerFacade::DialogStoryShow(const std::string& speaker, const std::string& text, std::function<void()> on_continue,
                                std::function<void()> on_skip, double skip_delay, bool show_character) {
  // The flag is only handed through to the dialog; nothing here acts on it.
  ShowOn<IntDialogStory>(ui(), widget::InterfaceWidget_DialogStory, story_inventory_input_, "DialogStoryShow", "story", text,
                         speaker, std::move(on_continue), std::move(on_skip), skip_delay, show_character);
}

void SpeakerFacade::DialogStoryHide() {
  // Here the release comes before the dialog's Hide, unlike in DialogCharacterHide, so the hold is
  // already given up while Hide runs.
  story_inventory_input_.Release(ui());
  if (auto* dialog = ui().WidgetAs<IntDialogStory>(widget::InterfaceWidget_DialogStory)) dialog->Hide();
  else eng().log().debug("DialogStoryHide: no story dialog is loaded");
}

}  // namespace game
