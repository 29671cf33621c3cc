// The narration bar: fades in and takes clicks once shown, a new text replaces the shown one
// (only the last of several ever appears), a hide drops a waiting text, the speaker's icon
// beside the text, and a text that outlasts a room switch.
#include <gtest/gtest.h>

#include <cmath>

#include "game/widgets/int_blackbartext.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "harness/rooms_fixture.hpp"

namespace blackbar_test {
namespace {

using game::IntBlackBarText;
using game::IntBlackBarTextImpl;
using engine::Json;

// The fixture adds the narration bar to a rooms world and drives it through the interface's
// BBTShow and BBTHide. Two modules share the work: one holds the wanted text, its extra record and
// the shown state, and the other's object carries the fade. A fade takes 0.3 s each way, and a
// replacement runs both in turn, out and then in. The bar takes clicks only while a text stands
// fully shown, so the tests check text, alpha and input together at moments around those fades.
struct BlackBar : roomstest::World {
  // The second argument is the z the bar is placed at, read back in the first test. EXPECT is used
  // because gtest's ASSERT macros cannot be used in a constructor.
  BlackBar() { EXPECT_TRUE(ui().WidgetAdd(game::widget::InterfaceWidget_BlackBarText, 1500)); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  IntBlackBarText& bar() { return *E().modules().get<IntBlackBarText>(IntBlackBarText::kObject); }
  IntBlackBarTextImpl& look() { return *E().modules().get<IntBlackBarTextImpl>(IntBlackBarTextImpl::kObject); }
  double alpha() { return prop(IntBlackBarTextImpl::kObject, "alpha"); }
  // This is the text on the scene object, while bar().text() is the text asked for. They differ
  // during a replacement: the old text is still drawn when the bar already names the new one.
  std::string text() { return scene().get_prop(IntBlackBarText::kText, "text").get<std::string>(); }
  bool clickable() { return scene().takes_input(scene().find(IntBlackBarText::kClickArea)); }
};

constexpr const char* kIcon = "spr_int_blackbartext_character_1";

TEST_F(BlackBar, ATextFadesInTakesClicksWhenShownAndAClickEmptiesTheBar) {
  EXPECT_EQ(scene().parent_of(IntBlackBarText::kObject), game::Interface::kOriginHub);
  EXPECT_DOUBLE_EQ(prop(IntBlackBarText::kObject, "z"), 1500);
  ui().video().BBTShow("bbt_look");
  EXPECT_EQ(text(), "bbt_look") << "set at once";
  EXPECT_DOUBLE_EQ(alpha(), 0);
  h->advance(0.15);
  EXPECT_GT(alpha(), 0);
  EXPECT_LT(alpha(), 1);
  EXPECT_FALSE(clickable()) << "no clicks during the fade-in";
  // That makes 0.32 s in total, just past the 0.3 s fade-in; clicks are accepted from here on.
  h->advance(0.17);
  EXPECT_DOUBLE_EQ(alpha(), 1);
  ASSERT_TRUE(clickable());

  ASSERT_TRUE(h->click(IntBlackBarText::kClickArea));
  // The state and the input change at once with the click; the fade-out and the emptying of the
  // text follow.
  EXPECT_FALSE(bar().shown());
  EXPECT_FALSE(clickable());
  h->advance(0.32);
  EXPECT_DOUBLE_EQ(alpha(), 0);
  EXPECT_EQ(bar().text(), "");
  h->advance(1);
  EXPECT_DOUBLE_EQ(alpha(), 0) << "nothing follows a plain hide";
}

TEST_F(BlackBar, ANewTextFadesTheOldOneOutThenComesInWithoutClicksMeanwhile) {
  ui().video().BBTShow("bbt_first");
  h->advance(0.4);
  ui().video().BBTShow("bbt_second", {{"note", 1}});
  EXPECT_EQ(bar().text(), "bbt_second");
  EXPECT_EQ(bar().extended(), Json({{"note", 1}}));
  h->advance(0.25);
  EXPECT_EQ(text(), "bbt_first") << "the old text fades out first";
  EXPECT_FALSE(clickable());
  // At 0.35 s the old text has been gone for about 0.05 s, so the new one is set but still faint.
  h->advance(0.1);
  EXPECT_EQ(text(), "bbt_second");
  EXPECT_LT(alpha(), 0.5);
  EXPECT_FALSE(clickable());
  h->advance(0.27);
  EXPECT_DOUBLE_EQ(alpha(), 1);
  EXPECT_TRUE(clickable()) << "clickable again 0.6 s after the replacement";
}

TEST_F(BlackBar, OfSeveralTextsOnlyTheLastEverAppears) {
  struct Case {
    const char* label;
    double before;  // how long a first text was up before the run of texts
    double gap;     // between the texts of the run
  };
  // A negative first number means that no earlier text is put up. A gap of 0 sends all three texts
  // in one turn, with no time passing between them.
  for (const Case c : {Case{"one turn, empty bar", -1, 0}, Case{"one turn, shown bar", 1, 0},
                       Case{"quick succession", 1, 0.1}}) {
    if (c.before >= 0) {
      ui().video().BBTShow("bbt_old");
      h->advance(c.before);
    }
    for (const char* t : {"bbt_a", "bbt_b", "bbt_last"}) {
      ui().video().BBTShow(t);
      if (c.gap > 0) h->advance(c.gap);
    }
    double last_alpha = alpha();
    bool rising = false;
    // The bar is looked at after each single step, so a text that flashed up briefly between the
    // others would be caught.
    for (int i = 0; i < 60; ++i) {
      steps(1);
      const double a = alpha();
      // Text set on a transparent bar does not count as appearing; whatever is visible and is not
      // the old text has to be the last one.
      if (a > 0 && text() != "bbt_old") {
        EXPECT_EQ(text(), "bbt_last") << c.label;
      }
      if (text() == "bbt_old") {
        EXPECT_LE(a, last_alpha + 1e-9) << c.label << ": the old text only fades";
      }
      // A rise in alpha while the last text is set shows that it really faded in, not merely that
      // it was there at the end.
      rising = rising || (a > last_alpha && text() == "bbt_last");
      last_alpha = a;
    }
    EXPECT_TRUE(rising) << c.label;
    EXPECT_EQ(text(), "bbt_last") << c.label;
    EXPECT_DOUBLE_EQ(alpha(), 1) << c.label;
    EXPECT_TRUE(clickable()) << c.label;
    // The bar is emptied and given time to fade, so that the next case starts from nothing.
    ui().video().BBTHide();
    h->advance(0.5);
  }
}

TEST_F(BlackBar, AHideDuringAReplacementDropsTheWaitingText) {
  ui().video().BBTShow("bbt_first");
  h->advance(0.4);
  ui().video().BBTShow("bbt_second");
  // 0.1 s is within the old text's 0.3 s fade-out, so the second text is still waiting when the
  // hide comes.
  h->advance(0.1);
  ui().video().BBTHide();
  EXPECT_EQ(bar().text(), "");
  h->advance(2);
  EXPECT_DOUBLE_EQ(alpha(), 0);
  // The text object still carries the first text, now transparent: the waiting one was dropped
  // before it could be set.
  EXPECT_EQ(text(), "bbt_first") << "the waiting text never came on";
  EXPECT_FALSE(bar().shown());
  EXPECT_FALSE(clickable());
}

TEST_F(BlackBar, AHideFollowedAtOnceByAShowBringsTheNewTextInAtOnce) {
  ui().video().BBTShow("bbt_first");
  h->advance(0.4);
  ui().video().BBTHide();
  // The fade-out is a third of the way through. Unlike a replacement, a show that follows a hide
  // does not wait for the rest of it.
  h->advance(0.1);
  ui().video().BBTShow("bbt_next");
  EXPECT_EQ(text(), "bbt_next");
  EXPECT_DOUBLE_EQ(alpha(), 0) << "from transparent, without waiting for the fade-out";
  h->advance(0.32);
  EXPECT_DOUBLE_EQ(alpha(), 1);
  EXPECT_TRUE(clickable());
  h->advance(1);
  EXPECT_DOUBLE_EQ(alpha(), 1) << "the cut-off fade-out has no late end";
}

TEST_F(BlackBar, ATextStaysUpAcrossARoomSwitch) {
  add_room("rm_yard");
  add_room("rm_shed");
  enter("rm_yard");
  ui().video().BBTShow("bbt_yard_gate");
  h->advance(0.4);
  enter("rm_shed");
  EXPECT_EQ(text(), "bbt_yard_gate");
  EXPECT_DOUBLE_EQ(alpha(), 1);
  EXPECT_TRUE(clickable());
  // Half a minute without a click or a hide: the text has no time limit of its own.
  h->advance(30);
  EXPECT_DOUBLE_EQ(alpha(), 1) << "no timer takes it down";
}

TEST_F(BlackBar, TheSpeakersIconStandsLeftOfTheTextAndBothAreCentred) {
  ui().video().BBTShow("bbt_dlg_bob1_phrase_1", {{"character", 1}});
  const engine::Object* txt = scene().get(scene().find(IntBlackBarText::kText));
  // The icon's width is taken off the 1024 wrap width, so a long text breaks its lines before it
  // would run under the icon.
  const double pw = scene().get(scene().find(kIcon))->data["size"]["w"].get<double>();
  EXPECT_DOUBLE_EQ(txt->data["wrap_w"].get<double>(), 1024 - pw);
  const double tw = ui().TextDrawnSize(IntBlackBarText::kText).x;
  ASSERT_GT(tw, 0);
  EXPECT_DOUBLE_EQ(prop(kIcon, "alpha"), 1);
  // Each part moves by half the other's width, which centres the pair. With a text 300 wide and an
  // icon 80 wide, the icon's centre goes to -150 and the text's to 40, so together they span -190
  // to 190.
  EXPECT_DOUBLE_EQ(prop(kIcon, "x"), -std::floor(tw / 2));
  EXPECT_DOUBLE_EQ(prop(IntBlackBarText::kText, "x"), std::floor(pw / 2));
  EXPECT_FALSE(look().character_shown) << "used once";

  // The next text and one naming an icon the layout lacks take the full width.
  for (const Json& ext : {Json::object(), Json({{"character", 4}})}) {
    h->advance(0.4);
    ui().video().BBTShow("bbt_look", ext);
    h->advance(0.35);
    EXPECT_EQ(text(), "bbt_look");
    EXPECT_DOUBLE_EQ(prop(kIcon, "alpha"), 0) << ext.dump();
    EXPECT_DOUBLE_EQ(prop(IntBlackBarText::kText, "x"), 0) << ext.dump();
    // The pointer taken at the start is still good here: later texts are set on the same object,
    // and its wrap width has to go back to the full 1024.
    EXPECT_DOUBLE_EQ(txt->data["wrap_w"].get<double>(), 1024) << ext.dump();
  }
  EXPECT_TRUE(h->log_has("no character icon 4"));
}

TEST_F(BlackBar, AnEmptyTextIdOrAHideOfAnEmptyBarChangesNothing) {
  ui().video().BBTHide();
  // An empty id is logged and refused, so the bar stays down.
  ui().video().BBTShow("");
  EXPECT_FALSE(bar().shown());
  EXPECT_TRUE(h->log_has("bbt: no text id"));
  // An extra argument that is not a record does not stop the text; an empty record takes its
  // place.
  ui().video().BBTShow("bbt_look", Json("not a record"));
  EXPECT_EQ(bar().extended(), Json::object());
  EXPECT_EQ(bar().text(), "bbt_look");
  EXPECT_TRUE(E().run_text_call(R"(int_blackbartext.Hide())").is_null());
  EXPECT_FALSE(bar().shown());
  // Called as a script line, a number in place of the text id raises an error instead of being
  // turned into a text.
  EXPECT_THROW(E().run_text_call(R"(interface.BBTShow(3))"), std::invalid_argument);
}

// The click that takes the text away is the bar's, press and release: the object beneath gets
// neither; the next click, once the bar is empty, reaches it.
TEST_F(BlackBar, TheClickThatTakesTheTextAwayDoesNotReachTheObjectBeneath) {
  // The click point is the centre of the bar's click area, and the object beneath is placed around
  // that same point, so both could take the click.
  const engine::Rect area = scene().field_bounds(scene().find(IntBlackBarText::kClickArea));
  const engine::Point at{area.x + area.w / 2, area.y + area.h / 2};
  const std::string beneath = "obj_under_the_bar";
  scene().create(beneath, engine::Kind::Plain, engine::Scene::kLevelLayer);
  scene().set_many({{beneath, {{"x", at.x}, {"y", at.y}, {"input_rect", {-40, -40, 80, 80}}}}});
  int downs = 0, ups = 0;
  scene().set_handler(beneath, engine::on::Down, engine::Handler{"", [&](const engine::InputEvent&) { ++downs; }});
  scene().set_handler(beneath, engine::on::Up, engine::Handler{"", [&](const engine::InputEvent&) { ++ups; }});

  ui().video().BBTShow("bbt_look");
  h->advance(0.35);
  ASSERT_TRUE(clickable());
  ASSERT_TRUE(h->run("press " + std::to_string(at.x) + " " + std::to_string(at.y)).ok());
  // The press alone already takes the text away, so the release comes when the bar no longer
  // accepts new clicks. It still has to go to the bar, or the object beneath would get a release
  // without a press.
  EXPECT_FALSE(bar().shown());
  ASSERT_TRUE(h->run("release " + std::to_string(at.x) + " " + std::to_string(at.y)).ok());
  EXPECT_EQ(downs, 0);
  EXPECT_EQ(ups, 0) << "the release went to the bar too";
  EXPECT_FALSE(clickable());
  // 0.4 s lets the 0.3 s fade-out finish; the same point then belongs to the object beneath.
  h->advance(0.4);
  ASSERT_TRUE(h->run("press " + std::to_string(at.x) + " " + std::to_string(at.y)).ok());
  ASSERT_TRUE(h->run("release " + std::to_string(at.x) + " " + std::to_string(at.y)).ok());
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
}

}  // namespace
}  // namespace blackbar_test
