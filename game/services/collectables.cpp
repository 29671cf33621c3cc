/*
 * Records taken figurines in the saved state, counts found collectables per room, cross-fades
 * pairs of morph pictures, and keeps room miniatures, location flags and game time. Most of this
 * lives in the saved JSON root, whose shape is checked before use, so a missing or damaged record
 * leads to a default, a rebuild or an early return. RemoveCollectable has to run while the level's
 * collectables are still in the scene: it notes their rooms, and the counts GetCollectable makes
 * later rest on those notes. The morph cycle and the game-time count keep going by restarting from
 * their own end callbacks.
 */
#include "game/services/collectables.hpp"

#include <algorithm>

#include "engine/media.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"
#include "game/core/sequence.hpp"

namespace game {

using engine::Json;

namespace {
constexpr const char* kAchievPanels = "int_achiev";

std::string Figurine(int n) { return Collectables::kFigurinePrefix + std::to_string(n); }

// Entry n (from 1) of a saved list of flags is 1.
bool FlagSet(const Json& vy, const char* field, int n) {
  // Numbers start at 1 and the array at 0, so n = 3 reads index 2. The n < 1 test comes before the
  // cast, which would turn 0 or a negative number into a huge index.
  if (!vy.is_object() || n < 1) return false;
  auto it = vy.find(field);
  if (it == vy.end() || !it->is_array() || static_cast<std::size_t>(n) > it->size()) return false;
  // to_int gives an empty optional for a value it can't convert, and that compares unequal to 1,
  // so such an entry counts as not set.
  return engine::to_int((*it)[static_cast<std::size_t>(n - 1)]) == 1;
}
}  // namespace

Collectables::Collectables(CommonImpl& owner) : ServiceComponent(owner) {
  expose("GetCollectable", &Collectables::GetCollectable, {.names = {"n"}, .required = 1});
  expose("RemoveCollectable", &Collectables::RemoveCollectable);
  expose("IsCollectableAvailible", &Collectables::IsCollectableAvailible, {.names = {"n"}, .required = 1});
  expose("IsMorphAvailible", &Collectables::IsMorphAvailible, {.names = {"n"}, .required = 1});
  expose("IsFlowersTaken", &Collectables::IsFlowersTaken, {.names = {"n"}, .required = 1});
  expose("AnimMorphObject", &Collectables::AnimMorphObject, {.names = {"n"}, .required = 1});
  // Only the room is required; the number is optional in the method too, and leaving it out stores
  // false for the room.
  expose("ChangeRoomMiniback", &Collectables::ChangeRoomMiniback, {.names = {"room", "number"}, .required = 1});
  expose("Tutorial11_Click", &Collectables::Tutorial11_Click);
  expose("Tutorial14_Click", &Collectables::Tutorial14_Click);
  expose("Tutorial15_Click", &Collectables::Tutorial15_Click);
  expose("MenuMorph", &Collectables::MenuMorph, {.names = {"step"}, .required = 1});
  expose("MenuOpenLocation", &Collectables::MenuOpenLocation, {.names = {"name", "chapter"}, .required = 2});
  expose("MenuCloseLocation", &Collectables::MenuCloseLocation, {.names = {"name", "chapter"}, .required = 2});
  expose("MenuCheckLocation", &Collectables::MenuCheckLocation, {.names = {"name", "chapter"}, .required = 2});
  expose("StartCountGameTime", &Collectables::StartCountGameTime, {.names = {"index"}, .required = 1});
}

// --- figurines ------------------------------------------------------------------------------------

Json* Collectables::CollectableList() {
  Json& vy = saved().root();
  if (!vy.is_object()) return nullptr;
  // operator[] adds a missing key as null, which is why null is replaced silently below while any
  // other non-list is logged first. The returned pointer leads into the saved tree itself, so a
  // push through it changes the save.
  Json& list = vy["collectable"];
  if (!list.is_array()) {
    if (!list.is_null()) eng().log().debug("collectable is not a list (" + list.dump() + "); made empty");
    list = Json::array();
  }
  return &list;
}

void Collectables::GetCollectable(int n) {
  auto& E = eng();
  if (n < 1 || n > kFigurines) {
    E.log().warning("GetCollectable: there is no figurine " + std::to_string(n) + " (1 to 12)");
    return;
  }
  // Also true when there is no saved state at all, so the null check on the list below is still
  // needed.
  if (!IsCollectableAvailible(n)) {
    E.log().debug("GetCollectable: figurine " + std::to_string(n) + " is taken already");
    return;
  }
  Json* list = CollectableList();
  if (!list) {
    E.log().warning("GetCollectable: no saved state; figurine " + std::to_string(n) + " is not taken");
    return;
  }
  // The record goes in before any notice or animation: a second call for the same n then stops at
  // the check above, and the recount on the next line already includes this figurine.
  list->push_back(Json{{"num", n}, {"first_appearance", true}});
  // Uses the rooms noted earlier, not the scene, so it works whether or not the figurine is on
  // screen. A figurine with no noted room adds to no count.
  CountFoundPerRoom();

  const std::string figurine = Figurine(n);
  auto& scene = E.scene();
  const bool on_screen = scene.exists(figurine);
  // Input goes off at once, because the figurine stays in the scene until its fade has ended.
  if (on_screen) scene.set_prop(figurine, "input", false);

  if (auto* glue = module<InterfaceImpl>(module_name::kInterfaceImpl)) glue->ShowAchiev("qe_col_" + std::to_string(n));
  else E.log().debug("GetCollectable: interface_impl is not loaded; no notice of figurine " + std::to_string(n));

  if (!on_screen) {
    // Nothing to animate, so nothing would release a lock: the record alone.
    E.log().debug("GetCollectable: no " + figurine + " in the scene");
    sound().PlayAudio("snd", kTakeSound);
    return;
  }
  const std::string effect = kTakeEffectPrefix + std::to_string(n);
  // The steps capture the names by value, since they can run after this call has returned and its
  // locals are gone.
  Sequence(runtime())
      .Lock()
      .Then([this, figurine, effect] {
        auto& sc = eng().scene();
        auto& anim = eng().anim();
        // Two pulses in 0.8: the scale rises to 1.2 at 0.2 and again at 0.6, returning to 1 after
        // each.
        for (engine::Prop p : {engine::Prop::ScaleX, engine::Prop::ScaleY})
          anim.animate(figurine, p, {{0, 1}, {0.2, 1.2}, {0.4, 1}, {0.6, 1.2}, {0.8, 1}});
        // Clears an effect left under the same name before a new one is created.
        if (sc.exists(effect)) sc.remove(effect);
        const engine::ObjectId fx = sc.create(effect, engine::Kind::Particles, figurine);
        sc.set_z(fx, kTakeEffectZ);
        sc.set_prop(effect, "picture", kTakeEffect);
        eng().particles().play(effect);
      })
      .Sound(kTakeSound)
      .Animate(figurine, engine::Prop::Alpha, {{0, 1}, {kTakeHold, 1}, {kTakeEnd, 0}})
      .Then([this, figurine] {
        // Checked again because the figurine may have left the scene while the sequence was
        // running.
        if (eng().scene().exists(figurine)) eng().scene().remove(figurine);
      })
      .Unlock()
      .Run();
}

namespace {
// The bonus objects of the chapters' rooms, by the saved flag list that records their take.
constexpr int kBonusObjects = 28;
// Ties a saved flag list to the scene objects it records. With flags "bonus" and prefix
// "obj_bonus_", object obj_bonus_5 is taken when entry 5 of the list, index 4, is 1.
struct BonusKind {
  const char* flags;
  const char* prefix;
};
constexpr BonusKind kBonusKinds[] = {{"bonus", "obj_bonus_"}, {"bonus_ravens", "spr_col_eye_"}};
}  // namespace

void Collectables::NoteCollectableRooms() {
  // Objects taken since the last note keep their room; the component lives for one level.
  if (!ctx().game) return;
  const auto& rooms = ctx().game->map_rooms;
  auto& scene = eng().scene();
  // Climbs from the object's parent upwards and returns the nearest ancestor that is a map room,
  // or an empty string when the chain ends without one.
  const auto room_of = [&](const std::string& object) {
    for (std::string at = scene.parent_of(object); !at.empty(); at = scene.parent_of(at))
      if (rooms.contains(at)) return at;
    return std::string();
  };
  for (int n = 1; n <= kFigurines; ++n) {
    const std::string figurine = Figurine(n);
    if (!scene.exists(figurine)) continue;
    const std::string room = room_of(figurine);
    // Notes are added or overwritten here but not cleared, so a figurine that has since left the
    // scene keeps its room.
    if (!room.empty()) figurine_rooms_[n] = room;
    else eng().log().debug("collectables: " + figurine + " lies in no map room");
  }
  for (const BonusKind& kind : kBonusKinds)
    for (int n = 1; n <= kBonusObjects; ++n) {
      const std::string object = kind.prefix + std::to_string(n);
      if (!scene.exists(object)) continue;
      if (const std::string room = room_of(object); !room.empty()) bonus_rooms_[kind.flags][n] = room;
    }
}

std::string Collectables::FigurineRoom(int n) const {
  auto it = figurine_rooms_.find(n);
  return it == figurine_rooms_.end() ? std::string() : it->second;
}

// Recounts from the saved records instead of adding one, so repeated calls give the same numbers.
// If a room holds figurines 3 and 7 and bonus 2, and the save has figurine 3 and bonus flag 2, the
// room gets 2.
void Collectables::CountFoundPerRoom() {
  Json& vy = saved().root();
  const bool bonus_rooms = std::any_of(bonus_rooms_.begin(), bonus_rooms_.end(), [](const auto& k) { return !k.second.empty(); });
  if (!vy.is_object() || (figurine_rooms_.empty() && !bonus_rooms)) return;
  auto table = vy.find("collect_found");
  if (table == vy.end() || !table->is_object()) {
    eng().log().debug("collect_found is " + (table == vy.end() ? std::string("missing") : "not a table (" + table->dump() + ")") +
                      "; collectables are not counted per room");
    return;
  }
  Json& found = *table;
  std::map<std::string, int> count;
  // Seeding with 0 makes a room whose collectables are all still untaken appear in the table as 0.
  for (const auto& [n, room] : figurine_rooms_) count.try_emplace(room, 0);
  for (const auto& [flags, by_number] : bonus_rooms_)
    for (const auto& [n, room] : by_number) count.try_emplace(room, 0);
  if (vy.contains("collectable") && vy["collectable"].is_array())
    for (const Json& rec : vy["collectable"]) {
      const auto n = rec.is_object() ? engine::to_int(rec.value("num", Json())) : std::nullopt;
      if (!n) continue;
      // Counts per record, so a figurine listed twice would count twice; GetCollectable keeps the
      // list free of repeats by checking before it pushes.
      if (auto it = figurine_rooms_.find(*n); it != figurine_rooms_.end()) ++count[it->second];
    }
  for (const auto& [flags, by_number] : bonus_rooms_)
    for (const auto& [n, room] : by_number)
      if (FlagSet(vy, flags.c_str(), n)) ++count[room];
  // Writes just the rooms noted in this level; entries for other rooms keep their earlier counts.
  for (const auto& [room, c] : count) found[room] = c;
}

// The order matters: rooms are noted while taken figurines still hang in the scene, then counted,
// and only then are the figurines removed. Removing first would lose their rooms and leave them
// out of the counts. The count also comes before the early return, so rooms get their 0 even with
// no list saved.
void Collectables::RemoveCollectable() {
  NoteCollectableRooms();
  CountFoundPerRoom();
  const Json& vy = saved().root();
  if (!vy.is_object() || !vy.contains("collectable") || !vy["collectable"].is_array()) return;
  auto& scene = eng().scene();
  for (const Json& rec : vy["collectable"]) {
    const auto n = rec.is_object() ? engine::to_int(rec.value("num", Json())) : std::nullopt;
    if (!n) continue;
    // A figurine of a room outside this chapter is simply not there.
    const std::string figurine = Figurine(*n);
    if (scene.exists(figurine)) scene.remove(figurine);
  }
}

bool Collectables::IsCollectableAvailible(int n) {
  // The const reference matters: operator[] on a const object can't add a missing key and must not
  // be used on one, hence the contains test first. With no list, a figurine counts as available.
  const Json& vy = saved().root();
  if (!vy.is_object() || !vy.contains("collectable") || !vy["collectable"].is_array()) return true;
  for (const Json& rec : vy["collectable"])
    if (rec.is_object() && engine::to_int(rec.value("num", Json())) == n) return false;
  return true;
}

// --- morphs ---------------------------------------------------------------------------------------

bool Collectables::IsMorphAvailible(int n) { return !FlagSet(saved().root(), "bonus", n); }

void Collectables::AnimMorphObject(int n) {
  const std::string a = "spr_bonus_" + std::to_string(n) + "_1";
  const std::string b = "spr_bonus_" + std::to_string(n) + "_2";
  auto& scene = eng().scene();
  if (!scene.exists(a) || !scene.exists(b)) {
    eng().log().warning("AnimMorphObject: morph " + std::to_string(n) + " needs " + a + " and " + b);
    return;
  }
  MorphCycle(n);
}

// Runs one round: the first picture holds, fades into the second, which holds and fades back, and
// the last fade's end calls this again. The callbacks keep a pointer into morph_pictures_, so an
// entry must stay in place while its cycle runs.
void Collectables::MorphCycle(int n) {
  auto it = morph_pictures_.find(n);
  if (it == morph_pictures_.end()) {
    const std::string base = "spr_bonus_" + std::to_string(n);
    it = morph_pictures_.emplace(n, MorphPictures{engine::ObjectRef(base + "_1"), engine::ObjectRef(base + "_2")}).first;
  }
  const MorphPictures* p = &it->second;
  const std::string &a = p->first.name(), &b = p->second.name();
  auto& E = eng();
  auto& scene = E.scene();
  // A room left for good takes its pictures; the cycle ends with them.
  const engine::ObjectId ida = p->first.id(scene), idb = p->second.id(scene);
  if (ida == engine::kNoObject || idb == engine::kNoObject) return;
  scene.set_num(ida, engine::Prop::Alpha, 1);
  scene.set_num(idb, engine::Prop::Alpha, 0);
  // A call that arrives during the second picture's turn finds the pending end on b, which the new
  // animation of a would not replace; stopping b drops it.
  E.anim().stop_prop(b, engine::Prop::Alpha);
  // Each step's end is the one alpha animation of its picture, so a new call replaces the old
  // cycle's pending end and only one cycle ever runs.
  engine::Engine* Ep = &E;
  // Evaluated anew at every step, as the pictures can vanish between one animation and the next.
  auto both = [Ep, p] {
    return p->first.id(Ep->scene()) != engine::kNoObject && p->second.id(Ep->scene()) != engine::kNoObject;
  };
  E.anim().animate(a, engine::Prop::Alpha, {{0, 1}, {kMorphHold, 1}}, false, [this, Ep, p, n, both] {
    if (!both()) return;
    Ep->anim().animate(p->first.name(), engine::Prop::Alpha, {{0, 1}, {kMorphFade, 0}});
    // Key times count from the start of the animation, so this picture is fully shown for
    // kMorphHold less kMorphFade. The callback sits on this longer animation, not on the first
    // picture's fade, so the way back starts after the hold.
    Ep->anim().animate(p->second.name(), engine::Prop::Alpha, {{0, 0}, {kMorphFade, 1}, {kMorphHold, 1}}, false,
                       [this, Ep, p, n, both] {
      if (!both()) return;
      Ep->anim().animate(p->second.name(), engine::Prop::Alpha, {{0, 1}, {kMorphFade, 0}});
      Ep->anim().animate(p->first.name(), engine::Prop::Alpha, {{0, 0}, {kMorphFade, 1}}, false, [this, n] { MorphCycle(n); });
    });
  });
}

// --- miniatures -----------------------------------------------------------------------------------

void Collectables::ChangeRoomMiniback(const std::string& room, std::optional<int> number) {
  Json& vy = saved().root();
  if (!vy.is_object() || !vy.contains("rooms_minibacks") || !vy["rooms_minibacks"].is_object()) {
    eng().log().debug("ChangeRoomMiniback: no rooms_minibacks record; " + room + " keeps its miniature");
    return;
  }
  if (room.empty()) {
    eng().log().warning("ChangeRoomMiniback: no room given");
    return;
  }
  // Without a number the room's entry is set to false, not erased.
  vy["rooms_minibacks"][room] = number ? Json(*number) : Json(false);
}

// --- the bonus tutorials' buttons -----------------------------------------------------------------

void Collectables::Tutorial11_Click() {
  // Set before the tutorial click and the panel call, so whatever those run already sees it.
  owner().go_acievements = true;
  tutorial_chain().Tutorial_Click("empty");
  eng().modules().call(kAchievPanels, "GotoAchievements");
  texts().tutorial.current.clear();
  tutorial_chain().ReleaseBusyAchievPanels();
}

void Collectables::Tutorial14_Click() { tutorial_chain().Tutorial_Click("empty"); }

// Follows the order of Tutorial11_Click but opens the collectables through GotoCollectable and
// leaves texts().tutorial.current as it is.
void Collectables::Tutorial15_Click() {
  owner().go_acievements = true;
  tutorial_chain().Tutorial_Click("empty");
  eng().modules().call(kAchievPanels, "GotoCollectable");
  tutorial_chain().ReleaseBusyAchievPanels();
}

void Collectables::MenuMorph(std::function<void()> step) {
  // Runs the step at once. The test is needed because calling an empty std::function throws.
  if (step) step();
}

// --- location flags and game time -----------------------------------------------------------------

Json* Collectables::LocationMap(int chapter, bool create, const char* op) {
  if (chapter < 1 || chapter > 3) {
    eng().log().warning(std::string(op) + ": no chapter map " + std::to_string(chapter) + " (1 to 3)");
    return nullptr;
  }
  Json& vy = saved().root();
  if (!vy.is_object()) return nullptr;
  auto it = vy.find("open_locations");
  // Anything but a list of exactly three is replaced as a whole when create is set, which drops
  // the flags of all three chapters. Without create the save is left untouched and the caller gets
  // null.
  const bool usable = it != vy.end() && it->is_array() && it->size() == 3;
  if (!usable) {
    if (!create) return nullptr;
    if (it != vy.end()) eng().log().debug(std::string(op) + ": open_locations was damaged; made afresh");
    vy["open_locations"] = Json::array({Json::object(), Json::object(), Json::object()});
  }
  // Chapter 2 uses index 1. A bad entry inside a sound list resets that chapter's map alone.
  Json& map = vy["open_locations"][static_cast<std::size_t>(chapter - 1)];
  if (!map.is_object()) {
    if (!create) return nullptr;
    map = Json::object();
  }
  return &map;
}

void Collectables::MenuOpenLocation(const std::string& name, int chapter) {
  if (Json* map = LocationMap(chapter, true, "MenuOpenLocation")) (*map)[name] = true;
}

void Collectables::MenuCloseLocation(const std::string& name, int chapter) {
  // Closing does not create anything: a name never opened stays absent, which MenuCheckLocation
  // already reads as closed.
  if (Json* map = LocationMap(chapter, false, "MenuCloseLocation"); map && map->contains(name)) (*map)[name] = false;
}

bool Collectables::MenuCheckLocation(const std::string& name, int chapter) {
  const Json* map = LocationMap(chapter, false, "MenuCheckLocation");
  if (!map) return false;
  auto it = map->find(name);
  // Only a stored boolean true means open; a number such as 1 reads as closed.
  return it != map->end() && it->is_boolean() && it->get<bool>();
}

void Collectables::StartCountGameTime(int index) {
  if (index < 1) {
    eng().log().warning("StartCountGameTime: no progress index " + std::to_string(index) + " (from 1)");
    return;
  }
  auto& E = eng();
  auto& timers = E.timers();
  const char* parent = E.scene().exists(Common::kTimerContainer) ? Common::kTimerContainer : engine::Scene::kLevelLayer;
  if (!timers.create(kGameTimeTimer, parent)) return;
  timers.stop(kGameTimeTimer);
  timers.set_duration(kGameTimeTimer, 1);
  // The callback carries the index, so the count goes to the entry chosen here until the callback
  // is replaced.
  timers.set_on_end(kGameTimeTimer, [this, index] { CountGameTime(index); });
  timers.start(kGameTimeTimer);
}

// Adds 1 to entry index for each run of the timer. With index 3 and no list yet, the list is
// padded to 0, 0, 0 and becomes 0, 0, 1; an entry that can't be read as a number starts again from
// 0.
void Collectables::CountGameTime(int index) {
  Json& vy = saved().root();
  if (vy.is_object()) {
    Json& times = vy["game_time"];
    if (!times.is_array()) times = Json::array();
    while (times.size() < static_cast<std::size_t>(index)) times.push_back(0);
    Json& t = times[static_cast<std::size_t>(index - 1)];
    t = engine::to_int(t).value_or(0) + 1;
  }
  // Restarted even when there was no saved object to write to, so counting carries on once one
  // exists.
  eng().timers().start(kGameTimeTimer);
}

}  // namespace game
