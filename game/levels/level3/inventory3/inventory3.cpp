/*
 * Builds chapter 3's two composite inventory items, the tie and the old lantern, as tables of
 * parts, and adds the handler that hands over the straw doll. Each part pairs the steps it plays
 * (a sequence, or an animation with a sound) with an end handler that sets the resulting picture.
 * Parts may be finished in different orders, so the end handlers test the other parts' events with
 * Done, and the one that finds them all done switches to the finished item. Progress is read from
 * named events, not from fields kept here, so the event names in the tables, the handlers and the
 * star checks have to agree.
 */
#include "game/levels/level3/inventory3/inventory3.hpp"

#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "game/levels/chapter/chapter_sounds.hpp"
#include "game/levels/common/sound.hpp"
#include "game/shared/common.hpp"

namespace game {

namespace {
constexpr ChapterSounds kSounds{3};
// Time of the last key in the bent branch's fade: alpha goes from 0 at time 0 to 1 at 0.3.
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
// Depth of the lantern's inside: 6 while the door is open, 3 once it closes.
constexpr int kInsideUp = 6;
constexpr int kInsideDown = 3;

// The lantern's three parts: (pick-up, use here).
struct LanternPart {
  // Event that is done once the part has been picked up.
  const char* got;
  // Event that is done once the part is in the lantern. LanternStar compares its argument with
  // this text, so the two must match exactly.
  const char* used;
};
constexpr LanternPart kLens{"get_lens", "use_lens"};
constexpr LanternPart kLighter{"get_lvl3lighter", "use_lvl3lighter2"};
constexpr LanternPart kKerosene{"get_kerosene", "use_kerosene"};
// The same three events as the used fields above. The list decides when the lantern is complete,
// which parts form the assembly group, and whether the doll's handler and before_close see it as
// finished, so a change to a part's event has to be made in both places.
const std::vector<std::string> kLanternParts = {"use_lens", "use_kerosene", "use_lvl3lighter2"};
}  // namespace

Inventory3::Inventory3(Runtime& rt) : ChapterInventory(kName, rt) {
  ExposeChecked("get_strawdol2", &Inventory3::get_strawdol2);
}

void Inventory3::Register() {
  ComplexItems({Tie(), OldLantern()});

  // The straw doll: one handler, "instant", so a chapter load gives it back at once.
  ComplexHint("oldlantern", "get_strawdol2", {.type = "get", .get_obj = kDoll});
  Handlers("get_strawdol2", {{"",
                              [this] {
                                InventoryAdd("inv_strawdol2", kDoll);
                                // Off when nothing for the lantern is in hand and it is not finished.
                                const bool hand = InHand(kLens.got, kLens.used) || InHand(kLighter.got, kLighter.used) ||
                                                  InHand(kKerosene.got, kKerosene.used);
                                // Stays true only if all three parts are used. With only the lens
                                // found and used, hand and finished are both false and the star
                                // goes off; with the kerosene also picked up but unused, hand is
                                // true and the star stays.
                                bool finished = true;
                                for (const std::string& e : kLanternParts) finished = finished && Done(e);
                                if (!hand && !finished) StarLightSet("oldlantern", false);
                                Delete(kDollGfx);
                              },
                              Under::Event, kInstant}});

  // Tap instead of hover for the chapter's inventory icons.
  PortFixes(kHub);
}

// Judged by events, not by the inventory's contents. The lighter stays in the inventory after its
// use here, yet counts as no longer in hand once its use event is done.
bool Inventory3::InHand(const std::string& got, const std::string& used) { return Done(got) && !Done(used); }

// --- the tie: the knot untied and the bent branch in, in either order ----------------------------

void Inventory3::TieFinished() {
  // Runs from the end handler of whichever tie part finds the other one done. The separate branch
  // sprite goes because the united picture replaces it, and only now does the result take input.
  Delete(kBranch);
  SetInput(kTieResult, true);
  SetFrame(kTieAnim, 400, "func_unite");
  Set("gfx_complex_tie_tiewithhook", {{"active", true}, {"visible", true}});
}

ComplexItem Inventory3::Tie() {
  ComplexPart untie{.event = "clk_untie",
                    .click = true,
                    .inv =
                        [this] {
                          // Without the branch there is nothing more to do on the tie, so its star
                          // goes off. Once the branch has been picked up the star is left as it
                          // is.
                          if (!Done("get_bentbranch")) StarLightSet("tie", false);
                        },
                    .end =
                        [this] {
                          // With the branch already in, the united picture must win, so the return
                          // skips the untied resting frame.
                          if (Done("use_bentbranch")) return TieFinished();
                          SetFrame(kTieAnim, 0, "func_tie_clk");
                        },
                    .sound = kSounds.Sfx("aud_clk_untie"),
                    .anim = kTieAnim,
                    .func = "func_tie"};
  ComplexPart branch{.event = "use_bentbranch",
                     .item = "inv_bentbranch",
                     .end =
                         [this] {
                           // Mirror of the untie step: if the knot is still tied, the branch
                           // simply stays visible at alpha 1, the value its fade ends on.
                           if (Done("clk_untie")) return TieFinished();
                           SetAlpha(kBranch, 1);
                         },
                     .sound = kSounds.Sfx("aud_use_bentbranch"),
                     .play =
                         [](Sequence& s) {
                           s.Animate(kBranch, engine::Prop::Alpha, {{0, 0}, {kPartFade, 1}});
                         }};
  return {.name = "tie",
          .results = {{.event = "get_tiewithhook", .item = "inv_tiewithhook", .from = kTieResult}},
          .complete = {"clk_untie", "use_bentbranch"},
          // The second of the two unites them.
          .assembly = {.group = {"clk_untie", "use_bentbranch"},
                       .sound = kSounds.Sfx("aud_inv_bentbranch_make"),
                       .play =
                           [this](Sequence& s, const std::string&) {
                             // The loose branch is hidden before the uniting frames start, so it
                             // does not show beside them; TieFinished deletes it afterwards.
                             s.Then([this] { SetAlpha(kBranch, 0); });
                             s.Frames(kTieAnim, "func_unite", 0);
                           }},
          .parts = {untie, branch},
          .touches = {{.function = "touch_tie",
                       .sound = kSounds.Sfx("aud_xx_inv_tie"),
                       .texts = {"obj_complex_tie_use_bentbranch"},
                       .anim = kTieAnim,
                       .from_current_frame = true}}};
}

// --- the old lantern ----------------------------------------------------------------------------

void Inventory3::get_strawdol2() {
  // Both the kerosene and the lighter sequences call this, so the second call finds the doll taken
  // and does nothing.
  if (Done("get_strawdol2")) return;
  Take("get_strawdol2", kLantern);
}

void Inventory3::LanternStar(const std::string& self) {
  // Collects the two parts other than self. Leaving self out means the answer does not depend on
  // whether its own event is already marked. The used names differ, so at most one entry is
  // dropped and the indexes 0 and 1 below exist.
  std::vector<LanternPart> others;
  for (const LanternPart& p : {kLens, kLighter, kKerosene})
    if (self != p.used) others.push_back(p);
  // Another part still waiting in hand keeps the star on: after the lens goes in, kerosene that is
  // picked up but unused ends the method here.
  for (const LanternPart& p : others)
    if (InHand(p.got, p.used)) return;
  // Self was the last part and the lantern is open, so the finished lantern is still to be taken
  // and the star stays. If, say, the lens is in but the kerosene has not been found, the star goes
  // off below.
  if (Done(others[0].used) && Done(others[1].used) && Done("clk_openlantern")) return;
  StarLightSet("oldlantern", false);
}

void Inventory3::LanternClosed() {
  // Reached from the end handler of the lens, kerosene or lighter, once the other two are done. It
  // leaves the door closed, with the inside back at its lower depth.
  SetFrame(kDoor, 400, "func_door_close");
  Set("gfx_complex_oldlantern_lantern", {{"active", true}, {"visible", true}});
  SetInput(kLanternTake, true);
  Set(kInside, {{"z", kInsideDown}});
}

void Inventory3::LightWick(Sequence& s) {
  // Adds to the caller's sequence, after the cap's or the lighter's own frames. The lighter is
  // hidden first, then the wick's animation runs.
  s.Then([this] { SetAlpha(kLighterAnim, 0); });
  s.Frames(kWick, "func_lighter_use", 0);
}

ComplexItem Inventory3::OldLantern() {
  ComplexPart open{.event = "clk_openlantern",
                   .click = true,
                   .end =
                       [this] {
                         SetFrame(kDoor, 0, "func_door_clk");
                         // The inside is raised and takes input only from here on, and the doll
                         // lying in it is shown. The doll's picture is deleted by the
                         // get_strawdol2 handler.
                         Set(kInside, {{"z", kInsideUp}});
                         SetInput(kInside, true);
                         Set(kDollGfx, {{"active", true}, {"visible", true}});
                       },
                   .sound = kSounds.Sfx("aud_clk_openlantern"),
                   .anim = kDoor,
                   .from_current_frame = true};
  ComplexPart broken{.event = "clk_brokenlens",
                     .click = true,
                     .end =
                         [this] {
                           // Clearing the old lens makes room for the new one: its place becomes
                           // visible and takes input only after this step.
                           Delete("spr_complex_oldlantern_lens");
                           SetFrame(kDoor, 0, "func_door_clk");
                           SetAlpha("obj_complex_oldlantern_use_lens", 1);
                           SetInput("obj_complex_oldlantern_use_lens", true);
                         },
                     .sound = kSounds.Sfx("aud_clk_brokenlens"),
                     .anim = kDoor,
                     .func = "func_old_linza"};
  ComplexPart lens{.event = "use_lens",
                   .item = "inv_lens",
                   .first = "clk_brokenlens",
                   .needs = {"clk_openlantern"},
                   .inv = [this] { LanternStar("use_lens"); },
                   .end =
                       [this] {
                         // Both outcomes set a frame on the same door animation, so the return
                         // keeps the new lens's frame from overwriting the closed door.
                         if (Done("use_lvl3lighter2") && Done("use_kerosene")) return LanternClosed();
                         SetFrame(kDoor, 400, "func_new_linza");
                       },
                   .sound = kSounds.Sfx("aud_use_lens"),
                   .anim = kDoor,
                   .func = "func_new_linza"};
  // Kerosene and the lighter: the doll comes out first, and the second of the two lights the wick.
  auto wick_end = [this](const std::string& other) {
    // Each of the two callers passes the other's event, so the wick is set as lit only when both
    // kerosene and lighter have been used, whichever came first.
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
                       .sound = kSounds.Sfx("aud_use_kerosene"),
                       .play =
                           [this](Sequence& s) {
                             s.Then([this] { get_strawdol2(); });
                             s.Frames(kCap, "func_kerosene_use", 0);
                             // Tested while the sequence is being built: the wick is added only if
                             // the lighter was used earlier. Otherwise the lighter's own sequence
                             // adds it later.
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
                            // Must stay conditional: with the kerosene in, wick_end has just
                            // deleted this animation.
                            if (!Done("use_kerosene")) SetFrame(kLighterAnim, 400);
                            if (Done("use_lens") && Done("use_kerosene")) LanternClosed();
                          },
                      .sound = kSounds.Sfx("aud_use_lvl3lighter2"),
                      .play =
                          [this](Sequence& s) {
                            s.Then([this] { get_strawdol2(); });
                            // Starts from the frame on screen, so the picture does not jump; the
                            // existence check means a missing object is not asked for its frame
                            // and 0 is used.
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
                // Starts false once the lantern has been taken, since on_take has already stopped
                // the music. With all three parts in and the lantern still lying there, closing
                // the close-up stops it instead.
                bool finished = !Done("get_lantern");
                for (const std::string& e : kLanternParts) finished = finished && Done(e);
                if (finished) cmn().sound().StopAllMus();
              },
          // The last of the three parts in closes the door.
          .assembly = {.group = kLanternParts,
                       .sound = kSounds.Sfx("aud_inv_close_light"),
                       .play =
                           [this](Sequence& s, const std::string&) {
                             // The inside drops from 6 to 3 before the door's frames run, so it is
                             // already at its lower depth while the door shuts.
                             s.Then([this] { Set(kInside, {{"z", kInsideDown}}); });
                             s.Frames(kDoor, "func_door_close", 0);
                           }},
          .parts = {open, broken, lens, kerosene, lighter},
          .touches = {{.function = "touch_oldlantern_cover",
                       .sound = kSounds.Sfx("aud_xx_inv_oldlantern_cover"),
                       .texts = {"obj_complex_oldlantern_use_lens"},
                       .anim = kDoor,
                       .from_current_frame = true},
                      {.function = "touch_oldlantern_wick",
                       .sound = kSounds.Sfx("aud_xx_inv_oldlantern_wick"),
                       .texts = {kLighterPlace},
                       .anim = kWick,
                       .from_current_frame = true},
                      {.function = "touch_oldlantern_kerosenecap",
                       .sound = kSounds.Sfx("aud_xx_inv_oldlantern_kerosenecap"),
                       .texts = {"obj_complex_oldlantern_use_kerosene"},
                       .anim = kCap,
                       .from_current_frame = true}}};
}

}  // namespace game
