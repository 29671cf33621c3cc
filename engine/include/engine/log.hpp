#pragma once
// The debug log. Game code writes plain lines; the engine writes its own warnings, which
// are counted so that scenario runs and tests can fail on them.
#include <cstddef>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

class Log {
 public:
  // A plain debug-log line (the game's own diagnostics).
  void debug(std::string_view line);
  // An engine warning: written as "WARNING: <text>" and counted.
  void warning(std::string_view text);
  // A warning about an operation on an object that does not exist.
  void missing_object(std::string_view operation, std::string_view name);

  // The most recent lines, oldest first: at most kKeptLines (the file mirror has them all).
  static constexpr std::size_t kKeptLines = 10000;
  const std::deque<std::string>& lines() const { return lines_; }
  // Lines written since the start or the last clear, including those no longer kept.
  std::size_t written() const { return written_; }
  int warnings() const { return warnings_; }
  int missing_object_warnings() const { return missing_objects_; }
  // True when some line contains the text.
  bool contains(std::string_view text) const;
  void clear();

  // Mirror every line to a file (appending) and/or to standard error.
  bool open_file(const std::string& path);
  void set_echo(bool on) { echo_ = on; }

  ~Log();

 private:
  void write(std::string line);
  std::deque<std::string> lines_;
  std::size_t written_ = 0;
  int warnings_ = 0;
  int missing_objects_ = 0;
  bool echo_ = false;
  std::FILE* file_ = nullptr;
};

}  // namespace engine
