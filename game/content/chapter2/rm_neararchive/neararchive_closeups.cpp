// The square's zooms: the forklift, the memorial, the space under the car and the drinking
// fountain, and the gates that close once nothing is left inside them.
#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/kit/zoom_pickups.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/services/videos.hpp"
#include "game/content/chapter2/inventory2/inventory2.hpp"
#include "game/content/chapter2/rm_neararchive/rm_neararchive.hpp"
#include "game/core/common.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
constexpr const char* kNoteSmall = "spr_memorial_note_small";
constexpr const char* kPhoto = "spr_memorial_photowithnumber";
constexpr const char* kMarker = "spr_memorial_marker";
// One animation holds both memorial uses: func_use_paperpart puts the paper piece in and
// func_use_marker works the marker on it. Whichever item comes first, it ends on func_use_marker.
constexpr const char* kPaperUse = "anm_memorial_paperpiece_use";
// The archive's racks close-up, where the solvent is refused.
constexpr const char* kRacksZoom = "zz_racks";
constexpr const char* kRacksOilPlace = "obj_racks_use_oil";
constexpr const char* kRacksBook = "anm_racks_book";
constexpr const char* kRacksHands = "anm_racks_clockhands";
}  // namespace

// --- the forklift ---------------------------------------------------------------------------------

void RmNeararchive::RegisterForklift() {
  // Each item is accepted at two places: the gate in the square, which carries no action and names
  // the zoom, and a use place inside the zoom, which plays the use. The UsePlaceSteps further down
  // set the look that a finished use leaves behind, as still frames and alphas, so they hold
  // without the animation having been played.
  const char* gate = kForkliftGate;
  auto& zoom = Zoom(kForklift);
  // The ants' buzz plays in the zoom until the lollipop draws them off.
  zoom.PreOpen = [this] {
    if (!Done("use_lollipop")) cmn().sound().PlayAudio("env", kForkliftAmbience);
  };
  zoom.PreClose = [this] { cmn().sound().StopAllEnv(std::string(kAmbience)); };
  // The cutters have a second job on the burnt gun (CutTheGun), so taking them lights the star on
  // that item in the bar.
  PickUps({{.event = "get_cutters", .item = "inv_cutters", .object = "spr_forklift_cutters", .zoom = kForklift,
            .removes = {"gfx_forklift_cutters", "spr_forklift_cutters_sh", "spr_neararchive_forklift_tongs"},
            .on_inv = [this] { SetAlpha("inv_burntgun_star_light", 1); }}});
  Drops({{.function = "use_lollipop",
          .item = "inv_lollipop",
          .places = {{.target = gate, .zoom = kForklift},
                     {.target = "obj_forklift_use_lollipop",
                      .action = [this] { UseLollipop(); },
                      .event = "use_lollipop",
                      .in_zoom = kForklift}}},
         {.function = "use_forkliftkeys",
          .item = "inv_forkliftkeys",
          .places = {{.target = gate, .zoom = kForklift},
                     {.target = "obj_forklift_use_forkliftkeys",
                      .needs = {"use_lollipop"},
                      .action =
                          [this] {
                            // The event must be marked by the time the then step runs, because
                            // ForkliftReady tests the marks of both items. If the kaleidoscope is
                            // not in yet, it returns and the key simply stays in place.
                            Use({.event = "use_forkliftkeys", .sound = Sfx("aud_use_forkliftkeys"), .anim = "anm_forklift_key",
                                 .then = [this] { ForkliftReady(); }});
                          },
                      .event = "use_forkliftkeys",
                      .in_zoom = kForklift}}},
         {.function = "use_lvl2kaleidoscope",
          .item = "inv_lvl2kaleidoscope",
          .places = {{.target = gate, .zoom = kForklift},
                     {.target = "obj_forklift_use_lvl2kaleidoscope",
                      .action = [this] { UseKaleidoscope(); },
                      .event = "use_lvl2kaleidoscope",
                      .in_zoom = kForklift}}}});
  // Showing the keys' use place here matches the needs entry of use_forkliftkeys: the ants have to
  // be off the seat first. The ants are put on func_ants_bckg_anm2, the same animation that
  // UseLollipop leaves them playing.
  UsePlaceSteps("use_lollipop", "inv_lollipop", "obj_forklift_use_lollipop", [this] {
    Show("obj_forklift_use_forkliftkeys");
    Set("anm_forklift_ants", {{"z", 1}});
    SetFrame("anm_forklift_ants", 0, "func_ants_bckg_anm2");
    SetAlpha("spr_neararchive_forklift_lollipop", 1);
  });
  UsePlaceSteps("use_forkliftkeys", "inv_forkliftkeys", "obj_forklift_use_forkliftkeys", [this] {
    // The keys and the kaleidoscope may go in either order, so both sets of steps test the other's
    // mark. With the keys first, this test fails and the key rests at its frame; the
    // kaleidoscope's steps then find use_forkliftkeys done and open the game.
    if (Done("use_lvl2kaleidoscope")) return OpenForkliftGame();
    SetFrame("anm_forklift_key", 400);
  });
  UsePlaceSteps("use_lvl2kaleidoscope", "inv_lvl2kaleidoscope", "obj_forklift_use_lvl2kaleidoscope", [this] {
    // Set before the early return, so the square shows the kaleidoscope in the forklift whether it
    // was the first or the second item.
    SetAlpha("spr_neararchive_forklift_kaleidoscope", 1);
    if (Done("use_forkliftkeys")) return OpenForkliftGame();
    SetFrame("anm_forklift_lever", 400, "func_kaleidoscope_use");
  });
  // The lever answers a touch with a sound, a text and a short move until the kaleidoscope is in.
  // After that the same animation belongs to func_kaleidoscope_use.
  Touches({{.function = "touch_forklift_lever", .sound = Sfx("aud_xx_zz_forklift_lever"),
            .bbt = "obj_forklift_use_lvl2kaleidoscope", .anim = "anm_forklift_lever", .from_current_frame = true,
            .until = "use_lvl2kaleidoscope"}});
}

// The ants follow the lollipop off the forklift's seat; their buzz ends with the zoom's ambience.
void RmNeararchive::UseLollipop() {
  cmn().sound().StopAllEnv(std::string(kAmbience));
  Use({.event = "use_lollipop", .sound = Sfx("aud_use_lollipop"), .play = [this](Sequence& s) {
         // The ants first play their walk to the lollipop and then change to their new background
         // animation. The existence test is made when the step runs, not when the sequence is
         // built.
         s.Frames("anm_forklift_ants", "func_lollipop_use").Then([this] {
           if (Exists("anm_forklift_ants")) eng().anim().play_frames("anm_forklift_ants", "func_ants_bckg_anm2", true);
         });
       }});
}

// The cutters still lying on the seat come along first, then the lever turns.
void RmNeararchive::UseKaleidoscope() {
  // OpenForkliftGame deletes the zoom's gate once both items are in, and cutters left on the seat
  // would then be out of reach. Taking them here covers both orders, since the kaleidoscope is in
  // place in either case before the gate goes.
  TakeAlong("get_cutters");
  Use({.event = "use_lvl2kaleidoscope", .sound = Sfx("aud_use_lvl2kaleidoscope"), .anim = "anm_forklift_lever",
       .func = "func_kaleidoscope_use", .then = [this] { ForkliftReady(); }});
}

// The mini-game's gate takes the forklift zoom's place.
void RmNeararchive::OpenForkliftGame() {
  // Reached from the steps of whichever item is used second. The forklift's gate is deleted and
  // not just switched off, so the place leads to the mini-game from now on.
  Delete(kForkliftGate);
  Set(kForkliftGameGate, {{"input", true}, {"alpha", 1}, {"active", true}});
}

// The second of the keys and the kaleidoscope starts the forklift at once.
void RmNeararchive::ForkliftReady() {
  // Both uses call this when they finish. The first call finds the other mark missing and returns;
  // the second goes on.
  if (!Done("use_forkliftkeys") || !Done("use_lvl2kaleidoscope")) return;
  // This joint mark is also what the scaffolds' gate asks for before it accepts an item, so it
  // must be set even though both single uses are already marked.
  MarkDone("use_kaleidoscopekeys");
  common().CloseSubRoom();
  cmn().GotoRoom(kForkliftGame);
}

// --- the scaffolds -------------------------------------------------------------------------------

void RmNeararchive::RegisterScaffolds() {
  const char* gate = kScaffoldsGate;
  std::vector<PickUp> pickups = {{.event = "get_torncable",
                                  .item = "inv_torncable",
                                  .object = "spr_scaffolds_torncable",
                                  .zoom = kScaffolds,
                                  .removes = {"gfx_scaffolds_torncable", "spr_scaffolds_torncable_sh"}},
                                 {.event = "get_paper",
                                  .item = "inv_paper",
                                  .object = "spr_scaffolds_paper",
                                  .zoom = kScaffolds,
                                  .removes = {"gfx_scaffolds_paper", "spr_scaffolds_paper_sh"}},
                                 {.event = "get_marker",
                                  .item = "inv_marker",
                                  .object = "spr_scaffolds_marker",
                                  .zoom = kScaffolds,
                                  .removes = {"gfx_scaffolds_marker", "spr_scaffolds_marker_sh"}},
                                 {.event = "get_hands",
                                  .item = "inv_hands",
                                  .object = "spr_scaffolds_hands",
                                  .zoom = kScaffolds,
                                  .removes = {"gfx_scaffolds_hands", "spr_scaffolds_hands_sh"}},
                                 {.event = "get_gear2",
                                  .item = "inv_gear",
                                  .object = "spr_scaffolds_gear2",
                                  .zoom = kScaffolds,
                                  .removes = {"gfx_scaffolds_gear2", "spr_scaffolds_gear2_sh"}}};
  // From here on the pick-ups are addressed by position: 1 is the paper, 3 the hands, 4 the gear.
  // An entry added or moved in the list above shifts these numbers and would hand the settings to
  // another item.
  pickups[1].composite = true;
  // The second of the hands and the gear leaves the zoom empty: it closes behind the take.
  pickups[3].closes_zoom = true;
  // Each of the two names the other as its condition. Taking the hands while the gear still lies
  // there keeps the zoom open; taking the gear afterwards finds get_hands done and closes it.
  pickups[3].close_once = {"get_gear2"};
  pickups[4].closes_zoom = true;
  pickups[4].close_once = {"get_hands"};
  // The event is get_gear2 while the item is inv_gear: this gear shares its item with others of
  // its kind, so the take also goes through GetMultyObject.
  pickups[4].on_inv = [this] { cmn().input_lock().GetMultyObject("gear", 3); };
  PickUps(std::move(pickups));

  // The gate takes the amulets and the solvent once the forklift's keys and kaleidoscope are both
  // in. The places inside do not repeat that condition; in_zoom ties them to the scaffolds' zoom.
  auto gate_place = DropPlace{.target = gate, .zoom = kScaffolds, .needs = {"use_kaleidoscopekeys"}};
  auto place = [gate](const char* target, const char* event, std::function<void()> action) {
    return DropPlace{.target = target, .action = std::move(action), .event = event, .in_zoom = kScaffolds};
  };
  // The solvent alone has a third place, which lies in another zoom. It is accepted while the
  // racks are the current subroom, and it carries no event, so a drop there leaves use_solvent
  // open for the paint.
  Drops({{.function = "use_wolfamulet1", .item = "inv_wolfamulet1",
          .places = {gate_place, place("obj_scaffolds_use_wolfamulet1", "use_wolfamulet1", [this] { UseWolf(1); })}},
         {.function = "use_wolfamulet2", .item = "inv_wolfamulet2",
          .places = {gate_place, place("obj_scaffolds_use_wolfamulet2", "use_wolfamulet2", [this] { UseWolf(2); })}},
         {.function = "use_solvent", .item = "inv_solvent",
          .places = {gate_place, place("obj_scaffolds_use_solvent", "use_solvent", [this] {
                       Use({.event = "use_solvent", .sound = Sfx("aud_use_solvent"), .anim = "anm_scaffolds_paint",
                            .func = "func_water"});
                     }),
                     // The archive's racks take oil, not the solvent: a reaction of their own.
                     {.target = kRacksOilPlace,
                      .accepts = [this] { return common().GetCurrentSubRoom() == std::optional<std::string>(kRacksZoom); },
                      .action = [this] { SolventOnTheRacks(); }}}}});
  for (const int n : {1, 2}) {
    const std::string event = "use_wolfamulet" + std::to_string(n);
    // 3 - n gives the partner: 2 for amulet 1, and 1 for amulet 2.
    const std::string other = "use_wolfamulet" + std::to_string(3 - n);
    const std::string wolf = "anm_scaffolds_wolf_" + std::to_string(n);
    UsePlaceSteps(event, "inv_wolfamulet" + std::to_string(n), "obj_scaffolds_use_wolfamulet" + std::to_string(n),
                  [this, other, wolf] {
                    // With the partner still missing, this wolf just rests at its end frame. When
                    // the partner is in, the box is open and both wolves go, so there is no wolf
                    // frame left to set.
                    if (!Done(other)) return SetFrame(wolf, 300);
                    BoxOpen();
                  });
  }
  UsePlaceSteps("use_solvent", "inv_solvent", "obj_scaffolds_use_solvent", [this] {
    // The paint gets the last look of func_water, the same function the live use plays.
    SetFrame("anm_scaffolds_paint", 300, "func_water");
    SetInput("anm_scaffolds_paint", true);
    // The gear lies bare under the washed-off paint.
    if (!Done("get_gear2")) SetInput("spr_scaffolds_gear2", true);
  });
  // The paint stops answering once the solvent has been used. The box has no such end here, and
  // its text key carries no number because it stands for both amulets.
  Touches({{.function = "touch_scaffolds_paint", .sound = Sfx("aud_xx_zz_scaffolds_paint"),
            .bbt = "obj_scaffolds_use_solvent", .anim = "anm_scaffolds_paint", .from_current_frame = true,
            .until = "use_solvent"},
           {.function = "touch_scaffolds_box", .sound = Sfx("aud_xx_zz_scaffolds_box"),
            .bbt = "obj_scaffolds_use_wolfamulet", .anim = "anm_scaffolds_box", .from_current_frame = true}});
}

// The solvent on the racks' oil place: the book (and the clock hands once they are in) move, the
// text says no, and the solvent goes back to the bar; nothing is marked.
void RmNeararchive::SolventOnTheRacks() {
  // The lock lasts for the sound and the book's frames. The hands' sequence is started from inside
  // a step and runs on its own, so the unlock does not wait for it.
  Seq()
      .Lock()
      .Sound(Sfx("aud_xx_zz_racks_book"))
      .Then([this] {
        cmn().texts().ShowBbt("racks_use_solvent_wrong");
        // The hands turn once beside the book, with nothing waiting on them.
        if (Done("use_hands")) Seq().Frames(kRacksHands).Run();
      })
      .Frames(kRacksBook)
      .Unlock()
      .Run();
}

// One wolf alone stays put; the second amulet opens the box with its own sound.
void RmNeararchive::UseWolf(int n) {
  const std::string event = "use_wolfamulet" + std::to_string(n);
  const std::string other = "use_wolfamulet" + std::to_string(3 - n);
  Use({.event = event, .sound = Sfx("aud_use_wolfamulet"), .play = [this, n, other](Sequence& s) {
         s.Frames("anm_scaffolds_wolf_" + std::to_string(n));
         // Leaving here ends the sequence after this wolf's own animation, which is all the first
         // amulet does. For n = 2 with amulet 1 already in, the test passes and the steps for
         // opening the box are added behind the frames of wolf 2.
         if (!Done(other)) return;
         // The wolves are removed after the second one has finished moving and before the box
         // opens. BoxOpen removes them as well, which is why both places use DeleteIfPresent.
         s.Sound(Sfx("aud_zz_scaffolds_box_open"))
             .Then([this] {
               for (const char* wolf : {"anm_scaffolds_wolf_1", "anm_scaffolds_wolf_2"})
                 DeleteIfPresent(wolf);
             })
             .Frames("anm_scaffolds_box", "func_box_opn");
       }});
}

// The settled look of the open box, reached from the steps of the second amulet. It does not count
// on UseWolf having played, so it repeats the removal of the wolves and sets the box to its opened
// frame.
void RmNeararchive::BoxOpen() {
  for (const char* wolf : {"anm_scaffolds_wolf_1", "anm_scaffolds_wolf_2"})
    DeleteIfPresent(wolf);
  SetFrame("anm_scaffolds_box", 300, "func_box_opn");
  SetInput("anm_scaffolds_box", true);
  SetAlpha("spr_neararchive_scaffolds_box2", 1);
  // The hands become takeable when the box is open. The test keeps the steps from touching the
  // sprite again when the hands were taken earlier.
  if (!Done("get_hands")) SetInput("spr_scaffolds_hands", true);
}

// --- the memorial ---------------------------------------------------------------------------------

void RmNeararchive::RegisterMemorial() {
  const char* gate = kMemorialGate;
  // The letter's click plays the video first and fires clk_onpaper afterwards; the handler below
  // then clears the letter away and uncovers the rope.
  Clicks({{.event = "clk_onpaper", .place = "spr_memorial_clk_onpaper", .action = [this] { ClickOnPaper(); },
           .zoom = kMemorial}});
  Handlers("clk_onpaper", {{"",
                            [this] {
                              Delete({"spr_memorial_clk_onpaper", "spr_memorial_letter_sh", "spr_neararchive_memorial_letter"});
                              // If these steps are run when the rope has already been taken, the
                              // rope, its shadows and the branch in the square must not come back.
                              if (!Done("get_longrope")) {
                                Show("spr_memorial_longrope");
                                for (const char* o : {"spr_memorial_longrope_sh1", "spr_memorial_longrope_sh2",
                                                      "spr_neararchive_memorial_branch"})
                                  SetAlpha(o, 1);
                              }
                              SetInput("obj_neararchive_scaffolds_up_bbt", true);
                            },
                            Under::Event}});
  // The wicks light the star on the paper in the bar, as the glue from under the car does.
  PickUps({{.event = "get_longrope", .item = "inv_longrope", .object = "spr_memorial_longrope", .zoom = kMemorial,
            .removes = {"gfx_memorial_longrope", "spr_memorial_longrope_sh1", "spr_memorial_longrope_sh2",
                        "spr_neararchive_memorial_branch"}},
           {.event = "get_wicks", .item = "inv_wicks", .object = "obj_memorial_wicks_get", .zoom = kMemorial,
            .removes = {"gfx_memorial_wicks"}, .on_inv = [this] { SetAlpha("inv_paper_star_light", 1); }}});

  // The cutters: the memorial's candles first, then the burnt gun's cut in its close-up.
  Drops({{.function = "use_cutters",
          .item = "inv_cutters",
          .places = {{.target = gate, .zoom = kMemorial},
                     {.target = "obj_memorial_use_cutters1",
                      .action =
                          [this] {
                            // The function is use_cutters but the event is use_cutters1, because
                            // the same item has another use on the burnt gun. The two uses need
                            // separate marks, so that one does not count as the other.
                            Use({.event = "use_cutters1", .sound = Sfx("aud_use_cutters1"), .anim = "anm_memorial_candles",
                                 .func = "func_use_tongs"});
                          },
                      .event = "use_cutters1",
                      .in_zoom = kMemorial},
                     {.target = Inventory2::kCuttersPlace,
                      .needs = {"clk_takeoutbullets"},
                      .action = [this] { CutTheGun(); },
                      .closeup = true}}}});
  // The cutters leave the bar at the second of their two uses.
  UsePlaceSteps({.event = "use_cutters1",
                 .item = "inv_cutters",
                 .places = {"obj_memorial_use_cutters1"},
                 .end =
                     [this] {
                       // The uncut wick sprites are swapped for the cut ones, and the candles are
                       // left at the end of their cutting animation.
                       Delete({"spr_memorial_wick_2_1", "spr_memorial_wick_3_1"});
                       SetFrame("anm_memorial_candles", 400, "func_use_tongs");
                       SetInput("anm_memorial_candles", true);
                       SetAlpha("spr_memorial_wick_2", 1);
                       SetAlpha("spr_memorial_wick_3", 1);
                       // Sparkle and input are given while the wicks still wait to be taken; after
                       // the take there is nothing to offer here.
                       if (!Done("get_wicks")) {
                         Sparkle("gfx_memorial_wicks");
                         SetInput("obj_memorial_wicks_get", true);
                       }
                     },
                 .spent_with = Inventory2::kCuttersStep});
  // The timescale's sprite is given its input by the steps of use_paperpiece below, so the pick-up
  // follows the paper piece.
  PickUps({{.event = "get_timescale", .item = "inv_timescale", .object = "spr_memorial_timescale", .zoom = kMemorial,
            .removes = {"gfx_memorial_timescale", "spr_neararchive_memorial_timescale"}}});
  auto gate_place = DropPlace{.target = gate, .zoom = kMemorial};
  auto place = [gate](const char* target, const char* event, std::vector<std::string> needs,
                      std::function<void()> action) {
    return DropPlace{.target = target, .needs = std::move(needs), .action = std::move(action), .event = event,
                     .in_zoom = kMemorial};
  };
  // The dirt comes first: the marker and the paper piece both need use_wetbrush, then go in either
  // order. The medal has no condition and can be placed at any point between them.
  Drops({{.function = "use_wetbrush", .item = "inv_wetbrush",
          .places = {gate_place, place("obj_memorial_use_wetbrush", "use_wetbrush", {}, [this] {
                       Use({.event = "use_wetbrush", .sound = Sfx("aud_use_wetbrush"), .anim = "anm_memorial_dirt",
                            .func = "func_use_brush"});
                     })}},
         {.function = "use_marker", .item = "inv_marker",
          .places = {gate_place, place("obj_memorial_use_marker", "use_marker", {"use_wetbrush"}, [this] { UseMarker(); })}},
         {.function = "use_paperpiece", .item = "inv_paperpiece",
          .places = {gate_place,
                     place("obj_memorial_use_paperpiece", "use_paperpiece", {"use_wetbrush"}, [this] { UsePaperpiece(); })}},
         {.function = "use_medal", .item = "inv_medal",
          .places = {gate_place, place("obj_memorial_use_medal", "use_medal", {}, [this] {
                       Use({.event = "use_medal", .sound = Sfx("aud_use_medal"), .play = [this](Sequence& s) {
                              // The small note is made invisible before the frame opens, so it
                              // does not show through the moving picture. The steps of use_medal
                              // bring it back when the frame has come to rest.
                              s.Then([this] { SetAlpha(kNoteSmall, 0); }).Frames("anm_memorial_frame", "func_use_medal");
                            }});
                     })}}});
  UsePlaceSteps("use_wetbrush", "inv_wetbrush", "obj_memorial_use_wetbrush", [this] {
    Delete("anm_memorial_dirt");
    // The two use places appear when the dirt is gone. A place is skipped if its item is already
    // in: with use_marker done, just the paper piece's place is shown.
    for (const char* use : {"marker", "paperpiece"})
      if (!Done(std::string("use_") + use)) Show(std::string("obj_memorial_use_") + use);
  });
  UsePlaceSteps("use_marker", "inv_marker", "obj_memorial_use_marker", [this] {
    // Same pattern as the forklift: the item that comes second settles the common look, the first
    // one its own. A marker without paper lies there visibly, waiting for the piece.
    if (Done("use_paperpiece")) return MarkerAndPaperIn();
    SetAlpha(kMarker, 1);
  });
  UsePlaceSteps("use_paperpiece", "inv_paperpiece", "obj_memorial_use_paperpiece", [this] {
    // This part stands before the early return because the timescale must become visible and
    // takeable in both orders, also when the marker was put down first.
    SetAlpha("spr_neararchive_memorial_timescale", 1);
    if (!Done("get_timescale")) SetInput("spr_memorial_timescale", true);
    if (Done("use_marker")) return MarkerAndPaperIn();
    SetFrame(kPaperUse, 400, "func_use_paperpart");
  });
  UsePlaceSteps("use_medal", "inv_medal", "obj_memorial_use_medal", [this] {
    SetFrame("anm_memorial_frame", 400, "func_use_medal");
    // The note is one of the objects removed with the photo, so after get_photowithnumber it may
    // be gone and the medal's steps leave it alone.
    if (Exists(kNoteSmall)) Show(kNoteSmall);
  });
  // Each of the three answers touches until its own use is done: the candles until they are cut,
  // the frame until the medal is in, the dirt until it is brushed off.
  Touches({{.function = "touch_memorial_candles", .sound = Sfx("aud_xx_zz_memorial_candles"),
            .bbt = "obj_memorial_use_cutters1", .anim = "anm_memorial_candles", .from_current_frame = true,
            .until = "use_cutters1"},
           {.function = "touch_memorial_frame", .sound = Sfx("aud_xx_zz_memorial_frame"),
            .bbt = "obj_memorial_use_medal", .anim = "anm_memorial_frame", .from_current_frame = true,
            .until = "use_medal"},
           {.function = "touch_memorial_dirt", .sound = Sfx("aud_xx_zz_memorial_dirt"),
            .bbt = "obj_memorial_use_wetbrush", .anim = "anm_memorial_dirt", .from_current_frame = true,
            .until = "use_wetbrush"}});

  // The note behind the medal: opened, turned to its photo side, the photo taken from there. The
  // hint follows the note (note_), from the small note on.
  Hint("get_photowithnumber", {.type = "get", .zz = kMemorial, .zz_gate = gate, .get_obj = kNoteSmall});
  // The hint is switched off in the pick-up because get_photowithnumber has been given its own
  // above, aimed at the small note and not at the photo, which is not on show at first.
  PickUps({{.event = "get_photowithnumber", .item = "inv_photowithnumber", .object = kPhoto, .zoom = kMemorial,
            .removes = {"gfx_memorial_photowithnumber", kNoteSmall, "spr_neararchive_memorial_photo"},
            .hint = false}});
  ExposeChecked("memorial_open_note", &RmNeararchive::OpenNote);
  ExposeChecked("memorial_turn_photo", &RmNeararchive::TurnNote);
  // The photo side's click takes the photo only while it is on show (in place of the plain take).
  ExposeChecked("get_photowithnumber", &RmNeararchive::TakePhoto);
  // Leaving the zoom is handled in two steps. PreClose deals with the photo side, where leaving
  // means taking; Close then shuts the note.
  auto& zoom = Zoom(kMemorial);
  zoom.PreClose = [this] { NotePreClose(); };
  zoom.Close = [this] { NoteClose(); };
}

void RmNeararchive::OpenNote() { note_.Open(); }

void RmNeararchive::TurnNote() { note_.Turn(); }

void RmNeararchive::TakePhoto() {
  // The photo goes just once and just from the turned note. A click on the first side, or after
  // the take, changes nothing and leaves a debug line.
  if (Done("get_photowithnumber") || !note_.turned())
    return eng().log().debug("rm_neararchive: the note's photo side is not shown; the photo stays");
  // The take runs through the same method as leaving the zoom, so note_.LeaveBack() decides in
  // both cases whether the photo comes along.
  NotePreClose();
  common().CloseSubRoom();
}

// Leaving the zoom on the photo side takes the photo; that side is left only so.
void RmNeararchive::NotePreClose() {
  if (note_.LeaveBack()) Take("get_photowithnumber");
}

// Left on its first side, the note starts again from the small note.
void RmNeararchive::NoteClose() { note_.Shut(); }

// The marker and the paper piece go in either order and end in the same look.
void RmNeararchive::UseMarker() {
  // Read once before the use starts, so the sound and the animation are chosen by the same answer.
  const bool paper = Done("use_paperpiece");
  Use({.event = "use_marker", .sound = Sfx(paper ? "aud_use_marker" : "aud_zz_memorial_put_marker"),
       .play = [this, paper](Sequence& s) {
         // With the paper in, the marker is worked on it at once. Without it, the marker fades in
         // from 0 to 1 over 0.3 and stays lying there until the paper comes.
         if (paper) s.Frames(kPaperUse, "func_use_marker");
         else s.Animate(kMarker, engine::Prop::Alpha, {{0, 0}, {0.3, 1}});
       }});
}

void RmNeararchive::UsePaperpiece() {
  // The mirror of UseMarker. With the marker already lying there, one use plays both parts: the
  // paper goes in, then the marker is worked on it. Without the marker it stops after the paper,
  // and UseMarker adds the second part later.
  const bool marker = Done("use_marker");
  Use({.event = "use_paperpiece", .sound = Sfx("aud_use_paperpiece"), .play = [this, marker](Sequence& s) {
         s.Frames(kPaperUse, "func_use_paperpart");
         if (!marker) return;
         s.Then([this] {
            // The lying marker fades out over 0.2 while the next frames begin, since
            // func_use_marker takes over from the sprite. Its sound is played here because the
            // sound given to Use belongs to the paper piece.
            if (Exists(kMarker)) eng().anim().animate(kMarker, engine::Prop::Alpha, {{0, 1}, {0.2, 0}});
            cmn().PlayAudio("snd", Sfx("aud_use_marker"));
          }).Frames(kPaperUse, "func_use_marker");
       }});
}

void RmNeararchive::MarkerAndPaperIn() {
  // The common end of both orders. The lying marker has either faded out or was not put down at
  // all, and in both cases it has no further part.
  DeleteIfPresent(kMarker);
  SetFrame(kPaperUse, 400, "func_use_marker");
  SetInput(kPaperUse, true);
}

// The letter on the memorial blows away in a video; the long rope lies bare behind it.
void RmNeararchive::ClickOnPaper() {
  if (Done("clk_onpaper")) return eng().log().debug("rm_neararchive: the letter has blown away already");
  // Marked before the video starts, so another click meanwhile ends at the test above. The handler
  // that clears the letter away is fired in the video's callback.
  MarkDone("clk_onpaper");
  // The square's ambience is stopped so that the video's own music plays alone; the callback
  // starts it again.
  cmn().sound().StopAllEnv();
  cmn().videos().PlayFullscreenVideo(
      kBlownAwayVideo,
      [this] {
        cmn().texts().ShowBbt("neararchive_after_vid_blownaway");
        Fire("clk_onpaper");
        cmn().sound().PlayAudio("env", kAmbience);
      },
      std::string(kBlownAwayMusic));
}

void RmNeararchive::CutTheGun() {
  // The gun's cut belongs to the inventory module, so it is looked up at the time of use. If the
  // lookup fails, the player gets the usual wrong-use answer and the cutters' step is not run.
  auto* inventory = module<Inventory2>(Inventory2::kName);
  if (!inventory) {
    eng().log().warning("rm_neararchive: the chapter's inventory module is not loaded; the cutters do nothing");
    cmn().texts().WrongApply();
    return;
  }
  // This is the step that use_cutters1 names in spent_with, which ties the two uses of the cutters
  // together.
  inventory->RunPart(Inventory2::kCuttersStep);
}

// --- under the car --------------------------------------------------------------------------------

void RmNeararchive::RegisterUndercar() {
  const char* gate = kUndercarGate;
  // The glue goes with the paper, hence the star lit on that item. The keys and the amulet are
  // given their input by the rope's steps, the oil by those of the baster.
  PickUps({{.event = "get_glue", .item = "inv_glue", .object = "spr_undercar_glue", .zoom = kUndercar,
            .removes = {"gfx_undercar_glue", "spr_undercar_glue_sh", "spr_neararchive_undercar_glue"},
            .on_inv = [this] { SetAlpha("inv_paper_star_light", 1); }},
           {.event = "get_forkliftkeys", .item = "inv_forkliftkeys", .object = "spr_undercar_forkliftkeys",
            .zoom = kUndercar, .removes = {"gfx_undercar_forkliftkeys"}},
           {.event = "get_wolfamulet1", .item = "inv_wolfamulet1", .object = "spr_undercar_wolfamulet1",
            .zoom = kUndercar, .removes = {"gfx_undercar_wolfamulet1"}},
           {.event = "get_oil", .item = "inv_oil", .object = "obj_undercar_oil", .zoom = kUndercar,
            .removes = {"gfx_undercar_oil", "spr_neararchive_undercar_oil"}}});
  Drops({{.function = "use_longrope",
          .item = "inv_longrope",
          .places = {{.target = gate, .zoom = kUndercar},
                     {.target = "obj_undercar_use_longrope",
                      .action = [this] { UseLongrope(); },
                      .event = "use_longrope",
                      .in_zoom = kUndercar}}},
         {.function = "use_kitchenbaster",
          .item = "inv_kitchenbaster",
          .places = {{.target = gate, .zoom = kUndercar},
                     {.target = "obj_undercar_use_kitchenbaster",
                      .action =
                          [this] {
                            Use({.event = "use_kitchenbaster", .sound = Sfx("aud_use_kitchenbaster"),
                                 .play = [this](Sequence& s) {
                                   // The baster's animation is made visible first; the steps of
                                   // the use set the same alpha again for the case that this
                                   // sequence has not been played.
                                   s.Then([this] { SetAlpha("anm_undercar_kitchenbaster", 1); })
                                       .Frames("anm_undercar_kitchenbaster");
                                 },
                                 // The oil sucked up comes into the hand, and the space under the car is empty.
                                 .then = [this] {
                                   Take("get_oil");
                                   common().CloseSubRoom();
                                 }});
                          },
                      .event = "use_kitchenbaster",
                      .in_zoom = kUndercar}}}});
  UsePlaceSteps({.event = "use_kitchenbaster",
                 .item = "inv_kitchenbaster",
                 .places = {"obj_undercar_use_kitchenbaster", "anm_undercar_oil"},
                 .end = [this] {
                   Set("anm_undercar_kitchenbaster", {{"alpha", 1}, {"frame", 300}});
                   // In play the oil is taken right after the baster has sucked it up. This branch
                   // serves the state in between, with the baster used and the oil not yet taken:
                   // the oil can then be picked up by hand.
                   if (!Done("get_oil")) {
                     SetInput("obj_undercar_oil", true);
                     Sparkle("gfx_undercar_oil");
                   }
                 }});
  UsePlaceSteps("use_longrope", "inv_longrope", "obj_undercar_use_longrope", [this] {
    // The items are left where func_use_branch has dragged them, the function that UseLongrope
    // plays.
    SetFrame("anm_undercar_items", 300, "func_use_branch");
    SetInput("anm_undercar_items", true);
    // The rope's branch pulls the keys and the amulet into reach.
    for (const char* item : {"forkliftkeys", "wolfamulet1"})
      if (!Done(std::string("get_") + item)) {
        // Keys and amulet are tested one by one, so with the keys taken the amulet alone is made
        // takeable and sparkles.
        SetInput(std::string("spr_undercar_") + item, true);
        Sparkle(std::string("gfx_undercar_") + item);
      }
  });
  // The items under the car answer a touch until the rope has moved them; the hint text is the one
  // of the rope's use place.
  Touches({{.function = "touch_undercar_items", .sound = Sfx("aud_xx_zz_undercar_items"),
            .bbt = "obj_undercar_use_longrope", .anim = "anm_undercar_items", .from_current_frame = true,
            .until = "use_longrope"}});
}

// The glue still lying under the car comes along first, then the rope goes in.
void RmNeararchive::UseLongrope() {
  TakeAlong("get_glue");
  Use({.event = "use_longrope", .sound = Sfx("aud_use_longrope"), .anim = "anm_undercar_items", .func = "func_use_branch"});
}

// --- the drinking fountain ------------------------------------------------------------------------

void RmNeararchive::RegisterFountain() {
  const char* gate = kFountainGate;
  auto& zoom = Zoom(kFountain);
  // The fountain runs, and is heard in its zoom, once the valve is in; its leaves fall from its
  // first opening in a chapter load on.
  zoom.PreOpen = [this] {
    // The flag lets the leaves' loop start once. Later openings of the zoom skip it, so no second
    // loop is started on the same leaves.
    if (!anim_drinkingfountain_progress_) {
      anim_drinkingfountain_progress_ = true;
      LeavesLoop("drinkingfountain");
    }
    if (Done("use_valve")) cmn().sound().PlayAudio("env", kFountainAmbience);
  };
  zoom.PreClose = [this] {
    // Mirrors the test in PreOpen: before the valve is in, the zoom has started no sound of its
    // own and there is nothing to stop.
    if (Done("use_valve")) cmn().sound().StopAllEnv(std::string(kAmbience));
  };
  std::vector<PickUp> pickups = {
      {.event = "get_matches",
       .item = "inv_matches",
       .object = "spr_drinkingfountain_matches",
       .zoom = kFountain,
       .removes = {"gfx_drinkingfountain_matches", "spr_drinkingfountain_matches_sh",
                   "spr_neararchive_drinkingfountain_matches"}},
      {.event = "get_gum",
       .item = "inv_gum",
       .object = "spr_drinkingfountain_gum",
       .zoom = kFountain,
       .removes = {"gfx_drinkingfountain_gum"}},
      {.event = "get_bookemblem",
       .item = "inv_bookemblem",
       .object = "spr_drinkingfountain_bookemblem",
       .zoom = kFountain,
       .removes = {"gfx_drinkingfountain_bookemblem"}},
      {.event = "get_wetbrush",
       .item = "inv_wetbrush",
       .object = "spr_drinkingfountain_wetbrush",
       .zoom = kFountain,
       .removes = {"gfx_drinkingfountain_wetbrush", "anm_drinkingfountain_brush"}},
      {.event = "get_potwithwater",
       .item = "inv_potwithwater",
       .object = "obj_drinkingfountain_cookingpot",
       .zoom = kFountain,
       .removes = {"gfx_drinkingfountain_potwithwater", "spr_drinkingfountain_cookingpot_sh"}}};
  // Positions 3 and 4 are the wet brush and the pot with water, so the order of the list above
  // matters here too. The pot's drop has no needs entry; its place is shown when the wet brush has
  // been taken, and this keeps the pot behind the brush.
  pickups[3].on_end = [this] { Show("obj_drinkingfountain_use_cookingpot"); };
  // The pot with water is the square's one task on the map.
  pickups[4].on_inv = [this] {
    // The map module may be missing, in which case the pot is taken without any change to the task
    // count.
    if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kName);
  };
  PickUps(std::move(pickups));

  auto gate_place = DropPlace{.target = gate, .zoom = kFountain};
  auto place = [gate](const char* target, const char* event, std::vector<std::string> needs,
                      std::function<void()> action) {
    return DropPlace{.target = target, .needs = std::move(needs), .action = std::move(action), .event = event,
                     .in_zoom = kFountain};
  };
  // The water sets the order: the valve starts it, the brush needs use_valve, and the pot's place
  // follows the taking of the wet brush. The spoon and its gum stand apart from that chain and can
  // be used at any time.
  Drops({{.function = "use_spoon", .item = "inv_spoon",
          .places = {gate_place, place("obj_drinkingfountain_use_spoon", "use_spoon", {}, [this] {
                       Use({.event = "use_spoon", .sound = Sfx("aud_use_spoon"), .anim = "anm_drinkingfountain_gum",
                            .func = "func_use_teaspoon", .then = [this] {
                              // One use of the spoon brings two items: the gum and the emblem are
                              // both taken without a further click.
                              Take("get_gum");
                              Take("get_bookemblem");
                            }});
                     })}},
         {.function = "use_valve", .item = "inv_valve",
          .places = {gate_place, place("obj_drinkingfountain_use_valve", "use_valve", {}, [this] {
                       // The zoom is already open when the valve goes in, so its PreOpen has
                       // passed without starting the water's sound. It is started here for this
                       // visit; later visits get it from PreOpen.
                       Use({.event = "use_valve", .sound = Sfx("aud_use_valve"), .anim = "anm_drinkingfountain_valve",
                            .then = [this] { cmn().sound().PlayAudio("env", kFountainAmbience); }});
                     })}},
         {.function = "use_brush", .item = "inv_brush",
          .places = {gate_place, place("obj_drinkingfountain_use_brush", "use_brush", {"use_valve"}, [this] {
                       // The brush is wetted and comes straight back as another item: inv_brush
                       // goes in and get_wetbrush hands over inv_wetbrush, the one that the
                       // memorial's dirt accepts.
                       Use({.event = "use_brush", .sound = Sfx("aud_use_brush"), .anim = "anm_drinkingfountain_brush",
                            .then = [this] { Take("get_wetbrush"); }});
                     })}},
         {.function = "use_cookingpot", .item = "inv_cookingpot",
          .places = {gate_place, place("obj_drinkingfountain_use_cookingpot", "use_cookingpot", {}, [this] {
                       Use({.event = "use_cookingpot", .sound = Sfx("aud_use_cookingpot"),
                            .play = [this](Sequence& s) {
                              s.Then([this] {
                                 // The back layer plays beside the pot's own frames; the sequence
                                 // waits for the pot and not for this layer.
                                 if (Exists("anm_drinkingfountain_pan_backlayer"))
                                   eng().anim().play_frames("anm_drinkingfountain_pan_backlayer", "func_anim");
                               }).Frames("anm_drinkingfountain_cookingpot");
                            },
                            .then = [this] {
                              // Hung on the pot's object before the take, because that object is
                              // what get_potwithwater picks up and the layer has to stay with it.
                              if (Exists("anm_drinkingfountain_pan_backlayer"))
                                Attach("anm_drinkingfountain_pan_backlayer", "obj_drinkingfountain_cookingpot");
                              Take("get_potwithwater");
                              common().CloseSubRoom();
                            }});
                     })}}});
  UsePlaceSteps("use_spoon", "inv_spoon", "obj_drinkingfountain_use_spoon", [this] {
    Delete({"spr_drinkingfountain_spoon", "spr_neararchive_drinkingfountain_gum"});
    SetFrame("anm_drinkingfountain_gum", 400, "func_use_teaspoon");
    SetInput("anm_drinkingfountain_gum", true);
    // The sparkle marks what is still there to be taken. After a use played to its end both items
    // are gone; the test matters when the spoon was used but a take is still open.
    for (const char* item : {"gum", "bookemblem"})
      if (!Done(std::string("get_") + item)) Sparkle(std::string("gfx_drinkingfountain_") + item);
  });
  UsePlaceSteps("use_valve", "inv_valve", "obj_drinkingfountain_use_valve", [this] {
    SetFrame("anm_drinkingfountain_valve", 400);
    // The valve opens the brush's place unless the brush has already been used, so running these
    // steps again does not offer it twice.
    if (!Done("use_brush")) Show("obj_drinkingfountain_use_brush");
    SetAlpha("spr_neararchive_drinkingfountain_ventil", 1);
    SetAlpha("anm_neararchive_drinkingfountain", 1);
  });
  UsePlaceSteps("use_brush", "inv_brush", "obj_drinkingfountain_use_brush", [this] {
    // The brush is left at its end frame and takes input; it goes away together with the wet
    // brush, whose pick-up lists it among its removals.
    SetFrame("anm_drinkingfountain_brush", 400);
    SetInput("anm_drinkingfountain_brush", true);
  });
  UsePlaceSteps("use_cookingpot", "inv_cookingpot", "obj_drinkingfountain_use_cookingpot", [this] {
    SetFrame("anm_drinkingfountain_cookingpot", 400);
    SetInput("obj_drinkingfountain_cookingpot", true);
    Sparkle("gfx_drinkingfountain_potwithwater");
  });
  // The gum moves under a touch until the spoon has been used on it, with the text of the spoon's
  // place as the hint.
  Touches({{.function = "touch_drinkingfountain_gum", .sound = Sfx("aud_xx_zz_drinkingfountain_gum"),
            .bbt = "obj_drinkingfountain_use_spoon", .anim = "anm_drinkingfountain_gum", .from_current_frame = true,
            .until = "use_spoon"}});
}

// --- the gates ------------------------------------------------------------------------------------

// Each zoom's gate closes for good once every event inside it is done, its uses included, so
// nothing still lying in a zoom is ever out of reach.
void RmNeararchive::RegisterCloseups() {
  // Bound at each entry (PreOpen), but while the lady stands outside the three gates of
  // BlockadeZooms only warn (Blockade).
  Closeups({{.zoom = kForklift, .bind = GateBinding::Room},
            {.zoom = kScaffolds, .bind = GateBinding::Room},
            {.zoom = kMemorial, .bind = GateBinding::Room},
            {.zoom = kUndercar, .bind = GateBinding::Room},
            {.zoom = kFountain, .bind = GateBinding::Room}});
}

}  // namespace game
