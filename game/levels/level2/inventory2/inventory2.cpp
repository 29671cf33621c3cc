#include "game/levels/level2/inventory2/inventory2.hpp"

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "game/levels/chapter/chapter_sounds.hpp"
#include "game/levels/common/texts.hpp"
#include "game/shared/common.hpp"

namespace game {

namespace {
constexpr ChapterSounds kSounds{2};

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

}  // namespace

Inventory2::Inventory2(Runtime& rt) : ChapterInventory(kName, rt) {
  ExposeChecked("touch_paper", &Inventory2::touch_paper);
}

void Inventory2::Register() {
  ingredientlist_page_ = 1;
  // In the order of the chapter's items: the archive district's, then the house's.
  ComplexItems({BurntGun(), Paper()});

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
      .sound = kSounds.Sfx("aud_clk_takeoutmagazine"),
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
      .sound = kSounds.Sfx("aud_clk_takeoutbullets"),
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
      .sound = kSounds.Sfx("aud_use_cutters2"),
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
                       .sound = kSounds.Sfx("aud_xx_inv_burntgun"),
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
          .sound = kSounds.Sfx("aud_" + event),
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
                   .sound = kSounds.Sfx("aud_clk_tearpaper"),
                   .anim = kCrackerAnim,
                   .from_current_frame = true};
  return {.name = "paper",
          .results = {{.event = "get_paperpiece", .item = "inv_paperpiece", .from = kPaperPiece},
                      {.event = "get_improvisedcracker", .item = "inv_improvisedcracker", .from = kCracker}},
          .complete = kPaperSteps,
          .glow = true,
          .assembly = {.group = kPaperSteps,
                       .sound = kSounds.Sfx("aud_inv_paper_make_crackers"),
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
    PlayTouch({.sound = kSounds.Sfx("aud_xx_inv_paper"), .bbt = kPaperTouchText, .anim = kCrackerAnim,
               .from_current_frame = true});
    return;
  }
  if (eng().input().dragging()) return;
  cmn().texts().ShowBbt(kPaperTouchText);
}

}  // namespace game
