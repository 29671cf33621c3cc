/*
 * Runs a close-up view through the phases None, ZoomIn, Open, ZoomOut and back to None. Open and
 * Close only start a zoom through the look module; the phase moves on when EventAnimEnd receives
 * the matching step name. A non-empty current_ marks a subroom as shown and blocks another Open
 * until the zoom-out has ended. The room underneath is switched off when the zoom-in starts and
 * comes back as the last step of the zoom-out.
 */
#include "game/core/subroom.hpp"

#include <stdexcept>

#include "engine/services.hpp"
#include "game/core/interface_calls.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"
#include "game/core/scene_properties.hpp"

namespace game {

namespace {

// {x, y} or [x, y].
engine::Point point_arg(const engine::Json& j) {
  // A coordinate missing from the object form counts as 0, so {x: 5} gives (5, 0). The array form
  // is strict: exactly two numbers, or the throw below.
  if (j.is_object()) return {j.value("x", 0.0), j.value("y", 0.0)};
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) return {j[0].get<double>(), j[1].get<double>()};
  throw std::invalid_argument("a point is {x, y} or [x, y], not " + j.dump());
}

}  // namespace

engine::Point DrawnSize(engine::Scene& scene, const std::string& object) {
  const engine::Object* o = scene.get(scene.find(object));
  if (!o) {
    scene.log().missing_object("drawn size", object);
    return {};
  }
  const engine::Json& size = o->data.is_object() && o->data.contains("size") ? o->data["size"] : engine::Json();
  if (!size.is_object()) return {};
  return {size.value("w", 0.0), size.value("h", 0.0)};
}

Subroom::Subroom(Runtime& rt) : GameModule(module_name::kSubroom, rt) {
  expose("Define", [this](const engine::Args& a) {
    if (a.empty() || !a[0].is_string()) throw std::invalid_argument("subroom.Define needs a subroom name");
    Define(a[0].get<std::string>());
    return engine::Json();
  });
  expose("Open", [this](const engine::Args& a) {
    if (a.size() < 3 || !a[0].is_string()) throw std::invalid_argument("subroom.Open needs a subroom and two points");
    Open(a[0].get<std::string>(), point_arg(a[1]), point_arg(a[2]), a.size() > 3 && a[3].is_boolean() && a[3].get<bool>());
    return engine::Json();
  });
  expose("Close", &Subroom::Close);
  expose("EventAnimEnd", &Subroom::EventAnimEnd);
  expose("Destroy", &Subroom::Destroy);
}

void Subroom::Init() {
  // Back to the None phase with no tables: a table defined before Init is gone afterwards and has
  // to be defined again.
  current_.clear();
  begin_ = end_ = {};
  phase_ = Phase::None;
  baked_ = false;
  tables_.clear();
  eng().scene().attach(kLayer, engine::Scene::kLevelLayer);
  if (engine::Module* impl = eng().load_module(kLookPath)) impl->Init();
}

SubroomTable& Subroom::Define(const std::string& name) {
  if (name.empty()) throw std::invalid_argument("a subroom table needs a name");
  // Assigning a fresh table drops the operations of an earlier one under this name. The returned
  // reference stays good while other names are added, because a std::map does not move its
  // entries; it ends with the clear in Init.
  return tables_[name] = SubroomTable{};
}

SubroomTable* Subroom::Table(const std::string& name) {
  auto it = tables_.find(name);
  return it == tables_.end() ? nullptr : &it->second;
}

// The member pointer selects the operation, and `what` only labels the report, as in
// "zz_a.PreOpen". A subroom without a table, or with this operation unset, is passed over
// silently.
void Subroom::CallTable(const std::string& subroom, std::function<void()> SubroomTable::*op, const char* what) {
  SubroomTable* t = Table(subroom);
  if (!t || !(t->*op)) return;
  // A copy: the operation may define the table anew.
  const std::function<void()> fn = t->*op;
  RunReported(eng(), fn, subroom + "." + what);
}

void Subroom::SetRoom(bool on) {
  eng().modules().call(module_name::kRoom, "SetCurrentRoomActive", {on});
  eng().modules().call(module_name::kRoom, "SetCurrentRoomInput", {on});
}

void Subroom::Open(const std::string& subroom, engine::Point begin, engine::Point end, bool free) {
  auto& E = eng();
  auto& scene = E.scene();
  // Every refusal, the throw for a missing look included, comes before the first change, so a
  // refused Open leaves the room active and the state as it was.
  if (shown()) {
    E.log().debug("subroom " + subroom + " not opened: " + current_ + " is shown");
    return;
  }
  if (subroom.empty() || !scene.exists(subroom)) {
    E.log().warning("subroom not opened: there is no scene '" + subroom + "'");
    return;
  }
  SceneLooks* look = looks();
  if (!look || !look->HasSubroomLook()) throw std::logic_error("subroom: the look module 'subroom_impl' is not loaded");

  SetRoom(false);
  SetProperties(scene, "set_many", kLayer, {{"active", true}, {"input", true}, {"visible", true}});
  current_ = subroom;
  begin_ = begin;
  end_ = end;
  phase_ = Phase::ZoomIn;

  scene.attach(kBackdrop, kLayer);
  // Input stays off during the zoom; EventAnimEnd turns it on once the "show" step has ended.
  SetProperties(scene, "set_many", subroom, {{"active", true}, {"input", false}, {"visible", true}, {"z", 1}});
  scene.attach(subroom, kLayer);
  baked_ = true;

  if (free) {
    scene.attach(kFreeFrameGrid, subroom);
    scene.attach(kFrameArea, subroom);
  } else {
    scene.attach(kFrameArea, kFrameLook);
  }
  look->ShowSubroom(kShowStep, subroom, begin, end, free);

  // This engine draws the subroom as it is, so its baked picture measures its drawn size.
  const engine::Point size = DrawnSize(scene, subroom);
  if (auto* ui = module<InterfaceCalls>(module_name::kInterface)) ui->ConstructFrameSubroom(size.x, size.y, free);
  // Called last, so that PreOpen finds current_, the points, the phase and the frame already set
  // up.
  CallTable(subroom, &SubroomTable::PreOpen, "PreOpen");
}

void Subroom::Close() {
  // A Close during ZoomIn is accepted. If the "show" step still reports its end afterwards, the
  // phase no longer matches and EventAnimEnd only logs it.
  if (!shown() || phase_ == Phase::ZoomOut) return;
  SceneLooks* look = looks();
  if (!look || !look->HasSubroomLook()) throw std::logic_error("subroom: the look module 'subroom_impl' is not loaded");
  const std::string subroom = current_;
  // Set before PreClose runs, so a Close called from inside that operation returns at once instead
  // of starting a second zoom-out.
  phase_ = Phase::ZoomOut;
  eng().scene().set_prop(subroom, "input", false);
  CallTable(subroom, &SubroomTable::PreClose, "PreClose");
  baked_ = true;
  look->HideSubroom(kHideStep, subroom, begin_, end_);
}

void Subroom::EventAnimEnd(const std::string& step) {
  auto& E = eng();
  auto& scene = E.scene();
  if (step == kShowStep) {
    if (phase_ != Phase::ZoomIn) return E.log().warning("subroom: a zoom-in ended while none was running");
    // The phase and input change before the table's Open runs, so that operation already works
    // with an open subroom and may close it.
    phase_ = Phase::Open;
    baked_ = false;
    scene.set_prop(current_, "input", true);
    CallTable(current_, &SubroomTable::Open, "Open");
  } else if (step == kHideStep) {
    if (phase_ != Phase::ZoomOut) return E.log().warning("subroom: a zoom-out ended while none was running");
    const std::string subroom = current_;
    baked_ = false;
    // Runs while the subroom is still attached and current_ still names it, so opening another
    // subroom from this operation is refused.
    CallTable(subroom, &SubroomTable::Close, "Close");
    scene.detach(subroom);
    scene.detach(kBackdrop);
    const std::string platform = E.display().platform();
    if (platform == "ios" || platform == "android")
      E.log().debug("subroom " + subroom + ": graphics released with the resources no longer used");
    SetProperties(scene, "set_many", kLayer, {{"active", false}, {"input", false}, {"visible", false}});
    current_.clear();
    begin_ = end_ = {};
    phase_ = Phase::None;
    // Comes after current_ is cleared, so whatever the room's return sets off finds shown() false
    // and can open a subroom again.
    SetRoom(true);
  } else {
    E.log().warning("subroom: unknown zoom step '" + step + "'");
  }
}

}  // namespace game
