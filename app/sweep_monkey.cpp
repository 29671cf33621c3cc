// The monkey search: a seeded random player takes over the bot's run at moments spread over it,
// makes 3 to 15 gestures chosen from what takes input at each step (objects, exits, zooms, the
// interface's buttons, bar items dragged onto anything, presses anywhere on the screen, black
// bars included, waits), sometimes ends with a quit or a kill, and hands the game back to the
// bot, which must end it won. A case first plays the bot's run to its moment in a process of
// its own and picks the gestures there, live; the script those gestures make is then run as
// `game --script` on a fresh folder, and that run is the verdict: the kept script reproduces it.
// A failing script is shrunk to the fewest gestures that still fail.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "app/runner.hpp"
#include "app/session.hpp"
#include "app/sweep_case.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"

namespace sweep {

// Named, not anonymous: the unity build may join this file with the sweep's others.
namespace monkey_search {

namespace fs = std::filesystem;
using engine::Json;
using pool::num;

constexpr int kFewest = 3, kMost = 15;  // gestures a case makes
constexpr double kAfterGesture = 0.5;   // game seconds after each gesture, before the next is chosen
constexpr double kLongestWait = 8;      // a wait gesture's longest
constexpr const char* kWide = "2560x1080";  // every fourth case: a 21:9 screen with black bars
constexpr int kSizedMoments = 300, kFullMoments = 1500, kSampleMoments = 2;
constexpr int kShrinkRounds = 40;  // candidate batches at most in a failure's shrink

// What a case is: its moment, its own seed, its screen.
struct Plan {
  double t = 0;
  std::uint64_t seed = 0;
  bool wide = false;
};

// --- what takes input now ----------------------------------------------------------------------

bool is_cheat(const std::string& name) { return name.find("cheater") != std::string::npos; }

// The screen's objects a press reaches, sorted into what a player tells apart.
struct Screen {
  std::vector<std::string> objects, ways, buttons, items, all;
};

Screen look(engine::Engine& e) {
  Screen s;
  const engine::Scene& scene = e.scene();
  const std::vector<std::string> bar = pool::bar_items(e);
  std::set<std::string> seen;
  scene.for_each_drawn([&](engine::ObjectId id, int) {
    const std::string& n = scene.get(id)->name;
    if (is_cheat(n) || !seen.insert(n).second || !pool::reaches(e, id)) return;
    s.all.push_back(n);
    if (std::find(bar.begin(), bar.end(), n) != bar.end()) {
      if (engine::Input::draggable(*scene.get(id))) s.items.push_back(n);
    } else if (n.rfind("grm_", 0) == 0 || n.rfind("gzz_", 0) == 0) {
      s.ways.push_back(n);
    } else if (n.find("_int_") != std::string::npos || n.rfind("obj_int", 0) == 0 || n.rfind("btn_int", 0) == 0) {
      s.buttons.push_back(n);
    } else {
      s.objects.push_back(n);
    }
  });
  return s;
}

bool in_menu(engine::Engine& e) {
  const std::string& level = e.current_start().level;
  return level.empty() || level == "menu" || e.restart_pending();
}

// --- the player --------------------------------------------------------------------------------

// One gesture: its script lines (a press and its release are one gesture).
using Gesture = std::string;

class Monkey {
 public:
  explicit Monkey(std::uint64_t seed) : rng_(seed) {}

  int count() { return std::uniform_int_distribution<int>(kFewest, kMost)(rng_); }
  // 0 none, 1 the game's quit, 2 a kill: about one case in ten quits, one in twenty is killed.
  int ending() {
    const int r = std::uniform_int_distribution<int>(0, 99)(rng_);
    return r < 10 ? 1 : r < 15 ? 2 : 0;
  }

  // The next gesture's commands, chosen from what the screen offers now.
  std::vector<std::string> next(engine::Engine& e) {
    const Screen s = look(e);
    struct Kind {
      int weight;
      std::function<std::vector<std::string>()> make;
    };
    auto pick = [this](const std::vector<std::string>& from) { return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng_)]; };
    std::vector<Kind> kinds;
    if (!s.objects.empty()) kinds.push_back({25, [&] { return std::vector<std::string>{"click " + pick(s.objects)}; }});
    if (!s.ways.empty()) kinds.push_back({12, [&] { return std::vector<std::string>{"click " + pick(s.ways)}; }});
    if (!s.buttons.empty()) kinds.push_back({12, [&] { return std::vector<std::string>{"click " + pick(s.buttons)}; }});
    if (!s.items.empty()) {
      // Onto anything that takes input, other bar items most of all.
      kinds.push_back({15, [&] {
                         const std::string item = pick(s.items);
                         std::vector<std::string> onto;
                         for (const std::string& o : s.items.size() > 1 && std::bernoulli_distribution(0.5)(rng_) ? s.items : s.all)
                           if (o != item) onto.push_back(o);
                         return onto.empty() ? std::vector<std::string>{} : std::vector<std::string>{"drag " + item + " " + pick(onto)};
                       }});
    }
    kinds.push_back({12, [&] {
                       // Anywhere on the screen, the black bars of a wide one included; not on the
                       // cheat panel, which a player has not.
                       const engine::Rect f = e.display().screen_field();
                       for (int tries = 0; tries < 5; ++tries) {
                         const engine::Point p{std::uniform_real_distribution<double>(f.x + 1, f.x + f.w - 1)(rng_),
                                               std::uniform_real_distribution<double>(f.y + 1, f.y + f.h - 1)(rng_)};
                         bool cheat = false;
                         for (engine::ObjectId h = e.scene().hit(p); h != engine::kNoObject && !cheat; h = e.scene().get(h)->parent)
                           cheat = is_cheat(e.scene().get(h)->name);
                         if (cheat) continue;
                         const std::string at = num(p.x) + " " + num(p.y);
                         return std::vector<std::string>{"press " + at, "release " + at};
                       }
                       return std::vector<std::string>{};
                     }});
    kinds.push_back({8, [&] { return std::vector<std::string>{"wait " + num(std::uniform_real_distribution<double>(0.2, kLongestWait)(rng_))}; }});
    int total = 0;
    for (const Kind& k : kinds) total += k.weight;
    int r = std::uniform_int_distribution<int>(0, total - 1)(rng_);
    for (const Kind& k : kinds)
      if ((r -= k.weight) < 0) return k.make();
    return {};
  }

 private:
  std::mt19937_64 rng_;
};

// --- the script --------------------------------------------------------------------------------

// A case's script: the bot to the moment, stopped; the gestures; then the bot again (the panel's
// button, or a new run after a quit or a kill); the game must end won.
struct Script {
  std::string head;                // the options, the wait to the moment, the bot stopped
  std::vector<Gesture> gestures;   // each ends with a short wait
  // "" (the bot's button), "plays" (none: a chapter start has restarted the bot meanwhile), "quit",
  // "kill" or "game" (the game quit by itself)
  std::string ending;
  std::string won;                 // the expectations of the game's end

  std::string text() const {
    std::string s = head;
    for (const Gesture& g : gestures) s += g;
    if (ending.empty()) s += kStopBot;  // the same button starts the bot again
    else if (ending == "plays") s += kBotPlaysAgain;
    else if (ending == "quit") s += "quit\n#@ restart\n";
    else if (ending == "kill") s += "#@ kill\n";
    else s += "#@ restart\n";
    return s + "wait " + num(kPlayOn) + "\n" + won;
  }
};

std::string header(const Plan& p) {
  return std::string(kHeader) + (p.wide ? std::string("#! --screen ") + kWide + "\n" : "");
}

// Plays the bot's run to the moment and lets the monkey choose there; returns the script, or
// why it could not be made.
std::string make_script(const Case& c, const Options& opts, const Plan& p, const std::string& won, Script& script) {
  const std::string data = c.dir + "/pick";
  fs::create_directories(data);
  std::ofstream out(c.dir + "/pick.txt");
  std::string why = "the run ended before " + num(p.t) + " s";
  bool done = false;
  auto take_over = [&](engine::Engine& e) {
    // The bot's button takes input in a chapter only: the moment is the first step there.
    if (done || e.clock().now() < p.t || in_menu(e)) return;
    done = true;
    why.clear();
    char when[40];
    std::snprintf(when, sizeof when, "%.17g", e.clock().now());
    script.head = header(p) + "wait " + when + "\n" + kStopBot + "wait 1\n";
    script.won = won;
    app::Session session(e);
    session.run(kStopBot);
    session.run("wait 1");
    Monkey monkey(p.seed);
    const int n = monkey.count();
    const int ending = monkey.ending();
    for (int tries = 0; static_cast<int>(script.gestures.size()) < n && tries < 3 * n && !e.quit_requested(); ++tries) {
      const std::vector<std::string> commands = monkey.next(e);
      if (commands.empty()) continue;
      Gesture g;
      bool ok = true;
      for (const std::string& command : commands) {
        const app::Outcome o = session.run(command);
        out << command << ": " << (o.ok() ? "ok" : o.message) << "\n";
        ok = ok && o.ok();
        g += command + "\n";
        if (!ok || e.quit_requested()) break;
      }
      // A gesture the game refused (an object that no longer lifts) is not kept: a script
      // stops at a refused command.
      if (!ok) continue;
      if (e.quit_requested()) {
        script.gestures.push_back(g);
        script.ending = "game";
        break;
      }
      session.run("wait " + num(kAfterGesture));
      script.gestures.push_back(g + "wait " + num(kAfterGesture) + "\n");
      if (e.quit_requested()) {  // the game ended meanwhile (its last find)
        script.ending = "game";
        break;
      }
      // On the main menu the bot's button takes no input: the player quits there, and the new
      // run's bot goes on with the game as Continue does.
      if (in_menu(e)) {
        script.ending = "quit";
        break;
      }
    }
    if (script.ending.empty() && ending) script.ending = ending == 1 ? "quit" : "kill";
    // A chapter start during the gestures has restarted the bot: its button would switch it off.
    if (script.ending.empty() && pool::bot_plays(e)) script.ending = "plays";
    e.display().quit();
  };
  std::istringstream in;
  std::ostringstream sink;
  std::vector<std::string> args = {"game", "--autoplay", "1", "--data-dir", data};
  if (p.wide) args.insert(args.end(), {"--screen", kWide});
  app::run_game(args, in, out, sink, opts.extra_modules, take_over);
  std::error_code ec;
  fs::remove_all(data, ec);
  return why;
}

// Runs a script on a fresh folder of the case's directory (in this process).
int run_script(const std::string& dir, const Options& opts, const std::string& text) {
  const std::string data = dir + "/data";
  std::error_code ec;
  fs::remove_all(data, ec);
  fs::create_directories(data);
  // The debug log is appended to: a folder left by an earlier sweep must not lend its lines.
  fs::remove(dir + "/debug.log", ec);
  pool::write_file(dir + "/case.txt", text);
  std::ofstream out(dir + "/out.txt"), err(dir + "/err.txt");
  std::istringstream in;
  const int rc =
      app::run_game({"game", "--script", dir + "/case.txt", "--data-dir", data, "--log", dir + "/debug.log"}, in, out, err, opts.extra_modules);
  out.flush();
  err.flush();
  pool::write_file(dir + "/not_judged.txt", pool::unjudgeable(data));
  return rc;
}

std::string about(const Plan& p, const Script& s) {
  return "# A random player (seed " + std::to_string(p.seed) + ") takes over the bot at " + num(p.t) + " s for " +
         std::to_string(s.gestures.size()) + " gestures" +
         (s.ending == "quit" ? ", then quits" : s.ending == "kill" ? ", then the game is killed" : s.ending == "game" ? ", the game quits" : "") +
         "; the bot plays on and must end the game won.\n";
}

// The gestures of a case's script, kept beside it for the shrink: one gesture a line, its
// commands joined by tabs.
void keep_gestures(const std::string& dir, const Script& s) {
  std::string text = s.ending + "\n";
  for (Gesture g : s.gestures) {
    g.pop_back();
    std::replace(g.begin(), g.end(), '\n', '\t');
    text += g + "\n";
  }
  pool::write_file(dir + "/gestures.txt", text);
  pool::write_file(dir + "/head.txt", s.head);
}

Script read_gestures(const std::string& dir, const std::string& won) {
  Script s;
  s.head = pool::read_file(dir + "/head.txt");
  s.won = won;
  std::istringstream in(pool::read_file(dir + "/gestures.txt"));
  std::getline(in, s.ending);
  for (std::string line; std::getline(in, line);) {
    std::replace(line.begin(), line.end(), '\t', '\n');
    s.gestures.push_back(line + "\n");
  }
  return s;
}

// True when a failed run stopped at a gesture's own line (the game refused it: with other
// gestures before it the object is gone or covered), not at the bot's end of the game.
bool refused_gesture(const std::string& err, const std::string& script) {
  std::istringstream in(err);
  for (std::string l; std::getline(in, l);) {
    const auto at = l.find("case.txt:");
    if (at == std::string::npos) continue;
    const int n = std::atoi(l.c_str() + at + 9);
    std::istringstream lines(script);
    std::string line;
    for (int i = 0; i < n && std::getline(lines, line); ++i) {
    }
    // A warning the game wrote while it took the gesture is the game's fault, not a refusal.
    if (l.find("missing-object warning") != std::string::npos) return false;
    const bool ours = line.rfind("wait ", 0) == 0 ? line == "wait " + num(kPlayOn) : false;
    return !(ours || line.rfind("expect", 0) == 0 || line + "\n" == kStopBot || line == "quit");
  }
  return false;
}

std::vector<Plan> plans(const Options& opts, const Timeline& t) {
  // The moments a player might act at: the recorded run's quest events, video and flight ends,
  // dialogs, level switches and the bot's presses, each a little after it.
  std::vector<double> at;
  for (const Moment& m : t.moments)
    if (m.t > 1 && m.t < t.end - 5) at.push_back(m.t);
  std::sort(at.begin(), at.end());
  at.erase(std::unique(at.begin(), at.end()), at.end());
  const int want = opts.sample ? kSampleMoments : opts.full ? kFullMoments : kSizedMoments;
  std::vector<Plan> out;
  std::mt19937_64 rng(opts.monkey_seed);
  for (const double given : opts.monkey_at) out.push_back({given, rng(), false});
  if (at.empty() || !out.empty()) return out;
  const std::size_t n = std::min<std::size_t>(want, at.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Spread over the run: one moment drawn in each n-th of it.
    const std::size_t from = i * at.size() / n, to = std::max(from + 1, (i + 1) * at.size() / n);
    const double base = at[std::uniform_int_distribution<std::size_t>(from, to - 1)(rng)];
    Plan p;
    p.t = base + std::uniform_real_distribution<double>(0.05, 1.5)(rng);
    p.seed = rng();
    p.wide = i % 4 == 3;
    out.push_back(p);
  }
  return out;
}

}  // namespace monkey_search

std::vector<std::string> shrink(std::vector<std::string> list, const Shrink& fails, int rounds) {
  // Delta debugging: the list cut in n parts; a part that fails alone, or the list without one
  // part that still fails, is taken; else the parts are halved, down to single gestures.
  // Most failures take one gesture: none and each alone are tried first, in one batch.
  if (list.size() > 1 && rounds-- > 0) {
    std::vector<std::vector<std::string>> alone = {{}};
    for (const std::string& g : list) alone.push_back({g});
    const std::vector<bool> failed = fails(alone);
    if (const auto first = std::find(failed.begin(), failed.end(), true); first != failed.end())
      return alone[first - failed.begin()];
  }
  std::size_t n = 2;
  while (!list.empty() && rounds-- > 0) {
    if (list.size() == 1) {
      if (fails({{}}).at(0)) list.clear();
      break;
    }
    n = std::min(n, list.size());
    std::vector<std::vector<std::string>> parts, candidates;
    for (std::size_t i = 0; i < n; ++i)
      parts.emplace_back(list.begin() + i * list.size() / n, list.begin() + (i + 1) * list.size() / n);
    for (const auto& part : parts) candidates.push_back(part);
    for (std::size_t i = 0; i < n; ++i) {
      std::vector<std::string> rest;
      for (std::size_t j = 0; j < n; ++j)
        if (j != i) rest.insert(rest.end(), parts[j].begin(), parts[j].end());
      candidates.push_back(std::move(rest));
    }
    const std::vector<bool> failed = fails(candidates);
    const auto first = std::find(failed.begin(), failed.end(), true);
    if (first != failed.end()) {
      const std::size_t i = first - failed.begin();
      list = candidates[i];
      n = i < n ? 2 : std::max<std::size_t>(n - 1, 2);
      continue;
    }
    if (n >= list.size()) break;
    n = std::min(list.size(), 2 * n);
  }
  return list;
}

Result monkey(const Options& opts, const Timeline& t, std::ostream& progress) {
  using namespace monkey_search;
  const auto start = Clock::now();
  const std::vector<Plan> all = plans(opts, t);
  std::vector<Case> cases;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Plan p = all[i];
    Case c;
    c.name = "seed" + std::to_string(opts.monkey_seed) + "-" + std::to_string(i) + "-" + num(p.t) + (p.wide ? "-21x9" : "");
    c.to_the_end = true;
    const std::string won = t.won;
    c.child = [&opts, p, won](const Case& self) {
      Script s;
      if (const std::string why = make_script(self, opts, p, won, s); !why.empty()) {
        pool::write_file(self.dir + "/case.txt", "# " + why + "\n");
        pool::write_file(self.dir + "/err.txt", why + "\n");
        return 1;
      }
      keep_gestures(self.dir, s);
      const int rc = run_script(self.dir, opts, about(p, s) + s.text());
      return rc;
    };
    cases.push_back(std::move(c));
  }
  progress << "sweep: monkey: " << cases.size() << " cases (seed " << opts.monkey_seed << ")\n" << std::flush;
  // A replay that refuses a gesture the live run took has left the live run's path (a timer
  // that ran a step apart), and a game the player put in a mode without hints is one the bot
  // cannot play: neither is judged.
  pool::run_cases(cases, opts, "monkey", progress, [](const Case& c) {
    if (const std::string mode = pool::read_file(c.dir + "/not_judged.txt"); !mode.empty()) return kNotJudged + mode;
    const std::string why = pool::case_failure(c);
    if (!why.empty() && !c.timed_out && refused_gesture(c.err, c.script))
      return std::string(kNotJudged) + "its replay refused a gesture the live run took (it left the live run's path)";
    return why;
  });

  // Each failure shrunk to the fewest gestures that still fail; its script is the shrunk one.
  for (Case& c : cases) {
    if (c.why.empty() || !fs::exists(c.dir + "/gestures.txt")) continue;
    const Script found = read_gestures(c.dir, t.won);
    const std::string why = c.why;
    int tried = 0;
    const Shrink fails = [&](const std::vector<std::vector<std::string>>& lists) {
      std::vector<Case> runs;
      for (const auto& list : lists) {
        Script s = found;
        s.gestures = list;
        Case r;
        r.name = c.name + "/shrink-" + std::to_string(tried++);
        r.to_the_end = true;
        const std::string text = "# " + std::to_string(list.size()) + " gestures\n" + s.text();
        r.child = [&opts, text](const Case& self) { return run_script(self.dir, opts, text); };
        runs.push_back(std::move(r));
      }
      std::ostringstream quiet;
      pool::run_cases(runs, opts, "monkey", quiet, [](const Case& r) {
        const std::string why = pool::case_failure(r);
        return why.empty() || refused_gesture(r.err, r.script) ? std::string() : why;
      });
      std::vector<bool> out;
      for (const Case& r : runs) out.push_back(!r.why.empty());
      return out;
    };
    const std::vector<std::string> fewest = shrink(found.gestures, fails, kShrinkRounds);
    Script s = found;
    s.gestures = fewest;
    c.script = "# Shrunk from " + std::to_string(found.gestures.size()) + " to " + std::to_string(fewest.size()) +
               " gestures (" + std::to_string(tried) + " runs); the case's own script: " + c.dir + "/case.txt\n" + s.text();
    progress << "sweep: monkey: " << c.name << " shrunk from " << found.gestures.size() << " to " << fewest.size()
             << " gestures\n" << std::flush;
  }
  return pool::summarize("monkey", cases, opts, start);
}

}  // namespace sweep
