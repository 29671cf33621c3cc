// Progress stepping, jumps and the progress list of the cheat panel.
#include <algorithm>

#include "game/cheater/cheater.hpp"
#include "game/cheater/cheater_lists.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {

constexpr const char* kProgressList = "progress";
constexpr const char* kArrowLeft = "obj_cheater_progress_arrow_left";
constexpr const char* kArrowRight = "obj_cheater_progress_arrow_right";

// Cuts at the first underscore: "get_key" gives "get". A name without one comes back whole.
std::string Prefix(const std::string& event) { return event.substr(0, event.find('_')); }

// Open events by kind; done ones all share the done colour.
CheaterLists::LineColour ProgressColour(const std::string& event, bool done) {
  if (done) return {0, 1, 0.8};
  const std::string p = Prefix(event);
  if (p == "get") return {1, 0.93, 0.773};
  if (p == "use") return {0.741, 0.745, 0.878};
  if (p == "clk") return {0.7, 1, 1};
  if (p == "win") return {0.941, 0.874, 0.976};
  return {1, 1, 1};
}

}  // namespace

// Returns a reference, so the empty list used while there is no game is static and outlives the
// call.
const std::vector<std::string>& CheaterLists::Events() {
  static const std::vector<std::string> kNone;
  auto& ctx = panel().ctx();
  return ctx.game ? ctx.game->progress_names : kNone;
}

// The pointer leads into the saved progress itself; Mark writes the done flag through it.
engine::Json* CheaterLists::Record(const std::string& event) {
  SavedState saved = panel().saved();
  return saved.event(saved.currentprogress(), event);
}

std::optional<int> CheaterLists::Done(const std::string& event) {
  const engine::Json* rec = Record(event);
  if (!rec) return std::nullopt;
  const auto done = rec->find("done");
  // A record whose done field is missing, not a number or not 1 counts as open.
  return done != rec->end() && done->is_number() && done->get<double>() == 1 ? 1 : 0;
}

bool CheaterLists::Mark(const std::string& event) {
  engine::Json* rec = Record(event);
  // Done must be exactly 0 here: an empty optional also differs from 0, so events without a record
  // are refused along with done ones.
  if (!rec || Done(event) != 0) return false;
  (*rec)["done"] = 1;
  // This only queues the subscribers; the callers run the queue once, after all their marking.
  panel().cmn().AddSubscribersToQueue(event);
  return true;
}

void CheaterLists::RunCurrentRoomQueue() {
  // The panel's label comes first and the room module is asked only when it is empty. If that call
  // gives no string, the queue is run with an empty room name.
  std::string room = panel().room_label();
  if (room.empty())
    if (auto r = eng().modules().call(module_name::kRoom, "GetCurrentRoom"); r && r->is_string()) room = r->get<std::string>();
  panel().cmn().ExecuteQueue(room);
}

template <class F> void CheaterLists::Executing(F&& body) {
  // The destructor clears the flag, so it is also reset when the body throws.
  struct Flag {
    bool& on;
    explicit Flag(bool& f) : on(f) { on = true; }
    ~Flag() { on = false; }
  } flag{panel().is_progress_executing_now};
  body();
}

void CheaterLists::Step() { ProgressStep(); }

void CheaterLists::ProgressStep() {
  Executing([this] {
    // Stops at the first event that could be marked. The queue runs even if none could.
    for (const std::string& event : Events())
      if (Mark(event)) break;
    RunCurrentRoomQueue();
  });
}

void CheaterLists::ProgressExecute(int first, int last) {
  const auto& events = Events();
  const int n = static_cast<int>(events.size());
  // A reversed range is not logged, because a press on a line before the first open event may
  // produce one. It marks nothing, but the queue still runs.
  if (first <= last && (first < 1 || last > n))
    eng().log().debug("ProgressExecute: positions " + std::to_string(first) + " to " + std::to_string(last) +
                      " reach past the " + std::to_string(n) + " events; only those within are marked");
  Executing([&] {
    // The range is clamped to the list: 0 to 3 marks positions 1 to 3. Mark skips the done events
    // inside it.
    for (int i = std::max(first, 1); i <= std::min(last, n); ++i) Mark(events[static_cast<std::size_t>(i - 1)]);
    RunCurrentRoomQueue();
  });
}

int CheaterLists::ProgressFind() {
  const auto& events = Events();
  for (std::size_t i = 0; i < events.size(); ++i)
    if (Done(events[i]) == 0) return static_cast<int>(i) + 1;
  // An empty list gives 0.
  return static_cast<int>(events.size());
}

void CheaterLists::ShowProgress(std::optional<int> shift) {
  auto& scene = eng().scene();
  // Copied: a handler run later must not see a list that a chapter table change moved.
  const std::vector<std::string> events = Events();
  const int n_events = static_cast<int>(events.size());
  int k = shift.value_or(0);
  // No shift means a fresh opening at the first column, so the hub and left arrow are reset and
  // columns from 5 up are detached. CreateColumn brings back the ones this show needs.
  if (!shift) {
    column_.progress = 0;
    SetArrow(kArrowLeft, false);
    scene.set_prop("cheater_progress_names", "x", 0);
    for (int c = kColumnMaxCount; scene.exists("cheater_progress_column_" + std::to_string(c)); ++c) DetachColumn(kProgressList, c);
  }
  const int offset = !is_show_done_ && k > 0 ? column_.done_amount : 0;
  int columns = k, passed = 0;
  bool full = false;
  for (int i = k * kLineMaxCount + 1 + offset; i <= n_events; ++i) {
    const std::string& event = events[static_cast<std::size_t>(i - 1)];
    const int line = i - passed - offset;
    if (line > kLineMaxCount * columns) {
      if (columns >= k + kColumnMaxCount) {
        full = true;
        break;
      }
      CreateColumn(kProgressList, ++columns);
    }
    const std::optional<int> done = Done(event);
    // Events without a record are passed over like done ones; in show-done mode they keep
    // their number and leave their line empty.
    if (!done && is_show_done_) {
      DetachLine(kProgressList, line);
      continue;
    }
    if (!done || (*done == 1 && !is_show_done_)) {
      ++passed;
      continue;
    }
    LineHandlers on;
    // The press uses i, the place in the whole event list, not the line number, which differs once
    // events are passed over. It marks all open events up to that one.
    on.press = [this, i] {
      ProgressExecute(ProgressFind(), i);
      PressListButton(kProgressList);
    };
    on.enter = [this, line] { ProgressMouseOver(line, true); };
    on.leave = [this, line] { ProgressMouseOver(line, false); };
    CreateRecord(kProgressList, line, columns, event, ProgressColour(event, *done == 1), std::move(on));
  }
  // A page that passed over nothing keeps the earlier count, which later pages need as their
  // offset.
  if (passed > 0) column_.done_amount = passed;
  if (!is_show_done_ && column_.done_amount > 0 && !full)
    for (int line = n_events - column_.done_amount + 1; line <= n_events; ++line) DetachLine(kProgressList, line);
  SetArrow(kArrowRight, full);
}

void CheaterLists::ProgressCheckDown() {
  is_show_done_ = !is_show_done_;
  // The label names what the next press will do. The list then restarts at the first column,
  // because line numbers differ between the two modes.
  eng().scene().set_prop("txt_cheater_progress_check", "text", is_show_done_ ? "hide done" : "show done");
  ShowProgress(std::nullopt);
}

void CheaterLists::ProgressMouseOver(int line, bool entry) {
  auto& scene = eng().scene();
  eng().cursors().set(entry ? CURSOR_HAND : CURSOR_DEFAULT);
  for (int n = kLineMaxCount * column_.progress + 1; n <= line; ++n) {
    const std::string over = "spr_cheater_progress_" + std::to_string(n) + "_over";
    if (scene.exists(over)) scene.set_prop(over, "alpha", entry ? 0.6 : 0.0);
  }
  if (scene.exists("spr_cheater_progress_arrow_left")) scene.set_prop("spr_cheater_progress_arrow_left", "r", entry ? 0 : 1);
}

}  // namespace game
