#include "app/session.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "app/parse_int.hpp"
#include "app/signals.hpp"
#include "engine/input.hpp"
#include "engine/keys.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/text_input.hpp"
#include "engine/text_metrics.hpp"
#include "engine/zoom.hpp"

namespace app {

using engine::Json;

namespace {

constexpr double kMaxWait = 24 * 3600;  // one call may not stall the run for longer
constexpr int kDragSteps = 4;           // pointer moves between the press and the release
constexpr double kDragNudge = 2;        // the first move after a drag's press, in field units

// Writing a value out recurses once per level: a value the game built too deep is only named.
std::string show(const Json& v) {
  if (!engine::within_depth(v)) return "(a value " + std::string(engine::kJsonTooDeep) + ")";
  return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Outcome ok(std::string output = {}) { return {Outcome::Status::Ok, std::move(output), {}}; }
Outcome error(std::string message) { return {Outcome::Status::Error, {}, std::move(message)}; }
Outcome failed(std::string message) { return {Outcome::Status::Failed, {}, std::move(message)}; }

std::string_view trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Splits off the first word; `rest` is what follows, trimmed.
std::string_view first_word(std::string_view s, std::string_view& rest) {
  s = trim(s);
  const auto end = s.find_first_of(" \t");
  if (end == std::string_view::npos) {
    rest = {};
    return s;
  }
  rest = trim(s.substr(end));
  return s.substr(0, end);
}

std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  std::string_view rest = s;
  while (!(rest = trim(rest)).empty()) out.push_back(first_word(rest, rest));
  return out;
}

std::optional<double> parse_number(std::string_view text) {
  double v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<Json> parse_json(std::string_view text, std::string& why) {
  std::string reason;
  Json v = engine::parse_json(text, &reason);
  if (v.is_discarded()) {
    if (reason == engine::kJsonInvalid)
      why = "bad JSON value '" + std::string(text) + "' (text needs double quotes: \"name\")";
    else
      why = "the JSON value is " + reason;  // the text itself may be huge: not repeated
    return std::nullopt;
  }
  return v;
}

// "/" stands for the whole saved state (no saved field has an empty name).
std::optional<Json::json_pointer> parse_pointer(std::string_view text, std::string& why) {
  if (text == "/") return Json::json_pointer();
  try {
    return Json::json_pointer(std::string(text));
  } catch (const Json::exception&) {
    why = "bad JSON pointer '" + std::string(text) + "' (it starts with '/', like /progress/std)";
    return std::nullopt;
  }
}

// The value at a pointer (not copied), or null when there is nothing there.
const Json* at_pointer(const Json& doc, const Json::json_pointer& ptr) {
  try {
    return &doc.at(ptr);
  } catch (const Json::exception&) {
    return nullptr;
  }
}

bool known_property(std::string_view prop) {
  static const char* const kOthers[] = {"visible", "active",    "input",     "text", "text_params",
                                        "picture", "frame_func", "input_rect", "crop_rect", "kind",
                                        "parent",  "data",       "handlers"};
  if (engine::prop_from_name(prop)) return true;
  for (const char* p : kOthers)
    if (prop == p) return true;
  return false;
}

// A text crossed out on screen: its holder's strike-through line (the holder's name followed by
// "_line", as the task list's rows have it) is shown and not faded out.
bool crossed_out(const engine::Scene& scene, const engine::Object& text) {
  const engine::Object* holder = scene.get(text.parent);
  if (!holder) return false;
  const engine::ObjectId line = scene.find(holder->name + "_line");
  return line != engine::kNoObject && scene.shown(line) && scene.num(line, engine::Prop::Alpha) > 0;
}

// The text of the engine's latest warning (why it refused an input request).
std::string last_warning(const engine::Log& log, const std::string& fallback) {
  constexpr std::string_view kPrefix = "WARNING: ";
  for (auto it = log.lines().rbegin(); it != log.lines().rend(); ++it)
    if (it->starts_with(kPrefix)) return it->substr(kPrefix.size());
  return fallback;
}

}  // namespace

std::string strip_comment(std::string_view line) {
  bool in_string = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (in_string) {
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '#') {
      return std::string(line.substr(0, i));
    }
  }
  return std::string(line);
}

std::string clipped(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // a continuation byte
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size() - cut) + " more bytes)";
}

// The session starts on the level a switch asked for before it (--start) shows.
Session::Session(engine::Engine& engine) : engine_(engine) { engine_.finish_restart(); }

std::vector<std::string> Session::new_missing_object_warnings() {
  const engine::Log& log = engine_.log();
  std::vector<std::string> out;
  if (log.written() < log_seen_ || log.missing_object_warnings() < missing_seen_) {
    log_seen_ = 0;  // the log was cleared
    missing_seen_ = 0;
  }
  if (log.missing_object_warnings() > missing_seen_) {
    // Only the most recent lines are kept: the first kept one is line number `first`.
    const std::size_t first = log.written() - log.lines().size();
    for (std::size_t i = std::max(log_seen_, first); i < log.written(); ++i)
      if (log.lines()[i - first].find(": no object named '") != std::string::npos) out.push_back(log.lines()[i - first]);
    if (out.empty()) out.push_back("a missing-object warning");
  }
  log_seen_ = log.written();
  missing_seen_ = log.missing_object_warnings();
  return out;
}

// The room on screen as the room switch reports it (the menu's rooms are never recorded as the
// game's current room); the game's recorded room when there is no room switch.
std::string Session::current_room() {
  try {
    auto& modules = engine_.modules();
    const auto room = modules.find("room") ? modules.call("room", "GetCurrent") : modules.call("common", "GetCurrentRoom");
    if (!room || room->is_null()) return "-";
    if (room->is_string()) return room->get<std::string>().empty() ? "-" : room->get<std::string>();
    return show(*room);
  } catch (const std::exception& e) {
    return "- (the current room failed: " + std::string(e.what()) + ")";
  }
}

// Some part of a field rectangle lies on the screen, black bars included: a pointer can press there.
bool Session::on_screen(const engine::Rect& r) const {
  const engine::Rect v = engine_.display().screen_field();
  return r.x < v.x + v.w && r.x + r.w > v.x && r.y < v.y + v.h && r.y + r.h > v.y;
}

std::string Session::look() {
  std::ostringstream out;
  const auto& start = engine_.current_start();
  // The cold start names no level: the game then starts its menu level.
  out << "level: " << (start.level.empty() ? "menu" : start.level);
  if (!start.param.is_null()) out << ':' << (start.param.is_string() ? start.param.get<std::string>() : show(start.param));
  out << '\n' << "room: " << current_room() << '\n';

  std::string closeup = "-";
  try {
    if (auto zz = engine_.modules().call("common", "GetCurrentSubRoom"); zz && zz->is_string() && !zz->get<std::string>().empty())
      closeup = zz->get<std::string>();
  } catch (const std::exception& e) {
    closeup = "- (common.GetCurrentSubRoom failed: " + std::string(e.what()) + ")";
  }
  out << "close-up: " << closeup << '\n';

  engine::Scene& scene = engine_.scene();
  std::vector<std::string> input, texts;
  std::vector<double> alpha;  // the alpha each depth of the branch drawn now shows at
  scene.for_each_drawn([&](engine::ObjectId id, int depth) {
    const engine::Object* o = scene.get(id);
    alpha.resize(static_cast<std::size_t>(depth) + 1);
    const double own = o ? o->num[static_cast<int>(engine::Prop::Alpha)] : 1.0;
    alpha[depth] = (depth > 0 ? alpha[depth - 1] : 1.0) * (std::isnan(own) ? 1.0 : std::clamp(own, 0.0, 1.0));
    if (!o) return;
    // What a press can reach: an object parked beside the screen takes none, whatever its flags.
    if (o->input_rect && scene.takes_input(id) && on_screen(scene.field_bounds(id))) input.push_back(o->name);
    // What a player reads: the string with its parameters filled in, its colour tags left out;
    // a text faded out is not read.
    if (!o->text.empty() && alpha[depth] > 0)
      texts.push_back(o->name + ": " + show(Json(engine::shown_text(*o, engine_.strings()))) +
                      (crossed_out(scene, *o) ? " (crossed out)" : ""));
  });
  out << "input:";
  if (input.empty()) out << " -";
  for (const auto& n : input) out << ' ' << n;
  out << '\n';
  for (const auto& t : texts) out << "text " << t << '\n';
  for (const auto& s : engine_.sound().playing()) {
    out << "sound " << engine::channel_name(s.channel) << ": " << s.path;
    if (s.loop) out << " (loop)";
    if (s.paused) out << " (paused)";
    out << '\n';
  }
  for (const auto& v : engine_.video().active()) out << "video: " << v << '\n';
  for (const auto& p : engine_.particles().active()) out << "particles: " << p << '\n';
  out << inventory();
  return out.str();
}

std::string Session::inventory() {
  std::optional<Json> items;
  try {
    items = engine_.modules().call("interface", "InventoryItems");
  } catch (const std::exception& e) {
    return "inventory: interface.InventoryItems failed: " + std::string(e.what()) + "\n";
  }
  if (!items) return "inventory: not available yet\n";
  if (items->is_null() || (items->is_array() && items->empty())) return "inventory: (empty)\n";
  if (!items->is_array()) return "inventory: " + show(*items) + "\n";
  std::string out = "inventory:";
  for (const auto& item : *items) out += " " + (item.is_string() ? item.get<std::string>() : show(item));
  return out + "\n";
}

Outcome Session::run(std::string_view raw) {
  const std::string line = strip_comment(raw);
  std::string_view rest;
  const std::string_view cmd = first_word(line, rest);
  if (cmd.empty()) return ok();
  if (engine_.closed()) return error("the game has ended; no more commands");
  // A command acts on the level a switch made at once would show; only a wait lets it wait.
  if (cmd != "wait") engine_.finish_restart();

  const auto args = words(rest);
  const std::string name(cmd);
  auto usage = [&](const char* form) { return error("usage: " + std::string(form)); };
  auto need_object = [&](std::string_view obj) -> std::optional<Outcome> {
    if (engine_.scene().exists(obj)) return std::nullopt;
    return error(name + ": no object named '" + std::string(obj) + "'");
  };
  engine::Scene& scene = engine_.scene();
  std::string why;

  try {
    if (cmd == "wait") {
      if (args.empty() || args.size() > 2) return usage("wait SECONDS [LEVEL]");
      const auto s = parse_number(args[0]);
      if (!s || *s < 0 || *s > kMaxWait)
        return error("wait: '" + std::string(args[0]) + "' is not a number of seconds from 0 to 86400");
      // Time after the game has quit means nothing: the wait ends there, once LEVEL runs, and
      // when a termination signal asks for the quit.
      const std::string level = args.size() == 2 ? std::string(args[1]) : std::string();
      auto reached = [&] { return !level.empty() && engine_.current_start().level == level && !engine_.restart_pending(); };
      double left = *s;
      while (left > 0 && !engine_.quit_requested() && !reached() && !termination_signal()) {
        const double chunk = std::min(left, 1.0);
        engine_.advance(chunk);
        left -= chunk;
      }
      return ok();
    }
    if (cmd == "click") {
      if (args.size() != 1) return usage("click OBJECT");
      if (auto bad = need_object(args[0])) return *bad;
      if (!engine_.input().click(std::string(args[0]))) return error(last_warning(engine_.log(), "click: refused"));
      return ok();
    }
    if (cmd == "press" || cmd == "move" || cmd == "release") {
      if (args.size() != 2) return usage((name + " X Y").c_str());
      const auto x = parse_number(args[0]), y = parse_number(args[1]);
      if (!x || !y) return error(name + ": '" + std::string(rest) + "' is not a field position X Y");
      const engine::Point p{*x, *y};
      // A player presses only what the screen shows; a held button may be moved and let go anywhere.
      if (cmd == "press" && !engine_.input().on_screen(p))
        return error("press: " + std::string(rest) + " lies off the screen");
      if (cmd == "press") engine_.input().press(p);
      else if (cmd == "move") engine_.input().move(p);
      else engine_.input().release(p);
      return ok();
    }
    if (cmd == "pinch") {
      if (args.size() != 3 && args.size() != 5) return usage("pinch X Y FACTOR [DX DY]");
      std::vector<double> v;
      for (const auto& a : args) {
        const auto n = parse_number(a);
        if (!n) return error("pinch: '" + std::string(a) + "' is not a number");
        v.push_back(*n);
      }
      if (v[2] <= 0) return error("pinch: the factor must be above 0");
      const engine::Point pan = args.size() == 5 ? engine::Point{v[3], v[4]} : engine::Point{0, 0};
      std::string took;
      engine_.guard([&] { took = engine_.zoom().pinch({v[0], v[1]}, v[2], pan); }, "pinch");
      return ok(took.empty() ? "pinch: nothing zooms here now\n" : "");
    }
    if (cmd == "drag") {
      if (args.size() != 2) return usage("drag OBJECT TARGET");
      if (auto bad = need_object(args[0])) return *bad;
      if (auto bad = need_object(args[1])) return *bad;
      engine::Input& in = engine_.input();
      if (in.dragging()) return error("drag: '" + in.dragged() + "' is being dragged already");
      // The player can only pick up what the screen shows on top at that point.
      const auto reached = in.reach(std::string(args[0]), "drag");
      if (!reached) return error(last_warning(engine_.log(), "drag: refused"));
      const engine::Point from = *reached;
      const auto target = in.aim(scene.find(args[1]));
      if (!target) return error("drag: the target '" + std::string(args[1]) + "' lies off the screen");
      const engine::Point to = *target;
      // The player's gesture: a press, a first short move (which lifts a draggable object),
      // moves to the target and the release there. Only the game or the engine starts the
      // drag; a gesture that lifted nothing is played to its end all the same and reported.
      in.press(from);
      const double dist = std::hypot(to.x - from.x, to.y - from.y);
      const double nudge = dist > kDragNudge ? kDragNudge / dist : 1;
      const engine::Point start{from.x + (to.x - from.x) * nudge, from.y + (to.y - from.y) * nudge};
      in.move(start);
      const bool lifted = in.dragging();
      for (int i = 1; i <= kDragSteps; ++i) {
        const double t = static_cast<double>(i) / kDragSteps;
        in.move({start.x + (to.x - start.x) * t, start.y + (to.y - start.y) * t});
      }
      in.release(to);
      if (!lifted) return error("drag: a press on '" + std::string(args[0]) + "' lifts nothing (it cannot be dragged now)");
      return ok();
    }
    if (cmd == "key") {
      if (args.empty()) return usage("key CODE [alt] [ctrl] [shift]");
      const auto code = parse_int(args[0]);
      if (!code || *code < 0 || *code > 255) return error("key: '" + std::string(args[0]) + "' is not a key code 0..255");
      engine::KeyModifiers mods;
      for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "alt") mods.alt = true;
        else if (args[i] == "ctrl") mods.ctrl = true;
        else if (args[i] == "shift") mods.shift = true;
        else return error("key: '" + std::string(args[i]) + "' is not a modifier (alt, ctrl, shift)");
      }
      const bool panel_key = engine::is_cheat_panel_key(*code, mods);
      const bool heard = engine_.bus().subscribers(panel_key ? engine::msg::CheatPanel : engine::msg::CheatKey) > 0;
      // The same path as the platform's key presses.
      engine::key_press(engine_, *code, mods);
      return ok(heard ? "" : "key " + std::string(rest) + ": nobody listens to keys now\n");
    }
    if (cmd == "type" || cmd == "enter") {
      std::string text = "\n";
      if (cmd == "enter") {
        if (!rest.empty()) return usage("enter");
      } else {
        if (rest.empty()) return usage("type TEXT");
        text = std::string(rest);
        if (rest.front() == '"') {
          auto v = parse_json(rest, why);
          if (!v || !v->is_string()) return error("type: " + (v ? std::string("a quoted text must be one JSON string") : why));
          text = v->get<std::string>();
        }
      }
      const std::string field = engine_.text_fields().focused();
      if (field.empty() || !scene.shown(scene.find(field))) return error(name + ": no text field has the focus");
      // The same path as the platform's key presses.
      engine_.dev().synthetic_text(text);
      return ok();
    }
    if (cmd == "message") {
      std::string_view payload_text;
      const std::string id(first_word(rest, payload_text));
      if (id.empty()) return usage("message ID [JSON]");
      Json payload = Json::object();
      if (!payload_text.empty()) {
        auto v = parse_json(payload_text, why);
        if (!v) return error("message: " + why);
        payload = std::move(*v);
      }
      const bool heard = engine_.bus().subscribers(id) > 0;
      engine_.guard([&] { engine_.bus().send(id, payload); }, "message");
      return ok(heard ? "" : "message " + id + ": nobody receives it\n");
    }
    if (cmd == "look") {
      if (!args.empty()) return usage("look");
      return ok(look());
    }
    if (cmd == "inventory") {
      if (!args.empty()) return usage("inventory");
      return ok(inventory());
    }
    if (cmd == "get") {
      if (args.size() != 1) return usage("get POINTER");
      auto ptr = parse_pointer(args[0], why);
      if (!ptr) return error("get: " + why);
      auto v = at_pointer(engine_.profiles().vy_global(), *ptr);
      if (!v) return error("get: nothing at " + std::string(args[0]) + " in the saved state");
      return ok(show(*v) + "\n");
    }
    if (cmd == "set") {
      std::string_view json_text;
      const std::string_view pointer = first_word(rest, json_text);
      if (pointer.empty() || json_text.empty() || pointer == "/") return usage("set POINTER JSON");
      auto ptr = parse_pointer(pointer, why);
      if (!ptr) return error("set: " + why);
      auto value = parse_json(json_text, why);
      if (!value) return error("set: " + why);
      engine::Profiles& profiles = engine_.profiles();
      if (!at_pointer(profiles.vy_global(), ptr->parent_pointer()))
        return error("set: nothing at " + ptr->parent_pointer().to_string() + " in the saved state");
      // The value's levels count from its place: each step of the pointer is one level of the
      // saved state, which a profile's file holds one level down.
      const std::size_t place = static_cast<std::size_t>(std::count(pointer.begin(), pointer.end(), '/'));
      if (place > engine::Profiles::kMaxStateDepth || !engine::within_depth(*value, engine::Profiles::kMaxStateDepth - place))
        return error("set: the saved state would be nested deeper than " + std::to_string(engine::Profiles::kMaxStateDepth) +
                     " levels at " + std::string(pointer) + ", which a profile's file cannot hold; nothing changed");
      profiles.vy_global()[*ptr] = std::move(*value);
      if (!profiles.save()) return error("set: the profile could not be saved");
      return ok();
    }
    if (cmd == "expect") {
      std::string_view json_text;
      const std::string_view pointer = first_word(rest, json_text);
      if (pointer.empty() || json_text.empty()) return usage("expect POINTER JSON");
      auto ptr = parse_pointer(pointer, why);
      if (!ptr) return error("expect: " + why);
      auto want = parse_json(json_text, why);
      if (!want) return error("expect: " + why);
      auto found = at_pointer(engine_.profiles().vy_global(), *ptr);
      if (found && *found == *want) return ok();
      return failed("expected " + show(*want) + ", found " + (found ? show(*found) : "nothing"));
    }
    if (cmd == "expect-room") {
      if (args.size() != 1) return usage("expect-room NAME");
      const std::string room = current_room();
      if (room == args[0]) return ok();
      return failed("expected room " + std::string(args[0]) + ", found " + room);
    }
    if (cmd == "expect-object") {
      std::string_view after_name, json_text;
      const std::string_view obj = first_word(rest, after_name);
      const std::string_view prop = first_word(after_name, json_text);
      if (obj.empty() || prop.empty() || json_text.empty()) return usage("expect-object NAME PROPERTY JSON");
      if (auto bad = need_object(obj)) return *bad;
      if (!known_property(prop)) return error("expect-object: no property '" + std::string(prop) + "'");
      auto want = parse_json(json_text, why);
      if (!want) return error("expect-object: " + why);
      const Json found = scene.get_prop(obj, prop);
      if (found == *want) return ok();
      return failed("expected " + std::string(obj) + "." + std::string(prop) + " = " + show(*want) + ", found " +
                    show(found));
    }
    if (cmd == "screenshot") {
      if (rest.empty()) return usage("screenshot FILE");
      std::string file(rest);
      if (rest.front() == '"') {  // quoted as `type "TEXT"`: a JSON string, spaces kept
        auto v = parse_json(rest, why);
        if (!v || !v->is_string()) return error("screenshot: " + (v ? std::string("a quoted name must be one JSON string") : why));
        file = v->get<std::string>();
      }
      if (std::string reason; !engine_.dev().screenshot(file, &reason))
        return error("screenshot: cannot write '" + file + "': " + reason);
      return ok("screenshot: " + file + "\n");
    }
    if (cmd == "quit") {
      if (!args.empty()) return usage("quit");
      engine_.close();
      return {Outcome::Status::Quit, {}, {}};
    }
  } catch (const std::exception& e) {
    return error(name + ": " + e.what());
  }
  return error("unknown command '" + name + "' (game --help lists the commands)");
}

}  // namespace app
