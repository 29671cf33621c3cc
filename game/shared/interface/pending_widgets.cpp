/*
 * Puts placeholder widgets into the engine's module table, driven by one table of paths, names and
 * root rules. add_pending_widgets registers a factory per row that has none yet; the factory
 * builds a PendingWidget, whose InitWidget places the root by the row's rule.
 */
#include "game/shared/interface/pending_widgets.hpp"

#include "game/shared/interface/interface.hpp"

namespace game {

namespace {
using Root = PendingWidget::Root;

// Rows that name no root rule take Root::Given, the default in Kind.
const PendingWidget::Kind kPending[] = {
    {"assets/shared/interface/int_button_menu", "int_button_menu"},
    {"assets/shared/interface/int_button_guide", "int_button_guide"},
    {"assets/shared/interface/int_button_info", "int_button_info"},
    {"assets/shared/interface/int_button_reset", "int_button_reset"},
    {"assets/interface/int_dialog_hint", "int_dialog_hint", Root::None},
    {"assets/interface/int_bonus", "int_bonus", Root::Layout},
};

constexpr const char* kSteps[] = {"Show", "Hide", "Close", "Reload", "CheckScreen", "SetLock"};
}  // namespace

PendingWidget::PendingWidget(Runtime& rt, const Kind& kind) : Widget(kind.name, rt), kind_(kind) {
  for (const char* step : kSteps) {
    // Capturing the bare pointer is enough: the step names are literals and live as long as the
    // program.
    expose(step, [this, step](const engine::Args&) {
      eng().log().debug(name() + " is not built yet; " + step + " does nothing");
      return engine::Json();
    });
  }
}

void PendingWidget::InitWidget(double z) {
  auto& scene = eng().scene();
  const bool had_root = scene.exists(name());
  switch (kind_.root) {
    case Root::None:
      return;
    case Root::Layout: {
      // The layout's z has to be read before AttachRoot sets one.
      const double keep = had_root ? scene.num(scene.find(name()), engine::Prop::Z) : 0;
      AttachRoot(keep);
      return;
    }
    case Root::Fixed:
      AttachRoot(kind_.fixed_z);
      return;
    case Root::Given:
      AttachRoot(z);
      return;
  }
}

void add_pending_widgets(engine::Engine& engine, const std::shared_ptr<Runtime>& rt) {
  for (const PendingWidget::Kind& kind : kPending) {
    // A module built meanwhile keeps its own factory.
    if (engine.modules().has_factory(kind.path)) continue;
    // Copies the shared pointer and the row, so the factory keeps the runtime alive for the
    // widgets it builds.
    engine.modules().add_factory(kind.path, [rt, kind] { return std::make_unique<PendingWidget>(*rt, kind); });
  }
}

}  // namespace game
