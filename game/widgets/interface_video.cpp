/*
 * Drives the narration bar and the video dialog, looking each up at the moment of the call. The
 * inventory bar's input is held from DialogVideoShow until DialogVideoHide, so whoever shows a
 * video must also hide it, even when no dialog is loaded. The skip and subtitle calls act on the
 * dialog alone and do not touch that hold.
 */
#include "game/widgets/interface_video.hpp"

#include <stdexcept>

#include "game/widgets/int_blackbartext.hpp"
#include "game/widgets/int_dialog_video.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"

namespace game {

VideoFacade::VideoFacade(Interface& ui) : InterfaceFacade(ui) {
  expose("BBTShow", &VideoFacade::BBTShow, {.names = {"the text id", "the parameters"}, .required = 1});
  expose("BBTHide", &VideoFacade::BBTHide);
  expose("DialogVideoHide", &VideoFacade::DialogVideoHide);
  expose("DialogVideoSkip", &VideoFacade::DialogVideoSkip);
  expose("DialogVideoSubtitleShow", &VideoFacade::DialogVideoSubtitleShow);
  expose("DialogVideoSubtitleHide", &VideoFacade::DialogVideoSubtitleHide);
  // Callers by name get null, not an empty string, when no video is active.
  expose("GetDialogVideoActive", [this](const engine::Args&) {
    const std::string video = GetDialogVideoActive();
    return video.empty() ? engine::Json() : engine::Json(video);
  });
}

void VideoFacade::BBTShow(const std::string& text, const engine::Json& params) {
  auto& log = eng().log();
  if (text.empty()) {
    log.debug("bbt: no text id; nothing shows");
    return;
  }
  log.debug("bbt: " + text);
  auto* bar = ui().WidgetAs<IntBlackBarText>(widget::InterfaceWidget_BlackBarText);
  if (!bar) {
    log.debug("bbt: the narration bar is not loaded");
    return;
  }
  // The bar is handed a record in every case: null or any other type leaves this one empty, and
  // the text still shows.
  engine::Json extended = engine::Json::object();
  if (params.is_object()) extended = params;
  else if (!params.is_null()) log.debug("bbt: the extended parameters " + params.dump() + " are not a record; none are used");
  // The speaker's icon is read by the look when the text fades in.
  if (const auto c = extended.find("character"); c != extended.end()) {
    // Set before the bar's Show, so the number is in place when the look reads it. Only an integer
    // is taken; a string holding a digit is not. Without a character entry the look keeps the
    // number it had.
    auto* look = module<IntBlackBarTextImpl>(IntBlackBarTextImpl::kObject);
    const auto icon = c->is_number_integer() ? engine::to_int(*c) : std::nullopt;
    if (icon && look) look->character_shown = *icon;
    else log.debug("bbt: character " + c->dump() + " is not an icon number");
  }
  bar->Show(text, extended);
}

void VideoFacade::BBTHide() {
  if (auto* bar = ui().WidgetAs<IntBlackBarText>(widget::InterfaceWidget_BlackBarText)) bar->Hide();
  else eng().log().debug("bbt: the narration bar is not loaded; nothing to hide");
}

void VideoFacade::DialogVideoShow(const std::string& object, int input_block, std::function<void()> on_skip,
                                double skip_delay) {
  // Held off also for a show the dialog ignores or refuses: the owner's hide gives it back.
  inventory_input_.Hold(ui());
  eng().log().debug(kShowNotice + object);
  auto* dialog = ui().WidgetAs<IntDialogVideo>(widget::InterfaceWidget_DialogVideo);
  if (!dialog) {
    eng().log().debug("video dialog: not loaded; '" + object + "' shows without it");
    return;
  }
  // Without a dialog this line is not reached, and on_skip is dropped without being called.
  dialog->Show(object, input_block, std::move(on_skip), skip_delay);
}

void VideoFacade::DialogVideoHide() {
  // Comes before the lookup, so the input is given back also when the dialog has been unloaded
  // since the show.
  inventory_input_.Release(ui());
  if (auto* dialog = ui().WidgetAs<IntDialogVideo>(widget::InterfaceWidget_DialogVideo)) dialog->Hide();
  else eng().log().debug("video dialog: not loaded; nothing to hide");
}

// Needs both halves of the widget: the dialog knows whether the button takes a press now, and the
// look carries the press out. True means that the press was passed on, not that the video has
// ended.
bool VideoFacade::DialogVideoSkip() {
  auto* dialog = ui().WidgetAs<IntDialogVideo>(widget::InterfaceWidget_DialogVideo);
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

void VideoFacade::DialogVideoSubtitleShow(const std::string& text) {
  eng().log().debug("subtitle: " + text);
  if (auto* dialog = ui().WidgetAs<IntDialogVideo>(widget::InterfaceWidget_DialogVideo))
    dialog->ShowSubtitle("", engine::Json{{"show", 1}, {"text_id", text}});
  else eng().log().debug("video dialog: not loaded; no subtitle");
}

void VideoFacade::DialogVideoSubtitleHide() {
  // Unlike the other calls on the dialog, this one leaves no debug line when there is none.
  if (auto* dialog = ui().WidgetAs<IntDialogVideo>(widget::InterfaceWidget_DialogVideo)) dialog->HideSubtitle();
}

// An empty string stands both for no dialog and for a dialog without an active video; callers
// cannot tell the two apart.
std::string VideoFacade::GetDialogVideoActive() {
  auto* dialog = ui().WidgetAs<IntDialogVideo>(widget::InterfaceWidget_DialogVideo);
  if (!dialog) return "";
  return dialog->GetDialogVideoActive().value_or("");
}

}  // namespace game
