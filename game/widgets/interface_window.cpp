/*
 * Turns a window call into one request record and hands it to the window stack, which does the
 * opening and closing.
 */
#include "game/widgets/interface_window.hpp"

#include "game/widgets/int_window.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"

namespace game {

void WindowFacade::WindowShow(const std::string& module_path, const std::string& module_name, const std::string& window,
                           std::function<void()> on_open, std::optional<engine::Point> beg,
                           std::optional<engine::Point> end) {
  auto* stack = ui().WidgetAs<IntWindow>(widget::InterfaceWidget_Window);
  if (!stack) {
    eng().log().debug("interface: WindowShow of '" + window + "' without the window stack");
    return;
  }
  IntWindow::ShowRequest r;
  r.window = window;
  r.module_path = module_path;
  r.module_name = module_name;
  // A point that is not given leaves the default the fresh request already holds, so a caller may
  // set beg alone or end alone.
  if (beg) r.beg = *beg;
  if (end) r.end = *end;
  r.func = std::move(on_open);
  stack->Show(r);
}

void WindowFacade::WindowHide(const std::string& window) {
  if (auto* stack = ui().WidgetAs<IntWindow>(widget::InterfaceWidget_Window)) stack->Hide(window);
}

}  // namespace game
