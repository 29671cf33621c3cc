// What every widget shares through `interface`: loading and placing looks, nine-slice frames and
// frame sizes from texts, the widget layer's input with the pause overlay kept usable, the
// iPhone X fit, the open-overlay list and the small name and mode utilities.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/layout.hpp"
#include "engine/services.hpp"
#include "engine/text_metrics.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/widgets/widget_look.hpp"
#include "game/core/saved_state.hpp"
#include "harness/harness.hpp"

namespace looks_test {
namespace {

using game::Interface;
using namespace game::widget;

// A look with settable constants; counts its own wide-screen work.
class TestLook : public game::WidgetLook {
 public:
  // The counter is optional and shared with the test, so the test can still read it once the
  // module owns the look. Without a counter WideScreenUpdate is not exposed, and the look has no
  // placement work of its own.
  TestLook(game::Runtime& rt, std::string name, int direction, double position, std::shared_ptr<int> own_updates)
      : WidgetLook(std::move(name), rt), own_(std::move(own_updates)) {
    // The parameters hide the inherited members of the same name, so without `this->` each
    // parameter would be assigned to itself and the look would keep its defaults.
    this->direction = direction;
    this->position = position;
    if (own_) {
      expose("WideScreenUpdate", [this](const engine::Args&) {
        ++*own_;
        return engine::Json();
      });
    }
  }
  // Creates the look's object when it is missing and puts it at x 40. The positions given in the
  // tests are 0, 900 and 956, so a look found at 40 was not moved by the placement.
  void Init() override {
    auto& scene = eng().scene();
    if (!scene.exists(name())) scene.create(name(), engine::Kind::Plain, "");
    scene.set_prop(name(), "x", 40);
  }

 private:
  std::shared_ptr<int> own_;
};

// The harness is built from the options in the constructor, so a derived fixture chooses its
// screen or device by passing other options; changing them in a test body would come too late.
struct Looks : ::testing::Test {
  explicit Looks(harness::HarnessOptions o = {}) : h(std::move(o)) {}
  engine::Engine& E() { return h.engine(); }
  engine::Scene& scene() { return E().scene(); }
  Interface& ui() { return *E().modules().get<Interface>("interface"); }
  game::Runtime& rt() { return E().modules().get<game::Common>("common")->runtime(); }
  // Looks the object up by name on every call, so a test may remove and create objects between two
  // readings.
  double num(const std::string& o, engine::Prop p) { return scene().num(scene().find(o), p); }
  // A look module at "assets/interface/<file>" registering as int_<name>_impl.
  void look(const std::string& file, const std::string& name, int direction, double position,
            std::shared_ptr<int> own = nullptr) {
    // The factory runs later, during a load, when this method has already returned. It therefore
    // holds a pointer to the runtime and copies of the other values, not references to the
    // parameters.
    game::Runtime* r = &rt();
    E().modules().add_factory("assets/interface/" + file, [r, name, direction, position, own] {
      return std::make_unique<TestLook>(*r, "int_" + name + "_impl", direction, position, own);
    });
    // The root under which the loaded look is attached. It is created only when absent, because
    // some roots may already be registered by the running level.
    if (!scene().exists("int_" + name)) scene().create("int_" + name, engine::Kind::Plain, Interface::kOriginHub);
  }
  harness::Harness h;
};

// A screen of 1366 is 342 wider than 1024, which leaves 171 extra on either side. The expected
// positions in the test below come from that number.
struct WideLooks : Looks {
  static harness::HarnessOptions Wide() {
    harness::HarnessOptions o;
    o.screen_w = 1366;
    return o;
  }
  WideLooks() : Looks(Wide()) {}
};

TEST_F(WideLooks, LooksStandAtTheirEdgeOnAWideScreenAndRunTheirOwnPlacement) {
  // Stops here if the display did not take the width, since each edge position below depends on
  // it.
  ASSERT_EQ(E().display().app_size().x, 1366);
  auto own = std::make_shared<int>(0);
  look("int_right_impl", "right", 1, 956);
  look("int_left_impl", "left", -1, 0);
  // Direction 0 with a position of 900: the position must be ignored, so the look keeps the 40
  // from its Init.
  look("int_still_impl", "still", 0, 900, own);
  for (const char* n : {"right", "left", "still"}) ASSERT_NE(ui().LoadImplementation(n), nullptr) << n;
  // The direction chooses the side that takes the extra half width: 956 + 171 = 1127 for direction
  // 1, and 0 - 171 = -171 for direction -1.
  EXPECT_EQ(num("int_right_impl", engine::Prop::X), 1127);
  EXPECT_EQ(num("int_left_impl", engine::Prop::X), -171);
  EXPECT_EQ(num("int_still_impl", engine::Prop::X), 40) << "a look without a direction keeps its x";
  EXPECT_EQ(*own, 1) << "its own placement still runs";
  // Attached under the behaviour's root.
  EXPECT_EQ(scene().parent_of("int_right_impl"), "int_right");
}

TEST_F(Looks, OnA1024ScreenLooksStayAtTheirPositionAndALookMayComeFromAnotherFile) {
  // The file name and the look's name differ on purpose. The second argument of LoadImplementation
  // picks the file, while the module in it must still be called int_bar_impl.
  look("int_taskheader_style_impl", "bar", 1, 956);
  ASSERT_NE(ui().LoadImplementation("bar", "int_taskheader_style_impl"), nullptr);
  // At 1024 there is no extra width to add, so direction 1 leaves the position of 956 as it is.
  EXPECT_EQ(num("int_bar_impl", engine::Prop::X), 956);
  EXPECT_EQ(scene().parent_of("int_bar_impl"), "int_bar");

  // A file that holds no look of that name is refused, as is a missing one.
  look("int_other_impl", "other", 0, 0);
  // The file loads, but its module is named int_other_impl while int_bar_impl is expected. The
  // caller gets null and the log names both.
  EXPECT_EQ(ui().LoadImplementation("bar", "int_other_impl"), nullptr);
  EXPECT_TRUE(h.log_has("is 'int_other_impl', not 'int_bar_impl'"));
  EXPECT_EQ(ui().LoadImplementation("absent"), nullptr);
  EXPECT_TRUE(h.log_has("the look 'assets/interface/int_absent_impl' of int_absent cannot be loaded"));
}

// The request holds the wanted width and height, the corner width and height, and the smallest
// middle width and height. A frame is never smaller than two corners plus the middle: 2 * 59 + 4 =
// 122 wide and 2 * 30 + 2 = 62 high.
TEST_F(Looks, FrameGridRaisesSmallSizesAndPlacesPointsAndAnchors) {
  E().layouts().load_value({{"objects",
                             {{{"name", "int_box"},
                               {"children",
                                {{{"name", "grd_int_box"}},
                                 {{"name", "pnt_int_box_lft"}},
                                 {{"name", "pnt_int_box_rgt"}},
                                 {{"name", "pnt_int_box_rgt_top"}},
                                 {{"name", "pnt_int_box_bot"}}}}}}}},
                           Interface::kOriginHub, "test frame");
  // Width 100 is below the minimum and is raised to 122. Width 123 is above it and stays, which
  // gives an odd size whose half is not whole.
  const struct {
    double grid_w;
    double w, side;  // width used, side anchor
  } cases[] = {{100, 122, 61}, {123, 123, 61.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grid_w);
    const engine::Point size = ui().FrameGridSet("int_box", {c.grid_w, 10, 59, 30, 4, 2});
    EXPECT_EQ(size, (engine::Point{c.w, 62}));
    const engine::Object* g = scene().get(scene().find("grd_int_box"));
    // The table is one flat list of 16 points, row by row, so index 5 is the second column of the
    // second row. The diagonal entries 0, 5, 10 and 15 cover each column and each row once.
    const engine::Json& p = g->data["grid_points"];
    ASSERT_EQ(p.size(), 16u);
    // Columns -61, -2, 2, 61 for both widths (whole half sizes); rows from the raised height 62.
    EXPECT_EQ(p[0], engine::Json::array({-61, -31}));
    // The inner lines lie one corner inside the outer ones: -61 + 59 = -2 and -31 + 30 = -1.
    EXPECT_EQ(p[5], engine::Json::array({-2, -1}));
    EXPECT_EQ(p[10], engine::Json::array({2, 1}));
    EXPECT_EQ(p[15], engine::Json::array({61, 31}));
    // The input area and the side anchors use the exact half, 61.5 for width 123, while the grid
    // columns drop the fraction and stay at 61.
    EXPECT_EQ(g->input_rect->x, -c.w / 2);
    EXPECT_EQ(g->input_rect->w, c.w);
    EXPECT_EQ(num("pnt_int_box_lft", engine::Prop::X), -c.side);
    EXPECT_EQ(num("pnt_int_box_rgt", engine::Prop::X), c.side);
    EXPECT_EQ(num("pnt_int_box_rgt_top", engine::Prop::Y), -31);
    EXPECT_EQ(num("pnt_int_box_bot", engine::Prop::Y), 31);
  }
  // Anchors the layout lacks are passed over without a warning.
  EXPECT_EQ(E().log().missing_object_warnings(), 0);
}

// Sets one grid twice and another once, then compares them. The points left by the first set, or
// by odd data already in the grid, must not show in the result.
TEST_F(Looks, FrameGridSetAgainHoldsWhatAFreshFrameGets) {
  // `table` has the right shape but other numbers. `short_rows` has 16 entries with one number
  // each, so writing a second coordinate in place would not fit its rows.
  engine::Json table = engine::Json::array(), short_rows = engine::Json::array();
  for (int i = 0; i < 16; ++i) {
    table.push_back(engine::Json::array({i, -i}));
    short_rows.push_back(engine::Json::array({i}));
  }
  // The grid's data before the first set: none, a 4x4 table of other points, tables of other shapes.
  const struct {
    const char* name;
    engine::Json data;
  } layouts[] = {
      {"none", engine::Json()},
      {"table", {{"grid_points", table}, {"kept", 1}}},
      {"short rows", {{"grid_points", short_rows}}},
      {"too few", {{"grid_points", engine::Json::array({engine::Json::array({1, 2})})}}},
      {"not an array", {{"grid_points", 5}}},
  };
  // The two sizes differ in the frame, corner and middle values, so a coordinate kept from the
  // first would be seen. The second is above its minimum on both axes: 2 * 20 + 4 = 44 against 90,
  // and 2 * 60 + 8 = 128 against 500.
  const game::InterfaceCalls::FrameRequest sizes[] = {{300, 200, 40, 30, 10, 10}, {90, 500, 20, 60, 4, 8}};
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.name);
    // Both grids are made anew for each layout, so no round starts with the points of the round
    // before.
    for (const char* grid : {"grd_int_fresh", "grd_int_again"}) {
      if (scene().exists(grid)) scene().remove(grid);
      scene().create(grid, engine::Kind::Plain, Interface::kOriginHub);
    }
    scene().get(scene().find("grd_int_again"))->data = l.data;

    // A frame set twice ends as a frame set once with the second size.
    ui().FrameGridSet("int_again", sizes[0]);
    ui().FrameGridSet("int_again", sizes[1]);
    ui().FrameGridSet("int_fresh", sizes[1]);
    const engine::Json& fresh = scene().get(scene().find("grd_int_fresh"))->data["grid_points"];
    const engine::Json& again = scene().get(scene().find("grd_int_again"))->data["grid_points"];
    ASSERT_EQ(fresh.size(), 16u);
    // Comparing the dumped text also tells 45 from 45.0, which a comparison by value may treat as
    // equal.
    EXPECT_EQ(again.dump(), fresh.dump());  // the same numbers of the same kind
    EXPECT_EQ(fresh[0], engine::Json::array({-45, -250}));
    // Index 6 is the third column of the second row: x = 45 - 20 = 25 and y = -250 + 60 = -190.
    EXPECT_EQ(fresh[6], engine::Json::array({25, -190}));
    EXPECT_EQ(fresh[15], engine::Json::array({45, 250}));
    // Setting a frame replaces the points but leaves other keys of the grid's data alone.
    if (l.data.contains("kept")) {
      EXPECT_EQ(scene().get(scene().find("grd_int_again"))->data["kept"], 1);
    }
  }
}

// An axis lists a fixed size, a border, a minimum and a maximum, in that order. A fixed size
// replaces the text's size; otherwise the border is added and the limits are applied to the sum.
TEST_F(Looks, FrameSizeFromATextFollowsTheLooksGridConstants) {
  struct GridLook : game::WidgetLook {
    GridLook(game::Runtime& rt, GridAxis w, GridAxis h) : WidgetLook("int_grid_impl", rt) {
      grid_w = w;
      grid_h = h;
    }
  };
  const struct {
    const char* what;
    game::WidgetLook::GridAxis w, h;
    // Traced by hand: 40 + 10 = 50 is raised to the minimum 100, 200 + 10 = 210 stays, and 320 +
    // 20 = 340 is cut to the maximum 300.
    engine::Point text, frame;
  } cases[] = {
      // The tutorial box's constants: fixed width 500, border 10 and minimum 100 in height.
      {"fixed width, minimum height", {500, {}, {}, {}}, {{}, 10, 100, {}}, {320, 40}, {500, 100}},
      {"fixed width, bordered height", {500, {}, {}, {}}, {{}, 10, 100, {}}, {320, 200}, {500, 210}},
      {"maximum cuts", {{}, 20, {}, 300}, {{}, {}, {}, {}}, {320, 40}, {300, 40}},
      {"limits at 0 are absent", {0, 0, 0, 0}, {{}, {}, -5, 0}, {320, 40}, {320, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game::Runtime* r = &rt();
    // The same path is registered and loaded again in each round, so the query below sees the
    // constants of the current case. Capturing `c` by reference works because the load happens
    // within that round.
    E().modules().add_factory("test/grid", [r, &c] { return std::make_unique<GridLook>(*r, c.w, c.h); });
    E().modules().load("test/grid");
    EXPECT_EQ(ui().GetParamsForGrid("int_grid_impl", c.text.x, c.text.y), c.frame);
  }
  // Without a look of that name there are no constants, and the text's own size comes back.
  EXPECT_EQ(ui().GetParamsForGrid("int_nothing_impl", 320, 40), (engine::Point{320, 40}));
}

TEST(TextMetrics, TextsWrapAtWordsAndCountCharactersNotBytes) {
  // Size 20 with no wrap width. A character counts as 10 wide and a line as 24 high, so four
  // characters measure 40 by 24.
  const engine::TextMetric m{20, 0};
  EXPECT_EQ(engine::measure_text("", m), (engine::Point{0, 0}));
  EXPECT_EQ(engine::measure_text("abcd", m), (engine::Point{40, 24}));
  // Five bytes but three characters, since each accented letter takes two bytes in UTF-8: 3 * 10 =
  // 30, not 50.
  EXPECT_EQ(engine::measure_text("\xc3\xa9t\xc3\xa9", m), (engine::Point{30, 24}));
  EXPECT_EQ(engine::measure_text("ab\nabcdef", m), (engine::Point{60, 48}));
  // Wrapped at 50 (five characters): "aaa bb" breaks, a long word stands alone.
  EXPECT_EQ(engine::measure_text("aaa bb", {20, 50}), (engine::Point{30, 48}));
  EXPECT_EQ(engine::measure_text("aaaaaaaa b", {20, 50}), (engine::Point{80, 48}));
}

TEST_F(Looks, InterfaceInputOffKeepsThePauseOverlayAndTheTopLayerUsable) {
  ASSERT_TRUE(scene().exists("int_pause"));  // the menu registers it
  // The two scales differ, so a mix-up of the axes would show. Outside the hub the overlay no
  // longer inherits this scale and has to carry it itself to keep its size on the screen.
  scene().set_many({{Interface::kOriginHub, {{"scale_x", 0.75}, {"scale_y", 0.5}}}});
  ui().InterfaceSetInput(false);
  EXPECT_FALSE(scene().get_prop(Interface::kOriginHub, "input").get<bool>());
  EXPECT_EQ(scene().parent_of("int_pause"), engine::Scene::kInterfaceLayer);
  EXPECT_EQ(num("int_pause", engine::Prop::ScaleX), 0.75);
  EXPECT_EQ(num("int_pause", engine::Prop::ScaleY), 0.5);
  // The top layer (the input lock lives there) is not part of the widget layer.
  EXPECT_TRUE(scene().takes_input(scene().find(Interface::kTopHub)));

  ui().InterfaceSetInput(true);
  // Back under the hub the overlay inherits the hub's scale again, so its own must return to 1;
  // otherwise the scale would apply twice.
  EXPECT_EQ(scene().parent_of("int_pause"), Interface::kOriginHub);
  EXPECT_EQ(num("int_pause", engine::Prop::ScaleX), 1);
  EXPECT_EQ(num("int_pause", engine::Prop::ScaleY), 1);
}

TEST_F(Looks, TheOverlayListClosesItsTopAndEachWidgetTakesOutOnlyItsOwnEntry) {
  // Records which operation was called and does nothing else. In particular it does not take
  // itself off the overlay list, which lets the test see what HideInt leaves behind.
  struct Overlay : game::GameModule {
    Overlay(game::Runtime& rt, std::string n, std::vector<std::string>* calls) : GameModule(std::move(n), rt) {
      for (const char* op : {"SkipClick", "Hide"})
        expose(op, [this, op, calls](const engine::Args&) {
          calls->push_back(name() + "." + op);
          return engine::Json();
        });
    }
  };
  std::vector<std::string> calls;
  game::Runtime* r = &rt();
  for (const char* n : {"int_dialog_ho", "int_map"}) {
    E().modules().add_factory(std::string("test/") + n, [r, n, &calls] { return std::make_unique<Overlay>(*r, n, &calls); });
    E().modules().load(std::string("test/") + n);
  }
  EXPECT_EQ(ui().GetIntShown(), "");
  EXPECT_EQ(ui().HideInt(), "");
  ui().AddIntToList("int_dialog_ho");
  ui().AddIntToList("int_map");
  // An empty name is ignored, so the list still holds two entries.
  ui().AddIntToList("");
  EXPECT_EQ(ui().overlays(), (std::vector<std::string>{"int_dialog_ho", "int_map"}));
  // HideInt asks the top widget to close and returns its name, but does not remove the entry. That
  // is the widget's own task, through RemoveIntFromList.
  EXPECT_EQ(ui().HideInt(), "int_map");
  EXPECT_EQ(ui().GetIntShown(), "int_map") << "the entry goes with the widget's own hide";
  // The win dialog closing under the map takes out its own entry, not the map's.
  EXPECT_TRUE(ui().RemoveIntFromList("int_dialog_ho"));
  // The second removal finds no entry and reports false.
  EXPECT_FALSE(ui().RemoveIntFromList("int_dialog_ho"));
  EXPECT_EQ(ui().overlays(), std::vector<std::string>{"int_map"});
  ui().AddIntToList("int_dialog_ho");
  EXPECT_EQ(ui().HideInt(), "int_dialog_ho");
  // The map is closed through Hide and the dialog through SkipClick, so the operation depends on
  // the widget. One entry per HideInt also shows that the call on the empty list reached nobody.
  EXPECT_EQ(calls, (std::vector<std::string>{"int_map.Hide", "int_dialog_ho.SkipClick"}));
}

TEST_F(Looks, NamesModesAndDistances) {
  EXPECT_EQ(Interface::GetObjectName("int_dialog_ho"), "dialog_ho");
  EXPECT_EQ(Interface::GetObjectName("rm_street"), "street");
  EXPECT_EQ(Interface::GetObjectName("nothing"), std::nullopt);
  for (const auto& [mode, desc] : {std::pair{0, "casual"}, {1, "adv"}, {2, "adv"}, {3, "adv"}}) {
    h.vy_global()["gamemode"] = mode;
    EXPECT_EQ(ui().GetGameModeDesc(), desc) << mode;
  }
  scene().create("a", engine::Kind::Plain, engine::Scene::kLevelLayer);
  scene().create("b", engine::Kind::Plain, "a");
  // `b` is a child of `a`, so its global position is (13, 14) and the distance is that of (3, 4),
  // which is 5. Using the local numbers of both would give about 9.2.
  scene().set_many({{"a", {{"x", 10}, {"y", 10}}}, {"b", {{"x", 3}, {"y", 4}}}});
  EXPECT_EQ(ui().GetGlobalVector("a", "b"), 5);
}

struct IphoneX : Looks {
  static harness::HarnessOptions Ios() {
    harness::HarnessOptions o;
    o.platform = "ios";
    // The device is set before the engine boots, so widgets registered during the start already
    // see it.
    o.before_boot = [](engine::Engine& e) { e.phone().set_device("iPhone X"); };
    return o;
  }
  IphoneX() : Looks(Ios()) {}
};

TEST_F(IphoneX, ButtonsAreSqueezedAndBarsClippedButOverlaysStayAsTheyAre) {
  ui().RegisterChapterWidgets();
  // A null clip stands for a widget that must have no clip_rect at all, not for an empty
  // rectangle.
  const struct {
    const char* widget;
    double scale_y;
    engine::Json clip;
  } cases[] = {
      {"int_button_hint", 0.96, nullptr},
      {"int_button_skip", 0.96, nullptr},
      {"int_button_menu", 0.96, {{"x", 0}, {"y", 0}, {"w", 1024}, {"h", 768}}},
      {"int_inventory", 0.96, {{"x", 0}, {"y", 0}, {"w", 1024}, {"h", 768}}},
      {"int_bonus", 0.96, {{"x", -220}, {"y", -200}, {"w", 135}, {"h", 768}}},
      {"int_achiev", 0.96, {{"x", 0}, {"y", -200}, {"w", 1024}, {"h", 768}}},
      {"int_pause", 1, nullptr},
      {"int_window", 1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.widget);
    ASSERT_TRUE(scene().exists(c.widget));
    EXPECT_EQ(num(c.widget, engine::Prop::ScaleY), c.scale_y);
    const engine::Json& data = scene().get(scene().find(c.widget))->data;
    // `data` is const, so the key must be known to exist before it is read. A missing key is
    // turned into null to match the table.
    EXPECT_EQ(data.contains("clip_rect") ? data["clip_rect"] : engine::Json(), c.clip);
  }
}

// The counterpart with default options: the same registration must neither squeeze nor clip, so
// both effects depend on the device.
TEST_F(Looks, ADesktopLeavesEveryWidgetUnclippedAtFullHeight) {
  ui().RegisterChapterWidgets();
  for (const char* w : {"int_button_hint", "int_bonus", "int_inventory"}) {
    EXPECT_EQ(num(w, engine::Prop::ScaleY), 1) << w;
    EXPECT_FALSE(scene().get(scene().find(w))->data.contains("clip_rect")) << w;
  }
}

}  // namespace
}  // namespace looks_test
