// The inventory bar's lock button: the click flips the bar's auto-hide through the core and then
// hides or opens the bar, the pictures follow the facade, the button rides in the bar's
// container, and the hover fades only on desktops.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_button_lock.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "harness/chapter_harness.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace button_lock_test {
namespace {

using game::IntButtonLock;
using game::IntButtonLockImpl;
using game::IntInventory;

struct Lock : ::testing::Test {
  Lock() { boot(); }
  void boot(harness::HarnessOptions o = {}) {
    h = std::make_unique<harness::Harness>(o);
    using namespace game::widget;
    EXPECT_TRUE(ui().WidgetAdd(InterfaceWidget_TaskHeader, 1));
    EXPECT_TRUE(ui().WidgetAdd(InterfaceWidget_Inventory, 3));
    EXPECT_TRUE(ui().CustomWidgetAdd(InterfaceWidget_BtnLock, IntButtonLock::kPath, IntButtonLock::kObject));
  }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  IntInventory& bar() { return *E().modules().get<IntInventory>(IntInventory::kObject); }
  IntButtonLock& button() { return *E().modules().get<IntButtonLock>(IntButtonLock::kObject); }
  bool visible(const char* obj) { return scene().get_prop(obj, "visible").get<bool>(); }
  double alpha(const char* obj) { return scene().get_prop(obj, "alpha").get<double>(); }
  // The picture index on show; -1 when both or neither are.
  int picture() {
    const bool p0 = visible(IntButtonLockImpl::kPicture[0]), p1 = visible(IntButtonLockImpl::kPicture[1]);
    return p0 == p1 ? -1 : p1 ? 1 : 0;
  }
  int played(const char* path) {
    int n = 0;
    for (const auto& p : E().sound().playing(engine::Channel::Effects)) n += p.path == path;
    return n;
  }
  // The saved setting as a fresh profile has it, applied as a chapter load does.
  void load_saved(bool autohide) {
    E().profiles().vy_global()["inventory_autohide"] = autohide;
    ui().inventory().InventoryAutoHideLoad();
  }
  void hover(bool on) {
    const engine::Point at = scene().field_position(IntButtonLockImpl::kButton);
    E().input().move(on ? at : engine::Point{at.x, at.y - 300});
  }

  std::unique_ptr<harness::Harness> h;
};

TEST_F(Lock, TheButtonHangsOnTheBarsAnchorAndItsHitAreaRidesInTheBarsContainer) {
  EXPECT_EQ(scene().parent_of(IntButtonLock::kObject), IntButtonLock::kAnchor);
  EXPECT_EQ(scene().parent_of(IntButtonLockImpl::kButton), IntButtonLockImpl::kContainer);
}

TEST_F(Lock, ClicksFromAFreshProfileTurnAutoHideOnThenOffWithTheirSoundsAndTheBarFollows) {
  load_saved(false);
  EXPECT_EQ(picture(), 0);
  EXPECT_FALSE(button().state_lock());
  ASSERT_TRUE(bar().opened());

  // The pointer rests on the button, yet the bar is asked to hide and slides away.
  ASSERT_TRUE(h->click(IntButtonLockImpl::kButton));
  EXPECT_EQ(played(IntButtonLockImpl::kSoundWhenOff), 1);
  EXPECT_EQ(played(IntButtonLockImpl::kSoundWhenOn), 0);
  EXPECT_TRUE(bar().GetAutohide());
  EXPECT_TRUE(button().state_lock());
  EXPECT_EQ(picture(), 1);
  h->advance(IntInventory::kHideDelay + 0.05);
  EXPECT_FALSE(bar().opened());

  h->advance(1);
  ASSERT_TRUE(h->click(IntButtonLockImpl::kButton));
  EXPECT_EQ(played(IntButtonLockImpl::kSoundWhenOn), 1);
  EXPECT_FALSE(bar().GetAutohide());
  EXPECT_EQ(picture(), 0);
  EXPECT_TRUE(bar().opened());

  // The button never writes the saved copy itself.
  EXPECT_EQ(E().profiles().vy_global()["inventory_autohide"], false);
  ui().inventory().InventoryAutoHideSave();
  EXPECT_EQ(E().profiles().vy_global()["inventory_autohide"], false);
}

TEST_F(Lock, AClickWhileSomethingPinnedTheBarDirectlyReadsTheBarNotThePicture) {
  load_saved(true);
  ASSERT_EQ(picture(), 1);
  bar().SetAutohide(false, true);  // a tutorial pins the bar open, bypassing the facade
  EXPECT_EQ(picture(), 1);
  ASSERT_TRUE(h->click(IntButtonLockImpl::kButton));
  EXPECT_EQ(played(IntButtonLockImpl::kSoundWhenOff), 1);
  EXPECT_TRUE(bar().GetAutohide());
  EXPECT_EQ(picture(), 1);
  h->advance(IntInventory::kHideDelay + 0.05);
  EXPECT_FALSE(bar().opened());
}

TEST_F(Lock, TheBotsDirectMouseDownFlipsTheSettingWithoutASound) {
  load_saved(true);
  button().MouseDown();
  EXPECT_FALSE(bar().GetAutohide());
  EXPECT_EQ(picture(), 0);
  EXPECT_EQ(played(IntButtonLockImpl::kSoundWhenOn) + played(IntButtonLockImpl::kSoundWhenOff), 0);
}

TEST_F(Lock, TheHighlightsFadeWithTheHoverOnDesktopsOnly) {
  hover(true);
  EXPECT_EQ(E().cursors().current(), game::CURSOR_HAND);
  h->advance(IntButtonLockImpl::kHoverTime + 0.05);
  for (const char* focus : IntButtonLockImpl::kFocus) EXPECT_DOUBLE_EQ(alpha(focus), 1) << focus;
  hover(false);
  EXPECT_EQ(E().cursors().current(), game::CURSOR_DEFAULT);
  h->advance(IntButtonLockImpl::kHoverTime + 0.05);
  for (const char* focus : IntButtonLockImpl::kFocus) EXPECT_DOUBLE_EQ(alpha(focus), 0) << focus;

  harness::HarnessOptions phone;
  phone.platform = "android";
  boot(phone);
  hover(true);
  h->advance(IntButtonLockImpl::kHoverTime + 0.05);
  for (const char* focus : IntButtonLockImpl::kFocus) EXPECT_DOUBLE_EQ(alpha(focus), 0) << focus;
}

TEST_F(Lock, WithoutTheBarTheButtonStaysOutOfTheSceneAndSetLockStillTurnsThePicture) {
  harness::HarnessOptions o;
  h = std::make_unique<harness::Harness>(o);
  EXPECT_TRUE(ui().CustomWidgetAdd(game::widget::InterfaceWidget_BtnLock, IntButtonLock::kPath, IntButtonLock::kObject));
  h->expect_missing_objects(2);  // the anchor and the container
  EXPECT_EQ(scene().parent_of(IntButtonLock::kObject), "");
  ui().inventory().InventoryAutoHideSet(true);
  EXPECT_EQ(picture(), 1);
  button().MouseDown();  // no bar: the setting reads on, the core sets off
  EXPECT_EQ(picture(), 0);
}

// A fresh profile plays the fixture chapter with the game's own widget set.
struct LockInChapter : ::testing::Test {
  LockInChapter() {
    fixture::ChapterPlan plan;
    plan.widgets = true;
    h = std::make_unique<harness::Harness>(fixture::chapter_options(plan));
    h->add_fresh_profile();
  }
  std::unique_ptr<harness::Harness> h;
};

TEST_F(LockInChapter, TheFirstClickOnAFreshProfileReachesTheSavedProfileWhenTheApplicationCloses) {
  engine::Engine& E = h->engine();
  ASSERT_EQ(h->get("/inventory_autohide"), false);
  E.modules().get<game::Common>("common")->LevelSwitch("level1");
  h->advance(1.2);
  ASSERT_EQ(E.scene().parent_of(IntButtonLock::kObject), IntButtonLock::kAnchor);
  EXPECT_TRUE(E.scene().get_prop(IntButtonLockImpl::kPicture[0], "visible").get<bool>());

  ASSERT_TRUE(h->click(IntButtonLockImpl::kButton));
  EXPECT_TRUE(E.scene().get_prop(IntButtonLockImpl::kPicture[1], "visible").get<bool>());
  EXPECT_EQ(h->get("/inventory_autohide"), false);  // the button writes nothing itself

  E.close();
  h->vy_global()["inventory_autohide"] = false;  // what is in memory no longer matters
  ASSERT_TRUE(E.profiles().load_current());
  EXPECT_EQ(h->get("/inventory_autohide"), true);
}

}  // namespace
}  // namespace button_lock_test
