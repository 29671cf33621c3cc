// The town ruins' zooms: the items lying in them, the loaded gun and its two shots in the tree,
// the axe and the two wooden figurines at the destroyed building, the golem control at the golem,
// and the zooms' flavour clicks. Every `_end` step sets its look from the done flags as they
// stand, so the same step serves the live action and the replay at a chapter load.
#include <map>

#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/kit/zoom_pickups.hpp"
#include "game/services/input_lock.hpp"
#include "game/content/chapter4/rm_townruins/rm_townruins.hpp"
#include "game/core/common.hpp"

namespace game {

namespace {

constexpr const char* kGun = "spr_lvl4tree_loadedgun";
constexpr const char* kBag = "anm_lvl4tree_bag";
constexpr const char* kShot1 = "obj_lvl4tree_clk_shoot1";
constexpr const char* kShot2 = "obj_lvl4tree_clk_shoot2";
constexpr const char* kBoards = "anm_destroyedbuilding_boards";
constexpr const char* kBox = "anm_destroyedbuilding_box";
constexpr const char* kCard = "obj_destroyedbuilding_card2";
constexpr const char* kHeart = "obj_destroyedbuilding_stoneheart";
constexpr const char* kFigurinePlace1 = "obj_destroyedbuilding_use_woodenfigurine1";
constexpr const char* kFigurinePlace2 = "obj_destroyedbuilding_use_woodenfigurine2";
constexpr double kGunFade = 0.3;
constexpr double kPanelIn = 0.3;


// A zoom use's drop: the zoom's gate opens the zoom; the use place inside it, once `needs` are
// done, runs the use.
Drop ZoomDrop(const std::string& event, const std::string& zoom, const std::string& gate, bool free_frame,
              std::vector<std::string> needs, std::function<void()> action) {
  return {.function = event,
          .item = "inv_" + event.substr(4),
          .places = {{.target = gate, .zoom = zoom, .free_frame = free_frame},
                     {.target = "obj_" + zoom.substr(3) + "_" + event, .needs = std::move(needs),
                      .action = std::move(action), .event = event, .in_zoom = zoom, .gate = gate}}};
}

}  // namespace

void RmTownruins::LowerMapTask() {
  if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kName);
}

// --- the pick-ups ---------------------------------------------------------------------------------

void RmTownruins::RegisterPickUps() {
  std::vector<PickUp> pickups = {
      {.event = "get_lewislocket", .item = "inv_lewislocket", .object = "spr_lvl4tree_lewislocket", .zoom = kTree,
       .removes = {"gfx_lvl4tree_lewislocket", "anm_lvl4tree_lewislocket", "spr_townruins_lvl4tree_lewislocket"}},
      {.event = "get_lvl4screwdriver", .item = "inv_lvl4screwdriver", .object = "spr_destroyedbuilding_lvl4screwdriver",
       .zoom = kBuilding,
       .removes = {"gfx_destroyedbuilding_lvl4screwdriver", "spr_destroyedbuilding_lvl4screwdriver_sh",
                   "spr_townruins_destroyedbuilding_screwdriver"}},
      {.event = "get_antenna", .item = "inv_antenna", .object = "spr_destroyedbuilding_antenna", .zoom = kBuilding,
       .removes = {"gfx_destroyedbuilding_antenna", "spr_destroyedbuilding_antenna_sh"}},
      {.event = "get_stoneheart", .item = "inv_stoneheart", .object = "spr_destroyedbuilding_stoneheart",
       .zoom = kBuilding,
       .removes = {"gfx_destroyedbuilding_stoneheart", "spr_destroyedbuilding_stoneheart_sh",
                   "spr_townruins_destroyedbuilding_items"}},
      {.event = "get_card2", .item = "inv_card", .object = "spr_destroyedbuilding_card2", .zoom = kBuilding,
       .removes = {"gfx_destroyedbuilding_card2", "spr_destroyedbuilding_card2_sh"}},
      {.event = "get_ammo", .item = "inv_ammo", .object = "spr_golem_ammo", .zoom = kGolem,
       .removes = {"gfx_golem_ammo", "spr_golem_ammo_sh"}}};
  // The take that leaves nothing to do in its zoom closes it (the gate goes through GateCloses).
  CloseZoomWithLastTake(pickups);
  auto at = [&pickups](const std::string& event) -> PickUp& { return PickUpOf(pickups, event); };
  at("get_stoneheart").on_inv = [this] { LowerMapTask(); };
  at("get_card2").on_inv = [this] { LowerMapTask(); };
  at("get_card2").on_arrive = [this] { cmn().input_lock().GetMultyObject("card", 4); };
  at("get_ammo").on_inv = [this] { SetAlpha("inv_childgun_star_light", 1); };
  PickUps(std::move(pickups));
}

// --- the tree: the loaded gun and its two shots ----------------------------------------------------

void RmTownruins::RegisterTree() {
  UsePlaceSteps("use_loadedgun", "inv_loadedgun", "obj_lvl4tree_use_loadedgun", [this] {
    SetAlpha(kGun, 1);
    Show(kShot1);
  });
  Drops({ZoomDrop("use_loadedgun", kTree, kTreeGate, true, {}, [this] {
    Use({.event = "use_loadedgun",
         .sound = Sfx("aud_use_loadedgun"),
         .play =
             [this](Sequence& s) {
               // The locket still hanging comes down into the bar first.
               s.Then([this] {
                 if (!Done("get_lewislocket")) eng().run_text_call(Call("get_lewislocket"));
               });
               s.Animate(kGun, engine::Prop::Alpha, {{0, 0}, {kGunFade, 1}});
             }});
  })});

  NumberedClicks(
      {.function = "clk_shoot",
       .clicks = {{.place = kShot1,
                   .zoom = kTree,
                   .use = UseSteps{.event = "clk_shoot1",
                                   .sound = Sfx("aud_clk_shoot1"),
                                   .play =
                                       [this](Sequence& s) {
                                         s.Then([this] { SetAlpha(kGun, 0); });
                                         s.Frames(kBag, "func_use_gun1", 0);
                                       },
                                   .fire_inv = false}},
                  {.place = kShot2,
                   .zoom = kTree,
                   .use = UseSteps{.event = "clk_shoot2",
                                   .sound = Sfx("aud_clk_shoot12"),
                                   .anim = kBag,
                                   .func = "func_use_gun2",
                                   .fire_inv = false,
                                   .then =
                                       [this] {
                                         common().CloseSubRoom();
                                         for (const char* loop : kTreeLoops)
                                           if (Exists(loop)) eng().anim().play_frames(loop, "", true);
                                       }}}}});
  Handlers("clk_shoot1", {{"_beg", [this] { Delete(kShot1); }},
                          {"_end", [this] {
                             Delete(kGun);
                             SetFrame(kBag, kRest, "func_use_gun1");
                             Show(kShot2);
                           }}});
  Handlers("clk_shoot2", {{"_beg", [this] { Delete(kShot2); }},
                          {"_end", [this] {
                             SetFrame(kBag, kRest, "func_use_gun2");
                             Delete("anm_townruins_lvl4tree_backpack");
                             // The belongings scene's win has taken its gate and picture already.
                             if (Exists(kBelongingsGate)) {
                               Set(kBelongingsGate, {{"active", true}, {"visible", true}});
                               Show(kBelongingsGate);
                             }
                             if (Exists("spr_townruins_lvl4tree_ho")) SetAlpha("spr_townruins_lvl4tree_ho", 1);
                             for (const char* loop : kTreeLoops) SetAlpha(loop, 1);
                           }}});
}

// --- the destroyed building: the axe, the figurines and the box ---------------------------------

void RmTownruins::RegisterBuilding() {
  UsePlaceSteps("use_axe", "inv_axe", "obj_destroyedbuilding_use_axe", [this] {
    Delete({"spr_townruins_destroyedbuilding_woodenplanks", "spr_townruins_destroyedbuilding_woodenplanks_sh"});
    SetFrame(kBoards, kRest, "func_ax_use");
    for (const char* o : {kFigurinePlace1, kFigurinePlace2, kBox}) SetInput(o, true);
  });
  UsePlaceSteps("use_woodenfigurine1", "inv_woodenfigurine1", kFigurinePlace1, [this] {
    Delete({"obj_destroyedbuilding_figurine_1", "obj_destroyedbuilding_figurine_1_sh"});
    BoxLook();
  });
  UsePlaceSteps("use_woodenfigurine2", "inv_woodenfigurine2", kFigurinePlace2, [this] {
    Delete({"obj_destroyedbuilding_figurine_3", "obj_destroyedbuilding_figurine_3_sh"});
    BoxLook();
  });
  Drops({ZoomDrop("use_axe", kBuilding, kBuildingGate, true, {},
                  [this] { Use({.event = "use_axe", .sound = Sfx("aud_use_axe"), .anim = kBoards, .func = "func_ax_use"}); }),
         ZoomDrop("use_woodenfigurine1", kBuilding, kBuildingGate, true, {"use_axe"},
                  [this] { PlaceFigurine("use_woodenfigurine1", "use_woodenfigurine2", "func_figurine_1_use"); }),
         ZoomDrop("use_woodenfigurine2", kBuilding, kBuildingGate, true, {"use_axe"},
                  [this] { PlaceFigurine("use_woodenfigurine2", "use_woodenfigurine1", "func_figurine_3_use"); })});
}

// The second figurine opens the box before its event is marked done.
void RmTownruins::PlaceFigurine(const std::string& event, const std::string& other, const std::string& func) {
  Use({.event = event,
       .sound = Sfx("aud_use_woodenfigurine"),
       .play =
           [this, other, func](Sequence& s) {
             s.Frames(kBox, func, 0);
             if (Done(other)) s.Sound(Sfx("aud_zz_destroyedbuilding_open_box")).Frames(kBox, "func_box_open", 0);
           }});
}

// The box as the placed figurines leave it: both open it and free the card and the stone heart;
// one shows its figurine in the room's picture.
void RmTownruins::BoxLook() {
  const bool one = Done("use_woodenfigurine1"), two = Done("use_woodenfigurine2");
  if (one && two) {
    for (const char* o : {"spr_townruins_destroyedbuilding_figurine1", "spr_townruins_destroyedbuilding_figurine2",
                          "spr_townruins_destroyedbuilding_figurine3", "spr_townruins_destroyedbuilding_figurine4",
                          "spr_townruins_destroyedbuilding_box_closed"})
      DeleteIfPresent(o);
    SetFrame(kBox, kRest, "func_box_open");
    for (const char* o : {kCard, kHeart}) SetInput(o, true);
    SetAlpha("spr_townruins_destroyedbuilding_box_open", 1);
    // The stone heart's take clears the items' picture; a load after it leaves it gone.
    if (!Done("get_stoneheart")) SetAlpha("spr_townruins_destroyedbuilding_items", 1);
    return;
  }
  SetFrame(kBox, 0, "func_box_clk");
  SetAlpha(one ? "spr_townruins_destroyedbuilding_figurine4" : "spr_townruins_destroyedbuilding_figurine2", 1);
}

// --- the golem: the golem control installs the console ------------------------------------------

void RmTownruins::RegisterGolemUse() {
  UsePlaceSteps("use_golemcontrol", "inv_golemcontrol", "obj_golem_use_golemcontrol", [this] {
    SetFrame(kConsole, kRest);
    Show(kPanel);
  });
  Drops({ZoomDrop("use_golemcontrol", kGolem, kGolemGate, false, {}, [this] {
    Use({.event = "use_golemcontrol",
         .sound = Sfx("aud_zz_golem_use_and_mmg"),
         .play =
             [this](Sequence& s) {
               s.Frames(kConsole, "", Exists(kConsole) ? eng().anim().shown_frame(kConsole) : 0);
               s.Animate(kPanel, engine::Prop::Alpha, {{0, 0}, {kPanelIn, 1}});
             }});
  })});
}

// --- flavour clicks and the gates -----------------------------------------------------------------

void RmTownruins::RegisterTouches() {
  Touches({{.function = "touch_destroyedbuilding_boards",
            .sound = Sfx("aud_xx_zz_destroyedbuilding_boards"),
            .bbt = "obj_destroyedbuilding_use_axe",
            .anim = kBoards,
            .from_current_frame = true},
           {.function = "touch_destroyedbuilding_box",
            .sound = Sfx("aud_xx_zz_destroyedbuilding_box"),
            .bbt = "obj_destroyedbuilding_use_woodenfigurine",
            .anim = kBox,
            .from_current_frame = true},
           {.function = "touch_golem_golem",
            .sound = Sfx("aud_xx_zz_golem_golem"),
            .bbt = "obj_golem_use_golemcontrol",
            .anim = kGolemFigure,
            .func = "func_golem_xx",
            .idle = "func_golem_cycle"}});
}

void RmTownruins::RegisterCloseups() {
  Closeups({{.zoom = kTree, .free_frame = true}, {.zoom = kBuilding, .free_frame = true}, {.zoom = kGolem}});
}

}  // namespace game
