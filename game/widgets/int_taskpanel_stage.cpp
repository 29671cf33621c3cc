// The task panel look's change to the next stage's list: a fade of the rows or a slide of the
// whole bar, the rows rebuilt out of sight, the input lock released at the end, or at once when
// the panel hides before it (the scene left meanwhile), so no later step of it reaches another
// room.
#include <algorithm>

#include "engine/animation.hpp"
#include "game/core/hubs.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/int_taskheader.hpp"
#include "game/widgets/int_taskpanel.hpp"
#include "game/widgets/task_panel_scene.hpp"

namespace game {

namespace {
using task_record::Name;
using task_record::Num;
using task_record::RowRecord;
}  // namespace

void IntTaskPanelImpl::SetNewTaskAnim() {
  auto& E = eng();
  // Each step of the swap goes on only while this swap is the one running: a hide that ended it
  // (or a later swap) leaves its remaining callbacks nothing to do.
  const int swap = ++swap_;
  swapping_ = true;
  const auto current = [this, swap] { return swapping_ && swap_ == swap; };
  IntTaskPanel* p = panel();
  const TaskPanelScene* fields = p ? p->scene_fields() : nullptr;
  if (!E.scene().exists(kObject) || (fields && fields->change_stage_anim_type() == "alp" && !E.scene().exists(kTasks))) {
    RebuildRows();
    FinishStageChange();
    return;
  }
  if (fields && fields->change_stage_anim_type() == "alp") {
    E.anim().animate(kTasks, engine::Prop::Alpha, {{0, 1}, {CHANGE_TASK_ALP_TIME, 0, engine::kEaseLinear}}, false, [this, current] {
      if (!current()) return;
      RebuildRows();
      eng().anim().animate(kTasks, engine::Prop::Alpha, {{0, 0}, {CHANGE_TASK_ALP_TIME, 1, engine::kEaseLinear}}, false,
                           [this, current] {
                             if (current()) FinishStageChange();
                           });
    });
    return;
  }
  const double down = TASKHEADER_MOVE_ANIM_TIME_END - TASKHEADER_MOVE_ANIM_TIME_BEG, up = TASKHEADER_MOVE_ANIM_TIME_BEG;
  const double bot = TASKHEADER_MOVE_ANIM_POS_Y_BOT, top = TASKHEADER_MOVE_ANIM_POS_Y_TOP;
  const auto* bar = module<IntInventoryImpl>(IntInventoryImpl::kObject);
  const double bar_bot = bar ? bar->TASKHEADER_MOVE_ANIM_POS_Y_BOT : bot, bar_top = bar ? bar->TASKHEADER_MOVE_ANIM_POS_Y_TOP : 596;
  auto slide = [&E](const char* obj, double to, double t, int ease) {
    if (!E.scene().exists(obj)) return;
    E.anim().animate(obj, engine::Prop::Y, {{0, E.scene().num(E.scene().find(obj), engine::Prop::Y)}, {t, to, ease}});
  };
  slide(IntInventoryImpl::kObject, bar_bot, down, engine::kEaseIn);
  slide(IntTaskHeaderImpl::kObject, bot, down, engine::kEaseIn);
  E.anim().animate(kObject, engine::Prop::Y, {{0, E.scene().num(E.scene().find(kObject), engine::Prop::Y)}, {down, bot, engine::kEaseIn}},
                   false, [this, current, up, bot, top, bar_bot, bar_top] {
                     if (!current()) return;
                     RebuildRows();
                     auto& e = eng();
                     if (e.scene().exists(IntInventoryImpl::kObject))
                       e.anim().animate(IntInventoryImpl::kObject, engine::Prop::Y, {{0, bar_bot}, {up, bar_top, engine::kEaseOut}});
                     if (e.scene().exists(IntTaskHeaderImpl::kObject))
                       e.anim().animate(IntTaskHeaderImpl::kObject, engine::Prop::Y, {{0, bot}, {up, top, engine::kEaseOut}});
                     e.anim().animate(kObject, engine::Prop::Y, {{0, bot}, {up, top, engine::kEaseOut}}, false,
                                      [this, current] {
                                        if (current()) FinishStageChange();
                                      });
                   });
}

void IntTaskPanelImpl::RebuildRows() {
  IntTaskPanel* p = panel();
  if (!p) return;
  p->already_hide = false;
  p->task_id.clear();
  p->task_params.clear();
  const int n = HO_TASK_NEW.is_array() ? static_cast<int>(std::min<std::size_t>(HO_TASK_NEW.size(), 12)) : 0;
  for (int r = 1; r <= n; ++r) {
    const engine::Json& t = HO_TASK_NEW[r - 1];
    p->task_id[Name(t)] = r;
    p->task_params[r] = RowRecord(t);
    if (IsTaskImg(Name(t))) SetTaskImg(r, p->task_params[r]);
    else SetTask(r, p->task_params[r]);
  }
  auto& scene = eng().scene();
  for (int r = n + 1; r <= 12; ++r) {
    if (scene.exists(Text(r))) scene.set_prop(Text(r), "alpha", 0);
    if (scene.exists(Strike(r))) scene.set_prop(Strike(r), "alpha", 0);
  }
  SetTaskPos(n);
}

void IntTaskPanelImpl::FinishStageChange() {
  swapping_ = false;
  HO_TASK_NEW = engine::Json::array();
  cmn().Lock(0);
}

void IntTaskPanelImpl::EndNewTaskAnim() {
  if (!swapping_) return;
  auto& E = eng();
  // The fade's rows are shown again for the next list; the slides give way to the hide's own.
  if (E.scene().exists(kTasks)) {
    E.anim().stop_prop(kTasks, engine::Prop::Alpha);
    E.scene().set_prop(kTasks, "alpha", 1);
  }
  E.log().debug("task panel: the change to the next list ends as the panel hides; the input lock is released");
  FinishStageChange();
}

}  // namespace game
