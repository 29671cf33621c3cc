/*
 * Opens and closes the text dialog and opens the win dialog. The constructor publishes the
 * functions by name, and each function looks its widget up again at the time of the call, so no
 * widget pointer is kept between calls and a dialog loaded later is still found.
 */
#include "game/widgets/interface_dialogs.hpp"

#include "game/widgets/interface.hpp"

#include <stdexcept>

#include "game/core/common.hpp"
#include "game/widgets/int_dialog.hpp"
#include "game/widgets/int_dialog_ho.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"

namespace game {

DialogFacade::DialogFacade(Interface& ui) : InterfaceFacade(ui) {
  // DialogShow (text id, x, y, extended): a missing or nil position is the field's centre.
  expose("DialogShow", &DialogFacade::DialogShow,
         {.names = {"the text id", "x", "y", "extended"}, .required = 1, .defaults = {nullptr, kDialogX, kDialogY}});
  expose("DialogHide", [this](const engine::Args& a) {
    DialogHide(a.empty() ? engine::Json() : a[0]);
    return engine::Json();
  });
  // The published form drops its arguments, so a call by name takes the scene from the room on
  // screen; only a direct C++ call can name the scene won.
  expose("DialogHoShow", [this](const engine::Args&) {
    DialogHoShow();
    return engine::Json();
  });
}

void DialogFacade::DialogShow(const std::string& text, double x, double y, const engine::Json&) {
  auto* dialog = module<IntDialog>(IntDialog::kObject);
  if (!dialog) {
    eng().log().debug("DialogShow: no text dialog is loaded; '" + text + "' is not shown");
    return;
  }
  dialog->Show(text, x, y);
}

void DialogFacade::DialogHide(const engine::Json&) {
  if (auto* dialog = module<IntDialog>(IntDialog::kObject)) dialog->Hide();
  else eng().log().debug("DialogHide: no text dialog is loaded");
}

void DialogFacade::DialogHoShow(const std::string& won) {
  auto* dialog = module<IntDialogHo>(IntDialogHo::kObject);
  if (!dialog) {
    eng().log().debug("DialogHoShow: no win dialog is loaded");
    return;
  }
  if (!won.empty()) return dialog->Show("spr_" + won + "_win");
  auto* rooms = module<Room>(module_name::kRoom);
  // Without a room module the name stays empty. A room "ho_kitchen" gives the scene "kitchen" and
  // so the picture "spr_kitchen_win".
  const std::string room = rooms ? rooms->GetCurrent() : std::string();
  const auto scene = Common::GetObjectName(room);
  if (!scene || scene->empty()) {
    eng().log().warning("DialogHoShow: the room on screen ('" + room + "') names no scene; no win dialog");
    return;
  }
  dialog->Show("spr_" + *scene + "_win");
}

}  // namespace game
