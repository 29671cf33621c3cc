/*
 * Builds the components of the game services, points the hub `cmn` at them and prepares each level
 * start. Init rebinds the hub, makes a new game hub, writes the saved-state defaults and then sets
 * up hints, achievements, dialog records and sound. Later steps use what earlier ones made, so
 * their order matters. GotoRoom ends what must not outlast a room switch.
 */
#include "game/services/common_impl.hpp"

#include <stdexcept>

#include "engine/services.hpp"
#include "game/services/game_services_adapter.hpp"
#include "game/services/port.hpp"
#include "game/core/common.hpp"
#include "engine/layout.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
// The message dialog's side-button texts, set smaller for the French phone texts.
constexpr const char* kDialogButtonTexts[] = {"txt_dialog_common_button_left", "txt_dialog_common_button_right"};
constexpr int kFrenchButtonFontSize = 18;
}  // namespace

// A missing module and a module of another class both give null from the cast, so both end in the
// exception and a caller never gets a null reference.
CommonImpl& CommonImpl::Of(Runtime& rt) {
  auto* c = dynamic_cast<CommonImpl*>(rt.services_module.get(rt.engine.modules()));
  if (!c) throw std::logic_error("the game services 'common_impl' are not loaded");
  return *c;
}

// Members are built in the order the header declares them, whatever the order here, and each
// receives an object still under construction. A component's constructor must not use a sibling
// declared after its own. BindHub comes last, when all of them exist.
CommonImpl::CommonImpl(Runtime& rt)
    : GameModule(module_name::kCommonImpl, rt),
      sound_(*this),
      flags_(*this),
      input_lock_(*this),
      texts_(*this),
      dialog_buttons_(*this),
      videos_(*this),
      scroll_(*this),
      hint_effects_(*this),
      hint_search_(*this),
      hint_button_(*this),
      achievements_(*this),
      minigame_(*this),
      dialog_windows_(*this),
      buttons_(*this),
      hidden_objects_(*this),
      gates_(*this),
      custom_gamemode_(*this),
      collectables_(*this),
      tutorial_chain_(*this),
      back_button_(*this) {
  expose("IsSubscribersIncluded", &CommonImpl::IsSubscribersIncluded);
  expose("GotoRoom", &CommonImpl::GotoRoom);
  expose("GotoSubRoom", &CommonImpl::GotoSubRoom);
  expose("UpdateGameMode", &CommonImpl::UpdateGameMode);
  expose("SaveInterfaceTimers", &CommonImpl::SaveInterfaceTimers);
  BindHub();
}

// Only the current owner clears the hub. If new services were bound before these are destroyed,
// the hub already points at the new ones and must keep them.
CommonImpl::~CommonImpl() {
  if (rt_.ctx && rt_.ctx->cmn.services_owner == this) {
    rt_.ctx->cmn.services = {};
    rt_.ctx->cmn.services_owner = nullptr;
  }
}

void CommonImpl::BindHub() {
  if (!rt_.ctx) return;
  Cmn::Services& s = rt_.ctx->cmn.services;
  s.sound = &sound_;
  s.flags = &flags_;
  s.input_lock = &input_lock_;
  s.texts = &texts_;
  s.dialog_buttons = &dialog_buttons_;
  s.videos = &videos_;
  s.scroll = &scroll_;
  s.hint_effects = &hint_effects_;
  s.hint_search = &hint_search_;
  s.hint_button = &hint_button_;
  s.achievements = &achievements_;
  s.minigame = &minigame_;
  s.dialog_windows = &dialog_windows_;
  s.buttons = &buttons_;
  s.hidden_objects = &hidden_objects_;
  s.gates = &gates_;
  s.custom_gamemode = &custom_gamemode_;
  s.collectables = &collectables_;
  s.tutorial_chain = &tutorial_chain_;
  s.back_button = &back_button_;
  rt_.ctx->cmn.services_owner = this;
}

void CommonImpl::PresentationInit() {
  if (!eng().scene().exists(DialogButtons::kDialogButtons)) eng().layouts().load(kPresentationLayout, "");
}

void CommonImpl::Init() {
  BindHub();
  RegisterGameServices(runtime());
  // The porting record is built anew with every load of the game services.
  if (engine::Module* port = eng().load_module(Port::kPath)) port->Init();
  // A build that wants the on-device cheat panel loads CheaterIos::kPath here and calls its Init.

  cmn().gamemode_types = {"casual", "advanced", "hardcore", "custom"};
  // The previous game hub is destroyed here, so anything that has to be in the new one is written
  // after this line.
  ctx().game.emplace();
  is_in_map = 0;
  go_acievements = false;
  Common& c = common();
  for (const auto& cursor : kStandardCursors) c.CursorLoad(cursor.id, cursor.picture, cursor.system_cursor);
  // Slot 2 is set again after the loop, with a room, so that call has to stay below it.
  for (int n = 1; n <= 4; ++n) c.SetCheaterKeyF(n, "level" + std::to_string(n));
  // Chapter 2's jump lands in its start room.
  c.SetCheaterKeyF(2, "level2", std::nullopt, "rm_neartown");
  WriteLevelStartDefaults();
  PresentationInit();
  hint_effects().HintInit();
  achievements().AchievInit();
  animtime = 0.3;
  AddDialogRecords();
  sound().SoundInit();
  is_in_map = 0;
  ApplyPhoneLanguage();
}

// Needs the porting record, which Init loads first. Only the font size changes: the text's other
// parameters are read, kept and written back with it.
void CommonImpl::ApplyPhoneLanguage() {
  Port* port = module<Port>(module_name::kPort);
  if (!port || port->ios_lang() != "fr") return;
  auto& scene = eng().scene();
  for (const char* text : kDialogButtonTexts) {
    if (!scene.exists(text)) continue;  // the message dialog's layout is not loaded in this level
    engine::Json params = scene.get_prop(text, "text_params");
    if (!params.is_object()) params = engine::Json::object();
    params["font_size"] = kFrenchButtonFontSize;
    scene.set_prop(text, "text_params", params);
  }
}

// The first two steps apply to every room; the last only to one with the prefix `mg`. An empty or
// non-string answer means no close-up is open, and nothing is hidden.
void CommonImpl::GotoRoom(const std::string& room, engine::Json /*fade*/, bool /*dontsave*/) {
  dialog_buttons_.LeaveDialog(room);
  auto& modules = eng().modules();
  if (is_in_map == 1) modules.call("int_map_impl", "CloseLd");
  if (Common::GetObjectPrefix(room) != "mg") return;
  const auto shown = modules.call(module_name::kInterface, "GetCurrentComplexInv");
  if (shown && shown->is_string() && !shown->get<std::string>().empty()) modules.call(module_name::kInterface, "ComplexInvHide");
}

}  // namespace game
