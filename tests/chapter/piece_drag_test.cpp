// The dragged pieces on a small room of their own (rm_kd): board A, pieces pressed up onto their
// own places in any order (two in a group), put back where they lay at a miss; board B, pieces
// lifted by the engine's drag into a bowl rectangle in a fixed order, missed with the board's own
// sound and the wrong-use text alone.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/media.hpp"
#include "game/kit/piece_drag.hpp"
#include "game/kit/room_module.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/texts.hpp"
#include "kit_room.hpp"

namespace piece_drag_test {
namespace {

constexpr const char* kTake = "assets/levels/common/audio/aud_game_take_inventory";
constexpr const char* kMissSound = "assets/levels/level1/audio/sfx/aud_kd_drop";

class RmKd : public game::RoomModule {
 public:
  explicit RmKd(game::Runtime& rt) : RoomModule("rm_kd", rt) {
    auto name = [](const engine::Args& a) { return !a.empty() && a[0].is_string() ? a[0].get<std::string>() : std::string(); };
    expose("take", [this, name](const engine::Args& a) {
      a_->Take(name(a), true);
      return engine::Json();
    });
    expose("take_b", [this, name](const engine::Args& a) {
      b_->Take(name(a));
      return engine::Json();
    });
    expose("drop", [this, name](const engine::Args& a) {
      const std::string n = name(a);
      (n[0] == 'a' ? a_ : b_)->Drop(n);
      return engine::Json();
    });
  }
  std::optional<game::PieceDrag> a_, b_;
  std::set<std::string> placed;
  std::vector<std::string> hits, misses;
  bool Locked() { return cmn().input_lock().lock_state; }

 protected:
  void Register() override {
    placed.clear();
    auto is_placed = [this](const game::DragPiece& p) { return placed.count(p.name) > 0; };
    auto hit = [this](const game::DragPiece& p, engine::Point at) {
      placed.insert(p.name);
      eng().scene().set_prop(p.object, "input", false);
      hits.push_back(p.name + " " + std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)));
      // a3 is a scene tool: its use frees the "gem" and takes the piece away.
      if (p.name == "a3")
        a_->UseTool({.event = "use_kdtool", .place = "rm_kd", .play = [](game::Sequence& s) { s.Wait(0.5); },
                     .then = [this] { hits.push_back("then"); }});
    };
    auto missed = [this](const game::DragPiece& p) { misses.push_back(p.name); };
    a_.emplace(runtime(),
               game::PieceDragDesc{.pieces = {{.name = "a1", .object = "spr_kd_a1", .place = "obj_kd_place_a1",
                                               .shadows = {"spr_kd_a1_sh"}, .light = "spr_kd_a1_light", .group = 1},
                                              {.name = "a2", .object = "spr_kd_a2", .place = "obj_kd_place_a2",
                                               .light = "spr_kd_a2_light", .group = 1},
                                              {.name = "a3", .object = "spr_kd_a3", .place = "obj_kd_bowl", .group = 2}},
                                   .fly = "obj_kd_fly",
                                   .holder = "obj_kd_holder",
                                   .take_sound = kTake,
                                   .back_to_rest = true,
                                   .placed = is_placed,
                                   .hit = hit,
                                   .missed = missed});
    b_.emplace(runtime(), game::PieceDragDesc{.pieces = {{.name = "b1", .object = "spr_kd_b1"},
                                                         {.name = "b2", .object = "spr_kd_b2"}},
                                              .fly = "obj_kd_fly",
                                              .holder = "obj_kd_tray",
                                              .miss_sound = kMissSound,
                                              .miss_text_only = true,
                                              .rect = game::DropRect{550, 150, 650, 250},
                                              .order = {"b2", "b1"},
                                              .placed = is_placed,
                                              .hit = hit,
                                              .missed = missed});
    Handlers("use_kdtool", {{"_beg", [this] { a_->Remove("a3"); }},
                            {"_end", [this] { hits.push_back(std::string("end locked=") + (Locked() ? "1" : "0")); }}});
    auto& sc = eng().scene();
    for (const char* b : {"spr_kd_b1", "spr_kd_b2"}) sc.get(sc.find(b))->data[engine::Input::kDraggable] = true;
  }
};

struct PieceDragTest : ::testing::Test {
  void SetUp() override {
    h = kittest::BootRoom("rm_kd", {"use_kdtool"}, [](game::Runtime& rt) { return std::make_unique<RmKd>(rt); });
  }
  engine::Engine& E() { return h->engine(); }
  RmKd& room() { return *E().modules().get<RmKd>("rm_kd"); }
  double num(const std::string& o, const char* p) { return E().scene().get_prop(o, p).get<double>(); }
  std::string parent(const std::string& o) { return E().scene().parent_of(o); }
  bool plays(const char* sound) { return E().sound().is_playing(sound); }
  std::unique_ptr<harness::Harness> h;
};

TEST_F(PieceDragTest, TheTakeLiftsThePieceOntoTheFlyLayerAndFadesItsShadowOut) {
  E().input().press({100, 600});
  EXPECT_TRUE(E().input().dragging()) << "the press starts the drag itself";
  EXPECT_EQ(parent("spr_kd_a1"), "obj_kd_fly");
  EXPECT_TRUE(plays(kTake));
  EXPECT_EQ(room().a_->taken()->name, "a1");
  h->advance(0.2);
  EXPECT_NEAR(num("spr_kd_a1_sh", "alpha"), 0, 1e-9);
  E().input().move({100, 200});
  E().input().release({100, 200});
  h->advance(0.1);
  EXPECT_EQ(room().hits, std::vector<std::string>{"a1 100,200"}) << "a hit with the cursor at the drop";
  EXPECT_TRUE(room().misses.empty());
}

// A miss on another piece's place or on nothing: the wrong-use reaction, the piece back under its
// holder where it lay, its shadow in again, then the owner's step.
TEST_F(PieceDragTest, AMissPutsThePieceBackWhereItLayWithItsShadow) {
  for (const char* target : {"obj_kd_place_a2", "obj_kd_bowl_edge"}) {
    SCOPED_TRACE(target);
    E().sound().stop_all();
    room().misses.clear();
    ASSERT_TRUE(h->drag("spr_kd_a1", target));
    EXPECT_TRUE(plays(game::Texts::kWrongApplySound));
    EXPECT_TRUE(h->log_has("bbt_wrongapply"));
    EXPECT_EQ(parent("spr_kd_a1"), "obj_kd_holder");
    EXPECT_EQ(num("spr_kd_a1", "x"), 100);
    EXPECT_EQ(num("spr_kd_a1", "y"), 600);
    h->advance(0.4);  // the wrong-use reaction's short lock too
    EXPECT_NEAR(num("spr_kd_a1_sh", "alpha"), 1, 1e-9);
    EXPECT_EQ(room().misses, std::vector<std::string>{"a1"});
    EXPECT_TRUE(room().hits.empty());
  }
}

// A shadow still fading out when the piece is dropped fades back from where it is, in the time
// left of a whole fade.
TEST_F(PieceDragTest, AShadowCaughtHalfWayFadesBackInItsShareOfTheTime) {
  E().input().press({100, 600});
  h->advance(0.075);
  const double half = num("spr_kd_a1_sh", "alpha");
  ASSERT_GT(half, 0.2);
  ASSERT_LT(half, 0.8);
  E().input().release({900, 100});
  h->advance((1 - half) * 0.15 + 0.02);
  EXPECT_NEAR(num("spr_kd_a1_sh", "alpha"), 1, 1e-9);
  EXPECT_EQ(room().misses, std::vector<std::string>{"a1"});
}

TEST_F(PieceDragTest, AGroupIsPlacedWithItsLastPiece) {
  auto& a = *room().a_;
  EXPECT_FALSE(a.GroupPlaced(1));
  ASSERT_TRUE(h->drag("spr_kd_a2", "obj_kd_place_a2"));
  EXPECT_FALSE(a.GroupPlaced(1));
  ASSERT_TRUE(h->drag("spr_kd_a1", "obj_kd_place_a1"));
  EXPECT_TRUE(a.GroupPlaced(1));
  EXPECT_FALSE(a.GroupPlaced(2));
  EXPECT_EQ(a.Next(), nullptr) << "a board in any order has no next piece";
}

// The outline fades only for the piece taken last, also after its drop; a fade caught half-way
// takes its share of the time.
TEST_F(PieceDragTest, TheOutlineFollowsThePieceTakenLast) {
  auto& a = *room().a_;
  a.Light("a1", true);
  h->advance(0.4);
  EXPECT_EQ(num("spr_kd_a1_light", "alpha"), 0) << "nothing taken yet";
  ASSERT_TRUE(h->drag("spr_kd_a1", "obj_kd_bowl_edge"));
  h->advance(0.4);
  a.Light("a2", true);
  a.Light("a1", true);
  h->advance(0.4);
  EXPECT_EQ(num("spr_kd_a2_light", "alpha"), 0);
  EXPECT_NEAR(num("spr_kd_a1_light", "alpha"), 1, 1e-9);
  a.Light("a1", false);
  h->advance(0.15);
  const double part = num("spr_kd_a1_light", "alpha");
  a.Light("a1", true);
  h->advance((1 - part) * 0.3 + 0.01);
  EXPECT_NEAR(num("spr_kd_a1_light", "alpha"), 1, 1e-9);
}

// Board B: the cursor must lie inside the bowl's rectangle, borders excluded, and the pieces come
// in the order b2, b1. A miss sounds the board's own drop and shows the wrong-use text without
// its sound. A piece dropped onto another counts for the dropped one only.
TEST_F(PieceDragTest, AFixedOrderTakesTheNextPieceInsideTheRectangleOnly) {
  struct Case {
    const char* piece;
    engine::Point at;
    bool hit;
  };
  const std::vector<Case> cases = {
      {"spr_kd_b1", {600, 200}, false},  // not its turn
      {"spr_kd_b2", {550, 200}, false},  // on the left border
      {"spr_kd_b2", {600, 250}, false},  // on the bottom border
      {"spr_kd_b2", {600, 100}, false},  // above
      {"spr_kd_b2", {600, 200}, true},   // onto b1, which lies there: b1's own drop handler is told too
      {"spr_kd_b1", {551, 249}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.piece) + " at " + std::to_string(c.at.x) + "," + std::to_string(c.at.y));
    E().sound().stop_all();
    const std::size_t hits = room().hits.size();
    const engine::Point from{num(c.piece, "x"), num(c.piece, "y")};
    E().input().press(from);
    E().input().move({from.x + 5, from.y + 5});
    ASSERT_EQ(E().input().dragged(), c.piece);
    E().input().move(c.at);
    E().input().release(c.at);
    h->advance(0.4);  // the wrong-use reaction's short lock too
    EXPECT_EQ(room().hits.size(), hits + (c.hit ? 1 : 0)) << ::testing::PrintToString(room().hits);
    EXPECT_EQ(plays(kMissSound), !c.hit);
    EXPECT_FALSE(plays(game::Texts::kWrongApplySound));
    EXPECT_EQ(parent(c.piece), c.hit ? "obj_kd_fly" : "obj_kd_tray") << "a hit leaves the piece to the owner";
  }
  EXPECT_TRUE(h->log_has("bbt_wrongapply"));
  EXPECT_EQ(room().b_->Next(), nullptr);
}

// A scene tool: its place takes it, its `_beg` removes it with its shadows and place, the room
// lock holds over its action, then the event is done, `_end` runs and the freed task follows.
TEST_F(PieceDragTest, AToolsUseRunsItsStepsUnderTheRoomLock) {
  ASSERT_TRUE(h->drag("spr_kd_a3", "obj_kd_bowl"));
  for (const char* o : {"spr_kd_a3", "obj_kd_bowl"}) EXPECT_FALSE(E().scene().exists(o)) << o;
  EXPECT_TRUE(room().Locked());
  h->advance(0.3);
  EXPECT_FALSE(room().runtime().ctx->cmn.flags().IsEventDone("use_kdtool"));
  h->advance(0.3);
  EXPECT_TRUE(room().runtime().ctx->cmn.flags().IsEventDone("use_kdtool"));
  EXPECT_FALSE(room().Locked());
  EXPECT_EQ(room().hits, (std::vector<std::string>{"a3 600,200", "end locked=0", "then"}));
}

TEST_F(PieceDragTest, TakesThatCannotBeAreRefused) {
  auto& a = *room().a_;
  EXPECT_FALSE(a.Take("a9"));
  E().input().press({100, 600});
  EXPECT_FALSE(a.Take("a2")) << "another piece is dragged";
  EXPECT_EQ(parent("spr_kd_a2"), "obj_kd_holder");
  E().input().release({100, 200});
  h->advance(0.4);
  const std::size_t misses = room().misses.size();
  EXPECT_FALSE(a.Drop("a2")) << "not the piece taken";
  h->advance(0.4);
  EXPECT_EQ(room().misses.size(), misses);
  a.Remove("a1");
  for (const char* o : {"spr_kd_a1", "spr_kd_a1_sh", "obj_kd_place_a1"}) EXPECT_FALSE(E().scene().exists(o)) << o;
  EXPECT_FALSE(a.Take("a1"));
  EXPECT_FALSE(a.Drop("a1"));
}

TEST_F(PieceDragTest, BoardsThatCannotWorkAreRefused) {
  game::Runtime& rt = room().runtime();
  const game::DragPiece p{.name = "p", .object = "spr_p", .place = "obj_p"};
  const std::vector<game::PieceDragDesc> bad = {
      {.pieces = {{.name = "", .object = "spr_p", .place = "obj_p"}}},
      {.pieces = {{.name = "p", .object = "", .place = "obj_p"}}},
      {.pieces = {p, p}},
      {.pieces = {{.name = "p", .object = "spr_p"}}},
      {.pieces = {p}, .order = {"q"}},
  };
  for (const auto& d : bad) EXPECT_THROW(game::PieceDrag(rt, d), std::invalid_argument);
  EXPECT_NO_THROW(game::PieceDrag(rt, {.pieces = {p}, .order = {"p"}}));
}

}  // namespace
}  // namespace piece_drag_test
