#pragma once
// The collection played by drags and clicks from a save taken in the scene: every event before
// its first tool use done (the bookcase open), the scene as the saved room (Luther's room, which
// enters it, is built elsewhere).
#include <map>
#include <string>

#include "engine/input.hpp"
#include "game/content/chapter3/ho_collection/ho_collection.hpp"
#include "game/widgets/int_global_task.hpp"
#include "level3/chapter3_fixture.hpp"

namespace collectiontest {

using game::HoCollection;

inline const HoCollection::Tool& ToolOf(const std::string& tool) { return *HoCollection::FindTool(tool); }

struct Collection : level3test::Chapter3 {
  using Events = std::map<std::string, engine::Json>;
  void start(Events more = {}) {
    continue_in(Upto("use_lvl3hohammer", std::move(more)), HoCollection::kName);
    ASSERT_EQ(room_on_screen(), HoCollection::kName);
  }
  HoCollection& scene() { return *E().modules().get<HoCollection>(HoCollection::kName); }
  engine::Json& record(const std::string& type = "std") { return h->vy_global()["progress"][type]["win_collection"]; }
  double num(const std::string& o, const char* p) { return E().scene().get_prop(o, p).get<double>(); }
  std::string parent(const std::string& o) { return E().scene().parent_of(o); }
  bool input_flag(const std::string& o) { return exists(o) && E().scene().get_prop(o, "input") == true; }
  // The global task panel has slid in.
  bool task_shown() {
    auto* panel = E().modules().get<game::IntGlobalTask>(game::IntGlobalTask::kObject);
    return panel && panel->gt_shown;
  }
  bool unmarked(const std::string& task) { return record()["unmark"][task].value("done", 0) == 1; }
  // Drags the tool onto its place and lets its action end.
  void use_tool(const std::string& tool, double wait = 2.5) {
    ASSERT_TRUE(h->drag(HoCollection::Sprite(tool), HoCollection::UsePlace(ToolOf(tool)))) << tool;
    advance(wait);
  }
  void find(const std::string& task, double wait = 1.5) {
    ASSERT_TRUE(takes_input(HoCollection::Sprite(task))) << task;
    ASSERT_TRUE(h->click(HoCollection::Sprite(task))) << task;
    advance(wait);
  }
  void use_all() {
    for (const auto& t : HoCollection::kTools) use_tool(t.name);
  }
  // A record in play with the given tools used and objects found, as a save holds it.
  static Events Saved(const std::vector<std::string>& used, const std::vector<std::string>& found) {
    Events out;
    engine::Json unmark = engine::Json::object(), finds = engine::Json::array();
    for (const auto& t : HoCollection::kTools) {
      const bool in = std::find(used.begin(), used.end(), t.name) != used.end();
      unmark[t.frees] = {{"done", in ? 1 : 0}};
      if (in) out[HoCollection::Event(t)] = {{"done", 1}, {"start", 1}};
    }
    for (const std::string& f : found) finds.push_back({{"task", f}, {"object", HoCollection::Sprite(f)}});
    const int stage = found.size() == HoCollection::kTaskNames.size() ? 2 : 1;
    out["win_collection"] = {{"done", 0}, {"start", 1}, {"stage", {{"current", stage}, {"last", 1}}},
                             {"unmark", unmark}, {"found", finds}};
    return out;
  }
};

}  // namespace collectiontest
