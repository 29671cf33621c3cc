/*
 * Builds a dialog table from small callbacks and stores it under the dialog's name, replacing an
 * entry already there.
 */
#include "game/shared/dialogs/stand_in_dialog.hpp"

#include "game/shared/common.hpp"

namespace game {

void AddStandInDialog(Common& common, const std::string& name, bool has_close) {
  DialogTable t;
  // The callbacks run long after this call returns, so they hold a pointer to the Common and their
  // own copy of the name.
  Common* c = &common;
  t.Open = [c, name](const std::string& param, engine::Point) {
    c->eng().log().debug("dialog " + name + ": not available yet (opened with '" + param + "')");
  };
  t.ButtonMouseDown = [c, name](const std::string& button, const engine::Json&) {
    c->eng().log().debug("dialog " + name + ": the button '" + button + "' is not available yet; the dialog closes");
    c->DialogWindowHide(name);
  };
  if (has_close) t.Close = [c, name](std::optional<std::string>) { c->DialogWindowHide(name); };
  common.dialog[name] = std::move(t);
}

}  // namespace game
