/*
 * Defines six inventory items that are opened and worked on: a tie, an old lantern, an empty flare
 * gun, a broken pump, a snow globe and a vial. Register hands their descriptions to ComplexItems.
 * A description names the parts, the results to take and the events that complete it; a part's
 * play builds the animation and its end sets the finished look outright. Progress is kept as done
 * events asked for by name, also across items. Where the order of parts is free, their ends check
 * the others, so the last one enables the result.
 */
#include "game/content/chapter3/inventory3/inventory3.hpp"

#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/services/sound.hpp"
#include "game/core/common.hpp"

namespace game {

namespace {
constexpr double kPartFade = 0.3;

// --- the tie ---
constexpr const char* kTieAnim = "anm_complex_tie_tiewithhook";
constexpr const char* kBranch = "spr_complex_tie_bentbranch";
constexpr const char* kTieResult = "obj_complex_tie_tiewithhook";

// --- the old lantern ---
constexpr const char* kLantern = "inv_complex_oldlantern";
constexpr const char* kDoor = "anm_complex_oldlantern_door";
constexpr const char* kInside = "obj_complex_oldlantern_inside";
constexpr const char* kWick = "anm_complex_oldlantern_wick";
constexpr const char* kLighterAnim = "anm_complex_oldlantern_lighter";
constexpr const char* kCap = "anm_complex_oldlantern_kerosenecap";
constexpr const char* kDoll = "spr_complex_oldlantern_strawdol2";
constexpr const char* kDollGfx = "gfx_complex_oldlantern_strawdol2";
constexpr const char* kLanternResult = "obj_complex_oldlantern_lantern";
constexpr const char* kLanternTake = "obj_complex_oldlantern_lantern_get";
// The two z values of the lantern's inside: 6 while the door stands open, 3 once it is shut. The
// open step raises it; the closing sequence and LanternClosed both put it back.
constexpr int kInsideUp = 6;
constexpr int kInsideDown = 3;

// The lantern's three parts: (pick-up, use here).
struct LanternPart {
  const char* got;
  const char* used;
};
constexpr LanternPart kLens{"get_lens", "use_lens"};
constexpr LanternPart kLighter{"get_lvl3lighter", "use_lvl3lighter2"};
constexpr LanternPart kKerosene{"get_kerosene", "use_kerosene"};
// The same three names as the used members above. This list decides when the lantern is complete
// and also drives the closing assembly, the doll's star check and the music stop, so a renamed
// step has to change in both places.
const std::vector<std::string> kLanternParts = {"use_lens", "use_kerosene", "use_lvl3lighter2"};

// --- the flare gun, the pump, the snow globe, the vial ---
constexpr const char* kPump = "obj_complex_brokenpump_pump";
constexpr const char* kPumpAnim = "anm_complex_brokenpump_pump";
constexpr const char* kOldSpring = "spr_complex_brokenpump_oldspring";
constexpr const char* kGlobe = "anm_complex_snowball";
constexpr const char* kBottle = "anm_complex_vialwithdarkliquid_bottle";
}  // namespace

Inventory3::Inventory3(Runtime& rt) : ChapterInventory(kName, rt) {
  ExposeChecked("get_strawdol2", &Inventory3::get_strawdol2);
}

void Inventory3::Register() {
  ComplexItems({Tie(), OldLantern(), EmptyFlareGun(), BrokenPump(), SnowGlobe(), Vial()});

  // The straw doll: one handler, "instant", so a chapter load gives it back at once.
  ComplexHint("oldlantern", "get_strawdol2", {.type = "get", .get_obj = kDoll});
  Handlers("get_strawdol2", {{"",
                              [this] {
                                InventoryAdd("inv_strawdol2", kDoll);
                                // Off when nothing for the lantern is in hand and it is not finished.
                                const bool hand = InHand(kLens.got, kLens.used) || InHand(kLighter.got, kLighter.used) ||
                                                  InHand(kKerosene.got, kKerosene.used);
                                bool finished = true;
                                for (const std::string& e : kLanternParts) finished = finished && Done(e);
                                // With all three parts used, finished holds and the star stays on
                                // even with an empty hand, since the lantern itself can be taken.
                                // With the lens used and neither of the others picked up, hand and
                                // finished are both false and it goes off.
                                if (!hand && !finished) StarLightSet("oldlantern", false);
                                Delete(kDollGfx);
                              },
                              Under::Event, kInstant}});

  // Tap instead of hover for the chapter's inventory icons.
  PortFixes(kHub);
}

// True between pick-up and use. For the lens: get_lens not done gives false, get_lens done with
// use_lens open gives true, and both done gives false again.
bool Inventory3::InHand(const std::string& got, const std::string& used) { return Done(got) && !Done(used); }

// --- the tie: the knot untied and the bent branch in, in either order ----------------------------

void Inventory3::TieFinished() {
  // Both end callbacks come here, whichever part was second. The loose branch picture is deleted
  // and the tie set to frame 400 of func_unite, the function the assembly plays; the result takes
  // input from here on.
  Delete(kBranch);
  SetInput(kTieResult, true);
  SetFrame(kTieAnim, 400, "func_unite");
  Set("gfx_complex_tie_tiewithhook", {{"active", true}, {"visible", true}});
}

// Either order leads to the same result. Untie first: its end rests the tie at frame 0 of
// func_tie_clk, and the branch's end later finds clk_untie done and finishes. Branch first: it
// stays visible as its own picture until the untying finishes the tie the same way.
ComplexItem Inventory3::Tie() {
  ComplexPart untie{.event = "clk_untie",
                    .click = true,
                    .inv =
                        [this] {
                          // With no bent branch picked up yet there is nothing more to do on the
                          // tie, so the star goes off; with the branch already got it is left
                          // alone.
                          if (!Done("get_bentbranch")) StarLightSet("tie", false);
                        },
                    .end =
                        [this] {
                          if (Done("use_bentbranch")) return TieFinished();
                          SetFrame(kTieAnim, 0, "func_tie_clk");
                        },
                    .sound = level3::kSounds.Sfx("aud_clk_untie"),
                    .anim = kTieAnim,
                    .func = "func_tie"};
  ComplexPart branch{.event = "use_bentbranch",
                     .item = "inv_bentbranch",
                     .end =
                         [this] {
                           if (Done("clk_untie")) return TieFinished();
                           SetAlpha(kBranch, 1);
                         },
                     .sound = level3::kSounds.Sfx("aud_use_bentbranch"),
                     .play =
                         [](Sequence& s) {
                           s.Animate(kBranch, engine::Prop::Alpha, {{0, 0}, {kPartFade, 1}});
                         }};
  return {.name = "tie",
          .results = {{.event = "get_tiewithhook", .item = "inv_tiewithhook", .from = kTieResult}},
          .complete = {"clk_untie", "use_bentbranch"},
          // The second of the two unites them.
          .assembly = {.group = {"clk_untie", "use_bentbranch"},
                       .sound = level3::kSounds.Sfx("aud_inv_bentbranch_make"),
                       .play =
                           [this](Sequence& s, const std::string&) {
                             // The branch's own picture is hidden before func_unite starts, so the
                             // two are not seen at once. Hiding is enough here, as TieFinished
                             // does the delete.
                             s.Then([this] { SetAlpha(kBranch, 0); });
                             s.Frames(kTieAnim, "func_unite", 0);
                           }},
          .parts = {untie, branch},
          .touches = {{.function = "touch_tie",
                       .sound = level3::kSounds.Sfx("aud_xx_inv_tie"),
                       .texts = {"obj_complex_tie_use_bentbranch"},
                       .anim = kTieAnim,
                       .from_current_frame = true}}};
}

// --- the old lantern ----------------------------------------------------------------------------

void Inventory3::get_strawdol2() {
  // The kerosene and the lighter both call this, and the player may have taken the doll before, so
  // a second call must not give it again.
  if (Done("get_strawdol2")) return;
  Take("get_strawdol2", kLantern);
}

// Runs for the part going in, with self its used name. The star stays on when another part is in
// hand, or when this part completes the opened lantern; otherwise nothing is left to do and it
// goes off. With self use_lens, kerosene used and the lighter not yet picked up, it goes off.
void Inventory3::LanternStar(const std::string& self) {
  std::vector<LanternPart> others;
  // Leaves the two other parts, which the indexes 0 and 1 below rely on. For that self has to
  // equal one of the used names, so kLighterStep must match kLighter.used.
  for (const LanternPart& p : {kLens, kLighter, kKerosene})
    if (self != p.used) others.push_back(p);
  for (const LanternPart& p : others)
    if (InHand(p.got, p.used)) return;
  if (Done(others[0].used) && Done(others[1].used) && Done("clk_openlantern")) return;
  StarLightSet("oldlantern", false);
}

// Reached from the end of the lens, the kerosene or the lighter, whichever is last. It sets the
// door shut, lets the lantern be taken and puts the inside back from z 6 to z 3.
void Inventory3::LanternClosed() {
  SetFrame(kDoor, 400, "func_door_close");
  Set("gfx_complex_oldlantern_lantern", {{"active", true}, {"visible", true}});
  SetInput(kLanternTake, true);
  Set(kInside, {{"z", kInsideDown}});
}

// Appended by the second of kerosene and lighter. The lighter's picture is hidden before the
// wick's animation starts, so the two do not show together.
void Inventory3::LightWick(Sequence& s) {
  s.Then([this] { SetAlpha(kLighterAnim, 0); });
  s.Frames(kWick, "func_lighter_use", 0);
}

ComplexItem Inventory3::OldLantern() {
  ComplexPart open{.event = "clk_openlantern",
                   .click = true,
                   .end =
                       [this] {
                         SetFrame(kDoor, 0, "func_door_clk");
                         Set(kInside, {{"z", kInsideUp}});
                         SetInput(kInside, true);
                         Set(kDollGfx, {{"active", true}, {"visible", true}});
                       },
                   .sound = level3::kSounds.Sfx("aud_clk_openlantern"),
                   .anim = kDoor,
                   .from_current_frame = true};
  ComplexPart broken{.event = "clk_brokenlens",
                     .click = true,
                     .end =
                         [this] {
                           Delete("spr_complex_oldlantern_lens");
                           SetFrame(kDoor, 0, "func_door_clk");
                           SetAlpha("obj_complex_oldlantern_use_lens", 1);
                           // The place for the new lens takes input from here on, in step with the
                           // lens part, which names clk_brokenlens as its first.
                           SetInput("obj_complex_oldlantern_use_lens", true);
                         },
                     .sound = level3::kSounds.Sfx("aud_clk_brokenlens"),
                     .anim = kDoor,
                     .func = "func_old_linza"};
  ComplexPart lens{.event = "use_lens",
                   .item = "inv_lens",
                   .first = "clk_brokenlens",
                   .needs = {"clk_openlantern"},
                   .inv = [this] { LanternStar("use_lens"); },
                   .end =
                       [this] {
                         // Asks just for the other two events, as this callback belongs to the
                         // lens itself. With both done, LanternClosed sets the door, and
                         // func_new_linza must not be set after it.
                         if (Done("use_lvl3lighter2") && Done("use_kerosene")) return LanternClosed();
                         SetFrame(kDoor, 400, "func_new_linza");
                       },
                   .sound = level3::kSounds.Sfx("aud_use_lens"),
                   .anim = kDoor,
                   .func = "func_new_linza"};
  // Kerosene and the lighter: the doll comes out first, and the second of the two lights the wick.
  auto wick_end = [this](const std::string& other) {
    // With the other one still out, the wick is left alone and the lighter's picture stays. With
    // both in, that picture is deleted and the wick is set to its lit frame.
    if (Done(other)) {
      Delete(kLighterAnim);
      SetFrame(kWick, 400, "func_lighter_use");
    }
  };
  ComplexPart kerosene{.event = "use_kerosene",
                       .item = "inv_kerosene",
                       .needs = {"clk_openlantern"},
                       .inv = [this] { LanternStar("use_kerosene"); },
                       .end =
                           [this, wick_end] {
                             SetFrame(kCap, 400, "func_kerosene_use");
                             wick_end("use_lvl3lighter2");
                             if (Done("use_lens") && Done("use_lvl3lighter2")) LanternClosed();
                           },
                       .sound = level3::kSounds.Sfx("aud_use_kerosene"),
                       .play =
                           [this](Sequence& s) {
                             s.Then([this] { get_strawdol2(); });
                             s.Frames(kCap, "func_kerosene_use", 0);
                             // Done is asked while the sequence is being built, not when it
                             // reaches this point, so the choice to light the wick is fixed at the
                             // start of the animation.
                             if (Done("use_lvl3lighter2")) LightWick(s);
                           }};
  ComplexPart lighter{.event = kLighterStep,
                      .item = "inv_lvl3lighter",
                      .item_leaves = [] { return false; },  // the lighter has more uses
                      .place = kLighterPlace,
                      .own_drop = false,
                      .needs = {"clk_openlantern"},
                      .inv = [this] { LanternStar(kLighterStep); },
                      .end =
                          [this, wick_end] {
                            wick_end("use_kerosene");
                            // Skipped once the kerosene is in, because wick_end has then deleted
                            // the lighter's picture on the line above.
                            if (!Done("use_kerosene")) SetFrame(kLighterAnim, 400);
                            if (Done("use_lens") && Done("use_kerosene")) LanternClosed();
                          },
                      .sound = level3::kSounds.Sfx("aud_use_lvl3lighter2"),
                      .play =
                          [this](Sequence& s) {
                            s.Then([this] { get_strawdol2(); });
                            // Starts from the frame the lighter shows now, so it does not jump
                            // back if it was already moving; without the object it starts from 0.
                            s.Frames(kLighterAnim, "", Exists(kLighterAnim) ? eng().anim().shown_frame(kLighterAnim) : 0);
                            if (Done("use_kerosene")) LightWick(s);
                          }};
  return {.name = "oldlantern",
          .results = {{.event = "get_lantern",
                       .item = "inv_lantern",
                       .from = kLanternResult,
                       .on_take = [this] { cmn().sound().StopAllMus(); }}},
          .complete = kLanternParts,
          .before_close =
              [this] {
                // Stops the music when a finished lantern is closed without being taken. With
                // get_lantern done, finished starts false and stays so, as on_take stops the music
                // when the lantern is taken.
                bool finished = !Done("get_lantern");
                for (const std::string& e : kLanternParts) finished = finished && Done(e);
                if (finished) cmn().sound().StopAllMus();
              },
          // The last of the three parts in closes the door.
          .assembly = {.group = kLanternParts,
                       .sound = level3::kSounds.Sfx("aud_inv_close_light"),
                       .play =
                           [this](Sequence& s, const std::string&) {
                             s.Then([this] { Set(kInside, {{"z", kInsideDown}}); });
                             s.Frames(kDoor, "func_door_close", 0);
                           }},
          .parts = {open, broken, lens, kerosene, lighter},
          .touches = {{.function = "touch_oldlantern_cover",
                       .sound = level3::kSounds.Sfx("aud_xx_inv_oldlantern_cover"),
                       .texts = {"obj_complex_oldlantern_use_lens"},
                       .anim = kDoor,
                       .from_current_frame = true},
                      {.function = "touch_oldlantern_wick",
                       .sound = level3::kSounds.Sfx("aud_xx_inv_oldlantern_wick"),
                       .texts = {kLighterPlace},
                       .anim = kWick,
                       .from_current_frame = true},
                      {.function = "touch_oldlantern_kerosenecap",
                       .sound = level3::kSounds.Sfx("aud_xx_inv_oldlantern_kerosenecap"),
                       .texts = {"obj_complex_oldlantern_use_kerosene"},
                       .anim = kCap,
                       .from_current_frame = true}}};
}

// --- the empty flare gun: the flare in ------------------------------------------------------------

ComplexItem Inventory3::EmptyFlareGun() {
  // A single part completes the gun, so its end enables the result without asking for other
  // events. The gun's own object is what is taken, and the effect switched on here is listed for
  // removal with it.
  ComplexPart flare{.event = "use_flare",
                    .item = "inv_flare",
                    .end =
                        [this] {
                          SetInput("obj_complex_emptyflaregun_gun", true);
                          SetFrame("anm_complex_emptyflaregun_gun", 400, "func_flaregun_signal_cartridge_use");
                          Set("gfx_complex_emptyflaregun_loadedflaregun", {{"active", true}, {"visible", true}});
                        },
                    .sound = level3::kSounds.Sfx("aud_use_flare"),
                    .anim = "anm_complex_emptyflaregun_gun",
                    .func = "func_flaregun_signal_cartridge_use"};
  return {.name = "emptyflaregun",
          .results = {{.event = "get_loadedflaregun",
                       .item = "inv_loadedflaregun",
                       .from = "obj_complex_emptyflaregun_gun",
                       .removes = {"gfx_complex_emptyflaregun_loadedflaregun"}}},
          .complete = {"use_flare"},
          .parts = {flare},
          .touches = {{.function = "touch_emptyflaregun",
                       .sound = level3::kSounds.Sfx("aud_xx_inv_emptyflaregun"),
                       .texts = {"obj_complex_emptyflaregun_use_flare"},
                       .anim = "anm_complex_emptyflaregun_gun",
                       .from_current_frame = true}}};
}

// --- the broken pump: the old spring out, then the pedal and the new spring in either order -------

void Inventory3::PumpFinished() {
  // Called by the end of the pedal or the spring, whichever is second. Unlike the tie, the pump
  // gets no extra frame here; each end has already set its own part's picture.
  SetInput(kPump, true);
  Set("gfx_complex_brokenpump_functioningpump", {{"active", true}, {"visible", true}});
}

// The old spring has to go first, then the two new parts are free in order. Their places take
// input once the old spring is deleted, and both parts name its click as their first step.
ComplexItem Inventory3::BrokenPump() {
  ComplexPart old{.event = "clk_removeoldspring",
                  .click = true,
                  .inv =
                      [this] {
                        // The star is left alone only when both new parts have been picked up.
                        // With the spring got and the pedal not, the first test is false, the
                        // second true, and the star goes off.
                        if (!Done("get_spring") || !Done("get_pumppedal")) StarLightSet("brokenpump", false);
                      },
                  .end =
                      [this] {
                        Delete(kOldSpring);
                        SetInput("obj_complex_brokenpump_use_pumppedal", true);
                        SetInput("obj_complex_brokenpump_use_spring", true);
                      },
                  .sound = level3::kSounds.Sfx("aud_clk_removeoldspring"),
                  .play = [](Sequence& s) { s.Animate(kOldSpring, engine::Prop::Alpha, {{0, 1}, {kPartFade, 0}}); }};
  ComplexPart pedal{.event = "use_pumppedal",
                    .item = "inv_pumppedal",
                    .first = "clk_removeoldspring",
                    .inv =
                        [this] {
                          // Asks whether the spring was picked up, not whether it was fitted. Once
                          // got, it either waits in the inventory or is in the pump, which is then
                          // complete, and both are reasons to keep the star.
                          if (!Done("get_spring")) StarLightSet("brokenpump", false);
                        },
                    .end =
                        [this] {
                          SetAlpha("spr_complex_brokenpump_pedal", 1);
                          if (Done("use_spring")) return PumpFinished();
                          SetFrame(kPumpAnim, 0, "func_pump_xx");
                        },
                    .sound = level3::kSounds.Sfx("aud_use_pumppedal"),
                    .anim = kPumpAnim,
                    .func = "func_use_pedal"};
  ComplexPart spring{.event = "use_spring",
                     .item = "inv_spring",
                     .first = "clk_removeoldspring",
                     .inv =
                         [this] {
                           if (!Done("get_pumppedal")) StarLightSet("brokenpump", false);
                         },
                     .end =
                         [this] {
                           SetFrame("anm_complex_brokenpump_spring", 400);
                           if (Done("use_pumppedal")) PumpFinished();
                         },
                     .sound = level3::kSounds.Sfx("aud_use_spring"),
                     .anim = "anm_complex_brokenpump_spring",
                     .from_current_frame = true};
  return {.name = "brokenpump",
          .results = {{.event = "get_functioningpump",
                       .item = "inv_functioningpump",
                       .from = kPump,
                       .removes = {"gfx_complex_brokenpump_functioningpump"}}},
          .complete = {"use_spring", "use_pumppedal"},
          .parts = {old, pedal, spring},
          .touches = {{.function = "touch_brokenpump",
                       .sound = level3::kSounds.Sfx("aud_xx_inv_brokenpump"),
                       .texts = {"obj_complex_brokenpump_use_pumppedal"},
                       .anim = kPumpAnim,
                       .from_current_frame = true}}};
}

// --- the snow globe: the pin opens the cover, the spring and the horse are taken one by one -------

ComplexItem Inventory3::SnowGlobe() {
  // One step, the pin, opens the globe; the spring and the horse are then separate results, each
  // with its own event and its own pictures to remove. The spring taken here is the inv_spring
  // that use_spring fits into the pump, and get_spring is the event that BrokenPump's star tests
  // ask for.
  ComplexPart pin{.event = "use_lvl3pin",
                  .item = "inv_lvl3pin",
                  .end =
                      [this] {
                        SetInput(kGlobe, true);
                        SetFrame(kGlobe, 400, "func_cover_open");
                        // The open cover uncovers the two results.
                        SetInput("spr_complex_snowball_spring", true);
                        SetInput("spr_complex_snowball_horse", true);
                      },
                  .sound = level3::kSounds.Sfx("aud_use_lvl3pin"),
                  .play =
                      [](Sequence& s) {
                        // Two animations run one after the other, the pin and then the cover. The
                        // end jumps to frame 400 of the second, so the finished look does not
                        // depend on the pin's frames.
                        s.Frames(kGlobe, "func_pin_use", 0);
                        s.Frames(kGlobe, "func_cover_open", 0);
                      }};
  return {.name = "snowball",
          .results = {{.event = "get_spring",
                       .item = "inv_spring",
                       .from = "spr_complex_snowball_spring",
                       .removes = {"gfx_complex_snowball_spring", "spr_complex_snowball_spring_backlayer"},
                       // The spring is a part of the broken pump, held or still to be found.
                       .given = [this] { StarLightSet("brokenpump", true); }},
                      {.event = "get_horse",
                       .item = "inv_horse",
                       .from = "spr_complex_snowball_horse",
                       .removes = {"gfx_complex_snowball_horse", "spr_complex_snowball_horse_sh"}}},
          .complete = {"use_lvl3pin"},
          .parts = {pin},
          .touches = {{.function = "touch_snowball",
                       .sound = level3::kSounds.Sfx("aud_xx_inv_snowball"),
                       .texts = {"obj_complex_snowball_use_lvl3pin"},
                       .anim = kGlobe,
                       .from_current_frame = true}}};
}

// --- the vial with dark liquid: the corkscrew opens it -----------------------------------------

ComplexItem Inventory3::Vial() {
  // Has the same shape as the flare gun: one part, one result. The part plays the function that
  // its end sets to frame 400, so both uses of the name have to change together.
  ComplexPart corkscrew{.event = "use_corkscrew",
                        .item = "inv_corkscrew",
                        .end =
                            [this] {
                              SetFrame(kBottle, 400, "func_bottle_opn");
                              // The bottle can be taken from here on, as it is the object that
                              // get_poison names in its from.
                              SetInput("obj_complex_vialwithdarkliquid_bottle", true);
                              Set("gfx_complex_vialwithdarkliquid_poison", {{"active", true}, {"visible", true}});
                            },
                        .sound = level3::kSounds.Sfx("aud_use_corkscrew"),
                        .anim = kBottle,
                        .func = "func_bottle_opn"};
  return {.name = "vialwithdarkliquid",
          .results = {{.event = "get_poison",
                       .item = "inv_poison",
                       .from = "obj_complex_vialwithdarkliquid_bottle",
                       .removes = {"gfx_complex_vialwithdarkliquid_poison"}}},
          .complete = {"use_corkscrew"},
          .parts = {corkscrew},
          .touches = {{.function = "touch_vialwithdarkliquid",
                       .sound = level3::kSounds.Sfx("aud_xx_inv_vialwithdarkliquid"),
                       .texts = {"obj_complex_vialwithdarkliquid_use_corkscrew"},
                       .anim = kBottle,
                       .from_current_frame = true}}};
}

}  // namespace game
