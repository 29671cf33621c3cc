// The armchair: the badge on the bag, the small search it starts, the bag's content (the
// console and the banana) and the box that the two lockets open.
#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/progress_flags.hpp"
#include "game/content/chapter4/rm_diningroom/rm_diningroom.hpp"
#include "game/core/common.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
// Layer 2 carries the figurine during the search and layer 3 carries it once the bag is open.
// Layers 1 and 2 are deleted by ArmchairWinLook, so nothing that must outlive the search may stay
// attached to them.
constexpr const char* kLayer1 = "obj_armchair_layer_1";
constexpr const char* kLayer2 = "obj_armchair_layer_2";
constexpr const char* kLayer3 = "obj_armchair_layer_3";
constexpr const char* kFigurine = "spr_armchair_brokenfigurine";
constexpr const char* kFigurineShadow = "spr_armchair_brokenfigurine_sh";
constexpr const char* kLocketAnim = "anm_armchair_use_locket";
}  // namespace

// --- the search -----------------------------------------------------------------------------------

void RmDiningroom::RegisterArmchair() {
  armchair_.reset();
  // A search with a single page, so the callbacks ignore the page argument. Items count from 1 to
  // kItems. `find` plays the animated find, while `draw_found` sets the same end state at once,
  // for an item that was found earlier.
  armchair_.emplace(runtime(), ZoomSearchDesc{.record = "win_armchair",
                                              .opener = "use_badge",
                                              .pages = {kItems},
                                              .item = [](int, int n) { return Item(n); },
                                              .counter = kCounter,
                                              .counter_text = kCounterText,
                                              .find = [this](Sequence& s, int, int n) { ArmchairFind(s, n); },
                                              .draw_found =
                                                  [this](int, int n) {
                                                    SetAlpha(Item(n), 1);
                                                    // Must match where ArmchairFind leaves the belt, at
                                                    // x1 and y1. Item n uses entry n - 1, so item 1
                                                    // reads kBelts[0].
                                                    const Belt& b = kBelts[n - 1];
                                                    if (Exists(BeltOf(n))) Set(BeltOf(n), {{"x", b.x1}, {"y", b.y1}});
                                                  },
                                              .won = [this] { ArmchairWon(); }});
  armchair_->Install(Zoom(kArmchair));
  Hint("win_armchair", {.type = "click", .zz = kArmchair, .zz_gate = kArmchairGate, .use_place = Item(1)});
  // ArmchairWon reaches this by firing the event. The look tests the mark itself and does nothing
  // while the search is not won.
  Handlers("win_armchair", {{"", [this] { ArmchairWinLook(); }, Under::Event}});

  // The state the badge leaves behind: the search layer replaces the bag and the panel stands in
  // view and takes clicks. The figurine is moved only while it has not been taken and still
  // exists.
  UsePlaceSteps("use_badge", "inv_badge", "obj_armchair_use_badge", [this] {
    if (!Done("get_brokenfigurine") && Exists(kFigurine)) {
      Attach(kFigurine, kLayer2);
      Attach(kFigurineShadow, kLayer2);
    }
    if (Exists(kPanel)) Set(kPanel, {{"y", kPanelIn}, {"input", true}});
    Show(kLayer2);
    SetAlpha(kBag, 0);
  });
  // The badge is made of several parts, and the place accepts it only when the input lock's check
  // for 3 parts passes. The matching count is given where badge2 arrives in the inventory, in
  // RegisterPickUps, so the name "badge" and the number 3 must agree in both.
  Drops({{.function = "use_badge",
          .item = "inv_badge",
          .places = {{.target = kArmchairGate, .zoom = kArmchair, .free_frame = true},
                     {.target = "obj_armchair_use_badge",
                      .accepts = [this] { return cmn().input_lock().CheckMultiObject("badge", 3); },
                      .action = [this] { BadgeUse(); },
                      .event = "use_badge",
                      .in_zoom = kArmchair}}}});
}

// The bag takes the badge; then the search's panel slides up into view.
void RmDiningroom::BadgeUse() {
  // The slide ends at kPanelIn, the same value that the steps of use_badge set, so the played use
  // and the restored state agree.
  Use({.event = "use_badge", .sound = Sfx("aud_use_badge"), .play = [](Sequence& s) {
         s.Frames(kBag, "func_badge_use", 0).Animate(kPanel, engine::Prop::Y, {{0, kPanelOut}, {kWinFade, kPanelIn}});
       }});
}

// Needs RegisterArmchair to have run, since armchair_ is used without a test.
void RmDiningroom::ItemFound(int num) { (void)armchair_->Find(num); }

// A find: the item fades in, then its belt piece moves to its finish.
void RmDiningroom::ArmchairFind(Sequence& s, int n) {
  const Belt& b = kBelts[n - 1];
  // The belt piece travels only along y. Its x jumps to x0 before the move and to x1 after it, so
  // the piece ends at (x1, y1), the place that draw_found and ArmchairWinLook also set. The later
  // steps capture n and b by value because they run after this method has returned.
  s.Animate(Item(n), engine::Prop::Alpha, {{0, 0}, {kFindFade, 1}})
      .Sound(Sfx("aud_miniho_zz_armchair_move"))
      .Then([this, n, b] {
        if (Exists(BeltOf(n))) Set(BeltOf(n), {{"x", b.x0}});
      })
      .Animate(BeltOf(n), engine::Prop::Y, {{0, b.y0}, {kBeltMove, b.y1}})
      .Then([this, n, b] {
        if (Exists(BeltOf(n))) Set(BeltOf(n), {{"x", b.x1}});
      });
}

// All six found: the items fade, the panel slides away and the bag opens.
void RmDiningroom::ArmchairWon() {
  // Input is locked before the fades start, so nothing can be clicked while the panel leaves and
  // the bag opens.
  Seq()
      .Lock()
      .Then([this] {
        for (int i = 1; i <= kItems; ++i) FadeAlpha(Item(i), 1, 0, kWinFade);
      })
      .Animate(kPanel, engine::Prop::Y, {{0, kPanelIn}, {kWinFade, kPanelOut}})
      .Then([this] {
        // The figurine changes layers before layer 2 is made invisible, and well before
        // ArmchairWinLook deletes that layer. Left on layer 2, it would be tied to an object that
        // goes away.
        if (!Done("get_brokenfigurine") && Exists(kFigurine)) {
          Attach(kFigurine, kLayer3);
          Attach(kFigurineShadow, kLayer3);
        }
        SetAlpha(kBag, 1);
        SetAlpha(kLayer2, 0);
      })
      .Sound(Sfx("aud_zz_armchair_open_bag"))
      .Frames(kBag, "func_bag_open", 0)
      .Unlock()
      .Then([this] {
        // The mark comes before the event: ArmchairWinLook, which the event runs, returns at once
        // when win_armchair is not marked.
        MarkDone("win_armchair");
        Fire("win_armchair");
      })
      .Run();
}

// The open bag, live after the win and at a chapter load: the figurine on layer 3 and takeable.
void RmDiningroom::ArmchairWinLook() {
  if (!Done("win_armchair")) return;
  // Repeats the move made in ArmchairWon, because on a chapter load that sequence has not played.
  // A figurine already taken is left alone.
  if (!Done("get_brokenfigurine") && Exists(kFigurine)) {
    Attach(kFigurine, kLayer3);
    Attach(kFigurineShadow, kLayer3);
    SetInput(kFigurine, true);
  }
  for (const char* o : {kLayer1, kLayer2, "spr_diningroom_armchair_cover_close_sh", "spr_diningroom_armchair_cover_close"})
    DeleteIfPresent(o);
  if (Exists(kBag)) {
    SetAlpha(kBag, 1);
    SetInput(kBag, true);
    SetFrame(kBag, 400, "func_bag_open");
  }
  SetAlpha("spr_diningroom_armchair_cover_open_sh", 1);
  SetAlpha("spr_diningroom_armchair_cover_open", 1);
  // The panel out of view with every belt moved, as the win left them.
  if (Exists(kPanel)) Set(kPanel, {{"y", kPanelOut}});
  for (int i = 1; i <= kItems; ++i)
    if (Exists(BeltOf(i))) Set(BeltOf(i), {{"x", kBelts[i - 1].x1}, {"y", kBelts[i - 1].y1}});
}

// --- the console and the banana -------------------------------------------------------------------

void RmDiningroom::RegisterBagContent() {
  // The box shows once both are out of the bag.
  auto box_ready = [this](const char* other) {
    // Each of the two takes calls this with the name of the other one, so the first take stops
    // here and the second goes on. With the console taken first, its `_end` finds get_banana not
    // done; the banana's `_end` later finds get_gameconsole done, shows the box and lets both
    // locket places take input.
    if (!Done(other) || !Exists(kBag)) return;
    SetFrame(kBag, 0, "func_box_clk");
    for (const char* o : {"obj_armchair_use_lewislocket", "obj_armchair_use_gregslocket"})
      if (Exists(o)) SetInput(o, true);
  };
  Hint("get_gameconsole", {.type = "get", .zz = kArmchair, .zz_gate = kArmchairGate, .get_obj = "spr_armchair_gameconsole"});
  Handlers("get_gameconsole",
           {{"_inv",
             [this] {
               // The console goes in as a complex item, unlike the banana, which is a plain one.
               // Its star is lit here and again when the console button is taken.
               cmn().flags().InventoryComplexItemAdd("inv_gameconsole", "spr_armchair_gameconsole");
               SetAlpha("inv_gameconsole_star_light", 1);
             },
             Under::Both, kInstant},
            {"_end", [this, box_ready] {
               for (const char* o : {"spr_armchair_gameconsole", "gfx_armchair_gameconsole", "spr_armchair_gameconsole_sh",
                                     "spr_diningroom_armchair_console"})
                 DeleteIfPresent(o);
               box_ready("get_banana");
             }}});
  Hint("get_banana", {.type = "get", .zz = kArmchair, .zz_gate = kArmchairGate, .get_obj = "spr_armchair_banana"});
  Handlers("get_banana", {{"_inv", [this] { AddItem("inv_banana", "spr_armchair_banana"); }, Under::Both, kInstant},
                          {"_end", [this, box_ready] {
                             for (const char* o : {"spr_armchair_banana", "gfx_armchair_banana", "spr_armchair_banana_sh",
                                                   "spr_diningroom_armchair_banana"})
                               DeleteIfPresent(o);
                             box_ready("get_gameconsole");
                           }}});
  // The argument may be left out, which gives 0, a plain take by click. The values 1 and 2 name
  // the locket that follows, as LocketDrop passes them; the range keeps other numbers out of
  // BagTake.
  ExposeChecked("get_gameconsole", &RmDiningroom::GetGameconsole,
                {.names = {"the locket"}, .required = 0, .defaults = {0}, .ranges = {{{0, 2}}}});
  ExposeChecked("get_banana", &RmDiningroom::GetBanana);
}

void RmDiningroom::GetGameconsole(int locket) { BagTake("get_gameconsole", locket); }
void RmDiningroom::GetBanana() { BagTake("get_banana", 0); }

// A take from the open bag; the second of the two opens the bag further. `locket` (1 Lewis's,
// 2 Greg's) is the locket drop that took the console on its way: its action follows.
void RmDiningroom::BagTake(const std::string& event, int locket) {
  // Both refusals come before any mark or event, so a refused take changes no progress.
  if (Done(event)) return eng().log().debug("rm_diningroom: " + event + " is taken already");
  if (!Done("win_armchair")) return eng().log().debug("rm_diningroom: the bag is still shut");
  const std::string other = event == "get_gameconsole" ? "get_banana" : "get_gameconsole";
  // Empty for locket 0, and the tests on locket_event below then mean a plain take.
  const std::string locket_event = locket == 1 ? "use_lewislocket" : locket == 2 ? "use_gregslocket" : "";
  MarkDone(event);
  Fire(event + "_inv");
  cmn().PlayAudio("snd", kTakeSound);
  // First of the two takes: no bag animation, so the end steps run at once. A locket that caused
  // the take goes on straight away.
  if (!Done(other)) {
    Fire(event + "_end");
    if (!locket_event.empty()) LocketAction(locket_event);
    return;
  }
  Sequence s = Seq();
  s.Lock().Frames(kBag, "func_bag_open_2", 0).Then([this, event] { Fire(event + "_end"); });
  // With a locket the lock is kept on purpose, since LocketAction's own sequence ends it. Take the
  // banana first and then drop Lewis's locket: the bag plays func_bag_open_2, get_gameconsole_end
  // fires, and LocketAction("use_lewislocket") runs with input still locked.
  if (locket_event.empty()) s.Unlock();
  else s.Then([this, locket_event] { LocketAction(locket_event); });
  s.Run();
}

// --- the lockets ----------------------------------------------------------------------------------

const char* RmDiningroom::OtherLocket(const std::string& event) {
  // Meant for the two locket events alone: a name that is not use_lewislocket gives
  // use_lewislocket back.
  return event == "use_lewislocket" ? "use_gregslocket" : "use_lewislocket";
}

void RmDiningroom::RegisterLockets() {
  for (const auto& [event, item, place, picture] :
       {std::tuple{"use_lewislocket", "inv_lewislocket", "obj_armchair_use_lewislocket", "spr_armchair_lewislocket"},
        std::tuple{"use_gregslocket", "inv_gregslocket", "obj_armchair_use_gregslocket", "spr_armchair_gregslocket"}}) {
    const std::string ev = event, pic = picture;
    UsePlaceSteps(ev, item, place, [this, ev, pic] {
      // Two end looks in one set of steps. After the first locket its still picture replaces the
      // animation. After the second, both pictures go, the box stands open, and the switch and the
      // card take input. The test reads the other locket's mark, so the order of the two does not
      // matter.
      if (Done(OtherLocket(ev))) {
        for (const char* o : {"spr_armchair_lewislocket", "spr_armchair_gregslocket",
                              "spr_diningroom_armchair_box_close", "spr_diningroom_armchair_amulet"})
          DeleteIfPresent(o);
        if (Exists(kBag)) SetFrame(kBag, 400, "func_box_open");
        for (const char* o : {"obj_armchair_toggleswitch", "obj_armchair_card1"})
          if (Exists(o)) SetInput(o, true);
        SetAlpha("spr_diningroom_armchair_box_open", 1);
        return;
      }
      SetAlpha(pic, 1);
      SetAlpha(kLocketAnim, 0);
      if (ev == "use_gregslocket") SetAlpha("spr_diningroom_armchair_amulet", 1);
    });
  }
  auto drop = [this](const std::string& event, int locket) {
    // Cutting the first 4 characters drops "use_": use_lewislocket gives the item inv_lewislocket
    // and the place obj_armchair_use_lewislocket. Item and place names must keep this pattern.
    return Drop{.function = event,
                .item = "inv_" + event.substr(4),
                .places = {{.target = kArmchairGate, .zoom = kArmchair, .free_frame = true},
                           {.target = "obj_armchair_" + event,
                            .needs = {"use_badge"},
                            .action = [this, event, locket] { LocketDrop(event, locket); },
                            .event = event,
                            .in_zoom = kArmchair}}};
  };
  Drops({drop("use_lewislocket", 1), drop("use_gregslocket", 2)});
}

// A locket on its place: the console comes out first when it still lies in the bag.
void RmDiningroom::LocketDrop(const std::string& event, int locket) {
  // These drops fire their steps by hand instead of going through Use, so that the console can be
  // taken between `_beg` and `_end`. LocketAction fires the `_end`.
  Fire(event + "_inv");
  Fire(event + "_beg");
  cmn().Lock(1);
  if (!Done("get_gameconsole")) return BagTake("get_gameconsole", locket);
  LocketAction(event);
}

// The locket goes in; the second opens the box. The lock ends once, here.
void RmDiningroom::LocketAction(const std::string& event) {
  // Read before the sequence starts. This event is marked only at the sequence's end, so the
  // answer depends on the other locket alone.
  const bool second = Done(OtherLocket(event));
  Sequence s = Seq();
  s.Lock().Sound(Sfx("aud_use_lewislocket")).Then([this] { SetAlpha(kLocketAnim, 1); });
  s.Frames(kLocketAnim, event == "use_lewislocket" ? "func_medallion1_use" : "func_medallion2_use", 0);
  // The locket animation is hidden before the bag's own box animation starts, so the two do not
  // show over each other.
  if (second)
    s.Sound(Sfx("aud_zz_armchair_open_box")).Then([this] { SetAlpha(kLocketAnim, 0); }).Frames(kBag, "func_box_open", 0);
  // The mark precedes `_end`, and the unlock follows both, so input returns after the box's parts
  // have been given their final state.
  s.Then([this, event] {
     MarkDone(event);
     Fire(event + "_end");
   }).Unlock();
  s.Run();
}

}  // namespace game
