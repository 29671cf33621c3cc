/*
 * Runs a two-stage hidden-object scene: twelve symbols on a four-sided cube become findable by
 * turning the cube and sliding a strip, then a badge is found after the cube's win animation. The
 * slider and arrow handlers work out a strip position or a shown side and hand it to
 * CheckActiveObjects, which decides what can be found. CreateHint then moves the find objects to
 * where the player should act next; it reads the flags CheckActiveObjects leaves, so it has to run
 * second. Finds and the shown side are kept in the scene record, while the slider position and the
 * active flags live only in members.
 */
#include "game/content/chapter1/ho_intrunk/ho_intrunk.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/services/hint_effects.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter1/level1_sounds.hpp"
#include "game/cheater/cheater.hpp"
#include "game/cheater/cheater_bot.hpp"
#include "game/core/common.hpp"
#include "game/core/fade_time.hpp"
#include "game/widgets/int_effects.hpp"
#include "game/widgets/interface_hopanels.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {

constexpr double kFocusFade = 0.3;
constexpr double kLightFade = 0.3;
constexpr double kFoundFade = 0.5;
constexpr double kTurnFade = 0.5;
// Shortest time in seconds between two slider sounds of one drag.
constexpr double kSoundGate = 0.6;
// The knob and the strip share this duration in Stage2, so they reach the right end together.
constexpr double kStripHome = 0.7;
constexpr double kInterfaceFade = 0.3;
constexpr double kCubeFade = 0.5;
constexpr double kUnlockAfter = 1;
// Knob units the slider must travel from the last sounded position before it may sound again.
constexpr int kSoundStep = 10;
// Seconds before the end of the hint's comet at which the test bot is given the slider's carrier.
constexpr double kBotDragLead = 0.5;

// Floors a slider value; a whole number reached through the fraction stays that number.
int Floor(double v) { return static_cast<int>(std::floor(v + 1e-9)); }

HoSceneDesc IntrunkDesc() {
  HoSceneDesc d;
  d.scene = HoIntrunk::kScene;
  d.exit_room = "rm_bridge";
  d.exit_gate = HoIntrunk::kGate;
  d.ambience = "assets/levels/level1/audio/env/aud_ho_intrunk_env";
  d.win_hint = {.type = "win", .room = "rm_bridge", .zz = "ho_intrunk", .zz_gate = "gho_bridge_intrunk"};
  d.reward = "inv_policebadge";
  d.deleted_with_reward = {"gho_bridge_intrunk", "spr_bridge_rustycar_ho_badge"};
  d.last_stage = 2;
  d.item_panel_stages = 1;
  // This order differs from kTasks (cat is first here but number 8 there). Symbol numbers come
  // from kTasks alone, so a symbol added or renamed has to change in both lists.
  for (const char* t : {"cat", "crown", "fire", "skull", "deer", "harp", "umbrella", "note", "fish", "star", "horse",
                        "flower"})
    d.replay_tasks.push_back({t, 1, false, {std::string("obj_intrunk_") + t}});
  d.replay_tasks.push_back({"badge", 1, false, {HoIntrunk::kBadge, HoIntrunk::kBadgeShadow}});
  return d;
}

}  // namespace

// The order is part of the saved data: entry n - 1 of the record's `state` belongs to row n, and
// the seven-symbol window also counts along it. Every strip value lies from -489 to -239, so
// nothing is in place at the slider's start, where the strip is at 0. On side 2, harp (-489) and
// horse (-477) are close enough to share strip -483, but the knob's whole steps go from -484 to
// -482, so only one of them is active at a time.
const std::array<HoIntrunk::Symbol, HoIntrunk::kSymbols> HoIntrunk::kTasks = {{
    {"crown", -399, 4},
    {"fire", -388, 3},
    {"skull", -489, 1},
    {"deer", -463, 2},
    {"harp", -489, 2},
    {"umbrella", -239, 3},
    {"note", -429, 4},
    {"cat", -414, 1},
    {"fish", -464, 3},
    {"star", -319, 1},
    {"horse", -477, 2},
    {"flower", -457, 4},
}};

HoIntrunk::HoIntrunk(Runtime& rt) : HoSceneFrame(rt, IntrunkDesc()) {
  ExposeChecked("ItemFound", &HoIntrunk::ItemFound, {.names = {"the symbol's name"}, .required = 1});
  ExposeChecked("BadgeFound", &HoIntrunk::BadgeFound);
  // The defaults 0 and -1 are outside the ranges FocusArrow accepts, so a call without arguments
  // is logged and ignored.
  ExposeChecked("FocusArrow", &HoIntrunk::FocusArrow, {.names = {"the control", "the switch"}, .defaults = {0, -1}});
  ExposeChecked("ChangeCube", &HoIntrunk::ChangeCube, {.names = {"the turn"}});
  ExposeChecked("StartDragSlider", &HoIntrunk::StartDragSlider);
  ExposeChecked("DragSlider", &HoIntrunk::DragSlider);
  ExposeChecked("DropSlider", &HoIntrunk::DropSlider);
  expose("stage_2", [this](const engine::Args&) {
    StageTurn(2);
    return engine::Json();
  });
}

// --- the cube's arithmetic ------------------------------------------------------------------------

int HoIntrunk::KnobX(double p) { return Floor(kKnobMin + (kKnobMax - kKnobMin) * p); }
int HoIntrunk::StripX(double p) { return Floor(kStripMin + (kStripMax - kStripMin) * p); }

// Turns the knob's place into a fraction of its 329-unit track and applies that to the strip's 489
// units, so one knob unit moves the strip by about 1.5. Knob 754 gives 168/329 and strip -240.
int HoIntrunk::StripAtKnob(int knob_x) {
  const int k = std::clamp(knob_x, kKnobMin, kKnobMax);
  return StripX(static_cast<double>(k - kKnobMin) / (kKnobMax - kKnobMin));
}

// Finds the end of the window of findable symbols by counting unfound ones up to the seventh. With
// symbols 1 and 3 found, the unfound ones are 2, 4, 5, 6, 7, 8 and 9, so the result is 9. With
// fewer than seven left, the window reaches to 12.
int HoIntrunk::CountSeen(const std::array<int, kSymbols>& found) {
  int unfound = 0;
  for (int n = 1; n <= kSymbols; ++n)
    if (!found[n - 1] && ++unfound == kSeenWindow) return n;
  return kSymbols;
}

// The tolerance includes both ends: umbrella (side 3, strip -239) is in place from -245 to -233. A
// number outside 1 to 12 is never in place.
bool HoIntrunk::InPlace(int n, int strip_x, int side) {
  if (n < 1 || n > kSymbols) return false;
  const Symbol& s = kTasks[n - 1];
  return s.side == side && std::abs(strip_x - s.strip) <= kTolerance;
}

// Arrow 2 is chosen when the symbol's side number is one or two above the shown one, arrow 1
// otherwise. Shown 1 and symbol 3 give d = -2 and arrow 2; shown 3 and symbol 2 give d = 1 and
// arrow 1. CreateHint asks only when the sides differ, so d is not 0 there.
int HoIntrunk::ArrowTowards(int shown_side, int symbol_side) {
  const int d = shown_side - symbol_side;
  return d == -1 || d == -2 ? 2 : 1;
}

std::string HoIntrunk::Find(int n) { return std::string("obj_intrunk_") + kTasks[n - 1].name; }
std::string HoIntrunk::Click(int n) { return std::string("obj_intrunk_click_") + kTasks[n - 1].name; }
std::string HoIntrunk::Light(int n) { return std::string("spr_intrunk_") + kTasks[n - 1].name; }
std::string HoIntrunk::Side(int side) { return "obj_intrunk_cube_" + std::to_string(side); }
std::string HoIntrunk::Arrow(int num) { return "spr_intrunk_arrow_" + std::to_string(num); }

// --- the record -------------------------------------------------------------------------------------

void HoIntrunk::RecordDefaults(engine::Json& rec) {
  rec["state"] = engine::Json::array();
  for (int n = 0; n < kSymbols; ++n) rec["state"].push_back(0);
  rec["cube_state"] = engine::Json::array({1});
}

// Reads the finds tolerantly: a missing record or list gives all zeros, a short list leaves the
// rest unfound, extra entries are ignored, and only a number equal to 1 counts as found.
std::array<int, HoIntrunk::kSymbols> HoIntrunk::FoundFlags() {
  std::array<int, kSymbols> out{};
  const engine::Json* rec = SceneRecord();
  if (!rec || !rec->is_object() || !rec->contains("state") || !(*rec)["state"].is_array()) return out;
  const engine::Json& state = (*rec)["state"];
  for (std::size_t i = 0; i < state.size() && i < out.size(); ++i)
    out[i] = state[i].is_number() && state[i].get<double>() == 1 ? 1 : 0;
  return out;
}

void HoIntrunk::MarkFound(int n) {
  engine::Json* rec = SceneRecord();
  if (!rec) return eng().log().debug("ho_intrunk: no record " + win_event() + " for the find");
  engine::Json& state = (*rec)["state"];
  if (!state.is_array() || state.size() != kSymbols) {
    // A damaged list is rebuilt from what the record's own entries still say.
    const auto found = FoundFlags();
    // FoundFlags reads this same list, so the flags have to be taken before it is emptied here.
    state = engine::Json::array();
    for (int f : found) state.push_back(f);
  }
  state[static_cast<std::size_t>(n - 1)] = 1;
}

// Accepts only a whole number from 1 to 4, since the side is used to build object names and to
// match kTasks. A missing entry gives side 1 silently, an unusable one gives side 1 with a log
// line.
int HoIntrunk::SavedSide() {
  const engine::Json* rec = SceneRecord();
  if (rec && rec->is_object() && rec->contains("cube_state")) {
    const engine::Json& cs = (*rec)["cube_state"];
    if (cs.is_array() && !cs.empty() && cs[0].is_number()) {
      const double side = cs[0].get<double>();
      if (side >= 1 && side <= 4 && side == std::floor(side)) return static_cast<int>(side);
    }
    eng().log().debug("ho_intrunk: the saved cube side " + cs.dump() + " is no side 1 to 4; side 1 is shown");
  }
  return 1;
}

void HoIntrunk::SaveSide() {
  if (engine::Json* rec = SceneRecord()) (*rec)["cube_state"] = engine::Json::array({cube_side_});
}

// --- the frame's hooks ------------------------------------------------------------------------------

void HoIntrunk::RegisterScene() {
  item_snapshot_.Clear();
  for (int n = 1; n <= kSymbols; ++n) item_snapshot_.Keep(eng(), name(), std::string("itm_intrunk_") + kTasks[n - 1].name);
  eng().bus().subscribe(IntEffects::kShowHoHint, [this](const engine::Json& payload) {
    OnHintShown(payload);
    return engine::Json();
  });
}

// Puts the members back to their starting values; the record is not touched here. old_drag_ needs
// no reset because StartDragSlider sets it at each take.
void HoIntrunk::ReplayReset() {
  active_.fill(0);
  slider_dev_ = 0;
  slider_pos_ = 1;
  cube_side_ = 1;
}

void HoIntrunk::ReplayEntry() {
  item_snapshot_.RestoreInto(eng().scene(), kItems);
}

// Builds the rows from the record's flags, so symbols already found stay off the list when the
// scene is entered again.
engine::Json HoIntrunk::StageList(int n) {
  StageRows rows(*this);
  if (n == 1) {
    const auto found = FoundFlags();
    for (int k = 1; k <= kSymbols; ++k)
      if (!found[k - 1]) rows.ItemIfPresent(kTasks[k - 1].name, Find(k));
  } else if (n == 2) {
    rows.OpenTask("badge", {kBadge});
  }
  return rows.list();
}

void HoIntrunk::DrawScene() {
  // The side is loaded first because the side pictures, CheckActiveObjects and CreateHint below
  // all depend on it.
  cube_side_ = SavedSide();
  const int stage = CurrentStage();
  if (Replaying())
    for (int n = 1; n <= kSymbols; ++n)
      if (Exists(Light(n))) SetAlpha(Light(n), 0);
  for (int s = 1; s <= 4; ++s)
    if (Exists(Side(s))) SetAlpha(Side(s), s == cube_side_ ? 1 : 0);
  // The direct pass sets lights and input at once, without sound, and leaves active_ unchanged.
  // With the slider at its starting value of 1 the strip is at 0, where no symbol is in place.
  CheckActiveObjects(StripX(slider_pos_), false);
  CreateHint();
  PlaceKnobAndStrip(KnobX(slider_pos_), StripX(slider_pos_));
  if (Exists(kDrag)) Set(kDrag, {{"x", KnobX(slider_pos_)}});
  ShowCubeForStage(stage);
}

// Past stage 1 the cube is shown already opened: the win picture stands at kWinFrame without being
// played, and the controls are off. In stage 1 each of these is set back explicitly, because a
// replay can begin from the won look.
void HoIntrunk::ShowCubeForStage(int stage) {
  if (stage > 1) {
    if (Exists(kSides)) SetAlpha(kSides, 0);
    if (Exists(kCubeWin)) {
      SetAlpha(kCubeWin, 1);
      eng().anim().set_frame(kCubeWin, kWinFrame);
    }
    if (Exists(kInterface)) Show(kInterface, 0, false);
    return;
  }
  if (Exists(kSides)) SetAlpha(kSides, 1);
  // A replay after a won run on side 1 finds the strip hidden by the win.
  if (Exists(kCube)) SetAlpha(kCube, 1);
  if (Exists(kCubeWin)) {
    SetAlpha(kCubeWin, 0);
    eng().anim().set_frame(kCubeWin, 0);
  }
  if (Exists(kInterface)) Show(kInterface, 1, true);
}

void HoIntrunk::StoryTutorials() { cmn().texts().TutorialShow("tutor_18", true, 512, 400); }

// --- active symbols and the hint ---------------------------------------------------------------------

void HoIntrunk::CheckActiveObjects(int strip_x, bool animated) {
  const auto found = FoundFlags();
  const int seen = CountSeen(found);
  auto& anim = eng().anim();
  auto inputs = [&](int n, bool on) {
    if (Exists(Find(n))) SetInput(Find(n), on);
    if (Exists(Click(n))) SetInput(Click(n), on);
  };
  for (int n = 1; n <= kSymbols; ++n) {
    if (found[n - 1]) {
      if (n <= seen) {
        if (Exists(Light(n))) {
          // A light may still be fading in when its symbol is found; without the stop that fade
          // would go on writing over the 0 set next.
          anim.stop_prop(Light(n), engine::Prop::Alpha);
          SetAlpha(Light(n), 0);
        }
        if (Exists(Click(n))) SetInput(Click(n), false);
      }
      continue;
    }
    const bool now = n <= seen && InPlace(n, strip_x, cube_side_);
    if (!animated) {
      if (Exists(Light(n))) {
        anim.stop_prop(Light(n), engine::Prop::Alpha);
        SetAlpha(Light(n), now ? 1 : 0);
      }
      inputs(n, now);
      continue;
    }
    if (now && !active_[n - 1]) {
      active_[n - 1] = 1;
      cmn().sound().PlayAudio("snd", level1::Sfx("aud_ho_intrunk_select"));
      inputs(n, true);
      FadeAlpha(Light(n), 1, kLightFade);
    } else if (!now && active_[n - 1]) {
      active_[n - 1] = 0;
      inputs(n, false);
      // The time is worked out from the light's current alpha, because the symbol can leave its
      // place while the fade in is still running.
      FadeAlpha(Light(n), 0, FadeSeconds(Alpha(Light(n)), 0, kLightFade));
    }
  }
}

// Chooses the hint's place in three steps: active symbols take their own click areas; failing
// that, the first unfound symbol of the window on the shown side marks the knob's track; failing
// that, the first unfound one on another side marks the arrow to press.
void HoIntrunk::CreateHint() {
  const auto found = FoundFlags();
  const int seen = CountSeen(found);
  auto& sc = eng().scene();
  // Positions are local to the new parent, so x = 0 puts the find object at the parent's own
  // origin.
  auto put = [&](int n, const std::string& under, double x) {
    if (!Exists(Find(n)) || !Exists(under)) return;
    sc.attach(Find(n), under);
    Set(Find(n), {{"x", x}, {"y", 0}});
    SetInput(Find(n), true);
  };
  if (std::any_of(active_.begin(), active_.end(), [](int f) { return f == 1; })) {
    for (int n = 1; n <= kSymbols; ++n) {
      if (found[n - 1]) continue;
      if (active_[n - 1]) put(n, Click(n), 0);
      else if (Exists(Find(n))) SetInput(Find(n), false);
    }
    return;
  }
  for (int n = 1; n <= seen; ++n)
    if (!found[n - 1] && kTasks[n - 1].side == cube_side_) {
      // Under the knob, at the place on its track where the knob brings the symbol into place:
      // the hint shows where to slide it.
      int lo = 0, hi = 0;
      for (int k = kKnobMin; k <= kKnobMax; ++k)
        if (InPlace(n, StripAtKnob(k), cube_side_)) {
          // Knob values start at 586, so 0 can stand for "no place found yet".
          if (!lo) lo = k;
          hi = k;
        }
      // Aims at the middle of the matching knob positions, which leaves room for error on both
      // sides. Umbrella matches from 751 to 758, so the target is 754.
      const int target = lo ? (lo + hi) / 2 : KnobX(slider_pos_);
      // The object hangs under the knob, so the target is turned into an offset from it: 754 with
      // the knob at 915 gives -161.
      put(n, kKnob, target - KnobX(slider_pos_));
      return;
    }
  for (int n = 1; n <= seen; ++n)
    if (!found[n - 1]) {
      put(n, Arrow(ArrowTowards(cube_side_, kTasks[n - 1].side)), 0);
      return;
    }
}

void HoIntrunk::PlaceKnobAndStrip(int knob_x, int strip_x) {
  if (Exists(kKnob)) Set(kKnob, {{"x", knob_x}});
  if (Exists(kCube)) Set(kCube, {{"x", strip_x}});
}

// --- finds --------------------------------------------------------------------------------------------

void HoIntrunk::ItemFound(const std::string& item_name) {
  int n = 0;
  for (int k = 1; k <= kSymbols; ++k)
    if (item_name == kTasks[k - 1].name) n = k;
  if (!n) return eng().log().debug("ho_intrunk.ItemFound: '" + item_name + "' is no symbol of the cube");
  // CreateHint also puts find objects with input on under the knob or an arrow. The active_ test
  // keeps such a symbol from being taken before it is really in place.
  if (CurrentStage() != 1 || FoundFlags()[n - 1] || !active_[n - 1])
    return eng().log().debug("ho_intrunk.ItemFound: '" + item_name + "' cannot be found now");
  MarkFound(n);
  active_[n - 1] = 0;
  // Every hint of the scene lands through the one ring the test bot clicks: a find is progress.
  if (auto* bot = module<Cheater>(module_name::kCheater); bot && bot->autobot_is_start) bot->bot().GameChanged();
  if (Exists(Click(n))) SetInput(Click(n), false);
  cmn().ho().HoItemFind(Find(n), true);
  // The find may bring an eighth symbol into the window, which becomes active at once if it is
  // already in place. This call also stops the found symbol's light and sets it to 0, so the fade
  // out below has to start after it.
  CheckActiveObjects(StripX(slider_pos_), true);
  CreateHint();
  if (Exists(Light(n)))
    eng().anim().animate(Light(n), engine::Prop::Alpha, {{0, 1}, {kFoundFade, 0, engine::kEaseOut}});
}

void HoIntrunk::BadgeFound() {
  if (CurrentStage() != 2 || !Exists(kBadge)) return eng().log().debug("ho_intrunk.BadgeFound: the badge cannot be found now");
  // The shadow is a separate object that the find does not name, so it is removed here.
  DeleteIfPresent(kBadgeShadow);
  FindFromBeside(kBadge, "badge");
}

// --- the controls -------------------------------------------------------------------------------------

void HoIntrunk::FocusArrow(int num, int inout) {
  if (num < 1 || num > 3 || (inout != 0 && inout != 1))
    return eng().log().debug("ho_intrunk.FocusArrow: no control " + std::to_string(num) + " / " + std::to_string(inout));
  // Control 3 is the slider's knob, which is dragged and so gets the grab cursor; 1 and 2 are the
  // turn arrows.
  HoverFocus(Arrow(num) + "_focus", inout == 1, {.seconds = kFocusFade, .cursor = num == 3 ? CURSOR_GET : CURSOR_HAND});
}

void HoIntrunk::ChangeCube(int dir) {
  if (dir != 1 && dir != -1) return eng().log().debug("ho_intrunk.ChangeCube: the cube turns by +1 or -1 only");
  if (CurrentStage() != 1) return eng().log().debug("ho_intrunk.ChangeCube: the cube turns in the symbols' stage only");
  cmn().Lock(1, {.room = true});
  cmn().sound().PlayAudio("snd", level1::Sfx("aud_ho_intrunk_click"));
  const int old_side = cube_side_;
  cube_side_ = cube_side_ + dir;
  // Sides run in a ring: 4 turned by +1 gives 5 and becomes 1, while 1 turned by -1 gives 0 and
  // becomes 4.
  if (cube_side_ == 0) cube_side_ = 4;
  if (cube_side_ == 5) cube_side_ = 1;
  // Saved before the fades start, so the record holds the new side even if the scene is left
  // during the turn.
  SaveSide();
  CheckActiveObjects(StripX(slider_pos_), true);
  CreateHint();
  auto& anim = eng().anim();
  if (Exists(Side(old_side))) anim.animate(Side(old_side), engine::Prop::Alpha, {{0, 1}, {kTurnFade, 0}});
  // The lock ends with the new side's fade in. If that side has no picture or the animation does
  // not start, no callback will come, so the lock is released directly.
  if (!Exists(Side(cube_side_)) ||
      anim.animate(Side(cube_side_), engine::Prop::Alpha, {{0, 0}, {kTurnFade, 1}}, false, [this] { cmn().Lock(0); }) ==
          engine::kNoAnim)
    cmn().Lock(0);
}

// Adds the cursor's travel since the take to the knob's position at the last drop, so the knob
// does not jump when it is grabbed off its centre. With the knob at 915, a take at cursor 900 and
// the cursor now at 739, the result is 754. This relies on slider_pos_ staying unchanged until the
// drop.
int HoIntrunk::DragKnobX() {
  const int cursor = Floor(eng().input().cursor().x);
  return std::clamp(KnobX(slider_pos_) + (cursor - slider_dev_), kKnobMin, kKnobMax);
}

void HoIntrunk::PlayMoveSound() {
  cmn().sound().PlayAudio("snd", level1::Sfx(random().Variant("aud_ho_intrunk_move_", 9)));
}

// Closes the gate for kSoundGate seconds. Without a timer the flag is set again at once, as
// nothing else would reopen the gate.
void HoIntrunk::RestartSoundGate() {
  snd_flag_ = false;
  auto& timers = eng().timers();
  if (!timers.create(kSoundTimer, name())) {
    snd_flag_ = true;
    return;
  }
  // A new take can come while the gate of the previous one is still running, so the timer is
  // stopped before it is set again.
  timers.stop(kSoundTimer);
  timers.set_duration(kSoundTimer, kSoundGate);
  timers.set_on_end(kSoundTimer, [this] { snd_flag_ = true; });
  timers.start(kSoundTimer);
}

void HoIntrunk::StartDragSlider() {
  auto& in = eng().input();
  // A press while the knob is already held (a second button, a synthetic press) keeps that drag.
  if (in.dragging()) return eng().log().debug("ho_intrunk.StartDragSlider: the slider is held already");
  if (CurrentStage() != 1) return eng().log().debug("ho_intrunk.StartDragSlider: the slider moves in the symbols' stage only");
  eng().cursors().set(CURSOR_DEFAULT);
  if (!Exists(kDrag) || !in.drag_start(kDrag))
    return eng().log().debug("ho_intrunk.StartDragSlider: the slider's drag did not start");
  PlayMoveSound();
  slider_dev_ = Floor(in.cursor().x);
  old_drag_ = KnobX(slider_pos_);
  RestartSoundGate();
}

void HoIntrunk::DragSlider() {
  const int knob = DragKnobX();
  // Both the distance and the time gate must be passed. old_drag_ moves only when a sound plays,
  // so slow travel adds up, and a knob held at an end does not repeat the border sound.
  if (std::abs(knob - old_drag_) > kSoundStep && snd_flag_) {
    if (knob == kKnobMin) cmn().sound().PlayAudio("snd", level1::Sfx("aud_ho_intrunk_border_1"));
    else if (knob == kKnobMax) cmn().sound().PlayAudio("snd", level1::Sfx("aud_ho_intrunk_border_2"));
    else PlayMoveSound();
    old_drag_ = knob;
    RestartSoundGate();
  }
  const int strip = StripAtKnob(knob);
  // The hint objects are not moved during the drag; CreateHint follows at the drop.
  CheckActiveObjects(strip, true);
  PlaceKnobAndStrip(knob, strip);
}

void HoIntrunk::DropSlider() {
  FocusArrow(3, 0);
  const int knob = DragKnobX();
  const int strip = StripAtKnob(knob);
  // DragKnobX reads the old slider_pos_, so this is set only after the knob has been worked out,
  // and before CreateHint, which needs the new value. Knob 754 is stored as 168/329, and the small
  // allowance in Floor brings it back to 754 rather than 753.
  slider_pos_ = static_cast<double>(knob - kKnobMin) / (kKnobMax - kKnobMin);
  CheckActiveObjects(strip, true);
  CreateHint();
  PlaceKnobAndStrip(knob, strip);
  // The drag's carrier waits on the knob for the next take.
  if (Exists(kDrag)) Set(kDrag, {{"x", knob}, {"y", eng().scene().get_prop(kKnob, "y")}});
}

// Acts only in this room, with the test bot running, and only for a hint object that CreateHint
// hung under the knob. Hints on symbols or arrows are left to the bot's ordinary click.
void HoIntrunk::OnHintShown(const engine::Json& payload) {
  if (common().GetCurrentRoom().value_or("") != name()) return;
  auto* bot = module<Cheater>(module_name::kCheater);
  if (!bot || !bot->autobot_is_start || !payload.is_object() || !payload.contains("hint")) return;
  const engine::Json& points = payload["hint"];
  if (!points.is_array()) return;
  auto& sc = eng().scene();
  for (const engine::Json& p : points) {
    const std::string obj = p.is_object() && p.contains("obj_name") && p["obj_name"].is_string() ? p["obj_name"].get<std::string>() : "";
    if (obj.empty() || !sc.exists(obj) || sc.parent_of(obj) != kKnob) continue;
    // The bot takes the slider's carrier from the knob and drags it to where the hint lands: its
    // next click is taken as that drag. The bot clicks the ring as the comet ends and presses the
    // hint button again meanwhile, so the drag is handed over shortly before the comet ends,
    // and only while the comet's ring stands on this find object.
    if (bot_drag_pending_) return;
    // One handover at a time: hints repeated while this one waits are ignored.
    bot_drag_pending_ = true;
    bot_drag_ = Seq()
                    .Wait(HintEffects::kCometLife - kBotDragLead)
                    .Then([this, obj] {
                      // Cleared before the checks, so that a handover given up below does not
                      // block the next hint.
                      bot_drag_pending_ = false;
                      auto* b = module<Cheater>(module_name::kCheater);
                      const std::string ring = "fx_hint_place_" + name() + "_2";
                      if (!b || !b->autobot_is_start || !Exists(kDrag) || !Exists(kKnob) || !Exists(ring) || !Exists(obj))
                        return;
                      auto& s = eng().scene();
                      const engine::Point at = s.field_position(ring), here = s.field_position(obj);
                      // The slider or the hint may have moved during the wait; a ring more than
                      // one unit away on either axis no longer marks this object.
                      if (std::abs(at.x - here.x) > 1 || std::abs(at.y - here.y) > 1) return;
                      Set(kDrag, {{"x", s.get_prop(kKnob, "x")}, {"y", s.get_prop(kKnob, "y")}});
                      b->autobot_drag_obj = kDrag;
                    })
                    .Run();
    return;
  }
}

// --- stage 2 ----------------------------------------------------------------------------------------------

bool HoIntrunk::StageTurn(int n) {
  if (n != 2) return false;
  Stage2();
  return true;
}

// Plays the win as a chain: knob and strip glide to the right end, the controls fade, the win
// animation runs, and CubeWinEnded opens stage 2. The lock taken here is held until the end of
// that chain, so each link that is missing or does not start calls the next one directly;
// otherwise the room would stay locked.
void HoIntrunk::Stage2() {
  cmn().Lock(1, {.room = true});
  cmn().sound().PlayAudio("snd", level1::Sfx("aud_ho_intrunk_win"));
  auto& anim = eng().anim();
  auto& sc = eng().scene();
  // Glides start from where the object stands now; the fallback serves when the object or a
  // numeric x is missing.
  auto x_of = [&](const char* o, double fallback) {
    const engine::Json x = Exists(o) ? sc.get_prop(o, "x") : engine::Json();
    return x.is_number() ? x.get<double>() : fallback;
  };
  slider_pos_ = 1;
  if (Exists(kKnob))
    anim.animate(kKnob, engine::Prop::X, {{0, x_of(kKnob, kKnobMax)}, {kStripHome, kKnobMax, engine::kEaseIn}});
  if (Exists(kDrag)) Set(kDrag, {{"x", kKnobMax}});
  auto arrived = [this] {
    auto& a = eng().anim();
    if (Exists(kInterface)) {
      SetInput(kInterface, false);
      a.animate(kInterface, engine::Prop::Alpha, {{0, 1}, {kInterfaceFade, 0}});
    }
    if (!Exists(kCubeWin)) {
      eng().log().debug("ho_intrunk: no win animation " + std::string(kCubeWin) + "; the badge shows at once");
      return CubeWinEnded();
    }
    auto play = [this] {
      if (eng().anim().play_frames(kCubeWin, kWinFunc, false, [this] { CubeWinEnded(); }) == engine::kNoAnim)
        CubeWinEnded();
    };
    // On sides 2 to 4 the win picture fades in while the sides fade out, and plays once the fade
    // is over. On side 1 it replaces the strip at once; ShowCubeForStage makes the strip visible
    // again for a replay.
    if (cube_side_ != 1) {
      a.animate(kCubeWin, engine::Prop::Alpha, {{0, 0}, {kCubeFade, 1}}, false, play);
      if (Exists(kSides)) a.animate(kSides, engine::Prop::Alpha, {{0, 1}, {kCubeFade, 0}});
    } else {
      if (Exists(kCube)) SetAlpha(kCube, 0);
      SetAlpha(kCubeWin, 1);
      play();
    }
  };
  if (!Exists(kCube) ||
      anim.animate(kCube, engine::Prop::X, {{0, x_of(kCube, kStripMax)}, {kStripHome, kStripMax, engine::kEaseIn}}, false,
                   arrived) == engine::kNoAnim)
    arrived();
}

// Switches to the task panel at once but keeps the room locked for kUnlockAfter more seconds. If
// the timer cannot be created, the lock is released immediately.
void HoIntrunk::CubeWinEnded() {
  ItemPanelToTaskPanel(2);
  auto& timers = eng().timers();
  if (!timers.create(kTimer, name())) return cmn().Lock(0);
  timers.stop(kTimer);
  timers.set_duration(kTimer, kUnlockAfter);
  timers.set_on_end(kTimer, [this] { cmn().Lock(0); });
  timers.start(kTimer);
}

}  // namespace game
