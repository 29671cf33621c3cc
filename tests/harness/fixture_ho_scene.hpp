#pragma once
// The fixture chapter's hidden-object scene "ho_fxshelf", entered from rm_fxa through the gate
// "gho_fxa_fxshelf" and left through the exit zone "grm_fxshelf_fxa". Two stages: the cup and
// the key (marked until the box is opened), then the lamp. Its rules sit on the bookkeeping of
// the game services; the task panel is not built yet, so the scene counts its own tasks the
// way the panel will (PanelEmptied at 0, then Event_DialogHo_Show).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "game/levels/common/common_impl.hpp"
#include "game/levels/common/hidden_objects.hpp"
#include "game/levels/common/ho_scene.hpp"
#include "engine/services.hpp"
#include "game/levels/common/progress_flags.hpp"
#include "game/shared/common.hpp"
#include "game/shared/messages.hpp"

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

  // The panel's stand-in: tasks of the stage on screen still to find.
  int tasks_left() const { return tasks_left_; }

 private:
  game::HiddenObjects& ho() { return cmn().ho(); }
  void Log(const std::string& what);
  void ShowStage(int n);
  void Find(const std::string& object, const std::string& task);

  std::function<void(const std::string&)> journal_;
  int tasks_left_ = 0;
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
    ShowStage(stage ? stage->current : 1);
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
  tasks_left_ = 0;
  for (std::size_t s = 0; s < stages.size(); ++s) {
    for (const Task& t : stages[s]) {
      if (!sc.exists(t.object)) continue;
      const bool now = static_cast<int>(s) + 1 == n && !found(t.task);
      const bool marked = t.task == "key" && !ho().IsUnmarkedTask(kScene, "key");
      sc.set_many({{t.object, {{"visible", now}, {"input", now && !marked}}}});
      if (now) ++tasks_left_;
    }
  }
}

inline void FixtureHoScene::Find(const std::string& object, const std::string& task) {
  ho().HoTaskFind(object, task, true);
  auto& sc = eng().scene();
  for (const std::string& gone : {object, object + "_shadow"})
    if (sc.exists(gone)) sc.remove(gone);
  // What the task panel will do: at 0 the stage or the scene ends, then the completion step.
  if (--tasks_left_ > 0) return;
  ho().PanelEmptied(kScene);
  eng().bus().send(game::msg::Event_DialogHo_Show, engine::Json::object());
}

inline void FixtureHoScene::HoComplete() {
  Log("HoComplete");
  cmn().achiev().HoSceneWon(game::Common::NamePartOf(kName));
}

inline bool FixtureHoScene::Stage(int n) {
  Log("Stage" + std::to_string(n));
  if (n < 1 || n > stage_count()) return false;
  ShowStage(n);
  return true;
}

}  // namespace fixture
