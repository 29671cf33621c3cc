// Stage 5 of the basement walk: two places swept with the broom, then three arrows turned about
// their centres (the kit's rotary drag) and snapped to the nearest of eight positions. The list
// is {b1, b2, r1, r2, r3}: the places swept and the arrows' positions (k: the angle -k*pi/4).
#include <cmath>

#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "engine/input.hpp"
#include "game/content/chapter4/mg_basement/mg_basement.hpp"
#include "game/core/common.hpp"

namespace game {

namespace {
constexpr double kPi = 3.14159265358979323846;
// A twelfth of a full turn: the step after which a turning arrow sounds again.
constexpr double kTick = kPi / 6;
const engine::Point kBroomRest{-330, 150};  // in the stage-5 container
bool BothSwept(const std::vector<int>& list) { return list.size() == 5 && list[0] == 1 && list[1] == 1; }
// The two swept flags come first, so arrow 1 is list[2] and arrow 3 is list[4]. The list must have
// its five entries; nothing is tested here.
int ArrowAt(const std::vector<int>& list, int n) { return list[static_cast<std::size_t>(1 + n)]; }
bool AllAtTargets(const std::vector<int>& list) {
  for (int n = 1; n <= MgBasement::kArrows; ++n)
    if (ArrowAt(list, n) != MgBasement::ArrowTarget(n)) return false;
  return true;
}
}  // namespace

engine::Point MgBasement::ArrowCentre(int n) {
  static const engine::Point centres[kArrows] = {{79, 364}, {513, 455}, {944, 368}};
  return centres[n >= 1 && n <= kArrows ? n - 1 : 0];
}

int MgBasement::ArrowTarget(int n) {
  // These must equal the last three values of WinRow(5). If they differed, the knights would play
  // their pass and CheckWin would then show no way buttons.
  static const int targets[kArrows] = {6, 0, 4};
  return targets[n >= 1 && n <= kArrows ? n - 1 : 0];
}

// Expects an angle above -2*pi and not above 0. Each position owns pi/8 to either side of its own
// angle: -1.7 gives floor((1.7 + 0.393) / 0.785) = 2, whose angle is -1.571. Below -15*pi/8 the
// nearest position is 0 again, one full turn on, and wrapped reports that. The final clamp catches
// rounding at the borders.
int MgBasement::SnapPosition(double a, bool* wrapped) {
  if (wrapped) *wrapped = a <= -15 * kPi / 8;
  if (a > -kPi / 8 || a <= -15 * kPi / 8) return 0;
  const int k = static_cast<int>(std::floor((-a + kPi / 8) / (kPi / 4)));
  return k < 1 ? 1 : k > 7 ? 7 : k;
}

void MgBasement::StartArrows() {
  for (int i = 1; i <= 2; ++i) {
    if (Exists(Sweep(i))) eng().anim().stop_object(Sweep(i));
    SetFrame(Sweep(i), 0);
    SetAlpha(Sweep(i), 1);
    SetInput(SweepPlace(i), true);
  }
  Attach(kBroom, Stage(5));
  // Set after the attach, because the rest point is given in the stage container and a drag may
  // have left the broom elsewhere.
  Set(kBroom, {{"x", kBroomRest.x}, {"y", kBroomRest.y}});
  Show(kBroom);
  SetAlpha(kBroomShadow, 1);
  // The group's input stays off until both places are swept, although the single arrows are
  // enabled below.
  Show(kArrowGroup, 1, false);
  for (int n = 1; n <= kArrows; ++n) {
    if (Exists(Arrow(n))) eng().anim().stop_object(Arrow(n));
    SetAngle(Arrow(n), PositionAngle(1));
    Show(Arrow(n));
  }
  KnightsBack(5);
}

void MgBasement::DrawArrows(const std::vector<int>& list) {
  // Everything is first put to its start look, so the code below needs to apply just what the list
  // has changed.
  StartArrows();
  int swept = 0;
  for (int i = 1; i <= 2; ++i) {
    if (list[static_cast<std::size_t>(i - 1)] != 1) continue;
    ++swept;
    SetFrame(Sweep(i), kKnightsEnd);
    SetInput(SweepPlace(i), false);
  }
  // After one sweep the broom is back without its shadow, as in play.
  if (swept == 1) SetAlpha(kBroomShadow, 0);
  // With a place still unswept the arrows keep their start angle and stay locked.
  if (swept < 2) return;
  Show(kBroom, 0, false);
  SetAlpha(kBroomShadow, 0);
  SetInput(kArrowGroup, true);
  for (int n = 1; n <= kArrows; ++n) {
    SetAngle(Arrow(n), PositionAngle(ArrowAt(list, n)));
    // An arrow on its target no longer turns: with {1, 1, 6, 1, 4} only arrow 2 is left to move.
    if (ArrowAt(list, n) == ArrowTarget(n)) SetInput(Arrow(n), false);
  }
  if (!AllAtTargets(list)) return;
  KnightsAtEnd(5);
  SetInput(kArrowGroup, false);
}

// --- the broom ---------------------------------------------------------------------------------------

void MgBasement::UseBroom() {
  // Comes before the test, so the cursor is restored even when the drop is refused.
  eng().cursors().set(CURSOR_DEFAULT);
  if (CurrentStage() != 5 || Busy()) return eng().log().debug("mg_basement.use_broom: no broom in play");
  tools_->Drop("broom");
}

void MgBasement::BroomHit(int place) {
  Hold();
  Sound("5_stage_clean");
  std::vector<int> list = List();
  list[static_cast<std::size_t>(place - 1)] = 1;
  // Saved before the sweep plays, so leaving in the middle of it does not lose the place.
  StoreList(list);
  Show(kBroom, 0, false);
  SetInput(SweepPlace(place), false);
  Seq().Frames(Sweep(place)).Then([this] {
    Attach(kBroom, Stage(5));
    Set(kBroom, {{"x", kBroomRest.x}, {"y", kBroomRest.y}});
    // The list is read again after the sweep: {1, 0, ...} brings the broom back for the other
    // place, {1, 1, ...} keeps it hidden and opens the arrows.
    if (BothSwept(List())) SetInput(kArrowGroup, true);
    else Show(kBroom);
    Release();
  }).Run();
}

void MgBasement::BroomBack(std::function<void()> then) {
  Attach(kBroom, Stage(5));
  Set(kBroom, {{"x", kBroomRest.x}, {"y", kBroomRest.y}});
  Show(kBroom, 0, true);
  SetInput(kArrowGroup, false);
  FadeAlpha(kBroom, 0, 1, kFade);
  // The callback hangs on the shadow's fade, which lasts as long as the broom's; it may be empty,
  // as in the later half of ResetArrows.
  FadeAlpha(kBroomShadow, 0, 1, kFade, engine::kEaseLinear, std::move(then));
}

// --- the arrows --------------------------------------------------------------------------------------

void MgBasement::TurnArrow(int n) {
  if (StageRefused("TurnArrow", 5)) return;
  const std::vector<int> list = List();
  // BothSwept comes first because it also checks the length that the other two tests rely on.
  if (!BothSwept(list) || AllAtTargets(list) || ArrowAt(list, n) == ArrowTarget(n))
    return eng().log().debug("mg_basement.TurnArrow: arrow " + std::to_string(n) + " does not turn now");
  turning_ = n;
  // Taken from the recorded position, not from the angle drawn, which may still be in the middle
  // of a snap.
  grab_angle_ = PositionAngle(ArrowAt(list, n));
  FocusItem(3, n, 0);
  if (!eng().input().dragging()) eng().input().drag_start(kArrowHandle);
}

void MgBasement::StartDragArrow() {
  if (turning_ < 1) return;
  // A grab during the snap starts from the recorded position; the ticks count from the angle drawn.
  eng().anim().stop_prop(Arrow(turning_), engine::Prop::Angle);
  rotary_.SetPivot(ArrowCentre(turning_));
  rotary_.Press(grab_angle_, Number(Arrow(turning_), "angle"));
  rotary_.Begin(eng().input().cursor());
}

// A move on the arrow's centre (either vector of zero length) turns nothing.
void MgBasement::OnDragArrow() {
  if (turning_ < 1) return;
  const std::optional<double> a = rotary_.Turn(eng().input().cursor());
  if (!a) return;
  if (rotary_.Stepped(*a, kTick)) cmn().PlayAudio("snd", random().Variant(Sfx("5_stage_arrow_"), 6));
  SetAngle(Arrow(turning_), *a);
}

void MgBasement::StopDragArrow() {
  const int n = turning_;
  if (n < 1) return;
  // Cleared before the stage test, so a drag that ends after the stage has changed leaves no arrow
  // marked as turning. In the end room the list is empty and must not be indexed.
  turning_ = 0;
  if (CurrentStage() != 5) return;
  double a = Number(Arrow(n), "angle");
  // Brings a positive angle into the range SnapPosition expects: 0.5 becomes -5.783, which snaps
  // to position 7.
  if (a > 0) a -= 2 * kPi;
  bool wrapped = false;
  const int k = SnapPosition(a, &wrapped);
  std::vector<int> list = List();
  list[static_cast<std::size_t>(1 + n)] = k;
  StoreList(list);
  // A wrapped angle is raised by a full turn so the arrow takes the short way: from -6.0 it runs
  // from 0.283 to 0 instead of almost once around. The position is already saved by then.
  Animate(Arrow(n), engine::Prop::Angle, wrapped ? a + 2 * kPi : a, PositionAngle(k), kFade, engine::kEaseLinear,
          [this, n] { ArrowSnapped(n); });
}

// The snap locks nothing, so an arrow not yet right releases nothing either.
void MgBasement::ArrowSnapped(int n) {
  // Two arrows can be snapping at once with both positions already saved. The first to finish
  // starts the pass and holds the game, and this test stops the other from starting it again.
  if (CurrentStage() != 5 || Busy()) return;
  const std::vector<int> list = List();
  if (ArrowAt(list, n) == ArrowTarget(n)) SetInput(Arrow(n), false);
  if (!AllAtTargets(list)) return;
  Hold();
  Sound("5_stage_pass");
  SetInput(kArrowGroup, false);
  PlayKnights(5, [this] { CheckWin(); });
}

void MgBasement::ResetArrows(const std::vector<int>& list) {
  // Without a swept place the arrows cannot have been turned, so there is nothing to undo.
  if (list[0] != 1 && list[1] != 1) return;
  Hold();
  turning_ = 0;
  for (int i = 1; i <= 2; ++i) {
    if (list[static_cast<std::size_t>(i - 1)] != 1) continue;
    SetFrame(Sweep(i), 0);
    SetAlpha(Sweep(i), 0);
    SetInput(SweepPlace(i), true);
    FadeAlpha(Sweep(i), 0, 1, kFade);
  }
  const bool both = BothSwept(list), solved = AllAtTargets(list);
  std::vector<int> moved;
  for (int n = 1; n <= kArrows; ++n)
    if (ArrowAt(list, n) != 1) moved.push_back(n);
  // With every arrow still at position 1 there is just one fade to wait for, the broom's or the
  // sweeps'.
  if (moved.empty()) {
    if (both) return BroomBack([this] { CommonResetEnd(); });
    return After(kTimer, kFade, [this] { CommonResetEnd(); });
  }
  for (int n : moved) FadeAlpha(Arrow(n), 1, 0, kFade);
  // A solved board does reach this point, since no target is position 1 and so every arrow has
  // moved.
  if (solved) {
    KnightsWrongWay(5);
    HideWays(5, kFade);
  }
  // The arrows are set back while invisible, then faded in. The whole reset takes two fades, 0.6
  // s, and the start list is stored at the end of the second.
  After(kTimer, kFade, [this, moved, both, solved] {
    for (int n : moved) {
      if (Exists(Arrow(n))) eng().anim().stop_prop(Arrow(n), engine::Prop::Angle);
      SetAngle(Arrow(n), PositionAngle(1));
      SetInput(Arrow(n), true);
      FadeAlpha(Arrow(n), 0, 1, kFade);
    }
    if (both) BroomBack();
    if (solved) {
      KnightsBack(5);
      SetInput(Ways(5), false);
    }
    After(kTimer, kFade, [this] { CommonResetEnd(); });
  });
}

void MgBasement::SkipArrows(const std::vector<int>& list, std::function<void()> walk) {
  turning_ = 0;
  int swept = 0;
  for (int i = 1; i <= 2; ++i) {
    SetInput(SweepPlace(i), false);
    if (list[static_cast<std::size_t>(i - 1)] == 1) ++swept;
    else FadeAlpha(Sweep(i), 1, 0, kFade);
  }
  for (int n = 1; n <= kArrows; ++n) SetInput(Arrow(n), false);
  SetInput(kArrowGroup, false);
  auto finish = [this, walk, solved = AllAtTargets(list)] {
    // A solved stage has had its pass already, so the walk starts at once; otherwise the knights
    // play first and the walk follows them.
    if (solved) return walk();
    Sound("5_stage_pass");
    SkipWays(5);
    PlayKnights(5, walk);
  };
  // After two sweeps the broom is already hidden. Otherwise finish waits for its fade, and the
  // shadow fades from its present alpha because it may be at 0 after one sweep.
  if (swept == 2) return finish();
  SetInput(kBroom, false);
  FadeAlpha(kBroomShadow, Alpha(kBroomShadow), 0, kFade);
  FadeAlpha(kBroom, 1, 0, kFade, engine::kEaseLinear, finish);
}

}  // namespace game
