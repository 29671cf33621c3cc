// The yard's zooms: the barn door's first opening with Greg's line, the broken pot's two clicks
// and the flavour touches of the zooms' use places.
#include "engine/engine.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter4/rm_onfarm/rm_onfarm.hpp"
#include "game/core/common.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {

// Both touches share one script function and one animated object, and differ in sound, text and
// the use that ends them.
Touch HouseDoorTouch(int n) {
  return n == 1 ? Touch{.function = "touch_lvl4housedoor_door",
                        .sound = RmOnfarm::Sfx("aud_xx_zz_lvl4housedoor_door"),
                        .bbt = "obj_lvl4housedoor_use_farmkey",
                        .anim = "anm_lvl4housedoor_door",
                        .until = "use_farmkey"}
                : Touch{.function = "touch_lvl4housedoor_door",
                        .sound = RmOnfarm::Sfx("aud_xx_zz_lvl4housedoor_door2"),
                        .bbt = "obj_lvl4housedoor_use_handsaw",
                        .anim = "anm_lvl4housedoor_door",
                        .until = "use_handsaw"};
}
}  // namespace

// --- the barn door --------------------------------------------------------------------------------

void RmOnfarm::RegisterCloseups() {
  SubroomTable& barn = Zoom(kBarnDoor);
  // Greg's line on the first opening, however the zoom is opened (a click or an amulet's drop).
  barn.PreOpen = [this] {
    // The lock is taken before the zoom opens and the scene starts once it is open. Both hooks
    // test the same flag, which BarnDoorFirstOpening sets, so the two must stay in step.
    if (!Done("opn_barndoor")) cmn().Lock(1);
  };
  barn.Open = [this] {
    if (!Done("opn_barndoor")) BarnDoorFirstOpening();
  };

  // The broken pot: two clicks, the second bringing out the drinking-bowl amulet and the key.
  auto pot = [this](int n) {
    // For n = 1 this gives the event "clk_brokenpot1", the place "obj_gazebo_clk_brokenpot1" and
    // the function "func_broken_clk_1". The sounds do not follow the number, so they are chosen by
    // hand. No item is spent, hence no inventory step is fired.
    const std::string event = "clk_brokenpot" + std::to_string(n);
    return Click{.event = event,
                 .place = "obj_gazebo_clk_" + event.substr(4),
                 .zoom = kGazebo,
                 .use = UseSteps{.event = event,
                                 .sound = Sfx(n == 1 ? "aud_clk_brokenpot1" : "aud_clk_brokenpot12"),
                                 .anim = "anm_gazebo_flowerpot",
                                 .func = "func_broken_clk_" + std::to_string(n),
                                 .fire_inv = false}};
  };
  NumberedClicks({.function = "clk_brokenpot", .clicks = {pot(1), pot(2)}});
  // The clicked place goes in the begin step, so it cannot take a second click while the pot is
  // still breaking.
  Handlers("clk_brokenpot1", {{"_beg", [this] { Delete("obj_gazebo_clk_brokenpot1"); }},
                              {"_end", [this] {
                                 // The second place takes input only after the first click has
                                 // ended, which keeps the two clicks in order. It may already be
                                 // deleted when a load replays both clicks, hence the check.
                                 if (Exists("obj_gazebo_clk_brokenpot2")) SetInput("obj_gazebo_clk_brokenpot2", true);
                                 SetFrame("anm_gazebo_flowerpot", 400, "func_broken_clk_1");
                               }}});
  Handlers("clk_brokenpot2", {{"_beg", [this] { Delete("obj_gazebo_clk_brokenpot2"); }},
                              {"_end", [this] {
                                 if (Exists("anm_gazebo_flowerpot")) SetInput("anm_gazebo_flowerpot", true);
                                 SetFrame("anm_gazebo_flowerpot", 400, "func_broken_clk_2");
                                 // BringOut skips an item that has already been taken, so
                                 // replaying this step does not light up the amulet's or the key's
                                 // sparkle again.
                                 BringOut("get_amuletdrinkingbowl", "spr_gazebo_amuletdrinkingbowl",
                                          "gfx_gazebo_amuletdrinkingbowl");
                                 BringOut("get_farmkey", "spr_gazebo_farmkey", "gfx_gazebo_farmkey");
                               }}});
  // The hints form a chain: the knife's use frees the first click, and the first click frees the
  // second.
  HoldHint("clk_brokenpot1", "use_lvl4knife1");
  HoldHint("clk_brokenpot2", "clk_brokenpot1");
}

void RmOnfarm::BarnDoorFirstOpening() {
  // Marked at the start, so closing and reopening the zoom does not begin Greg's line again.
  MarkDone("opn_barndoor");
  // Text and voice start together, and the wait of kGregSeconds holds the lock while he speaks.
  // The follow-up text replaces his line after that wait, and the music starts once input is free.
  Seq()
      .Lock()
      .Then([this] {
        cmn().texts().ShowDlgBbt("barndoor_greg_voc");
        cmn().PlayAudio("voc", kGregVoice);
      })
      .Wait(kGregSeconds)
      .Then([this] { cmn().texts().ShowBbt("barndoor_open"); })
      .Unlock()
      .Then([this] { cmn().PlayAudio("mus", kScareMusic, 0, false, kScareSeconds); })
      .Run();
}

// --- touches --------------------------------------------------------------------------------------

void RmOnfarm::RegisterTouches() {
  // Each `.bbt` names the use place whose text the touch shows, and `.until` the use that makes
  // the touch pointless. The cover and the box share the object "anm_mailbox_box" but end with
  // different uses, first the flag and then the knife. The barn door's entry has no `.until`, as
  // its zoom depends on three amulets and not on a single event.
  Touches({{.function = "touch_mailbox_ship",
            .sound = Sfx("aud_xx_zz_mailbox_ship"),
            .bbt = "obj_mailbox_use_lvl4screwdriver",
            .anim = "anm_mailbox_ship",
            .until = "use_lvl4screwdriver"},
           {.function = "touch_mailbox_cover",
            .sound = Sfx("aud_xx_zz_mailbox_cover"),
            .bbt = "obj_mailbox_use_mailflag",
            .anim = "anm_mailbox_box",
            .until = "use_mailflag"},
           {.function = "touch_mailbox_box",
            .sound = Sfx("aud_xx_zz_mailbox_box"),
            .bbt = "obj_mailbox_use_lvl4knife2",
            .anim = "anm_mailbox_box",
            .until = "use_lvl4knife2"},
           {.function = "touch_gazebo_flowerpot",
            .sound = Sfx("aud_xx_zz_gazebo_flowerpot"),
            .bbt = "obj_gazebo_use_lvl4knife1",
            .anim = "anm_gazebo_flowerpot",
            .func = "func_flower_pot_hh",
            .idle = "func_flower_pot_cycle",
            .until = "use_lvl4knife1"},
           {.function = "touch_gazebo_gnomefigurine",
            .sound = Sfx("aud_xx_zz_gazebo_gnomefigurine"),
            .bbt = "obj_gazebo_use_gnomefigurine",
            .anim = "anm_gazebo_gnome",
            .until = "use_gnomefigurine"},
           {.function = "touch_barndoor_door",
            .sound = Sfx("aud_xx_zz_barndoor_door"),
            .bbt = "obj_barndoor_use_amulethorse",
            .anim = "anm_barndoor_door"}});
  // Exposed by hand because one script name serves two touches and needs the number to choose
  // between them.
  expose("touch_lvl4housedoor_door", &RmOnfarm::TouchHouseDoor, {.names = {"n"}, .required = 1});
}

// 1: the key's place; any other number: the saw's.
void RmOnfarm::TouchHouseDoor(int n) { PlayTouch(HouseDoorTouch(n)); }

}  // namespace game
