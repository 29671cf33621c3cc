// The porting record's exit zones, notch layout and zoom switch. On a touch screen there is no
// hover, so the open exits of a room blink by themselves and their hover handlers go.
#include <string_view>

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "game/services/port.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/saved_state.hpp"
#include "game/core/scene_properties.hpp"

namespace game {

namespace {

// One scene of a gate list: the targets of its exits that blink from the start and those that
// stay dark until the scene lights them.
struct SceneGates {
  // The full name with its prefix, since GrmLightOn compares it whole.
  const char* scene;
  // Bare place names; build turns them into highlight names.
  std::vector<const char*> lit;
  std::vector<const char*> dark;
};

// Flattens the table to one row per exit, a scene's lit exits before its dark ones. "rm_street"
// with the target "courtyard" becomes "grm_street_courtyard_focus". A scene name without an
// underscore would be used whole, because npos + 1 wraps to 0.
Port::GateList build(const std::vector<SceneGates>& table) {
  Port::GateList list;
  for (const SceneGates& g : table) {
    const std::string scene = g.scene;
    const std::string place = scene.substr(scene.find('_') + 1);
    for (const char* t : g.lit) list.push_back({scene, "grm_" + place + "_" + t + "_focus", 1});
    for (const char* t : g.dark) list.push_back({scene, "grm_" + place + "_" + t + "_focus", 0});
  }
  return list;
}

constexpr std::string_view kFocusSuffix = "_focus";

// The exit zone of a highlight: its name less "_focus".
std::string zone_of(const std::string& highlight) {
  // The cut goes by length alone and does not check the ending, so it expects names made by build:
  // "grm_street_courtyard_focus" gives "grm_street_courtyard". A name no longer than the suffix
  // comes back unchanged.
  return highlight.size() > kFocusSuffix.size() ? highlight.substr(0, highlight.size() - kFocusSuffix.size()) : highlight;
}

// Empties only the enter and leave handlers, so the zone's tap handler keeps working.
void clear_hover(engine::Engine& E, const std::string& object) {
  if (!E.scene().exists(object)) {
    E.log().debug("exit zones: no object " + object + " to take the hover from");
    return;
  }
  E.scene().set_handler(object, engine::on::Enter, {});
  E.scene().set_handler(object, engine::on::Leave, {});
}

}  // namespace

// The index is the chapter number less one. The scenes with the prefixes ho and mg each have a
// single exit that starts dark, so it blinks only after GrmEventLightOn. Lighting changes go to
// the list_gates member, not to this table, which is why a new load starts from these values
// again. A new exit needs a target spelled as in its zone's object name.
std::array<Port::GateList, 4> Port::DefaultGateLists() {
  return {
      build({{"ho_decorationshop", {}, {"courtyard"}},
             {"ho_intrunk", {}, {"bridge"}},
             {"ho_onbalcony", {}, {"street"}},
             {"ho_story", {}, {"neartowngates"}},
             {"mg_casefiles", {}, {"investigationroom"}},
             {"mg_fight", {}, {"bridge"}},
             {"mg_ondoor", {}, {"street"}},
             {"rm_bridge", {"nearpolicedepartment"}, {}},
             {"rm_courtyard", {"street"}, {}},
             {"rm_investigationroom", {"policedepartment"}, {}},
             {"rm_nearpolicedepartment", {"street"}, {"policedepartment", "bridge"}},
             {"rm_neartowngates", {}, {"street"}},
             {"rm_policedepartment", {"nearpolicedepartment"}, {"investigationroom"}},
             {"rm_street", {"neartowngates"}, {"courtyard", "nearpolicedepartment"}}}),
      build({{"ho_greenhouse", {}, {"nearhouse"}},
             {"ho_inwater", {}, {"nearhouse"}},
             {"ho_ruins", {}, {"neartown"}},
             {"mg_dolls", {}, {"kitchen"}},
             {"mg_forkliftcontrol", {}, {"neararchive"}},
             {"mg_oldnewspapers", {}, {"archive"}},
             {"mg_shot", {}, {"neartown"}},
             {"rm_archive", {"reception"}, {}},
             {"rm_kitchen", {"livingroom"}, {}},
             {"rm_livingroom", {"nearhouse"}, {"kitchen"}},
             {"rm_neararchive", {"reception"}, {"nearhouse"}},
             {"rm_nearhouse", {"neararchive"}, {"livingroom"}},
             {"rm_reception", {"neararchive"}, {"archive"}}}),
      build({{"ho_collection", {}, {"luthersroom"}},
             {"ho_release", {}, {"atluthershouse"}},
             {"ho_throughforest", {}, {"graveyard"}},
             {"mg_carousel", {}, {"insidehouse"}},
             {"mg_inthepast", {}, {"lvl3bridge"}},
             {"mg_traps", {}, {"atluthershouse"}},
             {"rm_atluthershouse", {"atsheriffhouse"}, {"luthersroom"}},
             {"rm_atsheriffhouse", {"graveyard"}, {"insidehouse", "atluthershouse"}},
             {"rm_graveyard", {}, {"atsheriffhouse"}},
             {"rm_insidehouse", {"atsheriffhouse"}, {}},
             {"rm_luthersroom", {"atluthershouse"}, {}},
             {"rm_lvl3bridge", {"graveyard"}, {}}}),
      build({{"ho_belongings", {}, {"townruins"}},
             {"ho_inpictures", {}, {"study"}},
             {"ho_insidedebris", {}, {"outsideluthershouse"}},
             {"ho_insidefountain", {}, {"outsidemansion"}},
             {"mg_basement", {}, {"insidemansion"}},
             {"mg_battle", {}, {"diningroom"}},
             {"mg_lvl4ondoor", {}, {"outsidemansion"}},
             {"rm_bigbarn", {"onfarm"}, {}},
             {"rm_diningroom", {"onfarm"}, {}},
             {"rm_insidemansion", {"outsidemansion"}, {"study"}},
             {"rm_lvl4bridge", {"townruins"}, {"outsidemansion", "outsideluthershouse"}},
             {"rm_onfarm", {}, {"diningroom", "bigbarn", "townruins"}},
             {"rm_outsideluthershouse", {"lvl4bridge"}, {}},
             {"rm_outsidemansion", {"lvl4bridge"}, {"insidemansion"}},
             {"rm_study", {"insidemansion"}, {}},
             {"rm_townruins", {"onfarm"}, {"lvl4bridge"}}}),
  };
}

void Port::ExposeExits() {
  // A caller by name gets a copy of the rows, so changing it does not alter the list in force.
  // Null stands for no current progress type.
  expose("GetCurListGates", [this](const engine::Args&) {
    const GateList* list = GetCurListGates();
    if (!list) return engine::Json();
    engine::Json rows = engine::Json::array();
    for (const GateRow& r : *list) rows.push_back({{"scene", r.scene}, {"highlight", r.highlight}, {"lit", r.lit}});
    return rows;
  });
  expose("GrmLightOn", &Port::GrmLightOn, {.names = {"the scene"}, .required = 1});
  expose("GrmEventLightOn", &Port::GrmEventLightOn, {.names = {"the highlight"}, .required = 1});
  expose("GrmEventLightOff", &Port::GrmEventLightOff, {.names = {"the highlight"}, .required = 1});
  expose("checkIphoneX", &Port::checkIphoneX);
  expose("fixUI", &Port::fixUI);
  expose("Scale", &Port::Scale, {.names = {"enable", "the scene"}, .required = 1});
  expose("fixGrmInput", &Port::fixGrmInput, {.names = {"the object"}, .required = 1});
  expose("checkGrmInput", &Port::checkGrmInput, {.names = {"the object"}, .required = 1});
}

// --- gate lists -----------------------------------------------------------------------------------

Port::GateList* Port::GetCurListGates() {
  SavedState s = saved();
  const engine::Json& root = s.root();
  if (!root.is_object()) return nullptr;
  const auto it = root.find("currentprogress");
  // The order matters: get_ref needs a string, so the type is tested before the text is read.
  if (it == root.end() || !it->is_string() || !SavedState::is_progress_type(it->get_ref<const std::string&>()))
    return nullptr;
  const std::string type = it->get<std::string>();
  std::string chapter;
  // The record's own chapter is used when it is text; otherwise the saved state's chapter for that
  // type decides.
  if (const engine::Json* c = s.common_record(type); c && c->contains("chapter") && (*c)["chapter"].is_string())
    chapter = (*c)["chapter"].get<std::string>();
  else
    chapter = s.chapter(type);
  // Only the last character counts, so a chapter ending in 2 selects list_gates[1]. The pointer
  // leads to the member itself: the lit marks that callers change last as long as this object.
  switch (chapter.empty() ? '\0' : chapter.back()) {
    case '2': return &list_gates[1];
    case '3': return &list_gates[2];
    case '4':
    case 't': return &list_gates[3];
    default: return &list_gates[0];  // "1", "l" (a fresh progress's "level") and anything else
  }
}

void Port::Blink(const std::string& highlight) {
  auto& E = eng();
  if (!E.scene().exists(highlight)) {
    E.log().debug("exit zones: no highlight " + highlight + " to blink");
    return;
  }
  // The delay lies between 1.5 and 2.5 s, and the random part keeps the exits of one room from
  // blinking in step. With d = 2 the highlight is full at 1 s, holds until 2 s, is dark at 3 s and
  // stays dark until the loop restarts at 3.6 s.
  const double d = kBlinkBase + random().Real(0, 1);
  blink_ids_[highlight] =
      E.anim().animate(highlight, engine::Prop::Alpha, {{0, 0}, {d / 2, 1}, {d, 1}, {1.5 * d, 0}, {1.8 * d, 0}}, true);
}

bool Port::IsBlinking(const std::string& highlight) const {
  const auto it = blink_ids_.find(highlight);
  // An id stays in the map after its blink has been stopped, so finding it is not enough; the
  // animation itself is asked.
  return it != blink_ids_.end() && rt_.engine.anim().running(it->second);
}

// Works on the rows of one scene in the current chapter's list and does nothing without a current
// progress. The lit marks are only read here; GrmEventLightOn and GrmEventLightOff change them.
void Port::GrmLightOn(const std::string& scene) {
  GateList* list = GetCurListGates();
  if (!list) return;
  auto& E = eng();
  for (const GateRow& row : *list) {
    if (row.scene != scene) continue;
    if (row.lit == 1) {
      clear_hover(E, row.highlight);
      // The highlight is switched on before its blink starts, since the blink drives only the
      // alpha and would not make a hidden object visible.
      if (E.scene().exists(row.highlight)) SetProperties(E.scene(), "set_many", row.highlight, {{"active", true}, {"visible", true}});
      Blink(row.highlight);
    }
    // A dark exit the game has removed for good has no hover left to take.
    const std::string zone = zone_of(row.highlight);
    // A lit exit is expected to exist, so a missing zone is logged by clear_hover; a missing dark
    // one is passed over silently.
    if (row.lit == 1 || E.scene().exists(zone)) clear_hover(E, zone);
  }
}

// Searches the whole chapter list, not just the scene on screen. An exit whose highlight is not
// loaded is still marked lit; Blink only logs the absence, and GrmLightOn starts the blink when
// that scene is entered.
void Port::GrmEventLightOn(const std::string& highlight) {
  GateList* list = GetCurListGates();
  if (!list) return;
  auto& E = eng();
  bool listed = false;
  for (GateRow& row : *list) {
    if (row.highlight != highlight) continue;
    listed = true;
    if (row.lit == 1) continue;  // keeps its running blink
    clear_hover(E, highlight);
    // Stops a fade still running from GrmEventLightOff, which would otherwise drive the same alpha
    // as the new blink.
    if (E.scene().exists(highlight)) E.anim().stop_prop(highlight, engine::Prop::Alpha);
    row.lit = 1;
    Blink(highlight);
  }
  if (!listed) E.log().debug("GrmEventLightOn: " + highlight + " is not in the gate list in force");
}

void Port::GrmEventLightOff(const std::string& highlight) {
  GateList* list = GetCurListGates();
  if (!list) return;
  auto& E = eng();
  bool listed = false;
  for (GateRow& row : *list) {
    if (row.highlight != highlight) continue;
    listed = true;
    // Marked before the object is looked up, so an exit in a scene that is not loaded also stays
    // dark on the next entry.
    row.lit = 0;
    clear_hover(E, highlight);
    const engine::ObjectId id = E.scene().find(highlight);
    if (id == engine::kNoObject) continue;
    // The blink loops without end, so it must stop before the fade can bring the alpha down.
    E.anim().stop_prop(highlight, engine::Prop::Alpha);
    // Read after the stop, so the fade starts from what is on screen: a highlight caught at 0.4
    // goes from 0.4 to 0 in 0.1 s instead of jumping.
    const double a = E.scene().num(id, engine::Prop::Alpha);
    E.anim().animate(highlight, engine::Prop::Alpha, {{0, a}, {kLightOffTime, 0}});
  }
  if (!listed) E.log().debug("GrmEventLightOff: " + highlight + " is not in the gate list in force");
}

// --- notch layout ---------------------------------------------------------------------------------

void Port::fixUI() {
  if (!checkIphoneX() || strip_made_) return;
  auto& scene = eng().scene();
  if (!scene.exists(Interface::kOriginHub)) {
    eng().log().missing_object("fixUI", Interface::kOriginHub);
    return;
  }
  // Set only once the hub is known to exist, so a call made too early can be repeated later with
  // effect.
  strip_made_ = true;
  const engine::ObjectId id = scene.create(kBottomStrip, engine::Kind::Picture, Interface::kOriginHub);
  // The y works out as 737.28 + 38 = 775.28. Input is off so that the strip takes no taps.
  scene.set_many({{kBottomStrip,
                   {{"picture", kBottomStripPicture}, {"x", 512}, {"y", 768 * 0.96 + 50 - 12}, {"input", false}}}});
  scene.set_z(id, 0);
}

// Walks everything below the object, but does not test the object itself. The phone model is asked
// again at each level, and a missing object is logged.
void Port::checkGrmInput(const std::string& object) {
  if (!checkIphoneX()) return;
  auto& scene = eng().scene();
  if (!scene.exists(object)) {
    eng().log().missing_object("checkGrmInput", object);
    return;
  }
  for (const std::string& child : scene.children(object)) {
    const engine::Object* o = scene.get(scene.find(child));
    // The size must match exactly. The new rectangle keeps its x and runs from -162 to 0; being
    // 162 high, it no longer matches, so a second pass leaves it as it is.
    if (o && Common::PrefixOf(child) == "grm" && o->input_rect && o->input_rect->w == 1024 && o->input_rect->h == 142)
      scene.set_prop(child, "input_rect", engine::Json::array({o->input_rect->x, -162, 1024, 162}));
    // Goes down into every child, matching or not, because zones may sit inside other containers.
    checkGrmInput(child);
  }
}

void Port::fixGrmInput(const std::string& object) { checkGrmInput(object); }

// --- zoom -----------------------------------------------------------------------------------------

void Port::Scale(int enable, std::optional<std::string> scene) {
  auto& E = eng();
  // An empty name is treated like an absent one, so both fall back to the recorded room.
  std::string name = scene.value_or("");
  if (name.empty()) name = common().GetCurrentRoom().value_or("");
  if (name.empty()) name = "rm_intro";
  // "ho_ruins" with enable 1 turns the zoom on; "mg_dolls", or the fallback "rm_intro", leaves it
  // off whatever enable says.
  const bool on = enable == 1 && Common::PrefixOf(name) == "ho";
  E.phone().set_multitouch(on);
  // Sent for off as well as on, so the listeners and the phone's multitouch switch get the same
  // state.
  E.bus().send(engine::msg::PinchZoom, {{"on", on}});
}

}  // namespace game
