/*
 * Plays a battle in two stages, both built on clicks in a fixed order: waves of monsters sent away
 * one by one, then sequences of hands repeated on buttons. The saved board {stage, step, marks}
 * holds the progress; the clicks read it, play their animation, store the new count in its
 * callback and let CheckWin or CheckStage1 choose what follows. An action takes Hold at its start,
 * and the last callback of its chain gives Release, so a new branch must end in one too. During
 * stage 1 a head picture follows the cursor as a hint, steered by anim_head_ and stop_drag_.
 */
#include "game/content/chapter4/mg_battle/mg_battle.hpp"

#include <cmath>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/achievements.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/services/videos.hpp"
#include "game/core/common.hpp"
#include "game/core/fade_time.hpp"
#include "game/core/hubs.hpp"
#include "game/widgets/int_button_info.hpp"

namespace game {

namespace {
constexpr double kHeadLevel = 0.8;  // the hover level a head or highlight fade-in is timed to
constexpr double kHeadClickFade = 0.15;
constexpr double kNextWaveWait = 0.3, kSkipWait = 0.5;
constexpr int kExitFrame = 400;  // past an animation's end: a monster stands as after its exit, the ghost as after its win
}  // namespace

// --- tables ------------------------------------------------------------------------------------------

const MgBattle::Wave& MgBattle::WaveOf(int w) {
  // Each row holds the art numbers, the click order and the hint offsets. Art is indexed by
  // monster, but order and offset by step, so a change to the order has to move the offsets with
  // it.
  static const std::array<Wave, kWaves> waves{{
      {{1, 2, 4, 3}, {1, 4, 3, 2}, {{{0, -14}, {-19, 19}, {19, 0}, {3, -8}}}},
      {{5, 7, 6, 8}, {4, 2, 1, 3}, {{{5, 4}, {0, -8}, {0, -15}, {-19, -8}}}},
      {{9, 10, 12, 11}, {3, 1, 2, 4}, {{{-19, 0}, {21, 0}, {4, 8}, {-30, 3}}}},
  }};
  // A wave number out of range, such as the 0 that Step gives without a board, falls back to the
  // first wave.
  return waves[static_cast<std::size_t>(w >= 1 && w <= kWaves ? w - 1 : 0)];
}

// Any number but 2 gives the first sequence. Hand 2 comes twice in both, so progress has to be
// counted by position and not by hand.
const std::vector<int>& MgBattle::HandsOf(int s) {
  static const std::vector<int> one{2, 3, 4, 2}, two{4, 2, 1, 3, 2};
  return s == 2 ? two : one;
}

// Goes from step to monster to art. In wave 2 the order is {4, 2, 1, 3}, so step 1 means monster
// 4, whose art is 8. A step out of range counts as 1.
int MgBattle::HeadArt(int w, int k) {
  const Wave& wave = WaveOf(w);
  const int step = k >= 1 && k <= kMonsters ? k : 1;
  return wave.art[static_cast<std::size_t>(wave.order[static_cast<std::size_t>(step - 1)] - 1)];
}

// --- the module --------------------------------------------------------------------------------------

MgBattle::MgBattle(Runtime& rt)
    : MiniGameRoom(kName, rt,
                   {.game = "battle",
                    .host_room = kHostRoom,
                    .host_gate = kHostGate,
                    .exit_gate = kExitGate,
                    .exit_sender = "battle_diningroom",
                    .ambience = "assets/levels/level4/audio/env/aud_mg_battle_env",
                    .music = "assets/levels/common/audio/aud_fight_1_mus",
                    .back_to_host = false,
                    .opened_by = "opn_diningroom",
                    .notices_at_end = true,
                    .controls = {kButtons}}) {
  ExposeChecked("Reset", &MgBattle::Reset);
  ExposeChecked("Skip", &MgBattle::Skip);
  ExposeChecked("ClickHead", &MgBattle::ClickHead, {.names = {"the monster"}, .required = 1, .ranges = {{{1, kMonsters}}}});
  ExposeChecked("FocusArrow", &MgBattle::FocusArrow,
                {.names = {"the button", "the switch"}, .required = 2, .ranges = {{{1, kHands}}, {{0, 1}}}});
  ExposeChecked("ClickArrow", &MgBattle::ClickArrow, {.names = {"the button"}, .required = 1, .ranges = {{{1, kHands}}}});
  // The head moves to the cursor's whole coordinates; the result of HeadTick says whether it
  // follows on this tick or stays where it stands.
  follow_.emplace(eng(), kName,
                  CursorFollowDesc{.object = kHead,
                                   .timer = kTimer,
                                   .x = [](engine::Point c) { return std::floor(c.x); },
                                   .y = [](engine::Point c) { return std::floor(c.y); },
                                   .move = 0,
                                   .period = 0.01,
                                   .tick = [this](engine::Point c) { return HeadTick(c); }});
}

void MgBattle::RegisterGame() {
  // anim_head_ lets the hint run, and stop_drag_ records that the head is faded out. With both
  // true, the first tick inside the rectangle fades it in; with both false, the next tick fades it
  // out and stops the loop.
  anim_head_ = stop_drag_ = true;
  // The first entry's rise: nothing to replay at a chapter load (DrawScene lays the wave out).
  Handlers(kOpenEvent, {{"", [] {}, Under::Event, kInstant, kInstant}});
}

std::vector<WinHandler> MgBattle::WinHandlers() {
  return {{kHostRoom, [this] { Delete({kHostGate, kHostGhost}); }},
          {kInstant, [this] {
             auto* map = module<IntMapImpl>(IntMapImpl::kObject);
             if (!map) return eng().log().debug("mg_battle: no map to open the farm on");
             map->OpenRoom("rm_onfarm");
           }}};
}

// The stage is kept twice, as its own field and as the first entry of the state; Store writes both
// so that they agree.
engine::Json MgBattle::StartRecord() {
  return {{"stage", 1}, {"state", {1, 1, Code(1, 1).Encode(0)}}};
}

// The step means a wave in stage 1 and a hand sequence in stage 2. Marks can be read only with the
// code of the stage and step they were written for.
SequenceCode MgBattle::Code(int stage, int step) const {
  if (stage == 2) return SequenceCode(HandsOf(step), WrongPress::Restart, PrefixStore::Marks);
  const auto& order = WaveOf(step).order;
  return SequenceCode(std::vector<int>(order.begin(), order.end()), WrongPress::Flash, PrefixStore::Marks);
}

// The checks depend on each other: the stage sets the range of the step, and the two together
// choose the code that must decode the marks. Code is not built from a step that failed its range.
bool MgBattle::ValidBoard(const engine::Json& board) {
  if (!board.is_array() || board.size() != 3) return false;
  const auto stage = engine::to_int(board[0], 1, 2);
  if (!stage) return false;
  const auto step = engine::to_int(board[1], 1, *stage == 1 ? kWaves : kSequences);
  return step && Code(*stage, *step).Decode(board[2]).has_value();
}

// Without a board this is 0, which is neither stage, so ClickHead and ClickArrow turn the click
// down.
int MgBattle::Stage() {
  const engine::Json* board = Board();
  return board ? engine::to_int((*board)[0]).value_or(0) : 0;
}

int MgBattle::Step() {
  const engine::Json* board = Board();
  return board ? engine::to_int((*board)[1]).value_or(0) : 0;
}

std::vector<int> MgBattle::Marks() {
  const engine::Json* board = Board();
  std::vector<int> out;
  if (!board) return out;
  for (const engine::Json& m : (*board)[2]) out.push_back(engine::to_int(m).value_or(0));
  return out;
}

// No board, or marks that the current code cannot decode, count as no steps done.
int MgBattle::DoneSteps() {
  const engine::Json* board = Board();
  if (!board) return 0;
  return Code(Stage(), Step()).Decode((*board)[2]).value_or(0);
}

// If SetBoard refuses the board, the separate stage field is left alone too, so the two cannot
// drift apart here.
void MgBattle::Store(int stage, int step, int done) {
  if (!SetBoard({stage, step, Code(stage, step).Encode(done)})) return;
  if (engine::Json* rec = Record()) (*rec)["stage"] = stage;
}

// --- drawing -----------------------------------------------------------------------------------------

void MgBattle::DrawScene() {
  if (Replay()) return ReplayLook();
  // The first entry waits for its rise in Open, the input locked until it has run.
  if (!Done(kOpenEvent)) return Hold();
  SetAlpha(kRise, 0);
  const int w = Step();
  const int done = DoneSteps();
  if (Stage() == 1) {
    StartHead();
    // Places are numbered through all waves, so every one is switched off before those of the
    // current wave's remaining monsters are switched on.
    for (int k = 1; k <= kWaves * kMonsters; ++k) SetInput(Place(k), false);
    const Wave& wave = WaveOf(w);
    for (int k = 1; k <= kMonsters; ++k) {
      const int n = wave.order[static_cast<std::size_t>(k - 1)];
      const int art = wave.art[static_cast<std::size_t>(n - 1)];
      if (k <= done) {
        // A monster already sent away is set past the end of its exit animation instead of playing
        // it again.
        SetFrame(Monster(n), kExitFrame, Exit(art));
        continue;
      }
      SetAlpha(Monster(n), 1);
      Loop(Monster(n), Idle(art));
      SetInput(Place((w - 1) * kMonsters + n), true);
    }
    return;
  }
  // From here w is the sequence number. A return to stage 2 shows the panel and buttons at once,
  // with the stored marks lit; the hands do not play the sequence again.
  Show(kStage1, 0, false);
  SetAlpha(kGhost, 0);
  Show(kButtons);
  for (int s = 1; s <= kSequences; ++s) SetAlpha(Panel(s), s == w ? 1 : 0);
  SetAlpha(kStage2, 1);
  for (int h = 1; h <= kHands; ++h) Loop(Hand(h));
  for (int i = 1; i <= static_cast<int>(HandsOf(w).size()); ++i) SetAlpha(Mark(w, i), i <= done ? 1 : 0);
  if (Done(win_event())) WonLook();
}

void MgBattle::ReplayLook() {
  // With both flags false and the loop stopped, the hint cannot appear before OpenReplay has
  // played the rise and set them again.
  anim_head_ = stop_drag_ = false;
  follow_->Stop();
  const Wave& first = WaveOf(1);
  for (int n = 1; n <= kMonsters; ++n) {
    // The monsters get the first wave's idle frames but stay hidden; IdleMonsters shows them when
    // the rise ends.
    SetAlpha(Monster(n), 0);
    SetFrame(Monster(n), 0, Idle(first.art[static_cast<std::size_t>(n - 1)]));
  }
  for (int k = 1; k <= kWaves * kMonsters; ++k) SetInput(Place(k), false);
  SetAlpha(kGhost, 1);
  Loop(kGhost, "func_ghost");
  SetAlpha(kBoy, 1);
  Loop(kBoy, "func_boy_anm");
  Show(kStage1);
  Show(kStage2, 0, true);
  Show(kButtons, 0, false);
  for (int s = 1; s <= kSequences; ++s) {
    Show(Panel(s), 0, false);
    for (int i = 1; i <= static_cast<int>(HandsOf(s).size()); ++i) SetAlpha(Mark(s, i), 0);
  }
  for (int h = 1; h <= kHands; ++h) Loop(Hand(h), HandFunc(h) + "_anm");
}

void MgBattle::IdleMonsters(int w) {
  const Wave& wave = WaveOf(w);
  for (int n = 1; n <= kMonsters; ++n) {
    SetAlpha(Monster(n), 1);
    Loop(Monster(n), Idle(wave.art[static_cast<std::size_t>(n - 1)]));
  }
}

// Place numbers run on from wave to wave: with four monsters each, wave 2 has places 5 to 8, so
// its monster 3 stands on place 7.
void MgBattle::PlaceInput(int w, bool on) {
  for (int n = 1; n <= kMonsters; ++n) SetInput(Place((w - 1) * kMonsters + n), on);
}

// --- the head hint -----------------------------------------------------------------------------------

void MgBattle::HeadLook(int w, int k) {
  // The offset goes with the step k, not with the monster that step points to; a step out of range
  // uses the first.
  const engine::Point off = WaveOf(w).offset[static_cast<std::size_t>((k >= 1 && k <= kMonsters ? k : 1) - 1)];
  Set(kHeadArt, {{"picture", HeadPicture(HeadArt(w, k))}, {"x", off.x}, {"y", off.y}});
}

void MgBattle::StartHead() { follow_->Start(); }

// One tick: outside the rectangle (or once the loop is told to stop) the head fades out where it
// stands; inside it fades in and stands at the cursor.
bool MgBattle::HeadTick(engine::Point cursor) {
  const double x = std::floor(cursor.x), y = std::floor(cursor.y);
  const bool outside = x < kLeft || x > kRight || y < kTop || y > kBottom;
  if (outside || !anim_head_) {
    // stop_drag_ makes the fade start once, on the way out, and not again on each tick. It begins
    // at the current alpha, so a head caught halfway through its fade-in does not jump.
    if (!stop_drag_) {
      stop_drag_ = true;
      const double a = Alpha(kHead);
      FadeAlpha(kHead, a, 0, FadeSeconds(a, 0, kFade), engine::kEaseOut);
    }
    // Only a cleared anim_head_ ends the loop. While the cursor is merely outside, ticks must go
    // on, or its return would go unseen.
    if (!anim_head_) follow_->Stop();
    return false;
  }
  if (stop_drag_) {
    stop_drag_ = false;
    const double a = Alpha(kHead);
    FadeAlpha(kHead, a, 1, FadeSeconds(a, kHeadLevel, kFade), engine::kEaseOut);
  }
  return true;
}

// --- opening -----------------------------------------------------------------------------------------

void MgBattle::OpenGame() {
  // A later entry goes through CheckWin, which either unlocks the input or carries on from a step
  // that was complete when the game was left.
  if (!Done(kOpenEvent)) return FirstRise();
  CheckWin();
}

void MgBattle::FirstRise() {
  // Marked before the rise plays, so an entry after an interrupted rise draws the wave directly.
  // The event itself is fired only once the monsters stand.
  MarkDone(kOpenEvent);
  Hold();
  Sound("1_stage_appear");
  SetAlpha(kRise, 1);
  Seq()
      .Frames(kRise, "func_monsters_up_lvl1")
      .Then([this] {
        IdleMonsters(1);
        SetAlpha(kRise, 0);
        Release();
        Fire(kOpenEvent);
        cmn().texts().ShowBbt("diningroom_open");
        stop_drag_ = true;
        StartHead();
      })
      .Run();
}

void MgBattle::OpenReplay() {
  Hold();
  SetAlpha(kHead, 0);
  HeadLook(1, 1);
  SetAlpha(kRise, 1);
  Seq()
      .Frames(kRise, "func_monsters_up_lvl1")
      .Then([this] {
        for (int k = 1; k <= kWaves * kMonsters; ++k) SetInput(Place(k), false);
        IdleMonsters(1);
        PlaceInput(1, true);
        SetAlpha(kRise, 0);
        Release();
        // ReplayLook cleared both flags; without this the first tick would stop the loop again.
        anim_head_ = stop_drag_ = true;
        StartHead();
      })
      .Run();
}

// The head loop ends with the visit; the next entry's drawing starts it again.
void MgBattle::PreClose() {
  MiniGameRoom::PreClose();
  follow_->Stop();
}

// --- stage 1: the monsters ---------------------------------------------------------------------------

void MgBattle::ClickHead(int n) {
  if (Refused("ClickHead")) return;
  if (Stage() != 1) return eng().log().debug("mg_battle.ClickHead: the monsters belong to stage 1");
  const int w = Step(), done = DoneSteps();
  const SequenceCode code = Code(1, w);
  // A wrong monster costs nothing: the call ends before Hold and the marks stay. In wave 1, with
  // one step done, only monster 4 is accepted, as the order is {1, 4, 3, 2}.
  if (!code.Right(done, n))
    return eng().log().debug("mg_battle.ClickHead: monster " + std::to_string(n) + " is not the next one");
  Hold();
  stop_drag_ = anim_head_ = false;
  Sound("1_stage_click");
  FadeAlpha(kHead, 1, 0, kHeadClickFade);
  // The place goes off at once and stays off, since this monster is not clicked again in this
  // wave.
  SetInput(Place((w - 1) * kMonsters + n), false);
  const int art = WaveOf(w).art[static_cast<std::size_t>(n - 1)];
  Seq()
      .Frames(Monster(n), Exit(art))
      .Then([this, w, done] {
        // Stored after the exit animation, from the values read at the click. If the exit is cut
        // short, the monster is still there at the next entry.
        Store(1, w, done + 1);
        CheckStage1();
      })
      .Run();
}

// Chooses what follows from the stored board alone, so clicks, a new entry and Skip can share it.
// In sequence 2, four marks of five just release the input; the fifth leads to WinPlays.
void MgBattle::CheckWin() {
  if (Stage() == 1) return CheckStage1();
  const int s = Step(), done = DoneSteps();
  if (!Code(2, s).Complete(done)) return Release();
  if (s == 1) return SequenceOneDone();
  WinPlays();
}

void MgBattle::CheckStage1() {
  const int w = Step(), done = DoneSteps();
  if (done < kMonsters) {
    // The hint is set to the next step before the loop starts again, so the head does not fade in
    // with the old picture.
    HeadLook(w, done + 1);
    stop_drag_ = anim_head_ = true;
    StartHead();
    return Release();
  }
  // A full wave stays stored until the next one stands. A game left during the rise therefore
  // comes back here with all marks set and plays the rise again.
  if (w < kWaves) return NextWave(w);
  EndStage1();
}

void MgBattle::NextWave(int w) {
  Hold();
  anim_head_ = false;
  Sound("1_stage_appear");
  SetAlpha(kRise, 1);
  Seq()
      .Frames(kRise, "func_monsters_up_lvl" + std::to_string(w + 1))
      .Then([this, w] {
        IdleMonsters(w + 1);
        PlaceInput(w + 1, true);
        SetAlpha(kRise, 0);
        SetAlpha(kHead, 0);
        HeadLook(w + 1, 1);
        // The lock covers this pause as well: the new wave is stored before Release, since a click
        // must be checked against its order and not the old one.
        After(kTimer, kNextWaveWait, [this, w] {
          stop_drag_ = anim_head_ = true;
          StartHead();
          Store(1, w + 1, 0);
          Release();
        });
      })
      .Run();
}

void MgBattle::EndStage1() {
  Hold();
  stop_drag_ = anim_head_ = false;
  Sound("2_stage_appear");
  Seq()
      .Frames(kGhost, "func_ghost_out")
      .Then([this] {
        SetAlpha(kStage2, 1);
        SetAlpha(kGhost, 0);
        Show(kStage1, 0, false);
        SetInput(kButtons, true);
        for (int h = 1; h <= kHands; ++h) Loop(Hand(h));
        // Stage 2 is stored only after the ghost has gone. Until then the board holds the full
        // last wave, which leads back here on a new entry.
        Store(2, 1, 0);
        if (auto* info = module<IntButtonInfoImpl>(IntButtonInfoImpl::kObject)) info->AnimChangeInfo();
        // No Release here: ShowHandSequence gives it after the last hand has moved.
        ShowHandSequence(1);
      })
      .Run();
}

// --- stage 2: the hands ------------------------------------------------------------------------------

void MgBattle::ShowHandSequence(int s, int move) {
  const std::vector<int>& hands = HandsOf(s);
  // Each call plays one hand, and its callback calls the next move. Sequence 1, {2, 3, 4, 2},
  // plays moves 1 to 4; move 5 is past the end, so the panel and buttons fade in and the input is
  // released.
  if (move > static_cast<int>(hands.size())) {
    FadeAlpha(Panel(s), 0, 1, kFade);
    FadeAlpha(kButtons, 0, 1, kFade, engine::kEaseLinear, [this] { Release(); });
    return;
  }
  const int h = hands[static_cast<std::size_t>(move - 1)];
  cmn().PlayAudio("snd", random().Variant(Sfx("2_stage_show_"), 3));
  Seq()
      .Frames(Hand(h), HandFunc(h) + "_move")
      .Then([this, s, move, h] {
        Loop(Hand(h), HandFunc(h) + "_anm");
        ShowHandSequence(s, move + 1);
      })
      .Run();
}

void MgBattle::FocusArrow(int n, int inout) {
  HoverFocus(ButtonFocus(n), inout == 1, {.seconds = kFade, .cursor = CURSOR_HAND, .timed_in = kHeadLevel});
}

void MgBattle::ClickArrow(int n) {
  if (Refused("ClickArrow")) return;
  if (Stage() != 2) return eng().log().debug("mg_battle.ClickArrow: the buttons belong to stage 2");
  Hold();
  const int s = Step(), done = DoneSteps();
  // The wrong branch keeps the lock taken above; it is released at the end of the sequence that
  // WrongArrow shows again.
  if (!Code(2, s).Right(done, n)) return WrongArrow(n, s);
  Sound("2_stage_right");
  // The mark is chosen by position, done + 1, not by button n. CheckWin runs after Store because
  // it reads the new count from the board.
  FadeAlpha(Mark(s, done + 1), 0, 1, kFade, engine::kEaseLinear, [this, s, done] {
    Store(2, s, done + 1);
    CheckWin();
  });
}

void MgBattle::WrongArrow(int n, int s) {
  Seq()
      .Animate(ButtonPress(n), engine::Prop::Alpha, {{0, 0}, {0.15, 1}, {0.3, 0}})
      .Then([this, s] { FadeAlpha(Panel(s), 1, 0, kFade); })
      .Animate(kButtons, engine::Prop::Alpha, {{0, 1}, {kFade, 0}})
      .Then([this] {
        Sound("2_stage_hit");
        SetAlpha(kGhost, 1);
        SetAlpha(kStage2, 0);
        // Started outside the chain, so the attack plays alongside the ghost's frames and the
        // chain does not wait for it.
        if (Exists(kAttack)) eng().anim().play_frames(kAttack, "");
      })
      .Frames(kGhost, "func_hands_attack")
      .Then([this, s] {
        // Marks are cleared and the hands put back to idle while stage 2 is still hidden, so the
        // change is not seen.
        for (int i = 1; i <= static_cast<int>(HandsOf(s).size()); ++i) SetAlpha(Mark(s, i), 0);
        for (int h = 1; h <= kHands; ++h) Loop(Hand(h), HandFunc(h) + "_anm");
        SetAlpha(kGhost, 0);
        SetAlpha(kStage2, 1);
        // The whole sequence starts over, but not the stage: s stays and only the count goes to 0.
        // In sequence 2, a mistake after three right clicks means all five again.
        Store(2, s, 0);
        ShowHandSequence(s);
      })
      .Run();
}

void MgBattle::SequenceOneDone() {
  Hold();
  Seq()
      .Then([this] { FadeAlpha(Panel(1), 1, 0, kFade); })
      .Animate(kButtons, engine::Prop::Alpha, {{0, 1}, {kFade, 0}})
      .Then([this] {
        Sound("2_stage_wound");
        SetAlpha(kGhost, 1);
        SetAlpha(kStage2, 0);
      })
      .Frames(kGhost, "func_hands_win_move1")
      .Then([this] {
        SetAlpha(kGhost, 0);
        SetAlpha(kStage2, 1);
        // Sequence 2 is stored after the ghost's wound has played. Before that the board still
        // holds a complete sequence 1, and CheckWin starts this scene again on a new entry.
        Store(2, 2, 0);
        for (int i = 1; i <= static_cast<int>(HandsOf(2).size()); ++i) SetAlpha(Mark(2, i), 0);
        ShowHandSequence(2);
      })
      .Run();
}

// --- the win -----------------------------------------------------------------------------------------

void MgBattle::WinPlays() {
  Hold();
  Win();
  Seq()
      .Then([this] { FadeAlpha(Panel(2), Alpha(Panel(2)), 0, kFade); })
      .Animate(kButtons, engine::Prop::Alpha, {{0, Alpha(kButtons)}, {kFade, 0}})
      .Then([this] {
        Sound("2_stage_win");
        SetAlpha(kGhost, 1);
        SetAlpha(kStage2, 0);
        SetAlpha(kBoy, 0);
        SetInput(kButtons, false);
      })
      .Frames(kGhost, "func_hands_win")
      .Then([this] { WinEnd(); })
      .Run();
}

// Sets at once the picture that WinPlays ends on: the ghost past its win animation, with panels,
// buttons, hands and boy hidden.
void MgBattle::WonLook() {
  for (int s = 1; s <= kSequences; ++s) SetAlpha(Panel(s), 0);
  Show(kButtons, 0, false);
  SetAlpha(kStage2, 0);
  SetAlpha(kBoy, 0);
  SetAlpha(kGhost, 1);
  SetFrame(kGhost, kExitFrame, "func_hands_win");
}

void MgBattle::Ending() {
  // A replay ends without the video, the return to the host room or its text.
  if (Replay()) return;
  cmn().sound().StopAllEnv();
  cmn().videos().PlayFullscreenVideo(
      kVideo,
      [this] {
        Tint(0);
        cmn().achiev().PauseAchiev(0);
        cmn().GotoRoom(kHostRoom);
        cmn().texts().ShowBbt("diningroom_after_mg");
      },
      std::string(kVideoMusic));
}

// --- Reset and Skip ----------------------------------------------------------------------------------

void MgBattle::Reset() {
  if (Refused("Reset")) return;
  Hold();
  if (Stage() == 2) return ResetStage2(Step());
  ResetStage1(Step());
}

void MgBattle::ResetStage1(int w) {
  const Wave& wave = WaveOf(w);
  const int done = DoneSteps();
  // Shared end of both branches: the saved start comes back first, then the hint is set to step 1
  // of wave 1, and the input is released last.
  auto back_to_start = [this] {
    StartConditions();
    SetAlpha(kHead, 0);
    HeadLook(1, 1);
    stop_drag_ = anim_head_ = true;
    StartHead();
    Release();
  };
  if (w == 1) {
    // The monsters already sent away come back; no rise.
    for (int k = 1; k <= done; ++k) {
      const int n = wave.order[static_cast<std::size_t>(k - 1)];
      Loop(Monster(n), Idle(wave.art[static_cast<std::size_t>(n - 1)]));
      // Place(n) needs no wave offset here, because in wave 1 place and monster numbers are the
      // same.
      SetInput(Place(n), true);
      FadeAlpha(Monster(n), 0, 1, kFade);
    }
    return After(kTimer, kFade, back_to_start);
  }
  // Only the monsters still standing need to fade; the first done ones of the order have left
  // already. Wave 1 then comes up with the rise.
  for (int k = done + 1; k <= kMonsters; ++k) FadeAlpha(Monster(wave.order[static_cast<std::size_t>(k - 1)]), 1, 0, kFade);
  After(kTimer, kFade, [this, back_to_start] {
    Sound("1_stage_appear");
    SetAlpha(kRise, 1);
    Seq()
        .Frames(kRise, "func_monsters_up_lvl1")
        .Then([this, back_to_start] {
          for (int k = 1; k <= kWaves * kMonsters; ++k) SetInput(Place(k), false);
          IdleMonsters(1);
          PlaceInput(1, true);
          SetAlpha(kRise, 0);
          back_to_start();
        })
        .Run();
  });
}

// Goes back to the first hand sequence, not to the monsters: stage 1 stays won. Marks of both
// panels are cleared when s is 2, since those of sequence 1 are still lit on its hidden panel.
void MgBattle::ResetStage2(int s) {
  FadeAlpha(Panel(s), 1, 0, kFade);
  Seq()
      .Animate(kButtons, engine::Prop::Alpha, {{0, 1}, {kFade, 0}})
      .Then([this, s] {
        for (int p = 1; p <= s; ++p)
          for (int i = 1; i <= static_cast<int>(HandsOf(p).size()); ++i) SetAlpha(Mark(p, i), 0);
        Store(2, 1, 0);
        ShowHandSequence(1);
      })
      .Run();
}

void MgBattle::Skip() {
  if (Refused("Skip")) return;
  // Read before SetBoard below replaces the board; afterwards all three would describe the solved
  // state and the route of the skip would be lost.
  const int stage = Stage(), step = Step(), done = DoneSteps();
  MarkSkipped();
  SetBusy(true);
  // The solved state is saved first: a game closed during the skip wins at its next entry.
  SetBoard({2, 2, Code(2, 2).Encode(static_cast<int>(HandsOf(2).size()))});
  if (stage == 1) return SkipFromStage1(step, done);
  if (step == 1) {
    FadeAlpha(Panel(1), 1, 0, kFade);
    // Panel 2 stays at 0 for the first kFade, while panel 1 fades out, and comes in during the
    // second.
    Animate(Panel(2), engine::Prop::Alpha, {{0, 0}, {kFade, 0}, {2 * kFade, 1}}, [this] { SkipFromSequence2(); });
    return;
  }
  SkipFromSequence2();
}

void MgBattle::SkipFromStage1(int w, int done) {
  const Wave& wave = WaveOf(w);
  // The remaining monsters of this wave leave together. With one step done in wave 1, these are
  // monsters 4, 3 and 2; later waves are not shown at all.
  for (int k = done + 1; k <= kMonsters; ++k) {
    const int n = wave.order[static_cast<std::size_t>(k - 1)];
    if (Exists(Monster(n))) eng().anim().play_frames(Monster(n), Exit(wave.art[static_cast<std::size_t>(n - 1)]));
  }
  stop_drag_ = anim_head_ = false;
  const double a = Alpha(kHead);
  FadeAlpha(kHead, a, 0, FadeSeconds(a, 0, kFade), engine::kEaseOut);
  After(kTimer, kSkipWait, [this] {
    Sound("2_stage_appear");
    Seq()
        .Frames(kGhost, "func_ghost_out")
        .Then([this] {
          for (int i = 1; i <= static_cast<int>(HandsOf(2).size()); ++i) SetAlpha(Mark(2, i), 1);
          FadeAlpha(Panel(2), 0, 1, kFade);
          // The board already holds the complete second sequence, so CheckWin goes straight to
          // WinPlays.
          FadeAlpha(kButtons, 0, 1, kFade, engine::kEaseLinear, [this] { CheckWin(); });
        })
        .Run();
  });
}

void MgBattle::SkipFromSequence2() {
  // Only marks not fully lit fade in, so those the player earned do not blink. The wait lets the
  // fades finish before the win hides the panel.
  for (int i = 1; i <= static_cast<int>(HandsOf(2).size()); ++i)
    if (Alpha(Mark(2, i)) < 1) FadeAlpha(Mark(2, i), Alpha(Mark(2, i)), 1, kFade);
  After(kTimer, kFade, [this] { CheckWin(); });
}

// --- helpers -----------------------------------------------------------------------------------------

void MgBattle::Sound(const std::string& name) { cmn().PlayAudio("snd", Sfx(name)); }

// With an empty func the object keeps its own frame_func, if that is a string. A missing object is
// only logged, so callers need no check of their own.
void MgBattle::Loop(const std::string& object, const std::string& func) {
  if (!Exists(object)) return eng().log().debug("mg_battle: no '" + object + "' to play");
  const engine::Json own = eng().scene().get_prop(object, "frame_func");
  eng().anim().play_frames(object, func.empty() && own.is_string() ? own.get<std::string>() : func, true);
}

}  // namespace game
