/*
 * Runs the screenshot viewer and the three buttons that leave the room. ScreenDown toggles a
 * picture between thumbnail and centre through Enlarge and Shrink, and ArrowDown swaps the
 * enlarged one for its neighbour. These moves share screen_curr_, screen_ and start_, which tell
 * which picture is large and where it goes back to. slide_animation_ is raised when a move starts
 * and lowered by the callback of one of its animations, so a click in between is dropped.
 */
#include "game/content/menu/rm_sequel/rm_sequel.hpp"

#include <cmath>

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "game/services/port.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"

namespace game {

namespace {
using engine::Key;
using engine::kEaseInOut;
using engine::kEaseLinear;
using engine::Prop;

constexpr double kZoomTime = 0.3;
// The time of the leaving picture. The arriving one scales up over kBrowseTapBlock, 1.3 s, and
// that longer time ends the browse.
constexpr double kBrowseTime = 1;
constexpr double kBrowseShift = 1100;  // how far the enlarged screenshot leaves sideways
constexpr double kBrowseScaleFrom = 0.4;
}  // namespace

// ScreenDown may be called without its argument, ArrowDown may not. The screen_curr entry is a
// function, so a caller gets the value as it is at the call.
RmSequel::RmSequel(Runtime& rt) : GameModule(kName, rt) {
  expose("Open", &RmSequel::Open);
  expose("PreClose", &RmSequel::PreClose);
  expose("ScreenDown", &RmSequel::ScreenDown, {.names = {"the screenshot"}});
  expose("ArrowDown", &RmSequel::ArrowDown, {.names = {"the direction"}, .required = 1});
  expose("BackDown", &RmSequel::BackDown);
  expose("SequelDown", &RmSequel::SequelDown);
  expose("SequelFeedbackDown", &RmSequel::SequelFeedbackDown);
  expose("screen_curr", [this](const engine::Args&) { return engine::Json(screen_curr_); });
}

// Without the layout this returns before Define, so the room stays undefined.
void RmSequel::Init() {
  auto& E = eng();
  auto& scene = E.scene();
  if (!scene.exists(kName)) return E.log().debug("rm_sequel: the room's layout is not loaded; the room cannot be entered");
  if (Room* rooms = module<Room>(module_name::kRoom)) rooms->Define(kName);
  // No space is put between the question and the quoted title; one has to come from the string
  // table.
  const std::string question = E.strings().get(kQuestionId) + "\"" + E.strings().get(kTitleId) + "\"?";
  scene.set_prop(kText, "text", question);
  scene.set_prop(kSneakPeak, "alpha", 0);
}

void RmSequel::ScreenDown(std::optional<int> n) {
  auto& E = eng();
  if (slide_animation_ != 0) return E.log().debug("rm_sequel.ScreenDown: a zoom or browse is under way");
  // Before the first Enlarge screen_curr_ is 0, so a call without a number fails the range check
  // below and does nothing.
  const int which = n.value_or(screen_curr_);
  if (which < 1 || which > kScreens) {
    E.log().debug("rm_sequel.ScreenDown: no screenshot " + std::to_string(which) + " (1 to 3)");
    return;
  }
  const std::string screen = ScreenName(which);
  const engine::ObjectId id = E.scene().find(screen);
  if (id == engine::kNoObject) return E.log().missing_object("rm_sequel.ScreenDown", screen);
  common().button_click_sound();
  if (Port* port = module<Port>(module_name::kPort)) port->TapDown(kZoomTapBlock);
  // The scale in the scene decides, not screen_: 1 means enlarged, a thumbnail has 0.3. The small
  // tolerance allows for a floating-point value that an animation has driven.
  if (std::abs(E.scene().num(id, Prop::ScaleX) - 1) < 1e-6) Shrink(screen);
  else Enlarge(which, screen);
  slide_animation_ = 1;
}

// Runs Enlarge backwards. screen_ is emptied, so ArrowDown refuses from now on, but screen_curr_
// is kept, so a ScreenDown without a number opens the same picture again.
void RmSequel::Shrink(const std::string& screen) {
  auto& E = eng();
  auto& anim = E.anim();
  E.scene().set_many({{kBlack, {{"input", false}}}, {kArrows, {{"visible", false}, {"active", false}, {"input", false}}}});
  anim.animate(kBlack, Prop::Alpha, {{0, kBlackAlpha}, {0.2, 0}});
  const Pose to = start_;
  anim.animate(screen, Prop::X, {{0, kCentreX}, {kZoomTime, to.x, kEaseInOut}});
  anim.animate(screen, Prop::Y, {{0, kCentreY}, {kZoomTime, to.y, kEaseInOut}});
  anim.animate(screen, Prop::Angle, {{0, 0}, {kZoomTime, to.angle, kEaseInOut}});
  anim.animate(screen, Prop::Z, {{0, kEnlargedZ}, {0.1, to.z}});
  for (Prop p : {Prop::ScaleX, Prop::ScaleY}) anim.animate(screen, p, {{0, 1}, {kZoomTime, kThumbScale, kEaseInOut}});
  anim.animate(kCircles, Prop::Alpha, {{0, 1}, {kZoomTime, 0}}, false, [this] { slide_animation_ = 0; });
  // Cleared only now that the keys above have been built from the copy in `to`.
  start_ = {0, 0, 0, 0};
  screen_.clear();
}

void RmSequel::Enlarge(int n, const std::string& screen) {
  auto& E = eng();
  auto& scene = E.scene();
  auto& anim = E.anim();
  const engine::ObjectId id = scene.find(screen);
  screen_curr_ = n;
  screen_ = screen;
  // Read before the picture is animated: Shrink and ArrowDown need its resting pose, not one on
  // the way to the centre.
  start_ = {scene.num(id, Prop::X), scene.num(id, Prop::Y), scene.num(id, Prop::Z), scene.num(id, Prop::Angle)};
  scene.set_many({{kBlack, {{"input", true}}}, {kArrows, {{"visible", true}, {"active", true}, {"input", true}}}});
  anim.animate(kBlack, Prop::Alpha, {{0, 0}, {0.2, kBlackAlpha}});
  // The arrows take input at once but are fully visible only at 0.4 s. Until the zoom ends at 0.3
  // s, ArrowDown drops a click on them.
  anim.animate(kArrows, Prop::Alpha, {{0, 0}, {0.1, 0}, {0.4, 1}});
  anim.animate(screen, Prop::X, {{0, start_.x}, {kZoomTime, kCentreX, kEaseInOut}});
  anim.animate(screen, Prop::Y, {{0, start_.y}, {kZoomTime, kCentreY, kEaseInOut}});
  anim.animate(screen, Prop::Z, {{0, start_.z}, {0.1, kEnlargedZ}});
  anim.animate(screen, Prop::Angle, {{0, start_.angle}, {kZoomTime, 0, kEaseInOut}});
  for (Prop p : {Prop::ScaleX, Prop::ScaleY}) anim.animate(screen, p, {{0, kThumbScale}, {kZoomTime, 1, kEaseInOut}});
  anim.animate(kCircles, Prop::Alpha, {{0, 0}, {kZoomTime, 1}}, false, [this] { slide_animation_ = 0; });
  scene.set_prop(kCircle, "x", kCircleX[n - 1]);
}

void RmSequel::ArrowDown(int way) {
  auto& E = eng();
  if (slide_animation_ != 0) return E.log().debug("rm_sequel.ArrowDown: a zoom or browse is under way");
  if (way != 1 && way != -1) return E.log().debug("rm_sequel.ArrowDown: the direction " + std::to_string(way) + " is not 1 or -1");
  // After a Shrink the empty screen_ is what stops a browse, since screen_curr_ still names a
  // valid picture.
  if (screen_.empty() || screen_curr_ < 1 || screen_curr_ > kScreens)
    return E.log().debug("rm_sequel.ArrowDown: no screenshot is enlarged");
  common().button_click_sound();
  if (Port* port = module<Port>(module_name::kPort)) port->TapDown(kBrowseTapBlock);
  auto& anim = E.anim();

  // The enlarged screenshot leaves sideways and is back in its place at the end.
  const std::string old = screen_;
  // Copied before start_ is overwritten with the next picture's pose.
  const Pose back = start_;
  // Two keys at the same time make a jump: with way 1 the picture slides from 512 to 1612, with
  // way -1 to -588, and is then put straight at its thumbnail's x.
  anim.animate(old, Prop::X, {{0, kCentreX}, {kBrowseTime, kCentreX + kBrowseShift * way, kEaseInOut}, {kBrowseTime, back.x}});
  anim.animate(old, Prop::Y, {{0, kCentreY}, {kBrowseTime, kCentreY}, {kBrowseTime, back.y}});
  anim.animate(old, Prop::Z, {{0, kEnlargedZ}, {0.8, kEnlargedZ}, {0.9, back.z}});
  anim.animate(old, Prop::Angle, {{0, 0}, {kBrowseTime, back.angle, kEaseInOut}});
  for (Prop p : {Prop::ScaleX, Prop::ScaleY}) anim.animate(old, p, {{0, 1}, {kBrowseTime, kThumbScale, kEaseInOut}});

  const int from = screen_curr_;
  // Wraps at both ends; adding kScreens keeps the left side of % from going negative. From 3 with
  // way 1: (3 - 1 + 1 + 3) % 3 + 1 = 1. From 1 with way -1: (1 - 1 - 1 + 3) % 3 + 1 = 3.
  screen_curr_ = (screen_curr_ - 1 + way + kScreens) % kScreens + 1;
  screen_ = ScreenName(screen_curr_);
  start_ = kThumbPoses[screen_curr_ - 1];

  // The marker changes place at 0.3 s, just when the fade below has brought it to alpha 0, so the
  // jump is not seen.
  anim.animate(kCircle, Prop::X, {{0, kCircleX[from - 1]}, {0.3, kCircleX[from - 1]}, {0.3, kCircleX[screen_curr_ - 1]}});
  anim.animate(kCircle, Prop::Alpha, {{0, 1}, {0.3, 0, kEaseInOut}, {1.0, 1, kEaseInOut}});
  anim.animate(kArrows, Prop::Alpha, {{0, 1}, {0.3, 0}, {1, 0}, {1.3, 1}});

  // The next one grows from its thumbnail to the centre.
  const Pose at = start_;
  // The place is reached in 0.3 s while the scale takes 1.3 s, so most of the growing happens at
  // the centre.
  anim.animate(screen_, Prop::X, {{0, at.x}, {kZoomTime, kCentreX, kEaseInOut}});
  anim.animate(screen_, Prop::Y, {{0, at.y}, {kZoomTime, kCentreY, kEaseInOut}});
  E.scene().set_prop(screen_, "z", kEnlargedZ);
  anim.animate(screen_, Prop::Angle, {{0, 0}, {kBrowseTime, at.angle, kEaseInOut}});
  anim.animate(screen_, Prop::ScaleY, {{0, kBrowseScaleFrom}, {kBrowseTapBlock, 1, kEaseInOut}});
  // Ends at 1.3 s, when the arrows are back too and the leaving picture has long been at rest, so
  // this callback can end the browse.
  anim.animate(screen_, Prop::ScaleX, {{0, kBrowseScaleFrom}, {kBrowseTapBlock, 1, kEaseInOut}}, false,
               [this] { slide_animation_ = 0; });
  slide_animation_ = 1;
}

void RmSequel::BackToMenu() { common().GotoRoom(module_name::kRmMenu); }

void RmSequel::BackDown() {
  common().button_click_sound();
  BackToMenu();
}

// The room is left whatever becomes of the request; no answer is waited for.
void RmSequel::SequelDown() {
  common().button_click_sound();
  eng().phone().request_rating();
  eng().log().debug("rm_sequel: the rating request went to the phone bridge");
  BackToMenu();
}

void RmSequel::SequelFeedbackDown() {
  common().button_click_sound();
  eng().phone().request_feedback();
  eng().log().debug("rm_sequel: the feedback request went to the phone bridge");
  BackToMenu();
}

}  // namespace game
