// Hidden-object scenes: entering and leaving, the completion step (next stage, the scene's own
// ending, the win dialog) and the way back to the exit room.
#include "engine/services.hpp"
#include "game/services/achievements.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/services/port.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/sound.hpp"
#include "game/core/common.hpp"
#include "game/core/exposed_args.hpp"
#include "game/widgets/int_dialog_ho.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr int kUsageSceneWon = 14;
}  // namespace

bool HiddenObjects::EnterScene(const std::string& scene, const std::vector<std::string>& marked, bool completion) {
  // An entry starts afresh: a win still due finds its scene again through that scene's entry.
  won_scene_.clear();
  if (prg().current != "secret") achievements().StartTimePassing("ho_" + scene);
  engine::Json* rec = Record(scene, "EnterScene");
  if (!rec) return false;
  if (!args::FieldIsOne(*rec, "start")) {
    InitHo(scene);
    for (const std::string& name : marked) SetMarkedTask(scene, name);
  }
  if (IsUnfinished(scene)) return true;
  if (completion) DialogHo_Show();
  return false;
}

void HiddenObjects::LeaveScene(const std::string& /*scene*/) {
  if (prg().current == "secret") return;
  HidePanels();
  achievements().StopwatchHoClose();
  InventoryInputOn();
  achievements().PauseAchiev(0);
}

void HiddenObjects::HidePanels() {
  Interface* ui = interface();
  if (!ui) {
    eng().log().debug("HidePanels: no interface; no panel to hide");
    return;
  }
  ui->hopanels().TaskPanelHide();
  ui->hopanels().ItemPanelHide();
}

void HiddenObjects::MarkSceneEventsDone(const std::string& scene) {
  HoScene* s = SceneOf(scene);
  if (!s) return;
  for (const std::string& event : s->ho_hint_progress_names())
    if (!flags().IsEventDone(event)) flags().SetEventDone(event);
}

void HiddenObjects::WinDue(const std::string& scene) {
  if (scene.empty()) return;
  won_scene_ = scene;
  if (prg().current == "secret") return;
  // Held again from this find: a second report of the same end only restarts the limit.
  win_hold_.Cancel();
  win_hold_ = Sequence(runtime())
                  .Lock({.room = true})
                  .Wait(kWinHoldLimit)
                  .Then([this, scene] {
                    eng().log().debug("WinDue: no win of '" + scene + "' came within " + std::to_string(kWinHoldLimit) +
                                      " s; the way out is free again");
                  })
                  .Unlock()
                  .Run();
}

void HiddenObjects::DialogHo_Show(bool developer_skip) {
  // The win is the scene's whose last find was made, also when another room is on screen now.
  const std::string scene = won_scene_.empty() ? SceneOnScreen() : won_scene_;
  // From here the dialog or the scene's own ending holds the scene.
  win_hold_.Cancel();
  engine::Json* rec = Record(scene, "DialogHo_Show");
  if (!rec) return;
  if (Port* port = module<Port>(module_name::kPort); port && port->inDevices() == 1)
    port->LogEvent(kUsageSceneWon, engine::Json::array({scene}));

  HoScene* s = SceneOf(scene);
  const auto stage = Stages(scene);
  const bool secret = prg().current == "secret";
  if (stage && !stage->passed() && !developer_skip) {
    if (!s || !s->Stage(stage->current))
      eng().log().debug("DialogHo_Show: the scene '" + scene + "' has no stage " + std::to_string(stage->current));
    return;
  }
  if (stage && s && s->has_win()) {
    won_scene_.clear();
    if (developer_skip && !secret) MarkSceneEventsDone(scene);
    (*rec)["done"] = 1;
    if (secret) eng().modules().call(kSecretDialog, "StopTimer");
    s->Win();
    return;
  }
  if (secret) {
    won_scene_.clear();
    HidePanels();
    eng().modules().call(kSecretDialog, "StopTimer");
    eng().modules().call(kSecretDialog, "ShowAnim");
    (*rec)["done"] = 1;
    return;
  }
  if (developer_skip) MarkSceneEventsDone(scene);
  sound().PlayAudio("snd", kWinSound);
  HidePanels();
  // The dialog's answer belongs to this scene.
  won_scene_ = scene;
  if (Interface* ui = interface()) ui->dialogs().DialogHoShow(scene);
  // The dialog grows from nothing and covers the scene only once shown: the way out stays held
  // until then.
  win_hold_ = Sequence(runtime()).Lock({.room = true}).Wait(IntDialogHoImpl::kShowTime).Unlock().Run();
  // The record may have moved while the event marks above wrote the saved state.
  if (engine::Json* now = Record(scene, "DialogHo_Show")) (*now)["done"] = 1;
  // A save while the dialog is open resumes in the exit room.
  const std::string exit = ExitRoom(scene);
  if (!exit.empty() && saved().progress(prg().current)) saved().set_currentroom(prg().current, exit);
  else eng().log().debug("DialogHo_Show: the scene '" + scene + "' names no exit room to save");
}

void HiddenObjects::DialogHo_Hide() {
  const std::string scene = won_scene_.empty() ? SceneOnScreen() : won_scene_;
  won_scene_.clear();
  if (scene.empty()) {
    eng().log().warning("DialogHo_Hide: no scene's win dialog is open; nothing happens");
    return;
  }
  // The reward (bound to "instant") and the scene's own handler run now; the host room's wait.
  cmn().CallEventHandler("win_" + scene, "ho_" + scene);
  if (SceneOnScreen() != scene) {
    eng().log().debug("DialogHo_Hide: the player has left '" + scene + "'; he stays where he is");
    return;
  }
  const std::string exit = ExitRoom(scene);
  if (exit.empty() || !eng().scene().exists(exit)) {
    eng().log().warning("DialogHo_Hide: the scene '" + scene + "' has no exit room ('" + exit + "'); it stays on screen");
    return;
  }
  common().GotoRoom(exit);
}

}  // namespace game
