#include "game/cheater/cheater_bot.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/input.hpp"
#include "engine/layout.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/cheater/cheater.hpp"
#include "game/widgets/int_blackbartext.hpp"
#include "game/widgets/int_itempanel.hpp"
#include "game/widgets/int_button_lock.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/int_dialog.hpp"
#include "game/widgets/int_window.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
// What the bot tests and clicks in the other widgets.
constexpr const char* kTeleport = "int_dialog_hint";
constexpr const char* kTeleportPicture = "spr_int_dialog_hint";
constexpr const char* kTopLock = "obj_int_top_lock";
constexpr const char* kDialogWindow = "wnd_dialog_common";
constexpr const char* kDialogLeft = "dialog_common_button_left";
constexpr const char* kDialogCentre = "dialog_common_button_center";
constexpr const char* kVideoDialog = "int_dialog_video";
constexpr const char* kTutorial = "int_tutorial";
constexpr const char* kTutorialLeft = "obj_int_tutorial_buttons_left";
constexpr const char* kSkipWidget = "int_button_skip";
constexpr double kDefaultWait = 2;
constexpr double kAfterPress = 0.1;
constexpr double kAfterPieceClick = 0.5;
// Taking over from a player: seconds between the closing steps (a window's fade lasts 0.3 s),
// and the steps at most before the bot plays on whatever stays open.
constexpr double kResumeStep = 0.5;
constexpr int kResumeSteps = 20;
constexpr const char* kMenuLevel = "menu";
// The screenshot sequence: review mode on, the shot, then the click.
constexpr double kShotOpen = 0.01, kShotTake = 0.03, kShotClick = 0.03;

// Clicks sent without a screenshot: the help buttons and the frames' close buttons.
bool ShotExempt(const std::string& object) {
  for (const char* name : {CheaterBot::kHintButton, CheaterBot::kSkipButton,
                           "fx_hint_place_obj_int_frame_subroom_button_2", "fx_hint_place_btn_int_complex_inv_impl_close_2"})
    if (object == name) return true;
  return false;
}

std::optional<double> ReadNumber(const engine::Json& v) {
  if (v.is_number()) return v.get<double>();
  if (!v.is_string()) return std::nullopt;
  const std::string& text = v.get_ref<const std::string&>();
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double d = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0') return std::nullopt;
  return d;
}
}  // namespace

CheaterBot::CheaterBot(Cheater& panel)
    : CheaterPart(panel),
      panel_name_(Cheater::kPanel),
      teleport_(kTeleport),
      top_lock_(kTopLock),
      dialog_window_(kDialogWindow),
      dialog_left_(kDialogLeft),
      dialog_centre_(kDialogCentre),
      video_dialog_(kVideoDialog),
      tutorial_(kTutorial),
      skip_widget_(kSkipWidget) {
  expose("AutoBotStart", &CheaterBot::AutoBotStart);
  expose("AutoBotPlay", &CheaterBot::AutoBotPlay);
  expose("AutoBotSetSpeed", &CheaterBot::AutoBotSetSpeed);
  expose("AutoBotScr", &CheaterBot::AutoBotScr);
  expose("AutoBotWait", &CheaterBot::AutoBotWait);
  expose("AutoBotMClick", &CheaterBot::AutoBotMClick);
}

void CheaterBot::Init() {
  Cheater& p = panel();
  p.autobot_is_start = false;
  p.autobot_hint_mdown = false;
  p.autobot_drag_obj.clear();
  p.autobot_drag_to.clear();
  scr_ = false;
  speed_ = 0;
  last_click_obj_.clear();
  same_clicks_ = 0;
  auto& E = eng();
  // The controls hang in the panel's bot group (the panel itself when its layout has none).
  const std::string parent = E.scene().exists(kGroup) ? kGroup : Cheater::kPanel;
  if (!E.scene().exists(kButton)) E.layouts().load(kLayout, parent);
  for (const char* timer : {kStepTimer, kShotTimer}) E.timers().create(timer, parent);
  ShowSpeed();
}

// --- start, stop, speed and screenshots --------------------------------------------------------------

void CheaterBot::Switch(bool take_over) {
  if (panel().autobot_is_start) {
    Stop();
    return;
  }
  auto& E = eng();
  panel().autobot_is_start = true;
  E.dev().set_test_speed(speed_);
  E.dev().set_test_mode(true);
  SetColour(kButton, 0);
  SetInput(kSpeedButtons, false);
  SetInput(kShotSwitch, false);
  if (E.scene().exists(kShotSwitch)) E.scene().set_prop(kShotSwitch, "alpha", 0.5);
  // The bar must stay open for its items to be dragged.
  if (Interface* ui = E.modules().get<Interface>(module_name::kInterface); ui && ui->inventory().InventoryAutoHideGet())
    E.modules().call(IntButtonLock::kObject, "MouseDown");
  if (take_over) Resume(0);
  else AutoBotWait(std::nullopt);
}

void CheaterBot::Resume(int steps) {
  auto& E = eng();
  auto& modules = E.modules();
  if (!panel().autobot_is_start) return;
  if (steps == 0) E.log().debug("autobot: takes the game over");
  auto answers = [](const std::optional<engine::Json>& v) { return v && v->is_boolean() && v->get<bool>(); };
  auto again = [this, steps] { ArmStep(kResumeStep, [this, steps] { Resume(steps + 1); }); };
  auto asks = [&](const char* module, const char* op) { return modules.has_op(module, op) && answers(modules.call(module, op)); };
  // What a player closes, each by what its close button runs: the hint's text box (its recharge
  // notice), the top window (the options, a message), the item close-up, the guide, the map, a
  // bonus room (the achievements). The idle step answers the rest (the teleport offer, a
  // tutorial) as it always does.
  const std::string& level = E.current_start().level;
  const bool menu_level = level.empty() || level == kMenuLevel;
  auto* notice = modules.get<IntDialog>(IntDialog::kObject);
  auto* windows = modules.get<IntWindow>(IntWindow::kObject);
  const bool window_open = windows && !windows->stack().empty();
  std::string on_screen;
  if (modules.has_op(module_name::kRoom, "GetCurrent"))
    if (const auto room = modules.call(module_name::kRoom, "GetCurrent"); room && room->is_string())
      on_screen = room->get<std::string>();
  const bool bonus_room = !menu_level && (on_screen == "rm_achievements" || on_screen == "rm_collectable" ||
                                          on_screen == "rm_collectable2" || on_screen == "rm_secretroom");
  std::function<void()> close;
  const char* what = nullptr;
  if (notice && (notice->state() == IntDialog::State::Shown || notice->state() == IntDialog::State::Showing)) {
    what = "the hint's text", close = [notice] { notice->Hide(); };
  } else if (window_open) {
    what = "the top window", close = [&modules] { modules.call(IntWindow::kObject, "GetIntShown"); };
  } else if (asks("int_complex_inv", "IsOnScreen")) {
    what = "the item close-up", close = [&modules] { modules.call("int_complex_inv", "Hide"); };
  } else if (asks("int_strategy_guide", "isActive")) {
    what = "the guide", close = [&modules] { modules.call("int_strategy_guide", "Hide"); };
  } else if (asks("int_map", "IsOpen")) {
    what = "the map", close = [&modules] { modules.call("int_map", "Close"); };
  } else if (bonus_room) {
    what = "the bonus room", close = [&modules, name = on_screen] { modules.call(name, modules.has_op(name, "Exit") ? "Exit" : "Hide"); };
  }
  if (steps < kResumeSteps && what) {
    E.log().debug(std::string("autobot: closes ") + what + " before playing on");
    close();
    again();
    return;
  }
  if (auto* bar = modules.get<IntInventory>(IntInventory::kObject); steps < kResumeSteps && bar && bar->moving()) {
    again();
    return;
  }
  AutoBotWait(std::nullopt);
}

void CheaterBot::Stop() {
  auto& E = eng();
  Cheater& p = panel();
  p.autobot_is_start = false;
  p.autobot_drag_obj.clear();
  p.autobot_drag_to.clear();
  p.autobot_hint_mdown = false;
  last_click_obj_.clear();
  same_clicks_ = 0;
  E.dev().set_test_mode(false);
  SetColour(kButton, 1);
  SetInput(kSpeedButtons, true);
  for (const char* timer : {kStepTimer, kShotTimer}) {
    if (!E.scene().exists(timer)) continue;
    E.timers().stop(timer);
    E.timers().set_on_end(timer, nullptr);
  }
  SetInput(kShotSwitch, true);
  if (E.scene().exists(kShotSwitch)) E.scene().set_prop(kShotSwitch, "alpha", 1);
}

void CheaterBot::AutoBotSetSpeed(const engine::Json& num) {
  const std::optional<double> step = ReadNumber(num);
  if (!step || !std::isfinite(*step)) {
    eng().log().warning("cheater.AutoBotSetSpeed: " + num.dump() + " is not a number; the speed stays " +
                        std::to_string(speed_));
    return;
  }
  // Kept to a millionth so that repeated steps of 0.1 land on the thresholds exactly.
  speed_ = std::round((speed_ + *step) * 1e6) / 1e6;
  if (speed_ < 0.2) speed_ = 0;
  ShowSpeed();
}

void CheaterBot::AutoBotScr() {
  scr_ = !scr_;
  SetColour(kShotSwitch, scr_ ? 0 : 1);
  ShowSpeed();
}

void CheaterBot::ShowSpeed() {
  auto& scene = eng().scene();
  if (!scene.exists(kSpeedLabel)) return;
  // Fast runs miss what they should show; screenshots slow the run further.
  const bool warn = speed_ > 20.1 || (scr_ && speed_ > 5.1);
  char text[32];
  std::snprintf(text, sizeof text, "%g", speed_);
  scene.set_many({{kSpeedLabel, {{"r", warn ? 1 : 0}, {"text", text}}}});
}

// --- the idle step ---------------------------------------------------------------------------------------

void CheaterBot::AutoBotWait(std::optional<double> time) {
  Cheater& p = panel();
  const double wait = time.value_or(kDefaultWait);
  if (p.autobot_hint_mdown) {
    p.autobot_hint_mdown = false;
    if (!Active(teleport_)) {
      // The end of the hint effect calls the next step. A press that shows nothing and says
      // nothing would end the run here: after a while it counts as a stall and the step runs.
      ArmStep(kHintWatch, [this] {
        if (ScrollItemPanel()) return ArmStep(kAfterPress, [this] { AutoBotWait(std::nullopt); });
        Stall();
        AutoBotWait(std::nullopt);
      });
      return;
    }
    AutoBotMClick(kTeleportPicture);
  } else if (TakesInput(top_lock_)) {
    Stall();
  } else if (TakesInput(dialog_left_) && TakesInput(dialog_window_)) {
    AutoBotMClick(kDialogLeft);
  } else if (TakesInput(dialog_centre_) && TakesInput(dialog_window_)) {
    AutoBotMClick(kDialogCentre);
  } else if (Active(video_dialog_)) {
    eng().dev().synthetic_key(kKeySkip);
  } else if (Active(tutorial_)) {
    AutoBotMClick(kTutorialLeft);
  } else if (Active(skip_widget_)) {
    eng().dev().synthetic_key(kKeySkip);
    AutoBotMClick(kSkipButton);
  } else if (!ScrollItemPanel()) {
    Stall();
  }
  if (!p.autobot_is_start) return;  // a click above ended the run
  ArmStep(wait, [this] {
    ArmStep(kAfterPress, [this] { AutoBotWait(std::nullopt); });
    eng().dev().synthetic_key(kKeyHint);
    AutoBotMClick(kHintButton);
  });
}

bool CheaterBot::ScrollItemPanel() {
  const auto* items = eng().modules().get<IntItemPanel>(IntItemPanel::kObject);
  if (!items || items->already_hide) return false;
  const auto& scene = eng().scene();
  // A find whose scene object (or its first alternative there) takes input.
  auto findable = [&](const IntItemPanel::Entry& entry) {
    const engine::Json* name = &entry.hint;
    if (entry.hint.is_array()) {
      name = nullptr;
      for (const engine::Json& alt : entry.hint) {
        const engine::Json& first = alt.is_array() && !alt.empty() ? alt[0] : alt;
        if (first.is_string() && scene.exists(first.get<std::string>())) {
          name = &first;
          break;
        }
      }
    }
    const engine::Object* o = name && name->is_string() ? scene.get(scene.find(name->get<std::string>())) : nullptr;
    return o && o->input;
  };
  const auto& entries = items->objects();
  const int n = static_cast<int>(entries.size()), left = items->left_index(), shown = items->visible_count();
  // Only while no find the panel shows can be taken: the hint then has nothing to point at.
  for (int i = left; i < std::min(n, left + shown); ++i)
    if (findable(entries[static_cast<std::size_t>(i)])) return false;
  const char* arrow = nullptr;
  for (int i = 0; i < n && !arrow; ++i)
    if ((i < left || i >= left + shown) && findable(entries[static_cast<std::size_t>(i)]))
      arrow = i < left ? IntItemPanel::kArrowLeft : IntItemPanel::kArrowRight;
  if (!arrow || !TakesInput(engine::ObjectRef{arrow})) return false;
  eng().log().debug(std::string("autobot: the finds the hint can point at lie scrolled off the item panel; it presses ") + arrow);
  AutoBotMClick(arrow);
  return true;
}

void CheaterBot::ArmStep(double seconds, std::function<void()> then) {
  auto& timers = eng().timers();
  if (!timers.create(step_timer_name_, panel_name_)) return;
  timers.stop(step_timer_name_);
  timers.set_duration(step_timer_, seconds);
  timers.set_on_end(step_timer_name_, std::move(then));
  timers.start(step_timer_);
}

// --- the click -----------------------------------------------------------------------------------------------

void CheaterBot::AutoBotMClick(const std::string& obj_name) {
  Cheater& p = panel();
  auto& E = eng();
  if (!p.autobot_is_start) return;
  if (obj_name != kHintButton) {
    if (obj_name == last_click_obj_) {
      Stall();
    } else {
      same_clicks_ = 0;
      last_click_obj_ = obj_name;
    }
  }
  if (same_clicks_ >= kStallLimit) {
    E.log().debug(kStallNotice);
    Stop();
    E.display().quit();
    return;
  }
  if (!E.scene().exists(obj_name)) {
    E.log().debug("autobot: nothing to click, " + obj_name + " does not exist");
    Stall();
    return;
  }
  engine::Point target = E.scene().field_position(obj_name);
  if (obj_name.rfind("fx_hint_place_", 0) == 0) {
    const std::string event = std::exchange(p.autobot_hint_event, std::string());
    if (const std::string place = std::exchange(p.autobot_hint_place, std::string()); !place.empty())
      CheckReach(place, event, target);
    if (const auto others = std::exchange(p.autobot_reach_others, {})) others();
  }
  // A drag that ends on a place of its own is let go there.
  if (const std::string to = std::exchange(p.autobot_drag_to, std::string()); !to.empty() && !p.autobot_drag_obj.empty()) {
    if (E.scene().exists(to)) target = E.scene().field_position(to);
    else E.log().debug("autobot: the drag's end " + to + " does not exist; it ends at the click");
  }
  E.log().debug("autobot: click " + obj_name);
  if (!p.autobot_drag_obj.empty()) DragReplay(target);
  if (std::exchange(clicked_piece_, false)) {
    // The piece's click has an answer of its own (a selection's fade): the place is clicked after it.
    auto& timers = E.timers();
    if (!timers.create(kShotTimer, Cheater::kPanel)) return;
    timers.set_duration(kShotTimer, kAfterPieceClick);
    timers.set_on_end(kShotTimer, [this, target] { PressAt(target); });
    timers.start(kShotTimer);
    return;
  }
  if (!scr_ || ShotExempt(obj_name)) {
    PressAt(target);
    return;
  }
  auto& timers = E.timers();
  if (!timers.create(kShotTimer, Cheater::kPanel)) return;
  auto after = [this](double seconds, std::function<void()> then) {
    auto& t = eng().timers();
    t.set_duration(kShotTimer, seconds);
    t.set_on_end(kShotTimer, std::move(then));
    t.start(kShotTimer);
  };
  after(kShotOpen, [this, after, target] {
    eng().dev().synthetic_key(kKeyReview);
    after(kShotTake, [this, after, target] {
      eng().dev().synthetic_key(kKeyReview);
      after(kShotClick, [this, target] { PressAt(target); });
    });
  });
}

void CheaterBot::PressAt(engine::Point target) {
  auto& dev = eng().dev();
  // A pointer that holds a dragged item is let go; it does not press again.
  if (!eng().input().dragging()) dev.synthetic_press(target);
  dev.synthetic_release(target);
}

// Drags the hinted item onto the target: pressed where it lies and moved to the target, it gets
// a drop action of the bot's that lays it onto the target in its parent's frame, runs its own
// drop action there, and puts it back where it was, so that what its action started (its
// removal or its flight home) goes on from there.
bool CheaterBot::DragReplay(engine::Point target) {
  auto& E = eng();
  auto& scene = E.scene();
  const std::string item = std::exchange(panel().autobot_drag_obj, std::string());
  const engine::ObjectId id = scene.find(item);
  if (id == engine::kNoObject) {
    E.log().debug("autobot: the hinted item " + item + " does not exist; no drag");
    Stall();
    return false;
  }
  const engine::Point field = scene.field_position(item);
  const engine::Point local{scene.num(id, engine::Prop::X), scene.num(id, engine::Prop::Y)};
  const engine::Handler* h = scene.handler(id, engine::on::Drop);
  const engine::Handler own = h ? *h : engine::Handler{};
  E.dev().synthetic_press(UncoveredPoint(id).value_or(field));
  E.dev().synthetic_move(target);
  if (!E.input().dragging()) {
    const engine::Object* under = scene.get(scene.hit(field));
    E.log().debug("autobot: drag " + item + ": the press at its place did not lift it (" +
                  (under ? under->name : std::string("nothing")) + " lies there); it is clicked, then its place");
    // A piece that does not lift is one of a puzzle that swaps by clicks: the press becomes a click
    // on it, and the bot's click on the place that follows makes the swap.
    E.dev().synthetic_move(field);
    E.dev().synthetic_release(field);
    clicked_piece_ = true;
    return false;
  }
  E.log().debug("autobot: drag " + item);
  engine::Engine* eng_ptr = &E;
  scene.set_handler(item, engine::on::Drop, engine::Handler{"", [eng_ptr, item, own, local, target, field](const engine::InputEvent& ev) {
    auto& sc = eng_ptr->scene();
    if (item.rfind("inv", 0) == 0) {
      const std::string picture = IntInventory::HolderOf(item);
      if (sc.exists(picture)) sc.set_many({{picture, {{"scale_x", 1}, {"scale_y", 1}}}});
    }
    // The target in the item's parent's frame, from where the item lies now in both frames (an
    // item of a panel with doors rides on the top layer while dragged: its old frame holds).
    const bool lifted = item.find("panel_doors_itm") != std::string::npos;
    const engine::ObjectId at = sc.find(item);
    const engine::Point now = lifted ? field : sc.field_position(item);
    const engine::Point here = lifted ? local : engine::Point{sc.num(at, engine::Prop::X), sc.num(at, engine::Prop::Y)};
    const engine::Point onto{target.x - (now.x - here.x), target.y - (now.y - here.y)};
    sc.set_handler(item, engine::on::Drop, own);
    sc.set_many({{item, {{"x", onto.x}, {"y", onto.y}}}});
    if (own.fn) own.fn(ev);
    if (!own.call.empty()) eng_ptr->run_text_call(own.call);
    if (sc.exists(item)) sc.set_many({{item, {{"x", local.x}, {"y", local.y}}}});
  }});
  return true;
}

// --- helpers ---------------------------------------------------------------------------------------------------

std::optional<engine::Point> CheaterBot::UncoveredPoint(engine::ObjectId id) {
  // A player takes a piece that an interface button half covers by the part that shows: its
  // middle first, then points on a grid over its input rectangle.
  const auto& scene = eng().scene();
  const engine::Point middle = scene.field_position(scene.get(id)->name);
  if (scene.hit(middle) == id) return middle;
  const engine::Rect r = scene.field_bounds(id);
  constexpr int kSteps = 6;
  for (int i = 1; i < kSteps; ++i)
    for (int j = 1; j < kSteps; ++j) {
      const engine::Point p{r.x + r.w * i / kSteps, r.y + r.h * j / kSteps};
      if (scene.hit(p) == id) return p;
    }
  return std::nullopt;
}

void CheaterBot::CheckReach(const std::string& place, const std::string& event, engine::Point target, bool reached,
                            const std::function<bool(engine::ObjectId)>& accepted) {
  const auto& scene = eng().scene();
  const engine::ObjectId id = scene.find(place);
  if (id == engine::kNoObject) return;  // gone by the click (a find that ended the scene)
  ++reach_checks_;
  // The notice's text is made only when a press would miss.
  auto unreachable = [&](const std::string& why) {
    char at[64];
    std::snprintf(at, sizeof at, " at (%.0f, %.0f) ", target.x, target.y);
    eng().log().debug(std::string(kUnreachableNotice) + ": " + place + at + why);
  };
  constexpr double kFieldW = 1024, kFieldH = 768;
  if (target.x < 0 || target.y < 0 || target.x > kFieldW || target.y > kFieldH) {
    unreachable("lies off the field");
    return;
  }
  if (reached) return;
  const engine::ObjectId hit = scene.hit(target);
  for (engine::ObjectId o = hit; o != engine::kNoObject;) {
    if (o == id) return;
    const engine::Object* obj = scene.get(o);
    o = obj ? obj->parent : engine::kNoObject;
  }
  if (hit != engine::kNoObject && (ActsFor(hit, id, event) || (accepted && accepted(hit)))) return;
  const engine::Object* under = scene.get(hit);
  unreachable(under ? "is covered by " + under->name : std::string("takes no press there"));
}

void CheaterBot::CheckExits(const std::string& room, const std::string& hinted, const std::string& event) {
  const auto& scene = eng().scene();
  const engine::ObjectId id = scene.find(room);
  if (id == engine::kNoObject) return;
  std::vector<engine::ObjectId> exits;
  scene.for_each_taking_input([&](engine::ObjectId o) {
    const std::string& n = scene.get(o)->name;
    const bool focus = n.size() > 6 && n.compare(n.size() - 6, 6, "_focus") == 0;  // the highlight
    if (n.rfind("grm_", 0) == 0 && !focus) exits.push_back(o);
  }, id);
  for (const engine::ObjectId exit : exits) {
    const engine::Rect r = scene.field_bounds(exit);
    const engine::Point centre{r.x + r.w / 2, r.y + r.h / 2};
    ++reach_checks_;
    const engine::ObjectId hit = scene.hit(centre);
    if (hit != engine::kNoObject && scene.descends_from(hit, exit)) continue;
    const engine::Object* under = scene.get(hit);
    // Over it by design: the bar text's line, which a click takes away, and what the player is
    // to press now, the hinted step (a first look's catcher over the whole room).
    if (under && under->name == IntBlackBarText::kClickArea) continue;
    if (hit != engine::kNoObject && !hinted.empty() && ActsFor(hit, scene.find(hinted), event)) continue;
    // The developers' panel: it stands only in cheater mode, never on a player's screen.
    if (const engine::ObjectId body = scene.find(Cheater::kBody); hit != engine::kNoObject && body != engine::kNoObject &&
                                                                  scene.descends_from(hit, body))
      continue;
    char at[64];
    std::snprintf(at, sizeof at, " at (%.0f, %.0f) ", centre.x, centre.y);
    eng().log().debug(std::string(kUnreachableNotice) + ": exit " + scene.get(exit)->name + " of " + room + at +
                      (under ? "is covered by " + under->name : std::string("takes no press there")));
  }
}

bool CheaterBot::ActsFor(engine::ObjectId hit, engine::ObjectId place, const std::string& event) {
  const auto& scene = eng().scene();
  // "module.function(args)": the function and its arguments.
  auto parts = [](const std::string& call) -> std::optional<std::pair<std::string, std::string>> {
    const auto dot = call.find('.'), open = call.find('(');
    if (dot == std::string::npos || open == std::string::npos || open < dot || call.back() != ')') return std::nullopt;
    return std::pair{call.substr(dot + 1, open - dot - 1), call.substr(open + 1, call.size() - open - 2)};
  };
  for (const char* kind : {engine::on::Down, engine::on::Up}) {
    const engine::Handler* h = scene.handler(hit, kind);
    if (!h || h->call.empty()) continue;
    if (const auto f = parts(h->call); f && !event.empty()) {
      if (f->first == event) return true;
      std::string number = f->second;
      std::erase(number, '\'');
      std::erase(number, '"');
      if (!number.empty() && std::all_of(number.begin(), number.end(), ::isdigit) && f->first + number == event) return true;
    }
    const engine::Handler* own = scene.handler(place, kind);
    if (own && own->call == h->call && scene.descends_from(place, hit)) return true;
  }
  return false;
}

bool CheaterBot::TakesInput(const engine::ObjectRef& object) {
  const auto& scene = eng().scene();
  const engine::ObjectId id = object.id(scene);
  return id != engine::kNoObject && scene.takes_input(id);
}

bool CheaterBot::Active(const engine::ObjectRef& object) {
  const auto& scene = eng().scene();
  const engine::Object* o = scene.get(object.id(scene));
  return o && o->active;
}

void CheaterBot::SetColour(const std::string& object, double rb) {
  if (eng().scene().exists(object)) eng().scene().set_many({{object, {{"r", rb}, {"b", rb}}}});
}

void CheaterBot::SetInput(const std::string& object, bool on) {
  if (eng().scene().exists(object)) eng().scene().set_prop(object, "input", on);
}

}  // namespace game
