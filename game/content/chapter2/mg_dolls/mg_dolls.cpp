/*
 * Runs the six-doll swap puzzle on a board kept in the room's record, and places the dolls from
 * that board. ClickDoll lets pick_ decide whether a click selects, deselects or swaps; SwapDolls
 * flies the pair and stores the new board on landing, and CheckWin then starts the win or gives
 * the input back. Reset and Skip share FlyHome, which flies the dolls to a target board and stores
 * it, so a skipped game ends in the same CheckWin as a played one. An action that calls Hold has
 * to reach Release or the win sequence.
 */
#include "game/content/chapter2/mg_dolls/mg_dolls.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/core/common.hpp"

namespace game {

namespace {
constexpr double kHoverLevel = 0.8;  // a hover glow's way in is timed to this level
constexpr double kNear = 0.1, kFar = 0.18;      // the arc's step
constexpr double kHigh = 150, kLow = 75;        // the arc's control height
constexpr double kFarApart = 300;               // places further apart take the far arc
// The gaps are uneven, so the choice of arc goes by pixels, not by places skipped: 1 to 3 is 304
// px and takes the far arc, while 4 to 6 is exactly 300 and still takes the near one.
constexpr double kPlaces[MgDolls::kCount] = {114, 265, 418, 584, 738, 884};

Slots Identity() { return {1, 2, 3, 4, 5, 6}; }
}  // namespace

double MgDolls::PlaceX(int place) { return place >= 1 && place <= kCount ? kPlaces[place - 1] : 0; }

ArcPath MgDolls::Arc(int from_place, int to_place) {
  const double p1 = PlaceX(from_place), p2 = PlaceX(to_place);
  const double apart = std::abs(p1 - p2);
  const bool far = apart > kFarApart;
  return ArcPath::Through({p1, kRow}, {std::min(p1, p2) + apart / 2, far ? kLow : kHigh}, {p2, kRow}, far ? kFar : kNear);
}

// Slots run place to doll, but the save runs doll to place: the solved {3, 6, 1, 5, 2, 4} is
// written as [3, 5, 1, 6, 4, 2], since doll 1 stands on place 3, doll 2 on place 5 and so on.
const SwapBoard& MgDolls::Rules() {
  // Read from left to right, the solved places hold the dolls 3, 6, 1, 5, 2, 4.
  static const SwapBoard rules({.start = Identity(), .solved = {3, 6, 1, 5, 2, 4}, .saved = SwapOrder::PieceToSlot});
  return rules;
}

std::vector<int> MgDolls::StartState() { return Rules().Write(Rules().start()).get<std::vector<int>>(); }
std::vector<int> MgDolls::SolvedState() { return Rules().Write(Rules().solved()).get<std::vector<int>>(); }

MgDolls::MgDolls(Runtime& rt)
    : MiniGameRoom(kName, rt,
                   {.game = "dolls",
                    .host_room = kHostRoom,
                    .host_gate = kHostGate,
                    .exit_gate = kExitGate,
                    .exit_sender = "dolls_kitchen",
                    .ambience = level2::kSounds.Env("aud_mg_dolls_env"),
                    .music = "assets/levels/common/audio/aud_ho_mg_mus",
                    .back_to_host = false}) {
  ExposeChecked("FocusDoll", &MgDolls::FocusDoll,
                {.names = {"the doll", "the switch"}, .required = 2, .ranges = {{{1, kCount}}}});
  ExposeChecked("ClickDoll", &MgDolls::ClickDoll, {.names = {"the doll"}, .required = 1, .ranges = {{{1, kCount}}}});
  ExposeChecked("Reset", &MgDolls::Reset);
  ExposeChecked("Skip", &MgDolls::Skip);
}

// --- the frame's parts ---------------------------------------------------------------------------------

void MgDolls::RegisterGame() {
  struct Item {
    const char* event;
    const char* item;
    const char* object;
    const char* cupboard;
    const char* other;
  };
  // Each row names the other row's event, so either piece can be taken first and the second take
  // is recognised by the other being done.
  for (const Item& it : {Item{"get_ladle", "inv_ladle", kLadle, kCupboardLadle, "get_musicboxcylinder"},
                         Item{"get_musicboxcylinder", "inv_musicboxcylinder", kCylinder, kCupboardCylinder, "get_ladle"}}) {
    Hint(it.event, {.type = "get", .room = kHostRoom, .zz = kName, .zz_gate = kHostGate, .get_obj = it.object});
    // Copied into a string that the lambdas capture by value: they run long after this loop's rows
    // are gone.
    const std::string other = it.other;
    PickUps({{.event = it.event, .item = it.item, .object = it.object, .hint = false,
              .on_taken = [this, other] { TakeThenKitchen(other); }}});
    // The second of the two takes clears the kitchen's way into the game.
    Handlers(it.event, {{"",
                         [this, cupboard = std::string(it.cupboard), other] {
                           // Exists covers the case where both events are already done when the
                           // handlers run: the first handler then deletes the gate and the second
                           // finds none.
                           Delete(cupboard);
                           if (Done(other) && Exists(kHostGate)) Delete(kHostGate);
                         },
                         Under::Event, kHostRoom, kHostRoom}});
  }
}

std::vector<WinHandler> MgDolls::WinHandlers() {
  // The game's own handler puts the row straight where WinSequence's animation leaves it, at y 16
  // and without input; the kitchen's handler changes the cupboard to match.
  return {{name(), [this] {
             Show(kBox);
             SetFrame(kBox, 400);
             SetFrame(kDollsAnim, 400);
             SetInput(kDolls, false);
             Set(kDolls, {{"y", kSink}});
           }},
          {kHostRoom, [this] {
             Delete({kCupboardDolls1, kCupboardDolls2, kPlateClosed});
             SetAlpha(kPlateOpen, 1);
             SetAlpha(kCupboardDolls3, 1);
           }}};
}

engine::Json MgDolls::StartRecord() { return {{"state", StartState()}}; }

bool MgDolls::ValidBoard(const engine::Json& board) { return Rules().Valid(board); }

Slots MgDolls::BoardNow() {
  const engine::Json* board = Board();
  // A record that Read refuses gives the same empty board as a missing one, so callers test for
  // empty before they use it.
  return board ? Rules().Read(*board).value_or(Slots{}) : Slots{};
}

int MgDolls::PlaceOf(int d) { return SwapBoard::SlotOf(BoardNow(), d); }

void MgDolls::Store(const Slots& board) { SetBoard(Rules().Write(board)); }

void MgDolls::PlaceDoll(int d, int place) { Set(Doll(d), {{"x", PlaceX(place)}, {"y", kRow}}); }

void MgDolls::DrawScene() {
  if (Replay()) {
    // The glow goes out before Clear, because Clear forgets which doll was selected.
    if (pick_.selected()) SetAlpha(Selection(pick_.selected()), 0);
    pick_.Clear();
    SetFrame(kBox, 0);
    SetFrame(kDollsAnim, 0);
    SetInput(kBox, false);
    SetInput(kDolls, true);
    // Undoes the win's sink and input lock, so that a replay starts with the row raised and
    // clickable.
    Set(kDolls, {{"y", 0}});
  }
  const Slots board = BoardNow();
  if (board.empty()) return;
  // Whatever an earlier visit left half-way, every doll stands whole in the row.
  for (int d = 1; d <= kCount; ++d) {
    // A flight still running would go on moving the doll after PlaceDoll has set it down.
    if (Exists(Doll(d))) eng().anim().stop_object(Doll(d));
    // A swap cut short can leave the doll on kOver, where SwapDolls and FlyHome put it for the
    // flight.
    Attach(Doll(d), kDolls);
    SetAlpha(Doll(d), 1);
    SetAlpha(Shadow(d), 1);
    PlaceDoll(d, SwapBoard::SlotOf(board, d));
  }
}

// Skip raises the busy flag and the end of WinSequence drops it; a new entry starts with it down.
void MgDolls::Entered() { SetBusy(false); }

// A board stored solved while the win is undone wins here; otherwise the lock goes.
void MgDolls::OpenGame() {
  Hold();
  CheckWin();
}

// --- hover and clicks ---------------------------------------------------------------------------------

void MgDolls::FocusDoll(int d, bool in) {
  HoverFocus(Focus(d), in, {.seconds = kFocusFade, .cursor = CURSOR_HAND, .timed_in = kHoverLevel});
}

void MgDolls::ClickDoll(int d) {
  if (Refused("ClickDoll")) return;
  // Held until the click has played out: a selection releases after its fade, a refused click at
  // once, and a swap through CheckWin after the landing.
  Hold();
  Sound("aud_mg_dolls_click");
  // A local copy, used to judge the click; the stored board changes in SwapDolls when the dolls
  // land.
  Slots board = BoardNow();
  const SwapPick::Result r = pick_.Click(Rules(), board, d);
  switch (r.kind) {
    case SwapPick::Kind::Selected:
      FadeAlpha(Selection(d), 0, 1, kSelect);
      Seq().Wait(kSelect).Then([this] { Release(); }).Run();
      return;
    case SwapPick::Kind::Deselected:
      FadeAlpha(Selection(d), 1, 0, kSelect);
      Seq().Wait(kSelect).Then([this] { Release(); }).Run();
      return;
    case SwapPick::Kind::Swapped:
      return SwapDolls(r.first, r.second);
    case SwapPick::Kind::Refused:
      eng().log().debug(name() + ".ClickDoll: doll " + std::to_string(d) + " cannot move");
      return Release();
  }
}

void MgDolls::SwapDolls(int a, int d) {
  // The places are read before the flight, for the arc and for the swap at landing. From the start
  // board, dolls 1 and 3 give pa 1 and pd 3, and the board becomes {3, 2, 1, 4, 5, 6}.
  const int pa = PlaceOf(a), pd = PlaceOf(d);
  Attach(Doll(a), kOver);
  Attach(Doll(d), kOver);
  const ArcPath arc = Arc(pa, pd);
  // Only the doll picked first wears a selection glow, so the second one has nothing to fade.
  FadeAlpha(Selection(a), 1, 0, kHandOver);
  Seq()
      .Wait(kHandOver)
      .Then([this, a, d, arc] {
        Sound("aud_mg_dolls_change");
        FadeAlpha(Shadow(a), 1, 0, kHandOver);
        FadeAlpha(Shadow(d), 1, 0, kHandOver);
        FlyArc(Doll(a), arc, {});
        FlyArc(Doll(d), arc.Backwards(), {});
      })
      .Wait(arc.seconds())
      .Then([this, a, d, pa, pd] {
        Sound("aud_mg_dolls_change_2");
        Attach(Doll(a), kDolls);
        Attach(Doll(d), kDolls);
        // Read afresh, since time has passed since the click; if the swap no longer fits, the
        // board stays as it is and the dolls follow it.
        Slots board = BoardNow();
        if (Rules().Swap(board, pa, pd)) Store(board);
        else eng().log().debug(name() + ": the board changed under the swap of dolls " + std::to_string(a) + " and " + std::to_string(d));
        // The dolls stand where the board puts them, whatever it holds now.
        PlaceDoll(a, PlaceOf(a));
        PlaceDoll(d, PlaceOf(d));
        FadeAlpha(Shadow(a), 0, 1, kHandOver);
        FadeAlpha(Shadow(d), 0, 1, kHandOver);
      })
      .Wait(kHandOver)
      .Then([this] { CheckWin(); })
      .Run();
}

bool MgDolls::ClearSelection(double seconds) {
  // 0 means that no doll is selected. The selection is cleared at once while the glow still fades,
  // so a caller that must see the fade finish waits for it itself.
  const int s = pick_.selected();
  if (!s) return false;
  FadeAlpha(Selection(s), 1, 0, seconds);
  pick_.Clear();
  return true;
}

// --- the win -------------------------------------------------------------------------------------------

void MgDolls::CheckWin() {
  const Slots board = BoardNow();
  // An empty board cannot win, and a win already recorded does not run twice. The win path skips
  // Release and keeps the hold.
  if (!board.empty() && Rules().Solved(board) && !Done(win_event())) return WinSequence();
  Release();
}

void MgDolls::WinSequence() {
  Hold();
  Win();
  Sound("aud_mg_dolls_win");
  Animate(kDolls, engine::Prop::Y, 0, kSink, kSinkTime);
  SetInput(kDolls, false);
  if (Exists(kDollsAnim)) eng().anim().play_frames(kDollsAnim, "");
  // WinEnd waits for the box's frames, so the game does not close its win while the box is still
  // opening.
  Seq().Frames(kBox).Then([this] {
    SetBusy(false);
    WinEnd();
  }).Run();
}

void MgDolls::TakeThenKitchen(const std::string& other) {
  // After the first take the other piece is still in the box, so the player stays here.
  if (!Done(other)) return;
  // The room lock holds until the switch is asked for.
  cmn().Lock(1);
  cmn().GotoRoom(kHostRoom);
  cmn().Lock(0);
}

// --- Reset and Skip -----------------------------------------------------------------------------------

void MgDolls::FlyHome(const Slots& to, std::function<void()> then) {
  const Slots board = BoardNow();
  double longest = 0;
  std::vector<int> moved;
  // Moves lists the dolls that have to change place. From start to solved that is all six: doll 4
  // flies 4 to 6 on the near arc, doll 1 flies 1 to 3 on the far one, and all set off together.
  for (const SwapMove& m : SwapBoard::Moves(board, to)) {
    const ArcPath arc = Arc(m.from, m.to);
    Attach(Doll(m.piece), kOver);
    FadeAlpha(Shadow(m.piece), 1, 0, kHandOver);
    FlyArc(Doll(m.piece), arc, {});
    // The landing step waits for the slowest flight; storing and redrawing earlier would cut it
    // off.
    longest = std::max(longest, arc.seconds());
    moved.push_back(m.piece);
  }
  // With nothing to fly, `then` runs at once, without sounds or waits.
  if (moved.empty()) return then();
  Sound("aud_mg_dolls_change");
  Seq()
      .Wait(longest)
      .Then([this, to, moved] {
        Sound("aud_mg_dolls_change_2");
        // Stored first, because DrawScene places the dolls from the stored board. DrawScene also
        // shows the shadows in full, so their fade from 0 has to start after it.
        Store(to);
        DrawScene();
        for (int d : moved) FadeAlpha(Shadow(d), 0, 1, kHandOver);
      })
      .Wait(kHandOver)
      .Then(std::move(then))
      .Run();
}

void MgDolls::Reset() {
  if (Refused("Reset")) return;
  Hold();
  const bool cleared = ClearSelection(kFade);
  const Slots start = Rules().start();
  // Already at the start board: there is no flight, only the wait for a glow that was just
  // cleared.
  if (SwapBoard::Moves(BoardNow(), start).empty()) {
    if (!cleared) return Release();
    Seq().Wait(kFade).Then([this] { Release(); }).Run();
    return;
  }
  // The release sits in the callback, so clicks stay shut out until the dolls have landed and
  // their shadows are back.
  FlyHome(start, [this] {
    StartConditions();
    Release();
  });
}

void MgDolls::Skip() {
  if (Refused("Skip")) return;
  MarkSkipped();
  SetBusy(true);
  const bool cleared = ClearSelection(kFade);
  // A board already solved (none in play: the entry wins it) waits only for the selection.
  if (SwapBoard::Moves(BoardNow(), Rules().solved()).empty()) {
    Seq().Wait(cleared ? kFade : 0).Then([this] { CheckWin(); }).Run();
    return;
  }
  // Storing the solved board makes CheckWin run the usual win, with the same events and animation
  // as a played one.
  FlyHome(Rules().solved(), [this] { CheckWin(); });
}

// --- helpers ----------------------------------------------------------------------------------------------

void MgDolls::Sound(const std::string& name) { cmn().PlayAudio("snd", level2::kSounds.Sfx(name)); }

}  // namespace game
