#pragma once
// The fixture chapter's hidden-object scene "ho_fxshelf", entered from rm_fxa through the gate
// "gho_fxa_fxshelf" and left through the exit zone "grm_fxshelf_fxa". Two stages: the cup and
// the key (marked until the box is opened), then the lamp. Its rules sit on the bookkeeping of
// the game services and the panel glue: PreOpen hands the stage's task list to the task
// panel, the next stage swaps it, and the finds are counted by the glue.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/services/ho_scene.hpp"
#include "engine/services.hpp"
#include "game/services/progress_flags.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"

namespace fixture {

class FixtureHoScene : public game::GameModule, public game::HoScene {
 public:
  static constexpr const char* kName = "ho_fxshelf";
  static constexpr const char* kScene = "fxshelf";
  static constexpr const char* kHost = "rm_fxa";
  static constexpr const char* kGate = "gho_fxa_fxshelf";
  static constexpr const char* kWin = "win_fxshelf";

  // The tasks of each stage: {task, scene object}.
  struct Task {
    std::string task;
    std::string object;
  };
  static std::vector<std::vector<Task>> Stages() {
    return {{{"cup", "spr_fxshelf_cup"}, {"key", "spr_fxshelf_key"}}, {{"lamp", "spr_fxshelf_lamp"}}};
  }

  // journal: records "ho_fxshelf.<what>".
  FixtureHoScene(game::Runtime& rt, std::function<void(const std::string&)> journal);

  void Init() override;
  int stage_count() const override { return 2; }
  std::vector<std::string> ho_hint_progress_names() const override { return {"opn_fxshelfbox"}; }
  void HoComplete() override;
  bool Stage(int n) override;

  // The task list of stage n as the scene hands it to the panel glue.
  engine::Json TaskList(int n);

 private:
  game::HiddenObjects& ho() { return cmn().ho(); }
  void Log(const std::string& what);
  game::HoPanelGlue* glue();
  // Shows the objects of stage n still to find and hides the others.
  void ShowStage(int n);
  void Find(const std::string& object, const std::string& task);

  std::function<void(const std::string&)> journal_;
};

inline FixtureHoScene::FixtureHoScene(game::Runtime& rt, std::function<void(const std::string&)> journal)
    : GameModule(kName, rt), journal_(std::move(journal)) {
  expose("Load", [this](const engine::Args&) {
    Log("Load");
    ho().EnsureStages(kScene, stage_count());
    return engine::Json();
  });
  expose("PreOpen", [this](const engine::Args&) {
    Log("PreOpen");
    if (!ho().EnterScene(kScene, {"key"})) return engine::Json();
    const auto stage = ho().Stages(kScene);
    const int n = stage ? stage->current : 1;
    ShowStage(n);
    if (game::HoPanelGlue* g = glue()) g->TaskPanelShow(TaskList(n));
    return engine::Json();
  });
  expose("PreClose", [this](const engine::Args&) {
    Log("PreClose");
    ho().LeaveScene(kScene);
    return engine::Json();
  });
  for (const char* op : {"Open", "Close"})
    expose(op, [this, op](const engine::Args&) {
      Log(op);
      return engine::Json();
    });
  expose("clk_find", [this](const engine::Args& a) {
    Find(a.at(0).get<std::string>(), a.at(1).get<std::string>());
    return engine::Json();
  });
  // Opening the box frees the marked key.
  expose("clk_box", [this](const engine::Args&) {
    cmn().flags().SetEventStart("opn_fxshelfbox");
    cmn().flags().SetEventDone("opn_fxshelfbox");
    ho().UnmarkTask(kScene, "key");
    if (eng().scene().exists("spr_fxshelf_key")) eng().scene().set_prop("spr_fxshelf_key", "input", true);
    return engine::Json();
  });
}

inline void FixtureHoScene::Log(const std::string& what) { journal_(std::string(kName) + "." + what); }

inline void FixtureHoScene::Init() {
  Log("Init");
  ho().SetExitRoom(kScene, kHost);
  // The reward once won: the gate in the host room goes, at once and after every load.
  cmn().AddSubscriber(kWin, [this] {
    if (!cmn().flags().IsEventDone(kWin)) return;
    Log("reward");
    if (eng().scene().exists(kGate)) eng().scene().remove(kGate);
  }, game::kInstant);
  // Entering a half-played scene after a load clears what was found.
  cmn().AddSubscriber(kWin, [this] {
    if (!cmn().flags().IsEventStart(kWin)) return;
    Log("restore");
    ho().ProcessHoStart(kScene, true);
  }, kName);
}

inline game::HoPanelGlue* FixtureHoScene::glue() {
  auto* impl = module<game::InterfaceImpl>("interface_impl");
  return impl ? &impl->panels() : nullptr;
}

inline engine::Json FixtureHoScene::TaskList(int n) {
  engine::Json list = engine::Json::array();
  const auto stages = Stages();
  if (n < 1 || n > static_cast<int>(stages.size())) return list;
  for (const Task& t : stages[static_cast<std::size_t>(n) - 1])
    game::HoPanelFacade::TaskPanelTaskAdd(list, t.task, 1, t.task == "key" ? 1 : 0, engine::Json::array({{t.object}}));
  return list;
}

inline void FixtureHoScene::ShowStage(int n) {
  auto& sc = eng().scene();
  const auto stages = Stages();
  const engine::Json* rec = game::SavedState(eng()).event(prg().current, kWin);
  const auto found = [rec](const std::string& task) {
    if (!rec || !rec->contains("found")) return false;
    for (const auto& e : (*rec)["found"])
      if (e.is_object() && e.value("task", "") == task) return true;
    return false;
  };
  for (std::size_t s = 0; s < stages.size(); ++s)
    for (const Task& t : stages[s])
      if (sc.exists(t.object)) sc.set_prop(t.object, "visible", static_cast<int>(s) + 1 == n && !found(t.task));
}

inline void FixtureHoScene::Find(const std::string& object, const std::string& task) {
  // The object flies to its row; its shadow goes at once.
  ho().HoTaskFind(object, task, true);
  if (eng().scene().exists(object + "_shadow")) eng().scene().remove(object + "_shadow");
}

inline void FixtureHoScene::HoComplete() {
  Log("HoComplete");
  cmn().achiev().HoSceneWon(game::Common::NamePartOf(kName));
}

inline bool FixtureHoScene::Stage(int n) {
  Log("Stage" + std::to_string(n));
  if (n < 1 || n > stage_count()) return false;
  ShowStage(n);
  // The stage enables its own objects; the panel swaps the rows.
  const auto stages = Stages();
  for (const Task& t : stages[static_cast<std::size_t>(n) - 1])
    if (eng().scene().exists(t.object))
      eng().scene().set_prop(t.object, "input", t.task != "key" || ho().IsUnmarkedTask(kScene, "key"));
  if (game::HoPanelGlue* g = glue()) g->TaskPanelSetNewTask(TaskList(n));
  return true;
}

}  // namespace fixture
