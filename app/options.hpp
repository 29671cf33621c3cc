#pragma once
// The command line of `game`: what to run (terminal play, a script, the test bot) and how to
// set up the engine.
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace app {

// A level to switch to after the cold start, with its parameter (none, "game" or a number).
struct StartOption {
  std::string level;
  engine::Json param;
};

struct AppOptions {
  engine::EngineOptions engine;  // data dir (always set), platform, screen, cheater, editor, config values
  std::optional<std::string> script;
  std::optional<int> autoplay;  // chapter the test bot starts from
  std::optional<std::string> profile;
  std::optional<StartOption> start;
  std::optional<std::string> log_file;
};

struct ParsedOptions {
  std::optional<AppOptions> options;  // empty when the program should end at once
  int exit_code = 0;                  // then: 0 after --help, 2 for bad options
  std::string text;                   // the help text or the one-line error
};

// Parses the arguments (args[0] is the program name).
ParsedOptions parse_options(const std::vector<std::string>& args);

// The user's data home: $XDG_DATA_HOME/adventure (absolute only) or ~/.local/share/adventure;
// empty when neither is set.
std::optional<std::string> default_data_dir();

// Single-value parsers shared with the validators; empty on bad input.
std::optional<std::pair<int, int>> parse_screen(const std::string& text);
std::optional<StartOption> parse_start(const std::string& text);

}  // namespace app
