/*
 * Publishes the interface calls of the game and passes them on to the panels that do the work. The
 * Add methods register a panel with the interface module; later calls reach it as a loaded module
 * or by a bus message, so an Add has to come before a show has any effect. When the interface is
 * not loaded, an Add logs a warning and does nothing more. Achievement notices are decided here
 * from the saved counts and collected in `notices`.
 */
#include "game/interface/interface_impl.hpp"

#include "game/interface/interface_glue_adapter.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/shared/saved_state.hpp"
#include "game/shared/interface/int_dialog_secretroom.hpp"
#include "game/shared/interface/int_global_task.hpp"
#include "game/shared/interface/interface.hpp"
#include "game/shared/interface/widget_ids.hpp"
#include "game/shared/module_names.hpp"

namespace game {

InterfaceImpl::InterfaceImpl(Runtime& rt) : GameModule(module_name::kInterfaceImpl, rt) {
  expose("DialogHintAdd", &InterfaceImpl::DialogHintAdd);
  expose("DialogHintShow", &InterfaceImpl::DialogHintShow);
  expose("DialogHintHide", &InterfaceImpl::DialogHintHide);
  expose("AchievAdd", &InterfaceImpl::AchievAdd);
  expose("SecretroomAdd", &InterfaceImpl::SecretroomAdd);
  expose("GlobalTaskAdd", &InterfaceImpl::GlobalTaskAdd);
  expose("SetCurrentGlobalTask", &InterfaceImpl::SetCurrentGlobalTask, {.names = {"n"}, .required = 1});
  expose("ShowGlobalTask", &InterfaceImpl::ShowGlobalTask, {.names = {"then"}, .defaults = {""}});
  expose("HideGlobalTask", &InterfaceImpl::HideGlobalTask);
  expose("ShowCluesPanel", &InterfaceImpl::ShowCluesPanel);
  expose("ShowStarsWindow", &InterfaceImpl::ShowStarsWindow);
  expose("ShowAchiev", &InterfaceImpl::ShowAchiev);
  expose("BonusAdd", &InterfaceImpl::BonusAdd);
  expose("GetBonus", &InterfaceImpl::GetBonus, {.names = {"n", "count", "kind"}, .required = 3});
  expose("ShowBonus", &InterfaceImpl::ShowBonus, {.names = {"k"}, .required = 1});
  expose("HideBonus", &InterfaceImpl::HideBonus, {.names = {"k"}, .required = 1});
  expose("SetBonus", &InterfaceImpl::SetBonus, {.names = {"k"}, .required = 1});
  expose("RemoveFlowersTotal", &InterfaceImpl::RemoveFlowersTotal);
  expose("AnimBonusObj", &InterfaceImpl::AnimBonusObj, {.names = {"object", "kind"}, .required = 2});
  expose("AnimBonusObjEnd", &InterfaceImpl::AnimBonusObjEnd, {.names = {"object", "kind"}, .required = 2});
}

void InterfaceImpl::Init() {
  RegisterInterfaceGlue(runtime());
  auto& scene = eng().scene();
  // An existing lock object is kept as it is, its current input state included; the settings below
  // apply only to a newly made one.
  if (scene.exists(kTopLock)) return;
  const auto id = scene.create(kTopLock, engine::Kind::Plain, Interface::kTopHub);
  scene.set_z(id, 1000);
  scene.set_many({{kTopLock, {{"input_rect", {-171, 0, 9366, 7768}}, {"input", false}}}});
}

void InterfaceImpl::DialogHintAdd(std::optional<double> z) {
  auto* ui = module<Interface>(module_name::kInterface);
  if (!ui) {
    eng().log().warning("interface_impl: the interface is not loaded; no hint dialog");
    return;
  }
  ui->CustomWidgetAdd(widget::InterfaceWidget_DialogHint, kDialogHintPath, kDialogHint, z);
}

bool InterfaceImpl::DialogHintShow(const std::string& room) {
  // The answer comes from the subscriber count taken before the message goes out: with no
  // subscriber nothing is sent and the caller gets false.
  if (eng().bus().subscribers(widget::Command_DialogHint_Show) == 0) {
    eng().log().debug("interface_impl: no hint teleport dialog to show " + room);
    return false;
  }
  eng().bus().send(widget::Command_DialogHint_Show, engine::Json{{"room", room}});
  return true;
}

void InterfaceImpl::DialogHintHide() { eng().bus().send(widget::Command_DialogHint_Hide, engine::Json()); }

void InterfaceImpl::SecretroomAdd() {
  auto* ui = module<Interface>(module_name::kInterface);
  if (!ui) {
    eng().log().warning("interface_impl: the interface is not loaded; no replay result window");
    return;
  }
  ui->CustomWidgetAdd(widget::InterfaceWidget_Secretroom, kSecretroomPath, kSecretroom, 260);
}

void InterfaceImpl::ShowStarsWindow() {
  if (auto* window = module<IntDialogSecretroom>(kSecretroom)) window->ShowAnim();
  else eng().log().warning("interface_impl: no replay result window to show");
}

void InterfaceImpl::GlobalTaskAdd(std::optional<double> z) {
  auto* ui = module<Interface>(module_name::kInterface);
  if (!ui) {
    eng().log().warning("interface_impl: the interface is not loaded; no global task panel");
    return;
  }
  // The panel is asked to fit the screen only when the registration reports success and the module
  // can be found. A missing z is passed as 0.
  if (ui->CustomWidgetAdd(widget::InterfaceWidget_GlobalTask, kGlobalTaskPath, kGlobalTask, z.value_or(0)))
    if (auto* panel = module<IntGlobalTask>(kGlobalTask)) panel->CheckScreen();
}

void InterfaceImpl::SetCurrentGlobalTask(int n) {
  // Taken by reference, so the write below lands in the saved state itself; a copy would lose the
  // number.
  engine::Json& vy = eng().profiles().vy_global();
  if (!vy.is_object()) {
    eng().log().warning("interface_impl: no saved state to keep the global task " + std::to_string(n) + " in");
    return;
  }
  vy["global_task_first"] = n;
}

void InterfaceImpl::ShowGlobalTask(const std::string& then) {
  auto* panel = module<IntGlobalTask>(kGlobalTask);
  if (!panel) {
    eng().log().debug("interface_impl: no global task panel to show");
    return;
  }
  // The callback keeps the engine pointer and its own copy of the text, since the `then` parameter
  // may be gone by the time the panel is in. Empty text gives an empty function, so no text call
  // is run.
  engine::Engine* E = &eng();
  panel->ShowAnim(then.empty() ? std::function<void()>() : [E, then] { E->run_text_call(then); });
}

void InterfaceImpl::HideGlobalTask() {
  if (auto* panel = module<IntGlobalTask>(kGlobalTask)) panel->HideAnim();
}

void InterfaceImpl::AchievAdd() {
  auto* ui = module<Interface>(module_name::kInterface);
  if (!ui) {
    eng().log().warning("interface_impl: the interface is not loaded; no achievement panels");
    return;
  }
  if (ui->CustomWidgetAdd(widget::InterfaceWidget_Achiev, kAchievPath, kAchiev, kAchievZ))
    eng().modules().call(kAchiev, "CheckScreen");
}

void InterfaceImpl::ShowAchiev(const std::string& name) {
  // Collectables skip the count check, so their notice is put up on every call. Other names need a
  // saved count equal to the target: with a target of 3, a count of 2 or 4 shows nothing and 3
  // shows the notice.
  if (name.rfind("qe_col_", 0) != 0) {
    // Each level is checked to be an object before it is read, so a missing or misshapen record
    // ends as an absent count or target, which is logged below, and not as an exception.
    const engine::Json all = saved().root().is_object() ? saved().root().value("achiev", engine::Json()) : engine::Json();
    const engine::Json rec = all.is_object() ? all.value(name, engine::Json()) : engine::Json();
    const auto count = rec.is_object() ? engine::to_int(rec.value("count", engine::Json())) : std::nullopt;
    const auto target = rec.is_object() ? engine::to_int(rec.value("target", engine::Json())) : std::nullopt;
    if (!count || !target) {
      eng().log().debug("ShowAchiev: '" + name + "' has no saved count and target; no notice");
      return;
    }
    if (*count != *target) return;
  }
  // Recorded before GrantCollector runs, so the figurine's own notice stands ahead of one that the
  // grant may bring.
  notices.push_back(name);
  eng().log().debug("ShowAchiev: " + name + " (the notice panels are not built yet)");
  if (name.rfind("qe_col_", 0) == 0) GrantCollector();
}

// Grants `collector` when the saved collectable list is full and its own count is still zero. The
// other cases return silently, because this runs after each collectable's notice and most of them
// come too early.
void InterfaceImpl::GrantCollector() {
  const engine::Json& vy = saved().root();
  if (!vy.is_object()) return;
  const engine::Json list = vy.value("collectable", engine::Json());
  // The size has to match exactly: 11 entries return here, 12 go on.
  if (!list.is_array() || list.size() != kFigurines) return;
  const engine::Json all = vy.value("achiev", engine::Json());
  const engine::Json rec = all.is_object() ? all.value("collector", engine::Json()) : engine::Json();
  const auto count = rec.is_object() ? engine::to_int(rec.value("count", engine::Json())) : std::nullopt;
  // A missing record counts as zero and can still be granted. Any other count means the grant has
  // been made, which keeps a repeated notice from counting it up again.
  if (count.value_or(0) != 0) return;
  // Counting it up shows its notice, or queues it while the notices are held.
  if (!eng().modules().call(module_name::kCommonImpl, "CompleteAchiev", {"collector"}))
    eng().log().debug("ShowAchiev: common_impl is not loaded; collector is not granted");
}

}  // namespace game
