/*
 * Runs a four-stage drag puzzle in which a golem walks from screen to screen until the last
 * stage's stones are on it. The progress is one record, a stage number with a list of 0/1 flags,
 * and both the restored look and the rules for a drop are read from it. A drop goes through the
 * drag kit to Hit, which picks a move; the move animates and sets its flag, and its continuation
 * releases the lock or changes the stage. Skip stores the finished record first and then plays the
 * remaining moves through the same functions. The end look of a move is written a second time in
 * DrawScene and undone in Reset, so the three have to be changed together.
 */
#include "game/content/chapter4/inventory4/golem_game.hpp"

#include <algorithm>
#include <array>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter4/inventory4/puzzle_calls.hpp"
#include "game/core/common.hpp"
#include "game/core/sequence.hpp"

namespace game {

namespace {
constexpr const char* kDropSound = "aud_mmg_golem_drop";

// The offsets from the cursor's field position to a piece whose move starts at the drop point.
constexpr engine::Point kStone2Offset{535, 300}, kStone3Offset1{542, 300}, kStone3Offset2{512, 303};
constexpr engine::Point kLogOffset{512, 303};

// Stage 3's seesaw: platform heights and rope scales with platform 1 low (the start) and high.
constexpr double kLow1 = 68, kHigh1 = -2, kHigh2 = -5, kLow2 = 65;
// Platform 1 rises by 70 (68 to -2) while platform 2 sinks by 70 (-5 to 65). These scales belong
// to that end position; both ropes have scale 1 at the start.
constexpr double kRope1Up = 0.56, kRope2Down = 1.71;
// The rest places are shared by the last keyframes of the moves and by DrawScene. The keyframes in
// between are plain numbers in the moves and have to be adapted by hand when a rest place changes.
constexpr engine::Point kStoneOnPlatform2{48, 44}, kStoneThrown{-161, 54};
constexpr engine::Point kGolemOnPlatform1{-22, -47}, kGolemOnPlatform2{49, 15};
// Reset puts the pieces back here, and Skip starts its moves from here when there is no drop
// point.
constexpr engine::Point kStone3Home{205, 65}, kLogHome{204, 24}, kStone2Home{158, 59};
constexpr engine::Point kStage4Anim{207, -28};
constexpr double kThrown = 3.14;

// The stage comes first because Hit and the miss handler read it from the name's first character;
// that works while stage numbers have one digit.
std::string Piece(int stage, const std::string& name) { return std::to_string(stage) + "_" + name; }

engine::Point Minus(engine::Point a, engine::Point b) { return {a.x - b.x, a.y - b.y}; }
}  // namespace

// The length of the flag list for a stage: one flag per move in stages 1 to 3, one per stone in
// stage 4. A stage out of range has 0.
int GolemGame::Flags(int stage) {
  static constexpr std::array<int, kStages> kFlags = {1, 2, 3, kStones};
  return stage >= 1 && stage <= kStages ? kFlags[stage - 1] : 0;
}

engine::Point GolemGame::Start(int stage) {
  static constexpr std::array<engine::Point, kStages> kStart = {{{-179, 25}, {-193, -16}, {-200, 29}, {-182, 25}}};
  return stage >= 1 && stage <= kStages ? kStart[stage - 1] : kStart[0];
}

engine::Point GolemGame::StoneHome(int n) {
  static constexpr std::array<engine::Point, kStones> kHomes = {{{-98, 13}, {165, 63}, {120, -64}, {17, 58}, {65, 73}}};
  return n >= 1 && n <= kStones ? kHomes[n - 1] : kHomes[0];
}

// Accepts only a pair of stage and flag list whose length fits the stage: [3, [1, 0, 0]] passes,
// [3, [1, 0]] does not. The size and type tests come before the reads that depend on them. The
// exact length matters because other methods index the flags without a check.
bool GolemGame::Usable(const engine::Json& state) {
  if (!state.is_array() || state.size() != 2 || !state[0].is_number_integer()) return false;
  const int stage = state[0].get<int>();
  if (stage < 1 || stage > kStages) return false;
  const engine::Json& flags = state[1];
  if (!flags.is_array() || static_cast<int>(flags.size()) != Flags(stage)) return false;
  return std::all_of(flags.begin(), flags.end(), [](const engine::Json& f) { return f == 0 || f == 1; });
}

engine::Json GolemGame::State(int stage, std::vector<int> flags) { return engine::Json::array({stage, flags}); }

GolemGame::GolemGame(RoomModule& inventory)
    : CloseupPuzzle(inventory, {.game = kFrame,
                                .table = kTable,
                                .place = kCloseup,
                                .hint = {.room = "int_complex_inv", .zz = kCloseup, .zz_gate = kIcon},
                                .progress = kProgress,
                                .start = StartState,
                                .valid = Usable}),
      inventory_(inventory) {
  // The place given here is the one the kit knows for a piece; the second place of stage 3's stone
  // is added in the test below. The holder is the parent the piece is attached to again after a
  // drag.
  std::vector<DragPiece> pieces = {
      {.name = Piece(1, "saw"), .object = kSaw, .place = kSawPlace, .holder = kSawHolder},
      {.name = Piece(2, "stone"), .object = kStone2, .place = kStone2Place, .holder = Screen(2)},
      {.name = Piece(3, "stone"), .object = kStone3, .place = kStone3Place1, .holder = Screen(3)},
      {.name = Piece(3, "log"), .object = kLog, .place = kLogPlace, .holder = Screen(3)}};
  for (int n = 1; n <= kStones; ++n)
    pieces.push_back({.name = Piece(4, "item_" + std::to_string(n)), .object = Stone4(n), .place = kStonesPlace,
                      .holder = Screen(4)});
  drag_.emplace(runtime(), PieceDragDesc{.pieces = std::move(pieces),
                                         .fly = kFly,
                                         .take_sound = level4::kSounds.Sfx("aud_mmg_golem_take"),
                                         .miss_text_only = true,
                                         .back_to_rest = true,
                                         // The seesaw's stone has a second place.
                                         .test =
                                             [this](const DragPiece& p) {
                                               // Accepts either place whatever the seesaw's state;
                                               // Hit then decides which of the two counts now.
                                               return Overlaps(p.object, p.place) ||
                                                      (p.object == kStone3 && Overlaps(p.object, kStone3Place2));
                                             },
                                         .hit = [this](const DragPiece& p, engine::Point at) { Hit(p, at); },
                                         .missed =
                                             [this](const DragPiece& p) {
                                               // A stone missing the golem gets the text alone.
                                               if (p.name.front() != '4') Sound(kDropSound);
                                             }});
  Publish(inventory);
}

void GolemGame::Publish(RoomModule& inventory) {
  auto call = [&](const char* op, auto fn, engine::ArgSignature sig = {}) {
    PublishCall(inventory, eng(), this, std::string(kTable) + "_" + op, fn, std::move(sig));
  };
  // StartDrag takes the bare name, such as "stone", without the stage prefix. The use_ calls take
  // no argument, since each stands for one fixed piece.
  call("StartDrag", &GolemGame::StartDrag, {.names = {"the piece's name"}, .required = 1});
  call("use_saw", &GolemGame::use_saw);
  call("use_stone", &GolemGame::use_stone);
  call("clk_bigstone", &GolemGame::clk_bigstone);
  call("use_st3stone", &GolemGame::use_st3stone);
  call("use_log", &GolemGame::use_log);
  call("FindStone", &GolemGame::FindStone,
       {.names = {"the stone's number"}, .required = 1, .ranges = {{{1, kStones}}}});
}

// --- set-up, saved record and drawing ------------------------------------------------------------

void GolemGame::Init() {
  CloseupPuzzle::Init();
  drag_->Reset();
}

// Without a record the game is at stage 1, and Actions answers with a single 0, which is the flag
// list of that stage.
int GolemGame::Stage() {
  const std::optional<engine::Json> s = state().Get();
  return s ? (*s)[0].get<int>() : 1;
}

std::vector<int> GolemGame::Actions() {
  const std::optional<engine::Json> s = state().Get();
  if (!s) return {0};
  return (*s)[1].get<std::vector<int>>();
}

void GolemGame::Store(int stage, std::vector<int> flags) { state().Set(State(stage, std::move(flags))); }

// Flags are counted from 1, so flag 2 turns [1, 0, 0] into [1, 1, 0]. A number outside the current
// stage's list is ignored. The list is read, changed and stored whole, with the stage kept as it
// is.
void GolemGame::SetAction(int flag) {
  std::vector<int> flags = Actions();
  if (flag < 1 || flag > static_cast<int>(flags.size())) return;
  flags[flag - 1] = 1;
  Store(Stage(), flags);
}

void GolemGame::Sound(const std::string& name) { cmn().PlayAudio("snd", level4::kSounds.Sfx(name)); }

void GolemGame::Walk(bool on) {
  if (!Exists(kGolemAnim)) return;
  if (on) eng().anim().play_frames(kGolemAnim, "", true);
  else eng().anim().set_frame(kGolemAnim, 0);
}

// One golem object serves all stages, so it has to be attached to the stage's screen; its start
// position is in that screen's coordinates.
void GolemGame::PlaceGolem(int stage) {
  const engine::Point at = Start(stage);
  if (Exists(kGolem) && Exists(Screen(stage))) Attach(kGolem, Screen(stage));
  Set(kGolem, {{"x", at.x}, {"y", at.y}, {"angle", 0}});
}

void GolemGame::ShowScreen(int stage) {
  for (int s = 1; s <= kStages; ++s) Show(Screen(s), s == stage ? 1 : 0, s == stage);
}

// Rebuilds the look from the record alone, without playing a move. It starts from the untouched
// stage and lays the result of each set flag over it.
void GolemGame::DrawScene() {
  const int stage = Stage();
  const std::vector<int> flags = Actions();
  ShowScreen(stage);
  PlaceGolem(stage);
  // PlaceGolem has attached the golem to the current screen by now, so it does not go with the
  // first one.
  if (stage > 1) Delete(Screen(1));
  // Takes the flag's number counted from 1; ask only for flags that the current stage has.
  auto on = [&flags](int f) { return flags[static_cast<std::size_t>(f - 1)] == 1; };
  if (stage == 2 && on(1)) {
    SetFrame(kBird, kLast);
    SetInput(kBigStone, true);
    Show(kStone2, 0, false);
    SetInput(kStone2Place, false);
  }
  // The state after SeesawMove1: the stone weighs platform 2 down, the golem stands high on
  // platform 1, and only the second place takes the stone.
  if (stage == 3 && on(1)) {
    SetInput(kStone3Place2, true);
    SetInput(kStone3Place1, false);
    Set(kStone3, {{"x", kStoneOnPlatform2.x}, {"y", kStoneOnPlatform2.y}, {"angle", 0}});
    Set(kRope1, {{"scale_y", kRope1Up}});
    Set(kRope2, {{"scale_y", kRope2Down}});
    Set(kPlatform1, {{"y", kHigh1}});
    Set(kPlatform2, {{"y", kLow2}});
    Set(kGolem, {{"x", kGolemOnPlatform1.x}, {"y", kGolemOnPlatform1.y}});
  }
  // This builds on the block above. SeesawMove2 ends with the platforms and ropes where
  // SeesawMove1 left them, so only the stone, the golem, the log and the places differ. With [1,
  // 1, 0] both blocks run, and this one has to come second to overwrite the stone's and golem's
  // positions.
  if (stage == 3 && on(2)) {
    SetInput(kLogPlace, true);
    SetInput(kStone3Place2, false);
    Set(kStone3, {{"x", kStoneThrown.x}, {"y", kStoneThrown.y}, {"angle", kThrown}, {"input", false}});
    SetInput(kLog, true);
    Set(kGolem, {{"x", kGolemOnPlatform2.x}, {"y", kGolemOnPlatform2.y}});
  }
  if (stage == 4) {
    for (int n = 1; n <= kStones; ++n) {
      if (!on(n)) continue;
      Show(Stone4(n), 0, false);
      SetAlpha(GolemStone(n), 1);
    }
    // Stage 4 uses another function of the golem's animation with its own offset; SwitchStage sets
    // the same two when the stage is reached by play.
    SetFrame(kGolemAnim, 0, kStage4Func);
    Set(kGolemAnim, {{"x", kStage4Anim.x}, {"y", kStage4Anim.y}});
  }
}

// Gives the end look of the win at once: 1.02 is the scale at which WinSequence's last animation
// stops. The control area's input lets the golem control be taken.
void GolemGame::WonLook() {
  Delete(kGame);
  Set(kWinScreen, {{"scale_y", 1.02}});
  Set(kControlSparkle, {{"active", true}, {"visible", true}});
  SetInput(kControlArea, true);
}

// --- the pieces ----------------------------------------------------------------------------------

bool GolemGame::Overlaps(const std::string& object, const std::string& place) {
  // A missing object or place counts as no overlap.
  return Exists(object) && Exists(place) && cmn().flags().ObjIntersectCheck(object, place, kCloseup);
}

void GolemGame::StartDrag(const std::string& item_name) {
  if (Won()) return eng().log().debug("golem game: won; nothing to drag");
  // The current stage completes the name: "stone" becomes "2_stone" in stage 2 and "3_stone" in
  // stage 3.
  drag_->Take(Piece(Stage(), item_name), true);
}

void GolemGame::Drop(const std::string& piece) {
  if (Won()) return eng().log().debug("golem game: won; the drop of " + piece + " is ignored");
  drag_->Drop(piece);
}

void GolemGame::use_saw() { Drop(Piece(1, "saw")); }
void GolemGame::use_stone() { Drop(Piece(2, "stone")); }
void GolemGame::use_log() { Drop(Piece(3, "log")); }
void GolemGame::use_st3stone() { Drop(Piece(3, "stone")); }

void GolemGame::FindStone(int num) {
  if (num < 1 || num > kStones) return eng().log().debug("golem game: there is no stone " + std::to_string(num));
  Drop(Piece(4, "item_" + std::to_string(num)));
}

// Called by the kit after a drop that passed the test. Each branch has to leave the piece attached
// to its holder, at once or at the end of its move, and each lock taken here is released by the
// continuation: unlock, SwitchStage or CheckWin.
void GolemGame::Hit(const DragPiece& piece, engine::Point cursor) {
  const int stage = Stage();
  const std::vector<int> flags = Actions();
  auto back = [this, &piece] { Attach(piece.object, piece.holder); };
  auto unlock = [this] { cmn().Lock(0); };
  // The piece's own stage's rules decide; the kit tested only the overlap with its first place.
  if (piece.name.front() - '0' != stage) {
    back();
    return eng().log().debug("golem game: " + piece.name + " is not a piece of stage " + std::to_string(stage));
  }
  // The saw goes back to its holder first, because the sawing is shown by a separate animation.
  if (piece.object == kSaw) {
    back();
    cmn().Lock(1);
    return SawMove([this] { SwitchStage(1, false); });
  }
  if (piece.object == kStone2) {
    cmn().Lock(1);
    // The move starts where the stone was let go: a cursor at (693, 359) less the offset (535,
    // 300) gives (158, 59), which is the stone's home.
    return BirdMove(Minus(cursor, kStone2Offset), unlock);
  }
  if (piece.object == kStone3) {
    // Only the first place counts before the first move, and only the second after it.
    if (flags[0] == 0 && Overlaps(piece.object, kStone3Place1)) {
      cmn().Lock(1);
      return SeesawMove1(Minus(cursor, kStone3Offset1), unlock);
    }
    if (flags[1] == 0 && Overlaps(piece.object, kStone3Place2)) {
      cmn().Lock(1);
      return SeesawMove2(Minus(cursor, kStone3Offset2), unlock);
    }
    // The stone touched the place that does not count in this state. For the kit that was a hit,
    // so its miss handler does not run, and the text, the sound and the return are done here.
    cmn().texts().WrongApply(true);
    Sound(kDropSound);
    return drag_->Return(piece);
  }
  if (piece.object == kLog) {
    cmn().Lock(1);
    return LogMove(Minus(cursor, kLogOffset), [this] { SwitchStage(3, false); });
  }
  // A stage-4 stone onto the golem.
  back();
  // The stone's number is what follows the last underscore: "4_item_3" gives 3.
  const int n = std::stoi(piece.name.substr(piece.name.rfind('_') + 1));
  if (flags[static_cast<std::size_t>(n - 1)] == 1) return;
  cmn().Lock(1);
  // The flag is stored before the fade, so CheckWin, which runs when the fade ends, already counts
  // this stone.
  SetAction(n);
  Show(piece.object, 0, false);
  Sound("aud_mmg_golem_7");
  FadeAlpha(GolemStone(n), 0, 1, kFade, engine::kEaseLinear, [this] { CheckWin(); });
}

// --- the moves ------------------------------------------------------------------------------------

void GolemGame::SawMove(std::function<void()> then) {
  Seq()
      .Sound(level4::kSounds.Sfx("aud_mmg_golem_1"))
      .Frames(kSawAnim)
      .Then([this] {
        // In a skip the record is already at stage 4 with all flags 1, so this write leaves it as
        // it was.
        SetAction(1);
        Walk(true);
      })
      .Animate(kGolem, engine::Prop::X, {{0, Start(1).x}, {0.6, -2}})
      .Then(std::move(then))
      .Run();
}

void GolemGame::BirdMove(engine::Point at, std::function<void()> then) {
  Seq()
      .Then([this, at] {
        // The stone stays at the drop point and fades while the bird's frames begin. It is
        // attached to its screen again only after the animation, already invisible.
        Set(kStone2, {{"x", at.x}, {"y", at.y}});
        FadeAlpha(kStone2, 1, 0, 0.15);
      })
      .Sound(level4::kSounds.Sfx("aud_mmg_golem_2"))
      .Frames(kBird)
      .Then([this] {
        Attach(kStone2, Screen(2));
        Show(kStone2, 0, false);
        SetInput(kStone2Place, false);
        SetInput(kBigStone, true);
        SetAction(1);
      })
      .Then(std::move(then))
      .Run();
}

// The big stone belongs to stage 2 alone and needs flag 1, which BirdMove sets. The lock taken
// here is released at the end of SwitchStage.
void GolemGame::clk_bigstone() {
  if (Won() || Stage() != 2 || Actions()[0] == 0)
    return eng().log().debug("golem game: the big stone takes no click before the bird is hit");
  cmn().Lock(1);
  BigStoneMove([this] { SwitchStage(2, false); });
}

void GolemGame::BigStoneMove(std::function<void()> then) {
  // The input goes off before the animation, so a further click cannot start the move twice.
  SetInput(kBigStone, false);
  Seq()
      .Sound(level4::kSounds.Sfx("aud_mmg_golem_3"))
      .Frames(kBigStoneAnim)
      .Then([this] {
        // A skip plays this move with the record at stage 4, where flag 2 would mean a stone and
        // not this move.
        if (Stage() == 2) SetAction(2);
        Walk(true);
        // The height and the angle run beside the chained X animation below. All three share the
        // times up to 1.0, so the walk, the tilt and the drop stay together; change them as one.
        Animate(kGolem, engine::Prop::Y, {{0, -16}, {0.6, -19}, {0.7, 12}, {0.8, 29}, {1.0, 29}});
        Animate(kGolem, engine::Prop::Angle, {{0, 0}, {0.6, 0}, {0.7, -0.38}, {0.8, -0.38}, {1.0, 0}});
      })
      .Animate(kGolem, engine::Prop::X, {{0, -193}, {0.6, -20}, {0.7, 38}, {0.8, 59}, {1.0, 113}})
      .Then(std::move(then))
      .Run();
}

// The golem walks onto platform 1 until 0.3, the stone lands on platform 2 at 0.45, and the seesaw
// tips until 0.75. The starting values are the untouched seesaw's, so the move fits only while
// flag 1 is not set.
void GolemGame::SeesawMove1(engine::Point at, std::function<void()> then) {
  SetInput(kStone3, false);
  Seq()
      .Sound(level4::kSounds.Sfx("aud_mmg_golem_4"))
      .Then([this, at] {
        Walk(true);
        After(kTimer, 0.3, [this] { Walk(false); });
        Animate(kGolem, engine::Prop::X, {{0, -200}, {0.3, -94}});
        Animate(kGolem, engine::Prop::Y, {{0, 29}, {0.3, 19}, {0.45, 19}, {0.75, kGolemOnPlatform1.y}});
        Animate(kStone3, engine::Prop::X, {{0, at.x}, {0.3, at.x}, {0.45, 48}, {0.75, kStoneOnPlatform2.x}});
        // The stone sinks with its platform: at 0.45 it is at -26 over -5, at 0.75 at 44 over 65,
        // both times 21 above it.
        Animate(kStone3, engine::Prop::Y, {{0, at.y}, {0.3, at.y}, {0.45, -26}, {0.75, kStoneOnPlatform2.y}});
        Animate(kPlatform1, engine::Prop::Y, {{0, kLow1}, {0.45, kLow1}, {0.75, kHigh1}});
        Animate(kRope1, engine::Prop::ScaleY, {{0, 1}, {0.45, 1}, {0.75, kRope1Up}});
        Animate(kRope2, engine::Prop::ScaleY, {{0, 1}, {0.45, 1}, {0.75, kRope2Down}});
      })
      .Animate(kPlatform2, engine::Prop::Y, {{0, kHigh2}, {0.45, kHigh2}, {0.75, kLow2}})
      .Then([this] { Walk(true); })
      .Animate(kGolem, engine::Prop::X, {{0, -94}, {0.3, kGolemOnPlatform1.x}})
      .Then([this] {
        Walk(false);
        // The stone is needed once more, so it returns to the screen with its input on, and the
        // two places change roles.
        Attach(kStone3, Screen(3));
        Show(kStone3, 1, true);
        SetInput(kStone3Place2, true);
        SetInput(kStone3Place1, false);
        if (Stage() == 3) SetAction(1);
      })
      .Then(std::move(then))
      .Run();
}

// Tips the seesaw twice. First the stone lands on platform 1 and brings it down with the golem's
// platform 2 side going up; then the golem crosses to platform 2, sinks with it, and the stone is
// thrown off. The platforms end where they began.
void GolemGame::SeesawMove2(engine::Point at, std::function<void()> then) {
  SetInput(kStone3, false);
  Seq()
      .Sound(level4::kSounds.Sfx("aud_mmg_golem_5"))
      .Then([this, at] {
        Animate(kStone3, engine::Prop::X, {{0, at.x}, {0.15, -91}});
        Animate(kStone3, engine::Prop::Y, {{0, at.y}, {0.15, -25}, {0.45, 45}});
        Animate(kPlatform1, engine::Prop::Y, {{0, kHigh1}, {0.15, kHigh1}, {0.45, kLow1}});
        Animate(kRope1, engine::Prop::ScaleY, {{0, kRope1Up}, {0.15, kRope1Up}, {0.45, 1}});
        Animate(kRope2, engine::Prop::ScaleY, {{0, kRope2Down}, {0.15, kRope2Down}, {0.45, 1}});
      })
      .Animate(kPlatform2, engine::Prop::Y, {{0, kLow2}, {0.15, kLow2}, {0.45, kHigh2}})
      .Then([this] {
        Walk(true);
        After(kTimer, 0.3, [this] { Walk(false); });
        Animate(kGolem, engine::Prop::X, {{0, kGolemOnPlatform1.x}, {0.3, 54}, {0.6, kGolemOnPlatform2.x}});
        Animate(kGolem, engine::Prop::Y, {{0, kGolemOnPlatform1.y}, {0.3, -52}, {0.6, kGolemOnPlatform2.y}});
        Animate(kStone3, engine::Prop::X, {{0, -91}, {0.3, -91}, {0.6, kStoneThrown.x}});
        Animate(kStone3, engine::Prop::Y, {{0, 45}, {0.3, 45}, {0.6, kStoneThrown.y}});
        Animate(kStone3, engine::Prop::Angle, {{0, 0}, {0.3, 0}, {0.45, 1.57}, {0.6, kThrown}});
        Animate(kPlatform1, engine::Prop::Y, {{0, kLow1}, {0.3, kLow1}, {0.6, kHigh1}});
        Animate(kRope1, engine::Prop::ScaleY, {{0, 1}, {0.3, 1}, {0.6, kRope1Up}});
        Animate(kRope2, engine::Prop::ScaleY, {{0, 1}, {0.3, 1}, {0.6, kRope2Down}});
      })
      .Animate(kPlatform2, engine::Prop::Y, {{0, kHigh2}, {0.3, kHigh2}, {0.6, kLow2}})
      .Then([this] {
        Attach(kStone3, Screen(3));
        Show(kStone3, 1, false);
        // The log can be dragged only from here on, after both seesaw moves; the thrown stone
        // stays visible without input.
        Show(kLog, 1, true);
        SetInput(kLogPlace, true);
        SetInput(kStone3Place2, false);
        if (Stage() == 3) SetAction(2);
      })
      .Then(std::move(then))
      .Run();
}

// The log drops into place until 0.3 while the golem waits; only then does the golem walk across.
// Both of its tracks hold their first value up to 0.3 for that reason.
void GolemGame::LogMove(engine::Point at, std::function<void()> then) {
  SetInput(kLog, false);
  Seq()
      .Then([this, at] {
        Walk(true);
        Animate(kLog, engine::Prop::X, {{0, at.x}, {0.3, 119}});
        Animate(kLog, engine::Prop::Y, {{0, at.y}, {0.3, 68}});
        Animate(kLog, engine::Prop::Angle, {{0, 0}, {0.3, 1.46}});
        Animate(kGolem, engine::Prop::Y, {{0, kGolemOnPlatform2.y}, {0.3, kGolemOnPlatform2.y}, {1.0, 25}});
      })
      .Sound(level4::kSounds.Sfx("aud_mmg_golem_6"))
      .Animate(kGolem, engine::Prop::X, {{0, kGolemOnPlatform2.x}, {0.3, kGolemOnPlatform2.x}, {1.0, 183}})
      .Then([this] {
        if (Stage() == 3) SetAction(3);
        Walk(false);
        Attach(kLog, Screen(3));
      })
      .Then(std::move(then))
      .Run();
}

// Moves the golem to the next screen and hides the old one when it has arrived. The new stage is
// stored before the animation, so the record does not depend on its end. From 2, for example, the
// record becomes [3, [0, 0, 0]], and the golem enters from x -300 to its start at -200.
void GolemGame::SwitchStage(int from, bool is_skip, std::function<void()> then) {
  const int to = from + 1;
  cmn().Lock(1);
  // The skip has stored the finished state already.
  if (!is_skip) Store(to, std::vector<int>(static_cast<std::size_t>(Flags(to)), 0));
  const engine::Point at = Start(to);
  Seq()
      .Then([this, to, at] {
        FadeAlpha(Screen(to), 0, 1, kFade);
        if (Exists(kGolem) && Exists(Screen(to))) Attach(kGolem, Screen(to));
        Set(kGolem, {{"y", at.y}, {"angle", 0}});
        Walk(true);
      })
      .Animate(kGolem, engine::Prop::X, {{0, at.x - 100}, {0.6, at.x}})
      .Then([this, from, to, is_skip, then = std::move(then)] {
        Show(Screen(from), 0, false);
        Show(Screen(to), 1, true);
        Walk(false);
        if (to == kStages) {
          SetFrame(kGolemAnim, 0, kStage4Func);
          Set(kGolemAnim, {{"x", kStage4Anim.x}, {"y", kStage4Anim.y}});
        }
        // In a skip the lock stays on, because the continuation plays the next stage at once.
        if (!is_skip) cmn().Lock(0);
        if (then) then();
      })
      .Run();
}

// --- the win ------------------------------------------------------------------------------------

void GolemGame::CheckWin() {
  cmn().Lock(1);
  const std::vector<int> flags = Actions();
  if (Stage() < kStages || std::any_of(flags.begin(), flags.end(), [](int f) { return f == 0; })) {
    cmn().Lock(0);
    return;
  }
  WinSequence();
}

void GolemGame::WinSequence() {
  WinStart();
  Seq()
      .Sound(level4::kSounds.Sfx("aud_mmg_golem_win"))
      .Then([this] {
        if (Exists(kGolemAnim)) eng().anim().play_frames(kGolemAnim, "", true);
        // The golem walks off until 1 while the game keeps its size; the game then closes by 1.15
        // and stays closed until 1.45 before the win screen opens. ScaleX here and ScaleY below
        // need the same times.
        Animate(kGolem, engine::Prop::X, {{0, Start(kStages).x}, {1, 250}});
        Animate(kGame, engine::Prop::ScaleX, {{0, 1.2}, {1, 1.2}, {1.15, 0}, {1.45, 0}});
      })
      .Animate(kGame, engine::Prop::ScaleY, {{0, 1.2}, {1, 1.2}, {1.15, 0}, {1.45, 0}})
      .Animate(kWinScreen, engine::Prop::ScaleY, {{0, 0}, {0.15, 1.02}})
      .Then([this] { WinEnd(); })
      .Run();
}

// --- reset and skip ------------------------------------------------------------------------------

void GolemGame::Reset() {
  if (Won()) return;
  const int stage = Stage();
  const std::vector<int> flags = Actions();
  const bool any = std::any_of(flags.begin(), flags.end(), [](int f) { return f == 1; });
  if (stage == 1 || !any || (stage == 3 && flags[0] == 0)) {
    eng().log().debug("golem game: nothing to reset in stage " + std::to_string(stage));
    return;
  }
  cmn().Lock(1);
  const std::vector<int> fresh(flags.size(), 0);
  auto unlock = [this] { cmn().Lock(0); };
  if (stage == 2) {
    Store(2, fresh);
    SetFrame(kBird, 0);
    SetAlpha(kBird, 0);
    Set(kStone2, {{"x", kStone2Home.x}, {"y", kStone2Home.y}, {"input", true}});
    SetInput(kBigStone, false);
    SetInput(kStone2Place, true);
    FadeAlpha(kBird, 0, 1, kFade);
    FadeAlpha(kStone2, 0, 1, kFade, engine::kEaseLinear, unlock);
    return;
  }
  if (stage == 3) {
    Seq()
        .Then([this] { FadeAlpha(kGolem, 1, 0, kFade); })
        .Animate(kStone3, engine::Prop::Alpha, {{0, 1}, {kFade, 0}})
        .Then([this, fresh] {
          // Golem and stone are moved while they are faded out, so the jump to their start places
          // is not seen.
          const engine::Point g = Start(3);
          Set(kGolem, {{"x", g.x}, {"y", g.y}, {"angle", 0}});
          Set(kStone3, {{"x", kStone3Home.x}, {"y", kStone3Home.y}, {"angle", 0}, {"input", true}});
          Set(kLog, {{"x", kLogHome.x}, {"y", kLogHome.y}, {"angle", 0}, {"input", false}});
          SetInput(kStone3Place1, true);
          SetInput(kStone3Place2, false);
          SetInput(kLogPlace, false);
          Store(3, fresh);
          FadeAlpha(kGolem, 0, 1, kFade);
          FadeAlpha(kStone3, 0, 1, kFade);
          // The ropes and platform 1 go back from their present values. Platform 2 starts from its
          // low place, where both seesaw moves leave it.
          Animate(kRope1, engine::Prop::ScaleY, Number(kRope1, "scale_y"), 1, kFade);
          Animate(kRope2, engine::Prop::ScaleY, Number(kRope2, "scale_y"), 1, kFade);
          Animate(kPlatform1, engine::Prop::Y, Number(kPlatform1, "y"), kLow1, kFade);
        })
        .Animate(kPlatform2, engine::Prop::Y, {{0, kLow2}, {kFade, kHigh2}})
        .Unlock()
        .Run();
    return;
  }
  for (int n = 1; n <= kStones; ++n) {
    if (flags[static_cast<std::size_t>(n - 1)] == 0) continue;
    SetInput(Stone4(n), true);
    FadeAlpha(Stone4(n), 0, 1, kFade);
    FadeAlpha(GolemStone(n), 1, 0, kFade);
  }
  Store(4, fresh);
  // One timer as long as the fades releases the lock for all stones together.
  After(kTimer, kFade, unlock);
}

void GolemGame::Skip() {
  if (Won()) return;
  // The stage and flags are read before the finished record overwrites them; the choice of the
  // moves still to play depends on these old values.
  const int from = Stage();
  const std::vector<int> flags = Actions();
  MarkSkipped();
  Store(kStages, std::vector<int>(kStones, 1));
  if (from == 2 && flags[0] == 1) return BigStoneMove([this] { SwitchStage(2, true, [this] { SkipFrom(3); }); });
  if (from == 3) {
    // The moves not made yet, each from where its piece lies.
    auto log = [this] { LogMove(kLogHome, [this] { SwitchStage(3, true, [this] { SkipFrom(4); }); }); };
    // With [1, 0, 0] the chain starts at the second move, with [1, 1, 0] at the log, and with no
    // flag set it runs through all three.
    auto second = [this, log] { SeesawMove2(kStoneOnPlatform2, log); };
    if (flags[1] == 1) return log();
    if (flags[0] == 1) return second();
    return SeesawMove1(kStone3Home, second);
  }
  SkipFrom(from);
}

// Plays a stage from its untouched state and calls itself for the next one after SwitchStage, down
// to stage 4.
void GolemGame::SkipFrom(int stage) {
  cmn().Lock(1);
  switch (stage) {
    case 1:
      return SawMove([this] { SwitchStage(1, true, [this] { SkipFrom(2); }); });
    case 2:
      return BirdMove(kStone2Home, [this] { BigStoneMove([this] { SwitchStage(2, true, [this] { SkipFrom(3); }); }); });
    case 3:
      return SeesawMove1(kStone3Home, [this] {
        SeesawMove2(kStoneOnPlatform2, [this] {
          LogMove(kLogHome, [this] { SwitchStage(3, true, [this] { SkipFrom(4); }); });
        });
      });
    default:
      break;
  }
  // Stage 4: every stone still lying flies onto the golem.
  Sound("aud_mmg_golem_7");
  std::vector<int> lying;
  for (int n = 1; n <= kStones; ++n) {
    // The record already has every stone at 1, so the alpha on the golem tells which ones are
    // really there.
    if (Alpha(GolemStone(n)) >= 1) continue;
    lying.push_back(n);
    const engine::Point home = StoneHome(n);
    Fly(Stone4(n), home, Start(kStages), kFade, {});
  }
  // The wait equals the flight time. With no stone lying it still runs, and CheckWin finds the
  // finished record and starts the win.
  After(kTimer, kFade, [this, lying] {
    for (int n : lying) {
      Show(Stone4(n), 0, false);
      SetAlpha(GolemStone(n), 1);
    }
    CheckWin();
  });
}

}  // namespace game
