#pragma once
// The sweep's cases and the pool that runs them, for the searches kept in files of their own.
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/sweep.hpp"
#include "engine/scene.hpp"

namespace engine {
class Engine;
}

namespace sweep {

using Clock = std::chrono::steady_clock;

// The options every case's script starts with: the bot plays from chapter 1.
inline constexpr const char* kHeader = "#! --cheater --config autobot.auto_start_lvl=\"1\"\n";
// Game seconds a continued run may take to end the game (the whole run takes about 9,630).
inline constexpr double kPlayOn = 20000;
// The bot's notice when it has played the game to its end (the main menu's last start).
inline constexpr const char* kGameDone = "АВТОБОТ: игра пройдена";
inline constexpr const char* kStopBot = "click spr_cheater_autobot\n";  // the panel's bot button
// Where a take-over hands the game back to a bot that a chapter start meanwhile restarted (the
// configured start plays each chapter from its first step): the bot's button would switch it off.
inline constexpr const char* kBotPlaysAgain = "# the bot plays again: a chapter start restarted it\n";

struct Case {
  std::string name;      // unique within its search: the files' names
  std::string script;    // the whole reproduction
  std::string tail;      // what the sweep runs on a copy of `prepared`; empty: `script` on a fresh folder
  std::string prepared;  // a data folder a prefix run left
  // A case of its own kind runs this in its child instead of the script (it writes case.txt).
  std::function<int(const Case&)> child;
  bool to_the_end = false;  // the bot must end the game (its notice in the log)
  bool keep_log = false;    // the search reads the debug log after the verdict
  std::string video_again;  // a quit during this win's video: the continued run must show it again
  // Filled by the run:
  std::string dir;
  int rc = -1;
  bool timed_out = false;
  std::string out, err, log;
  std::string why;       // the verdict: empty when the case passed
  std::string unjudged;  // why the case is not judged (the verdict began with kNotJudged)
};

// A verdict that begins with this is no verdict: the case is not judged, for the reason after it.
inline constexpr const char* kNotJudged = "not judged: ";

// A search's verdict on a finished case: empty when it passed, else why it failed.
using Verdict = std::function<std::string(const Case&)>;

namespace pool {

// Runs the cases, at most `opts.jobs` at once, each in a child process, judging each by the
// verdict as it ends (the progress lines count those failures).
void run_cases(std::vector<Case>& cases, const Options& opts, const std::string& search, std::ostream& progress,
               const Verdict& verdict);
// The search's result from the cases' verdicts; each failure's script is kept under <out>/failed/.
Result summarize(const std::string& search, std::vector<Case>& cases, const Options& opts, Clock::time_point start);
// Why a case failed by its status and log (a stall, an error, the game not ended); empty if not.
std::string case_failure(const Case& c);

// Why the bot cannot judge a game played on the data folder (a mode without hints, whose hint
// button the bot plays by); empty when it can.
std::string unjudgeable(const std::string& data);

// Runs one case in this (child) process and ends it: its script on its data folder, or its `child`.
[[noreturn]] void run_child(const Case& c, const Options& opts);

std::string num(double t);  // "%.3f"
std::string last_line(const std::string& text);
std::string read_file(const std::string& path);
// A press where a player presses the object (the middle of the part the screen shows) reaches it.
bool reaches(engine::Engine& e, engine::ObjectId id);
// The items in the inventory bar now, in its order (none when the interface does not answer).
std::vector<std::string> bar_items(engine::Engine& e);
void write_file(const std::string& path, const std::string& text);
// True while the developers' panel's bot plays (its button switches it off then).
bool bot_plays(engine::Engine& e);
// The lines that hand the game back to the bot after a take-over: its button when it is off,
// else none but a note (a chapter start has restarted it).
std::string bot_back(engine::Engine& e);

}  // namespace pool

// The search of off-path gestures and a full disk (app/sweep_gestures.cpp): the recorded run's
// watcher of its moments, called at every step, and the search over them.
std::function<void(engine::Engine&)> watch_spots(std::vector<Spot>& spots);
Result gestures(const Options& opts, const Timeline& t, std::ostream& progress);

// The re-entry search (app/sweep_reentry.cpp): each stage end of a scene or a mini-game.
Result reentry(const Options& opts, const Timeline& t, std::ostream& progress);

// The leave search (app/sweep_leave.cpp): every way out of the room on screen taken in the
// moments after something finishes there, then the bot plays on; only the finishes in the spans
// of --chapters and --quit-window (app/sweep.cpp's quit_spans: the whole run when neither narrows it).
std::vector<std::pair<double, double>> quit_spans(const Options& opts, const Timeline& t);
Result leave(const Options& opts, const Timeline& t, std::ostream& progress);

// The monkey search (app/sweep_monkey.cpp): a seeded random player's gestures at moments of the
// recorded run, then the bot plays on; each failure shrunk to its fewest gestures.
Result monkey(const Options& opts, const Timeline& t, std::ostream& progress);

// Which of a batch of gesture lists still fail (run together, as the pool runs cases).
using Shrink = std::function<std::vector<bool>(const std::vector<std::vector<std::string>>&)>;
// The shortest part of a failing list found that still fails: no single gesture of it can be
// dropped (the empty list too, when it fails). At most `rounds` batches are run.
std::vector<std::string> shrink(std::vector<std::string> list, const Shrink& fails, int rounds);

}  // namespace sweep
