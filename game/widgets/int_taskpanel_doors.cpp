// The task panel look's doors: four doors over the columns of rows, drawn from their saved
// states at every panel show, their opening, fading and reward animations, the reward's drag,
// and the pair icons of the scene's selected objects.
#include <algorithm>

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/core/hubs.hpp"
#include "game/widgets/int_taskpanel.hpp"
#include "game/widgets/task_panel_scene.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {
// Rests every door decision on one reader of the saved record: the all-used test and the redraw
// both go through it, and nothing here writes a state back. SetPanelDoors puts the doors straight
// into the pose of their saved states, while OpenPanelDoorAnim plays the change into a state its
// caller passes in. The reward drag keeps the lifted object and its old parent in two members
// between start and drop. Scene objects are looked up by built names and checked for existence
// first.
constexpr const char* kLeaves = "obj_int_taskpanel_panel_doors_1";
constexpr const char* kHolders = "obj_int_taskpanel_panel_doors_2";
constexpr const char* kSubstrate = "spr_int_taskpanel_substrate";
constexpr double kFade = 0.3, kSlideEnd = 0.8;

void RunCall(engine::Engine& E, const engine::Json& f) {
  if (f.is_string() && !f.get<std::string>().empty()) E.run_text_call(f.get<std::string>());
}
}  // namespace

// Returns nullopt for no scene, no record or a malformed list, so a caller holding a value can
// index entries 0 to 3 without checking.
std::optional<std::vector<int>> IntTaskPanelImpl::DoorStates(const std::string& scene) {
  const std::string h = scene.empty() ? SceneName() : scene;
  if (h.empty()) return std::nullopt;
  SavedState s = saved();
  const engine::Json* rec = s.event(s.currentprogress(), "win_" + h);
  if (!rec || !rec->is_object() || !rec->contains("panel_doors")) return std::nullopt;
  const engine::Json& d = (*rec)["panel_doors"];
  // The numeric test has to come before the get<int>() loop below, which then cannot meet a string
  // or a null.
  if (!d.is_array() || d.size() != 4 || !std::all_of(d.begin(), d.end(), [](const engine::Json& v) { return v.is_number(); })) {
    eng().log().debug("int_taskpanel_impl: the panel doors of " + h + " are not four states: " + d.dump());
    return std::nullopt;
  }
  std::vector<int> states;
  for (const engine::Json& v : d) states.push_back(v.get<int>());
  return states;
}

bool IntTaskPanelImpl::PanelDoorsAllUsed(const std::string& scene) {
  const auto states = DoorStates(scene);
  // Having no valid list counts as used up, so a scene without doors answers true; {3, 3, 2, 3}
  // answers false.
  return !states || std::all_of(states->begin(), states->end(), [](int v) { return v == 3; });
}

bool IntTaskPanelImpl::IsAllPanelDoorsItmUsed() { return PanelDoorsAllUsed(""); }

void IntTaskPanelImpl::SetPanelDoors(const std::string& h) {
  auto& scene = eng().scene();
  // Setting properties and hanging objects both pass over names the scene lacks, so one layout may
  // leave out parts that another has.
  auto set = [&scene](const std::string& obj, const engine::Json& props) {
    if (scene.exists(obj)) scene.set_many({{obj, props}});
  };
  auto hang = [&scene](const std::string& obj, const std::string& on) {
    if (scene.exists(obj) && scene.exists(on)) scene.attach(obj, on);
  };
  const auto states = DoorStates(h);
  if (!states) {
    set(kSubstrate, {{"alpha", 0}});
    set(kLeaves, {{"alpha", 0}});
    set(kHolders, {{"alpha", 0}, {"input", false}});
    return;
  }
  set(kSubstrate, {{"alpha", 0}});
  set(kLeaves, {{"alpha", 1}});
  set(kHolders, {{"alpha", 1}, {"input", true}});
  if (std::all_of(states->begin(), states->end(), [](int v) { return v == 3; })) return;
  for (int d = 1; d <= 4; ++d) {
    const std::string n = std::to_string(d);
    // The _itm_ object is hung on its holder whatever the state; the holder's input flag below
    // decides when it can be taken.
    hang("spr_" + h + "_panel_doors_itm_" + n, Door(3, d));
    // States are stored from 0 and doors are named from 1. State 0 shows leaves 1 and 2, state 1
    // only leaf 2, and from state 2 both are hidden and the holder takes input.
    const int state = (*states)[d - 1];
    set(Door(1, d), {{"alpha", state == 0 ? 1 : 0}});
    set(Door(2, d), {{"alpha", state <= 1 ? 1 : 0}});
    set(Door(3, d), {{"alpha", 1}, {"input", state >= 2}});
    if (state == 0) hang("spr_" + h + "_panel_doors_sil_" + n, Door(1, d));
  }
}

// The state also picks the moving part: 1 and 2 slide the leaf of that number, 3 fades the holder.
// The call f is run for state 1 and for a door out of range, not for states 2 and 3.
void IntTaskPanelImpl::OpenPanelDoorAnim(int door, int state, const std::string& scene_name, const engine::Json& f) {
  auto& E = eng();
  auto& scene = E.scene();
  if (door < 1 || door > 4) {
    E.log().debug("int_taskpanel_impl: there is no door " + std::to_string(door));
    RunCall(E, f);
    return;
  }
  const std::string h = scene_name.empty() ? SceneName() : scene_name;
  const std::string leaf = Door(state, door);
  engine::Engine* e = &E;
  if (state == 1) {
    const std::string done = "spr_" + h + "_panel_doors_sil_" + std::to_string(door) + "_done";
    if (scene.exists(done)) E.anim().animate(done, engine::Prop::Alpha, {{0, 0}, {kFade, 1, engine::kEaseLinear}});
    // Without a leaf there is no animation end to wait for, so f runs at once and what the caller
    // chained to the opening still happens.
    if (!scene.exists(leaf)) {
      RunCall(E, f);
      return;
    }
    // The leaf stays at 83 for the first 0.3 while the _done object fades in, then moves to 200 by
    // 0.8. The callback holds its own copy of f because it runs after this method has returned.
    E.anim().animate(leaf, engine::Prop::Y,
                     {{0, PANEL_DOORS_1_MOVE_ANIM_POS_Y_TOP},
                      {kFade, PANEL_DOORS_1_MOVE_ANIM_POS_Y_TOP, engine::kEaseLinear},
                      {kSlideEnd, PANEL_DOORS_1_MOVE_ANIM_POS_Y_BOT, engine::kEaseIn}},
                     false, [e, f] { RunCall(*e, f); });
  } else if (state == 2) {
    cmn().PlayAudio("snd", kDoorSound);
    const bool doors2 = HopType() == "doors2";
    // Steps down the door's column, so door 2 fades rows 2, 6 and 10. In a "doors2" scene the
    // strike lines are left alone.
    for (int r = door; r <= 12; r += 4) {
      if (scene.exists(Text(r))) E.anim().animate(Text(r), engine::Prop::Alpha, {{0, 1}, {kFade, 0, engine::kEaseLinear}});
      if (!doors2 && scene.exists(Strike(r)))
        E.anim().animate(Strike(r), engine::Prop::Alpha, {{0, 0.7}, {kFade, 0, engine::kEaseLinear}});
    }
    const std::string holder = Door(3, door);
    // The holder takes input only once the leaf is out of the way. Existence is tested again
    // inside, since the scene can change while the slide runs.
    auto offer = [e, holder] {
      if (e->scene().exists(holder)) e->scene().set_prop(holder, "input", true);
    };
    if (!scene.exists(leaf)) {
      offer();
      return;
    }
    E.anim().animate(leaf, engine::Prop::Y,
                     {{0, PANEL_DOORS_2_MOVE_ANIM_POS_Y_TOP},
                      {kFade, PANEL_DOORS_2_MOVE_ANIM_POS_Y_TOP, engine::kEaseLinear},
                      {kSlideEnd, PANEL_DOORS_2_MOVE_ANIM_POS_Y_BOT, engine::kEaseIn}},
                     false, offer);
  } else if (state == 3) {
    if (scene.exists(leaf)) E.anim().animate(leaf, engine::Prop::Alpha, {{0, 1}, {kFade, 0, engine::kEaseLinear}});
  } else {
    E.log().debug("int_taskpanel_impl: a door has no state " + std::to_string(state));
  }
}

void IntTaskPanelImpl::PanelDoorsObjDragStart(const std::string& object) {
  auto& scene = eng().scene();
  if (!scene.exists(object)) {
    scene.log().missing_object("lift a door reward", object);
    return;
  }
  PANEL_DOORS_DRAG_OBJ = object;
  // The parent must be read before the attach below, or the top layer itself would be remembered
  // as the place to return to.
  PANEL_DOORS_DRAG_OBJ_PARENT = scene.parent_of(object);
  if (scene.exists(widget::InterfaceWidget_Top_Name)) scene.attach(object, widget::InterfaceWidget_Top_Name);
}

void IntTaskPanelImpl::PanelDoorsObjDragDrop() {
  // Copies are taken before clearing so that each lift is answered by one drop at most; a second
  // drop finds an empty name and does nothing.
  const std::string object = PANEL_DOORS_DRAG_OBJ, parent = PANEL_DOORS_DRAG_OBJ_PARENT;
  PANEL_DOORS_DRAG_OBJ.clear();
  PANEL_DOORS_DRAG_OBJ_PARENT.clear();
  auto& scene = eng().scene();
  // The scene's drop handler may have used the reward up already.
  if (object.empty() || !scene.exists(object) || parent.empty() || !scene.exists(parent)) return;
  scene.attach(object, parent);
}

void IntTaskPanelImpl::IconShowAnim() {
  IntTaskPanel* p = panel();
  const TaskPanelScene* fields = p ? p->scene_fields() : nullptr;
  const auto pair = fields ? fields->changed_name() : std::vector<std::string>{};
  const std::string first = pair.size() > 0 ? pair[0] : "", second = pair.size() > 1 ? pair[1] : "";
  auto& E = eng();
  // Position and zero alpha are set before the animations are started, so the icon begins
  // invisible at its starting point.
  auto slide = [&E](const std::string& icon, double from, double to) {
    if (!E.scene().exists(icon)) return;
    E.scene().set_many({{icon, {{"active", true}, {"visible", true}, {"x", from}, {"alpha", 0}}}});
    E.anim().animate(icon, engine::Prop::X, {{0, from}, {kFade, to, engine::kEaseLinear}});
    E.anim().animate(icon, engine::Prop::Alpha, {{0, 0}, {kFade, 1, engine::kEaseLinear}});
  };
  // One name alone slides its icon from -360 to -200. With two names only the second icon moves,
  // from 360 to 200, and the first is not touched here.
  if (!first.empty() && second.empty()) slide(first + "_panel_icon", -MOVE_ICON_ANIM_POS_X_START, -MOVE_ICON_ANIM_POS_X_END);
  else if (!first.empty() && !second.empty())
    slide(second + "_panel_icon", MOVE_ICON_ANIM_POS_X_START, MOVE_ICON_ANIM_POS_X_END);
}

void IntTaskPanelImpl::IconHideAnim() {
  IntTaskPanel* p = panel();
  const TaskPanelScene* fields = p ? p->scene_fields() : nullptr;
  // Goes through all the names, unlike the show, because both icons may be on screen by now.
  for (const std::string& name : fields ? fields->changed_name() : std::vector<std::string>{}) {
    const std::string icon = name + "_panel_icon";
    if (!name.empty() && eng().scene().exists(icon))
      eng().anim().animate(icon, engine::Prop::Alpha, {{0, 1}, {kFade, 0, engine::kEaseLinear}});
  }
}

}  // namespace game
