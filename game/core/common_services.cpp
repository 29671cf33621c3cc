// Game mode broadcast, the interface timers written into the saved state, the streamed
// effects track, and the hub aliases of the core.
#include "game/core/common_services.hpp"

#include <stdexcept>

#include "engine/engine.hpp"
#include "engine/profiles.hpp"
#include "game/core/common.hpp"
#include "game/core/exposed_args.hpp"
#include "game/core/interface_calls.hpp"
#include "game/core/messages.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
// The game services behind the hub aliases; throws std::logic_error when they are not loaded.
GameServices& LoadedServices(Runtime& rt) {
  // A runtime without a context hands null to Loaded. A null result throws, so the aliases built
  // on this need no check of their own.
  GameServices* s = GameModule::Loaded(rt.ctx ? rt.ctx->links.services.get() : nullptr);
  if (!s) throw std::logic_error("the game services 'common_impl' are not loaded");
  return *s;
}
}  // namespace

engine::SoundId PlaySfxTrack(engine::Engine& engine, const std::string& path, bool loop, double fade) {
  return engine.sound().play(engine::Channel::Stream, path, loop, 1, fade);
}

// Accepts modes 0 to 3; another number is logged and reaches nobody. The services are updated
// before the message goes out, so its listeners run after them.
void Common::UpdateGameMode(int mode) {
  if (mode < 0 || mode > 3) {
    eng().log().debug("UpdateGameMode: " + std::to_string(mode) + " is not a game mode");
    return;
  }
  if (GameServices* s = services()) s->UpdateGameMode(mode);
  eng().bus().send(msg::Interface_GameMode, {{"mode", mode}, {"realmode", mode}});
}

int Common::GetGameMode() { return saved().gamemode(); }

// Writes the current button times into the record of the current progress type. Without the
// interface module both timers are stored as 0, replacing earlier values.
void Common::SaveInterfaceTimers() {
  SavedState s = saved();
  const std::string type = s.currentprogress();
  InterfaceCalls* ui = module<InterfaceCalls>(module_name::kInterface);
  const std::string room = CurrentPlace();
  if (GetObjectPrefix(room) == "mg") {
    engine::Json* rec = s.event(type, "win_" + NamePartOf(room));
    // The skip time is kept just for an event that has started and is not done. A finished event,
    // or one with no record, is left untouched.
    if (rec && args::FieldIsOne(*rec, "start") && !args::FieldIsOne(*rec, "done")) (*rec)["skiptimer"] = ui ? ui->ButtonSkipGetTime() : 0.0;
  }
  // The hint time does not depend on the place, but it needs an existing common record; none is
  // created for it.
  if (engine::Json* common = s.common_record(type)) (*common)["hinttimer"] = ui ? ui->ButtonHintGetTime() : 0.0;
  if (GameServices* gs = services()) gs->SaveInterfaceTimers();
}

void Common::SaveInventoryAutoHide() {
  if (auto* ui = module<InterfaceCalls>(module_name::kInterface)) ui->InventoryAutoHideSave();
}

// --- hub aliases of the core -------------------------------------------------------------------

void Cmn::PlayAudio(const std::string& type, const std::string& sound, int need_loop, bool dont_stop_mus,
                    std::optional<double> mus_time) {
  // Unlike the broadcasts above, which pass over missing services, this alias and Lock throw when
  // the services are not loaded.
  LoadedServices(*rt).PlayAudio(type, sound, need_loop, dont_stop_mus, mus_time);
}
void Cmn::Lock(int state, LockOptions options) { LoadedServices(*rt).Lock(state, options); }
bool Cmn::ServicesLoaded() const {
  // The remembered owner must match the module loaded now, so an owner left from an unloaded or
  // replaced module counts as not loaded. The first test keeps two nulls from matching.
  return services_owner && rt->services_module.get(rt->engine.modules()) == services_owner;
}
void Cmn::LevelSwitch(const std::string& level, engine::Json param) { Common::Of(*rt).LevelSwitch(level, std::move(param)); }
std::optional<std::string> Cmn::GetObjectPrefix(std::string_view name) { return Common::GetObjectPrefix(name); }
std::optional<std::string> Cmn::GetObjectName(std::string_view name) { return Common::GetObjectName(name); }

}  // namespace game
