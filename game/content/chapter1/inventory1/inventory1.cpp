/*
 * Sets up the close-ups of the chapter's inventory, where items are combined into new ones, and
 * opens the diary. The constructor exposes the functions that scene data calls by name; Register
 * then describes each combination as parts with callbacks and hands them to ComplexItems in one
 * table. The callbacks share little state of their own: they mostly ask Done about named events,
 * so steps that may come in either order each check whether the other has happened. The map puzzle
 * is delegated to townmap_, whose frame is shown and hidden along with its close-up. The diary
 * stores the room to return to before it changes the scene.
 */
#include "game/content/chapter1/inventory1/inventory1.hpp"

#include <cmath>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "game/kit/minigame_room.hpp"
#include "game/services/gates.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter1/level1_sounds.hpp"
#include "game/core/common.hpp"
#include "game/core/exposed_args.hpp"
#include "game/widgets/int_inventory.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {
constexpr const char* kPaper1 = "assets/levels/common/audio/aud_game_paper_1";
constexpr const char* kPaper2 = "assets/levels/common/audio/aud_game_paper_2";
constexpr const char* kNailsAnim = "anm_complex_brokenladder_nails";
constexpr const char* kPlanksAnim = "anm_complex_brokenladder_planks";
constexpr const char* kLadderAnim = "anm_complex_brokenladder_ladder";
constexpr const char* kHammerPlace = "obj_complex_brokenladder_use_clawhammer3";
constexpr const char* kBoxAnim = "anm_complex_casewithsecret_box";
constexpr const char* kCanAnim = "anm_complex_cannedfood_can";
constexpr const char* kPillsAnim = "anm_complex_cannedfood_pills";
// Bounds the argument of clk_spinner and the loops over the buttons. The case's table entry in
// Register spells out buttons 1, 2 and 3 by hand in its complete, group and parts lists, so a
// change here has to be made there too.
constexpr int kSpinnerButtons = 3;

std::string ButtonAnim(int n) { return "anm_complex_casewithsecret_click_" + std::to_string(n); }
std::string ButtonPlace(int n) { return "obj_complex_casewithsecret_clk_spinner" + std::to_string(n); }
// The same string serves as the part's event, as the progress mark tested with Done and as the key
// given to RunPart: for n = 2 it is "clk_spinner2".
std::string ButtonEvent(int n) { return "clk_spinner" + std::to_string(n); }
}  // namespace

Inventory1::Inventory1(Runtime& rt) : ChapterInventory(kName, rt), townmap_(*this) {
  ExposeChecked("opn_diary", &Inventory1::opn_diary);
  ExposeChecked("clk_spinner", &Inventory1::clk_spinner,
                {.names = {"the button number"}, .required = 1, .ranges = {{{1, kSpinnerButtons}}}});
  // The town-map puzzle's clicks and hovers, as the scene data binds them.
  auto number = [](const engine::Args& a, std::size_t i, const char* what) { return args::Integer(a, i, 0, what); };
  // The helper lambda is captured by copy because it is a local of the constructor, while the
  // exposed handler is called later. The empty Json is the handler's result, as these calls have
  // nothing to return.
  expose("complex_townmap_ChooseHouse", [this, number](const engine::Args& a) {
    townmap_.ChooseHouse(number(a, 0, "ChooseHouse: the house number"));
    return engine::Json();
  });
  expose("complex_townmap_ClickMapPart", [this, number](const engine::Args& a) {
    townmap_.ClickMapPart(number(a, 0, "ClickMapPart: the piece number"));
    return engine::Json();
  });
  expose("complex_townmap_MoveMapPart", [this, number](const engine::Args& a) {
    townmap_.MoveMapPart(number(a, 0, "MoveMapPart: the direction"));
    return engine::Json();
  });
  struct Hover {
    const char* name;
    void (Townmap::*fn)(int, double);
  };
  // The three hover handlers take the same arguments, a whole number and then a floating-point
  // one, so one loop exposes them through member pointers. The entry h is captured by value since
  // it ends with its loop pass.
  for (const Hover h : {Hover{"complex_townmap_FocusHouse", &Townmap::FocusHouse},
                        Hover{"complex_townmap_FocusMapPart", &Townmap::FocusMapPart},
                        Hover{"complex_townmap_FocusArrow", &Townmap::FocusArrow}}) {
    expose(h.name, [this, h, number](const engine::Args& a) {
      (townmap_.*h.fn)(number(a, 0, h.name), args::Number(a, 1, 0, h.name));
      return engine::Json();
    });
  }
  ExposeChecked("show_casewithsecret_note", &Inventory1::show_casewithsecret_note);
  ExposeChecked("close_casewithsecret_note", &Inventory1::close_casewithsecret_note);
}

// Tests the nails as a set of 2, both as the condition for accepting their use and, in the planks
// part, to decide about the ladder's star light.
bool Inventory1::NailsTaken() { return cmn().input_lock().CheckMultiObject("nails", 2); }
bool Inventory1::SpinnerTaken() { return cmn().input_lock().CheckMultiObject("spinner", 2); }

// Draws the finished can and makes it clickable. It is reached from the end step of the draught or
// of the opener, whichever finds the other one already used, so both orders lead to the same
// picture.
void Inventory1::FinishedCannedFood() {
  Delete(kPillsAnim);
  SetInput("obj_complex_cannedfood_sleepingcannedfood", true);
  SetFrame(kCanAnim, 400, "func_pills_using");
  Set("gfx_complex_cannedfood_sleepingcannedfood", {{"active", true}, {"visible", true}});
}

// The parts below are locals, but their callbacks capture this or plain values and no reference to
// a local, so they stay valid after Register returns.
void Inventory1::Register() {
  townmap_.Init();
  casewithsecret_note_ = false;

  // --- the broken ladder -------------------------------------------------------------------------
  ComplexPart nails{
      .event = "use_nails",
      .item = "inv_nails",
      .accepts = [this] { return NailsTaken(); },
      .refused =
          [this] {
            // Runs when NailsTaken is false: the close-up answers with a sound, a text and a shake
            // of the ladder animation, with input locked until the frames have played.
            Seq()
                .Lock()
                .Sound(level1::Sfx("aud_xx_inv_brokenladder"))
                .Then([this] { cmn().texts().ShowBbt("complex_brokenladder_nails_not_all"); })
                .Frames(kLadderAnim)
                .Unlock()
                .Run();
          },
      .inv =
          [this] {
            // The light goes out here only while the planks have not been picked up. Once
            // get_planks is done, using the nails leaves the light as it is.
            if (!Done("get_planks")) StarLightSet("brokenladder", false);
          },
      .end =
          [this] {
            SetFrame(kNailsAnim, 300);
            Set(kNailsAnim, {{"z", 2}});
            // The nails and the planks can go in either order, so each end step looks for the
            // other's event. With the planks in first, this line shows the hammer's place; with
            // the nails in first, the matching line in the planks part does.
            if (Done("use_planks")) Show(kHammerPlace);
          },
      .sound = level1::Sfx("aud_use_nails"),
      .anim = kNailsAnim};
  ComplexPart planks{
      .event = "use_planks",
      .item = "inv_planks",
      .inv =
          [this] {
            if (!NailsTaken()) StarLightSet("brokenladder", false);
          },
      .end =
          [this] {
            SetFrame(kPlanksAnim, 300);
            Set(kPlanksAnim, {{"z", 2}});
            if (Done("use_nails")) Show(kHammerPlace);
          },
      .sound = level1::Sfx("aud_use_planks"),
      .anim = kPlanksAnim};
  // Dropped through the town gates' claw-hammer drop, which tests this place and the two uses.
  ComplexPart hammer{
      .event = "use_clawhammer3",
      .item = "inv_clawhammer",
      .own_drop = false,
      .needs = {"use_nails", "use_planks"},
      .end =
          [this] {
            // Sets the whole final state by itself: the loose parts are removed, the ladder
            // becomes clickable and its picture visible. It depends on nothing the animation in
            // play has left behind.
            Delete({kNailsAnim, kPlanksAnim});
            SetInput("obj_complex_brokenladder_ladder", true);
            SetFrame(kLadderAnim, 400, "func_use_all");
            Set("gfx_complex_brokenladder_ladder", {{"active", true}, {"visible", true}});
          },
      .sound = level1::Sfx("aud_use_clawhammer3"),
      .play =
          [this](Sequence& s) {
            // The fades are started from inside a Then step, ahead of the ladder's own frames, so
            // the nails and planks give way to the animation that shows them fixed.
            s.Then([this] {
              for (const char* o : {kNailsAnim, kPlanksAnim}) FadeAlpha(o, 0, 0.2);
            });
            s.Frames(kLadderAnim, "func_use_all", 0);
          }};

  // --- the case with a secret --------------------------------------------------------------------
  ComplexPart spinner{
      .event = "use_spinner",
      .item = "inv_spinner",
      .accepts = [this] { return SpinnerTaken(); },
      .end =
          [this] {
            // From here the three buttons stand in for the box animation, which stays at alpha 0
            // until the last button brings it back.
            Delete("anm_complex_casewithsecret_use");
            SetAlpha(kBoxAnim, 0);
            for (int n = 1; n <= kSpinnerButtons; ++n) {
              SetAlpha(ButtonAnim(n), 1);
              SetInput(ButtonPlace(n), true);
            }
          },
      .sound = level1::Sfx("aud_use_spinner"),
      .play =
          [this](Sequence& s) {
            // The alpha is raised just before the frames are queued to play, so the insertion is
            // visible from its first frame.
            s.Then([this] { SetAlpha("anm_complex_casewithsecret_use", 1); });
            s.Frames("anm_complex_casewithsecret_use");
          }};

  // --- the town map ------------------------------------------------------------------------------
  ComplexPart address{
      .event = "use_incompleteaddress",
      .item = "inv_incompleteaddress",
      .end = [this] { SetFrame(Townmap::kAddressNote, 300); },
      .sound = level1::Sfx("aud_use_incompleteaddress"),
      .play =
          [](Sequence& s) {
            // The order matters to the player: the note is seen going in first, and then the
            // puzzle layer fades in over 0.3.
            s.Frames(Townmap::kAddressNote);
            s.Animate(Townmap::kGame1, engine::Prop::Alpha, {{0, 0}, {0.3, 1}});
          },
      .then =
          [this] {
            // The puzzle starts: its frame for the open close-up, and the houses take clicks.
            townmap_.ShowFrame();
            SetInput(Townmap::kGame1, true);
            // Nothing is missing on the map any more: its flavour click would ask for the address.
            SetInput(Townmap::kMap, false);
          }};

  // --- the hook ----------------------------------------------------------------------------------
  ComplexPart rope{
      .event = "use_rope",
      .item = "inv_rope",
      .end =
          [this] {
            SetInput("obj_complex_hook_ropewithhook", true);
            SetFrame("anm_complex_hook_ropewithhook", 400, "func_rope_use");
            Set("gfx_complex_hook_ropewithhook", {{"active", true}, {"visible", true}});
          },
      .sound = level1::Sfx("aud_use_rope"),
      .anim = "anm_complex_hook_ropewithhook",
      .func = "func_rope_use"};

  // --- the canned food: the draught and the opener in either order --------------------------------
  ComplexPart draught{
      .event = "use_sleepingdraught",
      .item = "inv_sleepingdraught",
      .got = "get_sleepingdraught",
      .end =
          [this] {
            // With the can already open, the draught completes the food. Otherwise the pills stay
            // drawn on their own animation, and the opener's steps pick them up later.
            if (Done("use_opener")) FinishedCannedFood();
            else SetFrame(kPillsAnim, 400);
          },
      .steps =
          [this] {
            // The steps depend on the order of use. With the can open, the pills are poured at
            // once with their own sound and function; with the can closed, they are just laid
            // down.
            if (Done("use_opener"))
              return UseSteps{.sound = level1::Sfx("aud_inv_cannedfood_use_pills"), .anim = kPillsAnim, .func = "func_pills_using"};
            // The animation goes on from the frame now shown instead of jumping back to its start.
            // If the pills object does not exist, it starts at 0.
            const double from = Exists(kPillsAnim) ? eng().anim().shown_frame(kPillsAnim) : 0;
            return UseSteps{.sound = level1::Sfx("aud_use_sleepingdraught"), .anim = kPillsAnim, .start = from};
          }};
  ComplexPart opener{
      .event = "use_opener",
      .item = "inv_opener",
      .got = "get_opener",
      .end =
          [this] {
            if (Done("use_sleepingdraught")) FinishedCannedFood();
            else SetFrame(kCanAnim, 400, "func_tin_xx2");
          },
      .steps =
          [this] {
            // Read when the steps are built and captured by value, so the sequence keeps this
            // answer whatever is marked while it plays.
            const bool draught_in = Done("use_sleepingdraught");
            return UseSteps{.sound = level1::Sfx("aud_use_opener"), .play = [this, draught_in](Sequence& s) {
                              s.Frames(kCanAnim, "func_canopener_using", 0);
                              // Without the draught the sequence is just the opening of the can.
                              // With it, three animations follow one another: the can is opened,
                              // the pills are picked up, and the pills go into the can.
                              if (!draught_in) return;
                              s.Sound(level1::Sfx("aud_inv_cannedfood_take_pills")).Frames(kPillsAnim, "func_get_pills", 0);
                              s.Sound(level1::Sfx("aud_inv_cannedfood_use_pills")).Frames(kCanAnim, "func_pills_using", 0);
                            }};
          }};

  ComplexItems({
      {.name = "brokenladder",
       .results = {{.event = "get_ladder", .item = "inv_ladder", .from = "obj_complex_brokenladder_ladder"}},
       .complete = {"use_planks", "use_nails", "use_clawhammer3"},
       .parts = {hammer, nails, planks},
       .opener = {.function = "open_brokenladder", .after = [this](bool opens) { BrokenLadderTutorial(opens); }},
       .touches = {{.function = "touch_brokenladder",
                    .sound = level1::Sfx("aud_xx_inv_brokenladder"),
                    .texts = {"obj_complex_brokenladder_use_nails", "obj_complex_brokenladder_use_clawhammer3"},
                    .anim = kLadderAnim}}},
      {.name = "casewithsecret",
       .results = {{.event = "get_skullamulet",
                    .item = "inv_skullamulet",
                    .from = "spr_complex_casewithsecret_skullamulet",
                    .removes = {"gfx_complex_casewithsecret_skullamulet", "spr_complex_casewithsecret_skullamulet_sh"},
                    .on_take = [this] { Set("spr_complex_casewithsecret_skullamulet", {{"scale_x", -1}}); }}},
       .complete = {ButtonEvent(1), ButtonEvent(2), ButtonEvent(3)},
       .before_close =
           [this] {
             // The flag is true while the note is up. It keeps an ordinary close from fading a
             // note that is not shown, and is cleared first so that the next close finds nothing
             // to do.
             if (!casewithsecret_note_) return;
             casewithsecret_note_ = false;
             NoteFadeOut();
           },
       .assembly = {.group = {ButtonEvent(1), ButtonEvent(2), ButtonEvent(3)},
                    .sound = level1::Sfx("aud_inv_casewithsecret_open"),
                    .play =
                        [this](Sequence& s, const std::string&) {
                          // The buttons are removed and the box made visible in the same step, so
                          // the swap happens at once and the opening frames do not play on a
                          // hidden object.
                          s.Then([this] {
                            for (int m = 1; m <= kSpinnerButtons; ++m) Delete(ButtonAnim(m));
                            SetAlpha(kBoxAnim, 1);
                          });
                          s.Frames(kBoxAnim, "func_box_opn", 0);
                        }},
       .parts = {spinner, Button(1), Button(2), Button(3)},
       .touches = {{.function = "touch_casewithsecret",
                    .sound = level1::Sfx("aud_xx_inv_casewithsecret"),
                    .texts = {"obj_complex_casewithsecret_use_spinner"},
                    .anim = kBoxAnim}}},
      {.name = "townmap",
       .results = {{.event = "get_policedepartmentaddress",
                    .item = "inv_policedepartmentaddress",
                    .from = Townmap::kAddress}},
       .complete = {Townmap::kWin},
       .before_close =
           [this] {
             // The frame needs hiding only while the puzzle is under way: before the address is
             // used it has not started, and after the win it is over. PrepareTownmap shows the
             // frame under the same condition.
             if (!Done("use_incompleteaddress") || Done(Townmap::kWin)) return;
             townmap_.HideFrame();
           },
       .parts = {address},
       .opener = {.function = "opn_townmap", .before = [this](bool opens) { PrepareTownmap(opens); }},
       .touches = {{.function = "touch_townmap",
                    .sound = level1::Sfx("aud_xx_inv_townmap"),
                    .texts = {"obj_complex_townmap_use_incompleteaddress"},
                    .anim = Townmap::kMap}}},
      {.name = "hook",
       .results = {{.event = "get_ropewithhook", .item = "inv_ropewithhook", .from = "obj_complex_hook_ropewithhook"}},
       .complete = {"use_rope"},
       .parts = {rope},
       .touches = {{.function = "touch_hook",
                    .sound = level1::Sfx("aud_xx_inv_hook"),
                    .texts = {"obj_complex_hook_use_rope"},
                    .anim = "anm_complex_hook_ropewithhook"}}},
      {.name = "cannedfood",
       .results = {{.event = "get_sleepingcannedfood",
                    .item = "inv_sleepingcannedfood",
                    .from = "obj_complex_cannedfood_sleepingcannedfood"}},
       .complete = {"use_sleepingdraught", "use_opener"},
       .glow = true,
       .parts = {draught, opener},
       .touches = {{.function = "touch_cannedfood",
                    .sound = level1::Sfx("aud_xx_inv_cannedfood"),
                    .texts = {"obj_complex_cannedfood_use_opener", "obj_complex_cannedfood_use_sleepingdraught"},
                    .anim = kCanAnim}}},
  });
  // The hammer's place shows once the nails and the planks are both in.
  UsePairs({{.first = "use_nails", .second = "use_planks", .next = "use_clawhammer3", .place = Closeup("brokenladder")}});

  // The diary's press and release go through the same gate (its release is opn_diary).
  Bind("inv_diary", "down", "common_impl.GotoRoomMDown(\"" + std::string(kDiaryGate) + "\")");

  // Tap instead of hover for the chapter's inventory icons.
  PortFixes(kHub);
}

// The case's button n: a click step bound to the case, run by clk_spinner(n); its end draws it
// pressed, and the last one's the open box after the assembly.
ComplexPart Inventory1::Button(int n) {
  // The step comes from a click and no item is dropped on it, but it still needs use_spinner, so
  // the buttons count only after the spinner is in the case.
  return {.event = ButtonEvent(n),
          .click = true,
          .own_drop = false,
          .needs = {"use_spinner"},
          .end =
              [this, n] {
                // Asks about the other buttons and skips n, so the result does not depend on
                // whether n itself is marked yet. For n = 2 with only 1 done, button 2 is drawn at
                // frame 200; with 1 and 3 done, the buttons are removed and the open box is drawn.
                bool others = true;
                for (int m = 1; m <= kSpinnerButtons; ++m)
                  if (m != n && !Done(ButtonEvent(m))) others = false;
                if (!others) return SetFrame(ButtonAnim(n), 200);
                for (int m = 1; m <= kSpinnerButtons; ++m) Delete(ButtonAnim(m));
                Set(kBoxAnim, {{"alpha", 1}, {"input", true}});
                SetFrame(kBoxAnim, 400, "func_box_opn");
              },
          .sound = level1::Sfx("aud_inv_box_use_button_" + std::to_string(n)),
          .anim = ButtonAnim(n),
          .then =
              [this] {
                // Unlike the end step, this loop tests button n as well, so the note appears only
                // if n's own event has been marked before this runs. The buttons can be pressed in
                // any order.
                for (int m = 1; m <= kSpinnerButtons; ++m)
                  if (!Done(ButtonEvent(m))) return;
                show_casewithsecret_note();
              }};
}

void Inventory1::clk_spinner(int n) { RunPart(ButtonEvent(n)); }

// The flag is raised in the first step, before the fade, so before_close knows about the note from
// the moment it starts to appear. The text follows after the unlock.
void Inventory1::show_casewithsecret_note() {
  Seq()
      .Lock()
      .Then([this] {
        casewithsecret_note_ = true;
        cmn().PlayAudio("snd", kPaper1);
        SetInput(kNote, true);
      })
      .Animate(kNote, engine::Prop::Alpha, {{0, 0}, {0.3, 1}})
      .Unlock()
      .Then([this] { cmn().texts().ShowBbt(kNote); })
      .Run();
}

// The quick way out, used when the whole close-up is closing: no lock, no sound and no waiting. It
// does not touch casewithsecret_note_, which its caller has to clear.
void Inventory1::NoteFadeOut() {
  SetInput(kNote, false);
  FadeAlpha(kNote, 0, 0.3);
}

// Closes the note alone while the case stays open. Clearing the flag keeps before_close from
// fading the note a second time, and its input goes off before the fade so it takes no clicks
// while disappearing.
void Inventory1::close_casewithsecret_note() {
  Seq()
      .Lock()
      .Then([this] {
        casewithsecret_note_ = false;
        cmn().PlayAudio("snd", kPaper2);
        SetInput(kNote, false);
      })
      .Animate(kNote, engine::Prop::Alpha, {{0, 1}, {0.3, 0}})
      .Unlock()
      .Run();
}

// Both tests are needed: the event must be unfinished, and it must be the tutorial the text
// service currently holds.
bool Inventory1::TutorialOnScreen(const std::string& event) {
  return !Done(event) && cmn().texts().tutorial.current == event;
}

void Inventory1::BrokenLadderTutorial(bool opens) {
  // The tutorial comes with the close-up: not when the click only closes another one.
  if (!opens || Done(kTutor9)) return;
  // The previous tutorial's blocker is released before this one's is decided at the end of the
  // method.
  SetInput(kTutor8Blocker, false);
  Interface* ui = module<Interface>(module_name::kInterface);
  auto* bar = module<IntInventory>(IntInventory::kObject);
  // With the planks picked up but not yet used, the tutorial points at their icon in the inventory
  // bar. In any other state there is nothing to point at, so the target's input is switched off
  // and a self-hiding bar is hidden.
  if (Done("get_planks") && !Done("use_planks")) {
    if (TutorialModes() && ui) {
      // The save has to come before SetAutohide, or the changed setting would be the one saved.
      // The bar is kept from hiding because the tutorial points at an icon on it.
      ui->inventory().InventoryAutoHideSave();
      if (bar && bar->GetAutohide()) bar->SetAutohide(false, true);
    }
    double x = 0;
    // The target follows the icon's current x, rounded down to a whole number: 431.7 becomes 431.
    // If the icon does not exist, x stays 0.
    if (Exists("hub_int_inventory_planks")) x = std::floor(eng().scene().get_prop("hub_int_inventory_planks", "x").get<double>());
    Set(kTutor9Target, {{"x", x}, {"y", 710}});
  } else {
    if (ui) ui->inventory().InventoryAutoHideLoad();
    if (bar && bar->GetAutohide()) bar->Hide(false);
    SetInput(kTutor9Target, false);
  }
  // Must run before TutorialOnScreen below, which reads the current tutorial that this call is
  // expected to set.
  cmn().texts().TutorialShow(kTutor9, true, 512, 384);
  // The blocker holds the screen only while the tutorial is up; in a mode without tutorials
  // the tutorial is marked done at once and the close-up stays usable.
  SetInput(kTutor9Blocker, TutorialOnScreen(kTutor9));
}

// The start conditions are applied on every call, even when the click merely closes another
// close-up; the drawing depends on opens.
void Inventory1::PrepareTownmap(bool opens) {
  townmap_.StartConditions();
  // The frame comes with the close-up: not when the click only closes another one.
  if (opens && Done("use_incompleteaddress") && !Done(Townmap::kWin)) {
    // The scene is redrawn on each opening during the puzzle, but the frame and the win check are
    // skipped if townmap_.shown says the frame is already up.
    townmap_.DrawScene();
    if (!townmap_.shown) {
      townmap_.ShowFrame();
      townmap_.CheckWin();
    }
  }
}

// Opens the diary scene in one of two ways: directly through the gate if it has been opened
// before, or the first time with a short change of the inventory picture. Both ways store the exit
// room before leaving.
void Inventory1::opn_diary() {
  auto* rooms = module<Room>(module_name::kRoom);
  // Read before the sub-room is closed and the scene changes. Without a room module the name is
  // empty.
  std::string here = rooms ? rooms->GetCurrentRoom() : std::string();
  // Over a mini-game the diary returns where the game's own exit leads: its host room.
  if (const auto* game = module<MiniGameRoom>(here)) here = game->desc().host_room;
  // Captures the room by value because on the first opening it runs inside the sequence, after
  // this method has returned. Without a win_story record it logs a warning and stores nothing, and
  // the diary opens all the same.
  auto store_exit = [this, here] {
    engine::Json* rec = saved().event("std", "win_story");
    if (!rec) return eng().log().warning("opn_diary: the progress has no record win_story; the scene cannot return");
    (*rec)["exitroom"] = here;
  };
  if (common().IsInSubRoom()) common().CloseSubRoom();
  // On later openings this completes the press that Register binds to inv_diary: both halves name
  // the same gate, kDiaryGate.
  if (Done("opn_story")) {
    store_exit();
    cmn().gates().GotoRoomMUp(kDiaryGate, kStoryScene);
    return;
  }
  Seq()
      .Lock()
      .Then([this] {
        // Marked at the start of the sequence, so a later call takes the short branch above. The
        // old picture fades out while the new one fades in, both over 0.3, and is skipped if it no
        // longer exists.
        MarkDone("opn_story");
        if (Exists("inv_diary1")) eng().anim().animate("inv_diary1", engine::Prop::Alpha, {{0, 1}, {0.3, 0}});
      })
      .Animate("inv_diary2", engine::Prop::Alpha, {{0, 0}, {0.3, 1}})
      .Unlock()
      .Then([this, store_exit] {
        // The event's handler runs first, then the exit room is written, and the room change comes
        // last so that the scene finds the room to return to already stored.
        cmn().CallEventHandler("opn_story");
        store_exit();
        cmn().GotoRoom(kStoryScene);
      })
      .Run();
}

}  // namespace game
