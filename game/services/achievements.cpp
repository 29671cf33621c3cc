/*
 * Counts achievement progress in the save and decides which wins and finds earn it. A timed scene
 * is bracketed by StartTimePassing and EndTimePassing, which keep a visit record in the save and
 * judge the time left on one countdown timer. Within a hidden-object scene a second timer measures
 * the gaps between finds. The rules end in CompleteAchiev, which raises the saved count at once
 * but queues the notice while pause_achiev is not 0. Saved data is checked as it is read, and
 * damaged parts are replaced or dropped.
 */
#include "game/services/achievements.hpp"

#include <algorithm>
#include <cmath>

#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/services/port.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {

using engine::Json;

// Times add up from 1/60 s clock steps; a limit of 3 s must take three finds 1 s apart.
constexpr double kClockSlack = 1e-6;
// Seconds from entering a scene to winning it. Both limits are inclusive and get kClockSlack on
// top, so a win at exactly 60 s still earns the one-minute award.
constexpr double kQuickWin = 60;
constexpr double kRunWin = 180;
constexpr int kHoSceneUsageEvent = 15;

// One win raises all the counters of a list together; each id has its own target in its record.
constexpr const char* kNoSkip[] = {"one_mg_without_skip", "three_mg_without_skip", "seven_mg_without_skip",
                                   "fifteen_mg_without_skip", "all_mg_without_skip"};
constexpr const char* kNoHint[] = {"one_ho_without_hint", "three_ho_without_hint", "five_ho_without_hint",
                                   "ten_ho_without_hint", "all_ho_without_hint"};
// Quick finds: so many finds in a row within as many seconds.
struct FindRun {
  std::size_t finds;
  const char* id;
};
constexpr FindRun kFindRuns[] = {{3, "three_item_ho"}, {5, "five_item_ho"}, {10, "ten_item_ho"}};

// A whole number that is not negative, or -1.
int whole(const Json& v) {
  const auto n = engine::to_int(v);
  // The -1 marks damage for the callers, which test for a value below 0, or below 1 for visit
  // entries.
  return n && *n >= 0 ? *n : -1;
}

// True for 1 or true.
bool is_one(const Json* rec, const char* key) {
  // A missing record counts as "not set", so callers may pass the result of Record unchecked.
  if (!rec || !rec->is_object()) return false;
  const auto it = rec->find(key);
  if (it == rec->end()) return false;
  return it->is_boolean() ? it->get<bool>() : (it->is_number() && it->get<double>() == 1);
}

}  // namespace

Achievements::Achievements(CommonImpl& owner) : ServiceComponent(owner) {
  expose("PauseAchiev", &Achievements::PauseAchiev, {.names = {"n"}, .required = 1});
  expose("CompleteAchiev", &Achievements::CompleteAchiev, {.names = {"id"}, .required = 1});
  expose("CheckAchiev", &Achievements::CheckAchiev, {.names = {"kind"}, .required = 1});
  expose("StartTimePassing", &Achievements::StartTimePassing, {.names = {"scene"}, .required = 1});
  expose("EndTimePassing", &Achievements::EndTimePassing, {.names = {"scene"}, .required = 1});
  expose("StopwatchHoStart", &Achievements::StopwatchHoStart);
  expose("StopwatchHoEnd", &Achievements::StopwatchHoEnd);
  expose("StopwatchHoClose", &Achievements::StopwatchHoClose);
}

void Achievements::AchievInit() {
  pause_achiev = 0;
  // Queued notices are dropped unseen, but their counts are already in the save.
  paused_achiev_tab.clear();
  ClearRunRecord();
}

// --- counts and notices ---------------------------------------------------------------------------

engine::Json* Achievements::AchievRecord(const std::string& id) {
  const auto def = std::find_if(SavedState::kAchievements.begin(), SavedState::kAchievements.end(),
                                [&](const AchievementDef& a) { return id == a.id; });
  // Null is returned for an unknown id and nothing else. For a known id the pointer leads into the
  // saved tree, so a write through it changes the save.
  if (def == SavedState::kAchievements.end()) return nullptr;
  Json& vy = saved().root();
  if (!vy.is_object()) vy = Json::object();
  Json& all = vy["achiev"];
  if (!all.is_object()) {
    eng().log().debug("achievements: the saved achievements " + all.dump() + " are not a record; set up afresh");
    all = SavedState::fresh_achievements();
  }
  Json& rec = all[id];
  // An id that was absent arrives here as null, made by all[id], and gets a fresh record the same
  // way as a damaged one. The is_object test must come first, since value() throws on anything
  // that is not an object.
  if (!rec.is_object() || whole(rec.value("count", Json())) < 0 || whole(rec.value("target", Json())) < 0) {
    eng().log().debug("achievements: the record of " + id + " " + rec.dump() + " is damaged; it starts over");
    rec = SavedState::achievement_record(0, 0, def->target);
  }
  return &rec;
}

int Achievements::Count(const std::string& id) {
  const Json* rec = AchievRecord(id);
  return rec ? whole((*rec)["count"]) : 0;
}

void Achievements::ShowAchiev(const std::string& id) {
  if (auto* glue = module<InterfaceImpl>(module_name::kInterfaceImpl)) glue->ShowAchiev(id);
  else eng().log().debug("achievements: interface_impl is not loaded; no notice of " + id);
}

void Achievements::PauseAchiev(int n) {
  // This is a switch, not a depth: after two calls with 1, a single call with 0 releases the
  // notices.
  pause_achiev = n;
  if (n != 0) return;
  // A notice may pause the notices again; what it queues waits for the next release.
  std::vector<std::string> queued;
  queued.swap(paused_achiev_tab);
  for (const std::string& id : queued) ShowAchiev(id);
}

void Achievements::CompleteAchiev(const std::string& id) {
  Json* rec = AchievRecord(id);
  if (!rec) {
    eng().log().debug("CompleteAchiev: '" + id + "' is not an achievement");
    return;
  }
  (*rec)["count"] = whole((*rec)["count"]) + 1;
  // The pause holds back only the notice; the count above has already risen.
  if (pause_achiev == 0) ShowAchiev(id);
  else paused_achiev_tab.push_back(id);
}

void Achievements::CompleteOnce(const std::string& id) {
  // An unknown id also counts 0, so it passes on to CompleteAchiev, which logs it.
  if (Count(id) == 0) CompleteAchiev(id);
}

void Achievements::CheckAchiev(const std::string& kind) {
  if (kind == "mg") {
    for (const char* id : kNoSkip) CompleteAchiev(id);
  } else if (kind == "ho") {
    for (const char* id : kNoHint) CompleteAchiev(id);
  } else {
    eng().log().debug("CheckAchiev: '" + kind + "' is neither \"mg\" nor \"ho\"");
  }
}

// --- saved lists --------------------------------------------------------------------------------

engine::Json& Achievements::StartRooms() {
  Json& vy = saved().root();
  if (!vy.is_object()) vy = Json::object();
  Json& list = vy["start_room"];
  if (!list.is_array()) {
    eng().log().debug("achievements: start_room " + list.dump() + " is not a list; no visits are under way");
    list = Json::array();
  }
  // A visit record must name its scene and count its entries from 1.
  auto damaged = [](const Json& r) {
    return !r.is_object() || !r.value("scene", Json()).is_string() || whole(r.value("entries", Json())) < 1;
  };
  // After this pass each record left has a text scene and at least one entry, so StartTimePassing
  // and EndTimePassing read those fields without checks.
  for (auto it = list.begin(); it != list.end();) {
    if (damaged(*it)) {
      eng().log().debug("achievements: the visit record " + it->dump() + " in start_room is damaged; dropped");
      it = list.erase(it);
    } else {
      ++it;
    }
  }
  return list;
}

engine::Json& Achievements::WinSet(const char* key) {
  Json& vy = saved().root();
  if (!vy.is_object()) vy = Json::object();
  // The object serves as a set: the event name is the key and the value is just 1.
  Json& set = vy[key];
  if (!set.is_object()) {
    eng().log().debug(std::string("achievements: ") + key + " " + set.dump() + " is not a set; it starts empty");
    set = Json::object();
  }
  return set;
}

int Achievements::HoCount() {
  Json& vy = saved().root();
  // A missing ho_count reads as 0 and is not reported as damage.
  const Json v = vy.is_object() ? vy.value("ho_count", Json(0)) : Json(0);
  const int n = whole(v);
  if (n >= 0) return n;
  eng().log().debug("achievements: ho_count " + v.dump() + " is not a count; the run starts over");
  return 0;
}

void Achievements::SetHoCount(int n) {
  Json& vy = saved().root();
  if (!vy.is_object()) vy = Json::object();
  vy["ho_count"] = n;
}

engine::Json* Achievements::Record(const std::string& event) { return saved().event(prg().current, event); }

// --- the win rules ------------------------------------------------------------------------------

void Achievements::NoSkipRule(const std::string& puzzle) {
  const std::string event = "win_" + puzzle;
  const Json* rec = Record(event);
  if (!rec) {
    eng().log().debug("NoSkipRule: " + event + " has no record under the progress '" + prg().current + "'");
    return;
  }
  if (is_one(rec, "skip")) return;
  Json& set = WinSet("noskipgames");
  // The set is keyed by event name alone, so a replay, even under another progress type, does not
  // raise the counters again. A skipped win returns earlier and is not entered, which leaves a
  // later win without a skip free to count.
  if (set.contains(event)) return;
  set[event] = 1;
  CheckAchiev("mg");
}

void Achievements::NoHintRule(const std::string& scene) {
  const std::string event = "win_" + scene;
  const Json* rec = Record(event);
  if (!rec) {
    eng().log().debug("NoHintRule: " + event + " has no record under the progress '" + prg().current + "'");
    return;
  }
  if (is_one(rec, "is_hint")) return;
  Json& set = WinSet("nohintho");
  if (set.contains(event)) return;
  set[event] = 1;
  CheckAchiev("ho");
}

void Achievements::HoSceneWon(const std::string& scene) {
  // Wins under "secret" leave no trace here: no pause, no time rule, no no-hint rule and no
  // playedhops mark.
  if (prg().current == "secret") return;
  // The pause has to come before the two rules, so that the notices they earn are queued. Nothing
  // here releases it; the queue waits for a PauseAchiev(0) from elsewhere.
  PauseAchiev(1);
  EndTimePassing("ho_" + scene);
  NoHintRule(scene);
  SavedState s = saved();
  s.record_for_write(s.root()["playedhops"], "playedhops", [] { return Json::object(); })["win_" + scene] = 1;
}

// --- visits of timed scenes ---------------------------------------------------------------------

void Achievements::StartTimePassing(const std::string& scene) {
  auto& sc = eng().scene();
  auto& timers = eng().timers();
  const std::string parent = sc.exists(scene) ? scene : std::string(engine::Scene::kLevelLayer);
  if (parent != scene) eng().log().debug("StartTimePassing: no scene object '" + scene + "'; the visit timer stays in the level");
  // The level's layout may bring the timer; without it the first timed scene makes it.
  if (!timers.create(kVisitTimer, parent)) return;
  sc.attach(kVisitTimer, parent);

  Json& list = StartRooms();
  // Coming back to a scene whose visit is still open only raises its entry count. The timer is not
  // restarted, and EndTimePassing judges no time once entries is above 1.
  for (Json& visit : list) {
    if (visit["scene"] == scene) {
      visit["entries"] = whole(visit["entries"]) + 1;
      return;
    }
  }
  list.push_back({{"scene", scene}, {"entries", 1}});
  // The timer counts down from kVisitTime with an empty end handler, so running out triggers
  // nothing. It just leaves 0, which EndTimePassing reads as a visit that took too long.
  timers.set_count_up(kVisitTimer, false);
  timers.set_duration(kVisitTimer, kVisitTime);
  timers.set_on_end(kVisitTimer, {});
  timers.start(kVisitTimer);
}

void Achievements::EndTimePassing(const std::string& scene) {
  Json& list = StartRooms();
  const auto visit = std::find_if(list.begin(), list.end(), [&](const Json& v) { return v["scene"] == scene; });
  // Without an open visit there is nothing to judge, so a second call for the same win does
  // nothing.
  if (visit == list.end()) return;
  const int entries = whole((*visit)["entries"]);

  const std::string prefix = Common::PrefixOf(scene);
  // A scene name without an underscore has no name part to take, so the current place supplies it.
  const std::string name = scene.find('_') != std::string::npos ? Common::NamePartOf(scene)
                                                                 : Common::NamePartOf(common().CurrentPlace());
  if (Port* port = module<Port>(module_name::kPort); port && port->inDevices() == 1) {
    // The flag is read and cleared in one go, so a skip is reported for this scene and not again
    // for the next.
    const bool skipped = port->skip_mg;
    port->skip_mg = false;
    port->LogEvent(kHoSceneUsageEvent, Json::array({name, skipped ? "yes" : "no"}));
  }

  auto& timers = eng().timers();
  const bool has_timer = eng().scene().exists(kVisitTimer);
  // A skipped mini-game bypasses the time rules and the stopwatch reset, but its visit is still
  // closed at the end.
  if (!(prefix == "mg" && is_one(Record("win_" + name), "skip"))) {
    StopwatchHoClose();
    if (entries == 1 && has_timer) {
      const double left = timers.time(kVisitTimer);
      // A hidden-object scene won 150 s after entry misses the 60 s award but is within 180 s, so
      // it adds one to the run of quick scenes. At 50 s it would do both.
      const double since_entry = kVisitTime - left;
      if ((prefix == "mg" || prefix == "ho") && since_entry <= kQuickWin + kClockSlack)
        CompleteOnce("one_" + prefix + "_less_one_min");
      if (prefix == "ho") {
        // The countdown ran out before the win: the run ends, and the slow-win award is given
        // once.
        if (left <= 0) {
          SetHoCount(0);
          CompleteOnce("one_ho_more_ten_min");
        } else if (since_entry <= kRunWin + kClockSlack) {
          const int run = HoCount() + 1;
          // The run is saved before the awards are checked. It grows by one each time, so testing
          // for exactly 3, 5 and 10 misses no step.
          SetHoCount(run);
          if (run == 10) CompleteOnce("ten_ho_three_min");
          else if (run == 5) CompleteOnce("five_ho_three_min");
          else if (run == 3) CompleteOnce("three_ho_three_min");
        } else {
          // Slower than 180 s but before the timer ran out: the run ends without an award.
          SetHoCount(0);
        }
      }
    } else if (entries == 1) {
      eng().log().debug("EndTimePassing: no visit timer for " + scene + "; no time is judged");
    } else if (prefix == "ho") {
      // Entered again before it was won: the run of quick scenes ends. Mini-games leave it.
      SetHoCount(0);
    }
  }
  if (has_timer) timers.stop(kVisitTimer);
  // Removing the record ends the visit, so the next entry counts as a first one and restarts the
  // timer.
  list.erase(visit);
}

// --- the find stopwatch -------------------------------------------------------------------------

std::string Achievements::StopwatchName() {
  const std::string name = Common::NamePartOf(common().CurrentPlace());
  // An empty result tells StopwatchHoEnd and StopwatchHoClose that the current place has no name
  // part and thus no stopwatch.
  return name.empty() ? "" : "tmr_" + name + "_object_achiev";
}

void Achievements::StopwatchHoStart() {
  const std::string room = common().CurrentPlace();
  if (Common::PrefixOf(room) != "ho") {
    eng().log().debug("StopwatchHoStart: the room on screen '" + room + "' is not a hidden-object scene");
    return;
  }
  const std::string watch = StopwatchName();
  auto& timers = eng().timers();
  if (!timers.create(watch, room)) return;
  timers.set_count_up(watch, true);
  timers.start(watch);
}

void Achievements::StopwatchHoEnd() {
  const std::string watch = StopwatchName();
  if (watch.empty() || !eng().scene().exists(watch)) {
    eng().log().debug("StopwatchHoEnd: the room on screen has no find stopwatch");
    return;
  }
  auto& timers = eng().timers();
  // The time since the last start is the gap before this find. It has to be read first, because
  // the restart below zeroes it.
  const double interval = timers.time(watch);
  // Stopped at 0: starting a stopwatch zeroes it.
  timers.start(watch);
  timers.stop(watch);
  stopwatch.push_back(interval);

  if (stopwatch.size() >= 3) {
    // Looks at every stretch of 3, 5 or 10 neighbouring gaps. With gaps of 0.5, 0.9, 1.2, 0.8 and
    // 2.0 s, the middle three add up to 2.9 and earn "three_item_ho", while all five make 5.4 and
    // miss the limit of 5. Stretches met on earlier finds are tested again, which CompleteOnce
    // makes harmless.
    for (std::size_t from = 0; from < stopwatch.size(); ++from) {
      for (const FindRun& run : kFindRuns) {
        if (from + run.finds > stopwatch.size()) continue;
        double sum = 0;
        for (std::size_t i = from; i < from + run.finds; ++i) sum += stopwatch[i];
        if (sum <= static_cast<double>(run.finds) + kClockSlack) CompleteOnce(run.id);
      }
    }
  }
  // The watch runs on only while FindsRemain reports more to find; otherwise it stays stopped at
  // 0.
  if (hidden_objects().FindsRemain(Common::NamePartOf(common().CurrentPlace()))) timers.start(watch);
}

void Achievements::StopwatchHoClose() {
  const std::string watch = StopwatchName();
  if (watch.empty()) return;
  // The gaps are cleared even when the timer does not exist, so gaps from one scene are not added
  // to those of the next.
  stopwatch.clear();
  if (!eng().scene().exists(watch)) return;
  auto& timers = eng().timers();
  // Starting zeroes the watch, and stopping at once keeps it there.
  timers.start(watch);
  timers.stop(watch);
}

// Both only pass the scene on to the object that achiev() returns; the checks are made there.
void Cmn::StartTimePassing(const std::string& scene) { achiev().StartTimePassing(scene); }
void Cmn::EndTimePassing(const std::string& scene) { achiev().EndTimePassing(scene); }

}  // namespace game
