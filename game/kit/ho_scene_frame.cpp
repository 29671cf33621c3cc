#include "game/kit/ho_scene_frame.hpp"

#include <stdexcept>

#include "engine/engine.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/achievements.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/gates.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/sound.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/interface_hopanels.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"

namespace game {

HoSceneFrame::HoSceneFrame(Runtime& rt, HoSceneDesc desc)
    : RoomModule("ho_" + desc.scene, rt), desc_(std::move(desc)) {
  if (desc_.last_stage < 1) throw std::invalid_argument(name() + ": a scene plays at least one stage");
  // The hint button asks the scene on screen for the events of its in-scene actions.
  expose("ho_hint_progress_names", [this](const engine::Args&) {
    engine::Json out = engine::Json::array();
    for (const std::string& e : ho_hint_progress_names()) out.push_back(e);
    return out;
  });
}

bool HoSceneFrame::Replaying() {
  const std::string& type = prg().current;
  return desc_.story_type.empty() ? type == kSecret : type != desc_.story_type;
}

engine::Json* HoSceneFrame::SceneRecord() { return saved().event(prg().current, win_event()); }

int HoSceneFrame::CurrentStage() {
  const auto stage = cmn().ho().Stages(desc_.scene);
  return stage ? stage->current : 1;
}

void HoSceneFrame::TintTaskRow(int row, bool marked) {
  auto& sc = eng().scene();
  const std::string text = "txt_int_taskpanel_task_" + std::to_string(row);
  if (!sc.exists(text)) return;
  engine::Json params = sc.get_prop(text, "text_params");
  if (!params.is_array() || params.size() < 3) return;
  const double* c = marked ? kTaskRowMarkedColour : kTaskRowColour;
  for (int i = 0; i < 3; ++i) params[i] = c[i];
  sc.set_prop(text, "text_params", params);
}

void HoSceneFrame::SetHintPairs(std::vector<HintPair> pairs) {
  if (!ctx().game) return;
  if (pairs.empty()) ctx().game->double_hint.erase(desc_.scene);
  else ctx().game->double_hint[desc_.scene] = std::move(pairs);
}

std::vector<HintPair> HoSceneFrame::HintPairs() {
  if (!ctx().game) return {};
  const auto it = ctx().game->double_hint.find(desc_.scene);
  return it == ctx().game->double_hint.end() ? std::vector<HintPair>{} : it->second;
}

void HoSceneFrame::SetExitRoom(const std::string& room) { cmn().ho().SetExitRoom(desc_.scene, room); }
std::string HoSceneFrame::ExitRoom() { return cmn().ho().ExitRoom(desc_.scene); }

std::string HoSceneFrame::GateSender() const {
  const std::string& g = desc_.exit_gate;
  return g.rfind("grm_", 0) == 0 ? g.substr(4) : g;
}

// --- Init ---------------------------------------------------------------------------------------

void HoSceneFrame::Register() {
  winning_ = false;
  SetHintPairs({});
  SetExitRoom(desc_.exit_room);
  HintRecord hint = desc_.win_hint;
  hint.type = "win";
  Hint(win_event(), hint);
  // The reward first, then the clean-up of the finds: firing the win event runs them in turn.
  cmn().AddSubscriber(win_event(), [this] { Reward(); }, kInstant);
  cmn().AddSubscriber(win_event(), [this] {
    if (cmn().flags().IsEventStart(win_event()) || cmn().flags().IsEventDone(win_event())) {
      KeepFromFinds();
      cmn().ho().ProcessHoStart(desc_.scene, desc_.shadows);
    }
  }, name());
  RegisterScene();
  TakeSnapshot();
}

void HoSceneFrame::Reward() {
  // Runs at every room entry after a chapter load: nothing until the scene is won, and a
  // replay's win is never rewarded.
  if (Replaying() || !Done(win_event())) return;
  Interface* ui = module<Interface>(module_name::kInterface);
  const std::string from = "spr_" + desc_.scene + "_win";
  for (const std::string& item : desc_.leaves_inventory)
    if (ui && Exists(item)) ui->inventory().InventoryItemRemove(item);
  // The inventory is rebuilt from the events at every chapter load, so the reward comes again.
  if (!desc_.reward.empty()) {
    if (ui) ui->inventory().InventoryItemAdd(desc_.reward, Exists(from) ? from : std::string());
    else eng().log().debug(name() + ": no interface takes the reward " + desc_.reward);
  }
  for (const std::string& o : desc_.deleted_with_reward)
    DeleteIfPresent(o);
  Rewarded();
}

void HoSceneFrame::TakeSnapshot() {
  snapshot_.Clear();
  for (const HoReplayTask& t : desc_.replay_tasks)
    for (const std::string& o : t.objects) snapshot_.Keep(eng(), name(), o);
  for (const std::string& o : desc_.replay_objects) snapshot_.Keep(eng(), name(), o);
  shadow_snapshot_.Clear();
  for (const std::string& o : desc_.replay_shadows) shadow_snapshot_.Keep(eng(), name(), o);
  action_snapshots_.assign(desc_.replay_actions.size(), SceneSnapshot());
  for (std::size_t i = 0; i < desc_.replay_actions.size(); ++i)
    for (const std::string& o : desc_.replay_actions[i].objects) action_snapshots_[i].Keep(eng(), name(), o);
}

void HoSceneFrame::CreateNewObjects() {
  snapshot_.Restore(eng().scene());
  shadow_snapshot_.RestoreMissing(eng().scene());
  for (std::size_t i = 0; i < desc_.replay_actions.size() && i < action_snapshots_.size(); ++i) {
    const std::string& event = desc_.replay_actions[i].event;
    if (!Done(event)) continue;
    saved().set_event(prg().current, event, {{"done", 0}, {"start", 0}});
    action_snapshots_[i].Restore(eng().scene());
  }
}

// --- Load ---------------------------------------------------------------------------------------

void HoSceneFrame::WriteDefaults() {
  engine::Json* rec = SceneRecord();
  if (!rec) return eng().log().debug(name() + ": no record " + win_event() + " under " + prg().current + " for the defaults");
  (*rec)["stage"] = {{"current", 1}, {"last", desc_.last_stage}};
  RecordDefaults(*rec);
}

void HoSceneFrame::Load() {
  engine::Json* rec = SceneRecord();
  if (rec && (Replaying() || !rec->contains("stage"))) WriteDefaults();
  else cmn().ho().Stages(desc_.scene);  // a damaged stage is set back here
}

// --- entering -----------------------------------------------------------------------------------

void HoSceneFrame::PreOpen() {
  // An ending of an earlier visit has switched away: this entry may end the scene again.
  winning_ = false;
  // The pair hints are the stage's: an earlier stage's list (a visit left during a stage turn)
  // is gone, and the stage's list below sets its own, as a chapter load finds it.
  SetHintPairs({});
  auto& sound = cmn().sound();
  sound.StopAllEnv(desc_.ambience);
  sound.PlayAudio("env", desc_.ambience);
  Interface* ui = module<Interface>(module_name::kInterface);
  if (!Replaying()) {
    StoryEntry();
    common().SetPreviousRoom(ExitRoom());
  } else {
    WriteDefaults();
    ReplayReset();
    CreateNewObjects();
    if (ui) {
      ui->WidgetSetInput(widget::InterfaceWidget_BtnHint, true);
      ui->WidgetSetVisible(widget::InterfaceWidget_BtnHint, true, true);
    }
    BindReplayGate();
    ReplayEntry();
  }
  // Visit timing (story), the first entry's record with the marked tasks locked; a finished
  // scene shows its completion.
  const engine::Json* before = SceneRecord();
  const bool first = !before || !before->is_object() || before->value("start", engine::Json(0)) != 1;
  const bool playing =
      cmn().ho().EnterScene(desc_.scene, Replaying() ? std::vector<std::string>{} : desc_.marked_tasks, false);
  if (first && Replaying())
    if (engine::Json* rec = SceneRecord(); rec && rec->is_object())
      for (const std::string& task : desc_.marked_tasks) (*rec)["unmark"][task] = {{"done", 0}, {"start", 0}};
  if (playing) {
    if (!PanelWaits()) ShowStageList();
  } else if (OwnEndingDue()) {
    // No panel: the ending follows under the room lock.
    cmn().Lock(1, {.room = true});
    Seq().Wait(kWonEntryDelay).Then([this] { WonEntry(); }).Run();
  } else {
    // Won, or past its last stage with the win not marked yet (a save taken in between): the
    // win dialog, whose close hands the reward over.
    cmn().ho().DialogHo_Show();
  }
  DrawScene();
}

// --- the stage's rows --------------------------------------------------------------------------------

StageRows& StageRows::Task(const std::string& task, const std::vector<std::string>& objects, int count,
                           bool marked) {
  engine::Json groups = engine::Json::array();
  for (const std::string& o : objects) groups.push_back(engine::Json::array({o}));
  HoPanelFacade::TaskPanelTaskAdd(list_, task, count, marked ? 1 : 0, groups);
  return *this;
}

StageRows& StageRows::OpenTask(const std::string& task, const std::vector<std::string>& objects, int count) {
  Task(task, objects, count);
  for (const std::string& o : objects)
    if (Exists(o)) SetInput(o, true);
  return *this;
}

bool StageRows::ItemPanel() {
  if (!looked_) {
    looked_ = true;
    impl_ = scene_.module<InterfaceImpl>(module_name::kInterfaceImpl);
    if (!impl_) scene_.eng().log().debug(scene_.name() + ": no item panel lists the items");
  }
  return impl_ != nullptr;
}

StageRows& StageRows::Item(const std::string& item, const std::string& object, bool marked) {
  if (ItemPanel()) impl_->panels().ItemPanelItemAdd(list_, item, marked ? 1 : 0, object);
  return *this;
}

StageRows& StageRows::ItemIfPresent(const std::string& item, const std::string& object, bool marked) {
  if (Exists(object)) Item(item, object, marked);
  return *this;
}

void HoSceneFrame::ShowStageList() {
  auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl);
  const int stage = CurrentStage();
  if (impl && ItemPanelStage(stage)) impl->panels().ItemPanelShow(StageList(stage));
  else if (impl) impl->panels().TaskPanelShow(StageList(stage));
  else eng().log().debug(name() + ": no task panel shows the list of stage " + std::to_string(stage));
}

void HoSceneFrame::BindReplayGate() {
  const std::string& gate = desc_.exit_gate;
  if (!Exists(gate)) return eng().log().debug(name() + ": no exit gate " + gate + " to rebind for the replay");
  auto& sc = eng().scene();
  const std::string sender = GateSender();
  sc.set_handler(gate, engine::on::Down, engine::Handler{.fn = [](const engine::InputEvent&) {}});
  sc.set_handler(gate, engine::on::Up, engine::Handler{.call = "rm_extra.GoToSecretroom()"});
  sc.set_handler(gate, engine::on::Enter,
                 engine::Handler{.call = "rm_extra.GateMouseEnter('" + sender + "', " + std::to_string(CURSOR_DOWN) + ", 'extra')"});
  sc.set_handler(gate, engine::on::Leave,
                 engine::Handler{.fn = [this, sender](const engine::InputEvent&) { cmn().gates().GateMouseLeave(sender); }});
  SetInput(gate, true);
}

void HoSceneFrame::Open() {
  cmn().sound().PlayAudio("mus", desc_.music.empty() ? std::string(kMusic) : desc_.music, 1);
  if (!Replaying()) StoryTutorials();
  else ReplayOpen();
}

// --- leaving ------------------------------------------------------------------------------------

void HoSceneFrame::PreClose() {
  if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) {
    impl->panels().TaskPanelHide();
    if (desc_.item_panel_stages > 0) impl->panels().ItemPanelHide();
  }
  cmn().sound().StopAllMus();
  if (!Replaying()) {
    if (BackgroundMusicOnLeave()) cmn().sound().PlayBackgroundMusic();
    cmn().ho().LeaveScene(desc_.scene);
    return;
  }
  if (Exists(desc_.exit_gate)) SetInput(desc_.exit_gate, false);
  if (Interface* ui = module<Interface>(module_name::kInterface)) {
    ui->WidgetSetInput(widget::InterfaceWidget_BtnHint, false);
    ui->WidgetSetVisible(widget::InterfaceWidget_BtnHint, false, true);
  }
}

void HoSceneFrame::Close() { SceneClose(); }

// --- completion ---------------------------------------------------------------------------------

void HoSceneFrame::HoComplete() {
  // The win is this scene's from here on; in the story the way out waits for the win dialog.
  cmn().ho().WinDue(desc_.scene);
  if (Replaying()) {
    // From here on the way out is the result window.
    if (Exists(desc_.exit_gate)) SetInput(desc_.exit_gate, false);
    return;
  }
  // Held notices, the visit's timing, the no-hint set and the replay unlock (the set is made
  // when the saved state lacks it).
  cmn().achiev().HoSceneWon(desc_.scene);
}

bool HoSceneFrame::OwnEndingDue() { return has_win() && !Replaying() && !cmn().ho().IsUnfinished(desc_.scene); }

void HoSceneFrame::Win() {
  if (winning_) return eng().log().debug(name() + ": the ending runs already");
  winning_ = true;
  cmn().Lock(1, {.room = true});
  if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) {
    impl->panels().TaskPanelHide();
    if (desc_.item_panel_stages > 0) impl->panels().ItemPanelHide();
  }
  MarkDone(win_event());
  // The replay's win changes nothing of the story.
  if (!Replaying()) Fire(win_event());
  Sequence s = Seq();
  WinSteps(s);
  s.Then([this] { WinEnd(); }).Run();
}

void HoSceneFrame::WinEnd() {
  if (Replaying()) {
    if (auto* clock = module<IntDialogSecretroom>(IntDialogSecretroom::kObject)) clock->ShowAnim();
    else eng().log().debug(name() + ": no result window for the replay");
    cmn().Lock(0);
    return;
  }
  cmn().sound().StopAllEnv();
  // The lock is held until the switch is asked for: the room takes no input from then on.
  cmn().GotoRoom(desc_.win_room);
  cmn().Lock(0);
}

void HoSceneFrame::ItemPanelToTaskPanel(int n) {
  auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl);
  if (!impl) return eng().log().debug(name() + ": no panels turn to the task list of stage " + std::to_string(n));
  impl->panels().ChangeItemPanelToTaskPanel(StageList(n));
}

std::optional<engine::Point> HoSceneFrame::ShiftBeside(const std::string& object, const char* op) {
  auto& sc = eng().scene();
  if (!Exists(object)) {
    eng().log().missing_object(name() + "." + op, object);
    return std::nullopt;
  }
  const engine::Point at = sc.field_position(object);
  Set(object, {{"x", sc.get_prop(object, "x").get<double>() + kBesideShift}});
  return at;
}

void HoSceneFrame::FindFromBeside(const std::string& object, const std::string& task) {
  if (const auto at = ShiftBeside(object, "FindFromBeside")) cmn().ho().HoTaskFind(object, task, true, *at);
}

void HoSceneFrame::FindItemFromBeside(const std::string& object, bool caption) {
  if (const auto at = ShiftBeside(object, "FindItemFromBeside")) cmn().ho().HoItemFind(object, caption, false, false, *at);
}

bool HoSceneFrame::Stage(int n) {
  if (n < 2 || n > desc_.last_stage) return false;
  // The pair hints end with their stage; the next stage's list sets its own.
  SetHintPairs({});
  return StageTurn(n);
}

}  // namespace game
