// The house's three zooms: the hearth (the tiles open the stash, the glove takes the poker), the
// drawer chest (the poker opens the box, the chain brings the magnet) and the coffee table (the
// horse and the paper hint open the way into the carousel). A zoom closes behind the last thing
// done in it, and its gate goes with it.
#include <map>

#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/kit/zoom_pickups.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter3/rm_insidehouse/rm_insidehouse.hpp"
#include "game/core/common.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
// Sets up the item uses, pick-ups and flavour clicks of the three zooms, mostly as tables handed
// to the room module's helpers. A use is described twice: UsePlaceSteps holds the look it leaves
// behind, and UseSteps holds the sound and animation played when the item is dropped. The two must
// agree, or a replayed state would differ from the one the player saw. Two uses end in a pick-up
// of their own through TakeNow, and the second use at the coffee table leads on to the carousel
// room. Progress marks tie the parts together, as they decide which drops, hints and touches
// count.
constexpr const char* kStash = "anm_hearth_stash";
constexpr const char* kPokerAnim = "anm_hearth_poker";
constexpr const char* kBox = "anm_drawerchest_box";
constexpr const char* kMagnetAnim = "anm_drawerchest_magnet";
constexpr const char* kHorseAnim = "anm_coffeetable_horse";
constexpr const char* kPaperAnim = "anm_coffeetable_paperhint";
}  // namespace

// Takes an item on the player's behalf by calling this module's own function of that name, so the
// take runs through the same entry as a call from outside. An event already done is skipped, and
// the call's result is dropped on purpose.
void RmInsidehouse::TakeNow(const std::string& event) {
  if (!Done(event)) (void)eng().modules().call(kName, event);
}

void RmInsidehouse::RegisterPickUps() {
  // One row for each item lying in a zoom. The removes list names what has to vanish along with
  // the object, such as its shadow or its small picture in the room view, so a new row needs its
  // own leftovers listed.
  std::vector<PickUp> pickups = {
      {.event = "get_chopsticks",
       .item = "inv_chopsticks",
       .object = "spr_hearth_chopsticks",
       .zoom = kHearth,
       .removes = {"gfx_hearth_chopsticks", "spr_hearth_chopsticks_sh", "spr_insidehouse_hearth_sticks"}},
      {.event = "get_pumppedal",
       .item = "inv_pumppedal",
       .object = "spr_hearth_pumppedal",
       .zoom = kHearth,
       .removes = {"gfx_hearth_pumppedal", "spr_hearth_pumppedal_sh", "spr_insidehouse_hearth_pumppedal"}},
      {.event = "get_paperhint", .item = "inv_paperhint", .object = "spr_hearth_paperhint", .zoom = kHearth},
      {.event = "get_poker",
       .item = "inv_poker",
       .object = "spr_hearth_poker",
       .zoom = kHearth,
       .removes = {"gfx_hearth_poker", "spr_insidehouse_hearth_poker"}},
      {.event = "get_glasses", .item = "inv_glasses", .object = "spr_drawerchest_glasses", .zoom = kDrawerchest},
      {.event = "get_pruners", .item = "inv_pruners", .object = "spr_drawerchest_pruners", .zoom = kDrawerchest},
      {.event = "get_paint",
       .item = "inv_paint",
       .object = "spr_drawerchest_paint",
       .zoom = kDrawerchest,
       .removes = {"gfx_drawerchest_paint", "spr_drawerchest_paint_sh", "spr_insidehouse_drawerchest_paint"}},
      {.event = "get_magnet",
       .item = "inv_magnet",
       .object = "spr_drawerchest_magnet",
       .zoom = kDrawerchest,
       .removes = {"gfx_drawerchest_magnet"}},
      {.event = "get_snowball",
       .item = "inv_snowball",
       .object = "spr_coffeetable_snowball",
       .zoom = kCoffeetable,
       .removes = {"gfx_coffeetable_snowball", "spr_coffeetable_snowball_sh", "spr_insidehouse_coffeetable_snowball"}}};
  // This works on the whole table before the single rows are adjusted below, and both must happen
  // before the table is moved into PickUps.
  CloseZoomWithLastTake(pickups);
  // Gives a reference into the table, not a copy, so the assignments below change the rows
  // themselves. It must not be used after the move.
  auto at = [&pickups](const std::string& event) -> PickUp& { return PickUpOf(pickups, event); };
  at("get_snowball").composite = true;
  // The pump pedal also lights a part of the broken pump's inventory picture.
  at("get_pumppedal").on_inv = [this] { SetAlpha("inv_brokenpump_star_light", 1); };
  // The magnet's take lowers the count of this room's tasks on the map, and is skipped if the map
  // module is not there.
  at("get_magnet").on_inv = [this] {
    if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kName);
  };
  PickUps(std::move(pickups));
  // What lies in the stash and the chest shows once they are open; the poker and the magnet
  // come with their uses.
  for (const char* get : {"get_paperhint", "get_pumppedal"}) HoldHint(get, "use_hearthtile");
  for (const char* get : {"get_glasses", "get_pruners"}) HoldHint(get, "use_poker");
  // The glove's use takes the poker itself, so until that use is done there is nothing for this
  // hint to point at.
  HoldHint("get_poker", "use_baseballglove");
  HoldHint("get_magnet", "use_chain");
}

void RmInsidehouse::RegisterCloseups() {
  // The coffee table's free_frame is set here and again on its gate's drop place in
  // RegisterCoffeetable, so change both together.
  Closeups({{.zoom = kHearth}, {.zoom = kDrawerchest, .remove = false}, {.zoom = kCoffeetable, .free_frame = true}});
}

// --- the hearth -----------------------------------------------------------------------------------

void RmInsidehouse::RegisterHearth() {
  // The stash is put on frame 400 of the function that the live use plays, so it stands open
  // without the animation running. The room view changes as well: the secret door goes and the
  // tiles appear.
  UsePlaceSteps("use_hearthtile", "inv_hearthtile", "obj_hearth_use_hearthtile", [this] {
    DeleteIfPresent("spr_insidehouse_hearth_secretdoor");
    SetInput(kStash, true);
    SetFrame(kStash, 400, "func_open_cache");
    SetAlpha("spr_insidehouse_hearth_tiles", 1);
    // Either item may already be taken when these steps are replayed, so only what still exists is
    // shown.
    for (const char* item : {"spr_hearth_paperhint", "spr_hearth_pumppedal"})
      if (Exists(item)) Show(item);
  });
  // The poker itself is not shown here, because the live use takes it at once.
  UsePlaceSteps("use_baseballglove", "inv_baseballglove", "obj_hearth_use_baseballglove", [this] {
    SetInput(kPokerAnim, true);
    SetFrame(kPokerAnim, 400, "func_take_poker");
  });
  const UseSteps tiles{.event = "use_hearthtile", .sound = Sfx("aud_use_hearthtile"), .anim = kStash, .func = "func_open_cache"};
  // The follow-up take runs after the animation, so the player never has to click the poker.
  const UseSteps glove{.event = "use_baseballglove",
                       .sound = Sfx("aud_use_baseballglove"),
                       .anim = kPokerAnim,
                       .func = "func_take_poker",
                       .then = [this] { TakeNow("get_poker"); }};
  // Each item has two places: the zoom's gate, which names a zoom but no action, and the use
  // place, which counts only inside that zoom. The tiles share one inventory item, so the item
  // alone does not tell whether all three were found; the needs list asks for each of the three
  // takes. The step records are captured by value, since these locals are gone when a drop comes.
  Drops({{.function = "use_hearthtile",
          .item = "inv_hearthtile",
          .places = {{.target = kHearthGate, .zoom = kHearth},
                     {.target = "obj_hearth_use_hearthtile",
                      .needs = {"get_hearthtile1", "get_hearthtile2", "get_hearthtile3"},
                      .action = [this, tiles] { Use(tiles); },
                      .event = "use_hearthtile",
                      .in_zoom = kHearth}}},
         {.function = "use_baseballglove",
          .item = "inv_baseballglove",
          .places = {{.target = kHearthGate, .zoom = kHearth},
                     {.target = "obj_hearth_use_baseballglove",
                      .action = [this, glove] { Use(glove); },
                      .event = "use_baseballglove",
                      .in_zoom = kHearth}}}});
}

// --- the drawer chest -----------------------------------------------------------------------------

void RmInsidehouse::RegisterDrawerchest() {
  // A note open in the zoom is hidden at once when it closes.
  Zoom(kDrawerchest).Close = [this] { cmn().texts().HideNote(0); };
  // The box is deleted here, and it is the very object the live use animates, so these steps must
  // not run before that animation is over. In the room view door 1 is swapped for door 2, and what
  // still lies in the chest is shown.
  UsePlaceSteps("use_poker", "inv_poker", "obj_drawerchest_use_poker", [this] {
    for (const char* o : {kBox, "spr_insidehouse_drawerchest_door_1"})
      DeleteIfPresent(o);
    SetInput("obj_drawerchest_insidechest", true);
    SetAlpha("spr_insidehouse_drawerchest_door_2", 1);
    for (const char* item : {"spr_drawerchest_glasses", "spr_drawerchest_pruners"})
      if (Exists(item)) Show(item);
  });
  // The chain's animation fades out as the magnet comes away: a load shows it gone too.
  UsePlaceSteps("use_chain", "inv_chain", "obj_drawerchest_use_chain", [this] {
    SetFrame(kMagnetAnim, 400, "func_chain_use");
    Set(kMagnetAnim, {{"alpha", 0}, {"input", false}});
  });
  const UseSteps poker{.event = "use_poker", .sound = Sfx("aud_use_poker"), .anim = kBox, .func = "func_poker_use"};
  // Uses its own play step, since the magnet has to be taken between two animations: first the
  // chain's frames, then the take, then a fade of 0.2 seconds. The zoom is asked to close only
  // after the fade, so it does not shut on a half-faded chain.
  const UseSteps chain{.event = "use_chain",
                       .sound = Sfx("aud_use_chain"),
                       .play = [this](Sequence& s) {
                         s.Frames(kMagnetAnim, "func_chain_use")
                             .Then([this] { TakeNow("get_magnet"); })
                             .Animate(kMagnetAnim, engine::Prop::Alpha, {{0, 1}, {0.2, 0}});
                       },
                       .then = [this] { CloseZoomIfDone(kDrawerchest); }};
  // The chain needs the poker's use first, so it is refused while the box is still closed.
  Drops({{.function = "use_poker",
          .item = "inv_poker",
          .places = {{.target = kDrawerchestGate, .zoom = kDrawerchest},
                     {.target = "obj_drawerchest_use_poker",
                      .action = [this, poker] { Use(poker); },
                      .event = "use_poker",
                      .in_zoom = kDrawerchest}}},
         {.function = "use_chain",
          .item = "inv_chain",
          .places = {{.target = kDrawerchestGate, .zoom = kDrawerchest},
                     {.target = "obj_drawerchest_use_chain",
                      .needs = {"use_poker"},
                      .action = [this, chain] { Use(chain); },
                      .event = "use_chain",
                      .in_zoom = kDrawerchest}}}});
}

// --- the coffee table -----------------------------------------------------------------------------

void RmInsidehouse::CarouselLook() {
  // Makes the carousel's gate visible and clickable. It sets fixed values, so calling it twice
  // changes nothing.
  Set(kCarouselGate, {{"active", true}, {"visible", true}, {"input", true}, {"alpha", 1}});
}

void RmInsidehouse::RegisterCoffeetable() {
  // One of the two uses at the table. Each row names the other row's event, so whichever use comes
  // second can tell that both are done.
  struct Part {
    const char* event;
    const char* other;
    const char* anim;
    // An empty name makes the animation play on from its current frame instead of from a named
    // function.
    const char* func;
    const char* picture;
  };
  const std::vector<Part> parts = {
      {"use_paperhint", "use_horse", kPaperAnim, "", "spr_insidehouse_coffeetable_paperhint"},
      {"use_horse", "use_paperhint", kHorseAnim, "func_horse_use", "spr_insidehouse_coffeetable_horse"}};
  std::vector<Drop> drops;
  for (const Part& p : parts) {
    // Copied into strings so that the lambdas below own their values; the table of parts is gone
    // once registration returns.
    const std::string event = p.event, other = p.other, anim = p.anim, func = p.func, picture = p.picture;
    // Cuts the leading "use_" off the event: "use_paperhint" gives the item "inv_paperhint" and
    // the place "obj_coffeetable_use_paperhint". Events in the table must therefore start with
    // those four characters.
    const std::string item = "inv_" + event.substr(4), place = "obj_coffeetable_" + event;
    // With one use done, its animation is put on its frame. With both done, each use's steps find
    // the other one marked and open the carousel's gate, which is harmless to do twice.
    UsePlaceSteps(event, item, place, [this, other, anim, func, picture] {
      SetAlpha(picture, 1);
      if (Done(other)) CarouselLook();
      else SetFrame(anim, 400, func);
    });
    // The second of the two closes the zoom and starts the carousel.
    const UseSteps use{.event = event,
                       .sound = Sfx("aud_" + event),
                       .anim = anim,
                       .func = func,
                       .from_current_frame = func.empty(),
                       .then = [this, other] {
                         // After the first of the two uses this returns, and the zoom stays open
                         // for the other item.
                         if (!Done(other)) return;
                         // An open zoom is closed before the room changes. The player may have no
                         // zoom open by now, so that is checked first.
                         if (!cmn().current_zz.empty()) common().CloseSubRoom();
                         cmn().GotoRoom(kCarousel);
                       }};
    drops.push_back({.function = event,
                     .item = item,
                     .places = {{.target = kCoffeetableGate, .zoom = kCoffeetable, .free_frame = true},
                                {.target = place,
                                 .action = [this, use] { Use(use); },
                                 .event = event,
                                 .in_zoom = kCoffeetable}}});
  }
  // Both uses are gathered first and registered in a single call.
  Drops(std::move(drops));
  // The carousel's gate opens once the horse and the paper hint are in: its hints wait for both.
  HoldHintUntil({"win_carousel", "get_baseballglove", "get_baseballball"}, {"use_horse", "use_paperhint"});
}

// --- flavour clicks -------------------------------------------------------------------------------

void RmInsidehouse::RegisterTouches() {
  // A touch plays a little of an animation that a real use also drives, and it stops counting once
  // that use is done.
  struct Row {
    const char* function;
    const char* place;  // the use place the text names
    const char* anim;
  };
  // The place in each row must be that of the use which drives the same animation, because the end
  // of the touch is worked out from the place's name.
  const Row rows[] = {{"touch_coffeetable_horsepin", "obj_coffeetable_use_horse", kHorseAnim},
                      {"touch_drawerchest_handle", "obj_drawerchest_use_poker", kBox},
                      {"touch_drawerchest_magnet", "obj_drawerchest_use_chain", kMagnetAnim},
                      {"touch_hearth_stash", "obj_hearth_use_hearthtile", kStash},
                      {"touch_hearth_poker", "obj_hearth_use_baseballglove", kPokerAnim}};
  std::vector<Touch> touches;
  for (const Row& r : rows) {
    const std::string place = r.place;
    // Two names are derived here. Dropping "touch_" turns "touch_hearth_stash" into the sound
    // "aud_xx_zz_hearth_stash". The text after "_use_" in "obj_hearth_use_hearthtile" gives
    // "use_hearthtile", the event that ends the touch. A place must contain "_use_" for this to
    // work. The place's full name serves as the text's key.
    touches.push_back({.function = r.function,
                       .sound = Sfx(std::string("aud_xx_zz_") + std::string(r.function).substr(6)),
                       .bbt = place,
                       .anim = r.anim,
                       .from_current_frame = true,
                       .until = "use_" + place.substr(place.rfind("_use_") + 5)});
  }
  Touches(std::move(touches));
}

}  // namespace game
