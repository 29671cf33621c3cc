// The scene tree's orders and removals: children stay sorted by z and then by the order in
// which they were placed, whatever z changes come; a removed subtree goes whole.
#include "engine/scene.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.hpp"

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

}  // namespace
