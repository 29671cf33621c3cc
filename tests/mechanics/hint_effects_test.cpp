// Hint effects: the comet's flight, life and one-per-key rule, its special targets (the
// inventory bar row, the close-up's close button with its ring), the inventory highlight, the
// scroll-visibility test, the effect widget's request, the soft clear and the test bot's step.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/bus.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/common_impl.hpp"
#include "game/cheater/cheater.hpp"
#include "game/widgets/int_complex_inv.hpp"
#include "game/widgets/int_effects.hpp"
#include "game/widgets/interface.hpp"
#include "harness/rooms_fixture.hpp"

namespace hint_effects_test {
namespace {

using roomstest::World;
using game::CommonImpl;

constexpr engine::Point kStart{940, 675};
// The names are built from a key, here the current room: obj_hint_place_ and the key for the
// holder, fx_hint_place_ and the key for the flying line, and the line's name with _2 for the
// landing circle.
constexpr const char* kHolder = "obj_hint_place_rm_a";
constexpr const char* kLine = "fx_hint_place_rm_a";
constexpr const char* kCircle = "fx_hint_place_rm_a_2";
constexpr const char* kCoin = "inv_lvl1coin";

game::HintRecord Record(const std::string& type, const std::string& room, const std::string& use_place = "",
                        const std::string& inv_obj = "") {
  game::HintRecord r;
  r.type = type;
  r.room = room;
  r.use_place = use_place;
  r.inv_obj = inv_obj;
  return r;
}

// Answers the named operations and writes down their arguments.
class Recorder : public game::GameModule {
 public:
  // The list is held by reference and must outlive the module. The operation's name is copied into
  // each handler, because the constructor's argument is gone by the time a handler runs.
  Recorder(const std::string& name, game::Runtime& rt, std::vector<std::string>& seen,
           const std::vector<std::string>& ops)
      : GameModule(name, rt) {
    for (const std::string& op : ops)
      expose(op, [&seen, op](const engine::Args& a) {
        // Writes the first argument as JSON, so strings keep their quotes: ShowObject with
        // inv_lvl1coin becomes ShowObject "inv_lvl1coin", and Hide with false becomes Hide false.
        seen.push_back(op + (a.empty() ? "" : " " + a[0].dump()));
        return engine::Json();
      });
  }
};

struct Hints : World {
  Hints() { setup(); }
  explicit Hints(bool cheater) {
    harness::HarnessOptions opts;
    opts.cheater = cheater;
    boot(opts);
    setup();
  }
  void setup() {
    // The back is 1024 wide in a subroom 512 wide, so half of it is out of view at either end. The
    // item is a child of the plane and moves with it when the plane scrolls.
    const engine::Json plane = {
        {"name", "obj_shelf_background"},
        {"children",
         {{{"name", "spr_shelf_back"}, {"kind", "picture"}, {"size", {{"w", 1024}, {"h", 512}}}},
          {{"name", "obj_shelf_item"}, {"x", 0}, {"y", 0}, {"input_rect", {-10, -10, 20, 20}}}}}};
    add_room("rm_a", {},
             {{{"name", "obj_rm_a_target"}, {"x", 300}, {"y", 200}, {"input_rect", {-20, -20, 40, 40}}},
              {{"name", "obj_rm_a_other"}, {"x", 600}, {"y", 250}, {"input_rect", {-20, -20, 40, 40}}},
              {{"name", "obj_rm_a_note"}, {"x", 512}, {"y", 384}, {"alpha", 0}, {"input", false}},
              {{"name", "zz_shelf"}, {"visible", false}, {"input_rect", {-256, -256, 512, 512}}, {"children", {plane}}}});
    chapter();
    enter("rm_a");
    // The effect widget has to be loaded before a test asks for a comet: without it the request is
    // refused and logged.
    engine::Module* fx = E().load_module(game::IntEffects::kPath);
    ASSERT_NE(fx, nullptr);
    fx->call("Init", {50});
  }
  CommonImpl& impl() { return *E().modules().get<CommonImpl>("common_impl"); }
  // Steps until `t` seconds have passed since mark().
  void mark() { t0 = E().clock().now(); }
  // Times count from mark(), so rounding does not add up over several calls. The margin of 1e-9
  // spares an extra step when the summed steps end a hair short, for instance at 0.9999999999
  // where 1.0 was asked for.
  void until(double t) {
    while (E().clock().now() - t0 < t - 1e-9) E().step();
  }
  double t0 = 0;
  engine::Point field(const std::string& obj) { return scene().field_position(obj); }
  // Hint sounds started since the last call.
  int new_sounds() {
    int n = 0;
    for (const auto& s : E().sound().playing(engine::Channel::Effects)) n += s.path == game::Sound::kHintMovesSound;
    E().sound().stop_path(game::Sound::kHintMovesSound);
    return n;
  }
  // The composite-item window, optionally with a close-up of `item` shown.
  void complex_window(const std::string& item = "") {
    engine::Module* w = E().load_module(game::IntComplexInv::kPath);
    ASSERT_NE(w, nullptr);
    w->call("Init", {0});
    if (!item.empty()) show_close_up(item);
  }
  // The window must be loaded and initialised before this. The 0.6 s let the close-up finish
  // appearing, since the tests that follow rely on it being on screen.
  void show_close_up(const std::string& item) {
    const std::string close_up = "inv_complex_" + item;
    scene().create(close_up, engine::Kind::Plain, "");
    E().modules().get<game::Interface>("interface")->inventory().ComplexInvShow(close_up);
    h->advance(0.6);
    ASSERT_TRUE(E().modules().get<game::IntComplexInv>("int_complex_inv")->IsOnScreen());
  }
  void inventory_item(const std::string& name, double x) {
    scene().create(name, engine::Kind::Picture, engine::Scene::kInterfaceLayer);
    scene().set_many({{name, {{"x", x}, {"y", 700}}}});
  }
  void expect_at(const std::string& obj, engine::Point p, double tol = 1e-6) {
    const engine::Point f = field(obj);
    EXPECT_NEAR(f.x, p.x, tol) << obj;
    EXPECT_NEAR(f.y, p.y, tol) << obj;
  }
};

// Cheater mode with the cheat panel loaded, as a chapter's start loads it.
struct HintsWithBot : Hints {
  HintsWithBot() : Hints(true) {
    engine::Module* panel = E().load_module(game::Cheater::kPath);
    EXPECT_NE(panel, nullptr);
    if (panel) panel->Init();
  }
};

// The timeline checked here: the line leaves the corner at 0 s, lands at 1 s and has faded by 2 s,
// while its holder stays fully opaque. The holder's own fade is half done at 2.75 s, and at the
// end of the life the holder goes together with its line and circle.
TEST_F(Hints, ACometFliesFromTheCornerOnACurveLandsAndEndsAfterItsLife) {
  const engine::Point target = field("obj_rm_a_target");
  mark();
  impl().hint_effects().HintShowPlace("obj_rm_a_target");
  ASSERT_TRUE(scene().exists(kHolder));
  EXPECT_EQ(scene().parent_of(kHolder), game::HintEffects::kEffectsLayer);
  EXPECT_EQ(prop(kHolder, "z"), 555);
  EXPECT_EQ(scene().parent_of(kLine), kHolder);
  EXPECT_EQ(scene().get_prop(kLine, "picture"), "assets/interface/resources/hint_effect/pfx_line2");
  EXPECT_TRUE(E().particles().playing(kLine));
  expect_at(kLine, kStart);
  expect_at(kCircle, target);
  EXPECT_EQ(scene().get_prop(kCircle, "frame_func"), "func_pfx_circle2");
  EXPECT_EQ(new_sounds(), 1);

  // Half way the two axes have covered different shares: one eases in, the other out.
  until(0.5);
  const engine::Point mid = field(kLine);
  const double fx = (mid.x - kStart.x) / (target.x - kStart.x);
  const double fy = (mid.y - kStart.y) / (target.y - kStart.y);
  // A quadratic ease in has covered 0.5 * 0.5 = 0.25 of the way at half time, and its mirror image
  // 0.75. The smaller and the larger share are compared because either axis may be the one that
  // eases in. On a straight line both would be equal.
  EXPECT_NEAR(std::min(fx, fy), 0.25, 0.03);
  EXPECT_NEAR(std::max(fx, fy), 0.75, 0.03);

  until(1.0);
  expect_at(kLine, target);
  EXPECT_NEAR(prop(kLine, "alpha"), 1, 1e-6);
  until(2.0);
  EXPECT_NEAR(prop(kLine, "alpha"), 0, 1e-6);
  EXPECT_NEAR(prop(kHolder, "alpha"), 1, 1e-6);
  until(2.75);
  EXPECT_NEAR(prop(kHolder, "alpha"), 0.5, 0.02);
  until(game::HintEffects::kCometLife - 0.05);
  EXPECT_TRUE(scene().exists(kHolder));
  until(game::HintEffects::kCometLife + 0.05);
  EXPECT_FALSE(scene().exists(kHolder));
  EXPECT_FALSE(scene().exists(kLine));
  EXPECT_FALSE(scene().exists(kCircle));
}

TEST_F(Hints, OneCometPerKeyWhileItLivesAndTheKeysRunSideBySide) {
  impl().hint_effects().HintShowPlace("obj_rm_a_target");
  EXPECT_EQ(new_sounds(), 1);
  h->advance(0.3);  // past the hint sound's spacing
  impl().hint_effects().HintShowPlace("obj_rm_a_other");
  EXPECT_EQ(new_sounds(), 0) << "a refused comet is silent";
  h->advance(0.7);
  // One second after the first request the line is at the first target, so the refused request has
  // not turned it aside either.
  expect_at(kLine, field("obj_rm_a_target"));

  // A use hint: the item under the pair key, silent, beside the place's comet.
  impl().hint_effects().HintShowPlace("obj_rm_a_other", "", true, true);
  EXPECT_TRUE(scene().exists("obj_hint_place_rm_a_double_hint"));
  EXPECT_EQ(new_sounds(), 0);
  h->advance(0.3);
  impl().hint_effects().HintShowPlace("obj_rm_a_missing", "", true);
  EXPECT_EQ(new_sounds(), 0) << "nothing for a place that does not exist";

  // The first comet is now 0.3 + 0.7 + 0.3 + 2.6 = 3.9 s old and gone, while the pair's comet,
  // started 1.0 s later, is 2.9 s old and still alive. The room's key is free again although the
  // pair key is taken.
  h->advance(2.6);  // the first comet has ended
  EXPECT_FALSE(scene().exists(kHolder));
  EXPECT_TRUE(scene().exists("obj_hint_place_rm_a_double_hint"));
  impl().hint_effects().HintShowPlace("obj_rm_a_other");
  EXPECT_TRUE(scene().exists(kHolder));
  EXPECT_EQ(new_sounds(), 1);

  // An open subroom takes the key.
  common().GotoSubRoom("zz_shelf", engine::Point{512, 350});
  h->advance(0.5);
  impl().hint_effects().HintShowPlace("obj_shelf_item");
  EXPECT_TRUE(scene().exists("obj_hint_place_zz_shelf"));
  h->advance(1.0);
  expect_at("fx_hint_place_zz_shelf", field("obj_shelf_item"));
}

// The note is closed before the one-per-key check: the second request is refused, since the first
// comet is just 0.8 s old, and the note goes all the same. With hint_dont_close_note set, even an
// accepted comet leaves the note open.
TEST_F(Hints, EveryCometRequestClosesAnOpenNoteUnlessTheRoomKeepsIt) {
  impl().texts().ShowNote("obj_rm_a_note", false, std::nullopt, false, true);
  h->advance(0.4);
  impl().hint_effects().hint_dont_close_note = true;
  impl().hint_effects().HintShowPlace("obj_rm_a_target");
  h->advance(0.4);
  EXPECT_EQ(impl().texts().GetCurrentNote(), "obj_rm_a_note");
  impl().hint_effects().hint_dont_close_note = false;
  E().cursors().set(game::CURSOR_LOUPE);
  impl().hint_effects().HintShowPlace("obj_rm_a_other");  // refused: the room's comet still flies
  EXPECT_FALSE(scene().exists("fx_hint_place_rm_a_double_hint"));
  EXPECT_EQ(E().cursors().current(), game::CURSOR_LOUPE) << "the hide leaves the cursor as it is";
  h->advance(0.4);
  EXPECT_EQ(impl().texts().GetCurrentNote(), "") << "hidden with its fade";
  EXPECT_DOUBLE_EQ(prop("obj_rm_a_note", "alpha"), 0);
}

// Once the composite-item window is loaded, the landing height is fixed at 722 and x is held
// within limits: 900 comes back to 792, 100 goes up to 222, and 500 stays as it is. The items
// stand at y 700, so landing on the item and landing on the row can be told apart.
TEST_F(Hints, CometsToInventoryItemsLandOnTheBarRowWithoutCircle) {
  // Without the composite-item window an item is hinted where it is, like any place.
  inventory_item(kCoin, 650);
  impl().hint_effects().HintShowPlace(kCoin);
  EXPECT_TRUE(scene().exists(kCircle));
  h->advance(3.6);

  complex_window();
  struct Case {
    const char* item;
    double x;
    double landing_x;
  };
  const Case cases[] = {{"inv_lvl1far", 900, 792}, {"inv_lvl1near", 100, 222}, {"inv_lvl1mid", 500, 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    inventory_item(c.item, c.x);
    impl().hint_effects().HintShowPlace(c.item);
    EXPECT_FALSE(scene().exists(kCircle));
    // The extra 1e-6 makes sure that the last step of the one-second flight has run in spite of
    // rounding.
    h->advance(1.0 + 1e-6);
    expect_at(kLine, {c.landing_x, 722});
    h->advance(2.6);
    // Fatal, because a comet still alive would hold the room's key and the next item's request
    // would be refused.
    ASSERT_FALSE(scene().exists(kHolder));
  }

  // The item's own close-up is open: the comet goes to the item itself.
  show_close_up("lvl1coin");
  impl().hint_effects().HintShowPlace(kCoin);
  EXPECT_TRUE(scene().exists(kCircle));
  h->advance(1.0 + 1e-6);
  expect_at(kLine, field(kCoin));
  h->advance(2.6);
  // Another item's close-up: the bar row again.
  impl().hint_effects().HintShowPlace("inv_lvl1far");
  EXPECT_FALSE(scene().exists(kCircle));
}

// Two effects start at once. The comet flies under the room's key; the ring hangs on the button
// itself, under the button's name, and so goes where the button goes. The ring grows evenly to
// full size in 0.75 s, being at 0.5 after 0.375 s, and ends before the comet does.
TEST_F(Hints, TheCloseButtonGetsARingWhileTheCloseUpIsOpen) {
  complex_window("lvl1map");
  const char* button = game::HintEffects::kComplexInvClose;
  const std::string ring_holder = std::string("obj_hint_place_") + button;
  const std::string ring = std::string("fx_hint_place_") + button + "_2";
  // Drops whatever hint sound is playing, and the wait gets past the sound's spacing. The count of
  // 1 below is then the one sound that comet and ring share.
  new_sounds();
  h->advance(0.3);
  mark();
  impl().hint_effects().HintShowPlace(button);
  EXPECT_FALSE(scene().exists(kCircle)) << "the comet has no landing circle";
  ASSERT_TRUE(scene().exists(ring));
  EXPECT_EQ(scene().parent_of(ring_holder), button);
  EXPECT_EQ(scene().parent_of(ring), ring_holder);
  expect_at(ring, field(button));
  EXPECT_DOUBLE_EQ(prop(ring, "scale_x"), 0);
  EXPECT_EQ(new_sounds(), 1);
  until(0.375);
  EXPECT_NEAR(prop(ring, "scale_x"), 0.5, 0.03);
  until(0.75);
  EXPECT_NEAR(prop(ring, "scale_y"), 1, 1e-6);
  EXPECT_NEAR(prop(ring_holder, "alpha"), 1, 1e-6);
  until(1.0);
  expect_at(kLine, field(button));
  until(game::HintEffects::kRingLife - 0.04);
  EXPECT_TRUE(scene().exists(ring_holder));
  until(game::HintEffects::kRingLife + 0.04);
  EXPECT_FALSE(scene().exists(ring_holder));
  EXPECT_TRUE(scene().exists(kHolder)) << "the comet lives on";

  // With the close-up closed the comet still flies, without a ring.
  E().modules().get<game::Interface>("interface")->inventory().ComplexInvHide();
  h->advance(1.5);
  impl().hint_effects().HintShowPlace(button);
  EXPECT_FALSE(scene().exists(ring_holder));
}

// The second argument names the action, and the room in its record helps to pick the key:
// int_complex_inv gives the close-up's key while the close-up is open, rm_a gives the room's. With
// different keys the two comets fly side by side.
TEST_F(Hints, AnActionInsideTheOpenCloseUpTakesTheCloseUpsKey) {
  game::Game& tables = *common().runtime().ctx->game;
  tables.hint["use_lvl1pin"] = Record("use", "int_complex_inv", "obj_complex_lvl1map_hole", "inv_lvl1pin");
  tables.hint["clk_rm_a_target"] = Record("click", "rm_a", "obj_rm_a_target");
  complex_window("lvl1map");
  scene().create("obj_complex_lvl1map_hole", engine::Kind::Plain, "inv_complex_lvl1map");
  impl().hint_effects().HintShowPlace("obj_complex_lvl1map_hole", "use_lvl1pin");
  EXPECT_TRUE(scene().exists("obj_hint_place_int_complex_inv"));
  EXPECT_FALSE(scene().exists(kHolder));
  impl().hint_effects().HintShowPlace("obj_rm_a_target", "clk_rm_a_target");
  EXPECT_TRUE(scene().exists(kHolder)) << "another room's action keeps the room's key";
  h->advance(1.0 + 1e-6);
  expect_at("fx_hint_place_int_complex_inv", field("obj_complex_lvl1map_hole"));
}

// show_hint[item] is set while the highlight runs and blocks a second start. The timer ends the
// run: it asks the bar to hide and removes the entry altogether, which is what lets the next
// highlight begin.
TEST_F(Hints, TheInventoryHighlightScrollsTheBarLastsThreeSecondsAndAsksItToHide) {
  std::vector<std::string> bar;
  game::Runtime* rt = &common().runtime();
  E().modules().add_factory("test/int_inventory", [rt, &bar] {
    return std::make_unique<Recorder>("int_inventory", *rt, bar, std::vector<std::string>{"ShowObject", "Hide"});
  });
  E().modules().load("test/int_inventory");
  inventory_item(kCoin, 650);
  const std::string holder = std::string("obj_hint_") + kCoin;
  const std::string circle = std::string("pfx_hint_") + kCoin;
  const std::string timer = std::string("tmr_inv_") + kCoin;

  impl().hint_effects().HintShowAnim(kCoin);
  EXPECT_EQ(bar, (std::vector<std::string>{"ShowObject \"inv_lvl1coin\""}));
  EXPECT_EQ(impl().hint_effects().show_hint.value(kCoin, false), true);
  EXPECT_EQ(scene().parent_of(holder), kCoin);
  expect_at(circle, field(kCoin));
  EXPECT_EQ(scene().parent_of(timer), "cmn_timers");
  impl().hint_effects().HintShowAnim(kCoin);
  EXPECT_EQ(bar.size(), 1u) << "a running highlight is not started again";
  h->advance(2.75);
  EXPECT_NEAR(prop(circle, "alpha"), 0.5, 0.04);
  EXPECT_EQ(bar.size(), 1u);
  h->advance(0.3);
  EXPECT_EQ(bar.back(), "Hide false");
  EXPECT_FALSE(scene().exists(holder));
  EXPECT_FALSE(scene().exists(timer));
  EXPECT_FALSE(impl().hint_effects().show_hint.contains(kCoin));

  impl().hint_effects().HintShowAnim(kCoin);
  EXPECT_TRUE(scene().exists(holder)) << "a new highlight after the end";
  impl().hint_effects().HintShowAnim("inv_lvl1missing");
  EXPECT_FALSE(impl().hint_effects().show_hint.contains("inv_lvl1missing"));
  // The three entries are ShowObject, Hide and the second ShowObject. The missing item added none,
  // so it was turned away before the bar was asked to scroll.
  EXPECT_EQ(bar.size(), 3u);
}

// The timer is what clears the running mark. If the mark were set although no timer could be made,
// it would stay and block later highlights of the item, so a failed timer must leave neither mark
// nor holder behind.
TEST_F(Hints, AHighlightWithoutItsTimerIsNotRegistered) {
  inventory_item(kCoin, 650);
  const std::string timer = std::string("tmr_inv_") + kCoin;
  // An object of another kind holds the timer's name: the timer cannot be made.
  scene().create(timer, engine::Kind::Plain, "cmn_timers");
  impl().hint_effects().HintShowAnim(kCoin);
  EXPECT_FALSE(impl().hint_effects().show_hint.contains(kCoin));
  EXPECT_FALSE(scene().exists(std::string("obj_hint_") + kCoin));

  scene().remove(timer);
  impl().hint_effects().HintShowAnim(kCoin);
  EXPECT_TRUE(impl().hint_effects().show_hint.contains(kCoin)) << "the next highlight is not blocked";
  h->advance(3.1);
  EXPECT_FALSE(impl().hint_effects().show_hint.contains(kCoin));
}

// The window reaches 256 to each side of its centre. At the start the limit itself is still in
// view: 256 gives no button, 300 gives right. At the far end the limit counts as out: with a back
// of 1024 the plane rests at -512, so place 256 lands on -256 and gives left, while 257 lands on
// -255 and is in view.
TEST_F(Hints, TheScrollTestNamesTheButtonThatBringsThePlaceIntoView) {
  struct Case {
    int orient;
    double back;   // drawn length along the axis
    bool at_far;   // the plane rests at its far end
    double place;  // position along the axis relative to the plane
    const char* button;  // "" in view
  };
  const Case cases[] = {
      {1, 1024, false, 300, "right"}, {1, 1024, false, 256, ""},  {1, 1024, false, -256, ""},
      {1, 1024, true, 256, "left"},   {1, 1024, true, 257, ""},   {1, 1400, true, 632, "left"},
      {2, 1000, false, -257, "top"},  {2, 1000, false, -256, ""}, {2, 1000, true, -232, "down"},
      {2, 1000, true, -233, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.orient << " back " << c.back << (c.at_far ? " far " : " start ") << c.place);
    const bool h_axis = c.orient == 1;
    // The two axes scroll with opposite signs: a wide plane moves left, a tall one moves down. For
    // a height of 1000 the far end is 488, so place -232 lands on 256 and asks for down, and -233
    // lands on 255 and is in view.
    const double far = h_axis ? -(c.back - 512) : c.back - 512;
    scene().get(scene().find("spr_shelf_back"))->data["size"] =
        h_axis ? engine::Json{{"w", c.back}, {"h", 512}} : engine::Json{{"w", 512}, {"h", c.back}};
    // Both coordinates are written for every row, so no offset from a row on the other axis is
    // carried over.
    scene().set_many({{"obj_shelf_background", {{"x", h_axis && c.at_far ? far : 0}, {"y", !h_axis && c.at_far ? far : 0}}},
                      {"obj_shelf_item", {{"x", h_axis ? c.place : 0}, {"y", h_axis ? 0 : c.place}}}});
    const auto button = impl().hint_effects().CheckScrollSubroomHintPos("zz_shelf", c.orient, "obj_shelf_item");
    const std::optional<std::string> expected =
        *c.button ? std::optional(game::SubroomScroll::ScrollButton(c.button)) : std::nullopt;
    EXPECT_EQ(button, expected);
  }
  // Text calls get false for a place in view.
  scene().set_many({{"obj_shelf_background", {{"x", 0}, {"y", 0}}}, {"obj_shelf_item", {{"x", 0}, {"y", 0}}}});
  EXPECT_EQ(E().run_text_call("common_impl.CheckScrollSubroomHintPos(\"zz_shelf\", 1, \"obj_shelf_item\")"), false);
}

// The list is searched in order: the itm_ entry is passed over, obj_rm_a_other gets the comet, and
// the entry after it is not used. A hint that is a plain string instead of a list is logged and
// dropped.
TEST_F(Hints, TheEffectWidgetSendsACometToTheFirstSceneObjectButNoPanelItem) {
  E().bus().send(game::IntEffects::kShowHoHint,
                 {{"hint", {{{"obj_name", "itm_rm_a_coin"}, {"pos_x", 1}, {"pos_y", 2}}, {{"obj_name", "obj_rm_a_other"}},
                            {{"obj_name", "obj_rm_a_target"}}}}});
  ASSERT_TRUE(scene().exists(kHolder));
  h->advance(1.0 + 1e-6);
  expect_at(kLine, field("obj_rm_a_other"));

  E().bus().send(game::IntEffects::kShowHoHint, {{"hint", "obj_rm_a_target"}});
  EXPECT_TRUE(h->log_has("without a hint list"));

  // Lets the comet from above end. Otherwise its holder would still exist at the last check, and
  // the room's key would refuse a new comet even with the subscription in place.
  h->advance(3);
  E().modules().get<game::IntEffects>("int_effects")->Destroy();
  E().bus().send(game::IntEffects::kShowHoHint, {{"hint", {{{"obj_name", "obj_rm_a_target"}}}}});
  EXPECT_FALSE(scene().exists(kHolder)) << "no subscription after Destroy";
}

// The clear fades from the opacity the holder has at the call, not from 1: at about 0.5, half of
// the quarter second leaves about 0.25. After 0.275 s the holder is gone.
TEST_F(Hints, ASoftClearFadesTheCometOutInAQuarterSecond) {
  impl().hint_effects().HintShowPlace("obj_rm_a_target");
  h->advance(2.75);
  const double alpha = prop(kHolder, "alpha");
  impl().hint_effects().HintSoftClearRoom();
  h->advance(0.125);
  EXPECT_NEAR(prop(kHolder, "alpha"), alpha / 2, 0.04);
  h->advance(0.15);
  EXPECT_FALSE(scene().exists(kHolder));
  impl().hint_effects().HintSoftClearRoom();  // none left: nothing
  impl().hint_effects().HintSoftClearSubroom();
}

// A lock or highlight mark left from the level before would block offers and highlights in the new
// one. The whole record is therefore replaced, and just the free dialog lock remains in it.
TEST_F(Hints, TheHintRecordIsMadeAnewByEveryLevelStart) {
  impl().hint_effects().show_hint["dialog"] = "use_lvl1coin";
  impl().hint_effects().show_hint[kCoin] = true;
  h->start_level("menu");
  h->advance(0.1);
  EXPECT_EQ(impl().hint_effects().show_hint, (engine::Json{{"dialog", false}}));
  EXPECT_FALSE(impl().hint_effects().hint_dont_close_note);
  // No effect widget in this level: a comet is refused with a reason.
  scene().create("obj_menu_spot", engine::Kind::Plain);
  impl().hint_effects().HintShowPlace("obj_menu_spot");
  EXPECT_TRUE(h->log_has("no hint effect layer int_effects_impl"));
}

// Two comets are sent but one wait and one click are recorded, so the comet under the pair key
// gives the bot nothing to do.
TEST_F(HintsWithBot, TheTestBotClicksWhereTheCometLandedExceptForThePairKey) {
  auto* bot = E().modules().get<game::Cheater>("cheater");
  ASSERT_NE(bot, nullptr);
  bot->autobot_is_start = true;
  std::vector<std::string> seen;
  engine::Module* cheater = E().modules().find("cheater");
  cheater->replace("AutoBotWait", [&seen](const engine::Args&) {
    seen.push_back("wait");
    return engine::Json();
  });
  cheater->replace("AutoBotMClick", [this, &seen](const engine::Args& a) {
    const std::string obj = a.at(0).get<std::string>();
    // Notes whether the target still exists when the click arrives. The expected entry has no such
    // suffix, so the click must come before the comet's objects are removed.
    seen.push_back("click " + obj + (scene().exists(obj) ? "" : " (gone)"));
    return engine::Json();
  });
  impl().hint_effects().HintShowPlace("obj_rm_a_target");
  impl().hint_effects().HintShowPlace("obj_rm_a_other", "", true, true);
  h->advance(3.6);
  EXPECT_EQ(seen, (std::vector<std::string>{"wait", "click fx_hint_place_rm_a"}));
  EXPECT_FALSE(scene().exists(kHolder));
  EXPECT_FALSE(scene().exists("obj_hint_place_rm_a_double_hint"));

  // A ring has no line: the bot clicks its circle.
  seen.clear();
  complex_window("lvl1map");
  impl().hint_effects().HintShowPlace(game::HintEffects::kComplexInvClose);
  h->advance(2.4);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[1], std::string("click fx_hint_place_") + game::HintEffects::kComplexInvClose + "_2");
}

// For a use, the item to drag is set as soon as the comet is requested, taken from the inv_obj of
// the action's record. For a win whose place is absent no comet will land, so the press flag must
// be cleared by the request itself or the bot would go on waiting.
TEST_F(HintsWithBot, TheCometPresetsTheBotsDragAndClearsItsPressForAMissingWin) {
  auto* bot = E().modules().get<game::Cheater>("cheater");
  ASSERT_NE(bot, nullptr);
  bot->autobot_is_start = true;
  game::Game& tables = *common().runtime().ctx->game;
  tables.hint["use_lvl1coin"] = Record("use", "rm_a", "obj_rm_a_target", kCoin);
  tables.hint["win_gone"] = Record("win", "rm_a");
  impl().hint_effects().HintShowPlace("obj_rm_a_target", "use_lvl1coin");
  EXPECT_EQ(bot->autobot_drag_obj, kCoin);

  bot->autobot_hint_mdown = true;
  impl().hint_effects().HintShowPlace("gmg_rm_a_gone", "win_gone", true);
  EXPECT_FALSE(bot->autobot_hint_mdown) << "a win whose place is absent shows nothing";
}

}  // namespace
}  // namespace hint_effects_test
