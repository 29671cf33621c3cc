// The fire pit: the ground cleared with the dustpan (the valve then lies free), the fire lit from
// the old papers and the flint in either order, and the family crest cast from the cauldron, the
// metallic ingot and the crest mold in any order. The flint's one drop also serves its place on
// the bottle's close-up, whose steps the chapter's inventory runs.
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "game/kit/zoom_pickups.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter4/inventory4/inventory4.hpp"
#include "game/content/chapter4/rm_outsidemansion/rm_outsidemansion.hpp"
#include "game/core/common.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
constexpr const char* kFlint = "anm_firepit_flint";
constexpr const char* kPapers = "anm_firepit_oldpapers";
constexpr const char* kGround = "anm_firepit_ground";
constexpr const char* kPot = "anm_firepit_pot";
constexpr const char* kIngot = "anm_firepit_ingot";
constexpr const char* kMold = "anm_firepit_crestmold";
constexpr const char* kCrest = "spr_firepit_familycrest";
// The mark for a burning fire, set once both the flint and the papers are in place. The cauldron,
// the ingot and the mold all need it.
constexpr const char* kFire = "use_flintpapers";
constexpr double kFadeSeconds = 0.2;
}  // namespace

void RmOutsidemansion::RegisterFirepit() {
  // Sets the finished picture of the burning fire. Both the flint's and the papers' end steps call
  // it, each when it finds the other done.
  auto lit = [this] {
    for (const char* o : {kFlint, "spr_firepit_hook"})
      DeleteIfPresent(o);
    // Lighting the fire opens the three casting places. Each is checked first, so a place that is
    // already gone is passed over.
    for (const char* o : {"obj_firepit_use_metallicingot", "obj_firepit_use_crestmold", "obj_firepit_use_cauldron"})
      if (Exists(o)) SetInput(o, true);
    SetFrame(kPapers, 400, "func_flint_use");
    // fire_starts turns the pot's alpha to 0 for the burning animation; this brings it back to 1,
    // together with the fire's pictures in the room.
    for (const char* o : {kPot, "spr_outsidemansion_firepit_fire", "spr_outsidemansion_firepit_fire_back"})
      SetAlpha(o, 1);
  };
  // Sets the finished picture of the casting, whichever of the three items came last. The ingot
  // and the room's pictures of it and of the cauldron go, and the pot takes input.
  auto cast = [this] {
    for (const char* o : {kIngot, "spr_outsidemansion_firepit_ingot", "spr_outsidemansion_firepit_cauldron"})
      DeleteIfPresent(o);
    SetInput(kPot, true);
    SetFrame(kPot, 400, "func_melted_use");
    // The crest is gone once it has been taken, and then there is nothing to show.
    if (Exists(kCrest)) Show(kCrest);
  };

  // --- pick-ups
  std::vector<PickUp> pickups = {
      {.event = "get_cobblestone", .item = "inv_cobblestone", .object = "spr_firepit_cobblestone", .zoom = kFirepit,
       .removes = {"gfx_firepit_cobblestone", "spr_firepit_cobblestone_sh"}},
      {.event = "get_lvl4valve", .item = "inv_lvl4valve", .object = "spr_firepit_lvl4valve", .zoom = kFirepit,
       .removes = {"gfx_firepit_lvl4valve", "spr_firepit_lvl4valve_sh", "spr_firepit_lvl4valve_sh_over",
                   "spr_outsidemansion_firepit_valve"}},
      {.event = "get_familycrest", .item = "inv_familycrest", .object = kCrest, .zoom = kFirepit,
       .removes = {"gfx_firepit_familycrest"}}};
  PickUpOf(pickups, "get_cobblestone").on_inv = [this] { SetAlpha("inv_woodenplanks_star_light", 1); };
  CloseZoomWithLastTake(pickups);
  // The crest closes the zoom whatever is left; the gate stays until nothing is.
  PickUpOf(pickups, "get_familycrest").last_in_zoom = false;
  PickUps(std::move(pickups));
  HoldHint("get_lvl4valve", "use_dustpan");
  // The valve waits for the ground to be cleared, and the crest for all three casting items, since
  // the last of them makes it.
  HoldHintUntil({"get_familycrest"}, {"use_cauldron", "use_metallicingot", "use_crestmold"});

  // --- the ground
  UsePlaceSteps("use_dustpan", "inv_dustpan", "obj_firepit_use_dustpan", [this] {
    DeleteIfPresent("spr_outsidemansion_firepit_ground");
    SetFrame(kGround, 400, "func_scoop_use");
    // The valve lies under the ground and takes input from here on.
    SetInput("obj_firepit_lvl4valve", true);
  });

  // --- the fire: the flint stays in hand after its first use, of either place
  UsePlaceSteps({.event = "use_flint1",
                 .item = "inv_flint",
                 .places = {"obj_firepit_use_flint"},
                 .end =
                     [this, lit] {
                       // With the papers already there the whole fire is drawn and the flint
                       // deleted. Otherwise the flint is shown lying in the pit, waiting for them.
                       if (Done("use_oldpapers")) return lit();
                       SetFrame(kFlint, 400);
                     },
                 .spent_with = Inventory4::kFlintStep});
  UsePlaceSteps("use_oldpapers", "inv_oldpapers", "obj_firepit_use_oldpapers", [this, lit] {
    // The mirror of the flint's step: the second of the two draws the fire, the first just its own
    // object.
    if (Done("use_flint1")) return lit();
    SetFrame(kPapers, 400);
  });
  // Adds the burning to a running sequence. The pot is hidden first, and the papers then play the
  // same "func_flint_use" frames that lit sets at the end.
  auto fire_starts = [this](Sequence& s) {
    s.Then([this] { SetAlpha(kPot, 0); });
    s.Frames(kPapers, "func_flint_use", 0);
  };
  // Makes the step that follows a use of the flint or the papers. Papers first: "use_flint1" is
  // not done, so nothing is marked. Then the flint: "use_oldpapers" is done, so kFire is marked
  // and the casting can begin.
  auto fire_lit = [this](const char* other) {
    return [this, other] {
      if (Done(other)) MarkDone(kFire);
    };
  };
  auto flint_here = [this, fire_starts, fire_lit] {
    // Taken before the use begins, as it picks both the sound and the animation. On top of the
    // papers the flint skips its own placing frames and the fire starts at once.
    const bool papers = Done("use_oldpapers");
    Use({.event = "use_flint1",
         .sound = Sfx(papers ? "aud_zz_firepit_make_fire" : "aud_use_flint1"),
         .play =
             [this, papers, fire_starts](Sequence& s) {
               if (papers) return fire_starts(s);
               s.Frames(kFlint, "", Here(kFlint));
             },
         .then = fire_lit("use_oldpapers")});
  };
  auto papers_here = [this, fire_starts, fire_lit] {
    const bool flint = Done("use_flint1");
    Use({.event = "use_oldpapers",
         .sound = Sfx("aud_use_oldpapers"),
         .play =
             [this, flint, fire_starts](Sequence& s) {
               // The papers are laid down in either case. If the flint is waiting, the fire's
               // sound follows and the flint fades out over 0.2 while the burning starts, as the
               // fade is begun from a step that does not wait for it.
               s.Frames(kPapers, "", Here(kPapers));
               if (!flint) return;
               s.Sound(Sfx("aud_zz_firepit_make_fire"));
               s.Then([this] { FadeAlpha(kFlint, 1, 0, kFadeSeconds); });
               fire_starts(s);
             },
         .then = fire_lit("use_flint1")});
  };

  // --- the casting
  UsePlaceSteps("use_cauldron", "inv_cauldron", "obj_firepit_use_cauldron", [this, cast] {
    SetAlpha(kPot, 1);
    SetAlpha("spr_outsidemansion_firepit_cauldron", 1);
    // Four cases come down to three pictures: all items in gives the finished crest, pot and ingot
    // give the melted metal, and without the ingot the pot stands empty. The mold makes no
    // difference until the other two are in.
    if (Done("use_metallicingot") && Done("use_crestmold")) return cast();
    if (Done("use_metallicingot")) {
      DeleteIfPresent(kIngot);
      SetFrame(kPot, 400, "func_ingot_use");
    } else {
      SetFrame(kPot, 0, "func_pot_xx");
    }
  });
  UsePlaceSteps("use_metallicingot", "inv_metallicingot", "obj_firepit_use_metallicingot", [this, cast] {
    // The same choice seen from the ingot. Without the cauldron it lies visible in the pit and in
    // the room; with it, the ingot's own pictures go and the pot shows the metal.
    if (Done("use_cauldron") && Done("use_crestmold")) return cast();
    if (Done("use_cauldron")) {
      for (const char* o : {kIngot, "spr_outsidemansion_firepit_ingot"})
        DeleteIfPresent(o);
      SetFrame(kPot, 400, "func_ingot_use");
    } else {
      SetFrame(kIngot, 400);
      SetAlpha("spr_outsidemansion_firepit_ingot", 1);
    }
  });
  UsePlaceSteps("use_crestmold", "inv_crestmold", "obj_firepit_use_crestmold", [this, cast] {
    // The mold's own picture is set before the check, because cast does not touch the mold.
    SetFrame(kMold, 400);
    SetAlpha("spr_outsidemansion_firepit_form", 1);
    if (Done("use_metallicingot") && Done("use_cauldron")) cast();
  });
  // The crest's steps, added to the sequence of whichever item comes last.
  auto crest = [](Sequence& s) {
    s.Sound(Sfx("aud_zz_firepit_make_crest"));
    s.Frames(kPot, "func_melted_use", 0);
  };
  // Melting happens when the pot and the ingot meet, whichever is second. If the mold is already
  // waiting, the casting follows in the same sequence; if not, the mold's own use adds it later.
  auto melt = [crest](Sequence& s, bool mold) {
    s.Sound(Sfx("aud_zz_firepit_ingot_use"));
    s.Frames(kPot, "func_ingot_use", 0);
    if (mold) crest(s);
  };
  auto cauldron = [this, melt] {
    // Example: with the ingot there and no mold, the pot is placed, the ingot fades over 0.2 and
    // the melting plays, and the sequence ends there. With the mold too, the crest follows.
    const bool ingot = Done("use_metallicingot");
    const bool mold = Done("use_crestmold");
    Use({.event = "use_cauldron",
         .sound = Sfx("aud_use_cauldron"),
         .play = [this, melt, ingot, mold](Sequence& s) {
           s.Then([this] { SetAlpha(kPot, 1); });
           s.Frames(kPot, "", Here(kPot));
           if (!ingot) return;
           s.Then([this] { FadeAlpha(kIngot, 1, 0, kFadeSeconds); });
           melt(s, mold);
         }});
  };
  auto ingot = [this, melt] {
    // With the pot on the fire the ingot goes straight in, and melt supplies the sound and the
    // frames. Without it, the ingot is laid down with its own.
    const bool pot = Done("use_cauldron");
    const bool mold = Done("use_crestmold");
    Use({.event = "use_metallicingot",
         .sound = pot ? "" : Sfx("aud_use_metallicingot"),
         .play = [this, melt, pot, mold](Sequence& s) {
           if (pot) return melt(s, mold);
           s.Frames(kIngot, "", Here(kIngot));
         }});
  };
  auto mold = [this, crest] {
    // By the time the mold comes last the metal is already molten, so the crest's steps are added
    // without melt.
    const bool last = Done("use_cauldron") && Done("use_metallicingot");
    Use({.event = "use_crestmold", .sound = Sfx("aud_use_crestmold"), .play = [this, crest, last](Sequence& s) {
           s.Frames(kMold, "", Here(kMold));
           if (last) crest(s);
         }});
  };

  // Builds the room gate and the place inside the zoom for one item. The flint is registered
  // apart, because it has a third place and its event "use_flint1" differs from its function
  // "use_flint".
  auto drop = [](const std::string& event, std::vector<std::string> needs, std::function<void()> action) {
    return Drop{.function = event,
                .item = "inv_" + event.substr(4),
                .places = {{.target = kFirepitGate, .zoom = kFirepit},
                           {.target = "obj_firepit_" + event,
                            .needs = std::move(needs),
                            .action = std::move(action),
                            .event = event,
                            .in_zoom = kFirepit}}};
  };
  // The dustpan and the papers have no needs. The cauldron, the ingot and the mold need kFire, so
  // none of them can be placed before the fire burns, and after that they go in any order.
  Drops({drop("use_dustpan", {},
              [this] {
                Use({.event = "use_dustpan", .sound = Sfx("aud_use_dustpan"), .anim = kGround, .func = "func_scoop_use"});
              }),
         drop("use_oldpapers", {}, papers_here), drop("use_cauldron", {kFire}, cauldron),
         drop("use_metallicingot", {kFire}, ingot), drop("use_crestmold", {kFire}, mold)});
  // The flint: the fire pit's place, else the bottle's close-up (the inventory's steps).
  Drops({{.function = "use_flint",
          .item = "inv_flint",
          .places = {{.target = kFirepitGate, .zoom = kFirepit},
                     {.target = "obj_firepit_use_flint",
                      .action = flint_here,
                      .event = "use_flint1",
                      .in_zoom = kFirepit},
                     {.target = Inventory4::kFlintPlace,
                      .action =
                          [this] {
                            // The bottle's steps belong to the inventory module, so this drop just
                            // hands over to it. If the module is not loaded, the fallback below
                            // logs it and answers as for a wrong use, so the player still gets a
                            // reply.
                            if (auto* inventory = module<Inventory4>(Inventory4::kName))
                              return (void)inventory->RunPart(Inventory4::kFlintStep);
                            eng().log().warning(std::string(kName) +
                                                ": the chapter's inventory module is not loaded; the flint does nothing");
                            cmn().texts().WrongApply();
                          },
                      .closeup = true}}}});

  // The cauldron's text; its sound and shake only while it stands on the fire without the ingot.
  expose("touch_firepit_cauldron", [this](const engine::Args&) {
    // Letting go of an item over the cauldron must not count as a touch as well, so a touch during
    // a drag ends here without text or sound.
    if (eng().input().dragging()) {
      eng().log().debug("touch_firepit_cauldron: an item is being dragged; no touch");
      return engine::Json();
    }
    cmn().texts().ShowBbt("obj_firepit_use_cauldron");
    // The text is shown on any touch that gets this far. The input lock around the shake keeps a
    // second touch from starting another one over it.
    if (Done("use_cauldron") && !Done("use_metallicingot"))
      Seq().Lock().Sound(Sfx("aud_xx_zz_firepit_cauldron")).Frames(kPot, "", Here(kPot)).Unlock().Run();
    return engine::Json();
  });
}

}  // namespace game
