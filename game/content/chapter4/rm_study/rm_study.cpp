/*
 * Sets up the study room and runs what happens as it opens. Register calls the room's registration
 * helpers in turn and adds the looks that the first entry leaves behind, here and on the bridge.
 * PreOpen then prepares ambience, spider, lock and collection picture before Open hands control to
 * FirstEntry, which returns at once when its event is already done. Progress is read back from
 * done events and the scene record instead of being kept in members. The spider runs beside all
 * this on a timer that arms itself again.
 */
#include "game/content/chapter4/rm_study/rm_study.hpp"

#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/services/texts.hpp"
#include "game/core/common.hpp"

namespace game {

namespace {
constexpr const char* kSpiderTimer = "tmr_study_timer_spider";
constexpr const char* kSpider = "anm_study_spider";
// Counted from the end of one descent, so the time between two starts is this plus the length of
// the animation.
constexpr double kSpiderSeconds = 15;
// A fixed time: the hands' animations are started without being waited for, and this alone decides
// when input returns.
constexpr double kHandsSeconds = 0.8;
constexpr int kBridgeMiniback = 4;
}  // namespace

RmStudy::RmStudy(Runtime& rt) : RoomModule(kName, rt, kFirstEntry) {
}

void RmStudy::Register() {
  RegisterSafe();
  RegisterPickUps();
  RegisterCollection();
  RegisterSafeUses();
  RegisterGlobe();
  RegisterStash();
  // Fills ghost1_, which FirstEntry uses without a test, so it has to run before the room opens.
  RegisterGhost();
  // FirstEntry marks this event done when it starts, but in play these handlers run when
  // AfterFlashback fires it, once the video is over.
  Handlers(kFirstEntry,
           {{"",
             [this] {
               if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
               GlobalTask(kTask);
               cmn().collectables().ChangeRoomMiniback("rm_lvl4bridge", kBridgeMiniback);
             },
             Under::Event, kInstant},
            {"", [this] { Delete({kDialog, "obj_study_ghost_boy", "obj_study_rick_hand"}); }, Under::Event},
            {"",
             [this] {
               // The boy is shown without input, while the place for the pocket watch is shown
               // ready for use.
               Show("obj_lvl4bridge_elijah", 1, false);
               Show("obj_lvl4bridge_use_pocketwatch");
             },
             Under::Event, "rm_lvl4bridge"}});
  RegisterFlavour();
  // After the steps above: a gate goes once the last thing inside its zoom is done.
  RegisterCloseups();
}

void RmStudy::Load() {
  if (lock_ && lock_->Ensure()) eng().log().debug("rm_study: the safe's lock starts at button 1");
}

void RmStudy::PreOpen() {
  Ambience(kAmbience);
  SetSpider();
  // The test has to come before Open, because FirstEntry marks the event done and the lock would
  // then be skipped.
  if (!Done(kFirstEntry)) cmn().Lock(1);
  PicturesStageLook();
  auto& bonus = cmn().collectables();
  if (bonus.IsMorphAvailible(kMorph)) bonus.AnimMorphObject(kMorph);
}

void RmStudy::Open() { FirstEntry(); }

// The pictures scene in its second stage, not yet won: the collection shows its second look.
// A missing or damaged record of the scene counts as its first stage.
void RmStudy::PicturesStageLook() {
  // The name checked is win_inpictures, built from kScene.
  if (Done("win_" + std::string(kScene))) return;
  const auto stage = cmn().ho().Stages(kScene);
  if (!stage || stage->current != 2) return;
  for (const char* o : {"spr_study_lvl4collection_picture_stash1", "spr_study_lvl4collection_ho"})
    if (Exists(o)) SetAlpha(o, 0);
  if (Exists("spr_study_lvl4collection_picture_stash2")) SetAlpha("spr_study_lvl4collection_picture_stash2", 1);
}

// The spider comes down every 15 s, in the room or out of it.
void RmStudy::SetSpider() {
  if (!Exists(kSpiderTimer)) return eng().log().debug("rm_study: no spider timer " + std::string(kSpiderTimer));
  // If the spider is gone when the timer ends, nothing arms it again and the cycle stops until
  // PreOpen calls this again.
  After(kSpiderTimer, kSpiderSeconds, [this] {
    if (!Exists(kSpider)) return;
    Seq().Frames(kSpider, "", 0).Then([this] { SetSpider(); }).Run();
  });
}

// --- flavour --------------------------------------------------------------------------------------

void RmStudy::RegisterFlavour() {
  // Each sound name is the function name with touch_ replaced by aud_xx_zz_, so touch_stash plays
  // aud_xx_zz_stash.
  Touches({{.function = "touch_lvl4collection_nails",
            .sound = Sfx("aud_xx_zz_lvl4collection_nails"),
            .bbt = "obj_lvl4collection_use_picture",
            .anim = "anm_lvl4collection_nails"},
           {.function = "touch_globe_stash",
            .sound = Sfx("aud_xx_zz_globe_stash"),
            .bbt = "obj_globe_use_core",
            .anim = "anm_globe_stash"},
           {.function = "touch_stash",
            .sound = Sfx("aud_xx_zz_stash"),
            .bbt = "obj_stash_use_smallgear",
            .anim = "anm_stash_insidestash"},
           {.function = "touch_safe_door",
            .sound = Sfx("aud_xx_zz_safe_door"),
            .bbt = "obj_safe_use_codefragment",
            .anim = "anm_safe_door"},
           {.function = "touch_safe_stash",
            .sound = Sfx("aud_xx_zz_safe_stash"),
            .bbt = "obj_safe_use_smallkey",
            .anim = "anm_safe_cover"}});
  // Kept out of the table above because one click here can move up to three animations, chosen by
  // progress.
  expose("touch_globe_hands", [this](const engine::Args&) {
    TouchGlobeHands();
    return engine::Json();
  });
}

// The hands still waiting for their finger stir; the lock ends on the globe's timer.
void RmStudy::TouchGlobeHands() {
  Seq()
      .Lock()
      .Sound(Sfx("aud_xx_zz_globe_hands"))
      .Then([this] {
        cmn().texts().ShowBbt("obj_globe_use_bronzefinger");
        for (const char* metal : {"bronze", "golden", "silver"}) {
          const std::string hand = std::string("anm_globe_") + metal + "hand";
          // A hand whose finger is in stays still: with use_goldenfinger done, only the bronze and
          // silver hands move. Playing it again would disturb the frame that the finger's use left
          // it on.
          if (!Done(std::string("use_") + metal + "finger") && Exists(hand)) eng().anim().play_frames(hand, "");
        }
      })
      .Wait(kHandsSeconds)
      .Unlock()
      .Run();
}

}  // namespace game
