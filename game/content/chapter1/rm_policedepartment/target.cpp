// The darts target zz_target: three rings turned by dragging about the board's centre until
// they stand in line, the darts flying in and the board sliding aside. The ring angles live in
// the win record of win_target; the frame's reset and skip buttons reach Reset and Skip.
#include <cmath>
#include <numbers>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/content/chapter1/level1_sounds.hpp"
#include "game/content/chapter1/rm_policedepartment/rm_policedepartment.hpp"
#include "game/core/common.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kTurn = 2 * kPi;
// Room for the rounding of a whole turn added to an angle at the edge of the line.
constexpr double kSlack = 1e-9;
// Starting angles of rings 1 to 3 in radians. None is within kLine (0.09) of zero, so a fresh
// puzzle does not begin in line.
const double kStart[3] = {2, 3, 1.4};
constexpr const char* kDarts = "anm_target_darts";
constexpr const char* kBoard = "spr_target_board";
std::string Ring(int n) { return "spr_target_minigame_circle_" + std::to_string(n); }

// The record is an array holding one array of three finite numbers, such as [[2, 3, 1.4]]. rings()
// indexes exactly this shape without checking it, so a change to the layout has to be made here,
// in RingState and in rings() together.
bool ValidRings(const engine::Json& v) {
  if (!v.is_array() || v.size() != 1 || !v[0].is_array() || v[0].size() != 3) return false;
  for (const auto& a : v[0])
    if (!a.is_number() || !std::isfinite(a.get<double>())) return false;
  return true;
}
// Reads indices 0 to 2 unconditionally, so callers must pass at least three angles.
engine::Json RingState(const std::vector<double>& a) { return engine::Json::array({engine::Json::array({a[0], a[1], a[2]})}); }
}  // namespace

RmPolicedepartment::Target::Target(RmPolicedepartment& r)
    : CloseupPuzzle(r, {.game = "target",
                        .table = "zz_target",
                        .place = kName,
                        .hint = {.room = kName, .zz = "zz_target", .zz_gate = kTargetGate},
                        .start = [] { return RingState({kStart[0], kStart[1], kStart[2]}); },
                        .valid = ValidRings}),
      room(r) {}

// The range starts just below -kLine instead of at 0, so a ring slightly short of a whole turn
// comes out as a small negative number. For example 6.25 becomes about -0.033, which InLine
// accepts, while 6.1 stays 6.1 and is out of line.
double RmPolicedepartment::DartAngle(double angle) { return RotaryDrag::Wrap(angle, -kLine - kSlack); }

void RmPolicedepartment::TargetWonLook() {
  Delete({"obj_target_minigame", "spr_target_flag", kDarts, "spr_policedepartment_target_cover_close",
          "spr_policedepartment_target_flag", "spr_policedepartment_target_darts"});
  SetInput("obj_target_behindboard", true);
  // The same x at which the slide in CheckTargetWin ends, so the board stands in one place whether
  // the win was just played or is being restored.
  Set(kBoard, {{"x", -450}});
  SetAlpha("spr_policedepartment_target_cover_open", 1);
}

void RmPolicedepartment::RegisterTarget() {
  // Registration starts with no ring held, which makes OnDrag and EndDrag do nothing until a ring
  // is clicked.
  ring_ = 0;
  drag_ = RotaryDrag({kCentreX, kCentreY});
  target_.Init();
  SubroomTable& zoom = Zoom("zz_target");
  zoom.PreOpen = [this] { TargetPreOpen(); };
  zoom.Open = [this] { TargetOpen(); };
  zoom.PreClose = [this] { TargetPreClose(); };

  ExposeChecked("FocusCircle", &RmPolicedepartment::FocusCircle, {.names = {"the circle", "inout"}, .required = 2});
  ExposeChecked("OnClick", &RmPolicedepartment::OnClickCircle, {.names = {"the circle"}, .required = 1});
  ExposeChecked("StartDrag", &RmPolicedepartment::StartDrag);
  ExposeChecked("OnDrag", &RmPolicedepartment::OnDrag);
  ExposeChecked("EndDrag", &RmPolicedepartment::EndDrag);
}

void RmPolicedepartment::LoadTarget() { target_.StartConditions(); }

// Gives an empty vector when there is no record; callers test for size 3 before indexing.
std::vector<double> RmPolicedepartment::rings() {
  const auto state = target_.state().Get();
  if (!state) return {};
  return {(*state)[0][0].get<double>(), (*state)[0][1].get<double>(), (*state)[0][2].get<double>()};
}

void RmPolicedepartment::StoreRings(const std::vector<double>& angles) {
  target_.state().Set(RingState(angles));
}

// The rings are in play only after both the flag and the darts were used and before the win.
// Drawing, opening, clicking, reset and skip all depend on this one test.
bool RmPolicedepartment::TargetLive() { return Done("use_flag") && Done("use_darts") && !Done("win_target"); }

void RmPolicedepartment::DrawRings() {
  const auto a = rings();
  for (int n = 1; n <= 3 && a.size() == 3; ++n) Set(Ring(n), {{"angle", a[n - 1]}});
}

void RmPolicedepartment::TargetPreOpen() {
  if (TargetLive()) DrawRings();
}

void RmPolicedepartment::StartTargetGame() { target_.ShowFrame(); }

void RmPolicedepartment::TargetOpen() {
  if (!TargetLive()) return;
  StartTargetGame();
  // The angles are stored before the darts fly in, so a record can already be in line when the
  // close-up opens. This check then goes straight on to the win; otherwise it just releases the
  // lock.
  CheckTargetWin();
}

void RmPolicedepartment::TargetPreClose() { target_.HideFrame(); }

// --- turning --------------------------------------------------------------------------------------

void RmPolicedepartment::FocusCircle(int num, int inout) {
  const std::string focus = Ring(num) + "_focus";
  if (num < 1 || num > 3 || !Exists(focus)) return eng().log().debug("rm_policedepartment.FocusCircle: no ring " + std::to_string(num));
  HoverFocus(focus, inout == 1, {.seconds = kRingFade, .cursor = CURSOR_GET, .timed_in = 0.8});
}

void RmPolicedepartment::OnClickCircle(int num) {
  if (num < 1 || num > 3) return eng().log().debug("rm_policedepartment.OnClick: no ring " + std::to_string(num));
  if (!TargetLive()) return eng().log().debug("rm_policedepartment.OnClick: the rings do not turn now");
  if (eng().input().dragging()) return eng().log().debug("rm_policedepartment.OnClick: a drag runs already");
  ring_ = num;
  // The turn is measured from the angle the ring shows now, so this has to come before StartDrag
  // hands over the cursor position.
  drag_.Press(Number(Ring(num), "angle"));
  FocusCircle(num, 0);
  cmn().PlayAudio("snd", level1::Sfx("aud_mmg_zz_target_clickcircle"));
  // The release callback leads to EndDrag, which is also exposed by name; clearing ring_ there
  // makes a second call harmless.
  eng().input().drag_start("obj_target_minigame_circle", [this](const std::string&) { EndDrag(); });
}

void RmPolicedepartment::StartDrag() { drag_.Begin(eng().input().cursor()); }

void RmPolicedepartment::OnDrag() {
  if (ring_ == 0) return;
  const std::optional<double> angle = drag_.Turn(eng().input().cursor());
  if (!angle) return;
  // The step is pi/12, or 15 degrees, so the turning sound follows the ring's progress and not
  // each cursor movement.
  if (drag_.Stepped(*angle, kPi / 12)) {
    cmn().PlayAudio("snd", level1::Sfx(random().Variant("aud_mmg_zz_target_move_", 8)));
  }
  // Only the drawn ring changes during the drag; the record is written on release, in EndDrag.
  Set(Ring(ring_), {{"angle", *angle}});
}

void RmPolicedepartment::EndDrag() {
  if (ring_ == 0) return;
  const int n = ring_;
  ring_ = 0;
  const std::string focus = Ring(n) + "_focus";
  if (Exists(focus)) {
    // The fade starts from the current alpha, since the hover fade begun by the click may still be
    // partway.
    const engine::Json alpha = eng().scene().get_prop(focus, "alpha");
    eng().anim().animate(focus, engine::Prop::Alpha,
                         {{0, alpha.is_number() ? alpha.get<double>() : 0}, {kRingFade, 0, engine::kEaseOut}});
  }
  auto a = rings();
  if (a.size() != 3) return;
  // The scene holds the dragged angle, while the record still has the one from before the drag. If
  // the scene gives no number, the old angle is kept.
  const engine::Json angle = eng().scene().get_prop(Ring(n), "angle");
  if (angle.is_number()) a[n - 1] = angle.get<double>();
  StoreRings(a);
  CheckDartLine();
}

// --- the line and the win -------------------------------------------------------------------------

void RmPolicedepartment::CheckDartLine() {
  auto a = rings();
  if (a.size() != 3) return;
  bool line = true;
  for (double& x : a) {
    // Wrapping comes before the line test and runs for all three rings even after one has failed,
    // because the whole set is stored below.
    x = DartAngle(x);
    line = line && InLine(x);
  }
  // The wrapped angles are stored, not zeros. A ring at 0.05 is animated to 0 on screen but stays
  // 0.05 in the record, which CheckTargetWin accepts by the same tolerance.
  StoreRings(a);
  if (!line) return cmn().Lock(0);
  cmn().Lock(1);
  for (int n = 1; n <= 3; ++n)
    if (a[n - 1] != 0 && Exists(Ring(n)))
      eng().anim().animate(Ring(n), engine::Prop::Angle, {{0, a[n - 1]}, {0.3, 0}});
  // The wait equals the 0.3 seconds the rings take to straighten, so the darts do not fly in while
  // a ring is still moving.
  Seq()
      .Wait(0.3)
      .Sound(level1::Sfx("aud_mmg_zz_target_move"))
      .Frames(kDarts)
      .Sound(level1::Sfx("aud_mmg_zz_target_insert"))
      .Then([this] { CheckTargetWin(); })
      .Run();
}

// Reached after the darts fly in, after a skip and on opening the close-up. If a ring is out of
// line, it releases the lock and changes nothing else.
void RmPolicedepartment::CheckTargetWin() {
  const auto a = rings();
  if (a.size() != 3) return cmn().Lock(0);
  for (double x : a) {
    // Only the nearly whole turn counts as the small negative angle here; nothing is stored.
    const double y = x > kTurn - kLine - kSlack ? x - kTurn : x;
    if (!InLine(y)) return cmn().Lock(0);
  }
  target_.WinStart();
  cmn().PlayAudio("snd", level1::Sfx("aud_mmg_zz_target_win"));
  if (Exists(kBoard)) {
    // Ring group and darts are attached to the board so that they slide away with it, and are
    // given their positions after attaching.
    for (const auto& [o, x, y] : {std::tuple{"obj_target_minigame", -4, 79}, std::tuple{kDarts, -4, -20}})
      if (Exists(o)) {
        eng().scene().attach(o, kBoard);
        Set(o, {{"x", x}, {"y", y}});
      }
  }
  if (Exists("spr_target_flag")) eng().anim().animate("spr_target_flag", engine::Prop::Alpha, {{0, 1}, {0.5, 0}});
  // TargetWin waits for the one-second slide, so the win is closed only once the board has reached
  // -450.
  Seq().Animate(kBoard, engine::Prop::X, {{0, 4}, {1, -450, engine::kEaseIn}}).Then([this] { TargetWin(); }).Run();
}

void RmPolicedepartment::TargetWin() { target_.WinEnd(); }

// --- the frame's buttons --------------------------------------------------------------------------

void RmPolicedepartment::TurnRings(const std::vector<double>& to, std::function<void()> then) {
  const auto a = rings();
  if (a.size() != 3) return;
  bool moved = false;
  for (int n = 1; n <= 3; ++n) {
    if (a[n - 1] == to[n - 1] || !Exists(Ring(n))) continue;
    moved = true;
    // The animation starts from an angle equivalent to the current one, chosen for the short way
    // round: from 6.0 to 0 it starts near -0.283 instead of turning back almost a full circle.
    eng().anim().animate(Ring(n), engine::Prop::Angle, {{0, RotaryDrag::ShortFrom(a[n - 1], to[n - 1])}, {0.3, to[n - 1]}});
  }
  // With nothing to turn, the continuation runs at once instead of after an idle 0.3 seconds.
  if (!moved && then) return then();
  Seq().Wait(0.3).Then(std::move(then)).Run();
}

void RmPolicedepartment::ResetTarget() {
  if (!TargetLive()) return eng().log().debug("rm_policedepartment: no ring puzzle to reset");
  cmn().Lock(1);
  const auto a = rings();
  const std::vector<double> start = {kStart[0], kStart[1], kStart[2]};
  // Exact comparison works here because a reset stores these same constants.
  if (a == start) return cmn().Lock(0);
  TurnRings(start, [this, start] {
    StoreRings(start);
    cmn().Lock(0);
  });
}

void RmPolicedepartment::SkipTarget() {
  if (!TargetLive()) return eng().log().debug("rm_policedepartment: no ring puzzle to skip");
  target_.MarkSkipped();
  const std::vector<double> zero = {0, 0, 0};
  // Zeros are stored only after the rings have turned and the darts have landed; CheckTargetWin
  // then finds them in line and plays the same ending as a solved puzzle.
  TurnRings(zero, [this, zero] {
    cmn().PlayAudio("snd", level1::Sfx("aud_mmg_zz_target_move"));
    Seq()
        .Frames(kDarts)
        .Then([this, zero] {
          StoreRings(zero);
          CheckTargetWin();
        })
        .Run();
  });
}

}  // namespace game
