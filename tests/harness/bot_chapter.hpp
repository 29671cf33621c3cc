#pragma once
// Two small chapters for unattended test-bot runs, played from the main menu: chapter 1 (the
// main story) with two pick-ups, a click that opens a message dialog, a use in the other room
// (reached by the hint's teleport) and a mini-game that the bot skips; then the bonus chapter
// with one pick-up. Each chapter's last event marks it won and returns to the main menu, which
// starts the next chapter or ends the run. `stalling` gives chapter 1 a last event whose place
// takes no input, so the bot clicks it until it gives up.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/layout.hpp"
#include "game/kit/chapter_module.hpp"
#include "game/services/progress_flags.hpp"
#include "game/core/common.hpp"
#include "game/core/hint_record.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/interface.hpp"
#include "game/content/menu/bonus_room_frame.hpp"
#include "game/core/room.hpp"
#include "game/core/room_binding.hpp"
#include "game/core/runtime.hpp"
#include "game/core/saved_state.hpp"
#include "game/core/sequence.hpp"
#include "game/services/int_button_map_impl.hpp"
#include "harness/fixture_minigame.hpp"

namespace botchapter {

inline engine::Json Spot(const std::string& name, double x, double y, const std::string& down = "") {
  engine::Json o = {{"name", name}, {"kind", "picture"}, {"x", x}, {"y", y}, {"input_rect", {-25, -25, 50, 50}}};
  if (!down.empty()) o["handlers"] = {{"down", down}};
  return o;
}

// A room: its scene (made once, on the rooms hub), its pick-ups, clicks and uses.
struct RoomPlan {
  std::vector<engine::Json> objects;
  std::map<std::string, std::pair<std::string, std::string>> pickups;  // object -> {event, item}
  std::map<std::string, std::string> clicks;                           // object -> event
  std::map<std::string, std::pair<std::string, std::string>> uses;     // item -> {place, event}
  std::map<std::string, std::string> messages;                         // event -> message dialog
  std::map<std::string, std::string> takes_with;  // event -> a pick-up's object its step takes too
  // event -> a pick-up's object its step takes along if the player left it, noted in the runtime
  // as RoomModule::TakeAlong notes it
  std::map<std::string, std::string> takes_along;
  // event -> a pick-up's object its step takes 0.2 s later, as a use's animation brings one out
  std::map<std::string, std::string> takes_later;
  // Objects an event changes for good, live and when a chapter load finds it done: given input,
  // or removed. `enables_live_only` forgets the input at a load (a fault the sweep finds).
  std::map<std::string, std::string> enables, removes;  // event -> object
  bool enables_live_only = false;
  // A drop that is no use clicks what lies under the pointer (a fault the sweep finds).
  bool drop_clicks_beneath = false;
  // A drop onto another item of the bar switches that item's input off for good (a fault the
  // sweep finds).
  bool drop_breaks_target = false;
  // A close-up of the room hangs in the level, taking input, instead of waiting detached until it
  // opens (a fault the sweep finds).
  bool leaks_closeup = false;
  // Sounds the room plays at an event, bound to the room as a room's sequence is: the game
  // drops them while the player is in another room.
  std::map<std::string, std::string> bound_sounds;  // event -> sound
  // The room's way back in from a bonus room leaves the player recorded in the bonus room, as
  // a switch that skips recording where the player is would (a fault the sweep finds).
  bool back_from_bonus_unrecorded = false;
};

struct ChapterPlan {
  std::string level, prg_type, start_room;
  std::vector<std::string> events;
  std::map<std::string, game::HintRecord, std::less<>> hints;
  std::map<std::string, RoomPlan> rooms;
  std::vector<game::HintRow> blocked;  // event held back until its prerequisite is done
  std::string last_event;  // its handler returns to the main menu
  std::string hand_over;   // else the level it switches to straight, as a chapter's hand-over does
  bool minigame = false;   // fixture::FixtureMiniGame in its host rm_fxa
  fixture::WinVideo minigame_video;  // none by default
  // The mini-game played pin by pin by the hint (clk_fxpin1, clk_fxpin2 after the coin's use),
  // with an exit zone back to rm_fxa.
  fixture::HintedPins minigame_pins;
  // The achievements room loaded with the chapter, reached from the map and left back to the
  // room the player came from.
  bool achievements_room = false;
};

class BotRoom : public game::GameModule {
 public:
  BotRoom(const std::string& name, game::Runtime& rt, std::shared_ptr<const ChapterPlan> chapter)
      : GameModule(name, rt), chapter_(std::move(chapter)), plan_(chapter_->rooms.at(name)) {
    auto& E = eng();
    if (!E.scene().exists(name)) {
      engine::Json room = {{"name", name}, {"children", plan_.objects}};
      E.layouts().load_value({{"objects", {room}}}, game::Room::kHub, "bot chapter " + name);
    }
    if (plan_.leaks_closeup && !E.scene().exists("zz_" + name + "_leak")) {
      engine::Json closeup = {{"name", "zz_" + name + "_leak"}, {"children", {Spot("obj_" + name + "_leak_lid", 800, 600)}}};
      E.layouts().load_value({{"objects", {closeup}}}, engine::Scene::kLevelLayer, "bot chapter " + name + " close-up");
    }
    expose("clk", [this](const engine::Args& a) {
      Click(a.at(0).get<std::string>());
      return engine::Json();
    });
    expose("drop", [this](const engine::Args& a) {
      Drop(a.at(0).get<std::string>());
      return engine::Json();
    });
    // A switch records the room it goes to before the room left closes: what the player left
    // this room for, and (with the fault) the record that the way back puts again.
    expose("PreClose", [this](const engine::Args&) {
      if (runtime().ctx) left_for_ = runtime().ctx->cmn.room_entered;
      return engine::Json();
    });
    expose("PreOpen", [this](const engine::Args&) {
      if (plan_.back_from_bonus_unrecorded && runtime().ctx && game::BonusRoomFrame::IsBonusRoom(left_for_))
        runtime().ctx->cmn.room_entered = left_for_;
      left_for_.clear();
      return engine::Json();
    });
  }
  void Init() override {
    // The effects for good run in the events' handlers, live and replayed by a chapter load (a
    // load that runs the handler and finds it live only changes nothing).
    for (const auto& [event, object] : plan_.enables) {
      const std::string name = object;
      cmn().AddSubscriber(event, [this, name, event = event] {
        if (plan_.enables_live_only && live_ != event) return;
        eng().scene().set_prop(name, "input", true);
      }, "instant");
    }
    for (const auto& [event, object] : plan_.removes) {
      const std::string name = object;
      cmn().AddSubscriber(event, [this, name] {
        if (eng().scene().exists(name)) eng().scene().remove(name);
      }, "instant");
    }
    // A pick-up's handler (live, and replayed by a chapter load) gives the item unless it has
    // been used.
    for (const auto& [object, pickup] : plan_.pickups) {
      const std::string event = pickup.first, item = pickup.second, from = object;
      cmn().AddSubscriber(event, [this, item, from] {
        auto& done = cmn().flags();
        for (const auto& [room, plan] : chapter_->rooms)
          if (auto it = plan.uses.find(item); it != plan.uses.end() && done.IsEventDone(it->second.second)) return;
        Give(item, from);
      }, "instant");
    }
    if (name() == chapter_->start_room && !chapter_->last_event.empty()) {
      const std::string next = chapter_->hand_over;
      const std::string type = chapter_->prg_type;
      cmn().AddSubscriber(chapter_->last_event, [this, next, type] {
        if (next.empty()) {
          // The chapter is won, as a story's end marks it (the main story's win opens the
          // bonus chapter's card in the play choice), and the main menu follows.
          game::SavedState saved(eng());
          if (engine::Json* rec = saved.common_record(type)) (*rec)["gamewin"] = true;
          if (type == "std") saved.root()["global_gamewin"] = true;
          return common().LevelSwitch("menu", "game");
        }
        common().LevelSwitch(next, 2);  // the next chapter starts afresh
      }, "instant");
    }
  }

 private:
  void Mark(const std::string& event) {
    cmn().flags().SetEventDone(event);
    live_ = event;
    cmn().CallEventHandler(event);
    live_.clear();
    if (auto it = plan_.takes_with.find(event); it != plan_.takes_with.end()) Click(it->second);
    if (auto it = plan_.takes_later.find(event); it != plan_.takes_later.end())
      game::Sequence(runtime()).Wait(0.2).Then([this, object = it->second] { Click(object); }).Run();
    if (auto it = plan_.takes_along.find(event); it != plan_.takes_along.end()) {
      runtime().taken_along.push_back(plan_.pickups.at(it->second).first);
      Click(it->second);
    }
    if (auto it = plan_.messages.find(event); it != plan_.messages.end()) cmn().DialogWindowShow("common", it->second);
    if (auto it = plan_.bound_sounds.find(event); it != plan_.bound_sounds.end()) {
      game::RoomBound bound(runtime(), game::BindRoom(name()));
      cmn().sound().PlayAudio("snd", it->second);
    }
  }
  void Click(const std::string& object) {
    auto& flags = cmn().flags();
    if (auto it = plan_.pickups.find(object); it != plan_.pickups.end()) {
      const auto& [event, item] = it->second;
      if (flags.IsEventDone(event)) return;
      Mark(event);
      return;
    }
    if (auto it = plan_.clicks.find(object); it != plan_.clicks.end() && !flags.IsEventDone(it->second)) Mark(it->second);
  }
  void Give(const std::string& item, const std::string& from) {
    auto& scene = eng().scene();
    if (!scene.exists(item)) scene.create(item, engine::Kind::Picture, engine::Scene::kLevelLayer);
    scene.set_many({{item, {{"input_rect", {-25, -25, 50, 50}}}}});
    scene.set_handler(item, engine::on::Drop, engine::Handler{name() + ".drop('" + item + "')", {}});
    eng().modules().get<game::Interface>("interface")->inventory().InventoryItemAdd(item, from);
  }
  void Drop(const std::string& item) {
    auto& flags = cmn().flags();
    // Every room's drop action is tried: the item carries the one of the room it was taken in.
    for (const auto& [room, plan] : chapter_->rooms) {
      auto it = plan.uses.find(item);
      if (it == plan.uses.end() || flags.IsEventDone(it->second.second)) continue;
      const bool hit = flags.ApplyObj(item, it->second.first);
      eng().log().debug("bot chapter: " + item + " dropped, on " + it->second.first + ": " + (hit ? "yes" : "no"));
      if (!hit) continue;
      eng().modules().get<game::Interface>("interface")->inventory().InventoryItemRemove(item);
      flags.SetEventDone(it->second.second);
      cmn().CallEventHandler(it->second.second);
      return;
    }
    const std::string beneath = eng().input().hovered();
    if (plan_.drop_clicks_beneath && !beneath.empty()) eng().input().click(beneath);
    const auto* bar = eng().modules().get<game::IntInventory>(game::IntInventory::kObject);
    if (plan_.drop_breaks_target && beneath != item && bar && bar->HasObject(beneath)) eng().scene().set_prop(beneath, "input", false);
  }

  std::shared_ptr<const ChapterPlan> chapter_;
  const RoomPlan& plan_;
  std::string live_;      // the event a click is marking done now
  std::string left_for_;  // the room the player went to from this one
};

class BotLevel : public game::ChapterModule {
 public:
  BotLevel(game::Runtime& rt, std::shared_ptr<const ChapterPlan> plan) : ChapterModule(rt, Desc(*plan)), plan_(std::move(plan)) {}
  void Start(const engine::Json& param) override {
    if (plan_->minigame && !eng().scene().exists(fixture::FixtureMiniGame::kRoom)) {
      engine::Json lock = {{"name", fixture::FixtureMiniGame::kRoom}, {"children", {Spot(fixture::FixtureMiniGame::kBolt, 512, 200)}}};
      if (plan_->minigame_pins.on)
        for (const engine::Json& o : {Spot("spr_fxlock_pin1", 400, 300, "mg_fxlock.clk_pin(1)"),
                                      Spot("spr_fxlock_pin2", 600, 300, "mg_fxlock.clk_pin(2)"),
                                      Spot("grm_fxlock_fxa", 512, 500, "common.GotoRoom('rm_fxa')")})
          lock["children"].push_back(o);
      eng().layouts().load_value({{"objects", {lock}}}, game::Room::kHub, "bot chapter lock");
    }
    ChapterModule::Start(param);
  }

 protected:
  // With the achievements room the map is the player's from the start, as in the later chapters.
  void AfterStart() override {
    if (!plan_->achievements_room) return;
    if (auto* button = module<game::IntButtonMapImpl>(game::IntButtonMapImpl::kObject)) button->MapSetActive(std::nullopt);
  }
  game::ChapterTables Tables() override {
    game::ChapterTables t;
    for (const auto& [room, p] : plan_->rooms) t.room_names.push_back(room);
    if (plan_->minigame) t.room_names.push_back(fixture::FixtureMiniGame::kRoom);
    t.progress_names = plan_->events;
    t.hint = plan_->hints;
    t.progress_blockeduse = plan_->blocked;
    return t;
  }

 private:
  static game::ChapterDesc Desc(const ChapterPlan& plan) {
    game::ChapterDesc s;
    s.level = plan.level;
    s.prg_type = plan.prg_type;
    s.start_room = plan.start_room;
    if (plan.achievements_room) s.bonus_rooms = {game::ChapterDesc::kAchievementsPath};
    return s;
  }

  std::shared_ptr<const ChapterPlan> plan_;
};

inline ChapterPlan MainStory(bool stalling = false) {
  using game::HintRecord;
  ChapterPlan c;
  c.level = "level1";
  c.prg_type = "std";
  c.start_room = "rm_fxa";
  c.minigame = true;
  c.events = {"get_fxcoin", "get_fxkey", "clk_fxbell", "use_fxcoin", "win_fxlock"};
  c.last_event = "win_fxlock";
  // The lock waits for the use in the other room: there and back by the hint's teleport.
  c.blocked = {{"win_fxlock", "use_fxcoin"}};
  c.hints = {{"get_fxcoin", {"get", "rm_fxa", "", "", "obj_fxa_coin", "", ""}},
             {"get_fxkey", {"get", "rm_fxa", "", "", "obj_fxa_key", "", ""}},
             {"clk_fxbell", {"clk", "rm_fxa", "", "", "", "obj_fxa_bell", ""}},
             {"use_fxcoin", {"use", "rm_fxb", "", "", "", "obj_fxb_slot", "inv_fxcoin"}},
             {"win_fxlock", {"win", "rm_fxa", "mg_fxlock", "gmg_fxa_lock", "", "", ""}}};
  RoomPlan a;
  a.objects = {Spot("obj_fxa_coin", 200, 300, "rm_fxa.clk('obj_fxa_coin')"), Spot("obj_fxa_key", 320, 300, "rm_fxa.clk('obj_fxa_key')"),
               Spot("obj_fxa_bell", 440, 300, "rm_fxa.clk('obj_fxa_bell')"),
               Spot("gmg_fxa_lock", 560, 300, "common.GotoRoom('mg_fxlock')"), Spot("obj_fxa_door", 900, 300, "common.GotoRoom('rm_fxb')")};
  a.pickups = {{"obj_fxa_coin", {"get_fxcoin", "inv_fxcoin"}}, {"obj_fxa_key", {"get_fxkey", "inv_fxkey"}}};
  a.clicks = {{"obj_fxa_bell", "clk_fxbell"}};
  a.messages = {{"clk_fxbell", "extgame"}};
  RoomPlan b;
  b.objects = {Spot("obj_fxb_slot", 500, 350), Spot("obj_fxb_door", 100, 300, "common.GotoRoom('rm_fxa')")};
  b.uses = {{"inv_fxcoin", {"obj_fxb_slot", "use_fxcoin"}}};
  if (stalling) {
    // The story ends with a click on a place that takes no input: the bot's clicks land on
    // nothing and the game stops changing.
    a.objects.push_back(Spot("obj_fxa_stuck", 700, 500));
    a.objects.back()["input"] = false;
    c.events = {"get_fxcoin", "clk_fxstuck"};
    c.last_event = "clk_fxstuck";
    c.hints = {{"get_fxcoin", c.hints.at("get_fxcoin")}, {"clk_fxstuck", {"clk", "rm_fxa", "", "", "", "obj_fxa_stuck", ""}}};
    c.blocked.clear();
  }
  c.rooms = {{"rm_fxa", a}, {"rm_fxb", b}};
  return c;
}

inline ChapterPlan BonusChapter() {
  ChapterPlan c;
  c.level = "level4";
  c.prg_type = "ext";
  c.start_room = "rm_fxc";
  c.events = {"get_fxstar"};
  c.last_event = "get_fxstar";
  c.hints = {{"get_fxstar", {"get", "rm_fxc", "", "", "obj_fxc_star", "", ""}}};
  RoomPlan r;
  r.objects = {Spot("obj_fxc_star", 400, 400, "rm_fxc.clk('obj_fxc_star')")};
  r.pickups = {{"obj_fxc_star", {"get_fxstar", "inv_fxstar"}}};
  c.rooms = {{"rm_fxc", r}};
  return c;
}

// Registers a chapter's level module, its rooms and (when it has one) the fixture mini-game.
inline void install(engine::Engine& engine, ChapterPlan plan) {
  auto shared = std::make_shared<const ChapterPlan>(std::move(plan));
  auto runtime = [&engine]() -> game::Runtime& { return engine.modules().get<game::Common>("common")->runtime(); };
  engine.modules().add_factory(game::Common::LevelStartPath(shared->level),
                               [=] { return std::make_unique<BotLevel>(runtime(), shared); });
  for (const auto& [room, p] : shared->rooms)
    engine.modules().add_factory(game::Common::LevelModulePath(shared->level, room),
                                 [=, room = room] { return std::make_unique<BotRoom>(room, runtime(), shared); });
  if (shared->minigame)
    engine.modules().add_factory(game::Common::LevelModulePath(shared->level, fixture::FixtureMiniGame::kRoom), [=, &engine] {
      return std::make_unique<fixture::FixtureMiniGame>(
          runtime(), [&engine](const std::string& what) { engine.log().debug("bot chapter: " + what); }, shared->minigame_video,
          shared->minigame_pins);
    });
}

}  // namespace botchapter
