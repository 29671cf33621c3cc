// The pinch zoom: the game's requests allow, forbid and reset it; a pinch zooms the level's view
// or an object with its own permissions.
#include "engine/zoom.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/services.hpp"

namespace zoom_test {
namespace {

using engine::Point;
using engine::Prop;
using engine::Scene;

struct ZoomTest : ::testing::Test {
  ZoomTest() {
    // A picture in the level with an input rectangle, and one of its children.
    scene().create("spr_photo", engine::Kind::Picture, Scene::kLevelLayer);
    scene().set_many({{"spr_photo", {{"x", 200}, {"y", 200}, {"scale_x", 0.5}, {"scale_y", 0.5},
                                     {"input_rect", {-100, -100, 200, 200}}}}});
    scene().create("spr_photo_corner", engine::Kind::Picture, "spr_photo");
    scene().set_prop("spr_photo_corner", "input_rect", engine::Json::array({-10, -10, 20, 20}));
  }
  Scene& scene() { return E.scene(); }
  double layer(Prop p) { return scene().num(scene().find(Scene::kLevelLayer), p); }
  double photo(Prop p) { return scene().num(scene().find("spr_photo"), p); }
  void allow(bool on) { E.bus().send(engine::msg::PinchZoom, {{"on", on}}); }

  engine::Engine E;
};

TEST_F(ZoomTest, TheViewZoomsOnlyWhileAllowedAndWithMultitouch) {
  EXPECT_EQ(E.zoom().pinch({512, 384}, 2), "") << "nothing allows the zoom yet";
  EXPECT_EQ(layer(Prop::ScaleX), 1);

  allow(true);
  EXPECT_TRUE(E.pinch_zoom());
  E.phone().set_multitouch(false);
  EXPECT_EQ(E.zoom().pinch({512, 384}, 2), "") << "a pinch needs two fingers";
  EXPECT_EQ(layer(Prop::ScaleX), 1);

  E.phone().set_multitouch(true);
  EXPECT_EQ(E.zoom().pinch({512, 384}, 2), Scene::kLevelLayer);
  EXPECT_EQ(layer(Prop::ScaleX), 2);
  EXPECT_EQ(layer(Prop::ScaleY), 2);
  // The field point under the centre stays under it.
  EXPECT_EQ(layer(Prop::X), -512);
  EXPECT_EQ(layer(Prop::Y), -384);

  // Forbidding keeps the view; the reset request puts it back.
  allow(false);
  EXPECT_EQ(E.zoom().pinch({512, 384}, 1.2), "");
  EXPECT_EQ(layer(Prop::ScaleX), 2);
  E.bus().send(engine::msg::HoZoomReset);
  EXPECT_EQ(layer(Prop::ScaleX), 1);
  EXPECT_EQ(layer(Prop::X), 0);
  EXPECT_EQ(layer(Prop::Y), 0);
}

TEST_F(ZoomTest, TheViewStaysWithinItsScalesAndCoversTheField) {
  struct Case {
    std::vector<double> factors;
    Point center, pan;
    double scale, x, y;
  };
  const std::vector<Case> cases = {
      {{5}, {512, 384}, {0, 0}, 3, -1024, -768},   // at most three times
      {{2, 0.25}, {512, 384}, {0, 0}, 1, 0, 0},    // never below the field's own size
      {{2}, {0, 0}, {0, 0}, 2, 0, 0},              // about a corner
      {{2}, {512, 384}, {900, 900}, 2, 0, 0},      // panned past the top-left edge
      {{2}, {512, 384}, {-900, -900}, 2, -1024, -768},
      {{2}, {512, 384}, {100, -50}, 2, -412, -434},
  };
  allow(true);
  for (const Case& c : cases) {
    E.zoom().reset();
    for (double f : c.factors) E.zoom().pinch(c.center, f, c.pan);
    EXPECT_EQ(E.zoom().scale(), c.scale) << c.factors.size() << " " << c.pan.x;
    EXPECT_EQ(layer(Prop::ScaleX), c.scale);
    EXPECT_EQ(layer(Prop::X), c.x) << c.pan.x;
    EXPECT_EQ(layer(Prop::Y), c.y) << c.pan.y;
  }
  for (double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(E.zoom().pinch({512, 384}, bad), "") << bad;
}

TEST_F(ZoomTest, AnObjectWithItsOwnPermissionsTakesThePinchAndTheResetPutsItBack) {
  // Zoom only: scaled from its own scale, at most three times it; the pan does not move it.
  ASSERT_TRUE(E.zoom().set_permissions("spr_photo", {.drag = false, .zoom = true}));
  EXPECT_EQ(E.zoom().pinch({200, 200}, 4, {30, 0}), "spr_photo") << "the view itself may not zoom";
  EXPECT_EQ(photo(Prop::ScaleX), 1.5);
  EXPECT_EQ(photo(Prop::X), 200);
  // A pinch on its child reaches it too; elsewhere nothing takes the pinch.
  EXPECT_EQ(E.zoom().pinch(scene().field_position("spr_photo_corner"), 0.5), "spr_photo");
  EXPECT_EQ(photo(Prop::ScaleX), 0.75);
  EXPECT_EQ(E.zoom().pinch({900, 700}, 2), "");

  ASSERT_TRUE(E.zoom().set_permissions("spr_photo", {.drag = true, .zoom = false}));
  E.zoom().pinch({200, 200}, 2, {30, -20});
  EXPECT_EQ(photo(Prop::ScaleX), 0.75) << "drag only";
  EXPECT_EQ(photo(Prop::X), 230);
  EXPECT_EQ(photo(Prop::Y), 180);

  E.bus().send(engine::msg::HoZoomReset);
  EXPECT_EQ(photo(Prop::ScaleX), 0.5);
  EXPECT_EQ(photo(Prop::ScaleY), 0.5);
  EXPECT_EQ(photo(Prop::X), 200);
  EXPECT_EQ(photo(Prop::Y), 200);
  EXPECT_EQ(layer(Prop::ScaleX), 1) << "the view was not touched";

  // A removed object leaves no permissions behind for the next one of its name.
  scene().remove("spr_photo");
  scene().create("spr_photo", engine::Kind::Picture, Scene::kLevelLayer);
  EXPECT_FALSE(E.zoom().permissions("spr_photo").drag);
  EXPECT_FALSE(E.zoom().set_permissions("spr_missing", {.drag = true, .zoom = true}));
  EXPECT_EQ(E.log().missing_object_warnings(), 1);
}

}  // namespace
}  // namespace zoom_test
