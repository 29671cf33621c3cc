// The tooltip popup: its place beside the pointer near the edges and on wide screens, the 0.35 s
// delay, the self-hiding texts of places and items at the fixed point, and its animations.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/services/port.hpp"
#include "game/widgets/int_popup.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "harness/harness.hpp"

namespace popup_test {
namespace {

using engine::Json;
using engine::Point;
using game::IntPopup;

constexpr const char* kPopup = IntPopup::kObject;
constexpr const char* kTask = "str_global_task_1";  // an ordinary tooltip: 16 characters
constexpr double kShowEnd = IntPopup::kDelay + 0.2;

struct Popup : ::testing::Test {
  Popup() { boot(); }

  void boot(harness::HarnessOptions o = {}) {
    h = std::make_unique<harness::Harness>(o);
    // The menu registers the popup; register it where it did not.
    if (!E().modules().find(kPopup)) {
      EXPECT_TRUE(ui().WidgetAdd(game::widget::InterfaceWidget_Popup, 250));
    }
    // At font size 25 every character is 12.5 wide and a line 30 high: 16 characters make a
    // text of 200 x 30 and a popup of 230 x 45.
    scene().get(scene().find(IntPopup::kText))->data["font_size"] = 25;
    E().strings().set(kTask, "Find the old key");
    E().strings().set("pop_street", "The street");
    E().strings().set("inv_coin", "A coin");
    E().strings().set("str_other", "Other text here!");
  }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  IntPopup& popup() { return *E().modules().get<IntPopup>(kPopup); }
  game::Port& port() { return *E().modules().get<game::Port>("port"); }
  void pointer(Point p) { E().input().move(p); }
  double num(engine::Prop p) { return scene().num(scene().find(kPopup), p); }
  Point at() { return {num(engine::Prop::X), num(engine::Prop::Y)}; }
  bool visible() { return scene().get_prop(kPopup, "visible").get<bool>(); }
  std::string text() { return scene().get_prop(IntPopup::kText, "text").get<std::string>(); }

  std::unique_ptr<harness::Harness> h;
};

TEST(PopupPlace, StaysOnScreenAndClearOfThePointer) {
  struct Case {
    Point start;
    double app_w;
    Point end;
  };
  // A popup of 230 x 45.
  const Case cases[] = {
      {{100, 50}, 1024, {135, -2.5}},    // near the left edge: pushed in, above the pointer
      {{100, 40}, 1024, {267, 92.5}},    // near the top and the left: beside, below, clear of the cursor
      {{900, 20}, 1024, {765, 72.5}},    // near the top only: to the left of the pointer, below it
      {{1000, 400}, 1024, {889, 347.5}}, // near the right edge
      {{500, 400}, 1024, {500, 347.5}},  // in the middle: straight above
      {{-150, 400}, 1366, {-36, 347.5}}, // wide screen: the limits move out by 171 on each side
      {{1180, 400}, 1366, {1060, 347.5}},
      {{1000, 400}, 1366, {1000, 347.5}},
      {{-150, 40}, 1366, {17, 92.5}},
  };
  for (const Case& c : cases) {
    const Point end = IntPopup::Place(c.start, 230, 45, c.app_w);
    EXPECT_DOUBLE_EQ(end.x, c.end.x) << c.start.x << "," << c.start.y << " on " << c.app_w;
    EXPECT_DOUBLE_EQ(end.y, c.end.y) << c.start.x << "," << c.start.y << " on " << c.app_w;
  }
}

TEST_F(Popup, FliesFromThePointerToItsPlaceSizedToItsText) {
  pointer({100, 50});
  ui().tutorial().PopupShow(kTask);
  h->advance(IntPopup::kDelay);
  ASSERT_TRUE(visible());
  EXPECT_EQ(text(), kTask);
  EXPECT_EQ(at(), (Point{100, 50})) << "the flight starts at the pointer";
  EXPECT_DOUBLE_EQ(num(engine::Prop::ScaleX), 0);
  h->advance(0.1);
  EXPECT_GT(num(engine::Prop::Alpha), 0);
  EXPECT_LT(num(engine::Prop::Alpha), 1);
  h->advance(0.1);
  EXPECT_EQ(at(), (Point{135, -2.5}));
  EXPECT_DOUBLE_EQ(num(engine::Prop::Alpha), 1);
  EXPECT_DOUBLE_EQ(num(engine::Prop::ScaleY), 1);
  // The frame is laid out for 230 x 45 and drawn at its least height, 50.
  EXPECT_EQ(scene().get_prop("grd_int_popup", "input_rect"), (Json{{"x", -115}, {"y", -25}, {"w", 230}, {"h", 50}}));
  EXPECT_FALSE(popup().hidden());
}

// The popup is sized to the text its parameters fill in: "Find {0} by {1}" with "the old key"
// (an id) and "noon" reads "Find the old key by noon", 24 characters of 12.5: a text of 300 x 30.
TEST_F(Popup, ItIsSizedToItsTextWithTheParametersFilledIn) {
  E().strings().set("str_find_by", "Find {0} by {1}");
  E().strings().set("str_the_key", "the old key");
  pointer({500, 400});
  ui().tutorial().PopupShow("str_find_by", {"str_the_key", "noon"});
  h->advance(kShowEnd);
  ASSERT_TRUE(visible());
  EXPECT_EQ(ui().TextDrawnSize(IntPopup::kText), (Point{300, 30}));
  EXPECT_EQ(scene().get_prop("grd_int_popup", "input_rect"), (Json{{"x", -165}, {"y", -25}, {"w", 330}, {"h", 50}}));
  const std::string look = h->run("look").output;
  EXPECT_NE(look.find("text txt_int_popup: \"Find the old key by noon\"\n"), std::string::npos) << look;
}

TEST_F(Popup, OnAWideScreenItKeepsToTheWiderField) {
  harness::HarnessOptions o;
  o.screen_w = 1366;
  boot(o);
  ASSERT_DOUBLE_EQ(E().display().app_size().x, 1366);
  pointer({1180, 400});
  ui().tutorial().PopupShow(kTask);
  h->advance(kShowEnd);
  EXPECT_EQ(at(), (Point{1060, 347.5}));
}

TEST_F(Popup, ShowsOnlyAfterItsDelayAndOnlyTheLastText) {
  ui().tutorial().PopupShow(kTask);
  h->advance(0.2);
  ui().tutorial().PopupShow("str_other");
  h->advance(0.3);
  EXPECT_FALSE(visible()) << "each show restarts the delay";
  EXPECT_TRUE(popup().hidden());
  h->advance(0.05);
  EXPECT_TRUE(visible());
  EXPECT_EQ(text(), "str_other");
}

TEST_F(Popup, AHideDuringTheDelayMeansNothingIsShown) {
  ui().tutorial().PopupShow(kTask);
  h->advance(0.3);
  ui().tutorial().PopupHide();
  EXPECT_FALSE(popup().waiting());
  h->advance(1.0);
  EXPECT_FALSE(visible());
  EXPECT_TRUE(popup().hidden());
  const std::size_t anims = E().anim().count();
  ui().tutorial().PopupHide();  // hidden and not waiting: nothing to do
  EXPECT_EQ(E().anim().count(), anims);
}

TEST_F(Popup, PlacesAndItemsShowAtTheFixedPointAndHideThemselvesAfterTwoSeconds) {
  for (const char* id : {"pop_street", "inv_coin"}) {
    SCOPED_TRACE(id);
    boot();
    pointer({100, 100});
    ui().tutorial().PopupShow(id);
    h->advance(IntPopup::kDelay);
    EXPECT_EQ(at(), IntPopup::kFixedPoint);
    EXPECT_TRUE(port().active_popup);
    h->advance(0.2);
    EXPECT_DOUBLE_EQ(at().x, 512);
    EXPECT_DOUBLE_EQ(at().y, 645 - 22.5 - 30);
    h->advance(1.7);  // 1.9 s after it showed
    EXPECT_TRUE(visible());
    EXPECT_FALSE(popup().hidden());
    h->advance(0.1);  // 2 s: it starts to hide
    EXPECT_TRUE(popup().hidden());
    EXPECT_FALSE(port().active_popup);
    h->advance(0.2);
    EXPECT_FALSE(visible());
  }
  // An ordinary tooltip stays until it is hidden.
  ui().tutorial().PopupShow(kTask);
  h->advance(3);
  EXPECT_TRUE(visible());
  EXPECT_FALSE(port().active_popup);
}

TEST_F(Popup, AHideShrinksItWhereItStandsEvenDuringTheShow) {
  pointer({500, 400});
  ui().tutorial().PopupShow(kTask);
  h->advance(kShowEnd);
  ui().tutorial().PopupHide();
  h->advance(0.1);
  EXPECT_EQ(at(), (Point{500, 347.5}));
  EXPECT_GT(num(engine::Prop::ScaleX), 0);
  EXPECT_LT(num(engine::Prop::ScaleX), 1);
  h->advance(0.1);
  EXPECT_FALSE(visible());
  EXPECT_FALSE(scene().get_prop(kPopup, "active").get<bool>());

  // Hidden in the middle of its show, it fades from full alpha and full scale.
  ui().tutorial().PopupShow(kTask);
  h->advance(IntPopup::kDelay + 0.05);
  ASSERT_LT(num(engine::Prop::Alpha), 0.5);
  ui().tutorial().PopupHide();
  EXPECT_DOUBLE_EQ(num(engine::Prop::Alpha), 1);
  EXPECT_DOUBLE_EQ(num(engine::Prop::ScaleX), 1);
  h->advance(0.2);
  EXPECT_FALSE(visible());
}

TEST_F(Popup, AShowWhileShownStartsAgainFromThePointer) {
  pointer({500, 400});
  ui().tutorial().PopupShow(kTask);
  h->advance(kShowEnd);
  pointer({600, 500});
  ui().tutorial().PopupShow("str_other");
  h->advance(0.3);
  EXPECT_EQ(text(), kTask) << "the old text stays while the new one waits";
  h->advance(0.05);
  EXPECT_EQ(text(), "str_other");
  EXPECT_EQ(at(), (Point{600, 500}));
  EXPECT_DOUBLE_EQ(num(engine::Prop::ScaleX), 0);
  h->advance(0.2);
  EXPECT_EQ(at(), (Point{600, 447.5}));
}

TEST_F(Popup, TextParametersReachTheTextAndTextCallsTheFacades) {
  ui().tutorial().PopupShow(kTask, {"3", "7"});
  h->advance(IntPopup::kDelay);
  EXPECT_EQ(scene().get_prop(IntPopup::kText, "text_params"),
            (Json{{"param0", "3"}, {"param1", "7"}, {"param2", ""}, {"param3", ""}, {"param4", ""}}));
  E().run_text_call(R"(interface.PopupHide())");
  EXPECT_TRUE(popup().hidden());
  E().run_text_call(R"(interface.PopupShow("str_other"))");
  EXPECT_TRUE(popup().waiting());
}

}  // namespace
}  // namespace popup_test
