#pragma once
// Chapter 2's inventory module in a small chapter: the square before the archive as a fixture
// room, and a level start that registers the chapter's widgets, loads inventory2 and then runs
// the chapter load over the chapter's own event list. The rooms that give the composites and
// their parts are not built yet: the fixture gives them as their pick-up handlers will
// ("instant", so a chapter load gives them again), and the cutters' drop on the burnt gun runs
// through RunPart, as the square's drop of the cutters will.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "game/levels/chapter/chapter_sounds.hpp"
#include "game/levels/common/input_lock.hpp"
#include "game/levels/common/progress_flags.hpp"
#include "game/levels/level2/inventory2/inventory2.hpp"
#include "game/levels/level2/level2.hpp"
#include "game/shared/common.hpp"
#include "game/shared/interface/int_blackbartext.hpp"
#include "game/shared/interface/int_complex_inv.hpp"
#include "game/shared/interface/int_inventory.hpp"
#include "game/shared/interface/interface.hpp"
#include "game/shared/room.hpp"
#include "game/shared/saved_state.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace inventory2_test {

inline constexpr game::ChapterSounds kSfx{2};
inline constexpr const char* kRoom = "rm_neararchive";

// The chapter's event list, as the chapter start fills it.
inline std::vector<std::string> Events() { return game::Level2::ChapterTables2().progress_names; }

// What the rooms give, as their pick-up handlers do: the item, and the glow of the composite
// item that can take it.
struct Giver {
  const char* event;
  const char* item;
  bool composite = false;
  const char* glow = nullptr;
};
inline const std::vector<Giver> kGivers = {
    {"win_shot", "inv_burntgun", true},         {"get_cutters", "inv_cutters", false, "inv_burntgun_star_light"},
    {"get_paper", "inv_paper", true},           {"get_wicks", "inv_wicks", false, "inv_paper_star_light"},
    {"get_glue", "inv_glue", false, "inv_paper_star_light"}};

class Level : public game::GameModule {
 public:
  explicit Level(game::Runtime& rt) : GameModule("level2", rt) {
    expose("Start", [this](const engine::Args& a) {
      module<game::Interface>("interface")->RegisterChapterWidgets();
      if (engine::Module* inv = eng().load_module(game::Inventory2::kPath)) inv->Init();
      auto* ui = module<game::Interface>("interface");
      for (const Giver& g : kGivers)
        cmn().AddSubscriber(g.event, [this, ui, g] {
          if (g.composite) cmn().flags().InventoryComplexItemAdd(g.item, "");
          else ui->inventory().InventoryItemAdd(g.item, "");
          if (g.glow) eng().scene().set_prop(g.glow, "alpha", 1);
        }, "instant");
      // The memorial's own use of the cutters: they leave once their other use is done too.
      cmn().AddSubscriber("use_cutters1", [this, ui] {
        if (cmn().flags().IsEventDone("use_cutters2")) ui->inventory().InventoryItemRemove("inv_cutters");
      }, "instant");
      auto& g = *ctx().game;
      g.room_names = {kRoom};
      g.progress_names = Events();
      common().LevelLoad("level2", "std", kRoom, a.empty() ? engine::Json() : a[0]);
      return engine::Json();
    });
  }
};

struct Composites : ::testing::Test {
  // settings: top-level fields of the saved state (the game mode and its custom switches).
  void boot(const engine::Json& settings = engine::Json::object()) {
    fixture::ChapterPlan plan;
    plan.level = "level2";
    plan.rooms = {kRoom};
    plan.start_room = kRoom;
    plan.events = Events();
    plan.subscriptions.clear();
    harness::HarnessOptions o;
    o.before_boot = [plan](engine::Engine& e) {
      fixture::install(e, plan);
      auto runtime = [&e]() -> game::Runtime& { return e.modules().get<game::Common>("common")->runtime(); };
      e.modules().add_factory(game::Level2::kPath, [runtime] { return std::make_unique<Level>(runtime()); });
    };
    h = std::make_unique<harness::Harness>(o);
    h->add_fresh_profile();
    for (const auto& [key, value] : settings.items()) h->vy_global()[key] = value;
    E().profiles().save();
    restart();
  }
  // A chapter load from the saved profile.
  void restart() {
    E().profiles().save();
    h->start_level("level2");
    h->advance(1.5);
    ASSERT_EQ(room(), kRoom);
    for (const auto& s : Sounds()) E().sound().set_length(s, 100);
  }
  void TearDown() override {
    if (h) {
      EXPECT_EQ(E().log().missing_object_warnings(), 0);
    }
  }

  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::Inventory2& inv() { return *E().modules().get<game::Inventory2>(game::Inventory2::kName); }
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
  int count(const std::string& item) { return bar().GetCount(item); }
  double num(const std::string& o, const char* p) { return scene().get_prop(o, p).get<double>(); }
  bool flag(const std::string& o, const char* p) { return scene().get_prop(o, p).get<bool>(); }
  std::string func(const std::string& o) { return scene().get_prop(o, "frame_func").get<std::string>(); }
  bool exists(const std::string& o) { return scene().exists(o); }
  bool playing(const std::string& sfx) { return E().sound().is_playing(kSfx.Sfx(sfx)); }
  // The alpha of the icon's glow; -1 once the icon has left with its item.
  double glow(const std::string& x) {
    const std::string o = "inv_" + x + "_star_light";
    return exists(o) ? num(o, "alpha") : -1;
  }

  // Takes an item as a room gives it: its get_ event done and fired.
  void take(const std::string& event) {
    mark(event);
    common().CallEventHandler(event);
    h->advance(0.1);
  }
  void open(const std::string& x) {
    flags().ShowComplexItem(x);
    h->advance(0.6);
    ASSERT_EQ(shown(), "inv_complex_" + x);
  }
  void close() {
    ASSERT_TRUE(h->click(game::IntComplexInvImpl::kCloseButton));
    h->advance(0.6);
  }
  void click(const std::string& o, double then = 5) {
    ASSERT_TRUE(h->click(o)) << o;
    h->advance(then);
  }
  // Drops an item from the bar on a place and lets its steps run.
  void drop(const std::string& item, const std::string& place, double then = 5) {
    ASSERT_TRUE(h->drag(item, place)) << item << " on " << place;
    h->advance(then);
  }

  std::unique_ptr<harness::Harness> h;
  static std::vector<std::string> Sounds() {
    std::vector<std::string> s = {game::ChapterInventory::kTakeSound};
    for (const char* n : {"aud_clk_takeoutmagazine", "aud_clk_takeoutbullets", "aud_use_cutters2", "aud_xx_inv_burntgun",
                          "aud_clk_tearpaper", "aud_use_wicks", "aud_use_glue", "aud_use_blankammo",
                          "aud_inv_paper_make_crackers", "aud_xx_inv_paper"})
      s.push_back(kSfx.Sfx(n));
    return s;
  }
};

}  // namespace inventory2_test
