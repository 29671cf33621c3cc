#pragma once
// The modal window stack `int_window`: windows of other modules' layouts shown above the scene
// and the other widgets. The top window takes input; every window below it is shaded and takes
// none; while any window is open a dark, input-catching back covers everything beneath. A single
// module: it animates itself and ends its steps through its own `EventAnimEnd`.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.hpp"
#include "game/widgets/widget_protocol.hpp"
#include "game/core/runtime.hpp"

namespace game {

class IntWindow : public GameModule {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_window";
  static constexpr const char* kObject = "int_window";
  static constexpr const char* kHub = "int_window_hub";
  static constexpr const char* kBlackBack = "spr_int_window_blackback";
  static constexpr double kAnimTime = 0.3;
  static constexpr double kBackAlpha = 0.75;
  static constexpr double kShade = 0.5;

  struct ShowRequest {
    std::string window;       // the window object
    std::string module_path;  // where the module holding the window's layout loads from
    std::string module_name;
    engine::Point beg{512, 384};
    engine::Point end{512, 384};
    std::function<void()> func;  // called inside Show, shown before or not
  };

  explicit IntWindow(Runtime& rt);
  // Registration without a z (the registry passes one through the exposed Init).
  void Init() override;
  void InitWidget(double z);
  void Destroy() {}
  // Opens the window on top of the stack; when it is already on the stack only the request's
  // function runs. A window object that does not exist is refused with a warning.
  void Show(const ShowRequest& request);
  // Closes the named window wherever it lies in the stack; a window that is not shown is
  // ignored with a note in the log. Only closing the top window changes the shading.
  void Hide(const std::string& window);
  void EventAnimEnd(const std::string& id);
  // The phone back button's first step (int_window_back.cpp): closes the top window, or in a
  // chapter the topmost other overlay, and answers true; false when there was nothing to close;
  // none in the menu level when no window is open.
  std::optional<bool> GetIntShown();

  const std::vector<std::string>& stack() const { return stack_; }
  std::optional<engine::Point> home(const std::string& window) const;
  const PendingSteps<>& steps() const { return steps_; }

 private:
  void Start(const std::string& id, engine::Json params) { steps_.Start(id, std::move(params)); }
  // The callback of the animation that ends step `id`.
  std::function<void()> Ender(const std::string& id);
  void Tint(const std::string& window, double from, double to, const std::string& id);

  std::vector<std::string> stack_;
  std::map<std::string, engine::Point> home_;
  PendingSteps<> steps_;
};

}  // namespace game
