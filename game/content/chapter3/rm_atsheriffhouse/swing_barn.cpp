// The swing and the barn: the chopsticks free the pin, the pruners cut the tire loose (and, in
// the graveyard, the branches at the precipice), the barn key opens the barn, and the pliers,
// the pump and the tire make the motorcycle ready. The last of these three runs the set-off: a
// video, then the switch to Luther's yard, played again on entry until Luther's yard is reached.
#include "engine/engine.hpp"
#include "game/services/port.hpp"
#include "game/services/sound.hpp"
#include "game/services/videos.hpp"
#include "game/content/chapter3/rm_atsheriffhouse/rm_atsheriffhouse.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr const char* kPin = "anm_swing_pin";
constexpr const char* kTireAnim = "anm_swing_tire";
constexpr const char* kMotorcycle = "anm_barn_motorcycle";
constexpr const char* kPump = "anm_barn_pump";
constexpr const char* kBarnTire = "spr_barn_tire";
constexpr const char* kPumpPlace = "obj_barn_use_functioningpump";
constexpr const char* kTirePlace = "obj_barn_use_tire";
}  // namespace

// --- the swing ------------------------------------------------------------------------------------

void RmAtsheriffhouse::RegisterSwing() {
  UsePlaceSteps("use_chopsticks", "inv_chopsticks", "obj_swing_use_chopsticks", [this] {
    DeleteIfPresent("obj_swing_animpin");
    SetAlpha(kPin, 0);
  });
  // The pruners leave the bar with whichever of their two uses comes second.
  UsePlaceSteps({.event = "use_pruners1",
                 .item = "inv_pruners",
                 .places = {"obj_swing_use_pruners1"},
                 .end = [this] { Show("spr_swing_tire"); },
                 .spent_with = "use_pruners2"});

  const auto sparkle = [this](const char* gfx) { return [this, gfx] { Set(gfx, {{"active", true}, {"visible", true}}); }; };
  const UseSteps chopsticks{
      .event = "use_chopsticks",
      .sound = Sfx("aud_use_chopsticks"),
      .play = [this, sparkle](Sequence& s) {
        s.Then(sparkle("gfx_swing_lvl3pin"))
            .Frames(kPin, "func_japanesesticks_use")
            .Then([this] { TakeNow("get_lvl3pin"); })
            .Animate(kPin, engine::Prop::Alpha, {{0, 1}, {0.2, 0}});
      },
      // The pin was the last thing on the swing: the zoom closes behind it.
      .then = [this] { CloseZoomIfDone(kSwing); }};
  const UseSteps pruners1{.event = "use_pruners1",
                          .sound = Sfx("aud_use_pruners1"),
                          .play = [sparkle](Sequence& s) {
                            s.Then(sparkle("gfx_swing_tire")).Frames(kTireAnim, "func_pruner_use");
                          },
                          .then = [this] { TakeNow("get_tire"); }};
  // In the graveyard the steps are the graveyard's own, fired at its place.
  const UseSteps pruners2{.event = "use_pruners2",
                          .sound = Sfx("aud_use_pruners2"),
                          .anim = "anm_precipice_branches",
                          .func = "func_pruner_use",
                          .place = kGraveyard};
  Drops({{.function = "use_chopsticks",
          .item = "inv_chopsticks",
          .places = {{.target = kSwingGate, .zoom = kSwing},
                     {.target = "obj_swing_use_chopsticks",
                      .action = [this, chopsticks] { Use(chopsticks); },
                      .event = "use_chopsticks",
                      .in_zoom = kSwing}}},
         {.function = "use_pruners",
          .item = "inv_pruners",
          .places = {{.target = kSwingGate, .zoom = kSwing},
                     {.target = "obj_swing_use_pruners1",
                      .action = [this, pruners1] { Use(pruners1); },
                      .event = "use_pruners1",
                      .in_zoom = kSwing},
                     {.target = kPrecipiceGate, .zoom = kPrecipice},
                     {.target = "obj_precipice_use_pruners2",
                      .action = [this, pruners2] { Use(pruners2); },
                      .event = "use_pruners2",
                      .in_zoom = kPrecipice,
                      .gate = kPrecipiceGate,
                      .room = kGraveyard}}}});
}

// --- the barn -------------------------------------------------------------------------------------

bool RmAtsheriffhouse::SetOffDue() {
  for (const char* e : kBarnUses)
    if (!Done(e)) return false;
  return !Done("opn_atluthershouse");
}

// All three barn uses done: the motorcycle stands ready in the yard and the way to Luther's
// yard is open. Each of the three end steps ends here once the other two are done.
void RmAtsheriffhouse::MotorcycleReadyLook() {
  for (const char* e : kBarnUses)
    if (!Done(e)) return;
  SetFrame(kMotorcycle, 400, "func_use_tire");
  SetAlpha(kPump, 0);
  SetAlpha(kBarnTire, 0);
  Set(kLutherExit, {{"alpha", 1}, {"input", true}, {"active", true}, {"visible", true}});
  SetAlpha("spr_atsheriffhouse_setoff_bike", 1);
  if (auto* port = module<Port>(module_name::kPort)) port->GrmEventLightOn("grm_atsheriffhouse_atluthershouse_focus");
}

void RmAtsheriffhouse::RegisterBarn() {
  UsePlaceSteps("use_barnkey", "inv_barnkey", "obj_barn_use_barnkey", [this] {
    DeleteIfPresent("spr_atsheriffhouse_barn_door_closed");
    SetAlpha("spr_atsheriffhouse_barn_door_open", 1);
    SetFrame("anm_barn_door", 400, "func_use_key");
    SetInput("obj_barn_insidebarn", true);
    if (Exists("spr_barn_woodenpart5")) Show("spr_barn_woodenpart5");
  });
  UsePlaceSteps("use_pliers", "inv_pliers", "obj_barn_use_pliers", [this] {
    SetFrame(kMotorcycle, 400, "func_use_pliers");
    if (!Done("use_functioningpump")) SetInput(kPumpPlace, true);
    else SetInput(kTirePlace, true);
    MotorcycleReadyLook();
  });
  UsePlaceSteps("use_functioningpump", "inv_functioningpump", kPumpPlace, [this] {
    SetFrame(kPump, 0, "func_pump_xx");
    if (Done("use_pliers") && !Done("use_tire")) SetInput(kTirePlace, true);
    MotorcycleReadyLook();
  });
  UsePlaceSteps("use_tire", "inv_tire", kTirePlace, [this] {
    SetAlpha(kBarnTire, 1);
    MotorcycleReadyLook();
  });
  // The pump's place opens after the pliers, the tire's after both: the hint waits for them.
  // The pin and the tire come with the chopsticks' and the pruners' uses, not by a click.
  HoldHint("get_lvl3pin", "use_chopsticks");
  HoldHint("get_tire", "use_pruners1");
  HoldHintUntil({"use_functioningpump"}, {"use_barnkey", "use_pliers"});
  HoldHintUntil({"use_tire"}, {"use_barnkey", "use_pliers", "use_functioningpump"});

  auto place = [this](const std::string& event, std::vector<std::string> needs, std::function<void()> action) {
    return DropPlace{.target = "obj_barn_" + event,
                     .needs = std::move(needs),
                     .action = std::move(action),
                     .event = event,
                     .in_zoom = kBarn};
  };
  const DropPlace gate{.target = kBarnGate, .zoom = kBarn};
  const UseSteps barnkey{.event = "use_barnkey", .sound = Sfx("aud_use_barnkey"), .anim = "anm_barn_door", .func = "func_use_key"};
  std::vector<Drop> drops = {{.function = "use_barnkey",
                              .item = "inv_barnkey",
                              .places = {gate, place("use_barnkey", {}, [this, barnkey] {
                                           // The hearth tile still lying by the door comes along first.
                                           TakeNow("get_hearthtile1");
                                           Use(barnkey);
                                         })}}};
  for (const char* e : kBarnUses) {
    const std::string event = e;
    drops.push_back({.function = event,
                     .item = "inv_" + event.substr(4),
                     .places = {gate, place(event, {"use_barnkey"}, [this, event] { BarnUse(event); })}});
  }
  Drops(std::move(drops));
}

// One of the three barn uses; the last of them runs the set-off.
void RmAtsheriffhouse::BarnUse(const std::string& event) {
  int others = 0;
  for (const char* e : kBarnUses)
    if (event != e && Done(e)) ++others;
  if (others == 2) return SetOff(event);
  if (event == "use_pliers")
    Use({.event = event, .sound = Sfx("aud_use_pliers"), .anim = kMotorcycle, .func = "func_use_pliers"});
  else if (event == "use_functioningpump")
    Use({.event = event, .sound = Sfx("aud_use_functioningpump"), .anim = kPump, .from_current_frame = true});
  else
    Use({.event = event, .sound = Sfx("aud_zz_barn_use_tire"), .play = [](Sequence& s) {
           s.Animate(kBarnTire, engine::Prop::Alpha, {{0, 0}, {kFade, 1}});
         }});
}

// The set-off: the last use's animation, the motorcycle made ready, the zoom closed, then the
// video. The use is marked done as the video starts, so a save taken during it plays the video
// again on the next entry; its end step follows the video.
void RmAtsheriffhouse::SetOff(const std::string& event) {
  Sequence s = Seq();
  s.Then([this, event] {
    Fire(event + "_inv");
    Fire(event + "_beg");
  });
  s.Lock();
  if (event == "use_tire") {
    s.Sound(Sfx("aud_use_tire")).Then([this] { SetAlpha(kPump, 0); });
  } else {
    s.Sound(Sfx("aud_" + event));
    if (event == "use_pliers") s.Frames(kMotorcycle, "func_use_pliers");
    else s.Frames(kPump, "", Exists(kPump) ? eng().anim().shown_frame(kPump) : 0);
    s.Sound(Sfx("aud_use_tire")).Then([this] {
      SetAlpha(kPump, 0);
      FadeAlpha(kBarnTire, 0, kFade);
    });
  }
  s.Frames(kMotorcycle, "func_use_tire");
  s.Unlock();
  s.Then([this, event] {
    common().CloseSubRoom();
    cmn().sound().StopAllEnv();
    MarkDone(event);
    cmn().videos().PlayFullscreenVideo(
        kSetoffVideo,
        [this, event] {
          cmn().Lock(0);
          Fire(event + "_end");
          MarkDone("use_plierspumptire");
          LeaveForLuther();
        },
        std::string(kSetoffMusic));
  });
  s.Run();
}

// An entry with the set-off due and Luther's yard not reached: the video again, then the switch.
// The chapter load has replayed the end steps of the three uses.
void RmAtsheriffhouse::ResumeSetOff() {
  MarkDone("use_plierspumptire");
  cmn().Lock(0);
  cmn().sound().StopAllEnv();
  cmn().videos().PlayFullscreenVideo(kSetoffVideo, [this] { LeaveForLuther(); }, std::string(kSetoffMusic));
}

void RmAtsheriffhouse::LeaveForLuther() {
  Tint(0);
  cmn().GotoRoom(kLutherYard);
  cmn().PlayAudio("mus", kScareMusic, 0, false, kScareSeconds);
}

}  // namespace game
