/*
 * Sets up the investigation room and plays its light switch, old fax, boxes with evidence and the
 * scenes on entry. Registration ties items, drops and clicks to named events; an action then plays
 * a sequence, marks its event done and has the event's begin and end steps change the scene. Those
 * marks are the shared state: steps read them to allow parts in either order and to pick what
 * comes next. The light has to come on before the other gates are enabled, and the boxes' gate
 * waits further, for the cleaner.
 */
#include "game/content/chapter1/rm_investigationroom/rm_investigationroom.hpp"

#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/services/videos.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
constexpr const char* kSwitchZoom = "zz_switch";
constexpr const char* kFaxZoom = "zz_oldfax";
constexpr const char* kBoxesZoom = "zz_boxeswithevidence";
}  // namespace

RmInvestigationroom::RmInvestigationroom(Runtime& rt) : RoomModule(kName, rt, "opn_investigationroom") {}

// --- registration ---------------------------------------------------------------------------------

void RmInvestigationroom::Register() {
  RegisterSwitch();
  RegisterFax();
  RegisterBoxes();
  RegisterCleaner();
  RegisterBoard();
  // A zoom's gate goes only once nothing is left inside it: the fax keeps its gate while the key
  // card lies there, the boxes while the opener does, the board while tile 4 does. The switch's
  // goes with the light coming on (LightComesOn). The layout binds the gates.
  Closeups({{.zoom = kSwitchZoom, .bind = GateBinding::Layout, .closes = false},
            {.zoom = kFaxZoom, .bind = GateBinding::Layout},
            {.zoom = kBoxesZoom, .bind = GateBinding::Layout, .remove = false},
            {.zoom = "zz_vaccuumcleaner", .bind = GateBinding::Layout},
            {.zoom = "zz_investigationboard", .bind = GateBinding::Layout}});
  Handlers("opn_investigationroom", {{"",
                                      [this] {
                                        if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
                                      },
                                      Under::Event, kInstant}});
}

void RmInvestigationroom::RegisterSwitch() {
  auto& zoom = Zoom(kSwitchZoom);
  // True between the cover coming off and the wires being taped. Within that span the zoom starts
  // the sparks' sound as it opens and stops it as it closes; before use_glovesscrewdriver or after
  // use_tape both hooks do nothing.
  const auto sparks = [this] { return Done("use_glovesscrewdriver") && !Done("use_tape"); };
  zoom.PreOpen = [this, sparks] {
    if (sparks()) cmn().sound().PlayAudio("env", kSparksAmbience);
  };
  zoom.PreClose = [this, sparks] {
    if (sparks()) cmn().sound().StopAllEnv(std::string(kAmbience));
  };
  zoom.Close = [this] {
    // The room lights up once the zoom closes. The mark alone would hold on later closings too, so
    // the test for kDark, which LightOn deletes, keeps the change from running again.
    if (Done("clk_onswitch") && Exists(kDark)) LightComesOn();
  };

  // The tape's spot needs use_glovesscrewdriver, the joint mark that UseGloves sets when it finds
  // the screwdriver already done, so the wires cannot be taped under a closed cover.
  Drops({{.function = "use_gloves",
          .item = "inv_gloves",
          .places = {{.target = kSwitchGate, .zoom = kSwitchZoom},
                     {.target = "obj_switch_use_gloves", .action = [this] { UseGloves(); }, .event = "use_gloves",
                      .in_zoom = kSwitchZoom}}},
         {.function = "use_tape",
          .item = "inv_tape",
          .places = {{.target = kSwitchGate, .zoom = kSwitchZoom},
                     {.target = "obj_switch_use_tape", .needs = {"use_glovesscrewdriver"}, .action = [this] { UseTape(); },
                      .event = "use_tape", .in_zoom = kSwitchZoom}}}});
  Clicks({{.event = "clk_onswitch", .place = "obj_switch_clk_onswitch", .action = [this] { ClickSwitch(); },
           .zoom = kSwitchZoom}});

  UsePlaceSteps("use_gloves", "inv_gloves", "obj_switch_use_gloves", [this] {
    // Gloves and screwdriver go in either order: the first leaves its picture in zoom and room,
    // the second finds the other done and takes the cover off instead.
    if (Done("use_screwdriver2")) return CoverOff();
    SetAlpha("spr_switch_gloves", 1);
    SetAlpha("spr_investigationroom_switch_gloves", 1);
  });
  // The screwdriver's drop and its live steps belong to the screwdriver's owner; its steps here.
  Handlers("use_screwdriver2", {{"_beg", [this] { Delete("obj_switch_use_screwdriver2"); }},
                                {"_end", [this] {
                                   if (Done("use_gloves")) return CoverOff();
                                   SetAlpha("spr_switch_screwdriver", 1);
                                   SetAlpha("spr_investigationroom_switch_screwdriver", 1);
                                 }}});
  UsePlaceSteps("use_tape", "inv_tape", "obj_switch_use_tape", [this] {
    // The sparks go from zoom and room together, and the switch is shown as a click spot at this
    // point, after the wires are taped.
    Delete({"anm_switch_sparks", "spr_investigationroom_switch_wires_1", "anm_investigationroom_sparks"});
    SetFrame("anm_switch_wires", 400);
    Show("obj_switch_clk_onswitch");
    SetAlpha("spr_investigationroom_switch_wires_2", 1);
  });
  // ClickSwitch fires _beg, _tsk and _preloc, while _end waits for LightComesOn, after the zoom
  // has closed. The _preloc step changes objects of the police department, so that the door there
  // shows a lit room behind it.
  Handlers("clk_onswitch",
           {{"_tsk", [this] { cmn().collectables().ChangeRoomMiniback(kName, 2); }, Under::Both, kInstant, kInstant},
            {"_beg",
             [this] {
               Delete({"obj_switch_clk_onswitch", kSwitchGate, "spr_investigationroom_switch_switch_2"});
               SetAlpha("spr_investigationroom_switch_switch_1", 1);
             }},
            {"_end", [this] { LightOn(); }},
            {"_preloc",
             [this] {
               Delete("spr_policedepartment_roomdoor_door_open_dark");
               SetAlpha("spr_policedepartment_roomdoor_door_open_light", 1);
               SetAlpha("spr_policedepartment_roomdoor_light", 1);
             },
             Under::Both, "rm_policedepartment", "rm_policedepartment"}});

  Touches({{.function = "touch_switch_cover", .sound = Sfx("aud_xx_zz_switch_switch"),
            .bbt = "obj_switch_use_screwdriver2", .anim = "anm_switch_cover", .from_current_frame = true}});
}

// Clears what either order of gloves and screwdriver left behind, so both orders end in the same
// picture, and opens the spot for the tape.
void RmInvestigationroom::CoverOff() {
  Delete({"spr_switch_screwdriver", "spr_switch_gloves", "anm_switch_cover", "spr_investigationroom_switch_gloves",
          "spr_investigationroom_switch_screwdriver", "spr_investigationroom_switch_cover"});
  SetAlpha("anm_switch_switch", 1);
  Show("obj_switch_use_tape");
}

void RmInvestigationroom::LightOn() {
  Delete(kDark);
  // The light opens the board, the cleaner and the fax, skipping a gate that is no longer in the
  // scene. The boxes' gate is left out: it opens when the cleaner has been used, and until then
  // the boxes just take input as the cleaner's target.
  for (const char* gate : {kBoardGate, kCleanerGate, kFaxGate})
    if (Exists(gate)) Set(gate, {{"alpha", 1}, {"input", true}, {"active", true}});
  SetInput(kBoxesArea, true);
  for (const std::string bonus : {"spr_col_eye_6", "obj_bonus_6"})
    if (Exists(bonus)) Set(bonus, {{"input", true}, {"z", 95}});
  Set("obj_investigationroom_switch", {{"z", 5}});
  Set("anm_investigationroom_folder_drop", {{"z", 6}});
  SetFrame("anm_investigationroom_folder_drop", 300);
}

void RmInvestigationroom::UseGloves() {
  // One reading serves both callbacks below, so the animation played and the mark set afterwards
  // agree.
  const bool screwdriver = Done("use_screwdriver2");
  Use({.event = "use_gloves",
       .sound = Sfx("aud_use_gloves"),
       .play =
           [this, screwdriver](Sequence& s) {
             if (!screwdriver) {
               s.Animate("spr_switch_gloves", engine::Prop::Alpha, {{0, 0}, {kCrossFade, 1}});
               return;
             }
             // The switch is made visible before the cover's animation, so it is there as the
             // cover comes off; CoverOff sets the same alpha in the end steps.
             s.Then([this] { SetAlpha("anm_switch_switch", 1); })
                 .Animate("spr_switch_screwdriver", engine::Prop::Alpha, {{0, 1}, {kCrossFade, 0}})
                 .Sound(Sfx("aud_use_screwdriver2"))
                 .Frames("anm_switch_cover", "func_screwdriver_use");
           },
       .then =
           [this, screwdriver] {
             if (!screwdriver) return;
             // The joint mark lets the tape be used. The sound is started here because the zoom is
             // already open, and its PreOpen ran while sparks() was still false.
             MarkDone("use_glovesscrewdriver");
             cmn().sound().PlayAudio("env", kSparksAmbience);
           }});
}

void RmInvestigationroom::UseTape() {
  Use({.event = "use_tape",
       .sound = Sfx("aud_use_tape"),
       .play =
           [this](Sequence& s) {
             s.Then([this] {
               // The sparks fall silent.
               cmn().sound().StopAllEnv(std::string(kAmbience));
               // Fades from 1 to 0 over 0.7; the object itself is deleted by the end step of
               // use_tape.
               if (Exists("anm_switch_sparks"))
                 eng().anim().animate("anm_switch_sparks", engine::Prop::Alpha, {{0, 1}, {kSparksFade, 0}});
             });
             s.Frames("anm_switch_wires");
           }});
}

void RmInvestigationroom::ClickSwitch() {
  if (Done("clk_onswitch")) return eng().log().debug("rm_investigationroom.clk_onswitch: the light is on");
  Seq()
      .Then([this] { Fire("clk_onswitch_beg"); })
      .Lock()
      .Sound(Sfx("aud_clk_onswitch"))
      .Frames("anm_switch_switch")
      .Then([this] {
        // Must be set before the zoom closes, since the zoom's Close tests this mark to start
        // LightComesOn; without it the room would stay dark and the input locked.
        MarkDone("clk_onswitch");
        Fire("clk_onswitch_tsk");
        Fire("clk_onswitch_preloc");
        // The input stays locked until the light is on (the zoom's Close).
        common().CloseSubRoom();
      })
      .Run();
}

// Follows the closing of the switch's zoom. The dark layer fades out over 0.5 and the folder falls
// before _end fires, and that step deletes the layer and opens the gates. Lock(0) releases the
// input that ClickSwitch's sequence left locked, so it comes after the gates are set.
void RmInvestigationroom::LightComesOn() {
  Seq()
      .Animate(kDark, engine::Prop::Alpha, {{0, 1}, {kDarkFade, 0}})
      .Sound(Sfx("aud_rm_investigationroom_fall_light"))
      .Frames("anm_investigationroom_folder_drop")
      .Then([this] {
        Fire("clk_onswitch_end");
        cmn().Lock(0);
        cmn().collectables().AnimMorphObject(kMorph);
      })
      .Run();
}

void RmInvestigationroom::RegisterFax() {
  const char* gate = kFaxGate;
  // Button and stash scheme name each other in close_once, so the zoom closes on whichever is
  // taken second, and both bring the key card along so that it is not left behind. With the button
  // first the zoom stays open; the scheme then closes it.
  PickUps({{.event = "get_keycard", .item = "inv_keycard", .object = "spr_oldfax_keycard", .zoom = kFaxZoom,
            .removes = {"gfx_oldfax_keycard", "spr_oldfax_keycard_sh", "spr_investigationroom_oldfax_keycard"}},
           {.event = "get_button", .item = "inv_button", .object = "spr_oldfax_button", .zoom = kFaxZoom,
            .removes = {"gfx_oldfax_button", "spr_oldfax_button_sh", "spr_investigationroom_oldfax_button"},
            .brings = {"get_keycard"}, .closes_zoom = true, .close_once = {"get_stashscheme"}},
           {.event = "get_stashscheme", .item = "inv_stashscheme", .object = "spr_oldfax_stashscheme", .zoom = kFaxZoom,
            .removes = {"gfx_oldfax_stashscheme", "anm_oldfax_scheme", "spr_investigationroom_oldfax_stashscheme2"},
            .brings = {"get_keycard"}, .closes_zoom = true, .close_once = {"get_button"}}});

  Drops({{.function = "use_file",
          .item = "inv_file",
          .places = {{.target = gate, .zoom = kFaxZoom},
                     {.target = "obj_oldfax_use_file",
                      .action =
                          [this] {
                            Use({.event = "use_file", .sound = Sfx("aud_use_file"), .anim = "anm_oldfax_fax",
                                 .func = "func_use_file"});
                          },
                      .event = "use_file",
                      .in_zoom = kFaxZoom}}}});
  UsePlaceSteps({.event = "use_file",
                 .item = "inv_file",
                 .places = {"obj_oldfax_use_file"},
                 .end =
                     [this] {
                       // The closed fax gives way to the open one, and the folded sheet can be
                       // clicked. From here the way to the scheme is clk_unfoldlist, then
                       // get_stashscheme.
                       Delete("spr_investigationroom_oldfax_closed");
                       SetFrame("anm_oldfax_fax", 300, "func_use_file");
                       SetInput("anm_oldfax_fax", true);
                       SetInput("obj_oldfax_clk_unfoldlist", true);
                       SetAlpha("spr_investigationroom_oldfax_stashscheme1", 1);
                     },
                 .beg = [this] { SetAlpha("anm_oldfax_scheme", 1); }});
  // This click spends no inventory item, hence fire_inv is off.
  Clicks({{.event = "clk_unfoldlist", .place = "obj_oldfax_clk_unfoldlist", .zoom = kFaxZoom,
           .use = UseSteps{.sound = Sfx("aud_clk_unfoldlist"), .anim = "anm_oldfax_scheme", .fire_inv = false}}});
  Handlers("clk_unfoldlist", {{"_beg", [this] { Delete("obj_oldfax_clk_unfoldlist"); }},
                              {"_end", [this] {
                                 Delete("spr_investigationroom_oldfax_stashscheme1");
                                 SetFrame("anm_oldfax_scheme", 300);
                                 SetInput("anm_oldfax_scheme", true);
                                 SetAlpha("spr_investigationroom_oldfax_stashscheme2", 1);
                               }}});
  Touches({{.function = "touch_oldfax", .sound = Sfx("aud_xx_zz_oldfax"), .bbt = "obj_oldfax_use_file",
            .anim = "anm_oldfax_fax", .from_current_frame = true, .until = "use_file"}});
}

void RmInvestigationroom::RegisterBoxes() {
  const char* gate = kBoxesGate;
  // The emptied boxes keep their gate in the scene, transparent (GateCloses makes it inactive).
  const auto emptied = [this] {
    // Runs at the end of all three pickups and acts on the last one, whatever the order: after
    // opener and brooch the gate stays visible, after the hatchet its alpha goes to 0.
    if (Done("get_opener") && Done("get_brooch") && Done("get_hatchet")) SetAlpha(kBoxesGate, 0);
  };
  Zoom(kBoxesZoom).Close = [this] { cmn().texts().HideNote(0); };
  // Same pairing as in the fax: brooch and hatchet close the zoom on the second one, and bring the
  // opener if it still lies there.
  PickUps({{.event = "get_opener", .item = "inv_opener", .object = "spr_boxeswithevidence_opener", .zoom = kBoxesZoom,
            .removes = {"gfx_boxeswithevidence_opener", "spr_boxeswithevidence_opener_sh",
                        "spr_investigationroom_boxeswithevidence_opener"},
            // A part for the canned food is in hand.
            .on_inv = [this] { SetAlpha("inv_cannedfood_star_light", 1); },
            .on_end = emptied},
           {.event = "get_brooch", .item = "inv_brooch", .object = "spr_boxeswithevidence_brooch", .zoom = kBoxesZoom,
            .removes = {"gfx_boxeswithevidence_brooch", "spr_boxeswithevidence_brooch_sh",
                        "spr_investigationroom_boxeswithevidence_brooch"},
            .on_end = emptied, .brings = {"get_opener"}, .closes_zoom = true, .close_once = {"get_hatchet"}},
           {.event = "get_hatchet", .item = "inv_hatchet", .object = "spr_boxeswithevidence_hatchet", .zoom = kBoxesZoom,
            .removes = {"gfx_boxeswithevidence_hatchet", "spr_boxeswithevidence_hatchet_sh",
                        "spr_investigationroom_boxeswithevidence_hammer"},
            .on_end = emptied, .brings = {"get_opener"}, .closes_zoom = true, .close_once = {"get_brooch"}}});

  Drops({{.function = "use_policebadge",
          .item = "inv_policebadge",
          .places = {{.target = gate, .zoom = kBoxesZoom},
                     {.target = "obj_boxeswithevidence_use_policebadge",
                      .action =
                          [this] {
                            Use({.event = "use_policebadge", .sound = Sfx("aud_use_policebadge"),
                                 .anim = "anm_boxeswithevidence_box", .func = "func_use_padge"});
                          },
                      .event = "use_policebadge",
                      .in_zoom = kBoxesZoom}}}});
  UsePlaceSteps("use_policebadge", "inv_policebadge", "obj_boxeswithevidence_use_policebadge", [this] {
    Delete("spr_investigationroom_boxeswithevidence_cover_close");
    SetFrame("anm_boxeswithevidence_box", 300, "func_use_padge");
    SetInput("anm_boxeswithevidence_box", true);
    // What lies in the box takes input once the badge has opened it. The opener is not in this
    // list, as its pickup is not tied to the badge here.
    for (const char* o :
         {"spr_boxeswithevidence_brooch", "spr_boxeswithevidence_hatchet", "obj_boxeswithevidence_note_small"})
      SetInput(o, true);
    SetAlpha("spr_investigationroom_boxeswithevidence_box_2", 1);
  });
  Touches({{.function = "touch_boxeswithevidence", .sound = Sfx("aud_xx_zz_boxeswithevidence"),
            .bbt = "obj_boxeswithevidence_use_policebadge", .anim = "anm_boxeswithevidence_box",
            .from_current_frame = true, .until = "use_policebadge"}});
}

// --- entering -------------------------------------------------------------------------------------

void RmInvestigationroom::PreOpen() {
  // With the medallion taken, this visit leads into the video that Open starts, so the room's
  // ambience is not begun.
  if (Done("get_karensmedallion")) {
    DarkEntry();
  } else {
    Ambience(kAmbience);
  }
  auto& morphs = cmn().collectables();
  // Covers entries with the light already on; on the visit when it is switched on, LightComesOn
  // animates the morph object itself.
  if (Done("clk_onswitch") && morphs.IsMorphAvailible(kMorph)) morphs.AnimMorphObject(kMorph);
}

void RmInvestigationroom::Open() {
  RunOpening({.event = "opn_investigationroom", .task_panel = false, .music = kMysteryMusic,
              .music_time = kMysteryMusicBack, .unlock = false});
  if (Done("get_karensmedallion")) CaughtVideo();
}

// Plays the film, then sends the player on to kOutside. The text, the room change, the task and
// the music sit in the callback, so that they follow the video rather than run beneath it.
void RmInvestigationroom::CaughtVideo() {
  cmn().Lock(0);
  cmn().sound().StopAllEnv();
  cmn().videos().PlayFullscreenVideo(
      kCaughtVideo,
      [this] {
        cmn().texts().ShowBbt("investigationroom_after_vid_getcaught");
        cmn().GotoRoom(kOutside);
        ShowGlobalTask();
        cmn().PlayAudio("mus", kScareMusic, 0, false, kScareMusicBack);
      },
      kCaughtMusic, kCaughtVoice);
}

}  // namespace game
