// The task header: its slides, the tab in front with the z messages it sends, the inventory
// bar's input around it, and stale ends of an interrupted hide.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/bus.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/int_taskheader.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "harness/harness.hpp"

namespace taskheader_test {
namespace {

using game::IntTaskHeader;
using game::IntTaskHeaderImpl;
using State = IntTaskHeader::State;
using Sent = std::vector<std::string>;

struct Header : ::testing::Test {
  Header() {
    h = std::make_unique<harness::Harness>();
    using namespace game::widget;
    // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(ui().WidgetAdd(InterfaceWidget_TaskHeader, 1));
    // The 3 is the bar's resting z, which the tab test expects back when the tasks tab is in
    // front; with the inventory tab in front it is 4.
    EXPECT_TRUE(ui().WidgetAdd(InterfaceWidget_Inventory, 3));
    for (const char* m : {Command_TaskPanel_IncreaseZ, Command_TaskPanel_DecreaseZ, Command_Inventory_IncreaseZ,
                          Command_Inventory_DecreaseZ}) {
      // The handler outlives this loop, so it keeps its own copy of the name. Subscribing after
      // the widgets were added keeps messages sent during their set-up out of the record.
      const std::string id = m;
      E().bus().subscribe(id, [this, id](const engine::Json&) {
        sent.push_back(id);
        return engine::Json();
      });
    }
  }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  IntTaskHeader& header() { return *E().modules().get<IntTaskHeader>(IntTaskHeader::kObject); }
  IntTaskHeaderImpl& look() { return *E().modules().get<IntTaskHeaderImpl>(IntTaskHeaderImpl::kObject); }
  bool flag(const std::string& obj, const char* p) { return scene().get_prop(obj, p).get<bool>(); }
  double num(const std::string& obj, const char* p) { return scene().get_prop(obj, p).get<double>(); }
  bool bar_input() { return flag(game::IntInventory::kObject, "input"); }
  // 1.25 s covers the wait below the field and the rise, so the header is at its height and takes
  // input afterwards.
  void shown() {
    header().Show();
    h->advance(1.25);
  }

  std::unique_ptr<harness::Harness> h;
  Sent sent;
};

TEST_F(Header, ShowWaitsBelowTheFieldThenRises) {
  header().Show();
  EXPECT_EQ(header().state(), State::Show);
  EXPECT_TRUE(flag(IntTaskHeader::kObject, "visible"));
  // The header is visible from the call on but takes no presses until it has arrived, and the
  // bar's input is switched off at the same moment.
  EXPECT_FALSE(flag(IntTaskHeader::kObject, "input"));
  EXPECT_FALSE(bar_input());
  h->advance(0.5);
  EXPECT_DOUBLE_EQ(num(IntTaskHeaderImpl::kObject, "y"), 830) << "it waits while the bar slides out";
  h->advance(0.75);
  EXPECT_DOUBLE_EQ(num(IntTaskHeaderImpl::kObject, "y"), 639);
  EXPECT_TRUE(flag(IntTaskHeader::kObject, "input"));
  EXPECT_EQ(look().active(), "taskpanel");
  EXPECT_DOUBLE_EQ(num("spr_int_taskheader_taskpanel_focus", "alpha"), 1);
  EXPECT_TRUE(sent.empty()) << "the tasks tab was in front already";

  header().Show();  // shown: nothing
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(header().steps().size(), 0u);
}

TEST_F(Header, TabsSwitchThePanelInFront) {
  struct Click {
    const char* tab;
    Sent sent;
    bool bar_input;
    double bar_z;
  };
  using namespace game::widget;
  // Each row starts from the tab the row before it left in front. Messages are sent when the front
  // tab changes, once for each of the two panels, and pressing the active tab sends none.
  const Click clicks[] = {
      {"inventory", {Command_TaskPanel_DecreaseZ, Command_Inventory_IncreaseZ}, true, 4},
      {"inventory", {}, true, 4},  // the active tab again: no message, the input on again
      {"taskpanel", {Command_TaskPanel_IncreaseZ, Command_Inventory_DecreaseZ}, false, 3},
      {"taskpanel", {}, false, 3},
  };
  shown();
  for (const Click& c : clicks) {
    sent.clear();
    // Without this the second row would prove nothing: the bar's input would still be on from the
    // first press.
    if (std::string(c.tab) == "inventory") ui().WidgetSetInput(InterfaceWidget_Inventory, false);
    header().MouseDown(c.tab);
    EXPECT_EQ(sent, c.sent) << c.tab;
    EXPECT_EQ(bar_input(), c.bar_input) << c.tab;
    EXPECT_DOUBLE_EQ(num(game::IntInventory::kObject, "z"), c.bar_z) << c.tab;
    EXPECT_EQ(look().active(), c.tab);
    h->advance(0.35);
    const std::string other = std::string(c.tab) == "inventory" ? "taskpanel" : "inventory";
    EXPECT_DOUBLE_EQ(num("spr_int_taskheader_" + std::string(c.tab) + "_focus", "alpha"), 1) << c.tab;
    EXPECT_DOUBLE_EQ(num("spr_int_taskheader_" + other + "_focus", "alpha"), 0) << c.tab;
  }
}

TEST_F(Header, HideBringsTheTasksTabBackAndGivesTheBarItsInput) {
  using namespace game::widget;
  shown();
  header().MouseDown("inventory");
  sent.clear();
  header().Hide();
  // The tab goes back during the call to Hide, not at the end of the slide, so the z order is
  // right before anything moves.
  EXPECT_EQ(sent, (Sent{Command_TaskPanel_IncreaseZ, Command_Inventory_DecreaseZ}));
  EXPECT_FALSE(bar_input());
  EXPECT_FALSE(flag(IntTaskHeader::kObject, "input"));
  header().MouseDown("inventory");  // while hiding: nothing
  EXPECT_FALSE(bar_input());
  h->advance(0.65);
  EXPECT_DOUBLE_EQ(num(IntTaskHeaderImpl::kObject, "y"), 830);
  // The end comes in two parts: by 0.65 s the header is down, and the bar gets its input about 0.6
  // s later.
  EXPECT_FALSE(bar_input()) << "held while the bar rises again";
  h->advance(0.6);
  EXPECT_EQ(header().state(), State::Hide);
  EXPECT_TRUE(bar_input());
  EXPECT_FALSE(flag(IntTaskHeader::kObject, "visible"));
  EXPECT_FALSE(flag(IntTaskHeader::kObject, "active"));

  // From hidden the hide runs again and still ends with the bar's input on.
  header().Hide();
  EXPECT_FALSE(bar_input());
  h->advance(1.25);
  EXPECT_TRUE(bar_input());
}

TEST_F(Header, AShowDuringTheHideMakesItsEndStale) {
  shown();
  header().Hide();
  h->advance(0.3);
  header().Show();
  h->advance(0.2);
  EXPECT_DOUBLE_EQ(num(IntTaskHeaderImpl::kObject, "y"), 830) << "the rise starts from the bottom";
  // The hide began 0.5 s ago and would have ended after about 1.25 s, so this advance passes its
  // end as well as the end of the show. A stale end would hide the header and give the bar its
  // input.
  h->advance(1.1);
  EXPECT_EQ(header().state(), State::Show);
  EXPECT_TRUE(flag(IntTaskHeader::kObject, "visible"));
  EXPECT_TRUE(flag(IntTaskHeader::kObject, "input"));
  EXPECT_FALSE(bar_input());
}

}  // namespace
}  // namespace taskheader_test
