// The whiskey scene: the glasses on Oliver's table, his pouring and first line, the whiskey
// drunk, his dialog, and the hand-over of the pliers and the family photo (a two-sided note
// whose back is taken). Whichever of the two is taken second fades the dialog object away.
#include "engine/engine.hpp"
#include "engine/media.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter3/rm_insidehouse/rm_insidehouse.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
// Runs one scene as a chain of steps, each opened by the progress mark of the one before. The
// glasses' drop starts UseGlasses, its mark lets DrinkWhiskey through, and that one starts the
// CharacterDialog in oliver2_, whose finish fires the whiskey's end handler. After that TakePliers
// and the open, turn and take of the photo are accepted, and the second take goes on to
// HandOverEnd. The Register methods bind named steps to events, and the live methods fire those
// same events, so lasting changes belong in the handlers. The shared current_dialog mark is set
// while pouring and cleared in HandOverEnd.
constexpr const char* kGlassesPlace = "obj_insidehouse_use_glasses";
constexpr const char* kGlasses = "spr_insidehouse_oliver_glasses";
constexpr const char* kWhiskey = "obj_insidehouse_clk_drinkwhiskey";
constexpr const char* kBody = "anm_insidehouse_dialog_oliver2_body";
constexpr const char* kBody2 = "anm_insidehouse_dialog_oliver2_body_2";
constexpr const char* kHead = "anm_insidehouse_dialog_oliver2_head";
constexpr const char* kHeadHolder = "obj_insidehouse_dialog_oliver2_head";
constexpr const char* kLipsync1 = "vid_insidehouse_dialog_oliver2_lipsync1";
constexpr const char* kTakeStuff = "aud_rm_insidehouse_take_stuff";
constexpr const char* kBells = "assets/levels/common/audio/aud_bells_mus";

std::string Lipsync(int n) { return "vid_insidehouse_dialog_oliver2_lipsync" + std::to_string(n); }
}  // namespace

void RmInsidehouse::RegisterWhiskey() {
  // These steps give the table its look once the whiskey is poured. They delete phrase one's video
  // too, so a live run must not reach them while that phrase is still playing.
  UsePlaceSteps("use_glasses", "inv_glasses", kGlassesPlace, [this] {
    for (const char* o : {kGlasses, "anm_insidehouse_oliver_1", "spr_insidehouse_oliver_bottle_1", kLipsync1})
      DeleteIfPresent(o);
    Attach(kDialog, kName);
    Show(kDialog);
    Show(kWhiskey);
    for (const char* o : {"anm_insidehouse_oliver_2", kHead, "spr_insidehouse_oliver_bottle_2"}) SetAlpha(o, 1);
  });
  Drops({{.function = "use_glasses",
          .item = "inv_glasses",
          .places = {{.target = kGlassesPlace, .action = [this] { UseGlasses(); }, .event = "use_glasses"}}}});

  // The glass goes as soon as the drinking starts, which also takes away the object that could be
  // clicked a second time.
  Handlers("clk_drinkwhiskey", {{"_beg", [this] { Delete(kWhiskey); }},
                                {"_end", [this] {
                                   // The dialog's lip-sync videos are gone after it, also when a load replays this.
                                   for (int n = 1; n <= 6; ++n)
                                     DeleteIfPresent(Lipsync(n));
                                   // The head gets its new parent before the second body is
                                   // deleted. DrinkWhiskey has done the same swap by the time a
                                   // live run comes here, so each step must bear being repeated.
                                   if (Exists(kHead) && Exists(kHeadHolder)) Attach(kHead, kHeadHolder);
                                   DeleteIfPresent(kBody2);
                                   Show(kBody);
                                   SetAlpha(kHead, 1);
                                   OfferLook();
                                 }}});
  Clicks({{.event = "clk_drinkwhiskey", .place = kWhiskey, .action = [this] { DrinkWhiskey(); }}});

  // Phrase 1 is not in this list because UseGlasses plays it by hand.
  std::vector<DialogPhrase> phrases;
  // One length in seconds for each of phrases 2 to 6, read as times[n - 2]. For n = 2 that is 12
  // with voice file number 5, for n = 6 it is 14.6 with voice file number 9. A new phrase needs a
  // new entry here and a wider loop, and also a wider deletion loop in the whiskey's end handler.
  const double times[] = {12, 10.4, 7.4, 8.3, 14.6};
  for (int n = 2; n <= 6; ++n)
    phrases.push_back({.line = "dlg_oliver2_phrase_" + std::to_string(n),
                       .voice = kSounds.Voc("aud_3lvl_oliver_" + std::to_string(n + 3) + "_voc"),
                       .time = times[n - 2],
                       .lipsync = Lipsync(n)});
  Dialog(oliver2_, CharacterDialogDesc{
      .place = "insidehouse",
      .dialog = "oliver2",
      .phrases = std::move(phrases),
      .closing =
          [this](Sequence& s, bool) {
            s.Sound(Sfx(kTakeStuff)).Then([this] {
               // The things are shown before the body's frames start, so they are already there
               // while Oliver reaches out.
               SetAlpha(kHead, 1);
               OfferLook();
             }).Frames(kBody, "func_oliver_get_obj", 0);
          },
      .finish =
          [this](bool) {
            // Oliver holds the photo and the pliers out: drops stay refused here until both are
            // taken. A player who left during the dialog gets the mark back on entry (PreOpen).
            if (common().GetCurrentRoom().value_or("") == kName) cmn().dialog_buttons().current_dialog = kDialog;
            // The end handler deletes the lip-sync videos, so it is fired only here, after the
            // last phrase, and not when the whiskey is drunk.
            Fire("clk_drinkwhiskey_end");
            cmn().texts().ShowBbt("insidehouse_after_dialog");
            eng().anim().play_frames(kBody, "func_oliver_anm", false, {}, 0);
          }});
}

// The photo, the pliers and their shadows as Oliver holds them out.
void RmInsidehouse::OfferLook() {
  // Called at the dialog's closing and again from the whiskey's end handler. Either thing may
  // already have been taken and deleted when the handler is replayed, hence the checks.
  for (const char* o : {kPhoto, kPliers})
    if (Exists(o)) Show(o);
  for (const char* o : {"spr_insidehouse_familyphoto_sh", "spr_insidehouse_pliers_sh"})
    if (Exists(o)) Show(o, 1, false);
}

void RmInsidehouse::UseGlasses() {
  Seq()
      .Then([this] {
        Fire("use_glasses_inv");
        Fire("use_glasses_beg");
      })
      .Lock()
      .Sound(Sfx("aud_rm_insidehouse_put_table"))
      .Animate(kGlasses, engine::Prop::Alpha, {{0, 0}, {0.3, 1}, {0.5, 1}})
      .Then([this] {
        // From here the mark names this dialog; HandOverEnd is what clears it once both things are
        // taken.
        cmn().dialog_buttons().current_dialog = kDialog;
        SetFrame(kBody2, 0, "func_whiskey_use");
        Attach(kDialog, kName);
      })
      .Animate(kDialog, engine::Prop::Alpha, {{0, 0}, {0.5, 1}})
      .Then([this] {
        // Marked before the pouring is shown, while input is still locked. The use's end event
        // follows only after phrase one.
        MarkDone("use_glasses");
        cmn().PlayAudio("snd", Sfx("aud_rm_insidehouse_fill_alcohol"));
        cmn().PlayAudio("mus", kBells, 0, false, kBellsSeconds);
      })
      .Frames(kBody2, "func_whiskey_use")
      .Then([this] {
        cmn().texts().ShowDlgBbt("dlg_oliver2_phrase_1");
        cmn().PlayAudio("voc", kSounds.Voc("aud_3lvl_oliver_4_voc"));
        eng().anim().play_frames(kBody2, "func_oliver_anm_with_glass", false, {}, 0);
        // The drawn head is hidden while the video shows the speaking face, and it comes back
        // after the wait below.
        SetAlpha(kHead, 0);
        if (Exists(kLipsync1)) eng().video().play(kLipsync1);
      })
      .Wait(kPhraseOneSeconds)
      .Unlock()
      .Then([this] {
        // Must stay behind the wait: the use's steps remove the video that phrase one is playing.
        Fire("use_glasses_end");
        if (auto* ui = module<Interface>(module_name::kInterface)) ui->video().BBTHide();
        SetAlpha(kHead, 1);
      })
      .Run();
}

void RmInsidehouse::DrinkWhiskey() {
  // The done mark is set only after the drinking frames. Until then the lock and the deleted glass
  // keep a second click from starting the sequence again.
  if (!Done("use_glasses") || Done("clk_drinkwhiskey"))
    return eng().log().debug("rm_insidehouse: the whiskey is not poured or is drunk already");
  Seq()
      .Then([this] { Fire("clk_drinkwhiskey_beg"); })
      .Lock()
      .Sound(Sfx("aud_rm_insidehouse_take_alcohol"))
      .Frames(kBody2, "func_oliver_and_rick", 0)
      .Then([this] {
        // Set before the dialog begins, so this mark alone does not mean that the dialog is over.
        // TakePliers and OpenPhoto therefore also ask whether oliver2_ is running.
        MarkDone("clk_drinkwhiskey");
        if (Exists(kHead) && Exists(kHeadHolder)) Attach(kHead, kHeadHolder);
        DeleteIfPresent(kBody2);
        Show(kBody);
        SetFrame(kBody, 0);
      })
      .Unlock()
      .Then([this] { oliver2_->Begin(); })
      .Run();
}

// --- the hand-over --------------------------------------------------------------------------------

void RmInsidehouse::RegisterHandOver() {
  // Builds the end step for one take, given the other take's event. With only the pliers taken,
  // the photo's mark is missing and the dialog object stays. With both taken, the first handler to
  // run deletes it and the other finds nothing left, so a replay of both is harmless.
  const auto remove_dialog_if = [this](const char* other) {
    return [this, other] {
      if (Done(other) && Exists(kDialog)) Delete(kDialog);
    };
  };
  Hint("get_pliers", {.type = "get", .get_obj = kPliers});
  Hint("get_familyphoto", {.type = "get", .get_obj = kPhoto});
  for (const char* get : {"get_pliers", "get_familyphoto"}) HoldHint(get, "clk_drinkwhiskey");
  Handlers("get_pliers", {{"_inv", [this] { AddItem("inv_pliers", kPliers); }, Under::Both, kInstant},
                          {"_mid",
                           [this] {
                             for (const char* o : {"gfx_insidehouse_pliers", "spr_insidehouse_pliers_sh"})
                               DeleteIfPresent(o);
                           }},
                          {"_end", remove_dialog_if("get_familyphoto")}});
  Handlers("get_familyphoto", {{"_inv",
                                [this] {
                                  // The photo is added from the note's back, since that is the
                                  // side on show when TakePhoto accepts it.
                                  AddItem("inv_familyphoto", kNoteBack);
                                  GlobalTask(kPhotoTask);
                                },
                                Under::Both, kInstant},
                               {"_mid",
                                [this] {
                                  for (const char* o : {"gfx_insidehouse_familyphoto", "spr_insidehouse_familyphoto_sh", kPhoto})
                                    DeleteIfPresent(o);
                                  // The note's front was turned away.
                                  if (Exists(kNoteFront)) Set(kNoteFront, {{"alpha", 0}, {"input", false}});
                                }},
                               {"_end", remove_dialog_if("get_pliers")}});
  expose("get_pliers", [this](const engine::Args&) {
    TakePliers();
    return engine::Json();
  });
  // The photo takes three calls in order: open the note, turn it, then take it from its back.
  expose("open_familyphoto", [this](const engine::Args&) {
    OpenPhoto();
    return engine::Json();
  });
  expose("turn_photo", [this](const engine::Args&) {
    TurnPhoto();
    return engine::Json();
  });
  expose("get_familyphoto", [this](const engine::Args&) {
    TakePhoto();
    return engine::Json();
  });
}

// Expects both takes to be marked already, because the end handler deletes the dialog object only
// if the other take is done. The event is fired after the half-second fade, as firing it sooner
// would remove the object in mid-fade.
void RmInsidehouse::HandOverEnd(const std::string& end) {
  cmn().dialog_buttons().current_dialog.clear();
  ShowGlobalTask();
  Seq().Lock().Animate(kDialog, engine::Prop::Alpha, {{0, 1}, {0.5, 0}}).Unlock().Then([this, end] { Fire(end); }).Run();
}

void RmInsidehouse::TakePliers() {
  if (!Done("clk_drinkwhiskey") || (oliver2_ && oliver2_->running()) || Done("get_pliers"))
    return eng().log().debug("rm_insidehouse: the pliers are not held out");
  MarkDone("get_pliers");
  Fire("get_pliers_inv");
  Fire("get_pliers_mid");
  cmn().PlayAudio("snd", kTakeSound);
  // If the photo is still to come, the dialog object and its mark stay as they are, and TakePhoto
  // finishes the hand-over.
  if (Done("get_familyphoto")) HandOverEnd("get_pliers_end");
}

void RmInsidehouse::OpenPhoto() {
  if (!Done("clk_drinkwhiskey") || (oliver2_ && oliver2_->running()))
    return eng().log().debug("rm_insidehouse: the photo is not held out");
  // Asked before the pliers are touched, so a click that cannot open the note does not take them
  // either.
  if (!note_.CanOpen()) return;
  // The pliers lie over the photo: they come first.
  if (!Done("get_pliers")) TakePliers();
  if (note_.Open()) note_open_ = true;
}

void RmInsidehouse::TurnPhoto() {
  if (note_.Turn()) note_open_ = true;
}

void RmInsidehouse::TakePhoto() {
  // The done check comes first, so LeaveBack is not called again once the photo is taken.
  if (Done("get_familyphoto") || !note_.LeaveBack())
    return eng().log().debug("rm_insidehouse: the photo's back is not on show");
  note_open_ = false;
  MarkDone("get_familyphoto");
  Fire("get_familyphoto_inv");
  Fire("get_familyphoto_mid");
  cmn().PlayAudio("snd", kTakeSound);
  if (Done("get_pliers")) HandOverEnd("get_familyphoto_end");
  // Input goes off before the fade, so the vanishing note cannot be clicked during its last 0.3
  // seconds.
  SetInput(kNoteBack, false);
  SetInput(kNote, false);
  FadeAlpha(kNote, 1, 0, 0.3);
}

}  // namespace game
