// The task panel's plain look, used without a task header.
#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "game/widgets/int_taskpanel.hpp"

namespace game {

namespace {
// Draws each row through a single text object whose parameters carry colour, name and count, so
// recolouring means rewriting those parameters. The behaviour reaches the look through the names
// exposed in the constructor. A find plays on the scene object first; only then is the row redrawn
// from the behaviour's task_params and the step ended with the event id. Row object names are
// borrowed from IntTaskPanelImpl.
int Count(const engine::Json& rec) {
  return rec.is_object() && rec.value("count", engine::Json()).is_number() ? rec["count"].get<int>() : 0;
}
}  // namespace

IntTaskPanelPlainImpl::IntTaskPanelPlainImpl(Runtime& rt) : WidgetLook(kObject, rt) {
  expose("SetTask", &IntTaskPanelPlainImpl::SetTask);
  expose("ShowAnim", &IntTaskPanelPlainImpl::ShowAnim);
  expose("HideAnim", &IntTaskPanelPlainImpl::HideAnim);
  // The behaviour's arguments: event id, task id, object, row, objects left, end action.
  expose("CompleteTaskAnim", [this](const engine::Args& a) {
    // Arguments 1, 4 and 5 are not used by this look. A missing or wrongly typed one among the
    // rest becomes "" or row 0 instead of failing.
    const std::string id = !a.empty() && a[0].is_string() ? a[0].get<std::string>() : "";
    const std::string object = a.size() > 2 && a[2].is_string() ? a[2].get<std::string>() : "";
    CompleteTaskAnim(object, a.size() > 3 && a[3].is_number() ? a[3].get<int>() : 0, id);
    return engine::Json();
  });
  expose("UnmarkTaskAnim", &IntTaskPanelPlainImpl::UnmarkTaskAnim);
  expose("MarkTaskAnim", &IntTaskPanelPlainImpl::MarkTaskAnim);
}

void IntTaskPanelPlainImpl::Init() { direction = 0; }

void IntTaskPanelPlainImpl::SetTask(int row, const engine::Json& record) {
  auto& scene = eng().scene();
  const std::string text = IntTaskPanelImpl::Text(row);
  if (!scene.exists(text)) return;
  const int count = Count(record);
  const bool marked = record.is_object() && record.value("marked", engine::Json()) == 1;
  // The mark wins over the count: a marked task with count 0 still gets the marked colour.
  // Unmarked, 0 is completed and 1 or more is open.
  const double* colour = marked ? TASK_MARKED_COLOR : count < 1 ? TASK_COMPLETED_COLOR : TASK_COLOR;
  const std::string name = record.is_object() && record.value("name", engine::Json()).is_string() ? record["name"].get<std::string>() : "";
  scene.set_prop(text, "text", count > 1 ? "str_int_taskpanel_pattern_multiple" : "str_int_taskpanel_pattern");
  // The colour must stay in the first three places, because UnmarkTaskAnim overwrites exactly
  // those.
  scene.set_prop(text, "text_params", engine::Json::array({colour[0], colour[1], colour[2], name, count, ""}));
}

void IntTaskPanelPlainImpl::ShowAnim(const std::string& id) {
  SlideY(kObject, MOVE_ANIM_POS_Y_TOP, MOVE_ANIM_TIME, engine::kEaseOut, id, "task panel slide");
}
void IntTaskPanelPlainImpl::HideAnim(const std::string& id) {
  SlideY(kObject, MOVE_ANIM_POS_Y_BOT, MOVE_ANIM_TIME, engine::kEaseIn, id, "task panel slide");
}

void IntTaskPanelPlainImpl::CompleteTaskAnim(const std::string& object, int row, const std::string& id) {
  auto& E = eng();
  engine::Engine* e = &E;
  const std::string behaviour = behaviour_name();
  // The row shows the count the behaviour has just written, then the find is reported.
  auto report = [this, e, behaviour, row, id] {
    // The count(row) test keeps operator[] from inserting an empty record for an unknown row. The
    // step is ended even when no row is redrawn.
    if (auto* p = module<IntTaskPanel>(IntTaskPanel::kObject); p && p->task_params.count(row)) SetTask(row, p->task_params[row]);
    EndWidgetStep(*e, behaviour, id);
  };
  // With nothing to animate the report is made at once, otherwise the step would wait for an
  // animation that never starts.
  if (object.empty() || !E.scene().exists(object)) {
    report();
    return;
  }
  // Both axes grow to 2 by 0.3 and shrink to 0 by 0.9. Only the second animation carries the
  // report, so the find is reported once.
  E.anim().animate(object, engine::Prop::ScaleY, {{0, 1}, {0.3, 2, engine::kEaseLinear}, {0.9, 0, engine::kEaseLinear}});
  E.anim().animate(object, engine::Prop::ScaleX, {{0, 1}, {0.3, 2, engine::kEaseLinear}, {0.9, 0, engine::kEaseLinear}}, false,
                   report);
}

void IntTaskPanelPlainImpl::UnmarkTaskAnim(const std::string&, int row) {
  auto& scene = eng().scene();
  const std::string text = IntTaskPanelImpl::Text(row);
  if (!scene.exists(text)) return;
  engine::Json params = scene.get_prop(text, "text_params");
  // Parameters without three leading colour entries are left as they are; otherwise name and count
  // survive the recolouring.
  if (!params.is_array() || params.size() < 3) return;
  for (int i = 0; i < 3; ++i) params[i] = TASK_COLOR[i];
  scene.set_prop(text, "text_params", params);
}

}  // namespace game
