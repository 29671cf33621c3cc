/*
 * Runs notices through three sliding panels that share one queue of waiting keys. A notice passes
 * from SetAchiev through Fill and ShowAnim to a hide timer, whose end leads by TimerEnd to the
 * slide-out, and HideAchiev then frees the panel and hands it the first waiting key. A panel
 * counts as busy from the moment it is chosen until its slide-out has ended, so a new notice never
 * lands on one still moving out. The hovered panel's number in mouseon_ decides whether ShowAnim
 * starts the hide timer or stops it. Clicks leave for a bonus room through one shared routine.
 */
#include "game/services/int_achiev.hpp"

#include <algorithm>

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/common_impl.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_complex_inv.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"

namespace game {

IntAchiev::IntAchiev(Runtime& rt) : Widget(kObject, rt) {
  const engine::ArgSignature panel{.names = {"panel"}, .required = 1};
  const engine::ArgSignature step{.names = {"id", "panel"}, .required = 2};
  const engine::ArgSignature hover{.names = {"panel", "from_tutor"}, .required = 1};
  expose("CheckScreen", &IntAchiev::CheckScreen);
  expose("SetAchiev", &IntAchiev::SetAchiev, {.names = {"key"}, .required = 1});
  expose("ShowAnim", &IntAchiev::ShowAnim, step);
  expose("HideAnim", &IntAchiev::HideAnim, step);
  // In place of the protocol's one-argument end: the panel's hide timer ends here.
  expose("EventAnimEnd", &IntAchiev::TimerEnd, step);
  expose("HideAchiev", &IntAchiev::HideAchiev, panel);
  expose("AchMouseEnter", &IntAchiev::AchMouseEnter, hover);
  expose("AchMouseLeave", &IntAchiev::AchMouseLeave, hover);
  expose("AchMouseEnterSet", &IntAchiev::AchMouseEnterSet, panel);
  expose("GotoAchievements", &IntAchiev::GotoAchievements);
  expose("GotoCollectable", &IntAchiev::GotoCollectable);
  // Lets other modules read a panel's busy mark by its number from 1. A missing, non-numeric or
  // out-of-range argument throws instead of reading outside the array.
  expose("busy_panel", [this](const engine::Args& a) {
    const auto i = a.empty() ? std::nullopt : engine::to_int(a[0]);
    if (!i || !Valid(*i)) throw std::invalid_argument("busy_panel: panel must be 1, 2 or 3");
    return engine::Json(busy_panel[Index(*i)]);
  });
}

void IntAchiev::InitWidget(double) {
  auto& scene = eng().scene();
  const double keep = scene.exists(kObject) ? scene.num(scene.find(kObject), engine::Prop::Z) : 0;
  AttachRoot(keep);
  stack_name.clear();
  busy_panel.fill(0);
  close_id = 0;
  mouseon_ = 0;
  for (int i = 1; i <= kPanels; ++i) {
    if (!scene.exists(Panel(i))) {
      scene.log().missing_object("achievement panels", Panel(i));
      continue;
    }
    scene.set_prop(Panel(i), "x", kParkedX);
    for (const std::string& t : {Title(i), Line(i)})
      if (scene.exists(t)) scene.set_prop(t, "text", "");
  }
  CheckScreen();
}

// Example: at a width of 1366 on a wide screen, extra is 342 and the root stands at -171. pos_x_
// stays the base value, so repeated calls do not add up.
void IntAchiev::CheckScreen() {
  auto& E = eng();
  const double extra = E.display().app_size().x - engine::Display::kFieldW;
  pos_x_new_ = E.display().wide_screen() ? pos_x_ - 0.5 * extra : pos_x_;
  if (E.scene().exists(kObject)) E.scene().set_prop(kObject, "x", pos_x_new_);
}

// Public entry points call this before Index, because panel 0 would turn into a huge unsigned
// index.
bool IntAchiev::Check(const char* op, int panel) {
  if (Valid(panel)) return true;
  eng().log().warning(std::string("int_achiev.") + op + ": there is no panel " + std::to_string(panel) + " (1 to 3)");
  return false;
}

// Takes the lowest-numbered free panel and marks it busy before filling it. With every panel busy
// the loop ends without any change: the key is not added to stack_name here, so it waits only if
// it was already there.
void IntAchiev::SetAchiev(const std::string& asked) {
  // A copy: the key may be the queue's own entry, which is taken out below.
  const std::string key = asked;
  for (int i = 1; i <= kPanels; ++i) {
    if (Busy(i)) continue;
    busy_panel[Index(i)] = 1;
    // The queue holds keys only while every panel is taken, so this is its first entry.
    const auto it = std::find(stack_name.begin(), stack_name.end(), key);
    if (it != stack_name.end()) stack_name.erase(it);
    Fill(i, key);
    ShowAnim(kHideStepId, i);
    return;
  }
}

// The key's prefix picks the wording: "qe_col_5" is itself the title over the line "qe_col_find",
// while a key "abc" gives "qe_ach_abc" and "qe_ach_abc_text". Panels are reused, so the counter's
// alpha and the click handler are set for both kinds; otherwise the previous notice's would
// remain. A missing object is logged and the others are still filled.
void IntAchiev::Fill(int panel, const std::string& key) {
  auto& E = eng();
  auto& scene = E.scene();
  const bool collectable = IsCollectable(key);
  auto set = [&scene](const std::string& obj, const char* prop, const engine::Json& v) {
    if (scene.exists(obj)) scene.set_prop(obj, prop, v);
    else scene.log().missing_object("achievement notice", obj);
  };
  set(Title(panel), "text", collectable ? key : "qe_ach_" + key);
  set(Line(panel), "text", collectable ? std::string("qe_col_find") : "qe_ach_" + key + "_text");
  set(Picture(panel), "picture", (collectable ? kCollectablePictures : kAchievPictures) + key);
  if (collectable) {
    const engine::Json& vy = SavedState(E).root();
    const engine::Json list = vy.is_object() ? vy.value("collectable", engine::Json()) : engine::Json();
    // A saved state without a "collectable" array counts as 0 taken.
    const std::size_t taken = list.is_array() ? list.size() : 0;
    // The collectables room holds one slot per figurine.
    set(Counter(panel), "text", std::to_string(taken) + "/" + std::to_string(Collectables::kFigurines));
  }
  set(Counter(panel), "alpha", collectable ? 1 : 0);
  if (scene.exists(Panel(panel)))
    scene.set_handler(Panel(panel), engine::on::Up,
                      engine::Handler{collectable ? "int_achiev.GotoCollectable()" : "int_achiev.GotoAchievements()", {}});
}

// The timer object is made once per panel and reused. Its end looks the widget up by name instead
// of holding a pointer to it, so a timer that outlives the module does nothing.
void IntAchiev::StartTimer(int panel) {
  auto& E = eng();
  const std::string timer = Timer(panel);
  if (!E.scene().exists(timer) && !E.timers().create(timer, kObject)) return;
  engine::Engine* e = &E;
  E.timers().set_on_end(timer, [e, panel] {
    if (auto* w = e->modules().get<IntAchiev>(kObject)) w->TimerEnd(kHideStepId, panel);
  });
  E.timers().set_duration(timer, SET_ANIM_TIME);
  E.timers().start(timer);
}

void IntAchiev::ShowAnim(const std::string&, int panel) {
  if (!Check("ShowAnim", panel)) return;
  auto& E = eng();
  auto& scene = E.scene();
  if (!scene.exists(Panel(panel))) {
    scene.log().missing_object("achievement show", Panel(panel));
    return;
  }
  // The slide starts from where the panel stands, so one caught halfway out turns back without a
  // jump. Because the replaced slide-out's end does not run, HideAchiev is not called and the
  // panel keeps its notice.
  const double x = scene.num(scene.find(Panel(panel)), engine::Prop::X);
  // A slide under way is replaced; its end does not run.
  E.anim().animate(Panel(panel), engine::Prop::X, {{0, x}, {SHOW_ANIM_TIME, kShownX, engine::kEaseOut}});
  // A held panel gets no hide timer and no sound; AchMouseLeave starts the timer again. For the
  // others the 4 s run from the start of the 1 s slide, which leaves about 3 s at rest.
  if (panel == mouseon_) {
    if (scene.exists(Timer(panel))) E.timers().stop(Timer(panel));
    return;
  }
  StartTimer(panel);
  cmn().PlayAudio("snd", kAppearSound);
}

void IntAchiev::TimerEnd(const std::string& id, int panel) {
  if (!Check("EventAnimEnd", panel)) return;
  if (id != kHideStepId) {
    eng().log().debug("int_achiev.EventAnimEnd: no step '" + id + "'");
    return;
  }
  // Recorded before the call because the glue's HideAchiev is given no panel number.
  close_id = panel;
  if (auto* glue = module<InterfaceImpl>(module_name::kInterfaceImpl)) {
    glue->HideAchiev();
  } else {
    eng().log().debug("int_achiev: interface_impl is not loaded; panel " + std::to_string(panel) + " slides out itself");
    HideAnim(kHideStepId, panel);
  }
}

void IntAchiev::HideAnim(const std::string&, int panel) {
  if (!Check("HideAnim", panel)) return;
  auto& E = eng();
  auto& scene = E.scene();
  cmn().PlayAudio("snd", kDisappearSound);
  // With no panel to move there is no animation end to wait for, so the slot is freed at once and
  // the queue goes on.
  if (!scene.exists(Panel(panel))) {
    scene.log().missing_object("achievement hide", Panel(panel));
    HideAchiev(panel);
    return;
  }
  const double x = scene.num(scene.find(Panel(panel)), engine::Prop::X);
  engine::Engine* e = &E;
  // The target is relative: from the shown place 167 the panel ends at the parked -180, while one
  // caught at 0 ends at -347.
  E.anim().animate(Panel(panel), engine::Prop::X, {{0, x}, {HIDE_ANIM_TIME, x - kSlide, engine::kEaseOut}}, false,
                   [e, panel] {
                     if (auto* w = e->modules().get<IntAchiev>(kObject)) w->HideAchiev(panel);
                   });
}

void IntAchiev::HideAchiev(int panel) {
  if (!Check("HideAchiev", panel)) return;
  auto& scene = eng().scene();
  busy_panel[Index(panel)] = 0;
  for (const std::string& t : {Title(panel), Line(panel)})
    if (scene.exists(t)) scene.set_prop(t, "text", "");
  // The slot has to be free before this call, or SetAchiev could find every panel busy and leave
  // the key waiting. The key goes to the lowest free panel, which need not be the one that has
  // just closed.
  if (!stack_name.empty()) SetAchiev(stack_name.front());
}

void IntAchiev::AchMouseEnter(int panel, bool from_tutor) {
  if (!Check("AchMouseEnter", panel)) return;
  if (!from_tutor) eng().cursors().set(CURSOR_HAND);
  // Must come before ShowAnim, which compares the panel with mouseon_ to stop the timer rather
  // than start it.
  mouseon_ = panel;
  ShowAnim(kHideStepId, panel);
}

void IntAchiev::AchMouseLeave(int panel, bool from_tutor) {
  if (!Check("AchMouseLeave", panel)) return;
  auto& E = eng();
  E.cursors().set(CURSOR_DEFAULT);
  mouseon_ = 0;
  if (from_tutor) {
    // Stopped first so that the timer cannot end later and start a second slide-out.
    if (E.scene().exists(Timer(panel))) E.timers().stop(Timer(panel));
    TimerEnd(kHideStepId, panel);
  } else {
    StartTimer(panel);
  }
}

void IntAchiev::AchMouseEnterSet(int panel) {
  if (Check("AchMouseEnterSet", panel)) mouseon_ = panel;
}

void IntAchiev::GotoAchievements() { LeaveForBonusRoom("rm_achievements"); }

void IntAchiev::GotoCollectable() { LeaveForBonusRoom("rm_collectable"); }

void IntAchiev::LeaveForBonusRoom(const char* room) {
  auto& E = eng();
  // Without the room the player would be left with the chapter's input off.
  if (!E.scene().exists(room)) {
    E.log().debug(std::string("int_achiev: there is no room ") + room + " in this level; the notice leads nowhere");
    return;
  }
  // IntBonus reads this flag as well: while it is set, its WaitAnim starts no hide timer.
  if (auto* impl = module<CommonImpl>(module_name::kCommonImpl)) impl->go_acievements = true;
  if (auto* ui = module<Interface>(module_name::kInterface)) {
    for (const char* w : {widget::InterfaceWidget_Achiev, widget::InterfaceWidget_Inventory, widget::InterfaceWidget_BtnHint,
                          widget::InterfaceWidget_BtnGuide, widget::InterfaceWidget_BtnMap, widget::InterfaceWidget_BtnMenu})
      ui->WidgetSetInput(w, false);
  }
  if (E.scene().exists(IntInventory::kBar)) E.scene().set_prop(IntInventory::kBar, "input", false);
  if (auto* inv = module<IntComplexInv>(IntComplexInv::kObject)) inv->Hide();
  Common& c = common();
  if (c.IsInSubRoom()) c.CloseSubRoom();
  // Not recorded: the saved room stays the chapter's. The switch closes an open map.
  cmn().GotoRoom(room, 1, true);
}

}  // namespace game
