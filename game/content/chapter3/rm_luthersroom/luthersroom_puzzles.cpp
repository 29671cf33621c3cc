// The worktop's search in three stages and the bookcase's figurine swap.
#include <array>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "game/content/chapter3/rm_luthersroom/rm_luthersroom.hpp"
#include "game/core/common.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
// The stage tables here are read at stage - 1, so a stage outside 1 to kStages must be kept away
// from them; stage 2 sets the stand up with "func_oldman_use" and presses with "func_oldman_use2".
constexpr const char* kSetUp[RmLuthersroom::kStages] = {"func_skull_ingots_use", "func_oldman_use",
                                                        "func_skarrow_ingots_use"};
constexpr const char* kPress[RmLuthersroom::kStages] = {"func_skull_ingots_use2", "func_oldman_use2",
                                                        "func_skarrow_ingots_use2"};
// Where the tool strikes for each part, read as [stage - 1][part - 1]. The rows give 3, 4 and 6
// points and the rest of a row is left at its default, so a stage given more parts needs more
// points here.
constexpr engine::Point kTools[RmLuthersroom::kStages][6] = {
    {{153, 155}, {189, 69}, {226, 147}},
    {{217, 262}, {153, 181}, {178, 41}, {145, 78}},
    {{153, 199}, {235, 258}, {205, 177}, {150, 83}, {210, 71}, {185, -8}}};
constexpr engine::Point kSlots[RmLuthersroom::kFigurines] = {{0, 0}, {94, 85}, {190, 95}, {295, 85}};
// Offsets go by figurine, while kSlots and kRoomSlots go by slot. Figurine 3 on slot 2 stands at
// (94, 85) and its shadow at (94 + 12, 85 - 2) = (106, 83).
constexpr engine::Point kShadows[RmLuthersroom::kFigurines] = {{0, 0}, {-10, 1}, {12, -2}, {-6, -5}};
constexpr engine::Point kRoomSlots[RmLuthersroom::kFigurines] = {{0, 0}, {0, -1}, {14, -1}, {26, 0}};
constexpr const char* kTool = "anm_worktop_tools";
constexpr const char* kWorktopTimer = "tmr_worktop_timer";
constexpr const char* kBookcaseTimer = "tmr_bookcase_timer";
constexpr double kFade = 0.3;
std::string N(int n) { return std::to_string(n); }
std::string Sketch(int i) { return "spr_worktop_sketch_" + N(i); }
std::string Finished(int i) { return "spr_worktop_figurine_" + N(i); }
std::string RoomWork(int i) { return "spr_luthersroom_worktop_workfigurine" + N(i); }
std::string RoomFinished(int i) { return "spr_luthersroom_worktop_figurine_" + N(i); }
// The room's pictures are numbered one behind the figurines: figurine 2 is "..._1_1". Figurine 1
// has no such picture name in use, so callers start at 2.
std::string RoomFigurine(int f) { return "spr_luthersroom_bookcase_figurine_1_" + N(f - 1); }
std::string FigurineMarker(int f) { return "obj_bookcase_figurine_" + N(f); }
}  // namespace

const SwapBoard& RmLuthersroom::BookcaseRules() {
  // Entry k - 1 of a board is the figurine on slot k. At the start slot 2 holds figurine 3, slot 3
  // holds 4 and slot 4 holds 2. Swapping 3 with 2 gives {1, 2, 4, 3}, and swapping 4 with 3 then
  // solves it.
  static const SwapBoard rules({.start = {1, 3, 4, 2}, .solved = {1, 2, 3, 4}, .fixed = {1}, .lock_solved = true});
  return rules;
}

// --- the worktop ------------------------------------------------------------------------------------

void RmLuthersroom::RegisterWorktop() {
  worktop_.reset();
  // WorktopStageDone reads the tables for stage + 1, so page_done must not come for the last
  // stage; that one ends in WorktopWon.
  worktop_.emplace(runtime(),
                   ZoomSearchDesc{.record = "win_worktop",
                                  .opener = "use_sketches",
                                  .pages = {kParts[0], kParts[1], kParts[2]},
                                  .item = [](int p, int n) { return Part(p, n); },
                                  .counter = kCounter,
                                  .counter_text = kCounterText,
                                  .find = [this](Sequence& s, int p, int n) { WorktopFind(s, p, n); },
                                  .draw_found =
                                      [this](int p, int n) {
                                        // The picture is deleted here, not just made transparent,
                                        // which is why FoundPartLook asks Exists before it touches
                                        // one.
                                        DeleteIfPresent(PartPicture(p, n));
                                        SetAlpha(Mark(p, n), 1);
                                      },
                                  .drawn = [this](int p) { WorktopDrawn(p); },
                                  .page_done = [this](int p) { WorktopStageDone(p); },
                                  .won = [this] { WorktopWon(); }});
  SubroomTable& zoom = Zoom(kWorktop);
  // The search is drawn only while it runs: both uses in, the set not yet made.
  auto runs = [this] { return Done("use_workpiece") && Done("use_sketches") && !Done("win_worktop"); };
  // The handlers outlive this method, so they hold their own copy of the local runs; a reference
  // to it would dangle once registration returns.
  zoom.PreOpen = [this, runs] {
    if (runs()) worktop_->Draw();
  };
  zoom.Open = [this, runs] {
    if (runs()) worktop_->Check();
  };
  // The room's picture is brought up to date before the zoom goes, so the room does not come back
  // showing an earlier stage.
  zoom.PreClose = [this, runs] {
    if (runs()) WorktopRoomPicture();
  };
  // Release has no runs() test: it is also called when the zoom closes after the win or before the
  // search has begun.
  zoom.Close = [this] { worktop_->Release(); };
  Hint("win_worktop", {.type = "click", .zz = kWorktop, .zz_gate = kWorktopGate, .use_place = Part(1, 1)});
  HoldHintUntil({"win_worktop"}, {"use_workpiece", "use_sketches"});
  // The finished look, set without animation. It depends on the record, so WorktopWon must mark
  // "win_worktop" before it fires the event. The steps tolerate objects that are already gone or
  // already set.
  Handlers("win_worktop", {{"", [this] {
                              if (!Done("win_worktop")) return;
                              DeleteIfPresent("obj_worktop_miniho_interface");
                              if (Exists("obj_worktop_figurineset")) SetInput("obj_worktop_figurineset", true);
                              if (Exists(kStand)) {
                                SetFrame(kStand, 0, "func_stand_clk");
                                SetInput(kStand, false);
                              }
                              if (Exists("gfx_worktop_figurineset"))
                                Set("gfx_worktop_figurineset", {{"active", true}, {"visible", true}});
                              for (const std::string& o : {Sketch(3), Sketch(3) + "_sh"}) SetAlpha(o, 1);
                              // Parts of the three stages get their found look here, whichever of
                              // them were drawn before.
                              for (int i = 1; i <= kStages; ++i) FoundLook(i, kParts[i - 1]);
                              for (int i = 1; i <= kStages; ++i) {
                                DeleteIfPresent(RoomWork(i));
                                for (const std::string& o : {Finished(i), Finished(i) + "_sh", RoomFinished(i),
                                                             RoomFinished(i) + "_sh"})
                                  SetAlpha(o, 1);
                              }
                            },
                            Under::Event}});
  // One range serves all stages and fits the longest row of kTools. A 5 therefore passes during
  // stage 1, whose row has 3 points, and it is left to Find to judge it against the current stage.
  ExposeChecked("ItemFound", &RmLuthersroom::ItemFound, {.names = {"the part"}, .required = 1, .ranges = {{{1, 6}}}});
}

void RmLuthersroom::ItemFound(int j) {
  if (!Done("use_workpiece")) return eng().log().debug("rm_luthersroom.ItemFound: the workpiece is not on the stand");
  (void)worktop_->Find(j);
}

// A found part: its mark shows on the sketch and its picture is gone, as its find left them.
void RmLuthersroom::FoundPartLook(int stage, int j) {
  if (Exists(Mark(stage, j))) SetAlpha(Mark(stage, j), 1);
  if (Exists(PartPicture(stage, j))) SetAlpha(PartPicture(stage, j), 0);
}

// Here parts is a count, not an index: parts 1 to that number are marked as found.
void RmLuthersroom::FoundLook(int stage, int parts) {
  for (int j = 1; j <= parts; ++j) FoundPartLook(stage, j);
}

// The search starts inside the open zoom as the second of the two uses ends.
void RmLuthersroom::WorktopSearchStart(Sequence& s) {
  // The steps are only appended to s; the caller runs them. WorktopWon slides the hub back the
  // other way, from 0 to 120.
  s.Then([this] {
    if (Exists(kCounter)) Set(kCounter, {{"text", eng().strings().get(kCounterText) + " x " + N(kParts[0])}});
    SetAlpha(kHub, 1);
  });
  s.Animate(kHub, engine::Prop::Y, {{0, 120}, {0.3, 0}});
}

// Every stage's look follows from the record: earlier figurines finished, later parts closed,
// the current stage's sketch and its unfound parts open.
void RmLuthersroom::WorktopDrawn(int stage) {
  for (int i = 1; i <= kStages; ++i) {
    // With stage 2 current, stage 1 shows its finished figurine instead of its sketch, stage 2 has
    // its unfound parts opened, and stage 3's parts take no clicks.
    if (i < stage) FoundLook(i, kParts[i - 1]);
    if (i < stage) {
      SetAlpha(Finished(i), 1);
      SetAlpha(Finished(i) + "_sh", 1);
      SetAlpha(Sketch(i), 0);
      SetAlpha(Sketch(i) + "_sh", 0);
    }
    for (int j = 1; j <= kParts[i - 1]; ++j) {
      if (i != stage) {
        if (Exists(Part(i, j))) SetInput(Part(i, j), false);
        continue;
      }
      // The flags may be shorter than the stage's part count, so the size is tested before the
      // index is read. With flags {1, 0}, part 1 is found, part 2 is not, and part 3 lies past the
      // end and counts as unfound.
      const bool found = worktop_->flags(i).size() >= static_cast<std::size_t>(j) && worktop_->flags(i)[j - 1] == 1;
      if (!found && Exists(Part(i, j))) SetInput(Part(i, j), true);
      if (found) FoundPartLook(i, j);
    }
  }
  // Keeps kSetUp[stage - 1] inside its table when there is no current stage to set up.
  if (stage >= 1 && stage <= kStages) {
    SetFrame(kStand, 400, kSetUp[stage - 1]);
    SetAlpha(Sketch(stage), 1);
    SetAlpha(Sketch(stage) + "_sh", 1);
  }
}

void RmLuthersroom::WorktopFind(Sequence& s, int stage, int j) {
  // Both numbers count from 1: stage 2, part 3 reads kTools[1][2], which is (178, 41).
  const engine::Point at = kTools[stage - 1][j - 1];
  s.Then([this, stage, j, at] {
    cmn().Lock(1);
    // Input goes off before the animation starts, so the same part cannot be clicked again while
    // the tool is striking it.
    if (Exists(PartPicture(stage, j))) SetInput(PartPicture(stage, j), false);
    if (Exists(kTool)) Set(kTool, {{"x", at.x}, {"y", at.y}});
  });
  s.Animate(kTool, engine::Prop::Alpha, {{0, 0}, {0.1, 1}});
  s.Sound(Sfx("aud_mmg_zz_worktop_hit"));
  // The tool's frames are started from a plain step, so the fade below runs beside them: full
  // until 0.47 s, gone at 0.57 s.
  s.Then([this] {
    if (Exists(kTool)) eng().anim().play_frames(kTool, "");
  });
  s.Animate(kTool, engine::Prop::Alpha, {{0, 1}, {0.47, 1}, {0.57, 0}});
  s.Then([this, stage, j] {
    FadeAlpha(Mark(stage, j), 0, 1, kFade);
    FadeAlpha(PartPicture(stage, j), 1, 0, kFade);
    if (Exists(kTool)) Set(kTool, {{"x", 0}, {"y", 0}});
  });
  // The two fades above run beside the sequence; this wait keeps it from ending before they do.
  s.Wait(kFade);
}

// A stage complete: the stand presses it, the next sketch comes in, the stand sets up the next.
void RmLuthersroom::WorktopStageDone(int stage) {
  // Valid for stages before the last only, since the counter and the stand's set-up are both read
  // for next.
  const int next = stage + 1;
  Seq()
      .Lock()
      .Sound(Sfx("aud_mmg_zz_worktop_press_clamps"))
      .Then([this, stage] {
        FadeAlpha(kCounter, 1, 0, kFade);
        FadeAlpha(Sketch(stage), 1, 0, kFade);
        FadeAlpha(Sketch(stage) + "_sh", 1, 0, kFade);
      })
      .Frames(kStand, kPress[stage - 1], 0)
      .Then([this, stage, next] {
        // The counter is rewritten between its fade-out and its fade-in, so the number does not
        // jump in view.
        if (Exists(kCounter)) Set(kCounter, {{"text", eng().strings().get(kCounterText) + " x " + N(kParts[next - 1])}});
        SetAlpha(Finished(stage), 1);
        SetAlpha(Finished(stage) + "_sh", 1);
        // Timed apart from the sequence, so the sound falls while the stand is already playing its
        // set-up frames.
        After(kWorktopTimer, 0.7, [this] { cmn().PlayAudio("snd", Sfx("aud_mmg_zz_worktop_clamp_clamps")); });
        cmn().PlayAudio("snd", Sfx("aud_mmg_zz_worktop_change_picture"));
        for (const std::string& o : {Sketch(next), Sketch(next) + "_sh", std::string(kCounter)}) FadeAlpha(o, 0, 1, kFade);
      })
      .Frames(kStand, kSetUp[next - 1], 0)
      .Then([this] {
        // Drawn only after the stand has finished setting up, so the next stage's parts are not
        // opened in the middle of its frames.
        worktop_->Draw();
        WorktopRoomPicture();
      })
      .Unlock()
      .Run();
}

void RmLuthersroom::WorktopWon() {
  Seq()
      .Lock()
      .Sound(Sfx("aud_mmg_zz_worktop_press_clamps"))
      .Then([this] { Animate(kHub, engine::Prop::Y, 0, 120, 0.6); })
      .Frames(kStand, kPress[2], 0)
      .Then([this] {
        SetAlpha(Finished(3), 1);
        SetAlpha(Finished(3) + "_sh", 1);
        // The record comes first: the handler fired next returns at once unless "win_worktop" is
        // done.
        MarkDone("win_worktop");
        Fire("win_worktop");
      })
      .Unlock()
      .Run();
}

// The room's worktop while the search runs: finished figurines, then the one in the making.
void RmLuthersroom::WorktopRoomPicture() {
  // After the win the handler has put the final pictures in the room, so nothing may be changed
  // here any more.
  if (!Done("use_workpiece") || Done("win_worktop")) return;
  const int stage = worktop_->page();
  for (int i = 1; i <= kStages; ++i) {
    // At stage 2, work figurine 1 is deleted and finished figurine 1 shown, then work figurine 2
    // is shown and the loop ends, leaving stage 3 untouched.
    if (i >= stage) {
      SetAlpha(RoomWork(i), 1);
      return;
    }
    DeleteIfPresent(RoomWork(i));
    SetAlpha(RoomFinished(i), 1);
    SetAlpha(RoomFinished(i) + "_sh", 1);
  }
}

// --- the bookcase -----------------------------------------------------------------------------------

void RmLuthersroom::RegisterBookcase() {
  pick_.Clear();
  bookcase_busy_ = false;
  bookcase_.reset();
  // Without a saved board the record begins at the rules' start; the second function tests whether
  // a stored value is a valid board.
  bookcase_.emplace(
      runtime(), "win_bookcase", [] { return BookcaseRules().Write(BookcaseRules().start()); },
      [](const engine::Json& v) { return BookcaseRules().Valid(v); });
  SubroomTable& zoom = Zoom(kBookcase);
  // Runs before the set is placed too: the figurines are then put in position, but DrawBookcase
  // leaves their input off.
  zoom.PreOpen = [this] {
    if (!Done("win_bookcase")) DrawBookcase();
  };
  zoom.Open = [this] {
    if (BookcaseRuns()) CheckBookcase();
  };
  zoom.PreClose = [this] {
    if (BookcaseRuns()) BookcaseRoomPicture();
  };
  // The busy flag tells a zoom closing on a fresh win from a later one: CheckBookcase leaves it
  // raised, and BookcaseWinSequence lowers it, so the sequence plays once.
  zoom.Close = [this] {
    if (Done("win_bookcase") && bookcase_busy_) BookcaseWinSequence();
  };
  // A starting value only: once the puzzle runs, PointBookcaseHint replaces it with the first
  // figurine out of place.
  Hint("win_bookcase", {.type = "use", .zz = kBookcase, .zz_gate = kBookcaseGate,
                        .use_place = "obj_bookcase_game_place_2", .inv_obj = "obj_bookcase_figurine_2"});
  HoldHint("win_bookcase", "use_figurineset");
  Handlers("win_bookcase", {{"", [this] {
                               if (!Done("win_bookcase")) return;
                               for (const char* o : {kBookcaseGate, "obj_luthersroom_bookcase"})
                                 DeleteIfPresent(o);
                               if (Exists(kBookcaseGame)) SetInput(kBookcaseGame, false);
                               if (Exists(kCollectionGate))
                                 Set(kCollectionGate, {{"active", true}, {"input", true}, {"alpha", 1}, {"visible", true}});
                               SetAlpha("anm_luthersroom_bookcase_move", 1);
                               SetFrame("anm_luthersroom_bookcase_move", 400);
                             },
                             Under::Event}});
  // Both ranges start at 2 because figurine 1 is fixed and can be neither focused nor chosen.
  ExposeChecked("FocusFigurine", &RmLuthersroom::FocusFigurine,
                {.names = {"the figurine", "inout"}, .required = 2, .ranges = {{{2, kFigurines}}, {{0, 1}}}});
  ExposeChecked("ChooseFigurine", &RmLuthersroom::ChooseFigurine,
                {.names = {"the figurine"}, .required = 1, .ranges = {{{2, kFigurines}}}});
}

bool RmLuthersroom::BookcaseRuns() { return Done("use_figurineset") && !Done("win_bookcase"); }

// An empty result means there is no board to read, either because nothing is stored or because it
// cannot be parsed. Callers must test for it before they index.
Slots RmLuthersroom::Bookcase() {
  const auto saved = bookcase_ ? bookcase_->Get() : std::nullopt;
  return saved ? BookcaseRules().Read(*saved).value_or(Slots{}) : Slots{};
}

// Unlike Bookcase, this needs bookcase_ to exist already, so it may run only after
// RegisterBookcase.
void RmLuthersroom::StoreBookcase(const Slots& board) { bookcase_->Set(BookcaseRules().Write(board)); }

void RmLuthersroom::PlaceFigurine(int n, int slot) {
  // Only the slot is checked; n must be a figurine from 1 to kFigurines, as it indexes kShadows.
  if (slot < 1 || slot > kFigurines) return;
  const engine::Point at = kSlots[slot - 1], sh = kShadows[n - 1];
  if (Exists(Figurine(n))) Set(Figurine(n), {{"x", at.x}, {"y", at.y}});
  if (Exists(FigurineShadow(n))) Set(FigurineShadow(n), {{"x", at.x + sh.x}, {"y", at.y + sh.y}});
  // The figurine's hint marker stands where the figurine does.
  if (Exists(FigurineMarker(n))) Set(FigurineMarker(n), {{"x", at.x}, {"y", at.y}});
}

// The figurines stand where the record puts them; one on its own slot (and figurine 1) takes no
// clicks. Before the set is placed they take none at all.
void RmLuthersroom::DrawBookcase() {
  const Slots board = Bookcase();
  if (board.empty()) return;
  for (int k = 1; k <= kFigurines; ++k) {
    const int f = board[k - 1];
    PlaceFigurine(f, k);
    if (Exists(Figurine(f))) SetInput(Figurine(f), BookcaseRuns() && !BookcaseRules().OnItsSlot(board, k));
  }
  // A pick is not dropped when the zoom closes, so its focus is shown again on the next drawing.
  const int s = pick_.selected();
  if (s) SetAlpha(FigurineFocus(s), 1);
}

void RmLuthersroom::BookcaseRoomPicture() {
  if (!Done("use_figurineset") || Done("win_bookcase")) return;
  const Slots board = Bookcase();
  // Slot 1 is skipped because its figurine never moves. On the starting board slot 2 holds
  // figurine 3, so "..._1_2" goes to (0, -1).
  for (int k = 2; k <= static_cast<int>(board.size()); ++k) {
    const int f = board[k - 1];
    if (f < 2 || !Exists(RoomFigurine(f))) continue;
    const engine::Point at = kRoomSlots[k - 1];
    Set(RoomFigurine(f), {{"x", at.x}, {"y", at.y}});
  }
}

void RmLuthersroom::FocusFigurine(int n, int inout) {
  // The hover picture is separate from the focus that marks a pick, so moving the pointer away
  // does not clear the pick.
  HoverFocus(FigurineFocus(n) + "_hover", inout == 1, {.seconds = kFade});
}

void RmLuthersroom::ChooseFigurine(int n) {
  if (!BookcaseRuns() || bookcase_busy_)
    return eng().log().debug("rm_luthersroom.ChooseFigurine: the bookcase takes no choice now");
  Slots board = Bookcase();
  if (board.empty()) return;
  // Read before Click, which changes the pick; after a swap this is the only trace of the first
  // figurine.
  const int first = pick_.selected();
  const SwapPick::Result r = pick_.Click(BookcaseRules(), board, n);
  if (r.kind == SwapPick::Kind::Refused)
    return eng().log().debug("rm_luthersroom.ChooseFigurine: figurine " + N(n) + " stands on its own slot");
  cmn().PlayAudio("snd", Sfx("aud_mmg_zz_bookcase_click"));
  if (r.kind == SwapPick::Kind::Swapped) {
    // Click has swapped the two in this local copy only; storing it before the animation means a
    // redraw at any moment shows the new order.
    StoreBookcase(board);
    return SwapFigurines(first, n);
  }
  const bool in = r.kind == SwapPick::Kind::Selected;
  // Further choices are refused for the 0.3 s of the fade, whether the focus is coming in or going
  // out.
  bookcase_busy_ = true;
  FadeAlpha(FigurineFocus(n), in ? 0 : 1, in ? 1 : 0, kFade, engine::kEaseOut);
  Seq().Lock().Wait(kFade).Then([this] { bookcase_busy_ = false; }).Unlock().Run();
}

void RmLuthersroom::SwapFigurines(int n, int m) {
  // The swap is in the record already; the figurines follow it.
  bookcase_busy_ = true;
  cmn().PlayAudio("snd", Sfx("aud_mmg_zz_bookcase_anim_change"));
  for (int f : {n, m}) {
    FadeAlpha(Figurine(f), 1, 0, kFade);
    FadeAlpha(FigurineShadow(f), 1, 0, kFade);
  }
  Seq()
      .Lock()
      .Wait(kFade)
      .Then([this, n, m] {
        SetAlpha(FigurineFocus(n), 0);
        SetAlpha(FigurineFocus(m), 0);
        // The figurines change places while both are transparent. This also turns off the input of
        // one that has reached its own slot.
        DrawBookcase();
        for (int f : {n, m}) {
          FadeAlpha(Figurine(f), 0, 1, kFade);
          FadeAlpha(FigurineShadow(f), 0, 1, kFade);
        }
      })
      .Wait(kFade)
      .Then([this] {
        bookcase_busy_ = false;
        // The sequence has no Unlock of its own: CheckBookcase lowers the lock if the puzzle goes
        // on and keeps it for the win. The busy flag is cleared first because a win raises it
        // again.
        CheckBookcase();
      })
      .Run();
}

// The hint shows the figurine on the first slot that does not hold its own, and its slot;
// false when every figurine stands on its slot.
bool RmLuthersroom::PointBookcaseHint() {
  const Slots board = Bookcase();
  for (int k = 1; k <= static_cast<int>(board.size()); ++k) {
    const int f = board[k - 1];
    if (f == k) continue;
    // The place is the figurine's own slot, not slot k. With {1, 2, 4, 3} the first mismatch is
    // slot 3 holding figurine 4, so the hint joins figurine 4 to place 4.
    Hint("win_bookcase", {.type = "use", .zz = kBookcase, .zz_gate = kBookcaseGate,
                          .use_place = "obj_bookcase_game_place_" + N(f), .inv_obj = FigurineMarker(f)});
    return true;
  }
  return false;
}

void RmLuthersroom::CheckBookcase() {
  // The empty test must come first: PointBookcaseHint finds nothing wrong on an empty board and
  // returns false, which would otherwise count as solved.
  if (Bookcase().empty() || PointBookcaseHint()) return cmn().Lock(0);
  bookcase_busy_ = true;
  cmn().Lock(1);
  // The solved shelf stays in view for a second. The event is not fired here but at the end of
  // BookcaseWinSequence, which the zoom's Close starts; the record must be set before CloseSubRoom
  // for that to happen.
  After(kBookcaseTimer, 1, [this] {
    MarkDone("win_bookcase");
    for (const char* o : {kBookcaseGate}) DeleteIfPresent(o);
    SetAlpha("obj_luthersroom_bookcase", 0);
    SetAlpha("anm_luthersroom_bookcase_move", 1);
    common().CloseSubRoom();
  });
}

// After the zoom-out: the bookcase moves aside and the collection's gate comes up.
void RmLuthersroom::BookcaseWinSequence() {
  const bool fade = HoEffectModes();
  Sequence s = Seq();
  s.Sound(Sfx("aud_rm_luthersroom_open_hidden")).Frames("anm_luthersroom_bookcase_move");
  s.Then([this] {
    if (Exists(kCollectionGate)) Set(kCollectionGate, {{"active", true}});
  });
  // Without the fade the gate gets its full alpha from the "win_bookcase" handler, fired in the
  // last step.
  if (fade) s.Animate(kCollectionGate, engine::Prop::Alpha, {{0, 0}, {0.5, 1}});
  s.Then([this] {
    bookcase_busy_ = false;
    cmn().Lock(0);
    Fire("win_bookcase");
  });
  s.Run();
}

}  // namespace game
