/*
 * Builds a one-stage hidden-object scene from one table of twelve items and leaves the general
 * flow to the scene frame. The table feeds the replay tasks, the shadows, the stage list and the
 * panel snapshot, so a changed row reaches them all. RegisterScene sets up the light and the
 * snapshot, which DrawScene and ReplayEntry then use. Finds come in through two exposed calls,
 * ItemFound and HookFound, which check that the sprite still exists and the scene is unfinished
 * before the hidden-objects service takes over.
 */
#include "game/content/chapter4/ho_insidedebris/ho_insidedebris.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/content/chapter4/level4.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {

HoSceneDesc InsidedebrisDesc() {
  HoSceneDesc d;
  d.scene = HoInsidedebris::kScene;
  d.story_type = Level4::kPrgType;
  d.exit_room = HoInsidedebris::kParent;
  d.exit_gate = HoInsidedebris::kGate;
  d.ambience = "assets/levels/level4/audio/env/aud_ho_insidedebris_env";
  d.win_hint = {.type = "win", .room = HoInsidedebris::kParent, .zz = HoInsidedebris::kName, .zz_gate = HoInsidedebris::kHostGate};
  d.reward = "inv_pocketwatch";
  d.deleted_with_reward = {HoInsidedebris::kHostGate, "spr_outsideluthershouse_ho_obj"};
  d.last_stage = 1;
  d.shadows = true;
  d.item_panel_stages = 1;
  // The doll's row gives a task with spr_insidedebris_doll and obj_insidedebris_doll_2 plus a
  // replay shadow; the clock's gives its sprite alone and no shadow.
  for (const HoInsidedebris::Item& i : HoInsidedebris::kItems) {
    HoReplayTask t{.task = i.name, .objects = {HoInsidedebris::Sprite(i.name)}};
    if (i.second) t.objects.push_back(std::string("obj_insidedebris_") + i.name + "_2");
    d.replay_tasks.push_back(std::move(t));
    if (i.shadow) d.replay_shadows.push_back(HoInsidedebris::Shadow(i.name));
  }
  return d;
}

}  // namespace

// The flags must match the scene's objects: the second one adds a click area to the replay task,
// the third a shadow. Keep exactly twelve rows: fewer would leave null names, which cannot become
// a std::string.
const std::array<HoInsidedebris::Item, 12> HoInsidedebris::kItems = {{
    {"teapot", true, true},
    {"doll", true, true},
    {"hook", false, false},
    {"pot", false, true},
    {"figurine", false, true},
    {"skull", false, true},
    {"hammer", true, true},
    {"knife", true, true},
    {"clock", false, false},
    {"horns", true, true},
    {"animalskull", true, true},
    {"hat", false, true},
}};

HoInsidedebris::HoInsidedebris(Runtime& rt) : HoSceneFrame(rt, InsidedebrisDesc()) {
  ExposeChecked("ItemFound", &HoInsidedebris::ItemFound, {.names = {"the item"}});
  ExposeChecked("HookFound", &HoInsidedebris::HookFound);
}

// The bounds are whole numbers, so the result is whole too: (1200.7, 40.2) is floored to (1200,
// 40) and then held at (1034, 65).
engine::Point HoInsidedebris::LightAt(engine::Point c) {
  return {std::clamp(std::floor(c.x), kLightLeft, kLightRight), std::clamp(std::floor(c.y), kLightTop, kLightBottom)};
}

// Compares by text and gives null for an unknown name. The pointer leads into the static table, so
// it stays valid.
const HoInsidedebris::Item* HoInsidedebris::Find(const std::string& item) {
  const auto it = std::find_if(kItems.begin(), kItems.end(), [&](const Item& i) { return item == i.name; });
  return it == kItems.end() ? nullptr : &*it;
}

// --- the frame's hooks ----------------------------------------------------------------------------

void HoInsidedebris::RegisterScene() {
  // One light loop on the scene's one timer: an entry re-arms it and never starts a second.
  light_.emplace(eng(), name(),
                 CursorFollowDesc{.object = kDark,
                                  .timer = kTimer,
                                  .x = [](engine::Point c) { return LightAt(c).x; },
                                  .y = [](engine::Point c) { return LightAt(c).y; },
                                  .move = 0,
                                  .period = 0.001});
  // Emptied first, so that a repeated registration starts from the panel pictures as they are now.
  panel_snapshot_.Clear();
  for (const Item& i : kItems) panel_snapshot_.Keep(eng(), name(), Panel(i.name));
}

void HoInsidedebris::StoryEntry() {
  // A find of an earlier visit is gone with its shadow.
  cmn().ho().ProcessHoStart(kScene, true);
}

void HoInsidedebris::ReplayEntry() {
  // The panel's pictures go back into their holder.
  panel_snapshot_.RestoreInto(eng().scene(), kItemPictures);
}

// The scene has a single stage, so the number plays no part.
engine::Json HoInsidedebris::StageList(int /*n*/) {
  StageRows rows(*this);
  for (const Item& i : kItems) rows.ItemIfPresent(i.name, Sprite(i.name));
  return rows.list();
}

void HoInsidedebris::DrawScene() {
  // Every entry, in both modes, (re)starts the light.
  if (light_) light_->Start();
}

// Without a map the count is skipped with a log line and the win goes on.
void HoInsidedebris::Rewarded() {
  // The yard's one task is done with the scene.
  if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kParent);
  else eng().log().debug(name() + ": no map counts the yard's task down");
}

// --- finds ----------------------------------------------------------------------------------------

void HoInsidedebris::ItemFound(const std::string& item) {
  const Item* i = Find(item);
  // The hook has a row in the table, so Find alone would let it through; it is refused here
  // because HookFound must turn and shift it first.
  if (!i || item == kHook) return eng().log().debug("ho_insidedebris.ItemFound: '" + item + "' is no item it finds");
  if (!Exists(Sprite(item)) || !cmn().ho().IsUnfinished(kScene))
    return eng().log().debug("ho_insidedebris.ItemFound: '" + item + "' cannot be found now");
  // The find below is given only the sprite, so the shadow has to be removed here.
  DeleteIfPresent(Shadow(item));
  cmn().ho().HoItemFind(Sprite(item), true);
}

// Unlike the other items, the hook is moved before its find, so its old place has to be kept for
// the service.
void HoInsidedebris::HookFound() {
  const std::string hook = Sprite(kHook);
  if (!Exists(hook) || !cmn().ho().IsUnfinished(kScene)) return eng().log().debug("ho_insidedebris.HookFound: the hook cannot be found now");
  auto& sc = eng().scene();
  // Position and angle are read before Set changes them; read later, the place would already
  // include the shift.
  const engine::Point at = sc.field_position(hook);
  const double angle = sc.field_angle(hook);
  // The shift is added to the hook's own x, while the angle becomes the one it has in the field.
  Set(hook, {{"x", sc.get_prop(hook, "x").get<double>() + kBesideShift}, {"angle", angle}});
  cmn().ho().HoItemFind(hook, true, false, false, at);
}

}  // namespace game
