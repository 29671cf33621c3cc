#pragma once
// The command interpreter: takes one command line at a time and acts on an engine. Terminal
// play, --script and the C++ test harness all go through it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"

namespace app {

struct Outcome {
  enum class Status {
    Ok,
    Failed,  // an expectation did not hold
    Error,   // a bad command: unknown, malformed or naming something that is not there
    Quit,    // `quit`: the engine is closed
  };
  Status status = Status::Ok;
  std::string output;   // what the command prints, line by line
  std::string message;  // one line: what went wrong (Failed, Error)

  bool ok() const { return status == Status::Ok || status == Status::Quit; }
};

class Session {
 public:
  explicit Session(engine::Engine& engine);

  // Runs one line. Blank lines and comments (from a '#' outside a JSON string) do nothing.
  Outcome run(std::string_view line);

  // The `look` and `inventory` texts.
  std::string look();
  bool on_screen(const engine::Rect& r) const;
  std::string inventory();

  // The room on screen (room.GetCurrent, else common.GetCurrentRoom); "-" when none is reported.
  std::string current_room();

  // Missing-object warnings logged since the previous call.
  std::vector<std::string> new_missing_object_warnings();

  engine::Engine& engine() { return engine_; }

 private:
  engine::Engine& engine_;
  std::size_t log_seen_ = 0;
  int missing_seen_ = 0;
};

// Removes a trailing comment: '#' outside a double-quoted string.
std::string strip_comment(std::string_view line);

// A text cut for an error line: at most `limit` bytes (never inside a UTF-8 character), and
// what was left out named by its length.
inline constexpr std::size_t kEchoLimit = 160;     // a script line echoed with its error
inline constexpr std::size_t kMessageLimit = 1000;  // an error or failed expectation
std::string clipped(std::string_view text, std::size_t limit = kEchoLimit);

}  // namespace app
