// The bonus counters' side of `interface_impl`: the pick-up of a morph or an eye, its saved
// flags and counts, the achievements of the 28th, the secret-room invitations and the removal
// of the objects collected already.
#include "engine/animation.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/services/int_bonus.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/common_impl.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {
using engine::Json;

// Kind 1 with n 7 gives "obj_bonus_7", kind 2 gives "spr_col_eye_7". Any kind other than 1 is
// treated as 2 here, so callers check the kind first.
std::string BonusObject(int n, int kind) { return (kind == 1 ? "obj_bonus_" : "spr_col_eye_") + std::to_string(n); }
const char* FlagsField(int kind) { return kind == 1 ? "bonus" : "bonus_ravens"; }
}  // namespace

void InterfaceImpl::BonusAdd() {
  auto* ui = module<Interface>(module_name::kInterface);
  if (!ui) {
    eng().log().warning("interface_impl: the interface is not loaded; no bonus counters");
    return;
  }
  if (ui->CustomWidgetAdd(widget::InterfaceWidget_Bonus, kBonusPath, kBonus, 250))
    if (auto* w = module<IntBonus>(kBonus)) w->CheckScreen();
}

// Returns a pointer into the saved state, not a copy: writes through it change the save, and it
// holds only as long as that entry is not replaced. The result is null when the save is not an
// object, or when the list is missing and `make` is false.
Json* InterfaceImpl::BonusFlags(int kind, bool make) {
  Json& vy = saved().root();
  if (!vy.is_object()) return nullptr;
  auto it = vy.find(FlagsField(kind));
  if (it != vy.end() && it->is_array()) return &*it;
  if (!make) return nullptr;
  // An absent or null entry is filled quietly; a value of another type is logged first, because
  // the next step overwrites it.
  if (it != vy.end() && !it->is_null())
    eng().log().debug(std::string("GetBonus: ") + FlagsField(kind) + " is not a list (" + it->dump() + "); made empty");
  Json& flags = vy[FlagsField(kind)];
  // One zero per slot; object n is kept at index n - 1.
  flags = Json(std::vector<int>(kBonusSlots, 0));
  return &flags;
}

// Checks everything before changing anything, then starts the animation, sets up the counter, and
// last writes the flag and the counts. The achievements and the invitation are judged at the end
// because they read the total this call has just raised.
void InterfaceImpl::GetBonus(int n, int count, int kind) {
  auto& E = eng();
  if (kind != 1 && kind != 2) return E.log().warning("GetBonus: there is no bonus kind " + std::to_string(kind) + " (1 or 2)");
  if (n < 1 || n > kBonusSlots) return E.log().warning("GetBonus: there is no bonus object " + std::to_string(n));
  if (count < 1) return E.log().warning("GetBonus: a count of " + std::to_string(count) + " takes nothing");
  const std::string object = BonusObject(n, kind);
  if (!E.scene().exists(object)) return E.scene().log().missing_object("GetBonus", object);
  Json* flags = BonusFlags(kind, true);
  if (!flags) return E.log().warning("GetBonus: no saved state; " + object + " is not taken");
  const auto at = static_cast<std::size_t>(n - 1);
  // A list too short to hold n means not taken yet; it is padded with zeros further down before
  // the mark is set.
  if (at < flags->size() && engine::to_int((*flags)[at]) == 1) {
    E.log().debug("GetBonus: " + object + " is taken already");
    return;
  }
  auto* impl = module<CommonImpl>(module_name::kCommonImpl);
  // The room is noted while the object is still there, for the map's collectables mark.
  if (impl) impl->collectables().NoteCollectableRooms();

  cmn().PlayAudio("snd", kBonusTakeSound);
  // This raises fly[kind] for a valid kind, so the tests on `fly` below already include this
  // pick-up.
  AnimBonusObj(object, kind);
  // The count without this pick-up, since "bonus_count" is written only near the end.
  const int taken = IntBonus::Pair(E, "bonus_count", kind);
  if (auto* w = module<IntBonus>(kBonus)) {
    if (w->show_bonus[kind] == 0) {
      w->SetBonus(kind);  // the count before this pick-up
      w->ShowAnim("show", kind);
      w->show_bonus[kind] = 1;
      w->iter[kind] = 0;
      w->state[kind] = 0;
      // Sets the number outright instead of adding to it, so a counter that has just appeared
      // starts with this pick-up alone in flight.
      w->fly[kind] = 1;
      // The old counter value must be copied before the next line moves it. With 4 taken and a
      // count of 1, current becomes 4 and counter 5; in the other order both would be 5.
      IntBonus::SetPair(E, "bonus_count_current", kind, IntBonus::Pair(E, "bonus_count_counter", kind));
      IntBonus::SetPair(E, "bonus_count_counter", kind, taken + count);
    } else {
      w->WaitAnim("wait", kind);
      // With an earlier pick-up still in flight, its roll brings the counter up. A roll under
      // way does not: its pick-up has counted already, and this one's end carries its steps on.
      if (w->fly[kind] <= 1) IntBonus::SetPair(E, "bonus_count_counter", kind, taken + count);
    }
  } else {
    E.log().debug("GetBonus: no bonus counters to show " + object);
    // With no counter to roll, both values jump straight to the new count.
    IntBonus::SetPair(E, "bonus_count_counter", kind, taken + count);
    IntBonus::SetPair(E, "bonus_count_current", kind, taken + count);
  }

  while (flags->size() <= at) flags->push_back(0);
  (*flags)[at] = 1;
  IntBonus::SetPair(E, "bonus_count", kind, taken + count);
  // The total must be raised before the calls below, which compare it with their thresholds.
  IntBonus::SetPair(E, "bonus_count_total", kind, IntBonus::Pair(E, "bonus_count_total", kind) + count);
  if (impl) impl->collectables().CountFoundPerRoom();
  // Both kinds are tested at every pick-up, so a completion that could not be made earlier, say
  // for lack of common_impl, gets another chance.
  BonusAchievement(1);
  BonusAchievement(2);
  if (kind == 2) BonusInvitation();
}

void InterfaceImpl::BonusAchievement(int kind) {
  const char* id = kind == 1 ? "collect_200_flowers" : "collector2";
  // A total of 27 stops here; 28 and above go on, and the saved count below then prevents a second
  // completion.
  if (IntBonus::Pair(eng(), "bonus_count_total", kind) < kBonusPerKind) return;
  const Json& vy = saved().root();
  const Json all = vy.is_object() ? vy.value("achiev", Json()) : Json();
  const Json rec = all.is_object() ? all.value(id, Json()) : Json();
  if (!rec.is_object()) {
    eng().log().debug(std::string("GetBonus: the achievement ") + id + " has no saved record; not completed");
    return;
  }
  if (engine::to_int(rec.value("count", Json())).value_or(0) != 0) return;
  if (!eng().modules().call(module_name::kCommonImpl, "CompleteAchiev", {id}))
    eng().log().debug(std::string("GetBonus: common_impl is not loaded; ") + id + " is not completed");
}

// Relies on the save being an object, which GetBonus has ensured through BonusFlags. Damaged or
// short records are repaired in place, since these are references into the save.
void InterfaceImpl::BonusInvitation() {
  auto& E = eng();
  Json& vy = saved().root();
  Json& secret = vy["secretroom"];
  if (!secret.is_object()) {
    E.log().debug("GetBonus: secretroom is not a record (" + secret.dump() + "); made afresh");
    secret = SavedState::fresh_secretroom();
  }
  Json& unlocked = secret["prize_unlocked"];
  if (!unlocked.is_array()) {
    E.log().debug("GetBonus: prize_unlocked is not a list (" + unlocked.dump() + "); made afresh");
    unlocked = SavedState::fresh_secretroom()["prize_unlocked"];
  }
  while (unlocked.size() < 4) unlocked.push_back(0);
  const int total = IntBonus::Pair(E, "bonus_count_total", 2);
  // Tries the dearest portal first and opens at most one dialog per call. With a total of 16 and
  // no flag set, 25 is out of reach, so the portal costing 15 is marked and announced; the one
  // costing 7 stays unmarked and would be announced at the next eye.
  for (int portal = 2; portal >= 0; --portal) {
    auto& flag = unlocked[static_cast<std::size_t>(portal)];
    if (total < kPortalCosts[portal] || engine::to_int(flag).value_or(0) != 0) continue;
    flag = 1;
    common().DialogWindowShow("common", "dlg_open_bonusroom");
    return;
  }
}

// Takes a lock and raises `fly`, and AnimBonusObjEnd undoes both, so each run that gets past the
// existence check must reach that method once.
void InterfaceImpl::AnimBonusObj(const std::string& object, int kind) {
  auto& E = eng();
  auto& scene = E.scene();
  if (!scene.exists(object)) return scene.log().missing_object("AnimBonusObj", object);
  cmn().Lock(1);
  auto* w = module<IntBonus>(kBonus);
  if (w && (kind == 1 || kind == 2)) ++w->fly[kind];
  // Stops further clicks on the object while it fades.
  scene.set_prop(object, "input", false);
  const std::string effect = "fx_" + object;
  // An effect left under the same name is removed so that the new one can be created.
  if (scene.exists(effect)) scene.remove(effect);
  scene.set_z(scene.create(effect, engine::Kind::Particles, object), kBonusEffectZ);
  scene.set_prop(effect, "picture", kBonusEffect);
  E.particles().play(effect);
  // The object swells to 1.2 at 0.2 and 0.6 and is back to 1 at 0.8, the moment the fade below
  // begins; it is gone at 1.1.
  for (engine::Prop p : {engine::Prop::ScaleX, engine::Prop::ScaleY})
    E.anim().animate(object, p, {{0, 1}, {0.2, 1.2}, {0.4, 1}, {0.6, 1.2}, {kBonusPulseEnd, 1}});
  engine::Engine* e = &E;
  // The end callback looks the module up again instead of capturing `this`, and owns a copy of the
  // object's name, because it runs after this method has returned.
  const auto fade = E.anim().animate(object, engine::Prop::Alpha, {{0, 1}, {kBonusPulseEnd, 1}, {kBonusFadeEnd, 0}}, false,
                                     [e, object, kind] {
                                       if (auto* glue = e->modules().get<InterfaceImpl>(module_name::kInterfaceImpl))
                                         glue->AnimBonusObjEnd(object, kind);
                                     });
  // If no fade could be started, no callback will come, so the end step is run directly; otherwise
  // the lock would stay on.
  if (fade == engine::kNoAnim) AnimBonusObjEnd(object, kind);
}

void InterfaceImpl::AnimBonusObjEnd(const std::string& object, int kind) {
  auto& E = eng();
  auto* w = module<IntBonus>(kBonus);
  // The test for more than zero keeps `fly` from going negative when this method is called by name
  // without a matching start.
  if (w && (kind == 1 || kind == 2) && w->fly[kind] > 0) --w->fly[kind];
  if (E.scene().exists("fx_" + object)) E.scene().remove("fx_" + object);
  if (E.scene().exists(object)) E.scene().remove(object);
  cmn().Lock(0);
  // Called after `fly` has dropped, so that it then counts only the pick-ups still under way.
  if (w) w->CountTotal("increase", kind);
}

void InterfaceImpl::ShowBonus(int k) {
  auto* w = module<IntBonus>(kBonus);
  if (!w) return eng().log().debug("ShowBonus: no bonus counters");
  if (k != 1 && k != 2) return eng().log().warning("ShowBonus: there is no counter " + std::to_string(k) + " (1 or 2)");
  // Only a hidden counter is brought level with the saved count and slid in; one already on show
  // keeps its running animation.
  if (w->show_bonus[k] == 0) {
    IntBonus::SetPair(eng(), "bonus_count_counter", k, IntBonus::Pair(eng(), "bonus_count", k));
    w->SetBonus(k);
    w->ShowAnim("show", k);
  }
  // From here on GetBonus takes its branch for a visible counter.
  w->show_bonus[k] = 1;
}

void InterfaceImpl::HideBonus(int k) {
  if (auto* w = module<IntBonus>(kBonus)) w->HideAnim("hide", k);
  else eng().log().debug("HideBonus: no bonus counters");
}

void InterfaceImpl::SetBonus(int k) {
  if (auto* w = module<IntBonus>(kBonus)) w->SetBonus(k);
  else eng().log().debug("SetBonus: no bonus counters");
}

void InterfaceImpl::RemoveFlowersTotal() {
  auto& E = eng();
  // Counted for the map before the objects go.
  if (auto* impl = module<CommonImpl>(module_name::kCommonImpl)) {
    impl->collectables().NoteCollectableRooms();
    impl->collectables().CountFoundPerRoom();
  }
  for (int kind : {1, 2}) {
    // Passes false so that a chapter start does not create lists in a save that has none.
    const Json* flags = BonusFlags(kind, false);
    if (!flags) continue;
    // Bounded by both the slot count and the list's real length, so a short list is not read past
    // its end and entries beyond 150 are ignored.
    for (int n = 1; n <= kBonusSlots && static_cast<std::size_t>(n) <= flags->size(); ++n) {
      if (engine::to_int((*flags)[static_cast<std::size_t>(n - 1)]) != 1) continue;
      // A number the loaded chapter does not hold is simply not there.
      if (const std::string object = BonusObject(n, kind); E.scene().exists(object)) E.scene().remove(object);
    }
  }
}

}  // namespace game
