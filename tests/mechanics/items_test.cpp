// Composite items: the window's states and fades under the lock, opening and closing from the
// icon's click, the drop test inside a close-up, the chapter's close operation, and the
// inventory bar's fly-in of taken items.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/animation.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "engine/media.hpp"
#include "engine/transporter.hpp"
#include "harness/flags_fixture.hpp"
#include "game/core/subroom.hpp"

namespace items_test {
namespace {

using engine::Json;
using flagstest::FlagsWorld;
using State = game::IntComplexInv::State;

constexpr const char* kClose = "btn_int_complex_inv_impl_close";

// The constructor makes the rooms and the three close-ups, but neither the window nor the
// inventory bar. A test that needs one calls window() or bar() first, and the last test depends on
// both being absent.
struct Items : FlagsWorld {
  Items() {
    add_room("rm_a", {}, {{{"name", "obj_a_hook"}, {"x", 300}, {"y", 200}, {"input_rect", {-20, -20, 40, 40}}},
                          {{"name", "zz_box"}, {"visible", false}, {"input_rect", {-200, -150, 400, 300}}}});
    add_room("mg_x", {});
    subroom().Define("zz_box");
    closeup("hook", {"rope"});
    closeup("ladder", {"nails"});
    closeup("townmap");
    enter("rm_a");
  }
  // window() has to run first: the module pointer is dereferenced without a check, so the window's
  // module must be loaded by then.
  game::IntComplexInvImpl& look() {
    window();
    return *E().modules().get<game::IntComplexInvImpl>(game::IntComplexInvImpl::kObject);
  }
  // This counts what the effects channel lists as playing at the moment of the call, not what was
  // ever started. Tests therefore compare two counts or read the count before time moves on.
  int played(const char* path) {
    int n = 0;
    for (const auto& p : E().sound().playing(engine::Channel::Effects)) n += p.path == path;
    return n;
  }
  int clicks_played() {
    int n = 0;
    for (const auto& p : E().sound().playing(engine::Channel::Effects)) n += p.path == game::ProgressFlags::kComplexClickSound;
    return n;
  }
  // A handler bound to the close-up of x, queued as a chapter load leaves a done event.
  void queue_closeup_handler(const std::string& event, const std::string& x, int& runs) {
    // The subscription is bound to the close-up's full name, so opening that close-up is what runs
    // the handler. The counter is captured by reference and must outlive the subscription.
    common().AddSubscriber(event, [&runs] { ++runs; }, "inv_complex_" + x);
    common().AddSubscribersToQueue(event);
  }
};

TEST_F(Items, TheWindowFadesInAndOutUnderTheLockAndCountsAsOpenOnlyWhenShown) {
  auto& w = window();
  EXPECT_EQ(w.state(), State::Hidden);
  w.Show("inv_complex_hook");
  EXPECT_EQ(w.state(), State::Showing);
  EXPECT_EQ(scene().parent_of("inv_complex_hook"), "int_complex_inv_impl");
  EXPECT_EQ(prop("inv_complex_hook", "x"), 0);
  EXPECT_EQ(prop("inv_complex_hook", "y"), 0);
  // At 0.45 s the fade is still running, and the further 0.1 s below finishes it, so its length
  // lies between 0.45 and 0.55 s. Changing the fade time outside that range breaks these steps.
  h->advance(0.45);
  ui().inventory().ComplexInvHide();  // only from shown: the fade-in goes on
  EXPECT_EQ(w.state(), State::Showing);
  // The close-up is reported only in the Shown state and reads as empty during both fades.
  // ShowComplexItem and ObjIntersectCheck therefore treat a fading window as having nothing open.
  EXPECT_EQ(ui().inventory().GetCurrentComplexInv(), "");
  EXPECT_TRUE(impl().input_lock().lock_state);
  EXPECT_FALSE(flag("int_complex_inv", "input"));
  h->advance(0.1);
  EXPECT_EQ(w.state(), State::Shown);
  EXPECT_EQ(ui().inventory().GetCurrentComplexInv(), "inv_complex_hook");
  EXPECT_FALSE(impl().input_lock().lock_state);
  EXPECT_TRUE(flag("int_complex_inv", "input"));

  // The ignored call must leave the name alone as well as the state, or the window would report
  // the ladder while the hook is on screen.
  w.Show("inv_complex_ladder");  // only from hidden
  EXPECT_EQ(w.GetCurrentName(), "inv_complex_hook");

  ui().inventory().ComplexInvHide();
  EXPECT_EQ(w.state(), State::Hiding);
  EXPECT_EQ(ui().inventory().GetCurrentComplexInv(), "");
  EXPECT_TRUE(impl().input_lock().lock_state);
  EXPECT_FALSE(flag("int_complex_inv", "input"));
  ui().inventory().ComplexInvHide();  // only from shown: the fade is not restarted
  w.Show("inv_complex_ladder");        // only from hidden
  EXPECT_EQ(w.GetCurrentName(), "inv_complex_hook");
  h->advance(0.55);
  EXPECT_EQ(w.state(), State::Hidden);
  EXPECT_FALSE(impl().input_lock().lock_state);
  EXPECT_FALSE(flag("int_complex_inv", "visible"));
  EXPECT_TRUE(scene().exists("inv_complex_hook"));
  EXPECT_EQ(scene().parent_of("inv_complex_hook"), "");  // detached, kept for the next opening

  // The window keeps the last item's name; it no longer counts as open.
  EXPECT_EQ(w.GetCurrentName(), "inv_complex_hook");
  EXPECT_FALSE(w.IsOnScreen());
  EXPECT_EQ(ui().inventory().GetCurrentComplexInv(), "");

  // An unknown name is refused before any fade begins, so the window stays ready for the next
  // opening.
  w.Show("inv_complex_nothing");
  EXPECT_EQ(w.state(), State::Hidden);
  EXPECT_TRUE(h->log_has("int_complex_inv: there is no close-up 'inv_complex_nothing'"));
}

TEST_F(Items, AFadeThatAnotherAnimationReplacesStillEndsItsStepAndGivesTheLockBack) {
  auto& w = window();
  w.Show("inv_complex_hook");
  // The foreign animation starts 0.2 s into the fade and lasts 0.1 s. By 0.6 s in all, the step
  // must have ended by some means other than the replaced fade's callback, or the input lock would
  // be held for good.
  h->advance(0.2);
  // Something else animates the window's alpha: the fade's end callback would never come.
  E().anim().animate(game::IntComplexInv::kObject, engine::Prop::Alpha, {{0.1, 1}});
  h->advance(0.4);
  EXPECT_EQ(w.state(), State::Shown);
  EXPECT_FALSE(impl().input_lock().lock_state);
  EXPECT_TRUE(flag("int_complex_inv", "input"));
}

TEST_F(Items, TheCloseButtonTheExitZoneAndTheBackdropEachHideTheWindow) {
  // The number is how many close sounds the control adds: the button plays one, while the exit
  // zone and the backdrop close silently.
  const std::pair<const char*, int> cases[] = {
      {kClose, 1}, {"obj_int_complex_inv_impl_exit", 0}, {"spr_int_complex_inv_impl_back", 0}};
  for (const auto& [control, sounds] : cases) {
    open_closeup("hook");
    // A sound from an earlier pass may still be listed as playing, so only the difference across
    // the click is compared.
    const int before = played(game::IntComplexInvImpl::kCloseSound);
    ASSERT_TRUE(h->click(control)) << control;
    EXPECT_EQ(window().state(), State::Hiding) << control;
    EXPECT_EQ(played(game::IntComplexInvImpl::kCloseSound) - before, sounds) << control;
    // The fade-out has to finish before the next pass, because the window can be opened only from
    // hidden.
    h->advance(0.6);
    EXPECT_EQ(window().state(), State::Hidden) << control;
  }
}

TEST_F(Items, TheCloseButtonAndTheExitAreaHighlightWithTheirCursors) {
  struct Case {
    const char* control;
    // The highlight sprite that belongs to the control; its alpha is what fades, while the cursor
    // changes at once.
    const char* focus;
    game::CursorId cursor;
  };
  const Case cases[] = {{kClose, game::IntComplexInvImpl::kCloseFocus, game::CURSOR_HAND},
                        {game::IntComplexInvImpl::kExit, game::IntComplexInvImpl::kExitFocus, game::CURSOR_DOWN}};
  open_closeup("hook");
  for (const Case& c : cases) {
    E().input().move(scene().field_position(c.control));
    EXPECT_EQ(E().cursors().current(), c.cursor) << c.control;
    // A quarter of a second in, the alpha must be strictly between the two ends, which shows a
    // gradual fade and not a switch. After 0.55 s in all it must be exactly 1.
    h->advance(0.25);
    const double half = prop(c.focus, "alpha");
    EXPECT_GT(half, 0.2) << c.control;
    EXPECT_LT(half, 0.9) << c.control;
    h->advance(0.3);
    EXPECT_DOUBLE_EQ(prop(c.focus, "alpha"), 1) << c.control;
    E().input().move({512, 384});  // onto the backdrop
    EXPECT_EQ(E().cursors().current(), game::CURSOR_DEFAULT) << c.control;
    h->advance(0.55);
    EXPECT_DOUBLE_EQ(prop(c.focus, "alpha"), 0) << c.control;
  }
}

TEST_F(Items, OpeningPlaysTheClickPlacesTheCloseButtonAndRunsTheCloseUpsQueuedHandlers) {
  int runs = 0;
  // Queued before the opening, since the opening is what empties the queue. The count is already 1
  // when ShowComplexItem returns, so the handlers run at the start of the fade-in and do not wait
  // for its end.
  queue_closeup_handler("use_rope", "hook", runs);
  // Set before the opening, which moves the button to this position; the values are checked below
  // while the window is still fading in.
  look().button_pos = {380, -330};
  impl().flags().ShowComplexItem("hook");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(clicks_played(), 1);
  EXPECT_EQ(prop(kClose, "x"), 380);
  EXPECT_EQ(prop(kClose, "y"), -330);
  h->advance(0.6);
  EXPECT_EQ(ui().inventory().GetCurrentComplexInv(), "inv_complex_hook");

  impl().flags().HideComplexItem();
  h->advance(0.6);
  impl().flags().ShowComplexItem("hook");
  EXPECT_EQ(runs, 1);  // the queue entry was used up
}

TEST_F(Items, TheClickClosesWhicheverCloseUpIsOpen) {
  open_closeup("ladder");
  // With a close-up open the call acts as a close, whatever item it names. The ladder fades out,
  // the townmap is never attached to the window, and no click sound is played.
  impl().flags().ShowComplexItem("townmap");
  EXPECT_EQ(window().state(), State::Hiding);
  EXPECT_EQ(clicks_played(), 0);
  h->advance(0.6);
  EXPECT_EQ(window().state(), State::Hidden);
  EXPECT_EQ(scene().parent_of("inv_complex_townmap"), "");
}

TEST_F(Items, AClickDuringAFadeCountsAsClosedAndTheWindowIgnoresIt) {
  int runs = 0;
  window();
  impl().flags().ShowComplexItem("hook");
  // Queued after the first click, so only the second one can run it. During the fade no close-up
  // is reported as open, so that click takes the opening path: it plays the sound and runs the
  // handler, and only then does the window refuse to show, not being hidden.
  queue_closeup_handler("use_rope", "hook", runs);
  impl().flags().ShowComplexItem("hook");
  EXPECT_EQ(clicks_played(), 2);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(window().state(), State::Showing);
  h->advance(0.6);
  EXPECT_EQ(window().state(), State::Shown);
}

TEST_F(Items, OpeningClosesAnOpenSubroomAndLeavesAMiniGameForThePreviousRoom) {
  chapter();
  window();
  common().GotoSubRoom("zz_box");
  h->advance(1.0);
  ASSERT_TRUE(common().IsInSubRoom());
  impl().flags().ShowComplexItem("hook");
  // Checked with no time advanced: the subroom no longer counts as open as soon as the call
  // returns.
  EXPECT_FALSE(common().IsInSubRoom());
  h->advance(1.0);
  impl().flags().HideComplexItem();
  // Without this wait the window would still be hiding, and the later opening of the ladder would
  // be ignored.
  h->advance(0.6);

  // The mini-game is entered from rm_a, which makes rm_a the previous room that the opening has to
  // return to.
  enter("mg_x");
  impl().flags().ShowComplexItem("ladder");
  h->advance(1.0);
  EXPECT_EQ(screen(), "rm_a");
  EXPECT_EQ(ui().inventory().GetCurrentComplexInv(), "inv_complex_ladder");
}

TEST_F(Items, ADropInsideACloseUpCountsOnlyOnItsPlaceWhileItIsTheOneShown) {
  closeup("brokenladder", {"nails"});
  const engine::Point rope_place{612, 384};  // the place 100 px right of the window's centre
  // Both items lie over the same point, so the cases below differ by the names given and not by
  // position.
  item_at("inv_rope", rope_place);
  item_at("inv_nails", rope_place);
  const std::string place = "obj_complex_hook_use_rope";

  window().Show("inv_complex_hook");
  EXPECT_FALSE(impl().flags().ObjIntersectCheck("inv_rope", place)) << "fading in";
  h->advance(0.6);
  struct Case {
    const char* why;
    std::string dragged, target;
    // When left out, the close-up is derived from the target: obj_complex_hook_use_rope belongs to
    // inv_complex_hook. When given, it must be the one shown, even if the item lies on its place.
    std::optional<std::string> complex;
    bool counts;
  };
  const std::vector<Case> cases{
      {"on its place", "inv_rope", place, std::nullopt, true},
      {"named close-up", "inv_rope", place, "inv_complex_hook", true},
      {"another close-up named", "inv_rope", place, "inv_complex_ladder", false},
      {"place of a close-up not shown", "inv_nails", "obj_complex_ladder_use_nails", std::nullopt, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(hub().flags().ObjIntersectCheck(c.dragged, c.target, c.complex), c.counts) << c.why;
  // The right close-up is still shown here, so the position alone causes the refusal.
  item_at("inv_rope", {100, 100});
  EXPECT_FALSE(impl().flags().ObjIntersectCheck("inv_rope", place)) << "off the place";

  // A target that names no composite item: refused, logged.
  EXPECT_FALSE(impl().flags().ObjIntersectCheck("inv_rope", "obj_hook"));
  EXPECT_TRUE(h->log_has("ObjIntersectCheck: 'obj_hook' names no composite item"));

  ui().inventory().ComplexInvHide();
  // The rope is put back on its place, which leaves the fade-out as the only reason for the
  // refusal.
  item_at("inv_rope", rope_place);
  EXPECT_FALSE(impl().flags().ObjIntersectCheck("inv_rope", place)) << "fading out";
}

TEST_F(Items, TheChaptersCloseOperationRunsAsTheFadeOutStartsWhileTheItemStillCounts) {
  // The chapter is read from the progress record named here. With level1, closing the hook looks
  // in inventory1 for an operation named after the close-up with _close added.
  vy()["currentprogress"] = "std";
  vy()["progress"]["std"]["common"]["chapter"] = "level1";
  std::vector<std::string> seen;
  stand_in("inventory1", {{"inv_complex_hook_close", [&](const engine::Args&) {
                             // Records what is reported as open during the operation. It must
                             // still be the hook here, yet empty once ComplexInvHide has returned,
                             // so the item stops counting only after the operation has run.
                             seen.push_back(ui().inventory().GetCurrentComplexInv());
                             // The fade-out has started under the lock; the window is still up.
                             EXPECT_TRUE(impl().input_lock().lock_state);
                             EXPECT_TRUE(flag("int_complex_inv", "visible"));
                             EXPECT_FALSE(flag("int_complex_inv", "input"));
                             return Json();
                           }}});
  open_closeup("hook");
  ui().inventory().ComplexInvHide();
  EXPECT_EQ(seen, std::vector<std::string>{"inv_complex_hook"});
  EXPECT_EQ(ui().inventory().GetCurrentComplexInv(), "");
  h->advance(0.6);
  open_closeup("ladder");  // the inventory has no close operation for it
  ui().inventory().ComplexInvHide();
  EXPECT_EQ(seen.size(), 1u);
  h->advance(0.6);

  // A close operation that fails is reported; the window still closes.
  vy()["progress"]["std"]["common"]["chapter"] = "level2";
  // The exception must not escape ComplexInvHide: it is caught and logged, and the fade-out goes
  // on to hidden, so a broken chapter script cannot leave the window stuck.
  stand_in("inventory2", {{"inv_complex_hook_close", [](const engine::Args&) -> Json {
                             throw std::runtime_error("broken close");
                           }}});
  open_closeup("hook");
  ui().inventory().ComplexInvHide();
  h->advance(0.6);
  EXPECT_EQ(window().state(), State::Hidden);
  EXPECT_TRUE(h->log_has("broken close"));

  // The chapter's last digit names the inventory module.
  vy()["progress"]["std"]["common"]["chapter"] = "level4";
  int closes = 0;
  stand_in("inventory4", {{"inv_complex_ladder_close", [&](const engine::Args&) {
                             ++closes;
                             return Json();
                           }}});
  open_closeup("ladder");
  ui().inventory().ComplexInvHide();
  EXPECT_EQ(closes, 1);
  h->advance(0.6);
}

// --- the inventory bar ------------------------------------------------------------------------------

TEST_F(Items, ATakenItemFliesFromItsSceneObjectThenTheCallbackRuns) {
  // Called for its effect: adding an item does nothing until the bar is loaded.
  bar();
  item_at("inv_hook", {0, 0});
  item_at("inv_rope", {0, 0});
  int arrived = 0;
  ui().inventory().InventoryItemAdd("inv_hook", "obj_a_hook", [&] { ++arrived; });
  // The item is in hand from the moment of the call, while the flight is only a picture. Code that
  // must wait for the landing belongs in the callback, not after the call.
  EXPECT_TRUE(bar().HasObject("inv_hook"));
  EXPECT_TRUE(bar().IsDraggable("inv_hook"));
  EXPECT_EQ(scene().parent_of("inv_hook"), game::IntInventory::HolderOf("inv_hook"));
  // The scene object stops taking input at once, so it cannot be taken twice, and it is moved
  // under the flying object, which carries it until it is removed on arrival.
  EXPECT_FALSE(flag("obj_a_hook", "input"));
  EXPECT_EQ(scene().parent_of("obj_a_hook"), "fly_int_inventory_hook_1");
  EXPECT_TRUE(E().transporter().flying_object("fly_int_inventory_hook_1"));
  EXPECT_EQ(arrived, 0);
  h->advance(0.6);
  EXPECT_EQ(arrived, 1);
  EXPECT_FALSE(scene().exists("obj_a_hook"));

  ui().inventory().InventoryItemAdd("inv_rope", "", [&] { ++arrived; });  // no scene object: placed at once
  EXPECT_EQ(arrived, 2);
  // A second copy raises the count and takes no new slot: the bar holds two entries, the hook and
  // the rope, with the rope counted twice.
  ui().inventory().InventoryItemAdd("inv_rope");
  EXPECT_EQ(bar().GetCount("inv_rope"), 2);
  ASSERT_EQ(bar().items().size(), 2u);
  const std::string rope_slot = game::IntInventory::HubOf("inv_rope");
  // The slots need time to settle before the position is read; otherwise the later comparison
  // could measure this movement and not the closing of the gap.
  h->advance(0.4);
  const double rope_x = prop(rope_slot, "x");

  ui().inventory().InventoryItemRemove("inv_hook");
  EXPECT_FALSE(bar().HasObject("inv_hook"));
  EXPECT_FALSE(scene().exists("inv_hook"));
  h->advance(0.4);
  EXPECT_LT(prop(rope_slot, "x"), rope_x);  // the slots close up
  ui().inventory().InventoryItemRemove("inv_hook");       // not in hand: logged
  EXPECT_TRUE(h->log_has("DeleteObject of inv_hook, which is not in the bar"));
}

TEST_F(Items, ACompositeItemsIconCanOnlyBeClicked) {
  bar();
  item_at("inv_hook", {0, 0});
  item_at("inv_rope", {0, 0});
  int arrived = 0;
  impl().flags().InventoryComplexItemAdd("inv_hook", "obj_a_hook", [&] { ++arrived; });
  ui().inventory().InventoryItemAdd("inv_rope");
  // Checked during the flight and again after the landing, since the arrival must not turn
  // dragging on for a composite item's icon.
  EXPECT_FALSE(bar().IsDraggable("inv_hook"));
  EXPECT_TRUE(bar().IsDraggable("inv_rope"));
  h->advance(0.6);
  EXPECT_EQ(arrived, 1);
  EXPECT_FALSE(bar().IsDraggable("inv_hook"));
}

TEST_F(Items, WithoutTheWidgetsTheFacadesDoNothing) {
  item_at("inv_hook", {0, 0});
  // The callback is dropped when there is no bar, not run at once, and the scene object stays
  // where it is. A caller that continues its work in the callback gets no further in that case.
  int arrived = 0;
  ui().inventory().InventoryItemAdd("inv_hook", "obj_a_hook", [&] { ++arrived; });
  ui().inventory().InventoryItemRemove("inv_hook");
  ui().inventory().ComplexInvShow("inv_complex_hook");
  ui().inventory().ComplexInvHide();
  impl().flags().ShowComplexItem("hook");
  h->advance(0.6);
  EXPECT_EQ(ui().inventory().GetCurrentComplexInv(), "");
  EXPECT_EQ(arrived, 0);
  EXPECT_TRUE(scene().exists("obj_a_hook"));
  EXPECT_TRUE(h->log_has("InventoryItemAdd: no inventory bar is loaded"));
  EXPECT_FALSE(impl().flags().ObjIntersectCheck("inv_hook", "obj_complex_hook_use_rope"));
}

}  // namespace
}  // namespace items_test
