// The text dialog and the hidden-object win dialog: sizing from the text, the fades and who
// takes input when, the open-overlay entries, the win dialog's controls and its close message,
// and the facades' defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/input.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_dialog.hpp"
#include "game/widgets/int_dialog_ho.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/messages.hpp"
#include "harness/rooms_fixture.hpp"

namespace dialogs_test {
namespace {

using game::IntDialog;
using game::IntDialogHo;
using game::IntDialogHoImpl;
// Tolerance for values that are set outright or that an animation has finished with. Checks taken
// in the middle of a fade or growth use about 0.05 instead, since they depend on where the time
// steps fall.
constexpr double kTol = 1e-6;

// Puts the newline only between rows, so n rows give exactly n lines. With the test font,
// lines(10, 35) measures 350 x 240, and the 370 x 250 box expected for it leaves 20 for the border
// across and 10 down.
std::string lines(int n, int chars) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? "\n" : "") + std::string(static_cast<std::size_t>(chars), 'x');
  return out;
}

// Starts without either dialog loaded. A test has to call add_dialog() before it uses dialog(),
// which dereferences the module lookup. Leaving the call out is how the facades are tested with no
// widget present.
struct Dialogs : roomstest::World {
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  IntDialog& dialog() { return *E().modules().get<IntDialog>(IntDialog::kObject); }
  void add_dialog() { ASSERT_TRUE(ui().WidgetAdd(game::widget::InterfaceWidget_Dialog)); }
  // A text id whose text is `s` (the layout's font: 10 wide per character, 24 high per line).
  std::string text(const std::string& s) {
    // The counter gives each text a fresh id, so a second show in the same test cannot change the
    // string behind an earlier one.
    const std::string id = "str_test_" + std::to_string(++texts_);
    E().strings().set(id, s);
    return id;
  }
  // Takes the arguments by value because the text id is inserted in front of them: show(s, {300,
  // 200}) calls DialogShow with [id, 300, 200], and the caller's list stays as it was.
  void show(const std::string& s, engine::Args where = {}) {
    where.insert(where.begin(), text(s));
    ASSERT_TRUE(E().modules().call("interface", "DialogShow", where));
  }
  double num(const std::string& o, engine::Prop p) { return scene().num(scene().find(o), p); }
  // Field coordinates, unlike prop(), which reads a position relative to the parent. That is what
  // lets the widget and its nested look be compared at the same point.
  engine::Point at(const std::string& o) { return scene().field_position(o); }
  engine::Json rect(const std::string& o) { return scene().get_prop(o, "input_rect"); }
  std::vector<std::string> overlays() { return ui().overlays(); }
  // Press and release fall on the same point with no time passing between them, so whatever a test
  // reads next is the state right after the click.
  void tap(engine::Point p) {
    E().input().press(p);
    E().input().release(p);
  }
  int texts_ = 0;
};

// --- text dialog --------------------------------------------------------------------------------

TEST_F(Dialogs, BoxSizeFollowsTheDrawnTextWithinItsLimits) {
  // The expected boxes are the text plus 20 across and 10 down, held between 300 x 100 and 500 x
  // 500. For 25 characters, 250 + 20 = 270 rises to 300 and 24 + 10 = 34 rises to 100. In the
  // wrapped case four words and three spaces make 390, a fifth would make 490 and pass 480, so the
  // box is 390 + 20 = 410.
  add_dialog();
  struct Case {
    const char* what;
    std::string text;
    double w, h;              // the box: the click area
    double frame_w, frame_h;  // the frame, never below two corners and a middle (182 x 132)
  };
  const std::string nine = "xxxxxxxxx";
  const Case cases[] = {
      {"short line: both minimums", std::string(25, 'x'), 300, 100, 300, 132},
      {"one word 700 wide: the width limit", std::string(70, 'x'), 500, 100, 500, 132},
      {"wrapped by the layout at 480", nine + " " + nine + " " + nine + " " + nine + " " + nine + " " + nine, 410, 100, 410, 132},
      {"ten lines: text plus border", lines(10, 35), 370, 250, 370, 250},
      {"thirty lines: the height limit", lines(30, 10), 300, 500, 300, 500},
  };
  // The dialog is never hidden between cases, so each pass also checks that a new show replaces
  // the sizes left by the previous one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    show(c.text);
    EXPECT_EQ(rect(IntDialog::kClickArea), (engine::Json{{"x", -c.w / 2}, {"y", -c.h / 2}, {"w", c.w}, {"h", c.h}}));
    // The frame has its own lower limit and can be larger than the click area: a box 100 high sits
    // in a frame 132 high, which leaves a margin of 16 above and below.
    EXPECT_EQ(rect("grd_int_dialog"),
              (engine::Json{{"x", -c.frame_w / 2}, {"y", -c.frame_h / 2}, {"w", c.frame_w}, {"h", c.frame_h}}));
    // The grid is 4 x 4 points, stored row by row. Point 15 is the outer bottom right corner, and
    // point 5 is the inner corner at the top left, one corner piece (89 x 64) in from the edge.
    // For a frame 300 wide its x is -150 + 89 = -61.
    const engine::Json& points = scene().get(scene().find("grd_int_dialog"))->data["grid_points"];
    EXPECT_EQ(points[15], (engine::Json{std::floor(c.frame_w / 2), std::floor(c.frame_h / 2)}));
    EXPECT_EQ(points[5], (engine::Json{-std::floor(c.frame_w / 2) + 89, -std::floor(c.frame_h / 2) + 64}));
    // The corner marker has to follow the frame, not the click area. In the first case its y is
    // 66, where the box ends at 50.
    const engine::Point corner = scene().position_relative("pnt_int_dialog_rgt_bot", "grd_int_dialog");
    EXPECT_NEAR(corner.x, c.frame_w / 2, kTol);
    EXPECT_NEAR(corner.y, c.frame_h / 2, kTol);
  }
  // The dialog leaves the text's own wrapping alone.
  EXPECT_EQ(scene().get(scene().find(IntDialog::kText))->data.value("wrap_w", 0.0), 480);
}

TEST_F(Dialogs, ShowTakesInputAtOnceAndFadesInAndHideFadesOut) {
  add_dialog();
  EXPECT_FALSE(flag("int_dialog", "visible") || flag("int_dialog", "active"));

  // Nothing advances the clock before the checks below, so they show what the call does by itself:
  // flags, position and overlay entry are set at once, and only alpha is left to the animation.
  show(std::string(20, 'x'), {300, 200});
  EXPECT_TRUE(flag("int_dialog", "visible") && flag("int_dialog", "active") && flag("int_dialog", "input"));
  EXPECT_NEAR(at("int_dialog").x, 300, kTol);
  EXPECT_NEAR(at("int_dialog").y, 200, kTol);
  EXPECT_NEAR(at("int_dialog_impl").x, 300, kTol);  // the look sits at the widget's point
  EXPECT_NEAR(num("int_dialog", engine::Prop::Alpha), 0, kTol);
  EXPECT_EQ(overlays(), std::vector<std::string>{"int_dialog"});
  h->advance(0.15);
  // A quadratic ease-out that is half way through gives 1 - 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(num("int_dialog", engine::Prop::Alpha), 0.75, 0.06);  // ease-out
  // shown() means fully faded in, so it is still false here although the dialog already takes
  // input.
  EXPECT_FALSE(dialog().shown());
  h->advance(0.2);
  EXPECT_NEAR(num("int_dialog", engine::Prop::Alpha), 1, kTol);
  EXPECT_TRUE(dialog().shown());

  ASSERT_TRUE(E().modules().call("interface", "DialogHide"));
  // Input, shown() and the overlay entry go at the call itself, while the visible flag has to last
  // until the fade is over or the fade could not be seen.
  EXPECT_FALSE(flag("int_dialog", "input"));
  EXPECT_FALSE(dialog().shown());
  EXPECT_TRUE(overlays().empty());
  EXPECT_TRUE(flag("int_dialog", "visible"));  // until the fade ends
  h->advance(0.35);
  EXPECT_NEAR(num("int_dialog", engine::Prop::Alpha), 0, kTol);
  EXPECT_FALSE(flag("int_dialog", "visible") || flag("int_dialog", "active") || flag("int_dialog", "input"));
  EXPECT_EQ(dialog().state(), IntDialog::State::Hidden);
}

TEST_F(Dialogs, ClosesOnTheReleaseOverTheBoxNotOnThePressNorOnTheFrameMargin) {
  add_dialog();
  show(std::string(20, 'x'));  // box 300 x 100 in a frame 132 high
  h->advance(0.4);
  const engine::Point centre{512, 384};
  // The box covers y 334 to 434 and the frame 318 to 450, so y 442 lies on the frame's margin. A
  // click area taken from the frame would close the dialog here.
  tap({512, 384 + 58});  // inside the frame, below the box
  EXPECT_TRUE(dialog().shown());
  // Press and release are sent separately to show that the press alone changes nothing and the
  // release alone starts the hide.
  E().input().press(centre);
  EXPECT_TRUE(dialog().shown());
  E().input().release(centre);
  EXPECT_EQ(dialog().state(), IntDialog::State::Hiding);
  h->advance(0.4);

  // A release during the fade-in already starts the hide.
  show(std::string(20, 'x'));
  h->advance(0.1);
  tap(centre);
  EXPECT_EQ(dialog().state(), IntDialog::State::Hiding);
  EXPECT_FALSE(flag("int_dialog", "input"));
  h->advance(0.4);
  EXPECT_FALSE(flag("int_dialog", "visible"));
}

TEST_F(Dialogs, ShowWhileShownRemeasuresMovesAndFadesInAgainWithOneOverlayEntry) {
  add_dialog();
  show(std::string(20, 'x'));
  h->advance(0.4);
  // The second show differs in both text and place, so a stale measurement or position would be
  // noticed: 70 characters reach the width limit of 500.
  show(std::string(70, 'x'), {200, 300});
  EXPECT_NEAR(at("int_dialog").x, 200, kTol);
  EXPECT_NEAR(at("int_dialog").y, 300, kTol);
  EXPECT_EQ(rect(IntDialog::kClickArea)["w"], 500);
  // Alpha starts again from 0 even though the dialog was fully visible a moment before.
  EXPECT_NEAR(num("int_dialog", engine::Prop::Alpha), 0, kTol);
  EXPECT_EQ(overlays(), std::vector<std::string>{"int_dialog"});
  h->advance(0.4);
  EXPECT_TRUE(dialog().shown());
  dialog().Hide();
  EXPECT_TRUE(overlays().empty());  // no entry left behind by the second show
}

TEST_F(Dialogs, HideOfADialogNotOnScreenRunsUnseenAndLeavesOtherOverlays) {
  add_dialog();
  // Another window's entry is in the list beforehand, to prove that hiding the dialog removes no
  // entry but its own.
  ui().AddIntToList("int_window");
  ui().dialogs().DialogHide();
  EXPECT_FALSE(flag("int_dialog", "visible"));
  h->advance(0.35);
  EXPECT_EQ(dialog().state(), IntDialog::State::Hidden);
  EXPECT_FALSE(flag("int_dialog", "visible") || flag("int_dialog", "active"));
  EXPECT_EQ(overlays(), std::vector<std::string>{"int_window"});

  // A second hide during the fade-out does not restart it from full alpha.
  show(std::string(20, 'x'));
  h->advance(0.4);
  ui().dialogs().DialogHide();
  h->advance(0.15);
  // Alpha is sampled in mid-fade. A second hide that began again from full alpha would make the
  // next reading jump to 1.
  const double alpha = num("int_dialog", engine::Prop::Alpha);
  ui().dialogs().DialogHide();
  EXPECT_NEAR(num("int_dialog", engine::Prop::Alpha), alpha, kTol);
  // This makes 0.35 s since the first hide but only 0.2 s since the second, so a fade restarted by
  // the second one would still be running.
  h->advance(0.2);
  EXPECT_FALSE(flag("int_dialog", "visible"));
  EXPECT_EQ(overlays(), std::vector<std::string>{"int_window"});
}

TEST_F(Dialogs, DialogShowPlacesTheBoxAtTheFieldCentreUnlessGivenAPoint) {
  add_dialog();
  struct Case {
    engine::Args where;
    double x, y;
  };
  // Each coordinate falls back on its own: null counts as not given, and {700} keeps x at 700
  // while y takes the centre value 384.
  const Case cases[] = {{{}, 512, 384}, {{engine::Json(), engine::Json()}, 512, 384}, {{100, 50}, 100, 50}, {{700}, 700, 384}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::Json(c.where).dump());
    show("text", c.where);
    EXPECT_NEAR(at("int_dialog").x, c.x, kTol);
    EXPECT_NEAR(at("int_dialog").y, c.y, kTol);
  }
  // The first argument must be a text id. A number in its place makes the call throw.
  EXPECT_THROW(E().modules().call("interface", "DialogShow", {42}), std::invalid_argument);
}

TEST_F(Dialogs, FacadesDoNothingWithoutTheirWidgets) {
  // No widget has been added, so each facade call has to return without creating an object or an
  // overlay entry. DialogShow also leaves a line in the log.
  ui().dialogs().DialogShow(text("text"));
  ui().dialogs().DialogHide();
  ui().dialogs().DialogHoShow();
  EXPECT_FALSE(scene().exists("int_dialog"));
  EXPECT_TRUE(ui().overlays().empty());
  EXPECT_TRUE(E().log().contains("DialogShow: no text dialog is loaded"));
}

// --- win dialog ---------------------------------------------------------------------------------

struct WinDialog : Dialogs {
  // The pictures start at (700, 120), well away from the holder's origin, so a picture that was
  // not moved into place would be noticed. The widget is checked with EXPECT_TRUE because the
  // ASSERT macros return from the function and cannot be used in a constructor.
  WinDialog() {
    const auto picture = [](const std::string& n) {
      return engine::Json{{"name", n}, {"kind", "picture"}, {"x", 700}, {"y", 120}, {"input_rect", {-50, -50, 100, 100}},
                          {"size", {{"w", 400}, {"h", 300}}}};
    };
    add_room("ho_onbalcony", {}, engine::Json::array({picture("spr_onbalcony_win")}));
    add_room("ho_ruins", {}, engine::Json::array({picture("spr_ruins_win")}));
    EXPECT_TRUE(ui().WidgetAdd(game::widget::InterfaceWidget_DialogHo, 260));
    // The handler records the dialog's state while the message is being delivered, because reading
    // it after the click could not tell whether the picture was still in place when listeners were
    // told.
    E().bus().subscribe(game::msg::Event_DialogHo_Hide, [this](const engine::Json& payload) {
      const std::string& pic = win().picture();
      // The dialog keeps a picture name even when the scene has no such object, so the scene is
      // asked about the picture only after this check.
      const bool there = scene().exists(pic);
      closes.push_back({payload, win().state(), there ? scene().parent_of(pic) : "", there && flag(pic, "visible")});
      return engine::Json();
    });
  }
  IntDialogHo& win() { return *E().modules().get<IntDialogHo>(IntDialogHo::kObject); }
  // Runs a little past the show time. The tests also use it to wait out the shrink.
  void grown() { h->advance(IntDialogHoImpl::kShowTime + 0.05); }
  std::vector<std::string> effects() {
    std::vector<std::string> out;
    for (const auto& s : E().sound().playing(engine::Channel::Effects)) out.push_back(s.path);
    return out;
  }
  struct Close {
    engine::Json payload;
    IntDialogHo::State state;
    std::string picture_parent;
    bool picture_visible;
  };
  std::vector<Close> closes;
};

constexpr const char* kLook = IntDialogHoImpl::kObject;
constexpr const char* kRoot = IntDialogHoImpl::kRoot;
// All three points are in field coordinates around the centre (512, 384), which is where the
// dialog stands once grown. The exit point lies near the field's corner, outside both button and
// picture.
const engine::Point kButtonAt{512, 384 + 215};
const engine::Point kPictureAt{512, 384 - 20};
const engine::Point kExitAt{40, 40};

TEST_F(WinDialog, FacadeShowsTheScenePictureGrowingOutOfTheCentre) {
  enter("ho_onbalcony");
  ui().dialogs().DialogHoShow();
  EXPECT_EQ(win().picture(), "spr_onbalcony_win");
  EXPECT_EQ(scene().parent_of("spr_onbalcony_win"), IntDialogHo::kHolder);
  EXPECT_NEAR(prop("spr_onbalcony_win", "x"), 0, kTol);
  EXPECT_NEAR(prop("spr_onbalcony_win", "y"), 0, kTol);
  EXPECT_TRUE(flag("spr_onbalcony_win", "visible") && flag("spr_onbalcony_win", "active"));
  // The picture has an input_rect of its own but takes no input while in the dialog. A click at
  // its place still closes the dialog, as the next test checks.
  EXPECT_FALSE(flag("spr_onbalcony_win", "input"));
  EXPECT_TRUE(flag("int_dialog_ho", "visible") && flag("int_dialog_ho", "active") && flag("int_dialog_ho", "input"));
  EXPECT_TRUE(flag(kLook, "visible") && flag(kLook, "active"));
  // The widget takes input from the start, but its look, which carries the controls, does so only
  // when the growth has ended.
  EXPECT_FALSE(flag(kLook, "input"));
  EXPECT_EQ(overlays(), std::vector<std::string>{"int_dialog_ho"});
  EXPECT_NEAR(num(kRoot, engine::Prop::ScaleX), 0, kTol);

  h->advance(0.3);  // half way: grown to 3/4 (ease-out), still unseen
  EXPECT_NEAR(num(kRoot, engine::Prop::ScaleX), 0.75, 0.05);
  EXPECT_NEAR(num(kRoot, engine::Prop::ScaleY), num(kRoot, engine::Prop::ScaleX), kTol);
  EXPECT_NEAR(num(kLook, engine::Prop::Alpha), 0, 0.05);
  EXPECT_FALSE(flag(kLook, "input"));
  // Brings the total to 0.61 s, just past the end of the growth, so scale and alpha can be
  // compared with their final values.
  h->advance(0.31);
  EXPECT_NEAR(num(kRoot, engine::Prop::ScaleX), 1, kTol);
  EXPECT_NEAR(num(kLook, engine::Prop::Alpha), 1, kTol);
  EXPECT_TRUE(flag(kLook, "input"));
  EXPECT_EQ(win().state(), IntDialogHo::State::Shown);

  // Hover: the button's focus fades in under the hand; the exit area shows the way out.
  E().input().move(kButtonAt);
  // The cursor changes with the move itself, before any time passes. Only the button's focus needs
  // the clock.
  EXPECT_EQ(E().cursors().current(), game::CURSOR_HAND);
  h->advance(0.35);
  EXPECT_NEAR(num(IntDialogHoImpl::kButtonFocus, engine::Prop::Alpha), 1, kTol);
  E().input().move(kExitAt);
  EXPECT_EQ(E().cursors().current(), game::CURSOR_DOWN);
  h->advance(0.35);
  EXPECT_NEAR(num(IntDialogHoImpl::kButtonFocus, engine::Prop::Alpha), 0, kTol);
}

TEST_F(WinDialog, EachControlClosesOnceAfterTheGrowthWithItsOwnSounds) {
  struct Case {
    const char* control;
    engine::Point at;
    std::vector<std::string> sounds;
  };
  const Case cases[] = {
      {"button", kButtonAt, {IntDialogHoImpl::kTakeSound, IntDialogHoImpl::kClickSound}},
      {"picture", kPictureAt, {IntDialogHoImpl::kTakeSound}},
      {"exit area", kExitAt, {}},
  };
  enter("ho_onbalcony");
  // The cases share one dialog and one scene, so from the second pass on the show also has to cope
  // with a picture that is already in the holder.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    closes.clear();
    ui().dialogs().DialogHoShow();
    h->advance(0.3);
    // At 0.3 s the look does not take input yet, so a tap on any of the three places must neither
    // close the dialog nor play a sound.
    tap(c.at);  // while growing: nothing
    EXPECT_TRUE(closes.empty());
    EXPECT_TRUE(effects().empty());
    grown();

    tap(c.at);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].payload, engine::Json::object());
    // The order of the sounds counts too: the button plays the take sound and then the click
    // sound.
    EXPECT_EQ(effects(), c.sounds);
    EXPECT_EQ(win().state(), IntDialogHo::State::Hiding);
    EXPECT_FALSE(flag(kLook, "input"));
    EXPECT_TRUE(overlays().empty());
    tap(c.at);  // while shrinking: nothing
    // Calling the handler directly goes around hit testing, so this shows that the dialog's state,
    // and not just the switched-off input, prevents a second close message.
    E().modules().call(IntDialogHo::kObject, "MouseDown");
    EXPECT_EQ(closes.size(), 1u);

    // Half way through, a quadratic ease-in has covered 0.5 * 0.5 = 0.25 of the way down, which
    // leaves a scale of 0.75.
    h->advance(0.3);  // half way down: shrunk to 3/4 (ease-in), already faded out
    EXPECT_NEAR(num(kRoot, engine::Prop::ScaleX), 0.75, 0.05);
    EXPECT_NEAR(num(kLook, engine::Prop::Alpha), 0, kTol);
    grown();
    EXPECT_EQ(win().state(), IntDialogHo::State::Hidden);
    EXPECT_FALSE(flag("int_dialog_ho", "visible") || flag("int_dialog_ho", "active") || flag("int_dialog_ho", "input"));
    EXPECT_FALSE(flag(kLook, "visible") || flag(kLook, "active"));
    // The picture stays in the holder after the hide.
    EXPECT_EQ(scene().parent_of("spr_onbalcony_win"), IntDialogHo::kHolder);
    // Sounds still playing from this case would otherwise show up in effects() during the next
    // one, which expects silence while the dialog grows.
    E().sound().stop_channel(engine::Channel::Effects);
  }
}

TEST_F(WinDialog, CloseIsReportedAtTheClickWhileThePictureIsStillInPlace) {
  enter("ho_ruins");
  ui().dialogs().DialogHoShow();
  grown();
  // The clock is not advanced after the tap, so the close message must have been sent within the
  // click itself and not at the end of the shrink.
  tap(kButtonAt);
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0].state, IntDialogHo::State::Hiding);
  EXPECT_EQ(closes[0].picture_parent, IntDialogHo::kHolder);
  EXPECT_TRUE(closes[0].picture_visible);
  EXPECT_TRUE(flag("int_dialog_ho", "visible"));  // the shrink has just begun
}

TEST_F(WinDialog, ClickBeforeAnyShowSendsNothing) {
  // The handler is called directly because a hidden dialog offers nothing to click.
  E().modules().call(IntDialogHo::kObject, "MouseDown");
  EXPECT_TRUE(closes.empty());
  EXPECT_EQ(win().state(), IntDialogHo::State::Hidden);
}

TEST_F(WinDialog, ANewScenePictureTakesThePlaceOfTheLastOne) {
  enter("ho_ruins");
  ui().dialogs().DialogHoShow();
  grown();
  tap(kButtonAt);
  grown();
  enter("ho_onbalcony");
  ui().dialogs().DialogHoShow();
  // Comparing the whole list shows that the earlier picture has left the holder, and the next
  // check shows that it was moved out, not destroyed.
  EXPECT_EQ(scene().children(IntDialogHo::kHolder), std::vector<std::string>{"spr_onbalcony_win"});
  EXPECT_TRUE(scene().exists("spr_ruins_win"));
}

TEST_F(WinDialog, WithoutASceneOnScreenOrItsPicture) {
  // With no scene there is no name to build a picture from, so the dialog does not open at all.
  ui().dialogs().DialogHoShow();  // no room entered yet
  EXPECT_EQ(win().state(), IntDialogHo::State::Hidden);
  EXPECT_TRUE(scene().children(IntDialogHo::kHolder).empty());

  // A scene without its picture still gets a dialog the player can close.
  add_room("ho_attic", {});
  enter("ho_attic");
  ui().dialogs().DialogHoShow();
  // The name is built from the room's name, ho_attic giving spr_attic_win, whether or not such an
  // object exists.
  EXPECT_EQ(win().picture(), "spr_attic_win");
  grown();
  tap(kButtonAt);
  EXPECT_EQ(closes.size(), 1u);
}

}  // namespace
}  // namespace dialogs_test
