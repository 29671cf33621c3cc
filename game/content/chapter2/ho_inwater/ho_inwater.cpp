/*
 * Drives a hidden-object scene through five stages from one table, kStageList, which feeds the
 * scene description, the task lists, the sounds and the net animations. DrawScene shows the
 * current stage's net and, on a first entry, starts the intro. ItemFound filters the clicks and
 * passes a valid one to the base class; StageTurn brings in the next net and then the next list.
 * The two animated passages are held in intro_ and turn_, which are cancelled on a replay reset
 * and when the scene closes.
 */
#include "game/content/chapter2/ho_inwater/ho_inwater.hpp"

#include "engine/engine.hpp"
#include "game/services/interface_impl.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface_hopanels.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {


// Flattens the stage table into one replay list of 13 tasks, four stages of three and one of one.
// The lighter, for example, gets two objects, spr_inwater_lighter and obj_inwater_lighter_2.
HoSceneDesc InwaterDesc() {
  HoSceneDesc d;
  d.scene = HoInwater::kScene;
  d.exit_room = HoInwater::kExitRoom;
  d.exit_gate = HoInwater::kGate;
  d.ambience = level2::kSounds.Env("aud_ho_inwater_env");
  d.win_hint = {.type = "win", .room = HoInwater::kExitRoom, .zz = HoInwater::kName, .zz_gate = HoInwater::kHostGate};
  d.reward = HoInwater::kReward;
  d.deleted_with_reward = {HoInwater::kHostGate};
  d.last_stage = HoInwater::kStages;
  d.shadows = true;
  for (const HoInwater::Stage& stage : HoInwater::kStageList)
    for (const HoInwater::Task& t : stage.tasks) {
      HoReplayTask task{t.name, 1, false, {HoInwater::Sprite(t.name)}};
      if (t.second_area) task.objects.push_back(HoInwater::SecondArea(t.name));
      // The task is moved away here, so the shadow line below reads t.name instead.
      d.replay_tasks.push_back(std::move(task));
      if (HoInwater::HasShadow(t.name)) d.replay_shadows.push_back(HoInwater::Shadow(t.name));
    }
  return d;
}

}  // namespace

// Stage n sits at index n - 1. Task names must stay unique over all rows, since StageOf returns
// the first match, and they are built into object names such as spr_inwater_ring.
const std::array<HoInwater::Stage, HoInwater::kStages> HoInwater::kStageList = {{
    {{{"thread", false}, {"ring", false}, {"lighter", true}}, "func_scene1", "aud_ho_inwater_1"},
    {{{"candy", true}, {"whistle", true}, {"hook", false}}, "func_scene2", "aud_ho_inwater_2"},
    {{{"coulomb", true}, {"flower", false}, {"chesspiece", true}}, "func_scene3", "aud_ho_inwater_2"},
    {{{"pipe", true}, {"pin", false}, {"duck", false}}, "func_scene4", "aud_ho_inwater_2"},
    {{{"housekey", true}}, "func_scene5_get_key", "aud_ho_inwater_2"},
}};

// "hook" is met in kStageList[1] and gives 2; ItemFound relies on 0 testing as false.
int HoInwater::StageOf(const std::string& task) {
  for (int n = 1; n <= kStages; ++n)
    for (const Task& t : kStageList[n - 1].tasks)
      if (task == t.name) return n;
  return 0;
}

HoInwater::HoInwater(Runtime& rt) : HoSceneFrame(rt, InwaterDesc()) {
  ExposeChecked("ItemFound", &HoInwater::ItemFound, {.names = {"the task"}, .required = 1});
  // Stage 1 gets no handler because StageTurn refuses it. The lambda copies n, as the loop
  // variable is gone when the handler runs.
  for (int n = 2; n <= kStages; ++n)
    expose("stage_" + std::to_string(n), [this, n](const engine::Args&) {
      StageTurn(n);
      return engine::Json();
    });
}

// --- the frame's hooks ----------------------------------------------------------------------------

void HoInwater::ReplayReset() {
  intro_.Cancel();
  turn_.Cancel();
  // Every replay plays the intro again.
  saved().set_event(prg().current, kIntroEvent, {{"done", 0}, {"start", 0}});
}

engine::Json HoInwater::StageList(int n) {
  StageRows rows(*this);
  // Guards the n - 1 index below; an out-of-range stage yields a list without rows.
  if (n < 1 || n > kStages) return rows.list();
  for (const Task& t : kStageList[n - 1].tasks) rows.OpenTask(t.name, {Sprite(t.name)});
  return rows.list();
}

// The intro belongs to the first entry, before anything is found.
bool HoInwater::IntroDue() { return !Done(kIntroEvent) && CurrentStage() == 1 && !Done(win_event()); }

bool HoInwater::PanelWaits() { return IntroDue(); }

void HoInwater::DrawScene() {
  ShowNets(CurrentStage());
  // The event is marked on the first draw even if no intro is due, so a later entry does not play
  // it.
  if (Done(kIntroEvent)) return;
  // Must be read before MarkDone: IntroDue tests the same event and would be false afterwards.
  const bool intro = IntroDue();
  MarkDone(kIntroEvent);
  if (intro) Intro();
}

// The net of the stage on screen shown, taking input and looping; the others hidden and still.
void HoInwater::ShowNets(int current) {
  auto& anim = eng().anim();
  for (int n = 1; n <= kStages; ++n) {
    const std::string net = Net(n);
    // A missing net is logged and skipped, so the remaining nets are still set.
    if (!Exists(net)) {
      eng().log().missing_object(name() + ".ShowNets", net);
      continue;
    }
    if (n == current) {
      Show(net, 1, true);
      anim.play_frames(net, Loop(n), true);
    } else {
      Show(net, 0, false);
      anim.set_frame(net, 0);
    }
  }
}

void HoInwater::Intro() {
  // The panel shows stage 1's list once the net is in the water.
  intro_.Cancel();
  intro_ = Seq()
               .Lock({.room = true})
               .Sound(level2::kSounds.Sfx(kStageList[0].sound))
               .Frames(Net(1), kStageList[0].intro)
               .Unlock()
               .Then([this] {
                 // ShowNets had already started this loop, but the intro ran its own frames on the
                 // same net, so the loop is started again.
                 if (Exists(Net(1))) eng().anim().play_frames(Net(1), Loop(1), true);
                 ShowStageList();
               })
               .Run();
}

// For n = 3 this hides and rewinds net 2, plays func_scene3 on net 3, swaps the list and loops
// func_scene3_anm. It returns true once the sequence is started, not when it ends.
bool HoInwater::StageTurn(int n) {
  if (n < 2 || n > kStages) return false;
  const Stage& stage = kStageList[n - 1];
  turn_.Cancel();
  turn_ = Seq()
              .Lock({.room = true})
              .Sound(level2::kSounds.Sfx(stage.sound))
              .Then([this, n] {
                // The incoming net takes no input until the last step, after its intro and the
                // list change.
                if (Exists(Net(n))) Show(Net(n), 1, false);
                if (Exists(Net(n - 1))) {
                  Show(Net(n - 1), 0, false);
                  eng().anim().set_frame(Net(n - 1), 0);
                }
              })
              .Frames(Net(n), stage.intro)
              .Then([this, n] {
                // The panel holds the lock while it cross-fades the lists and releases it.
                if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) {
                  impl->panels().TaskPanelSetNewTask(StageList(n));
                } else {
                  eng().log().debug(name() + ": no task panel takes the list of stage " + std::to_string(n));
                  StageList(n);
                  // This sequence has no unlock step of its own, so without a panel the lock has
                  // to be released here.
                  cmn().Lock(0);
                }
                if (Exists(Net(n))) {
                  SetInput(Net(n), true);
                  eng().anim().play_frames(Net(n), Loop(n), true);
                }
              })
              .Run();
  return true;
}

void HoInwater::SceneClose() {
  intro_.Cancel();
  turn_.Cancel();
}

// --- finds ------------------------------------------------------------------------------------------

bool HoInwater::Found(const std::string& task) {
  const engine::Json* rec = SceneRecord();
  // A record that is absent or has the wrong shape counts as no find.
  if (!rec || !rec->is_object() || !rec->contains("found") || !(*rec)["found"].is_array()) return false;
  for (const engine::Json& f : (*rec)["found"])
    if (f.is_object() && f.value("task", engine::Json()) == task) return true;
  return false;
}

void HoInwater::ItemFound(const std::string& task) {
  const int stage = StageOf(task);
  if (!stage) return eng().log().debug("ho_inwater.ItemFound: '" + task + "' is no task of the scene");
  const std::string sprite = Sprite(task);
  // With stage 2 on screen, "pipe" is refused because StageOf gives 4. Exists comes before
  // get_prop so that only a present sprite is queried.
  if (stage != CurrentStage() || !Exists(sprite) || eng().scene().get_prop(sprite, "input") != true || Found(task) ||
      !cmn().ho().IsUnfinished(kScene))
    return eng().log().debug("ho_inwater.ItemFound: '" + task + "' cannot be found now");
  // Runs after the checks, so a refused click leaves the shadow in place.
  if (HasShadow(task) && Exists(Shadow(task))) Delete(Shadow(task));
  FindFromBeside(sprite, task);
}

}  // namespace game
