/*
 * Runs the custom game mode's settings dialog and applies its effect switches to the chapter's
 * search areas. The switches and the two time sliders live in the saved record `custom_gamemode`,
 * which is both read and written through Settings, so a change is stored at once and closing the
 * dialog has nothing left to save. Slider events pass through the shared knob helper and end in
 * DialogCustomScrollSet. DialogCustomUpdate works apart from the dialog: it gathers the effect
 * objects of the rooms, inventory and item dialogs, then sets their pictures by the game mode.
 */
#include "game/services/custom_gamemode.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/services/common_impl.hpp"
#include "game/core/common.hpp"
#include "game/core/dialogs/options_dialogs.hpp"
#include "game/core/dialogs/play_dialogs.hpp"
#include "game/core/exposed_args.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {
constexpr const char* kDialog = "custom";
constexpr const char* kSwitchSound = "assets/levels/common/audio/aud_menu_options_click_obgects";
constexpr const char* kMenuSound = "assets/levels/common/audio/aud_menu_other_elements";
constexpr const char* kGameSound = "assets/levels/common/audio/aud_menu_clk";
constexpr double kKnobOpenOn = 15;
constexpr double kKnobOpenOff = -15;
constexpr double kKnobFlipOn = 16;
constexpr double kKnobFlipOff = -16;
// The mode numbers are the zero-based places of these names in `gamemode_types`, as
// CommonImpl::Init lists them; reordering that list would break the match.
constexpr int kCustomMode = 3;
constexpr int kCasualMode = 0;

std::string Light(const std::string& key) { return "spr_dialog_custom_" + key + "_check_light"; }
std::string Knob(const std::string& key) { return "spr_dialog_custom_" + key + "_check_butt"; }
std::string Group(const std::string& slider) { return "dialog_custom_" + slider; }
std::string KnobObject(const std::string& slider) { return "dialog_custom_" + slider + "_scroll_slider"; }
std::string KnobPicture(const std::string& slider) { return "spr_dialog_custom_" + slider + "_scroll_slider"; }
std::string KnobFocus(const std::string& slider) { return "spr_dialog_custom_" + slider + "_scroll_slider_focus"; }

double Clamp(double x) { return std::clamp(x, 0.0, CustomGameMode::kTravel); }
// A straight-line map: kMinTime lands at 0, kMaxTime at kTravel, and a time halfway between them
// at half the travel. A saved time outside the range is held at the nearer end.
double XOfTime(double t) {
  const double span = CustomGameMode::kMaxTime - CustomGameMode::kMinTime;
  return Clamp((t - CustomGameMode::kMinTime) * CustomGameMode::kTravel / span);
}
// A knob left where a time put it gives that time back: the epsilon absorbs the rounding of
// the way there.
int TimeOfX(double x) {
  // With the epsilon, a product of 6.9999999999996 floors to 7 and not to 6. Without it, opening
  // the dialog and touching a knob could lower the time by one second.
  const double span = CustomGameMode::kMaxTime - CustomGameMode::kMinTime;
  return static_cast<int>(std::floor(Clamp(x) * span / CustomGameMode::kTravel + 1e-9)) + CustomGameMode::kMinTime;
}
}  // namespace

// Each key is both a field of the saved record and a part of the names of its light and knob
// objects, so a new key needs both objects in the layout.
const std::vector<std::string>& CustomGameMode::Switches() {
  static const std::vector<std::string> keys{"item", "fx", "fx_ho", "icon", "tasks", "tutorial", "texts", "use_hint", "use_skip"};
  return keys;
}

CustomGameMode::CustomGameMode(CommonImpl& owner) : ServiceComponent(owner) {
  expose("DialogCustomOpen", &CustomGameMode::DialogCustomOpen);
  expose("DialogCustomCheckDown", &CustomGameMode::DialogCustomCheckDown, {.names = {"the switch"}, .required = 1});
  expose("DialogCustomClose", &CustomGameMode::DialogCustomClose);
  expose("DialogCustomScrollDown", &CustomGameMode::DialogCustomScrollDown, {.names = {"the slider"}, .required = 1});
  expose("DialogCustomScrollGrab", &CustomGameMode::DialogCustomScrollGrab, {.names = {"the slider"}, .required = 1});
  expose("DialogCustomScrollDrag", &CustomGameMode::DialogCustomScrollDrag, {.names = {"the slider"}, .required = 1});
  expose("DialogCustomScrollDrop", &CustomGameMode::DialogCustomScrollDrop, {.names = {"the slider"}, .required = 1});
  expose("DialogCustomScrollMouseEnter", &CustomGameMode::DialogCustomScrollMouseEnter, {.names = {"the slider"}, .required = 1});
  expose("DialogCustomScrollMouseLeave", &CustomGameMode::DialogCustomScrollMouseLeave, {.names = {"the slider"}, .required = 1});
  expose("DialogCustomUpdate", &CustomGameMode::DialogCustomUpdate);
}

// A missing record is first created as null by the index operator, fails the object test and is
// filled in. The result refers into the saved state itself, so writing through it changes the
// save.
engine::Json& CustomGameMode::Settings() {
  engine::Json& root = saved().root();
  engine::Json& rec = root["custom_gamemode"];
  if (!rec.is_object()) {
    eng().log().debug("custom game mode: no settings record in the saved state; a fresh one is made");
    rec = SavedState::fresh_custom_gamemode();
  }
  return rec;
}

// The fallback for a field is its value in a fresh record, or 0 when that has no such field
// either.
double CustomGameMode::Value(const std::string& key) {
  const engine::Json fresh = SavedState::fresh_custom_gamemode();
  return args::FieldNumber(Settings(), key.c_str(), fresh.value(key, 0.0));
}

// The name becomes part of object names and a key of the saved record, so an unknown one is
// stopped here before it can add a stray field.
bool CustomGameMode::KnownSlider(const std::string& slider) {
  if (slider == kHintSlider || slider == kSkipSlider) return true;
  eng().log().warning("dialog custom: no slider '" + slider + "'");
  return false;
}

// --- the dialog ---------------------------------------------------------------------------------

void CustomGameMode::DialogCustomOpen() {
  // The light takes the stored value itself as its alpha, while the knob only asks whether it is
  // zero. All switches go to the scene in one update.
  engine::Json update = engine::Json::object();
  for (const std::string& key : Switches()) {
    const double v = Value(key);
    update[Light(key)] = {{"alpha", v}};
    update[Knob(key)] = {{"x", v != 0 ? kKnobOpenOn : kKnobOpenOff}};
  }
  eng().scene().set_many(update);
  DialogCustomCheckScroll();
}

// A slider whose switch is off takes no input and is tinted to half brightness, but its knob still
// shows the saved time, which returns unchanged when the switch goes on again.
void CustomGameMode::DialogCustomCheckScroll() {
  auto& scene = eng().scene();
  for (const auto& [slider, use] : {std::pair{kHintSlider, "use_hint"}, std::pair{kSkipSlider, "use_skip"}}) {
    const bool on = Value(use) != 0;
    const double c = on ? 1 : 0.5;
    const double x = XOfTime(Value(slider));
    scene.set_many({
        {Group(slider), {{"input", on}, {"r", c}, {"g", c}, {"b", c}}},
        {KnobObject(slider), {{"x", x}}},
        {KnobPicture(slider), {{"x", x}}},
    });
  }
}

// The new value must be stored before DialogCustomCheckScroll, which reads it back. For example,
// `use_hint` at 1 becomes 0: its light goes to alpha 0, its knob to -16, and the hint slider is
// dimmed and locked.
void CustomGameMode::DialogCustomCheckDown(const std::string& key) {
  const auto& keys = Switches();
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
    eng().log().warning("dialog custom: no switch '" + key + "'");
    return;
  }
  sound().PlayAudio("snd", kSwitchSound);
  const int v = Value(key) != 0 ? 0 : 1;
  eng().scene().set_many({{Light(key), {{"alpha", v}}}, {Knob(key), {{"x", v ? kKnobFlipOn : kKnobFlipOff}}}});
  Settings()[key] = v;
  DialogCustomCheckScroll();
}

void CustomGameMode::DialogCustomClose() {
  Common& c = common();
  c.DialogWindowHide(kDialog);
  sound().PlayAudio("snd", cmn().is_inmenunow ? kMenuSound : kGameSound);
  // A reference, so clearing it below clears the state the dialog windows hold.
  bool& is_reset = dialog_windows().dialog.is_reset;
  const bool story_started = args::FieldIsTrue(saved().common_record("std"), "gamestart");
  // The new-game form of the mode dialog is shown when the story has not started, or when a reset
  // is under way and the options dialog is closed. A started story with the options dialog open
  // returns to the options form, and the reset mark is then left as it was.
  if (!story_started || (is_reset && !c.options_dialogs().is_open)) {
    is_reset = false;
    c.DialogWindowShow("gamemode", "newgame", true);
  } else {
    c.DialogWindowShow("gamemode", "options", true);
  }
  c.play_dialogs().GameModeCheckDown("custom");
}

// --- sliders ------------------------------------------------------------------------------------

void CustomGameMode::DialogCustomScrollDown(const std::string& slider) {
  if (!KnownSlider(slider)) return;
  // No value from the helper means that the click moves nothing and the saved time stays.
  if (const auto x = KnobDrag::TrackClick(eng(), KnobObject(slider), KnobPicture(slider), kTravel))
    DialogCustomScrollSet(slider, *x);
}

void CustomGameMode::DialogCustomScrollGrab(const std::string& slider) {
  if (KnownSlider(slider)) KnobDrag::Grab(eng(), KnobObject(slider));
}

void CustomGameMode::DialogCustomScrollDrag(const std::string& slider) {
  if (!KnownSlider(slider)) return;
  // The drag state is kept in `knob_drag_` between calls, and DialogCustomScrollDrop finishes with
  // the same object.
  DialogCustomScrollSet(slider, knob_drag_.Drag(eng(), KnobObject(slider), kTravel));
}

void CustomGameMode::DialogCustomScrollDrop(const std::string& slider) {
  if (!KnownSlider(slider)) return;
  if (const auto x = knob_drag_.Drop(eng(), KnobObject(slider), KnobPicture(slider))) DialogCustomScrollSet(slider, *x);
}

// The saved time is a whole number, so the next opening puts the knob where that time belongs,
// which may be slightly left of where it was dropped.
void CustomGameMode::DialogCustomScrollSet(const std::string& slider, double x) {
  eng().scene().set_prop(KnobPicture(slider), "x", x);
  Settings()[slider] = TimeOfX(x);
}

void CustomGameMode::DialogCustomScrollMouseEnter(const std::string& slider) {
  if (!KnownSlider(slider)) return;
  eng().cursors().set(CURSOR_HAND);
  FocusFade({KnobFocus(slider)}, true);
}

void CustomGameMode::DialogCustomScrollMouseLeave(const std::string& slider) {
  if (!KnownSlider(slider)) return;
  eng().cursors().set(CURSOR_DEFAULT);
  FocusFade({KnobFocus(slider)}, false);
}

// --- the chapter's search-area effects ----------------------------------------------------------

void CustomGameMode::DialogCustomGetItems(const std::string& object) {
  // Names are added to `collected_` without clearing it, so one update can gather from many
  // objects. The named object itself is not tested, only what lies below it; a missing object adds
  // nothing.
  const auto& scene = eng().scene();
  const engine::Object* top = scene.get(scene.find(object));
  if (!top) return;
  // Depth first in child order, by ids: the names are read in place, never copied or looked up.
  auto walk = [&](auto& self, const engine::Object& o) -> void {
    for (const engine::ObjectId id : o.children) {
      const engine::Object* child = scene.get(id);
      if (!child) continue;
      const std::string prefix = Common::PrefixOf(child->name);
      if (prefix == "gfx" || prefix == "gmg" || prefix == "gzz") collected_.push_back(child->name);
      // The walk goes on below a matching object too, as effects may be nested.
      self(self, *child);
    }
  };
  walk(walk, *top);
}

// Gathers everything first and chooses pictures last. The search-area gates `gho` are kept in a
// list of their own because they take a different picture from the rest.
void CustomGameMode::DialogCustomUpdate() {
  auto& scene = eng().scene();
  collected_.clear();
  std::vector<std::string> gates;
  std::vector<std::string> ho_gates;
  const std::vector<std::string> rooms = ctx().game ? ctx().game->room_names : std::vector<std::string>{};
  auto gates_of = [&scene](const std::string& module) {
    const std::string group = "obj_" + Common::NamePartOf(module) + "_gates";
    return scene.exists(group) ? scene.children(group) : std::vector<std::string>{};
  };
  for (const std::string& m : rooms) {
    DialogCustomGetItems(m);
    const std::string r = Common::NamePartOf(m);
    for (const std::string& gate : gates_of(m)) {
      const std::string prefix = Common::PrefixOf(gate);
      if (prefix != "gzz" && prefix != "gmg") continue;
      gates.push_back(gate);
      const std::string head = "gzz_" + r;
      // A zoom gate leads to its subroom by name: in a room whose name part is `neartown`, the
      // gate `gzz_neartown_well` leaves `_well`, so `zz_well` is searched as well.
      if (prefix == "gzz" && gate.rfind(head, 0) == 0) DialogCustomGetItems("zz" + gate.substr(head.size()));
    }
  }
  SavedState s = saved();
  const std::string chapter = s.chapter(s.currentprogress());
  // Only `level1` to `level4` pass, and the digit picks the inventory: `level3` gives
  // `obj_inventory3_complex_hub`. An empty or other chapter name skips this search.
  if (chapter.size() == 6 && chapter.rfind("level", 0) == 0 && chapter[5] >= '1' && chapter[5] <= '4')
    DialogCustomGetItems(std::string("obj_inventory") + chapter[5] + "_complex_hub");
  DialogCustomGetItems("int_complex_inv_impl");
  if (ctx().game && ctx().game->dlg_witems_names)
    for (const std::string& dlg : *ctx().game->dlg_witems_names) DialogCustomGetItems(dlg);
  for (const std::string& m : rooms)
    for (const std::string& gate : gates_of(m))
      if (Common::PrefixOf(gate) == "gho") ho_gates.push_back(gate);

  const int mode = s.gamemode();
  std::string fx, fx_ho;
  // The custom mode follows the two saved switches, and the casual mode shows both effects
  // whatever they say. In the other modes the method returns with all pictures untouched.
  if (mode == kCustomMode) {
    common().UpdateGameMode(0);
    fx = Value("fx") != 0 ? kSparkleFx : kEmptyFx;
    fx_ho = Value("fx_ho") != 0 ? kHoFx : kEmptyFx;
  } else if (mode == kCasualMode) {
    fx = kSparkleFx;
    fx_ho = kHoFx;
  } else {
    return;
  }
  // An object found by two searches is simply given the same picture twice, so the lists need no
  // check for duplicates.
  for (const auto* list : {&gates, &collected_})
    for (const std::string& o : *list) scene.set_prop(o, "picture", fx);
  for (const std::string& o : ho_gates) scene.set_prop(o, "picture", fx_ho);
}

}  // namespace game
