// Scrolling subrooms: the scroll axis, the frame's arrows and edge gates for the end the plane
// rests at, and the scroll from one end to the other.
#include "game/services/subroom_scroll.hpp"

#include <cmath>

#include "engine/animation.hpp"
#include "engine/input.hpp"
#include "game/services/common_impl.hpp"
#include "game/core/common.hpp"
#include "game/core/subroom.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {

// The arrow and the edge gate of one side: they take input together.
struct Side {
  const char* button;
  const char* gate;
};
constexpr Side kLeft{"left", "left"};
constexpr Side kRight{"right", "right"};
constexpr Side kTop{"top", "top"};
// The lower arrow is called "down" but its gate "bot", which is why a side holds two names.
constexpr Side kDown{"down", "bot"};

// The side whose arrow leads to the plane's other end.
Side Forward(int orient, bool at_start) {
  // Orient 1 is horizontal and any other number falls to the vertical pair, so callers check or
  // derive the value first. At the start end the way on is right or top, at the far end left or
  // down.
  if (orient == 1) return at_start ? kRight : kLeft;
  return at_start ? kTop : kDown;
}
Side Backward(int orient, bool at_start) {
  if (orient == 1) return at_start ? kLeft : kRight;
  return at_start ? kDown : kTop;
}

std::string Picture(const std::string& side) { return "spr_int_frame_subroom_frame_button_" + side; }
std::string Glow(const std::string& side) { return "fx_int_frame_subroom_frame_button_" + side + "_light"; }

// The plane rests at its start end (0 on the axis); the far end is never closer than a pixel.
bool AtStart(double pos) { return std::abs(pos) < 0.5; }

constexpr double kPressScale = 0.7;
constexpr double kPressTime = 0.3;
// CheckScrollButtonState: the band along the window's edge and the tab outside it.
constexpr double kBandDepth = 60;
// The length runs along the window's edge, the depth stands out from it.
constexpr double kTabLength = 90;
constexpr double kTabDepth = 58;

}  // namespace

SubroomScroll::SubroomScroll(CommonImpl& owner) : ServiceComponent(owner) {
  expose("GetScrollSubroomOrient", &SubroomScroll::GetScrollSubroomOrient);
  expose("SubroomScrollButtSet", &SubroomScroll::SubroomScrollButtSet);
  // Bound by the frame's arrows and gates, which pass no continuation.
  expose("ScrollSubroom", [this](const engine::Args&) {
    ScrollSubroom();
    return engine::Json();
  });
  expose("CheckScrollButtonState", &SubroomScroll::CheckScrollButtonState);
}

std::string SubroomScroll::ScrollButton(const std::string& side) { return "obj_int_frame_subroom_frame_button_" + side; }
std::string SubroomScroll::ScrollGate(const std::string& side) { return "obj_int_frame_subroom_frame_gate_" + side; }



int SubroomScroll::GetScrollSubroomOrient(const std::string& subroom) {
  // When no object name can be had from the string, the string itself is used as the name.
  const std::string name = Common::GetObjectName(subroom).value_or(subroom);
  const engine::Point back = DrawnSize(eng().scene(), "spr_" + name + "_back");
  return back.x > back.y ? 1 : 2;
}

void SubroomScroll::SubroomScrollButtSet(int orient, const std::string& subroom) {
  // Refused here because Forward and Backward would take any number other than 1 as vertical.
  if (orient != 1 && orient != 2) {
    eng().log().debug("common_impl: scroll orientation " + std::to_string(orient) + " is not 1 or 2; arrows left as they are");
    return;
  }
  auto& scene = eng().scene();
  const std::string name = Common::GetObjectName(subroom).value_or(subroom);
  const std::string plane = "obj_" + name + "_background";
  if (!scene.exists(plane)) {
    eng().log().debug("common_impl: " + subroom + " has no scroll plane " + plane + "; arrows left hidden");
    return;
  }
  // Half a pixel or more away from 0 counts as the far end, so a plane standing midway gets the
  // arrow that leads back to the start.
  const bool at_start = AtStart(scene.get_prop(plane, orient == 1 ? "x" : "y").get<double>());
  const Side on = Forward(orient, at_start);
  const Side off = Backward(orient, at_start);
  auto set = [&](const Side& s, bool input) {
    const double alpha = input ? 1 : 0;
    // Both pairs are made active and visible and differ only in input and alpha. The scroll relies
    // on this: SetScrollButtonsAnim changes nothing but input, alpha and the press scale.
    scene.set_many({{ScrollButton(s.button), {{"active", true}, {"visible", true}, {"input", input}}},
                    {ScrollGate(s.gate), {{"active", true}, {"visible", true}, {"input", input}}},
                    {Picture(s.button), {{"alpha", alpha}}},
                    {Glow(s.button), {{"alpha", alpha}}}});
  };
  set(on, true);
  set(off, false);
}

void SubroomScroll::ScrollSubroom(std::function<void()> then) {
  // On this early return and the next one the continuation is not called.
  const auto zz = common().GetCurrentSubRoom();
  if (!zz) {
    eng().log().debug("common_impl: ScrollSubroom with no subroom open; nothing scrolls");
    return;
  }
  auto& scene = eng().scene();
  const std::string name = Common::GetObjectName(*zz).value_or(*zz);
  const std::string plane = "obj_" + name + "_background";
  if (!scene.exists(plane)) {
    eng().log().debug("common_impl: " + *zz + " has no scroll plane " + plane + "; nothing scrolls");
    return;
  }
  const int orient = GetScrollSubroomOrient(*zz);
  const engine::Point back = DrawnSize(scene, "spr_" + name + "_back");
  const bool horizontal = orient == 1;
  const double pos = scene.get_prop(plane, horizontal ? "x" : "y").get<double>();
  // The far end is negative on x and positive on y. A picture 1024 px wide gives -(1024 - 512) =
  // -512, one 800 px high gives 800 - 512 = 288. At 0.002 s per pixel the first takes 1.024 s, the
  // second 0.576 s.
  const double far = horizontal ? -(back.x - kScrollWindow) : back.y - kScrollWindow;
  const bool at_start = AtStart(pos);
  // The scroll starts from the exact end and not from the position read: a plane at 0.3 starts
  // from 0, and one standing midway starts from the far end.
  const double start = at_start ? 0 : far;
  const double finish = at_start ? far : 0;
  const char* move = horizontal ? (at_start ? "right" : "left") : (at_start ? "up" : "down");

  // An open note fades out as the scroll begins; without one this does nothing.
  texts().HideNote(1);
  if (auto* sub = module<Subroom>(module_name::kSubroom))
    if (SubroomTable* table = sub->Table(*zz); table && table->PreScroll) table->PreScroll(move);
  // Moves the plane under the lock; at arrival the continuation or the release, then Scroll.
  const double time = std::abs(start - finish) * kScrollSecondsPerPixel;
  scroll_.Cancel();
  Sequence seq(rt_);
  // The feedback flag is worked out while this step is built, before the continuation is moved
  // into the sequence below; read after the move it could no longer be relied on.
  seq.Lock()
      .Then([this, start, finish, move, feedback = !then] { SetScrollButtonsAnim(start, finish, move, feedback); })
      .Animate(plane, horizontal ? engine::Prop::X : engine::Prop::Y, {{0, start}, {time, finish}});
  // With a continuation no release is queued, so freeing the input is left to it.
  if (then) seq.Then(std::move(then));
  else seq.Unlock();
  // The table is looked up again at arrival, so no pointer to it is held while the plane moves.
  // The name is captured by value for the same reason.
  scroll_ = seq.Then([this, subroom = *zz, move] {
                 if (auto* sub = module<Subroom>(module_name::kSubroom))
                   if (SubroomTable* table = sub->Table(subroom); table && table->Scroll) table->Scroll(move);
               })
                .Run();
}

void SubroomScroll::SetScrollButtonsAnim(double start, double finish, const std::string& move, bool with_feedback) {
  auto& scene = eng().scene();
  // The move type names the end the plane goes to, even when the scroll has no length.
  const bool horizontal = move == "right" || move == "left";
  // This describes the end the plane is going to, not the one it leaves. For "right" it is false,
  // so Forward gives the left arrow, the way back, and Backward gives the right arrow, the one
  // just used.
  const bool now_at_start = move == "left" || move == "down";
  const int orient = horizontal ? 1 : 2;
  const Side on = Forward(orient, now_at_start);
  const Side off = Backward(orient, now_at_start);
  // Input changes over when the scroll starts, not when it ends; the lock taken by ScrollSubroom
  // covers the time between.
  scene.set_many({{ScrollButton(on.button), {{"input", true}}},
                  {ScrollGate(on.gate), {{"input", true}}},
                  {ScrollButton(off.button), {{"input", false}}},
                  {ScrollGate(off.gate), {{"input", false}}}});
  // The same length and rate as in ScrollSubroom, so the fades end together with the plane.
  AnimScrollButtons(on.button, off.button, std::abs(start - finish) * kScrollSecondsPerPixel, with_feedback);
}

void SubroomScroll::AnimScrollButtons(const std::string& light, const std::string& dim, double time, bool with_feedback) {
  auto& anim = eng().anim();
  auto fade = [&](const std::string& obj, double from, double to) {
    if (time > 0) {
      anim.animate(obj, engine::Prop::Alpha, {{0, from}, {time, to}});
      return;
    }
    // A scroll of no length: the arrows take their end state at once.
    anim.stop_prop(obj, engine::Prop::Alpha);
    // Set after the stop, or a fade still running from an earlier scroll could write over the
    // value.
    eng().scene().set_prop(obj, "alpha", to);
  };
  for (const std::string& obj : {Picture(light), Glow(light)}) fade(obj, 0, 1);
  for (const std::string& obj : {Picture(dim), Glow(dim)}) fade(obj, 1, 0);
  if (!with_feedback) return;
  sound().PlayAudio("snd", kScrollSound);
  // The arrow that was pressed gives way under the press.
  const std::vector<engine::Key> press{{0, 1}, {kPressTime / 2, kPressScale}, {kPressTime, 1}};
  // The press scales the button object while the fades work on the picture and glow, so the two do
  // not compete for a property. The scale goes from 1 to 0.7 at 0.15 s and is back at 1 at 0.3 s.
  anim.animate(ScrollButton(dim), engine::Prop::ScaleX, press);
  anim.animate(ScrollButton(dim), engine::Prop::ScaleY, press);
}

bool SubroomScroll::CheckScrollButtonState(const std::string& side) {
  auto* sub = module<Subroom>(module_name::kSubroom);
  if (!sub || !sub->shown()) return false;
  const engine::Point c = sub->end_pos();
  const engine::Point p = eng().input().cursor();
  // With the end point at (512, 384) half is 256. The left band then covers x 256 to 316 and y 128
  // to 640, and its tab x 198 to 256 and y 339 to 429.
  const double half = kScrollWindow / 2;
  // Near edges count and far edges do not, so band and tab meet without a gap or an overlap. Only
  // geometry decides: whether the arrow takes input at the moment is not looked at.
  auto in = [&p](double x0, double y0, double w, double h) { return p.x >= x0 && p.x < x0 + w && p.y >= y0 && p.y < y0 + h; };
  if (side == "left")
    return in(c.x - half, c.y - half, kBandDepth, kScrollWindow) ||
           in(c.x - half - kTabDepth, c.y - kTabLength / 2, kTabDepth, kTabLength);
  if (side == "right")
    return in(c.x + half - kBandDepth, c.y - half, kBandDepth, kScrollWindow) ||
           in(c.x + half, c.y - kTabLength / 2, kTabDepth, kTabLength);
  if (side == "top")
    return in(c.x - half, c.y - half, kScrollWindow, kBandDepth) ||
           in(c.x - kTabLength / 2, c.y - half - kTabDepth, kTabLength, kTabDepth);
  if (side == "down")
    return in(c.x - half, c.y + half - kBandDepth, kScrollWindow, kBandDepth) ||
           in(c.x - kTabLength / 2, c.y + half, kTabLength, kTabDepth);
  // Reached only while a subroom is shown, since the first check returns false before the name is
  // looked at. The gate's name "bot" is refused too; the side goes by its arrow's name.
  throw std::invalid_argument("common_impl.CheckScrollButtonState: '" + side + "' is not top, down, left or right");
}

}  // namespace game
