// The phone booth zz_phonebooth: the voiced scene of its first opening with the melting
// receiver, the cloud symbol, and the phone book from which the ruler tears the incomplete address.
#include "engine/engine.hpp"
#include "engine/timers.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter1/rm_street/rm_street.hpp"
#include "game/content/chapter1/rm_street/street_names.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"
#include "game/core/subroom.hpp"

namespace game {

using namespace street;

namespace {
constexpr const char* kPhone = "anm_phonebooth_phone";
// The opening, the touch, the ruler and the resting poses all use this one animation object; the
// steps below change its function and frame, not the object.
constexpr const char* kBook = "anm_phonebooth_book";
constexpr const char* kAddress = "obj_phonebooth_incompleteaddress2";
}  // namespace

// Sets up the booth as a chain in which each step enables the next: opening the book switches on
// the ruler's place, the ruler brings up the address, and TearAddress puts it in the inventory.
// The cloud symbol stands outside this chain.
void RmStreet::RegisterPhonebooth() {
  const std::string zoom = kBoothZoom;
  ExposeChecked("get_incompleteaddress", &RmStreet::TearAddress);
  PickUps({{.event = "get_wroughtcloud", .item = "inv_wroughtcloud", .object = "spr_phonebooth_wroughtcloud",
            .zoom = zoom,
            .removes = {"gfx_phonebooth_wroughtcloud", "spr_phonebooth_wroughtcloud_sh"}}});
  Clicks({{.event = "clk_openphonebook", .place = "obj_phonebooth_clk_openphonebook",
           .action = [this] { OpenPhoneBook(); }, .zoom = zoom}});
  Hint("get_incompleteaddress",
       {.type = "get", .zz = zoom, .zz_gate = kBoothGate, .get_obj = "obj_phonebooth_incompleteaddress2_get"});
  // The first place names only the booth's gate and its zoom; the action and the event belong to
  // the second place, which counts inside the zoom.
  Drops({{.function = "use_ruler",
          .item = "inv_ruler",
          .places = {{.target = kBoothGate, .zoom = zoom},
                     {.target = "obj_phonebooth_use_ruler",
                      .action = [this] { UseRuler(); },
                      .event = "use_ruler",
                      .in_zoom = zoom}}}});
  Touches({{.function = "touch_phonebooth_book", .sound = Sfx("aud_xx_zz_phonebooth_book"),
            .bbt = "obj_phonebooth_use_ruler", .anim = kBook}});

  Handlers("opn_phonebooth", {{"",
                               [this] {
                                 // PhoneScene fires this after its melt frames. It sets the
                                 // resting state outright instead of relying on the animation: the
                                 // close-up phone stands at frame 400 of the melt, and the
                                 // street's own phone picture changes from 1 to 2.
                                 Delete("spr_street_phonebooth_phone_1");
                                 SetFrame(kPhone, 400, "func_phone_melt");
                                 SetAlpha("spr_street_phonebooth_phone_2", 1);
                               },
                               Under::Event}});
  // OpenPhoneBook fires "_beg" before the book moves, so the click place is gone while the
  // animation runs; "_end" comes after it and makes the open book answer input.
  Handlers("clk_openphonebook", {{"_beg", [this] { Delete("obj_phonebooth_clk_openphonebook"); }},
                                 {"_end", [this] {
                                    SetFrame(kBook, 0, "func_book_open_xx");
                                    SetInput(kBook, true);
                                    // Until the book is open the ruler's place takes no input,
                                    // which keeps the ruler from being used on a closed book.
                                    SetInput("obj_phonebooth_use_ruler", true);
                                  }}});
  // Once the ruler has been used, the book rests on the first frame of its take-address function
  // and the address becomes visible and takes input. Before that, TearAddress refuses.
  UsePlaceSteps("use_ruler", "inv_ruler", "obj_phonebooth_use_ruler", [this] {
    SetFrame(kBook, 0, "func_book_open_take_address_2");
    SetInput("spr_phonebooth_incompleteaddress", true);
    Set("gfx_phonebooth_incompleteaddress", {{"active", true}, {"visible", true}});
    Show(kAddress);
  });
  Handlers("get_incompleteaddress",
           {{"_inv",
             [this] {
               // The item is added from the address object on the page, so this step has to run
               // while kAddress is still there.
               AddItem("inv_incompleteaddress", kAddress);
               SetAlpha("inv_townmap_star_light", 1);
             },
             Under::Both, kInstant, kInstant},
            {"_mid", [this] { Delete("gfx_phonebooth_incompleteaddress"); }}});
  // Its end step closes the booth's gate once nothing is left inside (Register's gate closes).

  SubroomTable& table = Zoom(zoom);
  // PhonePreOpen and this Open test the same flag and belong together: the first locks the input,
  // and the scene started by the second unlocks it. If only one condition changed, the lock could
  // stay on with no scene to lift it.
  table.PreOpen = [this] { PhonePreOpen(); };
  table.Open = [this] {
    if (!Done("opn_phonebooth")) PhoneScene();
  };
}

void RmStreet::PhonePreOpen() {
  if (!Done("opn_phonebooth")) cmn().Lock(1);
}

// Plays once. The event is marked done before the sequence starts, so another opening of the zoom
// does not start the scene again, while the objects change only when "opn_phonebooth" is fired
// near the end.
void RmStreet::PhoneScene() {
  MarkDone("opn_phonebooth");
  // Only the bells begun by FirstClick are stopped here; other music plays on.
  if (cmn().sound().GetCurrentMusic() == kBellsMusic) cmn().sound().StopAllMus();
  Seq()
      .Sound(Sfx("aud_zz_phonebooth_anim"))
      .Frames(kPhone)
      .Then([this] {
        // The voice and the speaking frames are started without being waited for. The
        // Wait(kPhoneSpeech) that follows holds the sequence, so that constant has to match the
        // length of the voice line.
        cmn().texts().ShowDlgBbt("phonebooth_help_voc");
        cmn().PlayAudio("voc", Voc("aud_1lvl_phone_voc"));
        if (Exists(kPhone)) eng().anim().play_frames(kPhone, "func_phone_speak");
      })
      .Wait(kPhoneSpeech)
      .Then([this] {
        if (auto* ui = module<Interface>(module_name::kInterface)) ui->video().BBTHide();
      })
      .Sound(Sfx("aud_zz_phonebooth_anim_2"))
      .Frames(kPhone, "func_phone_melt")
      .Then([this] {
        // Lifts the lock set in PhonePreOpen, now that the melt has been played to its end.
        cmn().Lock(0);
        Fire("opn_phonebooth");
        cmn().texts().ShowBbt("phonebooth_open");
        cmn().PlayAudio("mus", kAppearMusic, 0, false, 19);
      })
      .Run();
}

// The event is marked done only after the frames, just before "_end" is fired; the input lock
// covers the time between.
void RmStreet::OpenPhoneBook() {
  if (Done("clk_openphonebook")) return eng().log().debug("rm_street: the phone book is open");
  // Letting go of a dragged item over the book must not open it as a click would.
  if (DropRelease("the phone book")) return;
  Seq()
      .Then([this] { Fire("clk_openphonebook_beg"); })
      .Lock()
      .Sound(Sfx("aud_clk_openphonebook"))
      .Frames(kBook)
      .Then([this] {
        MarkDone("clk_openphonebook");
        Fire("clk_openphonebook_end");
      })
      .Unlock()
      .Run();
}

void RmStreet::UseRuler() {
  Use({.event = "use_ruler",
       .sound = Sfx("aud_use_ruler"),
       .anim = kBook,
       .func = "func_book_open_use_ruler",
       .then = [this] { cmn().texts().ShowBbt("phonebooth_address"); }});
}

// Checks the order of play itself: a second call, or one before "use_ruler" is done, only writes
// to the log.
void RmStreet::TearAddress() {
  if (Done("get_incompleteaddress")) return eng().log().debug("rm_street: the address has been torn out");
  if (!Done("use_ruler")) return eng().log().debug("rm_street: the address is torn out with the ruler first");
  // Marked before the sequence runs, so a repeated call during the tearing animation stops at the
  // first check above and the item is not added twice.
  MarkDone("get_incompleteaddress");
  Seq()
      .Then([this] { Fire("get_incompleteaddress_mid"); })
      .Lock()
      .Sound(Sfx("aud_zz_phonebooth_rip_paper"))
      .Frames("anm_phonebooth_address")
      .Then([this] {
        // The item is added before "_end" is fired, and the zoom closes last, after every step
        // that works on the booth's objects.
        cmn().Lock(0);
        Fire("get_incompleteaddress_inv");
        Fire("get_incompleteaddress_end");
        cmn().PlayAudio("snd", kTakeSound);
        common().CloseSubRoom();
      })
      .Run();
}

}  // namespace game
