#include "game/content/chapter2/inventory2/inventory2.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/services/texts.hpp"
#include "game/core/common.hpp"
#include "game/core/fade_time.hpp"

namespace game {

namespace {

// --- the burnt gun ---
constexpr const char* kGunAnim = "anm_complex_burntgun_gun";
constexpr const char* kMagazineAnim = "anm_complex_burntgun_magazine";
constexpr const char* kBulletsAnim = "anm_complex_burntgun_bullets";
constexpr const char* kBulletsPlace = "obj_complex_burntgun_clk_takeoutbullets";
constexpr const char* kBlankAmmo = "obj_complex_burntgun_blankammo";
constexpr int kCartridges = 3;

// --- the paper ---
constexpr const char* kCrackerAnim = "anm_complex_paper_cracker";
constexpr const char* kWicksAnim = "anm_complex_paper_wicks";
constexpr const char* kGlueAnim = "anm_complex_paper_glue";
constexpr const char* kPowderAnim = "anm_complex_paper_powder";
constexpr const char* kPaperApply = "obj_complex_paper_apply";
constexpr const char* kPaperPiece = "spr_complex_paper_paperpiece";
constexpr const char* kCracker = "obj_complex_paper_improvisedcracker";
constexpr const char* kPaperTouchText = "obj_complex_paper_use_blankammo";
const std::vector<std::string> kPaperSteps = {"clk_tearpaper", "use_wicks", "use_glue", "use_blankammo"};

// --- the selfie stick ---
constexpr const char* kStick = "obj_complex_selfiestick";
constexpr const char* kStickAnim = "anm_complex_selfiestick_stick";
constexpr const char* kThreadAnim = "anm_complex_selfiestick_thread_use";
constexpr const char* kCatcherAnim = "anm_complex_selfiestick_dreamcatcher_use";
constexpr const char* kCatcher = "spr_complex_selfiestick_dreamcatcher";
constexpr const char* kStringsPlace = "obj_complex_selfiestick_use_strings";
constexpr const char* kCatcherPlace = "obj_complex_selfiestick_use_dreamcatcher";
constexpr const char* kWinding = "func_thread_winding";
const std::vector<std::string> kStickSteps = {"use_strings", "use_dreamcatcher"};

// --- the unfinished figurine ---
constexpr const char* kDancer = "obj_complex_unfinishedfigurine_balletdancer";
constexpr const char* kDancerAnim = "anm_complex_unfinishedfigurine_balletdancer";
constexpr const char* kDancerGfx = "gfx_complex_unfinishedfigurine_balletdancer";

// --- the nesting doll ---
constexpr const char* kDollAnim = "anm_complex_russiandoll_russiandollset";
constexpr const char* kDollsArea = "obj_complex_russiandoll_clk_takeoutrussiandolls";
constexpr const char* kDollSet = "obj_complex_russiandollset";
constexpr const char* kDollGfx = "gfx_complex_russiandoll_russiandollset";

// --- the ingredient list ---
constexpr const char* kListFocus = "spr_complex_ingredientlist_button_focus";
constexpr double kListFade = 0.3;
constexpr double kListHoverLevel = 0.8;

}  // namespace

Inventory2::Inventory2(Runtime& rt)
    : ChapterInventory(kName, rt),
      ingredient_list_(rt, {.pages = NotePages::Numbered("spr_complex_ingredientlist_page", 2),
                            .wrap = true,
                            .sheet = "anm_complex_ingredientlist",
                            .sheet_funcs = {"func_paper1rotation", "func_paper2rotation"}}) {
  ExposeChecked("touch_paper", &Inventory2::touch_paper);
  ExposeChecked("FocusIngredientlistButton", &Inventory2::FocusIngredientlistButton,
                {.names = {"inout"}, .required = 1, .ranges = {{{0, 1}}}});
  ExposeChecked("TurnIngredientlist", &Inventory2::TurnIngredientlist);
}

void Inventory2::Register() {
  // The ingredient list lies on its first page at every chapter start.
  ingredient_list_.Open();
  // In the order of the chapter's items: the archive district's, then the house's.
  ComplexItems({BurntGun(), Paper(), SelfieStick(), UnfinishedFigurine(), RussianDoll()});

  // Tap instead of hover for the chapter's inventory icons.
  PortFixes(kHub);
}

// --- the burnt gun: magazine, cartridges, the cutters' cut, the blank ammunition ---------------

void Inventory2::AttachCartridges() {
  for (int i = 1; i <= kCartridges; ++i) Attach(kBlankAmmo + std::to_string(i), kBulletsAnim);
}

ComplexItem Inventory2::BurntGun() {
  ComplexPart magazine{
      .event = "clk_takeoutmagazine",
      .click = true,
      .end =
          [this] {
            SetFrame(kGunAnim, 0, "func_magazin_glock_static");
            SetInput(kBulletsPlace, true);
            SetAlpha(kMagazineAnim, 1);
          },
      .sound = level2::kSounds.Sfx("aud_clk_takeoutmagazine"),
      .anim = kGunAnim,
      .from_current_frame = true};
  ComplexPart bullets{
      .event = "clk_takeoutbullets",
      .click = true,
      .needs = {"clk_takeoutmagazine"},
      // Nothing waits to go in while the cutters are still to be found.
      .inv =
          [this] {
            if (!Done("get_cutters")) StarLightSet("burntgun", false);
          },
      .end =
          [this] {
            Delete(kMagazineAnim);
            SetInput(kCuttersPlace, true);
            SetAlpha(kBlankAmmo, 1);
            SetAlpha("spr_complex_burntgun_magazine_2", 1);
          },
      .sound = level2::kSounds.Sfx("aud_clk_takeoutbullets"),
      .anim = kMagazineAnim,
      .from_current_frame = true};
  // Dropped through the near-archive room's drop of the cutters, which tests this place.
  ComplexPart cutters{
      .event = kCuttersStep,
      .item = "inv_cutters",
      .item_leaves = [this] { return Done("use_cutters1"); },
      .place = kCuttersPlace,
      .own_drop = false,
      .needs = {"clk_takeoutbullets"},
      .end =
          [this] {
            SetInput(kBlankAmmo, true);
            SetFrame(kBulletsAnim, 400, "func_tongs");
            Set("gfx_complex_burntgun_blankammo", {{"active", true}, {"visible", true}});
          },
      .sound = level2::kSounds.Sfx("aud_use_cutters2"),
      .anim = kBulletsAnim,
      .func = "func_tongs"};
  return {.name = "burntgun",
          .results = {{.event = "get_blankammo",
                       .item = "inv_blankammo",
                       .from = kBlankAmmo,
                       .on_take = [this] { AttachCartridges(); },
                       // The blank ammunition is a part of the paper.
                       .given = [this] { StarLightSet("paper", true); }}},
          .complete = {"clk_takeoutmagazine", "clk_takeoutbullets", kCuttersStep},
          .before_close =
              [this] {
                if (Done(kCuttersStep) && !Done("get_blankammo")) AttachCartridges();
              },
          .parts = {magazine, bullets, cutters},
          .touches = {{.function = "touch_burntgun",
                       .sound = level2::kSounds.Sfx("aud_xx_inv_burntgun"),
                       .texts = {kCuttersPlace},
                       .anim = kBulletsAnim,
                       .from_current_frame = true}}};
}

// --- the paper: torn, wicks, glue and blank ammunition in any order, then the assembly ---------

bool Inventory2::PaperComplete() {
  for (const std::string& e : kPaperSteps)
    if (!Done(e)) return false;
  return true;
}

// The look of the finished paper, set by whichever step's end finds all four in.
void Inventory2::PaperFinished() {
  Delete({kWicksAnim, kGlueAnim, kPowderAnim, kPaperApply});
  Attach("obj_complex_paper_paperpiece", kCrackerAnim);
  SetInput(kCracker, true);
  Show(kPaperPiece);
  SetFrame(kCrackerAnim, 400, "func_bomb");
  for (const char* gfx : {"gfx_complex_paper_improvisedcracker", "gfx_complex_paper_paperpiece"})
    Set(gfx, {{"active", true}, {"visible", true}});
}

// A part laid on the paper: its animation on from where it stands, then at rest in front.
ComplexPart Inventory2::PaperPart(const std::string& event, const std::string& anim) {
  const std::string item = "inv_" + event.substr(4);
  return {.event = event,
          .item = item,
          .got = "get_" + event.substr(4),
          .also = {kPaperApply},
          .end =
              [this, anim] {
                if (PaperComplete()) return PaperFinished();
                Set(anim, {{"z", 2}});
                SetFrame(anim, 300);
              },
          .sound = level2::kSounds.Sfx("aud_" + event),
          .anim = anim,
          .from_current_frame = true};
}

ComplexItem Inventory2::Paper() {
  ComplexPart tear{.event = "clk_tearpaper",
                   .click = true,
                   .end =
                       [this] {
                         if (PaperComplete()) return PaperFinished();
                         SetFrame(kCrackerAnim, 0, "func_hh_paper");
                       },
                   .sound = level2::kSounds.Sfx("aud_clk_tearpaper"),
                   .anim = kCrackerAnim,
                   .from_current_frame = true};
  return {.name = "paper",
          .results = {{.event = "get_paperpiece", .item = "inv_paperpiece", .from = kPaperPiece},
                      {.event = "get_improvisedcracker", .item = "inv_improvisedcracker", .from = kCracker}},
          .complete = kPaperSteps,
          .glow = true,
          .assembly = {.group = kPaperSteps,
                       .sound = level2::kSounds.Sfx("aud_inv_paper_make_crackers"),
                       .play =
                           [this](Sequence& s, const std::string&) {
                             s.Then([this] { Delete({kGlueAnim, kWicksAnim, kPowderAnim}); });
                             s.Frames(kCrackerAnim, "func_bomb", 0);
                           }},
          .parts = {tear, PaperPart("use_wicks", kWicksAnim), PaperPart("use_glue", kGlueAnim),
                    PaperPart("use_blankammo", kPowderAnim)}};
}

// Before the tear the paper only says what it lacks; once torn it also rustles and moves.
void Inventory2::touch_paper() {
  if (Done("clk_tearpaper")) {
    PlayTouch({.sound = level2::kSounds.Sfx("aud_xx_inv_paper"), .bbt = kPaperTouchText, .anim = kCrackerAnim,
               .from_current_frame = true});
    return;
  }
  if (eng().input().dragging()) return;
  cmn().texts().ShowBbt(kPaperTouchText);
}

// --- the selfie stick: strings and dreamcatcher in either order, wound into the net -------------

// The look of the finished net, set by whichever step's end finds both parts in.
void Inventory2::SelfieStickFinished() {
  Delete({kCatcherAnim, kThreadAnim});
  SetInput(kStick, true);
  SetFrame(kStickAnim, 400, kWinding);
  Set("gfx_complex_selfiestick_improvisednet", {{"active", true}, {"visible", true}});
}

ComplexItem Inventory2::SelfieStick() {
  ComplexPart strings{.event = "use_strings",
                      .item = "inv_strings",
                      .got = "get_strings",
                      .end =
                          [this] {
                            if (Done("use_dreamcatcher")) return SelfieStickFinished();
                            SetFrame(kThreadAnim, 400);
                          },
                      .sound = level2::kSounds.Sfx("aud_use_strings"),
                      .anim = kThreadAnim,
                      .from_current_frame = true};
  ComplexPart catcher{.event = "use_dreamcatcher",
                      .item = "inv_dreamcatcher",
                      .got = "get_dreamcatcher",
                      .end =
                          [this] {
                            SetAlpha(kCatcher, 1);
                            if (Done("use_strings")) return SelfieStickFinished();
                            // At its end look also after a load, as the thread's is.
                            SetFrame(kCatcherAnim, 400);
                            SetInput(kStringsPlace, true);
                          },
                      .sound = level2::kSounds.Sfx("aud_use_dreamcatcher"),
                      .anim = kCatcherAnim,
                      .from_current_frame = true};
  return {.name = "selfiestick",
          .results = {{.event = "get_improvisednet",
                       .item = "inv_improvisednet",
                       .from = kStick,
                       .removes = {"gfx_complex_selfiestick_improvisednet"}}},
          .complete = kStickSteps,
          .glow = true,
          // The second part in: the net is wound on the stick.
          .assembly = {.group = kStickSteps,
                       .sound = level2::kSounds.Sfx("aud_inv_dreamcatcher_make"),
                       .play =
                           [this](Sequence& s, const std::string& last) {
                             s.Then([this, last] {
                               SetAlpha(kCatcherAnim, 0);
                               SetAlpha(kThreadAnim, 0);
                               if (last == "use_dreamcatcher") SetAlpha(kCatcher, 1);
                             });
                             s.Frames(kStickAnim, kWinding, 0);
                           }},
          .parts = {strings, catcher},
          .touches = {{.function = "touch_selfiestick",
                       .sound = level2::kSounds.Sfx("aud_xx_inv_selfiestick"),
                       .texts = {kCatcherPlace, kStringsPlace},
                       .anim = kStickAnim}}};
}

// --- the unfinished figurine: leg and hand in either order, the ballet dancer ------------------

ComplexPart Inventory2::FigurinePart(const std::string& part, const std::string& other, const std::string& func,
                                     const std::string& piece) {
  const std::string event = "use_figurine" + part;
  const std::string other_event = "use_figurine" + other;
  return {.event = event,
          .item = "inv_figurine" + part,
          .got = "get_figurine" + part,
          .beg = [this, piece] { Delete(piece); },
          // Both parts in: the dancer stands finished, whichever came last. One part in: the
          // figurine waits for the other on the frame its touch plays from, also after a load.
          .end =
              [this, other_event] {
                if (!Done(other_event)) return SetFrame(kDancerAnim, 0, "func_balerin_clk");
                SetInput(kDancer, true);
                Set(kDancerGfx, {{"active", true}, {"visible", true}});
                SetFrame(kDancerAnim, 300, "func_hand_use");
              },
          .sound = level2::kSounds.Sfx("aud_use_" + event.substr(4)),
          .anim = kDancerAnim,
          .func = func};
}

ComplexItem Inventory2::UnfinishedFigurine() {
  return {.name = "unfinishedfigurine",
          .results = {{.event = "get_balletdancer", .item = "inv_balletdancer", .from = kDancer, .removes = {kDancerGfx}}},
          .complete = {"use_figurineleg", "use_figurinehand"},
          .glow = true,
          .parts = {FigurinePart("leg", "hand", "func_lag_use", "obj_complex_unfinishedfigurine_leg"),
                    FigurinePart("hand", "leg", "func_hand_use", "obj_complex_unfinishedfigurine_arm")},
          .touches = {{.function = "touch_unfinishedfigurine",
                       .sound = level2::kSounds.Sfx("aud_xx_inv_unfinishedfigurine"),
                       .texts = {"obj_complex_unfinishedfigurine_use_figurineleg"},
                       .anim = kDancerAnim}}};
}

// --- the nesting doll: the nail file opens it, the dolls come out, the set is collected --------

ComplexItem Inventory2::RussianDoll() {
  ComplexPart file{.event = "use_nailfile",
                   .item = "inv_nailfile",
                   .end =
                       [this] {
                         SetFrame(kDollAnim, 400, "func_use_file");
                         Show(kDollsArea);
                       },
                   .sound = level2::kSounds.Sfx("aud_use_nailfile"),
                   .anim = kDollAnim,
                   .func = "func_use_file"};
  ComplexPart dolls{.event = "clk_takeoutrussiandolls",
                    .click = true,
                    .needs = {"use_nailfile"},
                    .end =
                        [this] {
                          SetFrame(kDollAnim, 400, "func_open_russiandoll");
                          SetInput(kDollSet, true);
                          Set(kDollGfx, {{"active", true}, {"visible", true}});
                        },
                    .sound = level2::kSounds.Sfx("aud_clk_takeoutrussiandolls"),
                    .anim = kDollAnim,
                    .func = "func_open_russiandoll"};
  return {.name = "russiandoll",
          .results = {{.event = "get_russiandollset",
                       .item = "inv_russiandollset",
                       .from = kDollSet,
                       .removes = {kDollGfx},
                       // The dolls put together before the set is handed over.
                       .collect =
                           [this](Sequence& s) {
                             s.Sound(level2::kSounds.Sfx("aud_inv_russiandoll_together"));
                             s.Then([this] { Set(kDollGfx, {{"active", false}, {"visible", false}}); });
                             s.Frames(kDollAnim, "func_collection", 0);
                           }}},
          .complete = {"use_nailfile", "clk_takeoutrussiandolls"},
          .parts = {file, dolls},
          .touches = {{.function = "touch_russiandoll",
                       .sound = level2::kSounds.Sfx("aud_xx_inv_russiandoll"),
                       .texts = {"obj_complex_russiandoll_use_nailfile"},
                       .anim = kDollAnim}}};
}

// --- the ingredient list: read, and turned over with its page button ---------------------------

// The way in is timed up to 0.8 and takes no time from there on, unlike the kit's hover glows,
// which go on fading above their level.
void Inventory2::FocusIngredientlistButton(int inout) {
  const bool in = inout == 1;
  eng().cursors().set(in ? CURSOR_HAND : CURSOR_DEFAULT);
  const double a = Alpha(kListFocus);
  const double seconds = in ? FadeSeconds(std::min(a, kListHoverLevel), kListHoverLevel, kListFade) : FadeSeconds(a, 0, kListFade);
  FadeAlpha(kListFocus, a, in ? 1 : 0, seconds, engine::kEaseOut);
}

void Inventory2::TurnIngredientlist() { ingredient_list_.Turn(); }

}  // namespace game
