// The town gates' shield close-up: the broken ladder, the nails under the hammer, the raven that
// the bicycle horn scares off from the coin and the mouse figurine, the web that the deodorant and
// the lighter burn (either first), the case under it, and the newspaper with its note, under which
// the ruler and the compasses lie.
#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter1/level1_sounds.hpp"
#include "game/content/chapter1/rm_neartowngates/rm_neartowngates.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
constexpr const char* kNails = "anm_shieldwithname_nails";
constexpr const char* kRaven = "anm_shieldwithname_raven";
constexpr const char* kWeb = "anm_shieldwithname_web";
constexpr const char* kCase = "anm_shieldwithname_case";
constexpr const char* kDeodorantAnim = "anm_shieldwithname_deodorant";
constexpr const char* kLighterAnim = "anm_shieldwithname_lighter";
constexpr const char* kNoteAnim = "anm_shieldwithname_note";
constexpr const char* kShieldTimer = "tmr_shieldwithname_timer";
}  // namespace

// Wires up the shield close-up. The _beg handlers take a click or drop place away when a step
// starts, and the _end handlers set the lasting look of the scene. The steps open one another
// through their switches: the burnt web turns on the case's click place, and the read newspaper
// turns on the ruler and the compasses. When adding a step, check which earlier one is meant to
// switch its input on.
void RmNeartowngates::RegisterShield() {
  // The newspaper's note is opened from this close-up, so it has to go when the close-up is left;
  // otherwise it would stay up over the room.
  Zoom(kShield).Close = [this] { cmn().texts().HideNote(0); };
  // Shared by the ruler and the compasses, so the room's task count on the map goes down once for
  // each of the two. When the map module is absent the count is skipped and the pick-up still goes
  // through.
  auto map_task = [this] {
    if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kName);
  };

  // The nails come in two lots, get_nails1 here and get_nails2 on the wall. Both use the counter
  // name nails with a total of 2, so the name and the number must stay the same in both places, or
  // the ladder's star would not light after the second lot. The coin works with a total of 3 in
  // the same way.
  PickUps({
      {.event = "get_brokenladder", .item = "inv_brokenladder", .object = "spr_shieldwithname_brokenladder",
       .zoom = kShield, .composite = true,
       .removes = {"gfx_shieldwithname_brokenladder", "spr_shieldwithname_brokenladder_sh",
                   "spr_neartowngates_shieldwithname_ladder"},
       .on_take = [this] { PrepareInventoryTutorial("tutor_8"); }},
      {.event = "get_nails1",
       .item = "inv_nails",
       .object = "obj_shieldwithname_nails3",
       .zoom = kShield,
       .removes = {"gfx_shieldwithname_nails3", "spr_neartowngates_shieldwithname_nails_2"},
       .on_inv = [this] { if (cmn().input_lock().CheckMultiObject("nails", 2)) SetAlpha(kStarLight, 1); },
       .on_arrive = [this] { cmn().input_lock().GetMultyObject("nails", 2); }},
      {.event = "get_coin2", .item = "inv_coin", .object = "spr_shieldwithname_coin2", .zoom = kShield,
       .removes = {"gfx_shieldwithname_coin2", "spr_neartowngates_shieldwithname_coin2"},
       .on_arrive = [this] { cmn().input_lock().GetMultyObject("coin", 3); }},
      // The figurine flies upright as it stands on screen, and brings the coin along while it is there.
      {.event = "get_mousefigurine", .item = "inv_mousefigurine", .object = "spr_shieldwithname_mousefigurine",
       .zoom = kShield,
       .removes = {"gfx_shieldwithname_mousefigurine", "spr_shieldwithname_mousefigurine_sh",
                   "spr_neartowngates_shieldwithname_mouse2"},
       .on_take =
           [this] {
             const char* mouse = "spr_shieldwithname_mousefigurine";
             // Writes the angle at which the scene shows the figurine into the sprite's own angle.
             // This has to happen in on_take, while the sprite still exists.
             if (Exists(mouse)) Set(mouse, {{"angle", eng().scene().field_angle(mouse)}});
           },
       .brings = {"get_coin2"}},
      {.event = "get_ruler", .item = "inv_ruler", .object = "spr_shieldwithname_ruler", .zoom = kShield,
       .removes = {"gfx_shieldwithname_ruler", "spr_shieldwithname_ruler_sh", "spr_neartowngates_shieldwithname_ruller"},
       .on_inv = map_task, .closes_zoom = true, .last_in_zoom = true},
      {.event = "get_compasses", .item = "inv_compasses", .object = "spr_shieldwithname_compasses", .zoom = kShield,
       .removes = {"gfx_shieldwithname_compasses", "spr_shieldwithname_compasses_sh",
                   "spr_neartowngates_shieldwithname_compasses"},
       .on_inv = map_task, .closes_zoom = true, .last_in_zoom = true},
  });
  Clicks({{.event = "clk_opencase",
           .place = "obj_shieldwithname_clk_opencase",
           .action =
               [this] {
                 // The record of clk_opencase tells a repeated click from the first; a repeat
                 // leaves a debug line and changes nothing.
                 if (Done("clk_opencase")) return eng().log().debug("rm_neartowngates: the case is open already");
                 Use({.event = "clk_opencase", .sound = level1::Sfx("aud_clk_opencase"), .anim = kCase, .fire_inv = false});
               },
           .zoom = kShield},
          {.event = "clk_readnewspaper",
           .place = "spr_shieldwithname_newspaper_1",
           .action = [this] { ReadNewspaper(); },
           .zoom = kShield}});

  // The nails' animation is set to its pulled state here instead of counting on it having just
  // played, so the result is the same when the step is applied without the animation. The nails
  // take input only in _end, after they have come out.
  Handlers("use_clawhammer1", {{"_beg", [this] { Delete("obj_shieldwithname_use_clawhammer1"); }},
                               {"_end", [this] {
                                  Delete("spr_neartowngates_shieldwithname_nails_1");
                                  SetInput("obj_shieldwithname_nails3", true);
                                  SetFrame(kNails, 400, "func_use_hammer");
                                  Activate("gfx_shieldwithname_nails3");
                                  SetAlpha("spr_neartowngates_shieldwithname_nails_2", 1);
                                  SetAlpha("spr_neartowngates_wall_nails", 1);
                                }}});
  // Scaring off the raven uncovers the figurine and the coin, so the room's small pictures of both
  // appear in the same step that deletes the room's raven.
  UsePlaceSteps("use_bicyclehorn", "inv_bicyclehorn", "obj_shieldwithname_use_bicyclehorn", [this] {
    Delete("anm_neartowngates_raven");
    SetFrame(kRaven, 400, "func_us_horn");
    SetInput(kRaven, true);
    SetAlpha("spr_neartowngates_shieldwithname_mouse2", 1);
    SetAlpha("spr_neartowngates_shieldwithname_coin2", 1);
  });
  // When the lighter came first this step leaves the scene to BurntWeb, which the pair below calls
  // once both uses are recorded. Example: the deodorant comes first, finds use_lighter not done,
  // keeps its can on the scene and turns on the lighter's place; then the lighter finds
  // use_deodorant done and returns at once, and BurntWeb clears both.
  UsePlaceSteps("use_deodorant", "inv_deodorant", "obj_shieldwithname_use_deodorant", [this] {
    if (Done("use_lighter")) return;
    SetFrame(kDeodorantAnim, 300);
    SetInput("obj_shieldwithname_use_lighter", true);
    SetAlpha("spr_neartowngates_shieldwithname_deodorant", 1);
  });
  UsePlaceSteps("use_lighter", "inv_lighter", "obj_shieldwithname_use_lighter", [this] {
    if (Done("use_deodorant")) return;
    SetFrame(kLighterAnim, 300);
    SetAlpha("spr_neartowngates_shieldwithname_lighter", 1);
  });
  // Either order burns the web; the case's hint waits for the part still missing.
  UsePairs({{.first = "use_deodorant", .second = "use_lighter", .next = "clk_opencase", .both = [this] { BurntWeb(); }}});
  // The click place goes in _beg, so the case cannot be clicked again while it is opening. The
  // closed cover in the room's view gives way to the open one in _end.
  Handlers("clk_opencase", {{"_beg", [this] { Delete("obj_shieldwithname_clk_opencase"); }},
                            {"_end", [this] {
                               Delete("spr_neartowngates_shieldwithname_cover_closed");
                               SetFrame(kCase, 300);
                               SetInput(kCase, true);
                               SetAlpha("spr_neartowngates_shieldwithname_cover_open", 1);
                             }}});
  // Fired by ReadNewspaper, either after the note's animation or at once when its timer is
  // missing. It therefore sets the note's animation frame itself and does not assume that the
  // animation has played.
  Handlers("clk_readnewspaper", {{"",
                                  [this] {
                                    Delete({"spr_shieldwithname_newspaper_1", "spr_shieldwithname_newspaper_1_sh",
                                            "spr_neartowngates_shieldwithname_newspaper_1"});
                                    SetInput("spr_shieldwithname_compasses", true);
                                    SetInput("spr_shieldwithname_ruler", true);
                                    Show("spr_shieldwithname_newspaper_2");
                                    SetAlpha("spr_shieldwithname_newspaper_2_sh", 1);
                                    SetAlpha("spr_neartowngates_shieldwithname_newspaper_2", 1);
                                    SetFrame(kNoteAnim, 400);
                                  },
                                  Under::Event}});
}

// Takes the shield's nails without a click on them, through the same get_nails1 pick-up that a
// click uses, so the removals and the nails counter work alike in both cases. A second call is
// stopped by the record of that event.
void RmNeartowngates::GetNails3() {
  if (Done("get_nails1")) return eng().log().debug("rm_neartowngates: the shield's nails are taken already");
  Attach("obj_shieldwithname_nails3_bl", kNails);
  Take("get_nails1");
}

// --- the web --------------------------------------------------------------------------------------

void RmNeartowngates::UseOnWeb(const std::string& event, const std::string& other) {
  // The parameter other names the partner's event. If that is already recorded, this is the second
  // item and the web burns. Example: use_lighter with use_deodorant done makes both lighter and
  // burns true, so the lighter is raised, its frames play, the burning sounds, both item
  // animations go and the web plays from frame 0.
  const bool lighter = event == "use_lighter";
  const bool burns = Done(other);
  const std::string anim = lighter ? kLighterAnim : kDeodorantAnim;
  // The deodorant sprays on from where its animation stands; the lighter strikes from the start.
  const double from = !lighter && Exists(anim) ? eng().anim().shown_frame(anim) : 0;
  // The lambda holds copies of what it needs, so none of its steps refers to a parameter or local
  // of this method after it has returned.
  Use({.event = event,
       .sound = level1::Sfx(lighter ? "aud_use_lighter" : "aud_use_deodorant"),
       .play = [this, lighter, burns, anim, from](Sequence& s) {
         // The depth matters only when the lighter comes second, because the deodorant's animation
         // is then still on the scene beside it.
         if (lighter && burns) s.Then([this, anim] { Set(anim, {{"z", 11}}); });
         s.Frames(anim, "", from);
         // A first item stops here: its own animation has played and the web waits for the other
         // one.
         if (!burns) return;
         s.Sound(level1::Sfx("aud_zz_shieldwithname_burn_web"));
         s.Then([this] { Delete({kLighterAnim, kDeodorantAnim}); });
         s.Frames(kWeb, "func_use_lighter", 0);
       }});
}

// The web's final look, the same for both orders of use. It lists the two item animations although
// UseOnWeb deletes them while the web burns, so the result does not depend on that sequence having
// been played. The case becomes visible and its click place is switched on here, which makes this
// the step that leads on to clk_opencase.
void RmNeartowngates::BurntWeb() {
  Delete({kLighterAnim, kDeodorantAnim, kWeb, "spr_neartowngates_shieldwithname_lighter",
          "spr_neartowngates_shieldwithname_deodorant", "spr_neartowngates_shieldwithname_web"});
  SetAlpha(kCase, 1);
  SetInput("obj_shieldwithname_clk_opencase", true);
}

// --- the newspaper --------------------------------------------------------------------------------

void RmNeartowngates::ReadNewspaper() {
  // The event is recorded at the start of the reading, so a second click ends here even while the
  // note's animation is still running.
  if (Done("clk_readnewspaper")) return eng().log().debug("rm_neartowngates: the newspaper is read already");
  // Two places below release this lock: the last step of the sequence, and the branch for a
  // missing timer. A new way out of this method would need its own release.
  cmn().Lock(1);
  MarkDone("clk_readnewspaper");
  cmn().texts().ShowNote(kNewspaperNote, false, std::nullopt, false, true);
  StartTimer(kShieldTimer, kNewspaperDelay, [this] {
    cmn().PlayAudio("snd", level1::Sfx("aud_zz_shieldwithname_anim"));
    cmn().PlayAudio("mus", kNewspaperMusic, 0, false, kNewspaperMusicBack);
    // Input returns and the event fires only after the note's frames have ended, so the ruler and
    // the compasses cannot be taken while the note is still moving.
    Seq()
        .Frames(kNoteAnim)
        .Then([this] {
          cmn().Lock(0);
          Fire("clk_readnewspaper");
          cmn().texts().ShowBbt("shieldwithname_note_after_anim");
        })
        .Run();
  });
  if (!Exists(kShieldTimer)) {
    // Without the timer the reading goes on at once rather than leaving the input locked.
    cmn().Lock(0);
    // This way skips the sound, the animation and the closing text, but the event's handler brings
    // the scene to the same state.
    Fire("clk_readnewspaper");
  }
}

}  // namespace game
