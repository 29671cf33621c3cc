#include "game/content/chapter2/rm_nearhouse/rm_nearhouse.hpp"

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/media.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/port.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/services/videos.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
// A use's place in its zoom: "obj_pond_use_improvisednet" for the net in zz_pond.
std::string UsePlace(const std::string& zoom, const std::string& event) {
  return "obj_" + zoom.substr(3) + "_" + event;
}
}  // namespace

RmNearhouse::RmNearhouse(Runtime& rt) : RoomModule(kName, rt, "opn_nearhouse") {}

// --- registration ---------------------------------------------------------------------------------

void RmNearhouse::Register() {
  RegisterKeypad();
  RegisterZooms();
  RegisterEvents();
  RegisterTouches();
  // Each zoom keeps its gate until nothing is left to do inside it; the gates are bound once the
  // first click is done (BindGates).
  Closeups({{.zoom = kGreenhouseDoor, .free_frame = true, .bind = GateBinding::Room},
            {.zoom = kHouseDoor, .bind = GateBinding::Room},
            {.zoom = kPond, .bind = GateBinding::Room}});
}

void RmNearhouse::RegisterZooms() {
  PickUps({{.event = "get_bird1", .item = "inv_bird", .object = "spr_greenhousedoor_bird1", .zoom = kGreenhouseDoor,
            .removes = {"gfx_greenhousedoor_bird1", "spr_greenhousedoor_bird1_sh", "spr_nearhouse_greenhousedoor_bird"},
            .on_arrive = [this] { cmn().input_lock().GetMultyObject("bird", 2); },
            .closes_zoom = true, .close_once = {"win_greenhousedoor"}},
           {.event = "get_dreamcatcher", .item = "inv_dreamcatcher", .object = "obj_housedoor_dreamcatcher_full",
            .zoom = kHouseDoor,
            .removes = {"gfx_housedoor_dreamcatcher", "spr_nearhouse_housedoor_dreamcatcher"},
            .on_inv = [this] { SetAlpha("inv_selfiestick_star_light", 1); },
            .closes_zoom = true, .close_once = {"use_housekey"}},
           {.event = "get_boulder", .item = "inv_boulder", .object = "spr_pond_boulder", .zoom = kPond,
            .removes = {"gfx_pond_boulder", "spr_pond_boulder_sh", "spr_nearhouse_pond_boulder"},
            .closes_zoom = true, .close_once = {"use_improvisednet"}}});

  // Each use tests its zoom's gate (armed by the first click), then its place inside the zoom.
  auto drop = [this](const std::string& event, const char* gate, const char* zoom, bool free_frame, UseSteps use) {
    use.event = event;
    use.sound = Sfx("aud_" + event);
    return Drop{.function = event,
                .item = "inv_" + event.substr(4),
                .places = {{.target = gate, .zoom = zoom, .free_frame = free_frame, .needs = {"clk_nearhousefirst"}},
                           {.target = UsePlace(zoom, event),
                            .action = [this, use] { Use(use); },
                            .event = event,
                            .in_zoom = zoom,
                            .gate = gate}}};
  };
  auto close_zoom = [this] { common().CloseSubRoom(); };
  Drops({drop("use_doorcode", kGreenhouseDoorGate, kGreenhouseDoor, true,
              {.play =
                   [this](Sequence& s) {
                     s.Then([this] { FadeAlpha(std::string(kDoorCode) + "_sh", 0, 1, kKeyFade); })
                         .Animate(kDoorCode, engine::Prop::Alpha, {{0, 0}, {kKeyFade, 1}});
                   }}),
         drop("use_housekey", kHouseDoorGate, kHouseDoor, false,
              {.anim = "anm_housedoor_door", .func = "func_key_opn", .then = close_zoom}),
         drop("use_improvisednet", kPondGate, kPond, false, {.anim = "anm_pond_use_net", .then = close_zoom})});

  auto steps = [this](const std::string& event, const char* zoom, std::function<void()> end) {
    const std::string place = UsePlace(zoom, event), item = "inv_" + event.substr(4);
    UsePlaceSteps(event, item, place, std::move(end));
  };
  // The keypad takes input from here on; the zoom stays open.
  steps("use_doorcode", kGreenhouseDoor, [this] {
    SetInput(kKeypad, true);
    SetAlpha(kDoorCode, 1);
    SetAlpha(std::string(kDoorCode) + "_sh", 1);
  });
  steps("use_housekey", kHouseDoor, [this] {
    SetFrame("anm_housedoor_door", 400, "func_key_opn");
    Delete("spr_nearhouse_housedoor_door_close");
    Set(kLivingroomExit, {{"alpha", 1}, {"input", true}, {"active", true}, {"visible", true}});
    SetAlpha("spr_nearhouse_housedoor_door_open", 1);
    if (auto* port = module<Port>(module_name::kPort)) port->GrmEventLightOn("grm_nearhouse_livingroom_focus");
  });
  steps("use_improvisednet", kPond, [this] {
    SetFrame("anm_pond_use_net", 400);
    Set(kInwaterGate, {{"alpha", 1}, {"input", true}, {"active", true}, {"visible", true}});
    SetAlpha("spr_nearhouse_pond_improvisednet", 1);
  });
}

void RmNearhouse::RegisterEvents() {
  Handlers("opn_nearhouse",
           {{"",
             [this] {
               if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
             },
             Under::Event, kInstant},
            {"",
             [this] {
               Delete(kHeadVideo);
               SetAlpha("anm_nearhouse_olivia_head_1", 1);
             },
             Under::Event},
            {"", [this] { Delete("anm_neararchive_olivia"); }, Under::Event, "rm_neararchive"}});

  // The house door's gate is the hint's place: the first-click area lies over it.
  Hint("clk_nearhousefirst", {.type = "click", .use_place = kHouseDoorGate});
  Clicks({{.event = "clk_nearhousefirst", .place = kFirstClick, .action = [this] { FirstClick(); }, .hint = false}});
  Handlers("clk_nearhousefirst",
           {{"_beg", [this] { Delete(kFirstClick); }},
            {"_end",
             [this] {
               Delete("anm_nearhouse_olivia_1");
               BindGates();
               SetInput(kParrotTouch, true);
               SetAlpha(kParrot, 1);
               SetAlpha("anm_nearhouse_olivia", 1);
             }},
            {"_tsk",
             [this] {
               GlobalTask(18);
               cmn().collectables().ChangeRoomMiniback(kName, 2);
             },
             Under::Both, kInstant, kInstant}});

  Handlers("win_greenhousedoor", {{"",
                                   [this] {
                                     if (!Done("win_greenhousedoor")) return;
                                     Delete("spr_nearhouse_greenhousedoor_door_close");
                                     Set(kGreenhouseGate,
                                         {{"alpha", 1}, {"input", true}, {"active", true}, {"visible", true}});
                                     SetAlpha("spr_nearhouse_greenhousedoor_door_open", 1);
                                     DoorOpenLook();
                                   },
                                   Under::Event}});
}

void RmNearhouse::RegisterTouches() {
  Touches({{.function = "touch_housedoor_door", .sound = Sfx("aud_xx_zz_housedoor_door"),
            .bbt = "obj_housedoor_use_housekey", .anim = "anm_housedoor_door", .until = "use_housekey"}});
  ExposeChecked("touch_greenhousedoor_door", &RmNearhouse::TouchGreenhouseDoor);
  ExposeChecked("touch_nearhouse_parrot", &RmNearhouse::TouchParrot);
}

// The three zoom gates take their press and release once the first click is done.
void RmNearhouse::BindGates() {
  for (const char* zoom : {kGreenhouseDoor, kHouseDoor, kPond}) BindCloseup(zoom);
}

// --- the first entry and the first click ----------------------------------------------------------

// The medium's line with her talking head; the input stays locked (from PreOpen) for its 6 s.
void RmNearhouse::MediumLine() {
  MarkDone("opn_nearhouse");
  cmn().texts().ShowDlgBbt("nearhouse_medium_voc");
  cmn().PlayAudio("voc", kMediumVoice);
  After(kTimer, kMediumLine, [this] {
    cmn().Lock(0);
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->video().BBTHide();
    Fire("opn_nearhouse");
  });
  if (Exists(kHeadVideo)) eng().video().play(kHeadVideo);
}

void RmNearhouse::FirstClick() {
  if (Done("clk_nearhousefirst")) return eng().log().debug("rm_nearhouse: the first click is done");
  Fire("clk_nearhousefirst_beg");
  cmn().Lock(0);
  cmn().videos().PlayFullscreenVideo(
      kStoleKeyVideo,
      [this] {
        MarkDone("clk_nearhousefirst");
        Fire("clk_nearhousefirst_end");
        Fire("clk_nearhousefirst_tsk");
        cmn().texts().ShowBbt("nearhouse_after_vid_stolekey");
        cmn().sound().PlayAudio("env", kAmbience);
        ShowGlobalTask();
      },
      kStoleKeyMusic);
}

// --- touches --------------------------------------------------------------------------------------

// The door and its handle; the lock holds until the handle's end. Once the code is on the door
// the keypad is the door's answer, and the touch is silent.
void RmNearhouse::TouchGreenhouseDoor() {
  if (eng().input().dragging()) return eng().log().debug("rm_nearhouse: no touch under a dropped item (the door)");
  if (Done("use_doorcode")) return eng().log().debug("rm_nearhouse: the door code is on the door");
  Seq()
      .Lock()
      .Sound(Sfx("aud_xx_zz_greenhousedoor_door"))
      .Then([this] {
        cmn().texts().ShowBbt("obj_greenhousedoor_use_doorcode");
        // The door plays beside the handle, with the frame function it shows.
        if (const engine::Object* door = eng().scene().get(eng().scene().find(kDoor)))
          eng().anim().play_frames(kDoor, door->frame_func);
      })
      .Frames(kHandle)
      .Unlock()
      .Run();
}

void RmNearhouse::TouchParrot() {
  if (eng().input().dragging()) return eng().log().debug("rm_nearhouse: no touch under a dropped item (the parrot)");
  Seq()
      .Lock()
      .Sound(Sfx("aud_xx_rm_nearhouse_parrot"))
      .Then([this] {
        cmn().PlayAudio("voc", kParrotVoice);
        cmn().texts().ShowDlgBbt("nearhouse_parrot_voc");
      })
      .Frames(kParrot, "func_parrot_xx")
      .Then([this] {
        cmn().texts().ShowBbt("obj_nearhouse_parrot");
        if (Exists(kParrot)) eng().anim().play_frames(kParrot, "func_parrot_anm", true);
      })
      .Unlock()
      .Run();
}

// --- lifecycle ------------------------------------------------------------------------------------

void RmNearhouse::PreOpen() {
  Ambience(kAmbience);
  if (!Done("opn_nearhouse")) cmn().Lock(1);
  auto& morphs = cmn().collectables();
  if (morphs.IsMorphAvailible(kMorph)) morphs.AnimMorphObject(kMorph);
}

void RmNearhouse::Open() {
  if (!Done("opn_nearhouse")) MediumLine();
  else if (!Done("clk_nearhousefirst")) cmn().sound().StopAllMus();
  // The keypad's record: the start state when it has none; a damaged one is logged and replaced.
  // Its display shows the typed keys from the yard on, as it was left live.
  if (keypad_) keypad_->Ensure();
  KeypadPreOpen();
}

}  // namespace game
