/*
 * Drives the bridge room from the attack to the chapter's outro, keeping most of its progress as
 * named events that are marked or fired and later asked for with Done. Register fills tables of
 * pickups, drops, clicks, touches and handlers, and PreOpen and Open then read the same events to
 * choose what an entry shows. Opening the trunk closes the car's zoom, whose Close hook brings
 * Karen; her dialog's finish fires opn_bridgedlg, whose handlers rebuild the scene around her.
 * Open tests the events in story order, so a stage that was cut short is taken up again on the
 * next entry.
 */
#include "game/content/chapter1/rm_bridge/rm_bridge.hpp"

#include "engine/engine.hpp"
#include "engine/media.hpp"
#include "engine/timers.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/services/videos.hpp"
#include "game/content/chapter1/level1_sounds.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
// The town rooms that the attack blocks on the map until the fight is won.
constexpr const char* kBlockedRooms[] = {"rm_neartowngates",        "rm_street",           "rm_courtyard",
                                         "rm_nearpolicedepartment", "rm_policedepartment", "rm_investigationroom"};
// Karen's body while she talks. The handler of opn_bridgedlg deletes it and shows kStanding
// instead, so code that runs after the dialog must animate kStanding.
constexpr const char* kBody = "anm_bridge_dialog_karen2_body";
constexpr const char* kStanding = "anm_bridge_dialog_karen2_body_2";
// The idle that kStanding plays while the photo is held out. It is started in two places:
// DialogEnd, and PreOpen on a later entry.
constexpr const char* kStandingIdle = "func_karen_body_2";
}  // namespace

// The whole hand-over to the next level is described once here, so Outro only has to choose
// between Play and Resume.
RmBridge::RmBridge(Runtime& rt)
    : RoomModule(kName, rt),
      end_(rt, {.room = kName,
                .outro = {kOutroVideo, kOutroMusic, kOutroVoice},
                .level = kNextLevel,
                .param = kNextLevelParam,
                .start_room = kNextRoom}) {
  // The search's click on item n (1 to 7).
  ExposeChecked("ItemFound", &RmBridge::ItemFound, {.names = {"the item"}, .required = 1, .ranges = {{{1, kSearchItems}}}});
}

// --- registration ---------------------------------------------------------------------------------

void RmBridge::Register() {
  // KarenArrives clears this flag again before the dialog opens; the dialog's closing steps read
  // it to learn whether the diary's animation has been played.
  get_diary_ = false;
  RegisterSearch();
  RegisterCar();
  RegisterBridge();
  RegisterOpenings();
  RegisterDialog();
  // The car's gate goes with the tiles' use, the bridge's with the search's win; neither goes
  // while an item is still to be taken inside.
  // The layout binds the gates.
  Closeups({{.zoom = kCarZoom, .bind = GateBinding::Layout}, {.zoom = kBridgeZoom, .bind = GateBinding::Layout}});
}

// Sets up the car in its order of play: the trunk's click closes the zoom and brings Karen, the
// end of her dialog turns on the input of obj_rustycar_use_tile, and the tiles dropped there turn
// on the gate kTrunkGate. The wall plug stands outside this chain.
void RmBridge::RegisterCar() {
  const std::string car = kCarZoom;
  PickUps({{.event = "get_wallplug", .item = "inv_wallplug", .object = "spr_rustycar_wallplug", .zoom = car,
            .removes = {"gfx_rustycar_wallplug", "spr_rustycar_wallplug_sh", "spr_bridge_rustycar_plug"}}});
  // Karen holds the photo out once her dialog is over.
  PickUps({{.event = "get_mysteriousphoto", .item = "inv_mysteriousphoto", .object = "spr_bridge_mysteriousphoto",
            .removes = {"gfx_bridge_mysteriousphoto"},
            .on_taken =
                [this] {
                  // The task shown is the one that opn_bridgedlg's handler set with GlobalTask(8).
                  // The photo is offered only after that event, so the order holds.
                  ShowGlobalTask();
                },
            .dialog = kDialog,
            .fade = kFade,
            .offered = [this] { return Done("opn_bridgedlg") && !dialog_running(); }}});
  // The photo has no use in this chapter: a drop of it is a wrong use everywhere.
  Drops({{.function = "use_mysteriousphoto", .item = "inv_mysteriousphoto"}});
  // The trunk's lock stays up: Karen's arrival follows the zoom's close, her dialog's start
  // releases it.
  Clicks({{.event = "clk_opentrunk", .place = "obj_rustycar_clk_opentrunk", .zoom = car,
           .use = UseSteps{.sound = level1::Sfx("aud_clk_opentrunk"),
                           .play =
                               [this](Sequence& s) {
                                 // The ambience must be dealt with here, before the opening
                                 // animation: once clk_opentrunk is done, the zoom's PreClose no
                                 // longer stops anything.
                                 s.Then([this] { cmn().sound().StopAllEnv(std::string(kAmbience)); })
                                     .Frames("anm_rustycar_car_closed", "func_opn_car");
                               },
                           .fire_inv = false,
                           .keep_lock = true,
                           .then = [this] { common().CloseSubRoom(); }}}});

  // A tile can be dropped on the car's gate in the room or on the box inside the zoom, and only
  // the second place carries an action. That place needs the open trunk and asks the input lock
  // about the five-part item "tile", whose fifth part get_tile5 counts in the bridge's zoom.
  Drops({{.function = "use_tile",
          .item = "inv_tile",
          .places = {{.target = kCarGate, .zoom = car},
                     {.target = "obj_rustycar_use_tile",
                      .needs = {"clk_opentrunk"},
                      .accepts = [this] { return cmn().input_lock().CheckMultiObject("tile", 5); },
                      .action =
                          [this] {
                            // The zoom closes after the box has opened, which returns the player
                            // to the room, where the steps of use_tile have turned on the trunk
                            // scene's gate.
                            Use({.event = "use_tile",
                                 .sound = level1::Sfx("aud_use_tile"),
                                 .anim = "anm_rustycar_box",
                                 .func = "func_cover_box_opn",
                                 .then = [this] { common().CloseSubRoom(); }});
                          },
                      .event = "use_tile",
                      .in_zoom = car}}}});
  // The room's picture of the box after the tiles. The gate gets alpha, input and active together,
  // because making it visible alone would not let it be used.
  UsePlaceSteps("use_tile", "inv_tile", "obj_rustycar_use_tile", [this] {
    Delete("spr_bridge_rustycar_box_closed");
    Set(kTrunkGate, {{"alpha", 1}, {"input", true}, {"active", true}});
    SetAlpha("spr_bridge_rustycar_box_open", 1);
    SetAlpha("spr_bridge_rustycar_box_tiles", 1);
    SetAlpha("spr_bridge_rustycar_ho_badge", 1);
  });
  // The click's place goes at the start, so a second click finds nothing while the trunk is
  // opening. The room's picture waits for the end, where anm_bridge_karen_1 appears, the object
  // that KarenArrives plays next.
  Handlers("clk_opentrunk", {{"_beg", [this] { Delete("obj_rustycar_clk_opentrunk"); }},
                             {"_end", [this] {
                                Delete("anm_bridge_rustycar_closed");
                                SetAlpha("anm_bridge_karen_1", 1);
                              }}});

  Touches({{.function = "touch_rustycar", .sound = level1::Sfx("aud_xx_zz_rustycar"), .bbt = "obj_rustycar_use_tile",
            .anim = "anm_rustycar_box", .from_current_frame = true}});

  SubroomTable& zoom = Zoom(car);
  // The car's ambience belongs to the closed trunk. PreOpen starts it and PreClose ends it under
  // the same test, so the two hooks stay paired; after the click neither acts.
  zoom.PreOpen = [this] {
    if (!Done("clk_opentrunk")) cmn().sound().PlayAudio("env", kCarAmbience);
  };
  zoom.PreClose = [this] {
    if (!Done("clk_opentrunk")) cmn().sound().StopAllEnv(std::string(kAmbience));
  };
  // Closing the zoom after the trunk's click starts the arrival. Once opn_bridgedlg is done as
  // well, later visits close without it. If the player left between the two events, Open makes the
  // same test on the next entry.
  zoom.Close = [this] {
    if (Done("clk_opentrunk") && !Done("opn_bridgedlg")) KarenArrives();
  };
}

// Sets up two chains and a file. The open fridge allows the sleeping food, which frees the fifth
// tile; the hatchet clears the planks, which allows the monogram, which opens the search. Each
// link is held twice, by the drop's needs and by a place that the step before it shows.
void RmBridge::RegisterBridge() {
  const std::string bridge = kBridgeZoom;
  PickUps({{.event = "get_file", .item = "inv_file", .object = "spr_onbridge_file", .zoom = bridge,
            .removes = {"gfx_onbridge_file", "spr_onbridge_file_sh", "spr_bridge_onbridge_file"}},
           {.event = "get_tile5", .item = "inv_tile", .object = "spr_onbridge_tile5", .zoom = bridge,
            .removes = {"gfx_onbridge_tile5", "spr_bridge_onbridge_tile"},
            .on_arrive = [this] { cmn().input_lock().GetMultyObject("tile", 5); }}});
  // The fridge has no item of its own: this click is what later lets the canned food be dropped,
  // on the gate as well as inside the zoom.
  Clicks({{.event = "clk_openfridge", .place = "obj_onbridge_clk_openfridge", .zoom = bridge,
           .use = UseSteps{.sound = level1::Sfx("aud_clk_openfridge"), .anim = "anm_onbridge_fridge", .from_current_frame = true,
                           .fire_inv = false}}});

  // The three drops are built alike: first the gate in the room, then the spot inside the zoom.
  // Only the second place has an action and names the event.
  std::vector<Drop> drops;
  drops.push_back({.function = "use_ldmonogram",
                   .item = "inv_ldmonogram",
                   .places = {{.target = kBridgeGate, .zoom = bridge},
                              {.target = "obj_onbridge_use_ldmonogram",
                               .needs = {"use_hatchet"},
                               .action =
                                   [this] {
                                     // Using the monogram ends in the search: its steps leave the
                                     // panel in place and ready for input.
                                     Use({.event = "use_ldmonogram",
                                          .sound = level1::Sfx("aud_use_ldmonogram"),
                                          .play = [](Sequence& s) {
                                            // After the bag's frames the search fades from 0 to 1
                                            // in 0.5, then its panel slides from y 120 to y 0 in
                                            // 0.6. The place steps of use_ldmonogram also set y to
                                            // 0, so the panel's end position is the same by either
                                            // way; change the two together.
                                            s.Frames("anm_onbridge_bag", "func_use_monogram")
                                                .Animate("obj_onbridge_miniho", engine::Prop::Alpha,
                                                         {{0, 0}, {kFade, 1, engine::kEaseOut}})
                                                .Animate("obj_onbridge_miniho_interface", engine::Prop::Y,
                                                         {{0, kPanelOut}, {kPanelSlide, 0}});
                                          }});
                                   },
                               .event = "use_ldmonogram",
                               .in_zoom = bridge}}});
  drops.push_back({.function = "use_hatchet",
                   .item = "inv_hatchet",
                   .places = {{.target = kBridgeGate, .zoom = bridge},
                              {.target = "obj_onbridge_use_hatchet",
                               .action =
                                   [this] {
                                     // Marks the event that the monogram's place lists in its
                                     // needs, so the bag cannot be opened while the planks still
                                     // cover it.
                                     Use({.event = "use_hatchet",
                                          .sound = level1::Sfx("aud_use_hatchet"),
                                          .anim = "anm_onbridge_bag",
                                          .func = "func_use_hammer"});
                                   },
                               .event = "use_hatchet",
                               .in_zoom = bridge}}});
  drops.push_back(
      {.function = "use_sleepingcannedfood",
       .item = "inv_sleepingcannedfood",
       // The gate refuses the food until the fridge is open.
       .places = {{.target = kBridgeGate, .zoom = bridge, .needs = {"clk_openfridge"}},
                  {.target = "obj_onbridge_use_sleepingcannedfood",
                   .needs = {"clk_openfridge"},
                   .action =
                       [this] {
                         // The steps end as the raccoon falls asleep, with its sleep playing on.
                         Use({.event = "use_sleepingcannedfood",
                              .sound = level1::Sfx("aud_use_sleepingcannedfood"),
                              .play = [this](Sequence& s) {
                                // The sleep is started from a Then step and not added as Frames,
                                // because a Frames step would make the sequence wait for it.
                                s.Frames("anm_onbridge_raccoon", "func_use_cannedfood").Then([this] {
                                  // The raccoon is looked up again because this runs later, when
                                  // the frames before it are over and the object may be gone.
                                  if (Exists("anm_onbridge_raccoon"))
                                    eng().anim().play_frames("anm_onbridge_raccoon", "func_anm_sleep");
                                });
                              }});
                       },
                   .event = "use_sleepingcannedfood",
                   .in_zoom = bridge}}});
  Drops(std::move(drops));

  // Input is turned on together with the panel's final position, so the search can be played as
  // soon as these steps have run.
  UsePlaceSteps("use_ldmonogram", "inv_ldmonogram", "obj_onbridge_use_ldmonogram", [this] {
    Delete("spr_bridge_onbridge_bag_1");
    Show("obj_onbridge_miniho");
    Set("obj_onbridge_miniho_interface", {{"y", 0}, {"input", true}});
    SetAlpha("spr_bridge_onbridge_bag_2", 1);
  });
  // With the planks gone, the bag's object is set to the first frame of func_bag_hh, and the
  // monogram's place is shown only now. The same object serves the planks, the bag and both
  // touches, so each stage has to name its own animation function.
  UsePlaceSteps("use_hatchet", "inv_hatchet", "obj_onbridge_use_hatchet", [this] {
    Delete("spr_bridge_onbridge_planks");
    SetFrame("anm_onbridge_bag", 0, "func_bag_hh");
    Show("obj_onbridge_use_ldmonogram");
  });
  // Sets the raccoon straight into func_anm_sleep, so the result does not rest on the food's
  // animation having been played. The fifth tile's sparkle and its input are turned on here too,
  // which makes this the step that frees the tile.
  UsePlaceSteps("use_sleepingcannedfood", "inv_sleepingcannedfood", "obj_onbridge_use_sleepingcannedfood", [this] {
    Delete("anm_bridge_onbridge_raccon_1");
    SetInput("anm_onbridge_raccoon", true);
    SetFrame("anm_onbridge_raccoon", 400, "func_anm_sleep");
    Set("gfx_onbridge_tile5", {{"active", true}, {"visible", true}});
    // The tile lay under the raccoon: it can be taken once the raccoon sleeps.
    SetInput("spr_onbridge_tile5", true);
    SetAlpha("spr_bridge_onbridge_raccon_2", 1);
  });
  // The food's place is shown at the end and not at the start, so nothing can be dropped there
  // while the door is still moving.
  Handlers("clk_openfridge", {{"_beg", [this] { Delete("obj_onbridge_clk_openfridge"); }},
                              {"_end", [this] {
                                 Delete("spr_bridge_onbridge_door_closed");
                                 SetFrame("anm_onbridge_fridge", 400);
                                 Show("obj_onbridge_use_sleepingcannedfood");
                                 SetAlpha("spr_bridge_onbridge_door_open", 1);
                               }}});

  // Each touch ends with the use it explains: the sleeping raccoon is not woken again.
  Touches({{.function = "touch_onbridge_raccoon", .sound = level1::Sfx("aud_xx_zz_onbridge_animal"),
            .bbt = "obj_onbridge_use_sleepingcannedfood", .anim = "anm_onbridge_raccoon", .func = "func_raccon_xx",
            .idle = "func_anm_raccon", .until = "use_sleepingcannedfood"},
           {.function = "touch_onbridge_planks", .sound = level1::Sfx("aud_xx_zz_onbridge_woods"),
            .bbt = "obj_onbridge_use_hatchet", .anim = "anm_onbridge_bag", .from_current_frame = true,
            .until = "use_hatchet"},
           {.function = "touch_onbridge_bag", .sound = level1::Sfx("aud_xx_zz_onbridge_bag"),
            .bbt = "obj_onbridge_use_ldmonogram", .anim = "anm_onbridge_bag", .from_current_frame = true,
            .until = "use_ldmonogram"}});
}

// Holds the lasting effects of the two story scenes. opn_bridge is fired when the first attack
// video is over, opn_bridgedlg when Karen's dialog ends.
void RmBridge::RegisterOpenings() {
  Handlers("opn_bridge", {{"",
                           [this] {
                             // The map is asked for by name and may be absent; then no room is
                             // opened or blocked on it, but the task is still set.
                             if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) {
                               map->OpenRoom(kName);
                               for (const char* room : kBlockedRooms) map->BlockRoom(room);
                             }
                             GlobalTask(10);
                           },
                           Under::Event, kInstant}});
  // Split into two handlers: the first updates the collectable's picture and the task, the second
  // changes the objects of the scene.
  Handlers("opn_bridgedlg",
           {{"",
             [this] {
               cmn().collectables().ChangeRoomMiniback(kName, 2);
               GlobalTask(8);
             },
             Under::Event, kInstant},
            {"",
             [this] {
               // Clears away what the trunk scene and the dialog showed before the standing Karen
               // is put together.
               Delete({"anm_rustycar_car_closed", "anm_bridge_karen_1", "obj_bridge_dialog_karen2_backing"});
               // The dialog's object is attached to the room itself, because Karen stays there
               // with the photo after the talk is over.
               if (Exists(kDialog)) eng().scene().attach(kDialog, kName);
               // Attaches a part only when both it and its new parent exist; otherwise the part
               // stays where it is.
               auto under = [this](const char* object, const char* parent) {
                 if (Exists(object) && Exists(parent)) eng().scene().attach(object, parent);
               };
               // Head and hair move to their new parents before kBody is deleted below. In the
               // other order, parts hanging from the body would be lost with it.
               under("anm_bridge_dialog_karen2_head", "obj_bridge_dialog_karen2_head_2");
               under("anm_bridge_dialog_karen2_hair", "obj_bridge_dialog_karen2_hair_2");
               Delete(kBody);
               Show(kDialog);
               Show(kStanding);
               SetAlpha("anm_bridge_dialog_karen2_head", 1);
               Show("spr_bridge_mysteriousphoto");
               SetAlpha("spr_rustycar_car_open", 1);
               // The tiles' place takes input from here on, so the box inside the trunk can be
               // opened only after the talk with Karen.
               SetInput("obj_rustycar_use_tile", true);
               SetAlpha("anm_bridge_karen_2", 1);
               SetAlpha("spr_bridge_rustycar_open", 1);
             },
             Under::Event}});
}

// Describes the talk as five phrases, Karen and Rick in turn. The last one takes its length from
// kLastPhraseTime and not from a literal, because HandOverDiary sets the timer to that value
// again; the voice path is repeated there too and must stay the same.
void RmBridge::RegisterDialog() {
  Dialog(karen2_, CharacterDialogDesc{
          .place = "bridge",
          .dialog = "karen2",
          .phrases = {{"dlg_karen2_phrase_1", level1::Voc("aud_1lvl_karen_4_voc"), 10.2, "vid_bridge_dialog_karen2_lipsync1"},
                      {"dlg_karen2_phrase_2", level1::Voc("aud_1lvl_rick_10_voc"), 7.6, ""},
                      {"dlg_karen2_phrase_3", level1::Voc("aud_1lvl_karen_5_voc"), 11, "vid_bridge_dialog_karen2_lipsync2"},
                      {"dlg_karen2_phrase_4", level1::Voc("aud_1lvl_rick_11_voc"), 7, ""},
                      // Karen's last phrase comes with the diary handed over.
                      {"dlg_karen2_phrase_5", level1::Voc("aud_1lvl_karen_6_voc"), kLastPhraseTime, "vid_bridge_dialog_karen2_lipsync3",
                       [this] { HandOverDiary(); }}},
          .closing =
              [this](Sequence& s, bool skipped) {
                // A skip must not lose the diary. Skipped in phrase 2, HandOverDiary has not run,
                // the flag is false, and the diary's animation is played here before the photo's.
                // Skipped in phrase 5, the flag is already true and only the photo's follows.
                if (skipped && !get_diary_) {
                  get_diary_ = true;
                  s.Sound(level1::Sfx("aud_rm_bridge_give_diary")).Frames(kBody, "func_karen_get_diary");
                }
                s.Sound(level1::Sfx("aud_rm_bridge_girl_take_photo")).Frames(kBody, "func_photo_get");
              },
          .finish = [this](bool skipped) { DialogEnd(skipped); }});
}

// --- lifecycle ------------------------------------------------------------------------------------

void RmBridge::Load() {
  // The search is an optional member, so it is tested before it is used.
  if (search_) search_->Ensure();
}

// Tells whether the trunk scene has got past its first stage. The event answers at once when the
// scene is won; otherwise its saved record is read. A current stage of 1 gives false and 2 gives
// true, while a missing record or a record without a stage gives false.
bool RmBridge::TrunkSceneOpened() {
  if (Done("win_intrunk")) return true;
  SavedState saved(eng());
  const engine::Json* rec = saved.event(saved.currentprogress(), "win_intrunk");
  if (!rec || !rec->is_object() || !rec->contains("stage")) return false;
  // The scene's stage pair {current, last}.
  const engine::Json& stage = (*rec)["stage"];
  // The pair may be stored as an object or as an array: {"current": 2} and [2, 3] both yield 2.
  // The test for an empty array comes before stage[0], which would have no element to read. Other
  // shapes yield an empty value, which the number test below turns into false.
  const engine::Json current = stage.is_object() ? stage.value("current", engine::Json())
                               : stage.is_array() && !stage.empty() ? stage[0]
                                                                     : engine::Json();
  return current.is_number() && current.get<double>() > 1;
}

// The room is tinted with 0 for black and with 1 for its normal colours.
void RmBridge::SetBlack(bool black) { Tint(black ? 0 : 1); }

// Prepares the room for what Open will choose. If the fight is not won, or the search already is,
// the entry leads to a video, so the room is locked, silenced and blackened first; otherwise the
// player would see the bridge for a moment and could click it.
void RmBridge::PreOpen() {
  auto& sound = cmn().sound();
  if (!Done("win_fight") || Done("win_onbridge")) {
    cmn().Lock(1);
    sound.StopAllEnv();
    SetBlack(true);
  } else {
    SetBlack(false);
    sound.StopAllEnv(std::string(kAmbience));
    sound.PlayAudio("env", kAmbience);
    // The trunk is drawn open from the scene's second stage on, not only after its win.
    if (TrunkSceneOpened()) SetAlpha("spr_bridge_rustycar_ho_open", 1);
    // Open will go straight to KarenArrives in this case, so the lock is taken before the room
    // opens.
    if (Done("clk_opentrunk") && !Done("opn_bridgedlg")) {
      cmn().Lock(1);
    } else if (Done("opn_bridgedlg") && !Done("get_mysteriousphoto")) {
      // Item use is refused while Karen holds out the photo.
      cmn().dialog_buttons().current_dialog = kDialog;
      // DialogEnd starts this idle only in the visit in which the dialog ran, so a later entry has
      // to start it again.
      if (Exists(kStanding)) eng().anim().play_frames(kStanding, kStandingIdle, true);
    }
  }
  auto& bonus = cmn().collectables();
  if (bonus.IsMorphAvailible(7)) bonus.AnimMorphObject(7);
}

// Runs at most one scene, and the order of the tests matters: nothing below the attack can start
// before the fight is won. With the fight won and the trunk open but no dialog yet, the third test
// brings Karen. If no test holds, the room is simply played. PreOpen locks or blackens by the same
// events, so change both together.
void RmBridge::Open() {
  if (!Done("opn_bridge")) return Attack(true);
  if (!Done("win_fight")) return Attack(false);
  if (Done("clk_opentrunk") && !Done("opn_bridgedlg")) return KarenArrives();
  if (Done("win_onbridge")) return Outro(false);
}

// Takes back what PreOpen or DialogEnd set, under the same condition, so the refusal of items
// while the photo is held out does not follow the player into another room.
void RmBridge::Close() {
  if (Done("opn_bridgedlg") && !Done("get_mysteriousphoto")) cmn().dialog_buttons().current_dialog = "";
}

// Plays the attack video and goes on to the fight from its callback. The event is marked before
// the video starts, so Open takes later entries for repeats.
void RmBridge::Attack(bool first) {
  cmn().Lock(0);
  if (first) MarkDone("opn_bridge");
  cmn().videos().PlayFullscreenVideo(
      kAttackVideo,
      [this, first] {
        // The first time, the event's handler opens and blocks rooms on the map and sets the task.
        // A repeat leaves all that alone and only shows the text and the task again.
        if (first) {
          Fire("opn_bridge", kInstant);
        } else {
          cmn().texts().ShowBbt("bridge_open");
          ShowGlobalTask();
        }
        cmn().GotoRoom("mg_fight");
      },
      std::string(kAttackMusic));
}

// --- Karen ----------------------------------------------------------------------------------------

void RmBridge::KarenArrives() {
  // Reached from the close of the car's zoom or from Open. The lock is taken here as well, because
  // only the way through Open has it already.
  cmn().Lock(1);
  cmn().PlayAudio("snd", level1::Sfx("aud_rm_bridge_off_car"));
  // Goes on from the frame that is shown now, so Karen does not jump back if she has already
  // moved; without the object it starts at 0.
  const double from = Exists("anm_bridge_karen_1") ? eng().anim().shown_frame("anm_bridge_karen_1") : 0;
  Seq()
      .Frames("anm_bridge_karen_1", "", from)
      .Then([this] {
        // Marked only after she has climbed out, so an arrival cut short before this is played
        // again. The scene's changes wait for DialogEnd, which fires the event.
        MarkDone("opn_bridgedlg");
        // A flag left true would make a skip pass over the diary's animation.
        get_diary_ = false;
        // The dialog's layout fades in on the room; its first phrase releases the lock.
        karen2_->Open();
      })
      .Run();
}

// Between Rick's last phrase and Karen's last one she takes the diary: the last phrase waits,
// its line hidden, its voice and lip-sync held back and its timer stopped, under the lock (so
// neither Skip nor Continue reacts) with the interface's input on; the diary's animation's end
// starts the phrase over with the lock down and the interface off.
void RmBridge::HandOverDiary() {
  auto& E = eng();
  // Copied into strings because the sequence's last step runs after this method has returned and
  // still needs them.
  const std::string timer = karen2_->timer(), lipsync = karen2_->lipsync();
  const std::string voice = level1::Voc("aud_1lvl_karen_6_voc");
  // Phrase 5 is already under way when this runs, so its timer, voice and lip-sync are stopped one
  // by one; a timer left running could end the phrase during the animation.
  if (E.scene().exists(timer)) E.timers().stop(timer);
  E.sound().stop_path(voice, 0);
  if (!lipsync.empty() && Exists(lipsync)) E.video().stop(lipsync);
  if (auto* ui = module<Interface>(module_name::kInterface)) {
    ui->video().BBTHide();
    ui->InterfaceSetInput(true);
  }
  // Set before the animation starts, so a skip during it does not make the closing steps play the
  // diary a second time.
  get_diary_ = true;
  Seq()
      .Lock()
      .Sound(level1::Sfx("aud_rm_bridge_give_diary"))
      .Frames(kBody, "func_karen_get_diary")
      .Unlock()
      .Then([this, timer, lipsync, voice] {
        auto& E = eng();
        // The dialog may have ended or moved on while the animation ran. Without this test the
        // voice and the timer would start for a talk that is over.
        if (!dialog_running() || karen2_->phrase() != 5) return;
        if (auto* ui = module<Interface>(module_name::kInterface)) ui->InterfaceSetInput(false);
        cmn().texts().ShowDlgBbt("dlg_karen2_phrase_5");
        cmn().sound().PlayAudio("voc", voice);
        if (!lipsync.empty() && Exists(lipsync)) E.video().play(lipsync);
        if (E.scene().exists(timer)) {
          // The phrase gets its full length of 10 again, whatever part of it had passed before the
          // stop.
          E.timers().set_duration(timer, kLastPhraseTime);
          E.timers().start(timer);
        }
        // The body was last used for the diary's animation, so its talking one has to be started
        // again.
        if (Exists(kBody)) E.anim().play_frames(kBody, "func_karen_body_anm");
      })
      .Run();
}

void RmBridge::DialogEnd(bool) {
  // Fired first, because its handler shows kStanding, which the idle at the end of this method
  // needs. A skipped dialog ends the same way as one heard out, since the closing steps have
  // already made up for the diary.
  Fire("opn_bridgedlg");
  // The dialog's end cleared the dialog under way; the held photo keeps it until it is taken.
  cmn().dialog_buttons().current_dialog = kDialog;
  cmn().texts().ShowBbt("bridge_after_dialog");
  if (Exists(kStanding)) eng().anim().play_frames(kStanding, kStandingIdle, true);
}

// --- the end of the chapter -----------------------------------------------------------------------

void RmBridge::Outro(bool from_search) { from_search ? end_.Play() : end_.Resume(); }

// --- shared ---------------------------------------------------------------------------------------

}  // namespace game
