/*
 * Sets up the game services at each level start and answers the core's hook before a room switch.
 * The constructor only publishes operations by name; Init does the work, from registering the
 * services to defaults, hints, dialogs and sound. ApplyPhoneLanguage, the last step of Init, reads
 * the porting record that was loaded near its start.
 */
#include "game/levels/common/common_impl.hpp"

#include <stdexcept>

#include "engine/services.hpp"
#include "game/levels/common/game_services_adapter.hpp"
#include "game/levels/common/port.hpp"
#include "game/shared/common.hpp"

namespace game {

namespace {
// The message dialog's side-button texts, set smaller for the French phone texts.
constexpr const char* kDialogButtonTexts[] = {"txt_dialog_common_button_left", "txt_dialog_common_button_right"};
constexpr int kFrenchButtonFontSize = 18;
}  // namespace

CommonImpl& CommonImpl::Of(Runtime& rt) {
  auto* c = rt.engine.modules().get<CommonImpl>("common_impl");
  if (!c) throw std::logic_error("the game services 'common_impl' are not loaded");
  return *c;
}

CommonImpl::CommonImpl(Runtime& rt) : GameModule("common_impl", rt) {
  expose("IsSubscribersIncluded", &CommonImpl::IsSubscribersIncluded);
  expose("GotoRoom", &CommonImpl::GotoRoom);
  expose("GotoSubRoom", &CommonImpl::GotoSubRoom);
  expose("UpdateGameMode", &CommonImpl::UpdateGameMode);
  expose("SaveInterfaceTimers", &CommonImpl::SaveInterfaceTimers);
  expose("PlayAudio", &CommonImpl::PlayAudio);
  expose("StopAllEnv", &CommonImpl::StopAllEnv);
  expose("StopAllMus", &CommonImpl::StopAllMus);
  expose("PlayBackgroundMusic", &CommonImpl::PlayBackgroundMusic);
  expose("GetCurrentMusic", &CommonImpl::GetCurrentMusic);
  expose("PauseAllEnv", &CommonImpl::PauseAllEnv);
  expose("UnPauseAllEnv", &CommonImpl::UnPauseAllEnv);
  expose("AddAvailibleMusic", &CommonImpl::AddAvailibleMusic);
  expose("RemoveAvailibleMusic", &CommonImpl::RemoveAvailibleMusic);
  ExposeHints();
  ExposePresentation();
  ExposeFlags();
  ExposeScrollAndHints();
}

void CommonImpl::Init() {
  RegisterGameServices(runtime());
  // The porting record is built anew with every load of the game services.
  if (engine::Module* port = eng().load_module(Port::kPath)) port->Init();

  cmn().gamemode_types = {"casual", "advanced", "hardcore", "custom"};
  // Builds the hub anew even when one exists, so whatever was written to it before this line is
  // lost and references into the former one must not be kept.
  ctx().game.emplace();
  is_in_map = 0;
  go_acievements = false;
  Common& c = common();
  for (const auto& cursor : kStandardCursors) c.CursorLoad(cursor.id, cursor.picture, cursor.system_cursor);
  for (int n = 1; n <= 4; ++n) c.SetCheaterKeyF(n, "level" + std::to_string(n));
  WriteLevelStartDefaults();
  PresentationInit();
  HintInit();
  animtime = 0.3;
  AddDialogRecords();
  SoundInit();
  is_in_map = 0;
  ApplyPhoneLanguage();
}

void CommonImpl::ApplyPhoneLanguage() {
  Port* port = module<Port>("port");
  // Without a porting record the language counts as not French and the texts keep their size.
  if (!port || port->ios_lang() != "fr") return;
  auto& scene = eng().scene();
  for (const char* text : kDialogButtonTexts) {
    if (!scene.exists(text)) continue;  // the message dialog's layout is not loaded in this level
    // The whole parameter object is read, changed in one key and written back, so the text's other
    // settings go along. A value that is not an object is replaced first, because a key cannot be
    // set on a string or number.
    engine::Json params = scene.get_prop(text, "text_params");
    if (!params.is_object()) params = engine::Json::object();
    params["font_size"] = kFrenchButtonFontSize;
    scene.set_prop(text, "text_params", params);
  }
}

void CommonImpl::GotoRoom(const std::string& room, engine::Json /*fade*/, bool /*dontsave*/) {
  auto& modules = eng().modules();
  if (is_in_map == 1) modules.call("int_map_impl", "CloseLd");
  // The map is closed for any destination, but the close-up is dealt with only when the room's
  // prefix is "mg".
  if (Common::GetObjectPrefix(room) != "mg") return;
  // The call may give no value or one that is not a string, so both are ruled out before the text
  // is read. An empty name means no close-up needs hiding.
  const auto shown = modules.call("interface", "GetCurrentComplexInv");
  if (shown && shown->is_string() && !shown->get<std::string>().empty()) modules.call("interface", "ComplexInvHide");
}

}  // namespace game
