// The herb order in the mortar: herbs 2, 3, 1 dropped with the cursor inside the mortar's
// rectangle; a drop on or outside its border, or out of order, flies back. The used list is
// saved in the state of win_kitchentable and checked where it is read.
#include "level2/kitchen_fixture.hpp"

namespace kitchentest {
namespace kitchen_herbs_test {
namespace {

struct Herbs : Kitchen {
  // The herbs laid on the table, the zoom open.
  void laid(engine::Json state = engine::Json::array()) {
    start(Upto("win_kitchentable", {{RmKitchen::kHerbsWin, {{"done", 0}, {"start", 0}, {"state", state}}}}));
    open(RmKitchen::kTableGate, RmKitchen::kTable);
  }
  engine::Json stored() {
    const engine::Json* rec = record(RmKitchen::kHerbsWin);
    return rec && rec->contains("state") ? (*rec)["state"] : engine::Json();
  }
};

TEST_F(Herbs, LayingTheHerbsOnTheTable) {
  start(Upto("use_collectedherbs"), {"inv_collectedherbs"});
  open(RmKitchen::kTableGate, RmKitchen::kTable);
  EXPECT_FALSE(takes_input(RmKitchen::Herb(2)));
  ASSERT_TRUE(drag("inv_collectedherbs", "obj_kitchentable_use_collectedherbs"));
  advance(1.5);
  EXPECT_TRUE(done("use_collectedherbs"));
  EXPECT_FALSE(has("inv_collectedherbs"));
  EXPECT_FALSE(locked());
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(takes_input(RmKitchen::Herb(n))) << n;
  EXPECT_EQ(alpha("spr_kitchen_kitchentable_herbs"), 1);
}

TEST_F(Herbs, TheOrderTwoThreeOneWins) {
  laid();
  EXPECT_EQ(hint_place(RmKitchen::kHerbsWin), RmKitchen::Herb(2));
  const std::vector<int> order = {2, 3, 1};
  for (std::size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE(order[i]);
    ASSERT_TRUE(drag_herb_to(order[i], Inside()));
    EXPECT_TRUE(locked());
    advance(1.2);
    EXPECT_EQ(stored().size(), i + 1);
    if (i + 1 < order.size()) {
      EXPECT_EQ(alpha(RmKitchen::Herb(order[i])), 0);
      EXPECT_FALSE(locked());
      EXPECT_EQ(hint_place(RmKitchen::kHerbsWin), RmKitchen::Herb(order[i + 1]));
    }
  }
  EXPECT_EQ(stored(), engine::Json::array({2, 3, 1}));
  EXPECT_TRUE(done(RmKitchen::kHerbsWin));
  EXPECT_FALSE(locked());
  EXPECT_TRUE(takes_input("obj_kitchentable_mortar"));
  EXPECT_EQ(prop("anm_kitchentable_mortar", "frame_func"), "func_mortar_use3");
  EXPECT_FALSE(exists("obj_kitchentable_collectedherbs"));
}

// A drop on a border of the rectangle or just outside it, or a herb out of order, flies back:
// the used list stays, the wrong-use reaction plays and the lock ends with the herb's return.
TEST_F(Herbs, DropsOutsideOrOutOfOrderFlyBack) {
  struct Case {
    const char* name;
    engine::Json state;
    int herb;
    double dx, dy;
  };
  const std::vector<Case> cases = {
      {"left border", engine::Json::array(), 2, -242, -150},
      {"right border", engine::Json::array(), 2, -30, -150},
      {"top border", engine::Json::array(), 2, -136, -196},
      {"bottom border", engine::Json::array(), 2, -136, -105},
      {"just left", engine::Json::array(), 2, -243, -150},
      {"just below", engine::Json::array(), 2, -136, -104},
      {"corner", engine::Json::array(), 2, -242, -196},
      {"first herb not 2", engine::Json::array(), 1, -136, -150},
      {"2 then 1", engine::Json::array({2}), 1, -136, -150},
      {"first herb not 2 but 3", engine::Json::array(), 3, -136, -150},
      {"2, 3 then 1 outside", engine::Json::array({2, 3}), 1, -20, -150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h = std::make_unique<harness::Harness>();
    laid(c.state);
    const long wrong = log_count("bbt_wrongapply");
    const engine::Point rest = centre(RmKitchen::Herb(c.herb));
    ASSERT_TRUE(drag_herb_to(c.herb, At(c.dx, c.dy)));
    advance(0.5);
    EXPECT_FALSE(locked());
    EXPECT_EQ(stored(), c.state);
    EXPECT_GT(log_count("bbt_wrongapply"), wrong);
    EXPECT_EQ(E().scene().parent_of(RmKitchen::Herb(c.herb)), RmKitchen::HerbHolder(c.herb));
    EXPECT_EQ(centre(RmKitchen::Herb(c.herb)).x, rest.x);
    EXPECT_EQ(centre(RmKitchen::Herb(c.herb)).y, rest.y);
    EXPECT_FALSE(done(RmKitchen::kHerbsWin));
  }
  // Just inside each border still lands.
  for (const auto& [dx, dy] : std::vector<std::pair<double, double>>{{-241, -150}, {-31, -150}, {-136, -195}, {-136, -106}}) {
    h = std::make_unique<harness::Harness>();
    laid();
    ASSERT_TRUE(drag_herb_to(2, At(dx, dy)));
    advance(1.2);
    EXPECT_EQ(stored(), engine::Json::array({2})) << dx << ", " << dy;
  }
}

// Leaving after one herb and coming back: the mortar at the end of its first grinding, herb 2
// gone from the table, the hint at herb 3; the same after a chapter load.
TEST_F(Herbs, OneHerbSurvivesLeavingAndLoading) {
  laid();
  ASSERT_TRUE(drag_herb_to(2, Inside()));
  advance(1.2);
  close_zoom();
  const auto check = [this] {
    open(RmKitchen::kTableGate, RmKitchen::kTable);
    EXPECT_FALSE(exists(RmKitchen::HerbHolder(2)));
    EXPECT_FALSE(exists("spr_kitchentable_mortar"));
    EXPECT_EQ(frame("anm_kitchentable_mortar"), 400);
    EXPECT_EQ(prop("anm_kitchentable_mortar", "frame_func"), "func_mortar_use1");
    EXPECT_EQ(hint_place(RmKitchen::kHerbsWin), RmKitchen::Herb(3));
    EXPECT_FALSE(locked());
  };
  check();
  close_zoom();
  reload();
  check();
}

// A stored list that is not a beginning of the order is the start state, with a log line.
TEST_F(Herbs, DamagedSavedListStartsAfresh) {
  for (const engine::Json& bad : {engine::Json::array({1}), engine::Json::array({2, 1}), engine::Json::array({2, 3, 1, 2}),
                                  engine::Json("2"), engine::Json::array({"2"}), engine::Json::object()}) {
    SCOPED_TRACE(bad.dump());
    h = std::make_unique<harness::Harness>();
    laid(bad);
    EXPECT_EQ(stored(), engine::Json::array());
    EXPECT_TRUE(exists(RmKitchen::HerbHolder(2)));
    EXPECT_EQ(hint_place(RmKitchen::kHerbsWin), RmKitchen::Herb(2));
  }
}

// Taking the cut herbs closes the zoom; the table's gate goes only once the hint piece is taken.
TEST_F(Herbs, TakingTheCutHerbsKeepsTheGateForTheHintPiece) {
  start(Upto("get_cutherbs", {{"get_hintpiece", kUndone}}));
  open(RmKitchen::kTableGate, RmKitchen::kTable);
  ASSERT_TRUE(click("obj_kitchentable_mortar"));
  advance(1.5);
  EXPECT_TRUE(has("inv_cutherbs"));
  EXPECT_EQ(zoom(), "");
  EXPECT_TRUE(takes_input(RmKitchen::kTableGate));
  open(RmKitchen::kTableGate, RmKitchen::kTable);
  ASSERT_TRUE(click("spr_kitchentable_hintpiece"));
  advance(1.5);
  close_zoom();
  EXPECT_FALSE(takes_input(RmKitchen::kTableGate));
  EXPECT_EQ(prop(RmKitchen::kTableGate, "visible"), false);
  EXPECT_EQ(prop(RmKitchen::kTableGate, "active"), false);
  reload();
  EXPECT_FALSE(takes_input(RmKitchen::kTableGate));
}

}  // namespace
}  // namespace kitchen_herbs_test
}  // namespace kitchentest
