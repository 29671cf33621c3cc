// Stage 1 of the basement walk: the shield turned once. The list is {x}, x = 1 once it is turned.
#include "engine/engine.hpp"
#include "game/content/chapter4/mg_basement/mg_basement.hpp"

namespace game {

namespace {
constexpr double kDown = -3.14;  // the shield's angle before its turn
}

void MgBasement::StartShield() {
  SetAngle(kShield, kDown);
  Show(kShield);
  KnightsBack(1);
}

void MgBasement::DrawShield(const std::vector<int>& list) {
  StartShield();
  // The empty test has to come first, since list[0] needs at least one entry.
  if (list.empty() || list[0] != 1) return;
  KnightsAtEnd(1);
  SetAngle(kShield, 0);
  SetInput(kShield, false);
}

void MgBasement::ClickShield() {
  if (StageRefused("ClickShield", 1)) return;
  if (List() != StartList(1)) return eng().log().debug("mg_basement.ClickShield: the shield is turned");
  Hold();
  Sound("1_stage_shield");
  Animate(kShield, engine::Prop::Angle, kDown, 0, kFade, engine::kEaseLinear, [this] {
    // Stored only once the turn has ended, so a turn cut short leaves the saved list at its start.
    StoreList({1});
    SetInput(kShield, false);
    PlayKnights(1, [this] { CheckWin(); });
  });
}

void MgBasement::ResetShield(const std::vector<int>& list) {
  if (list != WinRow(1)) return;
  Hold();
  HideWays(1, kFade);
  KnightsWrongWay(1);
  // Runs ClickShield's turn backwards. Input comes back only when the shield stands at kDown
  // again, the angle the next click turns from.
  Animate(kShield, engine::Prop::Angle, 0, kDown, kFade, engine::kEaseLinear, [this] {
    SetInput(Ways(1), false);
    KnightsBack(1);
    SetInput(kShield, true);
    CommonResetEnd();
  });
}

void MgBasement::SkipShield(const std::vector<int>& list, std::function<void()> walk) {
  if (list == WinRow(1)) return walk();
  Sound("1_stage_shield");
  // Input goes off before the turn, so a click cannot start a second one; walk is handed on to
  // PlayKnights.
  SetInput(kShield, false);
  Animate(kShield, engine::Prop::Angle, kDown, 0, kFade, engine::kEaseLinear, [this, walk] {
    SkipWays(1);
    PlayKnights(1, walk);
  });
}

}  // namespace game
