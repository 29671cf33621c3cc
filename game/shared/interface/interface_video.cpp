// Facades of the narration bar and the video dialog. Each looks its widget's module up at the
// moment of the call; without it the call does nothing (logged) and a query answers its default.
#include <stdexcept>

#include "game/shared/interface/int_blackbartext.hpp"
#include "game/shared/interface/int_dialog_video.hpp"
#include "game/shared/interface/interface.hpp"
#include "game/shared/interface/widget_ids.hpp"

namespace game {

// Makes the text and video calls reachable by name with an argument list. Calls whose arguments
// need checking or whose result needs converting go through a lambda; the rest bind the method
// directly. DialogVideoShow is not registered here: it takes a C++ callback.
bool Interface::ExposeTexts() {
  expose("BBTShow", [this](const engine::Args& a) {
    // A missing or non-string id throws before anything shows. An empty string passes this test
    // and is turned away in BBTShow with a debug line.
    if (a.empty() || !a[0].is_string()) throw std::invalid_argument("interface.BBTShow needs a text id");
    // A missing second argument becomes null, which BBTShow takes as "no parameters" without
    // logging.
    BBTShow(a[0].get<std::string>(), a.size() > 1 ? a[1] : engine::Json());
    return engine::Json();
  });
  expose("BBTHide", &Interface::BBTHide);
  expose("DialogVideoHide", &Interface::DialogVideoHide);
  expose("DialogVideoSkip", &Interface::DialogVideoSkip);
  expose("DialogVideoSubtitleShow", &Interface::DialogVideoSubtitleShow);
  expose("DialogVideoSubtitleHide", &Interface::DialogVideoSubtitleHide);
  expose("GetDialogVideoActive", [this](const engine::Args&) {
    const std::string video = GetDialogVideoActive();
    // No active video is answered as null, not as an empty text.
    return video.empty() ? engine::Json() : engine::Json(video);
  });
  return true;
}

void Interface::BBTShow(const std::string& text, const engine::Json& params) {
  auto& log = eng().log();
  if (text.empty()) {
    log.debug("bbt: no text id; nothing shows");
    return;
  }
  log.debug("bbt: " + text);
  auto* bar = WidgetAs<IntBlackBarText>(widget::InterfaceWidget_BlackBarText);
  if (!bar) {
    log.debug("bbt: the narration bar is not loaded");
    return;
  }
  // Stays an object whatever the caller passed, so the find below and the bar get a record: null
  // gives {} silently, 5 gives {} with a debug line.
  engine::Json extended = engine::Json::object();
  if (params.is_object()) extended = params;
  else if (!params.is_null()) log.debug("bbt: the extended parameters " + params.dump() + " are not a record; none are used");
  // The speaker's icon is read by the look when the text fades in.
  if (const auto c = extended.find("character"); c != extended.end()) {
    auto* look = module<IntBlackBarTextImpl>(IntBlackBarTextImpl::kObject);
    // A 1.5 or a "3" is no integer, so the icon stays empty: character_shown keeps its value and
    // the text still shows.
    const auto icon = c->is_number_integer() ? engine::to_int(*c) : std::nullopt;
    if (icon && look) look->character_shown = *icon;
    else log.debug("bbt: character " + c->dump() + " is not an icon number");
  }
  bar->Show(text, extended);
}

void Interface::BBTHide() {
  if (auto* bar = WidgetAs<IntBlackBarText>(widget::InterfaceWidget_BlackBarText)) bar->Hide();
  else eng().log().debug("bbt: the narration bar is not loaded; nothing to hide");
}

// Takes on_skip over and moves it into the dialog; when no dialog is loaded it is dropped without
// being called.
void Interface::DialogVideoShow(const std::string& object, int input_block, std::function<void()> on_skip,
                                double skip_delay) {
  // Held off also for a show the dialog ignores or refuses: the owner's hide gives it back.
  HoldInventoryInput(video_inventory_input_);
  eng().log().debug("video dialog: " + object);
  auto* dialog = WidgetAs<IntDialogVideo>(widget::InterfaceWidget_DialogVideo);
  if (!dialog) {
    eng().log().debug("video dialog: not loaded; '" + object + "' shows without it");
    return;
  }
  dialog->Show(object, input_block, std::move(on_skip), skip_delay);
}

void Interface::DialogVideoHide() {
  // Released before the dialog is looked up, so the inventory gets its input back even when the
  // dialog's module is gone. This is the counterpart of the hold in DialogVideoShow.
  ReleaseInventoryInput(video_inventory_input_);
  if (auto* dialog = WidgetAs<IntDialogVideo>(widget::InterfaceWidget_DialogVideo)) dialog->Hide();
  else eng().log().debug("video dialog: not loaded; nothing to hide");
}

// Presses the skip button from code. The dialog decides whether a press counts and the look
// carries it out, so both modules must be loaded. True means the press was handed on, not that the
// video has ended.
bool Interface::DialogVideoSkip() {
  auto* dialog = WidgetAs<IntDialogVideo>(widget::InterfaceWidget_DialogVideo);
  auto* look = module<IntDialogVideoImpl>(IntDialogVideoImpl::kObject);
  if (!dialog || !look) {
    eng().log().debug("video dialog: not loaded; no skip button to press");
    return false;
  }
  if (!dialog->SkipClickable()) {
    eng().log().debug("video dialog: the skip button takes no press now");
    return false;
  }
  look->SkipPress();
  return true;
}

void Interface::DialogVideoSubtitleShow(const std::string& text) {
  eng().log().debug("subtitle: " + text);
  // The text id travels inside the parameter record, under "text_id".
  if (auto* dialog = WidgetAs<IntDialogVideo>(widget::InterfaceWidget_DialogVideo))
    dialog->ShowSubtitle("", engine::Json{{"show", 1}, {"text_id", text}});
  else eng().log().debug("video dialog: not loaded; no subtitle");
}

void Interface::DialogVideoSubtitleHide() {
  // Unlike the other hide calls, this one logs nothing when the dialog is not loaded.
  if (auto* dialog = WidgetAs<IntDialogVideo>(widget::InterfaceWidget_DialogVideo)) dialog->HideSubtitle();
}

// A dialog that is not loaded and a dialog without a video give the same empty answer.
std::string Interface::GetDialogVideoActive() {
  auto* dialog = WidgetAs<IntDialogVideo>(widget::InterfaceWidget_DialogVideo);
  if (!dialog) return "";
  return dialog->GetDialogVideoActive().value_or("");
}

}  // namespace game
