/*
 * Runs the task list of a hidden-object scene: which tasks stand on rows, how many finds each
 * still needs, and how rows and finds are animated. The behaviour class keeps the data and calls
 * the look class by operation name; the look draws, animates and ends the step it was given, which
 * brings control back to OnStepEnd. m_tasks_data holds the whole list with its running counts,
 * while task_id and task_params hold only what the rows show, as copies. Show has to fill these
 * before finds, marks or hints can have an effect, and Hide drops the list again. Scenes with
 * panel doors also keep four door states in their saved record, one for each column of rows.
 */
#include "game/widgets/int_taskpanel.hpp"

#include <algorithm>

#include "engine/animation.hpp"
#include "engine/bus.hpp"
#include "engine/keys.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "engine/transporter.hpp"
#include "game/core/cheat_hooks.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/int_taskheader.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/task_panel_scene.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/messages.hpp"
#include "game/core/saved_state.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace task_record {

// Reads a number without ever failing: a record that is no object, a missing key and a value of
// another type all give 0. A task with no "count" is therefore treated as having nothing left to
// find, and one with no "marked" as unmarked.
int Num(const engine::Json& rec, const char* key) {
  if (!rec.is_object()) return 0;
  auto it = rec.find(key);
  return it != rec.end() && it->is_number() ? it->get<int>() : 0;
}
// Gives an empty string where the record has no usable name, so callers can compare and look up
// names without checking the record first.
std::string Name(const engine::Json& rec) {
  if (!rec.is_object()) return "";
  auto it = rec.find("name");
  return it != rec.end() && it->is_string() ? it->get<std::string>() : "";
}
// Builds the small record a row keeps. It is a copy, so lowering a row's count leaves the count in
// m_tasks_data whole, and the finds there can still be compared with the original number.
engine::Json RowRecord(const engine::Json& task) {
  return engine::Json{{"name", Name(task)}, {"count", Num(task, "count")}, {"marked", Num(task, "marked")}};
}

}  // namespace task_record

namespace {
constexpr const char* kStepTaskHeaderShow = "taskheader_show";
constexpr const char* kStepTaskHeaderHide = "taskheader_hide";
// Start of every completion step id. CompleteTask appends the row and the finds left, and
// OnStepEnd recognises the step by this text and reads the row back from what follows it.
constexpr const char* kCompleteStep = "complete_task";
// Row holders' places on their lines in the door layout.
constexpr double DOOR_ITEMS_HO_TASK_POS[12][2] = {{0, -37},   {162, -37}, {324, -37}, {486, -37}, {-31, -11}, {132, -11},
                                       {295, -11}, {456, -11}, {31, -36},  {193, -36}, {358, -36}, {519, -36}};

using task_record::Name;
using task_record::Num;
using task_record::RowRecord;
// A queued task still to find: its count not yet reached by the finds counted on the panel.
bool StillToFind(const engine::Json& task) { return Num(task, "count") > 0 && Num(task, "collected") < Num(task, "count"); }

// An end action is the text of a call. Null, any other type and an empty string all mean that
// there is nothing to run, so callers may pass on an argument they never received.
void RunEndAction(engine::Engine& E, const engine::Json& action) {
  if (action.is_string() && !action.get<std::string>().empty()) E.run_text_call(action.get<std::string>());
}

// Stops a property's animation of an object that may be missing (optional rows and parts).
void StopIfThere(engine::Engine& E, const std::string& object, engine::Prop prop) {
  if (E.scene().exists(object)) E.anim().stop_prop(object, prop);
}

}  // namespace

// --- the behaviour ----------------------------------------------------------------------------------

IntTaskPanel::IntTaskPanel(Runtime& rt) : Widget(kObject, rt) {
  // Arguments that are missing or of the wrong type fall back to an empty list and false, so a
  // call with the list alone is a plain show: no header animation and no stage change.
  expose("Show", [this](const engine::Args& a) {
    Show(a.empty() ? engine::Json::array() : a[0], a.size() > 1 && a[1].is_boolean() && a[1].get<bool>(),
         a.size() > 2 && a[2].is_boolean() && a[2].get<bool>());
    return engine::Json();
  });
  expose("ShowForTaskHeader", [this](const engine::Args& a) {
    ShowForTaskHeader(a.empty() ? engine::Json::array() : a[0]);
    return engine::Json();
  });
  expose("Hide", [this](const engine::Args& a) {
    Hide(!a.empty() && a[0].is_boolean() && a[0].get<bool>());
    return engine::Json();
  });
  expose("HideForTaskHeader", &IntTaskPanel::HideForTaskHeader);
  expose("CompleteTask", [this](const engine::Args& a) {
    const std::string id = !a.empty() && a[0].is_string() ? a[0].get<std::string>() : "";
    const std::string obj = a.size() > 1 && a[1].is_string() ? a[1].get<std::string>() : "";
    CompleteTask(id, obj, a.size() > 2 ? a[2] : engine::Json());
    return engine::Json();
  });
  expose("SetTaskMark", &IntTaskPanel::SetTaskMark);
  expose("ShowHoHint", &IntTaskPanel::ShowHoHint);
  expose("Switch", &IntTaskPanel::Switch);
  expose("StdFlyAnimation", [this](const engine::Args& a) {
    const std::string obj = !a.empty() && a[0].is_string() ? a[0].get<std::string>() : "";
    const std::string target = a.size() > 1 && a[1].is_string() ? a[1].get<std::string>() : "";
    const double reduced = a.size() > 3 && a[3].is_number() ? a[3].get<double>() : 0;
    StdFlyAnimation(obj, target, a.size() > 2 ? a[2] : engine::Json(), reduced);
    return engine::Json();
  });
  expose("CompletePanelDoorTask", &IntTaskPanel::CompletePanelDoorTask);
  expose("OpenPanelDoor", [this](const engine::Args& a) {
    OpenPanelDoor(!a.empty() && a[0].is_number() ? a[0].get<int>() : 0, a.size() > 1 ? a[1] : engine::Json());
    return engine::Json();
  });
  // Callers by name get false where the C++ method gives null, so they can test the answer as a
  // condition.
  expose("GetAdditionalTask", [this](const engine::Args&) {
    engine::Json t = GetAdditionalTask();
    return t.is_null() ? engine::Json(false) : t;
  });
}

void IntTaskPanel::InitWidget(double z) {
  auto& E = eng();
  AttachRoot(z);
  z_ = z;
  // The look depends on whether the task header module is loaded at this moment, so the header has
  // to be there before this widget is initialised.
  LoadLook(E.modules().find(IntTaskHeader::kObject) ? kTaskHeaderLook : kPlainLook);
  m_tasks_data = engine::Json();
  add_tasks_data.clear();
  task_id.clear();
  task_params.clear();
  already_hide = false;
  Subscribe(engine::msg::ScreenSizeChanged, [this](const engine::Json&) {
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->WideScreenUpdate("taskpanel");
    return engine::Json();
  });
  // Makes a handler that moves the panel by a relative step from its present depth, so one
  // increase and one decrease cancel out. The object is looked up at each message, and a message
  // that arrives while it does not exist is ignored.
  auto shift_z = [this](double by) {
    return [this, by](const engine::Json&) {
      auto& scene = eng().scene();
      const engine::ObjectId id = scene.find(kObject);
      if (id != engine::kNoObject) scene.set_z(id, scene.num(id, engine::Prop::Z) + by);
      return engine::Json();
    };
  };
  // Developer key: Space finishes the hidden-object scene on screen at once.
  Subscribe(engine::msg::CheatKey, [this](const engine::Json& p) {
    if (engine::message_key_code(p) != engine::kKeySpace) return engine::Json();
    if (!eng().dev().cheater()) {
      eng().log().debug("int_taskpanel: the developer key Space acts only in cheater mode; ignored");
      return engine::Json();
    }
    engine::Json* rec = scene_record();
    // Nothing to finish outside a hidden-object scene, or when its record is already marked done;
    // without this check the key could finish the same scene twice.
    if (!rec || (rec->contains("done") && (*rec)["done"] == 1)) return engine::Json();
    if (!eng().modules().call(module_name::kCommonImpl, "DialogHo_Show", {engine::Json(true)}))
      eng().log().debug("int_taskpanel: no game services to finish the scene");
    return engine::Json();
  });
  Subscribe(widget::Command_TaskPanel_IncreaseZ, shift_z(1));
  Subscribe(widget::Command_TaskPanel_DecreaseZ, shift_z(-1));
}

// Gives the current scene's own panel settings, or null when the current place is not a
// hidden-object scene. Callers treat null as "use the defaults".
TaskPanelScene* IntTaskPanel::scene_fields() {
  auto* common = module<Common>(module_name::kCommon);
  if (!common) return nullptr;
  const std::string place = common->CurrentPlace();
  if (Common::PrefixView(place) != "ho") return nullptr;
  return scene_fields_.get(eng().modules(), "ho_" + Common::NamePartOf(place));
}

// Finds the saved record of the current scene under "win_" plus the place's name part. Null means
// no such scene or no object stored there. The door methods write through this pointer, so a
// change made with it is a change to the record itself.
engine::Json* IntTaskPanel::scene_record() {
  auto* common = module<Common>(module_name::kCommon);
  if (!common) return nullptr;
  const std::string place = common->CurrentPlace();
  if (Common::PrefixView(place) != "ho") return nullptr;
  SavedState s = saved();
  engine::Json* rec = s.event(s.currentprogress(), "win_" + Common::NamePartOf(place));
  return rec && rec->is_object() ? rec : nullptr;
}

namespace {
// The scene's four door states, or none when the record holds no valid door list.
engine::Json* Doors(engine::Json* rec) {
  // Checks the list once for all callers: after this, exactly four entries exist and each is a
  // number, so they index 0 to 3 and call get<int>() without further tests.
  if (!rec || !rec->contains("panel_doors")) return nullptr;
  engine::Json& d = (*rec)["panel_doors"];
  if (!d.is_array() || d.size() != 4) return nullptr;
  for (const engine::Json& v : d)
    if (!v.is_number()) return nullptr;
  return &d;
}
}  // namespace

// Looks for a door whose three tasks are all found and moves it from state 1 to 2, returning its
// number, or 0 if there is none. Because only state 1 qualifies and is changed at once, each door
// is reported a single time. CompleteTask must raise the collected count before calling this, or
// the last find of a column would be missed.
int IntTaskPanel::CompletePanelDoorTask() {
  engine::Json* doors = Doors(scene_record());
  if (!doors || !m_tasks_data.is_array()) return 0;
  for (int d = 1; d <= 4; ++d) {
    int done = 0;
    // The list is laid out four to a line, so a door's tasks are four apart: door 2 covers indexes
    // 1, 5 and 9, which are rows 2, 6 and 10.
    for (std::size_t i = d - 1; i < m_tasks_data.size(); i += 4) {
      const engine::Json& t = m_tasks_data[i];
      // Equal counts are accepted as well as the completed flag, since the flag is set only when
      // the find's animation has ended, while collected rises as soon as the object is found.
      if (Num(t, "completed") == 1 || Num(t, "count") == Num(t, "collected")) ++done;
    }
    if (done == 3 && (*doors)[d - 1].get<int>() == 1) {
      (*doors)[d - 1] = 2;
      return d;
    }
  }
  return 0;
}

// Moves a door one state on: from 0 to 1 its tasks become available, and from 2 to 3 its reward is
// used. The step from 1 to 2 normally comes from CompletePanelDoorTask. State 3 is the last, and a
// door number outside 1 to 4 is refused before it is used as an index.
void IntTaskPanel::OpenPanelDoor(int door, const engine::Json& end_action) {
  engine::Json* rec = scene_record();
  engine::Json* doors = Doors(rec);
  if (!doors || door < 1 || door > 4) {
    eng().log().debug("int_taskpanel: OpenPanelDoor " + std::to_string(door) + " without that door");
    return;
  }
  auto& E = eng();
  if ((*doors)[door - 1].get<int>() >= 3) {
    E.log().debug("int_taskpanel: OpenPanelDoor " + std::to_string(door) + ", whose reward is already used");
    return;
  }
  const int state = (*doors)[door - 1].get<int>() + 1;
  (*doors)[door - 1] = state;
  if (state == 1) {
    // Show switched off the objects of this column while the door was shut. They become clickable
    // now, except those of marked tasks, which stay as they are.
    if (m_tasks_data.is_array())
      for (std::size_t i = door - 1; i < m_tasks_data.size(); i += 4)
        if (Num(m_tasks_data[i], "marked") == 0) SetObjectsInput(m_tasks_data[i], true);
    // The end action goes along with the opening animation. A look without that animation would
    // never run it, so it is run here instead.
    if (E.modules().has_op(look_name(), "OpenPanelDoorAnim"))
      E.modules().call(look_name(), "OpenPanelDoorAnim", {engine::Json(door), engine::Json(1), engine::Json(""), end_action});
    else RunEndAction(E, end_action);
    return;
  }
  // The new state has already been written, so the door just used counts in this test, and the
  // last reward of the four is the one that starts the stage change.
  if (state == 3 && std::all_of(doors->begin(), doors->end(), [](const engine::Json& v) { return v.get<int>() >= 3; })) {
    for (int d = 1; d <= 4; ++d)
      if (E.modules().has_op(look_name(), "OpenPanelDoorAnim"))
        E.modules().call(look_name(), "OpenPanelDoorAnim", {engine::Json(d), engine::Json(3), engine::Json(""), engine::Json()});
    // The record's stage is {current, last}; the next stage is the current one plus 1.
    engine::Json* counter = rec->contains("stage") && (*rec)["stage"].is_object() ? &(*rec)["stage"] : nullptr;
    if (!counter || !counter->contains("current") || !(*counter)["current"].is_number()) {
      E.log().debug("int_taskpanel: every door reward is used, but the scene's record has no stage to advance");
      return;
    }
    const int stage = (*counter)["current"].get<int>() + 1;
    (*counter)["current"] = stage;
    auto* common = module<Common>(module_name::kCommon);
    const std::string scene = common ? common->CurrentPlace() : "";
    // With a current stage of 1 the record now says 2 and the scene's "stage_2" is called. A scene
    // without that operation simply keeps the new number.
    if (E.modules().has_op(scene, "stage_" + std::to_string(stage))) E.modules().call(scene, "stage_" + std::to_string(stage));
  }
}

// A look that has no such operation, or answers with something other than a boolean, means a plain
// text row.
bool IntTaskPanel::IsTaskImg(const std::string& id) {
  auto* look = eng().modules().find(look_name());
  if (!look || !look->has("IsTaskImg")) return false;
  const engine::Json r = look->call("IsTaskImg", {engine::Json(id)});
  return r.is_boolean() && r.get<bool>();
}

// Here the default is the opposite of IsTaskImg: without a clear "false" from the look, a row may
// be given another task.
bool IntTaskPanel::CheckTaskChange(int row) {
  auto* look = eng().modules().find(look_name());
  if (!look || !look->has("CheckTaskChange")) return true;
  const engine::Json r = look->call("CheckTaskChange", {engine::Json(row)});
  return !r.is_boolean() || r.get<bool>();
}

// The hint field is a list of groups, each a list of object names. Every named object that exists
// is switched; objects already found and removed are skipped, as are entries of other types.
void IntTaskPanel::SetObjectsInput(const engine::Json& task, bool on) {
  if (!task.is_object() || !task.contains("hint") || !task["hint"].is_array()) return;
  auto& scene = eng().scene();
  for (const engine::Json& group : task["hint"]) {
    if (!group.is_array()) continue;
    for (const engine::Json& obj : group)
      if (obj.is_string() && scene.exists(obj.get<std::string>())) scene.set_prop(obj.get<std::string>(), "input", on);
  }
}

// Draws from task_params, so the row's record has to be updated before this is called. A row
// without a record is left untouched.
void IntTaskPanel::DrawRow(int row, bool picture) {
  auto it = task_params.find(row);
  if (it == task_params.end()) return;
  if (eng().modules().has_op(look_name(), picture ? "SetTaskImg" : "SetTask"))
    eng().modules().call(look_name(), picture ? "SetTaskImg" : "SetTask", {engine::Json(row), it->second});
}

void IntTaskPanel::Show(const engine::Json& list, bool taskheader, bool stage_swap) {
  auto& E = eng();
  m_tasks_data = list.is_array() ? list : engine::Json::array();
  // Every entry is made an object with both running fields, which later loops rely on. A task that
  // comes with count 0 starts as completed, otherwise the check for the end of the scene could
  // never succeed.
  for (engine::Json& t : m_tasks_data) {
    if (!t.is_object()) t = engine::Json::object();
    t["collected"] = 0;
    t["completed"] = Num(t, "count") == 0 ? 1 : 0;
  }
  add_tasks_data.clear();
  // For a stage change the look receives the new list and plays the change itself. The method
  // returns before the rows are rebuilt, so the row maps are not touched here, and no show step is
  // started for a panel that is already on screen.
  if (stage_swap) {
    if (E.modules().has_op(look_name(), "HO_TASK_NEW")) E.modules().call(look_name(), "HO_TASK_NEW", {m_tasks_data});
    if (E.modules().has_op(look_name(), "SetNewTaskAnim")) E.modules().call(look_name(), "SetNewTaskAnim");
    return;
  }
  already_hide = false;
  E.scene().set_many({{kObject, {{"active", true}, {"visible", true}}}});
  task_id.clear();
  task_params.clear();

  const TaskPanelScene* fields = scene_fields();
  // The scene may set how many rows it uses; the lower bound of 1 keeps the loops and the queue
  // index valid if it answers 0 or less.
  const int limit = std::max(1, fields ? fields->last_task_in_ho() : kDefaultRows);
  const std::size_t n = m_tasks_data.size();
  std::vector<std::size_t> rows;
  if (n > static_cast<std::size_t>(limit)) {
    // Tasks beyond the limit wait in a queue of indexes into m_tasks_data. With 15 tasks and 12
    // rows, indexes 12, 13 and 14 wait, and their objects cannot be clicked until the task gets a
    // row.
    for (std::size_t i = limit; i < n; ++i) {
      add_tasks_data.push_back(i);
      SetObjectsInput(m_tasks_data[i], false);
    }
    for (int r = 1; r <= limit; ++r) {
      std::size_t pick = r - 1;
      // A row whose task has nothing left to find takes the first waiting task that still has, if
      // the scene lets that row change. That index leaves the queue, so no second row can take it.
      // If nothing suitable waits, the row keeps its finished task.
      if (Num(m_tasks_data[pick], "count") < 1 && CheckTaskChange(r)) {
        auto q = std::find_if(add_tasks_data.begin(), add_tasks_data.end(),
                              [this](std::size_t i) { return Num(m_tasks_data[i], "count") > 0; });
        if (q != add_tasks_data.end()) {
          pick = *q;
          add_tasks_data.erase(q);
        }
      }
      rows.push_back(pick);
    }
  } else {
    for (std::size_t i = 0; i < n; ++i) rows.push_back(i);
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const engine::Json& t = m_tasks_data[rows[r]];
    const int row = static_cast<int>(r) + 1;
    task_id[Name(t)] = row;
    task_params[row] = RowRecord(t);
    // This runs after the queue's objects were switched off, so a task just moved from the queue
    // to a row gets its objects back here.
    if (Num(t, "marked") == 0) SetObjectsInput(t, true);
    DrawRow(row, IsTaskImg(Name(t)));
  }
  auto& scene = E.scene();
  // Clears rows left over from a longer list. With 9 tasks and a limit of 12, rows 10 to 12 lose
  // their text and strike line. The strike's fade is stopped first, since a running one would
  // bring the line back.
  for (int row = static_cast<int>(rows.size()) + 1; row <= limit; ++row) {
    const std::string strike = IntTaskPanelImpl::Strike(row), text = IntTaskPanelImpl::Text(row);
    StopIfThere(E, strike, engine::Prop::Alpha);
    if (scene.exists(text)) scene.set_prop(text, "alpha", 0);
    if (scene.exists(strike)) scene.set_prop(strike, "alpha", 0);
  }
  if (E.modules().has_op(look_name(), "SetTaskPos"))
    E.modules().call(look_name(), "SetTaskPos", {engine::Json(static_cast<int>(rows.size()))});
  // Once all four rewards are used the doors no longer affect the rows. Until then this has to
  // follow the row loop above, because it takes back some of what that loop drew and switched on.
  if (engine::Json* doors = Doors(scene_record());
      doors && !std::all_of(doors->begin(), doors->end(), [](const engine::Json& v) { return v.get<int>() == 3; })) {
    for (int row = 1; row <= static_cast<int>(rows.size()); ++row) {
      // Rows 1, 5 and 9 share door 1, rows 2, 6 and 10 door 2, and so on. In state 0 the column's
      // objects cannot be clicked; from state 2 on its three tasks are done and their text is
      // hidden.
      const int state = (*doors)[(row - 1) % 4].get<int>();
      if (state == 0) SetObjectsInput(m_tasks_data[rows[row - 1]], false);
      if (state >= 2) {
        for (const std::string& o : {IntTaskPanelImpl::Text(row), IntTaskPanelImpl::Strike(row)})
          if (scene.exists(o)) scene.set_prop(o, "alpha", 0);
      }
    }
  }
  if (taskheader) StartStep(kStepTaskHeaderShow, engine::Json::object(), "TaskHeaderShowAnim");
  else StartStep(kShowStep, engine::Json::object(), "ShowAnim");
}

void IntTaskPanel::Hide(bool taskheader) {
  // A change to the next list that the hide cuts short never reaches its end, which releases the
  // lock: it ends here (leaving the scene mid-change must not leave the next room locked).
  if (eng().modules().has_op(look_name(), "EndNewTaskAnim")) eng().modules().call(look_name(), "EndNewTaskAnim");
  // Ignores a second hide until the next full Show clears the flag, so the hide step is not
  // started twice.
  if (already_hide) return;
  already_hide = true;
  // With the list gone, finds that are still landing change nothing: FinishFind returns at once,
  // GetAdditionalTask has nothing to offer, and ShowHoHint reports that there are no objects.
  m_tasks_data = engine::Json();
  if (eng().scene().exists(kObject)) eng().scene().set_prop(kObject, "input", false);
  if (taskheader) StartStep(kStepTaskHeaderHide, engine::Json::object(), "TaskHeaderHideAnim");
  else StartStep(kHideStep, engine::Json::object(), "HideAnim");
}

// Counts one find at once and leaves the row's picture for the animation to catch up. The count,
// the door state and the row's record are all settled before any animation starts, so several
// objects clicked in quick succession are each counted properly.
void IntTaskPanel::CompleteTask(const std::string& id, std::string object, const engine::Json& end_action) {
  auto& E = eng();
  auto& scene = E.scene();
  const engine::Json loading = E.bus().request(engine::msg::IsLevelLoading);
  // While a level loads there is no flight. The object is removed and its name cleared, and the
  // empty name tells CompleteTaskAnim to land the find immediately.
  if (!object.empty() && loading.is_boolean() && loading.get<bool>()) {
    if (scene.exists(object)) scene.remove(object);
    object.clear();
  }
  // Stops the object from being clicked again while it is flying to the row.
  if (!object.empty() && scene.exists(object)) scene.set_prop(object, "input", false);
  int left = 0;
  if (m_tasks_data.is_array()) {
    for (engine::Json& t : m_tasks_data) {
      // A task that already has all its finds is skipped, so collected never passes count. For a
      // count of 3 the first find sets collected to 1 and left to 2; the third leaves 0. An
      // unknown id also leaves 0.
      if (Name(t) != id || Num(t, "collected") >= Num(t, "count")) continue;
      t["collected"] = Num(t, "collected") + 1;
      left = Num(t, "count") - Num(t, "collected");
    }
  }
  const int door = CompletePanelDoorTask();
  auto row = task_id.find(id);
  if (row == task_id.end()) {
    // A task without a row (a queued one) cannot be animated: count it and end the find here.
    E.log().debug("int_taskpanel: the task '" + id + "' has no row; its find ends at once");
    FinishFind(id);
    return;
  }
  task_params[row->second]["count"] = left;
  // For row 5 with nothing left this gives "complete_task_5_0". The number left makes the ids of
  // successive finds on one row differ.
  const std::string step = std::string(kCompleteStep) + "_" + std::to_string(row->second) + "_" + std::to_string(left);
  Switch();
  const engine::Args args{engine::Json(id), engine::Json(object), engine::Json(row->second), engine::Json(left), end_action};
  if (left > 0) {
    // The look reports only a row's last find: an earlier one leaves no step waiting.
    if (E.modules().has_op(look_name(), "CompleteTaskAnim")) {
      // The step id is put in front of the arguments by hand, giving the same order that the
      // look's CompleteTaskAnim expects when it is started as a step.
      engine::Args with_id = args;
      with_id.insert(with_id.begin(), engine::Json(step));
      E.modules().call(look_name(), "CompleteTaskAnim", with_id);
    }
    return;
  }
  // The door number travels with the step, so its completion animation starts in OnStepEnd, after
  // the last object has landed and the row is drawn, although the state was changed above.
  StartStep(step, engine::Json{{"task", id}, {"object", object}, {"door", door}}, "CompleteTaskAnim", args);
}

// Closes a find after its animation. The completed flag is set here and not in CompleteTask, so
// the message that ends the scene waits until the last find has been shown. Queued tasks count
// too: the scene is not over while one of them is unfinished.
void IntTaskPanel::FinishFind(const std::string& id) {
  if (!m_tasks_data.is_array()) return;
  // A task with finds still missing stays open: count 3 with collected 2 does not pass the test.
  for (engine::Json& t : m_tasks_data)
    if (Name(t) == id && Num(t, "count") <= Num(t, "collected")) t["completed"] = 1;
  const bool all = std::all_of(m_tasks_data.begin(), m_tasks_data.end(),
                               [](const engine::Json& t) { return Num(t, "completed") == 1; });
  if (all) eng().bus().send(msg::Event_DialogHo_Show);
}

void IntTaskPanel::SetTaskMark(const std::string& id, int state) {
  auto row = task_id.find(id);
  if (row == task_id.end()) {
    eng().log().debug("int_taskpanel: SetTaskMark of '" + id + "', which has no row");
    return;
  }
  // Any state other than 0 is stored as 1, the value SetTask compares with when it picks the
  // colour. The record is changed first because the fallback below draws from it.
  task_params[row->second]["marked"] = state ? 1 : 0;
  // The look recolours at once and reports nothing, so no step is left waiting.
  const std::string op = state ? "MarkTaskAnim" : "UnmarkTaskAnim";
  const std::string step = (state ? "mark_task_" : "unmark_task_") + id;
  if (eng().modules().has_op(look_name(), op)) eng().modules().call(look_name(), op, {engine::Json(step), engine::Json(row->second)});
  else DrawRow(row->second, false);
}

// Picks objects for one hint among the tasks not yet finished. Neighbouring groups of one task
// whose first object can be clicked form a run, and the hint shows a whole run. With nothing to
// point at, a message says so and no hint is sent.
void IntTaskPanel::ShowHoHint() {
  auto& E = eng();
  if (!m_tasks_data.is_array()) {
    // The list is null while the panel is hidden, so no hint can come; an automatic player that
    // waits for one has its flag cleared here.
    if (auto* bot = module<CheatHooks>(module_name::kCheater); bot && bot->BotPlays()) bot->SetBotHintDown(false);
    E.bus().send(msg::Event_HoHint_NoObjects);
    return;
  }
  auto& scene = E.scene();
  std::vector<std::vector<std::string>> runs;
  std::vector<std::size_t> entries;  // one entry per group, naming its run
  for (const engine::Json& t : m_tasks_data) {
    if (Num(t, "collected") >= Num(t, "count") || !t.contains("hint") || !t["hint"].is_array()) continue;
    // Reset for each task, so a run never joins objects of two tasks.
    bool open = false;
    for (const engine::Json& group : t["hint"]) {
      const std::string first = group.is_array() && !group.empty() && group[0].is_string() ? group[0].get<std::string>() : "";
      const engine::ObjectId oid = first.empty() ? engine::kNoObject : scene.find(first);
      const bool usable = oid != engine::kNoObject && scene.get_prop(first, "input").get<bool>();
      // A missing or unclickable first object, such as one behind a shut door, ends the current
      // run; the next usable group starts a new one.
      if (!usable) {
        open = false;
        continue;
      }
      if (!open) runs.emplace_back();
      open = true;
      runs.back().push_back(first);
      // Each group adds one entry, so longer runs are drawn more often. If groups A and B are
      // usable, C is not and D is, the runs are {A, B} and {D} and the entries are 0, 0, 1: two of
      // the three entries lead to the first run.
      entries.push_back(runs.size() - 1);
    }
  }
  if (entries.empty()) {
    E.bus().send(msg::Event_HoHint_NoObjects);
    return;
  }
  engine::Json hint = engine::Json::array();
  for (const std::string& obj : runs[entries[random().Index(entries.size())]]) {
    const engine::Point p = scene.field_position(obj);
    hint.push_back({{"pos_x", p.x}, {"pos_y", p.y}, {"obj_name", obj}});
  }
  E.bus().send(widget::Command_Effect_ShowHoHint, {{"hint", hint}});
}

// Presses the tasks tab of the header, so that the list is in front when a find flies to its row.
// Without a header there are no tabs and nothing to do.
void IntTaskPanel::Switch() {
  if (eng().modules().find(IntTaskHeader::kObject))
    eng().modules().call(IntTaskHeader::kObject, "MouseDown", {IntTaskHeader::kTabTasks});
}

void IntTaskPanel::StdFlyAnimation(const std::string& object, const std::string& target, const engine::Json& end_action,
                                   double reduced_time) {
  engine::Engine* E = &eng();
  // The callback holds the engine pointer and a copy of the action, not this widget, so it does
  // not depend on the panel when the flight ends. A negative reduced time is raised to 0.
  E->transporter().fly(engine::Route::SceneToPanel, object, target, kFlyTime, [E, end_action] { RunEndAction(*E, end_action); },
                       {.reduced_time = std::max(0.0, reduced_time)});
}

// Gives the first queued task that still needs finds and is not on a row already, as a copy, or
// null. The queue itself is not shortened: once Refill puts the task on a row, the name check
// below passes over it, and once it is found StillToFind does.
engine::Json IntTaskPanel::GetAdditionalTask() const {
  for (std::size_t i : add_tasks_data) {
    // The index is checked against the present list, which may be null after a hide or shorter
    // after a stage change than when the queue was built.
    const engine::Json& t = m_tasks_data.is_array() && i < m_tasks_data.size() ? m_tasks_data[i] : engine::Json();
    if (!StillToFind(t)) continue;
    const std::string name = Name(t);
    const bool on_row = std::any_of(task_params.begin(), task_params.end(),
                                    [&name](const auto& row) { return Name(row.second) == name; });
    if (!on_row) return t;
  }
  return engine::Json();
}

void IntTaskPanel::OnStepEnd(const std::string& id, const engine::Json& params) {
  auto& scene = eng().scene();
  if (id.find(kCompleteStep) != std::string::npos) {
    const std::string task = params.value("task", "");
    // complete_task_<row>_<left>
    const std::string rest = id.substr(id.find(kCompleteStep) + std::string(kCompleteStep).size() + 1);
    // For "complete_task_5_0" the remaining text is "5_0"; atoi stops at the underscore and gives
    // row 5.
    const int row = std::atoi(rest.c_str());
    // The row is drawn from its current record. After a refill that is the new task, so this call
    // is what puts the new text on the row; otherwise it shows the finished one.
    DrawRow(row, IsTaskImg(task));
    const int door = params.value("door", 0);
    if (door > 0 && m_tasks_data.is_array() && eng().modules().has_op(look_name(), "OpenPanelDoorAnim"))
      eng().modules().call(look_name(), "OpenPanelDoorAnim", {engine::Json(door), engine::Json(2), engine::Json(""), engine::Json()});
    // Comes last because it may announce the end of the scene, and the row and the door should be
    // up to date by then.
    FinishFind(task);
  } else if (id.rfind("unmark_task", 0) == 0 || id.rfind("mark_task", 0) == 0) {
    DrawRow(params.value("row", 0), false);
  } else if (id == kShowStep || id == kStepTaskHeaderShow) {
    // Hide switched the panel's input off when it began; it is given back only when the slide into
    // view has ended.
    if (scene.exists(kObject)) scene.set_prop(kObject, "input", true);
  } else if (id == kHideStep || id == kStepTaskHeaderHide) {
    // The panel is taken out of the scene only after the slide, as it would otherwise vanish
    // before moving.
    if (scene.exists(kObject)) scene.set_many({{kObject, {{"active", false}, {"visible", false}}}});
  }
}

}  // namespace game

namespace game {

// --- the look ---------------------------------------------------------------------------------------

IntTaskPanelImpl::IntTaskPanelImpl(Runtime& rt) : WidgetLook(kObject, rt) {
  expose("SetTask", &IntTaskPanelImpl::SetTask);
  expose("SetTaskImg", &IntTaskPanelImpl::SetTaskImg);
  expose("IsTaskImg", &IntTaskPanelImpl::IsTaskImg);
  expose("CheckTaskChange", &IntTaskPanelImpl::CheckTaskChange);
  expose("SetTaskPos", &IntTaskPanelImpl::SetTaskPos);
  expose("TaskHeaderShowAnim", &IntTaskPanelImpl::TaskHeaderShowAnim);
  expose("TaskHeaderHideAnim", &IntTaskPanelImpl::TaskHeaderHideAnim);
  expose("ShowAnim", &IntTaskPanelImpl::ShowAnim);
  expose("HideAnim", &IntTaskPanelImpl::HideAnim);
  // Steps pass their event id first (the widget protocol).
  expose("CompleteTaskAnim", [this](const engine::Args& a) {
    auto str = [&a](std::size_t i) { return a.size() > i && a[i].is_string() ? a[i].get<std::string>() : ""; };
    auto num = [&a](std::size_t i) { return a.size() > i && a[i].is_number() ? a[i].get<int>() : 0; };
    // Position 0 is the step id, then come task, object, row, left and end action. This order must
    // match the arguments built in IntTaskPanel::CompleteTask, with the id in front.
    CompleteTaskAnim(str(1), str(2), num(3), num(4), str(0), a.size() > 5 ? a[5] : engine::Json());
    return engine::Json();
  });
  expose("HO_TASK_NEW", &IntTaskPanelImpl::SetNewTasks);
  expose("ShowedTaskCountNumSet", &IntTaskPanelImpl::ShowedTaskCountNumSet);
  expose("SetNewTaskAnim", &IntTaskPanelImpl::SetNewTaskAnim);
  expose("EndNewTaskAnim", &IntTaskPanelImpl::EndNewTaskAnim);
  expose("UnmarkTaskAnim", &IntTaskPanelImpl::UnmarkTaskAnim);
  expose("MarkTaskAnim", &IntTaskPanelImpl::MarkTaskAnim);
  expose("IconShowAnim", &IntTaskPanelImpl::IconShowAnim);
  expose("IconHideAnim", &IntTaskPanelImpl::IconHideAnim);
  expose("OpenPanelDoorAnim", [this](const engine::Args& a) {
    auto num = [&a](std::size_t i) { return a.size() > i && a[i].is_number() ? a[i].get<int>() : 0; };
    OpenPanelDoorAnim(num(0), num(1), a.size() > 2 && a[2].is_string() ? a[2].get<std::string>() : "",
                      a.size() > 3 ? a[3] : engine::Json());
    return engine::Json();
  });
  expose("IsAllPanelDoorsItmUsed", [this](const engine::Args& a) {
    return engine::Json(PanelDoorsAllUsed(!a.empty() && a[0].is_string() ? a[0].get<std::string>() : ""));
  });
  expose("PanelDoorsObjDragStart", &IntTaskPanelImpl::PanelDoorsObjDragStart);
  expose("PanelDoorsObjDragDrop", &IntTaskPanelImpl::PanelDoorsObjDragDrop);
}

IntTaskPanel* IntTaskPanelImpl::panel() { return module<IntTaskPanel>(IntTaskPanel::kObject); }

void IntTaskPanelImpl::Init() {
  direction = 0;
  const auto* header = module<IntTaskHeaderImpl>(IntTaskHeaderImpl::kObject);
  // Timing and positions are shared with the task header so that both move together. The fallback
  // numbers serve when no header look is loaded, and they are fixed at Init, so the header's look
  // must exist by then.
  TASKHEADER_MOVE_ANIM_TIME_BEG = header ? header->MOVE_ANIM_TIME_BEG : 0.6;
  TASKHEADER_MOVE_ANIM_TIME_END = header ? header->MOVE_ANIM_TIME_END : 1.2;
  TASKHEADER_MOVE_ANIM_POS_Y_TOP = header ? header->MOVE_ANIM_POS_Y_TOP : 639;
  TASKHEADER_MOVE_ANIM_POS_Y_BOT = header ? header->MOVE_ANIM_POS_Y_BOT : 830;
  arranged_ = false;
  HO_TASK_NEW = engine::Json::array();
  swapping_ = false;
  auto& scene = eng().scene();
  if (scene.exists(kCollect) && scene.exists(widget::InterfaceWidget_Top_Name)) scene.attach(kCollect, widget::InterfaceWidget_Top_Name);
}

// Draws a text row from its record and picks colour, text pattern and strike line by the finds
// left. A finished row gets the strike at once in the same width, colour and alpha that
// CompleteRow's animation ends with, so drawing it after that animation causes no visible jump.
void IntTaskPanelImpl::SetTask(int row, const engine::Json& record) {
  auto& scene = eng().scene();
  const std::string text = Text(row), strike = Strike(row);
  const std::string id = Name(record);
  const int count = Num(record, "count");
  const std::string mode = HopType();
  const bool voice = mode == "voice", voice2 = mode == "voice2";
  // The mark wins over completion: a marked task keeps the marked colour even when its count is 0.
  const double* colour = Num(record, "marked") == 1 ? TASK_MARKED_COLOR : count < 1 ? TASK_COMPLETED_COLOR : TASK_COLOR;
  std::string pattern = "str_int_taskpanel_pattern";
  // The pattern with a number is used only from 2 finds upward, so a count of 1 reads as a plain
  // name. The "voice2" mode keeps the plain pattern for every count.
  if (count > 1 && !voice2) pattern = voice ? "str_int_taskpanel_pattern_multiple_voice" : "str_int_taskpanel_pattern_multiple";
  std::string name = id, trailing;
  if (count < 1 && (voice || voice2)) name = id + "_complete";
  if (count > 0 && voice) {
    // A missing string answers its own id, which begins with "tsk_".
    trailing = eng().strings().get(id + "_end");
    if (trailing.rfind("tsk_", 0) == 0) trailing.clear();
  }
  if (scene.exists(text)) {
    scene.set_prop(text, "text", pattern);
    // The order matters to other methods: colour in 0 to 2, name in 3, count in 4, trailing text
    // in 5. CompleteTaskAnim rewrites entry 4 and UnmarkTaskAnim entries 0 to 2 without redrawing
    // the row.
    scene.set_prop(text, "text_params", engine::Json::array({colour[0], colour[1], colour[2], name, count, trailing}));
    scene.set_prop(text, "alpha", 1);
  }
  if (count > 0) {
    if (voice2) SetMultyVoiceTask(false);
    PlaceFirstRow(id, voice || voice2);
  }
  if (!scene.exists(strike)) return;
  if (count < 1) {
    scene.set_many({{strike, {{"scale_x", 0.526}, {"alpha", 0.7}, {"r", TASK_COMPLETED_COLOR[0]},
                              {"g", TASK_COMPLETED_COLOR[1]}, {"b", TASK_COMPLETED_COLOR[2]}}}});
  } else {
    // A strike fade still running would overwrite the alpha set below, so it is stopped first.
    eng().anim().stop_prop(strike, engine::Prop::Alpha);
    scene.set_prop(strike, "alpha", 0);
  }
}

void IntTaskPanelImpl::SetTaskImg(int row, const engine::Json& record) {
  auto& scene = eng().scene();
  const std::string id = Name(record);
  // Object names leave out the "tsk_" prefix: "tsk_kitchen_lamp" leads to
  // "spr_kitchen_lamp_task_img" for the picture and "txt_kitchen_lamp_task_img_count" for its
  // number.
  const std::string ht = id.rfind("tsk_", 0) == 0 ? id.substr(4) : id;
  const std::string picture = "spr_" + ht + "_task_img";
  // Nothing left to find: the picture is removed from the scene for good, not just hidden, so the
  // row stays empty.
  if (Num(record, "count") < 1) {
    if (scene.exists(picture)) scene.remove(picture);
    return;
  }
  if (scene.exists(picture) && scene.exists(Holder(row))) scene.attach(picture, Holder(row));
  // A picture takes the place of the text, so the text and strike of an earlier task on this row
  // have to disappear.
  StopIfThere(eng(), Strike(row), engine::Prop::Alpha);
  if (scene.exists(Text(row))) scene.set_prop(Text(row), "alpha", 0);
  if (scene.exists(Strike(row))) scene.set_prop(Strike(row), "alpha", 0);
  const std::string count_text = "txt_" + ht + "_task_img_count";
  IntTaskPanel* p = panel();
  // The panel's own row record is preferred to the one passed in, since it always has the latest
  // number of finds left.
  const int left = p && p->task_params.count(row) ? Num(p->task_params[row], "count") : Num(record, "count");
  if (scene.exists(count_text)) scene.set_prop(count_text, "text", "x " + std::to_string(left));
}

// Takes the last two parts of the id as scene and task. "tsk_kitchen_lamp" asks the settings of
// "ho_kitchen" whether "lamp" is in its list of picture tasks. An id with fewer than two
// underscores, such as "tsk_lamp", is never a picture task.
bool IntTaskPanelImpl::IsTaskImg(const std::string& id) {
  const std::size_t last = id.rfind('_');
  if (last == std::string::npos || last == 0) return false;
  const std::size_t before = id.rfind('_', last - 1);
  if (before == std::string::npos) return false;
  const std::string scene = id.substr(before + 1, last - before - 1), task = id.substr(last + 1);
  const TaskPanelScene* fields = scene_fields_.get(eng().modules(), "ho_" + scene);
  if (!fields) return false;
  const auto imgs = fields->panel_tasks_img();
  return std::find(imgs.begin(), imgs.end(), task) != imgs.end();
}

// The scene lists the rows that must keep their task. Without scene settings every row may change.
bool IntTaskPanelImpl::CheckTaskChange(int row) {
  IntTaskPanel* p = panel();
  const TaskPanelScene* fields = p ? p->scene_fields() : nullptr;
  if (!fields) return true;
  const auto rows = fields->forbidden_task_change();
  return std::find(rows.begin(), rows.end(), row) == rows.end();
}

// Places the lines and the row holders in one of three ways: by the scene's own table, by the
// fixed door positions, or as a plain grid of four to a line. In the grid only the last, shorter
// line is shifted to centre it.
void IntTaskPanelImpl::SetTaskPos(int rows) {
  auto& scene = eng().scene();
  IntTaskPanel* p = panel();
  const TaskPanelScene* fields = p ? p->scene_fields() : nullptr;
  const auto table = fields ? fields->tasks_line_pos() : std::vector<std::vector<int>>{};
  auto place = [&scene](const std::string& obj, double x, double y, const std::string& parent) {
    if (!scene.exists(obj)) return;
    // The coordinates passed in are offsets within the line, so the holder is hung on its line
    // before they are set.
    if (!parent.empty() && scene.exists(parent)) scene.attach(obj, parent);
    scene.set_many({{obj, {{"x", x}, {"y", y}}}});
  };
  int lines = 0;
  if (!table.empty()) {
    // Records that holders have left their normal places, so the next scene without a table knows
    // it must put them back.
    arranged_ = true;
    lines = static_cast<int>(std::min<std::size_t>(table.size(), 3));
    for (int i = 1; i <= lines; ++i) {
      const auto& line = table[i - 1];
      // A line with fewer than four rows is moved right by one offset for each missing row: three
      // rows shift it by one, two rows by two.
      place(Line(i), task_line_pos_x_offset * (4 - static_cast<double>(line.size())), 0, "");
      // The table holds row numbers; values outside 1 to 12 take up a place on the line but move
      // no holder, which leaves a gap.
      for (std::size_t j = 0; j < line.size(); ++j)
        if (line[j] >= 1 && line[j] <= 12) place(Holder(line[j]), 162.0 * static_cast<double>(j), 0, Line(i));
    }
  } else {
    if (arranged_) {
      arranged_ = false;
      for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 4; ++j) place(Holder(4 * (i - 1) + j), 162.0 * (j - 1), 0, Line(i));
    }
    // Rounds up to whole lines: 9 rows give 3 lines with 1 row on the last, which is then shifted
    // by three offsets. Zero rows still count as one line, so the numbers below stay valid.
    lines = std::max(1, (rows + 3) / 4);
    // Sets every line back to x 0, because an earlier, shorter list may have shifted one. The
    // present y is read and written back, since place always sets both.
    for (int i = 1; i <= 3; ++i) place(Line(i), 0, scene.exists(Line(i)) ? scene.get_prop(Line(i), "y").get<double>() : 0, "");
    if (HopType() == "doors2") {
      arranged_ = true;
      for (int r = 1; r <= 12; ++r)
        place(Holder(r), DOOR_ITEMS_HO_TASK_POS[r - 1][0], DOOR_ITEMS_HO_TASK_POS[r - 1][1], Line((r + 3) / 4));
      lines = 1;  // the block stays at 0
    } else {
      const int last = rows - 4 * (lines - 1);
      place(Line(lines), task_line_pos_x_offset * (4 - std::clamp(last, 0, 4)),
            scene.exists(Line(lines)) ? scene.get_prop(Line(lines), "y").get<double>() : 0, "");
    }
  }
  // Each line beyond the first lifts the block by one offset, so three lines raise it by two and a
  // single line leaves it at 0.
  if (scene.exists(kTasks)) scene.set_prop(kTasks, "y", -task_line_pos_y_offset * (lines - 1));
}

void IntTaskPanelImpl::TaskHeaderShowAnim(const std::string& id) {
  auto& E = eng();
  if (!E.scene().exists(kObject)) {
    E.scene().log().missing_object("task panel show", kObject);
    // The step has to end even without an object to move, or the behaviour would wait for it.
    EndStep(id);
    return;
  }
  StopIfThere(E, kCollect, engine::Prop::Y);
  // TaskHeaderHideAnim leaves this object pushed down, so its animation is stopped and it is put
  // back before the panel rises.
  if (E.scene().exists(kCollect)) E.scene().set_prop(kCollect, "y", 0);
  IntTaskPanel* p = panel();
  const TaskPanelScene* fields = p ? p->scene_fields() : nullptr;
  const std::string h = SceneName();
  auto& scene = E.scene();
  if (const std::string icons = "obj_" + h + "_panel_icons"; !h.empty() && scene.exists(icons)) {
    if (scene.exists("spr_int_taskpanel")) scene.attach(icons, "spr_int_taskpanel");
    scene.set_prop(icons, "y", ICONS_POS_Y);
  }
  if (fields) {
    const auto pair = fields->changed_name();
    if (!pair.empty() && !pair[0].empty() && scene.exists(pair[0] + "_panel_icon"))
      scene.set_many({{pair[0] + "_panel_icon", {{"x", -MOVE_ICON_ANIM_POS_X_END}, {"alpha", 1}}}});
  }
  SetPanelDoors(h);
  if (scene.exists("spr_int_taskpanel_substrate")) scene.set_prop("spr_int_taskpanel_substrate", "visible", false);
  // A scene that gives a task total shows the small counter panel in place of the list. The two
  // are switched by alpha and input together, so the invisible one cannot take clicks.
  const bool counter = fields && fields->panel_task_count_show().has_value();
  E.scene().set_many({{"obj_int_taskpanel", {{"x", counter ? -235.0 : -246.0}}},
                      {"obj_int_taskpanel_panel", {{"alpha", counter ? 0 : 1}, {"input", !counter}}},
                      {"txt_int_taskpanel_header_text", {{"alpha", counter ? 0 : 1}}},
                      {"obj_int_taskpanel_small", {{"alpha", counter ? 1 : 0}, {"input", counter}}}});
  if (counter && p) {
    auto* common = module<Common>(module_name::kCommon);
    if (common) ShowedTaskCountNumSet(Common::NamePartOf(common->CurrentPlace()));
  }
  engine::Engine* e = &E;
  const std::string behaviour = behaviour_name();
  // Waits at the bottom until the first time, then rises to the top by the second. With the
  // fallback values that is y 830 until 0.6 s and 639 at 1.2 s. The callback holds copies and the
  // engine pointer, not this look.
  E.anim().animate(kObject, engine::Prop::Y,
                   {{0, TASKHEADER_MOVE_ANIM_POS_Y_BOT},
                    {TASKHEADER_MOVE_ANIM_TIME_BEG, TASKHEADER_MOVE_ANIM_POS_Y_BOT, engine::kEaseLinear},
                    {TASKHEADER_MOVE_ANIM_TIME_END, TASKHEADER_MOVE_ANIM_POS_Y_TOP, engine::kEaseOut}},
                   false, [e, behaviour, id] { EndWidgetStep(*e, behaviour, id); });
}

void IntTaskPanelImpl::TaskHeaderHideAnim(const std::string& id) {
  auto& E = eng();
  if (!E.scene().exists(kObject)) {
    E.scene().log().missing_object("task panel hide", kObject);
    EndStep(id);
    return;
  }
  engine::Engine* e = &E;
  const std::string behaviour = behaviour_name();
  const double y = E.scene().num(E.scene().find(kObject), engine::Prop::Y);
  const double down = TASKHEADER_MOVE_ANIM_TIME_BEG;
  // Starts from the present y, so a show that is cut short does not jump. The panel is down at the
  // first time, and the flat second part only delays the end of the step until the second time.
  E.anim().animate(kObject, engine::Prop::Y,
                   {{0, y},
                    {down, TASKHEADER_MOVE_ANIM_POS_Y_BOT, engine::kEaseIn},
                    {TASKHEADER_MOVE_ANIM_TIME_END, TASKHEADER_MOVE_ANIM_POS_Y_BOT, engine::kEaseLinear}},
                   false, [e, behaviour, id] { EndWidgetStep(*e, behaviour, id); });
  if (E.scene().exists(kCollect))
    E.anim().animate(kCollect, engine::Prop::Y,
                     {{0, 0}, {down, TASKHEADER_MOVE_ANIM_POS_Y_BOT - TASKHEADER_MOVE_ANIM_POS_Y_TOP, engine::kEaseIn}});
}

void IntTaskPanelImpl::ShowAnim(const std::string& id) {
  SlideY(kObject, MOVE_ANIM_POS_Y_TOP, MOVE_ANIM_TIME, engine::kEaseOut, id, "task panel show");
}

void IntTaskPanelImpl::HideAnim(const std::string& id) {
  SlideY(kObject, MOVE_ANIM_POS_Y_BOT, MOVE_ANIM_TIME, engine::kEaseIn, id, "task panel hide");
}

// Flies the found object and its sparkle to the row, then updates the row when the object lands.
// Earlier finds only change the number shown; the last one strikes the row out and ends the step,
// directly or through CompleteRow.
void IntTaskPanelImpl::CompleteTaskAnim(const std::string& task, const std::string& object, int row, int left,
                                        const std::string& id, const engine::Json& end_action) {
  auto& E = eng();
  const bool picture = IsTaskImg(task);
  auto arrive = [this, task, object, row, left, id, picture, end_action] {
    IntTaskPanel* p = panel();
    // The number is read at landing, not taken from the start of the flight. If two of three
    // objects are found quickly, the record already says 1 when the first lands, and the row does
    // not show an outdated 2.
    const int count = p && p->task_params.count(row) ? Num(p->task_params[row], "count") : left;
    auto& scene = eng().scene();
    // The found object goes when it lands (the flight hangs it in the row's holder); its sparkle,
    // still on its way, flies on from the holder.
    if (!object.empty() && scene.exists(object)) {
      const std::string fx = object + "_effect_" + std::to_string(left);
      if (scene.exists(fx) && scene.exists(Holder(row)) && scene.parent_of(fx) == object) scene.attach(fx, Holder(row));
      scene.remove(object);
    }
    if (left > 0) {
      if (picture) {
        const std::string ht = task.rfind("tsk_", 0) == 0 ? task.substr(4) : task;
        if (scene.exists("txt_" + ht + "_task_img_count"))
          scene.set_prop("txt_" + ht + "_task_img_count", "text", "x " + std::to_string(count));
      } else if (scene.exists(Text(row))) {
        engine::Json params = scene.get_prop(Text(row), "text_params");
        if (params.is_array() && params.size() > 4) {
          params[4] = count;
          scene.set_prop(Text(row), "text_params", params);
        }
      }
      return;
    }
    // A picture row has no text to strike out, so its step ends here and OnStepEnd removes the
    // picture when it redraws the row.
    if (picture) {
      EndStep(id);
      return;
    }
    RunEndAction(eng(), end_action);
    CompleteRow(row, id);
  };
  // Without an object to fly (removed during a level load) the find lands at once.
  if (object.empty() || !E.scene().exists(object) || !E.scene().exists(Holder(row))) {
    CompleteMultyVoiceTask(left == 0);
    arrive();
    return;
  }
  // The sparkle rides on the found object to the row and goes when it lands.
  const std::string fx = MakeEffect(object + "_effect_" + std::to_string(left), kFxFind, object);
  if (!fx.empty()) {
    engine::Engine* e = &E;
    const engine::FlightId flight = E.transporter().fly(engine::Route::SceneToPanel, fx, Holder(row), IntTaskPanel::kFlyTime, [e, fx] {
      if (e->scene().exists(fx)) e->scene().remove(fx);
    });
    // If no flight began, its callback will not come either, so the sparkle is removed here.
    if (flight == engine::kNoFlight) E.scene().remove(fx);
  }
  E.transporter().fly(engine::Route::SceneToPanel, object, Holder(row), IntTaskPanel::kFlyTime, arrive, {.reduced_time = 0.2});
  CompleteMultyVoiceTask(left == 0);
}

// Creates a particle object under the parent and starts it. An empty name means that there is
// nothing to animate or remove later, so callers test for it. Input is off so that the effect does
// not catch clicks meant for what lies beneath.
std::string IntTaskPanelImpl::MakeEffect(const std::string& name, const std::string& resource, const std::string& parent) {
  auto& scene = eng().scene();
  if (!scene.exists(parent)) return "";
  // A sparkle of the same name still playing gives way to the new one.
  if (scene.exists(name)) scene.remove(name);
  if (scene.create(name, engine::Kind::Particles, parent) == engine::kNoObject) return "";
  scene.set_many({{name, {{"picture", resource}, {"input", false}}}});
  eng().particles().play(name);
  return name;
}

// Strikes out a finished row, then hands over to Refill, which ends the step. The row's flash runs
// on its own for 0.6 s and removes itself, while the strike needs only 0.3 s, so the next task is
// not held up by the flash.
void IntTaskPanelImpl::CompleteRow(int row, const std::string& id) {
  auto& E = eng();
  const std::string strike = Strike(row);
  if (const std::string fx = MakeEffect(Holder(row) + "_effect", kFxRow, Holder(row)); !fx.empty()) {
    engine::Engine* e = &E;
    E.anim().animate(fx, engine::Prop::Alpha, {{0, 0}, {0.3, 1, engine::kEaseLinear}, {0.6, 0, engine::kEaseLinear}}, false,
                     [e, fx] {
                       if (e->scene().exists(fx)) e->scene().remove(fx);
                     });
  }
  if (!E.scene().exists(strike)) {
    Refill(row, id);
    return;
  }
  E.scene().set_many({{strike, {{"scale_x", 0.526}, {"r", TASK_COMPLETED_COLOR[0]}, {"g", TASK_COMPLETED_COLOR[1]},
                                {"b", TASK_COMPLETED_COLOR[2]}}}});
  E.anim().animate(strike, engine::Prop::Alpha, {{0, 0}, {0.3, 0.7, engine::kEaseLinear}}, false,
                   [this, row, id] { Refill(row, id); });
}

// Gives a finished row the next queued task, if there is one and the row may change. Each way
// through ends the step exactly once, since the count of the finished task is closed only then.
void IntTaskPanelImpl::Refill(int row, const std::string& id) {
  IntTaskPanel* p = panel();
  const engine::Json extra = p ? p->GetAdditionalTask() : engine::Json();
  if (extra.is_null() || !CheckTaskChange(row)) {
    EndStep(id);
    return;
  }
  // The row takes a copy: the queued task's own record keeps its count for the counting.
  p->task_id[Name(extra)] = row;
  p->task_params[row] = RowRecord(extra);
  auto& E = eng();
  const std::string holder = Holder(row);
  if (!E.scene().exists(holder)) {
    EndStep(id);
    return;
  }
  E.anim().animate(holder, engine::Prop::Alpha, {{0, 1}, {0.2, 0, engine::kEaseLinear}}, false, [this, row, id, holder, extra] {
    // Ending the step here makes OnStepEnd draw the row from the record stored above, while the
    // holder is fully transparent. The change of text is therefore not seen, and the holder then
    // fades in with the new task.
    EndStep(id);
    auto& scene = eng().scene();
    if (scene.exists(Strike(row))) scene.set_prop(Strike(row), "alpha", 0);
    eng().anim().animate(holder, engine::Prop::Alpha, {{0, 0}, {0.2, 1, engine::kEaseLinear}}, false, [this, extra] {
      // The new task's objects become clickable only when its row is fully visible again, so
      // nothing can be found before its name can be read. Objects of a marked task are left as
      // they are.
      if (Num(extra, "marked") != 0 || !extra.contains("hint") || !extra["hint"].is_array()) return;
      auto& sc = eng().scene();
      for (const engine::Json& group : extra["hint"])
        if (group.is_array())
          for (const engine::Json& o : group)
            if (o.is_string() && sc.exists(o.get<std::string>())) sc.set_prop(o.get<std::string>(), "input", true);
    });
  });
}

// Shows the scene's total less the finds stored in its record: a total of 20 with 7 names in
// "found" gives 13. A scene without a total has no counter, and a record without a list counts as
// no finds.
void IntTaskPanelImpl::ShowedTaskCountNumSet(const std::string& scene) {
  const TaskPanelScene* fields = scene_fields_.get(eng().modules(), "ho_" + scene);
  if (!fields || !fields->panel_task_count_show()) return;
  SavedState s = saved();
  const engine::Json* rec = s.event(s.currentprogress(), "win_" + scene);
  const std::size_t found = rec && rec->is_object() && rec->contains("found") && (*rec)["found"].is_array() ? (*rec)["found"].size() : 0;
  const int left = *fields->panel_task_count_show() - static_cast<int>(found);
  const char* text = "txt_int_taskpanel_task_count_text";
  if (eng().scene().exists(text)) eng().scene().set_prop(text, "text", std::to_string(left));
}

// Only the three colour entries of the row's text are replaced, so name and count stay as SetTask
// left them. A row whose text was never filled has too few entries and is skipped.
void IntTaskPanelImpl::UnmarkTaskAnim(const std::string&, int row) {
  auto& scene = eng().scene();
  if (!scene.exists(Text(row))) return;
  engine::Json params = scene.get_prop(Text(row), "text_params");
  if (!params.is_array() || params.size() < 3) return;
  for (int i = 0; i < 3; ++i) params[i] = TASK_COLOR[i];
  scene.set_prop(Text(row), "text_params", params);
}

void IntTaskPanelImpl::MarkTaskAnim(const std::string&, int) {}

}  // namespace game
