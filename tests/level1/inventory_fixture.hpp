#pragma once
// Chapter 1's inventory module in a small chapter: the town gates and the story scene as
// fixture rooms, and a level start that registers the chapter's widgets and loads inventory1
// before the chapter load, as the chapter start does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "game/levels/common/input_lock.hpp"
#include "game/levels/common/progress_flags.hpp"
#include "game/levels/level1/inventory1/inventory1.hpp"
#include "game/levels/level1/level1_sounds.hpp"
#include "game/shared/common.hpp"
#include "game/shared/interface/int_blackbartext.hpp"
#include "game/shared/interface/int_complex_inv.hpp"
#include "game/shared/interface/int_inventory.hpp"
#include "game/shared/interface/interface.hpp"
#include "game/shared/interface/interface_buttons.hpp"
#include "game/shared/room.hpp"
#include "game/shared/saved_state.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace inventory1_test {

inline const std::vector<std::string> kEvents = {
    "beg_fx",        "tutor_8",        "tutor_9",         "get_brokenladder", "get_nails1",
    "get_nails2",    "get_planks",     "get_clawhammer",  "use_nails",        "use_planks",
    "use_clawhammer3", "get_ladder",   "get_casewithsecret", "get_spinner1",  "get_spinner2",
    "use_spinner",   "clk_spinner1",   "clk_spinner2",    "clk_spinner3",     "get_skullamulet",
    "get_townmap",   "get_incompleteaddress", "use_incompleteaddress", "win_townmap",
    "get_policedepartmentaddress", "get_hook", "get_rope", "use_rope", "get_ropewithhook",
    "get_cannedfood", "get_sleepingdraught", "get_opener", "use_sleepingdraught", "use_opener",
    "get_sleepingcannedfood", "get_diary", "opn_story", "win_story"};

// What the rooms give, as their pick-up handlers do ("instant", so a chapter load gives it again).
struct Giver {
  const char* event;
  const char* item;
  bool composite = false;
  const char* parts = nullptr;  // a two-part item's name, redrawn on each part
};
inline const std::vector<Giver> kGivers = {
    {"get_brokenladder", "inv_brokenladder", true}, {"get_nails1", "inv_nails", false, "nails"},
    {"get_nails2", "inv_nails", false, "nails"},    {"get_planks", "inv_planks"},
    {"get_clawhammer", "inv_clawhammer"},           {"get_casewithsecret", "inv_casewithsecret", true},
    {"get_spinner1", "inv_spinner", false, "spinner"}, {"get_spinner2", "inv_spinner", false, "spinner"},
    {"get_townmap", "inv_townmap", true},           {"get_incompleteaddress", "inv_incompleteaddress"},
    {"get_hook", "inv_hook", true},                 {"get_rope", "inv_rope"},
    {"get_cannedfood", "inv_cannedfood", true},     {"get_sleepingdraught", "inv_sleepingdraught"},
    {"get_opener", "inv_opener"},                   {"get_diary", "inv_diary", true}};

// The level start: widgets, inventory1, the rooms' givers, then the chapter load into the town gates.
class Level : public game::GameModule {
 public:
  explicit Level(game::Runtime& rt) : GameModule("level1", rt) {
    expose("Start", [this](const engine::Args& a) {
      module<game::Interface>("interface")->RegisterChapterWidgets();
      if (engine::Module* inv = eng().load_module(game::Inventory1::kPath)) inv->Init();
      for (const Giver& g : kGivers)
        cmn().AddSubscriber(g.event, [this, g] {
          if (g.composite) cmn().flags().InventoryComplexItemAdd(g.item, "");
          else module<game::Interface>("interface")->inventory().InventoryItemAdd(g.item, "");
          if (g.parts) cmn().input_lock().GetMultyObject(g.parts, 2);
        }, "instant");
      auto& g = *ctx().game;
      g.room_names = {"rm_neartowngates", "ho_story"};
      g.progress_names = kEvents;
      common().LevelLoad("level1", "std", "rm_neartowngates", a.empty() ? engine::Json() : a[0]);
      return engine::Json();
    });
  }
  bool in_progress = true;
};

struct ComplexItems : ::testing::Test {
  // mode: the saved game mode (0 casual, 1 advanced).
  void boot(int mode = 0) {
    fixture::ChapterPlan plan;
    plan.rooms = {"rm_neartowngates", "ho_story"};
    plan.events = kEvents;
    plan.subscriptions.clear();
    harness::HarnessOptions o;
    o.cheater = cheater;
    o.extra_asset_roots = {harness::fixture("chapter")};
    o.before_boot = [plan](engine::Engine& e) {
      fixture::install(e, plan);
      auto runtime = [&e]() -> game::Runtime& { return e.modules().get<game::Common>("common")->runtime(); };
      e.modules().add_factory("assets/levels/level1/mod_level1", [runtime] { return std::make_unique<Level>(runtime()); });
    };
    h = std::make_unique<harness::Harness>(o);
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = mode;
    E().profiles().save();
    restart();
  }
  // A chapter load from the saved profile.
  void restart() {
    E().profiles().save();
    h->start_level("level1");
    h->advance(1.5);
    ASSERT_EQ(room(), "rm_neartowngates");
    for (const auto& s : kSounds) E().sound().set_length(s, 100);
  }
  void TearDown() override {
    if (h) {
      EXPECT_EQ(E().log().missing_object_warnings(), 0);
    }
  }

  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::Inventory1& inv() { return *E().modules().get<game::Inventory1>("inventory1"); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  game::IntInventory& bar() { return *E().modules().get<game::IntInventory>(game::IntInventory::kObject); }
  game::ProgressFlags& flags() { return common().runtime().ctx->cmn.flags(); }
  std::string room() { return E().modules().get<game::Room>("room")->GetCurrent(); }
  std::string shown() { return ui().inventory().GetCurrentComplexInv(); }
  std::string bbt() {
    auto* b = E().modules().get<game::IntBlackBarText>(game::IntBlackBarText::kObject);
    return b ? b->text() : "";
  }
  bool done(const std::string& e) { return flags().IsEventDone(e); }
  void mark(const std::string& e) { flags().SetEventDone(e); }
  double num(const std::string& o, const char* p) { return scene().get_prop(o, p).get<double>(); }
  bool flag(const std::string& o, const char* p) { return scene().get_prop(o, p).get<bool>(); }
  std::string func(const std::string& o) { return scene().get_prop(o, "frame_func").get<std::string>(); }
  int frame(const std::string& o) { return E().anim().shown_frame(o); }
  bool playing(const std::string& sfx) { return E().sound().is_playing(game::level1::Sfx(sfx)); }

  // Takes an item as a room gives it: its get_ event done and fired.
  void take(const std::string& event) {
    mark(event);
    common().CallEventHandler(event);
    h->advance(0.1);
  }
  void open(const std::string& x) {
    if (x == "brokenladder") E().modules().call("inventory1", "open_brokenladder");
    else if (x == "townmap") E().modules().call("inventory1", "opn_townmap");
    else flags().ShowComplexItem(x);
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
  bool cheater = false;  // the developers' cheat mode, with the test bot
  inline static const std::vector<std::string> kSounds = [] {
    std::vector<std::string> s = {game::ChapterInventory::kTakeSound};
    for (const char* n : {"aud_use_nails", "aud_use_planks", "aud_use_clawhammer3", "aud_use_spinner",
                          "aud_use_incompleteaddress", "aud_use_rope", "aud_use_sleepingdraught", "aud_use_opener",
                          "aud_inv_cannedfood_use_pills", "aud_inv_cannedfood_take_pills", "aud_xx_inv_brokenladder",
                          "aud_inv_casewithsecret_open"})
      s.push_back(game::level1::Sfx(n));
    return s;
  }();
};

}  // namespace inventory1_test
