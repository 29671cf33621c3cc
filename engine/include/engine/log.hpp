#pragma once
// The debug log. Game code writes plain lines; the engine writes its own warnings, which
// are counted so that scenario runs and tests can fail on them. The output of the plain
// lines is one replaceable function: a module may put its own in place of the engine's
// (the on-device log capture) and put the engine's back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Log {
 public:
  // A plain debug-log line (the game's own diagnostics), handed to the installed output.
  void debug(std::string_view line);

  // A replacement of the debug-log output. A line the replacement writes through debug()
  // while it runs goes to the engine's own output, so a replacement never reaches itself.
  using DebugOutput = std::function<void(std::string_view line)>;
  using OutputId = std::uint64_t;
  // Installs `out` in place of the current output; answers its id (0, nothing changed, for
  // an empty function).
  OutputId set_debug_output(DebugOutput out);
  // Puts the engine's own output back when `id` is the one installed; false otherwise.
  bool restore_debug_output(OutputId id);
  bool debug_output_replaced() const { return output_id_ != 0; }
  OutputId debug_output_id() const { return output_id_; }
  // The engine's own output (the kept lines and the file mirror), for a
  // replacement that passes its lines on.
  void engine_debug(std::string_view line) { write(std::string(line)); }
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

  // Mirror every line to a file (appending) and/or to standard error. false when the file
  // cannot be opened (file_error() says why). A line that cannot be written ends the mirror
  // with a warning, also on standard error.
  bool open_file(const std::string& path);
  // Why the file mirror failed (to open or to write); empty while it works or was never asked for.
  const std::string& file_error() const { return file_error_; }

  // While a Held lives, lines wait in the file's buffer (a few kilobytes at most); the last one
  // to end writes them.
  // Engine::advance holds the log for its steps, so a crash loses at most that advance's lines.
  class Held {
   public:
    explicit Held(Log& log) : log_(log) { ++log.held_; }
    ~Held() { log_.release(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

   private:
    Log& log_;
  };

  ~Log();

 private:
  void write(std::string line);
  void release();
  void flush_file();
  void file_failed(const std::string& why);
  std::deque<std::string> lines_;
  std::size_t written_ = 0;
  int warnings_ = 0;
  int missing_objects_ = 0;
  // The file mirror: its descriptor and the lines not yet written to it (engine/output.hpp
  // writes them, so that an ending process never waits on a FIFO nobody reads).
  static constexpr std::size_t kFileBuffer = 4096;
  int file_fd_ = -1;
  std::string file_buffer_;
  std::string file_path_;
  std::string file_error_;
  DebugOutput output_;
  OutputId output_id_ = 0;
  OutputId next_output_id_ = 0;
  bool in_output_ = false;
  int held_ = 0;
};

}  // namespace engine
