// The shop window zz_shopwindow: its three takes, the money box, the chimera's eyes and photo,
// the eyes lock (silver, golden, bronze; a sequence lock whose state lives in the win record), and the bowl and
// the halo in the chimera's stash.
#include "engine/engine.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter1/rm_street/rm_street.hpp"
#include "game/content/chapter1/rm_street/street_names.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"
#include "game/core/sequence.hpp"
#include "game/core/subroom.hpp"

namespace game {

using namespace street;

namespace {
constexpr const char* kChimera = "anm_shopwindow_chimera";
constexpr const char* kStash = "anm_shopwindow_stash";
constexpr const char* kMoneyBox = "anm_shopwindow_moneybox";
const char* const kEyeDrops[] = {"use_silvereye", "use_goldeneye", "use_bronzeeye"};

// Eyes are numbered from 1 in the order silver, golden, bronze, so Eye(2) gives
// "spr_shopwindow_eye_2". The lock's code, its hint places and kEyeDrops all follow this order.
std::string Eye(int n) { return "spr_shopwindow_eye_" + std::to_string(n); }
}  // namespace

// Binds the whole zoom: the lock with its win, the pick-ups, the drops with the look each one
// leaves, and the zoom's two opening hooks. The lock has to be built first, because the win's hint
// asks it for the next eye and the eye clicks press it.
void RmStreet::RegisterShopwindow() {
  const std::string zoom = kShopZoom;
  // The old lock is dropped before the new one is built, so a repeated registration starts from a
  // fresh object. The presses are not lost with it, since they live in the win record.
  lock_.reset();
  lock_.emplace(runtime(), SequenceLockDesc{.win = "win_shopwindow",
                                            .code = {1, 2, 3},
                                            .wrong = WrongPress::Flash,
                                            .store = PrefixStore::Marks,
                                            .place = Eye,
                                            .press = [this](Sequence& s, const SequencePress& p) { PressLook(s, p); },
                                            .win_steps = [this] { OpenChimera(); }});
  // The range check keeps n within 1 to 3, and ClickEye relies on it when it reads the eyes' state
  // at n - 1.
  ExposeChecked("ClickEye", &RmStreet::ClickEye, {.names = {"the eye"}, .required = 1, .ranges = {{{1, 3}}}});
  expose("touch_shopwindow_chimera", [this](const engine::Args& a) {
    // A call without an argument counts as 0. The argument 1 picks the silver eye's text; 0,
    // another number or a value that is no number picks the photo's text.
    const auto n = a.empty() ? std::optional<int>(0) : engine::to_int(a[0]);
    Seq()
        .Lock()
        .Sound(Sfx("aud_xx_zz_shopwindow_chimera"))
        .Then([this, n] {
          cmn().texts().ShowBbt(n == 1 ? "obj_shopwindow_use_silvereye" : "obj_shopwindow_use_lightstruckphoto");
          if (Exists(kStash)) {
            // The stash plays the frame function it carries at the moment, or an empty name when
            // that property holds no string. It is started inside this step, so it moves together
            // with the chimera's frames in the next one.
            const engine::Json func = eng().scene().get_prop(kStash, "frame_func");
            eng().anim().play_frames(kStash, func.is_string() ? func.get<std::string>() : std::string());
          }
        })
        .Frames(kChimera)
        .Unlock()
        .Run();
    return engine::Json();
  });

  // The lock's win: its hint follows the first eye not pressed.
  Hint("win_shopwindow", {.type = "click", .zz = zoom, .zz_gate = kShopGate, .use_place = lock_->NextPlace(0)});
  // Sets the look of the opened chimera once OpenChimera has fired the event. Without a recorded
  // win nothing changes, so the win must be marked before the event is fired.
  Handlers("win_shopwindow", {{"",
                               [this] {
                                 if (!Done("win_shopwindow")) return;
                                 Delete("spr_street_shopwindow_chimera_1");
                                 // The bowl, the halo and the halo's shadow hang on the stash from
                                 // here on. Each is skipped when it or the stash is gone, so the
                                 // step can run on a scene that has lost some of them.
                                 for (const char* o : {"obj_shopwindow_bowl_2", "obj_shopwindow_halo_2", "obj_shopwindow_halo_sh_2"})
                                   if (Exists(o) && Exists(kStash)) eng().scene().attach(o, kStash);
                                 SetFrame(kChimera, 300, "func_chimera_open");
                                 SetFrame(kStash, 300, "func_chimera_open_2");
                                 SetInput("spr_shopwindow_bowl", true);
                                 SetInput("spr_shopwindow_halo", true);
                                 SetAlpha("spr_street_shopwindow_chimera_2", 1);
                                 SetAlpha("spr_street_shopwindow_bowl", 1);
                               },
                               Under::Event}});

  // Bound to the bowl and to the halo alike, so each reward takes one task off the room's count on
  // the map. Nothing is counted when the map module is absent.
  auto tasks = [this] {
    if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) map->DecreaseRoomTasks(kName);
  };
  PickUps({{.event = "get_pin", .item = "inv_pin", .object = "spr_shopwindow_pin", .zoom = zoom,
            .removes = {"gfx_shopwindow_pin", "spr_shopwindow_pin_sh", "spr_street_shopwindow_pin"}},
           {.event = "get_wroughtmoon", .item = "inv_wroughtmoon", .object = "spr_shopwindow_wroughtmoon", .zoom = zoom,
            .removes = {"gfx_shopwindow_wroughtmoon", "spr_shopwindow_wroughtmoon_sh", "spr_street_shopwindow_wroughtmoon"}},
           {.event = "get_ouroborosring", .item = "inv_ouroborosring", .object = "spr_shopwindow_ouroborosring",
            .zoom = zoom,
            .removes = {"gfx_shopwindow_ouroborosring", "spr_shopwindow_ouroborosring_sh",
                        "spr_street_shopwindow_ouroborosring"}},
           // The chimera's rewards: the halo lies in the bowl and comes along with it.
           {.event = "get_bowl", .item = "inv_bowl", .object = "spr_shopwindow_bowl", .zoom = zoom,
            .removes = {"gfx_shopwindow_bowl", "spr_street_shopwindow_bowl"},
            .on_take = [this] { Delete("spr_shopwindow_bowl_2"); },
            .on_inv = tasks,
            .brings = {"get_halo"},
            .closes_zoom = true},
           {.event = "get_halo", .item = "inv_halo", .object = "spr_shopwindow_halo", .zoom = zoom,
            .removes = {"gfx_shopwindow_halo", "spr_shopwindow_halo_sh"},
            .on_inv = tasks}});

  // The money box, the three eyes and the photo: drops on the gate open the zoom.
  auto at_gate = DropPlace{.target = kShopGate, .zoom = zoom};
  // Builds the second place of a drop, the spot inside the zoom. The event names the target, so
  // "use_coin" gives "obj_shopwindow_use_coin", the same object drop_steps hands on below. An
  // empty accepts sets no condition of its own.
  auto place = [&](const std::string& event, std::function<void()> action, std::function<bool()> accepts = {}) {
    return DropPlace{.target = "obj_shopwindow_" + event,
                     .accepts = std::move(accepts),
                     .action = std::move(action),
                     .event = event,
                     .in_zoom = zoom};
  };
  Drops({{.function = "use_coin",
          .item = "inv_coin",
          .places = {at_gate, place(
                                  "use_coin",
                                  [this] {
                                    // The coin's condition sits on the box and not on the gate, so
                                    // a drop on the gate can open the zoom before the condition is
                                    // met.
                                    Use({.event = "use_coin", .sound = Sfx("aud_use_coin"), .anim = kMoneyBox,
                                         .func = "func_coin_use"});
                                  },
                                  [this] { return cmn().input_lock().CheckMultiObject("coin", 3); })}},
         {.function = "use_silvereye", .item = "inv_silvereye",
          .places = {at_gate, place("use_silvereye", [this] { DropEye("use_silvereye"); })}},
         {.function = "use_goldeneye", .item = "inv_goldeneye",
          .places = {at_gate, place("use_goldeneye", [this] { DropEye("use_goldeneye"); })}},
         {.function = "use_bronzeeye", .item = "inv_bronzeeye",
          .places = {at_gate, place("use_bronzeeye", [this] { DropEye("use_bronzeeye"); })}},
         {.function = "use_lightstruckphoto", .item = "inv_lightstruckphoto",
          .places = {at_gate, place("use_lightstruckphoto", [this] {
                       Use({.event = "use_lightstruckphoto", .sound = Sfx("aud_use_lightstruckphoto"),
                            .anim = "anm_shopwindow_photo"});
                     })}}});
  Touches({{.function = "touch_shopwindow_box", .sound = Sfx("aud_xx_zz_shopwindow_box"), .bbt = "obj_shopwindow_use_coin",
            .anim = kMoneyBox}});

  // Binds what the scene looks like after a use, apart from the drop's own animation. The two are
  // joined by the event's name alone, so a renamed event has to change in both places.
  auto drop_steps = [this](const std::string& event, const std::string& item, std::function<void()> after) {
    UsePlaceSteps(event, item, "obj_shopwindow_" + event, std::move(after));
  };
  drop_steps("use_coin", "inv_coin", [this] {
    Delete("spr_street_shopwindow_moneybox_cover");
    SetFrame(kMoneyBox, 300, "func_coin_use");
    SetInput(kMoneyBox, true);
  });
  drop_steps("use_silvereye", "inv_silvereye", [this] {
    // The silver eye's animation has done its work once the eye picture takes its place. The other
    // two eyes keep theirs, which DropEye sets back to frame 0.
    Delete("anm_shopwindow_use_silvereye");
    EyeEnd(1);
  });
  drop_steps("use_goldeneye", "inv_goldeneye", [this] { EyeEnd(2); });
  drop_steps("use_bronzeeye", "inv_bronzeeye", [this] { EyeEnd(3); });
  drop_steps("use_lightstruckphoto", "inv_lightstruckphoto", [this] {
    // This repeats the test of EyeEnd from the other side. Whichever of the three eyes and the
    // photo comes last turns the chimera's input on, so the order of these handlers doesn't
    // matter.
    if (Done("use_silvereye") && Done("use_goldeneye") && Done("use_bronzeeye")) SetInput(kChimera, true);
    Set("anm_shopwindow_photo", {{"z", 4}});
    SetFrame("anm_shopwindow_photo", 300);
    SetInput("obj_shopwindow_photo_bbt", true);
    SetAlpha("spr_street_shopwindow_photo", 1);
  });

  SubroomTable& table = Zoom(zoom);
  table.PreOpen = [this] { ShopPreOpen(); };
  table.Open = [this] { ShopOpen(); };
}

// Ensure tells when the lock's state had to be set up anew, and that case is just logged. A
// missing lock is passed over.
void RmStreet::LoadShopwindow() {
  if (lock_ && lock_->Ensure()) eng().log().debug("rm_street: the shop window's lock starts with no eye pressed");
}

// The lock keeps a count of right presses, not a flag per eye. As the code runs 1, 2, 3, the count
// is enough: two presses give {1, 1, 0}. Without a lock no eye counts as pressed.
std::array<int, 3> RmStreet::eyes() {
  const int done = lock_ ? lock_->done() : 0;
  return {done > 0 ? 1 : 0, done > 1 ? 1 : 0, done > 2 ? 1 : 0};
}

// --- the eyes and the photo -----------------------------------------------------------------------

void RmStreet::DropEye(const std::string& event) {
  UseSteps use{.event = event, .sound = Sfx("aud_use_silvereye")};
  if (event == "use_silvereye") {
    const std::string anim = "anm_shopwindow_use_silvereye";
    // The silver animation has to be made visible before its frames run, which is why it needs
    // steps of its own instead of the plain anim field.
    use.play = [this, anim](Sequence& s) {
      s.Then([this, anim] { SetAlpha(anim, 1); });
      s.Frames(anim);
    };
  } else {
    // The golden animation is spelled "goldeye" while its event says "goldeneye", so the name
    // can't be built from the event.
    use.anim = event == "use_goldeneye" ? "anm_shopwindow_use_goldeye" : "anm_shopwindow_use_bronzeeye";
    // The name is copied into the step because use is a local that is gone once DropEye returns.
    use.then = [this, anim = use.anim] { SetFrame(anim, 0); };
  }
  Use(use);
}

// Shows eye n in its socket, then looks whether the set is complete. With silver and bronze in but
// golden missing, the loop returns at golden and neither the photo's spot nor the chimera changes.
void RmStreet::EyeEnd(int n) {
  Show(Eye(n));
  SetAlpha(Eye(n) + "_b", 1);
  for (const char* e : kEyeDrops)
    if (!Done(e)) return;
  // The photo goes in once the three eyes are in; with it, the chimera answers.
  if (Done("use_lightstruckphoto")) SetInput(kChimera, true);
  else Show("obj_shopwindow_use_lightstruckphoto");
}

// The chimera's input flag doubles as the record that the eyes and the photo are in, set by EyeEnd
// or the photo's handler. Turning that input on or off elsewhere would also open or shut the lock.
bool RmStreet::ChimeraAnswers() {
  auto& scene = eng().scene();
  return scene.exists(kChimera) && scene.takes_input(scene.find(kChimera));
}

// Sets the eyes from the lock's count without animation. The pressed values are the ones
// PressLook's animation ends on, so an eye looks the same after a press and after the zoom is
// opened again.
void RmStreet::DrawScene() {
  const auto state = eyes();
  for (int n = 1; n <= 3; ++n) {
    const bool pressed = state[n - 1] == 1;
    const double scale = pressed ? kPressedScale : 1, colour = pressed ? kPressedColour : 1;
    Set(Eye(n), {{"input", !pressed}, {"scale_x", scale}, {"scale_y", scale}, {"r", colour}, {"g", colour}, {"b", colour}});
  }
}

void RmStreet::ShopPreOpen() {
  // DrawScene turns input on for each unpressed eye, so it has to wait until all four drops are
  // done.
  for (const char* e : {"use_silvereye", "use_bronzeeye", "use_goldeneye", "use_lightstruckphoto"})
    if (!Done(e)) return;
  DrawScene();
}

void RmStreet::ShopOpen() {
  if (!Done("win_shopwindow")) lock_->Check();
}

// --- the lock -------------------------------------------------------------------------------------

void RmStreet::ClickEye(int n) {
  // The tests run from the whole lock down to the single eye: a won lock, then missing parts, then
  // an eye already pressed. What passes them goes to the lock, which judges the press and calls
  // back PressLook and, at the end, OpenChimera.
  if (Won("win_shopwindow", "ClickEye")) return;
  if (!ChimeraAnswers()) return eng().log().debug("rm_street.ClickEye: the eyes answer once the three eyes and the photo are in");
  if (eyes()[n - 1] == 1) return eng().log().debug("rm_street.ClickEye: eye " + std::to_string(n) + " is pressed");
  lock_->Press(n);
}

// Adds the look of one press to the lock's sequence and leaves running it to the lock. An eye
// sinks to 0.85 of its size and 0.7 of its colour in 0.3 seconds; a wrong one takes another 0.3 to
// return.
void RmStreet::PressLook(Sequence& s, const SequencePress& p) {
  const std::string eye = Eye(p.key);
  auto animate = [this, eye](double from, double to, int easing, std::initializer_list<engine::Prop> props) {
    if (!Exists(eye)) return;
    for (engine::Prop prop : props) eng().anim().animate(eye, prop, {{0, from}, {kEyePress, to, easing}});
  };
  s.Sound(Sfx("aud_mmg_zz_shopwindow_click"))
      .Then([this, eye, right = p.right, animate] {
        // A right eye stops taking clicks at once, as DrawScene would have it. A wrong one keeps
        // its input, because it can be the right one later.
        if (right) SetInput(eye, false);
        // Colour and height are started here on the side, while the width is a step of the
        // sequence. All have the same length, so waiting for the width covers the others too.
        animate(1, kPressedColour, engine::kEaseIn, {engine::Prop::R, engine::Prop::G, engine::Prop::B});
        animate(1, kPressedScale, engine::kEaseIn, {engine::Prop::ScaleY});
      })
      .Animate(eye, engine::Prop::ScaleX, {{0, 1}, {kEyePress, kPressedScale, engine::kEaseIn}});
  if (p.right) return;
  // A wrong press springs back and changes nothing else.
  s.Then([animate] {
     animate(kPressedColour, 1, engine::kEaseOut, {engine::Prop::R, engine::Prop::G, engine::Prop::B});
     animate(kPressedScale, 1, engine::kEaseOut, {engine::Prop::ScaleY});
   }).Animate(eye, engine::Prop::ScaleX, {{0, kPressedScale}, {kEyePress, 1, engine::kEaseOut}});
}

// Runs as the lock's win steps. The win is marked before the opening plays, so ClickEye turns
// further clicks away meanwhile, and the event fires at the end, when its handler may set the
// final frames.
void RmStreet::OpenChimera() {
  Seq()
      .Lock()
      .Sound(Sfx("aud_mmg_zz_shopwindow_win"))
      .Then([this] {
        MarkDone("win_shopwindow");
        // The stash is put on the first frame of its opening before it plays. It runs beside the
        // chimera, whose frames are what the sequence waits for.
        SetFrame(kStash, 0, "func_chimera_open_2");
        if (Exists(kStash)) eng().anim().play_frames(kStash, "func_chimera_open_2");
      })
      .Frames(kChimera, "func_chimera_open")
      .Then([this] {
        // The lock is lifted by hand here, before the event's handlers run, so the sequence has no
        // Unlock step.
        cmn().Lock(0);
        Fire("win_shopwindow");
      })
      .Run();
}

// --- the rewards ----------------------------------------------------------------------------------

}  // namespace game
