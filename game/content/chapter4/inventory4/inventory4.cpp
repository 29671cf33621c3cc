/*
 * Describes the chapter's composite items as tables of steps, pictures and results, and hands them
 * to the shared inventory frame, which runs them. Register sets up the two close-up puzzles and
 * then passes the descriptions on. A step's `end` draws the picture that holds after it, both
 * after live play and when a load replays the step. Where two steps may come in either order, each
 * `end` asks Done about the other and draws either the halfway picture or the shared finished one.
 * The recorded steps are therefore the state that ties the lambdas together, and the scene objects
 * only follow it.
 */
#include "game/content/chapter4/inventory4/inventory4.hpp"

#include <utility>

#include "engine/engine.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/services/input_lock.hpp"
#include "game/core/common.hpp"
#include "game/core/exposed_args.hpp"

namespace game {

namespace {
// How long the fireproof liquid's bottle takes to fade in when it is set down before the stone is
// there.
constexpr double kPartFade = 0.3;
// How long that same bottle takes to fade out once the stone has come and the liquid is used.
constexpr double kBottleOff = 0.2;

// --- the bottle ---
constexpr const char* kBottleAnim = "anm_complex_lvl4bottle";
constexpr const char* kFlintAnim = "anm_complex_lvl4bottle_flint";
constexpr const char* kHandkerchiefPlace = "obj_complex_lvl4bottle_use_handkerchief";
// Serves twice: BottleLit gives it input when both parts are in, and the bottle's result is taken
// from it. The two uses must name the same object.
constexpr const char* kBomb = "obj_complex_lvl4bottle_bottlebomb";

// --- the broken figurine ---
constexpr const char* kFigurineAnim = "anm_complex_brokenfigurine";
constexpr const char* kGlueAnim = "anm_complex_brokenfigurine_glue";
constexpr const char* kHandAnim = "anm_complex_brokenfigurine_hand";
constexpr const char* kFigurine = "obj_complex_brokenfigurine";

// --- the child gun ---
constexpr const char* kGunAnim = "anm_complex_childgun";
constexpr const char* kAmmoPlace = "obj_complex_childgun_use_ammo";
constexpr const char* kGun = "obj_complex_childgun";

// --- the family album ---
constexpr int kPages = 3;
// The three album helpers expect n from 1 to kPages. For n = 2 they give
// "anm_complex_familyalbum_2", "obj_complex_familyalbum_clk_turnpages_2" and "clk_turnpages2".
std::string PageAnim(int n) { return "anm_complex_familyalbum_" + std::to_string(n); }
std::string PagePlace(int n) { return "obj_complex_familyalbum_clk_turnpages_" + std::to_string(n); }
// The step's name is also what Done and `needs` look up, so changing its form would disconnect it
// from steps already recorded.
std::string PageStep(int n) { return "clk_turnpages" + std::to_string(n); }

// --- the bed sheets, the wooden planks ---
constexpr const char* kSheetsAnim = "anm_complex_bedsheets";
constexpr const char* kPlanksAnim = "anm_complex_woodenplanks";
constexpr const char* kPlanksBottle = "spr_complex_woodenplanks_bottle";
constexpr const char* kLiquidPlace = "obj_complex_woodenplanks_use_fireproofliquid";
}  // namespace

// The base is built before golem_ and lens_, so both receive a module whose base part is ready,
// though this constructor's body has not run yet.
Inventory4::Inventory4(Runtime& rt) : ChapterInventory(kName, rt), golem_(*this), lens_(*this) {
  // One function serves every page: its argument picks the step, so clk_turnpages(2) runs
  // "clk_turnpages2".
  expose("clk_turnpages", [this](const engine::Args& a) {
    TurnPage(args::Integer(a, 0, 1, "clk_turnpages: the page"));
    return engine::Json();
  });
}

void Inventory4::Register() {
  golem_.Init();
  lens_.Init();
  // The descriptions carry lambdas that capture this module, so it has to outlive whatever keeps
  // them.
  ComplexItems({
      // the chapter's composite items, one line each
      Bottle(),
      BrokenFigurine(),
      ChildGun(),
      FamilyAlbum(),
      BedSheets(),
      WoodenPlanks(),
      GameConsole(),
      BrokenEyepiece(),
  });

  // Tap instead of hover for the chapter's inventory icons.
  PortFixes(kHub);
}

// --- the shared frame ------------------------------------------------------------------------

void Inventory4::StarOffWithout(const std::string& x, const std::vector<std::string>& pickups) {
  // The first pickup not yet done turns the item's star light off and ends the loop; if all are
  // done the light is left as it is. For example, putting the handkerchief in before "get_flint"
  // is done darkens "lvl4bottle", since its other part is still to be found.
  for (const std::string& e : pickups)
    if (!Done(e)) return StarLightSet(x, false);
}

// The finished looks can be drawn more than once, for instance when a load replays both parts of
// an item. The second time the object is already gone, and that must not matter.
void Inventory4::DeleteIfLeft(const std::string& object) {
  DeleteIfPresent(object);
}

// A look may be drawn after the place has left the scene; then there is nothing to enable.
void Inventory4::EnableIfLeft(const std::string& object) {
  if (Exists(object)) SetInput(object, true);
}

// In this file it goes together with a SetInput that lets the player take the finished item's
// result.
void Inventory4::SparkleOn(const std::string& object) { Set(object, {{"active", true}, {"visible", true}}); }

// --- the bottle: handkerchief and flint in either order, then the fire -------------------------

void Inventory4::StartFire() {
  // Used by the assembly's last step and by the opener. Without the bottle's animation in the
  // scene the call does nothing.
  if (Exists(kBottleAnim)) eng().anim().play_frames(kBottleAnim, "func_fire");
}

// Sets fixed alpha values, so repeating it changes nothing. BottleLit relies on that when the
// handkerchief went in first and its look is already drawn.
void Inventory4::HandkerchiefIn() {
  SetAlpha("spr_complex_lvl4bottle_handkerchief", 1);
  SetAlpha("spr_complex_lvl4bottle_handkerchief_sh", 1);
  SetAlpha("spr_complex_lvl4bottle_cap", 0);
}

void Inventory4::BottleLit() {
  // The handkerchief is in whichever part came last.
  HandkerchiefIn();
  // The assembly only made the flint transparent; here it is removed. After a load the assembly
  // has not played, so this is what takes the flint off the picture.
  DeleteIfLeft(kFlintAnim);
  // The fire that the last part lit (or the opening) burns on; a load's first look sets it.
  if (Exists(kBottleAnim) && eng().scene().get_prop(kBottleAnim, "frame_func") != engine::Json("func_fire"))
    SetFrame(kBottleAnim, 0, "func_fire");
  // Until this point the halfway looks give the bomb no input, so it becomes available to take
  // only with both parts in.
  SetInput(kBomb, true);
  SparkleOn("gfx_complex_lvl4bottle_bottlebomb");
}

// With the flint first, its clip stays on its last picture; the handkerchief then finds kFlintStep
// done, the assembly hides the flint and lights the fire, and BottleLit keeps that fire. The other
// order ends in the same picture.
ComplexItem Inventory4::Bottle() {
  ComplexPart handkerchief{.event = "use_handkerchief",
                           .item = "inv_handkerchief",
                           .inv = [this] { StarOffWithout("lvl4bottle", {"get_flint"}); },
                           .end =
                               [this] {
                                 // The finished look must win here: the lines below would put the
                                 // bottle back on "func_bottle_clk" and so replace the burning
                                 // fire.
                                 if (Done(kFlintStep)) return BottleLit();
                                 SetFrame(kBottleAnim, 0, "func_bottle_clk");
                                 HandkerchiefIn();
                                 // The flint is still to come, so its place has to accept input.
                                 EnableIfLeft(kFlintPlace);
                               },
                           .sound = level4::kSounds.Sfx("aud_use_handkerchief"),
                           .anim = kBottleAnim,
                           .func = "func_textile_use"};
  // The flint leaves with whichever of its two uses comes second.
  ComplexPart flint{.event = kFlintStep,
                    .item = "inv_flint",
                    .item_leaves = [this] { return Done("use_flint1"); },
                    .place = kFlintPlace,
                    .own_drop = false,
                    .inv = [this] { StarOffWithout("lvl4bottle", {"get_handkerchief"}); },
                    .end =
                        [this] {
                          if (Done("use_handkerchief")) return BottleLit();
                          // The flint alone waits on its end picture. It is not removed, because
                          // the assembly takes it away when the handkerchief comes.
                          SetFrame(kFlintAnim, 400);
                        },
                    .sound = level4::kSounds.Sfx("aud_use_flint2"),
                    .anim = kFlintAnim};
  return {.name = "lvl4bottle",
          .results = {{.event = "get_bottlebomb", .item = "inv_bottlebomb", .from = kBomb}},
          .complete = {"use_handkerchief", kFlintStep},
          .assembly = {.group = {"use_handkerchief", kFlintStep},
                       .sound = level4::kSounds.Sfx("aud_inv_lvl4bottle_fire"),
                       .play =
                           [this](Sequence& s, const std::string&) {
                             // The flint's own clip must vanish before the bottle's
                             // "func_flint_use" starts, or both would be drawn at once.
                             s.Then([this] { SetAlpha(kFlintAnim, 0); });
                             s.Frames(kBottleAnim, "func_flint_use", 0);
                             // Starting the fire inside the sequence leaves "func_fire" set on the
                             // bottle, so BottleLit sees it and does not throw the flames back to
                             // frame 0.
                             s.Then([this] { StartFire(); });
                           }},
          .parts = {handkerchief, flint},
          // The finished bottle's fire burns again at every opening.
          .opener = {.function = "opn_lvl4bottle",
                     .before =
                         [this](bool) {
                           // Both steps are asked for because a bottle with one part in must open
                           // unlit.
                           if (Done("use_handkerchief") && Done(kFlintStep)) StartFire();
                         }},
          .touches = {{.function = "touch_lvl4bottle",
                       .sound = level4::kSounds.Sfx("aud_xx_inv_lvl4bottle"),
                       .texts = {kHandkerchiefPlace, kFlintPlace},
                       .anim = kBottleAnim,
                       .plays = [this] { return Done("use_handkerchief"); }}}};
}

// --- the broken figurine: glue and the figurine part in either order, then the gluing ----------

void Inventory4::FigurineGlued() {
  // Glue and hand are separate clips laid down by the single parts; the figurine's "func_glue_use"
  // picture replaces both.
  DeleteIfLeft(kGlueAnim);
  DeleteIfLeft(kHandAnim);
  // After live play the clip has already run to its end; after a load this line alone brings the
  // figurine to that picture.
  SetFrame(kFigurineAnim, 400, "func_glue_use");
  SetInput(kFigurine, true);
  SparkleOn("gfx_complex_brokenfigurine_gnomefigurine");
}

ComplexItem Inventory4::BrokenFigurine() {
  ComplexPart glue{.event = "use_lvl4glue",
                   .item = "inv_lvl4glue",
                   .inv = [this] { StarOffWithout("brokenfigurine", {"get_figurinepart"}); },
                   .end =
                       [this] {
                         // Whichever part is second takes this branch; the same test stands
                         // mirrored in the other part.
                         if (Done("use_figurinepart")) return FigurineGlued();
                         SetFrame(kGlueAnim, 400);
                       },
                   .sound = level4::kSounds.Sfx("aud_use_lvl4glue"),
                   .anim = kGlueAnim};
  ComplexPart part{.event = "use_figurinepart",
                   .item = "inv_figurinepart",
                   .inv = [this] { StarOffWithout("brokenfigurine", {"get_lvl4glue"}); },
                   .end =
                       [this] {
                         if (Done("use_lvl4glue")) return FigurineGlued();
                         SetFrame(kHandAnim, 400);
                       },
                   .sound = level4::kSounds.Sfx("aud_use_figurinepart"),
                   .anim = kHandAnim};
  return {.name = "brokenfigurine",
          .results = {{.event = "get_gnomefigurine",
                       .item = "inv_gnomefigurine",
                       .from = kFigurine,
                       .removes = {"gfx_complex_brokenfigurine_gnomefigurine"}}},
          .complete = {"use_lvl4glue", "use_figurinepart"},
          .assembly = {.group = {"use_lvl4glue", "use_figurinepart"},
                       .sound = level4::kSounds.Sfx("aud_inv_brokenfigurine_glue"),
                       .play =
                           [this](Sequence& s, const std::string&) {
                             // Both clips are hidden in one step, so the gluing starts with
                             // neither of them on screen. FigurineGlued deletes them afterwards.
                             s.Then([this] {
                               SetAlpha(kHandAnim, 0);
                               SetAlpha(kGlueAnim, 0);
                             });
                             s.Frames(kFigurineAnim, "func_glue_use", 0);
                           }},
          .parts = {glue, part},
          .touches = {{.function = "touch_brokenfigurine",
                       .sound = level4::kSounds.Sfx("aud_xx_inv_brokenfigurine"),
                       .texts = {"obj_complex_brokenfigurine_use_figurinepart"},
                       .anim = kFigurineAnim}}};
}

// --- the child gun: opened, then the ammo (which opens a closed gun first) ----------------------

ComplexItem Inventory4::ChildGun() {
  ComplexPart open{.event = "clk_opengun",
                   .click = true,
                   .beg = [this] { StarOffWithout("childgun", {"get_ammo"}); },
                   .end =
                       [this] {
                         // The loaded gun's look stands whatever order a load replays them in.
                         if (Done("use_ammo")) return;
                         // If a load replays "use_ammo" before "clk_opengun", reaching this line
                         // would put the open, empty picture over the loaded one; the return above
                         // prevents it.
                         SetFrame(kGunAnim, 400, "func_shotgun_open");
                         // The ammo's place gets its input with the open gun. Ammo used on a
                         // closed gun goes through `first`, which runs the opening before the
                         // loading.
                         EnableIfLeft(kAmmoPlace);
                       },
                   .sound = level4::kSounds.Sfx("aud_clk_opengun"),
                   .anim = kGunAnim};
  ComplexPart ammo{.event = "use_ammo",
                   .item = "inv_ammo",
                   .first = "clk_opengun",
                   .end =
                       [this] {
                         SetInput(kGun, true);
                         SparkleOn("gfx_complex_childgun_loadedgun");
                         // Opening and loading are frame functions of one animation, so this one
                         // replaces the open look.
                         SetFrame(kGunAnim, 400, "func_shotgun_load");
                       },
                   .sound = level4::kSounds.Sfx("aud_use_ammo"),
                   .anim = kGunAnim,
                   .func = "func_shotgun_load"};
  return {.name = "childgun",
          .results = {{.event = "get_loadedgun",
                       .item = "inv_loadedgun",
                       .from = kGun,
                       .removes = {"gfx_complex_childgun_loadedgun"}}},
          .complete = {"use_ammo", "clk_opengun"},
          .parts = {open, ammo}};
}

// --- the family album: the whole seal opens it, then three pages in order -----------------------

void Inventory4::TurnPage(int n) {
  // Pages 0 and 4 end here with a warning; PageStep(4) would name a step that has no part.
  if (n < 1 || n > kPages)
    return eng().log().warning(name() + ": the album has no page " + std::to_string(n) + " to turn");
  // Page order is not checked here but by the part's `needs`: page 3 asks for "clk_turnpages2".
  RunPart(PageStep(n));
}

ComplexItem Inventory4::FamilyAlbum() {
  std::vector<ComplexPart> parts;
  // The step is accepted only when the input lock's check for three "sealpart" pieces succeeds.
  parts.push_back({.event = "use_sealpart",
                   .item = "inv_sealpart",
                   .accepts = [this] { return cmn().input_lock().CheckMultiObject("sealpart", 3); },
                   .end =
                       [this] {
                         SetFrame(PageAnim(1), 0, "func_page1");
                         EnableIfLeft(PagePlace(1));
                         // Pages 2 and 3 become visible beneath page 1, ready to appear as the
                         // pages above are turned away. This has to come before the pages' own
                         // ends, as it would show an already turned page again.
                         SetAlpha(PageAnim(2), 1);
                         SetAlpha(PageAnim(3), 1);
                       },
                   .sound = level4::kSounds.Sfx("aud_use_sealpart"),
                   .anim = PageAnim(1),
                   .func = "func_book_open"});
  // Builds a chain: page 1 needs the seal, page 2 needs "clk_turnpages1" and page 3 needs
  // "clk_turnpages2".
  for (int n = 1; n <= kPages; ++n)
    parts.push_back({.event = PageStep(n),
                     .click = true,
                     .place = PagePlace(n),
                     .own_drop = false,  // clk_turnpages(n) runs them
                     .needs = {n == 1 ? std::string("use_sealpart") : PageStep(n - 1)},
                     .end =
                         [this, n] {
                           const std::string page = PageAnim(n);
                           SetFrame(page, 400, "func_page" + std::to_string(n));
                           if (n == kPages) {
                             // The last page shows the disk, which can be taken.
                             SetInput(page, true);
                             return SparkleOn("gfx_complex_familyalbum_diskwithpicture");
                           }
                           // Hiding the turned page uncovers the next one, whose place then takes
                           // input. After n = 1, page 1 is gone and place 2 is live. The last page
                           // returned above, as it must stay visible and has no successor.
                           SetAlpha(page, 0);
                           EnableIfLeft(PagePlace(n + 1));
                         },
                     .sound = level4::kSounds.Sfx("aud_clk_turnpages"),
                     .anim = PageAnim(n)});
  // Naming the last page is enough for `complete`, because the `needs` chain lets it run only
  // after the seal and the earlier pages.
  return {.name = "familyalbum",
          .results = {{.event = "get_diskwithpicture",
                       .item = "inv_diskwithpicture",
                       .from = "spr_complex_familyalbum_diskwithpicture"}},
          .complete = {PageStep(kPages)},
          .parts = std::move(parts),
          .touches = {{.function = "touch_familyalbum",
                       .sound = level4::kSounds.Sfx("aud_xx_inv_familyalbum"),
                       .texts = {"obj_complex_familyalbum_use_sealpart"},
                       .anim = PageAnim(1)}}};
}

// --- the bed sheets: tied into a rope ----------------------------------------------------------

ComplexItem Inventory4::BedSheets() {
  ComplexPart tie{.event = "clk_tieintorope",
                  .click = true,
                  .end =
                      [this] {
                        // Rests on the same frame function that the step's sequence plays last, so
                        // live play and a load show the same rope.
                        SetFrame(kSheetsAnim, 400, "func_first_knot");
                        SetInput("obj_complex_bedsheets", true);
                        SparkleOn("gfx_complex_bedsheets_bedsheetrope");
                      },
                  .sound = level4::kSounds.Sfx("aud_clk_tieintorope"),
                  .play =
                      [](Sequence& s) {
                        // Two runs of one animation, one after the other: first without a named
                        // frame function, then the knot.
                        s.Frames(kSheetsAnim, "", 0);
                        s.Frames(kSheetsAnim, "func_first_knot", 0);
                      }};
  return {.name = "bedsheets",
          .results = {{.event = "get_bedsheetrope",
                       .item = "inv_bedsheetrope",
                       .from = "obj_complex_bedsheets",
                       .removes = {"gfx_complex_bedsheets_bedsheetrope"}}},
          .complete = {"clk_tieintorope"},
          .parts = {tie}};
}

// --- the wooden planks: cobblestone and fireproof liquid in either order ------------------------

void Inventory4::PlanksFinished() {
  // The bottle is on the planks only if the liquid came first, and by then it has faded to alpha
  // 0; in the other order it was never shown.
  DeleteIfLeft(kPlanksBottle);
  SetFrame(kPlanksAnim, 400, "func_wooden_planks_bottle_use");
  SetInput("obj_complex_woodenplanks", true);
  SparkleOn("gfx_complex_woodenplanks_improvisedbridge");
}

// There is no `assembly` here, unlike the bottle and the figurine: the stone's `play` and the
// liquid's `steps` each add the closing clip when they come second.
ComplexItem Inventory4::WoodenPlanks() {
  // The cobblestone stays in the bar: its last use is elsewhere.
  ComplexPart stone{.event = kCobblestoneStep,
                    .item = "inv_cobblestone",
                    .item_leaves = [] { return false; },
                    .place = kCobblestonePlace,
                    .own_drop = false,
                    .beg = [this] { StarOffWithout("woodenplanks", {"get_fireproofliquid"}); },
                    .end =
                        [this] {
                          if (Done("use_fireproofliquid")) return PlanksFinished();
                          SetFrame(kPlanksAnim, 400, "func_wooden_planks_stone_use");
                          // With the stone in, the liquid can be poured, so its place takes input.
                          EnableIfLeft(kLiquidPlace);
                        },
                    .sound = level4::kSounds.Sfx("aud_use_cobblestone2"),
                    .play =
                        [this](Sequence& s) {
                          s.Frames(kPlanksAnim, "func_wooden_planks_stone_use", 0);
                          // Done is asked while the sequence is being put together, not while it
                          // plays. If the liquid is still missing, the stone's clip is the whole
                          // move.
                          if (!Done("use_fireproofliquid")) return;
                          // The bottle set down earlier is used now.
                          s.Sound(level4::kSounds.Sfx("aud_use_fireproofliquid"));
                          // The standing bottle gives way to the planks' own clip, which would
                          // otherwise play with the sprite still visible.
                          s.Then([this] { FadeAlpha(kPlanksBottle, 1, 0, kBottleOff); });
                          s.Frames(kPlanksAnim, "func_wooden_planks_bottle_use", 0);
                        }};
  ComplexPart liquid{.event = "use_fireproofliquid",
                     .item = "inv_fireproofliquid",
                     .inv = [this] { StarOffWithout("woodenplanks", {"get_cobblestone"}); },
                     .end =
                         [this] {
                           if (Done(kCobblestoneStep)) return PlanksFinished();
                           // Matches the end of the fade-in below, and is what shows the waiting
                           // bottle after a load.
                           SetAlpha(kPlanksBottle, 1);
                         },
                     .steps = [this] {
                       // `steps` is a function because sound and animation depend on the stone at
                       // the moment of use. Stone first: the liquid plays the closing clip itself.
                       // Liquid first: the bottle is only set down, and the stone's move plays
                       // that clip later.
                       if (Done(kCobblestoneStep))
                         return UseSteps{.sound = level4::kSounds.Sfx("aud_use_fireproofliquid"),
                                         .anim = kPlanksAnim,
                                         .func = "func_wooden_planks_bottle_use"};
                       // Set down on the planks until the stone is in.
                       return UseSteps{.sound = level4::kSounds.Sfx("aud_inv_woods_put_stuff"),
                                       .play = [](Sequence& s) {
                                         // The keys are pairs of time and alpha: from 0 at the
                                         // start to 1 at 0.3.
                                         s.Animate(kPlanksBottle, engine::Prop::Alpha, {{0, 0}, {kPartFade, 1}});
                                       }};
                     }};
  // Both steps are required, in any order; the bridge can be taken once PlanksFinished has given
  // the planks input.
  return {.name = "woodenplanks",
          .results = {{.event = "get_improvisedbridge",
                       .item = "inv_improvisedbridge",
                       .from = "obj_complex_woodenplanks",
                       .removes = {"gfx_complex_woodenplanks_improvisedbridge"}}},
          .complete = {kCobblestoneStep, "use_fireproofliquid"},
          .parts = {stone, liquid},
          .touches = {{.function = "touch_woodenplanks",
                       .sound = level4::kSounds.Sfx("aud_xx_inv_woodenplanks"),
                       .texts = {kCobblestonePlace},
                       .anim = kPlanksAnim}}};
}

}  // namespace game
