// Stage 3 of the basement walk: the lever dragged onto its socket. The list is {x}, x = 1 once
// the lever sits there. A drop elsewhere gives the wrong-use reaction and the lever flies back.
#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "engine/input.hpp"
#include "game/content/chapter4/mg_basement/mg_basement.hpp"
#include "game/core/common.hpp"

namespace game {

namespace {
const engine::Point kLeverRest{-300, 230};  // in the stage-3 container
}

void MgBasement::StartLever() {
  Attach(kLever, Stage(3));
  Set(kLever, {{"x", kLeverRest.x}, {"y", kLeverRest.y}});
  Show(kLever);
  Show(kLeverSocket);
  KnightsBack(3);
}

void MgBasement::DrawLever(const std::vector<int>& list) {
  StartLever();
  if (list != WinRow(3)) return;
  Show(kLever, 0, false);
  Show(kLeverSocket, 0, false);
  KnightsAtEnd(3);
}

// The press on the lever or the broom starts its drag; the drag's start takes it.
void MgBasement::GetItem(const std::string& name) {
  const int stage = name == "lever" ? 3 : name == "broom" ? 5 : 0;
  if (stage == 0) return eng().log().debug("mg_basement.GetItem: no tool '" + name + "'");
  if (StageRefused("GetItem", stage)) return;
  const std::string object = name == "lever" ? kLever : kBroom;
  if (!Exists(object) || eng().scene().get_prop(object, "input") != engine::Json(true))
    return eng().log().debug("mg_basement.GetItem: the " + name + " is not to be taken");
  if (!eng().input().dragging()) eng().input().drag_start(object);
}

void MgBasement::StartDrag(const std::string& name) {
  const int stage = name == "lever" ? 3 : name == "broom" ? 5 : 0;
  if (stage == 0 || StageRefused("StartDrag", stage)) return;
  Sound(std::to_string(stage) + "_stage_take");
  tools_->Take(name);
}

void MgBasement::UseLever() {
  if (CurrentStage() != 3 || Busy()) return eng().log().debug("mg_basement.use_lever: no lever in play");
  tools_->Drop("lever");
}

void MgBasement::LeverHit() {
  Hold();
  Sound("3_stage_screw");
  StoreList({1});
  // The lever back in its container, hidden, and the socket hidden: as a re-entry draws them.
  Show(kLeverSocket, 0, false);
  Attach(kLever, Stage(3));
  Set(kLever, {{"x", kLeverRest.x}, {"y", kLeverRest.y}});
  Show(kLever, 0, false);
  eng().cursors().set(CURSOR_DEFAULT);
  PlayKnights(3, [this] { CheckWin(); });
}

void MgBasement::ResetLever(const std::vector<int>& list) {
  if (list != WinRow(3)) return;
  Hold();
  KnightsWrongWay(3);
  HideWays(3, kFade, [this] {
    StartLever();
    SetAlpha(kLever, 0);
    FadeAlpha(kLever, 0, 1, kFade, engine::kEaseLinear, [this] { CommonResetEnd(); });
  });
}

void MgBasement::SkipLever(const std::vector<int>& list, std::function<void()> walk) {
  if (list == WinRow(3)) return walk();
  SetInput(kLever, false);
  SetInput(kLeverSocket, false);
  FadeAlpha(kLever, 1, 0, kShort);
  SkipWays(3);
  Sound("3_stage_screw");
  PlayKnights(3, walk);
}

}  // namespace game
