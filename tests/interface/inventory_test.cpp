// The inventory bar: the slot rule and its window, scrolling, removals, the hide delay and the
// auto-close under auto-hide, the task-header slides, fly-ins, and drops from scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/bus.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "engine/transporter.hpp"
#include "game/cheater/cheater.hpp"
#include "game/widgets/int_blackbartext.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/int_taskheader.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "harness/harness.hpp"

namespace inventory_test {
namespace {

using engine::Json;
using game::IntInventory;
using game::IntInventoryImpl;

// Test fixture that owns one running harness. The constructor boots it with default options, and a
// test that needs a fresh bar or other options calls boot again, which replaces the harness and
// with it every item, flight and pending step of the old one. References taken from bar(), ui() or
// scene() before such a call are stale afterwards, so the tests fetch them anew.
struct Bar : ::testing::Test {
  Bar() { boot(); }

  void boot(harness::HarnessOptions o = {}) {
    h = std::make_unique<harness::Harness>(o);
    using namespace game::widget;
    EXPECT_TRUE(ui().WidgetAdd(InterfaceWidget_TaskHeader, 1));
    EXPECT_TRUE(ui().WidgetAdd(InterfaceWidget_Inventory, 3));
    // The black bar text is added only when the engine doesn't have the module yet, so a harness
    // that already registered it isn't given a second one. DropsFromAScript reads its text.
    if (!E().modules().find(game::IntBlackBarText::kObject)) {
      EXPECT_TRUE(ui().WidgetAdd(InterfaceWidget_BlackBarText, 1500));
    }
  }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  IntInventory& bar() { return *E().modules().get<IntInventory>(IntInventory::kObject); }
  double prop(const std::string& obj, const char* p) { return scene().get_prop(obj, p).get<double>(); }
  bool flag(const std::string& obj, const char* p) { return scene().get_prop(obj, p).get<bool>(); }

  // An item object of the chapter's scene data, with an optional drop handler.
  std::string item(const std::string& word, const std::string& drop = "") {
    const std::string name = "inv_" + word;
    // A second call with the same word reuses the scene object, so only the rectangle and, if
    // given, the drop handler are set again.
    if (!scene().exists(name)) scene().create(name, engine::Kind::Picture, engine::Scene::kLevelLayer);
    scene().set_many({{name, {{"input_rect", {-30, -30, 60, 60}}}}});
    // With an empty script no drop handler is installed at all, which is how the rope in
    // DropsFromAScript differs from the lamp and the key.
    if (!drop.empty()) scene().set_handler(name, engine::on::Drop, engine::Handler{drop, {}});
    return name;
  }
  // A scene object an item is taken from.
  std::string taken(const std::string& name, engine::Point at) {
    scene().create(name, engine::Kind::Picture, engine::Scene::kLevelLayer);
    scene().set_many({{name, {{"x", at.x}, {"y", at.y}, {"input_rect", {-20, -20, 40, 40}}}}});
    return name;
  }
  // Adds n items numbered from `from` on, so add(1, 9) adds only inv_thing9. The number equals the
  // item's index in the bar as long as the adds run in order and nothing has been removed, and the
  // tests below compute slots from it.
  void add(int n, int from = 0) {
    for (int i = from; i < from + n; ++i) bar().AddObject(item("thing" + std::to_string(i)));
  }
  // Positions are read from the item's hub, the object that moves from slot to slot; the scale of
  // the icon is read from its holder instead.
  double slot_x(const std::string& it) { return prop(IntInventory::HubOf(it), "x"); }
  double y() { return prop(IntInventory::kBar, "y"); }

  std::unique_ptr<harness::Harness> h;
};

TEST(BarSlotRule, HiddenEndsAndVisibleSlots) {
  struct Case {
    int index, left, slots, pos;
  };
  // The rule is index minus left, held between -1 and the slot count. Index 8 with left 2 gives 6,
  // the last visible slot; index 9 gives 7, the hidden place on the right. Index 12 with left 0
  // would be 12 but stops at 7, and index 1 with left 2 stops at -1. The last two cases use a
  // window of a single slot, where only position 0 is visible.
  const Case cases[] = {{0, 0, 7, 0}, {6, 0, 7, 6}, {7, 0, 7, 7}, {12, 0, 7, 7}, {1, 2, 7, -1},
                        {2, 2, 7, 0}, {8, 2, 7, 6}, {9, 2, 7, 7}, {0, 1, 1, -1}, {1, 1, 1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(IntInventory::InvGetObjPos(c.index, c.left, c.slots), c.pos) << c.index << " " << c.left << " " << c.slots;
}

TEST_F(Bar, NineItemsInSevenSlotsAndATenth) {
  add(9);
  h->advance(0.5);
  // Nine items in seven slots leave two over, and an add scrolls to the end, so the window starts
  // at 9 - 7 = 2.
  EXPECT_EQ(bar().left_index(), 2);
  // Items 0 and 1 share the one hidden place left of the bar: position -1 at 85 units a slot gives
  // -85, however far outside the window they are.
  for (int i : {0, 1}) EXPECT_DOUBLE_EQ(slot_x("inv_thing" + std::to_string(i)), -85) << i;
  for (int i = 2; i < 9; ++i) EXPECT_DOUBLE_EQ(slot_x("inv_thing" + std::to_string(i)), 85.0 * (i - 2)) << i;
  EXPECT_DOUBLE_EQ(prop(IntInventory::HubOf("inv_thing5"), "y"), -15);  // the arc's middle
  EXPECT_DOUBLE_EQ(prop(IntInventory::HubOf("inv_thing0"), "scale_x"), 0) << "left of the window: gone";
  // Two items lie left of the window, so the left arrow takes input. On the right 2 + 7 = 9
  // reaches the end of the list, so that arrow is dead and its other sprite shows instead.
  EXPECT_TRUE(flag("obj_int_inventory_btn_left", "input"));
  EXPECT_FALSE(flag("spr_int_inventory_btn_left_na", "visible"));
  EXPECT_FALSE(flag("obj_int_inventory_btn_right", "input"));
  EXPECT_TRUE(flag("spr_int_inventory_btn_right_na", "visible"));

  add(1, 9);
  h->advance(0.5);
  // The tenth item pushes the window on by one, to 10 - 7 = 3. Item 9 lands in slot 9 - 3 = 6, at
  // 6 * 85 = 510, and item 2, visible until now, drops to the hidden place at -85.
  EXPECT_EQ(bar().left_index(), 3);
  EXPECT_EQ(bar().item_position("inv_thing9"), 6);
  EXPECT_DOUBLE_EQ(slot_x("inv_thing9"), 510);
  EXPECT_DOUBLE_EQ(slot_x("inv_thing2"), -85);
}

TEST_F(Bar, SlotsBeyondTheArcStillGetAPlace) {
  harness::HarnessOptions o;
  // The slot count comes from the configuration, so the harness has to be booted again with the
  // option; the bar that the constructor made still has its default count.
  o.config = {"inventory_size=9"};
  boot(o);
  ASSERT_EQ(bar().slots(), 9);
  add(10);
  h->advance(0.5);
  EXPECT_EQ(bar().left_index(), 1);
  // With left 1, items 8 and 9 take positions 7 and 8. The arc has only seven heights, so
  // positions past its end reuse the last one while x keeps growing by 85.
  EXPECT_DOUBLE_EQ(slot_x("inv_thing8"), 85 * 7);
  EXPECT_DOUBLE_EQ(slot_x("inv_thing9"), 85 * 8);
  EXPECT_DOUBLE_EQ(prop(IntInventory::HubOf("inv_thing9"), "y"), 2) << "the arc's last value";
}

TEST_F(Bar, RemovalsMoveTheWindow) {
  struct Case {
    const char* what;
    int removed;  // index of the removed item among ten
    int scroll;   // arrow clicks to the left first
    int left_after;
  };
  // Each case starts with ten items and the window at 3, and removing one leaves nine. Unscrolled,
  // the window start must fall to 9 - 7 = 2 or a slot would stay empty at the end. After three
  // clicks to the left the start is 0 and can't fall further, so the items on the right close the
  // gap.
  const Case cases[] = {
      {"a visible item while the window start is above 0", 5, 0, 2},
      {"the item left of the window", 0, 0, 2},
      {"a visible item with the window at the start: those on the right move up", 3, 3, 0},
      {"an item right of the window", 9, 3, 0},
  };
  for (const Case& c : cases) {
    boot();
    add(10);
    h->advance(0.5);
    for (int i = 0; i < c.scroll; ++i) {
      bar().ArrowClick("left");
      // The wait lets each re-pack finish, because an arrow click during one is dropped and the
      // window would then stop short of the start.
      h->advance(0.4);
    }
    bar().DeleteObject("inv_thing" + std::to_string(c.removed));
    h->advance(0.5);
    EXPECT_EQ(bar().left_index(), c.left_after) << c.what;
    // A removal takes the item's hub out of the scene as well as the item object itself, so a
    // later add of the same name starts from nothing.
    EXPECT_FALSE(scene().exists(IntInventory::HubOf("inv_thing" + std::to_string(c.removed)))) << c.what;
    EXPECT_FALSE(scene().exists("inv_thing" + std::to_string(c.removed))) << c.what;
    EXPECT_EQ(bar().items().size(), 9u) << c.what;
  }
  // Removing an unknown name must leave only a log entry. It runs on the bar left by the last
  // case.
  bar().DeleteObject("inv_nothing");
  EXPECT_TRUE(h->log_has("DeleteObject of inv_nothing, which is not in the bar"));
}

TEST_F(Bar, ArrowsAndShowObjectScroll) {
  add(10);
  h->advance(0.5);
  bar().ArrowClick("right");  // at the end: nothing
  EXPECT_EQ(bar().left_index(), 3);
  // The dead click above started no re-pack, so this click is accepted without any wait. The next
  // one comes while the slots still move, which is why the window ends at 2 and not at 1.
  bar().ArrowClick("left");
  bar().ArrowClick("left");  // during the re-pack: ignored
  EXPECT_EQ(bar().left_index(), 2);
  h->advance(0.4);
  bar().ShowObject("inv_thing0");
  // An item left of the window becomes the first visible one, so showing item 0 puts the start at
  // 0. An item on the right becomes the last one: item 9 needs a start of 9 - 6 = 3.
  EXPECT_EQ(bar().left_index(), 0);
  h->advance(0.4);
  bar().ShowObject("inv_thing9");
  EXPECT_EQ(bar().left_index(), 3) << "an item on the right becomes the last visible one";
  h->advance(0.4);
  bar().ShowObject("inv_thing5");
  EXPECT_FALSE(bar().moving()) << "a visible item starts no re-pack";
  // A copy scrolls its slot into view and keeps one slot.
  bar().AddObject("inv_thing1");
  // Item 1 lies left of a window that starts at 3, so the copy moves the start to 1. The count
  // goes to 2 while the list keeps its ten entries, since copies share a slot.
  EXPECT_EQ(bar().left_index(), 1);
  EXPECT_EQ(bar().GetCount("inv_thing1"), 2);
  EXPECT_EQ(bar().items().size(), 10u);
}

// After any re-pack every slot rests on its place, each arrow offers what its end of the window
// hides from the re-pack's start on, and the re-pack holds the arrows for the move's time even
// when no item has to move.
TEST_F(Bar, EveryRePackEndsWithEachItemOnItsSlot) {
  struct Case {
    const char* what;
    int items;
    int scroll;  // arrow clicks to the left after the adds
    // The action gets the fixture as a parameter, because the table is built once and each case
    // boots its own bar before the action runs.
    std::function<void(Bar&)> act;
    int left_after;
  };
  const Case cases[] = {
      {"a scroll undone in the same step", 10, 0,
       [](Bar& f) {
         // Unlike an arrow click, ShowObject is obeyed while a re-pack runs. The window goes from
         // 3 to 2 and back to 3 before any time passes, so the second re-pack must aim at the
         // final slots even though no item has left its old one.
         f.bar().ArrowClick("left");
         f.bar().ShowObject("inv_thing9");
       },
       3},
      {"a scroll undone after part of its move", 10, 0,
       [](Bar& f) {
         // After 0.1 s the items stand between two slots. The new re-pack has to start from there
         // and still end exactly on multiples of 85.
         f.bar().ArrowClick("left");
         f.h->advance(0.1);
         f.bar().ShowObject("inv_thing9");
       },
       3},
      {"the hidden last item removed: nothing else moves", 10, 3,
       [](Bar& f) { f.bar().DeleteObject("inv_thing9"); }, 0},
      {"an item added into a free slot", 3, 0, [](Bar& f) { f.add(1, 3); }, 0},
      {"a copy of a visible item", 4, 0, [](Bar& f) { f.bar().AddObject("inv_thing1"); }, 0},
      {"a scroll into the middle: both ends hide items", 10, 0, [](Bar& f) { f.bar().ArrowClick("left"); }, 2},
      {"a removal that lets every item show", 8, 0, [](Bar& f) { f.bar().DeleteObject("inv_thing7"); }, 0},
  };
  // Each arrow is live and lit exactly when items lie beyond its end of the window.
  auto arrows_match_window = [this](const std::string& what) {
    const int n = static_cast<int>(bar().items().size()), left = bar().left_index();
    // The right end hides items when left plus the slot count is below the item count: with ten
    // items and left 2, 2 + 7 = 9 is below 10, so both arrows are open. With left 3 the sum is 10
    // and the right one closes.
    for (const auto& [side, open] : {std::pair{std::string("left"), left > 0},
                                     std::pair{std::string("right"), left + bar().slots() < n}}) {
      EXPECT_EQ(flag("obj_int_inventory_btn_" + side, "input"), open) << what << ": " << side;
      EXPECT_EQ(flag("spr_int_inventory_btn_" + side, "visible"), open) << what << ": " << side;
      EXPECT_EQ(flag("spr_int_inventory_btn_" + side + "_na", "visible"), !open) << what << ": " << side;
    }
  };
  for (const Case& c : cases) {
    boot();
    add(c.items);
    h->advance(0.5);
    for (int i = 0; i < c.scroll; ++i) {
      bar().ArrowClick("left");
      h->advance(0.4);
    }
    // The bar must be at rest here, otherwise a re-pack left over from the adds or the scroll
    // could make the check after the action pass.
    ASSERT_FALSE(bar().moving()) << c.what;
    c.act(*this);
    EXPECT_TRUE(bar().moving()) << c.what;
    arrows_match_window(c.what);
    const int left = bar().left_index();
    // The arrow is picked so that it has somewhere to go whenever the items overflow the slots; a
    // click that is dead anyway would prove nothing about the hold. With left at 0 and nine items,
    // for example, the right arrow could scroll to 1.
    bar().ArrowClick(left > 0 ? "left" : "right");
    EXPECT_EQ(bar().left_index(), left) << c.what << ": an arrow during the re-pack is ignored";
    h->advance(0.5);
    EXPECT_FALSE(bar().moving()) << c.what;
    EXPECT_EQ(bar().left_index(), c.left_after) << c.what;
    arrows_match_window(c.what);
    // Heights of the seven slots, highest in the middle because y grows downwards. Hidden items
    // are clamped into the table, so position -1 takes the first height and position 7 the last,
    // both 2.
    const std::vector<double> arc = {2, -6, -11, -15, -11, -6, 2};
    for (const auto& o : bar().GetInvObjects()) {
      const std::string hub = IntInventory::HubOf(o.name);
      EXPECT_DOUBLE_EQ(prop(hub, "x"), 85.0 * o.pos) << c.what << ": " << o.name;
      EXPECT_DOUBLE_EQ(prop(hub, "y"), arc[static_cast<std::size_t>(std::clamp(o.pos, 0, 6))]) << c.what << ": " << o.name;
      // Hidden items keep their place beside the window but are scaled to 0, so a stack of them at
      // -85 or 595 isn't seen.
      const bool shown = o.pos >= 0 && o.pos < bar().slots();
      EXPECT_DOUBLE_EQ(prop(hub, "scale_x"), shown ? 1 : 0) << c.what << ": " << o.name;
    }
  }
}

TEST_F(Bar, AutoHideDelaysAndAutoClose) {
  bar().SetAutohide(true);
  add(1);
  h->advance(0.15);
  EXPECT_TRUE(bar().opened()) << "the add's re-pack replaced its hide request";
  // Nothing follows this request, so it takes effect after its 0.1 s delay. opened() changes at
  // that moment, while the slide down to 714 and the shrinking of the icons need the further 0.65
  // s.
  bar().Hide(false);
  h->advance(0.15);
  EXPECT_FALSE(bar().opened());
  h->advance(0.65);
  EXPECT_DOUBLE_EQ(y(), 714);
  EXPECT_DOUBLE_EQ(prop(IntInventory::HolderOf("inv_thing0"), "scale_x"), 0);

  add(1, 1);  // closed under auto-hide: the new icon starts at scale 0 and the bar stays closed
  EXPECT_FALSE(bar().opened());
  EXPECT_DOUBLE_EQ(prop(IntInventory::HolderOf("inv_thing1"), "scale_x"), 0);
  EXPECT_DOUBLE_EQ(prop(IntInventory::FrameOf("inv_thing1"), "scale_x"), 0);
  h->advance(0.4);

  // opened() is true as soon as the bar is asked to open, but the panel takes no input until the
  // slide ends at 672. Code that waits for a usable bar can't go by opened() alone.
  bar().Show(true);
  EXPECT_TRUE(bar().opened());
  EXPECT_FALSE(flag(IntInventory::kPanel, "input")) << "the panel waits for the slide";
  h->advance(0.65);
  EXPECT_DOUBLE_EQ(y(), 672);
  EXPECT_TRUE(flag(IntInventory::kPanel, "input"));
  EXPECT_DOUBLE_EQ(prop(IntInventory::HolderOf("inv_thing1"), "scale_x"), 0.7);
  // This makes 10.45 s since the request to open, and the next step makes 10.85 s. The auto-close
  // falls between the two: the slide, 10 s of waiting, then the usual 0.1 s delay of a hide
  // request.
  h->advance(9.8);
  EXPECT_TRUE(bar().opened()) << "the pointer rests on it; the auto-close comes 10 s after the slide";
  h->advance(0.4);
  EXPECT_FALSE(bar().opened()) << "the auto-close asks with hover off";

  // A click on the open bar's panel closes it.
  bar().Show(true);
  h->advance(0.7);
  bar().Show(true);
  h->advance(0.15);
  EXPECT_FALSE(bar().opened());

  // A hide request followed within 0.1 s by a re-pack does not close the bar.
  add(8, 2);
  bar().Show(true);
  h->advance(0.7);
  bar().Hide(false);
  // With ten items in seven slots the left arrow has something to reveal, so the click really
  // starts a re-pack, and that cancels the hide request made just before.
  bar().ArrowClick("left");
  h->advance(0.5);
  EXPECT_TRUE(bar().opened());

  // With auto-hide off a hide request never closes the bar.
  bar().SetAutohide(false);
  bar().Hide(false);
  // Three times the hide delay, so a request that was merely postponed would have closed the bar
  // by now.
  h->advance(0.3);
  EXPECT_TRUE(bar().opened());
}

TEST_F(Bar, TaskHeaderSlides) {
  struct Case {
    bool autohide;
    double later_y;  // 11 s after the scene's end
  };
  // Both settings take the same path through the slides and differ only at the end: under
  // auto-hide the bar goes back down to 714, otherwise it rests open at 672.
  for (const Case c : {Case{true, 714}, Case{false, 672}}) {
    boot();
    bar().SetAutohide(c.autohide);
    bar().ShowForTaskHeader();
    EXPECT_TRUE(bar().taskheader_mode());
    // Down below the field in 0.6 s, then invisible and up to the task-header height by 1.2 s.
    double lowest = 0, hidden_at = -1;
    // The slide is sampled once per frame of 1/60 s, since its lowest point lies in the middle and
    // a single long advance would step over it. y grows downwards, so the lowest point is the
    // largest value seen.
    for (double t = 0; t < 1.25; t += 1.0 / 60) {
      h->advance(1.0 / 60);
      lowest = std::max(lowest, y());
      // t is the time before the step just taken, so the recorded moment can be a frame early; the
      // tolerance of 0.04 s covers a little more than two frames.
      if (hidden_at < 0 && !flag(IntInventory::kBar, "visible")) hidden_at = t;
    }
    EXPECT_DOUBLE_EQ(lowest, 830);
    EXPECT_NEAR(hidden_at, 0.6, 0.04);
    EXPECT_DOUBLE_EQ(y(), 596);
    // The 0.2 s that follow are longer than the hide delay, so with auto-hide on this request
    // would close the bar if the mode didn't hold it.
    bar().Hide(false);
    h->advance(0.2);
    EXPECT_TRUE(bar().opened()) << "task-header mode holds the bar";

    bar().HideForTaskHeader();
    lowest = 0;
    double shown_at = -1;
    for (double t = 0; t < 1.25; t += 1.0 / 60) {
      h->advance(1.0 / 60);
      lowest = std::max(lowest, y());
      if (shown_at < 0 && flag(IntInventory::kBar, "visible")) shown_at = t;
    }
    EXPECT_DOUBLE_EQ(lowest, 830);
    EXPECT_NEAR(shown_at, 0.6, 0.04);
    // The container takes input again once the way back has made it visible; without that the bar
    // would be seen but could not be used.
    EXPECT_TRUE(flag(IntInventory::kBar, "input"));
    EXPECT_LT(y(), 714) << "up to the hidden height by 1.2 s, then on up";
    // Then the bar opens again; under auto-hide it closes by itself 10 s after its slide-in.
    h->advance(0.65);
    EXPECT_DOUBLE_EQ(y(), 672) << c.autohide;
    EXPECT_FALSE(bar().taskheader_mode());
    EXPECT_TRUE(bar().opened());
    // Long enough for the 10 s wait, the 0.1 s delay and the slide down, so y can be compared with
    // its resting value.
    h->advance(11);
    EXPECT_DOUBLE_EQ(y(), c.later_y) << c.autohide;
    EXPECT_EQ(bar().opened(), !c.autohide);
  }
}

TEST_F(Bar, ATaskHeaderSlideWithoutItsContainerEnds) {
  // Without the container there is nothing to move. Both calls must still finish their bookkeeping
  // at once, because a task-header mode that stayed on would hold the bar open against every hide
  // request.
  scene().remove(IntInventory::kBar);
  bar().ShowForTaskHeader();
  bar().HideForTaskHeader();
  EXPECT_FALSE(bar().taskheader_mode());
  EXPECT_TRUE(bar().steps().size() == 0) << "no step waits for a slide that cannot run";
  EXPECT_TRUE(h->log_has("no container; the task-header slide ends at once"));
}

TEST_F(Bar, FlightsOfCopiesAndTheirEnds) {
  bar().SetAutohide(true);
  bar().Hide(false);
  h->advance(0.2);
  ASSERT_FALSE(bar().opened());
  const std::string coin = item("coin");
  std::vector<std::string> ran;
  // Both adds name the same item, so they share a slot and the second end function replaces the
  // first. Each flight gets its own numbered copy object, which lets two run side by side.
  bar().AddObject(coin, taken("obj_coin_a", {100, 100}), [&] { ran.push_back("first"); });
  bar().AddObject(coin, taken("obj_coin_b", {200, 100}), [&] { ran.push_back("second"); });
  EXPECT_TRUE(bar().opened()) << "a flight opens a closed bar";
  EXPECT_EQ(bar().flights(), 2);
  EXPECT_TRUE(E().transporter().flying_object("fly_int_inventory_coin_1"));
  EXPECT_TRUE(E().transporter().flying_object("fly_int_inventory_coin_2"));
  // A flight ends within 0.55 s. Both started in the same step and land together, so the bar's 0.1
  // s wait begins only now, and the 0.15 s below are enough to see it close.
  h->advance(0.55);
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "second"})) << "each landing runs the latest end function";
  EXPECT_FALSE(scene().exists("obj_coin_a"));
  EXPECT_FALSE(scene().exists("fly_int_inventory_coin_2"));
  EXPECT_EQ(bar().flights(), 0);
  h->advance(0.15);
  EXPECT_FALSE(bar().opened()) << "closes 0.1 s after the last landing";

  // Removed while its copy flies: the landing runs nothing.
  bool late = false;
  const std::string key = item("key");
  bar().AddObject(key, taken("obj_key", {300, 100}), [&] { late = true; });
  // The removal comes before any time has passed. It must drop the end function and still clear
  // away both the scene object and its flying copy, which no landing will tidy up.
  bar().DeleteObject(key);
  h->advance(0.6);
  EXPECT_FALSE(late);
  EXPECT_FALSE(scene().exists("obj_key"));
  EXPECT_FALSE(scene().exists("fly_int_inventory_key_1"));
}

TEST_F(Bar, AnItemsSlotShowsWhenItsFirstCopyLands) {
  const std::string coin = item("coin");
  const std::string sub = IntInventory::SubOf(coin);
  bar().AddObject(coin, taken("obj_coin_a", {100, 100}));
  EXPECT_FALSE(flag(sub, "visible")) << "the first copy is on its way";
  // The two flights are set 0.25 s apart so that 0.3 s later, at 0.55 s, the first has landed
  // while the second is still in the air. The slot that shows then owes it to the first landing.
  h->advance(0.25);
  bar().AddObject(coin, taken("obj_coin_b", {200, 100}));
  EXPECT_FALSE(flag(sub, "visible")) << "a further copy does not show it early";
  h->advance(0.3);
  EXPECT_TRUE(flag(sub, "visible"));
  bar().AddObject(coin, taken("obj_coin_c", {300, 100}));
  EXPECT_TRUE(flag(sub, "visible")) << "a further copy flies to a slot that shows";
  h->advance(0.6);
  EXPECT_TRUE(flag(sub, "visible"));
  EXPECT_EQ(bar().flights(), 0);
}

TEST_F(Bar, AFlyBackShrinksTheIconOnItsWayHome) {
  const std::string lamp = item("lamp", "common_impl.WrongApply()");
  bar().AddObject(lamp);
  taken("obj_table", {500, 300});
  const std::string holder = IntInventory::HolderOf(lamp);
  scene().set_many({{holder, {{"scale_x", 0.8}, {"scale_y", 0.8}}}});  // zoomed by the hover
  // The lamp's handler leaves it in the bar, so the drop ends in a flight home that starts at
  // scale 0.8.
  ASSERT_TRUE(h->run("drag inv_lamp obj_table").ok());
  // The way home takes 0.2 s, so after 0.1 s the scale is midway between 0.8 and 0.7. The
  // tolerance allows for frame steps.
  h->advance(0.1);
  EXPECT_NEAR(prop(holder, "scale_x"), 0.75, 0.01) << "half way home";
  h->advance(0.15);
  EXPECT_DOUBLE_EQ(prop(holder, "scale_x"), 0.7);
  EXPECT_DOUBLE_EQ(prop(holder, "scale_y"), 0.7);
  EXPECT_EQ(bar().flights(), 0);
}

TEST_F(Bar, ZMessagesAndTabs) {
  const engine::ObjectId root = scene().find(IntInventory::kObject);
  auto* header = E().modules().get<game::IntTaskHeader>(game::IntTaskHeader::kObject);
  header->Show();
  // Longer than the 1.2 s the bar needs to reach its task-header height, so the tabs are pressed
  // with everything in place.
  h->advance(1.3);
  header->MouseDown("inventory");
  // Depth and input change together: the tab in front has z 4 and takes input, the other has 3 and
  // takes none, so clicks meant for one panel don't reach the other.
  EXPECT_DOUBLE_EQ(scene().num(root, engine::Prop::Z), 4);
  EXPECT_TRUE(flag(IntInventory::kObject, "input"));
  header->MouseDown("taskpanel");
  EXPECT_DOUBLE_EQ(scene().num(root, engine::Prop::Z), 3);
  EXPECT_FALSE(flag(IntInventory::kObject, "input"));
}

TEST_F(Bar, DropsFromAScript) {
  const std::string lamp = item("lamp", "common_impl.WrongApply()");
  const std::string key = item("key", "interface.InventoryItemRemove('inv_key')");
  const std::string rope = item("rope");
  bar().AddObject(lamp);
  bar().AddObject(key);
  bar().AddObject(rope);
  h->advance(0.5);
  // The script command lists the items in slot order, which is the order of the adds.
  EXPECT_EQ(h->run("inventory").output, "inventory: inv_lamp inv_key inv_rope\n");
  taken("obj_table", {500, 300});

  // Nothing uses it: the wrong-use reaction and the fly-back.
  const app::Outcome drop = h->run("drag inv_lamp obj_table");
  ASSERT_TRUE(drop.ok()) << drop.message;
  EXPECT_EQ(E().modules().get<game::IntBlackBarText>(game::IntBlackBarText::kObject)->text(), "bbt_wrongapply");
  EXPECT_TRUE(E().sound().is_playing("assets/levels/common/audio/aud_game_use_stuff_wrong"));
  EXPECT_EQ(bar().flights(), 1);
  // On the way back the icon's own holder flies, not a copy as in a fly-in. After landing it must
  // hang under its sub object again, or it would no longer follow its slot in later re-packs.
  EXPECT_TRUE(E().transporter().flying_object(IntInventory::HolderOf(lamp)));
  h->advance(0.25);
  EXPECT_EQ(scene().parent_of(IntInventory::HolderOf(lamp)), IntInventory::SubOf(lamp));
  EXPECT_DOUBLE_EQ(prop(IntInventory::HolderOf(lamp), "scale_x"), 0.7);
  EXPECT_TRUE(flag(lamp, "input"));
  EXPECT_EQ(bar().flights(), 0);

  // The handler uses it up: no fly-back, the slots re-pack.
  ASSERT_TRUE(h->run("drag inv_key obj_table").ok());
  // The key is deleted from inside its own drop handler. The code that runs after the handler must
  // notice this, start no flight and forget the dragged object.
  EXPECT_FALSE(scene().exists(key));
  EXPECT_EQ(bar().flights(), 0);
  EXPECT_FALSE(bar().GetDraggingObject());
  h->advance(0.4);
  // The rope stood in slot 2, behind the lamp and the key. With the key gone it moves to slot 1,
  // at 85.
  EXPECT_DOUBLE_EQ(slot_x(rope), 85);
  EXPECT_EQ(h->run("inventory").output, "inventory: inv_lamp inv_rope\n");

  // A composite item cannot be dragged.
  bar().SetDrag(rope, false);
  EXPECT_FALSE(h->run("drag inv_rope obj_table").ok());
}

TEST_F(Bar, RemovingTheDraggedItemKeepsTheOtherFlightsCounted) {
  bar().SetAutohide(true);
  const std::string key = item("key", "interface.InventoryItemRemove('inv_key')");
  bar().AddObject(key);
  h->advance(0.2);
  const std::string coin = item("coin");
  bar().AddObject(coin, taken("obj_coin", {100, 100}));
  ASSERT_EQ(bar().flights(), 1);
  ASSERT_TRUE(h->run("drag inv_key obj_coin").ok());
  // The key's handler removes it while it is being dragged. A lift isn't part of flights(), so the
  // removal must not lower the count: at 0 the bar would ask to hide under auto-hide while the
  // coin is still on its way.
  EXPECT_EQ(bar().flights(), 1) << "the lift was never counted";
  // Past the 0.1 s hide delay but well before the coin lands, so a wrongly started hide would show
  // here.
  h->advance(0.2);
  EXPECT_TRUE(bar().opened()) << "the coin is still flying in";
}

// A hint opens the bar as if the pointer rested on it; the end of its highlight closes it again.
TEST_F(Bar, TheHintEffectsCloseTheBarTheyOpened) {
  bar().SetAutohide(true);
  bar().Hide(false);
  h->advance(0.2);
  ui().inventory().InventoryOpen();
  h->advance(0.7);
  ASSERT_TRUE(bar().opened());
  // The bar is closed through the effects facade although it was opened through the inventory
  // facade; both have to act on the same hover state, or the bar would wait for its 10 s
  // auto-close.
  ui().effects().InventoryClose();
  h->advance(0.15);
  EXPECT_FALSE(bar().opened());
}

TEST_F(Bar, FacadesOpenCloseAndPlaceWithoutAFlightDuringACheatBatch) {
  auto& inv = ui().inventory();
  bar().SetAutohide(true);
  bar().Hide(false);
  h->advance(0.2);
  inv.InventoryOpen();
  EXPECT_TRUE(bar().opened()) << "opens as if the pointer rested on it";
  h->advance(0.7);
  inv.InventoryClose();
  h->advance(0.15);
  EXPECT_FALSE(bar().opened());

  // Outside a batch the item flies; inside one the scene object goes at once.
  harness::HarnessOptions o;
  o.cheater = true;
  boot(o);
  auto* cheater = E().modules().get<game::Cheater>("cheater");
  ASSERT_NE(cheater, nullptr);
  int landed = 0;
  ui().inventory().InventoryItemAdd(item("coin"), taken("obj_coin", {100, 100}), [&] { ++landed; });
  EXPECT_EQ(bar().flights(), 1);
  // While this flag is set, an add finishes in the same call: the scene object is removed, the end
  // function runs and no flight is counted. The coin is still in the air, so the single landing
  // counted below is the key's.
  cheater->is_progress_executing_now = true;
  ui().inventory().InventoryItemAdd(item("key"), taken("obj_key", {100, 100}), [&] { ++landed; });
  EXPECT_FALSE(scene().exists("obj_key"));
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(bar().flights(), 1);
  // The coin is listed although it hasn't landed, because an item belongs to the bar from the add
  // on and not from the landing.
  EXPECT_EQ(ui().inventory().InventoryItems(), (std::vector<std::string>{"inv_coin", "inv_key"}));
}

TEST_F(Bar, HoverZoomsTheIconRunsTheItemsOwnHandlerAndLeavingAsksForAHide) {
  const std::string lamp = item("lamp");
  int tooltip = 0;
  // The handler has a C++ function and no script. The bar puts its own hover reaction on the item,
  // so the counter shows that it calls the item's handler too instead of replacing it.
  scene().set_handler(lamp, engine::on::Enter, engine::Handler{"", [&](const engine::InputEvent&) { ++tooltip; }});
  bar().AddObject(lamp);
  bar().SetAutohide(true);
  h->advance(0.4);
  // The position is taken after the slots have come to rest; during a re-pack the pointer would be
  // sent to a place the icon has already left.
  const engine::Point at = scene().field_position(lamp);
  ASSERT_TRUE(h->run("move " + std::to_string(at.x) + " " + std::to_string(at.y)).ok());
  EXPECT_EQ(tooltip, 1) << "the item's own hover handler still runs";
  h->advance(0.2);
  EXPECT_DOUBLE_EQ(prop(IntInventory::HolderOf(lamp), "scale_x"), 0.8);
  EXPECT_TRUE(bar().opened()) << "hovering never closes or opens the bar";
  ASSERT_TRUE(h->run("move 10 10").ok());
  h->advance(0.2);
  EXPECT_FALSE(bar().opened()) << "leaving the icon closes the bar under auto-hide";
  h->advance(0.7);
  EXPECT_DOUBLE_EQ(prop(IntInventory::HolderOf(lamp), "scale_x"), 0);
}

}  // namespace
}  // namespace inventory_test
