// The porting record's exit zones (gate lists, blinking highlights, hover removed), the bottom
// strip of a notched screen, the taller exit zones there, and the pinch-zoom switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "engine/zoom.hpp"
#include "game/services/port.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "harness/harness.hpp"

namespace port_exits_test {
namespace {

using engine::Json;
using engine::Prop;

// Builds a small world of exit zones and highlights in a test harness, then checks how the port
// module lights, darkens and resizes them. The progress type and chapter written to the global
// variables choose which gate list the port reads, so a test sets progress first and calls the
// port afterwards. Lighting changes both the scene, by starting the blink, and the mark kept in
// the gate list, and a later room entry reads that mark again. Blinks and fades run on the harness
// clock, so tests advance time before reading alpha. The derived iPhone fixture reuses the same
// world on another platform.
constexpr const char* kToGates = "grm_street_neartowngates_focus";
constexpr const char* kToCourtyard = "grm_street_courtyard_focus";
constexpr const char* kToPolice = "grm_street_nearpolicedepartment_focus";
constexpr const char* kStoryExit = "grm_story_neartowngates_focus";

// The options are passed on to the harness constructor, so a derived fixture can pick the platform
// before the engine exists. Progress starts as "std" in "level1", which selects list 0, the one
// holding the street's exits.
struct PortExits : ::testing::Test {
  explicit PortExits(harness::HarnessOptions o = {}) : h(std::make_unique<harness::Harness>(std::move(o))) {
    progress("std", "level1");
    // The street and a hidden-object scene with their exit zones; each zone and highlight
    // lights up on hover, as a desktop layout has it.
    for (const char* focus : {kToGates, kToCourtyard, kToPolice, kStoryExit}) {
      // Drops the six characters of "_focus" to get the zone's name: "grm_street_courtyard_focus"
      // gives "grm_street_courtyard". The zone takes the clicks of an exit, the highlight is its
      // picture.
      const std::string zone = std::string(focus).substr(0, std::string(focus).size() - 6);
      for (const std::string& o : {zone, std::string(focus)}) {
        scene().create(o, engine::Kind::Picture, engine::Scene::kLevelLayer);
        for (const char* ev : {engine::on::Enter, engine::on::Leave})
          scene().set_handler(o, ev, {"", [this, o](const engine::InputEvent&) { hovered.push_back(o); }});
      }
      // Highlights start dark, hidden and inactive, so a later visible or opaque one can be put
      // down to the port's lighting.
      scene().set_many({{focus, {{"alpha", 0}, {"visible", false}, {"active", false}}}});
    }
  }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::Port& port() { return *E().modules().get<game::Port>("port"); }
  // The chapter is stored under its progress type, so both values must be written together: the
  // port looks up the chapter of whichever type is current.
  void progress(const std::string& type, const std::string& chapter) {
    Json& vy = h->vy_global();
    vy["currentprogress"] = type;
    vy["progress"][type]["common"]["chapter"] = chapter;
  }
  bool blinking(const std::string& o) { return port().IsBlinking(o); }
  // True while either hover handler is left, so expecting false demands that both Enter and Leave
  // are gone.
  bool hover_handlers(const std::string& o) {
    const auto id = scene().find(o);
    return scene().handler(id, engine::on::Enter) || scene().handler(id, engine::on::Leave);
  }
  double alpha(const std::string& o) { return scene().num(scene().find(o), Prop::Alpha); }

  std::unique_ptr<harness::Harness> h;
  std::vector<std::string> hovered;
};

TEST_F(PortExits, TheChapterOfTheCurrentProgressChoosesTheList) {
  struct Case {
    const char* type;
    const char* chapter;
    int list;  // index into list_gates
  };
  // Levels 2 to 4 map to lists 1 to 3, and "lvlext" shares list 3 with "level4". "level" and the
  // unknown "level9" both fall back to list 0.
  for (const Case& c : std::vector<Case>{{"std", "level1", 0}, {"std", "level", 0}, {"std", "level2", 1},
                                         {"std", "level3", 2}, {"std", "level4", 3}, {"ext", "lvlext", 3},
                                         {"secret", "level", 0}, {"std", "level9", 0}}) {
    progress(c.type, c.chapter);
    // Compares addresses, not contents: the port must hand out its own list, because lighting an
    // exit writes its mark there.
    ASSERT_EQ(port().GetCurListGates(), &port().list_gates[c.list]) << c.type << " " << c.chapter;
  }
  // With the type erased there is no list to choose, and the answer is null instead of the
  // fallback list 0.
  h->vy_global().erase("currentprogress");
  EXPECT_EQ(port().GetCurListGates(), nullptr);
  // Without a current progress type nothing is lit or changed.
  port().GrmLightOn("rm_street");
  port().GrmEventLightOn(kToCourtyard);
  EXPECT_FALSE(blinking(kToGates));
  // Hover removal depends on the list as well, so the handlers survive a light call made without
  // progress.
  EXPECT_TRUE(hover_handlers(kToGates));
  EXPECT_EQ(port().list_gates, game::Port::DefaultGateLists());
}

TEST_F(PortExits, TheListsHoldEveryExitOnceByTarget) {
  const auto lists = game::Port::DefaultGateLists();
  // Each exit once, named by its own scene: grm_<place>_<target>_focus of the scene <kind>_<place>.
  for (const auto& l : lists) {
    EXPECT_FALSE(l.empty());
    // The set is made anew for each list, so an exit may recur in another chapter's list but not
    // twice in the same one.
    std::set<std::string> seen;
    for (const auto& r : l) {
      EXPECT_TRUE(seen.insert(r.highlight).second) << r.highlight << " is listed twice";
      // Cuts the kind off the scene name: "rm_street" gives "street", so its highlights must begin
      // with "grm_street_".
      const std::string place = r.scene.substr(r.scene.find('_') + 1);
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test; 0 means it matched.
      EXPECT_EQ(r.highlight.rfind("grm_" + place + "_", 0), 0u) << r.highlight << " is no exit of " << r.scene;
      EXPECT_TRUE(r.highlight.ends_with("_focus")) << r.highlight;
    }
  }
  const auto& street = lists[0];
  std::vector<std::pair<std::string, int>> rows;
  for (const auto& r : street)
    if (r.scene == "rm_street") rows.emplace_back(r.highlight, r.lit);
  // The comparison covers order as well as marks: the street's rows stand in this order and just
  // the first is lit by default.
  EXPECT_EQ(rows, (std::vector<std::pair<std::string, int>>{{kToGates, 1}, {kToCourtyard, 0}, {kToPolice, 0}}));
  for (const auto& l : lists)
    for (const auto& r : l)
      if (r.scene.rfind("rm_", 0) != 0) {
        EXPECT_EQ(r.lit, 0) << r.highlight << ": exits of scenes and mini-games stay dark";
      }
}

TEST_F(PortExits, EnteringTheStreetBlinksItsOpenExitAndTakesEveryHoverAway) {
  // The room object has to exist before the room change. No light call follows, so the blink
  // checked below comes from entering the room through Common.
  scene().create("rm_street", engine::Kind::Plain, "room_hub");
  game::Common& common = *E().modules().get<game::Common>("common");
  common.GotoRoom("rm_street");
  EXPECT_TRUE(blinking(kToGates));
  EXPECT_TRUE(scene().get(scene().find(kToGates))->visible);
  EXPECT_FALSE(blinking(kToCourtyard));
  EXPECT_FALSE(blinking(kToPolice));
  // One highlight and three zones: the lit exit loses hover on its picture too, while the two dark
  // pictures are left out because they keep theirs.
  for (const char* o : {kToGates, "grm_street_neartowngates", "grm_street_courtyard", "grm_street_nearpolicedepartment"})
    EXPECT_FALSE(hover_handlers(o)) << o;

  // The blink: 1 from half its delay to the delay (1.5 s to 2.5 s), dark again by 4.5 s, and on.
  h->advance(1.3);
  // 1.3 s suits any delay in the range. The rise is over by 1.25 s at the latest, half of 2.5 s,
  // and the fade starts no sooner than 1.5 s.
  EXPECT_EQ(alpha(kToGates), 1);
  bool dark = false, again = false;
  // 300 frames of 1/60 s cover 5 s, from 1.3 s to 6.3 s, well past the latest dark moment at 4.5
  // s. A lit frame counts as a repeat only after a dark one was seen, so the first blink can't
  // pass for the second.
  for (int i = 0; i < 300; ++i) {
    h->advance(1.0 / 60);
    if (alpha(kToGates) == 0) dark = true;
    else if (dark) again = true;
  }
  EXPECT_TRUE(dark);
  EXPECT_TRUE(again);

  // Once the door mini-game is won, the street lights the exit to the courtyard; entering the
  // street again keeps it blinking.
  port().GrmEventLightOn(kToCourtyard);
  // The event call starts the blink at once and also marks the exit in the list. The mark is what
  // lets the following room light call find it lit.
  EXPECT_TRUE(blinking(kToCourtyard));
  port().GrmLightOn("rm_street");
  EXPECT_TRUE(blinking(kToCourtyard));
  EXPECT_TRUE(scene().get(scene().find(kToCourtyard))->visible);
}

TEST_F(PortExits, TheLitMarksStartOverWithEveryLevelStart) {
  port().GrmEventLightOn(kToCourtyard);
  // Makes sure the mark really changed the lists; otherwise the comparison after the level start
  // would hold without any reset.
  ASSERT_NE(port().list_gates, game::Port::DefaultGateLists());
  ASSERT_TRUE(h->start_level("menu", "game"));
  EXPECT_EQ(port().list_gates, game::Port::DefaultGateLists()) << "dark until the replay lights it again";
}

TEST_F(PortExits, AHiddenObjectScenesExitStaysDarkWithoutHover) {
  // The story exit is in list 0 but marked dark, so the call strips the hover from its zone and
  // starts no blink.
  port().GrmLightOn("ho_story");
  EXPECT_FALSE(blinking(kStoryExit));
  EXPECT_FALSE(hover_handlers("grm_story_neartowngates"));
  EXPECT_TRUE(hover_handlers(kStoryExit)) << "only lit highlights lose their own hover";
}

TEST_F(PortExits, LightingOffFadesOutAndOnlyListedHighlightsChange) {
  port().GrmLightOn("rm_street");
  h->advance(1.3);
  // The fade has to start from full alpha for the half-way value below to mean anything.
  ASSERT_EQ(alpha(kToGates), 1);
  port().GrmEventLightOff(kToGates);
  h->advance(0.05);
  // Half gone after 0.05 s means a fade of about 0.1 s; the next 0.1 s brings the total to 0.15 s,
  // past its end.
  EXPECT_NEAR(alpha(kToGates), 0.5, 0.05);
  h->advance(0.1);
  EXPECT_EQ(alpha(kToGates), 0);
  EXPECT_FALSE(blinking(kToGates));
  port().GrmLightOn("rm_street");
  // Lighting off clears the list mark as well as the blink. With the mark still set, entering the
  // room would light the exit again.
  EXPECT_FALSE(blinking(kToGates)) << "marked dark";

  // A chapter 2 list does not hold the street's exits.
  progress("std", "level2");
  // This is a copy, so it keeps the marks as they were while the port's own lists could still
  // change.
  const auto before = port().list_gates;
  port().GrmEventLightOn(kToCourtyard);
  EXPECT_FALSE(blinking(kToCourtyard));
  EXPECT_EQ(port().list_gates, before);
}

TEST_F(PortExits, ScaleAllowsTheZoomOnlyInHiddenObjectScenes) {
  struct Case {
    int enable;
    std::optional<std::string> scene;
    bool on;
  };
  // The zoom needs both the enable value and a scene whose name starts with "ho_". Without a scene
  // the port uses the recorded room, which in this fixture is no hidden-object scene.
  for (const Case& c : std::vector<Case>{{1, "ho_story", true}, {1, "rm_street", false}, {0, "ho_story", false},
                                         {1, "mg_ondoor", false}, {1, std::nullopt, false}}) {
    port().Scale(c.enable, c.scene);
    EXPECT_EQ(E().pinch_zoom(), c.on) << c.enable << " " << c.scene.value_or("(recorded room)");
    // Multitouch must follow the zoom switch in both directions.
    EXPECT_EQ(E().phone().multitouch(), c.on);
  }
}

TEST_F(PortExits, ASubroomInAHiddenObjectSceneForbidsTheZoomUntilItCloses) {
  game::Common& common = *E().modules().get<game::Common>("common");
  common.runtime().ctx->cmn.is_inmenunow = false;
  scene().create("ho_story", engine::Kind::Plain, "room_hub");
  scene().create("zz_story_box", engine::Kind::Plain, "room_hub");
  common.GotoRoom("ho_story");
  h->advance(1.1);
  ASSERT_TRUE(E().pinch_zoom());
  // Moves the scale away from 1, so that reading 1 after the subroom opens proves a reset.
  E().zoom().pinch({512, 384}, 2);
  common.GotoSubRoom("zz_story_box");
  EXPECT_FALSE(E().pinch_zoom());
  EXPECT_EQ(E().zoom().scale(), 1) << "the subroom resets the zoom";
  // Gives the subroom time to finish opening before it is closed.
  h->advance(0.6);
  common.CloseSubRoom();
  // Read without advancing the clock: closing gives the zoom back within the call itself.
  EXPECT_TRUE(E().pinch_zoom()) << "back for the recorded room";
  EXPECT_TRUE(E().phone().multitouch());
}

struct IphoneX : PortExits {
  // Static because it is called for the base constructor's argument, before this object's own part
  // exists.
  static harness::HarnessOptions ios() {
    harness::HarnessOptions o;
    o.platform = "ios";
    return o;
  }
  IphoneX() : PortExits(ios()) {}
};

TEST_F(IphoneX, TheBottomStripAndTheTallerExitZonesComeOnlyOnThatPhone) {
  // Exit zones below a room: the standard bottom one, one of another size, one not an exit.
  scene().create("rm_dock", engine::Kind::Plain, engine::Scene::kLevelLayer);
  // The zones hang under a group inside the room, not directly under the room object.
  scene().create("grp_dock", engine::Kind::Plain, "rm_dock");
  // Each of the last two differs from the first in one respect: the pier in its rectangle, the
  // sign in its name prefix. Only a "grm_" zone with the standard rectangle may grow.
  const std::vector<std::pair<std::string, engine::Rect>> zones = {{"grm_dock_street", {-512, 0, 1024, 142}},
                                                                   {"grm_dock_pier", {-100, 0, 200, 142}},
                                                                   {"obj_dock_sign", {-512, 0, 1024, 142}}};
  for (const auto& [name, r] : zones) {
    scene().create(name, engine::Kind::Plain, "grp_dock");
    scene().set_prop(name, "input_rect", Json::array({r.x, r.y, r.w, r.h}));
  }
  auto rect = [&](const std::string& o) { return *scene().get(scene().find(o))->input_rect; };

  // The platform alone is not enough: on iOS with the default device both calls leave the scene as
  // it was.
  port().fixUI();
  port().fixGrmInput("rm_dock");
  EXPECT_FALSE(scene().exists(game::Port::kBottomStrip)) << "an ordinary iPhone";
  EXPECT_EQ(rect("grm_dock_street").h, 142);

  E().phone().set_device("iPhone X");
  port().fixUI();
  // A second call on purpose; the child count below shows that it adds no second strip.
  port().fixUI();
  ASSERT_TRUE(scene().exists(game::Port::kBottomStrip));
  EXPECT_EQ(scene().parent_of(game::Port::kBottomStrip), game::Interface::kOriginHub);
  EXPECT_NEAR(scene().num(scene().find(game::Port::kBottomStrip), Prop::Y), 775.28, 1e-9);
  // The strip takes no input, so it can't swallow taps meant for what lies near it.
  EXPECT_FALSE(scene().get(scene().find(game::Port::kBottomStrip))->input);
  const auto hub = scene().children(game::Interface::kOriginHub);
  EXPECT_EQ(std::count(hub.begin(), hub.end(), std::string(game::Port::kBottomStrip)), 1) << "made once";

  port().fixGrmInput("rm_dock");
  EXPECT_EQ(rect("grm_dock_street").h, 162);
  // The height grows by 20, from 142 to 162, and the top moves from 0 to -162, so the zone now
  // spans -162 to 0.
  EXPECT_EQ(rect("grm_dock_street").y, -162);
  EXPECT_EQ(rect("grm_dock_pier").h, 142);
  EXPECT_EQ(rect("obj_dock_sign").h, 142);
}

}  // namespace
}  // namespace port_exits_test
