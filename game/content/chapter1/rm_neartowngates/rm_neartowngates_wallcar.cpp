// The town gates' wall close-up (the poster, the wrought sun, the diary, the nailed boards and the
// ladder's place) and Rick's car close-up (the bag, the compartment, the tools, the deodorant,
// the lighter and Rick's note of four pages).
#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/port.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter1/level1_sounds.hpp"
#include "game/content/chapter1/rm_neartowngates/rm_neartowngates.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
// The common holder of the wall's loose pieces: when the nails or the planks have been taken,
// their parts are attached to this animation.
constexpr const char* kBoards = "anm_wall_boards";
constexpr const char* kBag = "anm_rickscar_bag";
constexpr const char* kCompartment = "anm_rickscar_compartment";

}  // namespace

// Wires up the wall close-up. Its steps lead on by switching input: tearing the poster turns on
// the place under it, the hammer turns on the planks and the nails, and the ladder opens the way
// to the street.
void RmNeartowngates::RegisterWall() {
  const std::string gate = kWallGate;
  Zoom(kWall).Open = [this] {
    // The opening text belongs to the first visit. The opn_wall record is made before the text is
    // shown, so later openings stop here.
    if (Done("opn_wall")) return;
    MarkDone("opn_wall");
    cmn().texts().ShowBbt("wall_open");
  };

  // The ladder's star is lit by two kinds of item here. The planks light it unconditionally in
  // on_inv, while the nails light it only if CheckMultiObject finds the lot of 2 complete, the
  // other half being get_nails1 on the shield.
  PickUps({
      {.event = "get_wroughtsun", .item = "inv_wroughtsun", .object = "spr_wall_wroughtsun", .zoom = kWall,
       .removes = {"gfx_wall_wroughtsun", "spr_wall_wroughtsun_sh", "spr_neartowngates_wall_sun"}},
      // The diary brings the sun along while the sun is still on the wall; then the diary's tutorial.
      {.event = "get_diary", .item = "inv_diary", .object = "spr_wall_diary", .zoom = kWall,
       .composite = true, .removes = {"gfx_wall_diary", "spr_wall_diary_sh", "spr_neartowngates_wall_diary"},
       .brings = {"get_wroughtsun"},
       .on_taken = [this] { PrepareInventoryTutorial("tutor_5"); }},
      {.event = "get_nails2",
       .item = "inv_nails",
       .object = "obj_wall_nails6",
       .zoom = kWall,
       .removes = {"gfx_wall_nails6", "spr_neartowngates_wall_nails"},
       .on_inv = [this] { if (cmn().input_lock().CheckMultiObject("nails", 2)) SetAlpha(kStarLight, 1); },
       .on_arrive = [this] { cmn().input_lock().GetMultyObject("nails", 2); },
       .on_end =
           [this] {
             // The loop names obj_wall_nails6_1 to obj_wall_nails6_3. The 6 belongs to the
             // object's name and is not the number of pieces.
             for (int i = 1; i <= 3; ++i) Attach("obj_wall_nails6_" + std::to_string(i), kBoards);
           }},
      {.event = "get_planks",
       .item = "inv_planks",
       .object = "obj_wall_planks",
       .zoom = kWall,
       .removes = {"gfx_wall_planks", "spr_neartowngates_wall_wood"},
       .on_take = [this] { SetAlpha("obj_wall_planks", 1); },
       .on_inv = [this] { SetAlpha(kStarLight, 1); },
       .on_end =
           [this] {
             // Four pieces here, obj_wall_plank_1 to obj_wall_plank_4; the bound has to match the
             // pieces in the scene.
             for (int i = 1; i <= 4; ++i) Attach("obj_wall_plank_" + std::to_string(i), kBoards);
           }},
  });
  Clicks({{.event = "clk_unfoldposter",
           .place = "obj_wall_clk_unfoldposter",
           .action =
               [this] {
                 if (Done("clk_unfoldposter")) return eng().log().debug("rm_neartowngates: the poster is torn already");
                 Use({.event = "clk_unfoldposter", .sound = level1::Sfx("aud_clk_unfoldposter"), .anim = "anm_wall_poster",
                      .func = "func_breakad", .fire_inv = false});
               },
           .zoom = kWall}});

  // What lies under the poster is made visible in _beg, so it is already there as the poster tears
  // away. It takes input only in _end, once the poster is deleted, so it cannot be clicked through
  // the moving paper.
  Handlers("clk_unfoldposter", {{"_beg",
                                 [this] {
                                   Delete("obj_wall_clk_unfoldposter");
                                   SetAlpha("obj_wall_underposter", 1);
                                 }},
                                {"_end", [this] {
                                   Delete({"anm_wall_poster", "spr_neartowngates_papers_mainad"});
                                   SetInput("obj_wall_underposter", true);
                                 }}});
  // After the hammer the planks and the nails are both open to taking, and neither waits for the
  // other.
  Handlers("use_clawhammer2", {{"_beg", [this] { Delete("obj_wall_use_clawhammer2"); }},
                               {"_end", [this] {
                                  SetFrame(kBoards, 300, "func_hammer");
                                  SetInput("obj_wall_planks", true);
                                  SetInput("obj_wall_nails6", true);
                                  Activate("gfx_wall_nails6");
                                  Activate("gfx_wall_planks");
                                }}});
  // Placing the ladder is what opens the street: the exit gets its visibility and its input
  // together, since a visible exit without input could not be used.
  UsePlaceSteps("use_ladder", "inv_ladder", "obj_wall_use_ladder", [this] {
    // The wall's gate goes with the zoom's gate table, once nothing is left on the wall.
    Set(kStreetExit, {{"visible", true}, {"input", true}});
    SetAlpha("spr_neartowngates_wall_ladder", 1);
    // The light on the exit needs the port module. Without it the exit has still been opened by
    // the lines above.
    if (auto* port = module<Port>(module_name::kPort)) port->GrmEventLightOn(kStreetFocus);
  });
}

// Takes the wall's nails through the ordinary get_nails2 pick-up, without a click on them. Their
// object is made visible first, as the hammer's handler turns on its input but leaves its alpha
// alone.
void RmNeartowngates::GetNails6() {
  if (Done("get_nails2")) return eng().log().debug("rm_neartowngates: the wall's nails are taken already");
  SetAlpha("obj_wall_nails6", 1);
  Take("get_nails2");
}

// Wires up the car close-up, which has two separate chains. The pencil opens the bag, whose two
// parts are then sorted by two clicks, and the pin opens the compartment. Neither chain tests the
// progress of the other, so the player may do them in either order.
void RmNeartowngates::RegisterCar() {
  // Rick's note can be open when the player leaves the car, so closing the close-up takes it off.
  Zoom(kCar).Close = [this] { cmn().texts().HideNote(0); };

  // The deodorant and the lighter carry the same two closing flags, so this table does not favour
  // one order of taking them over the other.
  PickUps({
      {.event = "get_clawhammer", .item = "inv_clawhammer", .object = "spr_rickscar_clawhammer", .zoom = kCar,
       .removes = {"gfx_rickscar_clawhammer", "spr_rickscar_clawhammer_sh"}},
      {.event = "get_screwdriver", .item = "inv_screwdriver", .object = "spr_rickscar_screwdriver", .zoom = kCar,
       .removes = {"gfx_rickscar_screwdriver", "spr_rickscar_screwdriver_sh"}},
      {.event = "get_deodorant", .item = "inv_deodorant", .object = "spr_rickscar_deodorant", .zoom = kCar,
       .removes = {"gfx_rickscar_deodorant", "spr_rickscar_deodorant_sh", "spr_neartowngates_rickscar_deodorant"},
       .closes_zoom = true, .last_in_zoom = true},
      {.event = "get_lighter", .item = "inv_lighter", .object = "spr_rickscar_lighter", .zoom = kCar,
       .removes = {"gfx_rickscar_lighter", "spr_rickscar_lighter_sh"}, .closes_zoom = true, .last_in_zoom = true},
  });

  // The bag's two parts, sorted out in turn under one function.
  std::vector<Click> parts;
  // The number comes from the vector's size before the push: size 0 gives
  // obj_rickscar_clk_sortingoutthings1 with func_1part, and size 1 gives the place ending in 2
  // with func_2part. These numbers have to agree with the two handlers below, which delete and
  // switch on the same places.
  for (const char* func : {"func_1part", "func_2part"})
    parts.push_back({.place = "obj_rickscar_clk_sortingoutthings" + std::to_string(parts.size() + 1),
                     .zoom = kCar,
                     .use = UseSteps{.sound = level1::Sfx("aud_clk_sortingoutthings"), .anim = kBag, .func = func, .fire_inv = false}});
  NumberedClicks({.function = "clk_sortingoutthings", .clicks = std::move(parts)});

  // The bag is left on frame 0 of func_1part, the function that the first sorting click plays, so
  // that the click carries on from the picture already on screen.
  UsePlaceSteps("use_pencil", "inv_pencil", "obj_rickscar_use_pencil", [this] {
    Delete("spr_neartowngates_rickscar_bag_1");
    SetFrame(kBag, 0, "func_1part");
    SetInput("obj_rickscar_clk_sortingoutthings1", true);
    SetAlpha("spr_neartowngates_rickscar_bag_2", 1);
  });
  // The same hand-over from the first part to the second: the used place goes at the start, and at
  // the end the bag stands on frame 0 of func_2part with the next place switched on.
  Handlers("clk_sortingoutthings1", {{"_beg", [this] { Delete("obj_rickscar_clk_sortingoutthings1"); }},
                                     {"_end", [this] {
                                        SetFrame(kBag, 0, "func_2part");
                                        SetInput("obj_rickscar_clk_sortingoutthings2", true);
                                      }}});
  // The last part has no next place to switch on; the bag itself takes input instead.
  Handlers("clk_sortingoutthings2", {{"_beg", [this] { Delete("obj_rickscar_clk_sortingoutthings2"); }},
                                     {"_end", [this] {
                                        SetFrame(kBag, 300);
                                        SetInput(kBag, true);
                                      }}});
  // Opening the compartment also shows the deodorant in the room's view of the car; the
  // deodorant's pick-up removes that picture again.
  UsePlaceSteps("use_pin", "inv_pin", "obj_rickscar_use_pin", [this] {
    Delete("spr_neartowngates_rickscar_case_closed");
    SetFrame(kCompartment, 300, "func_use_pin");
    SetInput(kCompartment, true);
    SetAlpha("spr_neartowngates_rickscar_deodorant", 1);
  });
}

// --- Rick's note ----------------------------------------------------------------------------------

void RmNeartowngates::OpenRickNote() {
  // Two objects share the work: rick_note_ keeps the page, and the texts service holds the note
  // that is up. TurnRickPage asks the service for that note's name before it touches the page.
  rick_note_.Open();
  cmn().texts().ShowNote(kRickNote);
}

// Turns a page only while Rick's note is the current one. Without the test a late call could
// change the page of a note that is no longer on screen.
void RmNeartowngates::TurnRickPage(int n) {
  if (cmn().texts().GetCurrentNote() != kRickNote)
    return eng().log().debug("rm_neartowngates.rickscar_turn_page: Rick's note is not open");
  rick_note_.Turn(n);
}

}  // namespace game
