// The scene tree's orders and removals: children stay sorted by z and then by the order in
// which they were placed, whatever z changes come; a removed subtree goes whole.
#include "engine/scene.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"

namespace scene_test {
namespace {

using engine::ObjectId;
using engine::Prop;
using engine::Scene;

struct SceneTest : ::testing::Test {
  engine::Engine E;
  Scene& S = E.scene();

  // The children as the order rule wants them: by z, then by placement.
  std::vector<ObjectId> expected_order(ObjectId parent) {
    std::vector<ObjectId> kids = S.get(parent)->children;
    std::stable_sort(kids.begin(), kids.end(), [this](ObjectId a, ObjectId b) {
      const double za = S.num(a, Prop::Z), zb = S.num(b, Prop::Z);
      return za != zb ? za < zb : S.get(a)->seq < S.get(b)->seq;
    });
    return kids;
  }
};

// Numeric properties are found by name through a guess from the length and one letter: every
// name finds its own property, and a name that shares a length and that letter finds none.
TEST(PropNames, EachNameFindsItsPropertyAndNoOtherNameFindsOne) {
  for (std::size_t i = 0; i < engine::kNumericProps; ++i) {
    const Prop p = static_cast<Prop>(i);
    EXPECT_EQ(engine::prop_from_name(engine::prop_name(p)), p) << engine::prop_name(p);
  }
  for (const char* other : {"", "X", "a", "w", "angel", "alpha_", "frams", "anglf",
                            "scale_z", "scalexx", "visible", "scaled_", "xy"})
    EXPECT_FALSE(engine::prop_from_name(other)) << other;
  EXPECT_FALSE(engine::prop_from_name(std::string_view("\0", 1)));
}

TEST_F(SceneTest, ZChangesMoveTheChildToItsPlace) {
  struct Case {
    const char* what;
    std::vector<double> z;  // of a, b, c, d (placed in that order)
    char moved;
    double to;
    const char* order;
  };
  const Case cases[] = {
      {"to the back of equal z", {0, 0, 0, 0}, 'a', 0, "abcd"},
      {"above all", {0, 0, 0, 0}, 'a', 1, "bcda"},
      {"below all", {0, 0, 0, 0}, 'd', -1, "dabc"},
      {"among equals by placement: behind later ones", {2, 1, 1, 0}, 'a', 1, "dabc"},
      {"among equals by placement: ahead of earlier ones", {0, 1, 1, 2}, 'd', 1, "abcd"},
      {"back among equals ahead of later ones", {0, 1, 1, 2}, 'a', 1, "abcd"},
      {"past a group", {5, 1, 1, 1}, 'a', 1, "abcd"},
      {"between groups", {0, 0, 3, 3}, 'a', 2, "bacd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    S.clear();
    const ObjectId p = S.create("p");
    std::map<char, ObjectId> ids;
    for (char n : std::string("abcd")) {
      ids[n] = S.create(std::string(1, n), engine::Kind::Plain, "p");
      S.set_z(ids[n], c.z[static_cast<std::size_t>(n - 'a')]);
    }
    S.set_z(ids[c.moved], c.to);
    std::string order;
    for (ObjectId id : S.get(p)->children) order += S.get(id)->name;
    EXPECT_EQ(order, c.order);
  }
}

TEST_F(SceneTest, ManyZChangesKeepTheSiblingsSorted) {
  const ObjectId p = S.create("p");
  std::vector<ObjectId> kids;
  for (int i = 0; i < 60; ++i) kids.push_back(S.create("k" + std::to_string(i), engine::Kind::Plain, "p"));
  std::mt19937 rng(7);
  for (int round = 0; round < 400; ++round) {
    const ObjectId k = kids[rng() % kids.size()];
    S.set_num(k, Prop::Z, static_cast<double>(rng() % 6));  // few values: many ties
    if (round % 50 == 0) S.attach(S.get(k)->name, "p");  // placed anew: last of its z
    ASSERT_EQ(S.get(p)->children, expected_order(p)) << "round " << round;
  }
}

TEST_F(SceneTest, RemovingAGroupTakesItsWholeSubtreeOnce) {
  std::vector<ObjectId> removed;
  S.on_remove([&](ObjectId id) { removed.push_back(id); });
  const ObjectId keep = S.create("keep");
  const ObjectId group = S.create("group");
  S.create("after");
  std::vector<ObjectId> flat;
  for (int i = 0; i < 1000; ++i) flat.push_back(S.create("c" + std::to_string(i), engine::Kind::Plain, "group"));
  const ObjectId deep = S.create("deep", engine::Kind::Plain, "c7");
  const std::size_t before = S.size();

  S.remove("group");
  EXPECT_EQ(S.size(), before - 1002);
  EXPECT_EQ(removed.size(), 1002u);
  std::vector<ObjectId> once = removed;
  std::sort(once.begin(), once.end());
  EXPECT_EQ(std::unique(once.begin(), once.end()), once.end()) << "each object is reported once";
  // Every child is reported before its parent.
  auto at = [&](ObjectId id) { return std::find(removed.begin(), removed.end(), id) - removed.begin(); };
  EXPECT_LT(at(deep), at(flat[7]));
  EXPECT_LT(at(flat[999]), at(group));
  EXPECT_EQ(S.children(Scene::kLevelLayer), (std::vector<std::string>{"keep", "after"}));
  EXPECT_FALSE(S.exists("c500"));
  EXPECT_FALSE(S.exists("deep"));
  // The names and the freed slots come back clean.
  const ObjectId again = S.create("c500", engine::Kind::Plain, "keep");
  ASSERT_NE(again, engine::kNoObject);
  const engine::Object* o = S.get(again);
  EXPECT_TRUE(o->children.empty());
  EXPECT_TRUE(o->handlers.empty());
  EXPECT_EQ(o->data, engine::Json::object());
  EXPECT_EQ(S.parent_of("c500"), "keep");
  EXPECT_EQ(S.get(keep)->children, std::vector<ObjectId>{again});
}

TEST_F(SceneTest, RemovingOneChildOfAFlatGroupKeepsTheOthersInOrder) {
  S.create("group");
  for (int i = 0; i < 5; ++i) S.create("c" + std::to_string(i), engine::Kind::Plain, "group");
  S.remove("c2");
  S.remove("c4");
  EXPECT_EQ(S.children("group"), (std::vector<std::string>{"c0", "c1", "c3"}));
}

// A name's hash reads only the name: the same name in other surroundings hashes the same, and a
// change of any one byte, the last ones too, changes it (lengths around the eight-byte steps).
TEST(NameHash, ReadsTheWholeNameAndNothingElse) {
  const engine::NameHash hash;
  for (std::size_t len = 0; len <= 24; ++len) {
    SCOPED_TRACE(len);
    const std::string a = "<" + std::string(len, 'n') + ">", b = "[" + std::string(len, 'n') + "]";
    const std::string_view name(a.data() + 1, len);
    EXPECT_EQ(hash(name), hash(std::string_view(b.data() + 1, len)));
    for (std::size_t i = 0; i < len; ++i) {
      std::string other(name);
      other[i] = 'm';
      EXPECT_NE(hash(other), hash(name)) << "byte " << i;
    }
  }
}

// A name just looked up answers for its object only while that object lives under it: a
// removed one's slot taken by another name, a name made again in another slot.
TEST_F(SceneTest, LookupsFollowRemovalsAndSlotReuse) {
  const ObjectId a = S.create("obj_a");
  ASSERT_EQ(S.find("obj_a"), a);
  S.remove("obj_a");
  EXPECT_EQ(S.find("obj_a"), engine::kNoObject);
  const ObjectId b = S.create("obj_b");  // takes the removed slot
  EXPECT_EQ(b, a);
  EXPECT_EQ(S.find("obj_b"), b);
  EXPECT_EQ(S.find("obj_a"), engine::kNoObject);
  EXPECT_FALSE(S.exists("obj_a"));
  const ObjectId a2 = S.create("obj_a");
  EXPECT_NE(a2, b);
  EXPECT_EQ(S.find("obj_a"), a2);
  EXPECT_EQ(S.find("obj_b"), b);
  // Names alike but for their length or their last byte, past the eight-byte words.
  for (const char* n : {"obj_a_long_name_1", "obj_a_long_name_2", "obj_a_long_name_12", "obj_a_long_name_"})
    S.create(n);
  for (const char* n : {"obj_a_long_name_1", "obj_a_long_name_2", "obj_a_long_name_12", "obj_a_long_name_"})
    EXPECT_EQ(S.get(S.find(n))->name, n);
  EXPECT_EQ(S.find("obj_a_long_name_3"), engine::kNoObject);
}

// The name index against a map of the names made: creates and removals at random over a pool of
// names, short and past the inline length, that grow the index several times over and remove
// names from the middle of its runs; a clear halfway removes all at once. Every name of the pool
// answers its object or none, and a name in use is refused.
TEST_F(SceneTest, EveryNameIsFoundThroughGrowthRemovalsAndReuse) {
  std::mt19937 rng(11);
  std::vector<std::string> pool;
  for (int i = 0; i < 700; ++i) pool.push_back("obj_" + std::to_string(i) + (i % 3 ? "" : "_with_a_longer_name"));
  std::map<std::string, ObjectId> made;
  const std::size_t fixed = S.size();
  for (int step = 1; step <= 8000; ++step) {
    const std::string& name = pool[rng() % pool.size()];
    if (!made.count(name)) {
      made[name] = S.create(name);
    } else if (rng() % 3 == 0) {
      S.remove(name);
      made.erase(name);
    } else {
      ASSERT_EQ(S.create(name), engine::kNoObject);
    }
    if (step == 4000) {
      S.clear();
      made.clear();
    }
    if (step % 250 != 0) continue;
    for (const std::string& n : pool) {
      const auto it = made.find(n);
      ASSERT_EQ(S.find(n), it == made.end() ? engine::kNoObject : it->second) << n << " at step " << step;
    }
    ASSERT_EQ(S.size(), fixed + made.size());
  }
}

// A kept name answers the object that has the name now: never the object that took over a
// removed one's slot, and the new object when the name comes back.
TEST_F(SceneTest, AKeptNameFollowsTheObjectThatHasTheName) {
  const engine::ObjectRef ref("obj_a");
  EXPECT_EQ(ref.id(S), engine::kNoObject);
  const ObjectId a = S.create("obj_a");
  EXPECT_EQ(ref.id(S), a);
  S.create("group");
  S.attach("obj_a", "group");  // moved: still the same object
  EXPECT_EQ(ref.id(S), a);
  S.remove("obj_a");
  EXPECT_EQ(ref.id(S), engine::kNoObject);
  EXPECT_EQ(S.create("obj_b"), a);  // takes the removed slot
  EXPECT_EQ(ref.id(S), engine::kNoObject);
  const ObjectId a2 = S.create("obj_a");
  EXPECT_EQ(ref.id(S), a2);
  S.remove("obj_b");
  S.remove("obj_a");
  S.create("obj_a");  // the name gets its old slot back, as a new object
  EXPECT_EQ(ref.id(S), S.find("obj_a"));
  S.clear();
  EXPECT_EQ(ref.id(S), engine::kNoObject);
}

// A hit is the top-most object (the last one drawn) that takes input and whose input rectangle
// holds the point carried into the object's own frame through its whole parent chain. Trees of
// shifted, turned, scaled (mirrored, flattened to nothing) and switched-off objects, probed on a
// grid, against that rule worked out from the field transforms.
TEST_F(SceneTest, AHitIsTheTopMostObjectTakingInputWhoseRectangleHoldsThePoint) {
  for (const unsigned seed : {1u, 7u, 42u, 2024u}) {
    S.clear();
    std::mt19937 rng(seed);
    auto real = [&rng](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto chance = [&rng](double p) { return std::bernoulli_distribution(p)(rng); };
    std::vector<std::string> groups{Scene::kLevelLayer, Scene::kInterfaceLayer};
    for (int i = 0; i < 60; ++i) {
      const std::string name = "obj_" + std::to_string(i);
      S.create(name, engine::Kind::Plain, groups[std::uniform_int_distribution<std::size_t>(0, groups.size() - 1)(rng)]);
      S.set_prop(name, "x", real(-200, 600));
      S.set_prop(name, "y", real(-200, 500));
      if (chance(0.2)) S.set_prop(name, "z", real(-2, 2));
      if (chance(0.3)) S.set_prop(name, "angle", real(-3.2, 3.2));
      if (chance(0.3)) S.set_prop(name, "scale_x", chance(0.1) ? 0.0 : real(-2, 2));
      if (chance(0.3)) S.set_prop(name, "scale_y", real(0.2, 2));
      if (chance(0.7)) S.set_prop(name, "input_rect", engine::Json::array({real(-150, 0), real(-150, 0), real(0, 300), real(0, 300)}));
      if (chance(0.05)) S.set_prop(name, "visible", false);
      if (chance(0.05)) S.set_prop(name, "active", false);
      if (chance(0.05)) S.set_prop(name, "input", false);
      if (chance(0.4)) groups.push_back(name);
    }
    std::vector<ObjectId> drawn;
    S.for_each_drawn([&drawn](ObjectId id, int) { drawn.push_back(id); });
    for (double x = -93.7; x < 1100; x += 23.3)
      for (double y = -71.9; y < 850; y += 19.1) {
        ObjectId expect = engine::kNoObject;
        for (auto it = drawn.rbegin(); it != drawn.rend() && expect == engine::kNoObject; ++it) {
          const engine::Object& o = *S.get(*it);
          const auto inv = S.field_transform(*it).inverse();
          if (!o.input_rect || !inv || !S.takes_input(*it)) continue;
          const engine::Point p = inv->apply({x, y});
          const engine::Rect& r = *o.input_rect;
          if (p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h) expect = *it;
        }
        ASSERT_EQ(S.hit({x, y}), expect) << "seed " << seed << " at " << x << ", " << y;
      }
    // What a press may reach, under the root and under each group: the drawn objects there with
    // an input rectangle that take input, in drawing order.
    for (const std::string& group : groups) {
      const ObjectId from = S.find(group);
      std::vector<ObjectId> expect, seen;
      for (const ObjectId id : drawn)
        if (S.get(id)->input_rect && S.takes_input(id) && S.descends_from(id, from)) {
          expect.push_back(id);
        }
      S.for_each_taking_input([&seen](ObjectId id) { seen.push_back(id); }, from);
      ASSERT_EQ(seen, expect) << "seed " << seed << " under " << group;
    }
  }
}

// The hit test keeps its last answers while the scene's version holds: every kind of change
// between two hits at one point, each made once after the point's answer was kept, shows in
// the second answer (the top object there is "top" over "under", both in the level layer).
TEST_F(SceneTest, AKeptHitFollowsEveryChangeOfTheScene) {
  struct Case {
    const char* what;
    std::function<void(SceneTest&)> change;
    const char* expect;  // the object hit after the change ("" for none)
  };
  const std::vector<Case> cases{
      {"nothing", [](SceneTest&) {}, "top"},
      {"an input rectangle moved through get", [](SceneTest& t) { t.S.get(t.S.find("top"))->input_rect = engine::Rect{500, 500, 10, 10}; }, "under"},
      {"input off through get", [](SceneTest& t) { t.S.get(t.S.find("top"))->input = false; }, "under"},
      {"hidden through get", [](SceneTest& t) { t.S.get(t.S.find("top"))->visible = false; }, "under"},
      {"inactive by name", [](SceneTest& t) { t.S.at("top", "test")->active = false; }, "under"},
      {"moved by set_prop", [](SceneTest& t) { t.S.set_prop("top", "x", 300); }, "under"},
      {"moved through num_ref", [](SceneTest& t) { t.S.num_ref(t.S.find("top"), Prop::X) = 300; }, "under"},
      {"moved by set_num", [](SceneTest& t) { t.S.set_num(t.S.find("top"), Prop::Y, 300); }, "under"},
      {"put below by z", [](SceneTest& t) { t.S.set_z(t.S.find("top"), -1); }, "under"},
      {"removed", [](SceneTest& t) { t.S.remove("top"); }, "under"},
      {"detached", [](SceneTest& t) { t.S.detach("top"); }, "under"},
      {"both removed", [](SceneTest& t) { t.S.remove("top"); t.S.remove("under"); }, ""},
      {"a new object over both", [](SceneTest& t) {
         const ObjectId id = t.S.create("cover");
         t.S.get(id)->input_rect = engine::Rect{0, 0, 100, 100};
       }, "cover"},
      {"a detached object with a rectangle attached over both", [](SceneTest& t) {
         t.S.attach("spare", Scene::kLevelLayer);
       }, "spare"},
      {"a group moved over both", [](SceneTest& t) {
         const ObjectId group = t.S.create("group", engine::Kind::Plain, "");
         t.S.attach("spare", "group");
         t.S.hit({50, 50});  // kept while the group is detached
         t.S.attach(group, t.S.find(Scene::kLevelLayer));
       }, "spare"},
      {"the level layer hidden by set_many", [](SceneTest& t) { t.S.set_many({{Scene::kLevelLayer, {{"visible", false}}}}); }, ""},
      {"cleared", [](SceneTest& t) { t.S.clear(); }, ""},
      {"an animation moved it on", [](SceneTest& t) {
         t.E.anim().animate("top", Prop::X, {{0, 0}, {0.1, 300}});
         t.S.hit({50, 50});  // kept with the animation at its start
         for (int i = 0; i < 3; ++i) t.E.step();  // the number moves on without being written
       }, "under"},
      {"a drag ended over the point", [](SceneTest& t) {
         // While dragged the object is passed over; its input is back once the drag ends.
         t.E.input().move({50, 50});
         t.E.input().drag_start("top");
         t.E.input().drag_stop();
       }, "top"},
  };
  for (const Case& c : cases) {
    S.clear();
    for (const char* name : {"under", "top"}) S.get(S.create(name))->input_rect = engine::Rect{0, 0, 100, 100};
    S.get(S.create("spare", engine::Kind::Plain, ""))->input_rect = engine::Rect{0, 0, 100, 100};  // detached
    const engine::Point at{50, 50};
    ASSERT_EQ(S.hit(at), S.find("top")) << c.what;
    ASSERT_EQ(S.hit(at), S.find("top")) << c.what;  // kept
    c.change(*this);
    const std::string expect = c.expect;
    EXPECT_EQ(S.hit(at), expect.empty() ? engine::kNoObject : S.find(expect)) << c.what;
  }
}

// A parent's children stamp changes with its list of children and only then, and never comes
// back: a walk over the children kept under a stamp holds while the stamp does.
TEST_F(SceneTest, AChildrenStampChangesWithTheListOfChildrenOnly) {
  S.create("grp", engine::Kind::Plain);
  S.create("other", engine::Kind::Plain);
  for (const char* c : {"a", "b", "c"}) S.create(c, engine::Kind::Plain, "grp");
  const ObjectId grp = S.find("grp");
  struct Case {
    const char* what;
    std::function<void()> change;
    bool changes;
  };
  const std::vector<Case> cases = {
      {"a child moved on the field", [&] { S.set_many({{"a", {{"x", 40}, {"y", 7}}}}); }, false},
      {"a child hidden and its input off", [&] { S.set_many({{"b", {{"visible", false}, {"input", false}}}}); }, false},
      {"a z change that keeps the order", [&] { S.set_z(S.find("c"), 1); }, true},
      {"a z change that reorders", [&] { S.set_z(S.find("a"), 2); }, true},
      {"a child made", [&] { S.create("d", engine::Kind::Plain, "grp"); }, true},
      {"a child removed", [&] { S.remove("b"); }, true},
      {"a child moved to another parent", [&] { S.attach("c", "other"); }, true},
      {"a child made again in a removed child's slot", [&] { S.create("b", engine::Kind::Plain, "grp"); }, true},
      {"a grandchild made", [&] { S.create("e", engine::Kind::Plain, "d"); }, false},
  };
  std::set<std::uint64_t> given{S.children_stamp(grp)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint64_t before = S.children_stamp(grp);
    c.change();
    const std::uint64_t after = S.children_stamp(grp);
    EXPECT_EQ(after != before, c.changes);
    if (c.changes) {
      EXPECT_TRUE(given.insert(after).second) << "a stamp given before";
    }
  }
  // The group removed and a new one made in its slot: the new one's stamp is none of the old's.
  S.remove("grp");
  EXPECT_EQ(S.children_stamp(grp), 0u);
  S.create("grp2", engine::Kind::Plain);
  S.create("f", engine::Kind::Plain, "grp2");
  EXPECT_FALSE(given.contains(S.children_stamp(S.find("grp2"))));
}

// A snapshot taken at a scene's start rebuilds it later: deleted objects come back whole, with
// their handlers, kind, layout data and children, and objects still there are reset in place.
struct SnapshotTest : SceneTest {
  int clicks = 0;
  void SetUp() override {
    S.create("grp", engine::Kind::Plain);
    S.create("anm_a", engine::Kind::FrameAnim, "grp");
    S.set_many({{"anm_a", {{"x", 10}, {"alpha", 0.5}, {"frame_func", "func_open"}, {"z", 3}}}});
    S.get(S.find("anm_a"))->data["frames"] = {{"func_open", 1.5}};
    S.set_handler("anm_a", engine::on::Up, engine::Handler{.call = "m.Click()"});
    S.set_handler("anm_a", engine::on::Down, engine::Handler{.fn = [this](const engine::InputEvent&) { ++clicks; }});
    S.create("spr_child", engine::Kind::Picture, "anm_a");
    S.create("spr_child2", engine::Kind::Picture, "anm_a");
    S.set_prop("spr_child", "picture", "assets/x");
  }
};

TEST_F(SnapshotTest, ADeletedObjectComesBackWithEverythingItHad) {
  const auto snap = S.snapshot("anm_a");
  ASSERT_TRUE(snap);
  S.remove("anm_a");
  ASSERT_FALSE(S.exists("spr_child"));
  const ObjectId id = S.restore(*snap);
  ASSERT_NE(id, engine::kNoObject);
  const engine::Object* o = S.get(id);
  EXPECT_EQ(o->kind, engine::Kind::FrameAnim);
  EXPECT_EQ(S.parent_of("anm_a"), "grp");
  EXPECT_EQ(S.get_prop("anm_a", "x"), 10);
  EXPECT_EQ(S.get_prop("anm_a", "alpha"), 0.5);
  EXPECT_EQ(o->frame_func, "func_open");
  EXPECT_EQ(o->data["frames"]["func_open"], 1.5);
  ASSERT_NE(S.handler(id, engine::on::Up), nullptr);
  EXPECT_EQ(S.handler(id, engine::on::Up)->call, "m.Click()");
  S.handler(id, engine::on::Down)->fn({});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(S.children("anm_a"), (std::vector<std::string>{"spr_child", "spr_child2"}));
  EXPECT_EQ(S.get_prop("spr_child", "picture"), "assets/x");
  EXPECT_EQ(S.get(S.find("spr_child"))->kind, engine::Kind::Picture);
}

TEST_F(SnapshotTest, AnObjectStillThereIsResetInPlaceWithoutACopy) {
  const auto snap = S.snapshot("anm_a");
  ASSERT_TRUE(snap);
  const ObjectId before = S.find("anm_a");
  S.create("other", engine::Kind::Plain);
  S.attach("anm_a", "other");
  S.set_many({{"anm_a", {{"x", 99}, {"alpha", 1}, {"input", false}}}});
  S.set_handler("anm_a", engine::on::Up, engine::Handler{.call = "m.Other()"});
  S.remove("spr_child2");
  const std::size_t count = S.size();
  EXPECT_EQ(S.restore(*snap), before);
  EXPECT_EQ(S.size(), count + 1);  // only the deleted child is made again
  EXPECT_EQ(S.parent_of("anm_a"), "grp");
  EXPECT_TRUE(S.children("other").empty());
  EXPECT_EQ(S.get_prop("anm_a", "x"), 10);
  EXPECT_EQ(S.get_prop("anm_a", "input"), true);
  EXPECT_EQ(S.handler(before, engine::on::Up)->call, "m.Click()");
  EXPECT_TRUE(S.exists("spr_child2"));
  EXPECT_EQ(S.parent_of("spr_child2"), "anm_a");
}

TEST_F(SnapshotTest, KindChangesAndMissingParentsAreHandled) {
  const auto snap = S.snapshot("anm_a");
  ASSERT_TRUE(snap);
  // An object of the name but of another kind is made again with the snapshot's kind.
  S.remove("anm_a");
  S.create("anm_a", engine::Kind::Text, "grp");
  const ObjectId id = S.restore(*snap);
  EXPECT_EQ(S.get(id)->kind, engine::Kind::FrameAnim);
  EXPECT_EQ(S.children("anm_a").size(), 2u);
  // A parent that is gone leaves the object detached, not lost.
  S.detach("anm_a");
  S.remove("grp");
  EXPECT_NE(S.restore(*snap), engine::kNoObject);
  EXPECT_TRUE(S.exists("anm_a"));
  EXPECT_FALSE(S.attached("anm_a"));
  EXPECT_FALSE(S.snapshot("nothing_here"));
}

}  // namespace
}  // namespace scene_test
