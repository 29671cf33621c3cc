// A modal window or a blocking tutorial box takes every press on the screen, whatever its shape:
// the black bars of a 4:3 field shown on a wider or taller screen and the edges of a wide screen
// lie beside the 1024 x 768 field, and what lies there (the info and reset buttons, the frame of a
// close-up, the notices) must not take a press under them. On each screen shape, in the first
// room of the chapter, every point where a press reached something before the overlay, the middle
// of each bar and the screen's corners reach the overlay once it shows; a player's presses there
// change nothing beneath it. Only the black bar's line, which stands above every window, takes
// its own click.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chapter/chapter_fixture.hpp"
#include "layouts/settle_entry.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/services/button_handlers.hpp"
#include "game/widgets/int_blackbartext.hpp"
#include "game/widgets/int_strategy_guide.hpp"
#include "game/widgets/int_tutorial.hpp"
#include "game/widgets/int_window.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"

namespace whole_screen_test {
namespace {

struct Shape {
  const char* name;
  int w, h;
};
const Shape kShapes[] = {{"1024x768", 1024, 768},   {"800x600", 800, 600},     {"1280x720", 1280, 720},
                         {"1920x1080", 1920, 1080}, {"2560x1080", 2560, 1080}, {"tablet 2048x1536", 2048, 1536},
                         {"phone 2340x1080", 2340, 1080}};

constexpr const char* kTutorText = "str_tutor_1";
constexpr const char* kItem = "inv_nails";

struct Screen : chaptertest::ChapterFixtureBase {
  Screen() : ChapterFixtureBase("level1", {}) {}

  void boot(const Shape& s) {
    harness::HarnessOptions o;
    o.screen_w = s.w;
    o.screen_h = s.h;
    h = std::make_unique<harness::Harness>(o);
    h->add_fresh_profile();
    enter_chapter();
    layoutstest::SettleEntry(*this);  // the chapter's opening video, question and texts are over
  }

  // Where a press reaches something now: the middle of what the screen shows of each object that
  // takes input there.
  std::vector<engine::Point> reach_points() {
    auto& scene = E().scene();
    std::vector<engine::Point> out;
    scene.for_each_drawn([&](engine::ObjectId id, int) {
      const engine::Object* o = scene.get(id);
      if (!o || !o->input_rect || !scene.takes_input(id)) return;
      const auto at = E().input().aim(id);
      if (at && scene.descends_from(scene.hit(*at), id)) out.push_back(*at);
    });
    return out;
  }

  // The middle of each black bar or wide-screen edge beside the field, and the screen's corners.
  std::vector<engine::Point> beside_field() {
    const engine::Rect v = E().display().screen_field();
    const double W = engine::Display::kFieldW, H = engine::Display::kFieldH;
    std::vector<engine::Point> out{{v.x + 1, v.y + 1}, {v.x + v.w - 1, v.y + 1}, {v.x + 1, v.y + v.h - 1},
                                   {v.x + v.w - 1, v.y + v.h - 1}};
    if (v.x < -1) out.insert(out.end(), {{v.x / 2, H / 2}, {W + (v.x + v.w - W) / 2, H / 2}});
    if (v.y < -1) out.insert(out.end(), {{W / 2, v.y / 2}, {W / 2, H + (v.y + v.h - H) / 2}});
    return out;
  }

  std::string hit_name(engine::Point p) {
    const engine::ObjectId id = E().scene().hit(p);
    return id == engine::kNoObject ? std::string("nothing") : E().scene().get(id)->name;
  }
  bool under(engine::Point p, const std::string& owner) {
    const engine::ObjectId top = E().scene().find(owner);
    return top != engine::kNoObject && E().scene().descends_from(E().scene().hit(p), top);
  }
};

struct Overlay {
  const char* name;
  const char* owner;  // the widget every press must reach while it shows
  std::function<void(Screen&)> show;
  std::function<bool(Screen&)> shown;
  const char* opening = nullptr;  // what the overlay lets a press through to
};

bool window_open(Screen& s) { return !s.ui().WidgetAs<game::IntWindow>(game::widget::InterfaceWidget_Window)->stack().empty(); }
bool tutorial_up(Screen& s) {
  auto* t = s.E().modules().get<game::IntTutorial>(game::IntTutorial::kObject);
  return t && t->IsActive();
}

const Overlay kOverlays[] = {
    {"the options dialog", game::IntWindow::kObject,
     [](Screen& s) { s.common().DialogWindowShow("options", "menu", true); }, window_open},
    {"the skip confirmation", game::IntWindow::kObject,
     [](Screen& s) { s.common().DialogWindowShow("common", game::ButtonHandlers::kSkipConfirmation, false); },
     window_open},
    {"the guide's picture", game::IntWindow::kObject,
     [](Screen& s) {
       s.ui().windows().WindowShow(game::IntStrategyGuideImpl::kPath, game::IntStrategyGuideImpl::kObject,
                                   game::IntStrategyGuide::kZoomWindow, nullptr);
     },
     window_open},
    {"a tutorial box that blocks the scene", game::IntTutorial::kObject,
     [](Screen& s) { s.ui().tutorial().TutorialShow(kTutorText, true); }, tutorial_up},
    {"a tutorial box that lets an item through", game::IntTutorial::kObject,
     [](Screen& s) {
       s.give(kItem);
       s.advance(1);
       s.ui().tutorial().TutorialLetThrough(kTutorText, kItem);
       s.ui().tutorial().TutorialShow(kTutorText, true);
     },
     tutorial_up, kItem},
};

// Where the player stands when the overlay shows: the buttons and areas beneath differ (a close-up's
// frame takes presses all around it, a mini-game has its info and reset buttons).
struct Place {
  const char* name;
  std::function<void(Screen&)> go;
};
const Place kPlaces[] = {
    {"in the first room", [](Screen&) {}},
    {"in a close-up",
     [](Screen& s) {
       ASSERT_TRUE(s.click("obj_onhighway_clk_onhighwayfirst"));  // the first look around
       layoutstest::SettleEntry(s);
       s.open("gzz_onhighway_hood", "zz_hood");
     }},
    {"in a mini-game",
     [](Screen& s) {
       s.enter("mg_ondoor");
       layoutstest::SettleEntry(s);
       ASSERT_EQ(s.room_on_screen(), "mg_ondoor");
     }},
};

TEST_F(Screen, AWindowOrATutorialTakesEveryPressOnEveryShapeOfScreen) {
  for (const Shape& shape : kShapes)
  for (const Place& place : kPlaces)
  for (const Overlay& overlay : kOverlays) {
      SCOPED_TRACE(std::string(shape.name) + ", " + place.name + ", " + overlay.name);
      boot(shape);
      place.go(*this);
      if (HasFatalFailure()) return;
      const std::string room = room_on_screen(), closeup = zoom();
      ASSERT_FALSE(room.empty());
      std::vector<engine::Point> points = reach_points();
      ASSERT_FALSE(points.empty());
      const std::vector<engine::Point> beside = beside_field();
      points.insert(points.end(), beside.begin(), beside.end());

      E().guard([&] { overlay.show(*this); });
      advance(1);
      ASSERT_TRUE(overlay.shown(*this));
      for (const engine::Point p : points) {
        if (overlay.opening && under(p, overlay.opening)) continue;
        // The black bar's line is registered above every window and box: its own click fades the
        // line out on every shape alike.
        if (under(p, game::IntBlackBarText::kClickArea)) continue;
        EXPECT_TRUE(under(p, overlay.owner))
            << "a press at (" << p.x << ", " << p.y << ") reaches " << hit_name(p) << " beside the overlay";
      }
      // The player presses beside the field: the overlay stays, the room and its close-up too.
      for (const engine::Point p : beside) {
        const std::string at = std::to_string(p.x) + " " + std::to_string(p.y);
        ASSERT_TRUE(h->run("press " + at).ok());
        ASSERT_TRUE(h->run("release " + at).ok());
        advance(0.5);
      }
      EXPECT_TRUE(overlay.shown(*this));
      EXPECT_EQ(room_on_screen(), room);
      EXPECT_EQ(zoom(), closeup);
  }
}

}  // namespace
}  // namespace whole_screen_test
