// The re-entry search: at each stage end of a scene or a mini-game in the recorded run (its saved
// stage went on), the bot is stopped, the player leaves the scene by its exit and enters it again
// by its way in, then the bot goes on: its next hint must point at something that takes input
// (the bot's reach check at the hint's ring logs no unreachable notice), or the game must move on
// (a quest event, another stage) within a while.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "app/runner.hpp"
#include "app/session.hpp"
#include "app/sweep_case.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "game/cheater/cheater_bot.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/videos.hpp"
#include "game/widgets/int_blackbartext.hpp"
#include "game/widgets/int_dialog_ho.hpp"

namespace sweep {

// Named, not anonymous: the unity build may join this file with the sweep's others.
namespace reentry_search {

namespace fs = std::filesystem;
using pool::num;

// Game seconds the player waits for a screen to settle (a fade, a lock) before the next press,
// at most, and the step of that wait.
constexpr double kSettleMax = 20, kSettleStep = 0.5;
// Game seconds a switch between rooms takes (its fades) before the next press.
constexpr double kSettleFirst = 3;
// Game seconds after the re-entry in which the bot's hint must land or the game move on.
constexpr double kWatch = 60;
constexpr const char* kCometLine = "hint: comet to ";

std::string on_screen(engine::Engine& e) {
  auto* common = e.modules().get<game::Common>("common");
  if (common && common->runtime().ctx && !common->ctx().cmn.current_zz.empty()) return common->ctx().cmn.current_zz;
  auto* rooms = e.modules().get<game::Room>(game::module_name::kRoom);
  return rooms ? rooms->GetCurrent() : std::string();
}

bool locked(engine::Engine& e) {
  auto* common = e.modules().get<game::Common>("common");
  if (!common || !common->runtime().ctx) return false;
  const auto& lock = common->ctx().cmn.services.input_lock;
  return lock && lock->lock_state;
}

// The points a player may press on the object: the middle of its bounds (where the click command
// aims) first, then a grid over its bounds, as a player presses an exit where it shows (the
// developers' panel may lie over a top exit's middle).
std::vector<engine::Point> press_points(const engine::Rect& r) {
  constexpr int kGrid = 8;
  std::vector<engine::Point> points{{r.x + r.w / 2, r.y + r.h / 2}};
  for (int j = 0; j < kGrid; ++j)
    for (int i = 0; i < kGrid; ++i) points.push_back({r.x + r.w * (i + 0.5) / kGrid, r.y + r.h * (j + 0.5) / kGrid});
  return points;
}

// The first of those points where a press reaches the object, if any.
std::optional<engine::Point> press_point(const engine::Scene& scene, engine::ObjectId id) {
  if (id == engine::kNoObject || !scene.get(id)->input_rect || !scene.takes_input(id)) return std::nullopt;
  for (const engine::Point& p : press_points(scene.field_bounds(id)))
    if (const engine::ObjectId hit = scene.hit(p); hit != engine::kNoObject && scene.descends_from(hit, id)) return p;
  return std::nullopt;
}

bool reaches(const engine::Scene& scene, engine::ObjectId id) { return press_point(scene, id).has_value(); }

// The script's lines of a press on the object: a click where the click command aims, else a press
// and a release at the point that reaches it.
std::vector<std::string> press_lines(const engine::Scene& scene, const std::string& object) {
  const engine::ObjectId id = scene.find(object);
  const std::optional<engine::Point> p = press_point(scene, id);
  const engine::Rect r = scene.field_bounds(id);
  if (!p || (p->x == r.x + r.w / 2 && p->y == r.y + r.h / 2)) return {"click " + object};
  const std::string at = num(p->x) + " " + num(p->y);
  return {"press " + at, "release " + at};
}

// The first object drawn under `within` (anywhere when none) whose name `fits` and that a press reaches.
std::string first_reached(const engine::Scene& scene, const std::string& within, const std::function<bool(const std::string&)>& fits) {
  const engine::ObjectId top = within.empty() ? engine::kNoObject : scene.find(within);
  std::string found;
  scene.for_each_drawn([&](engine::ObjectId id, int) {
    const std::string& n = scene.get(id)->name;
    if (found.empty() && fits(n) && (top == engine::kNoObject || scene.descends_from(id, top)) && reaches(scene, id)) found = n;
  });
  return found;
}

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

int reentry_child(const Case& c, const Options& opts, double at, const std::string& scene_name) {
  const std::string data = c.dir + "/data";
  fs::create_directories(data);
  std::ofstream out(c.dir + "/out.txt"), err(c.dir + "/err.txt");
  std::string script;
  std::vector<std::string> failures;
  // The phases: waiting for the moment, the player's presses (the steps their waits run are
  // not watched), the bot's play after the re-entry.
  bool taken = false, acting = false, judged = false;
  double back_at = 0;
  std::size_t logged = 0;
  std::string last_event;
  std::unique_ptr<app::Session> session;
  auto finish = [&] {
    std::string verdict;
    for (const std::string& f : failures) verdict += f + "\n";
    pool::write_file(c.dir + "/case.txt", "# " + c.script + "\n" + kHeader + script);
    pool::write_file(c.dir + "/verdict.txt", verdict);
    out.flush();
    err.flush();
    std::_Exit(failures.empty() ? 0 : 1);
  };
  auto take_over = [&](engine::Engine& e) {
    if (judged || acting || e.clock().now() < at) return;
    auto* common = e.modules().get<game::Common>("common");
    auto line = [&](const std::string& command) {
      script += command + (command.back() == '\n' ? "" : "\n");
      const app::Outcome o = session->run(command);
      out << o.output;
      return o;
    };
    // Waits while the input is locked or a video plays, as a player does before the next press.
    auto settle = [&] {
      line("wait " + num(kSettleFirst));
      for (double waited = 0; waited < kSettleMax && (locked(e) || e.video().playing(game::Videos::kVideoObject)); waited += kSettleStep)
        line("wait " + num(kSettleStep));
    };
    const auto& scene = e.scene();
    if (!taken) {
      taken = acting = true;
      char when[40];
      std::snprintf(when, sizeof when, "%.17g", e.clock().now());
      script = "wait " + std::string(when) + "\n";
      session = std::make_unique<app::Session>(e);
      line(kStopBot);
      if (on_screen(e) != scene_name) {
        failures.push_back(scene_name + " is not on screen at " + std::string(when) + " s (" + on_screen(e) + " is)");
        return finish();
      }
      const std::string short_name = scene_name.substr(scene_name.find('_') + 1);
      // The player leaves as soon as the scene's exit zone takes the press: at once, or once a lock
      // is over. What lies over it meanwhile and goes away by a click (a bar text's line, a
      // reward dialog) is clicked away first, as a player does.
      const auto is_exit = [&](const std::string& n) { return n.rfind("grm_" + short_name + "_", 0) == 0 && !ends_with(n, "_focus"); };
      std::string exit;
      for (double waited = 0; waited < kSettleMax; waited += kSettleStep) {
        exit = first_reached(scene, scene_name, is_exit);
        if (!exit.empty()) break;
        std::string cover;
        scene.for_each_drawn([&](engine::ObjectId id, int) {
          if (!cover.empty() || !is_exit(scene.get(id)->name) || !scene.descends_from(id, scene.find(scene_name))) return;
          for (const engine::Point& p : press_points(scene.field_bounds(id))) {
            const engine::ObjectId hit = scene.hit(p);
            if (hit == engine::kNoObject) continue;
            if (scene.get(hit)->name == game::IntBlackBarText::kClickArea) cover = game::IntBlackBarText::kClickArea;
            else if (scene.descends_from(hit, scene.find(game::IntDialogHoImpl::kObject))) cover = game::IntDialogHoImpl::kButton;
            if (!cover.empty()) return;
          }
        });
        line(cover.empty() ? "wait " + num(kSettleStep) : "click " + cover);
      }
      if (exit.empty()) {
        std::string covered;
        scene.for_each_drawn([&](engine::ObjectId id, int) {
          if (!is_exit(scene.get(id)->name) || !scene.descends_from(id, scene.find(scene_name))) return;
          const engine::Rect r = scene.field_bounds(id);
          const engine::ObjectId hit = scene.hit({r.x + r.w / 2, r.y + r.h / 2});
          covered += " (" + scene.get(id)->name + (scene.takes_input(id) ? "" : " takes no input") +
                     (hit == engine::kNoObject ? "" : ", covered by " + scene.get(hit)->name) + ")";
        });
        failures.push_back("no exit of " + scene_name + " takes a press" + covered);
        return finish();
      }
      for (const std::string& l : press_lines(scene, exit)) line(l);
      settle();
      const std::string left_to = on_screen(e);
      if (left_to == scene_name) {
        failures.push_back("click " + exit + " did not leave " + scene_name);
        return finish();
      }
      // The way in: the win's record names the gate; else a gate named after the scene.
      std::string gate;
      if (common && common->ctx().game)
        if (const auto it = common->ctx().game->hint.find("win_" + short_name); it != common->ctx().game->hint.end())
          if (reaches(scene, scene.find(it->second.zz_gate))) gate = it->second.zz_gate;
      if (gate.empty())
        gate = first_reached(scene, left_to, [&](const std::string& n) {
          return (n.rfind("gho_", 0) == 0 || n.rfind("gmg_", 0) == 0) && ends_with(n, "_" + short_name);
        });
      if (gate.empty()) {
        failures.push_back("no way back into " + scene_name + " takes a press in " + left_to);
        return finish();
      }
      for (const std::string& l : press_lines(scene, gate)) line(l);
      settle();
      if (on_screen(e) != scene_name) {
        failures.push_back("click " + gate + " did not enter " + scene_name + " again (" + on_screen(e) + " is on screen)");
        return finish();
      }
      line(pool::bot_back(e));  // the same button starts the bot again, unless a chapter start did
      acting = false;
      back_at = e.clock().now();
      logged = e.log().written();
      last_event = common ? common->runtime().last_done_event : std::string();
      return;
    }
    // The bot plays on: its hints after the re-entry.
    const engine::Log& log = e.log();
    const std::size_t first = log.written() - log.lines().size();
    for (std::size_t i = std::max(logged, first); i < log.written(); ++i) {
      const std::string& l = log.lines()[i - first];
      if (l.rfind(game::CheaterBot::kUnreachableNotice, 0) == 0) failures.push_back("after the re-entry: " + l);
      if (l.rfind(kCometLine, 0) == 0) {
        const std::string place = l.substr(std::string(kCometLine).size(), l.find(' ', std::string(kCometLine).size()) - std::string(kCometLine).size());
        const engine::ObjectId id = scene.find(place);
        if (id == engine::kNoObject || !scene.takes_input(id)) failures.push_back("after the re-entry the hint points at " + place + ", which takes no input");
        judged = true;
      }
    }
    logged = log.written();
    if (!judged && common && common->runtime().last_done_event != last_event) judged = true;  // the game moved on
    if (!judged && e.clock().now() > back_at + kWatch) {
      failures.push_back("the hint shows nothing for " + num(kWatch) + " s after the re-entry, and the game does not move on");
      judged = true;
    }
    if (judged) {
      script += "wait " + num(e.clock().now() - back_at) + "\n";
      finish();
    }
  };
  std::istringstream in;
  app::run_game({"game", "--autoplay", "1", "--data-dir", data, "--log", c.dir + "/debug.log"}, in, out, err, opts.extra_modules,
                take_over);
  failures.push_back(taken ? "the run ended after the re-entry, before a hint" : "the run ended before " + num(at) + " s");
  finish();
  return 1;
}

}  // namespace reentry_search

Result reentry(const Options& opts, const Timeline& t, std::ostream& progress) {
  using namespace reentry_search;
  const auto start = Clock::now();
  std::vector<Case> cases;
  for (std::size_t i = 0; i < t.moments.size(); ++i) {
    const Moment& m = t.moments[i];
    if (m.kind != "stage") continue;
    // The last stage's end is the scene's win (a mini-game's skip to its solved board too): the
    // next of the scene's moments is its win, and there is nothing to enter again.
    bool won = false;
    for (std::size_t j = i + 1; j < t.moments.size(); ++j) {
      const Moment& n = t.moments[j];
      if (n.kind == "stage" && n.name == m.name) break;
      if (n.kind == "event" && n.name == "win_" + m.name.substr(3)) {
        won = true;
        break;
      }
    }
    if (won) continue;
    if (opts.sample && !cases.empty()) break;
    Case c;
    c.name = m.name + "-" + num(m.t);
    c.script = "The stage of " + m.name + " ended at " + num(m.t) + " s: the scene left by its exit and entered again; the bot's\n"
               "# next hint must point at something that takes input (its debug log: \"" + std::string(kCometLine) +
               "\", no \"" + game::CheaterBot::kUnreachableNotice + "\").";
    const double at = m.t + 0.5;
    const std::string scene = m.name;
    c.child = [&opts, at, scene](const Case& self) { return reentry_child(self, opts, at, scene); };
    cases.push_back(std::move(c));
  }
  progress << "sweep: reentry: " << cases.size() << " cases\n" << std::flush;
  pool::run_cases(cases, opts, "reentry", progress, [](const Case& c) {
    if (c.timed_out) return std::string("no end within the wall-time limit (a stall)");
    std::istringstream verdict(pool::read_file(c.dir + "/verdict.txt"));
    std::string why;
    for (std::string l; std::getline(verdict, l);) why += (why.empty() ? "" : "; ") + l;
    if (!why.empty()) return why;
    return c.rc == 0 ? std::string() : "status " + std::to_string(c.rc) + ": " + pool::last_line(c.err);
  });
  return pool::summarize("reentry", cases, opts, start);
}

}  // namespace sweep
