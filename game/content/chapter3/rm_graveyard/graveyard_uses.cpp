// The items used in the graveyard: twelve uses in the four zooms, the lighter (every drop of it,
// in any room or close-up of the chapter, comes here), the lantern hung at the grave and the flare
// gun fired at the villain. Every `_end` step sets its group's look from the done flags as they
// stand, so the same step serves the live use and the replay at a chapter load.
#include "engine/engine.hpp"
#include "engine/media.hpp"
#include "game/kit/chapter_end.hpp"
#include "game/services/collectables.hpp"
#include "game/services/dialog_buttons.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/services/videos.hpp"
#include "game/content/chapter3/inventory3/inventory3.hpp"
#include "game/content/chapter3/level3.hpp"
#include "game/content/chapter3/rm_graveyard/rm_graveyard.hpp"
#include "game/core/common.hpp"
#include "game/core/hubs.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {

constexpr const char* kLighter = "inv_lvl3lighter";
constexpr const char* kGraveLighterPlace = "obj_graveyard_use_lvl3lighter1";
constexpr const char* kDark = "spr_graveyard_dark";
constexpr const char* kLanternPlace = "obj_graveyard_use_lantern";
constexpr const char* kFlareGunPlace = "obj_graveyard_use_flaregun";
constexpr const char* kVillain = "anm_graveyard_skarrow";
constexpr const char* kForestGate = "gho_graveyard_throughforest";
constexpr const char* kFlareGun = "spr_graveyard_flaregun";
constexpr const char* kFigures = "anm_graveyard_karen_n_co";
constexpr const char* kFirstMusic = "assets/levels/common/audio/aud_first_appear_1_mus";
constexpr double kFirstMusicTime = 19;
constexpr const char* kGoneVideo = "assets/levels/level3/rm_graveyard/vid_gone";
constexpr const char* kGoneMusic = "assets/levels/level3/audio/mus/aud_vid_gone_mus";
// Luther's room: the barrel's zoom, its gate and the lighter's place inside.
constexpr const char* kLuthersroom = "rm_luthersroom";
constexpr const char* kBarrel = "zz_barrel";
constexpr const char* kBarrelGate = "gzz_luthersroom_barrel";
constexpr const char* kBarrelPlace = "obj_barrel_use_lvl3lighter3";
constexpr const char* kOutro = "assets/levels/level3/rm_luthersroom/vid_lvl3outro";
constexpr const char* kOutroMusic = "assets/levels/level3/audio/mus/aud_vid_lvl3outro_mus";
constexpr const char* kOutroVoice = "assets/levels/level3/audio/voc/aud_vid_lvl3outro_voc";
// The altar's podium and the skull's two looks.
constexpr const char* kPodium = "anm_altar_podium";
constexpr const char* kSkullJaw = "spr_altar_skull_jaw";
constexpr const char* kSkullShadow = "spr_altar_skull_sh";
constexpr const char* kSkull = "anm_altar_skull";


}  // namespace

void RmGraveyard::RegisterUses() {
  RegisterTreeUses();
  RegisterPrecipiceUses();
  RegisterGraveUses();
  RegisterAltarUses();
  RegisterLighter();
  RegisterLantern();
  RegisterFlareGun();
}

// --- the zooms' drops -----------------------------------------------------------------------------

namespace {

// A zoom use's drop: the zoom's gate (opening the zoom, once `gate_needs` are done), then the use
// place inside it.
Drop ZoomDrop(const std::string& event, const std::string& item, const std::string& zoom, const std::string& gate,
              std::vector<std::string> gate_needs, std::function<void()> action) {
  // The gate entry has no action of its own, only the zoom it belongs to; the second entry carries
  // the action. substr(3) drops the zoom's three-character prefix, so a zoom named zz_bigtree with
  // the event use_sharpstone gives obj_bigtree_use_sharpstone. That string has to match the place
  // handed to UsePlaceSteps for the same event, and a zoom name shorter than three characters
  // would make substr throw. Only the altar sets free_frame.
  return {.function = event,
          .item = item,
          .places = {{.target = gate, .zoom = zoom, .free_frame = zoom == RmGraveyard::kAltar, .needs = std::move(gate_needs)},
                     {.target = "obj_" + zoom.substr(3) + "_" + event, .action = std::move(action), .event = event,
                      .in_zoom = zoom, .gate = gate}}};
}

}  // namespace

// The lambdas stored here run long after this function has returned, so they copy the names built
// inside it instead of referring to them.
void RmGraveyard::RegisterTreeUses() {
  // A straw doll: its doll and shadow fade in; with both in, the tree's puzzle starts.
  auto doll = [this](const std::string& event, const std::string& other, const std::string& n,
                     const std::string& room_doll) {
    // substr(4) cuts "use_" off the event, so use_strawdoll1 asks for inv_strawdoll1 and
    // use_strawdol2 for inv_strawdol2. The spelling of the event is therefore part of the item's
    // and the place's name, and changing one means changing all three.
    const std::string item = "inv_" + event.substr(4);
    // The number n belongs to the sprite names and is not the doll's own number: the first doll
    // uses 3 and the second uses 5.
    const std::string doll = "spr_bigtree_minigame_doll_" + n;
    const std::string shadow = "spr_bigtree_minigame_shadow_" + n;
    UsePlaceSteps(event, item, "obj_bigtree_" + event, [this, doll, shadow, other, room_doll] {
      for (const std::string& o : {doll, shadow, room_doll}) SetAlpha(o, 1);
      // The dolls take clicks only when the other doll is in as well. With both done the order of
      // the two steps does not matter, since each one finds the other's flag.
      if (Done(other)) SetInput("anm_bigtree_dolls", true);
    });
    std::vector<std::string> gate_needs;
    // Only the first doll adds this condition to the big tree's gate. For the second doll the list
    // stays empty, so its drop on the gate has no such wait.
    if (event == "use_strawdoll1") gate_needs.push_back("get_flaregun");
    return ZoomDrop(event, item, kBigtree, kBigtreeGate, std::move(gate_needs), [this, event, other, doll, shadow] {
      Use({.event = event,
           .sound = Sfx("aud_use_strawdoll"),
           .play =
               [this, doll, shadow](Sequence& s) {
                 // The shadow's fade is only started here, and the doll's fade follows at once as
                 // the step the sequence waits for. Both last 0.3, so the two appear together.
                 s.Then([this, shadow] { FadeAlpha(shadow, 0, 1, 0.3); });
                 s.Animate(doll, engine::Prop::Alpha, {{0, 0}, {0.3, 1}});
               },
           .then =
               [this, other] {
                 // After the first doll this does nothing. After the second, in whichever order
                 // they were dropped, the puzzle is shown.
                 if (Done(other)) cmn().MiniGameShow();
               }});
    });
  };
  // This step names the same func_hook_sharpstone that the live drop plays, so a load ends in the
  // pose the player saw. Change the name in both places.
  UsePlaceSteps("use_sharpstone", "inv_sharpstone", "obj_bigtree_use_sharpstone", [this] {
    SetFrame("anm_bigtree_hook", 400, "func_hook_sharpstone");
    SetInput("anm_bigtree_hook", true);
  });
  Drops({ZoomDrop("use_sharpstone", "inv_sharpstone", kBigtree, kBigtreeGate, {},
                  [this] {
                    Use({.event = "use_sharpstone",
                         .sound = Sfx("aud_use_sharpstone"),
                         .play =
                             [this](Sequence& s) {
                               // The wooden part is switched on before the hook moves, so it is
                               // already there when the step after the animation collects it.
                               s.Then([this] { Set("gfx_bigtree_woodenpart1", {{"active", true}, {"visible", true}}); });
                               s.Frames("anm_bigtree_hook", "func_hook_sharpstone", 0);
                             },
                         .then =
                             [this] {
                               // The hook hands over the bent branch (its own take) and the first
                               // wooden part with it, without a second sound.
                               eng().run_text_call(Call("get_bentbranch"));
                               // The check keeps a part that is already recorded from being marked
                               // and announced twice. The mark goes before Fire so that a handler
                               // which reads the done flag finds it set.
                               if (!Done("get_woodenpart1")) {
                                 MarkDone("get_woodenpart1");
                                 Fire("get_woodenpart1");
                               }
                             }});
                  }),
         doll("use_strawdoll1", "use_strawdol2", "3", "spr_graveyard_bigtree_doll1"),
         doll("use_strawdol2", "use_strawdoll1", "5", "spr_graveyard_bigtree_doll2")});
}

void RmGraveyard::RegisterPrecipiceUses() {
  UsePlaceSteps("use_tiewithhook", "inv_tiewithhook", "obj_precipice_use_tiewithhook", [this] {
    Delete("anm_precipice_lantern");
    // The hanging lantern goes in either case, but the loose one is shown only while it has not
    // been taken. Without this return, a load after the take would put a collected lantern back in
    // the zoom.
    if (Done("get_oldlantern")) return;
    Show("spr_precipice_oldlantern");
    SetAlpha("spr_precipice_oldlantern_sh", 1);
  });
  Drops({ZoomDrop("use_tiewithhook", "inv_tiewithhook", kPrecipice, kPrecipiceGate, {}, [this] {
    Use({.event = "use_tiewithhook", .sound = Sfx("aud_use_tiewithhook"), .anim = "anm_precipice_lantern"});
  })});
  // The pruners' drop belongs to the sheriff's yard, which fires these steps here. The skull and
  // the vial lie behind the branches they cut.
  for (const char* get : {"get_lvl3skull", "get_vialwithdarkliquid"}) HoldHint(get, "use_pruners2");
  // This hint is written out by hand because the drop is registered elsewhere: it names the zoom,
  // its gate, the place and the item.
  Hint("use_pruners2", {.type = "use", .zz = kPrecipice, .zz_gate = kPrecipiceGate, .use_place = kPrunersPlace,
                        .inv_obj = "inv_pruners"});
  // The pruners stay after their first use, at either place, and leave at the second.
  UsePlaceSteps({.event = "use_pruners2",
                 .item = "inv_pruners",
                 .places = {kPrunersPlace},
                 .end =
                     [this] {
                       Delete("spr_graveyard_precipice_branch_1");
                       SetFrame("anm_precipice_branches", 400, "func_pruner_use");
                       SetInput("anm_precipice_branches", true);
                       // The skull and the vial lay behind the branches: now they can be taken.
                       for (const char* x : {"lvl3skull", "vialwithdarkliquid"}) {
                         // The short name yields three identifiers: lvl3skull gives get_lvl3skull
                         // for the flag, gfx_precipice_lvl3skull for the group switched on and
                         // spr_precipice_lvl3skull for the sprite that takes the click.
                         const std::string get = std::string("get_") + x;
                         // An item taken earlier is passed over, so replaying the cut branches
                         // does not bring it back. The other item is still handled, which is why
                         // this is a continue and not a return.
                         if (Done(get)) continue;
                         Set(std::string("gfx_precipice_") + x, {{"active", true}, {"visible", true}});
                         SetInput(std::string("spr_precipice_") + x, true);
                       }
                     },
                 .spent_with = "use_pruners1"});
}

void RmGraveyard::RegisterGraveUses() {
  // Both letters' steps and the shared one below ask this same question. With one letter in, that
  // letter's own step sets the look; with both in, those steps return early and the shared step
  // sets the melted vane. The two looks therefore never compete, whichever step runs first.
  const auto both = [this] { return Done("use_letters") && Done("use_lettere"); };
  UsePlaceSteps("use_letters", "inv_letters", "obj_troysgrave_use_letters", [this, both] {
    if (both()) return;
    SetFrame("anm_troysgrave_sn", 0, "func_shaft_s_n_xx");
    SetAlpha("spr_troysgrave_letters", 1);
    SetAlpha("spr_graveyard_troysgrave_letters", 1);
    SetAlpha("spr_graveyard_troysgrave_letters_sh", 1);
  });
  UsePlaceSteps("use_lettere", "inv_lettere", "obj_troysgrave_use_lettere", [this, both] {
    if (both()) return;
    SetFrame("anm_troysgrave_we", 0, "func_shaft_w_e_xx");
    SetAlpha("spr_troysgrave_lettere", 1);
    SetAlpha("spr_graveyard_troysgrave_lettere", 1);
  });
  // The melted vane, once both letters are in.
  for (const char* e : {"use_letters", "use_lettere"})
    Handlers(e, {{"_end", [this, both] {
                    // Registered for both events because either letter can be the second one. With
                    // a single letter in, the step leaves the vane alone.
                    if (!both()) return;
                    Delete({"anm_troysgrave_we", "spr_troysgrave_shaft1", "vid_troysgrave_melting", "obj_troysgrave_letters",
                            "spr_graveyard_troysgrave_vane_1", "spr_graveyard_troysgrave_vane_1_sh",
                            "spr_troysgrave_letters", "spr_troysgrave_lettere", "spr_graveyard_troysgrave_letters",
                            "spr_graveyard_troysgrave_letters_sh", "spr_graveyard_troysgrave_lettere"});
                    // The s_n shaft is the one piece of the old vane that is kept, since it
                    // carries the melting animation. The w_e shaft, the letters and the video are
                    // deleted above.
                    SetFrame("anm_troysgrave_sn", 400, "func_melting_cube");
                    SetInput("anm_troysgrave_sn", true);
                    SetAlpha("anm_troysgrave_p_smoke", 1);
                    SetAlpha("anm_graveyard_troysgrave_vane_2", 1);
                  }}});
  // The four const char* arguments are copied as pointers into callbacks that run later, so
  // callers must pass string literals, as the two below do, and not text from a temporary string.
  // The item's name comes from the event: use_letters gives inv_letters.
  auto letter = [this](const char* event, const char* other, const char* shaft, const char* func) {
    return ZoomDrop(event, std::string("inv_") + std::string(event).substr(4), kTroysgrave, kTroysgraveGate, {},
                    [this, event, other, shaft, func] {
                      Use({.event = event,
                           .sound = Sfx("aud_use_letter"),
                           .play =
                               [this, other, shaft, func](Sequence& s) {
                                 s.Frames(shaft, func, 0);
                                 // Only the other letter is tested, as this one is being placed
                                 // right now. The first letter just turns its shaft; for the
                                 // second, the melting is added to the same sequence and plays
                                 // before the use is over.
                                 if (Done(other)) Melt(s);
                               }});
                    });
  };
  Drops({letter("use_letters", "use_lettere", "anm_troysgrave_sn", "func_use_obj_s"),
         letter("use_lettere", "use_letters", "anm_troysgrave_we", "func_use_obj_e")});
}

// Appends steps to the caller's sequence and does not run it. The melting video stands in for the
// two shafts, then the s_n shaft returns for the last animation. The objects are only hidden or
// shown here; their removal is left to the letters' shared `_end` step.
void RmGraveyard::Melt(Sequence& s) {
  constexpr const char* video = "vid_troysgrave_melting";
  s.Sound(Sfx("aud_zz_troysgrave_melt"));
  s.Then([this] {
    if (Exists(video) && Exists(kTroysgrave)) Attach(video, kTroysgrave);
    SetAlpha(video, 1);
    SetAlpha("anm_troysgrave_sn", 0);
    SetAlpha("anm_troysgrave_we", 0);
    SetAlpha("spr_troysgrave_shaft1", 1);
    if (Exists(video)) eng().video().play(video);
  });
  // The length is read while the sequence is being built, before the video has started. If the
  // video object is absent the wait is 0 and the melting goes straight on to the shaft's
  // animation, so a missing video cannot stall the sequence.
  s.Wait(Exists(video) ? eng().video().length(video) : 0);
  // Only the s_n shaft comes back. The w_e shaft stays hidden, because the cube animation that
  // follows plays on s_n alone.
  s.Then([this] {
    SetAlpha("anm_troysgrave_sn", 1);
    SetAlpha("spr_troysgrave_shaft1", 0);
  });
  s.Frames("anm_troysgrave_sn", "func_melting_cube", 0);
  // The smoke is started outside the sequence, so the sequence does not wait for its animation to
  // end.
  s.Then([this] {
    SetAlpha("anm_troysgrave_p_smoke", 1);
    if (Exists("anm_troysgrave_p_smoke")) eng().anim().play_frames("anm_troysgrave_p_smoke", "");
  });
}

void RmGraveyard::RegisterAltarUses() {
  // The altar opens when the crystal and the paint are both in, in either order. The single steps
  // below step aside once this is true and leave the look to the shared step after them.
  const auto open = [this] { return Done("use_oddcrystal") && Done("use_paint"); };
  UsePlaceSteps("use_oddcrystal", "inv_oddcrystal", "obj_altar_use_oddcrystal", [this, open] {
    if (open()) return;
    SetFrame(kPodium, 0, "func_hh_bawl");
    SetFrame("anm_altar_crystal", 400);
  });
  UsePlaceSteps("use_paint", "inv_paint", "obj_altar_use_paint", [this, open] {
    // The func name contains a space and is the same text the live drop plays; it is an
    // identifier, so it has to stay exactly as written.
    if (!open()) SetFrame(kPodium, 400, "func_altar_paint use");
  });
  for (const char* e : {"use_oddcrystal", "use_paint"})
    Handlers(e, {{"_end", [this, open] {
                    // Until both items are in, the altar stays closed and the two things inside
                    // take no clicks. The crystals are deleted here, while the live opening only
                    // hides them.
                    if (!open()) return;
                    Delete({"anm_altar_crystal", "anm_altar_crystals", "spr_graveyard_altar_closed"});
                    SetFrame(kPodium, 400, "func_altar_open");
                    Show("obj_altar_inside_1");
                    for (const char* o : {"obj_altar_amuletmotorcycle", "obj_altar_hearthtile2"}) SetInput(o, true);
                    SetAlpha("spr_graveyard_altar_open_1", 1);
                  }}});
  // The amulet and the hearth tile lie in the closed altar: their hints wait for it to open;
  // the protective amulet waits for the podium's three offerings.
  HoldHintUntil({"get_hearthtile2", "get_amuletmotorcycle"}, {"use_oddcrystal", "use_paint"});
  // The event and item names differ for each offering, but the order of the three is free: the
  // hint waits until all of them are done.
  HoldHintUntil({"get_protectiveamulet"}, {"use_oldtotem", "use_lvl3skull", "use_feathers"});

  const auto podium = [this] { return Done("use_oldtotem") && Done("use_lvl3skull") && Done("use_feathers"); };
  // The look for skull and totem together: the lying skull's two sprites go and the seated skull
  // is shown in their place. Either offering's step can call it, depending on which came second.
  const auto seat = [this] {
    Delete({kSkullJaw, kSkullShadow});
    SetAlpha(kSkull, 1);
    SetFrame(kSkull, 400);
  };
  UsePlaceSteps("use_oldtotem", "inv_oldtotem", "obj_altar_use_oldtotem", [this, podium, seat] {
    if (podium()) return;
    // With the skull laid down first and the totem added now, the skull has to change from lying
    // to seated. With the totem first there is no skull yet, and only the totem is set.
    if (Done("use_lvl3skull")) seat();
    SetFrame("anm_altar_totem", 400);
  });
  UsePlaceSteps("use_lvl3skull", "inv_lvl3skull", "obj_altar_use_lvl3skull", [this, podium, seat] {
    if (podium()) return;
    // The totem is there already, so the skull goes straight to the seated look and the lying
    // sprites are not shown. Without the totem the code goes on to show jaw and shadow.
    if (Done("use_oldtotem")) return seat();
    SetAlpha(kSkullJaw, 1);
    SetAlpha(kSkullShadow, 1);
  });
  UsePlaceSteps("use_feathers", "inv_feathers", "obj_altar_use_feathers", [this, podium] {
    if (!podium()) SetFrame("anm_altar_feathers", 400);
  });
  for (const char* e : {"use_oldtotem", "use_lvl3skull", "use_feathers"})
    Handlers(e, {{"_end", [this, podium] {
                    // The offerings vanish into the opened podium only when all three are done,
                    // and only then does the amulet take clicks. The room's view changes along
                    // with the zoom: its first open altar sprite is deleted and the second one is
                    // shown.
                    if (!podium()) return;
                    Delete({"anm_altar_totem", "anm_altar_feathers", kSkull, kSkullJaw, kSkullShadow,
                            "spr_graveyard_altar_open_1"});
                    SetFrame(kPodium, 400, "func_podium");
                    SetInput("obj_altar_protectiveamulet", true);
                    SetAlpha("spr_graveyard_altar_open_2", 1);
                  }}});

  // Builds the action of a drop whose sound is named after its event, so use_paint plays
  // aud_use_paint. The event pointer is kept in the returned callback, so it must be a string
  // literal.
  auto use = [this](const char* event, std::function<void(Sequence&)> play) {
    return [this, event, play] {
      Use({.event = event, .sound = Sfx("aud_" + std::string(event)), .play = play});
    };
  };
  // The skull before the totem is laid down; with the totem there it is seated.
  auto skull = [this](Sequence& s) {
    // The flag is read when the sequence is built. Without the totem the skull only fades in lying
    // down, and the podium need not be tested, because an offering is still missing.
    if (!Done("use_oldtotem")) {
      s.Sound(Sfx("aud_zz_altar_put_skull"));
      s.Then([this] { FadeAlpha(kSkullShadow, 0, 1, 0.3); });
      s.Animate(kSkullJaw, engine::Prop::Alpha, {{0, 0}, {0.3, 1}});
      return;
    }
    SeatSkull(s);
    PodiumTest(s, "use_lvl3skull");
  };
  Drops({ZoomDrop("use_oddcrystal", "inv_oddcrystal", kAltar, kAltarGate, {"get_flaregun"},
                  use("use_oddcrystal",
                      [this](Sequence& s) {
                        s.Frames("anm_altar_crystal");
                        // The crystal plays its own animation first and the opening is added
                        // behind it. If the paint is not in yet, the sequence ends with the
                        // crystal.
                        if (Done("use_paint")) AltarOpening(s);
                      })),
         ZoomDrop("use_paint", "inv_paint", kAltar, kAltarGate, {},
                  use("use_paint",
                      [this](Sequence& s) {
                        s.Frames(kPodium, "func_altar_paint use", 0);
                        if (Done("use_oddcrystal")) AltarOpening(s);
                      })),
         ZoomDrop("use_oldtotem", "inv_oldtotem", kAltar, kAltarGate, {},
                  use("use_oldtotem",
                      [this](Sequence& s) {
                        s.Frames("anm_altar_totem");
                        // Without the skull the podium cannot be complete, so the step ends after
                        // the totem's animation. With it, the skull is seated first and the podium
                        // tested after, so that the opening starts from the finished arrangement.
                        if (!Done("use_lvl3skull")) return;
                        SeatSkull(s);
                        PodiumTest(s, "use_oldtotem");
                      })),
         // The skull's sound is its look's: laid down or seated.
         ZoomDrop("use_lvl3skull", "inv_lvl3skull", kAltar, kAltarGate, {},
                  [this, skull] { Use({.event = "use_lvl3skull", .play = skull}); }),
         ZoomDrop("use_feathers", "inv_feathers", kAltar, kAltarGate, {},
                  use("use_feathers", [this](Sequence& s) {
                    s.Frames("anm_altar_feathers");
                    // The feathers change nothing about the skull, so only the podium is tested.
                    // If totem and skull are both in, the opening follows the feathers' animation.
                    PodiumTest(s, "use_feathers");
                  }))});
}

// Adds the opening to the sequence of whichever item came second. The crystals are hidden by alpha
// just before the podium's animation; the `_end` step deletes them later.
void RmGraveyard::AltarOpening(Sequence& s) {
  s.Sound(Sfx("aud_zz_altar_open"));
  s.Then([this] {
    SetAlpha("anm_altar_crystal", 0);
    SetAlpha("anm_altar_crystals", 0);
  });
  s.Frames(kPodium, "func_altar_open", 0);
}

// The skull seated on the totem: the lying skull fades out while the seated one plays.
void RmGraveyard::SeatSkull(Sequence& s) {
  s.Sound(Sfx("aud_use_lvl3skull"));
  s.Then([this] {
    // When the totem came first, the skull was never laid down and its jaw has no alpha. Starting
    // a fade at 1 would then make the lying skull flash up, so the fade runs only if the jaw can
    // be seen.
    if (Alpha(kSkullJaw) > 0) {
      FadeAlpha(kSkullJaw, 1, 0, 0.15);
      FadeAlpha(kSkullShadow, 1, 0, 0.15);
    }
    SetAlpha(kSkull, 1);
  });
  s.Frames(kSkull);
}

// The third offering opens the podium.
void RmGraveyard::PodiumTest(Sequence& s, const std::string& self) {
  // The offering being placed passes its own event as self and is skipped, so the test does not
  // depend on whether its flag is set yet. With totem and feathers done, placing the skull checks
  // those two and opens the podium; if one is missing, nothing is added to the sequence.
  for (const char* e : {"use_oldtotem", "use_lvl3skull", "use_feathers"})
    if (e != self && !Done(e)) return;
  s.Sound(Sfx("aud_zz_altar_skull_open"));
  s.Then([this] {
    for (const char* o : {"anm_altar_totem", "anm_altar_feathers", kSkull, kSkullJaw}) SetAlpha(o, 0);
  });
  s.Frames(kPodium, "func_podium", 0);
}

// --- the lighter ----------------------------------------------------------------------------------

void RmGraveyard::RegisterLighter() {
  Handlers("use_lvl3lighter1",
           {{"_mb", [this] { cmn().collectables().ChangeRoomMiniback(kName, 2); }, Under::Both, kInstant, kInstant},
            {"_beg", [this] { Delete(kGraveLighterPlace); }},
            {"_end", [this] {
               // The flame is attached only if both the flame and the light it belongs to exist,
               // since this step also runs in a replay, when either may be gone.
               if (Exists("anm_graveyard_grave_lighter_fire") && Exists("obj_graveyard_grave_light_2"))
                 Attach("anm_graveyard_grave_lighter_fire", "obj_graveyard_grave_light_2");
               Delete({kDark, "anm_graveyard_grave_lighter_1"});
               SetAlpha("anm_graveyard_grave_lighter_2", 1);
               // From here on the planks can be clicked. BreakPlank refuses every push until
               // use_lvl3lighter1 is done, so the light has to come first.
               Set("obj_graveyard_clk_breakingplanks", {{"visible", true}, {"input", true}});
             }}});
  // The places in the order they are tested; the first that matches acts.
  Drops({{.function = "use_lvl3lighter",
          .item = kLighter,
          .places = {{.target = kGraveLighterPlace,
                      .action = [this] { LightTheGrave(); },
                      .event = "use_lvl3lighter1"},
                     {.target = Inventory3::kLighterPlace,
                      .needs = {"clk_openlantern"},
                      .action = [this] { LightTheLantern(); },
                      .closeup = true},
                     {.target = kBarrelGate, .zoom = kBarrel},
                     {.target = kBarrelPlace,
                      .needs = {"use_canwithgas"},
                      .action = [this] { FireTheBarrel(); },
                      .refused = [this] { RefuseTheBarrel(); },
                      .event = "use_lvl3lighter3",
                      .in_zoom = kBarrel,
                      .gate = kBarrelGate,
                      .room = kLuthersroom}}}});
}

// The lighter is used again for the lantern and the barrel, so this use turns the inventory step
// off with fire_inv. The miniature background's step is fired by hand once the light is on.
void RmGraveyard::LightTheGrave() {
  Use({.event = "use_lvl3lighter1",
       .sound = Sfx("aud_use_lvl3lighter1"),
       .play =
           [this](Sequence& s) {
             s.Then([this] {
               cmn().PlayAudio("mus", kFirstMusic, 0, false, kFirstMusicTime);
               // The lighter's animation is started without being waited for, so that it runs
               // while the darkness fades in the next step.
               if (Exists("anm_graveyard_grave_lighter_1")) eng().anim().play_frames("anm_graveyard_grave_lighter_1", "");
             });
             // The darkness stays at alpha 0.7 until 0.8, while the lighter catches, and then
             // drops to 0 by 1.2. The fade itself therefore takes 0.4.
             s.Animate(kDark, engine::Prop::Alpha, {{0, 0.7}, {0.8, 0.7}, {1.2, 0}});
           },
       .fire_inv = false,
       .then =
           [this] {
             Fire("use_lvl3lighter1_mb");
             cmn().texts().ShowBbt("graveyard_after_use_lvl3lighter1");
             SetFrame("anm_graveyard_grave_lighter_2", 0);
           }});
}

// The lantern is lit inside the inventory, so the room only passes the drop on. If the inventory
// module is not loaded, a warning is logged, the player gets the wrong-use text and no progress is
// recorded.
void RmGraveyard::LightTheLantern() {
  auto* inventory = module<Inventory3>(Inventory3::kName);
  if (!inventory) {
    eng().log().warning(std::string(kName) + ": the chapter's inventory module is not loaded; the lighter does nothing");
    cmn().texts().WrongApply();
    return;
  }
  inventory->RunPart(Inventory3::kLighterStep);
}

void RmGraveyard::FireTheBarrel() {
  // The drop already requires use_canwithgas, so the hook is the only other use left to check. The
  // answer is taken once and copied into the later steps, which keeps them on the same branch to
  // the end.
  const bool last = Done("use_realhook");
  Sequence s = Seq();
  s.Then([this] {
    // These events belong to Luther's room and not to the graveyard, so the room is named in each
    // Fire. The item's step and the `_beg` step come before the lock and the sound.
    Fire("use_lvl3lighter3_inv", kLuthersroom);
    Fire("use_lvl3lighter3_beg", kLuthersroom);
  });
  s.Lock();
  s.Sound(Sfx("aud_use_lvl3lighter3"));
  s.Then([this, last] {
    if (Exists("anm_barrel_fire") && Exists("obj_barrel_fire_and_gas_2")) Attach("anm_barrel_fire", "obj_barrel_fire_and_gas_2");
    // The wood and the gas are removed at this point only when the game goes on in the room. On
    // the last use they are left in place, since the outro follows.
    if (!last) Delete({"anm_barrel_wood", "anm_barrel_gas"});
    Show("anm_barrel_lighter");
  });
  s.Frames("anm_barrel_lighter");
  // Shared by both endings. The mark is set before `_end` fires, so that step sees the use as
  // done. On the last use it stops there; otherwise the barrel's fire is also lit in the room's
  // own view.
  auto finish = [this, last] {
    MarkDone("use_lvl3lighter3");
    Fire("use_lvl3lighter3_end", kLuthersroom);
    if (last) return;
    SetAlpha("anm_luthersroom_barrel_fire", 1);
    if (Exists("anm_luthersroom_barrel_fire")) eng().anim().play_frames("anm_luthersroom_barrel_fire", "");
  };
  if (!last) {
    s.Unlock().Then(finish).Run();
    return;
  }
  // The lighter is the last of the three: the outro, then the end of the main story.
  s.Then([this] {
    // An open zoom is closed before the outro; with no zoom open there is nothing to close.
    if (!cmn().current_zz.empty()) common().CloseSubRoom();
  });
  s.Unlock();
  s.Then([this, finish] {
    // The callback given to Play holds a copy of this shared pointer, so the StoryEnd object
    // outlives this step. The use is marked and its `_end` fired from that callback, so
    // use_lvl3lighter3 is not yet done while the outro is only starting.
    auto end = std::make_shared<StoryEnd>(
        runtime(), StoryEndDesc{.room = kLuthersroom, .outro = {kOutro, kOutroMusic, kOutroVoice}, .level = Level3::kName});
    end->ClearInProgress();
    end->Play([finish, end] { finish(); });
  });
  s.Run();
}

// Runs when the lighter is dropped on the barrel before the gas is in. It marks nothing and fires
// no event, so the player can try again and gets the same answer.
void RmGraveyard::RefuseTheBarrel() {
  Seq()
      .Lock()
      .Sound(Sfx("aud_xx_zz_barrel_wood"))
      .Then([this] { cmn().texts().ShowBbt("barrel_no_gas"); })
      .Frames("anm_barrel_wood")
      .Unlock()
      .Run();
}

// --- the lantern and the flare gun ----------------------------------------------------------------

void RmGraveyard::RegisterLantern() {
  // Besides showing the lantern and the villain, the step opens the flare gun's place. Without
  // that the next use would have no target, and its drop also requires use_lantern.
  UsePlaceSteps("use_lantern", "inv_lantern", kLanternPlace, [this] {
    SetAlpha(kVillain, 1);
    SetAlpha("spr_graveyard_lantern", 1);
    Set(kFlareGunPlace, {{"visible", true}, {"input", true}});
  });
  Drops({{.function = "use_lantern",
          .item = "inv_lantern",
          .places = {{.target = kLanternPlace, .action = [this] {
                        Use({.event = "use_lantern",
                             .sound = Sfx("aud_use_lantern"),
                             .play =
                                 [this](Sequence& s) {
                                   // The lantern fades in over 0.3 before the villain is made
                                   // visible, and his emerging animation starts only after that.
                                   s.Animate("spr_graveyard_lantern", engine::Prop::Alpha, {{0, 0}, {0.3, 1}});
                                   s.Then([this] { SetAlpha(kVillain, 1); });
                                   s.Frames(kVillain, "func_skarrow_emerging", 0);
                                 },
                             .then =
                                 [this] {
                                   // The place's name also serves as the key of the text shown
                                   // here, so renaming the place affects this line as well.
                                   cmn().texts().ShowBbt(kFlareGunPlace);
                                   // His standing animation is started after the sequence, and
                                   // nothing waits for it. It goes on until the shot plays another
                                   // one on the same object.
                                   if (Exists(kVillain)) eng().anim().play_frames(kVillain, "func_skarrow");
                                 }});
                      },
                      .event = "use_lantern"}}}});
}

void RmGraveyard::RegisterFlareGun() {
  UsePlaceSteps("use_flaregun", "inv_flaregun", kFlareGunPlace, [this] {
    Delete(kVillain);
    // Brings the forest gate to its full state in one go, whether or not the live shot faded it
    // in. In a replay this is the step that makes the gate usable.
    Set(kForestGate, {{"active", true}, {"visible", true}, {"alpha", 1}, {"input", true}});
  });
  // The empty flare gun: its own steps after the use's.
  Handlers("use_flaregun", {{"_end2", [this] { Delete("gfx_graveyard_emptyflaregun"); }},
                            {"_inv2",
                             [this] {
                               // The empty gun is added only when the interface module is loaded.
                               if (module<Interface>(module_name::kInterface))
                                 cmn().flags().InventoryComplexItemAdd("inv_emptyflaregun", "");
                             },
                             Under::Both, kInstant, kHere}});
  Drops({{.function = "use_flaregun",
          .item = "inv_flaregun",
          .places = {{.target = kFlareGunPlace,
                      .needs = {"use_lantern"},
                      .action = [this] { ShootTheVillain(); },
                      .event = "use_flaregun"}}}});

  Hint("get_flaregun", {.type = "get", .get_obj = kFlareGun});
  // The sheriff holds the flare gun out only once he is out of the grave.
  HoldHint("get_flaregun", "clk_handgrab");
  Handlers("get_flaregun", {{"_inv",
                             [this] {
                               // Taking the gun adds the item and sets the next global task
                               // together. The task is shown later, after the video, by
                               // TakeFlareGun.
                               AddItem("inv_flaregun", kFlareGun);
                               GlobalTask(24);
                             },
                             Under::Both, kInstant, kHere},
                            {"_mid", [this] { Delete("gfx_graveyard_flaregun"); }},
                            {"_end", [this] { Delete({kDialog, kFigures}); }}});
  expose("get_flaregun", [this](const engine::Args&) {
    TakeFlareGun();
    return engine::Json();
  });
  // The empty flare gun comes from the shot and never lies in the room. Its take, called, is
  // written as the other takes are; its event has no progress record, so the mark is logged and
  // ignored and no handler answers.
  expose("get_emptyflaregun", [this](const engine::Args&) {
    Take("get_emptyflaregun");
    return engine::Json();
  });
}

void RmGraveyard::ShootTheVillain() {
  // Casual mode, or custom mode with the scenes' search areas on: the forest gate fades in.
  SavedState st = saved();
  // In mode 3 with the switch off this is false: the fade is left out, and the gate gets its alpha
  // from the `_end` step.
  const bool fade = st.gamemode() == 0 || (st.gamemode() == 3 && st.custom_switch("fx_ho"));
  Use({.event = "use_flaregun", .sound = Sfx("aud_use_flaregun"), .play = [this, fade](Sequence& s) {
         s.Then([this] { SetAlpha(kVillain, 1); }).Frames(kVillain, "func_shot", 0);
         s.Then([this] {
           // The gate is activated after the shot and before its fade, so the fade works on an
           // active object. The empty gun's two steps are fired here by hand, while the use's own
           // sequence is still running.
           Set(kForestGate, {{"active", true}});
           Fire("use_flaregun_end2");
           Fire("use_flaregun_inv2");
         });
         if (fade) s.Animate(kForestGate, engine::Prop::Alpha, {{0, 0}, {0.5, 1}});
       }});
}

void RmGraveyard::TakeFlareGun() {
  // A second take is refused first, then one that comes before the hand grab. Both only write to
  // the log and leave the flags and the inventory alone.
  if (Done("get_flaregun")) return eng().log().debug(std::string(kName) + ": get_flaregun is taken already");
  // The sheriff holds it out once he is out of the grave.
  if (!Done("clk_handgrab")) return eng().log().debug(std::string(kName) + ": the flare gun is not held out yet");
  // The mark, the item and the sound come at once, while the `_end` step waits for the video. The
  // take is thus recorded before the dialog has faded.
  MarkDone("get_flaregun");
  Fire("get_flaregun_inv");
  Fire("get_flaregun_mid");
  cmn().PlayAudio("snd", kTakeSound);
  // Items can be used again.
  cmn().dialog_buttons().current_dialog = "";
  Seq()
      .Lock()
      .Animate(kDialog, engine::Prop::Alpha, {{0, 1}, {0.5, 0}})
      .Unlock()
      .Then([this] {
        // The ambience is stopped for the video and started again in its callback, so the two do
        // not sound together.
        cmn().sound().StopAllEnv();
        cmn().videos().PlayFullscreenVideo(
            kGoneVideo,
            [this] {
              // The dialog and the figures are deleted only once the video has ended, so they do
              // not vanish in front of the player.
              Fire("get_flaregun_end");
              cmn().texts().ShowBbt("graveyard_after_vid_gone");
              cmn().sound().PlayAudio("env", kAmbience);
              ShowGlobalTask();
            },
            std::string(kGoneMusic));
      })
      .Run();
}

}  // namespace game
