// The bench, a free-frame zoom: the suitcase (the paintbrush frees its two press buttons, the
// second opens it), the suitcase's box (the disk with picture), the stash (the seashell and the
// sea star in either order) and the mermaid (the wreath). Taking the small gear ends the room's
// map task and closes the zoom; its gate goes once nothing is left inside.
#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/kit/zoom_pickups.hpp"
#include "game/services/input_lock.hpp"
#include "game/content/chapter4/rm_outsidemansion/rm_outsidemansion.hpp"
#include "game/core/common.hpp"

namespace game {

namespace {
// These names are shared by the steps that play an action and the steps that set its finished
// picture. Both must address the same object, or the picture would jump once the animation ends.
constexpr const char* kSuitcase = "anm_bench_suitcase";
constexpr const char* kSuitcaseInside = "anm_bench_suitcase_inside";
constexpr const char* kBox = "anm_bench_suitcasebox";
constexpr const char* kStash = "anm_bench_stash";
constexpr const char* kMermaid = "anm_bench_mermaid";
constexpr const char* kButtons = "clk_pressbutton";
constexpr const char* kSuitcaseMusic = "assets/levels/common/audio/aud_mus_env_3_mus";
// Half the length of a button's flash: its picture rises to full alpha at 0.15 and is back at zero
// at 0.3.
constexpr double kButtonFlash = 0.15;
constexpr double kDiskStep = 0.3;

// Each button has three names built from its number: the glowing picture, the place that takes the
// click, and the event that records the press. For button 2 the event is "clk_pressbutton2", which
// is the group name kButtons with the digit appended directly.
std::string Button(int n) { return "spr_bench_suitcase_button_" + std::to_string(n); }
std::string ButtonPlace(int n) { return "obj_bench_clk_pressbutton_" + std::to_string(n); }
std::string ButtonEvent(int n) { return kButtons + std::to_string(n); }
}  // namespace

void RmOutsidemansion::RegisterBench() {
  // --- pick-ups: four on the bench, the card in the suitcase, the key and the gear in its box,
  // the fourth coloured glass in the stash
  auto in = [](const std::string& it, std::string item = "", bool room_picture = false) {
    // Along with the object itself a take clears its gfx_ and _sh companions, so "spatula" also
    // removes "gfx_bench_spatula" and "spr_bench_spatula_sh". With room_picture set, the copy
    // drawn in the room outside the zoom goes too.
    std::vector<std::string> removes = {"gfx_bench_" + it, "spr_bench_" + it + "_sh"};
    if (room_picture) removes.push_back("spr_outsidemansion_bench_" + it);
    // The item defaults to the object's own name, so "smallkey" gives "inv_smallkey". Pieces of a
    // set name a shared item instead: "card4" goes into "inv_card".
    return PickUp{.event = "get_" + it,
                  .item = item.empty() ? "inv_" + it : item,
                  .object = "spr_bench_" + it,
                  .zoom = kBench,
                  .removes = std::move(removes)};
  };
  std::vector<PickUp> pickups = {in("card4", "inv_card"),         in("spatula", "", true),
                                 in("familyalbum", "", true),     in("brokeneyepiece", "", true),
                                 in("vintagestatuette", "", true), in("smallkey"),
                                 in("coloredglass4", "inv_coloredglass"), in("smallgear")};
  // PickUpOf finds an entry by its event, so these adjustments have to be made while the list is
  // still here, before it is moved into PickUps.
  PickUpOf(pickups, "get_familyalbum").composite = true;
  PickUpOf(pickups, "get_brokeneyepiece").composite = true;
  // The 4 is the size of the set and not the number of this piece: the door's card3 passes the
  // same value.
  PickUpOf(pickups, "get_card4").on_arrive = [this] { cmn().input_lock().GetMultyObject("card", 4); };
  PickUpOf(pickups, "get_coloredglass4").on_arrive = [this] {
    // The glass just taken is counted before the set is checked, so the fourth one can complete
    // it. The eyepiece's star lights at that moment, in whatever order the glasses were found.
    auto& lock = cmn().input_lock();
    lock.GetMultyObject("coloredglass", 4);
    if (lock.CheckMultiObject("coloredglass", 4)) SetAlpha("inv_brokeneyepiece_star_light", 1);
  };
  PickUpOf(pickups, "get_smallgear").on_inv = [this] {
    // The room's task count goes down when the gear reaches the inventory. Without the map module
    // this step is skipped and the take still goes through.
    if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kName);
  };
  CloseZoomWithLastTake(pickups);
  // The gear closes the zoom whatever is left; the gate stays until nothing is.
  PickUpOf(pickups, "get_smallgear").last_in_zoom = false;
  // The list is moved away here; any further change to a pick-up belongs above this line.
  PickUps(std::move(pickups));
  // The key and the gear lie in the box that the disk opens, and the buttons answer after the
  // paintbrush, so none of them is hinted before that step. The glass waits for both the shell and
  // the star, because the stash opens with the second of them.
  HoldHint("get_smallkey", "use_diskwithpicture");
  HoldHint("get_smallgear", "use_diskwithpicture");
  HoldHint(ButtonEvent(1), "use_paintbrush");
  HoldHint(ButtonEvent(2), "use_paintbrush");
  HoldHintUntil({"get_coloredglass4"}, {"use_seashell", "use_seastar"});

  // --- the suitcase
  UsePlaceSteps("use_paintbrush", "inv_paintbrush", "obj_bench_use_paintbrush", [this] {
    // A press deletes its button's place, so this step may run when one or both are already gone.
    // The check keeps it from touching a deleted object.
    for (int n : {1, 2})
      if (Exists(ButtonPlace(n))) SetInput(ButtonPlace(n), true);
    SetFrame(kSuitcase, 400, "func_brush_use");
  });
  // Sets the finished picture of the open suitcase without playing it: the closed cover and its
  // shadow go, the open ones appear, and the inside starts taking input. The handlers below run it
  // once both buttons are down.
  auto open_suitcase = [this] {
    for (const char* o : {"spr_outsidemansion_bench_suitcase_sh_1", "spr_outsidemansion_bench_cover_closed"})
      DeleteIfPresent(o);
    SetFrame(kSuitcase, 400, "func_suitcase_opens_1");
    SetFrame(kSuitcaseInside, 400);
    SetInput("obj_bench_suitcase_inside", true);
    SetAlpha("spr_outsidemansion_bench_cover_open", 1);
    SetAlpha("spr_outsidemansion_bench_suitcase_sh_2", 1);
  };
  std::vector<Click> buttons;
  for (int n : {1, 2}) {
    // The other button: 3 - 1 = 2 and 3 - 2 = 1.
    const int m = 3 - n;
    // The click action below fires these two events around its animation. Removing the place at
    // the start means that a button cannot be pressed twice.
    Handlers(ButtonEvent(n), {{"_beg", [this, n] { Delete(ButtonPlace(n)); }},
                              {"_end", [this, n, m, open_suitcase] {
                                 DeleteIfPresent(Button(n));
                                 // The first press finds the other button not done and leaves the
                                 // suitcase shut; the second one opens it. The order of the two
                                 // buttons does not matter.
                                 if (Done(ButtonEvent(m))) open_suitcase();
                               }}});
    buttons.push_back(
        {.event = ButtonEvent(n), .place = ButtonPlace(n), .action = [this, n, m] {
           Fire(ButtonEvent(n) + "_beg");
           // Read before the sequence is built, since it decides whether the opening of the
           // suitcase is added to this press.
           const bool second = Done(ButtonEvent(m));
           Sequence s = Seq();
           s.Lock().Sound(Sfx("aud_clk_pressbutton"));
           s.Animate(Button(n), engine::Prop::Alpha, {{0, 0}, {kButtonFlash, 1}, {2 * kButtonFlash, 0}});
           if (second) {
             s.Sound(Sfx("aud_zz_bench_open_suitcase"));
             // The music and the inside's animation are started from a step that does not wait for
             // them, so they run alongside the suitcase's own opening frames.
             s.Then([this] {
               cmn().PlayAudio("mus", kSuitcaseMusic);
               if (Exists(kSuitcaseInside)) eng().anim().play_frames(kSuitcaseInside, "");
             });
             s.Frames(kSuitcase, "func_suitcase_opens_1", 0);
           }
           // The press is marked before its end event is fired, and the group mark comes last.
           // Pressing 2 and then 1 marks "clk_pressbutton2" first; the second press marks
           // "clk_pressbutton1", opens the suitcase and marks "clk_pressbutton", which the disk's
           // drop needs.
           s.Then([this, n, m] {
             MarkDone(ButtonEvent(n));
             Fire(ButtonEvent(n) + "_end");
             if (Done(ButtonEvent(m))) MarkDone(kButtons);
           });
           s.Unlock().Run();
         }, .zoom = kBench});
  }
  NumberedClicks({.function = kButtons, .clicks = std::move(buttons)});

  // --- the suitcase's box
  UsePlaceSteps("use_diskwithpicture", "inv_diskwithpicture", "obj_bench_use_diskwithpicture", [this] {
    // The disk pictures serve the lighting animation alone, so they go together with the room's
    // picture of the closed cover. The inside then takes input, which gives access to the key and
    // the gear.
    for (const char* o : {"spr_bench_suitcasebox_disk_1", "spr_bench_suitcasebox_disk_2",
                          "spr_bench_suitcasebox_disk_3", "spr_outsidemansion_bench_box_cover"})
      DeleteIfPresent(o);
    SetFrame(kBox, 400, "func_box_cover_open");
    SetInput("obj_bench_suitcasebox_inside", true);
  });

  // --- the stash: the second of the shell and the star opens it
  auto stash_half = [this](const char* own, const char* anim, const char* picture, const char* other) {
    // Each half draws its own piece and then looks at the other one's mark. With one piece placed
    // the stash stays shut; with both, either half sets it open, so the order in which they run
    // makes no difference. The captured pointers are string literals and outlive the lambda.
    UsePlaceSteps(std::string("use_") + own, std::string("inv_") + own, std::string("obj_bench_use_") + own,
                  [this, anim, picture, other] {
                    SetFrame(anim, 400);
                    SetAlpha(picture, 1);
                    if (!Done(other)) return;
                    SetInput("obj_bench_insidestash", true);
                    SetFrame(kStash, 400, "func_stash_opens");
                  });
  };
  stash_half("seashell", "anm_bench_use_shell", "spr_outsidemansion_bench_seashell", "use_seastar");
  stash_half("seastar", "anm_bench_use_star", "spr_outsidemansion_bench_seastar", "use_seashell");

  // --- the mermaid
  UsePlaceSteps("use_wreath", "inv_wreath", "obj_bench_use_wreath", [this] {
    SetInput(kMermaid, true);
    SetFrame(kMermaid, 400, "func_wreath_use");
    SetAlpha("spr_outsidemansion_bench_wreath", 1);
    SetAlpha("spr_outsidemansion_bench_hand", 1);
  });

  auto drop = [](const std::string& event, std::vector<std::string> needs, std::function<void()> action) {
    // Builds the usual drop with two places: the gate in the room and the target inside the zoom,
    // which carries the needs and the action. The item comes from cutting the four characters of
    // "use_", so "use_wreath" gives "inv_wreath"; an event without that prefix would give a wrong
    // name.
    return Drop{.function = event,
                .item = "inv_" + event.substr(4),
                .places = {{.target = kBenchGate, .zoom = kBench, .free_frame = true},
                           {.target = "obj_bench_" + event,
                            .needs = std::move(needs),
                            .action = std::move(action),
                            .event = event,
                            .in_zoom = kBench}}};
  };
  auto stash = [this](const char* event, const char* anim, const char* other) {
    return [this, event, anim, other] {
      // Read when the item is dropped, not when the drop is registered. The piece placed second
      // adds the stone's sound and the opening of the stash to its own animation.
      const bool second = Done(other);
      Use({.event = event, .sound = Sfx("aud_use_seashell"), .play = [this, anim, second](Sequence& s) {
             s.Frames(anim, "", Here(anim));
             if (!second) return;
             s.Sound(Sfx("aud_zz_bench_stone_open"));
             s.Frames(kStash, "func_stash_opens", 0);
           }});
    };
  };
  Drops({drop("use_paintbrush", {},
              [this] {
                Use({.event = "use_paintbrush", .sound = Sfx("aud_use_paintbrush"), .anim = kSuitcase,
                     .func = "func_brush_use"});
              }),
         drop("use_diskwithpicture", {kButtons},
              [this] {
                Use({.event = "use_diskwithpicture",
                     .sound = Sfx("aud_use_diskwithpicture"),
                     .play = [this](Sequence& s) {
                       // The three disks light in turn; the box opens as the third goes out.
                       s.Then([this] {
                         auto& anim = eng().anim();
                         // The first two disks start together in one step that does not wait. Disk
                         // 1 peaks at 0.3 and is out at 0.6; disk 2 stays dark until 0.3, peaks at
                         // 0.6 and is out at 0.9.
                         const double t = kDiskStep;
                         if (Exists("spr_bench_suitcasebox_disk_1"))
                           anim.animate("spr_bench_suitcasebox_disk_1", engine::Prop::Alpha, {{0, 0}, {t, 1}, {2 * t, 0}});
                         if (Exists("spr_bench_suitcasebox_disk_2"))
                           anim.animate("spr_bench_suitcasebox_disk_2", engine::Prop::Alpha,
                                        {{0, 0}, {t, 0}, {2 * t, 1}, {3 * t, 0}});
                       });
                       // The third disk is the step the sequence waits for, because it finishes
                       // last: dark until 0.6, full at 0.9. Its keys end lit, so the next step
                       // puts it out before the box opens.
                       s.Animate("spr_bench_suitcasebox_disk_3", engine::Prop::Alpha,
                                 {{0, 0}, {2 * kDiskStep, 0}, {3 * kDiskStep, 1}});
                       s.Then([this] { SetAlpha("spr_bench_suitcasebox_disk_3", 0); });
                       s.Frames(kBox, "func_box_cover_open", 0);
                     }});
              }),
         drop("use_seashell", {}, stash("use_seashell", "anm_bench_use_shell", "use_seastar")),
         drop("use_seastar", {}, stash("use_seastar", "anm_bench_use_star", "use_seashell")),
         drop("use_wreath", {},
              [this] {
                Use({.event = "use_wreath", .sound = Sfx("aud_use_wreath"), .anim = kMermaid, .func = "func_wreath_use"});
              })});
}

}  // namespace game
