/*
 * Draws the target board, plays shots on it and carries a finished game into its ending. The
 * stored record holds bullets, hits and a pending decoy shot, while active_ and cracks_ mirror it
 * for the scene and must change along with it. ClickTarget starts a shot and ShotLands stores it a
 * moment later, then uncovers targets and spreads cracks. CheckWin is where the paths meet: a
 * pending decoy shot goes to ResetBoard, six hits go to WinSequence, and anything else hands play
 * back. SkipTarget shoots the remaining real targets one by one and ends in the same check.
 */
#include "game/content/chapter2/mg_shot/mg_shot.hpp"

#include <algorithm>
#include <optional>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "game/services/collectables.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/services/videos.hpp"
#include "game/core/common.hpp"
#include "game/core/hubs.hpp"
#include "game/core/random.hpp"

namespace game {

namespace {
constexpr const char* kShotFrames = "func_shot_shoot";
constexpr double kGrown = 1.1, kGrowPerUnit = 3;  // a target's hover scale and its time per unit of scale

// The two places are separate because the shot is aimed at the target while the single false hole
// sprite is moved for each decoy: decoy 7 is shot at (604, 274) but its hole goes to (425, 307).
// Real targets have hole sprites of their own and leave the second point at zero.
struct TargetDesc {
  engine::Point shot;
  engine::Point false_hole;
};

const std::array<TargetDesc, MgShot::kTargets + 1>& Targets() {
  // Row n belongs to target n. Row 0 is a filler that also answers for numbers out of range, so
  // the lookups below never index past the table.
  static const std::array<TargetDesc, MgShot::kTargets + 1> rows{{{{0, 0}, {0, 0}},
                                                                  {{430, 171}, {0, 0}},
                                                                  {{389, 381}, {0, 0}},
                                                                  {{549, 426}, {0, 0}},
                                                                  {{725, 469}, {0, 0}},
                                                                  {{1027, 356}, {0, 0}},
                                                                  {{972, 127}, {0, 0}},
                                                                  {{604, 274}, {425, 307}},
                                                                  {{811, 391}, {624, 424}},
                                                                  {{248, 227}, {69, 262}},
                                                                  {{205, 351}, {29, 339}},
                                                                  {{292, 538}, {130, 571}},
                                                                  {{419, 531}, {218, 534}},
                                                                  {{593, 552}, {401, 562}},
                                                                  {{661, 328}, {490, 323}},
                                                                  {{723, 282}, {538, 267}},
                                                                  {{879, 374}, {694, 376}},
                                                                  {{495, 280}, {329, 315}},
                                                                  {{963, 226}, {787, 218}}}};
  return rows;
}

std::size_t At(int n) { return static_cast<std::size_t>(n); }

}  // namespace

// --- tables ------------------------------------------------------------------------------------------

engine::Point MgShot::ShotPoint(int n) { return Targets()[At(n >= 1 && n <= kTargets ? n : 0)].shot; }

engine::Point MgShot::FalseHolePlace(int n) { return Targets()[At(n >= 1 && n <= kTargets ? n : 0)].false_hole; }

// Real targets open their neighbours in the chain 1 to 6, so the board can be worked from both
// ends, 1 and 6. A real target may stand in two rows (3 is in those of 2 and 4), but each decoy
// stands in one at most. Together with the four targets shown at the start, the rows reach all 18.
// A decoy number gets the empty row 0.
const std::vector<int>& MgShot::Uncovers(int k) {
  static const std::vector<std::vector<int>> rows{
      {}, {2, 9, 17}, {3, 10, 11}, {2, 4, 12, 14}, {3, 5, 13, 15}, {4, 16, 18}, {5},
  };
  return rows[At(Real(k) ? k : 0)];
}

// Neighbouring holes share a crack: 3 belongs to both 1 and 2, 6 to both 2 and 3. Code that shows
// cracks must therefore expect some to be there already.
const std::vector<int>& MgShot::CracksOf(int k) {
  static const std::vector<std::vector<int>> rows{
      {}, {1, 2, 3}, {3, 4, 5, 6}, {6, 7, 8, 9}, {9, 10, 11, 12}, {12, 13, 14, 15}, {15},
  };
  return rows[At(Real(k) ? k : 0)];
}

// Counting starts after index 0, which stands for no target.
int MgShot::ShotBoard::Hits() const { return static_cast<int>(std::count(hit.begin() + 1, hit.end(), true)); }

engine::Json MgShot::ShotBoard::ToJson() const {
  engine::Json flags = engine::Json::array();
  // The stored flags start at index 0, so target k is element k - 1; BoardNow undoes the same
  // shift.
  for (int k = 1; k <= kReal; ++k) flags.push_back(hit[At(k)] ? 1 : 0);
  return {shots, flags, false_shot};
}

// --- the module --------------------------------------------------------------------------------------

MgShot::MgShot(Runtime& rt)
    : MiniGameRoom(kName, rt,
                   {.game = "shot",
                    .host_room = kHostRoom,
                    .host_gate = kHostGate,
                    .exit_gate = kExitGate,
                    .exit_sender = "shot_neartown",
                    .ambience = kAmbience,
                    // The story leaves the fight music to the road when the road plays it already.
                    .music = "",
                    // The escape video leads back to the road.
                    .back_to_host = false,
                    .controls = {kSlab}}) {
  ExposeChecked("FocusTarget", &MgShot::FocusTarget,
                {.names = {"the target", "the switch"}, .required = 2, .ranges = {{{1, kTargets}}}});
  ExposeChecked("ClickTarget", &MgShot::ClickTarget, {.names = {"the target"}, .required = 1, .ranges = {{{1, kTargets}}}});
  ExposeChecked("Reset", &MgShot::Reset);
  ExposeChecked("Skip", &MgShot::Skip);
  // Gives active_ its start values before any scene is drawn, so active(n) already answers for the
  // four starting targets.
  StartFlags();
}

// --- the frame's parts ---------------------------------------------------------------------------------

std::vector<WinHandler> MgShot::WinHandlers() {
  return {{kInstant,
           [this] {
             cmn().flags().InventoryComplexItemAdd(kBurntGun, "");
             cmn().collectables().ChangeRoomMiniback(kHostRoom, 3);
           }},
          {name(), [this] { SetInput(kSlab, false); }},
          {kHostRoom, [this] {
             // The gate goes before the car is looked up, so a missing car does not leave the gate
             // on the road.
             Delete(kHostGate);
             if (!Exists(kCar)) return eng().log().debug("mg_shot: no car " + std::string(kCar) + " to bring onto the road");
             eng().scene().attach(kCar, kHostRoom);
             Show(kCar);
           }}};
}

engine::Json MgShot::StartRecord() { return {{"state", ShotBoard{}.ToJson()}}; }

// Checks shape and ranges before BoardNow indexes into the record. {5, {1, 0, 0, 0, 0, 0}, 0}
// passes; a false shot of 3 fails because 3 is a real target. Bullets are not compared with hits,
// so ClickTarget and SkipTarget have to cope with too few.
bool MgShot::ValidBoard(const engine::Json& board) {
  if (!board.is_array() || board.size() != 3 || !board[1].is_array() || board[1].size() != kReal) return false;
  if (!engine::to_whole(board[0], 0, kBullets)) return false;
  for (const engine::Json& flag : board[1])
    if (!engine::to_whole(flag, 0, 1)) return false;
  const auto false_shot = engine::to_whole(board[2], 0, kTargets);
  return false_shot && (*false_shot == 0 || !Real(*false_shot));
}

MgShot::ShotBoard MgShot::BoardNow() {
  ShotBoard b;
  const engine::Json* stored = Board();
  if (!stored) return b;
  b.shots = engine::to_int((*stored)[0]).value_or(kBullets);
  for (int k = 1; k <= kReal; ++k) b.hit[At(k)] = engine::to_int((*stored)[1][At(k - 1)]).value_or(0) == 1;
  b.false_shot = engine::to_int((*stored)[2]).value_or(0);
  return b;
}

void MgShot::StartFlags() {
  for (int n = 1; n <= kTargets; ++n) active_[At(n)] = ShownAtStart(n);
  cracks_.fill(false);
}

// The layout's start look, whatever an earlier play or replay left on the scene.
void MgShot::StartLook() {
  // Fades from an earlier play are stopped before values are set below, otherwise a running
  // animation would write over them.
  StartFlags();
  Tint(1);
  SetInput(kSlab, true);
  eng().anim().stop_prop(kInterface, engine::Prop::Alpha);
  SetAlpha(kInterface, 1);
  for (int n = 1; n <= kTargets; ++n) {
    if (Exists(Target(n))) eng().anim().stop_object(Target(n));
    Set(Target(n), {{"scale_x", 1}, {"scale_y", 1}});
    Show(Target(n), ShownAtStart(n) ? 1 : 0, ShownAtStart(n));
  }
  for (int h = 1; h <= kFalseHole; ++h) {
    if (Exists(Hole(h))) eng().anim().stop_prop(Hole(h), engine::Prop::Alpha);
    SetAlpha(Hole(h), 0);
  }
  for (int c = 1; c <= kCracks; ++c) {
    if (Exists(Crack(c))) eng().anim().stop_prop(Crack(c), engine::Prop::Alpha);
    SetAlpha(Crack(c), 0);
  }
  for (int b = 1; b <= kBullets; ++b) {
    if (Exists(Bullet(b))) eng().anim().stop_prop(Bullet(b), engine::Prop::Alpha);
    SetAlpha(Bullet(b), 1);
  }
}

// What the record says, added to the start look.
void MgShot::AddRecordLook(const ShotBoard& b) {
  // Bullets are spent from the highest number down, as in ClickTarget: with 4 left, 6 and 5 are
  // hidden.
  for (int i = kBullets; i > b.shots; --i) SetAlpha(Bullet(i), 0);
  for (int k = 1; k <= kReal; ++k) {
    if (!b.hit[At(k)]) continue;
    active_[At(k)] = false;
    Show(Target(k), 0, false);
    SetAlpha(Hole(k), 1);
    for (int u : Uncovers(k)) {
      // A hit target must stay down even when a neighbour's row names it. With 1, 2 and 3 hit, the
      // rows of 1 and 3 both name 2 and would bring it back.
      if (Real(u) && b.hit[At(u)]) continue;
      active_[At(u)] = true;
      Show(Target(u));
    }
    for (int c : CracksOf(k)) {
      cracks_[At(c)] = true;
      SetAlpha(Crack(c), 1);
    }
  }
  // The decoy shot was stored but its reset never finished. The false hole is put back here so
  // that CheckWin, called from OpenGame, can blink it and reset.
  if (b.false_shot == 0) return;
  const engine::Point p = FalseHolePlace(b.false_shot);
  Set(Hole(kFalseHole), {{"x", p.x}, {"y", p.y}, {"alpha", 1}});
}

void MgShot::DrawScene() {
  SetBusy(false);
  // An entry after the win only plays the escape video: the scene stays as the win left it.
  if (!Replay() && Done(win_event())) return;
  // AddRecordLook only adds to what it finds, so the start look has to come first. A replay stops
  // at the start look.
  StartLook();
  if (!Replay()) AddRecordLook(BoardNow());
}

void MgShot::Entered() {
  if (Replay() || !Done(win_event())) return;
  // Paired with the Lock(0) in OpenAfterWin.
  cmn().Lock(1);
  Tint(0);
}

void MgShot::OpenGame() {
  // Settles whatever the stored board left open: a decoy shot is reset and a board with all six
  // hits goes on to the win.
  CheckWin();
  if (!NeartownMusicPlays()) cmn().PlayAudio("mus", kFightMusic, 1);
  AnimateConcrete();
}

void MgShot::OpenAfterWin() {
  AnimateConcrete();
  cmn().Lock(0);
}

void MgShot::OpenReplay() {
  cmn().PlayAudio("mus", kFightMusic, 1);
  AnimateConcrete();
}

// The road's flag: true once the road has started the fight music itself in this run.
bool MgShot::NeartownMusicPlays() {
  const auto* road = module<RmNeartown>(kHostRoom);
  return road && road->mus_play();
}

// --- the sway ---------------------------------------------------------------------------------------------

void MgShot::AnimateConcrete() {
  if (!Exists(kSlab)) return eng().log().debug("mg_shot: no slab to sway");
  // The tilt direction is drawn anew for every round. All three tracks last 8 and end where they
  // began, so restarting from the angle's end callback makes no jump; a changed length has to be
  // changed in all three.
  const double to = random().Int(1, 2) == 2 ? kSway : -kSway;
  const double x = kSlabRest.x, y = kSlabRest.y;
  auto& anim = eng().anim();
  anim.animate(kSlab, engine::Prop::X, {{0, x}, {2, x - 5}, {4, x}, {6, x + 5}, {8, x}});
  anim.animate(kSlab, engine::Prop::Y, {{0, y}, {2, y + 5}, {4, y}, {6, y + 5}, {8, y}});
  anim.animate(kSlab, engine::Prop::Angle, {{0, 0}, {4, to}, {8, 0}}, false, [this] { AnimateConcrete(); });
}

// --- hover and shot ---------------------------------------------------------------------------------------

void MgShot::FocusTarget(int n, bool in) {
  eng().cursors().set(in ? CURSOR_HAND : CURSOR_DEFAULT);
  const std::string target = Target(n);
  if (!Exists(target)) return eng().log().debug("mg_shot: no " + target + " to grow");
  const double s = Number(target, "scale_x");
  const double to = in ? kGrown : 1;
  // Time follows the distance still to go, so a hover broken off midway turns back at the same
  // pace: from 1 to 1.1 takes 0.1 * 3 = 0.3, and from 1.05 back to 1 takes 0.15. The lower bound
  // covers a scale already past its goal.
  const double seconds = std::max(0.0, (in ? kGrown - s : s - 1) * kGrowPerUnit);
  Animate(target, engine::Prop::ScaleX, s, to, seconds, engine::kEaseOut);
  Animate(target, engine::Prop::ScaleY, Number(target, "scale_y"), to, seconds, engine::kEaseOut);
}

void MgShot::FireShot(int n) {
  cmn().PlayAudio("snd", Sfx(random().Variant("shot_", 3)));
  const engine::Point p = ShotPoint(n);
  // For target 1, at (430, 171), the animation is placed at x = 430 - 171 = 259.
  Set(kShotAnim, {{"x", p.x - kShotOffset}, {"y", p.y}});
  if (Exists(kShotAnim)) eng().anim().play_frames(kShotAnim, kShotFrames, false, {}, 0);
}

void MgShot::ClickTarget(int n) {
  if (Refused("ClickTarget")) return;
  // Covers numbers out of range, targets still hidden and targets already shot, since active_ is
  // cleared with each shot.
  if (!active(n)) return eng().log().debug("mg_shot.ClickTarget: target " + std::to_string(n) + " is not uncovered");
  ShotBoard b = BoardNow();
  // A stored board may have fewer bullets than targets left: the reset button brings them back.
  if (b.shots <= 0) return eng().log().debug("mg_shot.ClickTarget: no bullet left");
  Hold();
  if (Real(n)) {
    FadeAlpha(Hole(n), 0, 1, kFade);
  } else {
    const engine::Point p = FalseHolePlace(n);
    Set(Hole(kFalseHole), {{"x", p.x}, {"y", p.y}});
    FadeAlpha(Hole(kFalseHole), 0, 1, kFade);
  }
  // The bullet to fade is numbered by the count before this shot: the first shot fades bullet 6.
  // The stored count drops only in ShotLands.
  FadeAlpha(Bullet(b.shots), 1, 0, kFade);
  FadeAlpha(Target(n), 1, 0, kTargetFade);
  active_[At(n)] = false;
  SetInput(Target(n), false);
  FireShot(n);
  After(kTimer, kStep, [this, n] { ShotLands(n); });
}

void MgShot::ShotLands(int n) {
  ShotBoard b = BoardNow();
  b.shots = std::max(0, b.shots - 1);
  if (!Real(n)) {
    // The decoy is stored before CheckWin runs because CheckWin reads the record, and because a
    // game left during the blink can then finish its reset on return.
    b.false_shot = n;
    StoreBoard(b);
    return CheckWin();
  }
  b.hit[At(n)] = true;
  // Must come before Uncover, which reads the board again to see which targets are hit. A first
  // hit on 1 stores 5 bullets, uncovers 2, 9 and 17 and shows cracks 1, 2 and 3.
  StoreBoard(b);
  cmn().PlayAudio("snd", Sfx(random().Variant("crack_", 3)));
  Uncover(n);
  ShowCracks(n);
  Seq().Wait(kStep).Then([this] { CheckWin(); }).Run();
}

void MgShot::Uncover(int k) {
  const ShotBoard b = BoardNow();
  for (int u : Uncovers(k)) {
    // A real target comes up only while it is hidden and unhit; a decoy always.
    if (Real(u) && (b.hit[At(u)] || Alpha(Target(u)) > 0)) continue;
    active_[At(u)] = true;
    SetInput(Target(u), true);
    FadeAlpha(Target(u), 0, 1, kFade);
  }
}

void MgShot::ShowCracks(int k) {
  for (int c : CracksOf(k)) {
    // A crack shared with an earlier hit stays as it is; fading it from 0 again would make it
    // flicker. After 1, a hit on 2 adds only 4, 5 and 6.
    if (cracks_[At(c)]) continue;
    cracks_[At(c)] = true;
    FadeAlpha(Crack(c), 0, 1, kFade, engine::kEaseOut);
  }
}

// --- the win test, Reset and Skip --------------------------------------------------------------------------

void MgShot::CheckWin() {
  const ShotBoard b = BoardNow();
  // Tested before the hits, so a pending decoy shot always leads to the reset. The blink ends with
  // the hole visible, which is where the fade in ResetBoard starts.
  if (b.false_shot != 0) {
    Hold();
    cmn().PlayAudio("snd", Sfx("wrong"));
    Seq()
        .Animate(Hole(kFalseHole), engine::Prop::Alpha, {{0, 1}, {0.2, 0}, {0.4, 1}, {0.6, 0}, {0.8, 1}})
        .Then([this] { ResetBoard(); })
        .Run();
    return;
  }
  if (b.AllHit()) return WinSequence();
  Release();
}

void MgShot::Reset() {
  if (Refused("Reset")) return;
  ResetBoard();
}

// Clears the board in two steps: marks, cracks and uncovered targets fade out first, then the
// starting targets that were shot return. The record and flags go back to the start only after
// both, so the steps can still tell what had changed. With nothing hit and no decoy pending there
// is nothing to undo and play resumes at once.
void MgShot::ResetBoard() {
  Hold();
  const ShotBoard b = BoardNow();
  if (b.false_shot != 0) FadeAlpha(Hole(kFalseHole), 1, 0, kFade);
  if (b.Hits() == 0 && b.false_shot == 0) return Release();
  for (int k = 1; k <= kReal; ++k) {
    if (!b.hit[At(k)]) continue;
    FadeAlpha(Hole(k), 1, 0, kFade);
    for (int c : CracksOf(k)) {
      cracks_[At(c)] = false;
      FadeAlpha(Crack(c), 1, 0, kFade);
    }
  }
  for (int n = 1; n <= kTargets; ++n) {
    // Targets already in their start state are left alone. After a hit on 1, targets 2, 9 and 17
    // fade out here, while 1 only loses input and comes back in the next step.
    if (active_[At(n)] == ShownAtStart(n)) continue;
    SetInput(Target(n), false);
    if (!ShownAtStart(n)) FadeAlpha(Target(n), 1, 0, kFade);
  }
  for (int i = kBullets; i > b.shots; --i) FadeAlpha(Bullet(i), 0, 1, kFade);
  Seq()
      .Wait(kStep)
      .Then([this] {
        for (int n = 1; n <= kTargets; ++n) {
          if (!ShownAtStart(n) || active_[At(n)]) continue;
          SetInput(Target(n), true);
          FadeAlpha(Target(n), 0, 1, kFade);
        }
      })
      .Wait(kStep)
      .Then([this] {
        // Waits until here because the loop above uses active_ to find the starting targets that
        // were shot.
        StartFlags();
        StartConditions();
        Release();
      })
      .Run();
}

void MgShot::Skip() {
  if (Refused("Skip")) return;
  MarkSkipped();
  SetBusy(true);
  // SkipTarget clears the pending decoy from the record, so its hole is hidden here.
  if (BoardNow().false_shot != 0) SetAlpha(Hole(kFalseHole), 0);
  SkipTarget(1);
}

// Plays out real target k and the ones after it; a target already hit is passed over at once.
void MgShot::SkipTarget(int k) {
  // Read again at each step, since the step before stored its own hit. Targets go down in number
  // order whether uncovered or not. With only 1 hit and 5 bullets left, targets 2 to 6 use bullets
  // 5 to 1.
  ShotBoard b = BoardNow();
  while (k <= kReal && b.hit[At(k)]) ++k;
  if (k > kReal) {
    // The final board is written whole, so CheckWin finds six hits and no false shot however the
    // skip began.
    ShotBoard won;
    won.shots = 0;
    won.hit.fill(true);
    StoreBoard(won);
    return CheckWin();
  }
  FireShot(k);
  if (b.shots >= 1) FadeAlpha(Bullet(b.shots), 1, 0, kFade);
  FadeAlpha(Target(k), 1, 0, kTargetFade);
  FadeAlpha(Hole(k), 0, 1, kFade);
  active_[At(k)] = false;
  SetInput(Target(k), false);
  // The hit is stored with its bullet, so a game left in mid-skip keeps a bullet for every
  // target still up.
  b.shots = std::max(0, b.shots - 1);
  b.hit[At(k)] = true;
  b.false_shot = 0;
  StoreBoard(b);
  Seq()
      .Wait(kStep)
      .Then([this, k] {
        cmn().PlayAudio("snd", Sfx(random().Variant("crack_", 3)));
        ShowCracks(k);
      })
      .Wait(kStep)
      .Then([this, k] { SkipTarget(k + 1); })
      .Run();
}

// --- the win ------------------------------------------------------------------------------------------

void MgShot::WinSequence() {
  Hold();
  Win();
  // Only targets still up are faded; one already shot would flash, as the fade starts from full
  // alpha.
  for (int n = 1; n <= kTargets; ++n)
    if (active_[At(n)]) FadeAlpha(Target(n), 1, 0, kFade);
  FadeAlpha(kInterface, 1, 0, kFade);
  SetInput(kSlab, false);
  After(kTimer, kWinWait, [this] {
    SetBusy(false);
    WinEnd();
  });
}

void MgShot::EscapeVideo() {
  // Ambience stops before the video starts. The move to the road and its text wait for the
  // callback, with the room change ahead of the text.
  cmn().sound().StopAllEnv();
  cmn().videos().PlayFullscreenVideo(
      kVideo,
      [this] {
        cmn().PlayAudio("mus", kAfterVideoMusic, 0);
        Tint(0);
        cmn().GotoRoom(kHostRoom);
        cmn().texts().ShowBbt("neartown_after_vid_escape");
      },
      kVideoMusic);
}

}  // namespace game
