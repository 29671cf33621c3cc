// The stove: the matches laid by the square's drop, the flame lit by a click, the pot with water
// on the fire, then the cut herbs and the ladle in either order make the herbal brew. The amulet
// lies beside the pot until it is taken.
#include <memory>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter2/rm_kitchen/rm_kitchen.hpp"
#include "game/core/common.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
constexpr const char* kValve = "anm_stove_ventil_1";
constexpr const char* kMatches = "anm_stove_matches";
constexpr const char* kFire = "anm_stove_fire";
constexpr const char* kPot = "anm_stove_pot";
constexpr const char* kHerbs = "anm_stove_cutherbs";
constexpr const char* kLadle = "anm_stove_ladle";
// One timer name serves both waits of LightFire; the second is started only from the callback of
// the first.
constexpr const char* kTimer = "tmr_stove_timer";
constexpr const char* kFireCycle = "func_fire_cycle";
constexpr const char* kHerbsCycle = "func_herbs_cycle";
constexpr double kMatchTime = 3;
constexpr double kFlameTime = 1;
constexpr double kFlameFade = 0.3;
constexpr double kPotTouchTime = 1.5;
}  // namespace

// Both marks are needed and their order doesn't matter; either the herbs or the ladle may complete
// the brew.
bool RmKitchen::BrewReady() { return Done("use_cutherbs") && Done("use_ladle"); }
// The span in which the boiling sound belongs to the open zoom: from the pot's drop until the
// second of herbs and ladle is in.
bool RmKitchen::Boiling() { return Done("use_potwithwater") && !BrewReady(); }

void RmKitchen::RegisterStove() {
  const char* gate = kStoveGate;
  PickUps({{.event = "get_herbalbrew", .item = "inv_herbalbrew", .object = "obj_stove_pot", .zoom = kStove,
            .removes = {"gfx_stove_herbalbrew", "spr_kitchen_stove_herbalbrew"},
            // The ingredient list is done with: its plain second page takes its place.
            .on_inv =
                [this] {
                  RemoveItem("inv_ingredientlist");
                  AddItem("inv_ingredientlist2");
                },
            .closes_zoom = true},
           {.event = "get_anchovyamulet", .item = "inv_anchovyamulet", .object = "spr_stove_anchovyamulet",
            .zoom = kStove,
            .removes = {"gfx_stove_anchovyamulet", "spr_stove_anchovyamulet_sh", "spr_stove_anchovyamulet_reflection",
                        "spr_kitchen_stove_anchvoyamulet"}}});
  // The matches' drop is the square's (it serves every drop of the matches); the steps are here.
  Hint("use_matches2", {.type = "use", .zz = kStove, .zz_gate = gate, .use_place = "obj_stove_use_matches2",
                        .inv_obj = "inv_matches"});
  // Laying the matches only uncovers the place to click; the flame is lit by LightFire.
  UsePlaceSteps("use_matches2", "inv_matches", "obj_stove_use_matches2", [this] {
    Show("obj_stove_clk_lightfire");
    SetFrame(kMatches, 400);
    SetAlpha("spr_kitchen_stove_matches", 1);
  });
  Clicks({{.event = "clk_lightfire", .place = "obj_stove_clk_lightfire", .action = [this] { LightFire(); },
           .zoom = kStove}});
  // LightFire fires both parts. The end part puts the matches and valve on the functions the
  // sequence played, so the settled look agrees with the animation, and uncovers the place for the
  // pot.
  Handlers("clk_lightfire", {{"_beg", [this] { Delete("obj_stove_clk_lightfire"); }},
                             {"_end", [this] {
                                Show("obj_stove_use_potwithwater");
                                SetFrame(kMatches, 400, "func_matches_use_2");
                                Set(kFire, {{"frame_func", kFireCycle}});
                                SetFrame(kValve, 400, "func_ventil_1_use");
                                for (const char* p : {"spr_kitchen_stove_light", "spr_kitchen_stove_fire",
                                                      "spr_kitchen_stove_handle"})
                                  SetAlpha(p, 1);
                              }}});

  // Each place built here waits for one earlier event: the pot needs the flame, while the herbs
  // and the ladle each need the pot. Neither needs the other, which leaves their order free.
  const auto place = [gate](const char* target, const char* event, const char* need, std::function<void()> action) {
    return DropPlace{.target = target, .needs = {need}, .action = std::move(action), .event = event,
                     .in_zoom = kStove};
  };
  // Shared by the three drops: an item dropped on the closed stove's gate leads into the zoom,
  // where its own place takes it.
  const DropPlace gate_place{.target = gate, .zoom = kStove, .free_frame = true};
  Drops({{.function = "use_potwithwater",
          .item = "inv_potwithwater",
          .places = {gate_place, place("obj_stove_use_potwithwater", "use_potwithwater", "clk_lightfire", [this] {
                       Use({.event = "use_potwithwater", .sound = Sfx("aud_use_potwithwater"), .anim = kPot,
                            .then = [this] { cmn().sound().PlayAudio("env", kBoilAmbience); }});
                     })}},
         {.function = "use_cutherbs",
          .item = "inv_cutherbs",
          .places = {gate_place,
                     place("obj_stove_use_cutherbs", "use_cutherbs", "use_potwithwater", [this] { UseCutherbs(); })}},
         {.function = "use_ladle",
          .item = "inv_ladle",
          .places = {gate_place, place("obj_stove_use_ladle", "use_ladle", "use_potwithwater", [this] { UseLadle(); })}}});
  UsePlaceSteps("use_potwithwater", "inv_potwithwater", "obj_stove_use_potwithwater", [this] {
    SetFrame(kPot, 0, "func_xx_pot");
    Show("obj_stove_afterpotwithwater");
    SetAlpha("spr_kitchen_stove_potwithwater", 1);
  });
  UsePlaceSteps("use_cutherbs", "inv_cutherbs", "obj_stove_use_cutherbs", [this] {
    Delete(kHerbs);
    // The pot shows floating herbs only while the ladle is missing. With both in, BrewLook sets
    // the pot's frame, and this cycle must not replace it.
    if (!Done("use_ladle")) Set(kPot, {{"frame_func", kHerbsCycle}});
  });
  UsePlaceSteps("use_ladle", "inv_ladle", "obj_stove_use_ladle", [this] {
    // With the herbs in as well, the brew is made and BrewLook deletes the ladle, so it must not
    // be laid to rest in the pot.
    if (Done("use_cutherbs")) return;
    SetFrame(kLadle, 400);
    SetAlpha("spr_kitchen_stove_ladle", 1);
  });

  // The brew is ready with both in, whichever came first; its hint waits for both.
  UsePairs({{.first = "use_cutherbs", .second = "use_ladle", .next = "get_herbalbrew", .both = [this] { BrewLook(); }}});

  Touches({{.function = "touch_stove_egg", .sound = Sfx("aud_xx_zz_stove_egg"), .anim = "anm_stove_egg"}});
  ExposeChecked("touch_stove_ventil1", &RmKitchen::TouchVentil, {.names = {"the number"}});
  ExposeChecked("touch_stove_potwithwater", &RmKitchen::TouchPot, {.names = {"the number"}});

  SubroomTable& zoom = Zoom(kStove);
  zoom.PreOpen = [this] {
    // An ambience already playing runs on.
    if (Boiling()) cmn().sound().PlayAudio("env", kBoilAmbience);
  };
  // The looping animations are started again on each opening, according to what has been done. A
  // ready brew has no flame or herb cycle left, hence the early return.
  zoom.Open = [this] {
    if (BrewReady()) return;
    if (Done("clk_lightfire") && Exists(kFire)) eng().anim().play_frames(kFire, kFireCycle, true);
    if (Done("use_cutherbs") && Exists(kPot)) eng().anim().play_frames(kPot, kHerbsCycle, true);
  };
  zoom.PreClose = [this] {
    // Counterpart of PreOpen: the boiling stops with the zoom while the room's ambience is kept.
    // Once the brew is ready nothing is left to stop, as Brew has done it.
    if (Boiling()) cmn().sound().StopAllEnv(std::string(kAmbience));
  };
}

// The valve turns; the match burns while the flame catches (3 s), flares (1 s) and loops. The
// click's end runs once, at the first of the match's end and the flame's loop.
void RmKitchen::LightFire() {
  if (Done("clk_lightfire")) return eng().log().debug("rm_kitchen: the flame burns already");
  // Each callback holds its own copy of the lambda, so the flag is shared through a pointer; a
  // plain captured bool would let the end run twice.
  auto ended = std::make_shared<bool>(false);
  auto end = [this, ended] {
    if (*ended) return;
    *ended = true;
    // Marked before the end handlers fire, so they already see the flame as lit. The lock taken by
    // the sequence below is released last.
    MarkDone("clk_lightfire");
    Fire("clk_lightfire_end");
    cmn().Lock(0);
  };
  Seq()
      .Then([this] { Fire("clk_lightfire_beg"); })
      .Lock()
      .Sound(Sfx("aud_clk_lightfire"))
      .Frames(kValve, "func_ventil_1_use")
      .Then([this, end] {
        // The match runs in its own sequence beside the timer. The flame appears at 3 s and loops
        // at 4 s: a match that ends at 3.5 s finishes the click then, and the loop still starts at
        // 4 s, its call to end doing nothing.
        Seq().Frames(kMatches, "func_matches_use_2").Then(end).Run();
        After(kTimer, kMatchTime, [this, end] {
          if (Exists(kFire)) eng().anim().play_frames(kFire, "");
          After(kTimer, kFlameTime, [this, end] {
            if (Exists(kFire)) eng().anim().play_frames(kFire, kFireCycle, true);
            end();
          });
        });
      })
      .Run();
}

void RmKitchen::UseCutherbs() {
  // Read at the drop and captured, so the steps built for this use follow the state it started
  // from.
  const bool ladle_in = Done("use_ladle");
  Use({.event = "use_cutherbs", .play = [this, ladle_in](Sequence& s) {
         s.Sound(Sfx("aud_use_cutherbs")).Then([this] { SetAlpha(kHerbs, 1); }).Frames(kHerbs);
         if (ladle_in) {
           // The ladle already resting in the pot stirs first, then Brew adds its own steps; the
           // return skips the herbs' resting look.
           s.Frames(kLadle, "func_ladle_use_2");
           return Brew(s);
         }
         s.Then([this] {
           // The separate herb animation gives way to the pot's own herb cycle, which runs until
           // the ladle comes.
           SetAlpha(kHerbs, 0);
           if (Exists(kPot)) eng().anim().play_frames(kPot, kHerbsCycle, true);
         });
       }});
}

// Without the herbs the ladle goes in silently and rests in the pot.
void RmKitchen::UseLadle() {
  const bool herbs_in = Done("use_cutherbs");
  Use({.event = "use_ladle", .play = [this, herbs_in](Sequence& s) {
         // The herbs are in, so the ladle completes the brew and Brew supplies the sound and all
         // steps.
         if (herbs_in) return Brew(s);
         s.Frames(kLadle);
       }});
}

// The brew boils up, the boiling stops, the flame fades out and the valve turns back; then the
// action that started it ends.
void RmKitchen::Brew(Sequence& s) {
  // Only appends to the caller's sequence and doesn't run it; UseCutherbs and UseLadle pass in the
  // one that Use gave them.
  s.Sound(Sfx("aud_use_ladle"))
      .Then([this] { SetAlpha(kHerbs, 0); })
      .Frames(kPot, "func_making_brew")
      .Then([this] {
        cmn().sound().StopAllEnv(std::string(kAmbience));
        FadeAlpha(kFire, 0, kFlameFade);
      })
      .Frames(kValve, "func_ventil_1_back");
}

// The settled look once both are in, reached through UsePairs. It removes what belonged to the
// fire and the boiling, and leaves the pot and valve on the functions Brew played last.
void RmKitchen::BrewLook() {
  Delete({kLadle, kFire, "spr_kitchen_stove_light", "spr_kitchen_stove_ladle", "spr_kitchen_stove_fire",
          "spr_kitchen_stove_handle", "spr_kitchen_stove_potwithwater"});
  // From here the pot can be picked up as the herbal brew.
  SetInput("obj_stove_pot", true);
  SetFrame(kPot, 400, "func_making_brew");
  Set("gfx_stove_herbalbrew", {{"active", true}, {"visible", true}});
  SetFrame(kValve, 400, "func_ventil_1_back");
  SetAlpha("spr_kitchen_stove_herbalbrew", 1);
}

// Number 1 also shows a text about the matches, until they are laid: TouchText cuts "use_matches2"
// out of the name and returns an empty text once that is done.
void RmKitchen::TouchVentil(int n) {
  if (eng().input().dragging()) return eng().log().debug("rm_kitchen: no touch under a dropped item (the valve)");
  PlayTouch({.sound = Sfx("aud_xx_zz_stove_ventil"),
             .bbt = n == 1 ? TouchText("obj_stove_use_matches2") : "",
             .anim = kValve});
}

void RmKitchen::TouchPot(int n) {
  if (eng().input().dragging()) return eng().log().debug("rm_kitchen: no touch under a dropped item (the pot)");
  // Number 1 speaks of the ladle and 2 of the herbs, each until its use is done; another number
  // gives no text.
  const std::string bbt = n == 1   ? TouchText("obj_stove_use_ladle")
                          : n == 2 ? TouchText("obj_stove_use_cutherbs")
                                   : "";
  // With the herbs in, the pot is on its herb cycle or the finished brew, which the plain swirl
  // would replace. Without a swirl the wait is 0 instead of 1.5 s, so the touch doesn't hold the
  // lock for it.
  const bool swirl = !Done("use_cutherbs");
  Seq()
      .Lock()
      .Sound(Sfx("aud_xx_zz_stove_potwithwater"))
      .Then([this, bbt, swirl] {
        if (!bbt.empty()) cmn().texts().ShowBbt(bbt);
        if (swirl && Exists(kPot)) eng().anim().play_frames(kPot, "");
      })
      .Wait(swirl ? kPotTouchTime : 0)
      .Unlock()
      .Run();
}

}  // namespace game
