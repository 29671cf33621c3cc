// The racks close-up zz_racks: the slides, and the book locked by a clock. Oil, the clock hands
// and the printed article make the clock a puzzle: both hands are dragged about the clock's
// centre until each points within 0.1 of its target. The angles live in the win record of
// win_racks; the frame's reset and skip buttons reach Reset and Skip. The opened book's note of
// three pages holds the third gear.
#include <cmath>
#include <numbers>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter2/rm_archive/rm_archive.hpp"
#include "game/core/common.hpp"
#include "game/core/random.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
constexpr double kPi = std::numbers::pi;
// One full turn in radians, the unit of the hand angles here.
constexpr double kTurn = 2 * kPi;
// Room for the rounding of target +- tolerance, so that both bounds count as written.
constexpr double kSlack = 1e-9;
constexpr const char* kRacksZoom = "zz_racks";
constexpr const char* kArrow = "obj_racks_arrow";
constexpr const char* kTimer = "tmr_racks_timer";
constexpr const char* kBook = "anm_racks_book";
constexpr const char* kHands = "anm_racks_clockhands";
constexpr const char* kNewspaper = "anm_racks_newspaper";
constexpr const char* kArticlePlace = "obj_racks_use_newspaperarticle";
// The prefix matters as much as the names: code below cuts the first four characters and builds
// other names from the rest, so "use_oil" gives the item "inv_oil" and the place
// "obj_racks_use_oil". An event without "use_" in front would yield wrong names.
const char* const kSet[] = {"use_oil", "use_hands", "use_newspaperarticle"};


// Accepts exactly two finite numbers. Finite matters because OnTarget rejects by comparison: NaN
// is neither above nor below a bound, so a NaN hand would count as on target.
bool ValidHands(const engine::Json& v) {
  if (!v.is_array() || v.size() != 2) return false;
  for (const auto& a : v)
    if (!a.is_number() || !std::isfinite(a.get<double>())) return false;
  return true;
}
// Reads both elements without a size test, so the caller must pass a pair.
engine::Json HandState(const std::vector<double>& a) { return engine::Json::array({a[0], a[1]}); }
// The constants again as vectors, so that they can be compared with hands() and passed to
// TurnHands and StoreHands as they are.
const std::vector<double> kStartHands = {RmArchive::kStart[0], RmArchive::kStart[1]};
const std::vector<double> kTargetHands = {RmArchive::kTarget[0], RmArchive::kTarget[1]};
}  // namespace

// racks_ is declared ahead of note_, hand_ and drag_ and so is built before them; nothing run from
// this constructor may use those members through r.
RmArchive::Racks::Racks(RmArchive& r)
    : CloseupPuzzle(r, {.game = "racks",
                        .table = kRacksZoom,
                        .place = kName,
                        .hint = {.room = kName, .zz = kRacksZoom, .zz_gate = kRacksGate},
                        .start = [] { return HandState(kStartHands); },
                        .valid = ValidHands}),
      room(r) {}

// A single step is enough for angles from -3pi to 4pi: 6.5 becomes about 0.217 and -3.5 about
// 2.783. An angle of 13 would come out near 6.717, still above a full turn.
double RmArchive::RangeStep(double angle) {
  if (angle > kTurn) return angle - kTurn;
  if (angle < -kPi) return angle + kTurn;
  return angle;
}

// Hand 1 passes from 1.8 to 2.0 and hand 2 from 0.24 to 0.44, and both must pass. Nothing is
// wrapped here: -4.383 points the same way as 1.9 but fails, so the caller applies RangeStep
// first.
bool RmArchive::OnTarget(const std::vector<double>& hands) {
  if (hands.size() != 2) return false;
  for (std::size_t i = 0; i < 2; ++i)
    if (hands[i] > kTarget[i] + kTolerance + kSlack || hands[i] < kTarget[i] - kTolerance - kSlack) return false;
  return true;
}

// --- registration ---------------------------------------------------------------------------------

void RmArchive::RegisterRacks() {
  // Registration starts with no hand held and a fresh turn; while hand_ is 0, OnDrag and EndDrag
  // return at once.
  hand_ = 0;
  drag_ = RotaryDrag({kPivotX, kPivotY}, RotaryDrag::HalfTurn::ByPressSide);
  racks_.Init();
  SubroomTable& zoom = Zoom(kRacksZoom);
  zoom.PreOpen = [this] { RacksPreOpen(); };
  zoom.Open = [this] { RacksOpen(); };
  zoom.PreClose = [this] { RacksPreClose(); };
  zoom.Close = [this] { RacksClose(); };

  PickUps({{.event = "get_slides", .item = "inv_slides", .object = "spr_racks_slides", .zoom = kRacksZoom,
            .removes = {"gfx_racks_slides", "spr_racks_slides_sh", "spr_archive_racks_slides"}},
           {.event = "get_gear3", .item = "inv_gear", .object = "spr_racks_gear3", .zoom = kRacksZoom,
            .removes = {"gfx_racks_gear3", "spr_racks_gear3_sh", "spr_racks_gear3_small", "spr_racks_gear3_small_sh",
                        "spr_archive_racks_gear"},
            .on_inv =
                [this] {
                  if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kName);
                },
            .on_arrive = [this] { cmn().input_lock().GetMultyObject("gear", 3); },
            .on_taken = [this] { CloseNote(); },
            .closes_zoom = true}});
  // The gear's hint leads to the small note until the note is open (NotePages follows it there).
  if (auto it = ctx().game->hint.find("get_gear3"); it != ctx().game->hint.end()) it->second.get_obj = kSmallNote;
  // The racks stay open until the gear is taken, and the slides with it: nothing stays behind.
  // The layout binds the gate.
  Closeups({{.zoom = kRacksZoom, .bind = GateBinding::Layout, .remove = false}});

  // Builds the drop for one of the three items, first on the gate in the room, then on its own
  // place in the close-up, which refuses it while a note is on show. The action runs long after
  // this call, so ev is captured as a string copy, while anim and func stay plain pointers and
  // must be literals or constants.
  auto use = [this](const char* event, const char* anim, const char* func) {
    const std::string ev = event;
    return Drop{.function = ev,
                .item = "inv_" + ev.substr(4),
                .places = {{.target = kRacksGate, .zoom = kRacksZoom},
                           {.target = "obj_racks_" + ev,
                            .accepts = [this] { return cmn().texts().GetCurrentNote().empty(); },
                            .action =
                                [this, ev, anim, func] {
                                  Use({.event = ev, .sound = Sfx("aud_" + ev), .play = [this, ev, anim, func](Sequence& s) {
                                         s.Frames(anim, func);
                                         s.Then([this, ev] {
                                           bool others = true;
                                           // The item's own event is left out of the test, so the
                                           // answer does not depend on whether it is already
                                           // marked done at this step. With oil and hands in and
                                           // the article just placed, both others are done and the
                                           // puzzle starts; after the oil alone nothing more
                                           // happens.
                                           for (const char* e : kSet)
                                             if (e != ev && !Done(e)) others = false;
                                           if (others) StartRacksPuzzle();
                                         });
                                       }});
                                },
                            .event = ev,
                            .in_zoom = kRacksZoom}}};
  };
  Drops({use("use_oil", kBook, "func_use_kitchenbaster"), use("use_hands", kHands, ""),
         use("use_newspaperarticle", kNewspaper, "")});
  for (const char* ev : kSet) {
    const std::string event = ev, item = "inv_" + event.substr(4), place = "obj_racks_" + event;
    UsePlaceSteps(event, item, place, [this, event] { RacksItemEnd(event); });
  }

  ExposeChecked("touch_racks_book", &RmArchive::TouchBook, {.names = {"the number"}});
  ExposeChecked("clk_openbookracks", &RmArchive::OpenBook);
  Hint("clk_openbookracks", {.type = "click", .zz = kRacksZoom, .zz_gate = kRacksGate, .use_place = kSmallNote});
  // OpenNote fires this event on each opening of the note, not just the first.
  Handlers("clk_openbookracks", {{"",
                                  [this] {
                                    Delete("spr_archive_racks_clockhand");
                                    SetFrame(kBook, 300, "func_book_op2");
                                    SetAlpha("spr_archive_racks_book_open", 1);
                                  },
                                  Under::Event}});
  ExposeChecked("racks_turn_page", &RmArchive::TurnPage, {.names = {"the page"}, .required = 1});
  ExposeChecked("racks_close_note", &RmArchive::CloseNote);

  // One turn passes through these in order: OnClick picks the hand and its starting angle,
  // StartDrag takes the cursor's position, OnDrag moves the picture and EndDrag stores the result.
  ExposeChecked("FocusArrow", &RmArchive::FocusArrow, {.names = {"the hand", "inout"}, .required = 2});
  ExposeChecked("OnClick", &RmArchive::OnClickHand, {.names = {"the hand"}, .required = 1});
  ExposeChecked("StartDrag", &RmArchive::StartDrag);
  ExposeChecked("OnDrag", &RmArchive::OnDrag);
  ExposeChecked("EndDrag", &RmArchive::EndDrag);
}

// Oil and hands may come in either order, and the one that comes second shows the article's place.
// If the hands come first, use_oil is not done yet and the place stays hidden; the oil's own end
// step then finds use_hands done and shows it. Once the article is in, article_next keeps the
// place from being shown again.
void RmArchive::RacksItemEnd(const std::string& event) {
  const bool complete = Done("use_oil") && Done("use_hands") && Done("use_newspaperarticle");
  const bool article_next = !Done("use_newspaperarticle");
  if (event == "use_oil") {
    Delete("spr_archive_racks_rust");
    if (!complete) SetFrame(kBook, 0, "func_book_lock_xx2");
    if (Done("use_hands") && article_next) Show(kArticlePlace);
  } else if (event == "use_hands") {
    SetFrame(kHands, 0, "func_clockhand_xx");
    SetAlpha("spr_archive_racks_clockhand", 1);
    if (Done("use_oil") && article_next) Show(kArticlePlace);
  } else {
    SetFrame(kNewspaper, 400);
    SetAlpha("spr_archive_racks_newspaper", 1);
  }
  if (complete) RacksSetComplete();
}

void RmArchive::RacksSetComplete() {
  SetInput(kHands, true);
  SetInput(kBook, true);
}

// --- the close-up's lifecycle ---------------------------------------------------------------------

bool RmArchive::RacksPlayable() {
  // True from the third item until the win is recorded. PreOpen, Open, the press on a hand and the
  // reset and skip buttons ask this first, so none of them acts on a solved clock.
  return Done("use_oil") && Done("use_hands") && Done("use_newspaperarticle") && !Done("win_racks");
}

// Gives a fresh copy, so changing it does nothing until StoreHands writes it back. Check for two
// elements before indexing, as a missing record gives an empty vector.
std::vector<double> RmArchive::hands() {
  const auto state = racks_.state().Get();
  if (!state) return {};
  return {(*state)[0].get<double>(), (*state)[1].get<double>()};
}

// Overwrites the pair as a whole; to change one hand, read both, replace one and store both.
void RmArchive::StoreHands(const std::vector<double>& angles) { racks_.state().Set(HandState(angles)); }

void RmArchive::DrawHands() {
  const auto a = hands();
  for (int n = 1; n <= 2 && a.size() == 2; ++n) Set(Hand(n), {{"angle", a[static_cast<std::size_t>(n - 1)]}});
}

void RmArchive::StartRacksPuzzle() { racks_.ShowFrame(); }

void RmArchive::RacksPreOpen() {
  if (RacksPlayable()) DrawHands();
}

// The check on opening covers a pair that is already on target while the win is not yet recorded:
// the win then plays without another drag.
void RmArchive::RacksOpen() {
  if (!RacksPlayable()) return;
  StartRacksPuzzle();
  CheckWin();
}

void RmArchive::RacksPreClose() { racks_.HideFrame(); }

// Unlike CloseNote, this does not take the gear when the last page is on show; leaving the
// close-up just puts the note away.
void RmArchive::RacksClose() {
  if (!cmn().texts().GetCurrentNote().empty()) cmn().texts().HideNote(0);
  note_.Close();
}

// Leaves the book on func_book_op, the animation WinSequence ends with. The clock hands are
// deleted here, which is why TouchBook tests that they exist before playing them.
void RmArchive::RacksWonLook() {
  Delete({kNewspaper, kHands, "spr_archive_racks_newspaper"});
  SetFrame(kBook, 400, "func_book_op");
  SetInput(kBook, false);
  SetInput(kSmallNote, true);
}

void RmArchive::TouchBook(int num) {
  if (eng().input().dragging()) return eng().log().debug("rm_archive: no touch under a dropped item (the book)");
  if (num != 1 && num != 2) return eng().log().debug("rm_archive.touch_racks_book: no text for " + std::to_string(num));
  // Once the hands are in, they play along with the book. num picks just the text: 1 gives the
  // oil's, 2 the hands'.
  if (Done("use_hands")) {
    cmn().PlayAudio("snd", Sfx("aud_xx_zz_racks_clocks_1"));
    if (Exists(kHands)) eng().anim().play_frames(kHands, "");
  }
  PlayTouch({.sound = Sfx("aud_xx_zz_racks_book"), .bbt = num == 1 ? "obj_racks_use_oil" : "obj_racks_use_hands",
             .anim = kBook});
}

// --- the book and its note ------------------------------------------------------------------------

void RmArchive::OpenBook() {
  if (!Done("win_racks")) return eng().log().debug("rm_archive.clk_openbookracks: the book is locked");
  if (Done("clk_openbookracks")) return OpenNote();
  // The event is marked before the animation, so a later click goes straight to OpenNote and the
  // opening plays once. The sequence has no Unlock step, because OpenNote drops the lock.
  Seq()
      .Lock()
      .Then([this] { MarkDone("clk_openbookracks"); })
      .Frames(kBook, "func_book_op2")
      .Then([this] { OpenNote(); })
      .Run();
}

void RmArchive::OpenNote() {
  // Ends the lock from the first opening's sequence; without it the note would come up with the
  // input still locked.
  cmn().Lock(0);
  note_.Open();
  cmn().texts().ShowNote(kNote);
  After(kTimer, 0.3, [this] { Fire("clk_openbookracks"); });
}

void RmArchive::TurnPage(int num) {
  if (num != 1 && num != 2) return eng().log().debug("rm_archive.racks_turn_page: no page " + std::to_string(num));
  note_.Turn(num);
}

// Closing the note on its last page takes the gear (which closes the close-up); otherwise the
// note goes back to its first page.
void RmArchive::CloseNote() {
  // The gear's own pick-up: its take, and the close-up closing after it.
  if (note_.last() && !Done("get_gear3")) return (void)eng().modules().call(kName, "get_gear3");
  // Reached from an earlier page, or from the last one when the gear is already taken. The
  // pick-up's on_taken hook calls this method too, so get_gear3 has to be done by then, or the
  // call above would ask for the gear again.
  note_.Close();
  if (!cmn().texts().GetCurrentNote().empty()) cmn().texts().HideNote(1);
}

// --- the clock hands ------------------------------------------------------------------------------

void RmArchive::FocusArrow(int num, int inout) {
  // An inout of 1 turns the glow on and any other value turns it off; OnClickHand passes 0 to
  // clear it as the turn starts.
  const std::string focus = Hand(num) + "_focus";
  if ((num != 1 && num != 2) || !Exists(focus)) return eng().log().debug("rm_archive.FocusArrow: no hand " + std::to_string(num));
  HoverFocus(focus, inout == 1, {.seconds = kGlowFade, .cursor = CURSOR_GET, .timed_in = 0.8});
}

void RmArchive::OnClickHand(int num) {
  if (num != 1 && num != 2) return eng().log().debug("rm_archive.OnClick: no hand " + std::to_string(num));
  if (!RacksPlayable()) return eng().log().debug("rm_archive.OnClick: the hands do not turn now");
  if (eng().input().dragging()) return eng().log().debug("rm_archive.OnClick: a drag runs already");
  const auto a = hands();
  if (a.size() != 2) return;
  // Set after all the refusals above, so a rejected press leaves no hand held and the drag
  // functions do nothing.
  hand_ = num;
  // The turn starts from the stored angle; the move sounds count from the one drawn.
  drag_.Press(a[static_cast<std::size_t>(num - 1)], Number(Hand(num), "angle"));
  FocusArrow(num, 0);
  cmn().PlayAudio("snd", Sfx("aud_mmg_zz_racks_click"));
  // EndDrag can be reached through this callback and by its exposed name. Whichever comes first
  // clears hand_, and a second call returns at once.
  eng().input().drag_start(kArrow, [this](const std::string&) { EndDrag(); });
}

void RmArchive::StartDrag() { drag_.Begin(eng().input().cursor()); }

void RmArchive::OnDrag() {
  if (hand_ == 0) return;
  // With no angle to give, the hand stays where it was last drawn.
  const std::optional<double> angle = drag_.Turn(eng().input().cursor());
  if (!angle) return;
  // The step of pi/6 is 30 degrees, twelve to a full turn. The sound is one of seven variants
  // picked at random.
  if (drag_.Stepped(*angle, kPi / 6)) cmn().PlayAudio("snd", Sfx(random().Variant("aud_mmg_zz_racks_move_", 7)));
  // The picture alone moves here; the win record keeps the old angle until EndDrag.
  Set(Hand(hand_), {{"angle", *angle}});
}

void RmArchive::EndDrag() {
  if (hand_ == 0) return;
  const int n = hand_;
  hand_ = 0;
  auto a = hands();
  if (a.size() != 2) return;
  // The result is read back from the picture, and the other hand keeps its stored angle.
  a[static_cast<std::size_t>(n - 1)] = Number(Hand(n), "angle");
  StoreHands(a);
  CheckWin();
}

// Brings both angles into range, stores them and then tests them. Hand 1 released at 8.2 becomes
// about 1.917 and passes; with hand 2 at 0.3 the clock is solved. Both ways out without a win drop
// the lock, so a caller may arrive with it up.
void RmArchive::CheckWin() {
  auto a = hands();
  if (a.size() != 2) return cmn().Lock(0);
  for (double& x : a) x = RangeStep(x);
  StoreHands(a);
  if (!OnTarget(a)) return cmn().Lock(0);
  WinSequence();
}

void RmArchive::WinSequence() {
  racks_.WinStart();
  // CheckWin has just stored a pair, so this is indexed without a size test. The stored angle may
  // be a full turn away from the drawn one, which looks the same, and the hand then closes the
  // small gap, say from 1.95 to 1.9.
  const auto a = hands();
  for (int n = 1; n <= 2; ++n)
    Animate(Hand(n), engine::Prop::Angle, a[static_cast<std::size_t>(n - 1)], kTarget[n - 1], kTurnTime);
  // The newspaper fades in the same time as the hands turn, so both are finished before the hands
  // vanish and the book opens. WinEnd comes last, after the opening animation.
  Seq()
      .Animate(kNewspaper, engine::Prop::Alpha, {{0, 1}, {kTurnTime, 0}})
      .Sound(Sfx("aud_zz_racks_open_after_mmg"))
      .Then([this] { SetAlpha(kHands, 0); })
      .Frames(kBook, "func_book_op")
      .Then([this] { racks_.WinEnd(); })
      .Run();
}

// --- the frame's buttons --------------------------------------------------------------------------

// Each hand whose stored angle differs from `to` turns the short way in the turn time; then
// `then` runs (at once when none turns).
void RmArchive::TurnHands(const std::vector<double>& to, std::function<void()> then) {
  const auto a = hands();
  if (a.size() != 2) return then();
  bool moved = false;
  for (int n = 1; n <= 2; ++n) {
    const double from = a[static_cast<std::size_t>(n - 1)], target = to[static_cast<std::size_t>(n - 1)];
    // An exact comparison is enough to spot a hand that Reset or Skip has already put there, since
    // they store these same constants.
    if (from == target) continue;
    moved = true;
    // The start is replaced by an equal angle nearer the target. A hand at 6.0 bound for 0.02 also
    // stands at about -0.283, so it sweeps about 0.3 instead of 5.98.
    Animate(Hand(n), engine::Prop::Angle, RotaryDrag::ShortFrom(from, target), target, kTurnTime);
  }
  if (!moved) return then();
  // The wait equals the turn time, so the callback stores the new angles when the hands have
  // arrived.
  Seq().Wait(kTurnTime).Then(std::move(then)).Run();
}

void RmArchive::ResetHands() {
  if (!RacksPlayable()) return eng().log().debug("rm_archive: no clock to reset");
  cmn().Lock(1);
  // Nothing to turn, so the lock just taken is dropped at once. A missing record does not match
  // the start pair: TurnHands then runs its callback straight away, which writes the start angles
  // and unlocks.
  if (hands() == kStartHands) return cmn().Lock(0);
  TurnHands(kStartHands, [this] {
    StoreHands(kStartHands);
    cmn().Lock(0);
  });
}

void RmArchive::SkipHands() {
  if (!RacksPlayable()) return eng().log().debug("rm_archive: no clock to skip");
  racks_.MarkSkipped();
  // The target pair lies inside the range and the tolerance, so CheckWin goes on to the same win
  // sequence as a solved clock.
  TurnHands(kTargetHands, [this] {
    StoreHands(kTargetHands);
    CheckWin();
  });
}

}  // namespace game
