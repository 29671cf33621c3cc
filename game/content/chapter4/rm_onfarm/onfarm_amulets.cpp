// The barn door's three amulet places, in any order: each used amulet shows in its place; the
// third plays the door's mechanism, shows the exit to the big barn and closes the zoom.
#include <map>

#include "game/content/chapter4/rm_onfarm/rm_onfarm.hpp"
#include "game/core/common.hpp"

namespace game {

namespace {
// What sets one amulet's use apart: its sound, the function played on the shared kAmuletAnim
// object, and the pictures that stay visible in the door afterwards.
struct Amulet {
  const char* sound;
  const char* func;
  std::vector<const char*> pictures;
};

// The table is built on the first call and not changed later, so UseAmulet can let its sequence
// steps hold a reference to an entry. Looking up an unknown event with at() throws, so the keys
// must match the names in Amulets().
const std::map<std::string, Amulet>& AmuletTable() {
  static const std::map<std::string, Amulet> table = {
      {"use_amulethorse1",
       {"aud_use_amulethorse", "func_horse_2_use", {"spr_barndoor_amulethorse1", "spr_barndoor_amulethorse1_sh"}}},
      {"use_amuletdrinkingbowl", {"aud_zz_barndoor_use_ship", "func_amulet_use", {"spr_barndoor_amuletdrinkingbowl"}}},
      {"use_amulethorse2",
       {"aud_use_amulethorse", "func_horse_1_use", {"spr_barndoor_amulethorse2", "spr_barndoor_amulethorse2_sh"}}}};
  return table;
}
}  // namespace

const std::vector<std::string>& RmOnfarm::Amulets() {
  static const std::vector<std::string> amulets = {"use_amulethorse1", "use_amuletdrinkingbowl", "use_amulethorse2"};
  return amulets;
}

// Leaves the given event out of the check, so the answer is the same before and after that event
// is marked done. With horse1 and the bowl done, asking for horse2 gives true.
bool RmOnfarm::OthersDone(const std::string& event) {
  for (const std::string& other : Amulets())
    if (other != event && !Done(other)) return false;
  return true;
}

void RmOnfarm::RegisterAmulets() {
  std::vector<Drop> drops;
  for (const std::string& event : Amulets()) {
    // Dropping the four characters of "use_" turns "use_amulethorse1" into "inv_amulethorse1"; the
    // place keeps the whole event name, as in "obj_barndoor_use_amulethorse1".
    const std::string item = "inv_" + event.substr(4);
    const std::string place = "obj_barndoor_" + event;
    UsePlaceSteps(event, item, place, [this, event] { AmuletLook(event); });
    drops.push_back({.function = event,
                     .item = item,
                     .places = {{.target = kBarnDoorGate, .zoom = kBarnDoor},
                                {.target = place,
                                 .action = [this, event] { UseAmulet(event); },
                                 .event = event,
                                 .in_zoom = kBarnDoor}}});
  }
  Drops(std::move(drops));
}

// The look an amulet's end leaves, live and at a chapter load.
void RmOnfarm::AmuletLook(const std::string& event) {
  for (const char* o : AmuletTable().at(event).pictures) SetAlpha(o, 1);
  SetAlpha(kAmuletAnim, 0);
  // When a chapter load replays several finished amulets, more than one can pass this check, so
  // the steps below must bear repeating.
  if (!OthersDone(event)) return;
  DeleteIfPresent("spr_onfarm_barndoor_door_closed");
  SetAlpha("spr_onfarm_barndoor_door_open", 1);
  SetFrame("anm_barndoor_door", 400, "func_mechanism_open");
  ShowExit("grm_onfarm_bigbarn");
}

void RmOnfarm::UseAmulet(const std::string& event) {
  const Amulet& a = AmuletTable().at(event);
  const bool third = OthersDone(event);
  Use({.event = event,
       .sound = kSounds.Sfx(a.sound),
       .play =
           [this, &a, third](Sequence& s) {
             s.Then([this] { SetAlpha(kAmuletAnim, 1); }).Frames(kAmuletAnim, a.func, 0);
             if (third)
               s.Sound(kSounds.Sfx("aud_zz_barndoor_open"))
                   .Then([this, &a] {
                     // For the third amulet the animation gives way to the still pictures before
                     // the door moves; for the other two AmuletLook makes that swap at the end.
                     SetAlpha(kAmuletAnim, 0);
                     for (const char* o : a.pictures) SetAlpha(o, 1);
                   })
                   .Frames("anm_barndoor_door", "func_mechanism_open", 0);
           },
       .then =
           [this, third] {
             if (third) CloseZoomIfDone(kBarnDoor);
           }});
}

}  // namespace game
