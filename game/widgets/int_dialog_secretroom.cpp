/*
 * Closes a timed replay: it works out the run's time, keeps the best one per room, and shows both
 * in a window whose closing leads back to the room that goes on. StopTimer does the clock, the
 * record, the texts and the save; ShowAnim only pops the window in, so it shows whatever the last
 * StopTimer wrote. Once the window is in, OnStepEnd binds the exit area; a click then runs
 * HideAnim, and the end of that step hides the window and calls GoToSecretroom_end. The best times
 * live in the profile's shared record, under replay_time.
 */
#include "game/widgets/int_dialog_secretroom.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/animation.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/core/common.hpp"
#include "game/core/fade_time.hpp"
#include "game/core/hubs.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {
constexpr const char* kSecretroom = "rm_secretroom";
constexpr const char* kExtra = "rm_extra";
}  // namespace

// Accepts exactly three non-negative whole parts in the order hours, minutes, seconds. Only the
// hours may pass 59: [75, 0, 0] is read, [0, 75, 0] is refused. Nothing is returned for a bad
// record, which StopTimer treats as no stored time.
std::optional<IntDialogSecretroom::Time> IntDialogSecretroom::StoredTime(const engine::Json& rec) {
  if (!rec.is_array() || rec.size() != 3) return std::nullopt;
  Time t;
  int* parts[] = {&t.h, &t.m, &t.s};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto v = engine::to_int(rec[i]);
    if (!v || *v < 0 || (i > 0 && *v > 59)) return std::nullopt;
    *parts[i] = *v;
  }
  return t;
}

// Hours appear only when there are some, and the part after a colon has two digits: 1, 5, 9 gives
// "1:05:09" and 0, 5, 9 gives "5:09".
std::string IntDialogSecretroom::TimeText(const Time& t) {
  char buf[32];
  if (t.h > 0) std::snprintf(buf, sizeof buf, "%d:%02d:%02d", t.h, t.m, t.s);
  else std::snprintf(buf, sizeof buf, "%d:%02d", t.m, t.s);
  return buf;
}

IntDialogSecretroom::IntDialogSecretroom(Runtime& rt) : Widget(kObject, rt) {
  expose("StopTimer", &IntDialogSecretroom::StopTimer);
  expose("ShowAnim", &IntDialogSecretroom::ShowAnim);
  expose("HideAnim", &IntDialogSecretroom::HideAnim);
  expose("MouseDwn", &IntDialogSecretroom::MouseDwn);
  expose("count_timer", [this](const engine::Args&) { return engine::Json(count_timer()); });
}

// The z passed in is ignored: the window keeps the depth its object already has in the scene, or 0
// when the object is not there.
void IntDialogSecretroom::InitWidget(double) {
  auto& scene = eng().scene();
  const double keep = scene.exists(kObject) ? scene.num(scene.find(kObject), engine::Prop::Z) : 0;
  AttachRoot(keep);
  engine::Engine* E = &eng();
  // The handlers look the widget up by name at each event instead of holding a pointer to it, so
  // an event that comes after the module is gone does nothing.
  auto on = [E](void (IntDialogSecretroom::*fn)()) {
    return engine::Handler{"", [E, fn](const engine::InputEvent&) {
                             if (auto* w = E->modules().get<IntDialogSecretroom>(kObject)) (w->*fn)();
                           }};
  };
  if (scene.exists(kButton)) {
    scene.set_handler(kButton, engine::on::Down, on(&IntDialogSecretroom::MouseDwn));
    scene.set_handler(kButton, engine::on::Enter, on(&IntDialogSecretroom::MouseEnterAnim));
    scene.set_handler(kButton, engine::on::Leave, on(&IntDialogSecretroom::MouseLeaveAnim));
  }
  scene.set_many({{kObject, {{"active", false}, {"visible", false}, {"input", false}}}});
}

// --- the replay clock ------------------------------------------------------------------------------

int IntDialogSecretroom::count_timer() {
  auto& E = eng();
  // No op, no answer, a non-number or a negative count all read as 0 full minutes, so RunTime
  // needs no checks of its own.
  if (!E.modules().has_op(kExtra, "count_timer")) return 0;
  const auto n = E.modules().call(kExtra, "count_timer");
  const auto v = n ? engine::to_int(*n) : std::nullopt;
  return v && *v > 0 ? *v : 0;
}

IntDialogSecretroom::Time IntDialogSecretroom::RunTime() {
  // Without a challenge timer the whole minute counts as left, which gives 0 seconds. With 17.4
  // left of 60 and 75 minutes counted, floor(42.6) gives 42 seconds, and 75 splits into 1 hour and
  // 15 minutes: 1:15:42.
  double left = kMinute;
  if (eng().scene().exists(kChallengeTimer)) left = eng().timers().time(kChallengeTimer);
  int seconds = static_cast<int>(std::floor(kMinute - left));
  int minutes = count_timer();
  // A timer that has just run out reads 0 left: its full minute is carried.
  if (seconds >= 60) {
    minutes += seconds / 60;
    seconds %= 60;
  }
  Time t;
  t.s = std::max(0, seconds);
  t.h = minutes / 60;
  t.m = minutes % 60;
  return t;
}

// --- the window ----------------------------------------------------------------------------------------

void IntDialogSecretroom::StopTimer() {
  auto& E = eng();
  // Read before the timer is stopped, since the seconds come from that timer.
  const Time run = RunTime();
  if (E.scene().exists(kChallengeTimer)) E.timers().stop(kChallengeTimer);
  const Room* room = module<Room>(module_name::kRoom);
  const std::string scene = room ? Common::NamePartOf(room->GetCurrent()) : "";
  Time best = run;
  engine::Json& vy = E.profiles().vy_global();
  // A profile without the table of best times (or with a damaged one) gets one for this run.
  if (vy.is_object() && !scene.empty() && !(vy.contains("replay_time") && vy["replay_time"].is_object())) {
    if (vy.contains("replay_time"))
      E.log().warning(std::string("int_dialog_secretroom: the saved best times are a ") + vy["replay_time"].type_name() +
                      ", no table; a fresh one is made");
    vy["replay_time"] = engine::Json::object();
  }
  if (vy.is_object() && vy.contains("replay_time") && vy["replay_time"].is_object() && !scene.empty()) {
    engine::Json& table = vy["replay_time"];
    // Each room has its own entry: the key is "win_" followed by the name part of the current
    // room.
    const std::string key = "win_" + scene;
    const auto stored = table.contains(key) ? StoredTime(table[key]) : std::nullopt;
    if (table.contains(key) && !stored)
      E.log().debug("int_dialog_secretroom: the stored time of " + key + " is damaged; this run replaces it");
    // Only a strictly faster run replaces the record, so a tie keeps the stored one. A stored 2:05
    // gives way to a run of 1:58, and best, which began as the run, is then already right for the
    // text.
    if (!stored || stored->total() > run.total()) table[key] = engine::Json::array({run.h, run.m, run.s});
    else best = *stored;
  } else if (scene.empty()) {
    E.log().debug("int_dialog_secretroom: no room is on screen; the run's time is not stored");
  }
  auto& sc = E.scene();
  if (sc.exists(kRunText)) sc.set_prop(kRunText, "text", TimeText(run));
  if (sc.exists(kBestText)) sc.set_prop(kBestText, "text", TimeText(best));
  // Runs even when no record changed or no room was found.
  SaveRun();
}

void IntDialogSecretroom::SaveRun() {
  auto& E = eng();
  if (!E.profiles().holds_current()) return E.log().debug("int_dialog_secretroom: no profile holds the run's time");
  // The replay's starter names the player's type: the save stores it as the one in play.
  if (Room* rooms = module<Room>(module_name::kRoom); rooms && rooms->saved_progress()) {
    if (!rooms->SaveProfiles()) E.log().debug("int_dialog_secretroom: the profile could not be saved after the run");
    return;
  }
  // A restart never resumes a run: the stored type in play is the story's, as after the run.
  engine::Json& vy = E.profiles().vy_global();
  const bool replaying = vy.is_object() && vy.value("currentprogress", engine::Json()) == "secret";
  // The progress type is swapped just for the write: the file gets "std", and the line after the
  // save puts "secret" back whether or not the save worked, so the running game still knows it is
  // in a replay.
  if (replaying) vy["currentprogress"] = "std";
  if (!E.profiles().save()) E.log().debug("int_dialog_secretroom: the profile could not be saved after the run");
  if (replaying) vy["currentprogress"] = "secret";
}

void IntDialogSecretroom::ShowAnim() {
  auto& E = eng();
  cmn().PlayAudio("snd", kWinSound);
  E.scene().set_many({{kObject, {{"active", true}, {"visible", true}, {"input", true}}}});
  // The window is its own look: the pop-in's end ends the step.
  PendStep(kShowStep);
  E.anim().animate(kObject, engine::Prop::Alpha, {{0, 0}, {SHOW_ANIM_TIME / 2, 0, engine::kEaseLinear}, {SHOW_ANIM_TIME, 1, engine::kEaseLinear}});
  if (!E.scene().exists(kBody)) {
    E.scene().log().missing_object("replay window show", kBody);
    // With no body there is no animation to end the step, so it is ended by hand; otherwise the
    // exit area would never be bound.
    EventAnimEnd(kShowStep);
    return;
  }
  E.anim().animate(kBody, engine::Prop::ScaleY, {{0, 0}, {SHOW_ANIM_TIME, 1, engine::kEaseOut}});
  E.anim().animate(kBody, engine::Prop::ScaleX, {{0, 0}, {SHOW_ANIM_TIME, 1, engine::kEaseOut}}, false,
                   [this] { EventAnimEnd(kShowStep); });
}

void IntDialogSecretroom::HideAnim(const std::string& id) {
  auto& E = eng();
  // The way back runs once the pop-out has ended.
  PendStep(id);
  // The window is invisible halfway through, yet the step waits for the body to finish shrinking.
  // The id is the caller's: whatever it is, except kShowStep, OnStepEnd takes it as the close.
  E.anim().animate(kObject, engine::Prop::Alpha, {{0, 1}, {SHOW_ANIM_TIME / 2, 0, engine::kEaseLinear}});
  if (!E.scene().exists(kBody)) {
    EventAnimEnd(id);
    return;
  }
  E.anim().animate(kBody, engine::Prop::ScaleY, {{0, 1}, {SHOW_ANIM_TIME, 0, engine::kEaseIn}});
  E.anim().animate(kBody, engine::Prop::ScaleX, {{0, 1}, {SHOW_ANIM_TIME, 0, engine::kEaseIn}}, false,
                   [this, id] { EventAnimEnd(id); });
}

void IntDialogSecretroom::MouseDwn() {
  cmn().PlayAudio("snd", kClickSound);
  // The exit area and the window's input go off before the pop-out starts, so a second click
  // cannot start another hide and end the replay twice.
  BindExit(false);
  eng().scene().set_prop(kObject, "input", false);
  HideAnim(kHideStep);
}

void IntDialogSecretroom::BindExit(bool on) {
  auto& scene = eng().scene();
  if (!scene.exists(kExit)) return;
  if (!on) {
    scene.set_handler(kExit, engine::on::Down, engine::Handler{});
    return;
  }
  engine::Engine* E = &eng();
  scene.set_handler(kExit, engine::on::Down, engine::Handler{"", [E](const engine::InputEvent&) {
                                                if (auto* w = E->modules().get<IntDialogSecretroom>(kObject)) w->MouseDwn();
                                              }});
}

void IntDialogSecretroom::OnStepEnd(const std::string& id, const engine::Json&) {
  auto& E = eng();
  if (id == kShowStep) {
    BindExit(true);
    E.scene().set_prop(kObject, "input", true);
    return;
  }
  E.scene().set_many({{kObject, {{"active", false}, {"visible", false}, {"input", false}}}});
  // A module that is not loaded, a call without an answer and an answer that is not a boolean all
  // count as not being in the secret room, and the return then goes through rm_extra.
  const engine::Json in_room = E.modules().find(kSecretroom) ? E.modules().call(kSecretroom, "InSecretroom").value_or(engine::Json(false))
                                                             : engine::Json(false);
  const bool back_to_secretroom = in_room.is_boolean() && in_room.get<bool>();
  const char* room = back_to_secretroom ? kSecretroom : kExtra;
  if (!E.modules().call(room, "GoToSecretroom_end"))
    E.log().warning(std::string("int_dialog_secretroom: ") + room + " is not loaded; the replay cannot end");
}

void IntDialogSecretroom::MouseEnterAnim() { Focus(true); }
void IntDialogSecretroom::MouseLeaveAnim() { Focus(false); }

void IntDialogSecretroom::Focus(bool enter) {
  auto& E = eng();
  E.cursors().set(enter ? CURSOR_HAND : CURSOR_DEFAULT);
  if (!E.scene().exists(kButtonFocus)) return;
  // The fade starts from the highlight's present alpha, so a pointer that leaves halfway through
  // the fade-in turns it back from there without a jump.
  const double a = E.scene().num(E.scene().find(kButtonFocus), engine::Prop::Alpha);
  const double t = FadeSeconds(a, enter ? 1 : 0, MOUSE_OVER_ANIM_TIME);
  E.anim().animate(kButtonFocus, engine::Prop::Alpha, {{0, a}, {t, enter ? 1.0 : 0.0, enter ? engine::kEaseOut : engine::kEaseIn}});
}

}  // namespace game
