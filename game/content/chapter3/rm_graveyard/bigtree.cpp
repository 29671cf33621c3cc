/*
 * Plays the doll swap from the saved board to the picture and back. The board is read afresh
 * through BoardNow and written through Store, so the record decides where dolls hang; only the
 * chosen doll in pick_ and the busy_ flag live in memory. Clicks, Reset and Skip first pass
 * Refused, and a change of board is stored inside the Sequence that animates it. A swap and Skip
 * both end in CheckWin, which starts the win or releases the input lock. Register sets the zoom's
 * hooks, so it has to run before the zoom is opened.
 */
#include "game/content/chapter3/rm_graveyard/bigtree.hpp"

#include <memory>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "game/services/progress_flags.hpp"
#include "game/content/chapter3/rm_graveyard/rm_graveyard.hpp"
#include "game/core/common.hpp"
#include "game/core/sequence.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
// Both tables are indexed by place minus one, not by doll, so a doll takes a new offset and shadow
// spot with each change of place. Place 3 gives the offset {11, -13} and the shadow position
// {-199, -57}.
constexpr engine::Point kDollOffsets[Bigtree::kCount] = {{-4, -24}, {-12, 0}, {11, -13}, {12, -3}, {-3, -6}, {-7, -6}};
constexpr engine::Point kShadowPlaces[Bigtree::kCount] = {{-277, -17}, {-269, 40}, {-199, -57},
                                                     {-208, 136}, {-158, 66}, {-133, -8}};

// The solved board read from its saved spelling (doll -> place).
Slots SolvedSlots() {
  // The saved order {3, 6, 1, 2, 4, 5} puts doll 1 on place 3, so board[2] becomes 1; the whole
  // board, read by place, is {3, 4, 1, 5, 6, 2}.
  const std::vector<int> order = Bigtree::SolvedState();
  Slots board(order.size());
  for (std::size_t d = 0; d < order.size(); ++d) board[static_cast<std::size_t>(order[d] - 1)] = static_cast<int>(d + 1);
  return board;
}
}  // namespace

std::vector<int> Bigtree::StartState() { return {1, 2, 3, 4, 5, 6}; }
std::vector<int> Bigtree::SolvedState() { return {3, 6, 1, 2, 4, 5}; }

const SwapBoard& Bigtree::Rules() {
  // Built once, at the first call. StartState goes in unconverted because with doll i on place i
  // both readings give the same list; a start order that is not its own inverse would have to be
  // turned round as SolvedSlots does.
  static const SwapBoard rules({.start = StartState(), .solved = SolvedSlots(), .saved = SwapOrder::PieceToSlot});
  return rules;
}

engine::Point Bigtree::DollOffset(int place) {
  // A place outside 1 to 6 gives a default point instead of a read outside the table; ShadowAt
  // does the same.
  return place >= 1 && place <= kCount ? kDollOffsets[place - 1] : engine::Point{};
}
engine::Point Bigtree::ShadowAt(int place) { return place >= 1 && place <= kCount ? kShadowPlaces[place - 1] : engine::Point{}; }

Bigtree::Bigtree(RmGraveyard& room)
    : CloseupPuzzle(room, {.game = "bigtree",
                           .table = kZoom,
                           .place = RmGraveyard::kName,
                           .hint = {.room = RmGraveyard::kName, .zz = kZoom, .zz_gate = RmGraveyard::kBigtreeGate},
                           .start = [] { return Rules().Write(Rules().start()); },
                           .valid = [](const engine::Json& v) { return Rules().Valid(v); }}),
      room_(room) {}

// --- registration and the zoom's hooks ----------------------------------------------------------

void Bigtree::Register() {
  Init();
  // The room keeps one Bigtree object over repeated registrations, so an old choice is dropped
  // here, and so is a busy_ left set, which would make Refused turn down every later move.
  pick_.Clear();
  busy_ = false;
  SubroomTable& zoom = room_.Zoom(kZoom);
  zoom.PreOpen = [this] {
    if (Playable()) DrawScene();
  };
  zoom.Open = [this] {
    if (!Playable()) return;
    ShowFrame();
    // A board that stands solved without a win yet starts the win at this opening; otherwise the
    // call just releases the input lock.
    CheckWin();
  };
  zoom.PreClose = [this] {
    if (Playable()) HideFrame();
  };
  // Once both straw dolls hang the dolls are drawn from the board, at a chapter load as in play;
  // the second one hung inside the open zoom starts the game at once.
  for (const char* id : {"use_strawdoll1", "use_strawdol2", "use_strawdoll1_end", "use_strawdol2_end"})
    cmn().AddSubscriber(
        id,
        [this] {
          // False while only one straw doll hangs, so the first one's events draw nothing.
          if (!Playable()) return;
          DrawScene();
          if (cmn().current_zz == kZoom) ShowFrame();
        },
        RmGraveyard::kName);
}

bool Bigtree::Playable() {
  auto& flags = cmn().flags();
  return flags.IsEventDone("use_strawdoll1") && flags.IsEventDone("use_strawdol2") && !Won();
}

Slots Bigtree::BoardNow() {
  const auto saved = state().Get();
  // A missing or unreadable state gives an empty board, which is why DrawScene, ClickDoll and
  // CheckWin test empty() before using it.
  return saved ? Rules().Read(*saved).value_or(Slots{}) : Slots{};
}

int Bigtree::PlaceOf(int d) { return SwapBoard::SlotOf(BoardNow(), d); }

void Bigtree::Store(const Slots& board) { state().Set(Rules().Write(board)); }

// --- drawing ------------------------------------------------------------------------------------------

void Bigtree::HangDoll(int d, int place) {
  // The doll is attached to the place object, so its x and y are an offset within it. The shadow
  // is not attached anywhere here and gets a full position for each place.
  Attach(Doll(d), Place(place));
  const engine::Point at = DollOffset(place);
  Set(Doll(d), {{"x", at.x}, {"y", at.y}});
  const engine::Point sh = ShadowAt(place);
  if (Exists(Shadow(d))) Set(Shadow(d), {{"x", sh.x}, {"y", sh.y}});
}

void Bigtree::DrawScene() {
  const Slots board = BoardNow();
  if (board.empty()) return;
  // Whatever a fade left half-way, every doll hangs whole where the board puts it, and the dolls
  // take input while the game runs.
  for (int d = 1; d <= kCount; ++d) {
    // A fade still running would go on changing the alpha set below, so it is stopped first.
    if (Exists(Doll(d))) eng().anim().stop_object(Doll(d));
    HangDoll(d, SwapBoard::SlotOf(board, d));
    SetAlpha(Doll(d), 1);
    if (Exists(Shadow(d))) SetAlpha(Shadow(d), 1);
  }
  // The dolls take input through their places only while the game runs.
  for (int p = 1; p <= kCount; ++p) SetInput(Place(p), !Won());
  if (!Won()) SetInput(kDolls, true);
}

void Bigtree::WonLook() {
  // The dolls stay where the game left them, after a chapter load as in play.
  DrawScene();
  Delete({kShadows, kRoomPicture, kRoomUnsolved});
  // DrawScene only ever turns this input on, so the won look has to turn it off after calling it.
  SetInput(kDolls, false);
  SetFrame(kHole, 400);
  SetInput(kHole, true);
  SetAlpha(kRoomSolved, 1);
  // The open tree shows what it hid; a part taken already is gone.
  for (const char* item : {"spr_bigtree_lens", "spr_bigtree_woodenpart2"})
    if (Exists(item)) Show(item);
}

// --- hover and clicks ---------------------------------------------------------------------------------

bool Bigtree::Refused(const char* op) {
  std::string why;
  if (!Playable()) why = Won() ? "the tree is open already" : "the dolls do not all hang yet";
  else if (busy_) why = "a move is under way";
  else return false;
  eng().log().debug(std::string(RmGraveyard::kName) + "." + op + ": " + why);
  return true;
}

void Bigtree::FocusDoll(int num, int inout) {
  room_.HoverFocus(Focus(num), inout == 1, {.seconds = kFocus, .cursor = CURSOR_HAND, .timed_in = kFocusLevel});
}

void Bigtree::ClickDoll(int num) {
  if (Refused("ClickDoll")) return;
  Slots board = BoardNow();
  if (board.empty()) return;
  const SwapPick::Result r = pick_.Click(Rules(), board, num);
  switch (r.kind) {
    case SwapPick::Kind::Selected:
      // Held for the 0.15 seconds of the fade, so that no other click, Reset or Skip starts while
      // the highlight comes up.
      busy_ = true;
      Sound("aud_mmg_zz_bigtree_click");
      FadeAlpha(Selection(num), 0, 1, kSelect);
      Sequence(runtime()).Lock().Wait(kSelect).Then([this] { busy_ = false; }).Unlock().Run();
      return;
    case SwapPick::Kind::Deselected:
      Sound("aud_mmg_zz_bigtree_click");
      FadeAlpha(Selection(num), 1, 0, kSelect);
      return;
    case SwapPick::Kind::Swapped:
      return SwapDolls(r.first, r.second);
    case SwapPick::Kind::Refused:
      eng().log().debug(std::string(RmGraveyard::kName) + ".ClickDoll: doll " + std::to_string(num) + " cannot move");
      return;
  }
}

void Bigtree::SwapDolls(int d, int num) {
  busy_ = true;
  Sound("aud_mmg_zz_bigtree_change");
  // Places and positions are taken before the dolls are attached to the carrier. The positions
  // drive the dolls' flights; the places drive the shadows' flights and, later, the swap on the
  // board.
  const int place_d = PlaceOf(d), place_num = PlaceOf(num);
  // The flights run in the carrier's frame, the zoom's own coordinates.
  auto& scene = eng().scene();
  const engine::Point pd = scene.position_relative(Doll(d), kFly), pn = scene.position_relative(Doll(num), kFly);
  Attach(Doll(d), kFly);
  Attach(Doll(num), kFly);
  FadeAlpha(Selection(d), 1, 0, kSelect);
  Fly(Shadow(d), ShadowAt(place_d), ShadowAt(place_num), kMove, {});
  Fly(Shadow(num), ShadowAt(place_num), ShadowAt(place_d), kMove, {});
  Fly(Doll(d), pd, pn, kMove, {});
  Fly(Doll(num), pn, pd, kMove, {});
  Sequence(runtime())
      .Lock()
      .Wait(kMove)
      .Then([this, d, num, place_d, place_num] {
        // The flights end in this step too: their last move must not land after the hanging.
        for (const std::string& o : {Doll(d), Doll(num), Shadow(d), Shadow(num)})
          if (Exists(o)) eng().anim().stop_object(o);
        // The record keeps the old order until the flight is over. From the start board, swapping
        // dolls 1 and 3 exchanges places 1 and 3 and saves {3, 2, 1, 4, 5, 6}.
        Slots board = BoardNow();
        if (Rules().Swap(board, place_d, place_num)) Store(board);
        pick_.Clear();
        // The dolls hang where the board puts them, whatever it holds now.
        HangDoll(d, PlaceOf(d));
        HangDoll(num, PlaceOf(num));
        busy_ = false;
        CheckWin();
      })
      .Run();
}

// --- the win --------------------------------------------------------------------------------------------

void Bigtree::CheckWin() {
  // The swap's sequence locks input without an Unlock step and relies on this call: a board that
  // is not solved, or is missing, releases the lock, while a solved one goes on to the win with
  // the lock untouched.
  const Slots board = BoardNow();
  if (!board.empty() && Rules().Solved(board) && !Won()) return WinSequence();
  cmn().Lock(0);
}

void Bigtree::WinSequence() {
  // Clicks, Reset and Skip stay refused until the hole's frames have played.
  busy_ = true;
  WinStart();
  Sound("aud_mmg_zz_bigtree_win");
  FadeAlpha(kShadows, 1, 0, kMove);
  Sequence(runtime()).Frames(kHole).Then([this] {
    busy_ = false;
    WinEnd();
  }).Run();
}

// --- Reset and Skip -----------------------------------------------------------------------------------

bool Bigtree::ClearSelection() {
  // Dolls count from 1, so 0 means that none is chosen.
  const int s = pick_.selected();
  if (!s) return false;
  FadeAlpha(Selection(s), 1, 0, kSelect);
  pick_.Clear();
  return true;
}

void Bigtree::FadeTo(const Slots& to, std::function<void()> then, std::function<void()> at_change) {
  std::vector<int> moved;
  // The list is made before the store and carried along, because once `to` is saved a comparison
  // with it would find no moved dolls.
  for (const SwapMove& m : SwapBoard::Moves(BoardNow(), to)) moved.push_back(m.piece);
  for (int d : moved) {
    FadeAlpha(Doll(d), 1, 0, kMove);
    FadeAlpha(Shadow(d), 1, 0, kMove);
  }
  Sequence(runtime())
      .Wait(kMove)
      .Then([this, to, moved, at_change] {
        if (at_change) at_change();
        Store(to);
        // Has to stand between the store and the fade-in: it draws the stored board, and it stops
        // the dolls' animations and sets their alpha to 1, which would cut off a fade begun
        // earlier.
        DrawScene();
        for (int d : moved) {
          FadeAlpha(Doll(d), 0, 1, kMove);
          FadeAlpha(Shadow(d), 0, 1, kMove);
        }
      })
      .Wait(kMove)
      .Then(std::move(then))
      .Run();
}

void Bigtree::Reset() {
  if (Refused("Reset")) return;
  busy_ = true;
  // A chosen doll's highlight gets its 0.15 seconds to fade before the dolls do; with no choice
  // the wait is zero.
  const double wait = ClearSelection() ? kSelect : 0;
  Sequence(runtime())
      .Lock()
      .Wait(wait)
      .Then([this] {
        // With every doll at its start place there is nothing to fade, so Reset ends here and
        // leaves the record's skip value as it was.
        if (SwapBoard::Moves(BoardNow(), Rules().start()).empty()) {
          busy_ = false;
          return cmn().Lock(0);
        }
        FadeTo(
            Rules().start(),
            [this] {
              busy_ = false;
              cmn().Lock(0);
            },
            [this] {
              if (engine::Json* rec = Record()) (*rec)["skip"] = 0;
            });
      })
      .Run();
}

void Bigtree::Skip() {
  if (Refused("Skip")) return;
  busy_ = true;
  MarkSkipped();
  ClearSelection();
  // FadeTo stores the answer, so CheckWin finds the board solved and runs the same win as after a
  // last swap.
  FadeTo(Rules().solved(), [this] {
    busy_ = false;
    CheckWin();
  });
}

void Bigtree::Sound(const std::string& name) { cmn().PlayAudio("snd", RmGraveyard::kSounds.Sfx(name)); }

}  // namespace game

namespace game {

void RmGraveyard::RegisterBigtree() {
  if (!bigtree_) bigtree_ = std::make_shared<Bigtree>(*this);
  bigtree_->Register();
  ExposeChecked("FocusDoll", bigtree_, &Bigtree::FocusDoll,
                {.names = {"the doll", "inout"}, .required = 2, .ranges = {{{1, Bigtree::kCount}}}});
  ExposeChecked("ClickDoll", bigtree_, &Bigtree::ClickDoll,
                {.names = {"the doll"}, .required = 1, .ranges = {{{1, Bigtree::kCount}}}});
}

// The board is made, or a damaged one replaced by the start board, before anything reads it.
void RmGraveyard::Load() { bigtree_->StartConditions(); }

}  // namespace game
