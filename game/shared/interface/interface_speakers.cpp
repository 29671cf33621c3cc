// Each dialog is looked up at the moment of the call; without it only the inventory bar's input
// is switched (a debug line).
#include "game/shared/interface/interface_speakers.hpp"

#include "game/shared/interface/interface.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/module.hpp"
#include "game/shared/interface/int_dialog_character.hpp"
#include "game/shared/interface/int_dialog_story.hpp"
#include "game/shared/interface/widget_ids.hpp"

namespace game {

namespace {
// A trailing argument left out and an explicit null count the same, so a caller can pass null to
// skip one and still give a later one. The size test comes first and guards the index.
bool absent(const engine::Args& a, std::size_t i) { return i >= a.size() || a[i].is_null(); }

// For required arguments: absent, not a string and empty all throw, with `what` naming the
// argument in the message.
std::string text_arg(const engine::Args& a, std::size_t i, const char* what) {
  if (absent(a, i) || !a[i].is_string() || a[i].get<std::string>().empty())
    throw std::invalid_argument(std::string(what) + " must be a name");
  return a[i].get<std::string>();
}

// Tells "not given" from "wrong": an absent number is nullopt, while text or a number that is not
// finite throws.
std::optional<double> number_arg(const engine::Args& a, std::size_t i, const char* what) {
  if (absent(a, i)) return std::nullopt;
  if (a[i].is_number() && std::isfinite(a[i].get<double>())) return a[i].get<double>();
  throw std::invalid_argument(std::string(what) + " must be a number");
}

// Absent means false. Numbers are taken as flags, so 0 is false and 2 is true; a string such as
// "true" throws.
bool flag_arg(const engine::Args& a, std::size_t i, const char* what) {
  if (absent(a, i)) return false;
  if (a[i].is_boolean()) return a[i].get<bool>();
  if (a[i].is_number()) return a[i].get<double>() != 0;
  throw std::invalid_argument(std::string(what) + " must be true or false");
}

// A callback given as a call written as text ("rm_street.skip_dlg()"), resolved through the
// registry when it runs; none when absent.
std::function<void()> callback_arg(engine::Engine& E, const engine::Args& a, std::size_t i, const char* what) {
  if (absent(a, i)) return {};
  const std::string call = a[i].is_string() ? a[i].get<std::string>() : std::string();
  // The text is parsed up front, so a malformed call fails when the dialog is requested and not
  // later, when the callback runs.
  if (!engine::parse_text_call(call))
    throw std::invalid_argument(std::string(what) + " must be a call module.function(literals)");
  // The lambda owns a copy of the text but only refers to the engine, so the engine must outlive
  // the callback.
  return [&E, call] { E.run_text_call(call); };
}
}  // namespace

// Both show wrappers check all their arguments before the dialog is touched, so a bad one throws
// with nothing shown and no input held. C++ leaves the order of these checks open, so with two bad
// arguments either may be the one reported. The lambdas keep `this`, so the facade must live as
// long as its table entries can be called.
SpeakerFacade::SpeakerFacade(Interface& ui) : InterfaceFacade(ui) {
  // DialogCharacterShow (speaker, text id, continue call, skip call, x, y).
  expose("DialogCharacterShow", [this](const engine::Args& a) {
    auto& E = eng();
    DialogCharacterShow(text_arg(a, 0, "DialogCharacterShow: the speaker"), text_arg(a, 1, "DialogCharacterShow: the text id"),
                        callback_arg(E, a, 2, "DialogCharacterShow: the continue function"),
                        callback_arg(E, a, 3, "DialogCharacterShow: the skip function"),
                        number_arg(a, 4, "DialogCharacterShow: x"), number_arg(a, 5, "DialogCharacterShow: y"));
    return engine::Json();
  });
  expose("DialogCharacterHide", &SpeakerFacade::DialogCharacterHide);
  // DialogStoryShow (speaker, text id, continue call, skip call, skip delay, show-character flag).
  expose("DialogStoryShow", [this](const engine::Args& a) {
    auto& E = eng();
    DialogStoryShow(text_arg(a, 0, "DialogStoryShow: the speaker"), text_arg(a, 1, "DialogStoryShow: the text id"),
                    callback_arg(E, a, 2, "DialogStoryShow: the continue function"),
                    callback_arg(E, a, 3, "DialogStoryShow: the skip function"),
                    number_arg(a, 4, "DialogStoryShow: the skip delay").value_or(0),
                    flag_arg(a, 5, "DialogStoryShow: the show-character flag"));
    return engine::Json();
  });
  expose("DialogStoryHide", &SpeakerFacade::DialogStoryHide);
}

// A dialog that is loaded but refuses to show ends the call before the hold. Without a dialog the
// hold is still taken and the callbacks are dropped unrun, so DialogCharacterHide is still needed
// to release it.
void SpeakerFacade::DialogCharacterShow(const std::string& speaker, const std::string& text, std::function<void()> on_continue,
                                    std::function<void()> on_skip, std::optional<double> x, std::optional<double> y) {
  if (auto* dialog = ui().WidgetAs<IntDialogCharacter>(widget::InterfaceWidget_DialogCharacter)) {
    // The dialog takes the text id before the speaker, the reverse of this function. Both are
    // strings, so a swap would compile.
    if (!dialog->Show(text, speaker, std::move(on_continue), std::move(on_skip), x, y)) return;
  } else {
    eng().log().debug("DialogCharacterShow: no character dialog is loaded; '" + text + "' is not shown");
  }
  character_inventory_input_.Hold(ui());
}

void SpeakerFacade::DialogCharacterHide() {
  if (auto* dialog = ui().WidgetAs<IntDialogCharacter>(widget::InterfaceWidget_DialogCharacter)) dialog->Hide();
  else eng().log().debug("DialogCharacterHide: no character dialog is loaded");
  // Released whether or not a dialog was found, to match the hold that a show without a dialog
  // takes.
  character_inventory_input_.Release(ui());
}

// Follows the same path as DialogCharacterShow but uses a hold of its own, so each dialog's hide
// releases the hold that its own show took.
void SpeakerFacade::DialogStoryShow(const std::string& speaker, const std::string& text, std::function<void()> on_continue,
                                std::function<void()> on_skip, double skip_delay, bool show_character) {
  if (auto* dialog = ui().WidgetAs<IntDialogStory>(widget::InterfaceWidget_DialogStory)) {
    if (!dialog->Show(text, speaker, std::move(on_continue), std::move(on_skip), skip_delay, show_character)) return;
  } else {
    eng().log().debug("DialogStoryShow: no story dialog is loaded; '" + text + "' is not shown");
  }
  story_inventory_input_.Hold(ui());
}

void SpeakerFacade::DialogStoryHide() {
  // The hold is released before the dialog hides, the opposite order to DialogCharacterHide:
  // whatever Hide does here runs after the release.
  story_inventory_input_.Release(ui());
  if (auto* dialog = ui().WidgetAs<IntDialogStory>(widget::InterfaceWidget_DialogStory)) dialog->Hide();
  else eng().log().debug("DialogStoryHide: no story dialog is loaded");
}

}  // namespace game
