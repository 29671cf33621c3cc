// Every replayable scene and mini-game of the extras room's pages, started from its page in a menu
// level reached from a chapter and left by each of a replay's ways out (the exit gate's question
// answered "yes", the result window): the player is back in the extras room under his own
// progress type, and nothing on the way names an object the menu level lacks (the chapter's
// inventory bar, whose module outlives its level, included).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/content/menu/rm_extra/rm_extra.hpp"
#include "game/kit/ho_scene_frame.hpp"
#include "game/kit/minigame_room.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "menu/extras_fixture.hpp"

namespace replay_ways_out_test {
namespace {

using engine::Json;
using game::IntDialogSecretroom;
using game::RmExtra;

enum class WayOut { ExitGate, ResultWindow };

const char* Name(WayOut w) {
  switch (w) {
    case WayOut::ExitGate: return "the exit gate's question answered yes";
    case WayOut::ResultWindow: return "the result window";
  }
  return "";
}

struct Scene {
  std::string kind;  // "ho" or "mg"
  std::string name;
  int page;          // on its tab
};

std::vector<Scene> EveryReplayableScene() {
  std::vector<Scene> out;
  for (std::size_t i = 0; i < RmExtra::kHopNames.size(); ++i)
    out.push_back({"ho", RmExtra::kHopNames[i].name, static_cast<int>(i) + 1});
  for (std::size_t i = 0; i < RmExtra::kMinigameNames.size(); ++i)
    out.push_back({"mg", RmExtra::kMinigameNames[i].name, static_cast<int>(i) + 1});
  return out;
}

struct ReplayWaysOut : extrastest::ExtrasRoom {
  // Every scene of the pages won in the story under `type`; the menu level is reached from a
  // chapter, as a player reaches it, so the chapter's widgets have lived before it.
  void EnterFrom(const std::string& chapter, const std::string& type) {
    h = std::make_unique<harness::Harness>();
    h->add_fresh_profile("Tester");
    Json& vy = h->vy_global();
    vy["gamemode"] = 1;
    vy["currentprogress"] = type;
    for (const Scene& s : EveryReplayableScene()) {
      vy[s.kind == "ho" ? "playedhops" : "playedgames"]["win_" + s.name] = 1;
      vy["progress"][type]["win_" + s.name] = {{"done", 1}, {"start", 1}};
    }
    ASSERT_TRUE(E().profiles().save());
    ASSERT_TRUE(h->start_level(chapter));
    h->advance(3);
    ASSERT_TRUE(h->start_level("menu", "game"));
    h->advance(1.2);
    if (!notice().empty()) close_notice();
    ASSERT_EQ(room(), "rm_menu");
  }

  std::string ExitGate(const std::string& room_name) {
    if (auto* ho = E().modules().get<game::HoSceneFrame>(room_name)) return ho->desc().exit_gate;
    if (auto* mg = E().modules().get<game::MiniGameRoom>(room_name)) return mg->desc().exit_gate;
    return "";
  }

  // Leaves the running replay the given way; answers the room the way out must end in.
  std::string Leave(WayOut way, const std::string& room_name) {
    switch (way) {
      case WayOut::ExitGate: {
        const std::string gate = ExitGate(room_name);
        EXPECT_FALSE(gate.empty()) << room_name << " has no exit gate";
        // A scene's entry may hold the room a moment.
        for (int i = 0; i < 20 && takes_input("obj_int_top_lock"); ++i) h->advance(0.5);
        EXPECT_TRUE(h->click(gate)) << gate;
        h->advance(0.7);
        EXPECT_TRUE(h->click("dialog_common_button_left")) << "the leave question's yes";
        h->advance(2);
        return "rm_extra";
      }
      case WayOut::ResultWindow: {
        // The run's end as a win reaches it: the clock stops and the window comes up.
        auto* window = E().modules().get<IntDialogSecretroom>(IntDialogSecretroom::kObject);
        EXPECT_NE(window, nullptr);
        if (window) E().guard([&] { window->ShowAnim(); });
        h->advance(1.5);
        EXPECT_TRUE(prop(IntDialogSecretroom::kObject, "visible")) << "the result window";
        EXPECT_TRUE(h->click(IntDialogSecretroom::kButton));
        h->advance(2);
        return "rm_extra";
      }
    }
    return "";
  }
};

TEST_F(ReplayWaysOut, EveryReplayLeftByEachWayOutEndsBackInTheExtrasRoomCleanly) {
  struct Case {
    WayOut way;
    std::string chapter;  // the level played before the menu
    std::string story;    // the type the chapter ran under
  };
  // The main menu runs under "std", whatever the chapter played: that is the player's type in
  // the extras room, and the one every replay must give back.
  const std::vector<Case> cases = {
      {WayOut::ExitGate, "level2", "std"},
      {WayOut::ResultWindow, "level4", "ext"},
  };
  const std::string player = "std";
  for (const Case& c : cases) {
    EnterFrom(c.chapter, c.story);
    if (HasFatalFailure()) return;
    for (const Scene& s : EveryReplayableScene()) {
      const std::string room_name = s.kind + "_" + s.name;
      SCOPED_TRACE(room_name + ", " + Name(c.way) + ", after " + c.chapter);
      if (room() != "rm_extra") {
        E().guard([&] { common().MenuExtra(); });
        h->advance(1.1);
      }
      ASSERT_EQ(room(), "rm_extra");
      play_from_its_page(s.kind, s.page);
      ASSERT_EQ(room(), room_name);
      ASSERT_EQ(h->vy_global()["currentprogress"], "secret");
      const std::string ends_in = Leave(c.way, room_name);
      EXPECT_EQ(room(), ends_in);
      EXPECT_EQ(h->vy_global()["currentprogress"], player);
      EXPECT_EQ(common().runtime().ctx->prg.current, player);
      // The way back names no missing object (the harness's own check, scene by scene).
      h->clear_log();
    }
  }
}

}  // namespace
}  // namespace replay_ways_out_test
