/*
 * Keeps two sliding counters whose digits roll like an odometer from the last shown number to the
 * new one. CountTotal works out how many steps are due and starts a chain in which each
 * DrawNewCount rolls one step through DrawSwap and is called again when that step ends. The saved
 * pairs move on at once, while iter holds the steps still to be drawn and state tells whether a
 * roll is running. A roll labelled "increase" ends in a hide timer unless the counter is hovered.
 * Hovering holds a counter in view, and a click leads to its bonus room.
 */
#include "game/services/int_bonus.hpp"

#include <cmath>

#include "engine/animation.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/menu_rooms.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_complex_inv.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {
using engine::Json;
// Strip positions are multiples of 50 but the animated ones drift by float steps.
constexpr double kNear = 1;
bool Near(double a, double b) { return std::fabs(a - b) < kNear; }
}  // namespace

IntBonus::IntBonus(Runtime& rt) : Widget(kObject, rt) {
  expose("CheckScreen", &IntBonus::CheckScreen);
  const engine::ArgSignature step{.names = {"label", "k"}, .required = 2};
  expose("ShowAnim", &IntBonus::ShowAnim, step);
  expose("HideAnim", &IntBonus::HideAnim, step);
  expose("WaitAnim", &IntBonus::WaitAnim, step);
  expose("CountTotal", &IntBonus::CountTotal, step);
  expose("BonusMouseEnter", &IntBonus::BonusMouseEnter, {.names = {"from_tutor", "k"}, .required = 2});
  expose("BonusMouseLeave", &IntBonus::BonusMouseLeave, {.names = {"k"}, .required = 1});
  expose("GotoSecretroom", &IntBonus::GotoSecretroom, {.names = {"k"}, .required = 1});
}

// The arrays are indexed by the counter number 1 or 2 itself, so slot 0 is only a filler. The
// saved pairs differ: Pair and SetPair subtract 1.
void IntBonus::InitWidget(double) {
  auto& scene = eng().scene();
  const double keep = scene.exists(kObject) ? scene.num(scene.find(kObject), engine::Prop::Z) : 0;
  AttachRoot(keep);
  show_bonus = iter = state = fly = mouseon = {};
  event_id = {0, 1, 1};
  step_time_ = {};
  label_ = {};
  for (int k = 1; k <= 2; ++k)
    if (scene.exists(Panel(k))) scene.set_prop(Panel(k), "x", kOutX);
    else scene.log().missing_object("bonus counter", Panel(k));
  CheckScreen();
}

void IntBonus::CheckScreen() {
  auto& E = eng();
  if (!E.scene().exists(kObject)) return E.scene().log().missing_object("bonus counters", kObject);
  const double wide = E.display().wide_screen() ? (E.display().app_size().x - engine::Display::kFieldW) / 2 : 0;
  E.scene().set_prop(kObject, "x", kRootX + wide);
}

// True means the call must stop, the opposite sense of IntAchiev::Check. Callers test it before
// they index an array with k.
bool IntBonus::Refused(const char* op, int k) {
  if (Kind(k)) return false;
  eng().log().warning(std::string("int_bonus.") + op + ": there is no counter " + std::to_string(k) + " (1 or 2)");
  return true;
}

// Reads one half of a saved pair; a missing field, a short array, an unknown counter or a
// non-numeric entry all read as 0.
int IntBonus::Pair(engine::Engine& E, const char* field, int k) {
  const Json& vy = SavedState(E).root();
  if (!vy.is_object() || !Kind(k)) return 0;
  auto it = vy.find(field);
  if (it == vy.end() || !it->is_array() || it->size() < 2) return 0;
  return engine::to_int((*it)[static_cast<std::size_t>(k - 1)]).value_or(0);
}

void IntBonus::SetPair(engine::Engine& E, const char* field, int k, int value) {
  Json& vy = SavedState(E).root();
  if (!vy.is_object() || !Kind(k)) return;
  Json& pair = vy[field];
  // One bad entry replaces the whole pair, so the other counter's saved value also becomes 0.
  if (!pair.is_array() || pair.size() < 2 || !engine::to_int(pair[0]) || !engine::to_int(pair[1])) {
    E.log().debug(std::string("int_bonus: ") + field + " is not a pair (" + pair.dump() + "); made {0, 0}");
    pair = Json::array({0, 0});
  }
  pair[static_cast<std::size_t>(k - 1)] = value;
}

double IntBonus::StepTime(int n) {
  if (n < 1) return kStepTime;
  double sum = 0;
  for (int i = 1; i <= n; ++i) sum += kStepTime / i;
  return sum / n;
}

// --- showing, hiding, waiting ------------------------------------------------------------------------

void IntBonus::ShowAnim(const std::string&, int k) {
  if (Refused("ShowAnim", k)) return;
  auto& E = eng();
  // A hide timer left running would send the panel out again while it is meant to be shown.
  if (E.scene().exists(Timer(k))) E.timers().stop(Timer(k));
  if (!E.scene().exists(Panel(k))) return E.scene().log().missing_object("bonus counter show", Panel(k));
  const double x = E.scene().num(E.scene().find(Panel(k)), engine::Prop::X);
  E.anim().animate(Panel(k), engine::Prop::X, {{0, x}, {kSlideTime, kInViewX, engine::kEaseOut}});
}

void IntBonus::HideAnim(const std::string&, int k) {
  if (Refused("HideAnim", k)) return;
  auto& E = eng();
  show_bonus[k] = 0;
  if (!E.scene().exists(Panel(k))) return E.scene().log().missing_object("bonus counter hide", Panel(k));
  const double x = E.scene().num(E.scene().find(Panel(k)), engine::Prop::X);
  E.anim().animate(Panel(k), engine::Prop::X, {{0, x}, {kSlideTime, kOutX, engine::kEaseOut}});
}

void IntBonus::RunHideTimer(int k) {
  auto& E = eng();
  if (!E.timers().create(Timer(k), kObject)) return;
  engine::Engine* e = &E;
  // The widget is fetched by name when the timer ends, so nothing happens if the module has been
  // unloaded by then.
  E.timers().set_on_end(Timer(k), [e, k] {
    if (auto* w = e->modules().get<IntBonus>(kObject)) w->HideAnim("hide", k);
  });
  E.timers().set_duration(Timer(k), kWaitTime);
  E.timers().start(Timer(k));
}

void IntBonus::WaitAnim(const std::string&, int k) {
  if (Refused("WaitAnim", k)) return;
  // The player is on the way to a bonus room: the panel stays as it is.
  if (auto* impl = module<CommonImpl>(module_name::kCommonImpl); impl && impl->go_acievements) return;
  RunHideTimer(k);
}

// --- the digits ----------------------------------------------------------------------------------

void IntBonus::SetBonus(int k) {
  if (Refused("SetBonus", k)) return;
  auto& E = eng();
  auto& scene = E.scene();
  const int c = Pair(E, "bonus_count", k);
  // Three places are kept: 407 gives 4, 0, 7 and 1234 gives 2, 3, 4.
  const int digits[kDigits] = {c / 100 % 10, c % 100 / 10, c % 10};
  for (int d = 1; d <= kDigits; ++d)
    for (bool second : {false, true}) {
      const std::string strip = Strip(k, d, second);
      if (!scene.exists(strip)) {
        scene.log().missing_object("bonus counter digit", strip);
        continue;
      }
      // A roll under way ends here; its step's end never comes.
      E.anim().stop_prop(strip, engine::Prop::Y);
      scene.set_prop(strip, "y", -digits[d - 1] * kDigitH - (second ? kStripH : 0));
    }
  // Clearing both drops the steps still due, and a late step end that finds state 0 does not
  // continue the roll.
  iter[k] = 0;
  state[k] = 0;
}

int IntBonus::Digit(int k, int d) {
  auto& scene = eng().scene();
  for (bool second : {false, true}) {
    const std::string strip = Strip(k, d, second);
    if (!scene.exists(strip)) continue;
    const double y = scene.num(scene.find(strip), engine::Prop::Y);
    // Picks the strip in view, allowing half a digit either way for a roll in progress. A strip at
    // -7 * kDigitH reads as 7; if neither strip is in range the digit reads as 0.
    if (y > -kStripH + kDigitH / 2 && y < kDigitH / 2) return static_cast<int>(std::lround(-y / kDigitH)) % 10;
  }
  return 0;
}

int IntBonus::Shown(int k) {
  if (!Kind(k)) return 0;
  return Digit(k, 1) * 100 + Digit(k, 2) * 10 + Digit(k, 3);
}

// Draws the step from bonus_count_current to bonus_count_counter, then moves both saved values on,
// so the state is already final when the first digit moves. With current 5 and counter 8 three
// steps are due, and afterwards current is 8 and counter is the present bonus_count. The slide and
// the hide timer are stopped first so that the panel does not leave during the roll.
void IntBonus::CountTotal(const std::string& label, int k) {
  if (Refused("CountTotal", k)) return;
  auto& E = eng();
  label_[k] = label;
  if (E.scene().exists(Panel(k))) E.anim().stop_prop(Panel(k), engine::Prop::X);
  if (E.scene().exists(Timer(k))) E.timers().stop(Timer(k));
  int current = Pair(E, "bonus_count_current", k);
  const int counter = Pair(E, "bonus_count_counter", k);
  // Steps a running roll has not made yet join the new one.
  if (state[k] == 1) current -= iter[k];
  iter[k] = std::max(0, counter - current);
  SetPair(E, "bonus_count_current", k, counter);
  SetPair(E, "bonus_count_counter", k, Pair(E, "bonus_count", k));
  if (iter[k] >= 1) step_time_[k] = StepTime(iter[k]);
  if (state[k] == 1) return;  // the running roll goes on with the new steps
  state[k] = 1;
  DrawNewCount(k);
}

// Draws one step per call; the end of the roll calls it again until iter is 0. The count is
// lowered before the roll starts, so a CountTotal arriving meanwhile sees only the steps not yet
// begun.
void IntBonus::DrawNewCount(int k) {
  if (iter[k] > 0) {
    --iter[k];
    engine::Engine* e = &eng();
    const bool rolled = DrawSwap(k, kDigits, step_time_[k], [e, k] {
      if (auto* w = e->modules().get<IntBonus>(kObject); w && w->state[k] == 1) w->DrawNewCount(k);
    });
    if (rolled) return;
    iter[k] = 0;  // no digits to roll: the roll ends at once
  }
  state[k] = 0;
  // Reached also when no step was due. A hovered counter gets its timer from BonusMouseLeave
  // instead, and a roll with another label starts none.
  if (mouseon[k] == 0 && label_[k] == "increase") WaitAnim(label_[k], k);
}

// Rolls digit d up by one place and returns whether the first strip's animation started. The carry
// calls itself without `then`, so only the last digit drives the next step. From 199 the units
// carry into the tens, and the tens into the hundreds, giving 200; the first digit has nowhere to
// carry, so 999 rolls to 000.
bool IntBonus::DrawSwap(int k, int d, double t, std::function<void()> then) {
  auto& E = eng();
  auto& scene = E.scene();
  const std::string a = Strip(k, d, false), b = Strip(k, d, true);
  if (!scene.exists(a) || !scene.exists(b)) {
    scene.log().missing_object("bonus counter roll", scene.exists(a) ? b : a);
    return false;
  }
  double ya = scene.num(scene.find(a), engine::Prop::Y);
  double yb = scene.num(scene.find(b), engine::Prop::Y);
  // A 9 carries: the higher digit rolls in the same step.
  if (d > 1 && (Near(ya, -9 * kDigitH) || Near(yb, -9 * kDigitH))) DrawSwap(k, d - 1, t);
  // The strip that has gone up out of view comes round below the other, so 9 rolls on to 0.
  if (ya <= -kStripH + kNear) {
    ya = yb + kStripH;
    E.anim().stop_prop(a, engine::Prop::Y);
    scene.set_prop(a, "y", ya);
  } else if (yb <= -kStripH + kNear) {
    yb = ya + kStripH;
    E.anim().stop_prop(b, engine::Prop::Y);
    scene.set_prop(b, "y", yb);
  }
  cmn().PlayAudio("snd", kTickSound);
  E.anim().animate(b, engine::Prop::Y, {{0, yb}, {t, yb - kDigitH}});
  // Both strips run for the same t, so the callback hangs on just one of them; on both it would
  // draw two steps at a time.
  const auto id = E.anim().animate(a, engine::Prop::Y, {{0, ya}, {t, ya - kDigitH}}, false, std::move(then));
  return id != engine::kNoAnim;
}

// --- pointer and click ---------------------------------------------------------------------------

void IntBonus::BonusMouseEnter(bool from_tutor, int k) {
  if (cmn().is_inmenunow || Refused("BonusMouseEnter", k)) return;
  if (!from_tutor) eng().cursors().set(CURSOR_HAND);
  // Set while a roll is running, this keeps its end from starting the hide timer.
  mouseon[k] = 1;
  ShowAnim("mouse", k);
}

void IntBonus::BonusMouseLeave(int k) {
  if (cmn().is_inmenunow || Refused("BonusMouseLeave", k)) return;
  eng().cursors().set(CURSOR_DEFAULT);
  mouseon[k] = 0;
  auto* impl = module<CommonImpl>(module_name::kCommonImpl);
  // Counter 1 gets its hide timer in any case; counter 2 stays in view once a bonus room has been
  // chosen.
  if (k == 1 || !(impl && impl->go_acievements)) RunHideTimer(k);
}

void IntBonus::GotoSecretroom(int k) {
  if (cmn().is_inmenunow || Refused("GotoSecretroom", k)) return;
  auto& E = eng();
  const char* room = k == 2 ? kSecretRoom : kPuzzleRoom;
  // Without the bonus room the click would take the input and lead nowhere.
  if (!E.scene().exists(room)) {
    E.log().debug(std::string("int_bonus: ") + room + " is not loaded; counter " + std::to_string(k) + " leads nowhere");
    return;
  }
  auto* impl = module<CommonImpl>(module_name::kCommonImpl);
  if (impl) impl->go_acievements = true;
  if (auto* ui = module<Interface>(module_name::kInterface))
    for (const char* w : {widget::InterfaceWidget_Achiev, widget::InterfaceWidget_Bonus, widget::InterfaceWidget_Inventory,
                          widget::InterfaceWidget_BtnHint, widget::InterfaceWidget_BtnGuide, widget::InterfaceWidget_BtnMap,
                          widget::InterfaceWidget_BtnMenu})
      ui->WidgetSetInput(w, false);
  if (E.scene().exists(IntInventory::kBar)) E.scene().set_prop(IntInventory::kBar, "input", false);
  if (auto* inv = module<IntComplexInv>(IntComplexInv::kObject)) inv->Hide();
  Common& c = common();
  if (c.IsInSubRoom()) c.CloseSubRoom();
  if (k == 2) {
    // Handed over before the switch, so the room's module receives the progress type in force at
    // the click.
    if (auto* secret = module<SecretroomProgress>(menu_rooms::kSecretroom)) secret->SetCurProgress(saved().currentprogress());
    else E.log().debug("int_bonus: rm_secretroom is not loaded; the progress type it restores stays");
  } else {
    // Called directly because WaitAnim would do nothing now that go_acievements is set.
    HideAnim("hide", 1);
  }
  cmn().GotoRoom(room, 1, true);
  if (auto* map = module<IntMapImpl>(IntMapImpl::kObject); map && map->map_open()) map->CloseLd();
}

}  // namespace game
