/*
 * Registers the optional interface widgets with the Interface module and drives them afterwards.
 * The hint dialog is reached by bus messages, the other widgets by a module lookup at the moment
 * of the call, so a widget has to be added before it can be shown, and a show without one changes
 * nothing on screen. ShowAchiev has the longest path: it weighs the saved record, hands the name
 * to the notice panels, then goes on to GrantCollector or OfferAchievTutorial, which opens its box
 * through ShowAchieveTutor. Those steps share the saved state, so their order decides what the
 * player sees and what is remembered.
 */
#include "game/services/interface_impl.hpp"

#include "game/services/interface_glue_adapter.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/int_achiev.hpp"
#include "game/services/int_popup_achievements.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/texts.hpp"
#include "game/core/common.hpp"
#include "game/core/saved_state.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "game/widgets/int_global_task.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/module_names.hpp"

namespace game {

// The strings are the names other code calls by, as ShowComplexItem does with "DialogHintHide";
// renaming one still compiles but breaks such callers at run time. The bonus methods are published
// here too, though their bodies are in interface_impl_bonus.cpp.
InterfaceImpl::InterfaceImpl(Runtime& rt) : GameModule(module_name::kInterfaceImpl, rt) {
  expose("DialogHintAdd", &InterfaceImpl::DialogHintAdd);
  expose("DialogHintShow", &InterfaceImpl::DialogHintShow);
  expose("DialogHintHide", &InterfaceImpl::DialogHintHide);
  expose("AchievAdd", &InterfaceImpl::AchievAdd);
  expose("SecretroomAdd", &InterfaceImpl::SecretroomAdd);
  expose("GlobalTaskAdd", &InterfaceImpl::GlobalTaskAdd);
  expose("SetCurrentGlobalTask", &InterfaceImpl::SetCurrentGlobalTask, {.names = {"n"}, .required = 1});
  // Left out, `then` is the empty string, which ShowGlobalTask turns into an empty callback.
  expose("ShowGlobalTask", &InterfaceImpl::ShowGlobalTask, {.names = {"then"}, .defaults = {""}});
  expose("HideGlobalTask", &InterfaceImpl::HideGlobalTask);
  expose("ShowCluesPanel", &InterfaceImpl::ShowCluesPanel);
  expose("ShowStarsWindow", &InterfaceImpl::ShowStarsWindow);
  expose("ShowAchiev", &InterfaceImpl::ShowAchiev, {.names = {"name"}, .required = 1});
  expose("HideAchiev", &InterfaceImpl::HideAchiev);
  expose("ShowAchieveTutor", &InterfaceImpl::ShowAchieveTutor, {.names = {"p", "n"}, .required = 2});
  expose("PopupAchievementAdd", &InterfaceImpl::PopupAchievementAdd);
  expose("PopupAchievementShow", &InterfaceImpl::PopupAchievementShow, {.names = {"lines"}, .required = 1});
  expose("PopupAchievementHide", &InterfaceImpl::PopupAchievementHide);
  expose("BonusAdd", &InterfaceImpl::BonusAdd);
  expose("GetBonus", &InterfaceImpl::GetBonus, {.names = {"n", "count", "kind"}, .required = 3});
  expose("ShowBonus", &InterfaceImpl::ShowBonus, {.names = {"k"}, .required = 1});
  expose("HideBonus", &InterfaceImpl::HideBonus, {.names = {"k"}, .required = 1});
  expose("SetBonus", &InterfaceImpl::SetBonus, {.names = {"k"}, .required = 1});
  expose("RemoveFlowersTotal", &InterfaceImpl::RemoveFlowersTotal);
  expose("AnimBonusObj", &InterfaceImpl::AnimBonusObj, {.names = {"object", "kind"}, .required = 2});
  expose("AnimBonusObjEnd", &InterfaceImpl::AnimBonusObjEnd, {.names = {"object", "kind"}, .required = 2});
}

void InterfaceImpl::Init() {
  // Stands before the early return, so the adapter is registered even when the lock object is
  // already there.
  RegisterInterfaceGlue(runtime());
  auto& scene = eng().scene();
  // An existing lock is kept as it is, with whatever input state it has at that moment.
  if (scene.exists(kTopLock)) return;
  const auto id = scene.create(kTopLock, engine::Kind::Plain, Interface::kTopHub);
  // 1000 is well above the 250 and 260 this module passes for its own widgets.
  scene.set_z(id, 1000);
  const engine::Rect cover = Common::ScreenCover({0, 0});
  scene.set_many({{kTopLock, {{"input_rect", {cover.x, cover.y, cover.w, cover.h}}, {"input", false}}}});
}

void InterfaceImpl::DialogHintAdd(std::optional<double> z) {
  auto* ui = module<Interface>(module_name::kInterface);
  if (!ui) {
    eng().log().warning("interface_impl: the interface is not loaded; no hint dialog");
    return;
  }
  ui->CustomWidgetAdd(widget::InterfaceWidget_DialogHint, kDialogHintPath, kDialogHint, z);
}

bool InterfaceImpl::DialogHintShow(const std::string& room) {
  // The subscriber count is what yields the return value: the send below reports nothing back that
  // is used here.
  if (eng().bus().subscribers(widget::Command_DialogHint_Show) == 0) {
    eng().log().debug("interface_impl: no hint teleport dialog to show " + room);
    return false;
  }
  eng().bus().send(widget::Command_DialogHint_Show, engine::Json{{"room", room}});
  return true;
}

// Needs no check for a listener, since no result is promised; ShowComplexItem sends it whether or
// not a hint dialog is up.
void InterfaceImpl::DialogHintHide() { eng().bus().send(widget::Command_DialogHint_Hide, engine::Json()); }

void InterfaceImpl::SecretroomAdd() {
  auto* ui = module<Interface>(module_name::kInterface);
  if (!ui) {
    eng().log().warning("interface_impl: the interface is not loaded; no replay result window");
    return;
  }
  ui->CustomWidgetAdd(widget::InterfaceWidget_Secretroom, kSecretroomPath, kSecretroom, 260);
}

void InterfaceImpl::ShowStarsWindow() {
  if (auto* window = module<IntDialogSecretroom>(kSecretroom)) window->ShowAnim();
  else eng().log().warning("interface_impl: no replay result window to show");
}

void InterfaceImpl::GlobalTaskAdd(std::optional<double> z) {
  auto* ui = module<Interface>(module_name::kInterface);
  if (!ui) {
    eng().log().warning("interface_impl: the interface is not loaded; no global task panel");
    return;
  }
  // CheckScreen runs only after an add that reports success, and only if the panel's module can
  // then be found.
  if (ui->CustomWidgetAdd(widget::InterfaceWidget_GlobalTask, kGlobalTaskPath, kGlobalTask, z.value_or(0)))
    if (auto* panel = module<IntGlobalTask>(kGlobalTask)) panel->CheckScreen();
}

void InterfaceImpl::SetCurrentGlobalTask(int n) {
  engine::Json& vy = eng().profiles().vy_global();
  // Indexing a null JSON value by key would turn it into an object, so without this test a missing
  // save would become a record with one field.
  if (!vy.is_object()) {
    eng().log().warning("interface_impl: no saved state to keep the global task " + std::to_string(n) + " in");
    return;
  }
  vy["global_task_first"] = n;
}

void InterfaceImpl::ShowGlobalTask(const std::string& then) {
  auto* panel = module<IntGlobalTask>(kGlobalTask);
  if (!panel) {
    eng().log().debug("interface_impl: no global task panel to show");
    return;
  }
  // The callback may run after this method has returned, so it takes the engine pointer and its
  // own copy of `then` rather than the reference.
  engine::Engine* E = &eng();
  panel->ShowAnim(then.empty() ? std::function<void()>() : [E, then] { E->run_text_call(then); });
}

void InterfaceImpl::HideGlobalTask() {
  if (auto* panel = module<IntGlobalTask>(kGlobalTask)) panel->HideAnim();
}

void InterfaceImpl::AchievAdd() {
  auto* ui = module<Interface>(module_name::kInterface);
  if (!ui) {
    eng().log().warning("interface_impl: the interface is not loaded; no achievement panels");
    return;
  }
  if (ui->CustomWidgetAdd(widget::InterfaceWidget_Achiev, kAchievPath, kAchiev, kAchievZ))
    eng().modules().call(kAchiev, "CheckScreen");
}

// A collectable needs no saved record and counts as reached at once. An achievement must have a
// readable count and target; without them the method returns before the tutorial is considered.
void InterfaceImpl::ShowAchiev(const std::string& name) {
  const bool collectable = IntAchiev::IsCollectable(name);
  bool reached = collectable;
  if (!collectable) {
    // Each level is tested with is_object before value() is used, because value() throws on JSON
    // that is not an object.
    const engine::Json all = saved().root().is_object() ? saved().root().value("achiev", engine::Json()) : engine::Json();
    const engine::Json rec = all.is_object() ? all.value(name, engine::Json()) : engine::Json();
    const auto count = rec.is_object() ? engine::to_int(rec.value("count", engine::Json())) : std::nullopt;
    const auto target = rec.is_object() ? engine::to_int(rec.value("target", engine::Json())) : std::nullopt;
    if (!count || !target) {
      eng().log().debug("ShowAchiev: '" + name + "' has no saved count and target; no notice");
      return;
    }
    // A count of 3 for a target of 5 puts up no notice, yet the method still goes on to offer the
    // tutorial.
    reached = *count == *target;
  }
  if (reached) {
    notices.push_back(name);
    if (auto* panels = module<IntAchiev>(kAchiev)) {
      // The name joins the waiting list before SetAchiev runs; OfferAchievTutorial later reads the
      // same list to learn whether a notice is pending.
      panels->stack_name.push_back(name);
      panels->SetAchiev(name);
    } else {
      eng().log().debug("ShowAchiev: no notice panels in this level; " + name + " is not shown");
    }
  }
  if (collectable) GrantCollector();
  else OfferAchievTutorial();  // whether or not a notice went up
}

void InterfaceImpl::HideAchiev() {
  // The panel to slide out is not chosen here: `close_id` must already hold it when this is
  // called.
  if (auto* panels = module<IntAchiev>(kAchiev)) panels->HideAnim(IntAchiev::kHideStepId, panels->close_id);
  else eng().log().debug("HideAchiev: no notice panels in this level");
}

// Works in three steps: choose the chapter's tutorial, find a panel that shows an achievement,
// then either open beside it or free panel 1 for a waiting one. Every return before `ach` is set
// leaves the tutorial due, so a later notice can still bring it.
void InterfaceImpl::OfferAchievTutorial() {
  auto* panels = module<IntAchiev>(kAchiev);
  auto* impl = module<CommonImpl>(module_name::kCommonImpl);
  if (!panels || !impl) return;
  auto& E = eng();
  SavedState s = saved();
  const int mode = s.gamemode();
  // Mode 0 always allows the tutorial, mode 3 only with its custom switch on, and any other mode
  // never.
  if (!(mode == 0 || (mode == 3 && s.custom_switch("tutorial")))) return;
  engine::Json& vy = s.root();
  if (!vy.is_object()) return;

  const std::string chapter = s.chapter(s.currentprogress());
  // For example, "level3" gives 25 and so "tutor_25"; every chapter name not listed falls back to
  // 11.
  const int n = chapter == "level2" ? 21 : chapter == "level3" ? 25 : chapter == "level4" ? 28 : 11;
  const std::string tutor = "tutor_" + std::to_string(n);
  int p = 0;
  // The loop ends at the first match, so the lowest panel wins: with a collectable in panel 1 and
  // achievements in 2 and 3, p becomes 2. It stays 0 when no title starts with "qe_ach_".
  for (int i = 1; i <= IntAchiev::kPanels && p == 0; ++i) {
    const engine::Json t = E.scene().exists(IntAchiev::Title(i)) ? E.scene().get_prop(IntAchiev::Title(i), "text") : engine::Json();
    if (t.is_string() && t.get<std::string>().rfind("qe_ach_", 0) == 0) p = i;
  }

  const engine::Json skip = vy.value("lvl1_tutor_skip", engine::Json(false));
  // The saved flag may be a boolean or a number; true and 1 both mean skipped, and any other type
  // counts as not skipped.
  const bool skipped = skip.is_boolean() ? skip.get<bool>() : (skip.is_number() && skip.get<double>() != 0);
  // This has to stay a reference, because setting `ach` through it is what makes the saved record
  // remember the tutorial. The lookup by key creates the entry if it is absent, even when the
  // tutorial is then not offered.
  engine::Json& shown =
      s.record_for_write(vy["bonus_tutors_shown"], "bonus_tutors_shown", SavedState::fresh_bonus_tutors_shown);
  const bool ach_shown = engine::to_int(shown.value("ach", engine::Json(0))).value_or(0) != 0;
  const std::string last = impl->texts().tutorial.current;
  // These names only postpone the offer: `ach` is left unset.
  const bool after_other = last == "tutor_14" || last == "tutor_21" || last == "tutor_24" || last == "tutor_27";
  // Without a record the tutorial box would not open, and the panel would stay held.
  const bool has_record = s.event(prg().current, tutor) != nullptr;
  if (skipped || ach_shown || after_other || !has_record || impl->flags().IsEventDone(tutor)) return;

  if (p > 0) {
    shown["ach"] = 1;
    // The panel is held before the box opens, as if the pointer were on it.
    panels->AchMouseEnter(p, true);
    ShowAchieveTutor(p, n);
    return;
  }
  if (panels->stack_name.empty()) {
    // No notice shown or waiting: the tutorial waits for the next achievement notice.
    E.log().debug("ShowAchiev: no notice beside which " + tutor + " could open; it stays due");
    return;
  }
  // Every panel shows a collectable: panel 1 makes way for the first waiting notice, which
  // comes up held beside the tutorial.
  shown["ach"] = 1;
  // This lock is released only by the timer's end callback below, so the timer must be started on
  // every path that gets here.
  cmn().Lock(1, LockOptions{.room = true});
  if (!E.scene().exists(kTutorLockTimer)) E.timers().create(kTutorLockTimer, Interface::kTopHub);
  engine::Engine* e = &E;
  // Calls Lock by module name through the engine pointer and captures no `this`, so the callback
  // does not depend on this object still existing.
  E.timers().set_on_end(kTutorLockTimer, [e] { e->modules().call(module_name::kCommonImpl, "Lock", {0}); });
  // Covers one slide-out followed by one slide-in, the time panel 1 needs to change its notice.
  E.timers().set_duration(kTutorLockTimer, IntAchiev::HIDE_ANIM_TIME + IntAchiev::SHOW_ANIM_TIME);
  E.timers().start(kTutorLockTimer);
  ShowAchieveTutor(1, n);
  panels->AchMouseLeave(1, true);
  panels->AchMouseEnterSet(1);
}

// Prepares the tutorial's blocker and hover area for panel p before the box is opened. A missing
// area or blocker is tolerated; a panel number out of range or a missing common_impl ends the
// call.
void InterfaceImpl::ShowAchieveTutor(int p, int n) {
  auto& E = eng();
  if (p < 1 || p > IntAchiev::kPanels) {
    E.log().warning("ShowAchieveTutor: there is no notice panel " + std::to_string(p) + " (1 to 3)");
    return;
  }
  auto* impl = module<CommonImpl>(module_name::kCommonImpl);
  if (!impl) {
    E.log().debug("ShowAchieveTutor: common_impl is not loaded; no tutorial");
    return;
  }
  auto& scene = E.scene();
  const std::string tutor = "tutor_" + std::to_string(n);
  const std::string blocker = "obj_tutorial_" + tutor, area = blocker + "_1";
  // Panels are 168 apart: panel 1 puts the box at y 159 and the hover area at 130, panel 3 adds
  // 336 and gives 495 and 466.
  const double row = 168.0 * (p - 1);
  const double y = 159 + row;
  const bool wide = E.display().wide_screen();
  const double box_x = wide ? 512 : 700;
  if (scene.exists(area)) {
    // Pointing at the panel through the tutorial's blocker holds it, with the hand cursor.
    scene.set_handler(area, engine::on::Enter, engine::Handler{"int_achiev.AchMouseEnter(" + std::to_string(p) + ")", {}});
    scene.set_many({{area, {{"x", wide ? -80 : 69}, {"y", 130 + row}}}});
  } else {
    E.log().debug("ShowAchieveTutor: no " + area + "; the panel is not held through the tutorial");
  }
  // The blocker gets the box's position negated: on a wide screen with panel 2 the box is at (512,
  // 327) and the blocker at (-512, -327).
  if (scene.exists(blocker)) scene.set_many({{blocker, {{"x", -box_x}, {"y", -y}}}});
  const engine::Json arrow = engine::Json::array({{{"pos_x", -320}, {"pos_y", 0}, {"ang", 1.57}}});
  impl->texts().TutorialShow(tutor, true, box_x, y, arrow);
}

void InterfaceImpl::PopupAchievementAdd() {
  auto* ui = module<Interface>(module_name::kInterface);
  if (!ui) {
    eng().log().warning("interface_impl: the interface is not loaded; no achievement popup");
    return;
  }
  ui->CustomWidgetAdd(widget::InterfaceWidget_PopupAchievement, kPopupAchievPath, kPopupAchiev);
}

void InterfaceImpl::PopupAchievementShow(const engine::Json& lines) {
  if (auto* popup = module<IntPopupAchievements>(kPopupAchiev)) popup->ShowLater(lines);
  else eng().log().debug("PopupAchievementShow: no achievement popup in this level");
}

void InterfaceImpl::PopupAchievementHide() {
  if (auto* popup = module<IntPopupAchievements>(kPopupAchiev)) popup->RequestHide();
}

// Reads the collectable list as it stands now, so the new figurine must be in the save before its
// notice is requested. Exactly 12 entries are needed; 11, or a missing list, grants nothing.
void InterfaceImpl::GrantCollector() {
  const engine::Json& vy = saved().root();
  if (!vy.is_object()) return;
  const engine::Json list = vy.value("collectable", engine::Json());
  if (!list.is_array() || list.size() != kFigurines) return;
  const engine::Json all = vy.value("achiev", engine::Json());
  const engine::Json rec = all.is_object() ? all.value("collector", engine::Json()) : engine::Json();
  const auto count = rec.is_object() ? engine::to_int(rec.value("count", engine::Json())) : std::nullopt;
  // A missing or unreadable count is taken as 0 and lets the grant go ahead; any other count means
  // it was granted before, which keeps a repeated notice from granting it twice.
  if (count.value_or(0) != 0) return;
  // Counting it up shows its notice, or queues it while the notices are held.
  if (!eng().modules().call(module_name::kCommonImpl, "CompleteAchiev", {"collector"}))
    eng().log().debug("ShowAchiev: common_impl is not loaded; collector is not granted");
}

}  // namespace game
