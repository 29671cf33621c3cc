// The gestures search: a player's gestures off the bot's path at moments of its run, and a full
// disk. A run of its own records the moments (a character dialog under way, a full-screen video,
// an item the bot is about to drag); each case plays the bot's run to its moment, makes one
// off-path gesture through the script commands a player's input makes, checks what the gesture
// must leave, and lets the bot play on: the game must end won.
//   dialog  an exit or a zoom clicked while the phrases run: the dialog ends, the interface
//           takes input and no lock is held in the room the player went to, and while he stays
//           there nothing of the dialog's room shows or plays (its texts, its sounds, a video)
//   video   presses on the black bars and on everything that takes input while a full-screen
//           video plays, on a 16:9 and a 21:9 screen: only the video's own dialog takes them
//   drag    an item of the bar let go over each interface button and each other item of the
//           bar: no button is clicked, the screen, the bar and what takes input stay as they were
//   disk    every file write failing for a while, then the game's quit and a new run on the same
//           folder: the progress read back is the progress the game held at the quit
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "app/runner.hpp"
#include "app/session.hpp"
#include "app/sweep_case.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/videos.hpp"
#include "game/widgets/int_blackbartext.hpp"
#include "game/widgets/int_dialog_video.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"

namespace sweep {

// Named, not anonymous: the unity build may join this file with the sweep's own.
namespace gesture_search {

namespace fs = std::filesystem;
using engine::Json;
using pool::num;

// Seconds into a dialog's phrases and into a video before the gesture.
constexpr double kIntoDialog = 1.0;
constexpr double kIntoVideo = 0.5;
// Game seconds after a gesture before its checks: fades and an item's flight back to the bar.
constexpr double kSettle = 2.0;
// Game seconds after leaving a dialog in which none of its phrases may start, and the debug
// log's line of a dialog phrase's text.
constexpr double kPhrases = 8.0;
constexpr const char* kPhraseLine = "bbt: bbt_dlg_";
// Game seconds the player stays in another room he went to, looked at in steps, while nothing of
// the dialog's room may show there: longer than any dialog's closing steps and video.
constexpr double kStayAway = 40.0;
constexpr double kStayStep = 2.0;
// Game seconds between the prints of the progress while the disk is full.
constexpr double kDiskLook = 5.0;

struct Shape {
  const char* name;
  const char* size;
};
const Shape kShapes[] = {{"16x9", "1366x768"}, {"21x9", "2560x1080"}};

game::Common* common_of(engine::Engine& e) { return e.modules().get<game::Common>("common"); }

game::Cmn* cmn_of(engine::Engine& e) {
  game::Common* c = common_of(e);
  return c && c->runtime().ctx ? &c->ctx().cmn : nullptr;
}

// A character dialog's signs while its phrases run: its Skip button, its speaker's lip-sync video.
bool dialog_under_way(engine::Engine& e) {
  const engine::ObjectId skip = e.scene().find(game::DialogButtons::kDialogSkip);
  if (skip != engine::kNoObject && e.scene().takes_input(skip)) return true;
  const auto videos = e.video().active();
  return std::any_of(videos.begin(), videos.end(), [](const std::string& v) { return v.find("_lipsync") != std::string::npos; });
}

bool locked(engine::Engine& e) {
  game::Cmn* c = cmn_of(e);
  return c && c->services.input_lock && c->services.input_lock->lock_state;
}

bool video_plays(engine::Engine& e) { return e.video().playing(game::Videos::kVideoObject); }

// A press where a player presses the object (the middle of the part the screen shows) reaches it.
bool reaches(engine::Engine& e, const std::string& name) { return pool::reaches(e, e.scene().find(name)); }

bool within(const engine::Scene& scene, engine::ObjectId id, const std::string& top) {
  for (; id != engine::kNoObject; id = scene.get(id)->parent)
    if (scene.get(id)->name == top) return true;
  return false;
}

std::string room_of(engine::Engine& e) {
  try {
    auto& m = e.modules();
    const auto r = m.find("room") ? m.call("room", "GetCurrent") : m.call("common", "GetCurrentRoom");
    return r && r->is_string() ? r->get<std::string>() : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

// The exits and zooms of the screen a press reaches, by name.
std::vector<std::string> ways_out(engine::Engine& e) {
  std::set<std::string> names;
  e.scene().for_each_drawn([&](engine::ObjectId id, int) {
    const std::string& n = e.scene().get(id)->name;
    if ((n.rfind("grm_", 0) == 0 || n.rfind("gzz_", 0) == 0) && reaches(e, n)) names.insert(n);
  });
  return {names.begin(), names.end()};
}

// --- the recorded moments ------------------------------------------------------------------------

// A state seen in a step: true once, the first step it has lasted `into` seconds.
struct Lasting {
  double from = -1;
  bool seen = false;
  bool due(bool on, double now, double into) {
    if (!on) from = -1;
    else if (from < 0) from = now, seen = false;
    else if (!seen && now >= from + into) return seen = true;
    return false;
  }
};

// Notes the moments in the recorded run's steps: a dialog's phrases and a full-screen video under
// way for a while, and the step before the bot drags an item of the bar.
struct SpotWatch {
  std::vector<Spot>* spots;
  Lasting dialog, video;
  double before = 0;
  std::size_t logged = 0;

  Spot* spot(engine::Engine& e, double t, const char* kind) {
    spots->push_back({t, kind, e.current_start().level, room_of(e), {}});
    return &spots->back();
  }
  void operator()(engine::Engine& e) {
    const double now = e.clock().now();
    if (dialog.due(dialog_under_way(e), now, kIntoDialog)) spot(e, now, "dialog")->targets = ways_out(e);
    if (video.due(video_plays(e), now, kIntoVideo)) spot(e, now, "video");
    // The bar holds the item and nothing is dragged yet in the step before the bot's log line of
    // the drag. The log keeps its latest lines: the first kept one is line `first`.
    const engine::Log& log = e.log();
    const std::size_t first = log.written() - log.lines().size();
    for (std::size_t i = std::max(logged, first); i < log.written(); ++i)
      if (log.lines()[i - first].rfind("autobot: drag inv_", 0) == 0) {
        spot(e, before, "drag");
        break;
      }
    logged = log.written();
    before = now;
  }
};

// --- a gesture case ------------------------------------------------------------------------------

struct Gesture {
  Spot at;
  std::string target;  // a dialog's exit or zoom
  const Shape* shape = nullptr;
};

// What a drop over a button must leave as it was: the screen's place, what takes input, the bar.
// The bar text's click area comes and goes with the line a refused drop says.
std::string screen_state(app::Session& s) {
  std::istringstream look(s.look());
  std::string kept;
  for (std::string line; std::getline(look, line);)
    if (line.rfind("level:", 0) == 0 || line.rfind("room:", 0) == 0 || line.rfind("close-up:", 0) == 0 ||
        line.rfind("input:", 0) == 0 || line.rfind("inventory:", 0) == 0) {
      const std::string bar = std::string(" ") + game::IntBlackBarText::kClickArea;
      if (const auto at = line.find(bar); at != std::string::npos) line.erase(at, bar.size());
      kept += line + "\n";
    }
  return kept;
}

// The words of the screen's lines that one state has and the other has not.
std::string changes(const std::string& before, const std::string& after) {
  auto words = [](const std::string& text) {
    std::set<std::string> w;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      std::istringstream ws(line.substr(line.find(':') + 1));
      for (std::string x; ws >> x;) w.insert(line.substr(0, line.find(':')) + " " + x);
    }
    return w;
  };
  const std::set<std::string> a = words(before), b = words(after);
  std::string out;
  for (const std::string& x : a)
    if (!b.count(x)) out += " -" + x;
  for (const std::string& x : b)
    if (!a.count(x)) out += " +" + x;
  return out;
}

// Plays the gesture on the engine at its moment; returns what went wrong.
std::vector<std::string> play(engine::Engine& e, const Gesture& g, const std::function<app::Outcome(const std::string&)>& line) {
  std::vector<std::string> failures;
  auto& scene = e.scene();
  if (g.at.kind == "video") {
    // The bot stands still between the presses: no time passes.
    const engine::Rect screen = e.display().screen_field();
    std::vector<engine::Point> points;
    for (double y : {screen.y + 40, 384.0, screen.y + screen.h - 40}) {
      if (screen.x < 0) points.push_back({screen.x / 2, y}), points.push_back({screen.x + 2, y});
      if (screen.x + screen.w > engine::Display::kFieldW)
        points.push_back({(engine::Display::kFieldW + screen.x + screen.w) / 2, y}), points.push_back({screen.x + screen.w - 2, y});
    }
    scene.for_each_drawn([&](engine::ObjectId id, int) {
      const engine::Object* o = scene.get(id);
      if (!o->input_rect || !scene.takes_input(id) || o->name.find("cheater") != std::string::npos) return;
      if (const auto at = e.input().aim(id)) points.push_back(*at);
    });
    for (const engine::Point& p : points) {
      if (!video_plays(e)) break;
      const std::string where = num(p.x) + " " + num(p.y);
      line("press " + where);
      const std::string took = e.input().hovered();
      line("release " + where);
      const engine::ObjectId id = scene.find(took);
      if (!took.empty() && !within(scene, id, game::IntDialogVideo::kObject) &&
          !within(scene, id, game::IntDialogVideo::kInputCatcher))
        failures.push_back("a press at " + where + " beside the video reached " + took);
    }
    return failures;
  }
  line(kStopBot);
  line("wait 1");
  app::Session session(e);
  if (g.at.kind == "dialog") {
    if (!dialog_under_way(e)) return {"the dialog was not under way at " + num(g.at.t) + " s"};
    auto place = [&] { return session.current_room() + " " + e.modules().call("common", "GetCurrentSubRoom").value_or(Json()).dump(); };
    const std::string from = place();
    const engine::Log& log = e.log();
    const std::size_t seen = log.written();
    const app::Outcome o = line("click " + g.target);
    if (!o.ok()) return {"click " + g.target + ": " + o.message};
    line("wait " + num(kSettle));
    // A way out the room refuses while the dialog runs leaves the dialog as it is.
    if (place() != from) {
      if (dialog_under_way(e)) failures.push_back("the dialog still runs after " + g.target);
      // Out in another room, nothing of the dialog's room follows him while he stays: no
      // full-screen video, no text of the room ("bbt_<room>_..."), no ambience of the room that
      // starts after he has come ("aud_rm_<room>_...": the room gone to may have one of its own).
      const std::string room = from.substr(0, from.find(' '));
      const bool away = session.current_room() != room && room.rfind("rm_", 0) == 0;
      std::set<std::string> arrived;
      for (const auto& sound : e.sound().playing())
        if (sound.loop && !sound.stopping) arrived.insert(sound.path);
      std::size_t read = seen;
      for (double stayed = 0; stayed < (away ? kStayAway : kPhrases); stayed += kStayStep) {
        line("wait " + num(kStayStep));
        const std::size_t first = log.written() - log.lines().size();
        for (std::size_t i = std::max(read, first); i < log.written() && failures.empty(); ++i) {
          const std::string& l = log.lines()[i - first];
          // No phrase of it starts after the player has gone (its line in the bar text).
          if (l.rfind(kPhraseLine, 0) == 0) failures.push_back("a phrase of the dialog starts after " + g.target + ": " + l);
          else if (away && l.rfind("bbt: bbt_" + room.substr(3) + "_", 0) == 0)
            failures.push_back("a text of " + room + " shows in " + session.current_room() + " after " + g.target + ": " + l);
        }
        read = log.written();
        if (!away || session.current_room() == room) continue;
        const std::string at = " in " + session.current_room() + " " + num(kSettle + stayed + kStayStep) + " s after " + g.target;
        if (video_plays(e)) failures.push_back("a full-screen video of " + room + " plays" + at);
        for (const auto& sound : e.sound().playing())
          if (sound.loop && !sound.stopping && !arrived.count(sound.path) &&
              sound.path.find("aud_" + room + "_") != std::string::npos)
            failures.push_back("an ambience of " + room + " plays" + at + ": " + sound.path);
        if (!failures.empty()) break;
      }
      // The room gone to may lock the input of its own (a video at its entry); else the
      // interface the dialog switched off takes input again.
      auto* ui = e.modules().get<game::Interface>("interface");
      for (const char* w : {game::widget::InterfaceWidget_BtnHint, game::widget::InterfaceWidget_BtnMenu,
                            game::widget::InterfaceWidget_Inventory}) {
        const std::string name = ui ? ui->WidgetName(w) : std::string();
        if (!locked(e) && !video_plays(e) && !name.empty() && scene.exists(name) && !scene.takes_input(scene.find(name)))
          failures.push_back(name + " takes no input after " + g.target);
      }
    }
  } else if (g.at.kind == "drag") {
    std::string item;
    for (const std::string& i : pool::bar_items(e)) {
      const engine::Object* o = scene.get(scene.find(i));
      if (o && engine::Input::draggable(*o) && reaches(e, i)) {
        item = i;
        break;
      }
    }
    if (item.empty()) return {"no item of the bar can be lifted at " + num(g.at.t) + " s"};
    // A line of the bar text covers the buttons at the top until the player's click takes it away.
    if (reaches(e, game::IntBlackBarText::kClickArea)) {
      line(std::string("click ") + game::IntBlackBarText::kClickArea);
      line("wait 1");
    }
    game::Common* common = common_of(e);
    // The interface's buttons a press reaches: the map, hint, guide, menu and lock buttons, the
    // close-up's close button, the bar's task button.
    std::vector<std::string> buttons;
    scene.for_each_drawn([&](engine::ObjectId id, int) {
      const std::string& n = scene.get(id)->name;
      const bool button = n.rfind("obj_int_", 0) == 0 && (n.find("button") != std::string::npos || n.find("_btn_") != std::string::npos);
      if (button && std::find(buttons.begin(), buttons.end(), n) == buttons.end() && reaches(e, n)) buttons.push_back(n);
    });
    // And the other items of the bar a press reaches: each must take input as before.
    for (const std::string& other : pool::bar_items(e))
      if (other != item && reaches(e, other)) buttons.push_back(other);
    for (const std::string& button : buttons) {
      const std::string before = screen_state(session);
      const std::string event = common ? common->runtime().last_done_event : std::string();
      const app::Outcome o = line("drag " + item + " " + button);
      line("wait " + num(kSettle));
      const std::string after = screen_state(session);
      if (!o.ok()) failures.push_back("drag " + item + " " + button + ": " + o.message);
      else if (before != after) failures.push_back("drag " + item + " " + button + " changed the screen:" + changes(before, after));
      else if (common && common->runtime().last_done_event != event)
        failures.push_back("drag " + item + " " + button + " did " + common->runtime().last_done_event);
      if (!failures.empty()) break;  // the screen has changed: the other buttons' drops mean nothing
    }
  }
  line(pool::bot_back(e));  // the same button starts the bot again, unless a chapter start did
  return failures;
}

std::string shape_option(const Gesture& g) { return g.shape ? std::string("#! --screen ") + g.shape->size + "\n" : ""; }

int gesture_child(const Case& c, const Options& opts, const Gesture& g, const std::string& won) {
  const std::string data = c.dir + "/data";
  fs::create_directories(data);
  std::ofstream out(c.dir + "/out.txt"), err(c.dir + "/err.txt");
  std::string script, played;
  std::vector<std::string> failures;
  bool done = false;
  auto take_over = [&](engine::Engine& e) {
    if (done || e.clock().now() < g.at.t) return;
    done = true;
    char when[40];
    std::snprintf(when, sizeof when, "%.17g", e.clock().now());
    script = "wait " + std::string(when) + "\n";
    app::Session session(e);
    auto line = [&](const std::string& command) {
      script += command + (command.back() == '\n' ? "" : "\n");
      const app::Outcome o = session.run(command);
      out << o.output;
      return o;
    };
    if (g.at.kind == "video" && !video_plays(e)) failures.push_back("no video plays at " + std::string(when) + " s");
    else failures = play(e, g, line);
  };
  std::istringstream in;
  std::vector<std::string> args = {"game", "--autoplay", "1", "--data-dir", data, "--log", c.dir + "/debug.log"};
  if (g.shape) args.insert(args.end(), {"--screen", g.shape->size});
  const int rc = app::run_game(args, in, out, err, opts.extra_modules, take_over);
  if (!done) failures.push_back("the run ended before " + num(g.at.t) + " s");
  pool::write_file(c.dir + "/case.txt", std::string(kHeader) + shape_option(g) + script + "wait " + num(kPlayOn) + "\n" + won);
  std::string verdict;
  for (const std::string& f : failures) verdict += f + "\n";
  pool::write_file(c.dir + "/verdict.txt", verdict);
  out.flush();
  err.flush();
  return failures.empty() ? rc : 1;
}

// --- the cases -----------------------------------------------------------------------------------

std::string where(const Spot& s) { return s.level + "-" + (s.room.empty() ? "-" : s.room) + "-" + num(s.t); }

std::vector<Case> gesture_cases(const Options& opts, const std::vector<Spot>& spots, const std::string& won) {
  std::vector<Case> cases;
  auto add = [&](Gesture g, const std::string& name, const std::string& about) {
    Case c;
    c.name = name;
    c.to_the_end = true;
    c.script = about;
    c.child = [&opts, g, won, about](const Case& self) {
      const int rc = gesture_child(self, opts, g, won);
      // The reproduction starts with what the case is about.
      pool::write_file(self.dir + "/case.txt", "# " + about + "\n" + pool::read_file(self.dir + "/case.txt"));
      return rc;
    };
    cases.push_back(std::move(c));
  };
  // The sized run: each dialog left by its first exit and its first zoom, each video on each
  // shape, the first drag in each room; the full sweep: every way out and every drag.
  std::set<std::string> drag_rooms;
  int videos = 0, dialogs = 0;
  for (const Spot& s : spots) {
    if (s.kind == "dialog") {
      if (opts.sample && dialogs > 0) continue;
      bool exit = false, zoom = false;
      for (const std::string& to : s.targets) {
        bool& first = to.rfind("grm_", 0) == 0 ? exit : zoom;
        if (first && !opts.full) continue;
        if (opts.sample && (exit || zoom)) break;
        first = true;
        ++dialogs;
        add({s, to, nullptr}, "dialog-" + where(s) + "-" + to,
            "A character dialog under way at " + num(s.t) + " s left by " + to +
                ": the dialog ends, no lock is held, the interface takes input; the bot must end the game.");
      }
    } else if (s.kind == "video") {
      if (opts.sample && videos > 0) continue;
      ++videos;
      for (const Shape& shape : kShapes)
        add({s, "", &shape}, "video-" + where(s) + "-" + shape.name,
            std::string("Presses beside a full-screen video at ") + num(s.t) + " s on a " + shape.size +
                " screen (black bars) and on everything that takes input: only the video's dialog takes them.");
    } else if (s.kind == "drag") {
      if (!opts.full && !drag_rooms.insert(s.level + "-" + s.room).second) continue;
      if (opts.sample && drag_rooms.size() > 1) continue;
      add({s, "", nullptr}, "drag-" + where(s),
          "An item of the bar let go over each interface button and each other item of the bar at " + num(s.t) +
              " s: no button is clicked, the screen, the bar and what takes input stay as they were.");
    }
  }
  return cases;
}

// Full disk windows: from a moment to a later one every write fails; then the game quits and a
// new run reads the progress back. Each chapter's hand-over lies inside one window (a level
// switch reads the saved state), and the full sweep adds a grid over the whole run.
std::vector<Case> disk_cases(const Options& opts, const Timeline& t) {
  std::set<std::pair<long, long>> windows;  // {from, to} in milliseconds
  // The progress is there once the first quest event is done.
  double first = t.end;
  for (const Moment& m : t.moments)
    if (m.kind == "event") first = std::min(first, m.t);
  auto window = [&](double from, double to) {
    from = std::max(from, first + 1);
    to = std::min(to, t.end - 5);
    if (to > from + 1) windows.insert({std::lround(from * 1000), std::lround(to * 1000)});
  };
  for (const Moment& m : t.moments)
    if (m.kind == "level") window(m.t - 20, m.t + 20);
  if (opts.full)
    for (double at = 300; at < t.end; at += 300) window(at, at + 60);
  std::vector<Case> cases;
  for (const auto& [from_ms, to_ms] : windows) {
    if (opts.sample && !cases.empty()) break;
    const double from = from_ms / 1000.0, to = to_ms / 1000.0;
    Case c;
    c.name = "disk-" + num(from) + "-" + num(to);
    c.to_the_end = true;
    // The progress is printed every few seconds while the disk is full, before the quit and
    // after the restart: whatever was done meanwhile must be done after the restart.
    std::string full = "#@ disk full\n";
    double at = from;
    for (; at + kDiskLook < to; at += kDiskLook) full += "wait " + num(kDiskLook) + "\nget /progress\n";
    full += "wait " + num(to - at) + "\n";
    c.script = "# Every file write fails from " + num(from) + " s to " + num(to) +
               " s; then the game quits and a new run on the same folder reads its progress back. What\n"
               "# `get /progress` printed while the disk was full must still be done in its last line, and\n"
               "# the last two lines (before the quit, after the restart) must be the same. Its output goes\n"
               "# to a terminal or a pipe (`| cat`): while the disk is full no file takes a write.\n" +
               std::string(kHeader) + "wait " + num(from) + "\n" + full +
               "#@ disk free\nwait 1\nget /progress\nquit\n#@ restart\nget /progress\nwait " + num(kPlayOn) + "\n" + t.won;
    // The runs' output is kept in memory until the disk is free: its file takes no write meanwhile.
    c.child = [&opts](const Case& self) {
      pool::write_file(self.dir + "/case.txt", self.script);
      fs::create_directories(self.dir + "/data");
      std::ostringstream out, err;
      std::istringstream in;
      const int rc = app::run_game({"game", "--script", self.dir + "/case.txt", "--data-dir", self.dir + "/data", "--log",
                                    self.dir + "/debug.log"},
                                   in, out, err, opts.extra_modules);
      pool::write_file(self.dir + "/out.txt", out.str());
      pool::write_file(self.dir + "/err.txt", err.str());
      return rc;
    };
    cases.push_back(std::move(c));
  }
  return cases;
}

// The progress the runs printed: while the disk was full, before the quit and after the restart.
// What was lost: the events done in a print that are not done after the restart, or the records
// that differ between the quit and the restart; empty when nothing was.
std::string lost_progress(const Case& c) {
  std::vector<Json> got;
  std::istringstream out(c.out);
  for (std::string line; std::getline(out, line);)
    if (!line.empty() && line.front() == '{') got.push_back(engine::parse_json(line));
  if (got.size() < 2) return "the progress was printed " + std::to_string(got.size()) + " times, not before and after the quit";
  // The timers (the hint button's, a mini-game's skip) are stored as the game quits: no progress.
  for (Json& g : got)
    for (auto& [type, records] : g.items())
      for (auto& [event, rec] : records.items())
        if (rec.is_object())
          for (auto it = rec.begin(); it != rec.end();) {
            const std::string key = it.key();
            it = key.size() >= 5 && key.compare(key.size() - 5, 5, "timer") == 0 ? rec.erase(it) : std::next(it);
          }
  const Json& after = got.back();
  std::set<std::string> lost;
  for (std::size_t i = 0; i + 1 < got.size(); ++i)
    for (const auto& [type, events] : got[i].items())
      for (const auto& [event, rec] : events.items()) {
        const Json now = after.value(type, Json::object()).value(event, Json());
        const bool done = rec.is_object() && rec.value("done", 0) == 1;
        const bool kept = now.is_object() && now.value("done", 0) == 1;
        if ((done && !kept) || (i + 2 == got.size() && now != rec)) lost.insert(type + "/" + event);
      }
  if (lost.empty() && got[got.size() - 2] == after) return {};
  std::string named;
  int n = 0;
  for (const std::string& l : lost)
    if (n++ < 6) named += " " + l;
  return "progress lost or changed by the restart:" + (named.empty() ? std::string(" (records added)") : named);
}

}  // namespace gesture_search

std::function<void(engine::Engine&)> watch_spots(std::vector<Spot>& spots) {
  return gesture_search::SpotWatch{&spots};
}

Result gestures(const Options& opts, const Timeline& t, std::ostream& progress) {
  using namespace gesture_search;
  const auto start = Clock::now();
  const std::vector<Spot>& spots = t.spots;
  std::vector<Case> cases = gesture_cases(opts, spots, t.won);
  const std::size_t gesture_count = cases.size();
  for (Case& c : disk_cases(opts, t)) cases.push_back(std::move(c));
  progress << "sweep: gestures: " << gesture_count << " gesture cases at " << spots.size() << " moments, "
           << cases.size() - gesture_count << " full-disk cases\n"
           << std::flush;
  pool::run_cases(cases, opts, "gestures", progress, [](const Case& c) {
    if (c.timed_out) return std::string("no end within the wall-time limit (a stall)");
    std::string why;
    if (c.name.rfind("disk-", 0) == 0) {
      if (c.rc == 0) why = lost_progress(c);
    } else {
      std::istringstream verdict(pool::read_file(c.dir + "/verdict.txt"));
      for (std::string l; std::getline(verdict, l);) why += (why.empty() ? "" : "; ") + l;
    }
    return why.empty() ? pool::case_failure(c) : why;
  });
  return pool::summarize("gestures", cases, opts, start);
}

}  // namespace sweep
