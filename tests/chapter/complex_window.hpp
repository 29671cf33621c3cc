#pragma once
// A chapter's inventory module in a small chapter, for the tests of its composite items: fixture
// rooms, and a level start that registers the chapter's widgets and loads the inventory module
// before the chapter load, as the chapter start does, with the rooms' pick-ups given as their
// handlers give them ("instant", so a chapter load gives them again).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/progress_flags.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_blackbartext.hpp"
#include "game/widgets/int_complex_inv.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/room.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace complextest {

// What a room gives: the item (a composite one, or a part of a multi-part item redrawn on each
// part), and the glow of the composite item that can take it.
struct Giver {
  const char* event;
  const char* item;
  bool composite = false;
  const char* parts = nullptr;  // a two-part item's name
  const char* glow = nullptr;   // the star light switched on
};

struct ChapterOfItems {
  std::string level;           // "level1"
  std::string inventory_path;  // the inventory module's asset path
  std::vector<std::string> rooms;
  std::vector<std::string> events;
  std::vector<Giver> givers;
  std::function<void(game::GameModule&)> more;  // further subscriptions of the rooms
  std::string progress = "std";                    // the progress type the chapter plays under
};

class Level : public game::GameModule {
 public:
  Level(game::Runtime& rt, std::shared_ptr<const ChapterOfItems> chapter) : GameModule(chapter->level, rt) {
    expose("Start", [this, chapter](const engine::Args& a) {
      auto* ui = module<game::Interface>("interface");
      ui->RegisterChapterWidgets();
      if (engine::Module* inv = eng().load_module(chapter->inventory_path)) inv->Init();
      for (const Giver& g : chapter->givers)
        cmn().AddSubscriber(g.event, [this, ui, g] {
          if (g.composite) cmn().flags().InventoryComplexItemAdd(g.item, "");
          else ui->inventory().InventoryItemAdd(g.item, "");
          if (g.parts) cmn().input_lock().GetMultyObject(g.parts, 2);
          if (g.glow) eng().scene().set_prop(g.glow, "alpha", 1);
        }, "instant");
      if (chapter->more) chapter->more(*this);
      auto& tables = *ctx().game;
      tables.room_names = chapter->rooms;
      tables.progress_names = chapter->events;
      common().LevelLoad(chapter->level, chapter->progress, chapter->rooms.front(), a.empty() ? engine::Json() : a[0]);
      return engine::Json();
    });
  }
  bool in_progress = true;
};

// The look of an open close-up: every object under it with what the steps change.
inline engine::Json CloseupLook(engine::Scene& scene, const std::string& closeup) {
  engine::Json out = engine::Json::object();
  std::vector<std::string> todo = {closeup};
  while (!todo.empty()) {
    const std::string o = todo.back();
    todo.pop_back();
    engine::Json& rec = out[o];
    rec["parent"] = scene.parent_of(o);
    for (const char* p : {"alpha", "input", "visible", "active", "z", "frame", "frame_func"}) rec[p] = scene.get_prop(o, p);
    for (const std::string& c : scene.children(o)) todo.push_back(c);
  }
  return out;
}

struct ComplexWindow : ::testing::Test {
  // Boots a fresh profile with these top-level saved fields into the chapter's first room.
  void Boot(ChapterOfItems chapter, std::vector<std::string> sounds, harness::HarnessOptions o = {},
            const engine::Json& saved = engine::Json::object()) {
    chapter_ = std::make_shared<const ChapterOfItems>(std::move(chapter));
    sounds_ = std::move(sounds);
    fixture::ChapterPlan plan;
    plan.level = chapter_->level;
    plan.rooms = chapter_->rooms;
    plan.start_room = chapter_->rooms.front();
    plan.events = chapter_->events;
    plan.subscriptions.clear();
    o.before_boot = [plan, c = chapter_](engine::Engine& e) {
      fixture::install(e, plan);
      auto runtime = [&e]() -> game::Runtime& { return e.modules().get<game::Common>("common")->runtime(); };
      e.modules().add_factory("assets/levels/" + c->level + "/mod_" + c->level,
                              [runtime, c] { return std::make_unique<Level>(runtime(), c); });
    };
    h = std::make_unique<harness::Harness>(o);
    h->add_fresh_profile();
    for (const auto& [key, value] : saved.items()) h->vy_global()[key] = value;
    E().profiles().save();
    restart();
  }
  // A chapter load from the saved profile.
  void restart() {
    E().profiles().save();
    h->start_level(chapter_->level);
    h->advance(1.5);
    ASSERT_EQ(room(), chapter_->rooms.front());
    for (const auto& s : sounds_) E().sound().set_length(s, 100);
  }

  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  game::IntInventory& bar() { return *E().modules().get<game::IntInventory>(game::IntInventory::kObject); }
  game::ProgressFlags& flags() { return common().runtime().ctx->cmn.flags(); }
  std::string room() { return E().modules().get<game::Room>("room")->GetCurrent(); }
  std::string shown() { return ui().inventory().GetCurrentComplexInv(); }
  std::string bbt() {
    auto* b = E().modules().get<game::IntBlackBarText>(game::IntBlackBarText::kObject);
    return b ? b->text() : "";
  }
  bool locked() { return common().runtime().ctx->cmn.input_lock().lock_state; }
  bool done(const std::string& e) { return flags().IsEventDone(e); }
  void mark(const std::string& e) { flags().SetEventDone(e); }
  double num(const std::string& o, const char* p) { return scene().get_prop(o, p).get<double>(); }
  bool flag(const std::string& o, const char* p) { return scene().get_prop(o, p).get<bool>(); }
  std::string func(const std::string& o) { return scene().get_prop(o, "frame_func").get<std::string>(); }
  int frame(const std::string& o) { return E().anim().shown_frame(o); }
  int count(const std::string& item) { return bar().GetCount(item); }
  bool exists(const std::string& o) { return scene().exists(o); }
  // The alpha of the icon's star light; -1 once the icon has left with its item.
  double star(const std::string& x) {
    const std::string o = "inv_" + x + "_star_light";
    return exists(o) ? num(o, "alpha") : -1;
  }
  void click(const std::string& o, double then = 5) {
    ASSERT_TRUE(h->click(o)) << o;
    h->advance(then);
  }

  // Takes an item as a room gives it: its get_ event done and fired.
  void take(const std::string& event) {
    mark(event);
    common().CallEventHandler(event);
    h->advance(0.1);
  }
  // Opens an item's close-up as a click on its icon does.
  void open_window(const std::string& x) {
    flags().ShowComplexItem(x);
    h->advance(0.6);
    ASSERT_EQ(shown(), "inv_complex_" + x);
  }
  void close() {
    ASSERT_TRUE(h->click(game::IntComplexInvImpl::kCloseButton));
    h->advance(0.6);
  }
  // Drops an item from the bar on a place and lets its steps run.
  void drop(const std::string& item, const std::string& place, double then = 5) {
    ASSERT_TRUE(h->drag(item, place)) << item << " on " << place;
    h->advance(then);
  }

  std::unique_ptr<harness::Harness> h;

 private:
  std::shared_ptr<const ChapterOfItems> chapter_;
  std::vector<std::string> sounds_;
};

}  // namespace complextest
