/*
 * Carries the player from stage to stage: it holds the stage tables, checks and reads the saved
 * board, draws the current stage and moves on from it. CheckWin compares the saved list with the
 * stage's win row; a match fades in the way buttons, ClickWay judges the choice, and Walk leads
 * through NextStage to the next start list. The puzzles plug in through stages_, which is given
 * their start, draw, reset and skip methods. Steps that take time run between Hold and Release, so
 * a path that holds has to end in Release or in CheckWin.
 */
#include "game/content/chapter4/mg_basement/mg_basement.hpp"

#include <cmath>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/sound.hpp"
#include "game/core/common.hpp"
#include "game/core/hubs.hpp"

namespace game {

namespace {
// The first three are seconds. kWalk has to stay above the 1.4 s at which the screen in Walk is
// fully black, because the stages are swapped when the zoom ends.
constexpr double kWalk = 1.5, kShortWalk = 1.0, kBlackOut = 0.5, kFocusLevel = 0.8;
constexpr const char* kFogBack = "anm_basement_p_fog_back";
constexpr const char* kFogOver = "anm_basement_p_fog_over";
constexpr const char* kFire = "anm_basement_p_fire";
// Where the decorations of the other stages wait, hidden.
constexpr const char* kStore = "obj_basement_store";
std::string WaterAnim(int w) { return "anm_basement_water_" + std::to_string(w); }
std::string BackPicture(int b) { return "spr_basement_back_" + std::to_string(b); }
}  // namespace

// --- tables ------------------------------------------------------------------------------------------

std::vector<int> MgBasement::StartList(int stage) {
  // Stage 4 starts as a permutation with no slot at its winning value (4, 3, 1, 2 against 1, 2, 3,
  // 4). Stage 5's arrows start at position 1, which is no arrow's target, so none starts solved.
  // The default serves stages 1 and 3, which hold a single 0 or 1.
  switch (stage) {
    case 2: return {0, 0, 0, 0};
    case 4: return {4, 3, 1, 2};
    case 5: return {0, 0, 1, 1, 1};
    case 6: return {};
    default: return {0};
  }
}

// A row needs the length of the stage's StartList, or CheckWin could not find the two equal. Stage
// 5's last three values repeat ArrowTarget. Stage 6's row is empty like its start list, so the end
// room counts as solved on arrival.
std::vector<int> MgBasement::WinRow(int stage) {
  switch (stage) {
    case 2: return {1, 1, 1, 1};
    case 4: return {1, 2, 3, 4};
    case 5: return {1, 1, 6, 0, 4};
    case 6: return {};
    default: return {1};
  }
}

int MgBasement::RightWay(int stage) {
  // Indexed by stage - 1, so stage 3 gives 2. The 0 for the end room or a stage out of range
  // matches neither button, as those are numbered 1 and 2.
  static const int ways[kStages] = {1, 2, 2, 1, 2, 0};
  return stage >= 1 && stage <= kStages ? ways[stage - 1] : 0;
}
// The end room is tested first because 6 is even and would otherwise get picture 2; Water excludes
// it for the same reason.
int MgBasement::Background(int stage) { return stage == kEnd ? 3 : stage % 2 == 0 ? 2 : 1; }
int MgBasement::Water(int stage) { return stage % 2 == 0 && stage != kEnd ? 2 : 1; }

bool MgBasement::ValidList(int stage, const std::vector<int>& list) {
  // The length is compared before anything is indexed, so the tests below stay inside the list.
  if (stage < 1 || stage > kStages || list.size() != StartList(stage).size()) return false;
  // Covers the entries from `from` up to but not including `to`; the values lo and hi themselves
  // are allowed.
  auto within = [&](std::size_t from, std::size_t to, int lo, int hi) {
    for (std::size_t i = from; i < to; ++i)
      if (list[i] < lo || list[i] > hi) return false;
    return true;
  };
  switch (stage) {
    case 2: return Circles().Decode(engine::Json(list)).has_value();
    case 4: {
      // Stage 4's list must be a permutation of 1 to 4: {1, 1, 2, 3} fails at the second 1,
      // already marked in seen. The range test comes first because slot is the index into seen.
      std::vector<bool> seen(kItems + 1, false);
      for (int slot : list) {
        if (slot < 1 || slot > kItems || seen[static_cast<std::size_t>(slot)]) return false;
        seen[static_cast<std::size_t>(slot)] = true;
      }
      return true;
    }
    case 5: return within(0, 2, 0, 1) && within(2, 5, 0, kPositions - 1);
    case 6: return true;
    default: return within(0, 1, 0, 1);
  }
}

std::string MgBasement::Focus(int stage, int kind, int n) {
  const char* kinds[] = {"waybutton", "item", "arrow"};
  // Focus(5, 3, 2) gives "spr_basement_5_arrow_2_focus"; a kind outside 1 to 3 falls back to the
  // way button's name.
  const char* k = kind >= 1 && kind <= 3 ? kinds[kind - 1] : "waybutton";
  return "spr_basement_" + std::to_string(stage) + "_" + k + "_" + std::to_string(n) + "_focus";
}

// --- the module --------------------------------------------------------------------------------------

MgBasement::MgBasement(Runtime& rt)
    : MiniGameRoom(kName, rt,
                   {.game = "basement",
                    .host_room = kHostRoom,
                    .host_gate = kHostGate,
                    .exit_gate = kExitGate,
                    .exit_sender = "basement_insidemansion",
                    .ambience = "assets/levels/level4/audio/env/aud_mg_basement_env",
                    .music = "assets/levels/common/audio/aud_ho_mg_scare_mus",
                    .back_to_host = false}),
      stages_(*this, {{&MgBasement::StartShield, &MgBasement::DrawShield, &MgBasement::ResetShield, &MgBasement::SkipShield},
                      {&MgBasement::StartCircles, &MgBasement::DrawCircles, &MgBasement::ResetCircles, &MgBasement::SkipCircles},
                      {&MgBasement::StartLever, &MgBasement::DrawLever, &MgBasement::ResetLever, &MgBasement::SkipLever},
                      {&MgBasement::StartItems, &MgBasement::DrawItems, &MgBasement::ResetItems, &MgBasement::SkipItems},
                      {&MgBasement::StartArrows, &MgBasement::DrawArrows, &MgBasement::ResetArrows, &MgBasement::SkipArrows}}) {
  ExposeChecked("Reset", &MgBasement::Reset);
  ExposeChecked("Skip", &MgBasement::Skip);
  ExposeChecked("ClickWay", &MgBasement::ClickWay, {.names = {"the way"}, .required = 1, .ranges = {{{1, 2}}}});
  ExposeChecked("FocusItem", &MgBasement::FocusItem,
                {.names = {"the kind", "the number", "the switch"}, .required = 3, .ranges = {{{1, 3}}, {{1, 4}}, {{0, 1}}}});
  ExposeChecked("get_pickaxe", &MgBasement::GetPickaxe);
  ExposeChecked("ClickShield", &MgBasement::ClickShield);
  ExposeChecked("ClickCircle", &MgBasement::ClickCircle, {.names = {"the circle"}, .required = 1, .ranges = {{{1, kCircles}}}});
  ExposeChecked("GetItem", &MgBasement::GetItem, {.names = {"the tool"}, .required = 1});
  ExposeChecked("StartDrag", &MgBasement::StartDrag, {.names = {"the tool"}, .required = 1});
  ExposeChecked("use_lever", &MgBasement::UseLever);
  ExposeChecked("use_broom", &MgBasement::UseBroom);
  ExposeChecked("SwapItem", &MgBasement::SwapItem, {.names = {"the item"}, .required = 1, .ranges = {{{1, kItems}}}});
  // ArrowAt turns this number into a list index without a test of its own, so the range must not
  // go beyond the arrows the list has room for.
  ExposeChecked("TurnArrow", &MgBasement::TurnArrow, {.names = {"the arrow"}, .required = 1, .ranges = {{{1, kArrows}}}});
  ExposeChecked("StartDragArrow", &MgBasement::StartDragArrow);
  ExposeChecked("OnDragArrow", &MgBasement::OnDragArrow);
  ExposeChecked("StopDragArrow", &MgBasement::StopDragArrow);
  // Both tools share one drag object and are told apart by name: whatever is not "lever" is
  // handled as the broom. The broom's entry names the first place, but its test accepts either
  // one. The hit asks BroomPlace again for the number, which must be 1 or 2 because BroomHit makes
  // a list index of it.
  tools_.emplace(rt, PieceDragDesc{
                         .pieces = {{.name = "lever", .object = kLever, .place = kLeverSocket, .holder = Stage(3)},
                                    {.name = "broom", .object = kBroom, .place = SweepPlace(1),
                                     .shadows = {kBroomShadow}, .holder = Stage(5)}},
                         .fly = kFly,
                         .back_to_rest = true,
                         .shadow_fade = kShort,
                         .test = [this](const DragPiece& p) { return p.name == "lever" ? Hits(kLever, kLeverSocket) : BroomPlace() > 0; },
                         .hit = [this](const DragPiece& p, engine::Point) { p.name == "lever" ? LeverHit() : BroomHit(BroomPlace()); },
                         .missed = [this](const DragPiece& p) { Sound(p.name == "lever" ? "3_stage_drop" : "5_stage_drop"); }});
}

bool MgBasement::Hits(const std::string& dragged, const std::string& target) {
  // Existence is checked before the input property is read. A target whose input is off cannot be
  // hit, which keeps a swept place from taking the broom a second time.
  return Exists(dragged) && Exists(target) && eng().scene().get_prop(target, "input") == engine::Json(true) && cmn().flags().ApplyObj(dragged, target);
}

int MgBasement::BroomPlace() {
  // If the broom lies over both places, the lower number wins; 0 means neither.
  for (int i = 1; i <= 2; ++i)
    if (Hits(kBroom, SweepPlace(i))) return i;
  return 0;
}

void MgBasement::RegisterGame() {
  Hint(kPickEvent, {.type = "get", .room = name(), .get_obj = kPickaxe});
  Handlers(kPickEvent,
           {{"_inv",
             [this] {
               AddItem("inv_pickaxe", kPickaxe);
               // Without a map module the task count is left alone, and the item has been added
               // all the same.
               if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kHostRoom);
             },
             Under::Event, kInstant},
            {"_end",
             [this] {
               for (const char* o : {kPickaxeGfx, kPickaxeShadow})
                 DeleteIfPresent(o);
             },
             Under::Event},
            {"_loc", [this] { Delete(kHostGate); }, Under::Event, kHostRoom}});
}

// The win changes nothing: the reward and the gate hang on the pickaxe's take.
std::vector<WinHandler> MgBasement::WinHandlers() { return {{name(), [] {}}}; }

engine::Json MgBasement::StartRecord() {
  // The list here must suit stage 1 as StartList(1) does, or a fresh record would fail ValidBoard.
  return {{"state", engine::Json::array({1, engine::Json::array({0})})}};
}

bool MgBasement::ValidBoard(const engine::Json& board) {
  // Shape is tested before values: [4, [4, 3, 1, 2]] passes, while [4, [4, 3, 1]] fails on its
  // length in ValidList. Stage methods such as DrawArrows index the list without tests, so they
  // depend on this check.
  if (!board.is_array() || board.size() != 2 || !board[1].is_array()) return false;
  const auto stage = engine::to_int(board[0], 1, kStages);
  if (!stage) return false;
  std::vector<int> list;
  for (const engine::Json& v : board[1]) {
    const auto n = engine::to_int(v);
    if (!n) return false;
    list.push_back(*n);
  }
  return ValidList(*stage, list);
}

int MgBasement::CurrentStage() {
  const engine::Json* board = Board();
  // 0 stands for no board; DrawScene, CheckWin, ClickWay and Skip all turn back on it.
  return board ? engine::to_int((*board)[0]).value_or(0) : 0;
}

std::vector<int> MgBasement::List() {
  const engine::Json* board = Board();
  std::vector<int> out;
  // Stage 6 has an empty list too, so emptiness alone does not tell that the board is absent.
  if (!board) return out;
  for (const engine::Json& v : (*board)[1]) out.push_back(engine::to_int(v).value_or(0));
  return out;
}

// Stage and list go into the board in one write, so a reader does not meet a new stage number with
// the old list.
void MgBasement::Store(int stage, std::vector<int> list) { SetBoard({stage, engine::Json(list)}); }

// --- drawing -----------------------------------------------------------------------------------------

void MgBasement::ShowStage(int k) {
  // The stages share three background pictures and two waters. Those stage k does not use are
  // parked in the store, the rest move into its container: stage 2 takes picture 2 and water 2,
  // and pictures 1 and 3 and water 1 are put away.
  for (int b = 1; b <= 3; ++b)
    if (b != Background(k) && Exists(BackPicture(b))) Attach(BackPicture(b), kStore);
  for (int w = 1; w <= 2; ++w)
    if (w != Water(k) && Exists(WaterAnim(w))) Attach(WaterAnim(w), kStore);
  for (const std::string& o : {BackPicture(Background(k)), WaterAnim(Water(k)), std::string(kFogBack), std::string(kFogOver), std::string(kFire)})
    if (Exists(o)) Attach(o, Stage(k));
  for (int s = 1; s <= kStages; ++s) {
    if (s == k) continue;
    Show(Stage(s), 0, false);
  }
  Show(Stage(k));
  // Walk leaves a container enlarged to 1.2, so a stage that is shown again has to be put back to
  // its rest height and scale.
  Set(Stage(k), {{"y", kRestY}, {"scale_x", 1}, {"scale_y", 1}});
  SetFrame(WaterAnim(Water(k)), 0);
}

void MgBasement::StartLooks() {
  selected_ = turning_ = 0;
  grab_angle_ = 0;
  tools_->Reset();
  stages_.StartAll();
}

void MgBasement::DrawScene() {
  SetAlpha(kBlack, 0);
  // A replay may follow a finished game, so every stage gets its start look and rest position, not
  // just the first; stages 1 to 5 also lose their way buttons.
  if (Replay()) {
    StartLooks();
    for (int k = 1; k <= 5; ++k) Show(Ways(k), 0, false);
    for (int k = 1; k <= kStages; ++k) Set(Stage(k), {{"y", kRestY}, {"scale_x", 1}, {"scale_y", 1}});
    ShowStage(1);
    Show(kPickaxe);
    return;
  }
  const int k = CurrentStage();
  if (k < 1) return;
  // The container is made visible and given its decorations first, then the stage's own draw
  // method sets the pieces from the saved list.
  ShowStage(k);
  stages_.Draw(k, List());
}

// A stage whose task was done before the player left shows its way buttons again.
void MgBasement::OpenGame() { CheckWin(); }

void MgBasement::OpenReplay() {}

// --- the win test and the ways -----------------------------------------------------------------------

void MgBasement::CheckWin() {
  const int k = CurrentStage();
  const std::vector<int> list = List(), row = WinRow(k);
  // An unsolved stage ends here with a Release, so a caller that held the game, such as the
  // knights' callback in stage 5, need not release it itself.
  if (k < 1 || list != row) return Release();
  Hold();
  // The hold lasts until the buttons have faded in. In stage 5 this is reached with {1, 1, 6, 0,
  // 4}; in the end room two empty lists match and the code below wins.
  if (k < kEnd) return ShowWays(k, [this] { Release(); });
  if (Replay()) SetInput(kPickaxe, false);
  Win();
  WinEnd();
  SetBusy(false);
}

void MgBasement::ShowWays(int k, std::function<void()> then) {
  Show(Ways(k), 0, true);
  FadeAlpha(Ways(k), 0, 1, kFade, engine::kEaseLinear, std::move(then));
}

void MgBasement::HideWays(int k, double seconds, std::function<void()> then) {
  // Starting from the present alpha avoids a jump when the buttons are only partly visible. Their
  // input goes off when the fade is over, not before, so callers that must block clicks hold the
  // game meanwhile.
  FadeAlpha(Ways(k), Alpha(Ways(k)), 0, seconds, engine::kEaseLinear, [this, k, then = std::move(then)] {
    SetInput(Ways(k), false);
    if (then) then();
  });
}

void MgBasement::ClickWay(int n) {
  if (Refused("ClickWay")) return;
  const int k = CurrentStage();
  // The list is compared again here, so a call that comes before the puzzle is solved is logged
  // and dropped.
  if (k < 1 || k >= kEnd || List() != WinRow(k))
    return eng().log().debug("mg_basement.ClickWay: the ways of stage " + std::to_string(k) + " are not open");
  // In stage 3, for example, way 1 is wrong because RightWay gives 2. Reset makes its own Refused
  // test and its own hold, so nothing is held before this branch.
  if (n != RightWay(k)) {
    Sound("wrong_way");
    return Reset();
  }
  Hold();
  Sound("move_next_step");
  HideWays(k, kShort);
  Walk(k, false);
}

void MgBasement::Walk(int k, bool short_walk) {
  const std::string c = Stage(k);
  // The skip's walk. Skip has already stored the end stage, so this branch finishes in EndRoom;
  // NextStage would add 1 to 6.
  if (short_walk) {
    Sound("move_next_step");
    if (Alpha(Ways(k)) > 0) HideWays(k, kShort);
    for (auto p : {engine::Prop::ScaleX, engine::Prop::ScaleY}) Animate(c, p, {{0, 1}, {kShort, 1}, {kShortWalk, 1.2}});
    Animate(kBlack, engine::Prop::Alpha, {{0, 0}, {kShort, 0}, {kShortWalk, 1}}, [this] { EndRoom(); });
    return;
  }
  const int io = engine::kEaseInOut;
  Animate(c, engine::Prop::Y, {{0, kRestY}, {0.4, 374, io}, {0.8, 394, io}, {1.2, 374, io}, {1.6, kRestY, io}});
  // Black is complete at 1.4 s and the zoom ends at 1.5 s, where NextStage swaps the containers
  // unseen. The bob runs on to 1.6 s, by then on a hidden container.
  Animate(kBlack, engine::Prop::Alpha, {{0, 0}, {1.0, 0}, {1.4, 1}});
  Animate(c, engine::Prop::ScaleY, {{0, 1}, {kShort, 1}, {kWalk, 1.2, io}});
  Animate(c, engine::Prop::ScaleX, {{0, 1}, {kShort, 1}, {kWalk, 1.2, io}}, [this] { NextStage(); });
}

void MgBasement::NextStage() {
  const int k = CurrentStage() + 1;
  // Stored before the new stage is shown, so leaving during the fade resumes in the new stage.
  Store(k, StartList(k));
  ShowStage(k);
  if (k == kEnd) Sound("last_stage");
  FadeAlpha(kBlack, 1, 0, kBlackOut, engine::kEaseLinear, [this, k] {
    // On arrival in the end room the win takes the place of the plain Release.
    if (k == kEnd) return CheckWin();
    Release();
  });
}

void MgBasement::EndRoom() {
  ShowStage(kEnd);
  Sound("last_stage");
  FadeAlpha(kBlack, 1, 0, kBlackOut, engine::kEaseLinear, [this] { CheckWin(); });
}

// --- Reset and Skip ----------------------------------------------------------------------------------

void MgBasement::Reset() {
  if (Refused("Reset")) return;
  const int k = CurrentStage();
  // The stage's reset animates first and is expected to finish through CommonResetEnd, which
  // writes the start list and releases. Until then the record keeps the old list.
  stages_.Reset(k, List());
}

void MgBasement::CommonResetEnd() {
  StoreList(StartList(CurrentStage()));
  Release();
}

void MgBasement::Skip() {
  if (Refused("Skip")) return;
  const int k = CurrentStage();
  if (k < 1 || k >= kEnd) return eng().log().debug("mg_basement.Skip: the end room is reached");
  const std::vector<int> list = List();
  MarkSkipped();
  SetBusy(true);
  // The end state is saved first; the stage's finish reads the list held before.
  Store(kEnd, {});
  // k is captured because CurrentStage() already answers 6 when the walk starts.
  stages_.Skip(k, list, [this, k] { Walk(k, true); });
}

// The skip's way buttons appear: held 0.3 s, then in over 0.3 s.
void MgBasement::SkipWays(int k) {
  Show(Ways(k), 0, true);
  Animate(Ways(k), engine::Prop::Alpha, {{0, 0}, {kFade, 0}, {2 * kFade, 1}});
}

// --- the knights -------------------------------------------------------------------------------------

void MgBasement::PlayKnights(int k, std::function<void()> then) {
  Seq().Frames(Knights(k), KnightsFunc(k)).Then(std::move(then)).Run();
}

void MgBasement::KnightsWrongWay(int k) {
  if (!Exists(Knights(k))) return;
  // Sets the first frame of the wrong-way function before playing it. Nothing waits for this
  // playback; KnightsBack stops it.
  SetFrame(Knights(k), 0, KnightsFunc(k) + "_wrongway");
  eng().anim().play_frames(Knights(k), KnightsFunc(k) + "_wrongway");
}

void MgBasement::KnightsBack(int k) {
  // Stopped first, so that a playback still running does not move the frame away from 0 again.
  if (Exists(Knights(k))) eng().anim().stop_object(Knights(k));
  SetFrame(Knights(k), 0, KnightsFunc(k));
}

// --- the pickaxe and the hover -----------------------------------------------------------------------

void MgBasement::GetPickaxe() {
  // Needs a story game whose win is recorded and whose pickaxe has not been taken, so a second
  // click does not take it twice.
  if (Replay() || !Done(win_event()) || Done(kPickEvent))
    return eng().log().debug("mg_basement.get_pickaxe: the end room is not reached or the pickaxe is gone");
  Take(kPickEvent);
  cmn().GotoRoom(kHostRoom);
}

void MgBasement::FocusItem(int kind, int n, int on) {
  // The highlight's name is built from the current stage, so the scene passes just the kind and
  // number.
  HoverFocus(Focus(CurrentStage(), kind, n), on == 1,
             {.seconds = kFade, .cursor = kind == 3 ? CURSOR_GET : CURSOR_HAND, .timed_in = kFocusLevel});
}

// --- helpers -----------------------------------------------------------------------------------------

void MgBasement::Sound(const std::string& name) { cmn().PlayAudio("snd", Sfx(name)); }

void MgBasement::SetAngle(const std::string& object, double angle) { Set(object, {{"angle", angle}}); }

bool MgBasement::StageRefused(const char* op, int stage) {
  // True tells the caller to stop. The general refusal is tested first, so the stage message is
  // logged only for a call that was otherwise acceptable.
  if (Refused(op)) return true;
  if (CurrentStage() == stage) return false;
  eng().log().debug(std::string("mg_basement.") + op + ": it belongs to stage " + std::to_string(stage));
  return true;
}

}  // namespace game
