/*
 * Passes notification requests on to the panel module, which is looked up again at each show and
 * hide, so it may come and go between calls. The constructor offers the same three operations to
 * callers by name. No request is kept here: a show without a panel is logged and lost, and a hide
 * without one passes silently.
 */
#include "game/widgets/interface_notification.hpp"

#include <stdexcept>

#include "game/widgets/int_panel_notification.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"

namespace game {

NotificationFacade::NotificationFacade(Interface& ui) : InterfaceFacade(ui) {
  expose("PanelNotificationAdd", &NotificationFacade::PanelNotificationAdd);
  // Callers by name must give a string type, or the call throws; left-out data becomes an empty
  // record.
  expose("PanelNotificationShow", [this](const engine::Args& a) {
    if (a.empty() || !a[0].is_string()) throw std::invalid_argument("interface.PanelNotificationShow needs a type");
    PanelNotificationShow(a[0].get<std::string>(), a.size() > 1 ? a[1] : engine::Json::object());
    return engine::Json();
  });
  expose("PanelNotificationHide", &NotificationFacade::PanelNotificationHide);
}

bool NotificationFacade::PanelNotificationAdd(std::optional<double> z) {
  return ui().CustomWidgetAdd(widget::InterfaceWidget_PanelNotification, IntPanelNotification::kPath,
                         IntPanelNotification::kObject, z);
}

void NotificationFacade::PanelNotificationShow(const std::string& type, const engine::Json& data) {
  auto* panel = module<IntPanelNotification>(IntPanelNotification::kObject);
  if (!panel) {
    eng().log().debug("PanelNotificationShow: no notification panel is loaded; '" + type + "' is not shown");
    return;
  }
  panel->Show(type, data);
}

void NotificationFacade::PanelNotificationHide() {
  if (auto* panel = module<IntPanelNotification>(IntPanelNotification::kObject)) panel->Hide();
}

}  // namespace game
