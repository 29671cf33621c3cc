#pragma once
// Stand-ins for the widgets that are not built yet (achievement, bonus, replay and global-task
// widgets). Each takes its registration as
// the real widget will: its root goes where the real one goes, with the z the real one takes,
// so the z-orders of the widgets around it come out right. Each step it is asked for is answered
// with a debug line and nothing else; queries answer nothing, so callers take their defaults.
#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "game/shared/interface/widget_protocol.hpp"

namespace game {

class PendingWidget : public Widget {
 public:
  // Where the root goes and which z it takes.
  enum class Root {
    Given,     // in the widget layer with the registration's z
    Fixed,     // in the widget layer with a fixed z
    Layout,    // in the widget layer, keeping the layout's z (0 without a layout)
    None,      // no root of its own
  };
  struct Kind {
    const char* path;
    const char* name;
    Root root = Root::Given;
    double fixed_z = 0;
  };

  PendingWidget(Runtime& rt, const Kind& kind);
  void InitWidget(double z) override;

 protected:
  void OnStepEnd(const std::string&, const engine::Json&) override {}

 private:
  Kind kind_;
};

// Registers a factory for every stand-in.
void add_pending_widgets(engine::Engine& engine, const std::shared_ptr<Runtime>& rt);

}  // namespace game
