#include "app/runner.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>
#include <streambuf>
#include <string>

#include "app/options.hpp"
#include "app/session.hpp"
#include "app/signals.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/register.hpp"
#include "game/core/common.hpp"

namespace app {

namespace {

constexpr const char* kCheatModule = "assets/shared/cheater/mod_cheater";
// The test bot writes this notice to the debug log when it stalls (100 clicks in one area).
constexpr const char* kBotStallNotice = "ОСТАНОВКА АВТОБОТА";
constexpr double kAutoplayLimit = 8 * 3600;  // game seconds before an unfinished bot run is given up
constexpr std::size_t kScriptLimit = std::size_t{64} << 20;  // bytes; a script is lines typed by hand
// A line of terminal play may be as long as a whole script, no longer: input without line ends
// (game < /dev/zero) is refused there instead of growing until memory runs out.
constexpr std::size_t kLineLimit = kScriptLimit;

std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

bool has_command(const std::string& line) { return !trimmed(strip_comment(line)).empty(); }

bool reads_saved_state(const std::string& line) {
  const std::string cmd = trimmed(strip_comment(line));
  return cmd.rfind("expect ", 0) == 0 || cmd.rfind("get ", 0) == 0;
}

int report_missing(const std::vector<std::string>& warnings, const std::string& where, std::ostream& err) {
  if (warnings.empty()) return kExitOk;
  err << where << ": missing-object warning: " << warnings.front() << '\n';
  return kExitFailed;
}

// The lines of the byte range [begin, end) of a file, one at a time and each without its line
// end, read in blocks by position: only a block and a line are held, however long the script, and
// a run in a child process reads its own range whatever the parent read.
class ScriptLines {
 public:
  ScriptLines(int fd, off_t begin, off_t end) : fd_(fd), pos_(begin), end_(end) {}
  // The next line; false at the end of the range or on a read error (then `error` says why).
  bool next(std::string& line, std::string& error) {
    while (true) {
      if (const std::size_t nl = buf_.find('\n', at_); nl != std::string::npos) {
        line.assign(buf_, at_, nl - at_);
        at_ = nl + 1;
        return true;
      }
      if (pos_ >= end_) {
        if (at_ >= buf_.size()) return false;
        line.assign(buf_, at_, std::string::npos);
        at_ = buf_.size();
        return true;
      }
      buf_.erase(0, at_);
      at_ = 0;
      char block[65536];
      const ssize_t n = ::pread(fd_, block, static_cast<std::size_t>(std::min<off_t>(sizeof block, end_ - pos_)), pos_);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = std::strerror(errno);
        return false;
      }
      if (n == 0) {
        end_ = pos_;  // the file is shorter than it was
        continue;
      }
      buf_.append(block, static_cast<std::size_t>(n));
      pos_ += n;
    }
  }
  // Where the next line starts in the file.
  off_t offset() const { return pos_ - static_cast<off_t>(buf_.size() - at_); }

 private:
  int fd_;
  off_t pos_, end_;
  std::string buf_;
  std::size_t at_ = 0;
};

// The script's file, open for its runs to read their lines from; false with the reason when it
// cannot be read (missing, not a regular file, larger than kScriptLimit).
bool open_script(const std::string& path, int& fd_out, off_t& size, std::string& error) {
  // Non-blocking, so that a pipe without a writer does not hold the open; it is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = std::strerror(errno);
    ::close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "not a regular file";
    ::close(fd);
    return false;
  }
  if (st.st_size > static_cast<off_t>(kScriptLimit)) {
    error = "larger than " + std::to_string(kScriptLimit >> 20) + " MiB";
    ::close(fd);
    return false;
  }
  fd_out = fd;
  size = st.st_size;
  return true;
}

int run_autoplay(engine::Engine& engine, std::ostream& out, std::ostream& err, const StepWatch& each_step) {
  const auto wall_start = std::chrono::steady_clock::now();
  while (!engine.quit_requested() && !termination_signal() && engine.clock().now() < kAutoplayLimit) {
    if (!each_step) {
      engine.advance(10);
      continue;
    }
    engine.step();
    each_step(engine);
  }
  if (termination_signal()) return kExitOk;  // the quit path follows; the signal gives the status
  if (!engine.quit_requested()) {
    err << "autoplay: the game did not finish within " << kAutoplayLimit << " s of game time\n";
    return kExitFailed;
  }
  if (engine.log().contains(kBotStallNotice)) {
    err << "autoplay: the test bot stalled after " << engine.clock().now() << " s (see the debug log)\n";
    return kExitFailed;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
  out << "autoplay: the game quit after " << engine.clock().now() << " s of game time (" << wall << " s of wall time)\n";
  return kExitOk;
}

}  // namespace

bool set_disk_full(bool full) {
  // The limit the process had before the first "full", given back by "free".
  static std::optional<rlimit> before;
  if (full) {
    rlimit now{};
    if (::getrlimit(RLIMIT_FSIZE, &now) != 0) return false;
    if (!before) before = now;
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails (EFBIG) instead of ending the process
    now.rlim_cur = 0;
    return ::setrlimit(RLIMIT_FSIZE, &now) == 0;
  }
  if (!before) return true;
  const bool ok = ::setrlimit(RLIMIT_FSIZE, &*before) == 0;
  before.reset();
  return ok;
}

int run_script(Session& session, const std::function<bool(std::string&)>& next_line, const std::string& source,
               std::ostream& out, std::ostream& err, std::size_t first_line) {
  if (int rc = report_missing(session.new_missing_object_warnings(), source + ": during the start", err)) return rc;
  engine::Engine& engine = session.engine();
  std::string line;
  for (std::size_t i = 0; next_line(line); ++i) {
    if (termination_signal()) return kExitOk;  // the quit path follows; the signal gives the status
    const std::string where = source + ":" + std::to_string(first_line + i) + ": " + clipped(trimmed(line));
    if (const std::string t = trimmed(line); t == "#@ disk full" || t == "#@ disk free") {
      // What was printed so far reaches its file before the writes start failing.
      out.flush();
      err.flush();
      if (!set_disk_full(t == "#@ disk full")) {
        err << where << ": the file size limit cannot be changed: " << std::strerror(errno) << '\n';
        return kExitFailed;
      }
      continue;
    }
    if (const std::string t = trimmed(line);
        t.rfind(kConfigLine, 0) == 0 && (t.size() == std::strlen(kConfigLine) || t[std::strlen(kConfigLine)] == ' ')) {
      if (!engine.config().set_from_text(trimmed(t.substr(std::strlen(kConfigLine))))) {
        err << where << ": not a configuration value KEY=VALUE; nothing changed\n";
        return kExitFailed;
      }
      continue;
    }
    const Outcome o = session.run(line);
    out << o.output;
    if (!o.ok()) {
      err << where << ": " << clipped(o.message, kMessageLimit) << '\n';
      return kExitFailed;
    }
    if (int rc = report_missing(session.new_missing_object_warnings(), where, err)) return rc;
    if (o.status == Outcome::Status::Quit) return kExitOk;
    if (engine.quit_requested()) {
      // What the game saved can still be read and checked; nothing else runs.
      for (std::size_t j = i + 1; next_line(line); ++j) {
        if (!has_command(line)) continue;
        if (!reads_saved_state(line)) {
          err << where << ": the game quit before the end of the script\n";
          return kExitFailed;
        }
        const Outcome check = session.run(line);
        out << check.output;
        if (!check.ok()) {
          err << source << ":" << first_line + j << ": " << clipped(trimmed(line)) << ": "
              << clipped(check.message, kMessageLimit) << '\n';
          return kExitFailed;
        }
      }
      return kExitOk;
    }
  }
  return kExitOk;
}

int run_script(Session& session, const std::vector<std::string>& lines, const std::string& source,
               std::ostream& out, std::ostream& err, std::size_t first_line) {
  std::size_t i = 0;
  return run_script(
      session, [&](std::string& line) { return i < lines.size() && (line = lines[i++], true); }, source, out, err,
      first_line);
}

namespace {

// The lines of terminal play, each at most kLineLimit bytes. From standard input it reads the
// descriptor itself, so that a termination signal wakes a wait for input (poll on the
// signals' self-pipe beside it); any other stream is read as it is (in-process callers).
class LineReader {
 public:
  enum class Got { Line, End, TooLong, Signal };

  LineReader(std::istream& in, std::ostream& out) : in_(in), out_(out), fd_(&in == &std::cin ? STDIN_FILENO : -1) {}

  Got next(std::string& line) {
    out_.flush();  // what was printed shows before the wait for input, as a tied stream would
    if (termination_signal()) return Got::Signal;
    return fd_ < 0 ? from_stream(line) : from_fd(line);
  }

 private:
  Got from_stream(std::string& line) {
    line.clear();
    std::streambuf* buf = in_.rdbuf();
    for (int c; (c = buf->sbumpc()) != std::char_traits<char>::eof();) {
      if (c == '\n') return Got::Line;
      if (line.size() == kLineLimit) return Got::TooLong;
      line += static_cast<char>(c);
    }
    return line.empty() ? Got::End : Got::Line;
  }

  Got from_fd(std::string& line) {
    while (true) {
      const std::size_t nl = pending_.find('\n', scanned_);
      if (nl != std::string::npos && nl <= kLineLimit) {
        line.assign(pending_, 0, nl);
        pending_.erase(0, nl + 1);
        scanned_ = 0;
        return Got::Line;
      }
      if (pending_.size() > kLineLimit) return Got::TooLong;
      scanned_ = pending_.size();
      if (ended_) {
        if (pending_.empty()) return Got::End;
        line = std::move(pending_);
        pending_.clear();
        scanned_ = 0;
        return Got::Line;
      }
      pollfd fds[2] = {{fd_, POLLIN, 0}, {termination_fd(), POLLIN, 0}};
      if (::poll(fds, fds[1].fd < 0 ? 1 : 2, -1) < 0 && errno != EINTR) {
        ended_ = true;
        continue;
      }
      if (termination_signal()) return Got::Signal;
      if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) continue;
      char buf[65536];
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) ended_ = true;  // the end of input, or input that cannot be read any more
      else pending_.append(buf, static_cast<std::size_t>(n));
    }
  }

  std::istream& in_;
  std::ostream& out_;
  const int fd_;
  std::string pending_;     // read from the descriptor, not yet handed out
  std::size_t scanned_ = 0;  // pending_ holds no line end before this
  bool ended_ = false;
};

}  // namespace

int run_terminal(Session& session, std::istream& in, std::ostream& out, std::ostream& err, bool prompt) {
  out << "Terminal play. Commands are listed by game --help; time passes only with 'wait'.\n"
         "'quit' or the end of input saves and ends.\n"
      << session.look();
  for (const auto& w : session.new_missing_object_warnings()) err << "warning: " << w << '\n';
  LineReader reader(in, out);
  std::string line;
  while (true) {
    if (prompt) out << "> ";
    const LineReader::Got got = reader.next(line);
    if (got == LineReader::Got::End || got == LineReader::Got::Signal) break;  // the quit path follows
    if (got == LineReader::Got::TooLong) {
      // Input past a line's limit is not typed commands: nothing more of it is read or run.
      err << "error: a command line longer than " << (kLineLimit >> 20)
          << " MiB; the rest of the input is not read, and the game saves and ends\n";
      return kExitFailed;
    }
    const Outcome o = session.run(line);
    out << o.output;
    if (o.status == Outcome::Status::Failed) err << "expectation failed: " << clipped(o.message, kMessageLimit) << '\n';
    else if (o.status == Outcome::Status::Error) err << "error: " << clipped(o.message, kMessageLimit) << '\n';
    for (const auto& w : session.new_missing_object_warnings()) err << "warning: " << w << '\n';
    if (o.status == Outcome::Status::Quit) break;
    if (session.engine().quit_requested()) {
      out << "The game has quit.\n";
      break;
    }
  }
  return kExitOk;
}

namespace {

// One run of the game in a script: where its lines lie in the script's file and the number of its
// first line there.
struct ScriptRun {
  int fd = -1;
  off_t begin = 0, end = 0;
  std::size_t first_line = 1;
  bool killed = false;  // the run ends by SIGKILL (a line "#@ kill" follows it)
};

// The words of a "#! " line, as a shell splits them: blanks separate, quotes ('...', "...") and
// backslashes keep blanks in a word. false for an unclosed quote.
bool split_words(const std::string& text, std::vector<std::string>& words) {
  std::string word;
  bool in_word = false;
  char quote = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
      else if (c == '\\' && quote == '"' && i + 1 < text.size()) word += text[++i];
      else word += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      in_word = true;
    } else if (c == '\\' && i + 1 < text.size()) {
      word += text[++i];
      in_word = true;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (quote) return false;
  if (in_word) words.push_back(std::move(word));
  return true;
}

// A script's own option lines ("#! --platform android") and its runs, split at the lines
// "#@ restart": each run starts the game again on the same data folder. The file is read through
// once; each run reads its lines again when it starts.
bool read_script_header(int fd, off_t size, std::vector<std::string>& options, std::vector<ScriptRun>& runs,
                        std::string& error, bool& unreadable) {
  runs.assign(1, ScriptRun{fd, 0, size, 1, false});
  ScriptLines lines(fd, 0, size);
  std::string line;
  std::size_t i = 0;
  for (off_t at = lines.offset(); lines.next(line, error); at = lines.offset(), ++i) {
    if (line.rfind("#! ", 0) == 0 && !split_words(line.substr(3), options)) {
      error = "line " + std::to_string(i + 1) + ": an option line with an unclosed quote";
      return false;
    }
    if (trimmed(line) == "#@ restart" || trimmed(line) == "#@ kill") {
      runs.back().killed = trimmed(line) == "#@ kill";
      runs.back().end = at;
      runs.push_back(ScriptRun{fd, lines.offset(), size, i + 2, false});
    }
  }
  unreadable = !error.empty();
  return !unreadable;
}

// The data folder's lock of the running game, taken again when a save makes the folder again.
engine::DataDirLock* held_lock = nullptr;

// One start of the game, from the engine's construction to its close.
int run_once(const AppOptions& opts, const ScriptRun* script, std::istream& in, std::ostream& out, std::ostream& err,
             const std::function<void(engine::Engine&)>& extra_modules, const StepWatch& each_step) {
  engine::EngineOptions engine_options = opts.engine;
  engine_options.write_behind = true;  // saves never wait on the disk in a step
  engine::Engine engine(engine_options);
  // A save that makes the data folder again takes the lock again there.
  engine.profiles().set_on_folders_made([&engine] {
    if (std::string why; held_lock && !held_lock->renew(why)) engine.log().warning("profiles: " + why);
  });
  if (opts.log_file && !engine.log().open_file(*opts.log_file)) {
    err << "game: cannot write the log file '" << *opts.log_file << "': " << engine.log().file_error() << '\n';
    return kExitBadOptions;
  }
  game::register_modules(engine);
  if (extra_modules) extra_modules(engine);
  if (opts.autoplay && !engine.modules().has_factory(kCheatModule)) {
    err << "game: --autoplay: the developer cheat tools are not in this build\n";
    return kExitBadOptions;
  }
  if (opts.autoplay && !engine.modules().has_factory(game::Common::LevelStartPath("level" + std::to_string(*opts.autoplay)))) {
    err << "game: --autoplay: chapter " << *opts.autoplay << " has no start in this build\n";
    return kExitBadOptions;
  }
  if (opts.profile) {
    engine::Profiles& profiles = engine.profiles();
    profiles.open(engine.data_dir());
    if (!profiles.exists(*opts.profile) && !profiles.add(*opts.profile)) {
      err << "game: --profile: cannot create a profile named '" << *opts.profile << "'\n";
      return kExitBadOptions;
    }
    if (!profiles.set_current(*opts.profile) || !profiles.save() || !profiles.wait_for_writes()) {
      err << "game: --profile: cannot store the profile '" << *opts.profile << "' in " << engine.data_dir() << '\n';
      return kExitBadOptions;
    }
  }

  engine.boot();
  if (opts.start && !engine.request_restart(opts.start->level, opts.start->param)) {
    err << "game: --start: the engine refused " << opts.start->level << '\n';
    return kExitBadOptions;
  }
  // The start has written its first lines: a log file that took none is an error, as one
  // that cannot be opened (later failures are warnings).
  if (opts.log_file && !engine.log().file_error().empty()) {
    err << "game: cannot write the log file '" << *opts.log_file << "': " << engine.log().file_error() << '\n';
    return kExitBadOptions;
  }

  Session session(engine);
  int rc = kExitOk;
  if (opts.autoplay) {
    // The cheat panel loads at the start in cheater mode; the bot is its AutoBotStart.
    if (!engine.modules().has_op("cheater", "AutoBotStart")) {
      err << "game: --autoplay: the cheat panel of this build has no test bot\n";
      return kExitBadOptions;
    }
    rc = run_autoplay(engine, out, err, each_step);
  } else if (script) {
    ScriptLines lines(script->fd, script->begin, script->end);
    std::string why;
    rc = run_script(
        session, [&](std::string& line) { return lines.next(line, why); }, *opts.script, out, err, script->first_line);
    if (rc == kExitOk && !why.empty()) {
      err << "game: cannot read the script '" << *opts.script << "': " << why << '\n';
      rc = kExitFailed;
    }
    if (rc == kExitOk && script->killed && !termination_signal()) {
      // A kill as the system's: what the game had saved lands, nothing else does.
      engine.profiles().wait_for_writes();
      out.flush();
      err.flush();
      std::raise(SIGKILL);
    }
  } else {
    rc = run_terminal(session, in, out, err, isatty(STDIN_FILENO) && &in == &std::cin);
  }
  engine.close();
  if (rc == kExitOk && script) rc = report_missing(session.new_missing_object_warnings(), *opts.script + ": at exit", err);
  return rc;
}

}  // namespace

namespace {

// A stream buffer that writes straight to a file descriptor.
class FdBuf : public std::streambuf {
 public:
  explicit FdBuf(int fd) : fd_(fd) {}

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    const char ch = static_cast<char>(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    std::streamsize done = 0;
    while (done < n) {
      const ssize_t w = ::write(fd_, s + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) break;
      done += w;
    }
    return done;
  }

 private:
  int fd_;
};

// Appends what the file descriptor's file holds to `to`.
void copy_back(int fd, std::ostream& to) {
  ::lseek(fd, 0, SEEK_SET);
  char buf[65536];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    to.write(buf, n);
  }
  ::close(fd);
}

// A run that ends by SIGKILL runs in a child process; the parent goes on with the next run.
// The child's output goes through two temporary files, so that it reaches any stream.
int run_killed(const AppOptions& opts, const ScriptRun& run, std::istream& in, std::ostream& out, std::ostream& err,
               const std::function<void(engine::Engine&)>& extra_modules) {
  out.flush();
  err.flush();
  std::FILE* out_file = std::tmpfile();
  std::FILE* err_file = std::tmpfile();
  const int out_fd = out_file ? ::dup(::fileno(out_file)) : -1, err_fd = err_file ? ::dup(::fileno(err_file)) : -1;
  if (out_file) std::fclose(out_file);
  if (err_file) std::fclose(err_file);
  const pid_t child = out_fd < 0 || err_fd < 0 ? -1 : ::fork();
  if (child < 0) {
    err << "game: cannot start the run that is killed: " << std::strerror(errno) << '\n';
    if (out_fd >= 0) ::close(out_fd);
    if (err_fd >= 0) ::close(err_fd);
    return kExitFailed;
  }
  if (child == 0) {
    FdBuf out_buf(out_fd), err_buf(err_fd);
    std::ostream child_out(&out_buf), child_err(&err_buf);
    std::_Exit(run_once(opts, &run, in, child_out, child_err, extra_modules, {}));
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  copy_back(out_fd, out);
  copy_back(err_fd, err);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return kExitOk;
  if (WIFEXITED(status)) return WEXITSTATUS(status) == kExitOk ? kExitFailed : WEXITSTATUS(status);
  err << "game: the run that is killed ended by signal " << WTERMSIG(status) << '\n';
  return kExitFailed;
}

}  // namespace

int run_game(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
             const std::function<void(engine::Engine&)>& extra_modules, const StepWatch& each_step) {
  ParsedOptions parsed = parse_options(args);
  if (!parsed.options) {
    (parsed.exit_code == kExitOk ? out : err) << parsed.text << '\n';
    return parsed.exit_code;
  }

  std::vector<ScriptRun> runs;
  // The script's file stays open while its runs read their lines.
  struct ScriptFd {
    int fd = -1;
    ~ScriptFd() {
      if (fd >= 0) ::close(fd);
    }
  } script;
  if (parsed.options->script) {
    const std::string path = *parsed.options->script;
    std::vector<std::string> options;
    std::string why;
    off_t size = 0;
    bool unreadable = false;
    if (!open_script(path, script.fd, size, why) || !read_script_header(script.fd, size, options, runs, why, unreadable)) {
      err << "game: " << (script.fd < 0 || unreadable ? "cannot read the script '" + path + "': " : "the script '" + path + "': ")
          << why << '\n';
      return kExitBadOptions;
    }
    if (!options.empty()) {
      // The script's options come first; the command line adds its own (the same option named
      // in both is refused as any repeated option is).
      std::vector<std::string> all(args.begin(), args.begin() + (args.empty() ? 0 : 1));
      if (all.empty()) all.push_back("game");
      all.insert(all.end(), options.begin(), options.end());
      all.insert(all.end(), args.begin() + (args.empty() ? 0 : 1), args.end());
      parsed = parse_options(all);
      if (!parsed.options) {
        err << (parsed.exit_code == kExitOk ? "game: the script's option lines ask for the help text"
                                            : parsed.text + " (in the option lines of '" + path + "')")
            << '\n';
        return kExitBadOptions;
      }
      if (!parsed.options->script || *parsed.options->script != path) {
        err << "game: the script '" << path << "' names another script in its option lines\n";
        return kExitBadOptions;
      }
    }
  }
  const AppOptions& opts = *parsed.options;

  // One copy of the game per data folder; held until the last run's engine has closed.
  engine::DataDirLock lock;
  if (std::string why; !lock.acquire(opts.engine.data_dir, why)) {
    err << "game: " << why << '\n';
    return kExitBadOptions;
  }
  held_lock = &lock;
  struct Let {
    ~Let() { held_lock = nullptr; }
  } let;

  try {
    if (!opts.script) return run_once(opts, nullptr, in, out, err, extra_modules, each_step);
    // A script that ends with the disk full gives the disk back.
    struct FreeDisk {
      ~FreeDisk() { set_disk_full(false); }
    } free_disk;
    int rc = kExitOk;
    for (std::size_t n = 0; n < runs.size() && rc == kExitOk && !termination_signal(); ++n) {
      rc = runs[n].killed ? run_killed(opts, runs[n], in, out, err, extra_modules)
                          : run_once(opts, &runs[n], in, out, err, extra_modules, {});
      if (rc != kExitOk && n + 1 < runs.size())
        err << "game: the run " << n + 1 << " of " << runs.size() << " of '" << *opts.script << "' ended with status "
            << rc << "; the runs after it were not started\n";
    }
    return rc;
  } catch (const std::exception& e) {
    err << "game: internal error: " << e.what() << '\n';
    return kExitFailed;
  }
}

}  // namespace app
