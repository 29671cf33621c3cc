// The hidden-object item panel: its window over the item list and the arrows, removals that
// re-pack the window, the slides, the hint, the completion test, and a drop that flies back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/bus.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "engine/transporter.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_itempanel.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/messages.hpp"
#include "harness/harness.hpp"

namespace itempanel_test {
namespace {

using engine::Json;
using game::IntItemPanel;
using game::IntItemPanelImpl;

struct ItemPanel : ::testing::Test {
  ItemPanel() { boot(); }
  // The setup sits in a void function because ASSERT_NE returns from the function it is in, which
  // a constructor doesn't allow. A test calls it again to start the next case with a fresh
  // harness.
  void boot() {
    h = std::make_unique<harness::Harness>();
    // The list belongs to the fixture and outlives a harness, so messages from an earlier boot
    // have to be dropped by hand.
    sent.clear();
    // The menu level registers the task header and the item panel (for the replays).
    ASSERT_NE(E().modules().get<IntItemPanel>(IntItemPanel::kObject), nullptr);
    scene().create("ho_shop", engine::Kind::Plain, engine::Scene::kLevelLayer);
    E().modules().get<game::Common>("common")->runtime().ctx->cmn.is_inmenunow = false;
    E().modules().get<game::Common>("common")->GotoRoom("ho_shop");
    // The panel names its scene after the room on screen.
    h->advance(1.1);
    scene().create("obj_shop_items", engine::Kind::Plain, "ho_shop");
    for (const char* m : {game::msg::Event_HoHint_NoObjects, game::msg::Event_DialogHo_Show, game::widget::Command_Effect_ShowHoHint}) {
      const std::string id = m;
      // The id is captured by value because the handler outlives the loop. It records the message
      // and returns an empty Json, so the tests can check both the order and the content of what
      // the panel sends.
      E().bus().subscribe(id, [this, id](const Json& p) {
        sent.push_back({id, p});
        return Json();
      });
    }
  }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  IntItemPanel& panel() { return *E().modules().get<IntItemPanel>(IntItemPanel::kObject); }
  double num(const std::string& o, const char* p) { return scene().get_prop(o, p).get<double>(); }
  bool flag(const std::string& o, const char* p) { return scene().get_prop(o, p).get<bool>(); }
  static std::string item(int i) { return "itm_shop_i" + std::to_string(i); }
  static std::string hint(int i) { return "shop_obj" + std::to_string(i); }

  // n items (1-based names), each with a findable scene object that takes input.
  Json list(int n) {
    Json l = Json::array();
    for (int i = 1; i <= n; ++i) {
      scene().create(item(i), engine::Kind::Picture, "obj_shop_items");
      scene().get(scene().find(item(i)))->data["size"] = {{"w", 60}, {"h", 40}};
      scene().create(hint(i), engine::Kind::Picture, "ho_shop");
      // x depends on the number, so a hint can be traced to its object: item 2 stands at 20. The
      // input rectangle makes the object findable, and the hint test switches its input off to
      // take it out of the choice.
      scene().set_many({{hint(i), {{"x", 10 * i}, {"y", 20}, {"input_rect", {-5, -5, 10, 10}}}}});
      l.push_back({{"name", item(i)}, {"marked", false}, {"hint", hint(i)}});
    }
    return l;
  }
  void shown(int n) {
    panel().Show(list(n));
    // Covers the pause before the slide and the slide itself, after which the panel takes input.
    h->advance(1.25);
  }
  // The slot of each item, from where its hub stands and whether it is drawn.
  std::vector<int> slots(int n) {
    std::vector<int> out;
    for (int i = 1; i <= n; ++i) {
      const std::string hub = IntItemPanel::HubOf(item(i));
      if (!scene().exists(hub)) {
        out.push_back(-9);
        continue;
      }
      const int p = static_cast<int>(std::lround(num(hub, "x") / 85));
      // The position is the hub's x in steps of 85, so 595 gives 7, the hidden place on the right.
      // Two codes keep faults apart from positions: -9 for an item without a hub, and -8 for one
      // that stands inside the window but is transparent.
      out.push_back(num(hub, "alpha") == 0 && p >= 0 && p < 7 ? -8 : p);
    }
    return out;
  }
  bool arrow(const char* side) { return flag(std::string("obj_int_itempanel_btn_") + side, "visible"); }

  std::unique_ptr<harness::Harness> h;
  std::vector<std::pair<std::string, Json>> sent;
};

TEST_F(ItemPanel, TheWindowShowsSevenAndTheArrowsFollowWhatLiesOutside) {
  shown(12);
  // Items 8 to 12 all wait at the same hidden place, 7, whatever their distance from the window.
  EXPECT_EQ(slots(12), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 7}));
  EXPECT_DOUBLE_EQ(num(IntItemPanel::HubOf(item(8)), "x"), 595);
  EXPECT_DOUBLE_EQ(num(IntItemPanel::HubOf(item(8)), "alpha"), 0);
  EXPECT_FALSE(arrow("left"));
  EXPECT_TRUE(arrow("right"));
  struct Click {
    const char* side;
    int left;
    bool left_arrow, right_arrow;
  };
  // Twelve items in seven slots allow a start of at most 5, so the sixth click to the right
  // changes nothing. The right arrow already goes at 5, where 5 + 7 = 12 reaches the end, and
  // comes back at 4.
  const Click clicks[] = {{"right", 1, true, true}, {"right", 2, true, true}, {"right", 3, true, true},
                          {"right", 4, true, true}, {"right", 5, true, false}, {"right", 5, true, false},
                          {"left", 4, true, true}};
  for (const Click& c : clicks) {
    panel().ArrowClick(c.side);
    h->advance(0.35);
    EXPECT_EQ(panel().left_index(), c.left) << c.side;
    EXPECT_EQ(arrow("left"), c.left_arrow) << c.left;
    EXPECT_EQ(arrow("right"), c.right_arrow) << c.left;
  }
  EXPECT_EQ(slots(12), (std::vector<int>{-1, -1, -1, -1, 0, 1, 2, 3, 4, 5, 6, 7}));
  // At start 5 this item was hidden on the left; the last click brought it back, so it has to be
  // opaque again and stand at the height of slot 0.
  EXPECT_DOUBLE_EQ(num(IntItemPanel::HubOf(item(5)), "alpha"), 1) << "item 5 entered slot 0";
  EXPECT_DOUBLE_EQ(num(IntItemPanel::HubOf(item(5)), "y"), 6);
}

TEST_F(ItemPanel, SevenItemsOrFewerShowNoArrow) {
  shown(7);
  // With seven items the last possible start is 0, so clicks in either direction must leave it
  // there, even though no arrow is shown to make them.
  panel().ArrowClick("right");
  panel().ArrowClick("left");
  EXPECT_EQ(panel().left_index(), 0);
  EXPECT_FALSE(arrow("left"));
  EXPECT_FALSE(arrow("right"));
}

TEST_F(ItemPanel, RemovalsRepackTheWindow) {
  struct Case {
    const char* what;
    int rights;  // clicks before the removal
    int removed;
    int left_after;
    std::vector<int> slots;
  };
  // Expected positions of items 1 to 12, with -9 for the removed one. Take two clicks and item 5
  // removed: the start falls from 2 to 1, so item 2 comes in at slot 0, items 3 and 4 move to 1
  // and 2, and item 6 stays at 3.
  const Case cases[] = {
      {"a gap in a window at the start fills from the right", 0, 3, 0, {0, 1, -9, 2, 3, 4, 5, 6, 7, 7, 7, 7}},
      {"a gap in a later window fills from the left", 2, 5, 1, {-1, 0, 1, 2, -9, 3, 4, 5, 6, 7, 7, 7}},
      {"a gap left of the window moves the window with it", 2, 1, 1, {-9, -1, 0, 1, 2, 3, 4, 5, 6, 7, 7, 7}},
      {"a gap right of the window moves nothing", 0, 10, 0, {0, 1, 2, 3, 4, 5, 6, 7, 7, -9, 7, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boot();
    shown(12);
    // The clicks follow each other without a wait, and this panel counts them all, unlike the
    // inventory bar, which ignores arrows during a re-pack. The expected start of 1 after two
    // clicks and a removal depends on that.
    for (int k = 0; k < c.rights; ++k) panel().ArrowClick("right");
    h->advance(0.35);
    panel().DeleteObject(item(c.removed));
    h->advance(0.35);
    EXPECT_EQ(panel().left_index(), c.left_after);
    EXPECT_EQ(slots(12), c.slots);
    EXPECT_FALSE(scene().exists(item(c.removed)));
    EXPECT_FALSE(scene().exists(IntItemPanel::HolderOf(item(c.removed))));
    EXPECT_TRUE(arrow("right")) << "items still wait right of the window";
  }
}

TEST_F(ItemPanel, SlidesInAfterAPauseAndOutAgainThenGivesTheItemsBack) {
  panel().Show(list(3));
  EXPECT_FALSE(panel().already_hide);
  // Half a second in, the panel still waits below the field at 830, since the slide begins only
  // after a pause. It takes no input until it rests at 639.
  h->advance(0.5);
  EXPECT_DOUBLE_EQ(num(IntItemPanelImpl::kObject, "y"), 830);
  EXPECT_FALSE(flag(IntItemPanel::kObject, "input"));
  h->advance(0.75);
  EXPECT_DOUBLE_EQ(num(IntItemPanelImpl::kObject, "y"), 639);
  EXPECT_TRUE(flag(IntItemPanel::kObject, "input"));

  panel().Hide();
  // The second call must not start another slide or queue another hide step; already_hide is set
  // by the first call, before the slide begins.
  panel().Hide();  // already hidden: nothing
  EXPECT_TRUE(panel().already_hide);
  EXPECT_FALSE(flag(IntItemPanel::kObject, "input"));
  h->advance(0.65);
  EXPECT_DOUBLE_EQ(num(IntItemPanelImpl::kObject, "y"), 830);
  EXPECT_TRUE(scene().exists(IntItemPanel::HubOf(item(1)))) << "the items stay until the hide step";
  // Hiding has two stages: first the slide out, then a later step that makes the panel invisible,
  // removes the hubs and hands the items back to the scene object they came from. Until that step
  // the items still hang in the panel.
  h->advance(0.6);
  EXPECT_FALSE(flag(IntItemPanel::kObject, "visible"));
  EXPECT_FALSE(scene().exists(IntItemPanel::HubOf(item(1))));
  EXPECT_EQ(scene().get_prop(item(1), "parent"), Json("obj_shop_items"));

  // The item is back in the scene and keeps its name, so a delete that got through here would
  // destroy the scene's own object.
  panel().DeleteObject(item(1));  // hidden: nothing
  panel().ShowHoHint();
  panel().TryCompleteHo();
  EXPECT_TRUE(scene().exists(item(1)));
  EXPECT_TRUE(sent.empty());
}

TEST_F(ItemPanel, AHintPointsAtThePanelItemAndItsSceneObject) {
  shown(2);
  scene().set_prop(hint(1), "input", false);  // marked: no scene input
  panel().ShowHoHint();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, game::widget::Command_Effect_ShowHoHint);
  const Json& points = sent[0].second["hint"];
  // One hint gives two points, the item in the panel and its counterpart in the scene. Item 1 is
  // passed over because its scene object takes no input, which leaves item 2 with x 10 * 2 = 20.
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0]["obj_name"], item(2));
  EXPECT_EQ(points[1]["obj_name"], hint(2));
  EXPECT_DOUBLE_EQ(points[1]["pos_x"].get<double>(), 20);

  sent.clear();
  // Now no listed item has a scene object that takes input, so the panel sends the message for an
  // empty choice and no points.
  scene().set_prop(hint(2), "input", false);
  panel().ShowHoHint();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, game::msg::Event_HoHint_NoObjects);
}

TEST_F(ItemPanel, TheCompletionTestSpeaksOnlyForAnEmptyPanel) {
  shown(1);
  panel().TryCompleteHo();
  EXPECT_TRUE(sent.empty());
  panel().DeleteObject(item(1));
  panel().TryCompleteHo();
  panel().TryCompleteHo();
  // The removal sends nothing by itself, and each of the two tests on the empty panel sends its
  // own message: the panel doesn't remember having spoken, so a caller that asks twice is answered
  // twice.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].first, game::msg::Event_DialogHo_Show);
}

TEST_F(ItemPanel, ADropTheSceneDoesNotUseFliesBackAndTakesInputOnLanding) {
  const Json items = list(2);
  // The scene's own drop handler, kept by the panel: it uses nothing.
  int drops = 0;
  // Set before Show, because the panel takes over the item's drop and calls the handler it found
  // there. The counter shows that the scene's reaction still runs.
  scene().set_handler(item(1), engine::on::Drop, engine::Handler{"", [&drops](const engine::InputEvent&) { ++drops; }});
  panel().Show(items);
  h->advance(1.25);
  scene().set_prop(item(1), "input", true);
  scene().set_prop(item(1), "input_rect", Json{-30, -20, 60, 40});
  const std::string holder = IntItemPanel::HolderOf(item(1));
  EXPECT_TRUE(E().input().drag_start(item(1)));
  EXPECT_EQ(panel().dragging(), item(1));
  // Input is off while the icon is lifted to the cursor and again while it flies home, so the item
  // can't be dropped or grabbed halfway. It comes back at the end of each move.
  EXPECT_FALSE(flag(item(1), "input"));
  h->advance(0.2);
  EXPECT_TRUE(flag(item(1), "input")) << "it can be dropped once it reached the cursor";
  E().input().drag_stop();
  EXPECT_EQ(drops, 1);
  EXPECT_FALSE(panel().dragging());
  EXPECT_FALSE(flag(item(1), "input"));
  h->advance(0.3);
  EXPECT_TRUE(flag(item(1), "input"));
  EXPECT_DOUBLE_EQ(num(holder, "scale_x"), 0.75);
  EXPECT_EQ(scene().get_prop(holder, "parent"), Json(IntItemPanel::SubOf(item(1))));
}

TEST_F(ItemPanel, RemovingTheDraggedItemEndsItsLift) {
  shown(2);
  scene().set_prop(item(1), "input", true);
  scene().set_prop(item(1), "input_rect", Json{-30, -20, 60, 40});
  EXPECT_TRUE(E().input().drag_start(item(1)));
  EXPECT_EQ(E().cursors().current(), game::CURSOR_NULL);
  // The lift is a running flight and the usual cursor is replaced while it lasts. A removal at
  // this moment must end both, or the flight would go on with a holder that no longer exists and
  // the cursor would stay gone.
  EXPECT_EQ(E().transporter().count(), 1u);
  panel().DeleteObject(item(1));
  EXPECT_FALSE(panel().dragging());
  EXPECT_EQ(E().cursors().current(), game::CURSOR_DEFAULT);
  EXPECT_EQ(E().transporter().count(), 0u);
  EXPECT_FALSE(scene().exists(IntItemPanel::HolderOf(item(1))));
  h->advance(0.35);
  // Item 2 has closed the gap and stands in slot 0.
  EXPECT_EQ(slots(2)[1], 0);
}

// An item dropped onto another item of the panel: only the dropped one's own drop runs and it
// flies back; the one beneath stays at rest, takes input and can be dragged in its turn.
TEST_F(ItemPanel, AnItemDroppedOntoAnotherLeavesThatOneAsItWas) {
  const Json items = list(2);
  std::vector<std::string> drops;
  // Both items get a recording handler before Show, so a drop passed on to the item beneath would
  // appear in the list as a second entry.
  for (int i : {1, 2})
    scene().set_handler(item(i), engine::on::Drop,
                        engine::Handler{"", [&drops, i](const engine::InputEvent&) { drops.push_back(item(i)); }});
  panel().Show(items);
  h->advance(1.25);
  for (int i : {1, 2}) scene().set_many({{item(i), {{"input", true}, {"input_rect", Json{-30, -20, 60, 40}}}}});
  const app::Outcome drop = h->run("drag " + item(1) + " " + item(2));
  ASSERT_TRUE(drop.ok()) << drop.message;
  EXPECT_EQ(drops, std::vector<std::string>{item(1)});
  EXPECT_TRUE(flag(item(2), "input"));
  EXPECT_FALSE(E().transporter().flying_object(IntItemPanel::HolderOf(item(2))));
  h->advance(0.3);
  EXPECT_TRUE(flag(item(1), "input"));
  EXPECT_EQ(scene().get_prop(IntItemPanel::HolderOf(item(1)), "parent"), Json(IntItemPanel::SubOf(item(1))));
  // The same drag the other way round proves that the item beneath kept its input and its own
  // handler, and that the first one is a valid target again after its flight home.
  const app::Outcome back = h->run("drag " + item(2) + " " + item(1));
  ASSERT_TRUE(back.ok()) << back.message;
  EXPECT_EQ(drops, (std::vector<std::string>{item(1), item(2)}));
}

}  // namespace
}  // namespace itempanel_test
