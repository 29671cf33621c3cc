#include "app/sweep.hpp"
#include "app/sweep_case.hpp"

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <deque>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "app/options.hpp"
#include "app/parse_int.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "app/session.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/transporter.hpp"
#include "game/content/chapter1/level1.hpp"
#include "game/content/chapter2/level2.hpp"
#include "game/content/chapter3/level3.hpp"
#include "game/content/chapter4/level4.hpp"
#include "game/content/menu/rm_menu/rm_menu.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/videos.hpp"
#include "game/cheater/cheater.hpp"
#include "game/cheater/cheater_bot.hpp"
#include "game/widgets/int_blackbartext.hpp"
#include "game/widgets/int_complex_inv.hpp"
#include "game/widgets/int_dialog_character.hpp"
#include "game/widgets/int_dialog_story.hpp"
#include "game/widgets/interface_video.hpp"
#include "game/core/module_names.hpp"
#include "game/core/common.hpp"
#include "game/core/room.hpp"

namespace sweep {

namespace fs = std::filesystem;
using engine::Json;
using pool::case_failure;
using pool::last_line;
using pool::num;
using pool::read_file;
using pool::run_cases;
using pool::run_child;
using pool::summarize;
using pool::write_file;

namespace {

constexpr const char* kMessageDialog = "wnd_dialog_common";
// Game seconds after a win in which a full-screen video that starts is the win's own.
constexpr double kWinVideoWithin = 1.0;
// The debug log's lines of a full-screen video's start and of a hint the bot asked for.
const std::string kFullVideoLine = std::string(game::VideoFacade::kShowNotice) + game::Videos::kVideoObject;
constexpr const char* kHintLine = "\nhint: ";

// A hidden-object scene or a mini-game, by its name.
bool in_game(const std::string& place) { return place.rfind("ho_", 0) == 0 || place.rfind("mg_", 0) == 0; }

// The stage a scene or a mini-game stands at by its saved record "win_<name>" (a scene keeps
// {current, last}, a mini-game a number); 0 when it keeps none.
int stage_of(engine::Engine& e, const std::string& place) {
  if (!in_game(place)) return 0;
  const Json& global = e.profiles().vy_global();
  const auto progress = global.find("progress");
  if (progress == global.end() || !progress->is_object()) return 0;
  const std::string record = "win_" + place.substr(3);
  for (const char* type : {"std", "ext"}) {
    const auto t = progress->find(type);
    if (t == progress->end() || !t->is_object()) continue;
    const auto r = t->find(record);
    if (r == t->end() || !r->is_object() || !r->contains("stage")) continue;
    const Json& stage = r->at("stage");
    if (stage.is_number()) return stage.get<int>();
    if (const auto current = stage.find("current"); stage.is_object() && current != stage.end() && current->is_number())
      return current->get<int>();
  }
  return 0;
}

// --- the recorded run --------------------------------------------------------------------------------

Json to_json(const Timeline& t) {
  Json j = {{"finished", t.finished}, {"end", t.end},           {"reach_checks", t.reach_checks},
            {"place_checks", t.place_checks}, {"won", t.won}, {"unreachable", t.unreachable}, {"off_screen", t.off_screen}};
  Json& m = j["moments"] = Json::array();
  for (const Moment& x : t.moments) m.push_back({x.t, x.kind, x.name});
  Json& w = j["win_videos"] = Json::array();
  for (const WinVideo& x : t.win_videos) w.push_back({x.from, x.to, x.win});
  j["hinted"] = t.hinted;
  Json& a = j["along"] = Json::array();
  for (const Moment& x : t.along) a.push_back({x.t, x.name});
  Json& s = j["spots"] = Json::array();
  for (const Spot& x : t.spots)
    s.push_back({{"t", x.t}, {"kind", x.kind}, {"level", x.level}, {"room", x.room}, {"targets", x.targets}});
  Json& v = j["visits"] = Json::array();
  for (const Visit& x : t.visits) {
    Json uses = Json::array(), right = Json::array();
    for (const Use& u : x.uses) uses.push_back({u.event, u.item, u.place});
    for (const auto& [item, place] : x.right) right.push_back({item, place});
    v.push_back({{"t", x.t}, {"entry", x.entry}, {"level", x.level}, {"room", x.room}, {"closeup", x.closeup}, {"items", x.items},
                 {"uses", uses}, {"right", right}});
  }
  return j;
}

Timeline from_json(const Json& j) {
  Timeline t;
  if (!j.is_object()) return t;
  t.finished = j.value("finished", false);
  t.end = j.value("end", 0.0);
  t.reach_checks = j.value("reach_checks", 0);
  t.place_checks = j.value("place_checks", 0);
  t.won = j.value("won", std::string());
  t.unreachable = j.value("unreachable", std::vector<std::string>{});
  t.off_screen = j.value("off_screen", std::vector<std::string>{});
  for (const Json& m : j["moments"]) t.moments.push_back({m[0].get<double>(), m[1].get<std::string>(), m[2].get<std::string>()});
  t.hinted = j.value("hinted", std::vector<std::string>{});
  if (j.contains("along"))
    for (const Json& x : j["along"]) t.along.push_back({x[0].get<double>(), "along", x[1].get<std::string>()});
  for (const Json& x : j["win_videos"]) t.win_videos.push_back({x[0].get<double>(), x[1].get<double>(), x[2].get<std::string>()});
  for (const Json& x : j["spots"])
    t.spots.push_back({x["t"].get<double>(), x["kind"].get<std::string>(), x["level"].get<std::string>(),
                       x["room"].get<std::string>(), x["targets"].get<std::vector<std::string>>()});
  for (const Json& v : j["visits"]) {
    Visit x;
    x.t = v["t"].get<double>();
    x.entry = v.value("entry", false);
    x.level = v["level"].get<std::string>();
    x.room = v["room"].get<std::string>();
    x.closeup = v["closeup"].get<std::string>();
    x.items = v["items"].get<std::vector<std::string>>();
    for (const Json& u : v["uses"]) x.uses.push_back({u[0].get<std::string>(), u[1].get<std::string>(), u[2].get<std::string>()});
    for (const Json& r : v["right"]) x.right.emplace_back(r[0].get<std::string>(), r[1].get<std::string>());
    t.visits.push_back(std::move(x));
  }
  return t;
}

std::string text_of(const std::optional<Json>& v) {
  return v && v->is_string() ? v->get<std::string>() : std::string();
}

// The open close-up, scene or mini-game, else the room on screen; empty when none answers.
std::string place_on_screen(engine::Engine& e) {
  auto& modules = e.modules();
  try {
    if (const std::string zz = text_of(modules.call("common", "GetCurrentSubRoom")); !zz.empty()) return zz;
    return text_of(modules.find("room") ? modules.call("room", "GetCurrent") : modules.call("common", "GetCurrentRoom"));
  } catch (const std::exception&) {
    return {};
  }
}

// The objects of a room or a close-up not on screen that take input, as "OBJECT of OWNER": a
// press there reaches a place the player does not see. A room is a child of the rooms' hub, a
// close-up a "zz_" object; the nearest of them above an object owns it.
std::vector<std::string> off_screen_inputs(engine::Engine& e, const Visit& v) {
  std::vector<std::string> found;
  const engine::Scene& scene = e.scene();
  const engine::ObjectId hub = scene.find(game::Room::kHub);
  scene.for_each_drawn([&](engine::ObjectId id, int) {
    const engine::Object* o = scene.get(id);
    if (!o->input_rect || !scene.takes_input(id)) return;
    for (engine::ObjectId a = id; a != engine::kNoObject; a = scene.get(a)->parent) {
      const engine::Object* owner = scene.get(a);
      const bool closeup = owner->name.rfind("zz_", 0) == 0;
      const bool room = hub != engine::kNoObject && owner->parent == hub;
      if (!closeup && !room) continue;
      if (owner->name != (closeup ? v.closeup : v.room)) found.push_back(o->name + " of " + owner->name);
      return;
    }
  });
  return found;
}

// What stands on screen now (see Visit).
Visit look_at(engine::Engine& e, double t) {
  Visit v;
  v.t = t;
  v.level = e.current_start().level;
  auto& modules = e.modules();
  try {
    v.room = text_of(modules.find("room") ? modules.call("room", "GetCurrent") : modules.call("common", "GetCurrentRoom"));
    v.closeup = text_of(modules.call("common", "GetCurrentSubRoom"));
    if (auto items = modules.call("interface", "InventoryItems"); items && items->is_array())
      for (const Json& i : *items)
        if (i.is_string()) v.items.push_back(i.get<std::string>());
  } catch (const std::exception&) {
    return v;
  }
  auto* common = modules.get<game::Common>("common");
  if (!common || !common->ctx().game) return v;
  const auto& scene = e.scene();
  for (const auto& [event, rec] : common->ctx().game->hint) {
    if (rec.kind() != game::HintRecord::Kind::Use || rec.inv_obj.empty() || rec.use_place.empty()) continue;
    v.right.emplace_back(rec.inv_obj, rec.use_place);
    if (rec.room != v.room || rec.zz != v.closeup) continue;
    const engine::ObjectId id = scene.find(rec.use_place);
    if (id != engine::kNoObject && scene.takes_input(id)) v.uses.push_back({event, rec.inv_obj, rec.use_place});
  }
  std::sort(v.right.begin(), v.right.end());
  return v;
}

}  // namespace

Timeline record(const Options& opts) {
  const std::string dir = opts.out + "/record";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir + "/data");
  std::cout.flush();
  const pid_t pid = ::fork();
  if (pid == 0) {
    Timeline t;
    std::string level;
    std::size_t videos = 0, flights = 0;
    std::string last_event;
    std::size_t along_seen = 0;
    std::set<std::string> dialogs_open;
    int panel_checks = 0, checks_before = 0;
    engine::Point cursor{-1, -1};
    std::set<std::string> seen;  // "type/event" seen done
    struct {
      double t = 0;
      std::string win, place;
    } last_win;
    bool in_full_video = false;
    double before = 0;
    std::string room_seen, closeup_seen, staged;  // the room and close-up of the last step, the scene of `stage`
    int stage = 0;
    auto spots = watch_spots(t.spots);
    auto watch = [&](engine::Engine& e) {
      spots(e);
      const double now = e.clock().now();
      if (e.current_start().level != level) {
        level = e.current_start().level;
        t.moments.push_back({now, "level", level});
      }
      const std::size_t v = e.video().active().size();
      if (v < videos) t.moments.push_back({now, "video", ""});
      videos = v;
      const std::size_t f = e.transporter().count();
      if (f < flights) t.moments.push_back({now, "flight", ""});
      flights = f;
      // The dialogs under way: a room's character dialog, the interface's speaker dialogs and
      // the message dialog; an end is the step where one is no longer open.
      auto& scene = e.scene();
      auto* services = e.modules().get<game::CommonImpl>("common_impl");
      std::set<std::string> open;
      if (services && !services->dialog_buttons().current_dialog.empty()) open.insert(services->dialog_buttons().current_dialog);
      for (const char* dialog : {game::IntDialogCharacter::kObject, game::IntDialogStory::kObject, kMessageDialog}) {
        const engine::ObjectId id = scene.find(dialog);
        if (id != engine::kNoObject && scene.takes_input(id)) open.insert(dialog);
      }
      for (const std::string& d : dialogs_open)
        if (!open.count(d)) t.moments.push_back({now, "dialog", d});
      dialogs_open = std::move(open);
      // The bot's presses (the pointer moved) inside a scene or a mini-game, the hint button's aside.
      if (const engine::Point at = e.input().cursor(); at.x != cursor.x || at.y != cursor.y) {
        cursor = at;
        if (e.input().hovered() != game::CheaterBot::kHintButton)
          if (const std::string where = place_on_screen(e); in_game(where))
            t.moments.push_back({now, "action", where});
      }
      // Each level's panel counts from 0.
      if (auto* panel = e.modules().get<game::Cheater>(game::module_name::kCheater)) {
        const int n = panel->bot().reach_checks();
        if (n < panel_checks) checks_before += panel_checks;
        panel_checks = n;
        t.place_checks = checks_before + n;
      }
      auto* common = e.modules().get<game::Common>("common");
      // An entry into a room or a close-up; a scene or a mini-game on screen going on to its next
      // stage (its saved record, in the step of the find that ends the stage).
      if (common && common->runtime().ctx) {
        auto* rooms = e.modules().get<game::Room>(game::module_name::kRoom);
        const std::string& room = rooms ? rooms->GetCurrent() : room_seen;
        const std::string& closeup = common->ctx().cmn.current_zz;
        if ((room != room_seen || closeup != closeup_seen) && !room.empty()) {
          room_seen = room;
          closeup_seen = closeup;
          t.visits.push_back(look_at(e, now));
          t.visits.back().entry = true;
          t.visits.back().uses.clear();
        }
        const std::string& scene = closeup.empty() ? room : closeup;
        const int n = in_game(scene) ? stage_of(e, scene) : 0;
        if (n > stage && scene == staged) t.moments.push_back({now, "stage", scene});
        if (scene != staged) staged = scene;
        stage = n;
      }
      if (common)
        for (const auto& along = common->runtime().taken_along; along_seen < along.size(); ++along_seen)
          t.along.push_back({now, "along", along[along_seen]});
      if (common && common->runtime().last_done_event != last_event) {
        last_event = common->runtime().last_done_event;
        // Every event done since the last look (a step may do several: a scene's last find
        // and its win), from the saved progress.
        const Json& progress = e.profiles().vy_global().value("progress", Json::object());
        for (const auto& [type, events] : progress.items()) {
          if (!events.is_object() || type == "secret") continue;
          for (const auto& [event, rec] : events.items())
            if (rec.is_object() && rec.value("done", 0) == 1 && seen.insert(type + "/" + event).second && event != last_event)
              t.moments.push_back({now, "event", event});
        }
        t.moments.push_back({now, "event", last_event});
        t.visits.push_back(look_at(e, now));
        for (const std::string& o : off_screen_inputs(e, t.visits.back()))
          t.off_screen.push_back(num(now) + " s, " + t.visits.back().room + " on screen: " + o + " takes input");
      }
      // A full-screen video that starts soon after a win, in the won scene or mini-game itself, is
      // the win's video (a mini-game's ending); one of the room gone to after it is that room's.
      for (auto m = t.moments.rbegin(); m != t.moments.rend() && m->t == now; ++m)
        if (m->kind == "event" && m->name.rfind("win_", 0) == 0) last_win = {now, m->name, place_on_screen(e)};
      const bool full_video = services && services->videos().FullscreenVideoRuns();
      if (full_video && !in_full_video && !last_win.win.empty() && now - last_win.t <= kWinVideoWithin &&
          in_game(last_win.place) && place_on_screen(e) == last_win.place)
        t.win_videos.push_back({now, now, last_win.win});
      else if (full_video && in_full_video && !t.win_videos.empty() && t.win_videos.back().to == before)
        t.win_videos.back().to = now;
      in_full_video = full_video;
      before = now;
      t.end = now;
    };
    std::ofstream out(dir + "/out.txt"), err(dir + "/err.txt");
    std::istringstream in;
    std::vector<std::string> args = {"game", "--autoplay", "1", "--data-dir", dir + "/data", "--log", dir + "/debug.log"};
    if (!opts.screen.empty()) args.insert(args.end(), {"--screen", opts.screen});
    const int rc = app::run_game(args, in, out, err, opts.extra_modules, watch);
    t.finished = rc == 0;
    // What the run saved at its end, as the expectations a continued run ends with.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir + "/data/profiles", ec)) {
      const Json saved = engine::parse_json(read_file(entry.path().string()));
      for (const char* type : {"std", "ext"}) {
        const Json::json_pointer p("/vy_global/progress/" + std::string(type) + "/common/gamewin");
        if (saved.is_object() && saved.contains(p))
          t.won += "expect /progress/" + std::string(type) + "/common/gamewin " + saved.at(p).dump() + "\n";
      }
    }
    std::istringstream log(read_file(dir + "/debug.log"));
    for (std::string line; std::getline(log, line);) {
      if (line.rfind("autobot: click fx_hint_place_", 0) == 0) ++t.reach_checks;
      if (line.rfind(game::CheaterBot::kUnreachableNotice, 0) == 0) t.unreachable.push_back(line);
      // "hint: comet to PLACE for EVENT", "hint: offers the way to ROOM (EVENT)"
      if (line.rfind("hint: comet to ", 0) == 0) {
        if (const auto f = line.rfind(" for "); f != std::string::npos) t.hinted.push_back(line.substr(f + 5));
      } else if (line.rfind("hint: offers the way to ", 0) == 0 && line.back() == ')') {
        if (const auto f = line.rfind(" ("); f != std::string::npos) t.hinted.push_back(line.substr(f + 2, line.size() - f - 3));
      }
    }
    write_file(dir + "/timeline.json", to_json(t).dump(1));
    std::_Exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return from_json(engine::parse_json(read_file(dir + "/timeline.json")));
}

// --- the searches ------------------------------------------------------------------------------------

namespace {

std::string type_of(const std::string& level) { return level == "level4" ? "ext" : "std"; }

// Where the quit search cuts around a kind of moment: offsets in game seconds for the full sweep
// and for the sized run, which takes every `every`-th moment of the kind and there either all
// its offsets or one, in turn.
struct Around {
  std::vector<double> full, sized;
  int every = 1;
  bool all = false;
};

std::vector<double> steps(double from, double to, double by) {
  std::vector<double> v;
  for (long i = std::lround(from / by); i <= std::lround(to / by); ++i) v.push_back(i * by);
  return v;
}

// The cuts around each kind of moment. A win follows a scene's last find or a mini-game's
// winning move by up to a few seconds, so the 3 s before it hold both; a press of the bot in a
// scene or a mini-game starts an animation that may change the saved state at its end.
const Around* around(const Moment& m) {
  static const Around ends{steps(-3.0, 0.4, 0.1), {-2.5, -1.0, -0.1, 0.05}, 1, true};
  static const Around dialog{steps(-0.4, 0.4, 0.2), {-0.1, 0.1}};
  static const Around video{steps(-0.4, 0.4, 0.2), {-0.1, 0.1}, 12};  // about 1,200 in the run, most of them short
  static const Around flight{steps(-0.4, 0.4, 0.2), {-0.1, 0.1}, 12};
  static const Around action{steps(0.1, 0.6, 0.1), {0.1, 0.3, 0.5, 0.2, 0.4, 0.6}};
  static const Around event{{-0.05}, {}};
  if (m.kind == "level" || (m.kind == "event" && m.name.rfind("win_", 0) == 0)) return &ends;
  if (m.kind == "dialog") return &dialog;
  if (m.kind == "video") return &video;
  if (m.kind == "flight") return &flight;
  if (m.kind == "action") return &action;
  if (m.kind == "event") return &event;
  return nullptr;
}

}  // namespace

// The game-time spans the quit search cuts in and the leave search's finishes lie in:
// --quit-window and the chapters of --chapters (from a chapter's start to the next level's); the
// whole run when neither narrows it.
std::vector<std::pair<double, double>> quit_spans(const Options& opts, const Timeline& t) {
  std::vector<std::pair<double, double>> spans;
  if (opts.quit_by_chapter) {
    for (std::size_t i = 0; i < t.moments.size(); ++i) {
      const Moment& m = t.moments[i];
      if (m.kind != "level" || std::find(opts.chapters.begin(), opts.chapters.end(), m.name) == opts.chapters.end()) continue;
      double to = t.end;
      for (std::size_t j = i + 1; j < t.moments.size(); ++j)
        if (t.moments[j].kind == "level") {
          to = t.moments[j].t;
          break;
        }
      spans.push_back({m.t, to});
    }
  } else {
    spans.push_back({0, t.end});
  }
  for (auto& [from, to] : spans) {
    from = std::max(from, opts.quit_from);
    if (opts.quit_to > 0) to = std::min(to, opts.quit_to);
  }
  return spans;
}

namespace {

// Quit anywhere: cut times on a grid and around the moments that end something; every cut both
// quits through the game's quit path and kills the process.
std::vector<Case> quit_cases(const Options& opts, const Timeline& t) {
  const auto spans = quit_spans(opts, t);
  std::set<long> cuts;  // milliseconds
  auto cut = [&](double at) {
    if (at <= 1 || at >= t.end) return;
    for (const auto& [from, to] : spans)
      if (at >= from && at < to) return void(cuts.insert(std::lround(at * 1000)));
  };
  const double step = opts.quit_step > 0 ? opts.quit_step : opts.full ? 5 : opts.sample ? 2400 : 150;
  for (double at = step; at < t.end; at += step) cut(at);
  std::map<std::string, int> seen;  // moments of each kind so far
  for (const Moment& m : t.moments) {
    const Around* a = opts.sample ? nullptr : around(m);
    if (!a) continue;
    const int n = seen[m.kind]++;
    if (opts.full) {
      for (double d : a->full) cut(m.t + d);
    } else if (!a->sized.empty() && n % a->every == 0) {
      if (a->all)
        for (double d : a->sized) cut(m.t + d);
      else
        cut(m.t + a->sized[(n / a->every) % a->sized.size()]);
    }
  }
  std::vector<Case> cases;
  for (const long ms : cuts)
    for (const bool killed : {false, true}) {
      Case c;
      const std::string at = num(ms / 1000.0);
      c.name = (killed ? "kill-" : "quit-") + at;
      c.script = std::string("# The bot's run ") + (killed ? "killed (SIGKILL)" : "quit through the game's quit path") +
                 " at " + at + " s; a new process continues on the same data folder and must end the game.\n" + kHeader +
                 "wait " + at + "\n" + (killed ? "#@ kill\n" : "quit\n#@ restart\n") + "wait " + num(kPlayOn) + "\n" + t.won;
      c.to_the_end = true;
      for (const WinVideo& v : t.win_videos)
        if (!killed && ms / 1000.0 > v.from && ms / 1000.0 < v.to) {
          c.video_again = v.win;
          c.script = "# A quit during the video of " + v.win + ": the continued run must show it again (its debug log \"" +
                     kFullVideoLine + "\" before the first \"hint:\" line).\n" + c.script;
        }
      cases.push_back(std::move(c));
    }
  return cases;
}

// A quit during a win's video: the continued run plays the full-screen video before the bot's
// first hint (entering the won game runs its ending again).
std::string quit_failure(const Case& c) {
  if (std::string why = case_failure(c); !why.empty() || c.video_again.empty()) return why;
  const auto continued = c.log.rfind(game::RmMenu::kAutobotContinues);
  if (continued == std::string::npos) return "the continued run did not continue the saved game";
  const auto video = c.log.find(kFullVideoLine, continued);
  const auto hint = c.log.find(kHintLine, continued);
  if (video == std::string::npos || (hint != std::string::npos && hint < video))
    return "the video of " + c.video_again + ", under way at the quit, is not shown again";
  return {};
}

// Runs prefixes of skip cases once each, as many at once as the sweep has jobs: the bot to just
// before a chapter's last event or an item's use. Answers each prefix's data folder, by name.
std::map<std::string, std::string> prepare_all(const Options& opts, const std::vector<std::pair<std::string, std::string>>& prefixes) {
  std::map<std::string, std::string> data;
  std::deque<pid_t> running;  // waited for in the order they started (only the sweep's own)
  auto wait_one = [&] {
    int status = 0;
    ::waitpid(running.front(), &status, 0);
    running.pop_front();
  };
  for (const auto& [name, prefix] : prefixes) {
    // The folder must stay: run it by hand, as the pool removes its cases' folders.
    Case c;
    c.name = name;
    c.script = prefix;
    c.dir = opts.out + "/skip-prefix/" + name;
    write_file(c.dir + "/case.txt", c.script);
    data[name] = c.dir + "/data";
    while (static_cast<int>(running.size()) >= std::max(1, opts.jobs)) wait_one();
    std::cout.flush();
    const pid_t pid = ::fork();
    if (pid == 0) run_child(c, opts);
    if (pid > 0) running.push_back(pid);
  }
  while (!running.empty()) wait_one();
  return data;
}

std::string prepare(const Options& opts, const std::string& name, const std::string& prefix) {
  return prepare_all(opts, {{name, prefix}}).at(name);
}

// The lines that play on to the chapter's end and check it: the next chapter has started (the
// story's next chapter saved as its chapter, or the bonus chapter begun), or the game has ended.
std::string chapter_end(const std::string& next, const Timeline& t) {
  const std::string wait = "wait " + num(kPlayOn);
  if (next.empty()) return wait + "\n" + t.won;
  if (type_of(next) == "ext") return wait + " " + next + "\nexpect /progress/ext/common/gamestart true\n";
  return wait + " " + next + "\nexpect /progress/std/common/chapter \"" + next + "\"\n";
}

bool skippable(const std::string& event) {
  return event.rfind("get_", 0) == 0 || event.rfind("use_", 0) == 0 || event.rfind("clk_", 0) == 0;
}

std::vector<Case> skip_cases(const Options& opts, const Timeline& t, std::ostream& progress) {
  std::vector<Case> cases;
  auto asked = [&](const char* search) { return std::find(opts.searches.begin(), opts.searches.end(), search) != opts.searches.end(); };
  for (std::size_t k = 0; k < opts.quest_orders.size(); ++k) {
    const auto& [level, order] = opts.quest_orders[k];
    const std::string next = k + 1 < opts.quest_orders.size() ? opts.quest_orders[k + 1].first : std::string();
    if (std::find(opts.chapters.begin(), opts.chapters.end(), level) == opts.chapters.end()) continue;
    const std::set<std::string> in_chapter(order.begin(), order.end());
    // The chapter's last event in the run, and the events done before it.
    // The save: just after the chapter's last event but one, before its final scene begins.
    std::vector<double> times;
    for (const Moment& m : t.moments)
      if (m.kind == "event" && in_chapter.count(m.name) && (times.empty() || m.t > times.back() + 0.05)) times.push_back(m.t);
    if (times.size() < 2) {
      progress << "  skip: " << level << " has too few events in the recorded run\n";
      continue;
    }
    const double save = std::min(times[times.size() - 2] + 0.1, times.back() - 0.05);
    std::set<std::string> done;
    for (const Moment& m : t.moments)
      if (m.kind == "event" && m.t < save && in_chapter.count(m.name)) done.insert(m.name);
    const std::string at = num(save);
    const std::string prefix = std::string(kHeader) + "wait " + at + "\nquit\n";
    const std::string prepared = asked("skip") ? prepare(opts, level, prefix) : std::string();
    int n = 0;
    for (const std::string& event : asked("skip") ? order : std::vector<std::string>{}) {
      if (!skippable(event) || !done.count(event)) continue;
      const int limit = opts.skip_limit > 0 ? opts.skip_limit : opts.sample ? 2 : 0;
      if (limit > 0 && n >= limit) break;
      ++n;
      Case c;
      c.name = level + "-" + event;
      c.prepared = prepared;
      c.tail = std::string(kHeader) + "set /progress/" + type_of(level) + "/" + event + "/done 0\n" + chapter_end(next, t);
      c.to_the_end = next.empty();
      c.keep_log = true;  // its presses at hint rings count in the reach search
      c.script = "# " + level + " saved at " + at + " s (before its final scene) with " + event +
                 " undone, as a chapter load replays the rest; the bot must end the chapter.\n" + prefix + "#@ restart\n" + c.tail;
      cases.push_back(std::move(c));
    }
    // The search `until`: a pick-up left until its item is needed, the save just before the use
    // of its item (by name, "get_spear" for "use_spear", a part "get_card3" for "use_card"), with
    // the pick-up undone; what the chapter has put over its place by then must let the player
    // take it.
    if (!asked("until")) continue;
    std::map<std::string, double> first_done;
    for (const Moment& m : t.moments)
      if (m.kind == "event" && in_chapter.count(m.name)) first_done.emplace(m.name, m.t);
    std::map<std::string, std::string> prepared_before;  // a use's prefix, by name
    std::vector<std::pair<std::string, std::string>> prefixes;
    std::vector<std::pair<std::size_t, std::string>> waiting;  // a case's index, its prefix
    std::map<std::string, std::string> listed(opts.cannot_skip.begin(), opts.cannot_skip.end());
    // States no player stands in are not built: a pick-up another step of the quest takes.
    // - One done in the same step as another action (a use that hands the item over, a click, a
    //   win's reward, another pick-up). What a step marks as it follows the pick-up (its
    //   tutorial, a room opened) takes nothing.
    // - One the bot's hints never pointed at: it came with a step the bot was playing (a use
    //   whose animation brings it out, a win's opening), named by the actions done around it.
    // - One a step before its use takes along if left (RoomModule::TakeAlong, PickUpAlong): the
    //   recorded run notes the step even when the bot took the pick-up earlier.
    const std::set<std::string> hinted(t.hinted.begin(), t.hinted.end());
    auto action = [&](const std::string& e) { return skippable(e) || e.rfind("win_", 0) == 0; };
    auto step_before = [&](const std::string& pickup, double to) {
      std::string last = "the chapter's start";
      for (const Moment& m : t.moments)
        if (m.kind == "event" && m.t <= to + 1e-9 && m.name != pickup && in_chapter.count(m.name) && action(m.name)) last = m.name;
      return last;
    };
    auto step_from = [&](const std::string& pickup, double from) {
      for (const Moment& m : t.moments)
        if (m.kind == "event" && m.t >= from - 1e-9 && m.name != pickup && in_chapter.count(m.name) && action(m.name)) return m.name;
      return std::string("a step");
    };
    auto taken_by = [&](const std::string& pickup, double use_at) {
      std::string by;
      const double at = first_done.at(pickup);
      for (const auto& [other, t_other] : first_done)
        if (other != pickup && std::fabs(t_other - at) < 1e-9 && action(other)) by += (by.empty() ? "" : ", ") + other;
      if (!by.empty()) return "is taken in the step of " + by;
      if (!hinted.count(pickup))
        return "is never hinted: it comes with a step the bot played (between " + step_before(pickup, at) + " and " +
               step_from(pickup, at) + ")";
      for (const Moment& m : t.along)
        if (m.name == pickup && m.t < use_at) return "is taken along by the step of " + step_from(pickup, m.t) + " before its use";
      return std::string();
    };
    n = 0;
    for (const std::string& event : order) {
      if (event.rfind("get_", 0) != 0 || !first_done.count(event) || listed.count(event)) continue;
      std::string name = event.substr(4), use = "use_" + name;
      if (!first_done.count(use)) {
        while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name.pop_back();
        use = "use_" + name;
      }
      const auto u = first_done.find(use);
      if (u == first_done.end() || u->second <= first_done[event] + 0.05 || u->second >= save) continue;
      if (const std::string by = taken_by(event, u->second); !by.empty()) {
        progress << "  until: " << event << " " << by << ": no player leaves it until its use\n";
        continue;
      }
      const int limit = opts.skip_limit > 0 ? opts.skip_limit : opts.sample ? 1 : 0;
      if (limit > 0 && n >= limit) break;
      ++n;
      double before = 0;  // the last distinct event moment before the use
      for (const double x : times)
        if (x < u->second - 0.05) before = x;
      const std::string until = num(std::min(before + 0.1, u->second - 0.05));
      const std::string until_prefix = std::string(kHeader) + "wait " + until + "\nquit\n";
      const std::string prefix_name = level + "-before-" + use;
      if (prepared_before.emplace(prefix_name, until_prefix).second) prefixes.push_back({prefix_name, until_prefix});
      Case c;
      c.name = level + "-" + event + "-until-" + use;
      waiting.push_back({cases.size(), prefix_name});  // its data folder once the prefixes have run
      c.tail = std::string(kHeader) + "set /progress/" + type_of(level) + "/" + event + "/done 0\n" + chapter_end(next, t);
      c.to_the_end = next.empty();
      c.keep_log = true;
      c.script = "# " + level + " saved at " + until + " s (just before " + use + ") with " + event +
                 " undone; the bot must take it and end the chapter.\n" + until_prefix + "#@ restart\n" + c.tail;
      cases.push_back(std::move(c));
    }
    const auto data = prepare_all(opts, prefixes);
    for (const auto& [i, name] : waiting) cases[i].prepared = data.at(name);
  }
  return cases;
}

// The interface's buttons a press reaches: the map, hint, guide, menu and lock buttons, the
// close-up's close button, the bar's task button.
std::vector<std::string> interface_buttons(engine::Engine& e, const std::function<bool(const std::string&)>& reachable) {
  std::vector<std::string> buttons;
  const auto& scene = e.scene();
  scene.for_each_drawn([&](engine::ObjectId id, int) {
    const std::string& n = scene.get(id)->name;
    const bool button = n.rfind("obj_int_", 0) == 0 && (n.find("button") != std::string::npos || n.find("_btn_") != std::string::npos);
    if (button && std::find(buttons.begin(), buttons.end(), n) == buttons.end() && reachable(n)) buttons.push_back(n);
  });
  return buttons;
}

// Wrong items. A case lets the bot play to a moment (a room's or a close-up's entry, or a quest
// event), stops it there and lets every item of the bar that a player can lift go over every use
// place that takes input on screen, every other item of the bar and each interface button, then
// over the composite close-up of the first composite item of the bar, each through the script
// command a player's gesture makes, and writes those commands as its script. A drop that is not
// a right use of the chapter's records must leave the bar and the quest as they were, and every
// item of the bar that took input must take it still.
int items_child(const Case& c, const Options& opts, double at) {
  const std::string data = c.dir + "/data";
  fs::create_directories(data);
  std::ofstream out(c.dir + "/out.txt"), err(c.dir + "/err.txt");
  auto take_over = [&](engine::Engine& e) {
    if (e.clock().now() < at) return;
    char when[40];
    std::snprintf(when, sizeof when, "%.17g", e.clock().now());
    std::string script = "# Every item of the bar let go over every use place on screen, every other item of the bar, each\n"
                         "# interface button and the composite close-up at " + std::string(when) +
                         " s: each must be refused (the inventory lines around a drag are the same, no quest event\n"
                         "# done) and every item of the bar must still take input.\n" +
                         kHeader + "wait " + when + "\n";
    app::Session session(e);
    std::vector<std::string> failures;
    auto line = [&](const std::string& command) {
      script += command + (command.back() == '\n' ? "" : "\n");
      const app::Outcome o = session.run(command);
      out << o.output;
      return o;
    };
    line(kStopBot);
    line("wait 3");
    const Visit v = look_at(e, e.clock().now());
    const std::set<std::pair<std::string, std::string>> right(v.right.begin(), v.right.end());
    std::vector<std::string> places;
    for (const Use& u : v.uses)
      if (std::find(places.begin(), places.end(), u.place) == places.end()) places.push_back(u.place);
    auto& scene = e.scene();
    auto* common = e.modules().get<game::Common>("common");
    int drags = 0;
    // Where the drag command aims (the middle of the object's bounds) a press reaches it.
    auto reachable = [&scene](const std::string& name) {
      const engine::ObjectId id = scene.find(name);
      if (id == engine::kNoObject || !scene.takes_input(id)) return false;
      const engine::Rect r = scene.field_bounds(id);
      for (engine::ObjectId h = scene.hit({r.x + r.w / 2, r.y + r.h / 2}); h != engine::kNoObject; h = scene.get(h)->parent)
        if (h == id) return true;
      return false;
    };
    auto liftable = [&](const std::string& item) {
      const engine::Object* o = scene.get(scene.find(item));
      return o && engine::Input::draggable(*o) && reachable(item);
    };
    // The items of the bar that take input now.
    auto taking_input = [&] {
      std::set<std::string> on;
      for (const std::string& i : v.items)
        if (const engine::ObjectId id = scene.find(i); id != engine::kNoObject && scene.takes_input(id)) on.insert(i);
      return on;
    };
    // A bar text's line covers the buttons at the top until the player's click takes it away.
    auto clear_bar_text = [&] {
      if (reachable(game::IntBlackBarText::kClickArea)) {
        line(std::string("click ") + game::IntBlackBarText::kClickArea);
        line("wait 1");
      }
    };
    // Lets `item` go over each target; false once the bar or the quest has changed.
    auto drops = [&](const std::string& item, const std::vector<std::string>& targets) {
      for (const std::string& place : targets) {
        if (place == item || right.count({item, place}) || !reachable(place) || !liftable(item)) continue;
        const std::string before = session.inventory();
        const std::set<std::string> inputs = taking_input();
        const std::string event = common ? common->runtime().last_done_event : std::string();
        ++drags;
        const app::Outcome o = line("drag " + item + " " + place);
        line("wait 2");
        line("inventory");
        const std::string after = session.inventory();
        const std::string event_after = common ? common->runtime().last_done_event : std::string();
        // A drop whose own place lies under the pointer too (two slots side by side) is its right use.
        const bool own_use = event != event_after && common && common->ctx().game &&
                             [&] {
                               const auto& hint = common->ctx().game->hint;
                               const auto it = hint.find(event_after);
                               return it != hint.end() && it->second.inv_obj == item;
                             }();
        if (own_use) return false;
        std::string lost;
        for (const std::string& i : inputs)
          if (const engine::ObjectId id = scene.find(i); id != engine::kNoObject && !scene.takes_input(id)) lost += " " + i;
        const std::string drag = "drag " + item + " " + place;
        if (!o.ok()) failures.push_back(drag + ": " + o.message);
        else if (before != after) failures.push_back(drag + " took it: " + after.substr(0, after.size() - 1));
        else if (event != event_after) failures.push_back(drag + " did " + event_after);
        else if (!lost.empty()) failures.push_back(drag + ": no input on" + lost + " any more");
        // The bar has changed: the item's other drops mean nothing.
        if (!o.ok() || before != after || !lost.empty()) return false;
      }
      return true;
    };
    clear_bar_text();
    const std::vector<std::string> buttons = interface_buttons(e, reachable);
    for (const std::string& item : v.items) {
      // An item the bar holds scrolled out of view, or one that does not lift (a composite
      // item's parts), is not dragged.
      if (!liftable(item)) continue;
      std::vector<std::string> targets = places;
      for (const std::string& other : v.items) targets.push_back(other);
      for (const std::string& b : buttons) targets.push_back(b);
      if (!drops(item, targets)) break;
    }
    // The composite close-up of the first composite item of the bar, opened by its click: every
    // other item let go over its backdrop and over each of its parts that takes input.
    for (const std::string& item : failures.empty() ? v.items : std::vector<std::string>{}) {
      const std::string closeup = "inv_complex_" + item.substr(item.find('_') + 1);
      if (item.rfind("inv_", 0) != 0 || !scene.exists(closeup) || !reachable(item)) continue;
      line("click " + item);
      line("wait 1.5");
      std::vector<std::string> targets;
      if (reachable(game::IntComplexInvImpl::kBack)) targets.push_back(game::IntComplexInvImpl::kBack);
      scene.for_each_drawn([&](engine::ObjectId id, int) {
        if (scene.descends_from(id, scene.find(closeup)) && scene.get(id)->input_rect && reachable(scene.get(id)->name))
          targets.push_back(scene.get(id)->name);
      });
      if (targets.empty()) break;  // it did not open
      for (const std::string& other : v.items)
        if (other != item && !drops(other, targets)) break;
      if (reachable(game::IntComplexInvImpl::kCloseButton)) line(std::string("click ") + game::IntComplexInvImpl::kCloseButton);
      break;
    }
    write_file(c.dir + "/case.txt", script);
    std::string verdict = std::to_string(drags) + " drags\n";
    for (const std::string& f : failures) verdict += f + "\n";
    write_file(c.dir + "/verdict.txt", verdict);
    out.flush();
    std::_Exit(failures.empty() ? 0 : 1);
  };
  std::istringstream in;
  app::run_game({"game", "--autoplay", "1", "--data-dir", data, "--log", c.dir + "/debug.log"}, in, out, err, opts.extra_modules,
                take_over);
  write_file(c.dir + "/verdict.txt", "0 drags\nthe run ended before " + num(at) + " s\n");
  return 1;
}

// One case per room and close-up at its first entry and at its first quest event there (the full
// sweep adds every later entry and the last quest event). A room whose use places are gone by its
// quest events still gets its entries.
std::vector<Case> item_cases(const Options& opts, const Timeline& t) {
  struct Points {
    std::vector<const Visit*> entries, events;
  };
  std::map<std::string, Points> by_place;
  for (const Visit& v : t.visits)
    if (!v.items.empty() && !v.room.empty()) {
      Points& p = by_place[v.level + "-" + v.room + (v.closeup.empty() ? "" : "-" + v.closeup)];
      (v.entry ? p.entries : p.events).push_back(&v);
    }
  std::vector<Case> cases;
  for (const auto& [where, p] : by_place) {
    if (opts.sample && cases.size() >= 4) break;
    std::vector<const Visit*> points;
    if (!p.entries.empty()) points.push_back(p.entries.front());
    if (!p.events.empty()) points.push_back(p.events.front());
    if (opts.full) {
      for (std::size_t i = 1; i < p.entries.size(); ++i) points.push_back(p.entries[i]);
      if (p.events.size() > 1) points.push_back(p.events.back());
    }
    for (const Visit* v : points) {
      Case c;
      c.name = where + (v->entry ? "-entry-" : "-") + num(v->t);
      const double at = v->t + 0.5;
      c.child = [&opts, at](const Case& self) { return items_child(self, opts, at); };
      cases.push_back(std::move(c));
    }
  }
  return cases;
}

int event_visits(const Timeline& t) {
  return static_cast<int>(std::count_if(t.visits.begin(), t.visits.end(), [](const Visit& v) { return !v.entry; }));
}

void print_table(const std::vector<Result>& results, std::ostream& out) {
  char line[160];
  out << "\n";
  std::snprintf(line, sizeof line, "%-8s %8s %8s %8s %11s %9s\n", "search", "cases", "passed", "failed", "not judged", "time (s)");
  out << line;
  for (const Result& r : results) {
    std::snprintf(line, sizeof line, "%-8s %8d %8d %8d %11d %9.1f\n", r.search.c_str(), r.cases, r.passed, r.failed, r.not_judged,
                  r.seconds);
    out << line;
  }
}

bool wanted(const Options& opts, const std::string& search) {
  return std::find(opts.searches.begin(), opts.searches.end(), search) != opts.searches.end();
}

}  // namespace

std::vector<std::pair<std::string, std::vector<std::string>>> game_quest_orders() {
  return {{"level1", game::Level1::ChapterTables1().progress_names},
          {"level2", game::Level2::ChapterTables2().progress_names},
          {"level3", game::Level3::ChapterTables3().progress_names},
          {"level4", game::Level4::ChapterTables4().progress_names}};
}

std::vector<Result> run(const Options& given, std::ostream& out) {
  Options opts = given;
  if (opts.quest_orders.empty()) opts.quest_orders = game_quest_orders();
  fs::create_directories(opts.out);
  std::error_code ec;
  fs::remove_all(opts.out + "/failed", ec);
  std::vector<Result> results;

  auto start = Clock::now();
  out << "sweep: recording the bot's run\n" << std::flush;
  const Timeline t = record(opts);
  out << "sweep: the run " << (t.finished ? "ended the game" : "did NOT end the game") << " after " << num(t.end) << " s, "
      << t.moments.size() << " moments, " << event_visits(t) << " quest events seen ("
      << num(std::chrono::duration<double>(Clock::now() - start).count()) << " s)\n"
      << std::flush;

  if (wanted(opts, "quit")) {
    start = Clock::now();
    std::vector<Case> cases = quit_cases(opts, t);
    out << "sweep: quit: " << cases.size() << " cases\n" << std::flush;
    run_cases(cases, opts, "quit", out, quit_failure);
    results.push_back(summarize("quit", cases, opts, start));
  }
  int skip_reach_checks = 0;
  std::vector<std::string> skip_unreachable;
  if (wanted(opts, "skip") || wanted(opts, "until")) {
    std::vector<Case> all = skip_cases(opts, t, out);
    // The until search's cases are built with the skip cases (the same saves and chapter ends)
    // and each search is run and counted on its own.
    std::vector<Case> groups[2];
    for (Case& c : all) groups[c.name.find("-until-") != std::string::npos].push_back(std::move(c));
    // A listed case passes when it fails, and fails when the game ends without the event.
    std::map<std::string, std::string> listed(opts.cannot_skip.begin(), opts.cannot_skip.end());
    for (const int until : {0, 1}) {
      const std::string search = until ? "until" : "skip";
      if (!wanted(opts, search)) continue;
      std::vector<Case>& cases = groups[until];
      start = Clock::now();
      out << "sweep: " << search << ": " << cases.size() << " cases\n" << std::flush;
      run_cases(cases, opts, search, out, [&](const Case& c) -> std::string {
        const std::string event = c.name.substr(c.name.find('-') + 1);
        const std::string why = case_failure(c);
        const bool is_listed = listed.count(event) > 0;
        if (is_listed && why.empty()) return "listed as one a player cannot skip, yet the game ends without it";
        return is_listed ? std::string() : why;
      });
      results.push_back(summarize(search, cases, opts, start));
      for (const Case& c : cases) {
        std::istringstream log(c.log);
        for (std::string line; std::getline(log, line);) {
          if (line.rfind("autobot: click fx_hint_place_", 0) == 0) ++skip_reach_checks;
          if (line.rfind(game::CheaterBot::kUnreachableNotice, 0) == 0) skip_unreachable.push_back(search + " " + c.name + ": " + line);
        }
      }
    }
  }
  if (wanted(opts, "reach")) {
    Result r;
    r.search = "reach";
    r.cases = t.reach_checks + skip_reach_checks + event_visits(t);
    std::set<std::string> seen;
    for (const std::string& line : t.unreachable)
      if (seen.insert(line).second) r.failures.push_back("the bot's run: " + line + " (" + opts.out + "/failed/reach.txt)");
    // Each object once, at its first quest event.
    for (const std::string& line : t.off_screen)
      if (seen.insert(line.substr(line.find(": ") + 2)).second)
        r.failures.push_back("the bot's run at " + line + " (" + opts.out + "/failed/reach.txt)");
    for (const std::string& line : skip_unreachable) {  // "<search> <case>: <notice>"
      if (!seen.insert(line.substr(line.find(": ") + 2)).second) continue;
      const std::string who = line.substr(0, line.find(": "));
      const std::string script = who.substr(0, who.find(' ')) + "-" + who.substr(who.find(' ') + 1) + ".txt";
      r.failures.push_back(line + " (" + opts.out + "/failed/" + script + ")");
    }
    r.failed = static_cast<int>(r.failures.size());
    r.passed = r.cases - r.failed;
    out << "sweep: reach: " << t.place_checks << " places checked at their hint points at " << t.reach_checks
        << " presses of the recorded run (every place on screen that still holds something), the screen at "
        << event_visits(t) << " quest events\n";
    write_file(opts.out + "/failed/reach.txt", [&] {
      std::string s = "# The bot's presses at hint rings that do not reach the hinted object (the run below shows them\n"
                      "# in its debug log, lines \"" + std::string(game::CheaterBot::kUnreachableNotice) + "\"), and the\n"
                      "# objects of rooms and close-ups not on screen that take input at the run's quest events.\n";
      for (const std::string& f : r.failures) s += "# " + f + "\n";
      return s + kHeader + "wait " + num(kPlayOn) + "\n" + t.won;
    }());
    results.push_back(r);
  }
  if (wanted(opts, "items")) {
    start = Clock::now();
    std::vector<Case> cases = item_cases(opts, t);
    out << "sweep: items: " << cases.size() << " cases\n" << std::flush;
    int drags = 0;
    run_cases(cases, opts, "items", out, [&](const Case& c) {
      std::istringstream verdict(read_file(c.dir + "/verdict.txt"));
      std::string first, why;
      std::getline(verdict, first);
      drags += std::atoi(first.c_str());
      for (std::string l; std::getline(verdict, l);) why += (why.empty() ? "" : "; ") + l;
      if (c.timed_out) return std::string("no end within the wall-time limit");
      return c.rc == 0 ? std::string() : why.empty() ? "status " + std::to_string(c.rc) + ": " + last_line(c.err) : why;
    });
    results.push_back(summarize("items", cases, opts, start));
    out << "sweep: items: " << drags << " drags\n";
  }
  if (wanted(opts, "gestures")) results.push_back(gestures(opts, t, out));
  if (wanted(opts, "reentry")) results.push_back(reentry(opts, t, out));
  if (wanted(opts, "leave")) results.push_back(leave(opts, t, out));
  if (wanted(opts, "monkey")) results.push_back(monkey(opts, t, out));
  if (!t.finished) {
    Result r;
    r.search = "run";
    r.cases = r.failed = 1;
    r.failures.push_back("the recorded bot run did not end the game (" + opts.out + "/record)");
    results.push_back(r);
  }
  for (const Result& r : results)
    for (const std::string& f : r.failures) out << "FAILED " << r.search << " " << f << "\n";
  // Cases the bot cannot judge, each with its reason: neither passed nor failed.
  for (const Result& r : results)
    for (const std::string& u : r.unjudged) out << "NOT JUDGED " << r.search << " " << u << "\n";
  print_table(results, out);
  return results;
}

int usable_cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options opts;
  opts.jobs = usable_cores();
  opts.out = (fs::temp_directory_path() / "sweep").string();
  opts.cannot_skip = game_cannot_skip();
  const std::string usage =
      "usage: sweep [--full | --sample] [--jobs N] [--out DIR]\n"
      "             [--search quit,skip,until,reach,items,gestures,reentry,leave,monkey]\n"
      "             (until: pick-ups left until their use, counted with the skip cases)\n"
      "             [--chapters level1,...] [--seed N]\n"
      "             [--quit-step SECONDS] [--quit-window FROM-TO] [--skip-limit N]\n"
      "             [--screen WxH] (the recorded run's screen: the reach search on that shape)\n";
  auto split = [](const std::string& s) {
    std::vector<std::string> v;
    std::stringstream in(s);
    for (std::string w; std::getline(in, w, ',');)
      if (!w.empty()) v.push_back(w);
    return v;
  };
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool has_value = i + 1 < args.size();
    if (a == "--full") {
      opts.full = true;
    } else if (a == "--sample") {
      opts.sample = true;
    } else if (a == "--jobs" && has_value) {
      const auto n = app::parse_int(args[++i]);
      if (!n || *n < 1) return err << usage, 2;
      opts.jobs = *n;
    } else if (a == "--out" && has_value) {
      opts.out = args[++i];
    } else if (a == "--search" && has_value) {
      opts.searches = split(args[++i]);
    } else if (a == "--chapters" && has_value) {
      opts.chapters = split(args[++i]);
      opts.quit_by_chapter = true;
    } else if (a == "--quit-window" && has_value) {
      // Game seconds "FROM-TO" of the recorded run.
      const std::string w = args[++i];
      const auto dash = w.find('-');
      char* end = nullptr;
      opts.quit_from = std::strtod(w.c_str(), &end);
      if (dash == std::string::npos || end != w.c_str() + dash) return err << usage, 2;
      opts.quit_to = std::strtod(w.c_str() + dash + 1, &end);
      if (*end != '\0' || opts.quit_to <= opts.quit_from) return err << usage, 2;
    } else if (a == "--quit-step" && has_value) {
      opts.quit_step = std::atof(args[++i].c_str());
    } else if (a == "--seed" && has_value) {
      // The monkey search's seed: its cases' moments and gestures (each case's name holds it).
      const auto n = app::parse_int(args[++i]);
      if (!n || *n < 0) return err << usage, 2;
      opts.monkey_seed = static_cast<std::uint64_t>(*n);
    } else if (a == "--screen" && has_value) {
      opts.screen = args[++i];
      if (!app::parse_screen(opts.screen)) return err << usage, 2;
    } else if (a == "--skip-limit" && has_value) {
      const auto n = app::parse_int(args[++i]);
      if (!n || *n < 0) return err << usage, 2;
      opts.skip_limit = *n;
    } else {
      err << usage;
      return a == "--help" ? 0 : 2;
    }
  }
  const auto start = Clock::now();
  const std::vector<Result> results = run(opts, out);
  int failed = 0;
  for (const Result& r : results) failed += r.failed;
  out << "sweep: " << failed << " failed, " << num(std::chrono::duration<double>(Clock::now() - start).count())
      << " s of wall time, " << opts.jobs << " jobs; failing cases' scripts in " << opts.out << "/failed/\n";
  return failed == 0 ? 0 : 1;
}

}  // namespace sweep
