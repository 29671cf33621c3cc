// Every replayable scene of chapter 1 played and won from the extras room of the menu level, as a
// player reaches it: the scene's page and Play, the whole scene by clicks and drags, the result
// window with the run's best time, and the way back to the extras room.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/profiles.hpp"
#include "game/content/chapter1/ho_decorationshop/ho_decorationshop.hpp"
#include "game/content/chapter1/ho_intrunk/ho_intrunk.hpp"
#include "game/content/chapter1/ho_onbalcony/ho_onbalcony.hpp"
#include "game/content/chapter1/ho_story/ho_story.hpp"
#include "game/content/chapter1/mg_casefiles/mg_casefiles.hpp"
#include "game/content/chapter1/mg_fight/mg_fight.hpp"
#include "game/content/chapter1/mg_ondoor/mg_ondoor.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "menu/extras_fixture.hpp"

namespace replays_chapter1_test {
namespace {

using engine::Json;
using game::IntDialogSecretroom;

// Wins the chapter's seven replayable scenes, one method per scene, in a single run from the
// extras room. The test seeds the story wins, opens a scene from its page, runs its method, waits
// for the result window and closes it, so each pass must end back in the extras room for the next
// to start. The methods expect their scene to be on screen already, and their waits let a step's
// animation finish before the next click. A failed ASSERT in a method leaves that method only; the
// test then goes on to its own checks.
struct Chapter1Replays : extrastest::ExtrasRoom {
  bool click(const std::string& o) { return h->click(o); }
  bool drag(const std::string& o, const std::string& t) { return h->drag(o, t); }
  void advance(double s) { h->advance(s); }

  void story() {
    using game::HoStory;
    // Spreads count from 1 and the word table from 0. The extra wait after the last word gives the
    // next spread time to come up.
    for (int p = 1; p <= HoStory::kSpreads; ++p) {
      for (const char* w : HoStory::kWords[static_cast<std::size_t>(p - 1)]) {
        ASSERT_TRUE(click(std::string("spr_story_") + w)) << w;
        advance(1.5);
      }
      advance(1.5);
    }
    ASSERT_TRUE(click("spr_story_pencil"));
    advance(2.5);
  }

  void decorationshop() {
    using DS = game::HoDecorationshop;
    // Items are taken in the list's own order, and input is checked before the click, so a failure
    // tells an item that is not yet open from a click that missed.
    for (const char* item : DS::kListOrder) {
      ASSERT_TRUE(takes_input(DS::Item(item))) << item;
      ASSERT_TRUE(click(DS::Item(item))) << item;
      advance(1.5);
    }
    advance(2);
    // The pairs are dragged after all the listed items are found, each to the light of the same
    // number; the cat comes last.
    for (int n = 1; n <= DS::kPairs; ++n) {
      ASSERT_TRUE(drag(DS::Pair(n), DS::Light(n))) << n;
      advance(1.5);
    }
    advance(2);
    ASSERT_TRUE(click(DS::kCat));
    advance(2.5);
  }

  void onbalcony() {
    using OB = game::HoOnbalcony;
    auto find = [&](const std::string& item, double wait = 1.2) {
      ASSERT_TRUE(click(OB::Area(item))) << item;
      advance(wait);
    };
    auto use_tool = [&](const std::string& tool) {
      ASSERT_TRUE(drag(OB::Sprite(tool), "obj_onbalcony_use_" + tool)) << tool;
      advance(2);
    };
    // The items lying open come first, then the three behind notes. The two tools follow, each
    // used before the find after it: knife, gloves, amulet, silvereye.
    for (const char* i : {"shoe", "watch", "lock", "feather", "collar", "corkscrew", "battery1", "battery2", "battery3",
                          "battery4", "battery5"})
      find(i);
    for (auto [n, item] : std::vector<std::pair<int, const char*>>{{1, "trebleclef"}, {2, "bird"}, {3, "ladder"}}) {
      // The note has to be opened before its item is clicked: note 1 leads to the treble clef.
      ASSERT_TRUE(click(OB::SmallNote(n))) << n;
      advance(0.5);
      find(item);
    }
    use_tool("knife");
    find("gloves");
    use_tool("amulet");
    find("silvereye", 2.5);
  }

  void intrunk() {
    using IT = game::HoIntrunk;
    auto* trunk = E().modules().get<IT>(IT::kName);
    ASSERT_NE(trunk, nullptr);
    for (int n = 1; n <= IT::kSymbols; ++n) {
      const IT::Symbol& symbol = IT::kTasks[static_cast<std::size_t>(n - 1)];
      SCOPED_TRACE(symbol.name);
      // Turns the cube one side at a time and stops as soon as the symbol's side is in front. The
      // limit of four turns keeps a cube that does not move from looping forever; the check after
      // the loop then fails.
      for (int i = 0; i < 4 && trunk->cube_side() != symbol.side; ++i) {
        ASSERT_TRUE(click("spr_intrunk_arrow_2"));
        advance(0.6);
      }
      ASSERT_EQ(trunk->cube_side(), symbol.side);
      // The knob to the middle of the range that brings the symbol into place.
      int lo = 0, hi = 0;
      // Scans the knob's whole range: lo keeps the first position within tolerance and hi the
      // last. Zero means lo is not set yet.
      for (int k = IT::kKnobMin; k <= IT::kKnobMax; ++k)
        if (std::abs(IT::StripAtKnob(k) - symbol.strip) <= IT::kTolerance) {
          if (!lo) lo = k;
          hi = k;
        }
      // The division is between integers, so the middle is cut to a whole position: 101 and 104
      // give 102.
      const double to = (lo + hi) / 2;
      const engine::Point knob = scene().field_position(IT::kKnob);
      auto& in = E().input();
      in.press(knob);
      ASSERT_TRUE(in.dragging());
      // The pointer ends 3 pixels off the knob's height, so the drag is not perfectly level.
      in.move({to, knob.y + 3});
      in.release({to, knob.y + 3});
      advance(0.4);
      // The symbol must count as in place before it is clicked, so a wrong knob position is
      // reported here and not as a missed click.
      ASSERT_TRUE(trunk->active(n));
      ASSERT_TRUE(click(std::string("obj_intrunk_click_") + symbol.name));
      advance(1.5);
    }
    advance(4.5);
    ASSERT_TRUE(click(IT::kBadge));
    advance(2.5);
  }

  void ondoor() {
    using MO = game::MgOndoor;
    auto* ring = E().modules().get<MO>("mg_ondoor");
    ASSERT_NE(ring, nullptr);
    // The board is read afresh for each stone, since an earlier move may have brought a later one
    // home. Stones that cannot move or already lie in their own slot are skipped.
    for (int i = 2; i <= MO::kSlots; ++i) {
      if (!MO::Movable(i) || ring->BoardNow()[static_cast<std::size_t>(i - 1)] == i) continue;
      // A text shown meanwhile is clicked away first.
      if (scene().takes_input(scene().find("obj_int_blackbartext_transpanent"))) {
        ASSERT_TRUE(click("obj_int_blackbartext_transpanent"));
        advance(0.8);
      }
      // The slot points are indexed by the slot number itself, whereas the board above is indexed
      // by the number less one.
      ASSERT_TRUE(h->drag_to(MO::Stone(i), MO::SlotPoints()[static_cast<std::size_t>(i)])) << i;
      advance(0.6);
    }
    ASSERT_TRUE(click(MO::kPlay));
    advance(11);
  }

  void fight() {
    using MF = game::MgFight;
    auto& in = E().input();
    // One unbroken stroke: pressed on circle 1, moved through the others in order and released
    // where the cursor ends.
    in.press(scene().field_position(MF::Circle(1)));
    for (int c = 2; c <= MF::kCircles; ++c) in.move(scene().field_position(MF::Circle(c)));
    in.release(in.cursor());
    advance(3.5);
    // Hands are clicked in pairs in a fixed order, with hand 7 used in two of them; the last pair
    // gets the longest wait.
    for (auto [a, b, wait] : std::vector<std::tuple<int, int, double>>{{6, 7, 3}, {3, 7, 3}, {5, 8, 5}}) {
      ASSERT_TRUE(click(MF::Hand(a)));
      advance(0.4);
      ASSERT_TRUE(click(MF::Hand(b)));
      advance(wait);
    }
  }

  void casefiles() {
    using MC = game::MgCasefiles;
    auto* game = E().modules().get<MC>("mg_casefiles");
    ASSERT_NE(game, nullptr);
    for (MC::Card c : {MC::Card::Photo, MC::Card::Note})
      for (int i = 1; i <= MC::kSlots; ++i) {
        // Sorts in one pass, taking a drop to swap two cards. With 2, 3, 1 in the slots, card 1 is
        // dropped on card 2 for 1, 3, 2, then card 2 on card 3 for 1, 2, 3. The slots are read
        // again after each swap.
        const int there = game->Slots(c)[static_cast<std::size_t>(i - 1)];
        if (there == i) continue;
        ASSERT_TRUE(drag(MC::CardObject(c, i), MC::CardObject(c, there))) << MC::CardObject(c, i);
        advance(0.35);
      }
    advance(6);
    // The second stage starts by itself once both sets are in order, and the tiles below belong to
    // it.
    ASSERT_EQ(game->Stage(), 2);
    for (int n = 1; n <= MC::kPairs; ++n) {
      // Matching tiles have neighbouring numbers: pair 3 is tiles 5 and 6.
      ASSERT_TRUE(click(MC::Tile(2 * n - 1)));
      advance(0.2);
      ASSERT_TRUE(click(MC::Tile(2 * n)));
      advance(n == MC::kPairs ? 1.0 : 1.9);
    }
    advance(1.5);
  }
};

TEST_F(Chapter1Replays, EverySceneIsWonFromTheExtrasRoom) {
  struct Case {
    const char* kind;
    const char* name;
    // The two kinds sit on separate tabs, so the page numbers start again at 1 for the mini-games.
    int page;  // on its tab
    void (Chapter1Replays::*play)();
  };
  const std::vector<Case> cases = {
      {"ho", "story", 1, &Chapter1Replays::story},         {"ho", "decorationshop", 2, &Chapter1Replays::decorationshop},
      {"ho", "onbalcony", 3, &Chapter1Replays::onbalcony}, {"ho", "intrunk", 4, &Chapter1Replays::intrunk},
      {"mg", "ondoor", 1, &Chapter1Replays::ondoor},       {"mg", "fight", 2, &Chapter1Replays::fight},
      {"mg", "casefiles", 3, &Chapter1Replays::casefiles},
  };
  Enter([&](Json& vy) {
    vy["gamemode"] = 1;
    for (const Case& c : cases) {
      // Each win is entered twice, in the played list for its kind and in the story's progress.
      vy[std::string(c.kind) == "ho" ? "playedhops" : "playedgames"]["win_" + std::string(c.name)] = 1;
      vy["progress"]["std"]["win_" + std::string(c.name)] = {{"done", 1}, {"start", 1}};
    }
  });
  // A copy taken before the first replay, compared at the end to show that seven wins changed
  // nothing in the story's progress.
  const Json story_before = h->vy_global()["progress"]["std"];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string room_name = std::string(c.kind) + "_" + c.name;
    play_from_its_page(c.kind, c.page);
    ASSERT_EQ(room(), room_name);
    ASSERT_EQ(h->vy_global()["currentprogress"], "secret");
    (this->*c.play)();
    // Waits up to 10 s in half-second steps, as the scenes take different times to bring up the
    // window.
    for (int i = 0; i < 20 && !prop(IntDialogSecretroom::kObject, "visible"); ++i) advance(0.5);
    // The win must be recorded under the replay's own progress type, not the story's.
    EXPECT_EQ(h->vy_global()["progress"]["secret"]["win_" + std::string(c.name)]["done"], 1);
    ASSERT_TRUE(prop(IntDialogSecretroom::kObject, "visible")) << "the result window";
    EXPECT_TRUE(h->vy_global()["replay_time"].contains("win_" + std::string(c.name)));
    advance(0.7);
    ASSERT_TRUE(click(IntDialogSecretroom::kButton));
    advance(2);
    EXPECT_EQ(room(), "rm_extra");
    EXPECT_EQ(h->vy_global()["currentprogress"], "std");
  }
  EXPECT_EQ(h->vy_global()["progress"]["std"], story_before) << "the story's records are untouched";
}

}  // namespace
}  // namespace replays_chapter1_test
