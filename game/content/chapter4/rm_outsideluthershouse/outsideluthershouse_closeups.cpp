// The fence and the well: their pick-ups, the dried heads that open the fence's pole, the crowbar
// and the ghost trap in the well, the planks that raise the spirits' hands. A zoom closes behind
// the last thing done inside it, and its gate goes with it.
#include <map>

#include "engine/engine.hpp"
#include "game/kit/zoom_pickups.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/progress_flags.hpp"
#include "game/content/chapter4/rm_outsideluthershouse/rm_outsideluthershouse.hpp"
#include "game/core/common.hpp"

namespace game {

namespace {
using Room = RmOutsideluthershouse;
constexpr const char* kPlanks = "obj_well_woodenplanks";
constexpr const char* kPlanksAnim = "anm_well_woodenplanks";
constexpr const char* kHands = "anm_well_hands";
constexpr const char* kMiniho = "obj_well_miniho";
constexpr const char* kTrapPlace = "obj_well_use_ghosttrap";
constexpr const char* kPole = "anm_fence_pole";
constexpr double kHeadFade = 0.4;
constexpr double kPanelSlide = 0.6;
}  // namespace

// --- pick-ups -------------------------------------------------------------------------------------

void RmOutsideluthershouse::RegisterPickUps() {
  std::vector<PickUp> pickups = {
      {.event = "get_wreath", .item = "inv_wreath", .object = "spr_fence_wreath", .zoom = kFence,
       .removes = {"gfx_fence_wreath"}},
      {.event = "get_coloredglass3", .item = "inv_coloredglass", .object = "spr_fence_coloredglass3", .zoom = kFence,
       .removes = {"gfx_fence_coloredglass3", "spr_fence_coloredglass3_bl", "spr_outsideluthershouse_fence_coloredglass3"}},
      {.event = "get_seashell", .item = "inv_seashell", .object = "spr_well_seashell", .zoom = kWell,
       .removes = {"gfx_well_seashell", "spr_well_seashell_sh"}},
      {.event = "get_driedhead2", .item = "inv_driedhead2", .object = "spr_well_driedhead2", .zoom = kWell,
       .removes = {"gfx_well_driedhead2", "spr_well_driedhead2_sh"}},
      {.event = "get_fireproofliquid", .item = "inv_fireproofliquid", .object = "spr_well_fireproofliquid",
       .zoom = kWell, .removes = {"gfx_well_fireproofliquid", "spr_well_fireproofliquid_sh"}}};
  CloseZoomWithLastTake(pickups);
  PickUpOf(pickups, "get_coloredglass3").on_arrive = [this] {
    auto& multi = cmn().input_lock();
    multi.GetMultyObject("coloredglass", 4);
    if (multi.CheckMultiObject("coloredglass", 4)) SetAlpha("inv_brokeneyepiece_star_light", 1);
  };
  PickUpOf(pickups, "get_fireproofliquid").on_inv = [this] { SetAlpha("inv_woodenplanks_star_light", 1); };
  PickUps(std::move(pickups));

  // The planks: the composite item comes at once, the event only once the hands have risen.
  Hint("get_woodenplanks", {.type = "get", .zz = kWell, .zz_gate = kWellGate, .get_obj = kPlanks});
  Handlers("get_woodenplanks",
           {{"_inv", [this] { cmn().flags().InventoryComplexItemAdd("inv_woodenplanks", kPlanks); }, Under::Both,
             kInstant},
            {"_end", [this] {
               for (const char* o : {"gfx_well_woodenplanks", "spr_outsideluthershouse_well_planks", kHands, kPlanks})
                 DeleteIfPresent(o);
               SetInput(kTrapPlace, true);
               SetAlpha(kMiniho, 1);
             }}});
  expose("get_woodenplanks", [this](const engine::Args&) {
    if (Done("get_woodenplanks") || planks_rising_) {
      eng().log().debug(std::string(kName) + ": get_woodenplanks is taken already");
      return engine::Json();
    }
    TakePlanks();
    return engine::Json();
  });
  // What the crowbar uncovers, the liquid behind the stash, the puzzle behind the trap.
  HoldHint("get_driedhead2", "use_crowbar");
  HoldHint("get_woodenplanks", "use_crowbar");
  HoldHint("use_ghosttrap", "get_woodenplanks");
  HoldHint("win_well", "use_ghosttrap");
  HoldHint("get_fireproofliquid", "win_well");
  HoldHintUntil({"get_wreath"}, {"use_driedhead1", "use_driedhead2"});
}

void RmOutsideluthershouse::TakePlanks() {
  planks_rising_ = true;
  Fire("get_woodenplanks_inv");
  cmn().PlayAudio("snd", kTakeSound);
  // The dried head in the well comes up with the planks.
  if (!Done("get_driedhead2")) {
    MarkDone("get_driedhead2");
    Fire("get_driedhead2");
  }
  Seq()
      .Lock()
      .Sound(Sfx("aud_zz_well_spirits_appears"))
      .Frames(kHands)
      .Then([this] {
        anim_progress2_ = true;
        SetAlpha(kHands, 0);
        SetAlpha(kMiniho, 1);
        StartHands();
        MarkDone("get_woodenplanks");
        Fire("get_woodenplanks_end");
        planks_rising_ = false;
      })
      .Unlock()
      .Run();
}

void RmOutsideluthershouse::StartHands() {
  for (int n = 1; n <= kSymbols; ++n)
    if (Exists(Hand(n))) eng().anim().play_frames(Hand(n), "", true);
}

// --- the fence ------------------------------------------------------------------------------------

void RmOutsideluthershouse::FenceOpenLook() {
  if (Exists(kPole)) {
    SetFrame(kPole, 600);
    SetInput(kPole, true);
  }
  for (const char* eye : {"anm_fence_eyes_1", "anm_fence_eyes_2", "anm_fence_eyes_3"})
    if (Exists(eye)) SetFrame(eye, 400);
  // The wreath hangs behind the pole: it is taken once the pole is open.
  SetInput("spr_fence_wreath", true);
}

void RmOutsideluthershouse::RegisterFence() {
  for (int head : {1, 2}) {
    const std::string n = std::to_string(head);
    const std::string event = "use_driedhead" + n;
    // Head 1 shows on the fence's second place, head 2 on its first.
    const std::string anim = "anm_fence_head_" + std::to_string(3 - head);
    UsePlaceSteps(event, "inv_driedhead" + n, "obj_fence_use_driedhead" + n, [this, anim, n] {
      SetAlpha(anim, 1);
      SetAlpha("spr_outsideluthershouse_fence_head" + n, 1);
    });
    Drops({{.function = event,
            .item = "inv_driedhead" + n,
            .places = {{.target = kFenceGate, .zoom = kFence, .free_frame = true},
                       {.target = "obj_fence_use_driedhead" + n,
                        .action = [this, head] { HeadUse(head); },
                        .event = event,
                        .in_zoom = kFence}}}});
  }
  // The second head, in either order, opens the pole: live and at a chapter load alike.
  UsePairs({{.first = "use_driedhead1", .second = "use_driedhead2", .next = "get_wreath",
             .both = [this] { FenceOpenLook(); }}});
}

void RmOutsideluthershouse::HeadUse(int head) {
  const std::string other = head == 1 ? "use_driedhead2" : "use_driedhead1";
  const std::string anim = "anm_fence_head_" + std::to_string(3 - head);
  Use({.event = "use_driedhead" + std::to_string(head),
       .sound = Sfx("aud_use_driedhead"),
       .play = [this, head, other, anim](Sequence& s) {
         // The first head placed takes the glass piece still on the fence, with its own take.
         if (head == 1 && !Done("get_coloredglass3")) (void)eng().modules().call(kName, "get_coloredglass3");
         s.Animate(anim, engine::Prop::Alpha, {{0, 0}, {kHeadFade, 1, engine::kEaseOut}});
         if (!Done(other)) return;
         s.Sound(Sfx("aud_zz_fence_head_active"))
             .Then([this] {
               for (const char* eye : {"anm_fence_eyes_1", "anm_fence_eyes_2"})
                 if (Exists(eye)) eng().anim().play_frames(eye, "");
             })
             .Frames("anm_fence_eyes_3")
             .Frames(kPole);
       }});
}

// --- the well's uses ------------------------------------------------------------------------------

void RmOutsideluthershouse::RegisterWellUses() {
  UsePlaceSteps("use_crowbar", "inv_crowbar", "obj_well_use_crowbar", [this] {
    SetFrame(kPlanksAnim, 400, "func_crowbar_use");
    // The boards' flavour click explains the crowbar's place; it goes with it.
    DeleteIfPresent("obj_well_touch_woodenplanks");
    SetInput("spr_well_driedhead2", true);
    Show("gfx_well_woodenplanks");
    SetInput(kPlanks, true);
  });
  UsePlaceSteps("use_ghosttrap", "inv_ghosttrap", kTrapPlace, [this] {
    DeleteIfPresent(kHands);
    if (Exists(kPanel)) Set(kPanel, {{"x", kPanelIn}, {"input", true}});
    SetInput(kMiniho, true);
  });
  Drops({{.function = "use_crowbar",
          .item = "inv_crowbar",
          .places = {{.target = kWellGate, .zoom = kWell, .free_frame = true},
                     {.target = "obj_well_use_crowbar",
                      .action =
                          [this] {
                            Use({.event = "use_crowbar",
                                 .sound = Sfx("aud_use_crowbar"),
                                 .anim = kPlanksAnim,
                                 .func = "func_crowbar_use"});
                          },
                      .event = "use_crowbar",
                      .in_zoom = kWell}}},
         {.function = "use_ghosttrap",
          .item = "inv_ghosttrap",
          .places = {{.target = kWellGate, .zoom = kWell, .free_frame = true},
                     {.target = kTrapPlace,
                      .needs = {"use_crowbar"},
                      .action = [this] { GhostTrapUse(); },
                      .event = "use_ghosttrap",
                      .in_zoom = kWell}}}});
  Touches({{.function = "touch_well_woodenplanks",
            .sound = Sfx("aud_xx_zz_well_woodenplanks"),
            .bbt = "obj_well_use_crowbar",
            .anim = kPlanksAnim,
            .until = "use_crowbar"}});
}

// The trap goes down; then the puzzle's panel slides in and the hint points at the first pair.
void RmOutsideluthershouse::GhostTrapUse() {
  Use({.event = "use_ghosttrap",
       .sound = Sfx("aud_use_ghosttrap"),
       .play = [](Sequence& s) {
         s.Frames("anm_well_ghosttrap").Animate(kPanel, engine::Prop::X, {{0, kPanelOut}, {kPanelSlide, kPanelIn}});
       },
       .then = [this] {
         if (well_) well_->Draw();
         CheckHint();
       }});
}

}  // namespace game
