// The yard's zooms: the scarecrow's first burning and its idle, the motorcycle bag's order lock
// (buttons 1, 2, 3, 4; a wrong press flashes and keeps the presses so far; the presses live in
// the win record of win_motorcycle), the sheriff's and Karen's dialog after the release scene,
// and the flavour touches of the zooms' use places.
#include "engine/engine.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter3/rm_atluthershouse/rm_atluthershouse.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
// Length of one leg of a button's fade: a right press is fully shown at 0.2, while a wrong one
// peaks at 0.2 and is gone at 0.4.
constexpr double kButtonFade = 0.2;
constexpr double kFocusFade = 0.3;
constexpr double kDialogFadeOut = 0.51;
}  // namespace

// --- the scarecrow --------------------------------------------------------------------------------

void RmAtluthershouse::RegisterScarecrow() {
  SubroomTable& zoom = Zoom(kScarecrow);
  zoom.PreOpen = [this] {
    // The first opening burns the scarecrow under the lock.
    if (!Done("opn_scarecrowfirst")) return cmn().Lock(1);
    // Later openings restart the idle here, until the heart has been used.
    if (!Done("use_scarecrowheart") && Exists(kScarecrowAnim)) eng().anim().play_frames(kScarecrowAnim, "", true);
  };
  zoom.Open = [this] {
    if (!Done("opn_scarecrowfirst")) ScarecrowFirstBurning();
  };
}

void RmAtluthershouse::ScarecrowFirstBurning() {
  // Marked before the sequence starts, so another opening during the burning takes the idle branch
  // and cannot start the burning twice. OpenBag does the reverse and marks its win at the end.
  MarkDone("opn_scarecrowfirst");
  Seq()
      .Lock()
      .Sound(Sfx("aud_zz_scarecrow_burn"))
      .Frames(kScarecrowAnim, "", 0)
      .Then([this] {
        // Fired only after the burning frames, so whatever listens to this event reacts to a
        // scarecrow that has already burnt.
        Fire("opn_scarecrowfirst");
        if (Exists(kSmoke)) eng().anim().play_frames(kSmoke, "", true);
      })
      .Unlock()
      .Then([this] { cmn().texts().ShowBbt("scarecrow_open"); })
      .Run();
}

// --- the bag's lock -------------------------------------------------------------------------------

void RmAtluthershouse::RegisterLock() {
  // An earlier lock is dropped before the new one is described. lock_ has to be filled before the
  // rest of this method runs, because the hint below already calls into it.
  lock_.reset();
  lock_.emplace(runtime(), SequenceLockDesc{.win = "win_motorcycle",
                                            .code = {1, 2, 3, 4},
                                            .wrong = WrongPress::Flash,
                                            .store = PrefixStore::Next,
                                            .place = Button,
                                            .press = [this](Sequence& s, const SequencePress& p) { PressLook(s, p); },
                                            .win_steps = [this] { OpenBag(); }});
  Hint("win_motorcycle",
       {.type = "click", .zz = kMotorcycle, .zz_gate = kMotorcycleGate, .use_place = lock_->NextPlace(0)});
  // The buttons take presses once the family photo has shown the code.
  HoldHint("win_motorcycle", "use_familyphoto");
  // Puts the bag into its opened state in one go, without playing anything. It does nothing while
  // the win is unmarked, so the win has to be marked before the event is fired.
  Handlers("win_motorcycle", {{"",
                               [this] {
                                 if (!Done("win_motorcycle")) return;
                                 for (const char* o : {kBagHint, kBagGame, "spr_atluthershouse_motorcycle_code",
                                                       "spr_atluthershouse_motorcycle_bag_closed"})
                                   DeleteIfPresent(o);
                                 SetFrame(kBag, 400, "func_bag_open");
                                 SetInput(kBag, true);
                                 for (const char* o : {"spr_atluthershouse_motorcycle_bag_open",
                                                       "spr_atluthershouse_motorcycle_idol",
                                                       "spr_atluthershouse_motorcycle_sphere"})
                                   SetAlpha(o, 1);
                               },
                               Under::Event}});
  SubroomTable& zoom = Zoom(kMotorcycle);
  zoom.PreOpen = [this] {
    if (!Done("win_motorcycle")) DrawLock();
  };
  zoom.Open = [this] {
    // Between the use of the photo and the win, each opening has the lock check its presses. The
    // win is marked only in the last step of OpenBag, so an opening sequence that never got that
    // far still counts as not won here.
    if (Done("use_familyphoto") && !Done("win_motorcycle")) lock_->Check();
  };
  // FocusButton and ClickButton do not test their arguments themselves; the ranges given here keep
  // the button within 1 to kButtons and inout at 0 or 1.
  ExposeChecked("FocusButton", &RmAtluthershouse::FocusButton,
                {.names = {"the button", "inout"}, .required = 2, .ranges = {{{1, kButtons}}, {{0, 1}}}});
  ExposeChecked("ClickButton", &RmAtluthershouse::ClickButton,
                {.names = {"the button"}, .required = 1, .ranges = {{{1, kButtons}}}});
}

// Without a lock the count is 0, so DrawLock then changes nothing.
int RmAtluthershouse::pressed() { return lock_ ? lock_->done() : 0; }

// The buttons pressed so far stay down and take no input.
void RmAtluthershouse::DrawLock() {
  // The count of presses doubles as the button numbers, which holds only because the code is 1, 2,
  // 3, 4. With two presses done, the loop sets buttons 1 and 2. A code in another order would need
  // a lookup from position to button here.
  const int n = pressed();
  for (int k = 1; k <= n; ++k) {
    SetInput(Button(k), false);
    SetAlpha(Pressed(k), 1);
  }
}

// Only an inout of 1 counts as entering; 0 takes the focus away.
void RmAtluthershouse::FocusButton(int num, int inout) { HoverFocus(Focus(num), inout == 1, {.seconds = kFocusFade}); }

void RmAtluthershouse::ClickButton(int num) {
  if (Won("win_motorcycle", "ClickButton")) return;
  // A press made before the photo is used ends in the debug log and does not reach the lock, so it
  // cannot count towards the code. lock_ is used below without a test because RegisterLock fills
  // it before exposing this method.
  if (!Done("use_familyphoto")) return eng().log().debug("rm_atluthershouse.ClickButton: the bag waits for its code");
  lock_->Press(num);
}

// A right button goes down for good; a wrong one flashes and comes up again.
void RmAtluthershouse::PressLook(Sequence& s, const SequencePress& p) {
  // This local name hides the method pressed() for the rest of the function.
  const std::string pressed = Pressed(p.key);
  if (p.right) {
    // Input goes off before the fade begins, so the button stops taking presses while it is still
    // going down. The key is copied into the step, as p is a reference and the step may run after
    // this call has returned.
    s.Sound(Sfx("aud_mmg_zz_motorcycle_click"))
        .Then([this, key = p.key] { SetInput(Button(key), false); })
        .Animate(pressed, engine::Prop::Alpha, {{0, 0}, {kButtonFade, 1}});
    return;
  }
  // Input is left alone here, so the same button can be pressed again when its turn comes.
  s.Sound(Sfx("aud_mmg_zz_motorcycle_wrong"))
      .Animate(pressed, engine::Prop::Alpha, {{0, 0}, {kButtonFade, 1}, {2 * kButtonFade, 0}});
}

// The win, under the lock: the code fades, the bag opens; its end marks and fires the win.
void RmAtluthershouse::OpenBag() {
  Seq()
      .Lock()
      .Then([this] { FadeAlpha(kBagHint, 1, 0, 0.3); })
      .Sound(Sfx("aud_mmg_zz_motorcycle_win"))
      .Frames(kBag, "func_bag_open", 0)
      .Unlock()
      .Then([this] {
        // The order matters: the handler for win_motorcycle returns at once unless the win is
        // already marked. Firing comes last also because that handler deletes the hint and game
        // objects and sets the bag's final frame, which would cut into the fade and the opening
        // animation.
        MarkDone("win_motorcycle");
        Fire("win_motorcycle");
      })
      .Run();
}

// --- the dialog -----------------------------------------------------------------------------------

void RmAtluthershouse::RegisterDialog() {
  // Played through or skipped, the dialog ends in the same finish step, which fires the event and
  // shows the global task. A skip only leaves out the closing text.
  Dialog(sheriffandkaren2_, CharacterDialogDesc{
          .place = "atluthershouse",
          .dialog = "sheriffandkaren2",
          .phrases = {{.line = "dlg_sheriffandkaren2_phrase_1",
                       .voice = kSounds.Voc("aud_3lvl_sheriff_3_voc"),
                       .time = 7,
                       .lipsync = "vid_atluthershouse_dialog_sheriffandkaren2_lipsync1"}},
          .closing =
              [](Sequence& s, bool) {
                // The flag is ignored, so the dialog picture gets the same fade in both cases.
                s.Animate(kDialog, engine::Prop::Alpha, {{0, 1}, {kDialogFadeOut, 0}});
              },
          .finish =
              [this](bool skipped) {
                Fire("opn_atluthershouseafterho");
                if (!skipped) cmn().texts().ShowBbt("atluthershouse_after_dialog");
                ShowGlobalTask();
              }});
}

// --- touches --------------------------------------------------------------------------------------

void RmAtluthershouse::RegisterTouches() {
  // Each row names in until the use that its touch belongs to. For the bag this is
  // use_familyphoto, the same record that lets ClickButton pass presses on to the lock. Both
  // scarecrow rows share one animation object, and the liana row names its own function and the
  // idle function that goes with it.
  Touches({{.function = "touch_burntdoor",
            .sound = Sfx("aud_xx_zz_burntdoor"),
            .bbt = "obj_burntdoor_use_lutherhousekey",
            .anim = "anm_burntdoor_door",
            .until = "use_lutherhousekey"},
           {.function = "touch_motorcycle_bag",
            .sound = Sfx("aud_xx_zz_motorcycle_bag"),
            .bbt = "obj_motorcycle_use_familyphoto",
            .anim = kBag,
            .until = "use_familyphoto"},
           {.function = "touch_motorcycle_key",
            .sound = Sfx("aud_xx_zz_motorcycle_key"),
            .bbt = "obj_motorcycle_use_magnet",
            .anim = "anm_motorcycle_key",
            .until = "use_magnet"},
           {.function = "touch_scarecrow_liana",
            .sound = Sfx("aud_xx_zz_scarecrow_liana"),
            .bbt = "obj_scarecrow_use_poison",
            .anim = kScarecrowAnim,
            .func = "func_liana_xx",
            .idle = "func_cycle",
            .until = "use_poison"},
           {.function = "touch_scarecrow_heartslot",
            .sound = Sfx("aud_xx_zz_scarecrow_heartslot"),
            .bbt = "obj_scarecrow_use_scarecrowheart",
            .anim = kScarecrowAnim,
            .until = "use_scarecrowheart"}});
}

}  // namespace game
