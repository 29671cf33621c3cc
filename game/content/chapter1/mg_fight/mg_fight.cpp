#include "game/content/chapter1/mg_fight/mg_fight.hpp"

#include <algorithm>
#include <optional>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter1/level1_sounds.hpp"
#include "game/core/common.hpp"
#include "game/core/hubs.hpp"
#include "game/widgets/int_button_info.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr const char* kGreen = "func_circle_green";
constexpr const char* kBlue = "func_circle_blue";

// The town rooms that the bridge's opening blocks on the map and the win opens again.
constexpr const char* kTownRooms[] = {"rm_neartowngates",        "rm_street",           "rm_courtyard",
                                      "rm_nearpolicedepartment", "rm_policedepartment", "rm_investigationroom"};

}  // namespace

// --- tables ------------------------------------------------------------------------------------------

const std::vector<int>& MgFight::Followers(int circle) {
  static const std::vector<std::vector<int>> rows{
      {},
      {2, 3, 11, 12, 13, 14},          // 1
      {3, 13},                         // 2
      {2, 4, 5, 11},                   // 3
      {3, 5},                          // 4
      {3, 4, 6, 7, 11},                // 5
      {5, 7, 8, 9, 10, 11},            // 6
      {5, 6, 7, 8, 9},                 // 7
      {6, 7, 9},                       // 8
      {6, 7, 8, 10},                   // 9
      {6, 9, 11, 12},                  // 10
      {3, 5, 6, 10, 12},               // 11
      {10, 11, 13, 14, 15},            // 12
      {2, 12, 14, 17, 24, 25},         // 13
      {12, 13, 15, 16, 17, 24, 25},    // 14
      {12, 14, 16, 17},                // 15
      {14, 15, 17, 18},                // 16
      {13, 14, 15, 16, 18, 23, 24},    // 17
      {16, 17, 19, 21, 22, 23, 24},    // 18
      {18, 20, 21},                    // 19
      {19, 21},                        // 20
      {18, 19, 20, 22, 23},            // 21
      {18, 21, 23},                    // 22
      {17, 18, 21, 22, 24, 25},        // 23
      {13, 14, 17, 18, 23, 25},        // 24
      {13, 23, 24},                    // 25
  };
  return circle >= 1 && circle <= kCircles ? rows[static_cast<std::size_t>(circle)] : rows[0];
}

namespace {
constexpr std::array<int, MgFight::kSymbols> kSymbolCircles{1, 3, 7, 10, 13, 15, 17, 19, 22, 25};
}  // namespace

int MgFight::SymbolOf(int circle) {
  const auto it = std::find(kSymbolCircles.begin(), kSymbolCircles.end(), circle);
  return it == kSymbolCircles.end() ? 0 : static_cast<int>(it - kSymbolCircles.begin()) + 1;
}

int MgFight::SymbolCircle(int symbol) {
  return symbol >= 1 && symbol <= kSymbols ? kSymbolCircles[static_cast<std::size_t>(symbol - 1)] : 0;
}

const MgFight::HandDesc& MgFight::HandAt(int n) {
  static const std::array<HandDesc, kHands + 1> hands{{{{0, 0}, {0, 0, 0}},
                                                       {{330, 322}, {0.81, 0.45, 1}},
                                                       {{757, 87}, {0.15, 0.72, 0.56}},
                                                       {{416, 157}, {0.34, -0.28, -0.46}},
                                                       {{962, 491}, {-0.1, -0.28, -1.51}},
                                                       {{584, 84}, {0.05, 0.31, -0.2}},
                                                       {{351, 505}, {0.27, 0, 0.27}},
                                                       {{907, 165}, {-1.09, 0.76, 0.75}},
                                                       {{993, 322}, {0.72, 1.5, 0}}}};
  return hands[static_cast<std::size_t>(n >= 1 && n <= kHands ? n : 0)];
}

bool MgFight::RightPair(int k, int a, int b) {
  static const std::array<std::array<int, 2>, kSilhouettes + 1> pairs{{{0, 0}, {6, 7}, {3, 7}, {5, 8}}};
  if (k < 1 || k > kSilhouettes) return false;
  const auto& p = pairs[static_cast<std::size_t>(k)];
  return (a == p[0] && b == p[1]) || (a == p[1] && b == p[0]);
}

// --- the module --------------------------------------------------------------------------------------

MgFight::MgFight(Runtime& rt)
    : MiniGameRoom(kName, rt,
                   {.game = "fight",
                    .host_room = kHostRoom,
                    .host_gate = kHostGate,
                    .exit_gate = kExitGate,
                    .exit_sender = "fight_bridge",
                    .ambience = "assets/levels/level1/audio/env/aud_mg_fight_env",
                    .music = "assets/levels/common/audio/aud_fight_1_mus"}) {
  ExposeChecked("StartLine", &MgFight::StartLine);
  ExposeChecked("DragLine", &MgFight::DragLine);
  ExposeChecked("DropLine", &MgFight::DropLine);
  ExposeChecked("Reset", &MgFight::Reset);
  ExposeChecked("Skip", &MgFight::Skip);
  ExposeChecked("ConnectCircle", &MgFight::ConnectCircle, {.names = {"the circle"}, .required = 1, .ranges = {{{1, kCircles}}}});
  ExposeChecked("FocusHand", &MgFight::FocusHand,
                {.names = {"the hand", "the switch"}, .required = 2, .ranges = {{{1, kHands}}}});
  ExposeChecked("ClickHand", &MgFight::ClickHand, {.names = {"the hand"}, .required = 1, .ranges = {{{1, kHands}}}});
}

// --- the frame's parts ---------------------------------------------------------------------------------

void MgFight::RegisterGame() {
  // The first opening's end: what a chapter load replays to show stage 1 again.
  Handlers("opn_fight", {{"",
                          [this] {
                            for (const char* o : {kShield, kRickHand, kStage1}) SetAlpha(o, 1);
                          },
                          Under::Event, kInstant, kInstant}});
}

std::vector<WinHandler> MgFight::WinHandlers() {
  return {{name(), [] {}},
          {kHostRoom, [this] { Delete(kHostGate); }},
          {kInstant, [this] {
             auto* map = module<IntMapImpl>(IntMapImpl::kObject);
             if (!map) return eng().log().debug("mg_fight: no map to open the town rooms on");
             for (const char* room : kTownRooms) map->OpenRoom(room);
           }}};
}

engine::Json MgFight::StartRecord() { return {{"stage", 1}, {"state", {1, 1}}}; }

bool MgFight::ValidBoard(const engine::Json& board) {
  if (!board.is_array() || board.size() != 2) return false;
  const auto stage = engine::to_int(board[0], 1, 2);
  const auto k = engine::to_int(board[1], 1, kSilhouettes);
  return stage && k && (*stage == 2 || *k == 1);
}

int MgFight::Stage() {
  const engine::Json* board = Board();
  return board ? engine::to_int((*board)[0]).value_or(0) : 0;
}

int MgFight::SilhouetteNow() {
  const engine::Json* board = Board();
  return board ? engine::to_int((*board)[1]).value_or(0) : 0;
}

void MgFight::StoreState(int stage, int silhouette) {
  if (!SetBoard({stage, silhouette})) return;
  if (engine::Json* rec = Record()) (*rec)["stage"] = stage;
}

void MgFight::DrawScene() {
  const int stage = Stage(), k = SilhouetteNow();
  if (stage == 2) {
    SetAlpha(kShield, 1);
    Show(kStage2);
    Loop(kShield2, "func_rings_mg2");
    Set(kPicture, {{"picture", Silhouette(k)}, {"alpha", 1}});
    SetAlpha(kRickHand, 0);
    Show(kStage1, 0, false);
    for (int f = 1; f <= kSilhouettes; ++f) {
      SetAlpha(Fog(f), f >= k ? 1 : 0);
      if (f >= k) Loop(Fog(f));
      else Stop(Fog(f));
    }
    for (int h = 1; h <= kHands; ++h) {
      SetAlpha(Hand(h), 1);
      Loop(HandAnim(h));
    }
  }
  if (!Replay()) return;
  ClearChoice();
  if (stage == 1) ReplayStartLook();
}

// Stage 1 as a replay begins it, whatever an earlier play left.
void MgFight::ReplayStartLook() {
  dragline_.clear();
  symb_inline_.clear();
  drawing_ = false;
  SetFrame(kShield, 0);
  SetAlpha(kShield, 1);
  SetAlpha(kRickHand, 1);
  Loop(kRickHand, "func_hand_rick_anm");
  Loop(kVillain, kVillainIdle);
  SetInput(Circle(1), true);
  Show(kStage1);
  Show(kStage2, 0, false);
  Set(kPicture, {{"picture", Silhouette(1)}, {"alpha", 0}});
  for (int f = 1; f <= kSilhouettes; ++f) {
    SetAlpha(Fog(f), 0);
    Stop(Fog(f));
    SetFrame(Fog(f), 0);
  }
  Stop(kShield2);
  SetFrame(kShield2, 0, "func_shield_use2");
  for (int s = 1; s <= kSymbols; ++s) {
    eng().anim().stop_prop(Mark(s), engine::Prop::Alpha);
    SetAlpha(Mark(s), 0);
  }
  for (int c = 2; c <= kCircles; ++c) {
    SetInput(Circle(c), true);
    Loop(CircleLook(c), kBlue);
  }
  for (int h = 1; h <= kHands; ++h) {
    Stop(Hand(h));
    const engine::Point p = HandAt(h).place;
    Set(Hand(h), {{"x", p.x}, {"y", p.y}, {"angle", 0}, {"alpha", 0}});
    Stop(HandAnim(h));
  }
}

void MgFight::OpenGame() {
  if (!Done("opn_fight")) return FirstOpening();
  Loop(kVillain, kVillainIdle);
}

void MgFight::FirstOpening() {
  MarkDone("opn_fight");
  Hold();
  Sound("1_step_anim_1");
  Seq()
      .Frames(kVillain)
      .Then([this] {
        for (const char* o : {kShield, kRickHand}) {
          SetFrame(o, 0);
          SetAlpha(o, 1);
        }
        Loop(kVillain, kVillainIdle);
      })
      .Animate(kStage1, engine::Prop::Alpha, {{0, 0}, {kFade, 1}})
      .Then([this] {
        Release();
        Fire("opn_fight");
        cmn().texts().ShowBbt("bridge_open");
        ShowGlobalTask();
      })
      .Run();
}

// --- stage 1: the path ------------------------------------------------------------------------------------

bool MgFight::CheckCircle(int n) const {
  if (dragline_.empty()) return false;
  const std::vector<int>& next = Followers(dragline_.back());
  if (std::find(next.begin(), next.end(), n) == next.end()) return false;
  const int symbol = SymbolOf(n);
  return symbol == 0 || symbol == static_cast<int>(symb_inline_.size()) + 1;
}

bool MgFight::CheckWin() const {
  if (dragline_.size() != static_cast<std::size_t>(kCircles) || symb_inline_.size() != kSymbols) return false;
  for (std::size_t i = 0; i < symb_inline_.size(); ++i)
    if (symb_inline_[i] != kSymbolCircles[i]) return false;
  return true;
}

void MgFight::StartLine() {
  if (Busy("StartLine")) return;
  if (Stage() != 1) return eng().log().debug("mg_fight.StartLine: the path belongs to stage 1");
  if (eng().input().dragging())
    return eng().log().debug("mg_fight.StartLine: '" + eng().input().dragged() + "' is being dragged");
  Sound("1_step_click");
  dragline_ = {1};
  symb_inline_ = {1};
  eng().cursors().set(CURSOR_DEFAULT);
  FadeIn(Mark(1));
  SetInput(Circle(1), false);
  const engine::Point at = eng().input().cursor();
  Set(kDrag, {{"x", at.x}, {"y", at.y}});
  drawing_ = true;
  if (eng().input().drag_start(kDrag)) return;
  // Without its drag the path could never be released: it is taken back at once.
  drawing_ = false;
  eng().anim().stop_prop(Mark(1), engine::Prop::Alpha);
  SetAlpha(Mark(1), 0);
  SetInput(Circle(1), true);
  dragline_.clear();
  symb_inline_.clear();
}

void MgFight::ConnectCircle(int n) {
  if (!drawing_) return eng().log().debug("mg_fight.ConnectCircle: no path is being drawn");
  if (std::find(dragline_.begin(), dragline_.end(), n) != dragline_.end())
    return eng().log().debug("mg_fight.ConnectCircle: circle " + std::to_string(n) + " is on the path");
  if (CheckCircle(n)) {
    Sound("1_step_move");
    SetInput(Circle(n), false);
    dragline_.push_back(n);
    Loop(CircleLook(n), kGreen);
    if (const int symbol = SymbolOf(n)) {
      symb_inline_.push_back(n);
      FadeIn(Mark(symbol));
    }
    return;
  }
  // A symbol out of order is a neighbour all the same: it ends the path as its last circle.
  const std::vector<int>& next = Followers(dragline_.back());
  if (std::find(next.begin(), next.end(), n) != next.end()) dragline_.push_back(n);
  if (!eng().input().drag_stop()) DropLine();
}

void MgFight::DragLine() {
  if (!drawing_ || dragline_.size() < static_cast<std::size_t>(kCircles)) return;
  if (!eng().input().drag_stop()) DropLine();
}

void MgFight::DropLine() {
  if (!drawing_) return eng().log().debug("mg_fight.DropLine: no path is being drawn");
  drawing_ = false;
  Sound("1_step_wrong");
  Hold();
  if (CheckWin()) return StageChange();
  BreakPath();
}

void MgFight::BreakPath() {
  const std::vector<int> circles = dragline_;
  for (int c : circles) {
    // Circle 1's look is its input area's own picture.
    const std::string look = c == 1 ? Circle(1) : CircleLook(c);
    if (!Exists(look)) continue;
    for (engine::Prop p : {engine::Prop::G, engine::Prop::B}) eng().anim().animate(look, p, {{0, 1}, {0.2, 0}, {0.4, 1}});
  }
  After(kTimer, 0.3, [this, circles] {
    for (int c : circles) {
      SetInput(Circle(c), true);
      if (c != 1) Loop(CircleLook(c), kBlue);
      // A symbol that came out of order shows its mark for this moment too.
      if (const int symbol = SymbolOf(c)) FadeAlpha(Mark(symbol), 1, 0, kFade);
    }
    Seq()
        .Wait(kFade)
        .Then([this] {
          dragline_.clear();
          symb_inline_.clear();
          Release();
        })
        .Run();
  });
}

void MgFight::StageChange() {
  TurnShield(0, "", {}, [this] {
    StoreState(2, 1);
    // The rules text has changed with the stage.
    if (auto* info = module<IntButtonInfoImpl>(IntButtonInfoImpl::kObject)) info->AnimChangeInfo();
    DrawScene();
    Release();
  });
}

void MgFight::TurnShield(double shield_from, const std::string& picture, std::function<void()> turned,
                         std::function<void()> then) {
  Sound("1_step_go");
  Seq()
      .Animate(kStage1, engine::Prop::Alpha, {{0, Alpha(kStage1)}, {kFade, 0}})
      .Then([this] { SetAlpha(kShield, 0); })
      .Frames(kRickHand, "func_shield_use1")
      .Then([this, picture] {
        eng().anim().play_frames(kVillain, "func_skarrow_atack");
        if (!picture.empty()) Set(kPicture, {{"picture", picture}});
        SetAlpha(kStage2, 1);
      })
      .Frames(kShield2, "func_shield_use2", shield_from)
      .Then([this, turned = std::move(turned)] {
        if (turned) turned();
        FogsOn(kSilhouettes);
      })
      .Animate(kPicture, engine::Prop::Alpha, {{0, 0}, {kFade, 1}})
      .Then([this, then = std::move(then)] {
        Loop(kVillain, kVillainIdle);
        then();
      })
      .Run();
}

void MgFight::FogsOn(int last) {
  for (int f = 1; f <= last; ++f) {
    SetAlpha(Fog(f), 1);
    Loop(Fog(f));
  }
}

// --- helpers ----------------------------------------------------------------------------------------------

void MgFight::Hold() {
  busy_ = true;
  cmn().Lock(1);
}

void MgFight::Release() {
  busy_ = false;
  cmn().Lock(0);
}

void MgFight::Sound(const std::string& name) { cmn().PlayAudio("snd", level1::Sfx("aud_mg_fight_" + name)); }

void MgFight::Loop(const std::string& object, const std::string& func) {
  if (!Exists(object)) return eng().log().debug("mg_fight: no '" + object + "' to play");
  const engine::Json own = eng().scene().get_prop(object, "frame_func");
  eng().anim().play_frames(object, func.empty() && own.is_string() ? own.get<std::string>() : func, true);
}

void MgFight::Stop(const std::string& object) {
  if (Exists(object)) eng().anim().stop_object(object);
}

}  // namespace game
