/*
 * Runs a two-stage minigame: six parts are opened in each stage, and the fire under each part is
 * then taken. The stored board, a stage number with a row of opened and a row of found flags,
 * decides what can be clicked, what is drawn and when a stage ends; firecounter_ is a count that
 * DrawScene takes again from it. An accepted click or drag takes the lock, plays its animations,
 * stores its flag and ends in Release or CheckWin. CheckWin ends a complete stage, and a click on
 * the waiting area then leads to stage 2 or to the next room.
 */
#include "game/content/chapter3/mg_inthepast/mg_inthepast.hpp"

#include <algorithm>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"

namespace game {

namespace {
// All in seconds. Reset, SkipStage and FindFire also wait kMove for slides and fades that last
// kMove, so waits and movements must keep the same length.
constexpr double kMove = 0.3, kFollow = 0.05, kBack = 0.15, kFigureFade = 0.2, kTiltTime = 0.2;
constexpr double kFiguresDown = 200;
constexpr double kChainReleased = 183;  // where the chain's slide starts after a full pull
constexpr int kFlags = 1, kFound = 2;   // the board's rows

using K = MgInthepast::Kind;
// Indexed [stage - 1][part - 1]. The kind selects the closed look, the open look and the animation
// between them; Anim parts that also stand in kSliderParts open by their slider and not by a
// click.
constexpr K kKinds[2][MgInthepast::kCount] = {{K::Shift, K::Shift, K::Anim, K::Anim, K::Anim, K::Fade},
                                              {K::Anim, K::Anim, K::Anim, K::Hand, K::Turn, K::Fade}};
// Indexed [stage - 1][slider - 1], giving a part number: slider 1 of stage 1 opens part 5 and
// slider 2 opens part 4.
constexpr int kSliderParts[2][2] = {{5, 4}, {3, 2}};
constexpr engine::Point kFires[2][MgInthepast::kCount] = {
    {{637, 67}, {320, 120}, {963, 132}, {886, 357}, {146, 269}, {418, 275}},
    {{455, 131}, {540, 167}, {604, 571}, {802, 88}, {211, 254}, {107, 365}}};
// Where the flame of each stage flies to. Fire 1 of stage 1 starts at (637, 67) and ends at (474,
// 348).
constexpr engine::Point kTargets[2] = {{474, 348}, {523, 360}};
constexpr engine::Point kSliderStarts[2][2] = {{{147, 409}, {800, 440}}, {{809, 382}, {541, 113}}};
// A final place differs from its start in x as well as y: slider 1 of stage 1 goes from (147, 409)
// to (141, 478). The drag moves y alone, and the slide after it makes up the rest.
constexpr engine::Point kSliderFinals[2][2] = {{{141, 478}, {797, 408}}, {{801, 466}, {565, 36}}};
constexpr engine::Point kShiftClosed[2] = {{648, 87}, {330, 105}};
constexpr engine::Point kShiftOpen[2] = {{654, -31}, {330, -2}};

bool IsPastStage(int s) { return s == 1 || s == 2; }
bool IsPart(int n) { return n >= 1 && n <= MgInthepast::kCount; }
// The six entries are written out and must agree with kCount, since ValidBoard refuses a row of
// another length.
engine::Json Flags(int v) { return engine::Json::array({v, v, v, v, v, v}); }
// Slider 1 is pulled down, slider 2 up.
double Offset(int k) { return k == 1 ? MgInthepast::kSliderPull : -MgInthepast::kSliderPull; }
}  // namespace

// --- tables ---------------------------------------------------------------------------------------------

MgInthepast::Kind MgInthepast::PartKind(int s, int n) {
  // Numbers out of range give Shift, so the result alone does not show that such a part exists.
  return IsPastStage(s) && IsPart(n) ? kKinds[s - 1][n - 1] : Kind::Shift;
}
int MgInthepast::SliderPart(int s, int k) { return IsPastStage(s) && (k == 1 || k == 2) ? kSliderParts[s - 1][k - 1] : 0; }
// Looks the slider table up backwards, 0 meaning that no slider opens the part. For part 4 of
// stage 1, slider 1 holds 5 and slider 2 holds 4, so the result is 2.
int MgInthepast::SliderOf(int s, int part) {
  for (int k = 1; k <= 2; ++k)
    if (SliderPart(s, k) == part) return k;
  return 0;
}
engine::Point MgInthepast::FirePos(int s, int n) { return IsPastStage(s) && IsPart(n) ? kFires[s - 1][n - 1] : engine::Point{}; }
engine::Point MgInthepast::FlameTarget(int s) { return IsPastStage(s) ? kTargets[s - 1] : engine::Point{}; }
engine::Point MgInthepast::SliderStart(int s, int k) {
  return IsPastStage(s) && (k == 1 || k == 2) ? kSliderStarts[s - 1][k - 1] : engine::Point{};
}
engine::Point MgInthepast::SliderFinal(int s, int k) {
  return IsPastStage(s) && (k == 1 || k == 2) ? kSliderFinals[s - 1][k - 1] : engine::Point{};
}
// These two tables have no stage index because Shift parts occur in stage 1 alone, as parts 1 and
// 2.
engine::Point MgInthepast::ShiftClosed(int part) { return part == 1 || part == 2 ? kShiftClosed[part - 1] : engine::Point{}; }
engine::Point MgInthepast::ShiftOpen(int part) { return part == 1 || part == 2 ? kShiftOpen[part - 1] : engine::Point{}; }
// The alpha of the night layers after k fires: 3 fires give 0.51, and 6 give 1.02, which is cut to
// 1.
double MgInthepast::NightLevel(int k) { return std::clamp(k * 0.17, 0.0, 1.0); }

// These layers are set and faded together, so the alpha of the first stands for all four. The last
// one is also an animation, whose frame has to follow part 1 of stage 2.
const std::array<const char*, 4>& MgInthepast::NightLayers() {
  static const std::array<const char*, 4> layers{"spr_inthepast_stage_2_back_night", "anm_inthepast_stage_2_bridge_night",
                                                 "spr_inthepast_stage_2_sticker_1_overlay_night", kNightTwin};
  return layers;
}

// Stage 1 with each part closed and no fire found.
engine::Json MgInthepast::StartBoard() { return engine::Json::array({1, Flags(0), Flags(0)}); }

// With back_to_host off, the way out after a win is the GotoRoom call in ClickAfterStage.
MgInthepast::MgInthepast(Runtime& rt)
    : MiniGameRoom(kName, rt,
                   {.game = "inthepast",
                    .host_room = kHostRoom,
                    .host_gate = kHostGate,
                    .exit_gate = kExitGate,
                    .exit_sender = "inthepast_lvl3bridge",
                    .ambience = level3::kSounds.Env("aud_mg_inthepast_env"),
                    .music = "assets/levels/common/audio/aud_ho_mg_scare_mus",
                    .back_to_host = false}) {
  // Parts and fires share one range because fire n lies under part n.
  const engine::ArgRange part{1, kCount};
  ExposeChecked("ClickUsualPart", &MgInthepast::ClickUsualPart, {.names = {"the part"}, .required = 1, .ranges = {{part}}});
  // The kind may be left out; ClickAnimPart then takes the part for an animation part, and the
  // value 1 asks for a fade part.
  ExposeChecked("ClickAnimPart", &MgInthepast::ClickAnimPart,
                {.names = {"the part", "the kind"}, .required = 1, .ranges = {{part}}});
  ExposeChecked("ClickHand", &MgInthepast::ClickHand);
  ExposeChecked("StartDragHook", &MgInthepast::StartDragHook);
  ExposeChecked("OnDragHook", &MgInthepast::OnDragHook);
  ExposeChecked("StopDragHook", &MgInthepast::StopDragHook);
  ExposeChecked("StartDrag", &MgInthepast::StartDrag, {.names = {"the slider"}, .required = 1, .ranges = {{{1, 2}}}});
  ExposeChecked("OnDrag", &MgInthepast::OnDrag);
  ExposeChecked("StopDrag", &MgInthepast::StopDrag);
  ExposeChecked("FindFire", &MgInthepast::FindFire, {.names = {"the fire"}, .required = 1, .ranges = {{part}}});
  ExposeChecked("clk_inthepast", &MgInthepast::ClickAfterStage);
  ExposeChecked("Reset", &MgInthepast::Reset);
  ExposeChecked("Skip", &MgInthepast::Skip);
}

// --- the board ------------------------------------------------------------------------------------------

engine::Json MgInthepast::StartRecord() { return {{"state", StartBoard()}}; }

// Accepts {stage, opened row, found row} and nothing else. A new field or a longer row has to be
// allowed here as well as written in StartBoard and StoreStage.
bool MgInthepast::ValidBoard(const engine::Json& board) {
  if (!board.is_array() || board.size() != 3 || !engine::to_int(board[0], 1, 2)) return false;
  // The check of found against opened further down dereferences its to_int results untested; it
  // relies on this loop having proved each entry to be 0 or 1.
  for (int row = kFlags; row <= kFound; ++row) {
    const engine::Json& flags = board[static_cast<std::size_t>(row)];
    if (!flags.is_array() || flags.size() != kCount) return false;
    for (const engine::Json& f : flags)
      if (!engine::to_int(f, 0, 1)) return false;
  }
  // A fire lies under its part: no fire is found while its part is closed.
  for (std::size_t i = 0; i < kCount; ++i)
    if (*engine::to_int(board[2][i], 0, 1) == 1 && *engine::to_int(board[1][i], 0, 1) == 0) return false;
  return true;
}

// Gives 0 without a board, a value that no stored stage has, so DrawScene can take it as nothing
// to draw.
int MgInthepast::Stage() {
  const engine::Json* b = Board();
  return b ? engine::to_int((*b)[0], 1, 2).value_or(0) : 0;
}

// Parts are numbered from 1 and the row from 0, hence n - 1. A missing board or a number out of
// range reads as not set.
bool MgInthepast::Flag(int row, int n) {
  const engine::Json* b = Board();
  if (!b || !IsPart(n)) return false;
  return engine::to_int((*b)[static_cast<std::size_t>(row)][static_cast<std::size_t>(n - 1)], 0, 1).value_or(0) == 1;
}

bool MgInthepast::PartOpen(int part) { return Flag(kFlags, part); }
bool MgInthepast::FireFound(int n) { return Flag(kFound, n); }

// Changes a copy and hands the whole board back, so SetBoard judges the complete new state.
// Setting a flag that is already 1 leaves the board's content as it was, which the slider and
// chain paths rely on.
void MgInthepast::SetFlag(int row, int n) {
  const engine::Json* b = Board();
  if (!b || !IsPart(n)) return;
  engine::Json next = *b;
  next[static_cast<std::size_t>(row)][static_cast<std::size_t>(n - 1)] = 1;
  // Opening a part is kept apart from finding its fire: a fire found under a closed part (a
  // write out of order) is refused by the board's check and logged.
  SetBoard(std::move(next));
}

// Fills both rows with one value: 0 starts the stage afresh, 1 makes it complete, opened and found
// together, so that the board's own rule holds.
void MgInthepast::StoreStage(int stage, int value) { SetBoard(engine::Json::array({stage, Flags(value), Flags(value)})); }

// Tests the found row alone; a found fire implies an open part.
bool MgInthepast::StageComplete() {
  if (!Board()) return false;
  for (int n = 1; n <= kCount; ++n)
    if (!FireFound(n)) return false;
  return true;
}

// Both tests are needed: the area must take input, which WaitForClick turns on, and the stored
// stage must be complete.
bool MgInthepast::WaitingForClick() {
  const engine::ObjectId id = eng().scene().find(kClickArea);
  return id != engine::kNoObject && eng().scene().takes_input(id) && StageComplete();
}

// --- the frame's parts ---------------------------------------------------------------------------------

void MgInthepast::Register() {
  // The drag and counter values live outside the board, so they are cleared at each registration;
  // DrawScene counts the fires again.
  firecounter_ = 0;
  current_sticker_ = 0;
  start_curspos_ = {};
  MiniGameRoom::Register();
}

std::vector<WinHandler> MgInthepast::WinHandlers() {
  return {{name(), [this] {
             DeleteIfPresent(kClickArea);
           }}};
}

// WaitForClick names the click area as the place of the win hint; the click itself and PreClose
// withdraw it.
void MgInthepast::HintAtClick(bool on) {
  Hint(win_event(), {.type = "win", .room = kHostRoom, .zz = name(), .zz_gate = kHostGate,
                     .use_place = on ? kClickArea : ""});
}

// The start look of part n of stage s, with the inputs that let it be opened.
void MgInthepast::StartLook(int s, int n) {
  const std::string fire = Fire(s, n);
  switch (PartKind(s, n)) {
    case Kind::Shift:
      // The fire is visible but takes no input until the shift part above it has slid away.
      Show(fire, 1, false);
      Set(Part(s, n), {{"x", ShiftClosed(n).x}, {"y", ShiftClosed(n).y}});
      // Part 2 is opened by pulling the chain, so the part itself takes no click and the chain
      // does.
      if (n == 2) {
        SetInput(Part(s, n), false);
        Set(kChain, {{"x", 841}, {"y", kChainTop}});
        SetInput(kChain, true);
      } else {
        SetInput(Part(s, n), true);
      }
      return;
    case Kind::Anim:
      Show(fire);
      SetInput(PartClick(s, n), true);
      Show(PartAnim(s, n), 1, false);
      SetFrame(PartAnim(s, n), 0);
      // The night twin shows the same animation as part 1 of stage 2 and is set to the same frame,
      // or the two would differ when the night fades in.
      if (s == 2 && n == 1) SetFrame(kNightTwin, 0);
      return;
    case Kind::Fade:
      Show(fire);
      Show(Part(s, n));
      SetInput(Holder(s, n), false);
      if (s == 1) SetAlpha(kSecondPicture, 0);
      return;
    case Kind::Turn:
      Show(fire);
      Show(Part(s, n));
      Set(Part(s, n), {{"angle", 0}});
      // A Turn part is drawn by two objects, closed and turned. The turned one waits hidden at the
      // angle where the closed one will be swapped for it.
      Show(kTurned, 0, false);
      Set(kTurned, {{"angle", kTilt}});
      SetInput(Holder(s, n), false);
      return;
    case Kind::Hand:
      SetInput(kHand, true);
      // Unlike the other fires, this one stays hidden until the hand has opened.
      Show(fire, 0, false);
      return;
  }
}

// The look of an open part: its fire can be clicked.
void MgInthepast::OpenLook(int s, int n) {
  const std::string fire = Fire(s, n);
  switch (PartKind(s, n)) {
    case Kind::Shift:
      Set(Part(s, n), {{"x", ShiftOpen(n).x}, {"y", ShiftOpen(n).y}});
      SetInput(Part(s, n), false);
      SetInput(fire, true);
      if (n == 2) {
        Set(kChain, {{"x", 841}, {"y", kChainBottom}});
        SetInput(kChain, false);
      }
      return;
    case Kind::Anim:
      SetInput(PartClick(s, n), false);
      SetFrame(PartAnim(s, n), kEndFrame);
      SetInput(PartAnim(s, n), true);
      if (s == 2 && n == 1) SetFrame(kNightTwin, kEndFrame);
      return;
    case Kind::Turn:
      Show(kTurned, 1, false);
      Set(kTurned, {{"angle", 0}});
      // The closed object goes out of sight and loses its input, so it cannot catch the click
      // meant for the fire.
      Show(Part(s, n), 0, false);
      SetInput(Holder(s, n), true);
      return;
    case Kind::Fade:
      Show(Part(s, n), 0, false);
      SetInput(Holder(s, n), true);
      if (s == 1) SetAlpha(kSecondPicture, 1);
      return;
    case Kind::Hand:
      SetInput(kHand, false);
      Show(fire);
      return;
  }
}

void MgInthepast::StartLookOfStage(int s) {
  // Puts each part and both sliders of one stage back to closed, whatever the board says; it
  // stores nothing.
  for (int n = 1; n <= kCount; ++n) StartLook(s, n);
  for (int k = 1; k <= 2; ++k) {
    Set(Slider(s, k), {{"x", SliderStart(s, k).x}, {"y", SliderStart(s, k).y}});
    SetInput(Slider(s, k), true);
  }
}

// Needed for replays, where the objects still have the look of the last game. Both stages are put
// back, because a finished game has changed both.
void MgInthepast::RestoreStartLook() {
  Show(Group(1));
  SetInput(Group(2), false);
  Set(kFigures, {{"y", 0}});
  Show(kKarenParts, 1, false);
  SetFrame(kKarenParts, 0, "func_parts_karen_1");
  for (const char* layer : NightLayers()) SetAlpha(layer, 0);
  // The cloud's loop from an earlier replay stops with it.
  if (Exists(kCloud)) eng().anim().stop_object(kCloud);
  Set(kCloud, {{"x", 588}, {"y", 315}, {"alpha", 0}});
  if (Exists(kKaren)) eng().scene().set_z(eng().scene().find(kKaren), 4);
  PlayFigure(kKaren, "func_karen_body");
  Show(kVillain2, 1, false);
  SetAlpha(kBlack, 0);
  SetAlpha(kSceneChange, 0);
  for (int s = 1; s <= 2; ++s) StartLookOfStage(s);
}

void MgInthepast::DrawScene() {
  if (Replay()) RestoreStartLook();
  firecounter_ = 0;
  const int s = Stage();
  if (!s) return;
  // Draws the board on top of the closed look. Parts still closed are left untouched here, so
  // closing one again takes StartLookOfStage as well.
  for (int n = 1; n <= kCount; ++n)
    if (PartOpen(n)) OpenLook(s, n);
  // Must follow the loop above: OpenLook shows fires or makes them clickable, and would bring a
  // found fire back.
  for (int n = 1; n <= kCount; ++n) {
    if (!FireFound(n)) continue;
    ++firecounter_;
    Show(Fire(s, n), 0, false);
  }
  // A slider has no flag of its own; it stands at its end exactly when its part is open.
  for (int k = 1; k <= 2; ++k) {
    if (!PartOpen(SliderPart(s, k))) continue;
    Set(Slider(s, k), {{"x", SliderFinal(s, k).x}, {"y", SliderFinal(s, k).y}});
    SetInput(Slider(s, k), false);
  }
  if (s == 1) {
    Show(Group(1));
    SetInput(Group(2), false);
    // The figure follows the number of fires and not which ones: with three found it plays
    // func_skarrow3.
    PlayFigure(kVillain1, firecounter_ == 0 ? "func_skarrow" : "func_skarrow" + std::to_string(firecounter_));
    return;
  }
  Show(Group(2));
  Show(Group(1), 0, false);
  SetAlpha(kSceneChange, 0);
  if (firecounter_ >= 1) {
    PlayFigure(kKarenParts, "func_parts_karen_" + std::to_string(firecounter_) + "_anm");
    for (const char* layer : NightLayers()) SetAlpha(layer, NightLevel(firecounter_));
  } else {
    SetFrame(kKarenParts, 0, "func_parts_karen_1");
  }
}

// A drag cut off by leaving the room would otherwise still count as active, so both drags and the
// lock are cleared on entry.
void MgInthepast::Entered() {
  SetBusy(false);
  current_sticker_ = 0;
  hook_.End();
  slide_.End();
}

// The win test releases the lock, or plays again the end of a stage left complete.
void MgInthepast::OpenGame() {
  Hold();
  CheckWin();
  // The mark keeps the appearance sound to the first opening.
  if (!Done(kOpened)) {
    MarkDone(kOpened);
    Sound("aud_mg_inthepast_first_appear");
  }
}

// A click area left waiting in the top layer would cover every screen after this one: it goes
// back into the scene, and the next entry's win test puts it up again.
void MgInthepast::PreClose() {
  MiniGameRoom::PreClose();
  if (Exists(kClickArea) && eng().scene().parent_of(kClickArea) != name()) {
    Attach(kClickArea, name());
    SetInput(kClickArea, false);
    HintAtClick(false);
  }
}

// --- opening the parts ---------------------------------------------------------------------------------

void MgInthepast::ClickUsualPart(int part) {
  if (Refused("ClickUsualPart")) return;
  const int s = Stage();
  const Kind kind = PartKind(s, part);
  // In stage 1 this leaves part 1, since part 2 belongs to the chain, and in stage 2 it leaves
  // part 5, the Turn part.
  if ((kind != Kind::Shift && kind != Kind::Turn) || part == 2 || PartOpen(part))
    return eng().log().debug(name() + ".ClickUsualPart: part " + std::to_string(part) + " of stage " + std::to_string(s) +
                             " does not open by a click now");
  Hold();
  if (kind == Kind::Shift) return SlideOpen(part);
  const std::string p = Part(s, part);
  // The closed object tilts from 0 to kTilt, the turned one takes its place at that same angle,
  // and then it swings back to 0. The equal angles hide the swap, and the whole movement takes
  // twice kTiltTime.
  Animate(p, engine::Prop::Angle, 0, kTilt, kTiltTime, engine::kEaseLinear, [this, s, part, p] {
    SetFlag(kFlags, part);
    Sound("aud_mg_inthepast_2_stage_fire_appear");
    Set(kTurned, {{"angle", kTilt}});
    Show(kTurned, 1, false);
    Show(p, 0, false);
    SetInput(Holder(s, part), true);
    Animate(kTurned, engine::Prop::Angle, kTilt, 0, kTiltTime, engine::kEaseLinear, [this] { Release(); });
  });
}

// A shift part of stage 1 slides open; the lock is up and is released at the end.
void MgInthepast::SlideOpen(int part) {
  // Part 2 is silent here because StopDragHook has already played the sound of the chain.
  if (part == 1) Sound("aud_mg_inthepast_1_stage_open_3");
  const std::string p = Part(1, part);
  Fly(p, ShiftClosed(part), ShiftOpen(part), kMove, [this, part, p] {
    // For part 1 this is where the opening is stored; for part 2 it repeats what StopDragHook
    // stored before the slide.
    SetFlag(kFlags, part);
    SetInput(p, false);
    SetInput(Fire(1, part), true);
    Release();
  });
}

void MgInthepast::ClickAnimPart(int part, std::optional<int> kind) {
  if (Refused("ClickAnimPart")) return;
  const int s = Stage();
  // An omitted kind does not compare equal to 1, so it means an animation part.
  const bool fade = kind == 1;
  const Kind wanted = fade ? Kind::Fade : Kind::Anim;
  // The kind asked for must match the table, and a part with a slider is turned away. That leaves
  // parts 3 and 6 in stage 1, and parts 1 and 6 in stage 2.
  if (PartKind(s, part) != wanted || SliderOf(s, part) != 0 || PartOpen(part))
    return eng().log().debug(name() + ".ClickAnimPart: part " + std::to_string(part) + " of stage " + std::to_string(s) +
                             " does not open by a click now");
  Hold();
  OpenAnimated(part, fade);
}

// A fade part fades away, an animation part plays on; the lock is up and released at the end.
void MgInthepast::OpenAnimated(int part, bool fade) {
  const int s = Stage();
  Sound(s == 1 ? "aud_mg_inthepast_1_stage_fire" : "aud_mg_inthepast_2_stage_fire_appear");
  if (fade) {
    // In stage 1 a second picture fades in while the part fades out, over the same time.
    if (s == 1) FadeAlpha(kSecondPicture, 0, 1, kMove);
    FadeAlpha(Part(s, part), 1, 0, kMove, engine::kEaseLinear, [this, s, part] {
      SetFlag(kFlags, part);
      SetInput(Holder(s, part), true);
      SetInput(Part(s, part), false);
      Release();
    });
    return;
  }
  const std::string anim = PartAnim(s, part);
  // The common end of the animation. Each path below must reach it, because it stores the flag and
  // releases the lock.
  auto end = [this, s, part, anim] {
    SetFlag(kFlags, part);
    SetInput(anim, true);
    SetInput(PartClick(s, part), false);
    Release();
  };
  // Without the animation object there is no end to wait for, so the part opens at once.
  if (!Exists(anim)) return end();
  if (s == 2 && part == 1 && Exists(kNightTwin))
    eng().anim().play_frames(kNightTwin, "", false, {}, eng().anim().shown_frame(kNightTwin));
  // Plays on from the frame now shown. If no animation starts, its end action would not run, so it
  // is called directly and the lock does not stay up.
  if (eng().anim().play_frames(anim, "", false, end, eng().anim().shown_frame(anim)) == engine::kNoAnim) end();
}

void MgInthepast::ClickHand() {
  if (Refused("ClickHand")) return;
  if (Stage() != 2 || PartOpen(4)) return eng().log().debug(name() + ".ClickHand: the hand does not open now");
  Hold();
  Sound("aud_mg_inthepast_2_stage_chain");
  // The opening is stored after the frames have run, so leaving during them keeps the hand closed.
  Seq()
      .Frames(kVillain2, "func_skarrow_clk")
      .Then([this] {
        SetFlag(kFlags, 4);
        PlayFigure(kVillain2, "func_skarrow_anm");
        Show(Fire(2, 4));
        SetInput(kHand, false);
        Release();
      })
      .Run();
}

// --- the chain and the sliders --------------------------------------------------------------------------

void MgInthepast::StartDragHook() {
  if (Refused("StartDragHook")) return;
  auto& in = eng().input();
  if (Stage() != 1 || PartOpen(2) || in.dragging())
    return eng().log().debug(name() + ".StartDragHook: the chain cannot be pulled now");
  eng().cursors().set(CURSOR_DEFAULT);
  start_curspos_ = in.cursor();
  // What the drag carries is kHook; the chain is a separate object that OnDragHook moves after the
  // cursor.
  hook_.Begin(start_curspos_, kChainTop);
  // The carrier is moved about by the drag, so its place is kept here and given back in
  // StopDragHook for the next pull.
  carrier_home_ = {Number(kHook, "x"), Number(kHook, "y")};
  // If the drag does not start, its stop action cannot be counted on to end hook_, so it is ended
  // here.
  if (!in.drag_start(kHook, [this](const std::string&) { StopDragHook(); })) hook_.End();
}

void MgInthepast::OnDragHook() {
  if (!hook_.active() || PartOpen(2)) return;
  const AxisDrag::Step step = hook_.Move(eng().input().cursor(), eng().input());
  // The move that passes the threshold has ended the drag already: the drop moves the chain on.
  if (step.reached) {
    if (!step.stopped) StopDragHook();
    return;
  }
  // Each move starts a short animation from where the chain stands now, so it trails the cursor
  // smoothly instead of jumping.
  if (step.to) Animate(kChain, engine::Prop::Y, Number(kChain, "y"), *step.to, kFollow);
}

void MgInthepast::StopDragHook() {
  // The drop can arrive from the drag's own end and from OnDragHook; whichever comes second finds
  // hook_ ended and does nothing.
  if (!hook_.active()) return;
  // Read before End, as the result belongs to the pull that is being ended.
  const bool reached = hook_.reached();
  hook_.End();
  Set(kHook, {{"x", carrier_home_.x}, {"y", carrier_home_.y}});
  Hold();
  if (!reached) {
    Animate(kChain, engine::Prop::Y, Number(kChain, "y"), kChainTop, kBack, engine::kEaseLinear, [this] { Release(); });
    return;
  }
  // Stored before the chain and the part slide, so a full pull counts even if the room is left
  // during the movement.
  SetFlag(kFlags, 2);
  Sound("aud_mg_inthepast_1_stage_move_chain");
  SetInput(kChain, false);
  Fly(kChain, {841, kChainReleased}, {841, kChainBottom}, kMove, [this] { SlideOpen(2); });
}

void MgInthepast::StartDrag(int slider) {
  if (Refused("StartDrag")) return;
  auto& in = eng().input();
  const int s = Stage();
  const int part = SliderPart(s, slider);
  // A part number of 0 means that the stage has no such slider.
  if (!part || PartOpen(part) || in.dragging())
    return eng().log().debug(name() + ".StartDrag: slider " + std::to_string(slider) + " cannot be pulled now");
  Sound("aud_mg_inthepast_1_stage_click");
  eng().cursors().set(CURSOR_DEFAULT);
  current_sticker_ = slider;
  start_curspos_ = in.cursor();
  // Built anew for each pull because the side depends on the slider: y grows downwards, so slider
  // 1 counts growing y and slider 2 falling y.
  slide_ = AxisDrag(AxisDrag::Axis::Y, slider == 1 ? AxisDrag::Side::Growing : AxisDrag::Side::Falling,
                    static_cast<int>(kSliderPull));
  // The drag is measured from the slider's resting height, the same height to which StopDrag
  // returns it after a short pull.
  slide_.Begin(start_curspos_, SliderStart(s, slider).y);
  carrier_home_ = {Number(kCarrier, "x"), Number(kCarrier, "y")};
  if (!in.drag_start(kCarrier, [this](const std::string&) { StopDrag(); })) {
    slide_.End();
    current_sticker_ = 0;
  }
}

void MgInthepast::OnDrag() {
  // Slider 0 means no drag. The part is tested too, so that a late move cannot pull back a slider
  // that has already gone to its end.
  const int k = current_sticker_;
  if (!k || !slide_.active() || PartOpen(SliderPart(Stage(), k))) return;
  const AxisDrag::Step step = slide_.Move(eng().input().cursor(), eng().input());
  if (step.reached) {
    if (!step.stopped) StopDrag();
    return;
  }
  if (step.to) Animate(Slider(Stage(), k), engine::Prop::Y, Number(Slider(Stage(), k), "y"), *step.to, kFollow);
}

void MgInthepast::StopDrag() {
  const int k = current_sticker_;
  if (!k || !slide_.active()) return;
  const bool reached = slide_.reached();
  slide_.End();
  Set(kCarrier, {{"x", carrier_home_.x}, {"y", carrier_home_.y}});
  // Cleared before anything is animated; the number lives on in k, which the rest of this method
  // uses.
  current_sticker_ = 0;
  const int s = Stage();
  const int part = SliderPart(s, k);
  const std::string slider = Slider(s, k);
  Hold();
  if (!reached) {
    Animate(slider, engine::Prop::Y, Number(slider, "y"), SliderStart(s, k).y, kBack, engine::kEaseLinear,
            [this] { Release(); });
    return;
  }
  // Stored at once, as with the chain. OpenAnimated stores it a second time at its end, which
  // changes nothing.
  SetFlag(kFlags, part);
  Sound("aud_mg_inthepast_" + std::to_string(s) + "_stage_move_arrow");
  SetInput(slider, false);
  const engine::Point start = SliderStart(s, k);
  // The slide starts a full pull away from rest and not where the slider was last drawn, because
  // the trailing animation may not have caught up. Only when it has arrived does the part open.
  Fly(slider, {start.x, start.y + Offset(k)}, SliderFinal(s, k), kMove, [this, part] { OpenAnimated(part, false); });
}

// --- the fires ------------------------------------------------------------------------------------------

void MgInthepast::FindFire(int n) {
  if (Refused("FindFire")) return;
  const int s = Stage();
  if (!PartOpen(n) || FireFound(n))
    return eng().log().debug(name() + ".FindFire: fire " + std::to_string(n) + " cannot be taken now");
  Hold();
  Sound(s == 1 ? random().Variant("aud_mg_inthepast_1_stage_move_skarrow_", 3) : "aud_mg_inthepast_2_stage_move_karen");
  // Counted now, while the found flag is stored only after the flight. The later steps use the
  // captured k, so they keep the number of this fire.
  const int k = ++firecounter_;
  const std::string flame = Flame(s), fire = Fire(s, n);
  const engine::Point from = FirePos(s, n);
  Set(flame, {{"x", from.x}, {"y", from.y}});
  FadeAlpha(fire, 1, 0, kMove);
  FadeAlpha(flame, 0, 1, kMove);
  Seq()
      .Wait(kMove)
      .Then([this, s, flame, from] {
        Fly(flame, from, FlameTarget(s), kMove, {});
        // The flame stays full during the 0.3 second flight and goes out in the next 0.1, which is
        // why the next step waits 0.4.
        Animate(flame, engine::Prop::Alpha, {{0, 1}, {0.3, 1}, {0.4, 0}});
        if (s == 1) PlayFigure(Light(1), "");
      })
      .Wait(0.4)
      .Then([this, s, n, k, fire] {
        if (s == 1) {
          // The figure is changed while it is faded out: the flag is stored and the new frames
          // start at alpha 0, then it fades in again.
          FadeAlpha(kVillain1, 1, 0, kFigureFade, engine::kEaseLinear, [this, n, k, fire] {
            SetFlag(kFound, n);
            const std::string func = "func_skarrow" + std::to_string(k);
            // For the last fire the win test waits for the end of the figure's frames; for the
            // others it follows the fade-in below. The two conditions exclude each other, so it
            // runs once for each fire.
            if (k == kCount) Seq().Frames(kVillain1, func).Then([this] { CheckWin(); }).Run();
            else PlayFigure(kVillain1, func);
            SetInput(fire, false);
            FadeAlpha(kVillain1, 0, 1, kFigureFade, engine::kEaseLinear, [this, k] {
              if (k != kCount) CheckWin();
            });
          });
          return;
        }
        PlayFigure(Light(2), "");
        // Raises the night by one step: the third fire takes it from 0.34 to 0.51.
        FadeNight(NightLevel(k - 1), NightLevel(k), kMove);
        Seq()
            .Wait(kMove)
            .Then([this, n, k, fire] {
              SetFlag(kFound, n);
              SetInput(fire, false);
              // The last fire skips the figure's step, as StageTwoEnd hides these parts and plays
              // the finishing figure instead.
              if (k == kCount) return CheckWin();
              const std::string parts = "func_parts_karen_" + std::to_string(k);
              Seq()
                  .Frames(kKarenParts, parts)
                  .Then([this, parts] {
                    PlayFigure(kKarenParts, parts + "_anm");
                    CheckWin();
                  })
                  .Run();
            })
            .Run();
      })
      .Run();
}

// --- the end of a stage and the win ---------------------------------------------------------------------

void MgInthepast::CheckWin() {
  // Reads the stored flags, so a caller must have stored its fire first. An unfinished stage just
  // gives the lock back, which makes this the normal end of taking a fire.
  if (!StageComplete()) return Release();
  Hold();
  if (Stage() == 1) return StageOneEnd();
  StageTwoEnd();
}

void MgInthepast::WaitForClick() {
  if (!Exists(kClickArea)) return;
  // Moved to the top layer so that it lies over the whole screen; ClickAfterStage and PreClose
  // bring it back into the scene.
  if (Exists(Interface::kTopHub)) Attach(kClickArea, Interface::kTopHub);
  eng().scene().set_z(eng().scene().find(kClickArea), kClickAreaZ);
  SetInput(kClickArea, true);
  HintAtClick(true);
}

void MgInthepast::StageOneEnd() {
  Sound("aud_mg_inthepast_1_stage_win");
  Animate(kFigures, engine::Prop::Y, 0, kFiguresDown, kMove);
  WaitForClick();
  PlayFigure(kVillain1, "func_skarrow7");
  // The lock stays up for another second after the click area appears.
  After(kTimer, 1, [this] { Release(); });
}

void MgInthepast::StageTwoEnd() {
  // The win is registered before the closing pictures, and so does not depend on the player's last
  // click.
  Win();
  CycleCloud();
  Sound("aud_mg_inthepast_2_stage_win");
  // The cloud drifts from the start but stays invisible for 3 seconds, then appears within 0.3.
  Animate(kCloud, engine::Prop::Alpha, {{0, 0}, {3, 0}, {3.3, 1}});
  if (Exists(kKaren)) eng().scene().set_z(eng().scene().find(kKaren), 15);
  PlayFigure(kKaren, "func_parts_karen_6_finish");
  Show(kKarenParts, 0, false);
  Show(kVillain2, 0, false);
  // A replay ends by itself after 4 seconds and does not put up the click area.
  if (Replay()) {
    After(kTimer, 4, [this] {
      SetBusy(false);
      WinEnd();
    });
    return;
  }
  WaitForClick();
  After(kTimer, 4, [this] { Release(); });
}

void MgInthepast::ClickAfterStage() {
  if (Refused("clk_inthepast")) return;
  if (!WaitingForClick()) return eng().log().debug(name() + ".clk_inthepast: no stage waits for the click");
  Hold();
  HintAtClick(false);
  if (Stage() == 2) {
    FadeAlpha(kBlack, 0, 1, 0.5, engine::kEaseLinear, [this] {
      // Back into the scene first: the top layer must never keep a screen-wide click area.
      Attach(kClickArea, name());
      SetInput(kClickArea, false);
      SetBusy(false);
      WinEnd();
      cmn().GotoRoom(kNextRoom);
    });
    return;
  }
  Sound("aud_mg_inthepast_2_stage_move_to");
  // The picture of the change covers the swap of the two groups beneath it.
  Show(kSceneChange, 1, false);
  Show(Group(1), 0, false);
  Show(Group(2));
  Seq()
      .Frames(kSceneChange)
      .Then([this] {
        Attach(kClickArea, name());
        SetInput(kClickArea, false);
        SetAlpha(kSceneChange, 0);
        firecounter_ = 0;
        // Stage 2 is stored only when the change has played out. If the room is left before that,
        // the board still holds a complete stage 1, and the next entry plays its end again.
        StoreStage(2, 0);
        Release();
      })
      .Run();
}

void MgInthepast::CycleCloud() {
  if (!Exists(kCloud)) return;
  // Both loops last 6 seconds and end on their first value, so they repeat without a jump: x
  // swings between 583 and 593, y between 305 and 315. RestoreStartLook uses the same starting
  // point.
  eng().anim().animate(kCloud, engine::Prop::X, {{0, 588}, {1.5, 583}, {3, 588}, {4.5, 593}, {6, 588}}, true);
  eng().anim().animate(kCloud, engine::Prop::Y, {{0, 315}, {1.5, 310}, {3, 305}, {4.5, 310}, {6, 315}}, true);
}

// --- Reset and Skip -----------------------------------------------------------------------------------

void MgInthepast::Reset() {
  if (Refused("Reset")) return;
  if (StageComplete()) return eng().log().debug(name() + ".Reset: the stage is complete");
  Hold();
  const int s = Stage();
  // Collects the parts that have to move back. The board itself is cleared only after all
  // movements, so leaving midway keeps the old progress.
  std::vector<int> open;
  for (int n = 1; n <= kCount; ++n)
    if (PartOpen(n)) open.push_back(n);
  if (open.empty()) return Release();
  // Opened parts without a found fire leave the figure at its start look, so it is faded out and
  // in only when a fire was taken.
  const bool found = firecounter_ > 0;
  const std::string figure = s == 1 ? kVillain1 : kKarenParts;
  if (found) FadeAlpha(figure, 1, 0, kMove);
  for (int n : open)
    if (PartKind(s, n) == Kind::Anim) FadeAlpha(PartAnim(s, n), 1, 0, kMove);
  if (s == 2) FadeNight(NightLevel(firecounter_), 0, kMove);
  After(kTimer, kMove, [this, s, open, found, figure] {
    for (int n : open) {
      switch (PartKind(s, n)) {
        case Kind::Shift:
          Fly(Part(s, n), ShiftOpen(n), ShiftClosed(n), kMove, {});
          if (n == 2) Animate(kChain, engine::Prop::Y, kChainBottom, kChainTop, kMove);
          break;
        case Kind::Anim:
          // Rewound while faded out by the step before, so the jump to frame 0 is not seen.
          SetFrame(PartAnim(s, n), 0);
          FadeAlpha(PartAnim(s, n), 0, 1, kMove);
          break;
        case Kind::Fade:
          FadeAlpha(Part(s, n), 0, 1, kMove);
          if (s == 1) FadeAlpha(kSecondPicture, 1, 0, kMove);
          break;
        case Kind::Turn:
          Show(kTurned, 0, false);
          Set(kTurned, {{"angle", kTilt}});
          Show(Part(s, n));
          Set(Part(s, n), {{"angle", 0}});
          break;
        case Kind::Hand:
          FadeAlpha(Fire(s, 4), 1, 0, kMove);
          break;
      }
      // The slider of a part runs back together with it; 0 means the part has none.
      if (const int k = SliderOf(s, n)) Fly(Slider(s, k), SliderFinal(s, k), SliderStart(s, k), kMove, {});
    }
    if (s == 2) SetFrame(kNightTwin, 0);
    After(kTimer, kMove, [this, s, found, figure] {
      firecounter_ = 0;
      StoreStage(s, 0);
      DrawScene();
      // DrawScene draws nothing for closed parts, so their closed look and their inputs are
      // restored here, after the board has been cleared.
      StartLookOfStage(s);
      if (!found) return Release();
      FadeAlpha(figure, 0, 1, kMove, engine::kEaseLinear, [this] { Release(); });
    });
  });
}

void MgInthepast::Skip() {
  if (Refused("Skip")) return;
  if (StageComplete()) return eng().log().debug(name() + ".Skip: the stage is complete");
  MarkSkipped();
  SetBusy(true);
  // From stage 1 the skip runs on through stage 2 by way of FinishSkipStage, so one call wins the
  // whole game.
  SkipStage(Stage());
}

// Opens every closed part of the stage at once, takes the unfound fires away and finishes the stage.
void MgInthepast::SkipStage(int s) {
  for (int n = 1; n <= kCount; ++n) {
    // Parts the player has already opened stay as they are. No flag is stored in this loop;
    // FinishSkipStage writes the board as a whole.
    if (PartOpen(n)) continue;
    switch (PartKind(s, n)) {
      case Kind::Shift:
        Fly(Part(s, n), ShiftClosed(n), ShiftOpen(n), kMove, {});
        if (n == 2) Animate(kChain, engine::Prop::Y, kChainTop, kChainBottom, kMove);
        break;
      case Kind::Anim:
        if (Exists(PartAnim(s, n)))
          eng().anim().play_frames(PartAnim(s, n), "", false, {}, eng().anim().shown_frame(PartAnim(s, n)));
        break;
      case Kind::Fade:
        FadeAlpha(Part(s, n), 0, kMove);
        if (s == 1) FadeAlpha(kSecondPicture, 1, kMove);
        break;
      case Kind::Turn:
        Show(kTurned, 1, false);
        Set(kTurned, {{"angle", 0}});
        Show(Part(s, n), 0, false);
        break;
      case Kind::Hand:
        FadeAlpha(Fire(s, 4), 0, 1, kMove);
        break;
    }
    if (const int k = SliderOf(s, n)) Fly(Slider(s, k), SliderStart(s, k), SliderFinal(s, k), kMove, {});
  }
  // Starts when the parts have opened. The fires not yet found and the figure fade out together,
  // and the end of the figure's fade leads on.
  After(kTimer, kMove, [this, s] {
    for (int n = 1; n <= kCount; ++n)
      if (!FireFound(n)) FadeAlpha(Fire(s, n), 0, kMove);
    FadeAlpha(s == 1 ? kVillain1 : kKarenParts, 0, kMove, engine::kEaseLinear, [this, s] { FinishSkipStage(s); });
  });
}

void MgInthepast::FinishSkipStage(int s) {
  if (s == 2) {
    // Starts from the present alpha, because the player may have found some fires before skipping.
    FadeNight(Alpha(NightLayers()[0]), 1, kMove);
    firecounter_ = kCount;
    // Must come before the CheckWin below, which would otherwise see an unfinished stage and only
    // release the lock.
    StoreStage(2, 1);
    PlayFigure(kKarenParts, "func_parts_karen_5_anm");
    SetFrame(kNightTwin, kEndFrame);
    FadeAlpha(kKarenParts, 0, 1, kMove, engine::kEaseLinear, [this] { CheckWin(); });
    return;
  }
  FadeAlpha(kVillain1, 0, 1, kMove);
  Animate(kFigures, engine::Prop::Y, 0, kFiguresDown, kMove);
  // Plays the last fire's figure, then the closing one for 3 seconds, without waiting for a click
  // as StageOneEnd does.
  Seq()
      .Frames(kVillain1, "func_skarrow6")
      .Then([this] {
        PlayFigure(kVillain1, "func_skarrow7");
        After(kTimer, 3, [this] {
          firecounter_ = 0;
          // Must come before SkipStage(2), which asks the board which parts are open and would
          // otherwise read the flags of stage 1.
          StoreStage(2, 0);
          Show(kSceneChange, 1, false);
          Show(Group(1), 0, false);
          Seq()
              .Frames(kSceneChange)
              .Then([this] {
                SetAlpha(kSceneChange, 0);
                SkipStage(2);
              })
              .Run();
        });
      })
      .Run();
}

// --- helpers ----------------------------------------------------------------------------------------------

// Plays a figure's frame function from frame 0 with no end action (the object's own with "").
void MgInthepast::PlayFigure(const std::string& object, const std::string& func) {
  if (Exists(object)) eng().anim().play_frames(object, func);
}

// Gives the four layers the same start, end and time, which keeps them at one common level.
void MgInthepast::FadeNight(double from, double to, double seconds) {
  for (const char* layer : NightLayers()) FadeAlpha(layer, from, to, seconds);
}

void MgInthepast::Sound(const std::string& name) { cmn().PlayAudio("snd", level3::kSounds.Sfx(name)); }

}  // namespace game
