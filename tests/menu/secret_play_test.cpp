// Secret play (a secret-room challenge, a replay) left by ways that are not its own: a quit, the
// options' save, the phone's back key with the options and the credits. No save stores "secret"
// as the type in play, the player comes back under their own type with the chapter's widgets,
// and the hint teleport dialog leads nowhere from a bonus room.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/services/int_dialog_hint.hpp"
#include "game/content/menu/bonus_room_frame.hpp"
#include "game/content/menu/rm_extra/rm_extra.hpp"
#include "game/services/interface_impl.hpp"
#include "game/widgets/int_window.hpp"
#include "menu/secretroom_fixture.hpp"

namespace secret_play_test {
namespace {

using engine::Json;
using game::IntDialogHint;
using game::RmSecretroom;
namespace widget = game::widget;

struct SecretPlay : secretroom::Game {
  void boot(const std::string& platform = "pc") {
    h = std::make_unique<harness::Harness>(harness::HarnessOptions{.platform = platform});
    h->add_fresh_profile();
  }
  // The saved state as the current profile's file holds it.
  Json stored() {
    std::ifstream in(E().profiles().file_of(E().profiles().current()));
    const Json j = Json::parse(in, nullptr, false);
    return j.is_object() && j.contains("vy_global") ? j["vy_global"] : Json();
  }
  void open_portal() {
    h->vy_global()["bonus_count_total"] = Json::array({0, 7});
    h->vy_global()["secretroom"]["prize_shown"] = Json::array({1, 0, 0});
  }
  // The first portal's challenge, from the secret room.
  void challenge() {
    ASSERT_EQ(room(), RmSecretroom::kName);
    E().guard([&] { room_module().ClickPlay_hop(1); });
    h->advance(1.2);
    ASSERT_EQ(room(), "ho_secretho1");
  }
  // A chapter's challenge, entered from the map.
  void chapter_challenge() {
    chapter();
    open_portal();
    from_map();
    challenge();
  }
  // The extras room's secret room under the player's type, and its challenge.
  void extras_challenge(const std::string& player) {
    menu_extras();
    open_portal();
    from_extras(player);
    challenge();
  }
  // The diary's replay from the extras room, for a player of the type given.
  void replay(const std::string& player) {
    Json& vy = h->vy_global();
    vy["playedhops"]["win_story"] = 1;
    vy["progress"]["std"]["win_story"] = {{"done", 1}, {"start", 1}};
    menu_extras();
    vy["currentprogress"] = player;
    E().guard([&] { E().modules().call("rm_extra", "GoToReplay", {"ho", "story"}); });
    h->advance(1.5);
    ASSERT_EQ(room(), "ho_story");
  }
  bool window_open(const std::string& window) {
    auto* stack = E().modules().get<game::IntWindow>(game::IntWindow::kObject);
    if (!stack) return false;
    const auto& s = stack->stack();
    return std::find(s.begin(), s.end(), window) != s.end();
  }
  IntDialogHint* hint_dialog() { return E().modules().get<IntDialogHint>(IntDialogHint::kObject); }
  game::InterfaceImpl& glue() { return *E().modules().get<game::InterfaceImpl>("interface_impl"); }
};

TEST_F(SecretPlay, ASaveDuringSecretPlayStoresThePlayersOwnType) {
  struct Case {
    const char* name;
    std::function<void(SecretPlay&)> play;
    std::function<void(SecretPlay&)> save;
    const char* player;
  };
  auto quit = [](SecretPlay& t) { t.E().close(); };
  // The options opened by the back key and closed by it again: their close saves.
  auto options = [](SecretPlay& t) {
    t.back_key();
    ASSERT_TRUE(t.window_open("wnd_dialog_options"));
    t.back_key();
    ASSERT_FALSE(t.window_open("wnd_dialog_options"));
  };
  const std::vector<Case> cases = {
      {"quit during a replay", [](SecretPlay& t) { t.replay("ext"); }, quit, "ext"},
      {"quit during a chapter's challenge", [](SecretPlay& t) { t.chapter_challenge(); }, quit, "std"},
      {"quit during the extras room's challenge", [](SecretPlay& t) { t.extras_challenge("ext"); }, quit, "ext"},
      {"quit in the secret room", [](SecretPlay& t) { t.menu_extras(); t.from_extras("ext"); }, quit, "ext"},
      {"the options' save during a chapter's challenge", [](SecretPlay& t) { t.chapter_challenge(); }, options, "std"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boot("android");
    c.play(*this);
    ASSERT_EQ(progress(), "secret");
    c.save(*this);
    EXPECT_EQ(stored()["currentprogress"], c.player);
    EXPECT_EQ(progress(), "secret") << "the type in play stays until the play ends";
  }
}

TEST_F(SecretPlay, TheCreditsFromSecretPlayEndItAndReturnUnderThePlayersType) {
  struct Case {
    const char* name;
    std::function<void(SecretPlay&)> play;
    const char* player;
    const char* back;  // the room the credits lead back to
    const char* after;  // the type in play there (the main menu puts "std" in play)
  };
  const std::vector<Case> cases = {
      {"a chapter's challenge", [](SecretPlay& t) { t.chapter_challenge(); }, "std", "rm_onhighway", "std"},
      {"a replay", [](SecretPlay& t) { t.replay("ext"); }, "ext", "rm_menu", "std"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boot("android");
    c.play(*this);
    // The phone's back key opens the options, whose credits button leaves the play.
    back_key();
    ASSERT_TRUE(window_open("wnd_dialog_options"));
    ASSERT_TRUE(h->click("dialog_options_button_credits"));
    h->advance(1.2);
    ASSERT_EQ(room(), "rm_credits");
    EXPECT_EQ(progress(), c.player);
    EXPECT_EQ(runtime_progress(), c.player);
    EXPECT_EQ(E().modules().get<game::Room>("room")->saved_progress(), std::nullopt) << "secret play has ended";
    EXPECT_FALSE(room_module().in_secretroom);
    back_key();
    h->advance(2);
    EXPECT_EQ(room(), c.back);
    EXPECT_EQ(progress(), c.after);
    EXPECT_EQ(stored()["currentprogress"], c.after);
  }
}

TEST_F(SecretPlay, TheCreditsFromAChapterChallengeGiveTheChapterItsWidgetsBack) {
  boot("android");
  chapter_challenge();
  back_key();
  ASSERT_TRUE(h->click("dialog_options_button_credits"));
  h->advance(1.2);
  back_key();
  h->advance(1.2);
  ASSERT_EQ(room(), "rm_onhighway");
  for (const char* id : {widget::InterfaceWidget_Inventory, widget::InterfaceWidget_BtnHint, widget::InterfaceWidget_BtnMap,
                         widget::InterfaceWidget_BtnMenu, widget::InterfaceWidget_BtnGuide}) {
    EXPECT_EQ(widget(id, "visible"), true) << id;
    EXPECT_EQ(widget(id, "input"), true) << id;
  }
  EXPECT_EQ(prop(game::BonusRoomFrame::kInventoryLook, "input"), true);
  EXPECT_FALSE(locked());
  // The return recorded the room under the story's type, not under "secret".
  EXPECT_FALSE(h->vy_global()["progress"]["secret"]["common"].contains("currentroom"));
  EXPECT_EQ(h->vy_global()["progress"]["std"]["common"]["currentroom"], "rm_onhighway");
  // The clock of the challenge was parked.
  EXPECT_NE(scene().parent_of(game::RmExtra::kChallengeTimer), "ho_secretho1");
}

TEST_F(SecretPlay, TheHintTeleportDialogLeadsNowhereFromTheSecretRoom) {
  boot();
  chapter();
  ASSERT_TRUE(glue().DialogHintShow("rm_neartowngates"));
  h->advance(0.4);
  ASSERT_EQ(hint_dialog()->state(), IntDialogHint::State::Shown);
  // The invitation opens no map, which would hide the dialog on its own.
  from_invitation();
  ASSERT_EQ(room(), RmSecretroom::kName);
  EXPECT_NE(hint_dialog()->state(), IntDialogHint::State::Shown);
  EXPECT_EQ(prop(IntDialogHint::kObject, "input"), false);
  // Shown anyway under "secret": a click refuses the teleport and hides it.
  ASSERT_TRUE(glue().DialogHintShow("rm_neartowngates"));
  h->advance(0.4);
  E().guard([&] { hint_dialog()->MouseDown("rm_neartowngates"); });
  h->advance(1.2);
  EXPECT_EQ(room(), RmSecretroom::kName);
  EXPECT_NE(hint_dialog()->state(), IntDialogHint::State::Shown);
  EXPECT_FALSE(h->vy_global()["progress"]["secret"]["common"].contains("currentroom"));
  EXPECT_TRUE(h->log_has("no teleport to 'rm_neartowngates' under the progress type 'secret'"));
}

}  // namespace
}  // namespace secret_play_test
