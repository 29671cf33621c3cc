// The hint effect widget and the hint teleport dialog in a chapter: the panels' hint list turned
// into one pending step per target and a comet to the first scene target, the dialog's picture
// from the room's miniature, the teleport (from a room or a subroom) that spends no charge, the
// hide with its guard, the ways the rest of the game hides it, and the hover of its button.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/bus.hpp"
#include "engine/input.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "game/services/int_dialog_hint.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_effects.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/messages.hpp"
#include "game/core/room.hpp"
#include "harness/chapter_harness.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace hint_dialog_test {
namespace {

using game::IntDialogHint;

// Boots a chapter for each test, in room rm_fxa, with one hinted action, clk_fxdoor, waiting in
// rm_fxb. A hint press then has to offer the teleport, as there is nothing to point at in the room
// on screen.
struct HintDialog : ::testing::Test {
  void SetUp() override {
    fixture::ChapterPlan plan;
    plan.widgets = true;
    h = fixture::in_chapter(fixture::chapter_options(plan));
    ASSERT_EQ(E().current_start().level, "level1");
    ASSERT_NE(dialog(), nullptr);
    // The next hinted action lies in rm_fxb.
    common().runtime().ctx->game->hint["clk_fxdoor"] = {"click", "rm_fxb", "", "", "", "obj_fxb_door", ""};
    // Long enough that the is_playing checks do not depend on the real length of the sounds.
    for (const char* s : {IntDialogHint::kShowSound, IntDialogHint::kGoSound}) E().sound().set_length(s, 5);
  }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  game::InterfaceImpl& glue() { return *E().modules().get<game::InterfaceImpl>("interface_impl"); }
  game::CommonImpl& impl() { return *E().modules().get<game::CommonImpl>("common_impl"); }
  IntDialogHint* dialog() { return E().modules().get<IntDialogHint>(IntDialogHint::kObject); }
  // Holds the name of the hinted action while its dialog is offered and false once the dialog has
  // gone, hence a Json and not a string. A press while it is set brings no second offer.
  engine::Json guard() { return impl().hint_effects().show_hint["dialog"]; }
  double alpha() { return scene().get_prop(IntDialogHint::kObject, "alpha").get<double>(); }
  bool flag(const std::string& o, const char* p) { return scene().get_prop(o, p).get<bool>(); }
  // The room that has arrived on screen. Common's GetCurrentRoom already names the target when a
  // switch has only begun, so the two differ during a teleport.
  std::string screen() { return E().modules().get<game::Room>("room")->GetCurrent(); }
  // Sends the message of a charged hint button straight to the bus, so the tests need neither the
  // button's place nor its input.
  void press_hint() { E().bus().send(game::msg::Event_ButtonHint_Click, {{"hint_state", true}}); }

  std::unique_ptr<harness::Harness> h;
};

TEST_F(HintDialog, ThePanelsHintListGetsOneStepPerTargetAndACometToTheFirstSceneObject) {
  auto* fx = E().modules().get<game::IntEffects>(game::IntEffects::kObject);
  ASSERT_NE(fx, nullptr);
  ASSERT_EQ(scene().parent_of(game::IntEffects::kLook), game::IntEffects::kObject);
  // Every entry gets the same position, so a comet that ends at the coin must have found it by its
  // name.
  auto entry = [&](const std::string& name) {
    return engine::Json{{"pos_x", 10}, {"pos_y", 20}, {"obj_name", name}};
  };
  // As the item panel sends it: the panel picture first, then a target gone and one in the scene.
  E().bus().send(game::widget::Command_Effect_ShowHoHint,
                 {{"hint", {entry("itm_fxa_coin"), entry("obj_fxa_gone"), entry("obj_fxa_coin")}}});
  // The steps are kept by target name, and the panel picture and the missing object get theirs as
  // well; it is the comet that is choosy.
  for (const char* target : {"itm_fxa_coin", "obj_fxa_gone", "obj_fxa_coin"})
    EXPECT_TRUE(fx->steps().Pending(std::string("ho_hint_show_") + target)) << target;
  ASSERT_TRUE(scene().exists("obj_hint_place_rm_fxa")) << "a comet for the room";
  // The comet flies for 1 s; the tiny extra puts the clock just past the landing and not right on
  // it.
  h->advance(1.0 + 1e-6);
  const engine::Point line = scene().field_position("fx_hint_place_rm_fxa"), coin = scene().field_position("obj_fxa_coin");
  EXPECT_NEAR(line.x, coin.x, 1e-6);
  EXPECT_NEAR(line.y, coin.y, 1e-6);

  // A list of panel pictures and objects that are gone shows nothing and breaks nothing.
  h->advance(3);
  // The first comet must be gone, or the check after the next list would find the old one. The
  // comet is named after the room, not after its target.
  ASSERT_FALSE(scene().exists("obj_hint_place_rm_fxa"));
  E().bus().send(game::widget::Command_Effect_ShowHoHint, {{"hint", {entry("itm_fxa_coin"), entry("obj_fxa_gone")}}});
  EXPECT_FALSE(scene().exists("obj_hint_place_rm_fxa"));
  // An entry without obj_name is reported in the log and does not stop the game.
  E().bus().send(game::widget::Command_Effect_ShowHoHint, {{"hint", {{{"pos_x", 1}}}}});
  EXPECT_TRUE(h->log_has("hint entry without an object name"));
}

TEST_F(HintDialog, ThePictureIsTheRoomsMiniatureOfTheChapterInPlay) {
  struct Case {
    const char* what;
    engine::Json minibacks;  // null: no table
    const char* room;
    const char* picture;
  };
  // The entry is a number put behind "miniback": 2 gives miniback2. A missing entry, false and a
  // missing table all fall back to the plain name.
  const Case cases[] = {
      {"no entry", engine::Json::object(), "rm_street", "assets/levels/level1/rm_street/miniback"},
      {"entry 2", {{"rm_street", 2}}, "rm_street", "assets/levels/level1/rm_street/miniback2"},
      {"entry false", {{"rm_street", false}}, "rm_street", "assets/levels/level1/rm_street/miniback"},
      {"no table", engine::Json(), "rm_street", "assets/levels/level1/rm_street/miniback"},
      {"no room", {{"", 3}}, "", "assets/levels/level1//miniback"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty table and no table at all are different cases, so null removes the key instead of
    // storing a null under it.
    if (c.minibacks.is_null()) h->vy_global().erase("rooms_minibacks");
    else h->vy_global()["rooms_minibacks"] = c.minibacks;
    ASSERT_TRUE(glue().DialogHintShow(c.room));
    EXPECT_EQ(scene().get_prop(IntDialogHint::kPicture, "picture"), c.picture);
    EXPECT_TRUE(flag(IntDialogHint::kObject, "input")) << "clicks from the moment it is shown";
    glue().DialogHintHide();
    // The fade out takes 1 s; waiting it out lets each case start from a hidden dialog.
    h->advance(1.1);
    EXPECT_FALSE(flag(IntDialogHint::kObject, "visible"));
  }
}

TEST_F(HintDialog, AClickEntersTheRoomClosesAnOpenSubroomAndSpendsNoCharge) {
  for (const bool in_subroom : {false, true}) {
    SCOPED_TRACE(in_subroom ? "from a subroom" : "from the room");
    // The first pass ends in rm_fxb, where its teleport led, so the second has to go back before
    // it can be offered the same hint.
    if (screen() != "rm_fxa") {
      common().GotoRoom("rm_fxa");
      h->advance(1.1);
    }
    ASSERT_EQ(screen(), "rm_fxa");
    if (in_subroom) {
      common().GotoSubRoom("zz_fxa_box");
      h->advance(0.6);
      ASSERT_TRUE(common().IsInSubRoom());
    }
    h->vy_global()["rooms_minibacks"] = {{"rm_fxb", 2}};
    ASSERT_EQ(ui().buttons().ButtonHintGetTime(), 0) << "the hint button is charged";
    press_hint();
    ASSERT_EQ(dialog()->state(), IntDialogHint::State::Shown);
    EXPECT_EQ(guard(), "clk_fxdoor");
    EXPECT_EQ(scene().get_prop(IntDialogHint::kPicture, "picture"), "assets/levels/level1/rm_fxb/miniback2");
    EXPECT_TRUE(E().sound().is_playing(IntDialogHint::kShowSound));
    h->advance(0.35);
    EXPECT_EQ(alpha(), 1);

    // The click goes to the picture and not to the teleport button: both the picture and the
    // button belong to the offer.
    ASSERT_TRUE(E().input().click(IntDialogHint::kPicture));
    // Checked before the clock moves: the subroom is closed and the switch begun within the click,
    // while the dialog is only starting to fade.
    EXPECT_FALSE(common().IsInSubRoom());
    EXPECT_EQ(common().GetCurrentRoom(), "rm_fxb") << "the switch has begun";
    EXPECT_EQ(dialog()->state(), IntDialogHint::State::Hiding);
    EXPECT_FALSE(flag(IntDialogHint::kObject, "input"));
    EXPECT_TRUE(E().sound().is_playing(IntDialogHint::kGoSound));
    h->advance(0.5);
    EXPECT_NEAR(alpha(), 0.5, 0.05);
    EXPECT_EQ(guard(), "clk_fxdoor") << "set until the fade ends";
    // 0.5 + 0.55 = 1.05 s, just past the 1 s fade. Only its end clears the guard and turns off
    // visible and active.
    h->advance(0.55);
    EXPECT_EQ(dialog()->state(), IntDialogHint::State::Hidden);
    EXPECT_EQ(guard(), false);
    EXPECT_FALSE(flag(IntDialogHint::kObject, "visible"));
    EXPECT_FALSE(flag(IntDialogHint::kObject, "active"));
    // The room switch runs on its own beside the fade and is given this further time before the
    // screen is checked.
    h->advance(1.1);
    EXPECT_EQ(screen(), "rm_fxb");
    EXPECT_EQ(ui().buttons().ButtonHintGetTime(), 0) << "neither the offer nor the teleport costs a charge";
  }
}

TEST_F(HintDialog, OneDialogPerPressAndAHideWhileHiddenChangesNothing) {
  // Nothing has been shown yet, so this hide must not start a fade or touch the guard.
  glue().DialogHintHide();
  EXPECT_EQ(dialog()->state(), IntDialogHint::State::Hidden);
  EXPECT_EQ(guard(), false);

  press_hint();
  press_hint();  // the guard holds the second offer back
  EXPECT_EQ(dialog()->state(), IntDialogHint::State::Shown);
  glue().DialogHintHide();
  h->advance(0.4);
  glue().DialogHintHide();  // already hiding: the fade goes on
  h->advance(0.3);
  // 0.4 + 0.3 s into one fade leave an alpha of 1 - 0.7 = 0.3. Had the second hide begun again
  // from full, it would stand at 0.7.
  EXPECT_NEAR(alpha(), 0.3, 0.05);
  // Shown again before the fade ends: the old fade's end never clears the guard.
  glue().DialogHintShow("rm_fxb");
  // The interrupted fade had 0.3 s left, so this second runs well past the moment when its end
  // would have hidden the dialog and cleared the guard.
  h->advance(1.0);
  EXPECT_EQ(dialog()->state(), IntDialogHint::State::Shown);
  EXPECT_EQ(alpha(), 1);
  EXPECT_EQ(guard(), "clk_fxdoor");
  // A teleport asked for while the dialog is not shown goes nowhere.
  glue().DialogHintHide();
  // Called directly because the hiding dialog takes no input. The state is Hiding here, and a
  // teleport is accepted in Shown alone.
  dialog()->MouseDown("rm_fxb");
  EXPECT_EQ(common().GetCurrentRoom(), "rm_fxa");
}

TEST_F(HintDialog, OpeningOrClosingACompositeItemAndOpeningTheMapHideTheDialog) {
  scene().create("inv_complex_fxbox", engine::Kind::Plain, "");
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  // The order counts: the same call opens the composite item the first time and closes it the
  // second, so the second case relies on the first.
  const Case cases[] = {
      {"opening a composite item", [&] { impl().flags().ShowComplexItem("fxbox"); }},
      {"closing it", [&] { impl().flags().ShowComplexItem("fxbox"); }},
      {"opening the map", [&] { ui().buttons().MapShow(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(glue().DialogHintShow("rm_fxb"));
    // The dialog is shown here without a hint press, so the guard is set by hand; otherwise the
    // check for false below would prove nothing.
    impl().hint_effects().show_hint["dialog"] = "clk_fxdoor";
    h->advance(0.1);
    E().guard([&] { c.act(); });
    EXPECT_EQ(dialog()->state(), IntDialogHint::State::Hiding);
    h->advance(1.1);
    EXPECT_EQ(guard(), false);
  }
}

TEST_F(HintDialog, TheTeleportButtonFadesItsFocusOnHover) {
  ASSERT_TRUE(glue().DialogHintShow("rm_fxb"));
  h->advance(0.4);
  const std::string focus = "spr_int_dialog_hint_teleport_focus";
  E().input().move(scene().field_position(IntDialogHint::kTeleport));
  EXPECT_EQ(E().cursors().current(), game::CURSOR_HAND);
  h->advance(0.32);
  EXPECT_EQ(scene().get_prop(focus, "alpha"), 1);
  // Still inside the dialog, so the hand cursor and the focus must follow the button's own area
  // and not the whole dialog.
  E().input().move({627, 330});  // on the dialog, beside its button
  EXPECT_EQ(E().cursors().current(), game::CURSOR_DEFAULT);
  h->advance(0.32);
  EXPECT_EQ(scene().get_prop(focus, "alpha"), 0);
}

}  // namespace
}  // namespace hint_dialog_test
