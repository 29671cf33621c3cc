#include "app/runner.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>

#include "app/options.hpp"
#include "app/session.hpp"
#include "engine/profiles.hpp"
#include "game/register.hpp"
#include "game/shared/common.hpp"

namespace app {

namespace {

constexpr const char* kCheatModule = "assets/shared/cheater/mod_cheater";
// The test bot writes this notice to the debug log when it stalls (100 clicks in one area).
constexpr const char* kBotStallNotice = "ОСТАНОВКА АВТОБОТА";
constexpr double kAutoplayLimit = 8 * 3600;  // game seconds before an unfinished bot run is given up

std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

bool has_command(const std::string& line) { return !trimmed(strip_comment(line)).empty(); }

int report_missing(const std::vector<std::string>& warnings, const std::string& where, std::ostream& err) {
  if (warnings.empty()) return kExitOk;
  err << where << ": missing-object warning: " << warnings.front() << '\n';
  return kExitFailed;
}

// The script's lines; false with the reason when it cannot be read (missing, a folder, a read error).
bool read_script(const std::string& path, std::vector<std::string>& lines, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  std::string text;
  char buf[65536];
  while (true) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t nl = text.find('\n', from);
    const std::size_t to = nl == std::string::npos ? text.size() : nl;
    lines.push_back(text.substr(from, to - from));
    from = to + 1;
  }
  return true;
}

int run_autoplay(engine::Engine& engine, std::ostream& out, std::ostream& err) {
  const auto wall_start = std::chrono::steady_clock::now();
  while (!engine.quit_requested() && engine.clock().now() < kAutoplayLimit) engine.advance(10);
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

int run_script(Session& session, const std::vector<std::string>& lines, const std::string& source,
               std::ostream& out, std::ostream& err) {
  if (int rc = report_missing(session.new_missing_object_warnings(), source + ": during the start", err)) return rc;
  engine::Engine& engine = session.engine();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string where = source + ":" + std::to_string(i + 1) + ": " + trimmed(lines[i]);
    const Outcome o = session.run(lines[i]);
    out << o.output;
    if (!o.ok()) {
      err << where << ": " << o.message << '\n';
      return kExitFailed;
    }
    if (int rc = report_missing(session.new_missing_object_warnings(), where, err)) return rc;
    if (o.status == Outcome::Status::Quit) return kExitOk;
    if (engine.quit_requested()) {
      for (std::size_t j = i + 1; j < lines.size(); ++j)
        if (has_command(lines[j])) {
          err << where << ": the game quit before the end of the script\n";
          return kExitFailed;
        }
      return kExitOk;
    }
  }
  return kExitOk;
}

int run_terminal(Session& session, std::istream& in, std::ostream& out, std::ostream& err, bool prompt) {
  out << "Terminal play. Commands are listed by game --help; time passes only with 'wait'.\n"
         "'quit' or the end of input saves and ends.\n"
      << session.look();
  for (const auto& w : session.new_missing_object_warnings()) err << "warning: " << w << '\n';
  std::string line;
  while (true) {
    if (prompt) out << "> " << std::flush;
    if (!std::getline(in, line)) break;
    const Outcome o = session.run(line);
    out << o.output;
    if (o.status == Outcome::Status::Failed) err << "expectation failed: " << o.message << '\n';
    else if (o.status == Outcome::Status::Error) err << "error: " << o.message << '\n';
    for (const auto& w : session.new_missing_object_warnings()) err << "warning: " << w << '\n';
    if (o.status == Outcome::Status::Quit) break;
    if (session.engine().quit_requested()) {
      out << "The game has quit.\n";
      break;
    }
  }
  return kExitOk;
}

int run_game(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
             const std::function<void(engine::Engine&)>& extra_modules) {
  const ParsedOptions parsed = parse_options(args);
  if (!parsed.options) {
    (parsed.exit_code == kExitOk ? out : err) << parsed.text << '\n';
    return parsed.exit_code;
  }
  const AppOptions& opts = *parsed.options;

  std::vector<std::string> script;
  if (opts.script) {
    std::string why;
    if (!read_script(*opts.script, script, why)) {
      err << "game: cannot read the script '" << *opts.script << "': " << why << '\n';
      return kExitBadOptions;
    }
  }

  // One copy of the game per data folder; held until the engine has closed.
  engine::DataDirLock lock;
  if (std::string why; !lock.acquire(opts.engine.data_dir, why)) {
    err << "game: " << why << '\n';
    return kExitBadOptions;
  }

  try {
    engine::Engine engine(opts.engine);
    if (opts.log_file && !engine.log().open_file(*opts.log_file)) {
      err << "game: cannot write the log file '" << *opts.log_file << "'\n";
      return kExitBadOptions;
    }
    game::register_modules(engine);
    if (extra_modules) extra_modules(engine);
    if (opts.autoplay && !engine.modules().has_factory(kCheatModule)) {
      err << "game: --autoplay: not built yet (the developer cheat tools are missing)\n";
      return kExitBadOptions;
    }
    if (opts.autoplay && !engine.modules().has_factory(game::Common::LevelStartPath("level" + std::to_string(*opts.autoplay)))) {
      err << "game: --autoplay: chapter " << *opts.autoplay << " is not built yet\n";
      return kExitBadOptions;
    }
    if (opts.profile) {
      engine::Profiles& profiles = engine.profiles();
      profiles.open(engine.data_dir());
      if (!profiles.exists(*opts.profile) && !profiles.add(*opts.profile)) {
        err << "game: --profile: cannot create a profile named '" << *opts.profile << "'\n";
        return kExitBadOptions;
      }
      if (!profiles.set_current(*opts.profile) || !profiles.save()) {
        err << "game: --profile: cannot store the profile '" << *opts.profile << "' in " << engine.data_dir() << '\n';
        return kExitBadOptions;
      }
    }

    engine.boot();
    if (opts.start && !engine.request_restart(opts.start->level, opts.start->param)) {
      err << "game: --start: the engine refused " << opts.start->level << '\n';
      return kExitBadOptions;
    }

    Session session(engine);
    int rc = kExitOk;
    if (opts.autoplay) {
      // The cheat panel loads at the start in cheater mode; the bot is its AutoBotStart.
      if (!engine.modules().has_op("cheater", "AutoBotStart")) {
        err << "game: --autoplay: not built yet (the cheat panel has no test bot)\n";
        return kExitBadOptions;
      }
      rc = run_autoplay(engine, out, err);
    } else if (opts.script) {
      rc = run_script(session, script, *opts.script, out, err);
    } else {
      rc = run_terminal(session, in, out, err, isatty(STDIN_FILENO) && &in == &std::cin);
    }
    engine.close();
    if (rc == kExitOk && opts.script)
      rc = report_missing(session.new_missing_object_warnings(), *opts.script + ": at exit", err);
    return rc;
  } catch (const std::exception& e) {
    err << "game: internal error: " << e.what() << '\n';
    return kExitFailed;
  }
}

}  // namespace app
