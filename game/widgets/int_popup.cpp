/*
 * Shows a text beside the pointer after a delay and takes it away again. Show stores the text and
 * starts the timer; the timer's end calls Appear, which fills the text object, measures it, lets
 * Place choose the resting point and starts the show step. The two points travel to the look as
 * JSON, and the look animates the behaviour's object and ends the step. hidden_ turns false in
 * Appear and not in Show, so Hide can tell a popup on screen from one still waiting.
 */
#include "game/widgets/int_popup.hpp"

#include "engine/animation.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
engine::Json point_json(engine::Point p) { return {{"x", p.x}, {"y", p.y}}; }
// Reads back what point_json wrote; a missing coordinate counts as 0.
engine::Point json_point(const engine::Json& j) {
  if (!j.is_object()) return {};
  return {j.value("x", 0.0), j.value("y", 0.0)};
}

// Texts naming places and items come out of the fixed point and hide themselves.
bool self_hiding(const std::string& text) {
  return text.find("inv_") != std::string::npos || text.find("pop_") != std::string::npos;
}
}  // namespace

// --- the popup ------------------------------------------------------------------------------------

IntPopup::IntPopup(Runtime& rt) : Widget(kObject, rt) {
  // The first argument is the text id and the next five fill the parameters by position. Strings
  // are taken as they are and other values as their JSON text; null or absent ones stay empty.
  // Show("t", "a", null, 7) gives "a", "", "7", "", "".
  expose("Show", [this](const engine::Args& a) {
    if (a.empty() || !a[0].is_string()) {
      eng().log().warning("int_popup.Show needs a text id");
      return engine::Json();
    }
    Params params;
    for (std::size_t i = 0; i < kParams; ++i) {
      const std::size_t at = i + 1;
      if (at >= a.size() || a[at].is_null()) continue;
      params[i] = a[at].is_string() ? a[at].get<std::string>() : a[at].dump();
    }
    Show(a[0].get<std::string>(), params);
    return engine::Json();
  });
  expose("Hide", &IntPopup::Hide);
}

void IntPopup::InitWidget(double z) {
  LoadLook();
  AttachRoot(z);
  delay_ = kDelay;
  hidden_ = true;
  auto& scene = eng().scene();
  // The timer may already exist in the scene; it is then hung on the top layer again instead of
  // being created twice.
  if (scene.exists(kDelayTimer)) scene.attach(kDelayTimer, Interface::kTopHub);
  else eng().timers().create(kDelayTimer, Interface::kTopHub);
  engine::Engine* E = &eng();
  auto& timers = eng().timers();
  timers.set_duration(kDelayTimer, delay_);
  // Looked up when it fires: the module of the running start shows.
  timers.set_on_end(kDelayTimer, [E] {
    if (auto* popup = E->modules().get<IntPopup>(kObject)) popup->Appear();
  });
}

bool IntPopup::waiting() { return eng().scene().exists(kDelayTimer) && eng().timers().playing(kDelayTimer); }

void IntPopup::Show(const std::string& text, const Params& params) {
  text_ = text;
  params_ = params;
  auto& timers = eng().timers();
  timers.set_duration(kDelayTimer, delay_);
  timers.start(kDelayTimer);
}

void IntPopup::Hide() {
  auto& E = eng();
  // Stopping the timer is enough for a popup that is still waiting: hidden_ is still true, so no
  // step starts.
  if (E.scene().exists(kDelayTimer)) E.timers().stop(kDelayTimer);
  if (hidden_) return;
  hidden_ = true;
  StartStep(kHideStep, engine::Json::object(), "HideAnim");
}

void IntPopup::Appear() {
  auto& E = eng();
  auto& scene = E.scene();
  hidden_ = false;

  engine::Json params = engine::Json::object();
  // The values are passed under the names param0 to param4.
  for (std::size_t i = 0; i < kParams; ++i) params["param" + std::to_string(i)] = params_[i];
  // The text and its parameters are set before TextDrawnSize below, which measures this object.
  scene.set_prop(kText, "text", text_);
  scene.set_prop(kText, "text_params", params);

  engine::Point start = E.input().cursor();
  if (self_hiding(text_)) {
    start = kFixedPoint;
    PortQueries* port = port_queries();
    if (!port) E.log().debug("int_popup: no port; " + text_ + " does not hide by itself");
    else if (!port->PopupActive()) port->ShowPopUp();
  }
  scene.set_many({{kObject, {{"active", true}, {"visible", true}, {"x", start.x}, {"y", start.y}}}});

  engine::Point size{0, 0};
  auto* ui = module<Interface>(module_name::kInterface);
  // Without the interface module the size stays 0 x 0 and no frame is set, but the popup still
  // flies to its place.
  if (ui) {
    const engine::Point drawn = ui->TextDrawnSize(kText);
    size = ui->GetParamsForGrid(look_name(), drawn.x, drawn.y);
  }
  const engine::Point end = Place(start, size.x, size.y, E.display().app_size().x);
  if (ui)
    ui->FrameGridSet(kObject, {size.x, size.y, IntPopupImpl::kCornerW, IntPopupImpl::kCornerH, IntPopupImpl::kMidW,
                               IntPopupImpl::kMidH});
  StartStep(kShowStep, engine::Json::object(), "ShowAnim", {point_json(start), point_json(end)});
}

// Gives the popup's centre. With app_w 1024, w 300 and h 80, a start at (100, 400) is nearer the
// left edge than w / 2, so x becomes 0 + 150 + 20 = 170, and y becomes 400 - 40 - 30 = 330.
engine::Point IntPopup::Place(engine::Point start, double w, double h, double app_w) {
  const double extra = (app_w - engine::Display::kFieldW) / 2;
  const double left = -extra, right = engine::Display::kFieldW + extra;
  const double dx = IntPopupImpl::kOffsetX, dy = IntPopupImpl::kOffsetY;
  engine::Point end = start;
  if (start.x < left + w / 2) end.x = left + w / 2 + dx;
  if (start.x > right - w / 2) end.x = right - w / 2 - dx;
  // No room above the pointer: this x replaces the edge-corrected one. With the same sizes, a
  // start at (100, 50) gives x 100 + 150 + 20 + 32 = 302 and y 50 + 40 + 30 = 120; from x 600 the
  // popup goes left, to 430.
  if (start.y < h) {
    // Near the top: beside and below the pointer, clear of the cursor near the left edge.
    end.x = start.x < left + w ? start.x + w / 2 + dx + IntPopupImpl::kCursorW : start.x - w / 2 - dx;
    end.y = start.y + h / 2 + dy;
  } else {
    end.y = start.y - h / 2 - dy;
  }
  return end;
}

// The object leaves the scene's drawing only after the shrink has ended, so the fade stays
// visible.
void IntPopup::OnStepEnd(const std::string& id, const engine::Json&) {
  if (id == kHideStep) eng().scene().set_many({{kObject, {{"visible", false}, {"active", false}}}});
}

// --- the look -------------------------------------------------------------------------------------

IntPopupImpl::IntPopupImpl(Runtime& rt) : WidgetLook(kObject, rt) {
  expose("ShowAnim", [this](const engine::Args& a) {
    const std::string id = !a.empty() && a[0].is_string() ? a[0].get<std::string>() : "";
    ShowAnim(id, json_point(a.size() > 1 ? a[1] : engine::Json()), json_point(a.size() > 2 ? a[2] : engine::Json()));
    return engine::Json();
  });
  expose("HideAnim", &IntPopupImpl::HideAnim);
}

void IntPopupImpl::Init() {
  grid_w = {std::nullopt, 30, std::nullopt, std::nullopt};
  grid_h = {std::nullopt, 15, std::nullopt, std::nullopt};
  show_time_delay = 0.1;
}

// The tracks share one duration, so the end of the alpha stands for the end of them all. The
// callback holds the engine and copies of the names, not this look.
void IntPopupImpl::ShowAnim(const std::string& id, engine::Point start, engine::Point end) {
  auto& anim = eng().anim();
  const std::string w = behaviour_name();
  const double t = kAnimTime;
  constexpr int e = engine::kEaseIn;
  anim.animate(w, engine::Prop::X, {{0, start.x}, {t, end.x, e}});
  anim.animate(w, engine::Prop::Y, {{0, start.y}, {t, end.y, e}});
  anim.animate(w, engine::Prop::ScaleX, {{0, 0}, {t, 1, e}});
  anim.animate(w, engine::Prop::ScaleY, {{0, 0}, {t, 1, e}});
  engine::Engine* Ep = &eng();
  anim.animate(w, engine::Prop::Alpha, {{0, 0}, {t, 1, e}}, false, [Ep, w, id] { EndWidgetStep(*Ep, w, id); });
}

void IntPopupImpl::HideAnim(const std::string& id) {
  auto& anim = eng().anim();
  const std::string w = behaviour_name();
  const double t = kAnimTime;
  constexpr int e = engine::kEaseOut;
  anim.animate(w, engine::Prop::ScaleX, {{0, 1}, {t, 0, e}});
  anim.animate(w, engine::Prop::ScaleY, {{0, 1}, {t, 0, e}});
  engine::Engine* Ep = &eng();
  anim.animate(w, engine::Prop::Alpha, {{0, 1}, {t, 0, e}}, false, [Ep, w, id] { EndWidgetStep(*Ep, w, id); });
}

}  // namespace game
