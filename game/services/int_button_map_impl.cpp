/*
 * Takes the map button from hidden through hovered to pressed. A chapter brings it up with
 * MapSetActive or MapActivate, and from then on the scene handlers bound in Init drive it.
 * Hovering plays one of two frame animations, and STATE tells the next hover event which one is
 * running, so that it is turned round in mid-course instead of restarted. A press switches the
 * button's input off, sets in_map and passes the click to the behaviour; IntMapImpl undoes both
 * when the map closes.
 */
#include "game/services/int_button_map_impl.hpp"

#include <cmath>
#include <string_view>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "engine/transporter.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/room_impl.hpp"
#include "game/services/texts.hpp"
#include "game/core/common.hpp"
#include "game/core/exposed_args.hpp"
#include "game/core/fade_time.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {
using engine::Json;
}

IntButtonMapImpl::IntButtonMapImpl(Runtime& rt) : WidgetLook(kObject, rt) {
  expose("MapSetActive", [this](const engine::Args& a) {
    MapSetActive(args::TextIfGiven(a, 0));
    return Json();
  });
  expose("MapActivate", [this](const engine::Args& a) {
    const std::string object = args::Text(a, 0, "MapActivate: the scene object");
    MapActivate(object, a.size() > 1 ? a[1] : Json());
    return Json();
  });
  expose("MouseDown", &IntButtonMapImpl::MouseDown);
  expose("MouseEnterAnim", &IntButtonMapImpl::MouseEnterAnim);
  expose("MouseLeaveAnim", &IntButtonMapImpl::MouseLeaveAnim);
  expose("WideScreenUpdate", [](const engine::Args&) { return Json(); });
  expose("in_map", [this](const engine::Args&) { return Json(in_map); });
}

// Without the button it stops after the resets; the other methods look for the object again
// themselves.
void IntButtonMapImpl::Init() {
  direction = 0;
  STATE = 0;
  in_map = false;
  play_ = engine::kNoAnim;
  auto& scene = eng().scene();
  if (!scene.exists(kButton)) {
    scene.log().missing_object("map button", kButton);
    return;
  }
  scene.set_many({{kButton, {{"visible", false}, {"active", false}, {"input", false}}}});
  scene.set_handler(kButton, engine::on::Up, engine::Handler{"", [this](const engine::InputEvent&) { MouseDown(); }});
  scene.set_handler(kButton, engine::on::Enter, engine::Handler{"", [this](const engine::InputEvent&) { MouseEnterAnim(); }});
  scene.set_handler(kButton, engine::on::Leave, engine::Handler{"", [this](const engine::InputEvent&) { MouseLeaveAnim(); }});
  if (scene.exists(kFold)) scene.detach(kFold);
}

void IntButtonMapImpl::MapSetActive(const std::optional<std::string>& object) {
  auto& scene = eng().scene();
  if (scene.exists(kButton))
    scene.set_many({{kButton, {{"alpha", 1}, {"active", true}, {"visible", true}, {"input", true}}}});
  if (object && scene.exists(*object)) scene.remove(*object);
}

// Flight, fade and input follow one another, each begun by the end of the step before. If the
// object or the button is missing, that is logged and the object stays in the scene.
void IntButtonMapImpl::MapActivate(const std::string& object, const Json& function) {
  auto& E = eng();
  auto& scene = E.scene();
  if (!scene.exists(object) || !scene.exists(kButton)) {
    scene.log().missing_object("MapActivate", scene.exists(object) ? kButton : object);
    return;
  }
  scene.set_prop(object, "input", false);
  const std::string then = function.is_string() ? function.get<std::string>() : std::string();
  const auto arrive = [this, object, then] {
    auto& En = eng();
    auto& sc = En.scene();
    // The scene may have changed during the 1 s flight, so both objects are looked up again. The
    // button is visible from here on, at alpha 0 and still without input.
    if (sc.exists(kButton)) sc.set_many({{kButton, {{"visible", true}, {"active", true}, {"alpha", 0}}}});
    if (sc.exists(object)) sc.remove(object);
    const auto a = En.anim().animate(kButton, engine::Prop::Alpha, {{0, 0}, {kActivateFade, 1}}, false, [this, then] {
      if (!then.empty()) eng().run_text_call(then);
      if (eng().scene().exists(kButton)) eng().scene().set_prop(kButton, "input", true);
    });
    if (a == engine::kNoAnim && sc.exists(kButton)) sc.set_prop(kButton, "input", true);
  };
  if (E.transporter().fly(engine::Route::SceneToPanel, object, kButton, kFlightTime, arrive) == engine::kNoFlight) arrive();
}

void IntButtonMapImpl::MouseDown() {
  auto& E = eng();
  auto& scene = E.scene();
  // A room switch under way (the fade to black and back) takes no travel: the map's would replace
  // the room the switch goes to, whose entry (a finish's way back to its host room, with what the
  // story plays there) would then never come. The button stays as it is and takes the next press.
  if (const auto* look = module<RoomImpl>(module_name::kRoomImpl); look && look->change_inprogress) {
    E.log().debug("map button: a room switch is under way; the map does not open");
    return;
  }
  // IntMapImpl::HideEnd gives the input back once the map has faded out. The refusal above must
  // therefore come before this line: no map opens there, so nothing would restore it.
  if (scene.exists(kButton)) scene.set_prop(kButton, "input", false);
  MouseLeaveAnim();
  cmn().PlayAudio("snd", kClickSound);
  in_map = true;
  auto* impl = module<CommonImpl>(module_name::kCommonImpl);
  if (auto* ui = module<Interface>(module_name::kInterface); ui && impl && !ui->inventory().GetCurrentComplexInv().empty())
    impl->flags().HideComplexItem();
  SavedState s = saved();
  const std::string progress = s.currentprogress();
  const engine::Json* common_rec = s.common_record("std");
  const bool chapter1 = common_rec && common_rec->is_object() && common_rec->value("chapter", Json()) == Json("level1");
  if (impl && progress == "std" && chapter1 && impl->flags().IsEventDone("tutor_10") &&
      !impl->flags().IsEventDone("opn_maptutor")) {
    // Marked done before it is shown, so that a later press does not offer it again.
    impl->flags().SetEventDone("opn_maptutor");
    impl->texts().TutorialShow("tutor_16", true, 512, 384, Json::array());
  }
  E.modules().call(behaviour_name(), "MouseDown");
}

int IntButtonMapImpl::frame_of(const char* anim) {
  if (!eng().scene().exists(anim)) return 0;
  return eng().anim().shown_frame(anim);
}

// Stops the running animation and its sound and answers the mirrored frame at which the opposite
// one starts: stopped at frame 8, it gives 25 - 8 = 17. Frame 0 would give 25, past the last
// allowed start of 24, and becomes 0.
int IntButtonMapImpl::Reverse(const char* running) {
  const double sound_fade = kSoundFade;
  // Compared as text, since equal literals need not share an address.
  eng().sound().stop_path(std::string_view(running) == kUnfold ? kUnfoldSound : kFoldSound, sound_fade);
  eng().anim().stop_prop(running, engine::Prop::Frame);
  const int start = kFrames - frame_of(running);
  return start >= 0 && start <= kFrames - 1 ? start : 0;
}

// STATE is set first and returns to 0 when an object is missing, when the animation does not start
// and when it ends. Left at 1 or 2, it would make the next hover mirror an animation that is not
// running.
void IntButtonMapImpl::Play(const char* anim, const char* other, int start, int state) {
  auto& E = eng();
  auto& scene = E.scene();
  STATE = state;
  if (!scene.exists(anim) || !scene.exists(kButton)) {
    scene.log().missing_object("map button animation", anim);
    STATE = 0;
    return;
  }
  if (scene.exists(other)) scene.detach(other);
  scene.attach(anim, kButton);
  const Json func = scene.get_prop(anim, "frame_func");
  E.anim().set_frame(anim, start);
  play_ = E.anim().play_frames(anim, func.is_string() ? func.get<std::string>() : "", false, [this] { STATE = 0; }, start);
  if (play_ == engine::kNoAnim) STATE = 0;
}

void IntButtonMapImpl::MouseEnterAnim() {
  auto& E = eng();
  auto& scene = E.scene();
  E.cursors().set(CURSOR_HAND);
  if (scene.exists(kTextFocus)) {
    const double a = scene.num(scene.find(kTextFocus), engine::Prop::Alpha);
    const double t = FadeSeconds(a, 1, kHoverTime);
    if (t > 0) E.anim().animate(kTextFocus, engine::Prop::Alpha, {{0, a}, {t, 1, engine::kEaseOut}});
    // Heard only with more than 0.2 s of the 0.3 s fade to go, so a pointer that leaves and soon
    // returns does not repeat it.
    if (t > 0.2) cmn().PlayAudio("snd", kArrowSound);
  }
  const int start = STATE == 2 ? Reverse(kFold) : 0;
  // From frame 10 on the movement is joined too late for its sound: a fold stopped at frame 20
  // gives start 5 with the sound, one stopped at frame 8 gives start 17 without.
  if (start < 10) cmn().PlayAudio("snd", kUnfoldSound);
  Play(kUnfold, kFold, start, 1);
}

void IntButtonMapImpl::MouseLeaveAnim() {
  auto& E = eng();
  auto& scene = E.scene();
  E.cursors().set(CURSOR_DEFAULT);
  if (scene.exists(kTextFocus)) {
    const double a = scene.num(scene.find(kTextFocus), engine::Prop::Alpha);
    // The time shrinks with the alpha left to lose: from 0.5 it is 0.15 s.
    const double t = kHoverTime * a;
    if (t > 0) E.anim().animate(kTextFocus, engine::Prop::Alpha, {{0, a}, {t, 0, engine::kEaseIn}});
  }
  const int start = STATE == 1 ? Reverse(kUnfold) : 0;
  if (start < 10) cmn().PlayAudio("snd", kFoldSound);
  Play(kFold, kUnfold, start, 2);
}

}  // namespace game
