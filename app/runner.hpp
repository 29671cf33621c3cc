#pragma once
// Runs the whole program: options, engine set-up, then terminal play, a script or the test bot.
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

class Session;

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;      // a failed expectation or bad command in a script
inline constexpr int kExitBadOptions = 2;  // bad options, an unreadable script, a data folder in use

// Called after every step of a test-bot run (the sweep's record of the run).
using StepWatch = std::function<void(engine::Engine&)>;

// args[0] is the program name. `extra_modules` runs after the game's modules are registered
// (tests run the program on chapters of their own). A script's lines "#! OPTIONS" add options
// before the command line's; a line "#@ restart" ends one run of the game and starts the next
// on the same data folder (each run stops the script at its first failure); a line "#@ kill"
// does the same after the run before it has been killed by SIGKILL once its saves landed (that
// run is made in a child process). `each_step` watches an --autoplay run step by step.
int run_game(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
             const std::function<void(engine::Engine&)>& extra_modules = {}, const StepWatch& each_step = {});

// A full disk for this process and its children from now on (every write to a file fails, as a
// write past the file size limit), or the disk free again. Script lines "#@ disk full" and
// "#@ disk free" call it. false when the limit cannot be changed.
bool set_disk_full(bool full);

// A script line "#@ config KEY=VALUE" sets an engine configuration value in the running game
// from that line on, as the option --config does at the start (a "#@ restart" starts from the
// options again). The sweep keeps the test bot's own start in the main menu off so for one visit
// (`autobot.auto_start_lvl`), which the main menu reads as it opens. A line without KEY=VALUE
// fails the script.
inline constexpr const char* kConfigLine = "#@ config";

// Runs script lines through the session; `source` names the script in messages, and the first
// line has the number `first_line` there. Stops at the first failed expectation, bad command or
// missing-object warning.
int run_script(Session& session, const std::vector<std::string>& lines, const std::string& source,
               std::ostream& out, std::ostream& err, std::size_t first_line = 1);
// The same with the lines read one at a time: `next_line` sets the next one and answers true, or
// answers false at the end. The game's --script reads its file so, holding one line at a time.
int run_script(Session& session, const std::function<bool(std::string&)>& next_line, const std::string& source,
               std::ostream& out, std::ostream& err, std::size_t first_line = 1);

// Terminal play: a banner and the `look` text, then commands from `in` until quit, the end of
// input or a termination signal (app/signals.hpp). A line longer than a whole script may be
// (64 MiB) ends the play with an error (kExitFailed): nothing after it is read, and the game
// quits and saves as at the end of input.
int run_terminal(Session& session, std::istream& in, std::ostream& out, std::ostream& err, bool prompt);

}  // namespace app
