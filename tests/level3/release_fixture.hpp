#pragma once
// The release played by clicks from a save taken in the scene: every event before its win done,
// the scene as the saved room (the yard's way into it is built elsewhere).
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/content/chapter3/ho_release/ho_release.hpp"
#include "level3/chapter3_fixture.hpp"

namespace releasetest {

using game::HoRelease;

// The figures the item panel offers now, in figure order.
inline std::vector<int> Offered(harness::Harness& h) {
  std::vector<int> out;
  auto& sc = h.engine().scene();
  for (int n = 1; n <= HoRelease::kFigures; ++n)
    if (sc.exists(HoRelease::Figure(n)) && sc.takes_input(sc.find(HoRelease::Figure(n)))) out.push_back(n);
  return out;
}
inline void Tap(harness::Harness& h, const std::string& o, double wait = 1.5) {
  ASSERT_TRUE(h.engine().scene().exists(o)) << o;
  ASSERT_TRUE(h.engine().scene().takes_input(h.engine().scene().find(o))) << o;
  ASSERT_TRUE(h.click(o)) << o;
  h.advance(wait);
}
// Finds every figure the panel offers, one by one, then lets the transition to stage 2 end.
inline void PlayFigures(harness::Harness& h) {
  for (int i = 0; i < HoRelease::kFigures * 2 && !::testing::Test::HasFatalFailure(); ++i) {
    const std::vector<int> offered = Offered(h);
    if (offered.empty()) break;
    Tap(h, HoRelease::Figure(offered.front()));
  }
  h.advance(3);
}
// Finds the twelve objects in list order; the last one starts the ending.
inline void PlayObjects(harness::Harness& h, double last_wait = 1.5) {
  for (const char* name : HoRelease::kTaskNames) {
    if (::testing::Test::HasFatalFailure()) return;
    Tap(h, HoRelease::Object(name), std::string(name) == "feather" ? last_wait : 1.5);
  }
}

struct Release : level3test::Chapter3 {
  using Events = std::map<std::string, engine::Json>;
  // Continued in the scene; `more` adds or replaces records (the scene's own, say).
  void start(Events more = {}) {
    continue_in(Upto("win_release", std::move(more)), HoRelease::kName);
    ASSERT_EQ(room_on_screen(), HoRelease::kName);
  }
  HoRelease& scene() { return *E().modules().get<HoRelease>(HoRelease::kName); }
  engine::Json& record(const std::string& type = "std") { return h->vy_global()["progress"][type]["win_release"]; }
  int stage(const std::string& type = "std") { return record(type)["stage"].value("current", 0); }
  std::vector<int> offered() { return Offered(*h); }
  void tap(const std::string& o, double wait = 1.5) { Tap(*h, o, wait); }
  void figure(int n) { tap(HoRelease::Figure(n)); }
  void object(const std::string& name) { tap(HoRelease::Object(name)); }
  void play_figures() { PlayFigures(*h); }
  void leave() {
    tap(HoRelease::kGate, 2);
    ASSERT_EQ(room_on_screen(), HoRelease::kExitRoom);
  }
  // A record in play at `stage` with the given figures and objects found, as a save holds it.
  static engine::Json Record(int stage, const std::vector<int>& figures, const std::vector<std::string>& objects) {
    engine::Json found = engine::Json::array(), state = engine::Json::array(), glows = engine::Json::array();
    for (int n : figures) {
      found.push_back({{"item", HoRelease::Silhouette(n)}, {"object", HoRelease::Figure(n)}});
      if (HoRelease::Glowing(n)) glows.push_back(n);
    }
    for (const char* name : HoRelease::kTaskNames) {
      const bool in = std::find(objects.begin(), objects.end(), name) != objects.end();
      state.push_back(in ? 1 : 0);
      if (in) found.push_back({{"task", name}, {"object", HoRelease::Object(name)}});
    }
    return {{"done", 0}, {"start", 1}, {"stage", {{"current", stage}, {"last", 2}}}, {"found", found},
            {"unmark", engine::Json::object()}, {"state", state}, {"state_1", glows}};
  }
};

}  // namespace releasetest
