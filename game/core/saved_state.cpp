/*
 * Reads, writes and repairs the JSON record of the current profile. Readers accept a field that is
 * missing or of the wrong kind and answer null, nullopt or a default without changing anything.
 * Writers check their arguments first, throw std::invalid_argument for a bad one, and then walk
 * down from root() through record_for_write, which creates what is missing on the way. validate
 * mends a loaded state in place so that later reads find usable values, while damage only reports
 * a bad event flag. Both the writers and validate take their replacement records from the fresh_
 * functions.
 */
#include "game/core/saved_state.hpp"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/profiles.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

// The array size is fixed at 27: an entry removed without lowering it leaves a last element with a
// null id, which fresh_achievements would use as a key. The second number becomes the `target` of
// newly made records, so changing it here does not alter records already saved.
const std::array<AchievementDef, 27> SavedState::kAchievements{{
    {"collect_1_flower", 1},
    {"collect_5_flowers", 1},
    {"collect_15_flowers", 1},
    {"collect_30_flowers", 1},
    {"collect_100_flowers", 1},
    {"collect_200_flowers", 1},
    {"collector", 1},
    {"collector2", 1},
    {"one_mg_without_skip", 1},
    {"three_mg_without_skip", 3},
    {"seven_mg_without_skip", 5},
    {"fifteen_mg_without_skip", 10},
    {"all_mg_without_skip", 19},
    {"one_ho_without_hint", 1},
    {"three_ho_without_hint", 3},
    {"five_ho_without_hint", 5},
    {"ten_ho_without_hint", 10},
    {"all_ho_without_hint", 14},
    {"three_ho_three_min", 1},
    {"five_ho_three_min", 1},
    {"ten_ho_three_min", 1},
    {"one_mg_less_one_min", 1},
    {"one_ho_less_one_min", 1},
    {"one_ho_more_ten_min", 1},
    {"three_item_ho", 1},
    {"five_item_ho", 1},
    {"ten_item_ho", 1},
}};

namespace {

using engine::Json;

constexpr std::size_t kMaxLoggedValue = 80;

// Keeps one log line short when a large value is damaged: a dump of 200 bytes comes out as its
// first 80 plus "...", 83 in all.
std::string shown(const Json& v) {
  std::string s = v.dump();
  if (s.size() > kMaxLoggedValue) s = s.substr(0, kMaxLoggedValue) + "...";
  return s;
}

// The field under `key` of an object (const or not), of any type, or null when it is missing. The
// map is searched directly: these look-ups run for every progress flag read.
template <class J>
J* field_in(J& object, std::string_view key) {
  using Fields = std::conditional_t<std::is_const_v<J>, const Json::object_t, Json::object_t>;
  // get_ref throws when the value is not an object, so each caller checks is_object first.
  auto& fields = object.template get_ref<Fields&>();
  // The RecordKey look-up compares against the stored names directly, so no temporary std::string
  // is built for the key.
  const auto it = fields.find(RecordKey{key});
  return it != fields.end() ? &it->second : nullptr;
}

// The record under `key` of an object, or null when it is missing or not a record.
Json* record_in(Json& object, std::string_view key) {
  Json* field = field_in(object, key);
  return field && field->is_object() ? field : nullptr;
}

void require_type(const std::string& type) {
  if (!SavedState::is_progress_type(type)) throw std::invalid_argument("unknown progress type '" + type + "'");
}

}  // namespace

// The value may be of any kind in a damaged profile, so readers test is_object before field_in,
// and writers pass it through record_for_write.
engine::Json& SavedState::root() { return engine_.profiles().vy_global(); }

bool SavedState::is_progress_type(std::string_view type) {
  // The array holds C strings, but comparing them with a string_view compares the text, not the
  // pointers.
  return std::find(kProgressTypes.begin(), kProgressTypes.end(), type) != kProgressTypes.end();
}

bool SavedState::is_chapter_of(std::string_view type, std::string_view level) {
  if (!is_progress_type(type)) return false;
  // "level" without a number belongs to "secret" alone, which also accepts the numbered ones. The
  // numbers are not tied to a type: "ext" with "level1" passes.
  if (type == "secret" && level == "level") return true;
  return level == "level1" || level == "level2" || level == "level3" || level == "level4";
}

std::string SavedState::default_chapter(const std::string& type) {
  require_type(type);
  if (type == "std") return "level1";
  if (type == "ext") return "level4";
  // Only "secret" gets here, since require_type has thrown for anything unknown. A type added to
  // kProgressTypes would land here too and get "level", which is_chapter_of refuses for it.
  return "level";
}

// --- current progress and game mode -------------------------------------------------------------

std::string SavedState::currentprogress() {
  const Json& r = root();
  if (r.is_object()) {
    const Json* type = field_in(r, "currentprogress");
    // The kind is tested before get_ref, which throws on a value that is not a string. "secret" is
    // accepted here, although validate replaces it with "std".
    if (type && type->is_string() && is_progress_type(type->get_ref<const std::string&>()))
      return type->get<std::string>();
  }
  return "std";
}

void SavedState::set_currentprogress(const std::string& type) {
  require_type(type);
  record_for_write(root(), "vy_global", [] { return Json::object(); })["currentprogress"] = type;
}

int SavedState::gamemode() {
  const Json& r = root();
  if (!r.is_object()) return 0;
  const Json* mode = field_in(r, "gamemode");
  if (!mode || !mode->is_number_integer()) return 0;
  // An out-of-range mode falls back to 0 and is not clamped: a stored 7 reads as 0, not 3. A
  // stored 2.0 also reads as 0, because the line above accepts integers only.
  return engine::to_int(*mode, 0, 3).value_or(0);
}

bool SavedState::custom_switch(std::string_view name) {
  const Json& r = root();
  if (!r.is_object()) return true;
  const Json* custom = field_in(r, "custom_gamemode");
  if (!custom || !custom->is_object()) return true;
  auto v = custom->find(name);
  if (v == custom->end()) return true;
  if (v->is_boolean()) return v->get<bool>();
  // Only a numeric zero, 0 or 0.0, switches it off here. Null, a text such as "0" or an object
  // counts as on.
  return !(v->is_number() && v->get<double>() == 0);
}

void SavedState::set_gamemode(int mode) {
  if (mode < 0 || mode > 3) throw std::invalid_argument("game mode " + std::to_string(mode) + " is not 0 to 3");
  record_for_write(root(), "vy_global", [] { return Json::object(); })["gamemode"] = mode;
}

// --- progress records -------------------------------------------------------------------------

engine::Json* SavedState::progress(const std::string& type) {
  // Reading never creates a record. The type is not checked either, so an unknown name does not
  // throw as it does in the write path.
  Json& r = root();
  if (!r.is_object()) return nullptr;
  Json* all = record_in(r, "progress");
  return all ? record_in(*all, type) : nullptr;
}

engine::Json* SavedState::common_record(const std::string& type) {
  Json* p = progress(type);
  return p ? record_in(*p, "common") : nullptr;
}

engine::Json& SavedState::progress_for_write(const std::string& type) {
  require_type(type);
  Json& vy = record_for_write(root(), "vy_global", [] { return Json::object(); });
  // Indexing a missing key inserts null, which record_for_write fills without a log line. Only a
  // value of another kind is logged as damaged.
  Json& all = record_for_write(vy["progress"], "progress", [] { return Json::object(); });
  return record_for_write(all[type], "progress/" + type, [&] { return fresh_progress(type); });
}

engine::Json& SavedState::common_for_write(const std::string& type) {
  // When the whole progress record was missing, progress_for_write has already made it with its
  // `common`, so this fallback runs only for an existing record that lacks a valid one.
  return record_for_write(progress_for_write(type)["common"], "progress/" + type + "/common",
                          [&] { return fresh_common(type); });
}

std::optional<std::string> SavedState::currentroom(const std::string& type) {
  const Json* c = common_record(type);
  if (!c) return std::nullopt;
  auto it = c->find("currentroom");
  if (it == c->end() || !it->is_string()) return std::nullopt;
  // The name is handed out as stored; validate is what compares it with the known rooms.
  return it->get<std::string>();
}

void SavedState::set_currentroom(const std::string& type, std::optional<std::string> room) {
  // Thrown before common_for_write, so a refused call leaves the saved state unchanged.
  if (room && room->empty()) throw std::invalid_argument("an empty room name cannot be the current room");
  Json& c = common_for_write(type);
  if (room) c["currentroom"] = *room;
  else c.erase("currentroom");
}

std::string SavedState::chapter(const std::string& type) {
  require_type(type);
  if (const Json* c = common_record(type)) {
    auto it = c->find("chapter");
    // A stored chapter of the wrong type is ignored, not corrected: "ext" holding "level" answers
    // "level4" and the field stays until validate or set_chapter replaces it.
    if (it != c->end() && it->is_string() && is_chapter_of(type, it->get_ref<const std::string&>()))
      return it->get<std::string>();
  }
  return default_chapter(type);
}

std::string SavedState::miniback_suffix(const Json& minibacks, const std::string& room) {
  if (!minibacks.is_object()) return "";
  const auto it = minibacks.find(room);
  if (it == minibacks.end()) return "";
  // Taken with get, since dump would put quotes around the text. A number has none, so 2.5 can go
  // through dump below.
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<long long>());
  if (it->is_number()) return it->dump();
  return "";
}

void SavedState::set_chapter(const std::string& type, const std::string& level) {
  require_type(type);
  if (!is_chapter_of(type, level))
    throw std::invalid_argument("'" + level + "' is not a chapter of the progress type '" + type + "'");
  common_for_write(type)["chapter"] = level;
}

engine::Json* SavedState::event(const std::string& type, const std::string& id) {
  // `common` lies in the same object as the events, so its name is kept out of the event ids here
  // and in set_event.
  if (id == "common") return nullptr;
  Json* p = progress(type);
  return p ? record_in(*p, id) : nullptr;
}

void SavedState::set_event(const std::string& type, const std::string& id, engine::Json record) {
  if (id.empty() || id == "common") throw std::invalid_argument("'" + id + "' cannot be a progress event id");
  if (!record.is_object()) throw std::invalid_argument("the record of event '" + id + "' must be an object");
  // A new id gives a null slot, which is not reported. An existing record is replaced as a whole,
  // not merged, so callers must pass every field they want kept.
  Json& slot = progress_for_write(type)[id];
  if (!slot.is_null() && !slot.is_object()) repaired("progress/" + type + "/" + id, slot, "a fresh record is used");
  slot = std::move(record);
}

// --- validation -----------------------------------------------------------------------------------

std::string SavedState::damage(const engine::Json& vy) {
  // A state or `progress` of the wrong kind is not reported as damage, because validate can
  // rebuild those.
  if (!vy.is_object()) return "";
  const Json* all = field_in(vy, "progress");
  if (!all || !all->is_object()) return "";
  for (const char* type : kProgressTypes) {
    const Json* rec = field_in(*all, type);
    if (!rec || !rec->is_object()) continue;
    for (const auto& [id, event] : rec->get_ref<const Json::object_t&>()) {
      // An entry of another kind is no record at all: the chapter load makes it afresh.
      if (id == "common" || !event.is_object()) continue;
      for (const char* flag : {"done", "start"}) {
        // Only integers pass: 1 is accepted, while 2, true and 1.0 each give a message such as
        // "progress/std/<id>/done is 2, not 0 or 1". The first bad flag ends the search.
        const Json* v = field_in(event, flag);
        // Null reads as absent, as a look-up through a record's operator[] leaves it.
        if (v && !v->is_null() && !(v->is_number_integer() && engine::to_int(*v, 0, 1)))
          return std::string("progress/") + type + "/" + id + "/" + flag + " is " + shown(*v) + ", not 0 or 1";
      }
    }
  }
  return "";
}

// Only logs, and must be called before the value is overwritten, since the line shows the old one.
// Callers pass a null Json for an absent field, which is then reported as missing.
void SavedState::repaired(const std::string& field, const engine::Json& bad, const std::string& now) {
  if (bad.is_null()) engine_.log().debug("saved state: " + field + " missing; " + now);
  else engine_.log().debug("saved state: " + field + " " + shown(bad) + " is not valid; " + now);
}

// The order matters: the root is settled first, then currentprogress, which the room check further
// down reads as a string.
bool SavedState::validate(const std::vector<std::string>& known_rooms, const std::optional<std::string>& rooms_type) {
  bool fixed = false;
  if (!root().is_object()) {
    repaired("vy_global", root(), "a fresh profile record is made");
    fixed = true;
    if (auto* c = engine_.modules().get<Common>(module_name::kCommon)) c->ProfileInit();
    else root() = Json::object();
  }
  // Fetched only now, because the branch above may have put another record in place.
  Json& r = root();

  {
    auto it = r.find("currentprogress");
    // A save never stores "secret" (the replays and the secret room's own type) as the one in
    // play; a profile that holds it was written by an older build.
    if (it == r.end() || !it->is_string() || !is_progress_type(it->get_ref<const std::string&>()) || *it == "secret") {
      repaired("currentprogress", it == r.end() ? Json() : *it, "\"std\" is used");
      r["currentprogress"] = "std";
      fixed = true;
    }
  }
  // An absent mode is left absent and is not counted as a repair, since gamemode() reads it as 0.
  if (auto it = r.find("gamemode"); it != r.end()) {
    const bool ok = it->is_number_integer() && engine::to_int(*it, 0, 3);
    if (!ok) {
      repaired("gamemode", *it, "0 is used");
      *it = 0;
      fixed = true;
    }
  }

  Json& all = r["progress"];
  if (!all.is_object()) {
    repaired("progress", all, "an empty record is used");
    all = Json::object();
    fixed = true;
  }
  // value_or evaluates its argument even when rooms_type is given, so currentprogress must already
  // be a string here; the repair above ensures that.
  const std::string room_check_type = rooms_type.value_or(r["currentprogress"].get<std::string>());
  for (const char* t : kProgressTypes) {
    const std::string type = t;
    const std::string path = "progress/" + type;
    Json& rec = all[type];
    if (!rec.is_object()) {
      repaired(path, rec, "a fresh progress record is used");
      rec = fresh_progress(type);
      fixed = true;
      // A fresh record already has a valid chapter and no current room, so the remaining checks
      // have nothing to find.
      continue;
    }
    Json& c = rec["common"];
    if (!c.is_object()) {
      repaired(path + "/common", c, "a fresh record is used");
      c = fresh_common(type);
      fixed = true;
      continue;
    }
    auto ch = c.find("chapter");
    if (ch == c.end() || !ch->is_string() || !is_chapter_of(type, ch->get_ref<const std::string&>())) {
      const std::string def = default_chapter(type);
      repaired(path + "/common/chapter", ch == c.end() ? Json() : *ch, "\"" + def + "\" is used");
      c["chapter"] = def;
      fixed = true;
    }
    if (auto room = c.find("currentroom"); room != c.end()) {
      bool ok = room->is_string() && !room->get_ref<const std::string&>().empty();
      // With "std" in play, a room stored under "ext" only has to be a text that is not empty,
      // because known_rooms does not cover it.
      if (ok && !known_rooms.empty() && type == room_check_type)
        ok = std::find(known_rooms.begin(), known_rooms.end(), room->get_ref<const std::string&>()) != known_rooms.end();
      if (!ok) {
        repaired(path + "/common/currentroom", *room, "the field is removed (the chapter's start room is used)");
        // Erasing ends the life of the iterator, so the log line that shows the old value comes
        // first.
        c.erase(room);
        fixed = true;
      }
    }
  }
  return fixed;
}

// --- fresh values -----------------------------------------------------------------------------------

engine::Json SavedState::fresh_custom_gamemode() {
  Json rec = Json::object();
  // Switches are stored as the number 1, which custom_switch reads as on.
  for (const char* f : {"item", "fx", "fx_ho", "icon", "tasks", "tutorial", "texts", "use_hint", "use_skip"}) rec[f] = 1;
  rec["hint_rechange"] = 90;
  rec["skip_time"] = 90;
  return rec;
}

engine::Json SavedState::achievement_record(int count, int seen, int target) {
  return Json{{"count", count}, {"seen", seen}, {"target", target}};
}

engine::Json SavedState::fresh_achievements() {
  Json rec = Json::object();
  for (const auto& a : kAchievements) rec[a.id] = achievement_record(0, 0, a.target);
  return rec;
}

// No `currentroom` is set, so currentroom() answers nullopt until one is stored. An unknown type
// throws through default_chapter.
engine::Json SavedState::fresh_common(const std::string& type, bool gamewin) {
  return Json{{"gamestart", false}, {"gamewin", gamewin}, {"chapter", default_chapter(type)}, {"hinttimer", 0}};
}

engine::Json SavedState::fresh_progress(const std::string& type, bool gamewin) {
  // The inner braces are one name and value pair, which the JSON type reads as an object with a
  // single field.
  return Json{{"common", fresh_common(type, gamewin)}};
}

engine::Json SavedState::fresh_secretroom() { return Json{{"prize_unlocked", Json::array({0, 0, 0, 0})}}; }

engine::Json SavedState::fresh_bonus_tutors_shown() { return Json{{"bonus", 0}, {"ach", 0}, {"coll", 0}}; }

}  // namespace game
