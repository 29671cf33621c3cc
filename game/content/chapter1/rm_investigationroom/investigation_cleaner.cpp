// The investigation room's vacuum cleaner: plug, screwdriver and button fitted in any order, the
// plug into the socket, the power button, and the ready cleaner dragged onto the boxes with
// evidence. The red thread lying at the cleaner is taken by a click or along with the button's
// or the plug's drop.
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter1/rm_investigationroom/rm_investigationroom.hpp"
#include "game/core/common.hpp"

namespace game {

namespace {
constexpr const char* kCleanerZoom = "zz_vaccuumcleaner";
constexpr const char* kSocket = "obj_vaccuumcleaner_clk_insertingintosocket";
constexpr const char* kPowerButton = "obj_vaccuumcleaner_clk_onbutton";
constexpr const char* kWire = "anm_vaccuumcleaner_wire";
constexpr const char* kPlug = "anm_vaccuumcleaner_wallplug";
constexpr const char* kScrewdriver = "anm_vaccuumcleaner_screwdriver";
constexpr const char* kButton = "anm_vaccuumcleaner_button";
}  // namespace

void RmInvestigationroom::RegisterCleaner() {
  const char* gate = kCleanerGate;
  PickUps({{.event = "get_redthread", .item = "inv_redthread", .object = "spr_vaccuumcleaner_redthread", .zoom = kCleanerZoom,
            .removes = {"gfx_vaccuumcleaner_redthread", "spr_vaccuumcleaner_redthread_sh",
                        "spr_investigationroom_vaccuumcleaner_thread"}}});
  // The click on the thread gives no number; the button's drop passes 1, the plug's 2.
  ExposeChecked("get_redthread", &RmInvestigationroom::RedThread, {.names = {"the number"}});

  Drops({{.function = "use_wallplug",
          .item = "inv_wallplug",
          .places = {{.target = gate, .zoom = kCleanerZoom},
                     {.target = "obj_vaccuumcleaner_use_wallplug", .action = [this] { DropPart("use_wallplug", 2); },
                      .event = "use_wallplug", .in_zoom = kCleanerZoom}}},
         {.function = "use_button",
          .item = "inv_button",
          .places = {{.target = gate, .zoom = kCleanerZoom},
                     {.target = "obj_vaccuumcleaner_use_button", .action = [this] { DropPart("use_button", 1); },
                      .event = "use_button", .in_zoom = kCleanerZoom}}}});

  UsePlaceSteps("use_wallplug", "inv_wallplug", "obj_vaccuumcleaner_use_wallplug", [this] {
    // Plug and screwdriver go in either order. The first one is left at frame 400; the second
    // calls PlugFitted, which swaps both pieces for the joined wire.
    if (Done("use_screwdriver3")) return PlugFitted();
    SetFrame(kPlug, 400);
    SetAlpha("spr_investigationroom_vaccuumcleaner_charger1", 1);
  });
  // The screwdriver's drop and its live steps belong to the screwdriver's owner; its steps here.
  UsePlaceSteps("use_screwdriver3", "inv_screwdriver", "obj_vaccuumcleaner_use_screwdriver3", [this] {
    if (Done("use_wallplug")) return PlugFitted();
    SetFrame(kScrewdriver, 400);
  });
  UsePlaceSteps("use_button", "inv_button", "obj_vaccuumcleaner_use_button", [this] {
    SetFrame(kButton, 500, "func_use_button");
    SetAlpha("spr_investigationroom_vaccuumcleaner_button1", 1);
    // The socket spot needs all three parts. This line covers the button coming last, PlugFitted
    // the other orders. With plug, button, screwdriver, the button's step finds no screwdriver and
    // shows nothing; then the screwdriver's step calls PlugFitted, which finds the button done.
    if (Done("use_screwdriver3") && Done("use_wallplug")) Show(kSocket);
  });

  Clicks({{.event = "clk_insertingintosocket", .place = kSocket, .action = [this] { IntoSocket(); }, .zoom = kCleanerZoom},
          {.event = "clk_onbutton", .place = kPowerButton, .action = [this] { SwitchOn(); }, .zoom = kCleanerZoom}});
  Handlers("clk_insertingintosocket",
           {{"_beg", [this] { Delete(kSocket); }},
            {"_end", [this] {
               Delete({"spr_investigationroom_vaccuumcleaner_wires", "spr_investigationroom_vaccuumcleaner_charger2"});
               // The power button is shown once the plug is in the socket, which fixes the order
               // of the two clicks.
               Show(kPowerButton);
               SetFrame(kWire, 400, "func_use_plug");
               SetAlpha("spr_investigationroom_vaccuumcleaner_charger3", 1);
             }}});
  // The zoom's gate goes with the power button (GateCloses, once the thread is taken too).
  Handlers("clk_onbutton", {{"_beg", [this] { Delete(kPowerButton); }},
                            {"_end", [this] {
                               Delete("spr_investigationroom_vaccuumcleaner_button1");
                               // From here the cleaner in the room takes input, which
                               // StartDragCleaner checks before it allows a drag.
                               SetInput(kCleaner, true);
                               SetAlpha("spr_investigationroom_vaccuumcleaner_button2", 1);
                             }}});

  Hint("use_investigationcleaner", {.type = "use", .use_place = kBoxesArea, .inv_obj = kCleaner});
  // The drag sprite goes at the start, so ReleaseCleaner, which tests for it first, turns away a
  // second release while the animation runs. The boxes' gate takes over from the removed drop area
  // when the cleaning ends.
  Handlers("use_investigationcleaner", {{"_beg", [this] { Delete({kBoxesArea, kCleaner, kCleanerDrag}); }},
                                        {"_end", [this] {
                                           SetFrame("anm_investigationroom_cleaner_use", 400);
                                           Set(kBoxesGate, {{"alpha", 1}, {"input", true}, {"active", true}});
                                         }}});
  ExposeChecked("StartDragCleaner", &RmInvestigationroom::StartDragCleaner);
  ExposeChecked("use_cleaner", &RmInvestigationroom::ReleaseCleaner);

  Touches({{.function = "touch_vaccuumcleaner_button", .sound = Sfx("aud_xx_zz_vaccuumcleaner_button"),
            .bbt = "obj_vaccuumcleaner_use_button", .anim = kButton, .from_current_frame = true,
            .until = "use_button"}});
  ExposeChecked("touch_vaccuumcleaner_wallplug", &RmInvestigationroom::TouchCable, {.names = {"the cable end's number"}, .required = 1});
}

// End 1 waits for the screwdriver, any other end for the plug; each end's touch stops with its use.
void RmInvestigationroom::TouchCable(int number) {
  const bool screw = number == 1;
  PlayTouch({.function = "touch_vaccuumcleaner_wallplug",
             .sound = Sfx("aud_xx_zz_vaccuumcleaner_wallplug"),
             .bbt = screw ? "obj_vaccuumcleaner_use_screwdriver3" : "obj_vaccuumcleaner_use_wallplug",
             .anim = kWire,
             .from_current_frame = true,
             .until = screw ? "use_screwdriver3" : "use_wallplug"});
}

// Reached from the end step of the plug or of the screwdriver, whichever is second. The separate
// pieces and the plug's picture in the room go, and the wire is set to frame 500 of func_plug, the
// animation PlugAction plays live.
void RmInvestigationroom::PlugFitted() {
  Delete({kPlug, kScrewdriver, "spr_investigationroom_vaccuumcleaner_charger1"});
  SetFrame(kWire, 500, "func_plug");
  SetAlpha("spr_investigationroom_vaccuumcleaner_charger2", 1);
  if (Done("use_button")) Show(kSocket);
}

// The inventory and begin steps fire at once, then the part's action is reached by one of two
// ways. With the thread still there, DropPart("use_wallplug", 2) goes to RedThread(2), which takes
// it and calls PlugAction; with the thread gone, PlugAction is called directly. The check is
// needed because RedThread returns early on a taken thread and would not reach the part's action.
void RmInvestigationroom::DropPart(const std::string& event, int thread_arg) {
  Fire(event + "_inv");
  Fire(event + "_beg");
  if (!Done("get_redthread")) return RedThread(thread_arg);
  if (thread_arg == 1) ButtonAction();
  else PlugAction();
}

void RmInvestigationroom::RedThread(int number) {
  if (Done("get_redthread")) return eng().log().debug("rm_investigationroom.get_redthread: the thread is taken");
  Take("get_redthread");
  // A number other than 1 or 2 takes the thread and starts nothing else.
  if (number == 1) ButtonAction();
  else if (number == 2) PlugAction();
}

// Called by ButtonAction and PlugAction after they mark their own event; it has no effect until
// all three parts are done.
void RmInvestigationroom::PartsFitted() {
  if (Done("use_wallplug") && Done("use_screwdriver3") && Done("use_button")) MarkDone("use_buttonplugscrewdriver");
}

void RmInvestigationroom::ButtonAction() {
  Seq()
      .Lock()
      .Sound(Sfx("aud_use_button"))
      .Frames(kButton, "func_use_button")
      .Unlock()
      .Then([this] {
        // The mark comes before PartsFitted, which would otherwise count the button as absent.
        MarkDone("use_button");
        Fire("use_button_end");
        PartsFitted();
      })
      .Run();
}

void RmInvestigationroom::PlugAction() {
  // Read once before the sequence is built, so the steps chosen match the state at the drop. With
  // the screwdriver in, its piece fades from 1 to 0 over 0.3, the plug plays and is deleted, and
  // the wire plays func_plug; without it, just the plug's frames play.
  const bool screwdriver = Done("use_screwdriver3");
  Sequence s = Seq();
  s.Lock().Sound(Sfx("aud_use_wallplug"));
  if (screwdriver) {
    s.Then([this] {
      if (Exists(kScrewdriver)) eng().anim().animate(kScrewdriver, engine::Prop::Alpha, {{0, 1}, {kCrossFade, 0}});
    });
    s.Frames(kPlug).Sound(Sfx("aud_use_screwdriver3")).Then([this] { Delete(kPlug); }).Frames(kWire, "func_plug");
  } else {
    s.Frames(kPlug);
  }
  s.Unlock().Then([this] {
    MarkDone("use_wallplug");
    // With the screwdriver in, this end step runs PlugFitted, which also deletes the screwdriver
    // piece that has just been faded out.
    Fire("use_wallplug_end");
    PartsFitted();
  });
  s.Run();
}

// The begin step deletes the spot ahead of the animation, so it cannot be clicked again meanwhile;
// the mark guards against a later call. The power button appears through the end step, before the
// input is unlocked.
void RmInvestigationroom::IntoSocket() {
  if (Done("clk_insertingintosocket")) return eng().log().debug("rm_investigationroom.clk_insertingintosocket: plugged in");
  Seq()
      .Then([this] { Fire("clk_insertingintosocket_beg"); })
      .Lock()
      .Sound(Sfx("aud_clk_insertingintosocket"))
      .Frames(kWire, "func_use_plug")
      .Then([this] {
        MarkDone("clk_insertingintosocket");
        Fire("clk_insertingintosocket_end");
      })
      .Unlock()
      .Run();
}

void RmInvestigationroom::SwitchOn() {
  if (Done("clk_onbutton")) return eng().log().debug("rm_investigationroom.clk_onbutton: the cleaner is on");
  Seq()
      .Then([this] { Fire("clk_onbutton_beg"); })
      .Lock()
      .Sound(Sfx("aud_clk_onbutton"))
      .Frames(kButton, "func_button")
      .Then([this] {
        MarkDone("clk_onbutton");
        // The end step enables the cleaner before the zoom closes, so the player returns to a room
        // where it can be dragged.
        Fire("clk_onbutton_end");
        common().CloseSubRoom();
      })
      .Unlock()
      .Run();
}

void RmInvestigationroom::StartDragCleaner() {
  auto& in = eng().input();
  // Existence is tested first, so takes_input is asked about a cleaner that is in the scene. A
  // drag already under way is refused, as a second start would reset the sprite's position.
  if (!Exists(kCleaner) || !Exists(kCleanerDrag) || !eng().scene().takes_input(eng().scene().find(kCleaner)) ||
      in.dragging())
    return eng().log().debug("rm_investigationroom.StartDragCleaner: the cleaner cannot be dragged now");
  cmn().PlayAudio("snd", Sfx("aud_rm_investigationroom_cleaner_take"));
  eng().cursors().set(CURSOR_DEFAULT);
  // Each drag starts from the cleaner, wherever the last one was let go.
  auto& sc = eng().scene();
  Set(kCleanerDrag, {{"x", sc.get_prop(kCleaner, "x")}, {"y", sc.get_prop(kCleaner, "y")}, {"alpha", 1}});
  in.drag_start(kCleanerDrag);
}

void RmInvestigationroom::ReleaseCleaner() {
  if (!Exists(kCleanerDrag)) return eng().log().debug("rm_investigationroom.use_cleaner: the cleaner has been used");
  if (!Exists(kBoxesArea) || !cmn().flags().ApplyObj(kCleanerDrag, kBoxesArea)) {
    // A miss hides the sprite and keeps both objects, so the cleaner can be dragged again;
    // StartDragCleaner sets the alpha back to 1.
    SetAlpha(kCleanerDrag, 0);
    cmn().texts().WrongApply();
    return;
  }
  Fire("use_investigationcleaner_beg");
  Seq()
      .Lock()
      .Sound(Sfx("aud_rm_investigationroom_cleaner_use"))
      .Frames("anm_investigationroom_cleaner_use")
      .Unlock()
      .Then([this] {
        MarkDone("use_investigationcleaner");
        Fire("use_investigationcleaner_end");
      })
      .Run();
}

}  // namespace game
