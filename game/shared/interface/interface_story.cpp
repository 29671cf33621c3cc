// Facades of the character dialog and the story dialog. Each looks its widget up at the moment
// of the call; without the widget only the inventory bar's input is switched (a debug line).
#include <cmath>
#include <stdexcept>

#include "engine/module.hpp"
#include "game/shared/interface/int_dialog_character.hpp"
#include "game/shared/interface/int_dialog_story.hpp"
#include "game/shared/interface/interface.hpp"
#include "game/shared/interface/widget_ids.hpp"

namespace game {

namespace {
bool absent(const engine::Args& a, std::size_t i) { return i >= a.size() || a[i].is_null(); }

std::string text_arg(const engine::Args& a, std::size_t i, const char* what) {
  if (absent(a, i) || !a[i].is_string() || a[i].get<std::string>().empty())
    throw std::invalid_argument(std::string(what) + " must be a name");
  return a[i].get<std::string>();
}

std::optional<double> number_arg(const engine::Args& a, std::size_t i, const char* what) {
  if (absent(a, i)) return std::nullopt;
  if (a[i].is_number() && std::isfinite(a[i].get<double>())) return a[i].get<double>();
  throw std::invalid_argument(std::string(what) + " must be a number");
}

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
  if (!engine::parse_text_call(call))
    throw std::invalid_argument(std::string(what) + " must be a call module.function(literals)");
  return [&E, call] { E.run_text_call(call); };
}
}  // namespace

bool Interface::ExposeCharacterStory() {
  // DialogCharacterShow (speaker, text id, continue call, skip call, x, y).
  expose("DialogCharacterShow", [this](const engine::Args& a) {
    auto& E = eng();
    DialogCharacterShow(text_arg(a, 0, "DialogCharacterShow: the speaker"), text_arg(a, 1, "DialogCharacterShow: the text id"),
                        callback_arg(E, a, 2, "DialogCharacterShow: the continue function"),
                        callback_arg(E, a, 3, "DialogCharacterShow: the skip function"),
                        number_arg(a, 4, "DialogCharacterShow: x"), number_arg(a, 5, "DialogCharacterShow: y"));
    return engine::Json();
  });
  expose("DialogCharacterHide", &Interface::DialogCharacterHide);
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
  expose("DialogStoryHide", &Interface::DialogStoryHide);
  return true;
}

void Interface::HoldInventoryInput(std::optional<bool>& before) {
  auto& scene = eng().scene();
  const std::string bar = WidgetName(widget::InterfaceWidget_Inventory);
  if (bar.empty() || !scene.exists(bar)) return;
  // A show while the dialog holds the input off already must not take "off" for the state before.
  if (!before) {
    const engine::Json input = scene.get_prop(bar, "input");
    before = input.is_boolean() && input.get<bool>();
  }
  WidgetSetInput(widget::InterfaceWidget_Inventory, false);
}

void Interface::ReleaseInventoryInput(std::optional<bool>& before) {
  if (!before) return;
  const bool input = *before;
  before.reset();
  auto& scene = eng().scene();
  const std::string bar = WidgetName(widget::InterfaceWidget_Inventory);
  // Switched on meanwhile (a panel that held it off has gone): it stays on.
  if (!bar.empty() && scene.exists(bar) && scene.get_prop(bar, "input") == false)
    WidgetSetInput(widget::InterfaceWidget_Inventory, input);
}

void Interface::DialogCharacterShow(const std::string& speaker, const std::string& text, std::function<void()> on_continue,
                                    std::function<void()> on_skip, std::optional<double> x, std::optional<double> y) {
  if (auto* dialog = WidgetAs<IntDialogCharacter>(widget::InterfaceWidget_DialogCharacter)) {
    if (!dialog->Show(text, speaker, std::move(on_continue), std::move(on_skip), x, y)) return;
  } else {
    eng().log().debug("DialogCharacterShow: no character dialog is loaded; '" + text + "' is not shown");
  }
  HoldInventoryInput(character_inventory_input_);
}

void Interface::DialogCharacterHide() {
  if (auto* dialog = WidgetAs<IntDialogCharacter>(widget::InterfaceWidget_DialogCharacter)) dialog->Hide();
  else eng().log().debug("DialogCharacterHide: no character dialog is loaded");
  ReleaseInventoryInput(character_inventory_input_);
}

void Interface::DialogStoryShow(const std::string& speaker, const std::string& text, std::function<void()> on_continue,
                                std::function<void()> on_skip, double skip_delay, bool show_character) {
  if (auto* dialog = WidgetAs<IntDialogStory>(widget::InterfaceWidget_DialogStory)) {
    if (!dialog->Show(text, speaker, std::move(on_continue), std::move(on_skip), skip_delay, show_character)) return;
  } else {
    eng().log().debug("DialogStoryShow: no story dialog is loaded; '" + text + "' is not shown");
  }
  HoldInventoryInput(story_inventory_input_);
}

void Interface::DialogStoryHide() {
  ReleaseInventoryInput(story_inventory_input_);
  if (auto* dialog = WidgetAs<IntDialogStory>(widget::InterfaceWidget_DialogStory)) dialog->Hide();
  else eng().log().debug("DialogStoryHide: no story dialog is loaded");
}

}  // namespace game
