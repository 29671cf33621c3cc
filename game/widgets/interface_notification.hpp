#pragma once
// Facade of the notification panel: its registration, show and hide.
#include <optional>
#include <string>

#include "game/widgets/interface_facade.hpp"

namespace game {

class NotificationFacade : public InterfaceFacade {
 public:
  explicit NotificationFacade(Interface& ui);

  // Registers the notification panel under InterfaceWidget_PanelNotification (z 0 when none
  // is given).
  bool PanelNotificationAdd(std::optional<double> z = std::nullopt);
  // The panel's Show (in at once when hidden, else queued) and Hide (only while fully in);
  // nothing without the panel.
  void PanelNotificationShow(const std::string& type, const engine::Json& data);
  void PanelNotificationHide();
};

}  // namespace game
