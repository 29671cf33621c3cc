/*
 * Wraps the registered game services in a decorator that writes some hook calls into a log, then
 * passes them on. RecordHooks moves the services out of the runtime's links into the wrapper and
 * puts the wrapper in their place, so later calls through the links reach it first. An entry is
 * written before its call is forwarded, so it stays even if the inner call throws. The log is
 * shared with the caller and outlives the wrapper.
 */
#include "harness/hook_recorder.hpp"

#include <stdexcept>

namespace harness {

namespace {

class Recorder final : public game::GameServices {
 public:
  Recorder(std::unique_ptr<game::GameServices> inner, std::shared_ptr<HookLog> log)
      : inner_(std::move(inner)), log_(std::move(log)) {}

  bool Loaded() override { return inner_->Loaded(); }
  void GotoRoom(const std::string& room, engine::Json fade, bool dontsave) override {
    (*log_)["GotoRoom"].push_back({room, fade, dontsave});
    // The move must come after the log entry, which needs its own copy of the fade.
    inner_->GotoRoom(room, std::move(fade), dontsave);
  }
  void GotoSubRoom(const std::string& subroom, engine::Json start, engine::Json end) override {
    (*log_)["GotoSubRoom"].push_back({subroom, start, end});
    inner_->GotoSubRoom(subroom, std::move(start), std::move(end));
  }
  void UpdateGameMode(int mode) override {
    (*log_)["UpdateGameMode"].push_back({mode});
    inner_->UpdateGameMode(mode);
  }
  void SaveInterfaceTimers() override {
    (*log_)["SaveInterfaceTimers"].push_back({});
    // The empty argument list still adds an entry, so the list's size counts the calls.
    inner_->SaveInterfaceTimers();
  }
  void ProfileInit() override {
    (*log_)["ProfileInit"].push_back({});
    inner_->ProfileInit();
  }
  // A missing previous_common is logged as null, so an entry has two arguments either way.
  void ProgressReset(const std::string& type, std::optional<engine::Json> previous_common) override {
    (*log_)["ProgressReset"].push_back({type, previous_common ? *previous_common : engine::Json()});
    inner_->ProgressReset(type, std::move(previous_common));
  }
  void PlayAudio(const std::string& type, const std::string& sound, int need_loop, bool dont_stop_mus,
                 std::optional<double> mus_time) override {
    // Forwarded without an entry, so the log never gets a "PlayAudio" key.
    inner_->PlayAudio(type, sound, need_loop, dont_stop_mus, mus_time);
  }
  void StopAllEnv(std::optional<std::string> sound) override { inner_->StopAllEnv(std::move(sound)); }
  void StopAllMus(bool no_timer, bool dont_stop_additional) override { inner_->StopAllMus(no_timer, dont_stop_additional); }
  void PauseAllEnv() override { inner_->PauseAllEnv(); }
  void UnPauseAllEnv() override { inner_->UnPauseAllEnv(); }
  void Lock(int state, game::LockOptions options) override { inner_->Lock(state, options); }
  bool MapOrBonusRoomOpen() override { return inner_->MapOrBonusRoomOpen(); }
  bool HintTeleportOffered() override { return inner_->HintTeleportOffered(); }
  bool BonusRoomVisit() override { return inner_->BonusRoomVisit(); }
  void HintShowPlace(const std::string& place) override { inner_->HintShowPlace(place); }
  void MenuMorph(std::function<void()> step) override { inner_->MenuMorph(std::move(step)); }
  void DialogCustomUpdate() override {
    (*log_)["DialogCustomUpdate"].push_back({});
    inner_->DialogCustomUpdate();
  }

 private:
  std::unique_ptr<game::GameServices> inner_;
  std::shared_ptr<HookLog> log_;
};

}  // namespace

std::shared_ptr<HookLog> RecordHooks(game::Runtime& rt) {
  if (!rt.ctx || !rt.ctx->links.services) throw std::logic_error("RecordHooks: no game services registered");
  auto log = std::make_shared<HookLog>();
  auto& slot = rt.ctx->links.services;
  // A second RecordHooks call wraps the first recorder, and both logs then fill.
  slot = std::make_unique<Recorder>(std::move(slot), log);
  return log;
}

}  // namespace harness
