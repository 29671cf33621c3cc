/*
 * Turns the argument list into either a filled AppOptions or an exit code with a text to print.
 * parse_options declares the options to CLI11, whose validators call the same parse_screen and
 * parse_start that later convert the accepted text. Parsing fills local variables and the engine
 * options first; only then are the optional fields set, for options that were really given. The
 * runner may call it twice for a script, the second time with the script's own option words placed
 * before those of the command line.
 */
#include "app/options.hpp"

#include <CLI/CLI.hpp>
#include <cstdlib>

#include "app/parse_int.hpp"

namespace app {

namespace {

// Inclusive limit for either side, also quoted in the --screen error: 8192x8192 passes, 8193x1
// does not.
constexpr int kMaxScreenSide = 8192;

// Exact, case-sensitive match. The --start messages and the help text spell out the same names, so
// a new level has to be added there too.
bool known_level(const std::string& level) {
  return level == "menu" || level == "level1" || level == "level2" || level == "level3" || level == "level4";
}

// Printed as it stands below the option list of --help. The text is independent of the code that
// runs the commands, so a change to a command or a "#@" line must be repeated here.
const char* kCommandHelp = R"(Commands (terminal play and --script; one per line, '#' starts a comment):
  wait SECONDS [LEVEL]         advance the game clock; the wait ends early when the game quits
                               or once LEVEL (menu, level1..level4) has started
  click OBJECT                 press and release on an object
  press X Y | move X Y | release X Y
                               pointer input at a field position (1024 x 768 field)
  drag OBJECT TARGET           drag an object onto another one
  pinch X Y FACTOR [DX DY]     a two-finger pinch about a field point, with a pan
  key CODE [alt] [ctrl] [shift]
                               send a developer key (virtual-key code) with the keys held;
                               key 112 alt shows or hides the cheat panel
  type TEXT | type "TEXT"      type into the focused text field (quoted: JSON string, spaces kept)
  enter                        press Enter in the focused text field
  message ID [JSON]            send a message on the bus (engine ids: engine.application_close, ...)
  look                         the room, close-up, objects taking input, texts as a player
                               reads them (filled in, without colour tags; a struck-through
                               row marked crossed out), sound, video and the inventory
  inventory                    the items in the inventory
  get POINTER                  print the saved state at a JSON pointer, e.g. /progress/std (/ for all)
  set POINTER JSON             change the saved state there (in memory and on disk)
  expect POINTER JSON          fail unless the saved state there equals JSON
  expect-room NAME             fail unless NAME is the current room
  expect-object NAME PROPERTY JSON
                               fail unless the object's property equals JSON
  screenshot FILE | screenshot "FILE"
                               write a PNG of the scene (quoted: JSON string, spaces kept)
  quit                         save and end
In a script, lines "#! OPTIONS" add options, and a line "#@ restart" starts the game again
on the same data folder for the lines after it; a line "#@ kill" does the same
after the run before it has been killed (SIGKILL) once its saves have landed; the lines
"#@ disk full" and "#@ disk free" make every file write fail from there on, and work again;
a line "#@ config KEY=VALUE" sets a configuration value from there on, as --config does.
Time passes only through 'wait': in terminal play the game stands still between commands.
A terminal line longer than 64 MiB ends terminal play (exit 1) with the game's save; SIGTERM,
SIGINT and SIGHUP end the game as 'quit' does, then the process by that signal.
A script stops at the first failed expectation or bad command (exit 1); bad options, a
script that cannot be read, no data folder or one another copy is using exit 2.)";

}  // namespace

std::optional<std::string> default_data_dir() {
  // Base-directory convention: a relative XDG_DATA_HOME is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/adventure";
  // Reached also when XDG_DATA_HOME is relative: with "data" there and HOME=/h the result is
  // /h/.local/share/adventure. An empty HOME counts as unset, as it would otherwise give a folder
  // under the root.
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/adventure";
  return std::nullopt;
}

std::optional<std::pair<int, int>> parse_screen(const std::string& text) {
  const auto x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  // Splitting at the first 'x' leaves any second one in the height, where parse_int refuses it as
  // trailing text: "800x600x2" yields "800" and "600x2", so no size.
  const auto w = parse_int(std::string_view(text).substr(0, x));
  const auto h = parse_int(std::string_view(text).substr(x + 1));
  if (!w || !h || *w < 1 || *h < 1 || *w > kMaxScreenSide || *h > kMaxScreenSide) return std::nullopt;
  return std::pair{*w, *h};
}

std::optional<StartOption> parse_start(const std::string& text) {
  const auto colon = text.find(':');
  // Without a colon, substr(0, npos) takes the whole text as the level, and the parameter stays a
  // default Json.
  StartOption start{text.substr(0, colon), engine::Json()};
  if (!known_level(start.level)) return std::nullopt;
  if (colon == std::string::npos) return start;
  const std::string param = text.substr(colon + 1);
  if (param == "game") {
    start.param = param;
  } else if (auto n = parse_int(param)) {
    // "level2:5" gives the number 5, not the text "5". "level2:" fails here, since parse_int finds
    // no number in an empty text.
    start.param = *n;
  } else {
    return std::nullopt;
  }
  return start;
}

ParsedOptions parse_options(const std::vector<std::string>& args) {
  CLI::App cli{"The adventure game on the headless engine. Without --script or --autoplay it plays in "
               "the terminal, reading commands from standard input.",
               "game"};
  cli.footer(kCommandHelp);

  // CLI11 keeps references to these variables and writes to them during parse, so they must live
  // until then. The plain locals cannot tell "not given" from "given empty"; cli.count does that
  // below.
  AppOptions out;
  std::string script, profile, start, log_file, screen;
  int autoplay = 0;
  auto& eng = out.engine;

  auto* script_opt = cli.add_option("--script", script, "Run the commands of FILE, then end")->type_name("FILE");
  auto* autoplay_opt =
      cli.add_option("--autoplay", autoplay, "Let the developers' test bot play from chapter N (cheater mode)")
          ->type_name("N")
          ->check(CLI::Range(1, 4));
  // Naming both on one command line is a parse error, so at most one of the two fields is set.
  autoplay_opt->excludes(script_opt);
  cli.add_option("--data-dir", eng.data_dir, "Profiles and settings folder (default: the user's data home)")
      ->type_name("DIR");
  // One value per --config: a list option would otherwise also take the words after it as values.
  // The check needs a nonempty key, so "a=" passes and "=1" does not.
  cli.add_option("--config", eng.config_overrides, "Set a configuration value (repeatable)")
      ->type_name("KEY=VALUE")
      ->allow_extra_args(false)
      ->check(
          [](const std::string& v) {
            const auto eq = v.find('=');
            return eq == std::string::npos || eq == 0 ? std::string("expected KEY=VALUE") : std::string();
          },
          "");
  cli.add_option("--platform", eng.platform, "pc, mac, ios or android")
      ->check(CLI::IsMember({"pc", "mac", "ios", "android"}));
  cli.add_option("--screen", screen, "Screen size in pixels")
      ->type_name("WxH")
      ->check(
          [](const std::string& v) {
            return parse_screen(v) ? std::string()
                                   : "expected WxH with sides from 1 to " + std::to_string(kMaxScreenSide);
          },
          "");
  cli.add_flag("--cheater", eng.cheater, "Developer cheat mode");
  cli.add_flag("--editor", eng.editor, "Editor mode");
  cli.add_option("--profile", profile, "Start with this player profile (created when missing)")->type_name("NAME");
  cli.add_option("--start", start, "After the cold start, switch to LEVEL (menu, level1..level4)")
      ->type_name("LEVEL[:PARAM]")
      ->check(
          [](const std::string& v) {
            return parse_start(v) ? std::string()
                                  : std::string("expected menu or level1..level4, optionally :game or :NUMBER");
          },
          "");
  cli.add_option("--log", log_file, "Write the debug log to FILE")->type_name("FILE");

  // Borrows the strings of args, which outlive the parse. The first entry is taken as the program
  // name, hence the stand-by name for an empty list.
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  if (argv.empty()) argv.push_back("game");
  ParsedOptions result;
  try {
    cli.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    // Must be caught before ParseError, its base class. exit_code keeps its 0, which sends the
    // text to the normal output instead of the error stream.
    result.text = cli.help();
    return result;
  } catch (const CLI::ParseError& e) {
    result.exit_code = 2;
    result.text = std::string("game: ") + e.what();
    return result;
  }

  if (cli.count("--data-dir") && eng.data_dir.empty()) {
    result.exit_code = 2;
    result.text = "game: --data-dir: the folder name is empty";
    return result;
  }
  if (!cli.count("--data-dir")) {
    // Never a shared folder: without a home the player must name one.
    const auto home = default_data_dir();
    if (!home) {
      result.exit_code = 2;
      result.text = "game: no data folder: neither HOME nor an absolute XDG_DATA_HOME is set; use --data-dir DIR";
      return result;
    }
    eng.data_dir = *home;
  }
  if (cli.count("--script")) out.script = script;
  // The bot needs cheater mode, so it is switched on even without --cheater. Chapter 3 adds the
  // override autobot.auto_start_lvl="3", quotes included, after the values given with --config.
  if (cli.count("--autoplay")) {
    out.autoplay = autoplay;
    eng.cheater = true;
    eng.config_overrides.push_back("autobot.auto_start_lvl=\"" + std::to_string(autoplay) + "\"");
  }
  if (cli.count("--profile")) {
    if (profile.empty()) {
      result.exit_code = 2;
      result.text = "game: --profile: the name is empty";
      return result;
    }
    out.profile = profile;
  }
  if (cli.count("--screen")) {
    // Dereferenced unchecked below: the option's validator has already accepted this text with the
    // same parser.
    const auto size = parse_screen(screen);
    eng.screen_w = size->first;
    eng.screen_h = size->second;
  }
  if (cli.count("--start")) out.start = parse_start(start);
  // A level switch's start runs its stages in the steps after it, behind the loading screen.
  eng.start_in_steps = true;
  if (cli.count("--log")) out.log_file = log_file;
  // eng refers into out, so it must not be used after this move.
  result.options = std::move(out);
  return result;
}

}  // namespace app
