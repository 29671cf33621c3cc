// The study's four zooms: the collection's spear and two pictures, the safe's code fragment,
// small cover and items, the globe's three fingers, its opening video and the core, and the
// stash's door and two gears. A zoom closes behind the last thing done inside it, and its gate
// goes with it.
#include <map>

#include "engine/engine.hpp"
#include "engine/media.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/kit/zoom_pickups.hpp"
#include "game/services/input_lock.hpp"
#include "game/content/chapter4/rm_study/rm_study.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr const char* kGlobeVideo = "vid_globe_globe_open";
constexpr const char* kGlobeVideoHolder = "obj_globe_globe_anim_vid";
constexpr const char* kGlobeStash = "anm_globe_stash";
constexpr const char* kInnerStash = "anm_stash_insidestash";
constexpr const char* kStar = "inv_brokeneyepiece_star_light";
// The frame on which a single gear rests while the other one is still missing.
constexpr double kGearFrame = 300;
constexpr int kGearFront = 2;
// The events of the single fingers. The separate event use_fingers stands for all three together
// and is marked in RegisterGlobe.
const std::vector<std::string> kFingers = {"use_bronzefinger", "use_goldenfinger", "use_silverfinger"};
}  // namespace

// A gate that starts hidden, inactive and without input comes into play.
void RmStudy::Reveal(const std::string& object) {
  // Sets fixed values and reads nothing, so a repeated call, as when both pictures' steps run
  // again, leaves the same result.
  Set(object, {{"alpha", 1}, {"input", true}, {"active", true}, {"visible", true}});
}

void RmStudy::RegisterPickUps() {
  // Each entry's removes list names the pictures that must go with the item, both in the zoom and
  // in the room view. The names do not all follow one pattern: the large gear's room picture is
  // spr_study_globe_gear, so check them one by one when changing an entry.
  std::vector<PickUp> pickups = {
      {.event = "get_spear",
       .item = "inv_spear",
       .object = "spr_lvl4collection_spear",
       .zoom = kCollection,
       .removes = {"gfx_lvl4collection_spear", "spr_study_lvl4collection_spear"}},
      {.event = "get_peg",
       .item = "inv_peg",
       .object = "spr_safe_peg",
       .zoom = kSafe,
       .removes = {"gfx_safe_peg", "spr_safe_peg_sh", "spr_study_safe_peg"}},
      {.event = "get_picture2",
       .item = "inv_picture2",
       .object = "spr_safe_picture2",
       .zoom = kSafe,
       .removes = {"gfx_safe_picture2", "spr_safe_picture2_sh", "spr_safe_picture2_sh_2", "spr_study_safe_picture2"}},
      {.event = "get_coloredglass1",
       .item = "inv_coloredglass",
       .object = "spr_safe_coloredglass1",
       .zoom = kSafe,
       .removes = {"gfx_safe_coloredglass1", "spr_safe_coloredglass1_sh", "spr_safe_coloredglass1_sh_2",
                   "spr_study_safe_coloredglass1"}},
      {.event = "get_core",
       .item = "inv_core",
       .object = "spr_safe_core",
       .zoom = kSafe,
       .removes = {"gfx_safe_core", "spr_safe_core_sh", "spr_study_safe_core"}},
      {.event = "get_photowithsecret",
       .item = "inv_photowithsecret",
       .object = "spr_globe_photowithsecret",
       .zoom = kGlobe,
       .removes = {"gfx_globe_photowithsecret", "spr_study_globe_photowithsecret"}},
      {.event = "get_watersymbol",
       .item = "inv_watersymbol",
       .object = "spr_globe_watersymbol",
       .zoom = kGlobe,
       .removes = {"gfx_globe_watersymbol", "spr_globe_watersymbol_sh", "spr_study_globe_watersymbol"}},
      {.event = "get_vintagehandle",
       .item = "inv_vintagehandle",
       .object = "spr_globe_vintagehandle",
       .zoom = kGlobe,
       .removes = {"gfx_globe_vintagehandle", "spr_globe_vintagehandle_sh", "spr_study_globe_vintagehandle"}},
      {.event = "get_coloredglass2",
       .item = "inv_coloredglass",
       .object = "spr_globe_coloredglass2",
       .zoom = kGlobe,
       .removes = {"gfx_globe_coloredglass2", "spr_globe_coloredglass2_sh", "spr_study_globe_coloredglass2"}},
      {.event = "get_largegear",
       .item = "inv_largegear",
       .object = "spr_globe_largegear",
       .zoom = kGlobe,
       .removes = {"gfx_globe_largegear", "spr_globe_largegear_sh", "spr_study_globe_gear"}},
      {.event = "get_crowbar",
       .item = "inv_crowbar",
       .object = "spr_stash_crowbar",
       .zoom = kStash,
       .removes = {"gfx_stash_crowbar", "spr_stash_crowbar_sh", "spr_study_stash_crowbar"}},
      {.event = "get_ghosttrap",
       .item = "inv_ghosttrap",
       .object = "spr_stash_ghosttrap",
       .zoom = kStash,
       .removes = {"gfx_stash_ghosttrap", "spr_stash_ghosttrap_sh", "spr_study_stash_ghosttrap"}}};
  // Works on the list while it is still complete here; PickUps below takes it over by move.
  CloseZoomWithLastTake(pickups);
  // Returns a reference into the list, so the callbacks set through it land in the entries
  // themselves. It must not be used after the list is moved into PickUps.
  auto at = [&pickups](const std::string& event) -> PickUp& { return PickUpOf(pickups, event); };
  // The coloured glass's parts: the count redrawn as each lands, the eyepiece's glow once all four are in.
  for (const char* part : {"get_coloredglass1", "get_coloredglass2"})
    at(part).on_arrive = [this] {
      // Only two of the four parts lie in this room, so the count can be completed by either of
      // them or by a part taken elsewhere. Both entries therefore carry the same callback, and the
      // star lights here only if the part that has just arrived is the fourth.
      auto& multi = cmn().input_lock();
      multi.GetMultyObject("coloredglass", 4);
      if (multi.CheckMultiObject("coloredglass", 4)) SetAlpha(kStar, 1);
    };
  // The photo lights the same star picture, but with no count to wait for.
  at("get_photowithsecret").on_inv = [this] { SetAlpha(kStar, 1); };
  // Taking the ghost trap is what lowers this room's task count on the map. Without a map module
  // the step is skipped.
  at("get_ghosttrap").on_inv = [this] {
    if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kName);
  };
  PickUps(std::move(pickups));
  // What lies behind a door, a cover or inside the globe waits for it to open.
  for (const char* e : {"get_peg", "get_picture2", "get_coloredglass1"}) HoldHint(e, "win_safe");
  // The core lies behind the small cover, which the small key opens, so an open safe door is not
  // enough for its hint.
  HoldHint("get_core", "use_smallkey");
  // The fingers may go in in any order, so these hints wait for the joint event and not for one
  // particular finger.
  for (const char* e : {"get_watersymbol", "get_vintagehandle", "get_coloredglass2"}) HoldHint(e, "use_fingers");
  for (const char* e : {"get_photowithsecret", "get_largegear"}) HoldHint(e, "use_core");
  // The inner stash needs both gears, whichever comes last, so two events are given here.
  HoldHintUntil({"get_crowbar", "get_ghosttrap"}, {"use_smallgear", "use_largegear"});
}

void RmStudy::RegisterCloseups() {
  // The globe is marked free_frame here and again at its gate in each of the globe's drops; keep
  // these in step.
  Closeups({{.zoom = kCollection}, {.zoom = kSafe}, {.zoom = kGlobe, .free_frame = true}, {.zoom = kStash}});
}

// --- the collection -------------------------------------------------------------------------------

void RmStudy::RegisterCollection() {
  std::vector<Drop> drops;
  // Each pair is a picture and its partner. The first round gives use_picture1 with use_picture2
  // as the other event, the second round the reverse.
  for (const auto& [n, other] : {std::pair{1, 2}, std::pair{2, 1}}) {
    const std::string event = "use_picture" + std::to_string(n), other_event = "use_picture" + std::to_string(other);
    const std::string anim = "anm_lvl4collection_picture_" + std::to_string(n);
    UsePlaceSteps(event, "inv_picture" + std::to_string(n), "obj_lvl4collection_" + event, [this, n, other_event, anim] {
      SetAlpha("spr_study_lvl4collection_picture" + std::to_string(n), 1);
      // Whichever picture goes in second finds its partner done and opens the way to the pictures
      // scene. The first one finds it undone and only leaves its own animation on the placed
      // frame.
      if (Done(other_event)) Reveal(kSceneGate);
      else SetFrame(anim, 400);
    });
    const UseSteps use{.event = event, .sound = Sfx("aud_use_picture"), .anim = anim,
                       .then = [this] { CloseZoomIfDone(kCollection); }};
    // Two places for one item: dropped on the gate in the room it leads into the zoom, dropped on
    // its spot inside the zoom it is used. The action holds its own copy of use, because the
    // loop's local is gone by the time the player drops anything.
    drops.push_back({.function = event,
                     .item = "inv_picture" + std::to_string(n),
                     .places = {{.target = kCollectionGate, .zoom = kCollection},
                                {.target = "obj_lvl4collection_" + event,
                                 .action = [this, use] { Use(use); },
                                 .event = event,
                                 .in_zoom = kCollection}}});
  }
  Drops(std::move(drops));
}

// --- the safe -------------------------------------------------------------------------------------

void RmStudy::RegisterSafeUses() {
  UsePlaceSteps("use_codefragment", "inv_codefragment", "obj_safe_use_codefragment", [this] {
    SetFrame("anm_safe_code", 400);
    // The door takes input from here until the win_safe handler in the safe's lock code turns it
    // off again.
    SetInput("anm_safe_door", true);
    SetAlpha("spr_study_safe_codefragment", 1);
  });
  UsePlaceSteps("use_smallkey", "inv_smallkey", "obj_safe_use_smallkey", [this] {
    Delete("spr_study_safe_minidoor_closed");
    // Names the same animation part as the key's use below, so the frame set here belongs to the
    // movement that was played.
    SetFrame("anm_safe_cover", 400, "func_key_use");
    SetAlpha("spr_study_safe_minidoor_open", 1);
  });
  // Belongs to the start of the use, while the steps above describe the look it leaves.
  Handlers("use_smallkey", {{"_beg", [this] { Show("obj_safe_cover"); }}});
  const UseSteps fragment{.event = "use_codefragment", .sound = Sfx("aud_use_codefragment"), .anim = "anm_safe_code"};
  const UseSteps key{.event = "use_smallkey", .sound = Sfx("aud_use_smallkey"), .anim = "anm_safe_cover",
                     .func = "func_key_use"};
  // The key's spot inside the zoom also needs the code fragment to be in place. The gate has no
  // such condition, so the key can still be dropped there to enter the zoom before its turn.
  Drops({{.function = "use_codefragment",
          .item = "inv_codefragment",
          .places = {{.target = kSafeGate, .zoom = kSafe},
                     {.target = "obj_safe_use_codefragment",
                      .action = [this, fragment] { Use(fragment); },
                      .event = "use_codefragment",
                      .in_zoom = kSafe}}},
         {.function = "use_smallkey",
          .item = "inv_smallkey",
          .places = {{.target = kSafeGate, .zoom = kSafe},
                     {.target = "obj_safe_use_smallkey",
                      .needs = {"use_codefragment"},
                      .action = [this, key] { Use(key); },
                      .event = "use_smallkey",
                      .in_zoom = kSafe}}}});
}

// --- the globe ------------------------------------------------------------------------------------

void RmStudy::GlobeOpenLook() {
  // The room's three finger pictures go together with the closed globe, because the single open
  // picture set below replaces them all.
  Delete({"spr_globe_globe_anim_1", "spr_study_globe_closed", "spr_study_globe_bronzefinger",
          "spr_study_globe_goldenfinger", "spr_study_globe_silverfinger"});
  SetFrame("anm_globe_globe_2", 400);
  // Until this point what lies inside the globe cannot be clicked.
  SetInput("obj_globe_insideglobe", true);
  SetAlpha("spr_globe_globe_anim_2", 1);
  SetAlpha("spr_study_globe_open", 1);
}

void RmStudy::RegisterGlobe() {
  struct Finger {
    const char* metal;
    const char* func;
  };
  // The function names are written out because they cannot be built from the metal: golden goes
  // with func_gold_hand.
  const Finger fingers[] = {{"bronze", "func_bronze_hand"}, {"golden", "func_gold_hand"}, {"silver", "func_silver_hand"}};
  std::vector<Drop> drops;
  for (const Finger& f : fingers) {
    const std::string metal = f.metal, func = f.func, event = "use_" + metal + "finger";
    const std::string hand = "anm_globe_" + metal + "hand";
    std::vector<std::string> others;
    // For use_goldenfinger this leaves use_bronzefinger and use_silverfinger. Asking only about
    // the other two tells whether this finger is the last one, without depending on when its own
    // event gets marked.
    for (const std::string& e : kFingers)
      if (e != event) others.push_back(e);
    UsePlaceSteps(event, "inv_" + metal + "finger", "obj_globe_" + event, [this, hand, func, metal, others] {
      SetFrame(hand, 400, func);
      // The last finger switches to the open globe and adds no picture of its own, as
      // GlobeOpenLook deletes the finger pictures. The first two each light theirs in the room.
      if (AllDone(others)) GlobeOpenLook();
      else SetAlpha("spr_study_globe_" + metal + "finger", 1);
    });
    // The bronze finger's sound serves all three metals.
    const UseSteps use{.event = event,
                       .sound = Sfx("aud_use_bronzefinger"),
                       .play = [this, hand, func, others](Sequence& s) {
                         s.Frames(hand, func, 0);
                         // The first and second finger end here, with only the hand's own movement
                         // played.
                         if (!AllDone(others)) return;
                         // The third finger: the globe opens on its video before the finger's end.
                         s.Sound(Sfx("aud_zz_globe_open_globe")).Then([this] {
                           // Attaching, starting the video, starting the second globe animation
                           // and hiding the first globe picture share one step, so the change
                           // happens at once with no gap between the pictures.
                           if (Exists(kGlobeVideo) && Exists(kGlobeVideoHolder)) Attach(kGlobeVideo, kGlobeVideoHolder);
                           if (Exists(kGlobeVideo)) eng().video().play(kGlobeVideo);
                           if (Exists("anm_globe_globe_2")) eng().anim().play_frames("anm_globe_globe_2", "");
                           SetAlpha("spr_globe_globe_anim_1", 0);
                         });
                         // Holds the sequence for the length of the video, so that the finger's
                         // closing steps do not change the globe underneath it. If there is no
                         // video the wait is 0 and the globe opens straight away.
                         s.Wait(Exists(kGlobeVideo) ? eng().video().length(kGlobeVideo) : 0);
                       },
                       .then = [this, others] {
                         // Marks the joint event that the core's use and the hints for the globe's
                         // items wait for. The Done test keeps it from being marked twice.
                         if (AllDone(others) && !Done("use_fingers")) MarkDone("use_fingers");
                       }};
    drops.push_back({.function = event,
                     .item = "inv_" + metal + "finger",
                     .places = {{.target = kGlobeGate, .zoom = kGlobe, .free_frame = true},
                                {.target = "obj_globe_" + event,
                                 .action = [this, use] { Use(use); },
                                 .event = event,
                                 .in_zoom = kGlobe}}});
  }
  UsePlaceSteps("use_core", "inv_core", "obj_globe_use_core", [this] {
    // The picture of the open globe set by GlobeOpenLook gives way to the one with the stash open,
    // so this step relies on the fingers having been done first.
    Delete("spr_study_globe_open");
    SetFrame(kGlobeStash, 400, "func_stash");
    SetInput(kGlobeStash, true);
    // The photo's and the gear's room pictures are removed when those items are taken, so they may
    // be missing when these steps run again after a load.
    for (const char* o : {"spr_study_globe_stash_open", "spr_study_globe_photowithsecret", "spr_study_globe_gear"})
      if (Exists(o)) SetAlpha(o, 1);
    // The photo and the large gear lie in the globe's stash, taken once it is open.
    for (const char* o : {"spr_globe_photowithsecret", "spr_globe_largegear"})
      if (Exists(o)) Show(o);
    // The shadow gets alpha only, while the two items above go through Show, which makes them
    // clickable as well.
    if (Exists("spr_globe_largegear_sh")) SetAlpha("spr_globe_largegear_sh", 1);
  });
  const UseSteps core{.event = "use_core",
                      .sound = Sfx("aud_use_core"),
                      .play = [this](Sequence& s) {
                        // Coloured glass 2, still lying in the globe, is taken first.
                        s.Then([this] {
                          PickUpAlong("get_coloredglass2");
                        });
                        // Plays the same func_stash part whose frame the steps above set, so the
                        // played and the restored stash agree.
                        s.Frames(kGlobeStash, "func_stash", 0);
                      }};
  // The core's spot accepts it only after use_fingers, that is with all three fingers in. This
  // drop joins those of the fingers, and the whole list is registered in one call.
  drops.push_back({.function = "use_core",
                   .item = "inv_core",
                   .places = {{.target = kGlobeGate, .zoom = kGlobe, .free_frame = true},
                              {.target = "obj_globe_use_core",
                               .needs = {"use_fingers"},
                               .action = [this, core] { Use(core); },
                               .event = "use_core",
                               .in_zoom = kGlobe}}});
  Drops(std::move(drops));
}

// --- the stash ------------------------------------------------------------------------------------

void RmStudy::StashOpenLook() {
  // Deletes both gears whichever went in last, since the open stash shows neither of them. It is
  // also the only place here that removes the room's cover picture.
  Delete({"anm_stash_gear_1", "anm_stash_gear_2", "spr_study_stash_cover"});
  SetFrame(kInnerStash, 400, "func_open_stash");
  SetInput(kInnerStash, true);
}

void RmStudy::RegisterStash() {
  // The stash photo shown in the room: the carpet goes and the stash's gate appears.
  UsePlaceSteps("use_stashphoto", "inv_stashphoto", "obj_study_use_stashphoto", [this] {
    // The hand is needed only while the photo is being held up, so it goes as soon as the use is
    // over.
    Delete("anm_study_rick_hand_2");
    Reveal(kStashGate);
  });
  // The carpet goes as the use begins; the gate under it appears only with the steps above.
  Handlers("use_stashphoto", {{"_beg", [this] { Delete("anm_study_stash_carpet"); }}});
  const UseSteps photo{.event = "use_stashphoto",
                       .sound = Sfx("aud_rm_study_show_photo"),
                       .play = [this](Sequence& s) {
                         // The hand is made visible just before its frames play; otherwise the
                         // movement could run unseen.
                         s.Then([this] { SetAlpha("anm_study_rick_hand_2", 1); });
                         s.Frames("anm_study_rick_hand_2", "", 0);
                       }};
  // Removing the click place at the very start keeps a second click from opening the door again
  // during the animation. The end handler then swaps the room's door picture and lets the inside
  // take input.
  Handlers("clk_openstash", {{"_beg", [this] { Delete("obj_stash_clk_openstash"); }},
                             {"_end", [this] {
                                Delete("spr_study_stash_door_closed");
                                SetInput("obj_stash_insidestash", true);
                                SetFrame("anm_stash_door", 300);
                                SetAlpha("spr_study_stash_door_open", 1);
                              }}});
  Clicks({{.event = "clk_openstash",
           .place = "obj_stash_clk_openstash",
           .zoom = kStash,
           .use = UseSteps{.sound = Sfx("aud_zz_stash_click_open_door"), .anim = "anm_stash_door", .fire_inv = false}}});
  // The stash's gate is hidden until the photo has been used, so a hint to open the door would
  // lead nowhere before that.
  HoldHint("clk_openstash", "use_stashphoto");

  // The photo is used in the room itself, so it has one place and neither a gate nor a zoom.
  std::vector<Drop> drops = {{.function = "use_stashphoto",
                              .item = "inv_stashphoto",
                              .places = {{.target = "obj_study_use_stashphoto",
                                          .action = [this, photo] { Use(photo); },
                                          .event = "use_stashphoto"}}}};
  struct Gear {
    const char* event;
    const char* other;
    const char* anim;
    const char* picture;
  };
  // The numbering runs crosswise: the small gear is anm_stash_gear_2 and the large one
  // anm_stash_gear_1. The large gear's room picture says biggear, so these names are listed and
  // not derived.
  const Gear gears[] = {{"use_smallgear", "use_largegear", "anm_stash_gear_2", "spr_study_stash_smallgear"},
                        {"use_largegear", "use_smallgear", "anm_stash_gear_1", "spr_study_stash_biggear"}};
  for (const Gear& g : gears) {
    const std::string event = g.event, other = g.other, anim = g.anim, picture = g.picture;
    // Drops the four characters of use_, so use_smallgear gives inv_smallgear.
    const std::string item = "inv_" + event.substr(4);
    UsePlaceSteps(event, item, "obj_stash_" + event, [this, other, anim, picture] {
      SetAlpha(picture, 1);
      // With both gears in, the stash opens and the gear's resting frame no longer matters, as
      // StashOpenLook deletes the animation. The lines below therefore concern only a gear that is
      // still alone.
      if (Done(other)) return StashOpenLook();
      if (Exists(anim)) Set(anim, {{"z", kGearFront}});
      SetFrame(anim, kGearFrame);
    });
    // Both gears share the large gear's sound.
    const UseSteps use{.event = event,
                       .sound = Sfx("aud_use_largegear"),
                       .play = [this, anim, other](Sequence& s) {
                         s.Frames(anim, "", 0);
                         // Checked while the sequence is being built: the first gear stops after
                         // its own frames, and only the second adds the opening.
                         if (!Done(other)) return;
                         // The second gear: the inner stash opens before the gear's end.
                         s.Sound(Sfx("aud_zz_stash_open")).Then([this] {
                           // Clears the gears before the inner stash starts to move, so they do
                           // not hang in front of it. StashOpenLook deletes them as well, because
                           // a replay reaches that look without this sequence.
                           Delete({"anm_stash_gear_1", "anm_stash_gear_2"});
                         });
                         s.Frames(kInnerStash, "func_open_stash", 0);
                       }};
    // A gear can be put in only once the stash door has been clicked open, and the hint below
    // waits for the same event. Change both together, or the hint would point to a use that is
    // refused.
    drops.push_back({.function = event,
                     .item = item,
                     .places = {{.target = kStashGate, .zoom = kStash},
                                {.target = "obj_stash_" + event,
                                 .needs = {"clk_openstash"},
                                 .action = [this, use] { Use(use); },
                                 .event = event,
                                 .in_zoom = kStash}}});
    HoldHint(event, "clk_openstash");
  }
  Drops(std::move(drops));
}

}  // namespace game
