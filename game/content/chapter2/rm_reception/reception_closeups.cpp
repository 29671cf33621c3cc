// The reception's zooms: the desk (the spoon, the book emblem's case with the valve and a code
// wheel, the boulder's bottle with the strings and the unfinished figurine), the wardrobe (the id
// card's box, the medal, a code wheel and the selfie stick), the bucket's seven-item search with
// its two prizes, and the archive door: code wheels, time scale, the four wheels and the padlock.
#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter2/rm_reception/rm_reception.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"
#include "game/core/subroom.hpp"
#include "game/services/port.hpp"

namespace game {

namespace {
constexpr const char* kCodewheel = "codewheel";
// The three parts are get_codewheel3 at the desk, get_codewheel2 in the wardrobe and
// get_codewheel1 in the bucket. Their pick-ups pass this name and count when the item arrives, and
// the drop on the door's lock needs those same three events.
constexpr int kCodewheelParts = 3;
// Offsets of a wheel's strip for values 1 to 5. The board itself only holds 1 to 4; the fifth
// entry is used as the end point of a turn that starts from 4.
const engine::Point kWheelPositions[] = {{0, 0}, {14, -110}, {20, -226}, {29, -339}, {53, -450}};

std::string BucketItem(int n) { return "spr_bucket_miniho_item_" + std::to_string(n); }
std::string Wheel(int i) { return "obj_archivedoor_wheel_" + std::to_string(i); }
std::string WheelArea(int i) { return "obj_archivedoor_code_" + std::to_string(i); }
}  // namespace

// Values count from 1, the table from 0: value 3 gives {20, -226}. Anything outside 1 to 5 falls
// back to the place of value 1, so a bad value can't index past the table.
engine::Point RmReception::WheelPosition(int value) {
  return value >= 1 && value <= 5 ? kWheelPositions[value - 1] : kWheelPositions[0];
}

// No wheel starts on its target. With a turn going one look on and 4 running over to 1, the wheels
// need 2, 1, 2 and 3 clicks (1 to 3, 3 to 4, 4 by way of 1 to 2, 2 by way of 3 and 4 to 1), eight
// in total. A start value equal to its target would make that wheel dead to clicks from the first
// drawing on.
CycleRules RmReception::DoorRules() {
  return {.looks = {4, 4, 4, 4}, .start = {1, 3, 4, 2}, .target = {3, 4, 2, 1}, .lock_right = true};
}

// Either object exists only after its Register method has run, hence the two checks.
void RmReception::Load() {
  if (bucket_) bucket_->Ensure();
  if (door_) door_->Ensure();
}

// --- the desk -------------------------------------------------------------------------------------

void RmReception::RegisterDesk() {
  const char* zoom = kDeskZoom;
  const char* gate = kDeskGate;
  auto multi = [this] { cmn().input_lock().GetMultyObject(kCodewheel, kCodewheelParts); };
  // Shared by the strings and the figurine, so each of the two lowers the room's task count by one
  // when it goes into the inventory. The selfie stick does the same in its own handler. Without a
  // map module the step is skipped.
  auto task = [this] {
    if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kName);
  };
  // The strings and the figurine name each other in close_once, as the bucket's two prizes do.
  // Renaming one of these events means changing its partner's entry too.
  PickUps({
      {.event = "get_spoon", .item = "inv_spoon", .object = "spr_receptiondesk_spoon", .zoom = zoom,
       .removes = {"gfx_receptiondesk_spoon", "spr_receptiondesk_spoon_sh", "spr_reception_receptiondesk_spoon"}},
      {.event = "get_valve", .item = "inv_valve", .object = "spr_receptiondesk_valve", .zoom = zoom,
       .removes = {"gfx_receptiondesk_valve", "spr_receptiondesk_valve_sh", "spr_reception_receptiondesk_valve"}},
      {.event = "get_codewheel3", .item = "inv_codewheel", .object = "spr_receptiondesk_codewheel3", .zoom = zoom,
       .removes = {"gfx_receptiondesk_codewheel3", "spr_receptiondesk_codewheel3_sh", "spr_reception_receptiondesk_codewheel"},
       .on_arrive = multi},
      {.event = "get_strings", .item = "inv_strings", .object = "spr_receptiondesk_strings", .zoom = zoom,
       .removes = {"gfx_receptiondesk_strings", "spr_reception_receptiondesk_thread"},
       .on_inv =
           [this, task] {
             SetAlpha("inv_selfiestick_star_light", 1);
             task();
           },
       .closes_zoom = true, .close_once = {"get_unfinishedfigurine"}},
      {.event = "get_unfinishedfigurine", .item = "inv_unfinishedfigurine",
       .object = "spr_receptiondesk_unfinishedfigurine", .zoom = zoom, .composite = true,
       .removes = {"gfx_receptiondesk_unfinishedfigurine", "spr_reception_receptiondesk_unfinishedfigurine"},
       .on_inv = task, .closes_zoom = true, .close_once = {"get_strings"}},
  });

  // Both drops of the desk have two places: the gate in the room, which carries just the zoom, and
  // the spot inside the zoom, which carries the action and the event. Only the second one uses the
  // item up.
  auto gate_place = DropPlace{.target = gate, .zoom = zoom};
  auto place = [zoom, gate](const char* target, const char* event, std::function<void()> action) {
    return DropPlace{.target = target, .action = std::move(action), .event = event, .in_zoom = zoom};
  };
  Drops({
      {.function = "use_bookemblem", .item = "inv_bookemblem",
       .places = {gate_place, place("obj_receptiondesk_use_bookemblem", "use_bookemblem", [this] {
                    Use({.event = "use_bookemblem", .sound = kSounds.Sfx("aud_use_bookemblem"),
                         .anim = "anm_receptiondesk_case", .func = "func_use_book"});
                  })}},
      {.function = "use_boulder", .item = "inv_boulder",
       .places = {gate_place, place("obj_receptiondesk_use_boulder", "use_boulder", [this] {
                    Use({.event = "use_boulder", .sound = kSounds.Sfx("aud_use_boulder"),
                         .anim = "anm_receptiondesk_bottle", .func = "func_use_boulder"});
                  })}},
  });
  // Puts the desk into its state after the emblem was used. It sets a frame instead of playing the
  // animation and asks Done for each find, so the same steps also fit a saved game in which the
  // valve or the wheel has already been taken. The function name has to match the one Use plays,
  // or the case would rest on a frame of another clip.
  UsePlaceSteps("use_bookemblem", "inv_bookemblem", "obj_receptiondesk_use_bookemblem", [this] {
    Delete("spr_reception_receptiondesk_stand_1");
    SetFrame("anm_receptiondesk_case", 400, "func_use_book");
    SetInput("anm_receptiondesk_case", true);
    for (const char* o : {"spr_reception_receptiondesk_stand_2", "spr_reception_receptiondesk_valve",
                          "spr_reception_receptiondesk_codewheel"})
      SetAlpha(o, 1);
    // The case open, its two finds take input.
    if (!Done("get_valve")) SetInput("spr_receptiondesk_valve", true);
    if (!Done("get_codewheel3")) SetInput("spr_receptiondesk_codewheel3", true);
  });
  UsePlaceSteps("use_boulder", "inv_boulder", "obj_receptiondesk_use_boulder", [this] {
    Delete("spr_reception_receptiondesk_bottle_full");
    SetFrame("anm_receptiondesk_bottle", 400, "func_use_boulder");
    SetInput("anm_receptiondesk_bottle", true);
    // The pick-ups of the strings and the figurine delete these groups, so when the steps run for
    // a game where one is already taken, its group may be gone.
    for (const char* gfx : {"gfx_receptiondesk_strings", "gfx_receptiondesk_unfinishedfigurine"})
      if (Exists(gfx)) Set(gfx, {{"active", true}, {"visible", true}});
    SetAlpha("spr_reception_receptiondesk_bottle_cracked", 1);
    if (!Done("get_strings")) SetInput("spr_receptiondesk_strings", true);
    if (!Done("get_unfinishedfigurine")) SetInput("spr_receptiondesk_unfinishedfigurine", true);
  });
  // Each touch plays frames of an animation that a use moves as well, on the same place as that
  // use. The until event ends the touch, which keeps a later click from pulling the opened case or
  // the broken bottle out of its final frame.
  Touches({{.function = "touch_receptiondesk_cup", .sound = kSounds.Sfx("aud_xx_zz_receptiondesk_cup"),
            .bbt = "obj_receptiondesk_use_sleepingpills", .anim = "anm_receptiondesk_cup", .from_current_frame = true,
            .until = "use_sleepingpills"},
           {.function = "touch_receptiondesk_bottle", .sound = kSounds.Sfx("aud_xx_zz_receptiondesk_glass"),
            .bbt = "obj_receptiondesk_use_boulder", .anim = "anm_receptiondesk_bottle", .from_current_frame = true,
            .until = "use_boulder"},
           {.function = "touch_receptiondesk_case", .sound = kSounds.Sfx("aud_xx_zz_receptiondesk_case"),
            .bbt = "obj_receptiondesk_use_bookemblem", .anim = "anm_receptiondesk_case", .from_current_frame = true,
            .until = "use_bookemblem"}});
}

// --- the wardrobe ---------------------------------------------------------------------------------

void RmReception::RegisterWardrobe() {
  const char* zoom = kWardrobeZoom;
  const char* gate = kWardrobeGate;
  PickUps({
      {.event = "get_medal", .item = "inv_medal", .object = "spr_wardrobe_medal", .zoom = zoom,
       .removes = {"gfx_wardrobe_medal", "spr_wardrobe_medal_sh", "spr_wardrobe_medal_sh_over", "spr_reception_wardrobe_medal"}},
      {.event = "get_codewheel2", .item = "inv_codewheel", .object = "spr_wardrobe_codewheel2", .zoom = zoom,
       .removes = {"gfx_wardrobe_codewheel2", "spr_wardrobe_codewheel2_backlayer", "spr_reception_wardrobe_codewheel"},
       .on_arrive = [this] { cmn().input_lock().GetMultyObject(kCodewheel, kCodewheelParts); }},
  });
  Drops({{.function = "use_idcard", .item = "inv_idcard",
          .places = {{.target = gate, .zoom = zoom},
                     {.target = "obj_wardrobe_use_idcard",
                      .action =
                          [this] {
                            Use({.event = "use_idcard", .sound = kSounds.Sfx("aud_use_idcard"),
                                 .anim = "anm_wardrobe_door", .func = "func_use_idcard"});
                          },
                      .event = "use_idcard", .in_zoom = zoom}}}});
  // The stick lies behind the door that the id card opens, so its input is switched on here and
  // not before. The Done check keeps it off when the stick is already in the inventory.
  UsePlaceSteps("use_idcard", "inv_idcard", "obj_wardrobe_use_idcard", [this] {
    Delete("spr_reception_wardrobe_box_closed");
    SetFrame("anm_wardrobe_door", 400, "func_use_idcard");
    SetInput("anm_wardrobe_door", true);
    SetAlpha("spr_reception_wardrobe_box_open", 1);
    if (!Done("get_selfiestick")) SetInput("obj_wardrobe_selfiestick", true);
  });
  Touches({{.function = "touch_wardrobe_door", .sound = kSounds.Sfx("aud_xx_zz_wardrobe_door"),
            .bbt = "obj_wardrobe_use_idcard", .anim = "anm_wardrobe_door", .from_current_frame = true,
            .until = "use_idcard"}});

  // The selfie stick takes the medal with it when that still lies there.
  Hint("get_selfiestick", {.type = "get", .zz = zoom, .zz_gate = gate, .get_obj = "obj_wardrobe_selfiestick"});
  // The stick is not a PickUps entry because taking it plays its own clip and can bring the medal
  // along. Its phases are therefore registered by hand below, and TakeSelfieStick fires them in
  // the order _end, _inv, _end2.
  ExposeChecked("get_selfiestick", &RmReception::TakeSelfieStick);
  Handlers("get_selfiestick",
           {{"_inv",
             [this] {
               cmn().flags().InventoryComplexItemAdd("inv_selfiestick", "obj_wardrobe_selfiestick");
               if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kName);
             },
             Under::Both, kInstant},
            {"_end",
             [this] {
               Delete({"gfx_wardrobe_selfiestick", "spr_wardrobe_selfiestick_sh", "spr_wardrobe_selfiestick_sh_over",
                       "spr_wardrobe_selfiestick_backlayer", "spr_reception_wardrobe_selfiestick"});
             }},
            {"_end2", [this] {
               // This asks about the medal, so _end2 has to fire after TakeAlong has dealt with
               // it. That is why it is separate from _end, which fires before.
               if (Done("get_medal")) Delete(kWardrobeGate);
             }}});
}

// The event is marked done in the first step, before the clip plays, so a second call during the
// clip ends at the check above the sequence.
void RmReception::TakeSelfieStick() {
  if (Done("get_selfiestick")) return eng().log().debug("rm_reception: the selfie stick is taken already");
  Seq()
      .Lock()
      .Then([this] {
        // The resting sprites go before the frames start, since the clip shows the stick being
        // taken and they would otherwise lie there beside it. The item itself reaches the
        // inventory only after the clip.
        MarkDone("get_selfiestick");
        Fire("get_selfiestick_end");
        TakeAlong("get_medal");
      })
      .Sound(kSounds.Sfx("aud_zz_wardrobe_open_stick"))
      .Frames("anm_wardrobe_get_selfiestick")
      .Unlock()
      .Then([this] {
        // Closing the zoom comes last, after the inventory and the gate have been brought up to
        // date.
        cmn().PlayAudio("snd", kTakeSound);
        Fire("get_selfiestick_inv");
        Fire("get_selfiestick_end2");
        common().CloseSubRoom();
      })
      .Run();
}

// --- the bucket -----------------------------------------------------------------------------------

void RmReception::RegisterBucket() {
  const char* zoom = kBucketZoom;
  const char* gate = kBucketGate;
  Clicks({{.event = "clk_turnoverbucket", .place = "obj_bucket_clk_turnoverbucket", .action = [this] { TurnOverBucket(); },
           .zoom = zoom}});
  // _beg only takes the click place away; _end sets the complete final picture. The panel's y of 0
  // is the same value the slide in TurnOverBucket ends on, so applying _end after the slide causes
  // no jump, and applying it alone gives the same picture.
  Handlers("clk_turnoverbucket",
           {{"_beg", [this] { Delete("obj_bucket_clk_turnoverbucket"); }},
            {"_end", [this] {
               Delete("spr_reception_bucket_light");
               SetFrame("anm_bucket_inside", 300);
               SetInput("anm_bucket_inside", true);
               Set(kBucketPanel, {{"y", 0}, {"input", true}});
               for (const char* o : {"spr_reception_bucket_turnedover", "obj_reception_bucket_papers", "spr_reception_bucket_miniho"})
                 SetAlpha(o, 1);
             }}});

  // Registering again builds a new search, so nothing of an earlier one carries over. It has to be
  // built before Install hooks it into the zoom below.
  bucket_.reset();
  bucket_.emplace(runtime(), ZoomSearchDesc{
      .record = "win_bucket",
      .opener = "clk_turnoverbucket",
      .pages = {kBucketItems},
      .item = [](int, int n) { return BucketItem(n); },
      .find =
          [this](Sequence& s, int, int n) {
            auto& anim = eng().anim();
            // The item beats twice to 110% within 0.8 seconds while the fade holds it at full
            // alpha, then it vanishes between 0.8 and 1.2. Changing the length of one list means
            // shifting the keys of the other.
            const std::vector<engine::Key> pulse{{0, 1}, {0.2, 1.1}, {0.4, 1}, {0.6, 1.1}, {0.8, 1}};
            const std::vector<engine::Key> fade{{0, 1}, {0.8, 1}, {1.2, 0}};
            anim.animate(BucketItem(n), engine::Prop::ScaleX, pulse);
            anim.animate(BucketItem(n), engine::Prop::ScaleY, pulse);
            for (const std::string& o : {BucketItem(n) + "_sh", "spr_bucket_miniho_sil_" + std::to_string(n)})
              if (Exists(o)) anim.animate(o, engine::Prop::Alpha, fade);
            // Only the item's own fade is a step of the sequence. The scales, the shadow and the
            // silhouette are started directly on the animator and none runs longer than this fade,
            // so it is the one that should time what follows.
            s.Animate(BucketItem(n), engine::Prop::Alpha, fade);
          },
      .draw_found =
          [this](int, int n) {
            // The end state of a find without its animation: item, shadow and silhouette are
            // removed together, matching the three things that find fades out.
            Delete(BucketItem(n));
            Delete(BucketItem(n) + "_sh");
            Delete("spr_bucket_miniho_sil_" + std::to_string(n));
          },
      .won = [this] { BucketWon(); }});
  Hint("win_bucket", {.type = "click", .zz = zoom, .zz_gate = gate, .use_place = BucketItem(1)});
  bucket_->Install(Zoom(zoom));
  // Rebuilds the won bucket from nothing but the event: the items and the panel go, and the inside
  // rests on the clip that BucketWon has just played. The prizes get input only while they are not
  // yet taken.
  Handlers("win_bucket", {{"", [this] {
                             for (int n = 1; n <= kBucketItems; ++n) Delete(BucketItem(n));
                             Delete({kBucketPanel, "spr_reception_bucket_miniho", "spr_reception_bucket_paper_3"});
                             SetFrame("anm_bucket_inside", 300, "func_obj_get");
                             if (!Done("get_codewheel1")) SetInput("spr_bucket_codewheel1", true);
                             if (!Done("get_wolfamulet2")) SetInput("spr_bucket_wolfamulet2", true);
                             for (const char* o : {"spr_reception_bucket_paper_1", "spr_reception_bucket_paper_2",
                                                   "spr_reception_bucket_wheel", "spr_reception_bucket_wolfamulet"})
                               SetAlpha(o, 1);
                           },
                           Under::Event}});
  PickUps({
      {.event = "get_codewheel1", .item = "inv_codewheel", .object = "spr_bucket_codewheel1", .zoom = zoom,
       .removes = {"gfx_bucket_codewheel1", "spr_bucket_codewheel1_sh", "spr_reception_bucket_wheel"},
       .on_arrive = [this] { cmn().input_lock().GetMultyObject(kCodewheel, kCodewheelParts); },
       .closes_zoom = true, .close_once = {"get_wolfamulet2"}},
      {.event = "get_wolfamulet2", .item = "inv_wolfamulet2", .object = "spr_bucket_wolfamulet2", .zoom = zoom,
       .removes = {"gfx_bucket_wolfamulet2", "spr_bucket_wolfamulet2_sh", "spr_reception_bucket_wolfamulet"},
       .closes_zoom = true, .close_once = {"get_codewheel1"}},
  });
}

// The event is marked done only after the panel has slid in, so the Done check alone would not
// stop a second click in the meantime. _beg covers that gap: it fires at once, ahead of the
// sequence, and removes the click place.
void RmReception::TurnOverBucket() {
  if (Done("clk_turnoverbucket")) return;
  Fire("clk_turnoverbucket_beg");
  Seq()
      .Lock()
      .Sound(kSounds.Sfx("aud_clk_turnoverbucket"))
      .Frames("anm_bucket_inside")
      .Animate(kBucketPanel, engine::Prop::Y, {{0, kPanelOut}, {kPanelSlide, 0}})
      .Then([this] {
        // The mark comes before the handlers fire, so a handler asking Done for this event already
        // gets yes.
        MarkDone("clk_turnoverbucket");
        Fire("clk_turnoverbucket_end");
      })
      .Unlock()
      .Run();
}

void RmReception::ItemFound(int n) {
  if (bucket_) bucket_->Find(n);
}

// Slides the panel back out the way TurnOverBucket brought it in, then empties the bucket. The win
// is recorded after the frames; its handler deletes the panel, which must not happen while the
// slide still moves it.
void RmReception::BucketWon() {
  Seq()
      .Lock()
      .Sound("assets/levels/common/audio/aud_game_miniho_win")
      .Animate(kBucketPanel, engine::Prop::Y, {{0, 0}, {kPanelSlide, kPanelOut}})
      .Sound(kSounds.Sfx("aud_zz_bucket_trash"))
      .Frames("anm_bucket_inside", "func_obj_get")
      .Unlock()
      .Then([this] {
        MarkDone("win_bucket");
        Fire("win_bucket");
      })
      .Run();
}

// --- the archive door -----------------------------------------------------------------------------

Looks RmReception::DoorBoard() {
  // Falls through to the start board in three cases: no saved-value object yet, no value in it, or
  // a value the wheels can't read. The caller gets its own copy, so a turn made on it counts only
  // once it is written back with Set.
  if (door_)
    if (auto v = door_->Get())
      if (auto board = wheels_.Read(*v)) return *board;
  return wheels_.start();
}

void RmReception::RegisterDoor() {
  const char* zoom = kDoorZoom;
  const char* gate = kDoorGate;
  door_.reset();
  // The start board is the default, and the last argument checks a stored value against the
  // wheels' rules.
  door_.emplace(runtime(), "win_archivedoor", [this] { return wheels_.Write(wheels_.start()); },
                [this](const engine::Json& v) { return wheels_.Valid(v); });
  // If this stayed true from a win sequence that never finished, ClickCode and DoorCheck would
  // both return at once and the door could not be solved.
  door_winning_ = false;

  // The gate takes the code wheel only after clk_hidinginwardrobe, and the lock inside the zoom
  // only with the three parts collected. The time scale has no such conditions, so the two items
  // can go in in either order.
  Drops({{.function = "use_codewheel", .item = "inv_codewheel",
          .places = {{.target = gate, .zoom = zoom, .needs = {"clk_hidinginwardrobe"}},
                     {.target = "obj_archivedoor_use_codewheel",
                      .needs = {"get_codewheel1", "get_codewheel2", "get_codewheel3"},
                      .action = [this] { UseCodewheel(); },
                      .event = "use_codewheel", .in_zoom = zoom}}},
         {.function = "use_timescale", .item = "inv_timescale",
          .places = {{.target = gate, .zoom = zoom},
                     {.target = "obj_archivedoor_use_timescale",
                      .action =
                          [this] {
                            Use({.event = "use_timescale", .sound = kSounds.Sfx("aud_use_timescale"),
                                 .anim = "anm_archivedoor_timescale"});
                          },
                      .event = "use_timescale", .in_zoom = zoom}}}});
  // Both parts in: the wheels take clicks, drawn from their saved values (a load as live play).
  auto wheels_on = [this](const char* other) {
    // Each item's steps pass the other item's event, so whichever goes in second switches the
    // wheels on. With the time scale first, use_codewheel is not done and nothing happens; the
    // code wheel's steps then find use_timescale done. The check on the win keeps a solved door
    // from waking the wheels again.
    if (!Done(other) || Done("win_archivedoor")) return;
    SetInput(kWheels, true);
    DrawWheels();
  };
  UsePlaceSteps("use_codewheel", "inv_codewheel", "obj_archivedoor_use_codewheel", [this, wheels_on] {
    Delete("anm_archivedoor_lock_1");
    SetAlpha("anm_archivedoor_lock_2", 1);
    wheels_on("use_timescale");
  });
  UsePlaceSteps("use_timescale", "inv_timescale", "obj_archivedoor_use_timescale", [this, wheels_on] {
    SetFrame("anm_archivedoor_timescale", 300);
    SetAlpha("anm_archivedoor_timescale", 1);
    SetAlpha("spr_reception_archivedoor_timescale", 1);
    wheels_on("use_codewheel");
  });
  PickUps({{.event = "get_brush", .item = "inv_brush", .object = "spr_archivedoor_brush", .zoom = zoom,
            .removes = {"gfx_archivedoor_brush", "spr_archivedoor_brush_sh", "spr_reception_archivedoor_brush"}}});
  // The steps of use_codewheel delete anm_archivedoor_lock_1, so this touch must end with that
  // event or it would play an animation that is gone.
  Touches({{.function = "touch_archivedoor_lock", .sound = kSounds.Sfx("aud_xx_zz_archivedoor_lock"),
            .bbt = "obj_archivedoor_use_codewheel", .anim = "anm_archivedoor_lock_1", .from_current_frame = true,
            .until = "use_codewheel"}});

  // The first wheel is just the starting place of the hint; DoorCheck moves it to the first wheel
  // that is still wrong.
  Hint("win_archivedoor", {.type = "click", .zz = zoom, .zz_gate = gate, .use_place = WheelArea(1)});
  Hint("get_padlock", {.type = "get", .zz = zoom, .zz_gate = gate, .get_obj = "obj_archivedoor_padlock"});
  Handlers("win_archivedoor", {{"", [this] {
                                  Delete({kWheels, "anm_archivedoor_lock_2", "anm_archivedoor_timescale",
                                          "spr_reception_archivedoor_timescale"});
                                  Show("obj_archivedoor_padlock");
                                  SetFrame("anm_archivedoor_lock_3", 300);
                                  SetAlpha("anm_archivedoor_lock_3", 1);
                                  // get_padlock_mid deletes this group, so it may be missing when
                                  // the win is applied to a game in which the padlock was taken.
                                  if (Exists("gfx_archivedoor_padlock"))
                                    Set("gfx_archivedoor_padlock", {{"active", true}, {"visible", true}});
                                },
                                Under::Event}});
  ExposeChecked("get_padlock", &RmReception::TakePadlock);
  // _mid removes the gate before the door's clip, so the zoom can't be entered again from the
  // room. _end waits for the clip, because it swaps the closed door for the open one and shows the
  // way into the archive.
  Handlers("get_padlock",
           {{"_inv", [this] { AddItem("inv_padlock", "obj_archivedoor_padlock"); }, Under::Both, kInstant},
            {"_mid", [this] { Delete({"gfx_archivedoor_padlock", kDoorGate}); }},
            {"_end", [this] {
               Delete({"spr_reception_archivedoor_door", "spr_reception_archivedoor_lock"});
               Show("grm_reception_archive");
               if (auto* port = module<Port>(module_name::kPort)) port->GrmEventLightOn("grm_reception_archive_focus");
               SetAlpha("spr_reception_archivedoor_door_open", 1);
             }}});

  auto& z = Zoom(zoom);
  // The wheels are placed before the zoom is seen, so the player doesn't watch them jump from
  // their default places to the saved ones.
  z.PreOpen = [this] {
    if (!Done("win_archivedoor")) DrawWheels();
  };
  // A board can be saved as solved while the win is not yet recorded, for instance when the zoom
  // was left during the last turn. Checking on opening starts the win then; otherwise the wheels
  // would be locked right and no click could bring it about.
  z.Open = [this] {
    if (Done("use_timescale") && Done("use_codewheel") && !Done("win_archivedoor")) DoorCheck();
  };
}

void RmReception::UseCodewheel() {
  // The brush lying in front of the lock comes along first.
  Fire("use_codewheel_inv");
  TakeAlong("get_brush");
  // _inv was already fired above, ahead of the brush, so Use is told not to fire it a second time.
  Use({.event = "use_codewheel", .sound = kSounds.Sfx("aud_use_codewheel"), .anim = "anm_archivedoor_lock_1",
       .func = "func_use_gears", .fire_inv = false});
}

// Wheels count from 1 and the board from 0. On the start board wheel 2 holds 3 and is placed at
// {20, -226}. Input is only ever switched off here, for wheels already right, so the wheels'
// parent has to be given input first.
void RmReception::DrawWheels() {
  const Looks board = DoorBoard();
  for (int i = 1; i <= wheels_.size(); ++i) {
    const int v = board[static_cast<std::size_t>(i - 1)];
    if (wheels_.RightAt(board, i)) SetInput(WheelArea(i), false);
    const engine::Point p = WheelPosition(v);
    Set(Wheel(i), {{"x", p.x}, {"y", p.y}});
  }
}

// The new value is saved first and the strip moves afterwards; DoorCheck runs at the end of the
// move. During the win sequence door_winning_ blocks clicks, since the win is marked only near its
// end.
void RmReception::ClickCode(int wheel) {
  if (Won("win_archivedoor", "ClickCode") || door_winning_) return;
  Looks board = DoorBoard();
  if (!wheels_.Turnable(board, wheel)) return eng().log().debug("rm_reception: wheel " + std::to_string(wheel) + " does not turn");
  // Turn changes the local board and reports the value it started from. It relies on the Turnable
  // check just before.
  const auto turn = wheels_.Turn(board, wheel);
  // This lock lasts through the move. DoorCheck ends it when a wheel is still wrong, or goes on
  // into the win sequence, so each way out below has to reach DoorCheck.
  cmn().Lock(1);
  cmn().PlayAudio("snd", kSounds.Sfx("aud_mmg_zz_archivedoor_click"));
  // From value 4 the strip runs on to its fifth position, which shows the first symbol again.
  const engine::Point from = WheelPosition(turn->from);
  // A wheel at 4 moves from {29, -339} to {53, -450} while its saved value becomes 1. Its next
  // turn starts from {0, 0}, a jump that can't be seen because both places show the same symbol.
  const engine::Point to = WheelPosition(turn->from + 1);
  // Must come before DoorCheck, which reads the board from here and not from the local copy.
  door_->Set(wheels_.Write(board));
  if (wheels_.RightAt(board, wheel)) SetInput(WheelArea(wheel), false);
  const std::string w = Wheel(wheel);
  if (!Exists(w)) return DoorCheck();
  // Both axes take kWheelMove, so the callback on Y alone marks the end of the whole move and
  // DoorCheck runs once.
  eng().anim().animate(w, engine::Prop::X, {{0, from.x}, {kWheelMove, to.x, engine::kEaseOut}});
  Animate(w, engine::Prop::Y, {{0, from.y}, {kWheelMove, to.y, engine::kEaseOut}}, [this] { DoorCheck(); });
}

void RmReception::DoorCheck() {
  if (door_winning_ || Done("win_archivedoor")) return;
  const Looks board = DoorBoard();
  // FirstWrong gives a wheel number from 1, or 0 when the board is solved. On the start board it
  // is wheel 1, with 1 instead of 3, so the hint points there; once that wheel shows 3, the hint
  // goes on to wheel 2.
  if (const int wrong = wheels_.FirstWrong(board)) {
    HintTo("win_archivedoor", WheelArea(wrong));
    cmn().Lock(0);
    return;
  }
  // Set before the sequence starts, because Done stays false until the lock's clip has played and
  // a second check would start another win.
  door_winning_ = true;
  Seq()
      .Lock()
      .Sound(kSounds.Sfx("aud_mmg_zz_archivedoor_win"))
      .Animate("anm_archivedoor_timescale", engine::Prop::Alpha, {{0, 1}, {0.3, 0}})
      .Then([this] {
        Delete("anm_archivedoor_lock_2");
        Show("obj_archivedoor_padlock", 1, false);
      })
      .Frames("anm_archivedoor_lock_3")
      .Then([this] {
        // The order matters: TakePadlock refuses to run until the win is marked, and the flag is
        // cleared only after the mark, so one of the two holds DoorCheck off at any moment. This
        // sequence has no Unlock of its own; the one in TakePadlock gives input back.
        MarkDone("win_archivedoor");
        Fire("win_archivedoor");
        door_winning_ = false;
        TakePadlock();
      })
      .Run();
}

// Called at the end of the win sequence and also exposed on its own, so a game that has the win
// but not the padlock can still take it.
void RmReception::TakePadlock() {
  if (Done("get_padlock")) return eng().log().debug("rm_reception: the padlock is taken already");
  if (!Done("win_archivedoor")) return eng().log().debug("rm_reception: the padlock is still locked");
  Seq()
      .Lock()
      .Then([this] {
        // The three parts are attached to the lock's animation so that they follow it; a part is
        // left alone if it or the animation is missing.
        for (const char* bl : {"obj_archivedoor_padlock_bl_1", "obj_archivedoor_padlock_bl_2", "obj_archivedoor_padlock_bl_3"})
          if (Exists(bl) && Exists("anm_archivedoor_lock_3")) Attach(bl, "anm_archivedoor_lock_3");
        // Recorded before the door's clip, so a repeated call during it stops at the first check.
        // The picture of the open door waits for _end, after the clip.
        MarkDone("get_padlock");
        Fire("get_padlock_inv");
        Fire("get_padlock_mid");
        cmn().PlayAudio("snd", kTakeSound);
      })
      .Frames("anm_archivedoor_door")
      .Unlock()
      .Then([this] {
        Fire("get_padlock_end");
        common().CloseSubRoom();
      })
      .Run();
}

}  // namespace game
