// The tutorial box: its size from the text, the phases and what they let through, the arrows,
// the answers, and the facade's one-box-at-a-time rule with its forced forms.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/input.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_tutorial.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/messages.hpp"
#include "harness/harness.hpp"

namespace tutorial_test {
namespace {

using engine::Json;
using game::IntTutorial;
using game::IntTutorialImpl;
using Phase = IntTutorial::Phase;

// Drives a tutorial box through the interface facade and checks the result in the scene, the
// message bus and the sound and cursor state. The fixture starts an engine, and a test then calls
// add() to create the box, show() or the facade to change it, and h->advance() or a watch to run
// the clock, since phases move on with game time. The box passes through Closed, Showing, Shown
// and Closing, and most expectations depend on which of these it is in. Texts are compared by
// their string keys, not by the words stored under them.
constexpr const char* kLook = IntTutorialImpl::kObject;
constexpr const char* kLeft = "obj_int_tutorial_buttons_left";
constexpr const char* kCenter = "obj_int_tutorial_buttons_center";
constexpr const char* kRight = "obj_int_tutorial_buttons_right";

// gtest builds a new fixture for each test, so strings, stored arrows and recorded answers never
// carry over from one test to the next.
struct Tutorial : ::testing::Test {
  Tutorial() {
    // The harness has to exist before the first E(), which dereferences it.
    h = std::make_unique<harness::Harness>();
    E().strings().set("str_a", "First tutorial");
    E().strings().set("str_b", "Second tutorial");
    E().strings().set("str_c", "Third tutorial");
    E().strings().set("str_d", "Fourth tutorial");
    // Records the button of each click message in order of arrival. A message without button_id is
    // kept as "?", so it shows up in a comparison instead of vanishing.
    E().bus().subscribe(game::msg::Event_Tutorial_Click, [this](const Json& p) {
      answers.push_back(p.value("button_id", std::string("?")));
      return Json();
    });
  }

  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  // Returns void because ASSERT_TRUE needs that. Call it before box(), which dereferences the
  // module.
  void add() { ASSERT_TRUE(ui().WidgetAdd(game::widget::InterfaceWidget_Tutorial, 700)); }
  IntTutorial& box() { return *E().modules().get<IntTutorial>(IntTutorial::kObject); }
  std::string text() { return scene().get_prop(IntTutorial::kText, "text").get<std::string>(); }
  double num(const std::string& o, engine::Prop p) { return scene().num(scene().find(o), p); }
  bool takes_input(const std::string& o) { return scene().takes_input(scene().find(o)); }
  // Has no force argument, so the tests of forced forms call TutorialShow themselves. It blocks
  // input by default, whereas the text call with just a text gives a box that does not.
  void show(const std::string& t, bool block = true, double x = 512, double y = 384, const Json& arrows = Json()) {
    ui().tutorial().TutorialShow(t, block, x, y, arrows);
  }

  // What the box shows after each step, recorded on every change: "<text>:<phase>" ("closed"
  // without text), with the time from the start of the watch, while the clock runs for `seconds`.
  struct Seen {
    std::string state;
    double at;
  };
  // Steps the engine and compares the state after each step with the last one recorded. Equal
  // neighbours merge, but a state that comes back later is recorded again. The starting state is
  // in the list at time 0.
  std::vector<Seen> watch_timed(double seconds) {
    const double t0 = E().clock().now();
    // The small margin keeps rounding in the summed step times from causing one step too many at
    // the end.
    const double end = t0 + seconds - 1e-9;
    auto state = [this] {
      // Indexed by the numeric value of Phase, so the order must match the enumerators.
      static const char* const kNames[] = {"closed", "showing", "shown", "closing"};
      const Phase p = box().phase();
      return p == Phase::Closed ? std::string("closed") : text() + ":" + kNames[static_cast<int>(p)];
    };
    std::vector<Seen> seen{{state(), 0}};
    while (E().clock().now() < end) {
      E().step();
      if (state() != seen.back().state) seen.push_back({state(), E().clock().now() - t0});
    }
    return seen;
  }
  std::vector<std::string> watch(double seconds) {
    std::vector<std::string> out;
    for (const Seen& s : watch_timed(seconds)) out.push_back(s.state);
    return out;
  }
  // Gives the time of the first match. A missing state fails the test without stopping it, and the
  // caller goes on with -1.
  static double first(const std::vector<Seen>& seen, const std::string& state) {
    for (const Seen& s : seen)
      if (s.state == state) return s.at;
    ADD_FAILURE() << "never seen: " << state;
    return -1;
  }

  std::unique_ptr<harness::Harness> h;
  std::vector<std::string> answers;
};

TEST_F(Tutorial, TheBoxIs500WideAndAsHighAsItsTextWithALeastHeight) {
  add();
  // Example: ten lines give 10 x 24 + 10 = 250, so both halves are 125. One line gives 34, raised
  // to 100; its input area reaches 50 up and down, while the frame still draws to 66.
  struct Case {
    const char* text;
    double height;       // the box: text height + 10, at least 100
    double frame_half_h;  // the frame never draws below 2 x 64 + 4
  };
  const Case cases[] = {{"One short line", 100, 66},
                        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", 250, 125},  // 10 lines of 24
                        {"x", 100, 66}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The same key gets a new text on each turn, so the size has to be worked out again at every
    // show.
    E().strings().set("str_size", c.text);
    ui().tutorial().TutorialShow("str_size", true, 300, 250);
    const Json rect = scene().get_prop(kLook, "input_rect");
    // The rectangle is relative to the centre of the box, which is why it stays the same wherever
    // the box is placed.
    EXPECT_EQ(rect, (Json{{"x", -250}, {"y", -c.height / 2}, {"w", 500}, {"h", c.height}}));
    const Json points = scene().get(scene().find("grd_int_tutorial"))->data["grid_points"];
    EXPECT_EQ(points[0], Json::array({-250, -c.frame_half_h}));
    EXPECT_EQ(points[15], Json::array({250, c.frame_half_h}));
    EXPECT_DOUBLE_EQ(num(kLook, engine::Prop::X), 300);
    EXPECT_DOUBLE_EQ(num(kLook, engine::Prop::Y), 250);
    h->advance(0.4);
    // The forced hide closes at once, so the next turn of the loop opens its box directly instead
    // of waiting for a fade-out.
    ui().tutorial().TutorialHide(true);
  }
  // A text far wider than the box wraps inside it; the box stays 500 wide.
  E().strings().set("str_size", std::string(400, 'w') + " " + std::string(30, 'w'));
  ui().tutorial().TutorialShow("str_size", true);
  EXPECT_EQ(scene().get_prop(kLook, "input_rect")["w"], 500);
}

TEST_F(Tutorial, AnswersAreTakenOnlyWhileTheBoxIsFullyShownAndLeaveItUp) {
  add();
  // The box alone: the game's answer to the message (which closes the box) is left out.
  E().modules().find("common_impl")->replace("Tutorial_Click", [](const engine::Args&) { return engine::Json(); });
  // Not blocking, because the transparent area clicked below takes input only on a shown box
  // without an input block.
  show("str_a", false);
  EXPECT_EQ(box().phase(), Phase::Showing);
  EXPECT_FALSE(takes_input(kLeft)) << "no presses during the fade-in";
  // Calling the handler directly skips the hit test, so this proves that the handler checks the
  // phase itself, not just that the buttons are out of reach.
  E().modules().call(IntTutorial::kObject, "MouseDown", {"yes"});
  EXPECT_FALSE(box().GetTutorialActive());
  EXPECT_TRUE(answers.empty());

  h->advance(0.3);
  ASSERT_EQ(box().phase(), Phase::Shown);
  EXPECT_DOUBLE_EQ(num(IntTutorial::kObject, engine::Prop::Alpha), 1);
  // The order of the clicks sets the expected answers: left is "yes", centre "some", right "no",
  // and the area outside the buttons "empty".
  for (const char* b : {kLeft, kCenter, kRight, IntTutorial::kTransparent}) ASSERT_TRUE(h->click(b)) << b;
  EXPECT_EQ(answers, (std::vector<std::string>{"yes", "some", "no", "empty"}));
  bool clicked = false;
  for (const auto& p : E().sound().playing(engine::Channel::Effects)) clicked |= p.path == IntTutorialImpl::kClickSound;
  EXPECT_TRUE(clicked);
  EXPECT_EQ(box().phase(), Phase::Shown) << "the box does not close by itself";

  // The phone back button answers "yes" on a shown box.
  answers.clear();
  // This is more than a query: on a shown box it returns true and also sends the "yes" answer. The
  // list is cleared first so that the answer stands alone.
  EXPECT_TRUE(box().GetTutorialActive());
  EXPECT_EQ(answers, std::vector<std::string>{"yes"});

  ui().tutorial().TutorialHide();
  EXPECT_EQ(box().phase(), Phase::Closing);
  EXPECT_FALSE(takes_input(kLeft));
  EXPECT_FALSE(box().GetTutorialActive());
  h->advance(0.3);
  EXPECT_EQ(box().phase(), Phase::Closed);
  // Closing hides and deactivates the object but does not remove it, so its properties can still
  // be read.
  EXPECT_FALSE(scene().get_prop(IntTutorial::kObject, "visible").get<bool>());
  EXPECT_FALSE(scene().get_prop(IntTutorial::kObject, "active").get<bool>());
}

// A highlight needs 0.3 s for its full range and moves at a steady rate from its present alpha.
// Half way in it stands at 0.5, so 0.15 s brings it back to 0. A full 0.3 s fade from there would
// still show 0.25.
TEST_F(Tutorial, ButtonsLightUpUnderThePointerFromWhereTheirHighlightStands) {
  add();
  show("str_a");
  h->advance(0.3);
  const std::string focus = "spr_int_tutorial_buttons_left_focus";
  E().input().move(scene().field_position(kLeft));
  EXPECT_EQ(E().cursors().current(), game::CURSOR_HAND);
  h->advance(0.15);
  EXPECT_NEAR(num(focus, engine::Prop::Alpha), 0.5, 1e-6);
  E().input().move({20, 20});
  EXPECT_EQ(E().cursors().current(), game::CURSOR_DEFAULT);
  h->advance(0.15);  // from 0.5 the way out takes half the time
  EXPECT_NEAR(num(focus, engine::Prop::Alpha), 0, 1e-6);
}

TEST_F(Tutorial, TheInputBlockHoldsTheSceneFromTheFadeInToTheEndOfTheFadeOut) {
  add();
  // The second turn reuses the same box, so it also shows that nothing of the blocking state is
  // left after closing.
  for (const bool block : {true, false}) {
    SCOPED_TRACE(block ? "blocking" : "not blocking");
    show("str_a", block);
    EXPECT_EQ(takes_input(IntTutorial::kInputCatcher), block) << "fade-in";
    EXPECT_FALSE(takes_input(IntTutorial::kTransparent));
    h->advance(0.3);
    EXPECT_EQ(takes_input(IntTutorial::kInputCatcher), block) << "shown";
    EXPECT_EQ(takes_input(IntTutorial::kTransparent), !block);
    ui().tutorial().TutorialHide();
    // The fade-out blocks the scene even for a box that was opened without a block.
    EXPECT_TRUE(takes_input(IntTutorial::kInputCatcher)) << "fade-out";
    EXPECT_FALSE(takes_input(IntTutorial::kTransparent));
    h->advance(0.3);
    EXPECT_FALSE(takes_input(IntTutorial::kInputCatcher)) << "closed";
    EXPECT_FALSE(box().input_block());
  }
}

// A box that asks for an item's drag lets the pointer reach that item, and only it, while it is
// shown; the fade-out blocks the whole field again, and other boxes keep the whole catcher.
TEST_F(Tutorial, AnOpeningLetsThePointerReachItsItemOnly) {
  add();
  const engine::ObjectId item = scene().create("inv_fxbelt", engine::Kind::Plain, engine::Scene::kRoot);
  // The input rectangle is relative to the item, so it covers x 230 to 270 and y 670 to 710 in the
  // field.
  scene().set_many({{"inv_fxbelt", {{"x", 250}, {"y", 690}, {"input_rect", {-20, -20, 40, 40}}}}});
  // The opening is stored under the text key before the show, and belongs to that text alone.
  ui().tutorial().TutorialLetThrough("str_a", "inv_fxbelt");
  const auto hit = [this](double x, double y) {
    const engine::Object* o = scene().get(scene().hit({x, y}));
    return o ? o->name : std::string();
  };
  // Tests for a name that starts with the catcher's name, because around an opening the object hit
  // need not be the catcher itself. The checks for a whole catcher below ask for the exact name.
  const auto hits_catcher = [&](double x, double y) {
    return hit(x, y).rfind(IntTutorial::kInputCatcher, 0) == 0;
  };
  // At y 200 the box stays well clear of the item at y 690, so the box cannot cover the opening.
  show("str_a", true, 512, 200);
  EXPECT_EQ(hit(250, 690), "inv_fxbelt") << "fade-in";
  h->advance(0.3);
  EXPECT_EQ(scene().hit({250, 690}), item) << "shown";
  EXPECT_EQ(hit(240, 675), "inv_fxbelt");
  // The first four points lie 30 from the item's centre, just past its edge at 20; the last two
  // lie near the corners of the field.
  for (const engine::Point p : {engine::Point{250, 660}, {250, 720}, {220, 690}, {280, 690}, {10, 10}, {1000, 760}})
    EXPECT_TRUE(hits_catcher(p.x, p.y)) << p.x << ", " << p.y << " hits " << hit(p.x, p.y);
  EXPECT_EQ(hit(512, 200).rfind(IntTutorial::kInputCatcher, 0), std::string::npos) << "the box itself stays on top";
  ui().tutorial().TutorialHide();
  EXPECT_EQ(hit(250, 690), IntTutorial::kInputCatcher) << "fade-out: the whole field";
  h->advance(0.3);
  EXPECT_EQ(hit(250, 690), "inv_fxbelt") << "closed";
  show("str_b", true, 512, 200);
  h->advance(0.3);
  EXPECT_EQ(hit(250, 690), IntTutorial::kInputCatcher) << "another box lets nothing through";
}

TEST_F(Tutorial, ArrowsBobAlongTheirAngleAndGoWithTheBox) {
  add();
  // An arrow moves by 20 x sin(ang) in x and 20 x cos(ang) in y at the far end. Angle 0 thus takes
  // y from -50 to -30, and a quarter turn takes x from 0 to 20.
  const Json arrows = Json::array({{{"pos_x", 100}, {"pos_y", -50}, {"ang", 0}},
                                   {{"pos_x", -80}, {"pos_y", 40}, {"ang", 3.14}},
                                   {{"pos_x", 0}, {"pos_y", 0}, {"ang", 1.5707963267948966}}});
  show("str_a", true, 512, 384, arrows);
  ASSERT_EQ(box().arrow_count(), 3);
  const std::string a1 = IntTutorialImpl::ArrowName(1), a2 = IntTutorialImpl::ArrowName(2),
                    a3 = IntTutorialImpl::ArrowName(3);
  EXPECT_EQ(scene().parent_of(a1), kLook) << "placed relative to the box";
  EXPECT_EQ(scene().get_prop(a1, "picture"), IntTutorialImpl::kArrowPicture);
  EXPECT_DOUBLE_EQ(num(a2, engine::Prop::Angle), 3.14);
  h->advance(0.3);
  EXPECT_NEAR(num(a1, engine::Prop::Alpha), 1, 1e-9);
  // The bob runs from the show, not from the end of the fade-in, so the 0.3 s already passed
  // counts towards the 0.7 s.
  h->advance(0.4);  // 0.7 s: the far end of the bob
  EXPECT_NEAR(num(a1, engine::Prop::Y), -30, 1e-6) << "angle 0 bobs 20 downwards";
  EXPECT_NEAR(num(a1, engine::Prop::X), 100, 1e-6);
  // The tolerance is wider because 3.14 is not quite pi: 40 + 20 x cos(3.14) is about 20.00003.
  EXPECT_NEAR(num(a2, engine::Prop::Y), 20, 1e-3) << "angle 3.14 bobs upwards";
  EXPECT_NEAR(num(a3, engine::Prop::X), 20, 1e-6);
  h->advance(0.7);  // 1.4 s: back at the start
  EXPECT_NEAR(num(a1, engine::Prop::Y), -50, 1e-6);
  h->advance(0.7);  // and it keeps bobbing
  EXPECT_NEAR(num(a1, engine::Prop::Y), -30, 1e-6);

  ui().tutorial().TutorialHide();
  h->advance(0.15);
  EXPECT_TRUE(scene().exists(a1));
  EXPECT_LT(num(a1, engine::Prop::Alpha), 1);
  h->advance(0.15);
  // Unlike the box, the arrows are removed from the scene once the fade-out ends.
  for (const std::string& a : {a1, a2, a3}) EXPECT_FALSE(scene().exists(a)) << a;
}

TEST_F(Tutorial, ArrowsThatAreNotRecordsAreLeftOutWithAWarning) {
  add();
  const int before = E().log().warnings();
  // The first entry lacks "ang" and is dropped. The one that remains becomes arrow 1, so numbering
  // has no gaps.
  show("str_a", true, 512, 384, Json::array({{{"pos_x", 1}, {"pos_y", 2}}, {{"pos_x", 5}, {"pos_y", 6}, {"ang", 0}}}));
  EXPECT_EQ(box().arrow_count(), 1);
  EXPECT_DOUBLE_EQ(num(IntTutorialImpl::ArrowName(1), engine::Prop::X), 5);
  EXPECT_FALSE(scene().exists(IntTutorialImpl::ArrowName(2)));
  EXPECT_EQ(E().log().warnings(), before + 1);
  h->advance(0.3);
  ui().tutorial().TutorialHide(true);

  show("str_b", true, 512, 384, Json("up"));
  EXPECT_EQ(box().phase(), Phase::Showing) << "the box shows without them";
  // A value that is not an array leaves the count empty, which differs from a count of 0.
  EXPECT_FALSE(box().arrow_count().has_value());
  EXPECT_EQ(E().log().warnings(), before + 2);
}

TEST_F(Tutorial, ANewTutorialWhileABoxOpensWaitsUntilTheOldBoxHasClosed) {
  add();
  show("str_a");
  show("str_b");
  // The clock has not moved since the two shows, so the recorded times also count from the first
  // show.
  const std::vector<Seen> seen = watch_timed(1.5);
  std::vector<std::string> texts;
  for (const Seen& s : seen) {
    // Cuts off the phase. "closed" has no colon, so find gives npos and substr keeps the whole
    // word for the test below.
    const std::string t = s.state.substr(0, s.state.find(':'));
    if (t != "closed" && (texts.empty() || texts.back() != t)) texts.push_back(t);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"str_a", "str_b"}));
  const double eps = 1e-6;
  const double hidden_at = first(seen, "str_a:closing");
  EXPECT_GE(hidden_at, IntTutorialImpl::kShowTime - eps) << "the old box opens fully first";
  const double new_at = first(seen, "str_b:showing");
  EXPECT_GE(new_at, hidden_at + IntTutorialImpl::kShowTime - eps) << "and finishes closing";
  // Other tests allow 0.3 s for each fade, so this bound leaves about 0.2 s for the handover
  // between the boxes.
  EXPECT_LE(new_at, 0.8 + eps);
  EXPECT_EQ(seen.back().state, "str_b:shown");
}

TEST_F(Tutorial, OfSeveralTutorialsAskedForInOneTurnOnlyTheLastIsShown) {
  add();
  show("str_a");
  h->advance(0.5);
  show("str_b");
  show("str_c", true, 200, 150);
  // No time passes between the three calls. Position and input block must come from this last one
  // too, not from a request it replaced.
  show("str_d", false, 300, 250);
  const std::vector<std::string> seen = watch(1.5);
  EXPECT_EQ(seen.back(), "str_d:shown");
  for (const std::string& s : seen) EXPECT_TRUE(s.rfind("str_b", 0) != 0 && s.rfind("str_c", 0) != 0) << s;
  EXPECT_DOUBLE_EQ(num(kLook, engine::Prop::X), 300);
  EXPECT_FALSE(box().input_block());
}

TEST_F(Tutorial, ForcedCalls) {
  add();
  // With force and no box on screen the box counts as shown at once.
  ui().tutorial().TutorialShow("str_a", true, 512, 384, Json(), true);
  EXPECT_EQ(box().phase(), Phase::Shown);
  E().modules().call(IntTutorial::kObject, "MouseDown", {"yes"});
  EXPECT_EQ(answers, std::vector<std::string>{"yes"});

  // With force while a box is on screen: the old box stays, the new text is not shown, now or later.
  ui().tutorial().TutorialShow("str_b", true, 512, 384, Json(), true);
  // A single entry means that the state never changed in that second: the old box did not close,
  // and no request was left waiting.
  EXPECT_EQ(watch(1.0), std::vector<std::string>{"str_a:shown"});

  // A forced hide closes at once; the next box opens at once and the old fade-out leaves it alone.
  ui().tutorial().TutorialHide(true);
  EXPECT_EQ(box().phase(), Phase::Closed);
  show("str_c");
  EXPECT_EQ(box().phase(), Phase::Showing);
  // Runs past the moment when an ordinary fade-out would have ended. If the old one were still at
  // work, it would hide the new box or lower its alpha.
  h->advance(0.5);
  EXPECT_EQ(box().phase(), Phase::Shown);
  EXPECT_EQ(text(), "str_c");
  EXPECT_TRUE(scene().get_prop(IntTutorial::kObject, "visible").get<bool>());
  EXPECT_DOUBLE_EQ(num(IntTutorial::kObject, engine::Prop::Alpha), 1);
}

TEST_F(Tutorial, AForcedShowDuringAFadeInEndsThatFadeInsPhaseButKeepsItsText) {
  add();
  show("str_a");
  // The force ends the Showing phase early but does not bring in its own text. Being Shown, the
  // box can then start closing straight away instead of first finishing its fade-in.
  ui().tutorial().TutorialShow("str_b", true, 512, 384, Json(), true);
  EXPECT_EQ(box().phase(), Phase::Shown);
  EXPECT_EQ(text(), "str_a");
  ui().tutorial().TutorialHide();
  EXPECT_EQ(box().phase(), Phase::Closing) << "a hide works at once";
}

TEST_F(Tutorial, StoredArrowsServeTheNextShowOfTheirTextWithoutArrowsOnce) {
  const Json stored = Json::array({{{"pos_x", 10}, {"pos_y", 20}, {"ang", 0}}});
  const Json own = Json::array({{{"pos_x", 1}, {"pos_y", 2}, {"ang", 0}}, {{"pos_x", 3}, {"pos_y", 4}, {"ang", 0}}});

  // Without the box the entry is still used up.
  ui().tutorial().tutorial_arrows_show["str_a"] = stored;
  // The show finds no box, yet it takes the stored entry out of the map, so it cannot turn up on a
  // later show.
  show("str_a");
  EXPECT_EQ(ui().tutorial().tutorial_arrows_show.count("str_a"), 0u);

  add();
  ui().tutorial().tutorial_arrows_show["str_a"] = stored;
  // Arrows given in the call leave the stored entry untouched, ready for the next show of this
  // text without any.
  show("str_a", true, 512, 384, own);
  EXPECT_EQ(box().arrow_count(), 2) << "arrows of the call win";
  EXPECT_EQ(ui().tutorial().tutorial_arrows_show.count("str_a"), 1u);
  h->advance(0.3);
  ui().tutorial().TutorialHide(true);

  show("str_a");
  EXPECT_EQ(box().arrow_count(), 1);
  EXPECT_DOUBLE_EQ(num(IntTutorialImpl::ArrowName(1), engine::Prop::Y), 20);
  EXPECT_EQ(ui().tutorial().tutorial_arrows_show.count("str_a"), 0u);
  h->advance(0.3);
  ui().tutorial().TutorialHide(true);
  // The entry was used up by the show before, so this box has no arrows at all and its count is
  // empty.
  show("str_a");
  EXPECT_FALSE(box().arrow_count().has_value());
}

TEST_F(Tutorial, WithoutTheBoxTheFacadesDoNothing) {
  show("str_a");
  ui().tutorial().TutorialHide(true);
  // Waiting gives any delayed work time to run, so the checks also cover a box or timer created
  // late.
  h->advance(0.5);
  EXPECT_FALSE(scene().exists(IntTutorial::kObject));
  EXPECT_FALSE(scene().exists("tmr_int_tutorial"));
}

TEST_F(Tutorial, TextCallsReachTheFacades) {
  add();
  // The number 1 serves as true for the input block.
  E().run_text_call(R"(interface.TutorialShow("str_a", 1, 300, 200))");
  EXPECT_EQ(text(), "str_a");
  EXPECT_TRUE(box().input_block());
  EXPECT_DOUBLE_EQ(num(kLook, engine::Prop::X), 300);
  h->advance(0.3);
  E().run_text_call(R"(interface.TutorialHide(true))");
  EXPECT_EQ(box().phase(), Phase::Closed);
  // With the other arguments left out, the box does not block and stands at 512, 384.
  E().run_text_call(R"(interface.TutorialShow("str_b"))");
  EXPECT_FALSE(box().input_block()) << "without an input block the box lets the scene be";
  EXPECT_DOUBLE_EQ(num(kLook, engine::Prop::X), 512);
  EXPECT_DOUBLE_EQ(num(kLook, engine::Prop::Y), 384);
}

}  // namespace
}  // namespace tutorial_test
