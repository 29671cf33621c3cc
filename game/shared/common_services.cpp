// Game mode broadcast, the interface timers written into the saved state, the streamed
// effects track, and the hub aliases of the core.
#include "game/shared/common_services.hpp"

#include <stdexcept>

#include "engine/engine.hpp"
#include "engine/profiles.hpp"
#include "game/shared/common.hpp"
#include "game/shared/exposed_args.hpp"
#include "game/shared/interface/interface.hpp"
#include "game/shared/messages.hpp"
#include "game/shared/module_names.hpp"

namespace game {


engine::SoundId PlaySfxTrack(engine::Engine& engine, const std::string& path, bool loop, double fade) {
  return engine.sound().play(engine::Channel::Stream, path, loop, 1, fade);
}

// Modes run from 0 to 3. Any other value is logged and dropped, so a 4 reaches neither the game
// services nor the bus.
void Common::UpdateGameMode(int mode) {
  if (mode < 0 || mode > 3) {
    eng().log().debug("UpdateGameMode: " + std::to_string(mode) + " is not a game mode");
    return;
  }
  CallImpl("UpdateGameMode", {mode});
  // The recharge buttons answer this message by reading the mode from the saved state as well as
  // from the payload, so the saved mode must be current by the time it is sent.
  eng().bus().send(msg::Interface_GameMode, {{"mode", mode}, {"realmode", mode}});
}

int Common::GetGameMode() { return saved().gamemode(); }

void Common::SaveInterfaceTimers() {
  SavedState s = saved();
  const std::string type = s.currentprogress();
  Interface* ui = module<Interface>(module_name::kInterface);
  const std::string room = CurrentPlace();
  // A room mg_x keeps its skip timer in the event record win_x; rooms with another prefix have
  // none to write.
  if (GetObjectPrefix(room) == "mg") {
    engine::Json* rec = s.event(type, "win_" + NamePartOf(room));
    // A record with start set and no done field counts as in progress, because an absent field
    // reads false. Without an interface module the timer is written as 0.
    if (rec && args::FieldIsOne(*rec, "start") && !args::FieldIsOne(*rec, "done")) (*rec)["skiptimer"] = ui ? ui->buttons().ButtonSkipGetTime() : 0.0;
  }
  if (engine::Json* common = s.common_record(type)) (*common)["hinttimer"] = ui ? ui->buttons().ButtonHintGetTime() : 0.0;
  // Runs last and in every case, even when neither record above was found.
  CallImpl("SaveInterfaceTimers");
}

void Common::SaveInventoryAutoHide() {
  if (Interface* ui = module<Interface>(module_name::kInterface)) ui->inventory().InventoryAutoHideSave();
}

// --- hub aliases of the core -------------------------------------------------------------------

void Cmn::LevelSwitch(const std::string& level, engine::Json param) { Common::Of(*rt).LevelSwitch(level, std::move(param)); }
std::optional<std::string> Cmn::GetObjectPrefix(std::string_view name) { return Common::GetObjectPrefix(name); }
std::optional<std::string> Cmn::GetObjectName(std::string_view name) { return Common::GetObjectName(name); }

}  // namespace game
