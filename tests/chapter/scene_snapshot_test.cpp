// The scene snapshot: objects kept as the layout has them come back whole (children and
// properties), only when gone, or into a holder; a missing object is left out with a log line.
#include "game/kit/scene_snapshot.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.hpp"
#include "harness/harness.hpp"

namespace scene_snapshot_test {
namespace {

using game::SceneSnapshot;

// The constructor builds the scene and takes the snapshot, so every test starts with it already
// filled and changes the scene afterwards. Only the alpha of picture is set by hand, to 0.25, so a
// restored picture can be told from a freshly made one.
struct Snapshot : ::testing::Test {
  Snapshot() : h(harness::HarnessOptions{.game = false}) {
    sc().create("holder");
    sc().create("shadow");
    sc().create("picture");
    sc().create("picture_glow", engine::Kind::Plain, "picture");
    sc().set_prop("picture", "alpha", 0.25);
    // Keep is called for picture but not for picture_glow, so the child can only come back as part
    // of its parent. The name gone_already was never created: it adds a log line and leaves the
    // size at 2.
    for (const char* o : {"shadow", "picture", "gone_already"}) kept.Keep(h.engine(), "ho_test", o);
  }
  engine::Scene& sc() { return h.engine().scene(); }
  double alpha(const char* o) { return sc().get_prop(o, "alpha").get<double>(); }
  harness::Harness h;
  SceneSnapshot kept;
};

TEST_F(Snapshot, AMissingObjectIsLeftOutWithALogLine) {
  EXPECT_EQ(kept.size(), 2u);
  const auto& lines = h.engine().log().lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("ho_test: the replay object gone_already is not in the scene") != std::string::npos;
  }));
}

TEST_F(Snapshot, RestoreBringsEveryObjectBackAsItWas) {
  sc().remove("picture");
  // shadow stays in the scene with a changed alpha, so this covers overwriting a live object
  // beside rebuilding a removed one.
  sc().set_prop("shadow", "alpha", 0.5);
  kept.Restore(sc());
  EXPECT_TRUE(sc().exists("picture_glow")) << "with its children";
  EXPECT_DOUBLE_EQ(alpha("picture"), 0.25);
  EXPECT_DOUBLE_EQ(alpha("shadow"), 1) << "an existing object is put back too";
}

TEST_F(Snapshot, RestoreMissingLeavesTheObjectsThatAreThere) {
  sc().remove("picture");
  sc().set_prop("shadow", "alpha", 0.5);
  kept.RestoreMissing(sc());
  EXPECT_TRUE(sc().exists("picture"));
  EXPECT_DOUBLE_EQ(alpha("shadow"), 0.5);
}

TEST_F(Snapshot, RestoreIntoAttachesUnderTheHolderWhenThereIsOne) {
  kept.RestoreInto(sc(), "holder");
  EXPECT_EQ(sc().parent_of("picture"), "holder");
  EXPECT_EQ(sc().parent_of("shadow"), "holder");
  // The second call names a holder that no longer exists, which must not stop the restore.
  sc().remove("holder");
  kept.RestoreInto(sc(), "holder");
  EXPECT_TRUE(sc().exists("picture")) << "no holder: restored where the snapshot had it";
}

}  // namespace
}  // namespace scene_snapshot_test
