#pragma once
// Facade of the window stack. Each call does nothing while the window stack is not registered.
#include <functional>
#include <optional>
#include <string>

#include "game/widgets/interface_facade.hpp"

namespace game {

class WindowFacade : public InterfaceFacade {
 public:
  explicit WindowFacade(Interface& ui) : InterfaceFacade(ui) {}

  // Opens the window of the module (loaded and set up first when it is not loaded) on top of
  // the stack, growing from beg to end (both (512, 384) when absent); on_open runs at once.
  void WindowShow(const std::string& module_path, const std::string& module_name, const std::string& window,
                  std::function<void()> on_open = {}, std::optional<engine::Point> beg = std::nullopt,
                  std::optional<engine::Point> end = std::nullopt);
  // Closes the named window.
  void WindowHide(const std::string& window);
};

}  // namespace game
