// The item side of the hidden-object panel glue and the panel facades, played in a fixture
// chapter scene: building the list, the reveal of the item that moves into the last visible
// place, the use-item scene, the end of the list, and the bar's input around the panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/services/ho_panel_glue.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/services/ho_scene.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_itempanel.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/messages.hpp"
#include "game/core/room.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace ho_item_glue_test {
namespace {

using engine::Json;

// The bare entry name "i3" belongs to both helpers: object(3) is "spr_fxitems_i3" in the room,
// item(3) is "itm_fxitems_i3" in the panel.
std::string object(int i) { return "spr_fxitems_i" + std::to_string(i); }
std::string item(int i) { return "itm_fxitems_i" + std::to_string(i); }

// Held through a shared pointer, so the scene reads the current values at each query instead of a
// copy taken when the module was made.
struct SceneFields {
  bool use_items = false;
  bool no_item_input = false;
};

// "ho_fxitems": an item-list scene without stages whose fields a test sets.
class ItemScene : public game::GameModule, public game::HoScene {
 public:
  ItemScene(game::Runtime& rt, std::shared_ptr<SceneFields> fields, std::shared_ptr<std::vector<std::string>> calls)
      : GameModule("ho_fxitems", rt), fields_(std::move(fields)), calls_(std::move(calls)) {
    auto& sc = eng().scene();
    // The room object may already be there when the module is constructed, so it is created only
    // when missing.
    if (!sc.exists(name())) sc.create(name(), engine::Kind::Plain, "room_hub");
    // The facades reach a scene only through its published operations.
    expose("HoComplete", [this](const engine::Args&) {
      HoComplete();
      return Json();
    });
  }
  // The room set here is the one the last find must save as the current room; a later test reads
  // back "rm_fxb".
  void Init() override { cmn().ho().SetExitRoom("fxitems", "rm_fxb"); }
  bool use_ho_items() const override { return fields_->use_items; }
  bool no_item_input() const override { return fields_->no_item_input; }
  // Records the call and does nothing else, so whatever a test sees in the record or the current
  // room was done by the services and not by the scene.
  void HoComplete() override { calls_->push_back("HoComplete"); }

 private:
  std::shared_ptr<SceneFields> fields_;
  std::shared_ptr<std::vector<std::string>> calls_;
};

// Boots a harness with the item scene, enters its room and counts the completion events. The bus
// callback keeps a pointer to this object, so it must stay where it was constructed while the
// harness runs.
struct ItemChapter {
  explicit ItemChapter(std::vector<std::string> config = {}, SceneFields f = {}) {
    *fields = f;
    fixture::ChapterPlan plan;
    plan.widgets = true;
    plan.rooms.push_back("ho_fxitems");
    plan.events.push_back("win_fxitems");
    harness::HarnessOptions opts;
    opts.config = std::move(config);
    opts.extra_asset_roots = {harness::fixture("chapter")};
    // Local copies of the shared pointers, because the boot and factory lambdas capture by value
    // and must not depend on the members.
    auto fields_ = fields;
    auto calls_ = calls;
    // The factory has to be registered before the engine boots, under the same level path that
    // LevelSwitch("level1") uses below.
    opts.before_boot = [plan, fields_, calls_](engine::Engine& e) {
      fixture::install(e, plan);
      e.modules().add_factory(game::Common::LevelModulePath("level1", "ho_fxitems"), [&e, fields_, calls_] {
        auto& rt = e.modules().get<game::Common>("common")->runtime();
        return std::make_unique<ItemScene>(rt, fields_, calls_);
      });
    };
    h = std::make_unique<harness::Harness>(opts);
    h->add_fresh_profile();
    // The level comes first, then the room, with time played after each step so that the
    // transition is over before the next call.
    common().LevelSwitch("level1");
    h->advance(1.2);
    common().GotoRoom("ho_fxitems");
    h->advance(1.2);
    // The scene's own Init sets only the exit room, so the hidden-object state for "fxitems" is
    // started here.
    ho().InitHo("fxitems");
    E().bus().subscribe(game::msg::Event_DialogHo_Show, [this](const Json&) {
      ++completions;
      return Json();
    });
  }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& sc() { return E().scene(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::HiddenObjects& ho() { return E().modules().get<game::CommonImpl>("common_impl")->hidden_objects(); }
  game::HoPanelGlue& glue() { return E().modules().get<game::InterfaceImpl>("interface_impl")->panels(); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  game::IntItemPanel& panel() { return *E().modules().get<game::IntItemPanel>(game::IntItemPanel::kObject); }
  // Returns a copy of the saved record, so changing it has no effect; tests that write go through
  // vy_global().
  Json rec() { return h->get("/progress/std/win_fxitems"); }
  bool input(const std::string& o) { return sc().get_prop(o, "input").get<bool>(); }

  // Scene objects and panel items 1..n, each scene object findable by its input rectangle.
  Json build(int n) {
    // The parent of the panel items must exist before the items are created under it.
    sc().create("obj_fxitems_items", engine::Kind::Plain, "ho_fxitems");
    Json list = Json::array();
    for (int i = 1; i <= n; ++i) {
      sc().create(object(i), engine::Kind::Picture, "ho_fxitems");
      // Input starts off, so an object found switched on afterwards was opened by the glue and not
      // by the fixture.
      sc().set_many({{object(i), {{"input_rect", {-5, -5, 10, 10}}, {"input", false}}}});
      sc().create(item(i), engine::Kind::Picture, "obj_fxitems_items");
      // Adding an entry is also what opens its object: the tests see findable objects before
      // ItemPanelShow is called. The object must therefore exist at this point.
      glue().ItemPanelItemAdd(list, "i" + std::to_string(i), 0, object(i));
    }
    return list;
  }
  // A found object may already be removed from the scene, so existence is checked before the
  // property is read. The result is in ascending order, which lets tests compare it directly with
  // a list.
  std::vector<int> findable(int n) {
    std::vector<int> out;
    for (int i = 1; i <= n; ++i)
      if (sc().exists(object(i)) && input(object(i))) out.push_back(i);
    return out;
  }

  std::shared_ptr<SceneFields> fields = std::make_shared<SceneFields>();
  std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
  std::unique_ptr<harness::Harness> h;
  int completions = 0;
};

// Finds of a twelve-item list in order; each entry: the items findable after that find.
TEST(ItemGlue, AFoundItemRevealsTheOneThatMovesIntoTheLastVisiblePlace) {
  struct Case {
    const char* what;
    std::vector<std::string> config;
    std::vector<int> at_start;
    // With twelve items and seven places, finds 1 to 5 bring in items 8 to 12; finds 6 and 7 have
    // nothing left behind the window, hence the zeros. Five places leave seven items to bring in,
    // so the first zero comes at find 8.
    std::vector<int> revealed;  // by finds 1, 2, ...: the item revealed, 0 for none
  };
  const Case cases[] = {
      {"seven places", {}, {1, 2, 3, 4, 5, 6, 7}, {8, 9, 10, 11, 12, 0, 0}},
      {"five places", {"inventory_size=5"}, {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11, 12, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ItemChapter ch(c.config);
    const Json list = ch.build(12);
    // Checked before the panel is shown: the limit of visible places already applies while the
    // list is being built.
    EXPECT_EQ(ch.findable(12), c.at_start);
    ch.glue().ItemPanelShow(list);
    // The countdown covers the whole list, including the items still behind the window.
    EXPECT_EQ(ch.ui().itempanel.countdown, 12);
    ch.h->advance(1.3);
    std::vector<int> open = c.at_start;
    for (std::size_t k = 0; k < c.revealed.size(); ++k) {
      // Takes the lowest open item and appends the revealed one, which has a higher number, so the
      // expected list stays sorted. With seven places, {1..7} becomes {2..8} after the first find.
      const int found = open.front();
      open.erase(open.begin());
      if (c.revealed[k]) open.push_back(c.revealed[k]);
      ch.ho().HoItemFind(object(found));
      ch.h->advance(1.0);
      EXPECT_EQ(ch.findable(12), open) << "after find " << k + 1;
    }
    // The number of entries in revealed is the number of finds, zeros included: 12 - 7 = 5 and 12
    // - 8 = 4 are left.
    EXPECT_EQ(ch.ui().itempanel.countdown, 12 - static_cast<int>(c.revealed.size()));
  }
}

TEST(ItemGlue, ASceneThatSwitchesItsOwnItemsGetsNothingSwitchedOn) {
  ItemChapter ch({}, {.no_item_input = true});
  // Nine items exceed the seven places, so two wait behind the window and the two finds below
  // would reveal 8 and 9 in an ordinary scene.
  const Json list = ch.build(9);
  EXPECT_TRUE(ch.findable(9).empty());
  ch.glue().ItemPanelShow(list);
  ch.h->advance(1.3);
  for (int i : {1, 2}) {
    ch.sc().set_prop(object(i), "input", true);  // the scene's own switch
    ch.ho().HoItemFind(object(i));
    ch.h->advance(1.0);
  }
  // Items 8 and 9 moved into the window but stay off, because the scene reports that it handles
  // item input itself.
  EXPECT_TRUE(ch.findable(9).empty());
}

TEST(ItemGlue, MarkedAndFoundItemsAtTheListsBuilding) {
  ItemChapter ch;
  ch.sc().create("obj_fxitems_items", engine::Kind::Plain, "ho_fxitems");
  for (int i = 1; i <= 3; ++i) {
    ch.sc().create(object(i), engine::Kind::Picture, "ho_fxitems");
    ch.sc().set_prop(object(i), "input", false);
  }
  // A reference into the live profile. The record must be filled before the entries are added,
  // since ItemPanelItemAdd consults it for every entry.
  Json& live = ch.h->vy_global()["progress"]["std"]["win_fxitems"];
  live["found"] = Json::array({{{"item", item(1)}, {"object", object(1)}}});
  live["unmark"] = {{"i2", {{"done", 1}}}, {"i3", {{"done", 0}}}};
  Json list = Json::array();
  // All three are offered as marked, so any difference in the resulting list comes from the saved
  // record.
  for (int i = 1; i <= 3; ++i) ch.glue().ItemPanelItemAdd(list, "i" + std::to_string(i), 1, object(i));
  // i1 is already found and gets no entry, i2 was unmarked earlier and drops to 0, and i3 has an
  // unmark entry that is not done and stays at 1.
  EXPECT_EQ(list, (Json::array({{{"name", item(2)}, {"marked", 0}, {"hint", object(2)}},
                                {{"name", item(3)}, {"marked", 1}, {"hint", object(3)}}})));
  // A marked item keeps its object closed until it is unmarked, so only i2 can be found.
  EXPECT_EQ(ch.findable(3), (std::vector<int>{2}));
}

TEST(ItemGlue, AUseItemSceneKeepsTheFoundItemUntilItIsUsed) {
  ItemChapter ch({}, {.use_items = true});
  const Json list = ch.build(2);
  for (const char* p : {"spr_fxitems_i1_1", "spr_fxitems_i1_2"}) ch.sc().create(p, engine::Kind::Picture, "ho_fxitems");
  // Starts hidden, so the alpha of 1 read after the find shows that the second picture replaced
  // the first.
  ch.sc().set_prop("spr_fxitems_i1_2", "alpha", 0);
  ch.glue().ItemPanelShow(list);
  ch.h->advance(1.3);

  ch.ho().HoItemFind(object(1));
  ch.h->advance(1.0);
  // In a use-item scene a find does not count down; the item stays in the panel and takes input
  // until HoItemUse.
  EXPECT_EQ(ch.ui().itempanel.countdown, 2);
  ASSERT_EQ(ch.panel().objects().size(), 2u);
  EXPECT_TRUE(ch.input(item(1))) << "the found item waits to be used";
  EXPECT_FALSE(ch.sc().exists("spr_fxitems_i1_1"));
  EXPECT_EQ(ch.sc().get_prop("spr_fxitems_i1_2", "alpha"), 1);

  // HoItemUse takes the bare entry name, while HoItemFind takes the name of the scene object. The
  // countdown and the panel change at once, without time being played.
  ch.ho().HoItemUse("i1");
  EXPECT_EQ(ch.ui().itempanel.countdown, 1);
  EXPECT_EQ(ch.panel().objects().size(), 1u);
  EXPECT_FALSE(ch.sc().exists(item(1)));
  EXPECT_EQ(ch.completions, 0) << "a use never tries to complete";
}

TEST(ItemGlue, TheLastFindEndsTheSceneAndTheEmptyPanelAnnouncesIt) {
  ItemChapter ch;
  const Json list = ch.build(2);
  ch.glue().ItemPanelShow(list);
  ch.h->advance(1.3);
  ch.ho().HoItemFind(object(1));
  ch.h->advance(1.0);
  EXPECT_EQ(ch.completions, 0);
  EXPECT_TRUE(ch.calls->empty());

  ch.ho().HoItemFind(object(2));
  // The list's end is counted at the find, before the flight.
  EXPECT_EQ(*ch.calls, (std::vector<std::string>{"HoComplete"}));
  // The record and the exit room are saved in the same call as the find, so leaving during the
  // flight loses neither.
  EXPECT_EQ(ch.rec()["done"], 1);
  EXPECT_EQ(ch.h->get("/progress/std/common/currentroom"), "rm_fxb");
  // The completion event is separate from HoComplete: it waits until the flight has landed and the
  // panel is empty.
  EXPECT_EQ(ch.completions, 0);
  ch.h->advance(1.0);
  EXPECT_EQ(ch.completions, 1);
  EXPECT_TRUE(ch.panel().objects().empty());
}

// An entry whose panel item is missing is left out: the panel shows the others, the one behind
// the window moves up and becomes findable, and the list ends with its last shown item.
TEST(ItemGlue, AnEntryWithoutItsItemObjectIsLeftOutAndTheListStillEnds) {
  ItemChapter ch;
  const Json list = ch.build(9);
  // Removed after the list is built, so the list still holds an entry for i3 whose panel item no
  // longer exists.
  ch.sc().remove(item(3));
  ch.glue().ItemPanelShow(list);
  ch.h->advance(1.3);
  EXPECT_TRUE(ch.h->log_has("the panel leaves it out"));
  EXPECT_FALSE(ch.panel().already_hide);
  EXPECT_EQ(ch.panel().objects().size(), 8u);
  // The left-out entry must not be counted: with 9 the list could never reach zero, because only
  // eight items can be found.
  EXPECT_EQ(ch.ui().itempanel.countdown, 8);
  // Item 3 frees one of the seven places and item 8 takes it; item 9 is still behind the window
  // until the first find.
  EXPECT_EQ(ch.findable(9), (std::vector<int>{1, 2, 4, 5, 6, 7, 8})) << "its own object takes no input";
  for (int i : {1, 2, 4, 5, 6, 7, 8, 9}) {
    // Checked before every find, so item 9 must have been opened by the earlier finds when its
    // turn comes.
    ASSERT_TRUE(ch.input(object(i))) << i;
    ch.ho().HoItemFind(object(i));
    ch.h->advance(1.0);
  }
  EXPECT_EQ(*ch.calls, (std::vector<std::string>{"HoComplete"}));
  EXPECT_EQ(ch.rec()["done"], 1);
  EXPECT_EQ(ch.completions, 1);
}

// A list's end runs once, whichever report comes after it: the finds counted by the game
// services, or the facade's own removals.
TEST(ItemGlue, TheEndOfAnItemListRunsOnce) {
  struct Case {
    const char* what;
    // Plain function pointers, so the lambdas below capture nothing and receive the chapter as an
    // argument.
    void (*to_the_end)(ItemChapter&);
    void (*after_the_end)(ItemChapter&);
  };
  const Case cases[] = {
      {"finds, then a stray find report",
       [](ItemChapter& ch) {
         for (int i : {1, 2}) {
           ch.ho().HoItemFind(object(i));
           ch.h->advance(1.0);
         }
       },
       [](ItemChapter& ch) { ch.glue().ItemPanelItemComplete("fxitems", object(2), item(2)); }},
      {"the facade's removals, then more of them",
       [](ItemChapter& ch) {
         // These removals bypass HoItemFind, yet the last one must end the list in the same way.
         for (int i : {1, 2}) ch.ui().hopanels().ItemPanelItemRemove(item(i));
       },
       [](ItemChapter& ch) {
         ch.ui().hopanels().ItemPanelItemRemove(item(2));
         ch.ui().hopanels().ItemPanelItemRemove(item(1));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ItemChapter ch;
    const Json list = ch.build(2);
    ch.glue().ItemPanelShow(list);
    ch.h->advance(1.3);
    c.to_the_end(ch);
    ASSERT_EQ(*ch.calls, (std::vector<std::string>{"HoComplete"}));
    c.after_the_end(ch);
    // Time is played so that a delayed second end would be caught as well.
    ch.h->advance(1.0);
    EXPECT_EQ(*ch.calls, (std::vector<std::string>{"HoComplete"})) << "no second end";
  }
}

TEST(ItemGlue, AFlightThatLandsAfterTheSceneWasLeftCompletesNothing) {
  ItemChapter ch;
  const Json list = ch.build(1);
  ch.glue().ItemPanelShow(list);
  ch.h->advance(1.3);
  ch.ho().HoItemFind(object(1));
  // Leaves while the only item is still in flight; the list has ended by then, but the event due
  // at the landing must not be sent from another room.
  ch.common().GotoRoom("rm_fxa");
  ch.h->advance(1.5);
  EXPECT_EQ(ch.completions, 0);
}

// The bar's input and the countdown around the panel, by progress type.
TEST(ItemPanelFacade, TheBarsInputGoesWithThePanelExceptInSecretReplays) {
  struct Case {
    const char* progress;
    bool input_after_hide;
  };
  for (const Case& c : {Case{"std", true}, Case{"ext", true}, Case{"secret", false}}) {
    SCOPED_TRACE(c.progress);
    ItemChapter ch;
    auto& hp = ch.ui().hopanels();
    hp.ItemPanelShow(Json::array());
    EXPECT_EQ(ch.ui().itempanel.countdown, 0);
    EXPECT_FALSE(ch.input("int_inventory"));
    // Changed after the panel is shown, so the result depends on the progress type at the moment
    // of hiding.
    ch.h->vy_global()["currentprogress"] = c.progress;
    hp.ItemPanelHide();
    EXPECT_EQ(ch.input("int_inventory"), c.input_after_hide);
  }
}

// The facade's own list building leaves out exactly the items already found.
TEST(ItemPanelFacade, ItsListLeavesOutOnlyFoundItems) {
  ItemChapter ch;
  ch.h->vy_global()["progress"]["std"]["win_fxitems"]["found"] =
      Json::array({{{"item", "itm_fxitems_cupboard"}, {"object", "obj_fxitems_cupboard"}}});
  Json list = Json::array();
  // "cup" is a prefix of the found "cupboard", so a match on part of the name would wrongly drop
  // it. Names must be compared whole.
  for (const char* i : {"cup", "cupboard", "lamp"}) ch.ui().hopanels().ItemPanelItemAdd(list, i);
  // Entries built by the facade have no "marked" field and point to "obj_" objects, unlike those
  // of the glue.
  EXPECT_EQ(list, (Json::array({{{"name", "itm_fxitems_cup"}, {"hint", "obj_fxitems_cup"}},
                                {{"name", "itm_fxitems_lamp"}, {"hint", "obj_fxitems_lamp"}}})));
}

}  // namespace
}  // namespace ho_item_glue_test
