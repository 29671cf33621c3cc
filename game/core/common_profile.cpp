// Profile creation and progress resets: the core fields of the saved state.
#include <stdexcept>

#include "engine/engine.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"

namespace game {

// Copies kProgressTypes into a function-local static at the first call, so later calls return the
// same vector in the same order.
const std::vector<std::string>& Common::ProfileTypes() {
  static const std::vector<std::string> types(SavedState::kProgressTypes.begin(), SavedState::kProgressTypes.end());
  return types;
}

// A loaded project supplies its own name and version. Without one, the name comes from the string
// table and the version from the configuration.
engine::Json Common::ProjectRecordJson() {
  if (project_) return {{"name", project_->name}, {"version", project_->version}};
  auto& E = eng();
  return {{"name", E.strings().get("window_title_qe")}, {"version", E.config().text("project_version")}};
}

void Common::ProfileInit() {
  LogTrace("[ - ] Инициализация глобальных переменных.");
  SavedState s = saved();
  engine::Json& vy = s.root();
  // The whole root is replaced, so no field of the earlier state survives. The loop below then
  // adds one progress record per type.
  vy = engine::Json::object();
  vy["project"] = ProjectRecordJson();
  vy["gamemode"] = 0;
  vy["inventory_autohide"] = false;
  vy["currentprogress"] = "std";
  vy["progress"] = engine::Json::object();
  for (const std::string& type : ProfileTypes()) ProgressReset(type);

  if (GameServices* gs = services()) gs->ProfileInit();
  else eng().log().debug("ProfileInit: the game services are not loaded; their fields are not set");
  // The fresh record now stands for the current profile: the next save stores it.
  eng().profiles().adopt_for_current();
}

void Common::ProgressReset(const std::string& type, std::optional<engine::Json> previous_common) {
  if (!SavedState::is_progress_type(type)) throw std::invalid_argument("ProgressReset: unknown progress type '" + type + "'");
  bool gamewin = false;
  // Carries gamewin over from the earlier common record: true or a nonzero number counts as won,
  // while null, a string or a missing key does not.
  if (previous_common && previous_common->is_object()) {
    auto it = previous_common->find("gamewin");
    if (it != previous_common->end()) gamewin = it->is_boolean() ? it->get<bool>() : (it->is_number() && it->get<double>() != 0);
  }

  SavedState s = saved();
  engine::Json& vy = s.root();
  // Fields are set by key, which needs an object, so a root or progress value of another kind is
  // discarded first.
  if (!vy.is_object()) vy = engine::Json::object();
  engine::Json& all = vy["progress"];
  if (!all.is_object()) all = engine::Json::object();
  engine::Json common = SavedState::fresh_common(type, gamewin);
  common["chapter"] = "level";  // the game layer names the story types' first chapters
  // Replaces the entire record of this type, leaving the common part alone in it; the records of
  // the other types stay.
  all[type] = {{"common", std::move(common)}};
  vy["inventory_autohide"] = false;

  if (GameServices* gs = services()) gs->ProgressReset(type, std::move(previous_common));
  else eng().log().debug("ProgressReset: the game services are not loaded; their fields are not reset");
}

}  // namespace game
