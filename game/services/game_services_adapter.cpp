/*
 * Connects the core's abstract service, port and look interfaces to the game modules that do the
 * work. RegisterGameServices puts one adapter of each kind into the running start's links, and
 * from then on a core call passes through the adapter to whichever module is loaded at that
 * moment. The adapters keep a reference to the Runtime and no game state of their own, so the
 * Runtime must outlive them. When the target module is absent, most calls do nothing or answer
 * false, while the audio calls throw.
 */
#include "game/services/game_services_adapter.hpp"

#include <stdexcept>
#include <string_view>

#include "game/services/common_impl.hpp"
#include "game/services/dialog_windows.hpp"
#include "game/services/hint_effects.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/port.hpp"
#include "game/services/room_impl.hpp"
#include "game/services/sound.hpp"
#include "game/services/subroom_impl.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"
#include "game/core/subroom.hpp"

namespace game {

// The core loads and dresses the looks by these names.
static_assert(std::string_view(Room::kLookPath) == RoomImpl::kPath);
// The core and the looks spell these names as separate constants. A rename on one side alone stops
// the build here instead of showing up as a failed lookup by name at run time.
static_assert(std::string_view(Subroom::kLookPath) == SubroomImpl::kPath);
static_assert(std::string_view(Subroom::kBackdrop) == SubroomImpl::kBackdrop);
static_assert(std::string_view(Subroom::kFrameLook) == SubroomImpl::kFrameLook);
static_assert(std::string_view(Subroom::kFrameArea) == SubroomImpl::kFrameArea);
static_assert(std::string_view(Subroom::kFreeFrameGrid) == SubroomImpl::kFreeFrameGrid);

namespace {

// Calls that go through impl() are dropped quietly while common_impl is absent, so a caller that
// must know whether a call took effect asks Loaded() first.
class ServicesAdapter final : public GameServices {
 public:
  explicit ServicesAdapter(Runtime& rt) : rt_(rt) {}

  bool Loaded() override { return impl() != nullptr; }
  void GotoRoom(const std::string& room, engine::Json fade, bool dontsave) override {
    if (CommonImpl* c = impl()) c->GotoRoom(room, std::move(fade), dontsave);
  }
  void GotoSubRoom(const std::string& subroom, engine::Json start, engine::Json end) override {
    if (CommonImpl* c = impl()) c->GotoSubRoom(subroom, std::move(start), std::move(end));
  }
  void UpdateGameMode(int mode) override {
    if (CommonImpl* c = impl()) c->UpdateGameMode(mode);
  }
  void SaveInterfaceTimers() override {
    if (CommonImpl* c = impl()) c->SaveInterfaceTimers();
  }
  void ProfileInit() override {
    if (CommonImpl* c = impl()) c->ProfileInit();
  }
  void ProgressReset(const std::string& type, std::optional<engine::Json> previous_common) override {
    if (CommonImpl* c = impl()) c->ProgressReset(type, std::move(previous_common));
  }

  void PlayAudio(const std::string& type, const std::string& sound, int need_loop, bool dont_stop_mus,
                 std::optional<double> mus_time) override {
    sound_service().PlayAudio(type, sound, need_loop, dont_stop_mus, mus_time);
  }
  void StopAllEnv(std::optional<std::string> sound) override { sound_service().StopAllEnv(std::move(sound)); }
  void StopAllMus(bool no_timer, bool dont_stop_additional) override {
    sound_service().StopAllMus(no_timer, dont_stop_additional);
  }
  void PauseAllEnv() override { sound_service().PauseAllEnv(); }
  void UnPauseAllEnv() override { sound_service().UnPauseAllEnv(); }
  // This call and MenuMorph take the services from CommonImpl::Of instead of impl(), so the null
  // test of the neighbouring calls does not apply to them.
  void Lock(int state, LockOptions options) override { CommonImpl::Of(rt_).input_lock().Lock(state, options); }

  // The map counts through is_in_map being exactly 1, the bonus room through go_acievements;
  // BonusRoomVisit below answers for the second alone.
  bool MapOrBonusRoomOpen() override {
    CommonImpl* c = impl();
    return c && (c->is_in_map == 1 || c->go_acievements);
  }
  bool BonusRoomVisit() override {
    CommonImpl* c = impl();
    return c && c->go_acievements;
  }
  bool HintTeleportOffered() override {
    // The teleport flag is false, or the name of the event the dialog was opened for.
    CommonImpl* c = impl();
    // show_hint need not be a record, so its type is tested before the field is looked up.
    if (!c || !c->hint_effects().show_hint.is_object()) return false;
    auto it = c->hint_effects().show_hint.find("dialog");
    // {"dialog": "door"} answers true; {"dialog": false}, {"dialog": null} and a record without
    // the field answer false.
    return it != c->hint_effects().show_hint.end() && *it != false && !it->is_null();
  }
  void HintShowPlace(const std::string& place) override {
    if (CommonImpl* c = impl()) c->hint_effects().HintShowPlace(place);
  }
  void MenuMorph(std::function<void()> step) override { CommonImpl::Of(rt_).collectables().MenuMorph(std::move(step)); }
  void DialogCustomUpdate() override {
    if (CommonImpl* c = impl()) c->custom_gamemode().DialogCustomUpdate();
  }

 private:
  CommonImpl* impl() { return impl_.get(rt_.engine.modules()); }
  // Unlike the other forwards, sound does not fail quietly: a sound call made before common_impl
  // is loaded ends in std::logic_error.
  Sound& sound_service() {
    CommonImpl* c = impl();
    if (!c) throw std::logic_error("the game services 'common_impl' are not loaded");
    return c->sound();
  }
  Runtime& rt_;
  engine::ModuleRef<CommonImpl> impl_{module_name::kCommonImpl};
};

// While the port module is absent the queries answer false and the setters drop their value.
// Nothing is kept here for later, so a flag set too early is not applied once the module loads.
class PortAdapter final : public PortQueries {
 public:
  explicit PortAdapter(Runtime& rt) : rt_(rt) {}

  bool Loaded() override { return port() != nullptr; }
  bool SkipClick() override {
    Port* p = port();
    return p && p->skip_click;
  }
  void SetSkipClick(bool on) override {
    if (Port* p = port()) p->skip_click = on;
  }
  void SetSkipMg(bool on) override {
    if (Port* p = port()) p->skip_mg = on;
  }
  bool IsIphoneX() override {
    Port* p = port();
    return p && p->checkIphoneX();
  }
  bool PopupActive() override {
    Port* p = port();
    return p && p->active_popup;
  }
  void SetPopupActive(bool on) override {
    if (Port* p = port()) p->active_popup = on;
  }
  void ShowPopUp() override {
    if (Port* p = port()) p->ShowPopUp();
  }

 private:
  Port* port() { return rt_.engine.modules().get<Port>(module_name::kPort); }
  Runtime& rt_;
};

// The show and hide calls return nothing and do nothing without their look. HasRoomLook and
// HasSubroomLook are how the core finds out beforehand whether a step will be carried out at all.
class LooksAdapter final : public SceneLooks {
 public:
  explicit LooksAdapter(Runtime& rt) : rt_(rt) {}

  bool HasRoomLook() override { return room() != nullptr; }
  void PlaceBlack(double alpha) override {
    if (RoomImpl* r = room()) r->PlaceBlack(alpha);
  }
  void ShowBlack(const std::string& step) override {
    if (RoomImpl* r = room()) r->ShowBlack(step);
  }
  void HideBlack(const std::string& step) override {
    if (RoomImpl* r = room()) r->HideBlack(step);
  }
  void ParkBlack() override {
    if (RoomImpl* r = room()) r->ParkBlack();
  }

  bool HasSubroomLook() override { return subroom() != nullptr; }
  void ShowSubroom(const std::string& step, const std::string& name, engine::Point begin, engine::Point end,
                   bool free) override {
    if (SubroomImpl* s = subroom()) s->Show(step, name, begin, end, free);
  }
  void HideSubroom(const std::string& step, const std::string& name, engine::Point begin,
                   engine::Point end) override {
    if (SubroomImpl* s = subroom()) s->Hide(step, name, begin, end);
  }

 private:
  RoomImpl* room() { return rt_.engine.modules().get<RoomImpl>(module_name::kRoomImpl); }
  SubroomImpl* subroom() { return rt_.engine.modules().get<SubroomImpl>(module_name::kSubroomImpl); }
  Runtime& rt_;
};

}  // namespace

// Fills only the empty slots, so a repeated call keeps the adapters already in use, and an
// implementation placed there earlier stays in force. RegisterDialogServices has no such test here
// and runs on each call.
void RegisterGameServices(Runtime& rt) {
  // The links live in the start's context, so there is nowhere to register before one exists.
  if (!rt.ctx) throw std::logic_error("the game services load outside a start");
  GameServiceLinks& links = rt.ctx->links;
  if (!links.services) links.services = std::make_unique<ServicesAdapter>(rt);
  if (!links.port) links.port = std::make_unique<PortAdapter>(rt);
  if (!links.looks) links.looks = std::make_unique<LooksAdapter>(rt);
  RegisterDialogServices(rt);
}

}  // namespace game
