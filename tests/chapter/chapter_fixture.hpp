#pragma once
// The real game with a player's profile, started in a chapter as the level switch starts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/hint_search.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/progress_flags.hpp"
#include "game/kit/chapter_module.hpp"
#include "game/content/menu/rm_extra/rm_extra.hpp"
#include "game/content/menu/rm_menu/rm_menu.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/subroom.hpp"
#include "harness/harness.hpp"

namespace chaptertest {

// Progress records as a save holds them.
inline const engine::Json kDone = {{"done", 1}, {"start", 1}};
inline const engine::Json kUndone = {{"done", 0}, {"start", 0}};
inline constexpr double kVideo = 6.5;  // the headless videos run 6 s
// The button that moves a character dialog on.
inline constexpr const char* kContinue = "obj_character_dialog_continue";

struct ChapterFixtureBase : ::testing::Test {
  ChapterFixtureBase(std::string level, harness::HarnessOptions opts) : level_(std::move(level)) {
    h = std::make_unique<harness::Harness>(std::move(opts));
  }
  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::Context& ctx() { return *common().runtime().ctx; }
  game::Game& tables() { return *ctx().game; }

  // Starts the chapter (continued without a parameter) and lets the first room open.
  void enter_chapter(const engine::Json& param = engine::Json()) {
    ASSERT_TRUE(h->start_level(level_, param));
    h->advance(1.2);
  }
  // A new game whose player's profile holds a saved state taken earlier (its vy_global), stored
  // before the chapter starts: the way a load is compared with live play.
  void restart_with_saved(const engine::Json& vy) {
    h = std::make_unique<harness::Harness>();
    h->add_fresh_profile();
    h->vy_global() = vy;
    ASSERT_TRUE(E().profiles().save());
  }
  // Sets events in the stored profile, as an earlier session would have left them.
  void store_events(const std::map<std::string, engine::Json>& records, const std::string& room = "") {
    auto& g = E().profiles().vy_global();
    for (const auto& [ev, rec] : records) g["progress"][prg][ev] = rec;
    g["progress"][prg]["common"]["chapter"] = level_;
    if (!room.empty()) g["progress"][prg]["common"]["currentroom"] = room;
    ASSERT_TRUE(E().profiles().save());
  }
  std::string room_on_screen() {
    const auto r = E().modules().call("room", "GetCurrentRoom");
    return r && r->is_string() ? r->get<std::string>() : "";
  }
  // --- what a room test reads and does ---
  game::CommonImpl& services() { return *E().modules().get<game::CommonImpl>("common_impl"); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  game::Subroom& subroom() { return *E().modules().get<game::Subroom>("subroom"); }
  bool done(const std::string& event) { return services().flags().IsEventDone(event); }
  bool has(const std::string& item) {
    for (const auto& i : ui().inventory().InventoryItems())
      if (i == item) return true;
    return false;
  }
  bool exists(const std::string& o) { return E().scene().exists(o); }
  engine::Json prop(const std::string& o, const std::string& p) {
    return exists(o) ? E().scene().get_prop(o, p) : engine::Json();
  }
  // -1 for a missing object.
  double alpha(const std::string& o) { return exists(o) ? prop(o, "alpha").get<double>() : -1; }
  double frame(const std::string& o) { return exists(o) ? prop(o, "frame").get<double>() : -1; }
  bool takes_input(const std::string& o) { return exists(o) && E().scene().takes_input(E().scene().find(o)); }
  bool locked() { return services().input_lock().lock_state; }
  std::string zoom() { return subroom().current(); }
  std::string current_dialog() { return services().dialog_buttons().current_dialog; }
  bool playing(const std::string& sound) { return E().sound().is_playing(sound); }
  bool sound_plays(const std::string& path) {
    for (const auto& s : E().sound().playing())
      if (s.path == path) return true;
    return false;
  }
  // How many log lines hold `text`.
  long log_count(const std::string& text) {
    const auto& lines = E().log().lines();
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  bool click(const std::string& o) { return h->click(o); }
  bool drag(const std::string& o, const std::string& t) { return h->drag(o, t); }
  bool drag_to(const std::string& o, engine::Point to) { return h->drag_to(o, to); }
  void advance(double s) { h->advance(s); }
  // A black-bar text on screen is clicked away.
  void dismiss_text() {
    const char* area = "obj_int_blackbartext_transpanent";
    if (!takes_input(area)) return;
    ASSERT_TRUE(click(area));
    advance(0.8);
  }
  // Opens a zoom by its gate and waits for the zoom-in.
  void open(const std::string& gate, const std::string& zz) {
    ASSERT_TRUE(click(gate));
    advance(0.8);
    ASSERT_EQ(zoom(), zz);
  }
  // Closes the open zoom as its frame's click does and waits for the zoom-out.
  void close_zoom() {
    common().CloseSubRoom();
    advance(0.8);
  }

  // A flavour click in a zoom: it plays under the lock, shows its text and releases the lock.
  void expect_flavour_click(const std::string& gate, const std::string& zz, const std::string& object,
                            const std::string& text) {
    open(gate, zz);
    ASSERT_TRUE(click(object));
    EXPECT_TRUE(locked());
    advance(2);
    EXPECT_TRUE(h->log_has(text));
    EXPECT_FALSE(locked());
  }
  // A save continued: a fresh profile (advanced mode: no tutorials) holding the records, with
  // `room` as its current room, and the chapter started from it.
  void continue_in(const std::map<std::string, engine::Json>& records, const std::string& room) {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    store_events(records, room);
    enter_chapter();
    advance(0.5);
  }
  // An item that a room still stood in for would have handed over.
  void give(const std::string& item) {
    if (!has(item)) ui().inventory().InventoryItemAdd(item);
    advance(0.5);
  }
  void enter(const std::string& room) {
    common().GotoRoom(room);
    advance(1.2);
  }
  // Saves as a room switch would, leaves for the main menu and continues the chapter.
  void reload() {
    ASSERT_TRUE(E().profiles().save());
    ASSERT_TRUE(h->start_level("menu", "game"));
    h->advance(1.2);
    enter_chapter();
    advance(0.5);
  }
  // The event the hint button points at in the room on screen, and the object it lands on: the
  // gate of the record's zoom while that is not open, else the record's own place.
  std::string hint_event() {
    const auto at = ctx().cmn.hint_search().FindCurrentHintPlace(room_on_screen());
    return at ? *at : "";
  }
  std::string hint_target() {
    const auto& hints = tables().hint;
    const auto r = hints.find(hint_event());
    if (r == hints.end()) return "";
    if (!r->second.zz.empty() && zoom() != r->second.zz) return r->second.zz_gate;
    return r->second.type == "get" ? r->second.get_obj : r->second.use_place;
  }
  // The hint button pressed as the player presses it: the point its comet lands on in the room
  // or zoom on screen, once landed; none when no comet flies there.
  std::optional<engine::Point> hint_point() {
    if (!click("obj_int_button_hint_button")) return std::nullopt;
    advance(1.2);
    const std::string ring = "fx_hint_place_" + (zoom().empty() ? room_on_screen() : zoom()) + "_2";
    if (!exists(ring)) return std::nullopt;
    return E().scene().field_position(ring);
  }
  // A press and its release at a field point, as the player's pointer makes them.
  void press_at(engine::Point p) {
    for (const char* step : {"press", "release"}) {
      const auto o = h->run(std::string(step) + " " + std::to_string(p.x) + " " + std::to_string(p.y));
      ASSERT_TRUE(o.ok()) << o.message;
    }
  }
  // The extras room reached from the main menu's button, as the player goes there after a save.
  void to_extras() {
    // The options dialog the player leaves through saves on closing.
    ASSERT_TRUE(E().profiles().save());
    ASSERT_TRUE(h->start_level("menu", "game"));
    advance(1.2);
    ASSERT_EQ(room_on_screen(), "rm_menu");
    // The main menu's notice (the bonus chapter offered) is closed by its button first.
    for (int i = 0; i < 3 && takes_input("dialog_common_button_center"); ++i) {
      ASSERT_TRUE(click("dialog_common_button_center"));
      advance(0.7);
    }
    ASSERT_TRUE(click(game::RmMenu::kExtra));
    advance(1.5);
    ASSERT_EQ(room_on_screen(), "rm_extra");
  }
  // A replay started as the player starts it in the extras room: the tab of its kind ("mg" or
  // "ho"), the arrows to the scene's page (by its short name) and Play; on screen in `room`.
  void enter_replay(const std::string& kind, const std::string& scene, const std::string& room) {
    const std::string tab = kind == "ho" ? "hop" : "minigame";
    int page = 0;
    auto find_page = [&](const auto& names) {
      for (std::size_t i = 0; i < names.size(); ++i)
        if (scene == names[i].name) page = static_cast<int>(i) + 1;
    };
    if (kind == "ho") find_page(game::RmExtra::kHopNames);
    else find_page(game::RmExtra::kMinigameNames);
    ASSERT_GT(page, 0) << scene << " is on no page of the " << tab << " tab";
    ASSERT_EQ(room_on_screen(), "rm_extra");
    ASSERT_TRUE(click("obj_extra_btn_" + tab));
    advance(0.3);
    auto* extra = E().modules().get<game::RmExtra>("rm_extra");
    ASSERT_NE(extra, nullptr);
    // The tab keeps the page it was left on.
    for (int i = 0; i < 20; ++i) {
      const int now = kind == "ho" ? extra->hop_scr : extra->minigame_scr;
      if (now == page) break;
      ASSERT_TRUE(click("spr_extra_arr_" + tab + (now < page ? "_right" : "_left")));
      advance(0.3);
    }
    type_before_replay_ = h->get("/currentprogress");
    ASSERT_TRUE(click(game::RmExtra::kPlayButton));
    advance(1.5);
    ASSERT_EQ(room_on_screen(), room);
  }
  // The player's own type: what was in play in the extras room before the replay.
  void expect_own_type_back() {
    const engine::Json now = h->get("/currentprogress");
    EXPECT_TRUE(now == "std" || now == "ext") << now.dump();
    EXPECT_EQ(h->get("/currentprogress"), type_before_replay_) << "the player's own type is in play again";
  }
  // A replay left half played through its exit gate and the question's "yes", back in the extras
  // room with the player's own progress type in play again.
  void leave_replay_by(const std::string& gate) {
    ASSERT_TRUE(click(gate));
    advance(0.7);
    ASSERT_TRUE(click("dialog_common_button_left"));
    advance(2);
    ASSERT_EQ(room_on_screen(), "rm_extra");
    expect_own_type_back();
  }
  // A won replay left as the player leaves it: the result window's button, back in the extras
  // room with the player's own progress type in play again.
  void leave_replay() {
    const char* window = game::IntDialogSecretroom::kObject;
    for (int i = 0; i < 20 && prop(window, "visible") != true; ++i) advance(0.5);
    ASSERT_TRUE(prop(window, "visible") == true) << "the result window";
    advance(0.7);
    ASSERT_TRUE(click(game::IntDialogSecretroom::kButton));
    advance(2);
    ASSERT_EQ(room_on_screen(), "rm_extra");
    expect_own_type_back();
  }

  // Position of an event in the quest order; -1 when it is not listed.
  long index_of(const std::string& event) {
    const auto& names = tables().progress_names;
    const auto it = std::find(names.begin(), names.end(), event);
    return it == names.end() ? -1 : static_cast<long>(it - names.begin());
  }

  // A chapter load gives every object live play left, with the same properties, and no other.
  using Objects = std::map<std::string, std::vector<engine::Json>>;
  static void ExpectSameObjects(const Objects& live, const Objects& loaded) {
    for (const auto& [name, props] : live) {
      const auto it = loaded.find(name);
      if (it == loaded.end()) {
        ADD_FAILURE() << name << " is missing after the load";
        continue;
      }
      EXPECT_EQ(it->second, props) << name;
    }
    for (const auto& [name, props] : loaded) EXPECT_TRUE(live.count(name)) << name << " is back after the load";
  }

  // What a player sees of a room and of the zooms and layouts under `roots` (or of the objects
  // given): the properties the rooms' steps change, the bar (sorted: the stand-ins' items come in
  // after a load), the room's map record and the global task. An exit's blinking highlight, a
  // zoom's own frame (placed by its opening) and a morph object (cycling on its own) are left out.
  // A chapter load must give the same.
  struct RoomLook {
    Objects objects;
    std::vector<std::string> items;
    std::vector<int> map_room;
    engine::Json task;
  };
  RoomLook room_look(const std::string& room, Objects objects) {
    RoomLook l{.objects = std::move(objects), .items = ui().inventory().InventoryItems()};
    std::sort(l.items.begin(), l.items.end());
    const auto& r = tables().map_rooms.at(room);
    l.map_room = {r.open, r.tasks_done, r.open_tasks, r.blocked, r.collectables};
    l.task = h->get("/global_task_first");
    return l;
  }
  RoomLook look_of(const std::string& room, const std::vector<std::string>& roots) {
    Objects objects;
    for (const std::string& root : roots) collect(root, objects);
    return room_look(room, std::move(objects));
  }
  static void ExpectSameLook(const RoomLook& live, const RoomLook& loaded) {
    EXPECT_EQ(loaded.items, live.items);
    EXPECT_EQ(loaded.map_room, live.map_room);
    EXPECT_EQ(loaded.task, live.task);
    ExpectSameObjects(live.objects, loaded.objects);
  }
  // The saved state as it stands, continued in `room`: a save to load in a fresh game.
  engine::Json saved_in(const std::string& room) {
    engine::Json vy = h->vy_global();
    vy["progress"][prg]["common"]["currentroom"] = room;
    return vy;
  }

  std::unique_ptr<harness::Harness> h;
  // The chapter's progress type: "std", or the chapter's own (`kPrgType`).
  std::string prg = "std";
  engine::Json type_before_replay_;

 private:
  std::string level_;

  void collect(const std::string& name, Objects& out) {
    if (!exists(name) || name.ends_with("_focus")) return;
    if (name.rfind("zz_", 0) == 0 || name.rfind("spr_bonus_", 0) == 0) {
      for (const std::string& child : E().scene().children(name)) collect(child, out);
      return;
    }
    std::vector<engine::Json> props;
    for (const char* p : {"alpha", "input", "active", "visible", "x", "y"}) props.push_back(prop(name, p));
    out[name] = std::move(props);
    for (const std::string& child : E().scene().children(name)) collect(child, out);
  }
};

// `Chapter` names the level (`kLevel`), its tables (`Tables()`) and, when not "std", its
// progress type (`kPrgType`).
template <class Chapter> struct ChapterFixture : ChapterFixtureBase {
  explicit ChapterFixture(harness::HarnessOptions opts = {}) : ChapterFixtureBase(Chapter::kLevel, std::move(opts)) {
    if constexpr (requires { Chapter::kPrgType; }) prg = Chapter::kPrgType;
  }
  // Every event of the quest order before `event`, done: a save from just before it.
  static std::map<std::string, engine::Json> DoneBefore(const std::string& event) {
    std::map<std::string, engine::Json> out;
    for (const std::string& ev : Chapter::Tables().progress_names) {
      if (ev == event) break;
      out[ev] = {{"done", 1}, {"start", 1}};
    }
    return out;
  }
  // DoneBefore(event) with the records of `more` on top.
  static std::map<std::string, engine::Json> Upto(const std::string& event,
                                                  std::map<std::string, engine::Json> more = {}) {
    auto all = DoneBefore(event);
    for (auto& [ev, rec] : more) all[ev] = rec;
    return all;
  }
};

}  // namespace chaptertest
