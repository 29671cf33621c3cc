// The broken eyepiece: the coloured glass (all four pieces at once), the thread and the photo
// with a secret in any order; the last of them cross-fades the eyepiece into the lens puzzle,
// whose win offers the stash photo and the unusual eyepiece.
#include "game/kit/chapter_sounds.hpp"
#include "game/services/input_lock.hpp"
#include "game/content/chapter4/inventory4/inventory4.hpp"
#include "game/core/common.hpp"

namespace game {

namespace {
constexpr const char* kX = "brokeneyepiece";
constexpr const char* kLenses = "anm_complex_brokeneyepiece";
constexpr const char* kSidepiece = "anm_complex_brokeneyepiece_sidepiece";
constexpr const char* kPhoto = "spr_complex_brokeneyepiece_photo";
constexpr const char* kEyepiece = "obj_complex_brokeneyepiece";
constexpr const char* kPuzzle = "obj_complex_brokeneyepiece_minigame";
constexpr const char* kGlass = "use_coloredglass";
constexpr const char* kThread = "use_lvl4thread";
constexpr const char* kSecretPhoto = "use_photowithsecret";
constexpr int kGlassPieces = 4;
}  // namespace

bool Inventory4::GlassTaken() { return cmn().input_lock().CheckMultiObject("coloredglass", kGlassPieces); }

bool Inventory4::EyepieceParts() { return Done(kGlass) && Done(kThread) && Done(kSecretPhoto); }

void Inventory4::EyepieceLight(const std::string& event) {
  // The light stays while another part is at hand and not in.
  const bool glass = event != kGlass && GlassTaken() && !Done(kGlass);
  const bool thread = event != kThread && Done("get_lvl4thread") && !Done(kThread);
  const bool photo = event != kSecretPhoto && Done("get_photowithsecret") && !Done(kSecretPhoto);
  if (!glass && !thread && !photo) StarLightSet(kX, false);
}

void Inventory4::EyepieceDone() {
  // Every part's final look finishes the item once all three are in: the first one does it.
  if (!Exists(kEyepiece)) return;
  Delete(kEyepiece);
  // Nothing is missing any more: the flavour places would ask for the parts.
  Delete({"obj_complex_brokeneyepiece_touch_lenses", "obj_complex_brokeneyepiece_touch_sidepiece"});
  Show(kPuzzle);
}

ComplexItem Inventory4::BrokenEyepiece() {
  auto part = [this](const char* event, const char* item, std::function<void()> own_look) {
    return ComplexPart{.event = event,
                       .item = item,
                       .inv = [this, event] { EyepieceLight(event); },
                       .end =
                           [this, own_look] {
                             if (EyepieceParts()) EyepieceDone();
                             else own_look();
                           },
                       .sound = level4::kSounds.Sfx(std::string("aud_") + event)};
  };
  ComplexPart glass = part(kGlass, "inv_coloredglass", [this] { SetFrame(kLenses, kLast, "func_lens_use"); });
  glass.accepts = [this] { return GlassTaken(); };
  glass.anim = kLenses;
  glass.func = "func_lens_use";
  ComplexPart thread = part(kThread, "inv_lvl4thread", [this] { SetFrame(kSidepiece, kLast, "func_thread_use"); });
  thread.anim = kSidepiece;
  thread.func = "func_thread_use";
  ComplexPart photo = part(kSecretPhoto, "inv_photowithsecret", [this] { SetAlpha(kPhoto, 1); });
  photo.play = [](Sequence& s) { s.Animate(kPhoto, engine::Prop::Alpha, {{0, 0}, {kFade, 1}}); };
  return {.name = kX,
          .results = {{.event = "get_stashphoto",
                       .item = "inv_stashphoto",
                       .from = LensPuzzle::kStashPhoto,
                       .removes = {LensPuzzle::kStashSparkle},
                       // The photo's place in the study takes it from now on.
                       .given = [this] { Show("obj_study_use_stashphoto"); }},
                      {.event = "get_unusualeyepiece",
                       .item = "inv_unusualeyepiece",
                       .from = LensPuzzle::kEyepieceArea,
                       .removes = {LensPuzzle::kEyepieceArea, LensPuzzle::kEyepieceSparkle}}},
          .complete = {LensPuzzle::kWin},
          .assembly = {.group = {kGlass, kThread, kSecretPhoto},
                       .play =
                           [this](Sequence& s, const std::string&) {
                             s.Then([this] { FadeAlpha(kEyepiece, 1, 0, kFade); });
                             s.Animate(kPuzzle, engine::Prop::Alpha, {{0, 0}, {kFade, 0}, {2 * kFade, 1}});
                           }},
          .parts = {glass, thread, photo},
          .opener = {.function = "opn_brokeneyepiece", .before = [this](bool) { lens_.Open(EyepieceParts()); }},
          .touches = {{.function = "touch_brokeneyepiece_lenses",
                       .sound = level4::kSounds.Sfx("aud_xx_inv_brokeneyepiece_lenses"),
                       .texts = {"obj_complex_brokeneyepiece_use_coloredglass"},
                       .anim = kLenses},
                      {.function = "touch_brokeneyepiece_sidepiece",
                       .sound = level4::kSounds.Sfx("aud_xx_inv_brokeneyepiece_sidepiece"),
                       .texts = {"obj_complex_brokeneyepiece_use_lvl4thread"},
                       .anim = kSidepiece}}};
}

}  // namespace game
