// Stage 2 of the basement walk: four circles clicked in the order 1, 3, 2, 4, the kit's sequence
// code. The list holds its marks, one per step (a run of 1s then 0s); a wrong circle blinks and
// undoes the steps done so far.
#include "engine/engine.hpp"
#include "game/content/chapter4/mg_basement/mg_basement.hpp"

namespace game {

namespace {
constexpr const char* kFlagsWin = "func_sc2_flag_win";
constexpr const char* kFlagsLoop = "func_flag_anm";
// The right clicks so far; a list that is no run of marks (never stored: the board is checked
// where it is read) counts none.
int DoneSteps(const std::vector<int>& list) { return MgBasement::Circles().Decode(engine::Json(list)).value_or(0); }
std::vector<int> CircleMarks(int done) { return MgBasement::Circles().Encode(done).get<std::vector<int>>(); }
}  // namespace

const SequenceCode& MgBasement::Circles() {
  static const SequenceCode code({1, 3, 2, 4}, WrongPress::Restart, PrefixStore::Marks);
  return code;
}

void MgBasement::FlagsRest() {
  if (Exists(kFlags)) eng().anim().stop_object(kFlags);
  SetAlpha(kFlags, 1);
  SetFrame(kFlags, 0, kFlagsWin);
}

void MgBasement::StartCircles() {
  for (int n = 1; n <= kCircles; ++n) {
    SetInput(Circle(n), true);
    SetAlpha(CircleLit(n), 0);
    SetAlpha(CircleWrong(n), 0);
  }
  Show(kCircleGroup);
  KnightsBack(2);
  FlagsRest();
}

void MgBasement::DrawCircles(const std::vector<int>& list) {
  StartCircles();
  const int done = DoneSteps(list);
  for (int k = 0; k < done; ++k) {
    const int n = Circles().Expected(k);
    SetAlpha(CircleLit(n), 1);
    SetInput(Circle(n), false);
  }
  if (done < kCircles) return;
  Show(kCircleGroup, 0, false);
  KnightsAtEnd(2);
  if (Exists(kFlags)) eng().anim().play_frames(kFlags, kFlagsLoop, true);
}

void MgBasement::ClickCircle(int n) {
  if (StageRefused("ClickCircle", 2)) return;
  const int k = DoneSteps(List());
  if (Circles().Complete(k)) return eng().log().debug("mg_basement.ClickCircle: the circles are solved");
  Hold();
  if (Circles().Right(k, n)) {
    StoreList(CircleMarks(k + 1));
    SetInput(Circle(n), false);
    Sound("2_stage_click_right");
    FadeAlpha(CircleLit(n), 0, 1, kFade, engine::kEaseLinear, [this, k] {
      if (k + 1 == kCircles) return CirclesPass();
      CheckWin();
    });
    return;
  }
  for (int i = 0; i < k; ++i) Animate(CircleLit(Circles().Expected(i)), engine::Prop::Alpha, {{0, 1}, {0.45, 1}, {0.6, 0}});
  Sound("2_stage_click_wrong");
  Animate(CircleWrong(n), engine::Prop::Alpha, {{0, 0}, {0.15, 1}, {0.3, 0}, {0.45, 1}, {0.6, 0}}, [this, after = Circles().After(k, n)] {
    for (int c = 1; c <= kCircles; ++c) SetInput(Circle(c), true);
    StoreList(CircleMarks(after));
    Release();
  });
}

// The four circles lit: the group goes, the knights and the flags play.
void MgBasement::CirclesPass() {
  FadeAlpha(kCircleGroup, 1, 0, kShort, engine::kEaseLinear, [this] { SetInput(kCircleGroup, false); });
  Sound("2_stage_pass");
  Seq().Frames(kFlags, kFlagsWin).Then([this] {
    if (Exists(kFlags)) eng().anim().play_frames(kFlags, kFlagsLoop, true);
  }).Run();
  PlayKnights(2, [this] { CheckWin(); });
}

void MgBasement::ResetCircles(const std::vector<int>& list) {
  const int done = DoneSteps(list);
  if (done == 0) return;
  Hold();
  if (done < kCircles) {
    for (int i = 0; i < done; ++i) {
      const int n = Circles().Expected(i);
      FadeAlpha(CircleLit(n), 1, 0, kFade);
      SetInput(Circle(n), true);
    }
    return After(kTimer, kFade, [this] { CommonResetEnd(); });
  }
  for (int n = 1; n <= kCircles; ++n) {
    SetAlpha(CircleLit(n), 0);
    SetInput(Circle(n), true);
  }
  if (Exists(kFlags)) eng().anim().stop_object(kFlags);
  KnightsWrongWay(2);
  FadeAlpha(kFlags, 1, 0, kFade, engine::kEaseLinear, [this] {
    KnightsBack(2);
    FlagsRest();
    Show(kCircleGroup);
    SetInput(Ways(2), false);
    HideWays(2, kFade, [this] { CommonResetEnd(); });
  });
}

void MgBasement::SkipCircles(const std::vector<int>& list, std::function<void()> walk) {
  if (Circles().Complete(DoneSteps(list))) return walk();
  for (int n = 1; n <= kCircles; ++n) SetInput(Circle(n), false);
  FadeAlpha(kCircleGroup, 1, 0, kShort, engine::kEaseLinear, [this] { SetInput(kCircleGroup, false); });
  Sound("2_stage_pass");
  SkipWays(2);
  Seq().Frames(kFlags, kFlagsWin).Then([this] {
    if (Exists(kFlags)) eng().anim().play_frames(kFlags, kFlagsLoop, true);
  }).Run();
  PlayKnights(2, walk);
}

}  // namespace game
