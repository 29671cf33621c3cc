/*
 * Runs one tutorial box at a time as a small state machine, with a look that draws its fades,
 * arrows and button highlights. Show and Hide set the phase and start a step; the look's fade
 * reports the end of that step, and OnStepEnd then moves the phase on and switches input. The
 * phase decides which calls and which late step ends still count, so it has to change before a
 * step starts. BlockScene decides what the pointer can reach in the scene behind the box, and is
 * called again at each change of phase that alters this.
 */
#include "game/widgets/int_tutorial.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/animation.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/core/common.hpp"
#include "game/core/fade_time.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/messages.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {

// One row for each area that can be pressed: the scene object, the answer its press sends, and
// whether it acts as a button. Init binds the handlers from this table.
struct Control {
  const char* object;
  const char* answer;
  bool button;  // buttons click with a sound and light up under the pointer
};
constexpr Control kControls[] = {{IntTutorial::kLeftButton, "yes", true},
                                 {"obj_int_tutorial_buttons_right", "no", true},
                                 {"obj_int_tutorial_buttons_center", "some", true},
                                 {IntTutorial::kTransparent, "empty", false}};

// "obj_<x>" -> "spr_<x>_focus".
std::string focus_of(const std::string& button) { return "spr_" + button.substr(4) + "_focus"; }

// The highlight fades from where it stands, taking the share of the full time that is left.
void hover(engine::Engine& E, const std::string& focus, bool in) {
  // The cursor changes before the highlight is looked up, so a button without a highlight sprite
  // still shows the hand.
  E.cursors().set(in ? CURSOR_HAND : CURSOR_DEFAULT);
  auto& scene = E.scene();
  const auto id = scene.find(focus);
  if (id == engine::kNoObject) {
    E.log().debug("int_tutorial: no highlight " + focus);
    return;
  }
  const double a = scene.num(id, engine::Prop::Alpha);
  const double to = in ? 1 : 0;
  const double t = FadeSeconds(a, to, IntTutorialImpl::kHoverTime);
  // With nothing left to fade, the running animation is stopped before the end value is set;
  // otherwise it could go on moving the alpha afterwards.
  if (t <= 0) {
    E.anim().stop_prop(focus, engine::Prop::Alpha);
    scene.set_num(id, engine::Prop::Alpha, to);
    return;
  }
  E.anim().animate(focus, engine::Prop::Alpha, {{0, a}, {t, to, engine::kEaseLinear}});
}

// Show drops an arrow that fails here, because ArrowShow and ArrowAnim use the three numbers
// without checking them again. NaN and infinity are refused too.
bool valid_arrow(const engine::Json& a) {
  if (!a.is_object()) return false;
  for (const char* f : {"pos_x", "pos_y", "ang"}) {
    auto it = a.find(f);
    if (it == a.end() || !it->is_number() || !std::isfinite(it->get<double>())) return false;
  }
  return true;
}
}  // namespace

// --- the box --------------------------------------------------------------------------------------

IntTutorial::IntTutorial(Runtime& rt) : Widget(kObject, rt) {
  expose("IsActive", [this](const engine::Args&) { return engine::Json(IsActive()); });
  // Arguments in order: text id, block flag, position, arrows, opening. Only the text id is
  // required.
  expose("Show", [this](const engine::Args& a) {
    if (a.empty() || !a[0].is_string()) {
      eng().log().warning("int_tutorial.Show needs a text id");
      return engine::Json();
    }
    // The flag may be a boolean or a number, where nonzero means block; any other type means no
    // block.
    const bool block = a.size() > 1 && (a[1].is_boolean() ? a[1].get<bool>() : a[1].is_number() && a[1].get<double>() != 0);
    // The centre of the 1024 x 768 field, kept for each coordinate the caller leaves out.
    engine::Point pos{512, 384};
    if (a.size() > 2 && a[2].is_object()) {
      pos.x = a[2].value("x", pos.x);
      pos.y = a[2].value("y", pos.y);
    }
    const std::string opening = a.size() > 4 && a[4].is_string() ? a[4].get<std::string>() : std::string();
    Show(a[0].get<std::string>(), block, pos, a.size() > 3 ? a[3] : engine::Json(), opening);
    return engine::Json();
  });
  expose("Hide", &IntTutorial::Hide);
  expose("MouseDown", &IntTutorial::MouseDown);
  expose("GetTutorialActive", &IntTutorial::GetTutorialActive);
  expose("ForceShowEnd", &IntTutorial::ForceShowEnd);
  expose("ForceHideEnd", &IntTutorial::ForceHideEnd);
}

// Puts the box back to closed whatever phase it was in, and creates the catcher pieces the scene
// does not have. They start with input off, since only BlockScene switches them on.
void IntTutorial::InitWidget(double z) {
  LoadLook();
  AttachRoot(z);
  phase_ = Phase::Closed;
  input_block_ = false;
  opening_.clear();
  arrow_count_.reset();
  auto& scene = eng().scene();
  scene.set_many({{kObject, {{"visible", false}, {"active", false}, {"input", false}}}});
  for (const char* piece : kCatcherPieces) {
    if (!scene.exists(piece) && scene.create(piece, engine::Kind::Plain, kObject) == engine::kNoObject) continue;
    scene.set_prop(piece, "input", false);
  }
  // The catcher blocks the whole screen, black bars and the edges of wide screens included; the
  // pieces around an opening are cut from it, so they reach the screen's edges too.
  if (scene.exists(kInputCatcher)) {
    const engine::Rect cover = Common::ScreenCover(scene.field_position(kInputCatcher));
    scene.set_prop(kInputCatcher, "input_rect", {cover.x, cover.y, cover.w, cover.h});
  } else {
    eng().log().debug(std::string("int_tutorial: no ") + kInputCatcher + " to cover the screen with");
  }
  // The timer hangs on the top hub and not on the box, which is inactive while closed.
  if (scene.exists(kRetryTimer)) scene.attach(kRetryTimer, Interface::kTopHub);
  else eng().timers().create(kRetryTimer, Interface::kTopHub);
}

// Order matters here: the text is set before it is measured, the measured size gives the frame and
// the press area, and the fade starts last. The look's own input stays off until OnStepEnd sees
// the fade-in finish.
void IntTutorial::Show(const std::string& text, bool input_block, engine::Point pos, const engine::Json& arrows,
                       const std::string& opening) {
  auto& E = eng();
  if (phase_ != Phase::Closed) {
    E.log().debug("int_tutorial: Show " + text + " ignored; the box is not closed");
    return;
  }
  phase_ = Phase::Showing;
  input_block_ = input_block;
  opening_ = opening;
  arrow_count_.reset();

  if (!arrows.is_null() && !arrows.is_array())
    E.log().warning("int_tutorial: the arrows of " + text + " are not a list; the box shows without them");
  if (arrows.is_array()) {
    // Only valid arrows are counted, so the sprite numbers have no gaps and Hide can walk from 1
    // to the count. If the second of three arrows is bad, the sprites are 1 and 2 and the count is
    // 2. An empty list gives 0, which differs from no list at all.
    int n = 0;
    auto* l = look<IntTutorialImpl>();
    for (const engine::Json& a : arrows) {
      if (!valid_arrow(a)) {
        E.log().warning("int_tutorial: arrow " + a.dump() + " of " + text + " needs numbers pos_x, pos_y and ang");
        continue;
      }
      ++n;
      if (l) l->ArrowShow(n, a);
    }
    arrow_count_ = n;
  }

  auto& scene = E.scene();
  scene.set_prop(kText, "text", text);
  // Stays zero when the interface module is absent; the frame is then not set and the look's press
  // area is empty.
  engine::Point size{0, 0};
  if (auto* ui = module<Interface>(module_name::kInterface)) {
    const engine::Point drawn = ui->TextDrawnSize(kText);
    size = ui->GetParamsForGrid(look_name(), drawn.x, drawn.y);
    ui->FrameGridSet(kObject, {size.x, size.y, IntTutorialImpl::kCornerW, IntTutorialImpl::kCornerH,
                               IntTutorialImpl::kMidW, IntTutorialImpl::kMidH});
  }

  scene.set_many({{kObject, {{"active", true}, {"visible", true}, {"input", true}}}});
  const std::string l = look_name();
  if (scene.exists(l)) {
    scene.set_many({{l, {{"input", false}, {"x", pos.x}, {"y", pos.y}}}});
    // The area is centred on the look's origin: a size of 500 x 120 gives -250, -60, 500, 120.
    scene.set_prop(l, "input_rect", engine::Json::array({-size.x / 2, -size.y / 2, size.x, size.y}));
    scene.set_z(scene.find(l), 1);
  }
  BlockScene(input_block, true);
  scene.set_prop(kTransparent, "input", false);
  StartStep(kShowStep, engine::Json::object(), "ShowAnim");
}

void IntTutorial::Hide() {
  if (phase_ != Phase::Shown) {
    eng().log().debug("int_tutorial: Hide ignored; the box is not shown");
    return;
  }
  if (auto* l = look<IntTutorialImpl>())
    for (int i = 1; i <= arrow_count_.value_or(0); ++i) l->ArrowHide(i);
  auto& scene = eng().scene();
  if (scene.exists(look_name())) scene.set_prop(look_name(), "input", false);
  // The opening is closed as well, and a box that did not block the scene blocks it now, until the
  // end of the hide step.
  BlockScene(true, false);
  scene.set_prop(kTransparent, "input", false);
  // Set before the step starts, because OnStepEnd accepts the hide step only while closing or
  // closed.
  phase_ = Phase::Closing;
  StartStep(kHideStep, engine::Json::object(), "HideAnim");
}

void IntTutorial::MouseDown(const std::string& button_id) {
  if (phase_ != Phase::Shown) {
    eng().log().debug("int_tutorial: answer '" + button_id + "' ignored; the box is not shown");
    return;
  }
  eng().bus().send(msg::Event_Tutorial_Click, {{"button_id", button_id}});
}

// Returns true whenever the box is shown, even if the button's handler does something other than
// answer.
bool IntTutorial::GetTutorialActive() {
  if (phase_ != Phase::Shown) return false;
  // As a press of the left button: "yes" on the opening question, the own answer ("ok") of a
  // box whose buttons were rebound.
  auto& E = eng();
  const engine::ObjectId left = E.scene().find(kLeftButton);
  // The handler is looked up at the time of the press, so a rebound button gives its current
  // answer.
  const engine::Handler* down = left == engine::kNoObject ? nullptr : E.scene().handler(left, engine::on::Down);
  if (!down || !*down) {
    MouseDown("yes");
    return true;
  }
  const engine::Handler h = *down;  // the handler may rebind the button
  if (h.fn) h.fn(engine::InputEvent{engine::on::Down, kLeftButton, E.input().cursor(), {}});
  if (!h.call.empty()) E.run_text_call(h.call);
  return true;
}

// Only the phase changes. Input comes on when the fade's own step ends, which OnStepEnd accepts in
// the shown phase too.
void IntTutorial::ForceShowEnd() {
  if (phase_ == Phase::Showing) phase_ = Phase::Shown;
}

// From here Show is accepted although the old fade-out may still be running; OnStepEnd ignores
// that fade's end if a new box has opened by then.
void IntTutorial::ForceHideEnd() {
  if (phase_ == Phase::Closing) phase_ = Phase::Closed;
}

void IntTutorial::OnStepEnd(const std::string& id, const engine::Json&) {
  auto& scene = eng().scene();
  if (id == kShowStep) {
    if (phase_ != Phase::Showing && phase_ != Phase::Shown) {
      eng().log().debug("int_tutorial: the fade-in ended while the box is closing");
      return;
    }
    phase_ = Phase::Shown;
    if (scene.exists(look_name())) scene.set_prop(look_name(), "input", true);
    if (input_block_) {
      BlockScene(true, true);  // the opening follows its object to where the fade-in left it
    } else {
      BlockScene(false, false);
      scene.set_prop(kTransparent, "input", true);
    }
  } else if (id == kHideStep) {
    // Without this test, the end of an old fade-out would deactivate the new box and clear its
    // opening.
    if (phase_ != Phase::Closing && phase_ != Phase::Closed) {
      eng().log().debug("int_tutorial: the fade-out ended while a new box opens");
      return;
    }
    phase_ = Phase::Closed;
    scene.set_many({{kObject, {{"active", false}, {"visible", false}, {"input", false}}}});
    input_block_ = false;
    opening_.clear();
  }
}

// Starts from all pieces off and the whole catcher set as asked, then cuts the opening only if
// everything it needs is there. Each early return after that leaves the scene fully blocked rather
// than partly open.
void IntTutorial::BlockScene(bool on, bool with_opening) {
  auto& E = eng();
  auto& scene = E.scene();
  for (const char* piece : kCatcherPieces)
    if (scene.exists(piece)) scene.set_prop(piece, "input", false);
  const engine::ObjectId catcher = scene.find(kInputCatcher);
  const engine::ObjectId box = scene.find(kObject);
  if (catcher == engine::kNoObject || box == engine::kNoObject) {
    E.log().missing_object("int_tutorial: block the scene with", kInputCatcher);
    return;
  }
  scene.set_prop(kInputCatcher, "input", on);
  if (!on || !with_opening || opening_.empty()) return;

  const engine::ObjectId item = scene.find(opening_);
  if (item == engine::kNoObject || !scene.shown(item)) {
    E.log().debug("int_tutorial: " + opening_ + " is not on screen; the box blocks the whole field");
    return;
  }
  const engine::Rect c = scene.field_bounds(catcher);
  const engine::Rect o = scene.field_bounds(item);
  // The opening, kept inside the catcher.
  const double left = std::clamp(o.x, c.x, c.x + c.w), right = std::clamp(o.x + o.w, c.x, c.x + c.w);
  const double top = std::clamp(o.y, c.y, c.y + c.h), bottom = std::clamp(o.y + o.h, c.y, c.y + c.h);
  // The pieces are children of the box, so rectangles in field coordinates have to go back through
  // the box's transform. There is no inverse when that transform cannot be undone, for example at
  // zero scale.
  const auto to_box = scene.field_transform(box).inverse();
  if (right <= left || bottom <= top || !to_box) {
    E.log().debug("int_tutorial: " + opening_ + " lies off the field; the box blocks the whole field");
    return;
  }
  // For a catcher of 1024 x 768 at 0, 0 and an item of 100 x 50 at 400, 300: above is 1024 x 300,
  // below 1024 x 418 from y 350, left 400 x 50, and right 524 x 50 from x 500. The pieces do not
  // overlap and leave just the item free.
  const engine::Rect around[] = {{c.x, c.y, c.w, top - c.y},
                                 {c.x, bottom, c.w, c.y + c.h - bottom},
                                 {c.x, top, left - c.x, bottom - top},
                                 {right, top, c.x + c.w - right, bottom - top}};
  for (std::size_t i = 0; i < std::size(kCatcherPieces); ++i) {
    const engine::Rect& r = around[i];
    // An item touching an edge of the catcher leaves no room on that side, so that piece stays
    // off.
    if (!scene.exists(kCatcherPieces[i]) || r.w <= 0 || r.h <= 0) continue;
    const engine::Point a = to_box->apply({r.x, r.y}), b = to_box->apply({r.x + r.w, r.y + r.h});
    // Taking the smaller and larger corner keeps width and height positive even if the box is
    // mirrored.
    const double x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    scene.set_many({{kCatcherPieces[i],
                     {{"x", 0}, {"y", 0}, {"input", true},
                      {"input_rect", engine::Json::array({x, y, std::max(a.x, b.x) - x, std::max(a.y, b.y) - y})}}}});
  }
  // The whole catcher goes off last, once the pieces are in place; left on, it would cover the
  // opening.
  scene.set_prop(kInputCatcher, "input", false);
}

// --- the look -------------------------------------------------------------------------------------

IntTutorialImpl::IntTutorialImpl(Runtime& rt) : WidgetLook(kObject, rt) {
  expose("ShowAnim", &IntTutorialImpl::ShowAnim);
  expose("HideAnim", &IntTutorialImpl::HideAnim);
  expose("ArrowShow", &IntTutorialImpl::ArrowShow);
  expose("ArrowHide", &IntTutorialImpl::ArrowHide);
  expose("ArrowAnim", &IntTutorialImpl::ArrowAnim);
}

void IntTutorialImpl::Init() {
  // As the frame's rule works out, text 150 high gives a frame of 160, and text 40 high gives the
  // minimum of 100.
  grid_w = {500, std::nullopt, std::nullopt, std::nullopt};
  grid_h = {std::nullopt, 10, 100, std::nullopt};
  auto& E = eng();
  auto& scene = E.scene();
  // The handlers and end callbacks hold the engine and reach modules by name, so they keep no
  // pointer to this look.
  engine::Engine* Ep = &E;
  for (const Control& c : kControls) {
    if (!scene.exists(c.object)) {
      E.log().debug("int_tutorial_impl: no control " + std::string(c.object));
      continue;
    }
    const std::string answer = c.answer;
    const bool sound = c.button;
    // MouseDown drops the answer unless the box is shown; the click sound plays either way.
    scene.set_handler(c.object, engine::on::Down, engine::Handler{"", [Ep, answer, sound](const engine::InputEvent&) {
                        Ep->modules().call(IntTutorial::kObject, "MouseDown", {answer});
                        if (sound) Ep->modules().call(module_name::kCommonImpl, "PlayAudio", {"snd", kClickSound});
                      }});
    if (!c.button) continue;
    const std::string focus = focus_of(c.object);
    scene.set_handler(c.object, engine::on::Enter,
                      engine::Handler{"", [Ep, focus](const engine::InputEvent&) { hover(*Ep, focus, true); }});
    scene.set_handler(c.object, engine::on::Leave,
                      engine::Handler{"", [Ep, focus](const engine::InputEvent&) { hover(*Ep, focus, false); }});
  }
}

// Starts from the given alpha, not from the current one. The end callback reports the step id,
// which is what lets OnStepEnd finish the phase.
void IntTutorialImpl::Fade(const std::string& id, double from, double to) {
  engine::Engine* Ep = &eng();
  const std::string behaviour = behaviour_name();
  eng().anim().animate(behaviour, engine::Prop::Alpha, {{0, from}, {kShowTime, to, engine::kEaseOut}}, false,
                       [Ep, behaviour, id] { EndWidgetStep(*Ep, behaviour, id); });
}

void IntTutorialImpl::ShowAnim(const std::string& id) { Fade(id, 0, 1); }

void IntTutorialImpl::HideAnim(const std::string& id) { Fade(id, 1, 0); }

// The sprite starts at alpha 0 so that it does not flash before its fade. ArrowAnim runs last
// because it reads the position and angle set here.
void IntTutorialImpl::ArrowShow(int n, const engine::Json& arrow) {
  auto& scene = eng().scene();
  const std::string sprite = ArrowName(n);
  // A sprite still fading out from a box that was closed by force makes way.
  if (scene.exists(sprite)) scene.remove(sprite);
  const auto id = scene.create(sprite, engine::Kind::Picture, kObject);
  if (id == engine::kNoObject) return;
  scene.set_many({{sprite,
                   {{"picture", kArrowPicture},
                    {"x", arrow.value("pos_x", 0.0)},
                    {"y", arrow.value("pos_y", 0.0)},
                    {"angle", arrow.value("ang", 0.0)},
                    {"alpha", 0}}}});
  eng().anim().animate(sprite, engine::Prop::Alpha, {{0, 0}, {kShowTime, 1, engine::kEaseInOut}});
  ArrowAnim(sprite);
}

// The sprite is removed only when its fade ends; until then its name is still taken, which
// ArrowShow allows for.
void IntTutorialImpl::ArrowHide(int n) {
  const std::string sprite = ArrowName(n);
  auto& scene = eng().scene();
  if (!scene.exists(sprite)) return;
  engine::Engine* Ep = &eng();
  eng().anim().animate(sprite, engine::Prop::Alpha, {{0, 1}, {kShowTime, 0, engine::kEaseOut}}, false,
                       [Ep, sprite] { Ep->scene().remove(sprite); });
}

// Takes the sprite's current place as the point of rest, so it must be called before the sprite
// has started to bob. The angle is in radians, with 0 pointing along Y: angle 0 moves it 20 units
// in y and none in x.
void IntTutorialImpl::ArrowAnim(const std::string& sprite) {
  auto& scene = eng().scene();
  const auto id = scene.find(sprite);
  if (id == engine::kNoObject) {
    eng().log().missing_object("tutorial arrow", sprite);
    return;
  }
  const double x = scene.num(id, engine::Prop::X), y = scene.num(id, engine::Prop::Y);
  const double ang = scene.num(id, engine::Prop::Angle);
  auto& anim = eng().anim();
  const double t = kArrowBobTime;
  // The last key returns to the first value, so the loop repeats without a jump.
  anim.animate(sprite, engine::Prop::X,
               {{0, x}, {t, x + kArrowBob * std::sin(ang), engine::kEaseInOut}, {2 * t, x, engine::kEaseInOut}}, true);
  anim.animate(sprite, engine::Prop::Y,
               {{0, y}, {t, y + kArrowBob * std::cos(ang), engine::kEaseInOut}, {2 * t, y, engine::kEaseInOut}}, true);
}

}  // namespace game
