/*
 * Runs the archive room as a chain of named events: a click or a dropped item plays a sequence,
 * and the event's end steps set the pictures and open the next place. The Done flags are the state
 * shared by all parts, deciding which item a place takes and which step finishes the computer. Gum
 * and slides together lead to the old newspapers; on the return PreOpen locks the room and Open
 * plays the alarm. The photo frees the first rack, that one the second, and the second opens the
 * gate to the racks close-up set up by RegisterRacks.
 */
#include "game/content/chapter2/rm_archive/rm_archive.hpp"

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/collectables.hpp"
#include "game/services/sound.hpp"
#include "game/services/texts.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr const char* kComputerZoom = "zz_computer";
constexpr const char* kTurnOn = "obj_computer_clk_turnonpc";
constexpr const char* kCablePlace = "obj_computer_use_torncable";
constexpr const char* kGumPlace = "obj_computer_use_gum";
constexpr const char* kSlidesPlace = "obj_computer_use_slides";
constexpr const char* kPhotoPlace = "obj_archive_use_photowithnumber";
constexpr const char* kCable = "anm_computer_torncable";
constexpr const char* kSlides = "anm_computer_slides";
constexpr const char* kScreen = "anm_computer_screen";
constexpr const char* kScreen2 = "anm_computer_screen_2";
constexpr const char* kCableIcon = "spr_computer_cable_icon";
constexpr const char* kSlidesIcon = "spr_computer_slides_icon";
constexpr const char* kPhoto1 = "anm_archive_photo_1";
constexpr const char* kPhoto2 = "anm_archive_photo_2";
constexpr const char* kFloor = "anm_archive_rack_floor";
constexpr const char* kRackPlace = "obj_archive_clk_moverack";
constexpr const char* kRacksBbt = "obj_archive_racks_bbt";
constexpr double kIconFade = 0.3;
constexpr double kPhotoFall = 0.6;
// How long the alarm's text stays up before it is hidden and the closing animation starts.
constexpr double kAlarmTalk = 2.5;

}  // namespace

// The hints follow the pages: page one, page two, then the gear itself in place of the third page.
// While the note is closed they point at the small note.
RmArchive::RmArchive(Runtime& rt)
    : RoomModule(kName, rt, "opn_archive"),
      note_(rt, {.pages = NotePages::Numbered("spr_racks_note_", 3),
                 .turn_sound = "assets/levels/common/audio/aud_game_paper_turn",
                 .event = "get_gear3",
                 .hints = {"spr_racks_note_1", "spr_racks_note_2", "spr_racks_gear3"},
                 .closed_hint = kSmallNote}) {}

// --- registration ---------------------------------------------------------------------------------

void RmArchive::Register() {
  RegisterRacks();
  RegisterComputer();
  RegisterRoom();
}

void RmArchive::RegisterComputer() {
  // The card names no event it needs, so it can be taken before or after the computer is switched
  // on.
  PickUps({{.event = "get_idcard", .item = "inv_idcard", .object = "spr_computer_idcard", .zoom = kComputerZoom,
            .removes = {"gfx_computer_idcard", "spr_computer_idcard_sh_over", "spr_computer_idcard_over",
                        "spr_archive_computer_card"}}});
  Clicks({{.event = "clk_turnonpc", .place = kTurnOn, .action = [this] { TurnOnPc(); }, .zoom = kComputerZoom}});
  // TurnOnPc fires both halves. The first removes the click place before the animation starts, so
  // a second click finds nothing to press; the second opens the places for the cable and the
  // slides together.
  Handlers("clk_turnonpc", {{"_beg", [this] { Delete(kTurnOn); }},
                            {"_end", [this] {
                               Delete({"spr_archive_monitor_off", "spr_archive_computer_button"});
                               Show(kCablePlace);
                               Show(kSlidesPlace);
                               for (const char* o : {"anm_archive_monitor", kScreen, kCableIcon, "spr_archive_computer_window_1"})
                                 SetAlpha(o, 1);
                               SetFrame("anm_computer_powerbutton", 400);
                             }}});

  // Builds the drop for one computer item, on the gate first and then on its place in the
  // close-up. The needs form two branches: switching on allows the torn cable and then the gum,
  // while the slides wait for the switch alone. So the slides may go in before, between or after
  // the other two. play and then are captured by copy because they run long after registration.
  auto use = [this](const char* event, const char* place, const char* needs, std::function<void(Sequence&)> play,
                    std::function<void()> then = {}, bool keep_lock = false) {
    const std::string ev = event;
    return Drop{.function = ev,
                .item = "inv_" + ev.substr(4),
                .places = {{.target = kComputerGate, .zoom = kComputerZoom},
                           {.target = place,
                            .needs = {needs},
                            .action =
                                [this, ev, play, then, keep_lock] {
                                  Use({.event = ev, .sound = Sfx("aud_" + ev), .play = play, .keep_lock = keep_lock,
                                       .then = then});
                                },
                            .event = ev,
                            .in_zoom = kComputerZoom}}};
  };
  // The second of gum and slides keeps the lock up into the old newspapers.
  Drops({use("use_torncable", kCablePlace, "clk_turnonpc", [](Sequence& s) { s.Frames(kCable); }),
         use(
             "use_gum", kGumPlace, "use_torncable",
             [this](Sequence& s) {
               s.Frames(kCable, "func_gum");
               // Called while the sequence is being built, so the check for the other item is made
               // at the drop, not when the icons change.
               ComputerIcons(s, true);
             },
             [this] { ComputerDone(); }, true),
         use(
             "use_slides", kSlidesPlace, "clk_turnonpc",
             [this](Sequence& s) {
               s.Frames(kSlides);
               ComputerIcons(s, false);
             },
             [this] { ComputerDone(); }, true)});

  // Derives the item from the event by cutting "use_", so "use_gum" gives "inv_gum".
  auto steps = [this](const char* event, const char* place, std::function<void()> end) {
    const std::string item = "inv_" + std::string(event).substr(4);
    UsePlaceSteps(event, item, place, std::move(end));
  };
  steps("use_torncable", kCablePlace, [this] {
    SetFrame(kCable, 0, "func_hh_cable");
    Show(kGumPlace);
    SetAlpha("spr_archive_computer_wire_1", 1);
  });
  steps("use_gum", kGumPlace, [this] {
    Delete({kCableIcon, "spr_archive_computer_wire_1", "spr_archive_computer_window_1"});
    SetAlpha("spr_archive_computer_wire_2", 1);
    Delete("spr_archive_computer_reader_off");
    // Gum and slides can come in either order, and the later one finishes the computer. With the
    // slides already in, there is no need to ask for the microfilm, so its frame and icon are
    // skipped.
    if (Done("use_slides")) return ComputerFinish();
    SetFrame(kCable, 0, "func_hh_microfilm");
    SetAlpha(kSlidesIcon, 1);
    SetAlpha("spr_archive_computer_window_2", 1);
  });
  steps("use_slides", kSlidesPlace, [this] {
    SetAlpha("spr_archive_computer_film", 1);
    // The mirror of the gum's test: with the gum in, the computer is finished, otherwise the
    // slides just rest on their frame.
    if (Done("use_gum")) return ComputerFinish();
    SetFrame(kSlides, 400);
  });
  // The computer's gate goes once gum and slides are in and the id card is taken: a card left
  // on the desk stays within reach.
  // The layout binds the gate.
  Closeups({{.zoom = kComputerZoom, .bind = GateBinding::Layout}});

  // Touching the torn cable shows the text that belongs to the gum's place.
  Touches({{.function = "touch_computer_torncable", .sound = Sfx("aud_xx_zz_computer_torncable"),
            .bbt = "obj_computer_use_gum", .anim = kCable}});
  ExposeChecked("touch_computer_slides", &RmArchive::TouchSlides);
}

// The icons on the screen change at the end of the gum's or the slides' animation.
void RmArchive::ComputerIcons(Sequence& s, bool gum) {
  const bool other = Done(gum ? "use_slides" : "use_gum");
  // The later item fades the icon still on show, the cable's for the gum or the slides' for the
  // slides, and plays the second screen.
  if (other) {
    s.Sound(Sfx("aud_zz_computer_start_mg"))
        .Animate(gum ? kCableIcon : kSlidesIcon, engine::Prop::Alpha, {{0, 1}, {kIconFade, 0}})
        .Frames(kScreen2);
  } else if (gum) {
    // Gum first: the cable icon fades out from 0 to 0.3, the slides icon stays at 0 for that time
    // and rises to 1 at 0.6, so the two do not overlap. Slides first match neither branch, and the
    // cable icon stays because the cable is still to be mended.
    s.Sound(Sfx("aud_zz_computer_change_icon"))
        .Then([this] { FadeAlpha(kCableIcon, 1, 0, kIconFade); })
        .Animate(kSlidesIcon, engine::Prop::Alpha, {{0, 0}, {kIconFade, 0}, {2 * kIconFade, 1}});
  }
}

void RmArchive::ComputerFinish() {
  for (const char* o : {"obj_archive_monitor_noise_1", "obj_archive_monitor_noise_2"})
    if (Exists(o) && Exists("anm_archive_monitor")) Attach(o, "anm_archive_monitor");
  Delete("spr_archive_computer_window_2");
  // Opens the way to the newspapers from the room; the gate must be visible, take input and be
  // active.
  Set(kNewspapersGate, {{"alpha", 1}, {"input", true}, {"active", true}});
  SetAlpha("spr_archive_computer_mg", 1);
}

// After gum or slides: with both in, the close-up closes and the old newspapers begin; the room
// stays locked until the switch is under way.
void RmArchive::ComputerDone() {
  // The gum and slides drops ask to keep the lock, so after the first of them it has to be dropped
  // here, or the player could not place the other.
  if (!Done("use_gum") || !Done("use_slides")) return cmn().Lock(0);
  common().CloseSubRoom();
  cmn().GotoRoom(kNewspapers);
  cmn().Lock(0);
}

void RmArchive::TurnOnPc() {
  if (Done("clk_turnonpc")) return eng().log().debug("rm_archive: the computer is on");
  Seq()
      .Then([this] { Fire("clk_turnonpc_beg"); })
      .Lock()
      .Sound(Sfx("aud_clk_turnonpc"))
      .Frames("anm_computer_powerbutton")
      .Then([this] { FadeAlpha(kScreen, 0, 1, kIconFade); })
      .Animate(kCableIcon, engine::Prop::Alpha, {{0, 0}, {kIconFade, 1}})
      .Then([this] {
        // Marked before the end steps are fired, so a handler that asks Done already gets true.
        MarkDone("clk_turnonpc");
        Fire("clk_turnonpc_end");
      })
      .Unlock()
      .Run();
}

void RmArchive::TouchSlides() {
  if (eng().input().dragging()) return eng().log().debug("rm_archive: no touch under a dropped item (the slides)");
  // Until the gum is in, touching the slides' place moves the cable and plays its sound, but shows
  // the slides' text.
  if (!Done("use_gum")) {
    return PlayTouch({.sound = Sfx("aud_xx_zz_computer_torncable"), .bbt = "obj_computer_use_slides", .anim = kCable});
  }
  // After the gum, the slides icon blinks instead, out and back within 0.3, with input locked.
  Seq()
      .Lock()
      .Sound(Sfx("aud_xx_zz_computer_slides"))
      .Then([this] { cmn().texts().ShowBbt("obj_computer_use_slides"); })
      .Animate(kSlidesIcon, engine::Prop::Alpha, {{0, 1}, {0.15, 0}, {0.3, 1}})
      .Unlock()
      .Run();
}

// --- the room: photo, racks, first entry and alarm ------------------------------------------------

void RmArchive::RegisterRoom() {
  Handlers("opn_archive", {{"",
                            [this] {
                              if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->OpenRoom(kName);
                              GlobalTask(16);
                            },
                            Under::Event, kInstant}});
  // One event, three handlers: the new task, the removal of the alarm figure, and a picture shown
  // under the name of another room, rm_neararchive.
  Handlers("opn_archiveaftermg", {{"", [this] { GlobalTask(17); }, Under::Event, kInstant},
                                  {"", [this] { Delete(kAlarm); }, Under::Event},
                                  {"", [this] { SetAlpha("anm_neararchive_olivia", 1); }, Under::Event, "rm_neararchive"}});

  Drops({{.function = "use_photowithnumber",
          .item = "inv_photowithnumber",
          .places = {{.target = kPhotoPlace,
                      .action =
                          [this] {
                            Use({.event = "use_photowithnumber", .sound = Sfx("aud_use_photowithnumber"), .anim = kPhoto1,
                                 .then = [this] { SetFrame(kPhoto2, 0); }});
                          },
                      .event = "use_photowithnumber"}}}});
  // Swaps the first photo object for the second, which MoveRack later drops, and opens the first
  // rack's place. Before this, the rack's click has nothing to land on.
  UsePlaceSteps("use_photowithnumber", "inv_photowithnumber", kPhotoPlace, [this] {
    Delete(kPhoto1);
    Show(std::string(kRackPlace) + "1");
    SetAlpha(kPhoto2, 1);
    SetInput(kRacksBbt, true);
  });

  std::vector<Click> racks;
  for (int n = 1; n <= 2; ++n)
    racks.push_back({.place = kRackPlace + std::to_string(n), .action = [this, n] { MoveRack(n); }});
  NumberedClicks({.function = "clk_moverack", .clicks = std::move(racks)});
  Handlers("clk_moverack1", {{"_beg", [this] { Delete(std::string(kRackPlace) + "1"); }},
                             {"_end", [this] {
                                SetFrame("anm_archive_rack_move_1", 400);
                                SetFrame(kFloor, 400);
                                // The second rack takes clicks from here on, which keeps the racks
                                // in order.
                                SetInput(std::string(kRackPlace) + "2", true);
                              }}});
  Handlers("clk_moverack2", {{"_beg", [this] { Delete(std::string(kRackPlace) + "2"); }},
                             {"_end", [this] {
                                // Runs after the photo's fall in MoveRack, so the photo is removed
                                // once it has landed.
                                Delete({kFloor, kPhoto2, kRacksBbt});
                                SetFrame("anm_archive_rack_move_2", 400);
                                Set(kRacksGate, {{"alpha", 1}, {"input", true}, {"active", true}});
                              }}});
}

void RmArchive::MoveRack(int num) {
  const std::string event = "clk_moverack" + std::to_string(num);
  if (Done(event)) return eng().log().debug("rm_archive: rack " + std::to_string(num) + " has moved");
  const std::string rack = "anm_archive_rack_move_" + std::to_string(num);
  // Kept in a variable and built in pieces, because the second rack adds the falling photo between
  // the shared start and end.
  Sequence s = Seq();
  s.Then([this, event] { Fire(event + "_beg"); })
      .Lock()
      .Sound(Sfx("aud_clk_moverack" + std::to_string(num)))
      .Then([this, rack] {
        // Starts the rack without holding up the sequence, so the rack and the floor move
        // together.
        if (Exists(rack)) eng().anim().play_frames(rack, "");
      })
      .Frames(kFloor, num == 2 ? "func_floor_2" : "");
  if (num == 2) {
    // The photo falls from the moved rack.
    s.Then([this] {
      // Height and scale are started here and run beside the sequence: from y 200 the photo would
      // drop to 290 while growing to one and a half times its size.
      const double y = Number(kPhoto2, "y");
      Animate(kPhoto2, engine::Prop::Y, y, y + 90, kPhotoFall);
      Animate(kPhoto2, engine::Prop::ScaleX, 1, 1.5, kPhotoFall);
      Animate(kPhoto2, engine::Prop::ScaleY, 1, 1.5, kPhotoFall);
    });
    const double x = Number(kPhoto2, "x");
    // The sideways move is a step of the sequence itself and takes the same 0.6, so the end steps
    // wait until the whole fall is over.
    s.Animate(kPhoto2, engine::Prop::X, {{0, x}, {kPhotoFall, x - 60}});
  }
  s.Then([this, event] {
     MarkDone(event);
     Fire(event + "_end");
   })
      .Unlock()
      .Run();
}

// The alarm on the first entry after the newspapers; the lock taken at PreOpen is the
// sequence's own from here, so a restart inside it cannot leave the room locked.
void RmArchive::Alarm() {
  // Marked at the very start, so from here PreOpen takes no lock for the alarm and Open does not
  // start it again.
  MarkDone("opn_archiveaftermg");
  Seq()
      .Lock()
      .Sound(Sfx("aud_rm_archive_anim_alarm"))
      .Frames(kAlarm)
      .Then([this] {
        cmn().PlayAudio("voc", kAlarmVoice);
        cmn().texts().ShowDlgBbt("archive_alarm_voc");
        // Started directly, so the hand moves while the wait below times the talk.
        if (Exists(kAlarm)) eng().anim().play_frames(kAlarm, "func_right_hand_2");
      })
      .Wait(kAlarmTalk)
      .Then([this] {
        if (auto* ui = module<Interface>(module_name::kInterface)) ui->video().BBTHide();
      })
      .Sound(Sfx("aud_rm_archive_anim_alarm_2"))
      .Frames(kAlarm, "func_right_hand_3")
      .Unlock()
      .Then([this] {
        // The event's handlers set task 17 and remove the alarm figure, so the fire goes before
        // the task is shown.
        Fire("opn_archiveaftermg");
        ShowGlobalTask();
      })
      .Run();
}

// --- lifecycle ------------------------------------------------------------------------------------

void RmArchive::Load() { racks_.StartConditions(); }

void RmArchive::PreOpen() {
  Ambience(kAmbience);
  // The lock goes up before Open runs, so the player cannot act between entering the room and the
  // alarm.
  if (Done("win_oldnewspapers") && !Done("opn_archiveaftermg")) {
    cmn().Lock(1);
    if (Exists(kAlarm)) Attach(kAlarm, kName);
  }
  auto& morphs = cmn().collectables();
  if (morphs.IsMorphAvailible(kMorph)) morphs.AnimMorphObject(kMorph);
}

void RmArchive::Open() {
  // With unlock false the opening leaves PreOpen's lock alone; the alarm's own sequence releases
  // it.
  RunOpening({.event = "opn_archive", .music = kOpenMusic, .music_time = kOpenMusicTime, .unlock = false});
  // The same test as in PreOpen, and the two must stay alike: a lock taken there without the alarm
  // here would have nothing in this function to release it.
  if (Done("win_oldnewspapers") && !Done("opn_archiveaftermg")) Alarm();
}

}  // namespace game
