/*
 * Plays the yard on the scene. A press turns the forklift if needed, steps the stored board,
 * slides the pictures after it and then tests the result: a box on a dead cell blinks and resets
 * the yard, both boxes home start the win, and otherwise the buttons are relit. No board is kept
 * between calls: each method reads the record through BoardNow and writes changes back with Store.
 * The input lock taken at the start is handed along this chain of delayed steps, so each path has
 * to end by letting it go.
 */
#include "game/content/chapter2/mg_forkliftcontrol/mg_forkliftcontrol.hpp"

#include <cmath>
#include <numbers>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/core/common.hpp"

namespace game {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kHoverLevel = 0.8;  // a hover glow's way in is timed to this level
constexpr int kPieces = 3;           // the forklift (0) and the two boxes

// The tolerance keeps rounding left by the angle arithmetic from counting as a turn.
bool Turned(double angle) { return std::abs(angle) > 1e-9; }
}  // namespace

double MgForkliftcontrol::FacingAngle(int dir) {
  switch (dir) {
    case ForkliftBoard::kUp: return kPi / 2;
    case ForkliftBoard::kDown: return 3 * kPi / 2;
    case ForkliftBoard::kLeft: return kPi;
    default: return 0;
  }
}

std::array<double, 2> MgForkliftcontrol::ShorterTurn(double from, double to) {
  // Up to a half turn the angles stay as they are. From right (0) to down (3pi/2) becomes 0 to
  // -pi/2, a quarter turn instead of three quarters, so the picture's angle can end up negative.
  if (std::abs(from - to) > kPi) (from > to ? from : to) -= 2 * kPi;
  return {from, to};
}

MgForkliftcontrol::MgForkliftcontrol(Runtime& rt)
    : MiniGameRoom(kName, rt,
                   {.game = "forkliftcontrol",
                    .host_room = kHostRoom,
                    .host_gate = kHostGate,
                    .exit_gate = kExitGate,
                    .exit_sender = "forkliftcontrol_neararchive",
                    .ambience = level2::kSounds.Env("aud_mg_forkliftcontrol_env"),
                    .music = "assets/levels/common/audio/aud_ho_mg_scare_mus"}) {
  // Directions are declared as 1 to 4, which the picture names and the dir - 1 index into open_
  // rely on.
  ExposeChecked("FocusButton", &MgForkliftcontrol::FocusButton,
                {.names = {"the button", "the switch"}, .required = 2, .ranges = {{{1, 4}}}});
  ExposeChecked("PressButton", &MgForkliftcontrol::PressButton,
                {.names = {"the button"}, .required = 1, .ranges = {{{1, 4}}}});
  ExposeChecked("Reset", &MgForkliftcontrol::Reset);
  ExposeChecked("Skip", &MgForkliftcontrol::Skip);
}

// --- the frame's parts ---------------------------------------------------------------------------------

std::vector<WinHandler> MgForkliftcontrol::WinHandlers() {
  return {{name(), [this] { SetInput(kButtons, false); }},
          {kHostRoom, [this] {
             // In the square the old forklift, the toilet, the raised scaffolds and the gate into
             // this game go; the second forklift and the scaffolds gate take over.
             Delete({kHostGate, kForkliftBefore, kToilet, kScaffoldsUp});
             Set(kScaffoldsGate, {{"visible", true}, {"alpha", 1}, {"active", true}, {"input", true}});
             Set(kForkliftAfter, {{"visible", true}, {"alpha", 1}});
           }}};
}

engine::Json MgForkliftcontrol::StartRecord() { return {{"state", ForkliftBoard::Start().Write()}}; }

// A board that passes here has exactly one forklift and one of each box, so looking up their cells
// finds them.
bool MgForkliftcontrol::ValidBoard(const engine::Json& board) { return ForkliftBoard::Read(board).has_value(); }

std::optional<ForkliftBoard> MgForkliftcontrol::BoardNow() {
  const engine::Json* board = Board();
  return board ? ForkliftBoard::Read(*board) : std::nullopt;
}

void MgForkliftcontrol::Store(const ForkliftBoard& board) { SetBoard(board.Write()); }

void MgForkliftcontrol::Place(const std::string& picture, YardCell c) {
  const engine::Point p = CellCentre(c);
  Set(picture, {{"x", p.x}, {"y", p.y}});
}

void MgForkliftcontrol::DrawScene() {
  // In a replay the buttons work even though the story's win is already done.
  SetInput(kButtons, Replay() || !Done(win_event()));
  const auto board = BoardNow();
  if (!board) return;
  // Whatever an earlier visit left half-way, the pieces stand whole on their cells.
  for (const std::string& piece : {std::string(kForklift), BoxPicture(1), BoxPicture(2)}) {
    // A slide or fade still running would go on moving the picture after Place has put it on its
    // cell.
    if (Exists(piece)) eng().anim().stop_object(piece);
    SetAlpha(piece, 1);
  }
  Place(kForklift, board->Forklift());
  Set(kForklift, {{"angle", FacingAngle(board->facing())}});
  for (int b = 1; b <= ForkliftBoard::kBoxes; ++b) Place(BoxPicture(b), board->Box(b));
  // Without animation the lock is left alone, so Reset and Skip can redraw in the middle of their
  // own sequences.
  BlockButtons(*board, false);
}

void MgForkliftcontrol::Entered() { SetBusy(false); }

// The story's entry runs the end of a step once: a yard saved with a box on a dead cell resets, a
// solved one wins, and otherwise the lights come up under the lock.
void MgForkliftcontrol::OpenGame() {
  // CheckForMoves expects the lock to be held, since the paths after it end by releasing it.
  Hold();
  CheckForMoves();
}

// --- the buttons ------------------------------------------------------------------------------------

void MgForkliftcontrol::FocusButton(int dir, bool in) {
  HoverFocus(Focus(dir), in, {.seconds = kFocusFade, .cursor = CURSOR_HAND, .timed_in = kHoverLevel});
}

void MgForkliftcontrol::BlockButtons(const ForkliftBoard& board, bool animate) {
  open_ = board.OpenDirections();
  for (int dir = 1; dir <= 4; ++dir) {
    const bool open = open_[static_cast<std::size_t>(dir - 1)];
    // The input changes at once, ahead of the light's fade, so a button that is just going dark
    // already takes no click.
    SetInput(Button(dir), open);
    const double target = open ? 1 : 0;
    if (!animate) SetAlpha(Light(dir), target);
    else if (Alpha(Light(dir)) != target) FadeAlpha(Light(dir), target, kLights);
  }
  if (!animate) return;
  Hold();
  // The wait lasts the full 0.15 seconds even when no light had to change.
  Seq().Wait(kLights).Then([this] { Release(); }).Run();
}

void MgForkliftcontrol::PressButton(int dir) {
  if (Refused("PressButton")) return;
  auto board = BoardNow();
  // The board is asked rather than open_, because ResetYard sets those flags all true while the
  // pieces are still away from their start cells.
  if (!board->Open(dir)) return eng().log().debug(name() + ".PressButton: direction " + std::to_string(dir) + " is blocked");
  Hold();
  const int facing = board->facing();
  if (dir == facing) return StepForward(dir);
  board->set_facing(dir);
  // The new facing is stored before the turn is played, while the step is stored only after it.
  // Leaving in mid-turn therefore brings the forklift back turned but on its old cell.
  Store(*board);
  const auto turn = ShorterTurn(FacingAngle(facing), FacingAngle(dir));
  Seq().Animate(kForklift, engine::Prop::Angle, {{0, turn[0]}, {kTurn, turn[1]}}).Then([this, dir] { StepForward(dir); }).Run();
}

void MgForkliftcontrol::StepForward(int dir) {
  // Read again because the turn may have taken 0.2 seconds, in which the record can change.
  auto board = BoardNow();
  if (!board) return Release();
  const YardCell from = board->Forklift();
  // Taken before Step changes the board: the slides start from the old cells. The index is the
  // piece number, so a moved box's number finds its own cell.
  std::array<YardCell, kPieces> was{from, board->Box(1), board->Box(2)};
  const auto moved = board->Step(dir);
  if (!moved) {
    // The yard changed under the press (a load): the lights show what is open now.
    eng().log().debug(name() + ": direction " + std::to_string(dir) + " closed before the step");
    return BlockButtons(*board, true);
  }
  // The record already holds the new cells while the pictures still slide, so a redraw in between
  // shows the finished step.
  Store(*board);
  Sound(random().Variant("aud_mg_forkliftcontrol_move_", 3));
  auto slide = [this, dir](const std::string& picture, YardCell c) {
    // The cells are 78 apart: a step right from column 3 takes x from 277 to 355 and leaves y
    // unchanged.
    const engine::Point a = CellCentre(c), b = CellCentre(ForkliftBoard::Ahead(c, dir));
    Animate(picture, engine::Prop::X, a.x, b.x, kSlide, engine::kEaseOut);
    Animate(picture, engine::Prop::Y, a.y, b.y, kSlide, engine::kEaseOut);
  };
  slide(kForklift, was[0]);
  for (int b : *moved) slide(BoxPicture(b), was[static_cast<std::size_t>(b)]);
  if (!moved->empty()) Sound(random().Variant("aud_mg_forkliftcontrol_object_", 3));
  // The test waits for the slide's length, so a blink or the win starts with the pieces standing
  // on their cells.
  After(kTimer, kSlide, [this] { CheckForMoves(); });
}

void MgForkliftcontrol::CheckForMoves() {
  const auto board = BoardNow();
  if (!board) return Release();
  // Box 0 means none. The dead cells are tested before the win, and just one box blinks even if
  // both stand on dead cells.
  if (const int box = board->BoxOnDeadCell()) {
    // Two dips in 0.8 seconds, then the box stays whole until 1 second. The lock stays held and
    // passes to ResetYard.
    Seq()
        .Animate(BoxPicture(box), engine::Prop::Alpha,
                 {{0, 1, engine::kEaseIn},
                  {0.2, 0, engine::kEaseIn},
                  {0.4, 1, engine::kEaseIn},
                  {0.6, 0, engine::kEaseIn},
                  {0.8, 1, engine::kEaseIn},
                  {kBlink, 1, engine::kEaseIn}})
        .Then([this] { ResetYard(); })
        .Run();
    return;
  }
  CheckWin();
}

void MgForkliftcontrol::CheckWin() {
  const auto board = BoardNow();
  if (!board) return Release();
  if (board->Won()) return WinSequence();
  BlockButtons(*board, true);
}

void MgForkliftcontrol::WinSequence() {
  // Win comes at once, WinEnd only after the one-second wait; the lock is dropped between them
  // because no Release follows on this path.
  Win();
  SetInput(kButtons, false);
  Seq().Wait(kWinWait).Then([this] {
    SetBusy(false);
    WinEnd();
  }).Run();
}

// --- Reset and Skip -----------------------------------------------------------------------------------

void MgForkliftcontrol::TurnHome(double seconds) {
  // Starts from the picture's own angle, not from the stored facing. A picture at 3pi/2 jumps to
  // -pi/2, which looks the same, and turns a quarter to 0.
  const auto turn = ShorterTurn(Number(kForklift, "angle"), 0);
  Animate(kForklift, engine::Prop::Angle, turn[0], turn[1], seconds);
  if (auto board = BoardNow()) {
    board->set_facing(ForkliftBoard::kRight);
    Store(*board);
  }
}

void MgForkliftcontrol::Reset() {
  if (Refused("Reset")) return;
  Hold();
  // The work is kept apart from the Refused test because the end of a blink enters ResetYard with
  // the lock already held.
  ResetYard();
}

void MgForkliftcontrol::ResetYard() {
  open_ = {true, true, true, true};
  const auto board = BoardNow();
  if (!board) return Release();
  const std::array<YardCell, kPieces> at{board->Forklift(), board->Box(1), board->Box(2)};
  const std::array<std::string, kPieces> pictures{kForklift, BoxPicture(1), BoxPicture(2)};
  std::vector<std::string> fades;
  for (int i = 0; i < kPieces; ++i)
    if (at[static_cast<std::size_t>(i)] != ForkliftBoard::StartCell(i)) fades.push_back(pictures[static_cast<std::size_t>(i)]);
  // The forklift turns in place only if it stands on its start cell; elsewhere it fades out and
  // DrawScene sets its angle unseen.
  const bool turns = at[0] == ForkliftBoard::StartCell(0) && Turned(Number(kForklift, "angle"));
  if (fades.empty() && !turns) {
    eng().log().debug(name() + ".Reset: the yard stands as it starts");
    return Release();
  }
  for (const std::string& p : fades) FadeAlpha(p, 1, 0, kFade);
  if (turns) TurnHome(kFade);
  // Every direction is open on the start cells.
  for (int dir = 1; dir <= 4; ++dir)
    if (Alpha(Light(dir)) != 1) FadeAlpha(Light(dir), 1, kLights);
  if (fades.empty()) {
    Seq().Wait(kFade).Then([this] { Release(); }).Run();
    return;
  }
  Seq()
      .Wait(kFade)
      .Then([this, fades] {
        // The swap happens while the displaced pieces are invisible. DrawScene sets them to full
        // alpha, so their fade-in has to be started after it.
        StartConditions();
        DrawScene();
        for (const std::string& p : fades) FadeAlpha(p, 0, 1, kFade);
      })
      .Wait(kFade)
      .Then([this] { Release(); })
      .Run();
}

void MgForkliftcontrol::Skip() {
  if (Refused("Skip")) return;
  const auto board = BoardNow();
  MarkSkipped();
  SetBusy(true);
  const std::array<YardCell, kPieces> at{board->Forklift(), board->Box(1), board->Box(2)};
  const std::array<std::string, kPieces> pictures{kForklift, BoxPicture(1), BoxPicture(2)};
  std::vector<std::string> fades;
  for (int i = 0; i < kPieces; ++i)
    if (at[static_cast<std::size_t>(i)] != ForkliftBoard::GoalCell(i)) fades.push_back(pictures[static_cast<std::size_t>(i)]);
  // As in ResetYard, a forklift already on its final cell is turned, not faded.
  if (at[0] == ForkliftBoard::GoalCell(0) && Turned(Number(kForklift, "angle"))) TurnHome(kFade);
  for (const std::string& p : fades) FadeAlpha(p, 1, 0, kFade);
  Seq()
      .Wait(kFade)
      .Then([this, fades] {
        // Replaces the whole board, including the facing TurnHome may have stored. The last step
        // then runs CheckWin, so a skipped game ends through the same win sequence as a played
        // one.
        Store(ForkliftBoard::Solved());
        DrawScene();
        for (const std::string& p : fades) FadeAlpha(p, 0, 1, kFade);
      })
      .Wait(kFade)
      .Then([this] { CheckWin(); })
      .Run();
}

// --- helpers ----------------------------------------------------------------------------------------------

void MgForkliftcontrol::Sound(const std::string& name) { cmn().PlayAudio("snd", level2::kSounds.Sfx(name)); }

}  // namespace game
