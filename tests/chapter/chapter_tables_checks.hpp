#pragma once
// The checks every chapter's tables pass after a chapter load, against what the loaded modules
// name and against the orders a quest needs: every named event has a record, prerequisites come
// first, no used item can be missing from the hand, the global tasks only go forward, and no
// event that closes rooms for good leaves an item of them untaken. `F` is the chapter's fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/core/hint_record.hpp"
#include "game/core/saved_state.hpp"
#include "harness/harness.hpp"
#include "layouts/room_layouts.hpp"

namespace chaptertest {

// Steps that modules subscribe under "<event>_<step>" beside the event itself.
inline const char* const kStepSuffixes[] = {"_beg", "_end", "_end2", "_inv", "_inv2", "_mid", "_mb", "_loc", "_preloc", "_tsk", "_map", "_vid"};

// The stem of a step id ("use_newbelt_beg" -> "use_newbelt"); the id itself otherwise.
inline std::string EventOf(const std::string& id) {
  for (const char* suffix : kStepSuffixes) {
    const std::string s = suffix;
    if (id.size() > s.size() && id.compare(id.size() - s.size(), s.size(), s) == 0) return id.substr(0, id.size() - s.size());
  }
  return id;
}

template <class F> void ExpectEveryNamedEventListed(F& f) {
  std::map<std::string, std::string> named;  // event -> who names it
  for (const auto& [event, record] : f.tables().hint) named[event] = "hint record";
  for (const auto& [id, subs] : f.ctx().cmn.subscribers)
    if (!subs.empty()) named[EventOf(id)] = "subscription " + id;
  for (const auto& row : f.tables().progress_multyuse) {
    named[row.event] = "multi-use row";
    named[row.prerequisite] = "multi-use row of " + row.event;
  }
  for (const auto& row : f.tables().progress_blockeduse) {
    named[row.event] = "blocked-use row";
    named[row.prerequisite] = "blocked-use row of " + row.event;
  }
  for (const auto& row : f.tables().progress_multyobj) named[row.event] = "multi-part row";
  ASSERT_FALSE(named.empty());
  game::SavedState saved(f.E());
  for (const auto& [event, who] : named) {
    EXPECT_GE(f.index_of(event), 0) << event << " (" << who << ") is not in the quest order";
    EXPECT_NE(saved.event(f.prg, event), nullptr) << event << " has no record after the load";
  }
}

template <class F> void ExpectPrerequisitesFirst(F& f) {
  const struct {
    const char* table;
    const std::vector<game::HintRow>& rows;
  } tables_with_rows[] = {{"multi-use", f.tables().progress_multyuse}, {"blocked-use", f.tables().progress_blockeduse}};
  for (const auto& t : tables_with_rows) {
    SCOPED_TRACE(t.table);
    for (const auto& row : t.rows)
      EXPECT_LT(f.index_of(row.prerequisite), f.index_of(row.event)) << row.event << " after " << row.prerequisite;
  }
}

template <class F> void ExpectNothingListedTwice(F& f) {
  for (const auto* list : {&f.tables().progress_names, &f.tables().room_names}) {
    std::set<std::string> seen;
    for (const auto& name : *list) EXPECT_TRUE(seen.insert(name).second) << name << " is listed twice";
  }
  std::set<std::string> blocked;
  for (const auto& row : f.tables().progress_blockeduse)
    EXPECT_TRUE(blocked.insert(row.event).second) << row.event << ": only the first blocked-use row counts";
}

// Every room, scene and mini-game the tables name is a module of the chapter, loaded by the
// chapter load: the game has no stand-in left.
template <class F> void ExpectEveryModuleBuilt(F& f) {
  ASSERT_FALSE(f.tables().room_names.empty());
  for (const auto& name : f.tables().room_names) {
    EXPECT_NE(f.E().modules().find(name), nullptr) << name << " is not loaded";
    EXPECT_TRUE(f.E().scene().exists(name)) << name << " has no scene object";
  }
}

// Every use needs its item in hand from an earlier event: a multi-use row, all parts of a
// multi-part row, or get_<name>. Only the marks that no player drop makes are exempt, and they
// have no hint record.
template <class F> void ExpectNoUsedItemMissingFromTheHand(F& f, const std::set<std::string>& marked_by_the_game) {
  const auto& t = f.tables();
  for (const auto& [event, record] : t.hint)
    if (event.rfind("use_", 0) == 0) {
      EXPECT_FALSE(marked_by_the_game.contains(event)) << event << " is hinted";
    }
  for (const std::string& event : t.progress_names) {
    if (event.rfind("use_", 0) != 0 || marked_by_the_game.contains(event)) continue;
    SCOPED_TRACE(event);
    const long at = f.index_of(event);
    const std::string name = event.substr(4);
    const auto multyuse = std::find_if(t.progress_multyuse.begin(), t.progress_multyuse.end(),
                                       [&](const game::HintRow& r) { return r.event == event; });
    const auto multyobj = std::find_if(t.progress_multyobj.begin(), t.progress_multyobj.end(),
                                       [&](const game::MultiObjectRow& r) { return r.event == event; });
    if (multyuse != t.progress_multyuse.end()) {
      EXPECT_LT(f.index_of(multyuse->prerequisite), at);
    } else if (multyobj != t.progress_multyobj.end()) {
      ASSERT_GT(multyobj->parts, 0);
      for (int i = 1; i <= multyobj->parts; ++i) {
        const std::string part = "get_" + name + std::to_string(i);
        EXPECT_GE(f.index_of(part), 0) << part << " is not listed";
        EXPECT_LT(f.index_of(part), at) << part;
      }
    } else {
      EXPECT_GE(f.index_of("get_" + name), 0) << "no event puts the item in hand";
      EXPECT_LT(f.index_of("get_" + name), at);
    }
  }
}

// The global tasks in the order the quest sets them, with the event that sets each.
using GlobalTasks = std::vector<std::pair<int, const char*>>;

template <class F> void ExpectGlobalTaskEventsInOrder(F& f, const GlobalTasks& tasks) {
  for (std::size_t i = 1; i < tasks.size(); ++i)
    EXPECT_LT(f.index_of(tasks[i - 1].second), f.index_of(tasks[i].second))
        << tasks[i - 1].second << " before " << tasks[i].second;
}

// Stepping through the quest order as the cheat panel's step does, the handlers of the modules
// built so far set the global tasks in the quest's order.
template <class F> void ExpectReplayedHandlersSetTheGlobalTasksInOrder(F& f, const GlobalTasks& tasks) {
  game::SavedState saved(f.E());
  std::vector<int> seen;
  for (const std::string& event : f.tables().progress_names) {
    saved.set_event(f.prg, event, {{"done", 1}, {"start", 1}});
    f.common().CallEventHandler(event);
    const engine::Json now = f.h->get("/global_task_first");
    ASSERT_TRUE(now.is_number()) << event;
    if (now.template get<int>() != 0 && (seen.empty() || seen.back() != now.template get<int>()))
      seen.push_back(now.template get<int>());
  }
  std::size_t at = 0;
  for (const int task : seen) {
    while (at < tasks.size() && tasks[at].first != task) ++at;
    EXPECT_LT(at, tasks.size()) << "global task " << task << " out of order";
  }
}

// Stepping through the quest order as the cheat panel's step does, a room the map blocks and
// never opens again is closed for good by the event that blocked it last: event -> its rooms.
template <class F> std::map<std::string, std::set<std::string>> RoomsClosedForGood(F& f) {
  game::SavedState saved(f.E());
  std::map<std::string, std::string> blocked_by;  // room -> the event that blocked it last
  for (const std::string& event : f.tables().progress_names) {
    saved.set_event(f.prg, event, {{"done", 1}, {"start", 1}});
    f.common().CallEventHandler(event);
    for (const auto& [room, record] : f.tables().map_rooms) {
      if (record.blocked == 0) blocked_by.erase(room);
      else if (!blocked_by.contains(room)) blocked_by[room] = event;
    }
  }
  std::map<std::string, std::set<std::string>> closes;
  for (const auto& [room, event] : blocked_by) closes[event].insert(room);
  return closes;
}

// What a walk through the quest order sees when the player leaves every pick-up of the rooms'
// close-ups lying until its item is needed: each event is marked and its handlers run as the
// cheat panel's step does, and every open room its handlers are bound to is entered and looked at.
struct KeptWalk {
  // Close-ups whose gate another event switches off for good (the gate gone, hidden or without
  // input, or what holds it hidden, never to come back): event -> close-ups.
  std::map<std::string, std::set<std::string>> closeups_closed;
  // Places still holding something undone that a press at their hint point does not reach.
  std::vector<std::string> covered;
};

// `taken_with`: pick-ups a room's own sequence takes along with another event (event -> its
// pick-ups), which the walk takes there too.
template <class F>
KeptWalk WalkLeavingCloseUpPickUps(F& f, const std::map<std::string, std::vector<std::string>>& taken_with = {}) {
  KeptWalk out;
  game::SavedState saved(f.E());
  const auto hints = f.tables().hint;
  const auto& maps = f.tables().map_rooms;
  const std::string level = f.E().current_start().level;
  auto inside = [&hints](const std::string& zz) {
    std::set<std::string> events;
    for (const auto& [ev, r] : hints)
      if (r.zz == zz) events.insert(ev);
    return events;
  };
  std::map<std::string, bool> live;              // close-up -> its gate took input when last seen
  std::map<std::string, std::string> off_since;  // close-up -> the event that switched it off
  std::set<std::string> reported;
  std::map<std::string, std::vector<std::string>> holders;  // close-up -> what holds its gate in the room
  auto look = [&](const std::string& room, const std::string& after) {
    auto& scene = f.E().scene();
    std::map<std::string, std::string> gates;  // close-up -> its gate in the room
    for (const auto& [ev, r] : hints)
      if (r.room == room && r.zz.rfind("zz_", 0) == 0 && !r.zz_gate.empty()) gates[r.zz] = r.zz_gate;
    for (const auto& [zz, gate] : gates) {
      bool takes = f.takes_input(gate);
      if (f.exists(gate)) {
        auto& held_by = holders[zz];
        held_by.clear();
        for (std::string p = scene.parent_of(gate); !p.empty() && p != room; p = scene.parent_of(p)) held_by.push_back(p);
      } else if (live.contains(zz)) {
        // Gone with its own last event, it counts as live while what held it still takes input.
        takes = live[zz];
        for (const std::string& p : holders[zz])
          if (f.exists(p) && !f.takes_input(p)) takes = false;
      }
      if (!live.contains(zz) && !takes) continue;  // not come into play yet
      const bool was = live[zz];
      live[zz] = takes;
      if (takes) off_since.erase(zz);
      else if (was && !inside(zz).contains(after)) off_since[zz] = after;
    }
    const engine::ObjectId room_id = scene.find(room);
    const engine::ObjectId dialog = scene.find(f.current_dialog());
    const bool talking = dialog != engine::kNoObject && room_id != engine::kNoObject && scene.descends_from(dialog, room_id);
    if (f.locked() || f.room_on_screen() != room || !f.zoom().empty() || talking) return;
    auto target_of = [](const game::HintRecord& r) {
      return r.has_zz() ? r.zz_gate : (r.type == "get" ? r.get_obj : r.use_place);
    };
    // What covers a place: a gate or an exit of the room.
    auto gate_or_exit = [](const std::string& name) {
      for (const char* prefix : {"gzz_", "gho_", "gmg_", "grm_"})
        if (name.rfind(prefix, 0) == 0) return true;
      return false;
    };
    // A close-up's gate lies over the later gates while it holds something the player can do now
    // that the hint leads to first: what it covers waits until it is emptied.
    auto held_first = [&](const std::string& gate, const std::string& later) {
      for (const auto& [e, k] : hints)
        if (k.room == room && k.zz_gate == gate && k.zz.rfind("zz_", 0) == 0 && !f.done(e) && f.index_of(e) >= 0 &&
            f.index_of(e) < f.index_of(later) && f.ctx().cmn.hint_search().HintEventAvailable(e))
          return true;
      return false;
    };
    for (const auto& [ev, r] : hints) {
      if (r.room != room || f.index_of(ev) < 0 || f.done(ev)) continue;
      const std::string target = target_of(r);
      if (target.empty() || !f.takes_input(target)) continue;
      bool reached = false;
      const engine::Point p = f.services().hint_effects().HintPoint(target, true, &reached);
      const engine::ObjectId top = scene.hit(p);
      const bool reaches = top != engine::kNoObject && scene.descends_from(top, scene.find(target));
      // The bot's reach check trusts the flag and makes no hit test of its own.
      if (reached && !reaches && reported.insert(target + " " + ev + " reached").second)
        out.covered.push_back(room + " after " + after + ": " + target + " (" + ev + ") is told reached at its hint point");
      // A gate kept for what its close-up still holds takes a press over its whole area: its
      // centre is pressed as well.
      std::vector<std::pair<const char*, engine::Point>> presses = {{"hint point", p}};
      if (r.zz.rfind("zz_", 0) == 0 && target == r.zz_gate) {
        const engine::Rect b = scene.field_bounds(scene.find(target));
        presses.push_back({"centre", {b.x + b.w / 2, b.y + b.h / 2}});
      }
      for (const auto& [what, at] : presses) {
        const engine::ObjectId hit = scene.hit(at);
        if (hit == engine::kNoObject || scene.descends_from(hit, scene.find(target)) || room_id == engine::kNoObject ||
            !scene.descends_from(hit, room_id))
          continue;
        const engine::Object* o = scene.get(hit);
        if (!o || !gate_or_exit(o->name) || held_first(o->name, ev) || !reported.insert(target + " " + ev + " " + what).second)
          continue;
        out.covered.push_back(room + " after " + after + ": " + target + " (" + ev + ") is covered at its " + what + " by " +
                              o->name);
      }
    }
  };
  // What an event needs done first: the pick-ups its item comes from (a use) and its blocked-use
  // prerequisite. A pick-up left lying is taken as late as that.
  const auto& t = f.tables();
  auto needs = [&t, &taken_with](const std::string& event) {
    std::vector<std::string> out;
    for (const auto& row : t.progress_blockeduse)
      if (row.event == event) {
        out.push_back(row.prerequisite);
        break;
      }
    if (const auto along = taken_with.find(event); along != taken_with.end())
      out.insert(out.end(), along->second.begin(), along->second.end());
    if (event.rfind("use_", 0) != 0) return out;
    const std::string name = event.substr(4);
    for (const auto& row : t.progress_multyuse)
      if (row.event == event) return out.push_back(row.prerequisite), out;
    for (const auto& row : t.progress_multyobj)
      if (row.event == event) {
        for (int i = 1; i <= row.parts; ++i) out.push_back("get_" + name + std::to_string(i));
        return out;
      }
    out.push_back("get_" + name);
    return out;
  };
  std::set<std::string> lying;
  bool over = false;
  auto apply = [&](const std::string& event) {
    saved.set_event(f.prg, event, {{"done", 1}, {"start", 1}});
    f.common().CallEventHandler(event);
    if (f.E().current_start().level != level) return void(over = true);
    std::set<std::string> rooms;
    if (const auto subs = f.ctx().cmn.subscribers.find(event); subs != f.ctx().cmn.subscribers.end())
      for (const auto& sub : subs->second)
        if (sub && maps.contains(sub->room)) rooms.insert(sub->room);
    for (const std::string& room : rooms) {
      if (maps.at(room).open == 0) continue;
      if (f.room_on_screen() != room) f.enter(room);
      f.advance(2.5);
      if (f.E().current_start().level != level) return void(over = true);
      look(room, event);
    }
  };
  for (const std::string& event : t.progress_names) {
    if (f.done(event)) continue;  // handed over
    const auto r = hints.find(event);
    if (r != hints.end() && r->second.type == "get" && r->second.zz.rfind("zz_", 0) == 0 && maps.contains(r->second.room)) {
      lying.insert(event);
      continue;
    }
    for (const std::string& need : needs(event))
      if (lying.erase(need) && !f.done(need)) apply(need);
    if (!over) apply(event);
    if (over) break;
  }
  // Only close-ups with something to hand over count.
  for (const auto& [zz, event] : off_since)
    for (const std::string& ev : inside(zz))
      if (hints.at(ev).type == "get" || hints.at(ev).type == "use") {
        out.closeups_closed[event].insert(zz);
        break;
      }
  return out;
}

// A fresh game of the chapter, as the tables' fixtures start one.
template <class F> void Restart(F& f) {
  f.h = std::make_unique<harness::Harness>();
  f.h->add_fresh_profile();
  f.enter_chapter();
}

// From a save just before each event that closes places for good (rooms, and close-ups whose
// gates it switches off), with every pick-up and use of those places left undone, the event's
// handlers leave none of them undone. Each case starts a new game. `require_items`: every such
// event has something left in its places (false where one closes rooms that hold nothing).
template <class F>
void ExpectNothingLeftInRoomsClosedForGood(F& f, const std::map<std::string, std::set<std::string>>& closes,
                                           bool require_items = true,
                                           const std::map<std::string, std::set<std::string>>& closeups = {}) {
  const auto hints = f.tables().hint;
  std::map<std::string, std::set<std::string>> all = closes;
  for (const auto& [event, zooms] : closeups) all[event];
  for (const auto& [event, rooms] : all) {
    SCOPED_TRACE(event);
    const auto zooms = closeups.contains(event) ? closeups.at(event) : std::set<std::string>{};
    std::map<std::string, engine::Json> before = F::DoneBefore(event);
    std::vector<std::string> lying;
    // A scene's or a mini-game's uses belong to its own win: only the rooms' are left undone.
    auto left = [](const game::HintRecord& r) {
      return r.type == "get" || (r.type == "use" && (r.has_zz() ? r.zz.rfind("zz_", 0) == 0 : r.room.rfind("rm_", 0) == 0));
    };
    for (const auto& [ev, record] : hints)
      if (left(record) && (rooms.contains(record.room) || zooms.contains(record.zz)) && f.index_of(ev) >= 0 && ev != event) {
        lying.push_back(ev);
        before[ev] = {{"done", 0}, {"start", 0}};
      }
    if (require_items) {
      ASSERT_FALSE(lying.empty());
    } else if (lying.empty()) {
      continue;
    }
    f.h = std::make_unique<harness::Harness>();
    f.h->add_fresh_profile();
    f.store_events(before);
    f.enter_chapter();
    f.services().flags().SetEventDone(event);
    f.common().CallEventHandler(event);
    for (const std::string& ev : lying)
      EXPECT_TRUE(f.done(ev)) << ev << " is left in " << (hints.at(ev).has_zz() ? hints.at(ev).zz : hints.at(ev).room);
  }
}

// The room list holds every room, hidden-object scene and mini-game folder of the chapter's assets
// and nothing else: a room added to the chapter is listed, a room taken out leaves no row.
template <class F> void ExpectEveryRoomOfTheAssetsListed(F& f) {
  std::set<std::string> folders;
  for (const layoutstest::RoomLayout& l : layoutstest::RoomLayouts(f.E().current_start().level)) folders.insert(l.module);
  const std::set<std::string> listed(f.tables().room_names.begin(), f.tables().room_names.end());
  EXPECT_EQ(listed, folders);
}

// Every event of the quest order has its record after the load: the load makes the whole order.
template <class F> void ExpectEveryListedEventHasItsRecord(F& f) {
  ASSERT_FALSE(f.tables().progress_names.empty());
  game::SavedState saved(f.E());
  for (const std::string& event : f.tables().progress_names)
    EXPECT_NE(saved.event(f.prg, event), nullptr) << event << " has no record after the load";
}

// Each row of the hint's use tables once, naming an event of the quest order; a multi-part row
// counts its parts: get_<name>1 .. get_<name><parts> are in the order, and no further part.
template <class F> void ExpectTheUseRowsHoldTheirUses(F& f) {
  std::set<std::string> seen;
  for (const auto& row : f.tables().progress_multyuse) {
    EXPECT_TRUE(seen.insert(row.event).second) << row.event << " has two multi-use rows";
    EXPECT_GE(f.index_of(row.event), 0) << row.event << " is not in the quest order";
  }
  seen.clear();
  for (const auto& row : f.tables().progress_multyobj) {
    EXPECT_TRUE(seen.insert(row.event).second) << row.event << " has two multi-part rows";
    ASSERT_EQ(row.event.rfind("use_", 0), 0u) << row.event << " is no use";
    const std::string stem = "get_" + row.event.substr(4);
    EXPECT_GT(row.parts, 1) << row.event;
    for (int i = 1; i <= row.parts; ++i) EXPECT_GE(f.index_of(stem + std::to_string(i)), 0) << row.event << ": part " << i;
    EXPECT_EQ(f.index_of(stem + std::to_string(row.parts + 1)), -1) << row.event << " counts fewer parts than the order has";
  }
}

// A chapter's own rows (`own`) survive the load, among the rows its modules add; chapter code may
// rewrite a row's prerequisite.
inline void ExpectOwnRowsKept(const std::vector<game::HintRow>& own, const std::vector<game::HintRow>& loaded) {
  ASSERT_FALSE(own.empty());
  for (const auto& row : own) {
    const bool kept = std::any_of(loaded.begin(), loaded.end(), [&](const game::HintRow& r) { return r.event == row.event; });
    EXPECT_TRUE(kept) << row.event << " is lost in the load";
  }
}

// The map shows exactly the chapter's quest rooms, and at the start only the first of them is open.
template <class F> void ExpectTheMapHoldsTheQuestRooms(F& f) {
  std::set<std::string> rooms, on_map, open;
  for (const std::string& r : f.tables().room_names)
    if (r.rfind("rm_", 0) == 0) rooms.insert(r);
  for (const auto& [room, record] : f.tables().map_rooms) {
    on_map.insert(room);
    if (record.open) open.insert(room);
  }
  EXPECT_EQ(on_map, rooms);
  ASSERT_FALSE(f.tables().room_names.empty());
  EXPECT_EQ(open, std::set<std::string>{f.tables().room_names.front()});
}

}  // namespace chaptertest
