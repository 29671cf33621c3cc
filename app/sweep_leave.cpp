// The leave search: the player walks out of the room on screen in the moments after something
// finishes there (a scene's last find, a mini-game's solving move, a stage turn, a dialog's close,
// a quest event), before the room's own finish is over (its dialog shown, its win's switch made).
// The bot is stopped at a moment a little after the finish, the player takes one way out (an exit
// where it shows, the map's travel to another room, the map's bonus room and back, the in-game
// menu to the main menu and Continue), then the bot
// takes the game back and plays on: the game must end won. The in-game menu's way out goes to the
// main menu and back by its Continue; the bot's own start in the main menu is kept off for that
// visit, so that the player's Continue takes the game back. A way out the room refuses at that
// moment (the scene holds its exit during its win) is held, which is sound. Out in another room,
// nothing of the room left follows the player: no win dialog of the scene, no text and no
// ambience of it; and later in the game nothing bound to a room is dropped as left while the
// player stands in it (a way back that does not record where the player is).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "app/runner.hpp"
#include "app/session.hpp"
#include "app/sweep_case.hpp"
#include "engine/engine.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"
#include "game/core/saved_state.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/videos.hpp"
#include "game/widgets/int_blackbartext.hpp"
#include "game/widgets/int_dialog_ho.hpp"

namespace sweep {

// Named, not anonymous: the unity build may join this file with the sweep's others.
namespace leave_search {

namespace fs = std::filesystem;
using pool::num;

// Game seconds a room switch takes (its fades) before the player looks again, and the longest
// wait for a lock or a video to end, in steps.
constexpr double kSettle = 3, kSettleMax = 20, kSettleStep = 0.5;
// Game seconds the player stays in the room gone to, watching for what follows him, in steps.
constexpr double kStayAway = 6, kStayStep = 0.5;
constexpr const char* kMapButton = "obj_int_button_map";
constexpr const char* kMapRoom = "spr_int_map_";  // a room's picture on the map: its press travels
constexpr const char* kBonusButton = "obj_int_map_btn_achievements";
constexpr const char* kBonusRoom = "rm_achievements";
constexpr const char* kBonusExit = "obj_achievements_exit";
// The in-game menu's button, its options dialog's button out to the main menu (and the one back
// to the game), the main menu's play button and the play choice's Continue of a progress type.
constexpr const char* kMenuButton = "obj_int_button_menu";
constexpr const char* kOptionsToMenu = "dialog_options_button_left";
constexpr const char* kOptionsBack = "dialog_options_button_right";
constexpr const char* kMenuPlay = "menu_but_play";
std::string continue_button(const std::string& type) { return "dialog_playchoice_" + type + "_button_play"; }
// Game seconds the way to the main menu and back into the chapter may take at most.
constexpr double kLevelSwitchMax = 20, kMenuStep = 0.05;
// The configuration value of the bot's own start in the main menu as the menu opens (the bonus
// chapter a second later with the story unfinished, the run's end once the bonus chapter has
// started), and the value that keeps it off.
constexpr const char* kBotMenuStart = "autobot.auto_start_lvl";
constexpr const char* kBotMenuStartOff = "\"0\"";
// The debug log's line of a room-bound thing dropped because the player has left its room, and
// of a scene's win dialog answered in a room that is not the scene.
constexpr const char* kDropped = " is dropped: it belongs to ";
constexpr const char* kDroppedTail = ", which the player has left";
constexpr const char* kNotOpened = " does not open: the player has left the room";
constexpr const char* kNoExitRoom = "has no exit room";

// The sized run's offsets after a scene's win (its last find, its solving move) and after a
// stage turn or a dialog's close; the full sweep's step and span after every finish.
constexpr double kSizedOffsets[] = {0.1, 0.3, 0.5, 0.7, 0.9, 1.1, 1.3, 1.5};
constexpr double kSizedOtherOffset = 0.1, kSizedMenuSpan = 0.7;
constexpr double kFullStep = 0.1, kFullSpan = 3.0;

// What finished, where, and the ways out tried after it.
struct Finish {
  double t = 0;
  std::string kind;   // "win" (a scene's last find, a mini-game's solving move), "stage", "dialog", "event"
  std::string place;  // the scene or mini-game that must be on screen; empty: the room on screen
  std::string name;   // the win's event, the dialog or the event
};

bool in_game(const std::string& place) { return place.rfind("ho_", 0) == 0 || place.rfind("mg_", 0) == 0; }

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

game::Common* common_of(engine::Engine& e) {
  auto* common = e.modules().get<game::Common>("common");
  return common && common->runtime().ctx ? common : nullptr;
}

std::string room_on_screen(engine::Engine& e) {
  auto* rooms = e.modules().get<game::Room>(game::module_name::kRoom);
  return rooms ? rooms->GetCurrent() : std::string();
}

// The open close-up, else the room, scene or mini-game on screen.
std::string on_screen(engine::Engine& e) {
  if (game::Common* common = common_of(e); common && !common->ctx().cmn.current_zz.empty()) return common->ctx().cmn.current_zz;
  return room_on_screen(e);
}

bool locked(engine::Engine& e) {
  game::Common* common = common_of(e);
  if (!common) return false;
  const auto& lock = common->ctx().cmn.services.input_lock;
  return lock && lock->lock_state;
}

bool in_menu(engine::Engine& e) {
  const std::string& level = e.current_start().level;
  return level.empty() || level == "menu" || e.restart_pending();
}

// The first point of a grid over the object's bounds (its middle first) where a press reaches
// it, as a player presses an exit where it shows.
std::optional<engine::Point> press_point(const engine::Scene& scene, engine::ObjectId id) {
  if (id == engine::kNoObject || !scene.get(id)->input_rect || !scene.takes_input(id)) return std::nullopt;
  constexpr int kGrid = 6;
  const engine::Rect r = scene.field_bounds(id);
  std::vector<engine::Point> points{{r.x + r.w / 2, r.y + r.h / 2}};
  for (int j = 0; j < kGrid; ++j)
    for (int i = 0; i < kGrid; ++i) points.push_back({r.x + r.w * (i + 0.5) / kGrid, r.y + r.h * (j + 0.5) / kGrid});
  for (const engine::Point& p : points)
    if (const engine::ObjectId hit = scene.hit(p); hit != engine::kNoObject && scene.descends_from(hit, id)) return p;
  return std::nullopt;
}

bool reaches(const engine::Scene& scene, const std::string& name) { return press_point(scene, scene.find(name)).has_value(); }

// A press and a release where the object takes them.
std::vector<std::string> press_lines(const engine::Scene& scene, const std::string& object) {
  const std::optional<engine::Point> p = press_point(scene, scene.find(object));
  if (!p) return {"click " + object};
  const std::string at = num(p->x) + " " + num(p->y);
  return {"press " + at, "release " + at};
}

// The first object drawn under `within` whose name fits and that a press reaches.
std::string first_reached(const engine::Scene& scene, const std::string& within, const std::function<bool(const std::string&)>& fits) {
  const engine::ObjectId top = scene.find(within);
  std::string found;
  if (top == engine::kNoObject) return found;
  scene.for_each_drawn([&](engine::ObjectId id, int) {
    const std::string& n = scene.get(id)->name;
    if (found.empty() && fits(n) && scene.descends_from(id, top) && press_point(scene, id)) found = n;
  });
  return found;
}

// A room on the map a press travels to: open, not blocked, not the room on screen nor a scene's host.
std::string map_room(engine::Engine& e) {
  game::Common* common = common_of(e);
  if (!common || !common->ctx().game) return {};
  const auto& scene = e.scene();
  const std::string current = common->GetCurrentRoom().value_or(""), host = common->GetPrevRoom().value_or("");
  for (const auto& [room, record] : common->ctx().game->map_rooms)
    if (room != current && room != host && record.open == 1 && record.blocked != 1 && reaches(scene, kMapRoom + room)) return room;
  return {};
}

struct Outcome {
  // "left"; "held" (pressed and refused: the bot plays on), "refused" (it shows but takes no press
  // now: not pressed), "none" (no such way on screen), "over" (the finish is over)
  std::string how;
  std::vector<std::string> failures;
};

int leave_child(const Case& c, const Options& opts, double at, const Finish& f, const std::string& way, const std::string& won) {
  const std::string data = c.dir + "/data";
  fs::create_directories(data);
  std::ofstream out(c.dir + "/out.txt"), err(c.dir + "/err.txt");
  std::string script;
  Outcome result;
  enum class Phase { Waiting, Acting, PlayingOn } phase = Phase::Waiting;
  std::size_t read = 0;  // the debug log's lines looked at
  std::set<std::string> seen;
  std::unique_ptr<app::Session> session;
  auto write = [&] {
    pool::write_file(c.dir + "/case.txt", "# " + c.script + "\n" + kHeader + script + "wait " + num(kPlayOn) + "\n" + won);
    std::string verdict = result.how + "\n";
    for (const std::string& failure : result.failures) verdict += failure + "\n";
    pool::write_file(c.dir + "/verdict.txt", verdict);
    out.flush();
    err.flush();
  };
  // What the log says went wrong since it was last read: a win dialog answered away from its
  // scene, something of the room the player stands in dropped as if he had left it.
  auto read_log = [&](engine::Engine& e) {
    const engine::Log& log = e.log();
    const std::size_t first = log.written() - log.lines().size();
    for (std::size_t i = std::max(read, first); i < log.written(); ++i) {
      const std::string& l = log.lines()[i - first];
      std::string failure;
      if (l.find(kNoExitRoom) != std::string::npos) failure = l;
      // "<what> is dropped: it belongs to <room>, which the player has left", "the dialog <dialog>
      // of <room> does not open: the player has left the room".
      std::string room;
      if (const auto d = l.find(kDropped), tail = l.find(kDroppedTail); d != std::string::npos && tail != std::string::npos && tail > d)
        room = l.substr(d + std::string(kDropped).size(), tail - d - std::string(kDropped).size());
      if (const auto of = l.find(" of "), tail = l.find(kNotOpened); l.rfind("the dialog ", 0) == 0 && of != std::string::npos &&
                                                                    tail != std::string::npos && tail > of)
        room = l.substr(of + 4, tail - of - 4);
      if (!room.empty() && room == room_on_screen(e)) failure = "dropped as left while the player stands in " + room + ": " + l;
      if (!failure.empty() && seen.insert(failure).second) result.failures.push_back(failure);
    }
    read = log.written();
  };
  auto take_over = [&](engine::Engine& e) {
    if (phase == Phase::PlayingOn) return read_log(e);
    if (phase == Phase::Acting || e.clock().now() < at || in_menu(e)) return;
    phase = Phase::Acting;
    read = e.log().written();
    // The chapter and its progress type, whose Continue brings the player back to it.
    const std::string place = on_screen(e), level = e.current_start().level, type = game::SavedState(e).currentprogress();
    if (!f.place.empty() && place != f.place) {
      // The finish is over (the win's switch made): there is nothing of it to walk out of.
      result.how = "over";
      write();
      std::_Exit(0);
    }
    char when[40];
    std::snprintf(when, sizeof when, "%.17g", e.clock().now());
    script = "wait " + std::string(when) + "\n";
    session = std::make_unique<app::Session>(e);
    auto line = [&](const std::string& command) {
      script += command + (command.back() == '\n' ? "" : "\n");
      const app::Outcome o = session->run(command);
      out << o.output;
      return o;
    };
    auto press = [&](const std::string& object) {
      for (const std::string& l : press_lines(e.scene(), object)) line(l);
    };
    // A configuration value set from now on, kept in the script as its replay sets it.
    auto configure = [&](const std::string& key, const std::string& value) {
      script += std::string(app::kConfigLine) + " " + key + "=" + value + "\n";
      e.config().set_from_text(key + "=" + value);
    };
    // The bot's own start in the main menu, kept off while the player goes there by the in-game
    // menu and back by Continue (its value then, to be set again once the chapter is back).
    std::optional<std::string> bot_menu_start;
    auto settle = [&] {
      line("wait " + num(kSettle));
      for (double waited = 0; waited < kSettleMax && (locked(e) || e.video().playing(game::Videos::kVideoObject)); waited += kSettleStep)
        line("wait " + num(kSettleStep));
    };
    const auto& scene = e.scene();
    line(kStopBot);
    bool went = false;  // the player stood in another room
    // A way that shows but takes no press now is refused (held); one that is not there is none.
    auto shown = [&](const std::function<bool(const std::string&)>& fits) {
      const engine::ObjectId top = scene.find(place);
      bool any = false;
      scene.for_each_drawn([&](engine::ObjectId id, int) { any = any || (fits(scene.get(id)->name) && scene.descends_from(id, top)); });
      return any;
    };
    if (way == "exit") {
      const auto is_exit = [](const std::string& n) { return n.rfind("grm_", 0) == 0 && !ends_with(n, "_focus"); };
      const std::string exit = first_reached(scene, place, is_exit);
      if (exit.empty()) {
        result.how = shown(is_exit) ? "refused" : "none";
      } else {
        press(exit);
        line("wait " + num(kSettleStep));
      }
    } else if (way == "menu") {
      // The in-game menu's options, and their button out of the chapter to the main menu.
      if (!reaches(scene, kMenuButton)) {
        result.how = scene.exists(kMenuButton) && scene.takes_input(scene.find(kMenuButton)) ? "refused" : "none";
      } else {
        press(kMenuButton);
        line("wait 1");
        if (!reaches(scene, kOptionsToMenu)) {
          result.how = "refused";
          if (reaches(scene, kOptionsBack)) press(kOptionsBack);
        } else {
          // Unless kept off, the bot's own start would take the main menu a second after it
          // opens, before the player's Continue: the player's way would not be the one judged.
          bot_menu_start = e.config().get(kBotMenuStart).dump();
          configure(kBotMenuStart, kBotMenuStartOff);
          press(kOptionsToMenu);
          line("wait " + num(kLevelSwitchMax) + " menu");
        }
      }
    } else if (reaches(scene, kMapButton)) {
      press(kMapButton);
      line("wait 1");
      const std::string room = way == "map" ? map_room(e) : std::string();
      const std::string target = way == "map" ? (room.empty() ? std::string() : kMapRoom + room) : std::string(kBonusButton);
      if (target.empty() || !reaches(scene, target)) {
        result.how = target.empty() ? "none" : "refused";
        if (reaches(scene, game::IntMapImpl::kClose)) press(game::IntMapImpl::kClose);
      } else {
        press(target);
        line("wait " + num(kSettleStep));
      }
    } else {
      result.how = scene.exists(kMapButton) && scene.takes_input(scene.find(kMapButton)) ? "refused" : "none";
    }
    if (result.how == "none" || result.how == "refused") {
      // No such way on screen at this moment, or one that takes no press: nothing was done to judge.
      write();
      std::_Exit(0);
    }
    {
      // Out in another room: nothing of the room left follows the player while he stays.
      const std::string short_name = place.substr(place.find('_') + 1);
      std::set<std::string> arrived;
      for (const auto& sound : e.sound().playing())
        if (sound.loop && !sound.stopping) arrived.insert(sound.path);
      std::size_t texts_read = e.log().written();
      for (double stayed = 0; stayed < kStayAway; stayed += kStayStep) {
        read_log(e);
        const std::string here = on_screen(e);
        if (here == place) {
          line("wait " + num(kStayStep));
          continue;
        }
        if (!went && way == "bonus" && here == kBonusRoom) arrived.clear();
        went = true;
        const std::string in = " in " + here + " after the player left " + place;
        const engine::ObjectId dialog = scene.find(game::IntDialogHoImpl::kObject);
        if (in_game(place) && dialog != engine::kNoObject && scene.takes_input(dialog))
          result.failures.push_back("the win dialog of " + place + " shows" + in);
        for (const auto& sound : e.sound().playing())
          if (sound.loop && !sound.stopping && !arrived.count(sound.path) && sound.path.find("aud_" + place + "_") != std::string::npos)
            result.failures.push_back("an ambience of " + place + " plays" + in + ": " + sound.path);
        // A text line of the room left ("bbt_<short name>_...") shown after he has gone.
        const engine::Log& log = e.log();
        const std::size_t first = log.written() - log.lines().size();
        for (std::size_t i = std::max(texts_read, first); i < log.written(); ++i)
          if (log.lines()[i - first].rfind("bbt: bbt_" + short_name + "_", 0) == 0)
            result.failures.push_back("a text of " + place + " shows" + in + ": " + log.lines()[i - first]);
        texts_read = log.written();
        if (!result.failures.empty()) break;
        // The main menu is looked at once: the player goes on at once with Continue.
        if (way == "menu" && in_menu(e)) break;
        line("wait " + num(kStayStep));
        if (way == "bonus" && on_screen(e) == kBonusRoom) break;
      }
      if (way == "bonus" && on_screen(e) == kBonusRoom) {
        // And back: the room's own exit returns to the room the player came from (a bar text's
        // line over it first clicked away, as a player does).
        settle();
        if (reaches(scene, game::IntBlackBarText::kClickArea)) {
          line(std::string("click ") + game::IntBlackBarText::kClickArea);
          line("wait 1");
        }
        if (reaches(scene, kBonusExit)) press(kBonusExit);
        settle();
        if (on_screen(e) == kBonusRoom) result.failures.push_back(std::string(kBonusExit) + " did not leave " + kBonusRoom);
      }
      if (way == "menu" && went && result.failures.empty()) {
        // And back: the main menu's play button, then the play choice's Continue of the
        // progress in play, each pressed as soon as it takes the press.
        auto when_reached = [&](const std::string& object) {
          for (double waited = 0; waited < kSettleMax && !reaches(scene, object) && in_menu(e) && !e.quit_requested();
               waited += kMenuStep)
            line("wait " + num(kMenuStep));
          if (!in_menu(e) || e.quit_requested() || !reaches(scene, object)) return false;
          press(object);
          return true;
        };
        // A chapter won meanwhile (the finish was its last event) has no Continue: the player
        // stands in the main menu where the chapter's end leads, and the case ends there.
        auto chapter_won = [&] {
          const engine::Json* rec = game::SavedState(e).common_record(type);
          return rec && rec->is_object() && rec->value("gamewin", engine::Json(false)) == engine::Json(true);
        };
        if (chapter_won()) {
          result.how = "over";
          write();
          std::_Exit(0);
        }
        const bool pressed = in_menu(e) && when_reached(kMenuPlay) && when_reached(continue_button(type));
        if (pressed) line("wait " + num(kLevelSwitchMax) + " " + level);
        const bool back = e.current_start().level == level && !e.restart_pending() && !e.quit_requested();
        if (!pressed)
          result.failures.push_back("the main menu's Continue of " + type + " could not be pressed after the player left " + place +
                                    " by the in-game menu");
        else if (!back)
          result.failures.push_back("Continue did not return to " + level + " after the player left " + place + " by the in-game menu");
      }
      // The chapter is back (or the way failed): the bot's start in the main menu is on again
      // for the rest of the run (the story's end leads to the bonus chapter through it).
      if (bot_menu_start) configure(kBotMenuStart, *bot_menu_start);
      result.how = went ? "left" : "held";
      settle();
      read_log(e);
    }
    // A bar text's line may cover the panel's bot button: a player clicks it away first.
    if (reaches(scene, game::IntBlackBarText::kClickArea)) line(std::string("click ") + game::IntBlackBarText::kClickArea);
    line(pool::bot_back(e));
    phase = Phase::PlayingOn;
  };
  std::istringstream in;
  const int rc = app::run_game({"game", "--autoplay", "1", "--data-dir", data, "--log", c.dir + "/debug.log"}, in, out, err,
                               opts.extra_modules, take_over);
  // The game left its last chapter for good before the moment (its last event's switch): there
  // is no room of a chapter to walk out of.
  if (phase == Phase::Waiting) result.how = "over";
  write();
  return result.failures.empty() ? rc : 1;
}

// The finishes of the recorded run: each win's last press in its scene (the last find, the
// solving move), each stage turn, each dialog's close, each quest event.
std::vector<Finish> finishes(const Timeline& t, bool full) {
  std::vector<Finish> out;
  for (std::size_t i = 0; i < t.moments.size(); ++i) {
    const Moment& m = t.moments[i];
    if (m.kind == "event" && m.name.rfind("win_", 0) == 0) {
      const std::string short_name = m.name.substr(4);
      for (std::size_t j = i; j-- > 0;) {
        const Moment& a = t.moments[j];
        if (a.kind == "action" && in_game(a.name) && a.name.substr(3) == short_name) {
          out.push_back({a.t, "win", a.name, m.name});
          break;
        }
        if (a.kind == "event" && a.name.rfind("win_", 0) == 0 && a.name != m.name) break;
      }
    }
    if (m.kind == "stage") out.push_back({m.t, "stage", m.name, m.name});
    if (m.kind == "dialog") out.push_back({m.t, "dialog", "", m.name});
    if (m.kind == "event") out.push_back({m.t, "event", "", m.name});
  }
  return out;
}

}  // namespace leave_search

Result leave(const Options& opts, const Timeline& t, std::ostream& progress) {
  using namespace leave_search;
  const auto start = Clock::now();
  std::vector<Case> cases;
  std::set<std::string> names;
  const auto spans = quit_spans(opts, t);
  for (const Finish& f : finishes(t, opts.full)) {
    if (opts.sample && !cases.empty()) break;
    // A span that reaches the run's end holds its last finish too.
    if (std::none_of(spans.begin(), spans.end(), [&](const auto& s) { return f.t >= s.first && (f.t < s.second || s.second >= t.end); }))
      continue;
    std::vector<double> offsets(std::begin(kSizedOffsets), std::end(kSizedOffsets));
    if (f.kind != "win") offsets = {kSizedOtherOffset};
    // The sized run leaves at a quest event only for the bonus room and back: the one way that
    // returns to the same room, where what the game records of the player's room shows.
    std::vector<std::string> ways = {"exit", "map", "bonus", "menu"};
    // The sized run leaves by the in-game menu (a level switch each way, the longest way out)
    // in the window right after a scene's win, where a way out finds the win unfinished, and
    // once after each stage turn and dialog's close, where the menu takes the press.
    if (f.kind == "event" && !opts.full) ways = {"bonus"};
    if (opts.full) {
      offsets.clear();
      for (double d = kFullStep; d <= kFullSpan + 1e-9; d += kFullStep) offsets.push_back(d);
    }
    for (const double d : offsets)
      for (const std::string& way : ways) {
        if (way == "menu" && !opts.full && d > kSizedMenuSpan) continue;
        Case c;
        const double at = f.t + d;
        c.name = f.kind + "-" + (f.place.empty() ? f.name : f.place) + "-" + num(f.t) + "+" + num(d) + "-" + way;
        if (!names.insert(c.name).second || (opts.sample && !cases.empty())) continue;
        c.to_the_end = true;
        c.script = "The player leaves " + (f.place.empty() ? std::string("the room on screen") : f.place) + " by " +
                   (way == "exit"  ? "its exit"
                    : way == "map" ? "the map's travel"
                    : way == "menu" ? "the in-game menu to the main menu and Continue"
                                    : "the map's bonus room and back") + " " +
                   num(d) + " s after the " + f.kind + " " + f.name + " at " + num(f.t) +
                   " s; the bot plays on and must end the game won,\n# nothing of the room shown in another.";
        const std::string won = t.won;
        c.child = [&opts, at, f, way, won](const Case& self) { return leave_child(self, opts, at, f, way, won); };
        cases.push_back(std::move(c));
      }
  }
  progress << "sweep: leave: " << cases.size() << " cases\n" << std::flush;
  std::map<std::string, int> how;
  pool::run_cases(cases, opts, "leave", progress, [&how](const Case& c) {
    if (c.timed_out) return std::string("no end within the wall-time limit (a stall)");
    std::istringstream verdict(pool::read_file(c.dir + "/verdict.txt"));
    std::string first, why;
    std::getline(verdict, first);
    ++how[first.empty() ? "unknown" : first];
    for (std::string l; std::getline(verdict, l);) why += (why.empty() ? "" : "; ") + l;
    if (!why.empty()) return why;
    if (first == "over" || first == "none" || first == "refused") return c.rc == 0 ? std::string() : "status " + std::to_string(c.rc) + ": " + pool::last_line(c.err);
    return pool::case_failure(c);
  });
  progress << "sweep: leave: " << how["left"] << " ways out taken, " << how["held"] + how["refused"] << " held (refused at their moment), "
           << how["none"] << " not on screen, " << how["over"] << " after the finish was over\n";
  return pool::summarize("leave", cases, opts, start);
}

}  // namespace sweep
