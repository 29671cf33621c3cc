// The game services' fields of the saved state: profile creation, progress resets and the
// defaults every level start writes before the profile is loaded.
#include "game/services/common_impl.hpp"

namespace game {

namespace {

using engine::Json;

constexpr int kBonusSlots = 150;

Json& record(Json& vy) {
  if (!vy.is_object()) vy = Json::object();
  return vy;
}

// A saved flag: true or a non-zero number.
bool flag(const Json* rec, const char* key) {
  if (!rec) return false;
  auto it = rec->find(key);
  if (it == rec->end()) return false;
  return it->is_boolean() ? it->get<bool>() : (it->is_number() && it->get<double>() != 0);
}

}  // namespace

void CommonImpl::ProfileInit() {
  Json& vy = record(saved().root());
  vy["new_hint"] = false;
  vy["custom_gamemode"] = SavedState::fresh_custom_gamemode();
  vy["bonus"] = Json(std::vector<int>(kBonusSlots, 0));
  vy["bonus_ravens"] = Json(std::vector<int>(kBonusSlots, 0));
  for (const char* pair : {"bonus_count", "bonus_count_total", "bonus_count_counter", "bonus_count_current"})
    vy[pair] = Json::array({0, 0});
  vy["rooms_minibacks"] = Json::object();
  vy["skarrow_appeared"] = false;
  vy["bonus_puzzle"] = Json::array();
  vy["secretroom"] = SavedState::fresh_secretroom();
  vy["gamewin_dialog"] = false;
  vy["gamewin_dialog_ext"] = false;
  vy["global_task_first"] = 0;
  vy["lvl1_tutor_skip"] = false;
  vy["bonus_tutors_shown"] = SavedState::fresh_bonus_tutors_shown();
  for (const char* map : {"noskipgames", "nohintho", "collect_found", "playedhops", "playedgames", "replay_time"})
    vy[map] = Json::object();
  vy["collectable"] = Json::array();
  achievements().ClearRunRecord();
  vy["achiev"] = SavedState::fresh_achievements();
}

void CommonImpl::ProgressReset(const std::string& type, std::optional<engine::Json> /*previous_common*/) {
  SavedState s = saved();
  Json& vy = record(s.root());
  vy["rooms_minibacks"] = Json::object();
  vy["skarrow_appeared"] = false;
  vy["bonus_puzzle"] = Json::array();
  vy["lvl1_tutor_skip"] = false;
  vy["bonus_tutors_shown"] = SavedState::fresh_bonus_tutors_shown();
  vy["start_room"] = Json::array();
  vy["custom_gamemode"] = SavedState::fresh_custom_gamemode();

  if (type == "std") {
    s.set_currentprogress("std");
    s.set_chapter("std", "level1");
    vy["new_hint"] = false;
    (*s.common_record("std"))["gamewin"] = false;
  } else if (type == "ext") {
    const Json* story = s.common_record("std");
    if (flag(story, "gamewin") || flag(story, "gamestart")) s.set_currentprogress("ext");
    s.set_chapter("ext", "level4");
    (*s.common_record("ext"))["gamewin"] = false;
  } else if (type == "secret" && cmn().is_inmenunow) {
    // A profile made in the menu level (a new player's, after the main menu has opened) holds
    // the replayable scenes' records at once, as every opening of the main menu makes them.
    flags().CreateMenuProgress("secret");
  }
  vy["ho_count"] = 0;
  vy["global_task_first"] = 0;
}

void CommonImpl::WriteLevelStartDefaults() {
  Json& vy = record(saved().root());
  for (const char* map : {"noskipgames", "nohintho", "collect_found", "playedhops", "playedgames", "replay_time",
                          "rooms_minibacks"})
    vy[map] = Json::object();
  vy["start_room"] = Json::array();
  vy["collectable"] = Json::array();
  for (const char* flag : {"new_hint", "gamewin_dialog", "gamewin_dialog_ext", "global_gamewin", "lvl1_tutor_skip"})
    vy[flag] = false;
  vy["secretroom"] = SavedState::fresh_secretroom();
  vy["bonus_tutors_shown"] = SavedState::fresh_bonus_tutors_shown();
  vy["global_task_first"] = 0;
  vy["achiev"] = SavedState::fresh_achievements();
  achievements().ClearRunRecord();
}

}  // namespace game
