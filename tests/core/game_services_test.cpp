// The core's interfaces to the game layer (game/core/game_services.hpp): registered at every
// start, reaching that start's modules, and the core working as without a module when they are
// missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/engine.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hint_effects.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_dialog_video.hpp"
#include "game/core/messages.hpp"
#include "game/core/module_names.hpp"
#include "harness/harness.hpp"

namespace game_services_test {
namespace {

struct GameServicesLinks : ::testing::Test {
  GameServicesLinks() : h(std::make_unique<harness::Harness>()) {}
  engine::Engine& E() { return h->engine(); }
  game::Common& common() { return *E().modules().get<game::Common>(game::module_name::kCommon); }
  game::CommonImpl& impl() { return *E().modules().get<game::CommonImpl>(game::module_name::kCommonImpl); }
  std::unique_ptr<harness::Harness> h;
};

TEST_F(GameServicesLinks, EveryStartRegistersThemAndTheyReachThatStartsModules) {
  for (const char* level : {"menu", "level1"}) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(h->start_level(level));
    game::Common& c = common();
    ASSERT_NE(c.services(), nullptr);
    ASSERT_NE(c.port_queries(), nullptr);
    ASSERT_NE(c.glue(), nullptr);
    ASSERT_NE(c.looks(), nullptr);
    EXPECT_TRUE(c.looks()->HasRoomLook());
    EXPECT_TRUE(c.looks()->HasSubroomLook());
    // The state the back button reads is the running start's.
    EXPECT_FALSE(c.services()->MapOrBonusRoomOpen());
    impl().is_in_map = 1;
    EXPECT_TRUE(c.services()->MapOrBonusRoomOpen());
    impl().hint_effects().show_hint["dialog"] = "get_key";
    EXPECT_TRUE(c.services()->HintTeleportOffered());
    impl().hint_effects().show_hint["dialog"] = false;
    EXPECT_FALSE(c.services()->HintTeleportOffered());
  }
}

TEST_F(GameServicesLinks, AModuleOutOfTheLookupTurnsItsLinkOff) {
  struct Case {
    const char* module;
    bool (*off)(game::Common&);
  };
  const Case cases[] = {
      {game::module_name::kCommonImpl, [](game::Common& c) { return c.services() == nullptr; }},
      {game::module_name::kPort, [](game::Common& c) { return c.port_queries() == nullptr; }},
      {game::module_name::kInterfaceImpl, [](game::Common& c) { return c.glue() == nullptr; }},
      {game::module_name::kRoomImpl, [](game::Common& c) { return !c.looks()->HasRoomLook(); }},
      {game::module_name::kSubroomImpl, [](game::Common& c) { return !c.looks()->HasSubroomLook(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    ASSERT_TRUE(h->start_level("menu"));
    EXPECT_FALSE(c.off(common()));
    E().modules().retire(c.module);
    EXPECT_TRUE(c.off(common()));
  }
}

TEST_F(GameServicesLinks, WithoutThemTheCoreDoesWhatItDoesWithoutTheModules) {
  ASSERT_TRUE(h->start_level("menu"));
  game::Common& c = common();
  c.runtime().ctx->links = game::GameServiceLinks{};

  // The game-mode broadcast goes on without the hook.
  E().bus().clear_sent();
  c.UpdateGameMode(2);
  const auto& sent = E().bus().sent();
  EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const auto& m) { return m.first == game::msg::Interface_GameMode; }));
  // The core's fields of a fresh profile, without the game's.
  c.ProfileInit();
  EXPECT_TRUE(h->log_has("ProfileInit: the game services are not loaded"));
  EXPECT_EQ(h->get("/currentprogress"), "std");
  // The sound aliases and the room switch need their modules.
  EXPECT_THROW(c.cmn().PlayAudio("snd", "assets/levels/common/audio/aud_menu_clk"), std::logic_error);
  E().scene().create("rm_probe", engine::Kind::Plain, engine::Scene::kLevelLayer);
  EXPECT_THROW(c.GotoRoom("rm_probe"), std::logic_error);
  // The dialogs' skip flag reads as not pressed.
  auto* video = E().modules().get<game::IntDialogVideo>("int_dialog_video");
  ASSERT_NE(video, nullptr);
  EXPECT_FALSE(video->skip_clicked());
}

TEST_F(GameServicesLinks, TheLockAliasGoesThroughThemToo) {
  ASSERT_TRUE(h->start_level("menu"));
  game::Cmn& cmn = common().cmn();
  cmn.Lock(1, {.room = true});
  EXPECT_TRUE(impl().input_lock().lock_state);
  cmn.Lock(0);
  EXPECT_FALSE(impl().input_lock().lock_state);
  common().runtime().ctx->links = game::GameServiceLinks{};
  EXPECT_THROW(cmn.Lock(1), std::logic_error);
  EXPECT_FALSE(impl().input_lock().lock_state);
}

TEST_F(GameServicesLinks, TheHubsComponentsAreOnlyThoseOfTheLoadedGameServices) {
  ASSERT_TRUE(h->start_level("menu"));
  game::Cmn& cmn = common().cmn();
  game::CommonImpl* first = &impl();
  EXPECT_EQ(&cmn.sound(), &first->sound());

  // Loaded again: the new instance's components.
  ASSERT_NE(E().load_module(game::CommonImpl::kPath), nullptr);
  ASSERT_NE(&impl(), first);
  EXPECT_EQ(&cmn.flags(), &impl().flags());
  EXPECT_EQ(&cmn.hint_button(), &impl().hint_button());

  // Retired: nothing, though it lives until the restart.
  E().modules().retire(game::module_name::kCommonImpl);
  EXPECT_THROW(cmn.sound(), std::logic_error);
  EXPECT_THROW(cmn.texts(), std::logic_error);
  EXPECT_THROW(cmn.hint_button(), std::logic_error);
}

// The entry module reached through the runtime is the one in the lookup now: a load replaces
// it, a retire leaves none.
TEST_F(GameServicesLinks, TheEntryModuleIsTheOneInTheLookup) {
  ASSERT_TRUE(h->start_level("menu"));
  game::Runtime& rt = common().runtime();
  game::Common* first = &game::Common::Of(rt);
  EXPECT_EQ(first, &common());
  ASSERT_NE(E().load_module(game::Common::kPath), nullptr);
  EXPECT_NE(&game::Common::Of(rt), first);
  EXPECT_EQ(&game::Common::Of(rt), &common());
  E().modules().retire(game::module_name::kCommon);
  EXPECT_THROW(game::Common::Of(rt), std::logic_error);
}

}  // namespace
}  // namespace game_services_test
