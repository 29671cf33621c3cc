/*
 * Runs a two-tab strip as a three-state machine, paired with a look that draws and moves it. The
 * behaviour sets its state, then starts a named step. The look animates the strip and reports the
 * step's id back when the slide ends, and OnStepEnd finishes the change. Clicks go the other way:
 * a tab's handler calls the behaviour by name, which swaps the panels' order, sets the inventory's
 * input and calls the look back to move the focus. Both classes share the tab names.
 */
#include "game/widgets/int_taskheader.hpp"

#include <algorithm>

#include "engine/animation.hpp"
#include "engine/bus.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/widgets/focus_fade.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"

namespace game {

// --- the behaviour ----------------------------------------------------------------------------------

IntTaskHeader::IntTaskHeader(Runtime& rt) : Widget(kObject, rt) {
  expose("Show", &IntTaskHeader::Show);
  expose("Hide", &IntTaskHeader::Hide);
  expose("MouseDown", &IntTaskHeader::MouseDown);
}

void IntTaskHeader::InitWidget(double z) {
  LoadLook();
  AttachRoot(z);
  Subscribe(engine::msg::ScreenSizeChanged, [this](const engine::Json&) {
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->WideScreenUpdate("taskheader");
    return engine::Json();
  });
  // Both fields are set without any message, so the panels must already lie with the tasks in
  // front; the first SwitchToTasks then sends nothing.
  state_ = State::Hide;
  is_task_ = true;
}

// The early return makes raises and lowerings alternate: two calls in a row send one pair of
// messages, so the panels' z is not shifted twice.
void IntTaskHeader::SwitchToTasks() {
  if (is_task_) return;
  is_task_ = true;
  eng().bus().send(widget::Command_TaskPanel_IncreaseZ);
  eng().bus().send(widget::Command_Inventory_DecreaseZ);
}

void IntTaskHeader::SwitchToInventory() {
  if (!is_task_) return;
  is_task_ = false;
  eng().bus().send(widget::Command_TaskPanel_DecreaseZ);
  eng().bus().send(widget::Command_Inventory_IncreaseZ);
}

void IntTaskHeader::SetInventoryInput(bool on) {
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->WidgetSetInput(widget::InterfaceWidget_Inventory, on);
}

void IntTaskHeader::Show() {
  // A Show while the strip is sinking passes this test and turns the state back to Show, which
  // makes OnStepEnd drop the end of that hide.
  if (state_ == State::Show) return;
  SwitchToTasks();
  state_ = State::Show;
  SetInventoryInput(false);
  eng().scene().set_many({{kObject, {{"active", true}, {"visible", true}}}});
  StartStep(kShowStep, engine::Json::object(), "ShowAnim");
}

// A Hide of a strip already hidden is not refused: it runs the whole step, with the inventory's
// input off until the end.
void IntTaskHeader::Hide() {
  if (state_ == State::Hiding) return;
  SwitchToTasks();
  state_ = State::Hiding;
  SetInventoryInput(false);
  eng().scene().set_prop(kObject, "input", false);
  StartStep(kHideStep, engine::Json::object(), "HideAnim");
}

void IntTaskHeader::MouseDown(const std::string& tab) {
  if (state_ != State::Show) return;
  if (tab == kTabInventory) {
    SwitchToInventory();
    SetInventoryInput(true);
    eng().modules().call(look_name(), "InventoryActivateAnim");
  } else if (tab == kTabTasks) {
    SwitchToTasks();
    SetInventoryInput(false);
    eng().modules().call(look_name(), "TaskPanelActivateAnim");
  } else {
    eng().log().debug("int_taskheader: MouseDown of an unknown tab '" + tab + "'");
  }
}

void IntTaskHeader::OnStepEnd(const std::string& id, const engine::Json&) {
  auto& scene = eng().scene();
  if (id == kShowStep) {
    scene.set_prop(kObject, "input", true);
  } else if (id == kHideStep) {
    // A Show during the slide left the state "show": its end is stale.
    if (state_ != State::Hiding) return;
    state_ = State::Hide;
    SwitchToTasks();
    // Replays keep the bar out of play once the panels are gone.
    if (saved().currentprogress() != "secret") SetInventoryInput(true);
    scene.set_many({{kObject, {{"active", false}, {"visible", false}}}});
  }
}

// --- the look ---------------------------------------------------------------------------------------

IntTaskHeaderImpl::IntTaskHeaderImpl(Runtime& rt) : WidgetLook(kObject, rt) {
  // The behaviour reaches these methods only through these strings, so a rename has to be made on
  // both sides.
  expose("ShowAnim", &IntTaskHeaderImpl::ShowAnim);
  expose("HideAnim", &IntTaskHeaderImpl::HideAnim);
  expose("InventoryActivateAnim", &IntTaskHeaderImpl::InventoryActivateAnim);
  expose("TaskPanelActivateAnim", &IntTaskHeaderImpl::TaskPanelActivateAnim);
}

void IntTaskHeaderImpl::Init() {
  direction = 0;
  MOVE_ANIM_TIME_BEG = 0.6;
  MOVE_ANIM_TIME_END = 1.2;
  MOVE_ANIM_POS_Y_TOP = 639;
  MOVE_ANIM_POS_Y_BOT = 830;
  active_.clear();
  auto& scene = eng().scene();
  // The order must match kTabObject and kTabFocus, inventory at 0 and tasks at 1, since the index
  // alone pairs a name with its objects.
  const std::string tabs[] = {IntTaskHeader::kTabInventory, IntTaskHeader::kTabTasks};
  for (int i = 0; i < 2; ++i) {
    const std::string tab = tabs[i];
    if (!scene.exists(kTabObject[i])) {
      scene.log().missing_object("task header tab", kTabObject[i]);
      continue;
    }
    engine::Engine* E = &eng();
    const std::string behaviour = behaviour_name();
    scene.set_handler(kTabObject[i], engine::on::Down, engine::Handler{"", [E, behaviour, tab](const engine::InputEvent&) {
                        E->modules().call(behaviour, "MouseDown", {tab});
                      }});
    scene.set_handler(kTabObject[i], engine::on::Enter,
                      engine::Handler{"", [this, tab](const engine::InputEvent&) { Hover(tab, true); }});
    scene.set_handler(kTabObject[i], engine::on::Leave,
                      engine::Handler{"", [this, tab](const engine::InputEvent&) { Hover(tab, false); }});
  }
}

void IntTaskHeaderImpl::ShowAnim(const std::string& id) {
  TaskPanelActivateAnim();
  engine::Engine* E = &eng();
  const std::string behaviour = behaviour_name();
  // The keys start at the bottom wherever the strip stands.
  eng().anim().animate(kObject, engine::Prop::Y,
                       {{0, MOVE_ANIM_POS_Y_BOT},
                        {MOVE_ANIM_TIME_BEG, MOVE_ANIM_POS_Y_BOT, engine::kEaseLinear},
                        {MOVE_ANIM_TIME_END, MOVE_ANIM_POS_Y_TOP, engine::kEaseOut}},
                       false, [E, behaviour, id] { EndWidgetStep(*E, behaviour, id); });
}

void IntTaskHeaderImpl::HideAnim(const std::string& id) {
  engine::Engine* E = &eng();
  const std::string behaviour = behaviour_name();
  // Starting from the present y avoids a jump when the rise is cut short. The closing hold keeps
  // the step at 1.2 s even though the strip is down at 0.6 s, so the inventory's input returns
  // only then.
  const double y = eng().scene().num(eng().scene().find(kObject), engine::Prop::Y);
  eng().anim().animate(kObject, engine::Prop::Y,
                       {{0, y},
                        {MOVE_ANIM_TIME_BEG, MOVE_ANIM_POS_Y_BOT, engine::kEaseIn},
                        {MOVE_ANIM_TIME_END, MOVE_ANIM_POS_Y_BOT, engine::kEaseLinear}},
                       false, [E, behaviour, id] { EndWidgetStep(*E, behaviour, id); });
}

void IntTaskHeaderImpl::InventoryActivateAnim() { Activate(IntTaskHeader::kTabInventory); }
void IntTaskHeaderImpl::TaskPanelActivateAnim() { Activate(IntTaskHeader::kTabTasks); }

void IntTaskHeaderImpl::Activate(const std::string& tab) {
  const bool inventory = tab == IntTaskHeader::kTabInventory;
  const char* focus = kTabFocus[inventory ? 0 : 1];
  auto& scene = eng().scene();
  // A hover fade still running on this focus would overwrite the alpha set next.
  eng().anim().stop_prop(focus, engine::Prop::Alpha);
  scene.set_prop(focus, "alpha", 1);
  // Must come before Hover, which skips the active tab. Going from tasks to inventory, active_
  // becomes "inventory" and Hover("taskpanel", false) fades out focus 1; in the reverse order it
  // would return early and leave both lit.
  active_ = tab;
  Hover(inventory ? IntTaskHeader::kTabTasks : IntTaskHeader::kTabInventory, false);
}

void IntTaskHeaderImpl::Hover(const std::string& tab, bool enter) {
  // The active tab keeps its full focus and leaves the cursor alone. After a click that changes
  // tabs, the cursor is already back to default through Activate's call for the other tab.
  if (tab == active_) return;
  auto& E = eng();
  E.cursors().set(enter ? CURSOR_HAND : CURSOR_DEFAULT);
  const char* focus = kTabFocus[tab == IntTaskHeader::kTabInventory ? 0 : 1];
  FadeFocus(E, {focus}, enter, kHoverTime, "task header hover");
}

}  // namespace game
