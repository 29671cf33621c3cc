/*
 * Runs the police department room by pairing each action with two parts: a sequence played when
 * the player acts, and handler steps that set the look it leaves behind. Register fills the tables
 * of pick-ups, drops, touches and hints, and the callbacks in them lead into the methods further
 * down. The progress flags read through Done are the shared state; they decide which half of a
 * two-item puzzle finishes it and whether an item still has to be taken along. An event is marked
 * done before its final handler is fired. Sequences that lock input have to release it on every
 * path, or the room stays frozen.
 */
#include "game/content/chapter1/rm_policedepartment/rm_policedepartment.hpp"

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/media.hpp"
#include "engine/timers.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/hint_effects.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/port.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter1/level1_sounds.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
// One animation object carries several stages of the drawer as named functions, such as
// func_handle_use, func_paper_scheme_use and func_brooch_use, so each step has to name the
// function it plays or freezes.
constexpr const char* kDrawer = "anm_workdesk_drawer";
constexpr const char* kDeskNote = "obj_workdesk_note";
constexpr const char* kPage1 = "obj_workdesk_note_1";
constexpr const char* kPage2 = "obj_workdesk_note_2";
constexpr double kFade = 0.3;
}  // namespace

// The two hints line up with the two pages: the first page itself, then the keys on the second.
// The closed hint is the same target that RegisterNote gives the hint of get_carkeys.
RmPolicedepartment::RmPolicedepartment(Runtime& rt)
    : RoomModule(kName, rt, "opn_policedepartment"),
      note_(rt, {.pages = {kPage1, kPage2},
                 .turn_sound = level1::Sfx("aud_zz_workdesk_take_file"),
                 .fade = kFade,
                 .turned_text = kDeskNote,
                 .event = "get_carkeys",
                 .hints = {kPage1, "spr_workdesk_carkeys"},
                 .closed_hint = kCarKeysAtDocuments}) {}

// --- registration ---------------------------------------------------------------------------------

void RmPolicedepartment::Register() {
  // Leaving the zoom by any route that closes it also puts away a note still open on the desk.
  Zoom("zz_workdesk").Close = [this] { WorkdeskClosed(); };
  RegisterTarget();
  RegisterCell();
  RegisterWeaponsstand();
  RegisterRoom();
  RegisterTakes();
  RegisterDrops();
  RegisterNote();
}

void RmPolicedepartment::RegisterRoom() {
  Handlers("opn_policedepartment", {{"",
                                     [this] {
                                       // The map module is looked up at the moment of the event
                                       // and may be null; the room then opens without telling the
                                       // map.
                                       if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
                                       GlobalTask(6);
                                     },
                                     Under::Event, kInstant}});
}

void RmPolicedepartment::RegisterTakes() {
  const std::string wd = "zz_workdesk", tg = "zz_target", cl = "zz_cell", ws = "zz_weaponsstand", rd = "zz_roomdoor";
  // Builds the callback for items collected in several pieces: five tiles and two spinners,
  // counted across pick-ups that share an inventory item. The name is kept as a bare pointer, so
  // pass string literals, which outlive the callback.
  auto multi = [this](const char* name, int count) {
    return [this, name, count] { cmn().input_lock().GetMultyObject(name, count); };
  };
  // Where two takes share the closing of a zoom, close_once names the partner: get_code names
  // get_tile3 and get_tile3 names get_code, so keep such pairs in step. Two partners have no
  // matching entry: the extinguisher brings the whiskey bottle with it, and the police knife,
  // which is not in this table, closes its zoom in its own code.
  PickUps({
      {.event = "get_carkeys", .item = "inv_carkeys", .object = "spr_workdesk_carkeys", .zoom = wd,
       .removes = {"gfx_workdesk_carkeys", "spr_workdesk_carkeys_sh", "spr_workdesk_carkeys_sh_2", "spr_workdesk_carkeys_bl"}},
      {.event = "get_cannedfood", .item = "inv_cannedfood", .object = "spr_workdesk_cannedfood", .zoom = wd,
       .composite = true,
       .removes = {"gfx_workdesk_cannedfood", "spr_workdesk_cannedfood_sh", "spr_policedepartment_workdesk_cannedfood"}},
      {.event = "get_darts", .item = "inv_darts", .object = "spr_workdesk_darts", .zoom = wd,
       .removes = {"gfx_workdesk_darts", "spr_workdesk_darts_sh", "spr_policedepartment_workdesk_darts"}},
      {.event = "get_sheriffnotebook", .item = "inv_sheriffnotebook", .object = "spr_workdesk_sheriffnotebook", .zoom = wd,
       .removes = {"gfx_workdesk_sheriffnotebook", "spr_workdesk_sheriffnotebook_sh"},
       .on_inv =
           [this] {
             // The notebook is the pick-up here that lowers the map's count of tasks for this
             // room.
             if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kName);
           },
       .closes_zoom = true},
      {.event = "get_sleepingdraught", .item = "inv_sleepingdraught", .object = "spr_cell_sleepingdraught", .zoom = cl,
       .removes = {"gfx_cell_sleepingdraught", "spr_cell_sleepingdraught_sh", "spr_policedepartment_cell_sleepingpills"},
       .on_inv =
           [this] {
             // The draught lights the star on the canned food, the item marked composite above,
             // and moves the global task on from the 6 set at the room's opening.
             SetAlpha("inv_cannedfood_star_light", 1);
             GlobalTask(7);
           }},
      {.event = "get_code", .item = "inv_code", .object = "spr_cell_code", .zoom = cl,
       .removes = {"gfx_cell_code", "spr_cell_code_sh"},
       .on_taken =
           [this] {
             ShowGlobalTask();
           },
       .closes_zoom = true, .close_once = {"get_tile3"}},
      {.event = "get_tile3", .item = "inv_tile", .object = "spr_cell_tile3", .zoom = cl,
       .removes = {"gfx_cell_tile3", "spr_cell_tile3_sh"}, .on_arrive = multi("tile", 5),
       .closes_zoom = true, .close_once = {"get_code"}},
      {.event = "get_spinner1", .item = "inv_spinner", .object = "spr_weaponsstand_spinner1", .zoom = ws,
       .removes = {"gfx_weaponsstand_spinner1", "spr_weaponsstand_spinner1_sh", "spr_policedepartment_weaponsstand_spinner1"},
       .on_inv =
           [this] {
             // The star on the case lights only if the check for both spinners passes; with one
             // spinner it stays as it was.
             if (cmn().input_lock().CheckMultiObject("spinner", 2)) SetAlpha("inv_casewithsecret_star_light", 1);
           },
       .on_arrive = multi("spinner", 2)},
      {.event = "get_gun", .item = "inv_gun", .object = "spr_weaponsstand_gun", .zoom = ws,
       .removes = {"gfx_weaponsstand_gun", "spr_weaponsstand_gun_sh", "spr_policedepartment_weaponsstand_gun"},
       .closes_zoom = true, .close_once = {"get_policeknife"}},
      {.event = "get_gloves", .item = "inv_gloves", .object = "spr_target_gloves", .zoom = tg,
       .removes = {"gfx_target_gloves", "spr_target_gloves_sh", "spr_policedepartment_target_gloves"}},
      {.event = "get_whiskeybottle", .item = "inv_whiskeybottle", .object = "spr_target_whiskeybottle", .zoom = tg,
       .removes = {"gfx_target_whiskeybottle", "spr_target_whiskeybottle_sh", "spr_policedepartment_target_whiskey"},
       .closes_zoom = true, .close_once = {"get_smallfireextinguisher"}},
      {.event = "get_smallfireextinguisher", .item = "inv_smallfireextinguisher",
       .object = "spr_target_smallfireextinguisher", .zoom = tg,
       .removes = {"gfx_target_smallfireextinguisher", "spr_target_smallfireextinguisher_sh",
                   "spr_policedepartment_target_smallfireextinguisher"},
       // The whiskey bottle stands on the extinguisher and comes along.
       .brings = {"get_whiskeybottle"}, .closes_zoom = true},
      {.event = "get_tile2", .item = "inv_tile", .object = "spr_roomdoor_tile2", .zoom = rd,
       .removes = {"gfx_roomdoor_tile2", "spr_roomdoor_tile2_sh", "spr_policedepartment_roomdoor_tile2"},
       .on_arrive = multi("tile", 5)},
  });
  // The police knife: its take, its look and the scare's final look under their own ids.
  Hint("get_policeknife", {.type = "get", .zz = ws, .zz_gate = kStandGate, .get_obj = "spr_weaponsstand_policeknife"});
  // The steps are separate because they run at different times: PoliceKnife fires _inv and _end at
  // once, but _vid only after the scare's video, whose objects it deletes. Deleting them in _end
  // would take the video away before it played.
  Handlers("get_policeknife",
           {{"_inv",
             [this] {
               AddItem("inv_policeknife", "spr_weaponsstand_policeknife");
             },
             Under::Both, kInstant, kInstant},
            {"_end",
             [this] {
               Delete({"gfx_weaponsstand_policeknife", "spr_weaponsstand_policeknife_sh",
                       "spr_policedepartment_weaponsstand_policeknife"});
             }},
            {"_vid", [this] {
               Delete({"vid_weaponsstand_scare", "anm_weaponsstand_shield", "spr_weaponsstand_shotgun",
                       "spr_weaponsstand_shotgun_sh"});
               SetAlpha("spr_weaponsstand_shotgun_2", 1);
             }}});
  expose("get_policeknife", [this](const engine::Args&) {
    // PoliceKnife has no test of its own, so without this one a second call would add the knife
    // again and replay the scare.
    if (Done("get_policeknife")) return eng().log().debug("rm_policedepartment: the police knife is taken"), engine::Json();
    PoliceKnife();
    return engine::Json();
  });

  // Each zoom keeps its gate until everything in it is taken: the notebook does not strand the
  // car keys, the canned food or the darts, nor the knife spinner 1 in the stand's drawer.
  // The room door's gate goes with the door opening. The layout binds the gates.
  Closeups({{.zoom = "zz_workdesk", .bind = GateBinding::Layout},
            {.zoom = "zz_cell", .bind = GateBinding::Layout},
            {.zoom = "zz_weaponsstand", .bind = GateBinding::Layout},
            {.zoom = "zz_target", .bind = GateBinding::Layout},
            {.zoom = "zz_roomdoor", .bind = GateBinding::Layout, .closes = false}});

  ExposeChecked("get_tile2", &RmPolicedepartment::Tile2, {.names = {"the number"}});
}

// The number 1 asks for the door as well as the tile. Tile2(1) with the tile already taken still
// opens the door, while another number takes the tile if it is there and otherwise just logs.
void RmPolicedepartment::Tile2(int num) {
  if (!Done("get_tile2")) Take("get_tile2");
  else if (num != 1) return eng().log().debug("rm_policedepartment: tile 2 is taken");
  if (num == 1) DoorOperation();
}

void RmPolicedepartment::PoliceKnife() {
  // The knife is recorded and put in the inventory before the scare starts, so the video changes
  // the look of the stand but not what the player owns.
  MarkDone("get_policeknife");
  Fire("get_policeknife_inv");
  Fire("get_policeknife_end");
  cmn().PlayAudio("snd", kTakeSound);
  // A gun still on the stand is taken along, because the zoom closes at the end of the scare. Its
  // flag is set first, as for the knife.
  if (!Done("get_gun")) {
    MarkDone("get_gun");
    Fire("get_gun");
  }
  // This lock is released in after_video, so each path from here has to end there. A missing timer
  // goes straight to play_video, and a missing video straight to after_video.
  cmn().Lock(1);
  cmn().PlayAudio("snd", level1::Sfx("aud_zz_weaponsstand_gun_fire"));
  cmn().PlayAudio("mus", kScareMusic, 0, false, kScareMusicTime);
  auto& E = eng();
  const std::string shield = "anm_weaponsstand_shield", video = "vid_weaponsstand_scare";
  if (Exists(shield) && Exists(Subroom::kFrameLook)) E.scene().attach(shield, Subroom::kFrameLook);
  auto after_video = [this] {
    // Input comes back first, then the stand gets its final look, and the zoom closes last, after
    // the dialog text has been started.
    cmn().Lock(0);
    Fire("get_policeknife_vid");
    cmn().texts().ShowDlgBbt("weaponsstand_after_scare");
    common().CloseSubRoom();
  };
  // The captures are copies because the timer runs this after PoliceKnife has returned, when its
  // locals are gone.
  auto play_video = [this, video, after_video] {
    // The still shotgun and its shadow are hidden while the video shows the scare. The _vid step
    // later deletes both and shows spr_weaponsstand_shotgun_2 in their place.
    SetAlpha("spr_weaponsstand_shotgun", 0);
    SetAlpha("spr_weaponsstand_shotgun_sh", 0);
    if (!Exists(video)) {
      eng().log().missing_object("play the weapons stand's scare with", video);
      return after_video();
    }
    if (Exists("zz_weaponsstand")) eng().scene().attach(video, "zz_weaponsstand");
    SetAlpha(video, 1);
    eng().video().play(video, false, after_video);
  };
  if (Exists(shield)) E.anim().play_frames(shield, "");
  const char* timer = "tmr_weaponsstand_timer";
  if (!Exists(timer)) {
    E.log().missing_object("time the weapons stand's scare with", timer);
    return play_video();
  }
  // The shield's animation is already running, and the video follows 0.15 s after it.
  E.timers().set_duration(timer, 0.15);
  E.timers().set_on_end(timer, play_video);
  E.timers().start(timer);
}

// --- drops ----------------------------------------------------------------------------------------

void RmPolicedepartment::Use(const std::string& event, const std::string& sound, std::function<void(Sequence&)> play,
                             std::function<void()> then) {
  // Shorthand for drops that need just a sound, a sequence and an optional last step. The
  // qualified call reaches the base class's version; unqualified, the name would find this
  // function.
  RoomModule::Use({.event = event, .sound = sound, .play = std::move(play), .then = std::move(then)});
}

void RmPolicedepartment::RegisterDrops() {
  // One row holds what differs between drops. The item and the place inside the zoom are not
  // listed, since the loop below derives both from the event and zoom names.
  struct Row {
    const char* event;
    const char* zoom;
    const char* gate;
    bool free_frame;
    std::vector<std::string> needs;
    std::function<void()> action;
  };
  // Both helpers return a function that adds steps to a sequence later, when the item is dropped.
  // The object names are held as pointers, so they have to be literals.
  auto frames = [](const char* anim, const char* func) {
    return [anim, func](Sequence& s) { s.Frames(anim, func); };
  };
  auto fade_in = [this](const char* object, double seconds) {
    return [this, object, seconds](Sequence& s) {
      s.Then([this, object] { SetAlpha(object, 0); });
      s.Animate(object, engine::Prop::Alpha, {{0, 0}, {seconds, 1}});
    };
  };
  const std::vector<Row> rows = {
      {"use_drawerhandle", "zz_workdesk", kWorkdeskGate, true, {},
       [=, this] { Use("use_drawerhandle", level1::Sfx("aud_use_drawerhandle"), frames(kDrawer, "func_handle_use")); }},
      {"use_stashscheme", "zz_workdesk", kWorkdeskGate, true, {"use_drawerhandle"},
       [=, this] {
         // Scheme and brooch can go in in either order. With the brooch already in place, this one
         // sequence plays both stages: the scheme's frames, the brooch's sound, the brooch picture
         // fading out, then the brooch's frames. Without it, the sequence ends after the scheme.
         Use("use_stashscheme", level1::Sfx("aud_use_stashscheme"), [this](Sequence& s) {
           s.Frames(kDrawer, "func_paper_scheme_use");
           if (!Done("use_brooch")) return;
           s.Sound(level1::Sfx("aud_use_brooch"));
           s.Then([this] {
             if (Exists("spr_workdesk_brooch"))
               eng().anim().animate("spr_workdesk_brooch", engine::Prop::Alpha, {{0, 1}, {0.2, 0}});
           });
           s.Frames(kDrawer, "func_brooch_use");
         });
       }},
      {"use_brooch", "zz_workdesk", kWorkdeskGate, true, {"use_drawerhandle"},
       [=, this] {
         // With the scheme in, the brooch plays the opening frames. Placed first, it just fades in
         // on the drawer with another sound and waits for the scheme, whose sequence fades it out
         // again.
         if (Done("use_stashscheme"))
           Use("use_brooch", level1::Sfx("aud_use_brooch"), frames(kDrawer, "func_brooch_use"));
         else
           Use("use_brooch", level1::Sfx("aud_zz_workdesk_put_brooch"), fade_in("spr_workdesk_brooch", 0.3));
       }},
      {"use_skullamulet", "zz_cell", kCellGate, true, {},
       [this] {
         RoomModule::Use({.event = "use_skullamulet",
                          .sound = level1::Sfx("aud_use_skullamulet"),
                          .play = [this](Sequence& s) {
                            // The sleeping draught comes out before the box opens.
                            s.Then([this] {
                              TakeAlong("get_sleepingdraught");
                            });
                            s.Frames("anm_cell_box", "func_box_op");
                            s.Then([this] {
                              // The darkening runs beside the sequence, so the panel starts to
                              // appear at the same time. It stops at half alpha, the value the end
                              // step below sets too.
                              if (Exists("spr_cell_big_black"))
                                eng().anim().animate("spr_cell_big_black", engine::Prop::Alpha, {{0, 0}, {0.5, 0.5}});
                            });
                            s.Animate("obj_cell_miniho", engine::Prop::Alpha, {{0, 0}, {0.5, 1}});
                            // The panel slides in from x 150 to 0; CellWin slides it back from 0
                            // to 150 once the search is won.
                            s.Animate("obj_cell_miniho_int", engine::Prop::X, {{0, 150}, {0.6, 0}});
                          }});
       }},
      {"use_compasses", "zz_weaponsstand", kStandGate, false, {},
       [=, this] { Use("use_compasses", level1::Sfx("aud_use_compasses"), frames("anm_weaponsstand_drawer", "func_stash_open")); }},
      {"use_code", "zz_weaponsstand", kStandGate, false, {},
       [=, this] { Use("use_code", level1::Sfx("aud_use_code"), fade_in("spr_weaponsstand_code", 0.3)); }},
      {"use_flag", "zz_target", kTargetGate, true, {}, [this] { DartsPlaced("use_flag"); }},
      {"use_darts", "zz_target", kTargetGate, true, {}, [this] { DartsPlaced("use_darts"); }},
      {"use_smallfireextinguisher", "zz_roomdoor", kDoorGate, false, {},
       [this] {
         // This drop does not go through Use, so it fires the _inv and _beg steps itself.
         // DoorOperation then marks the event and fires _end. Tile 2 is taken first, because the
         // operation ends by closing the zoom.
         Fire("use_smallfireextinguisher_inv");
         Fire("use_smallfireextinguisher_beg");
         TakeAlong("get_tile2");
         DoorOperation();
       }},
  };
  std::vector<Drop> drops;
  for (const Row& r : rows) {
    // substr(4) drops "use_" and substr(3) drops "zz_": use_darts in zz_target gives the item
    // inv_darts and the place obj_target_use_darts. An event without the four-letter prefix would
    // yield wrong names.
    const std::string event = r.event, item = "inv_" + event.substr(4);
    const std::string zoom = r.zoom, place = "obj_" + zoom.substr(3) + "_" + event;
    const auto& action = r.action;
    // Each item gets two targets: the zoom's gate in the room, and the spot inside the zoom, which
    // alone carries the action. That spot refuses the item while a note is on screen, and it also
    // lists the events that must come before.
    drops.push_back({.function = event,
                     .item = item,
                     .places = {{.target = r.gate, .zoom = zoom, .free_frame = r.free_frame},
                                {.target = place,
                                 .needs = r.needs,
                                 .accepts = [this] { return cmn().texts().GetCurrentNote().empty(); },
                                 .action = action,
                                 .event = event,
                                 .in_zoom = zoom,
                                 .gate = r.gate}}});
  }
  Drops(std::move(drops));

  // Registers the handler steps for a drop and rebuilds its place name by the same pattern as the
  // loop above. Events not named in the chain fall through to "workdesk", so a new drop in another
  // zoom needs its own branch or its steps go to a place that does not match its row.
  auto steps = [this](const std::string& event, std::function<void()> beg_more, std::function<void()> end) {
    const std::string item = "inv_" + event.substr(4);
    const std::string zoom = event == "use_smallfireextinguisher" ? "roomdoor"
                             : event == "use_skullamulet"         ? "cell"
                             : event == "use_compasses" || event == "use_code" ? "weaponsstand"
                             : event == "use_flag" || event == "use_darts"     ? "target"
                                                                               : "workdesk";
    const std::string place = "obj_" + zoom + "_" + event;
    UsePlaceSteps({.event = event, .item = item, .places = {place}, .end = std::move(end), .beg = std::move(beg_more)});
  };
  // The opened stash is shared by the scheme and the brooch, because either one may be the last to
  // go in.
  auto stash_open = [this] {
    Delete("spr_workdesk_brooch");
    SetFrame(kDrawer, 300, "func_brooch_use");
    SetInput("spr_workdesk_sheriffnotebook", true);
  };
  // The drawer is left on the first frame of func_stash_clck with input on, and the scheme's place
  // starts to take input. This agrees with the scheme's row, which needs use_drawerhandle.
  steps("use_drawerhandle", {}, [this] {
    Delete("spr_policedepartment_workdesk_case_close");
    SetFrame(kDrawer, 0, "func_stash_clck");
    SetInput(kDrawer, true);
    SetInput("obj_workdesk_use_stashscheme", true);
    for (const char* o : {"spr_policedepartment_workdesk_case_open", "spr_policedepartment_workdesk_cannedfood",
                          "spr_policedepartment_workdesk_darts"})
      SetAlpha(o, 1);
    // The drawer's contents are takeable once it is open.
    SetInput("spr_workdesk_cannedfood", true);
    SetInput("spr_workdesk_darts", true);
  });
  steps("use_stashscheme", {}, [this, stash_open] {
    // If the brooch is in, both halves are done and the stash stands open. Otherwise the drawer
    // stays at the end of the scheme's stage and waits for the brooch.
    if (Done("use_brooch")) return stash_open();
    SetFrame(kDrawer, 300, "func_paper_scheme_use");
    SetInput("obj_workdesk_use_brooch", true);
  });
  steps("use_brooch", {}, [this, stash_open] {
    if (Done("use_stashscheme")) return stash_open();
    SetAlpha("spr_workdesk_brooch", 1);
  });
  // Sets the same values the opening sequence ends on, 0.5 for the dark layer and x 0 for the
  // panel. Change one side and the panel will jump when the other is applied.
  steps("use_skullamulet", {}, [this] {
    Delete({"spr_policedepartment_cell_box_cover_close", "spr_policedepartment_cell_lock_close"});
    Show("obj_cell_miniho");
    SetAlpha("spr_cell_big_black", 0.5);
    Set("obj_cell_miniho_int", {{"x", 0}});
    SetAlpha("spr_policedepartment_cell_box_cover_open", 1);
    SetAlpha("spr_policedepartment_cell_lock_open", 1);
  });
  // This is the one drop here with a step for its beginning: the drawer object is made visible
  // then, while the rest waits for the end.
  steps("use_compasses", [this] { SetAlpha("obj_weaponsstand_drawer", 1); }, [this] {
    Delete("spr_policedepartment_weaponsstand_door2_close");
    Set("anm_weaponsstand_drawer", {{"z", 1}});
    SetFrame("anm_weaponsstand_drawer", 300, "func_stash_open");
    SetInput("obj_weaponsstand_drawer", true);
    SetAlpha("spr_policedepartment_weaponsstand_door2_open", 1);
    SetAlpha("spr_policedepartment_weaponsstand_spinner1", 1);
  });
  // Placing the code does not open the stand; it shows the code and lets the stand's game take
  // input.
  steps("use_code", {}, [this] {
    SetAlpha("spr_weaponsstand_code", 1);
    SetInput("obj_weaponsstand_game_1", true);
  });
  steps("use_flag", {}, [this] {
    SetAlpha("spr_target_flag", 1);
    SetAlpha("spr_policedepartment_target_flag", 1);
  });
  steps("use_darts", {}, [this] {
    SetFrame("anm_target_darts", 0, "func_5878");
    SetAlpha("spr_policedepartment_target_darts", 1);
  });
  // The target's game takes input, and its hint, once the flag and the darts are both in.
  UsePairs({{.first = "use_flag", .second = "use_darts", .next = "win_target",
             .both = [this] { SetInput("obj_target_minigame", true); }}});
  // The door's gate is deleted and the gate to the investigation room takes over. That one needs
  // alpha, input and active together to be seen and used. The port module may be null, in which
  // case its light is skipped.
  steps("use_smallfireextinguisher", {}, [this] {
    Delete({kDoorGate, "spr_policedepartment_roomdoor_door_close"});
    Set(kInvestigationGate, {{"alpha", 1}, {"input", true}, {"active", true}});
    SetAlpha("spr_policedepartment_roomdoor_door_open_dark", 1);
    if (auto* port = module<Port>(module_name::kPort)) port->GrmEventLightOn("grm_policedepartment_investigationroom_focus");
  });

  // The text shown by a touch has the same name as the drop place that the touched object is
  // waiting for, so renaming an event means changing it here as well.
  auto touch = [](const char* fn, const char* sound, const char* bbt, const char* anim) {
    return Touch{.function = fn, .sound = level1::Sfx(sound), .bbt = bbt, .anim = anim, .from_current_frame = true};
  };
  Touches({touch("touch_workdesk_drawer", "aud_xx_zz_workdesk_drawer", "obj_workdesk_use_drawerhandle", kDrawer),
           touch("touch_workdesk_stash", "aud_xx_zz_workdesk_stash", "obj_workdesk_use_stashscheme", kDrawer),
           touch("touch_roomdoor_door", "aud_xx_zz_roomdoor_door", "obj_roomdoor_use_smallfireextinguisher",
                 "anm_roomdoor_door"),
           touch("touch_cell_box", "aud_xx_zz_cell_box", "obj_cell_use_skullamulet", "anm_cell_box"),
           touch("touch_weaponsstand_drawer", "aud_xx_zz_weaponsstand_drawer", "obj_weaponsstand_use_compasses",
                 "anm_weaponsstand_drawer"),
           touch("touch_weaponsstand_doors", "aud_xx_zz_weaponsstand_drawer_up", "obj_weaponsstand_use_code",
                 "anm_weaponsstand_doors")});
  ExposeChecked("touch_target_board", &RmPolicedepartment::TargetBoardTouch, {.names = {"the number"}});
}

// Handles both the flag and the darts, in either order. Whether the other one is in is read once
// at the drop: with the darts in and the flag arriving, second is true, the gloves are taken along
// first, and the target's game starts at the end. The first of the two just gets its own
// animation.
void RmPolicedepartment::DartsPlaced(const std::string& event) {
  const std::string other = event == "use_flag" ? "use_darts" : "use_flag";
  const bool second = Done(other);
  RoomModule::Use({.event = event,
                   .sound = level1::Sfx("aud_" + event),
                   .play =
                       [this, event, second](Sequence& s) {
                         if (second) s.Then([this] { TakeAlong("get_gloves"); });
                         if (event == "use_flag") {
                           s.Then([this] { SetAlpha("spr_target_flag", 0); });
                           s.Animate("spr_target_flag", engine::Prop::Alpha, {{0, 0}, {0.3, 1}});
                         } else {
                           // The darts go on from the frame now shown, so the picture does not
                           // jump back; a missing object counts as frame 0.
                           const double from = Exists("anm_target_darts") ? eng().anim().shown_frame("anm_target_darts") : 0;
                           s.Frames("anm_target_darts", "", from);
                         }
                       },
                   .then =
                       [this, second] {
                         if (second) StartTargetGame();
                       }});
}

void RmPolicedepartment::TargetBoardTouch(int num) {
  if (eng().input().dragging()) return eng().log().debug("rm_policedepartment: no touch under a dropped item (the board)");
  // Each row is one ring's start, turn and return angle. Start and return are equal, for example
  // 2, 1.5, 2, so repeated touches do not turn the rings away from their place.
  const double swing[3][3] = {{2, 1.5, 2}, {3, 3.5, 3}, {1.4, 0.9, 1.4}};
  Sequence s = Seq();
  // Rings 1 and 2 swing beside the sequence and ring 3 is a step in it. All three take 0.3 s, so
  // waiting for the third before unlocking covers the others. The table is captured by copy
  // because the step runs after this method returns.
  s.Lock().Sound(level1::Sfx("aud_xx_zz_target_board")).Then([this, num, swing] {
    cmn().texts().ShowBbt(num == 1 ? "obj_target_use_darts" : "obj_target_use_flag");
    for (int r = 0; r < 2; ++r) {
      const std::string ring = "spr_target_minigame_circle_" + std::to_string(r + 1);
      if (Exists(ring))
        eng().anim().animate(ring, engine::Prop::Angle, {{0, swing[r][0]}, {0.15, swing[r][1]}, {0.3, swing[r][2]}});
    }
  });
  s.Animate("spr_target_minigame_circle_3", engine::Prop::Angle, {{0, swing[2][0]}, {0.15, swing[2][1]}, {0.3, swing[2][2]}});
  s.Unlock().Run();
}

// The door to the investigation room opens; tile 2 is in the inventory by now.
void RmPolicedepartment::DoorOperation() {
  // Shared by the extinguisher's drop and by Tile2(1). The event is marked before its _end step
  // runs, and the zoom closes last, after that step has swapped the gates in the room.
  Seq()
      .Lock()
      .Sound(level1::Sfx("aud_use_smallfireextinguisher"))
      .Frames("anm_roomdoor_door", "func_fire_extinguisher_use")
      .Then([this] {
        cmn().Lock(0);
        MarkDone("use_smallfireextinguisher");
        Fire("use_smallfireextinguisher_end");
        common().CloseSubRoom();
      })
      .Run();
}

// --- the workdesk note ----------------------------------------------------------------------------

void RmPolicedepartment::RegisterNote() {
  // The hint points at the documents rather than the keys, since the keys lie inside the note and
  // cannot be reached until it is opened.
  Hint("get_carkeys", {.type = "get", .zz = "zz_workdesk", .zz_gate = kWorkdeskGate, .get_obj = kCarKeysAtDocuments});
  ExposeChecked("clk_lookdocuments", &RmPolicedepartment::LookDocuments);
  ExposeChecked("turn_workdesk_note", &RmPolicedepartment::TurnNote);
  ExposeChecked("close_workdesk_note", &RmPolicedepartment::CloseNote);
}

// The pages are set up before the text service puts the note on screen.
void RmPolicedepartment::LookDocuments() {
  note_.Open();
  cmn().texts().ShowNote(kDeskNote, false, std::nullopt, false, true);
}

void RmPolicedepartment::TurnNote() { note_.Turn(); }

// Closing the note takes the keys, on either side.
void RmPolicedepartment::CloseNote() {
  // The keys are taken while the note is still open. The test keeps a later reading of the note
  // from taking them again.
  if (!Done("get_carkeys")) Take("get_carkeys");
  note_.Close();
  cmn().texts().HideNote(1);
}

// Unlike CloseNote, this leaves the keys where they are. It runs at each closing of the zoom, even
// when no note was opened, so note_.Close() has to accept a closed note, and the text is hidden
// only if one is showing.
void RmPolicedepartment::WorkdeskClosed() {
  note_.Close();
  if (!cmn().texts().GetCurrentNote().empty()) cmn().texts().HideNote(0);
}

// --- lifecycle ------------------------------------------------------------------------------------

void RmPolicedepartment::Load() {
  // Each of these three zooms restores its own game; for the cell, LoadCell does nothing if no
  // search has been registered, so Register has to come first.
  LoadTarget();
  LoadCell();
  LoadWeaponsstand();
}

void RmPolicedepartment::PreOpen() {
  auto& sound = cmn().sound();
  sound.StopAllEnv(std::string(kAmbience));
  sound.PlayAudio("env", kAmbience);
  auto& morphs = cmn().collectables();
  // The morph object is animated only while the collectables service reports it as available.
  if (morphs.IsMorphAvailible(kMorph)) morphs.AnimMorphObject(kMorph);
}

void RmPolicedepartment::Open() {
  RunOpening({.event = "opn_policedepartment", .music = kOpenMusic, .music_time = kOpenMusicTime, .unlock = false});
}

}  // namespace game
