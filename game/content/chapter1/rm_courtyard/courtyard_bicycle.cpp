// The courtyard's bicycle zoom (horn, camera, note and purse) and the screwdriver's drops.
#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter1/level1_sounds.hpp"
#include "game/content/chapter1/rm_courtyard/rm_courtyard.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
constexpr const char* kZoom = "zz_bicycle";
constexpr const char* kGate = RmCourtyard::kBicycleGate;
constexpr const char* kNote = RmCourtyard::kNote;
constexpr const char* kNoteBack = RmCourtyard::kNoteBack;
constexpr const char* kPhoto = RmCourtyard::kPhoto;
using level1::Sfx;
}  // namespace

// Fills the tables of the bicycle's zoom. Its finds sit behind two pairs of drops: battery and
// cover start the camera, which gives the coin and the photo; halo and medallion open the purse,
// which gives the kaleidoscope and the monogram. The steps of each drop ask whether its partner is
// done, and the second of the pair calls CameraWorking or PurseOpen.
void RmCourtyard::RegisterBicycle() {
  SubroomTable& zoom = Zoom(kZoom);
  // PreClose may still take the photo from the turned note, and Close then shuts the note. In the
  // other order the note's state would be gone before it is read.
  zoom.PreClose = [this] { BicyclePreClose(); };
  zoom.Close = [this] { BicycleClose(); };

  // The zoom closes when the purse is empty. The kaleidoscope closes it only once the monogram is
  // taken, while the monogram brings the kaleidoscope along and so can close it by itself.
  PickUps({
      {.event = "get_bicyclehorn", .item = "inv_bicyclehorn", .object = "spr_bicycle_bicyclehorn", .zoom = kZoom,
       .removes = {"gfx_bicycle_bicyclehorn", "spr_bicycle_bicyclehorn_sh", "spr_courtyard_bicycle_horn"},
       // The horn leaves in the unscrewed pose it is drawn in.
       .on_take =
           [this] {
             // Writes the angle the horn is drawn at into its own angle, so it does not straighten
             // up as it is taken.
             if (Exists("spr_bicycle_bicyclehorn"))
               Set("spr_bicycle_bicyclehorn", {{"angle", eng().scene().field_angle("spr_bicycle_bicyclehorn")}});
           }},
      {.event = "get_coin3", .item = "inv_coin", .object = "spr_bicycle_coin3", .zoom = kZoom,
       .removes = {"gfx_bicycle_coin3", "spr_bicycle_coin3_sh", "spr_courtyard_bicycle_coin"},
       .on_inv = [this] { cmn().input_lock().GetMultyObject("coin", 3); }},
      {.event = "get_kaleidoscope", .item = "inv_kaleidoscope", .object = "spr_bicycle_kaleidoscope", .zoom = kZoom,
       .removes = {"gfx_bicycle_kaleidoscope", "spr_courtyard_bicycle_kaleidoscope"},
       .on_end =
           [this] {
             MoveUnder("obj_bicycle_kaleidoscope_sh", "anm_bicycle_purse");
             MoveUnder("obj_bicycle_kaleidoscope_sh_2", "anm_bicycle_purse");
           },
       .closes_zoom = true, .close_once = {"get_ldmonogram"}},
      {.event = "get_ldmonogram", .item = "inv_ldmonogram", .object = "spr_bicycle_ldmonogram", .zoom = kZoom,
       .removes = {"gfx_bicycle_ldmonogram", "spr_courtyard_bicycle_monogram"},
       .on_inv =
           [this] {
             // Taking the monogram counts as one of this room's tasks on the map; if the map is
             // absent, there is nothing to count down.
             if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kName);
           },
       .on_end =
           [this] {
             MoveUnder("obj_bicycle_ldmonogram_sh", "anm_bicycle_purse");
             MoveUnder("obj_bicycle_ldmonogram_sh_2", "anm_bicycle_purse");
           },
       // The kaleidoscope still in the purse comes along.
       .brings = {"get_kaleidoscope"},
       .closes_zoom = true},
  });

  // The photo: opened like a note, turned, then taken from the note's back.
  Hint("get_lightstruckphoto", {.type = "get", .zz = kZoom, .zz_gate = kGate, .get_obj = kPhoto});
  // The photo is taken through the note and not by a click on an object of its own, so it has no
  // row in the pickups and its stages are written out: the item is added first, and the objects
  // are deleted at the end.
  Handlers("get_lightstruckphoto",
           {{"_inv",
             [this] {
               // The item leaves from the note's back, which is the side showing when the photo is
               // taken.
               AddItem("inv_lightstruckphoto", kNoteBack);
             },
             Under::Event, kInstant},
            {"_end",
             [this] {
               // Any of these may be gone already, so each is deleted only if present. The last
               // one is the photo in the courtyard's own view, which CameraWorking made visible.
               for (const char* o : {"gfx_bicycle_lightstruckphoto", "spr_bicycle_lightstruckphoto_sh", kPhoto, kNote,
                                     "spr_courtyard_bicycle_photo_2"})
                 DeleteIfPresent(o);
             },
             Under::Event}});
  // The three calls belong in this order: open, turn, take. TakePhoto checks it and refuses while
  // the note is not turned.
  ExposeChecked("open_bicycle_note", &RmCourtyard::OpenNote);
  ExposeChecked("bicycle_turn_photo", &RmCourtyard::TurnNote);
  ExposeChecked("get_lightstruckphoto", &RmCourtyard::TakePhoto);

  // The camera and the purse.
  auto gate_place = DropPlace{.target = kGate, .zoom = kZoom};
  // Builds the place inside the zoom for one drop. The action is passed by value and moved in, so
  // each place owns its callback.
  auto place = [](const char* target, const char* event, std::function<void()> action) {
    return DropPlace{.target = target, .action = std::move(action), .event = event, .in_zoom = kZoom};
  };
  // Each of the four items can be dropped on the bicycle's gate as well as on its own spot inside
  // the zoom; the gate's place has no action.
  Drops({
      {.function = "use_battery", .item = "inv_battery",
       .places = {gate_place, place("obj_bicycle_use_battery", "use_battery", [this] { UseBattery(); })}},
      {.function = "use_compartmentcover", .item = "inv_compartmentcover",
       .places = {gate_place, place("obj_bicycle_use_compartmentcover", "use_compartmentcover", [this] { UseCover(); })}},
      {.function = "use_halo", .item = "inv_halo",
       .places = {gate_place, place("obj_bicycle_use_halo", "use_halo", [this] { UseHalo(); })}},
      {.function = "use_karensmedallion", .item = "inv_karensmedallion",
       .places = {gate_place, place("obj_bicycle_use_karensmedallion", "use_karensmedallion", [this] { UseMedallion(); })}},
  });
  // With the battery in, the camera runs and CameraWorking removes the cover's object. Without it
  // the cover is left visible in its final pose, drawn at z 6.
  UsePlaceSteps("use_compartmentcover", "inv_compartmentcover", "obj_bicycle_use_compartmentcover", [this] {
    if (Done("use_battery")) return CameraWorking();
    SetAlpha("anm_bicycle_cover", 1);
    SetFrame("anm_bicycle_cover", 300);
    Set("anm_bicycle_cover", {{"z", 6}});
  });
  // If the halo comes first, it is shown in the courtyard's view and the purse stays shut. When
  // the medallion follows, its steps find use_halo done and call PurseOpen, which deletes that
  // picture again.
  UsePlaceSteps("use_halo", "inv_halo", "obj_bicycle_use_halo", [this] {
    Delete("obj_bicycle_halo");
    if (Done("use_karensmedallion")) return PurseOpen();
    SetAlpha("spr_courtyard_bicycle_halo", 1);
  });
  // Battery first, then cover: these steps leave the battery visible and turn on the input of the
  // cover's place; the cover's steps then find use_battery done and start the camera. With the
  // cover done already, the camera starts from here and the battery is not shown.
  UsePlaceSteps("use_battery", "inv_battery", "obj_bicycle_use_battery", [this] {
    Delete({"obj_bicycle_battery1", "obj_bicycle_battery2"});
    if (Done("use_compartmentcover")) return CameraWorking();
    SetAlpha("anm_bicycle_battery", 1);
    SetFrame("anm_bicycle_battery", 300);
    SetInput("obj_bicycle_use_compartmentcover", true);
  });
  // The first amulet picture is set before the test because it stays in both cases. The second
  // stands for a purse that still lacks its halo, and PurseOpen deletes it.
  UsePlaceSteps("use_karensmedallion", "inv_karensmedallion", "obj_bicycle_use_karensmedallion", [this] {
    Delete({"obj_bicycle_angel_1", "obj_bicycle_angel_2"});
    SetAlpha("spr_courtyard_bicycle_amulet1", 1);
    if (Done("use_halo")) return PurseOpen();
    SetAlpha("spr_courtyard_bicycle_amulet2", 1);
  });

  Touches({{.function = "touch_bicycle_horn", .sound = Sfx("aud_xx_zz_bicycle_horn"), .bbt = "obj_bicycle_use_screwdriver1",
            .anim = "anm_bicycle_bicyclehorn", .from_current_frame = true},
           {.function = "touch_bicycle_bag", .sound = Sfx("aud_xx_zz_bicycle_bag"), .bbt = "obj_bicycle_use_karensmedallion",
            .anim = "anm_bicycle_purse", .from_current_frame = true}});
  ExposeChecked("touch_bicycle_camera", &RmCourtyard::TouchCamera, {.names = {"the number"}, .defaults = {1}});
}

// One row holds all three uses of the screwdriver, though two of them lie in the investigation
// room. Those two name their gate and their room, since they are not places of this module's own
// room.
void RmCourtyard::RegisterScrewdriver() {
  Drops({{.function = "use_screwdriver",
          .item = "inv_screwdriver",
          .places = {{.target = kGate, .zoom = kZoom},
                     {.target = "obj_bicycle_use_screwdriver1", .action = [this] { UseScrewdriver1(); },
                      .event = "use_screwdriver1", .in_zoom = kZoom},
                     {.target = "gzz_investigationroom_switch", .zoom = "zz_switch"},
                     {.target = "obj_switch_use_screwdriver2", .action = [this] { UseScrewdriver2(); },
                      .event = "use_screwdriver2", .in_zoom = "zz_switch", .gate = "gzz_investigationroom_switch",
                      .room = "rm_investigationroom"},
                     {.target = "gzz_investigationroom_vaccuumcleaner", .zoom = "zz_vaccuumcleaner"},
                     {.target = "obj_vaccuumcleaner_use_screwdriver3", .action = [this] { UseScrewdriver3(); },
                      .event = "use_screwdriver3", .in_zoom = "zz_vaccuumcleaner",
                      .gate = "gzz_investigationroom_vaccuumcleaner", .room = "rm_investigationroom"}}}});
  // The place is deleted at the start, so the screwdriver cannot be dropped there again while the
  // horn is being unscrewed.
  Handlers("use_screwdriver1", {{"_beg", [this] { Delete("obj_bicycle_use_screwdriver1"); }},
                                {"_end", [this] {
                                   SetFrame("anm_bicycle_bicyclehorn", 300, "func_use_screwdriver");
                                   // The animated horn takes input now; the sprite that can be
                                   // picked up follows only if it has not been taken yet, so these
                                   // steps can run after the pickup without offering the horn
                                   // twice.
                                   SetInput("anm_bicycle_bicyclehorn", true);
                                   // The horn is free to take.
                                   if (!Done("get_bicyclehorn")) SetInput("spr_bicycle_bicyclehorn", true);
                                 }}});
}

// --- the zoom's hooks -----------------------------------------------------------------------------

// Leaving the zoom on the note's back takes the photo.
void RmCourtyard::BicyclePreClose() {
  // Take runs only if the note reports that it is left with its back showing. TakePhoto calls this
  // method too, so a click on the photo and leaving the zoom share one path.
  if (note_.LeaveBack()) Take("get_lightstruckphoto");
}

void RmCourtyard::BicycleClose() {
  // Shuts the note and hides its text, so neither stays up once the zoom is gone.
  note_.Shut();
  cmn().texts().HideNote(0);
}

// --- the screwdriver ------------------------------------------------------------------------------

void RmCourtyard::UseScrewdriver1() {
  // Plays the unscrewing on the horn's own object; the handlers of use_screwdriver1 then set the
  // final pose and free the horn.
  Use({.event = "use_screwdriver1", .sound = Sfx("aud_use_screwdriver1"), .anim = "anm_bicycle_bicyclehorn",
       .func = "func_use_screwdriver", .fire_inv = false});
}

void RmCourtyard::UseScrewdriver2() {
  // Read once at the drop and captured, so the sound, the steps and the closing call agree even
  // though they run at different times.
  const bool gloves = Done("use_gloves");
  Use({.event = "use_screwdriver2",
       .sound = Sfx(gloves ? "aud_use_screwdriver2" : "aud_use_screwdriver"),
       .play =
           [this, gloves](Sequence& s) {
             // With the gloves in place the switch is shown, the gloves fade out in 0.3 and the
             // cover comes off. Without them the screwdriver only appears: it stays at alpha 0
             // until 0.1 and reaches 1 at 0.4.
             if (gloves) {
               s.Then([this] { SetAlpha("anm_switch_switch", 1); })
                   .Animate("spr_switch_gloves", engine::Prop::Alpha, {{0, 1}, {0.3, 0}})
                   .Frames("anm_switch_cover", "func_screwdriver_use");
             } else {
               s.Animate("spr_switch_screwdriver", engine::Prop::Alpha, {{0, 0}, {0.1, 0}, {0.4, 1}});
             }
           },
       .place = "rm_investigationroom",
       .fire_inv = false,
       .then =
           [this, gloves] {
             if (!gloves) return;
             // The joint event stands for gloves and screwdriver together, so a screwdriver used
             // without gloves returns before it, and the switch's ambience does not start.
             MarkDone("use_glovesscrewdriver");
             cmn().sound().PlayAudio("env", "assets/levels/level1/audio/env/aud_zz_switch_env");
           }});
}

void RmCourtyard::UseScrewdriver3() {
  // Follows the pattern of UseScrewdriver2: with the wall plug done the wire's animation plays,
  // without it the screwdriver is only put in place.
  const bool plug = Done("use_wallplug");
  Use({.event = "use_screwdriver3",
       .sound = Sfx(plug ? "aud_use_screwdriver3" : "aud_use_screwdriver"),
       .play =
           [this, plug](Sequence& s) {
             if (plug) {
               s.Then([this] { Delete("anm_vaccuumcleaner_wallplug"); }).Frames("anm_vaccuumcleaner_wire", "func_plug");
             } else {
               const char* anim = "anm_vaccuumcleaner_screwdriver";
               // Continues from the frame the screwdriver's object stands on, or from 0 if it does
               // not exist.
               const double from = Exists(anim) ? eng().scene().num(eng().scene().find(anim), engine::Prop::Frame) : 0;
               s.Frames(anim, "", from);
             }
           },
       .place = "rm_investigationroom",
       .then =
           [this] {
             // The joint event needs button, plug and screwdriver. The screwdriver has just been
             // used, so only the other two are asked for; if one is missing, nothing is marked
             // here.
             if (Done("use_button") && Done("use_wallplug")) MarkDone("use_buttonplugscrewdriver");
           }});
}

// --- the camera -----------------------------------------------------------------------------------

void RmCourtyard::UseBattery() {
  // Whether the camera starts is settled at the drop.
  const bool cover = Done("use_compartmentcover");
  // Puts the battery in and, if the cover is already done, goes straight on to the camera's start
  // in the same sequence.
  Use({.event = "use_battery",
       .sound = Sfx("aud_use_battery"),
       .play = [this, cover](Sequence& s) {
         s.Then([this] { SetAlpha("anm_bicycle_battery", 1); }).Frames("anm_bicycle_battery");
         if (!cover) return;
         s.Sound(Sfx("aud_zz_bicycle_camera_active"))
             .Then([this] {
               // The battery vanishes at once and the cover fades in 0.2. The fade is started
               // directly and not as a step of the sequence, so the camera's frames run alongside
               // it.
               Delete("anm_bicycle_battery");
               if (Exists("anm_bicycle_cover"))
                 eng().anim().animate("anm_bicycle_cover", engine::Prop::Alpha, {{0, 1}, {0.2, 0}});
             })
             .Frames("anm_bicycle_polaroid", "func_use_button");
       }});
}

// The counterpart of UseBattery. With the battery in, the camera's sound and animation take the
// place of the cover's own; otherwise the cover is only put on.
void RmCourtyard::UseCover() {
  const bool battery = Done("use_battery");
  Use({.event = "use_compartmentcover",
       .sound = Sfx(battery ? "aud_zz_bicycle_camera_active" : "aud_use_compartmentcover"),
       .play = [this, battery](Sequence& s) {
         if (battery) {
           s.Frames("anm_bicycle_polaroid", "func_use_button");
         } else {
           s.Then([this] { SetAlpha("anm_bicycle_cover", 1); }).Frames("anm_bicycle_cover");
         }
       }});
}

// The final state of the running camera, whichever of battery and cover came second. It sets all
// of it directly, so it does not rely on which animation was played before.
void RmCourtyard::CameraWorking() {
  Delete({"anm_bicycle_cover", "anm_bicycle_battery", "spr_courtyard_bicycle_photo_1"});
  SetFrame("anm_bicycle_polaroid", 300, "func_use_button");
  SetInput("anm_bicycle_polaroid", true);
  SetAlpha("spr_courtyard_bicycle_photo_2", 1);
  SetAlpha("spr_courtyard_bicycle_coin", 1);
  // What the working camera gives lies ready in the zoom.
  if (!Done("get_coin3")) {
    // Coin and photo are each shown only while not yet taken, so running these steps again cannot
    // bring back something the player already has.
    Show("spr_bicycle_coin3");
    SetAlpha("spr_bicycle_coin3_sh", 1);
    Sparkle("gfx_bicycle_coin3");
  }
  if (!Done("get_lightstruckphoto")) {
    Show(kPhoto);
    SetAlpha("spr_bicycle_lightstruckphoto_sh", 1);
    Sparkle("gfx_bicycle_lightstruckphoto");
  }
}

// The number picks the place whose text is shown: 1, the default, means the battery's place, and
// any other number the cover's. The sound and the animation are the same for both.
void RmCourtyard::TouchCamera(int n) {
  PlayTouch({.sound = Sfx("aud_xx_zz_bicycle_camera"),
             .bbt = n == 1 ? "obj_bicycle_use_battery" : "obj_bicycle_use_compartmentcover",
             .anim = "anm_bicycle_polaroid",
             .from_current_frame = true});
}

// --- the note and the photo -----------------------------------------------------------------------

// The coin still in the camera comes along first.
void RmCourtyard::OpenNote() {
  // Tested before anything else, so a note that cannot open does not cost the player the coin's
  // own pickup.
  if (!note_.CanOpen()) return;
  TakeAlong("get_coin3");
  note_.Open();
}

void RmCourtyard::TurnNote() { note_.Turn(); }

void RmCourtyard::TakePhoto() {
  // Refuses in two cases, a photo already taken and a note whose back is not showing. Both only
  // write a debug line and return, so repeated clicks do no harm.
  if (Done("get_lightstruckphoto") || !note_.turned())
    return eng().log().debug("rm_courtyard: the note's back is not shown; the photo stays");
  cmn().PlayAudio("mus", "assets/levels/common/audio/aud_first_appear_1_mus", 0, false, 19);
  // Uses the zoom's hook for the actual taking, so the note's own check is made here as well.
  BicyclePreClose();
}

// --- the purse ------------------------------------------------------------------------------------

void RmCourtyard::UseHalo() {
  // Read at the drop: it decides whether this use only adds the halo or also opens the purse.
  const bool medallion = Done("use_karensmedallion");
  Use({.event = "use_halo",
       .sound = Sfx("aud_use_halo"),
       .play =
           [this, medallion](Sequence& s) {
             // The halo's animation plays on the overlay anm_bicycle_use_purse. With the medallion
             // done, the overlay and the loose halo are deleted and the purse itself plays its
             // opening.
             s.Then([this] { SetAlpha("anm_bicycle_use_purse", 1); }).Frames("anm_bicycle_use_purse", "func_use_nimb");
             if (!medallion) return;
             s.Sound(Sfx("aud_zz_bicycle_open_bag"))
                 .Then([this] { Delete({"obj_bicycle_halo", "anm_bicycle_use_purse"}); })
                 .Frames("anm_bicycle_purse", "func_use_amulet");
           },
       .then =
           [this] {
             // The overlay is only hidden and not deleted, because UseMedallion shows and plays it
             // again. Once both are done, PurseOpen deletes it.
             if (!Done("use_karensmedallion")) SetAlpha("anm_bicycle_use_purse", 0);
           }});
}

// The mirror of UseHalo: the same overlay plays func_use_angel, and the purse opens in the same
// sequence if the halo came first.
void RmCourtyard::UseMedallion() {
  const bool halo = Done("use_halo");
  Use({.event = "use_karensmedallion",
       .sound = Sfx("aud_use_karensmedallion"),
       .play =
           [this, halo](Sequence& s) {
             s.Then([this, halo] {
               // The placed halo goes in the same step that shows the overlay, so the change
               // happens at one moment.
               if (halo) Delete("obj_bicycle_halo_2");
               SetAlpha("anm_bicycle_use_purse", 1);
             });
             s.Frames("anm_bicycle_use_purse", "func_use_angel");
             if (!halo) return;
             s.Sound(Sfx("aud_zz_bicycle_open_bag"))
                 .Then([this] { Delete({"obj_bicycle_angel_1", "obj_bicycle_angel_2", "anm_bicycle_use_purse"}); })
                 .Frames("anm_bicycle_purse", "func_use_amulet");
           },
       .then =
           [this] {
             // Hidden for the same reason as in UseHalo: the halo's use still needs the overlay.
             if (!Done("use_halo")) SetAlpha("anm_bicycle_use_purse", 0);
           }});
}

// The final state of the open purse, called by the steps of halo or medallion, whichever comes
// second. It deletes the pictures of both half-finished states, so the order of the two drops
// leaves no trace.
void RmCourtyard::PurseOpen() {
  Delete({"anm_bicycle_use_purse", "spr_courtyard_bicycle_amulet2", "spr_courtyard_bicycle_halo",
          "spr_courtyard_bicycle_cover_1"});
  SetFrame("anm_bicycle_purse", 300, "func_use_amulet");
  SetInput("anm_bicycle_purse", true);
  SetAlpha("spr_courtyard_bicycle_cover_2", 1);
  // The open purse's content can be taken.
  if (!Done("get_kaleidoscope")) SetInput("spr_bicycle_kaleidoscope", true);
  // Like the kaleidoscope above, the monogram takes input only while it is still in the purse.
  if (!Done("get_ldmonogram")) SetInput("spr_bicycle_ldmonogram", true);
}

}  // namespace game
