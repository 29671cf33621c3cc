/*
 * Runs the street room: its two entry videos, Karen's first dialog, the wrought door with its
 * mailbox and three symbols, the ladder, the police address and the birds. Register declares
 * hints, drops and handlers, and the action methods then move play forward, as a rule by marking
 * an event done and firing its steps ("_inv", "_beg", "_end"), whose handlers change the objects.
 * The Done flags are the state shared by all of this, and they decide which scene or step may come
 * next. The close-ups stay shut until Karen's dialog ends and TurnZoomGatesOn binds their gates.
 */
#include "game/content/chapter1/rm_street/rm_street.hpp"


#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/port.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/services/videos.hpp"
#include "game/content/chapter1/rm_street/street_names.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

using namespace street;

RmStreet::RmStreet(Runtime& rt) : RoomModule(kName, rt, "opn_street") {
  ExposeChecked("clk_streetfirst", &RmStreet::FirstClick);
  // The mailbox: 1 is the player's click; 2, 3 and 4 come with the third symbol's drop.
  ExposeChecked("clk_casewithsecret", &RmStreet::OpenMailbox, {.names = {"the number"}, .defaults = {1}, .ranges = {{{1, 4}}}});
  // None (0) or 2 to 4.
  ExposeChecked("get_casewithsecret", &RmStreet::TakeCase, {.names = {"the number"}, .ranges = {{{2, 4}}}});
}

// --- registration ---------------------------------------------------------------------------------

void RmStreet::Register() {
  // A fresh registration has no bird loop running; with the flag left at true, PreOpen and Open
  // would never start one.
  bird_progress_ = false;
  RegisterStreet();
  RegisterShopwindow();
  RegisterPhonebooth();
  // Each zoom keeps its gate until nothing is left to do inside it; the gates are bound once the
  // way into the street's close-ups opens (TurnZoomGatesOn).
  Closeups({{.zoom = kDoorZoom, .free_frame = true, .bind = GateBinding::Room},
            {.zoom = kLadderZoom, .free_frame = true, .bind = GateBinding::Room},
            {.zoom = kShopZoom, .free_frame = true, .bind = GateBinding::Room},
            {.zoom = kBoothZoom, .free_frame = true, .bind = GateBinding::Room}});
}

void RmStreet::RegisterStreet() {
  const std::string door = kDoorZoom, ladder = kLadderZoom;
  Hint("clk_streetfirst", {.type = "click", .use_place = "obj_street_clk_streetfirst_2"});
  Hint("clk_casewithsecret",
       {.type = "click", .zz = door, .zz_gate = kDoorGate, .use_place = "obj_wroughtdoor_clk_casewithsecret"});
  Hint("get_casewithsecret", {.type = "get", .zz = door, .zz_gate = kDoorGate, .get_obj = "spr_wroughtdoor_casewithsecret"});

  PickUps({{.event = "get_compartmentcover", .item = "inv_compartmentcover",
            .object = "spr_fireescapeladder_compartmentcover", .zoom = ladder,
            .removes = {"gfx_fireescapeladder_compartmentcover", "spr_fireescapeladder_compartmentcover_sh"}}});

  std::vector<Drop> drops;
  // Symbols are numbered 2 to 4, since 1 means the player's own click in OpenMailbox. Each action
  // captures its own n by value, because the lambda runs long after the loop has ended.
  for (int n = 2; n <= 4; ++n) {
    const std::string sym = Symbol(n);
    drops.push_back({.function = "use_" + sym,
                     .item = "inv_" + sym,
                     .places = {{.target = kDoorGate, .zoom = door},
                                {.target = "obj_wroughtdoor_use_" + sym,
                                 .action = [this, n] { DropSymbol(n); },
                                 .event = "use_" + sym,
                                 .in_zoom = door}}});
  }
  drops.push_back({.function = "use_umbrella",
                   .item = "inv_umbrella",
                   .places = {{.target = kLadderGate, .zoom = ladder},
                              {.target = "obj_fireescapeladder_use_umbrella",
                               .action = [this] { PullLadder(); },
                               .event = "use_umbrella",
                               .in_zoom = ladder}}});
  // Unlike the other drops, this one has its place in the room itself, without a zoom, and needs
  // the run-away video to have been shown.
  drops.push_back({.function = "use_policedepartmentaddress",
                   .item = "inv_policedepartmentaddress",
                   .places = {{.target = "obj_street_use_policedepartmentaddress",
                               .needs = {"opn_streetvid"},
                               .action = [this] { UseAddress(); },
                               .event = "use_policedepartmentaddress"}}});
  Drops(std::move(drops));

  Touches({{.function = "touch_wroughtdoor", .sound = Sfx("aud_xx_zz_wroughtdoor_gate"),
            .bbt = "obj_wroughtdoor_use_wroughtsun", .anim = "anm_wroughtdoor_door",
            .until = "use_wroughtsun"},
           {.function = "touch_fireescapeladder", .sound = Sfx("aud_xx_zz_fireescapeladder"),
            .bbt = "obj_fireescapeladder_use_umbrella", .anim = "anm_fireescapeladder_ladder"}});

  // The first entry: the map and the town gates learn that the street is open.
  Handlers("opn_street",
           {{"",
             [this] {
               // The module may be absent, so the pointer is tested before the map is told.
               if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
               cmn().collectables().ChangeRoomMiniback("rm_neartowngates", 2);
             },
             Under::Event, kInstant},
            {"",
             [this] {
               // This step names rm_neartowngates because the objects it changes belong to that
               // room: the closed gate and its touch place go, the open gate appears, and the way
               // into the street gets its position, input area and glow.
               Delete({"obj_neartowngates_gate_1", "obj_neartowngates_touch_gates"});
               SetAlpha("obj_neartowngates_gate_2", 1);
               Set("grm_neartowngates_street", {{"x", 420}, {"y", 277}, {"input_rect", {-102, -134, 192, 275}}});
               Set("grm_neartowngates_street_focus",
                   {{"x", -21}, {"y", 14}, {"picture", "assets/levels/level1/rm_neartowngates/glow_to_rm_street"}});
             },
             Under::Event, "rm_neartowngates"}});
  Handlers("opn_streetvid", {{"", [this] { Show("obj_street_use_policedepartmentaddress"); }, Under::Event}});

  // The three steps fire at different times: FirstClick fires "_beg" and "_tsk" before the dialog
  // opens, and the dialog's finish fires "_end".
  Handlers("clk_streetfirst",
           {{"_beg", [this] { Delete({"obj_street_clk_streetfirst", "obj_street_clk_streetfirst_2"}); }},
            {"_end",
             [this] {
               Delete({"obj_street_dialog_karen1", "obj_street_karen"});
               // Karen stays where her leave animation ended until the door opens; a chapter load
               // shows her there too.
               SetFrame("anm_street_karen_leave", 300);
               SetAlpha("anm_street_karen_leave", 1);
               // The gates are opened from the handler, not from the dialog, so they follow the
               // event wherever its "_end" step is run.
               TurnZoomGatesOn();
             }},
            {"_tsk",
             [this] {
               // The task is set as the dialog starts, but ShowGlobalTask presents it only when
               // the dialog finishes.
               GlobalTask(3);
             },
             Under::Both, kInstant, kInstant}});

  Handlers("clk_casewithsecret", {{"_beg", [this] { Delete("obj_wroughtdoor_clk_casewithsecret"); }},
                                  {"_end", [this] {
                                     // Leaves the mailbox at its open frame and lets the case
                                     // inside take input; until then TakeCase refuses it as well.
                                     SetFrame("anm_wroughtdoor_mailbox", 300);
                                     SetInput("anm_wroughtdoor_mailbox", true);
                                     SetInput("spr_wroughtdoor_casewithsecret", true);
                                   }}});
  Handlers("get_casewithsecret",
           {{"_inv",
             [this] { cmn().flags().InventoryComplexItemAdd("inv_casewithsecret", "spr_wroughtdoor_casewithsecret"); },
             Under::Event, kInstant},
            {"_end",
             [this] {
               // The "_inv" step names this sprite when it adds the item, so the deletion belongs
               // after it.
               Delete("spr_wroughtdoor_casewithsecret");
               Delete("gfx_wroughtdoor_casewithsecret");
             },
             Under::Event}});

  for (int n = 2; n <= 4; ++n) {
    const std::string sym = Symbol(n);
    const std::string item = "inv_" + sym;
    UsePlaceSteps("use_" + sym, item, "obj_wroughtdoor_use_" + sym, [this, sym] {
      Delete(SlotMark(sym));
      // PlaceSymbol marks its symbol done before firing "_end", so the last symbol counts here
      // too. After the first and second the step ends at this line with only the slot mark
      // removed; with all three done, whatever their order, the door's game opens and the street
      // shows the door open.
      if (!(Done("use_wroughtsun") && Done("use_wroughtmoon") && Done("use_wroughtcloud"))) return;
      Set("gmg_street_ondoor", {{"alpha", 1}, {"input", true}, {"active", true}});
      SetAlpha("spr_street_wroughtdoor_mg_open", 1);
      SetAlpha("spr_street_wroughtdoor_mg_closed", 0);
    });
  }

  // Sets the pulled-down ladder as a resting state, both in the close-up and in the street, and
  // opens the way to the balcony.
  UsePlaceSteps("use_umbrella", "inv_umbrella", "obj_fireescapeladder_use_umbrella", [this] {
    SetFrame("anm_fireescapeladder_ladder", 300, "func_umbrella_use");
    Delete("spr_street_fireescapeladder_ladder_1");
    SetAlpha("spr_street_fireescapeladder_ladder_2", 1);
    Set("gho_street_onbalcony", {{"alpha", 1}, {"input", true}, {"active", true}});
  });

  UsePlaceSteps("use_policedepartmentaddress", "inv_policedepartmentaddress", "obj_street_use_policedepartmentaddress",
                [this] {
                  Show("grm_street_nearpolicedepartment");
                  if (auto* port = module<Port>(module_name::kPort)) port->GrmEventLightOn(kForecourtFocus);
                });

  Dialog(karen1_, CharacterDialogDesc{
          .place = "street",
          .dialog = "karen1",
          .phrases = {{"dlg_karen1_phrase_1", Voc("aud_1lvl_karen_1_voc"), 11.8, "vid_street_dialog_karen1_lipsync1"},
                      {"dlg_karen1_phrase_2", Voc("aud_1lvl_rick_5_voc"), 6.1, ""},
                      {"dlg_karen1_phrase_3", Voc("aud_1lvl_karen_2_voc"), 10.2, "vid_street_dialog_karen1_lipsync2"},
                      // Granny's line cannot be cut short: Continue and Skip wait under the lock.
                      {"dlg_karen1_phrase_4", Voc("aud_1lvl_granny_1_voc"), 3, "",
                       [this] {
                         // This hook and the one on phrase 5 are a pair: what is switched on here,
                         // the lock included, is switched back there. A change to one needs the
                         // same change in the other.
                         if (auto* ui = module<Interface>(module_name::kInterface)) ui->InterfaceSetInput(true);
                         cmn().Lock(1);
                         KarenListens();
                       }},
                      {"dlg_karen1_phrase_5", Voc("aud_1lvl_karen_3_voc"), 6.2, "vid_street_dialog_karen1_lipsync3",
                       [this] {
                         cmn().Lock(0);
                         if (auto* ui = module<Interface>(module_name::kInterface)) ui->InterfaceSetInput(false);
                       }}},
          .closing =
              [this](Sequence& s, bool) {
                // The leaving animation is put on its first frame while still unseen, then shown
                // after the dialog has faded, so Karen does not appear in a stale pose. The frames
                // run last, and finish follows with "_end", which fixes her at frame 300.
                s.Then([this] {
                  Delete("obj_street_karen");
                  SetFrame("anm_street_karen_leave", 0);
                });
                karen1_->FadeOut(s);
                s.Then([this] { SetAlpha("anm_street_karen_leave", 1); });
                s.Sound(Sfx("aud_rm_street_karen_leave"));
                s.Frames("anm_street_karen_leave");
              },
          .finish =
              [this](bool) {
                Fire("clk_streetfirst_end");
                cmn().texts().ShowBbt("street_after_dialog");
                ShowGlobalTask();
              },
          .skip_refused = [this] {
            // Phrases count from 1 here, so 4 is dlg_karen1_phrase_4, Granny's line. Inserting a
            // phrase before it means changing this number too.
            return std::string(karen1_->running() && karen1_->phrase() == 4 ? "Granny's phrase cannot be skipped" : "");
          }});
}

void RmStreet::Load() { LoadShopwindow(); }

// --- entering -------------------------------------------------------------------------------------

void RmStreet::PreOpen() {
  // On the first entry the room stays dark and has no ambience or birds yet; Open starts both when
  // the quarrel video is over.
  if (FirstEntry()) {
    DarkEntry();
  } else {
    Ambience(kAmbience);
    // Locks the input between this call and Open, which tests the same two flags and starts
    // RunAwayVideo, where the lock is lifted. The conditions must stay alike, or the lock would
    // remain.
    if (Done("get_cheesefigurine") && !Done("opn_streetvid")) cmn().Lock(1);
    // The flag keeps later entries from starting a second loop beside the first.
    if (!bird_progress_) StartBirds();
  }
  auto& morphs = cmn().collectables();
  if (morphs.IsMorphAvailible(kMorph)) morphs.AnimMorphObject(kMorph);
}

// Plays at most one video per entry. The first entry returns before the run-away check, so that
// video has to wait for a later entry, after the cheese figurine has been taken.
void RmStreet::Open() {
  if (FirstEntry()) {
    cmn().Lock(0);
    // Marked before the video, while the handlers of "opn_street" run only in its callback; code
    // that tests the flag during the video finds it set although the objects have not changed yet.
    MarkDone("opn_street");
    cmn().videos().PlayFullscreenVideo(
        kQuarrelVideo,
        [this] {
          Tint(1);
          Fire("opn_street");
          cmn().texts().ShowBbt("street_open");
          cmn().sound().PlayAudio("env", kAmbience);
          if (!bird_progress_) StartBirds();
        },
        "assets/levels/level1/audio/mus/aud_vid_quarrel_mus", "assets/levels/level1/audio/voc/aud_vid_quarrel_voc");
    return;
  }
  if (Done("get_cheesefigurine") && !Done("opn_streetvid")) RunAwayVideo();
}

// Takes over from PreOpen: lifts its lock and silences the ambience it started, then the callback
// starts the ambience again after the video.
void RmStreet::RunAwayVideo() {
  cmn().Lock(0);
  cmn().sound().StopAllEnv();
  MarkDone("opn_streetvid");
  cmn().videos().PlayFullscreenVideo(
      kRunAwayVideo,
      [this] {
        Fire("opn_streetvid");
        cmn().texts().ShowBbt("street_after_vid_karenrunsaway");
        cmn().sound().PlayAudio("env", kAmbience);
        cmn().PlayAudio("mus", kScareMusic, 0, false, 67);
      },
      "assets/levels/level1/audio/mus/aud_vid_karenrunsaway_mus");
}

// --- Karen's first dialog -------------------------------------------------------------------------

void RmStreet::FirstClick() {
  // The flag is set below as the dialog starts, not when it ends, so a second click during the
  // dialog is stopped here too.
  if (Done("clk_streetfirst")) return eng().log().debug("rm_street: Karen's first dialog has been held");
  if (DropRelease("Karen's first dialog")) return;
  Fire("clk_streetfirst_beg");
  Fire("clk_streetfirst_tsk");
  MarkDone("clk_streetfirst");
  // Keeps the room from being clicked while the dialog is opening.
  cmn().Lock(1);
  cmn().PlayAudio("mus", kBellsMusic, 0, false, 57);
  karen1_->Open();
}

// Called by Granny's phrase: after kListenDelay Karen plays her listening frames once and then
// returns to her usual body animation. Without the timer object it logs and leaves her as she is.
void RmStreet::KarenListens() {
  auto& E = eng();
  const char* timer = "tmr_street_dialog_karen1_timer_2";
  if (!Exists(timer)) return E.log().missing_object("time Karen's listening with", timer);
  E.timers().set_duration(timer, kListenDelay);
  E.timers().set_on_end(timer, [this] {
    const std::string body = "anm_street_dialog_karen1_body";
    Seq()
        .Frames(body, "func_karen_listen")
        .Then([this, body] {
          // Checked again because the listening frames take time, and the dialog's body may be
          // gone when they end.
          if (Exists(body)) eng().anim().play_frames(body, "func_karen_body");
        })
        .Run();
  });
  E.timers().start(timer);
}

void RmStreet::TurnZoomGatesOn() {
  for (const char* zoom : {kDoorZoom, kLadderZoom, kShopZoom, kBoothZoom}) {
    // The four zooms are the ones Register hands to Closeups, so each has a record to look up; a
    // zoom added to this list has to be declared there as well.
    const std::string& gate = CloseupOf(zoom)->gate;
    if (!Exists(gate)) continue;  // closed for good already
    SetInput(gate, true);
    BindCloseup(zoom);
  }
}

// --- the wrought door -----------------------------------------------------------------------------

void RmStreet::DropSymbol(int number) {
  const std::string sym = Symbol(number);
  Fire("use_" + sym + "_inv");
  Fire("use_" + sym + "_beg");
  // The first two symbols go straight in. For the third, the case must be in the inventory
  // beforehand, and the number is handed along until it is: with the mailbox still closed and
  // symbol 4 dropped last, the path is OpenMailbox(4), TakeCase(4), PlaceSymbol(4).
  if (!OthersPlaced(number)) return PlaceSymbol(number);
  // The third symbol closes the door's zoom for good: the case comes out of the mailbox first.
  if (Done("get_casewithsecret")) PlaceSymbol(number);
  else if (!Done("clk_casewithsecret")) OpenMailbox(number);
  else TakeCase(number);
}

// Leaves the given number itself out: for 3 it looks at 2 and 4 only. The answer is therefore the
// same before and after that symbol is marked done.
bool RmStreet::OthersPlaced(int number) {
  for (int n = 2; n <= 4; ++n)
    if (n != number && !Done("use_" + Symbol(n))) return false;
  return true;
}

// Shows the symbol going into the door and completes its use. The third one also opens the door,
// closes the zoom and goes on to mg_ondoor.
void RmStreet::PlaceSymbol(int number) {
  const std::string sym = Symbol(number);
  // Worked out once and captured by value, so the animation and the last step agree on whether
  // this is the third symbol.
  const bool third = OthersPlaced(number);
  const std::string amulet = "anm_wroughtdoor_use_amulet";
  Sequence s = Seq();
  s.Lock().Sound(Sfx("aud_use_wroughtsun")).Then([this, amulet] { SetAlpha(amulet, 1); });
  s.Frames(amulet, "func_" + SymbolShort(number) + "_use").Then([this, amulet] { SetAlpha(amulet, 0); });
  if (third) {
    s.Sound(Sfx("aud_zz_wroughtdoor_open_game")).Then([this] {
      SetAlpha("anm_wroughtdoor_door_open", 1);
      SetFrame("anm_wroughtdoor_door", 0, "func_door_static");
    });
    s.Frames("anm_wroughtdoor_door_open");
  }
  s.Then([this, sym, third] {
    cmn().Lock(0);
    // Must come before "_end" is fired, since that step's handler looks for all three symbols
    // done.
    MarkDone("use_" + sym);
    Fire("use_" + sym + "_end");
    if (!third) return;
    common().CloseSubRoom();
    cmn().GotoRoom("mg_ondoor");
  });
  s.Run();
}

// The number tells who asks: 1 is a click and only opens the mailbox, while 2 to 4 is the third
// symbol, which then goes on to TakeCase.
void RmStreet::OpenMailbox(int number) {
  if (Done("clk_casewithsecret")) {
    if (number == 1) return eng().log().debug("rm_street: the mailbox is open");
    return TakeCase(number);
  }
  Seq()
      .Then([this] { Fire("clk_casewithsecret_beg"); })
      .Lock()
      .Sound(Sfx("aud_clk_casewithsecret"))
      .Frames("anm_wroughtdoor_mailbox")
      .Then([this, number] {
        MarkDone("clk_casewithsecret");
        Fire("clk_casewithsecret_end");
        // After a click the input is free again. With a symbol the lock stays on through TakeCase,
        // and the last step of PlaceSymbol lifts it.
        if (number == 1) cmn().Lock(0);
        else TakeCase(number);
      })
      .Run();
}

// Takes the case if it is still in the mailbox, then places the waiting symbol if there is one.
// With 0 it is the player's own taking: nothing is placed, and a second attempt is only logged.
void RmStreet::TakeCase(int number) {
  if (!Done("get_casewithsecret")) {
    if (!Done("clk_casewithsecret")) return eng().log().debug("rm_street: the case lies in the closed mailbox");
    Take("get_casewithsecret");
  } else if (number == 0) {
    return eng().log().debug("rm_street: the case has been taken");
  }
  if (number >= 2) PlaceSymbol(number);
}

// --- the fire escape and the address --------------------------------------------------------------

void RmStreet::PullLadder() {
  // The closing of the zoom is handed over as the use's follow-up, so the ladder's end state comes
  // from the "use_umbrella" steps and not from here.
  Use({.event = "use_umbrella",
       .sound = Sfx("aud_use_umbrella"),
       .anim = "anm_fireescapeladder_ladder",
       .func = "func_umbrella_use",
       .then = [this] { common().CloseSubRoom(); }});
}

// Runs all steps at once, without a sequence or a lock. The highlight fades in last because the
// "_end" step first shows the way to the police department.
void RmStreet::UseAddress() {
  Fire("use_policedepartmentaddress_inv");
  Fire("use_policedepartmentaddress_beg");
  MarkDone("use_policedepartmentaddress");
  Fire("use_policedepartmentaddress_end");
  if (Exists(kForecourtFocus))
    eng().anim().animate(kForecourtFocus, engine::Prop::Alpha, {{0, 0}, {kHighlightFade, 1}});
}

// Returns true while an item is being dragged, and the caller must then give up its click. Called
// by FirstClick and OpenPhoneBook before they change anything.
bool RmStreet::DropRelease(const std::string& what) {
  if (!eng().input().dragging()) return false;
  eng().log().debug("rm_street: an item's drop is no click; " + what + " waits for one");
  return true;
}

// --- the birds ------------------------------------------------------------------------------------

void RmStreet::StartBirds() {
  // Set before the loop begins, so the checks in PreOpen and Open see it as running from now on.
  bird_progress_ = true;
  BirdLoop();
}

// Each round comes after a random pause between kBirdMin and kBirdMax and pairs one of three sound
// variants with the same flight animation.
void RmStreet::BirdLoop() {
  RandomLoop(kBirdTimer, kBirdMin, kBirdMax, [this](Sequence& s) {
    cmn().PlayAudio("snd", Sfx(random().Variant("aud_rm_street_birds_", 3)));
    s.Frames("anm_street_birds1");
  });
}

}  // namespace game
