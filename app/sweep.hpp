#pragma once
// The sweep: searches for softlocks off the test bot's one path. It records one whole bot run
// (its moments: quest events, video and flight ends, level switches; the rooms and items on
// screen), builds cases from it as `game --script` files and runs them in parallel child
// processes:
//   quit   the bot's run quit (the game's quit path) or killed at a grid of moments, continued
//          by a new run on the same data folder; the game must end won, and a win's video a quit
//          cut must be shown again
//   skip   a save at a chapter's end with one pick-up, use or click undone; the bot must end it
//   until  (asked for by name, not run by default) a save just before the use of a pick-up's
//          item with the pick-up undone: the bot must take it, over what the chapter has put
//          over its place since, and end the chapter
//   reach  every press of the bot at a hint's ring reaches the hinted object (on the field, not
//          covered), and every exit of the room on screen takes a press at its centre, over the
//          whole run and in every skip case; at every quest event nothing of
//          a room or a close-up not on screen takes input
//   items  every item of the bar dragged onto every use place on screen, every other item of the
//          bar, the composite close-up and each interface button, as each room and close-up is
//          entered and at quest events: refused and not consumed unless it is the right use, and
//          every item still takes input
//   reentry  at every stage end of a scene or a mini-game, the scene left by its exit and entered
//          again: the hint must point at something that takes input (the bot's reach check)
//   gestures  off-path gestures at the run's moments (an exit or a zoom during a dialog, presses
//          beside a full-screen video on wide screens, an item let go over each interface
//          button), then the bot plays on; and saves failing for a while (a full disk) before a
//          quit: no progress may be lost and the game must end won
//   leave  in the moments after a finish (a scene's last find, a mini-game's solving move, a
//          stage turn, a dialog's close, a quest event: the sized run there the bonus room
//          only), every way out of the
//          room on screen (its exit, the map's travel, the map's bonus room and back, the
//          in-game menu to the main menu and Continue), then the bot
//          plays on: the game must end won, nothing of the room shown in another; a way out the
//          room refuses then is held
//   monkey  a seeded random player's 3-15 gestures at moments of the run (objects, exits, zooms,
//          buttons, bar items dragged onto anything, presses anywhere, waits; sometimes a quit
//          or a kill), then the bot plays on: the game must end won; a failure is shrunk to
//          its fewest gestures
// Each failing case's script is kept under <out>/failed/ and reproduces it.
// What the game gives the sweep: the first main-menu start of a process continues an unfinished
// saved game for the bot (Runtime::autobot_played, RmMenu::AutobotGameStart); the bot checks
// each press at a hint's ring (CheaterBot::CheckReach, ActsFor); the script commands `set`,
// `wait SECONDS LEVEL`, waits that end with the game, `#@ kill`, `#@ disk full`/`#@ disk free`,
// `#@ config` (the bot's start in the main menu kept off for a visit the player makes).
// The process pool, the shared verdict and the failures' files are in sweep_pool.cpp (declared
// in sweep_case.hpp); the gestures search is sweep_gestures.cpp; tests/sweep/ plants one fault
// per search in the bot's fixture chapter (tests/harness/bot_chapter.hpp).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/runner.hpp"

namespace engine {
class Engine;
}

namespace sweep {

// A moment of the recorded run.
struct Moment {
  double t = 0;
  std::string kind;  // "event", "video", "flight", "dialog", "level", "action" (a press of the bot),
                     // "stage" (a scene or a mini-game on screen went on to its next stage)
  std::string name;  // the event, level, dialog, or the scene or mini-game of the action or stage
};

// What stood on screen when a quest event was done: the room, the close-up, the bar's items
// and the use places of the room's records that take input there.
struct Use {
  std::string event, item, place;
};
struct Visit {
  double t = 0;
  bool entry = false;  // seen as the room or the close-up was entered, not at a quest event
  std::string level, room, closeup;
  std::vector<std::string> items;
  std::vector<Use> uses;  // the records' uses whose place takes input now (at a quest event)
  std::vector<std::pair<std::string, std::string>> right;  // every {item, place} of the chapter's records
};

// A moment the gestures search acts at, and the objects its gesture aims at.
struct Spot {
  double t = 0;
  std::string kind;  // "dialog" (its phrases under way), "video" (full screen), "drag" (the step before one)
  std::string level, room;
  std::vector<std::string> targets;  // a dialog's: the exits and zooms a press reaches
};

// A full-screen video a win starts (a mini-game's ending), from its first step to its last: a
// quit while it plays must show it again when the game goes on.
struct WinVideo {
  double from = 0, to = 0;
  std::string win;
};

struct Timeline {
  bool finished = false;  // the recorded run ended the game
  double end = 0;
  std::vector<Moment> moments;
  std::vector<Visit> visits;
  std::string won;                     // the expectations of its saved end (both stories' gamewin)
  int reach_checks = 0;                // presses at a hint's ring
  int place_checks = 0;                // places checked at their hint points (the hinted and the others)
  std::vector<std::string> unreachable;  // the bot's notices
  std::vector<std::string> off_screen;   // objects of a room or close-up not on screen taking input
  std::vector<Spot> spots;               // the gestures search's moments
  std::vector<WinVideo> win_videos;
  // The events the bot's hints pointed at ("for EVENT", "the way to ROOM (EVENT)"): a pick-up
  // done but never hinted came with another step the bot was playing.
  std::vector<std::string> hinted;
  // Each step that took a pick-up along if left (taken then or before), in the run's order.
  std::vector<Moment> along;  // kind "along", name the pick-up
};

struct Options {
  int jobs = 4;
  bool full = false;            // the dense grids; else the sized run
  bool sample = false;          // a small part of the sized run (the sanitizer build's)
  std::string out;              // the working folder (cases, logs, failures)
  std::vector<std::string> searches = {"quit", "skip", "until", "reach", "items", "gestures", "reentry", "leave", "monkey"};
  std::uint64_t monkey_seed = 1;  // the monkey search's moments and gestures
  std::vector<double> monkey_at;  // the monkey's moments, given (the tests'); else drawn over the run
  std::vector<std::string> chapters = {"level1", "level2", "level3", "level4"};  // the skip search's
  double case_wall_limit = 120;  // seconds of wall time before a case is killed as stalled
  double quit_step = 0;          // the quit grid's step in game seconds (0: by `full`)
  double quit_from = 0, quit_to = 0;  // the quit search cuts only in [from, to) of game time (to 0: no bound)
  bool quit_by_chapter = false;  // the quit search cuts only in the chapters of `chapters`
  int skip_limit = 0;            // cases per chapter in the skip search (0: all)
  std::string screen;            // "WxH": the recorded run's screen shape (empty: the game's own)
  std::function<void(engine::Engine&)> extra_modules;  // the tests' own chapters
  // Quest events per chapter level (the chapters' quest orders); filled from the game's tables
  // when empty.
  std::vector<std::pair<std::string, std::vector<std::string>>> quest_orders;
  // Events a player cannot leave undone, with the reason, by name (the skip search lists them).
  std::vector<std::pair<std::string, std::string>> cannot_skip;
};

struct Result {
  std::string search;
  int cases = 0, passed = 0, failed = 0;
  int not_judged = 0;  // cases the bot cannot judge, neither passed nor failed
  double seconds = 0;
  std::vector<std::string> failures;    // "name: why (script)"
  std::vector<std::string> unjudged;    // "name: why it is not judged"
};

// Runs the bot once and records its timeline (in a child process).
Timeline record(const Options& opts);

// Runs the searches; prints progress lines and the summary table to `out`.
std::vector<Result> run(const Options& opts, std::ostream& out);

// The chapters' quest orders from the game's tables.
std::vector<std::pair<std::string, std::vector<std::string>>> game_quest_orders();

// Events of the game a player cannot leave undone, with the reason.
std::vector<std::pair<std::string, std::string>> game_cannot_skip();

// The command line of build/sweep.
// The cores this process may run on (its CPU affinity, as a container or taskset limits it): the
// default number of jobs.
int usable_cores();

int main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sweep
