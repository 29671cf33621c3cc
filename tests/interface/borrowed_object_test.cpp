// An object a widget borrows goes back where it was or is detached, unless its owner moved it
// on meanwhile; it is never deleted.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "game/widgets/borrowed_object.hpp"

namespace borrowed_object_test {
namespace {

// Each row runs the same borrow, from "room" at Z 7 to "dialog" at Z 1000, and differs only in
// what the owner does before the return.
TEST(BorrowedObject, GoesBackToItsParentAndZOrWhereItsOwnerPutIt) {
  const struct {
    const char* what;
    std::function<void(engine::Scene&)> meanwhile;
    std::string parent;  // where the object ends ("" detached, "-" deleted)
    double z;
  } cases[] = {
      {"given back", [](engine::Scene&) {}, "room", 7},
      {"moved on by its owner", [](engine::Scene& s) { s.attach("vid", "other"); }, "other", 1000},
      {"old parent gone", [](engine::Scene& s) { s.remove("room"); }, "", 1000},
      {"deleted by its owner", [](engine::Scene& s) { s.remove("vid"); }, "-", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each row, because some rows delete "room" or "vid". The log comes first
    // since the scene is built on it.
    engine::Log log;
    engine::Scene scene(log);
    scene.create("room");
    scene.create("other");
    scene.create("dialog", engine::Kind::Plain, engine::Scene::kInterfaceLayer);
    scene.create("vid", engine::Kind::Video, "room");
    // Z 7 differs from the 1000 used by the borrow, so the final Z shows whether the old one was
    // restored.
    scene.set_z(scene.find("vid"), 7);

    game::BorrowedObject b;
    b.Take(scene, "vid", "dialog", 1000);
    EXPECT_EQ(scene.parent_of("vid"), "dialog");
    EXPECT_EQ(b.name(), "vid");
    // This has to run between Take and GiveBack. With "room" removed here, "vid" survives because
    // it hangs under "dialog" by then.
    c.meanwhile(scene);
    b.GiveBack(scene, log, "test");
    EXPECT_TRUE(b.empty());
    b.Release(scene, log, "test");  // nothing is borrowed any more: nothing moves
    if (c.parent == "-") {
      EXPECT_FALSE(scene.exists("vid"));
      continue;
    }
    ASSERT_TRUE(scene.exists("vid")) << "never deleted";
    EXPECT_EQ(scene.parent_of("vid"), c.parent);
    // Z returns to 7 only along with the old parent; an object moved on or detached keeps the
    // borrow's 1000.
    EXPECT_EQ(scene.num(scene.find("vid"), engine::Prop::Z), c.z);
  }
}

TEST(BorrowedObject, ReleasedIsDetachedUnlessItsOwnerMovedItOn) {
  for (const bool moved : {false, true}) {
    SCOPED_TRACE(moved ? "moved on" : "left in the dialog");
    engine::Log log;
    engine::Scene scene(log);
    scene.create("room");
    scene.create("other");
    scene.create("dialog", engine::Kind::Plain, engine::Scene::kInterfaceLayer);
    scene.create("anna", engine::Kind::Picture, "room");
    game::BorrowedObject b;
    b.Take(scene, "anna", "dialog", -1000);
    // Once attached to "other", the object is no longer under the borrower's "dialog", so Release
    // must leave it there.
    if (moved) scene.attach("anna", "other");
    b.Release(scene, log, "test");
    EXPECT_TRUE(b.empty());
    ASSERT_TRUE(scene.exists("anna"));
    // "room" still exists here, yet Release ends with no parent where GiveBack would return the
    // object to it.
    EXPECT_EQ(scene.parent_of("anna"), moved ? "other" : "") << "never back in its room";
  }
  engine::Log log;
  engine::Scene scene(log);
  game::BorrowedObject none;
  none.Release(scene, log, "test");  // nothing borrowed: nothing happens
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace borrowed_object_test
