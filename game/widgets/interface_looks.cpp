// Widget looks, nine-slice frames, the open-overlay list and the small utilities of `interface`.
#include <algorithm>
#include <cmath>

#include "engine/services.hpp"
#include "engine/text_metrics.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_look.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {
constexpr const char* kLookFolder = "assets/interface/";

// Turns a short widget name into the name of its look: pause gives int_pause_impl, while the
// behaviour module is int_pause.
std::string look_of(const std::string& name) { return "int_" + name + "_impl"; }

// A positive fixed size wins outright. Otherwise the border is added, then the minimum and last
// the maximum are applied, so the maximum wins where they conflict: text 120 with border 40 gives
// 160, a minimum of 200 raises it to 200, a maximum of 180 then cuts it to 180. Absent, zero or
// negative limits do not count.
double grid_axis(const WidgetLook::GridAxis& axis, double text) {
  if (axis.fixed && *axis.fixed > 0) return *axis.fixed;
  double size = text + axis.border.value_or(0);
  if (axis.min && *axis.min > 0 && *axis.min > size) size = *axis.min;
  if (axis.max && *axis.max > 0 && *axis.max < size) size = *axis.max;
  return size;
}

struct IphoneFit {
  std::optional<engine::Rect> clip;
  bool squeeze = true;
};

// How a widget's root is fitted on an iPhone X: overlays and windows stay as they are.
IphoneFit iphone_fit(const std::string& widget) {
  // Matched by the whole name: an overlay or window without an entry here falls to the last return
  // and is clipped and squeezed.
  static const char* const kUnchanged[] = {
      "int_pause",      "int_window",         "int_dialog",        "int_dialog_ho",    "int_dialog_video",
      "int_dialog_character", "int_dialog_story", "int_blackbartext", "int_popup",      "int_tutorial",
      "int_map",        "int_strategy_guide", "int_effects",       "int_frame_subroom", "int_complex_inv",
      "int_button_lock", "int_dialog_hint",   "int_dialog_secretroom", "int_popup_achievements"};
  for (const char* w : kUnchanged)
    if (widget == w) return {std::nullopt, false};
  if (widget == "int_button_hint" || widget == "int_button_skip") return {std::nullopt, true};
  if (widget == "int_achiev") return {engine::Rect{0, -200, 1024, 768}, true};
  if (widget == "int_bonus") return {engine::Rect{-220, -200, 135, 768}, true};
  return {engine::Rect{0, 0, 1024, 768}, true};
}
}  // namespace

// Lambdas stand where arguments or results need converting: a missing argument or one of the wrong
// type becomes an empty string, zero or an empty record, a loaded module becomes true, and an
// empty name becomes null.
void Interface::ExposeLooks() {
  expose("WidgetRemove", &Interface::WidgetRemove);
  expose("LoadImplementation", [this](const engine::Args& a) {
    const std::string name = !a.empty() && a[0].is_string() ? a[0].get<std::string>() : "";
    const std::string file = a.size() > 1 && a[1].is_string() ? a[1].get<std::string>() : "";
    return engine::Json(LoadImplementation(name, file) != nullptr);
  });
  expose("WideScreenUpdate", &Interface::WideScreenUpdate);
  expose("FrameGridSet", [this](const engine::Args& a) {
    const std::string frame = !a.empty() && a[0].is_string() ? a[0].get<std::string>() : "";
    const engine::Json r = a.size() > 1 && a[1].is_object() ? a[1] : engine::Json::object();
    FrameRequest q{r.value("grid_w", 0.0), r.value("grid_h", 0.0), r.value("corner_w", 0.0),
                   r.value("corner_h", 0.0), r.value("mid_w", 0.0),  r.value("mid_h", 0.0)};
    const engine::Point size = FrameGridSet(frame, q);
    return engine::Json{{"width", size.x}, {"height", size.y}};
  });
  expose("GetParamsForGrid", [this](const engine::Args& a) {
    const std::string look = !a.empty() && a[0].is_string() ? a[0].get<std::string>() : "";
    const double w = a.size() > 1 && a[1].is_number() ? a[1].get<double>() : 0;
    const double h = a.size() > 2 && a[2].is_number() ? a[2].get<double>() : 0;
    const engine::Point size = GetParamsForGrid(look, w, h);
    return engine::Json{{"width", size.x}, {"height", size.y}};
  });
  expose("AddIntToList", &Interface::AddIntToList);
  expose("RemoveIntFromList", &Interface::RemoveIntFromList);
  expose("GetIntShown", [this](const engine::Args&) {
    const std::string top = GetIntShown();
    return top.empty() ? engine::Json() : engine::Json(top);
  });
  expose("HideInt", [this](const engine::Args&) {
    const std::string top = HideInt();
    return top.empty() ? engine::Json() : engine::Json(top);
  });
  expose("GetObjectName", [](const engine::Args& a) {
    const auto part = !a.empty() && a[0].is_string() ? GetObjectName(a[0].get<std::string>()) : std::nullopt;
    return part ? engine::Json(*part) : engine::Json();
  });
  expose("GetGameModeDesc", &Interface::GetGameModeDesc);
  expose("GetGlobalVector", &Interface::GetGlobalVector);
}

void Interface::WidgetRemove(const std::string& id) {
  const std::string name = WidgetName(id);
  if (name.empty()) return;
  // Destroy runs while the widget's scene object can still be there for it; the object is checked
  // afterwards because Destroy may have removed it already.
  if (eng().modules().has_op(name, "Destroy")) eng().modules().call(name, "Destroy");
  if (eng().scene().exists(name)) eng().scene().remove(name);
}

// The file changes only where the look is loaded from: the module's name must still be the one
// look_of builds, since WideScreenUpdate finds the look by it. On null, Init has not been run from
// here.
engine::Module* Interface::LoadImplementation(const std::string& name, const std::string& file) {
  auto& E = eng();
  const std::string behaviour = "int_" + name;
  const std::string look = look_of(name);
  const std::string path = kLookFolder + (file.empty() ? look : file);
  engine::Module* m = E.load_module(path);
  if (!m) {
    E.log().warning("interface: the look '" + path + "' of " + behaviour + " cannot be loaded");
    return nullptr;
  }
  if (m->name() != look) {
    E.log().warning("interface: the look '" + path + "' is '" + m->name() + "', not '" + look + "'");
    return nullptr;
  }
  m->Init();
  auto& scene = E.scene();
  // Comes after Init, so that objects Init creates are found. If either object is absent the look
  // stays unattached and the load still succeeds.
  if (scene.exists(look) && scene.exists(behaviour)) scene.attach(look, behaviour);
  WideScreenUpdate(name);
  return m;
}

void Interface::WideScreenUpdate(const std::string& name) {
  auto& E = eng();
  const std::string look = look_of(name);
  auto* l = module<WidgetLook>(look);
  if (l && l->direction != 0 && E.scene().exists(look)) {
    // Half the width the app has beyond the field. The new x starts from the stored position, not
    // the current x, so repeated calls do not add up: 200 extra units move a look at position 900
    // to 1000 with direction 1 and to 800 with direction -1.
    const double offset = 0.5 * (E.display().app_size().x - engine::Display::kFieldW);
    E.scene().set_prop(look, "x", l->position + l->direction * offset);
  }
  if (E.modules().has_op(look, "WideScreenUpdate")) E.modules().call(look, "WideScreenUpdate");
}

// Lays the frame out around (0, 0), never smaller than two corners plus the middle: grid width
// 100, corners of 30 and a middle of 80 give w = 140 and columns -70, -40, 40, 70. Without the
// grid object the anchors are still placed and the size is still returned.
engine::Point Interface::FrameGridSet(const std::string& frame, const FrameRequest& r) {
  auto& scene = eng().scene();
  const double w = std::max(r.grid_w, 2 * r.corner_w + r.mid_w);
  const double h = std::max(r.grid_h, 2 * r.corner_h + r.mid_h);
  // Only the grid points use the floored halves: at width 141 the outer columns are -70 and 70,
  // while the input rect starts at -70.5.
  const double hw = std::floor(w / 2), hh = std::floor(h / 2);
  const double cols[4] = {-hw, -hw + r.corner_w, hw - r.corner_w, hw};
  const double rows[4] = {-hh, -hh + r.corner_h, hh - r.corner_h, hh};
  const std::string grid = "grd_" + frame;
  if (engine::Object* g = scene.get(scene.find(grid))) {
    // A frame is set again at each showing: its 16 points are written over in place.
    engine::Json& points = g->data["grid_points"];
    const bool table = points.is_array() && points.size() == 16 &&
                       std::all_of(points.begin(), points.end(), [](const engine::Json& p) { return p.is_array() && p.size() == 2; });
    if (!table) points = engine::Json(16, engine::Json::array({0.0, 0.0}));
    for (std::size_t i = 0; i < 16; ++i) {  // row by row
      points[i][0] = cols[i % 4];
      points[i][1] = rows[i / 4];
    }
    g->input_rect = engine::Rect{-w / 2, -h / 2, w, h};
  } else {
    scene.log().missing_object("FrameGridSet", grid);
  }
  struct Anchor {
    const char* suffix;
    double fx, fy;  // share of the half size
  };
  // Negative fy is the upper edge: in a 140 by 100 frame _rgt_top lands at (70, -50).
  static constexpr Anchor kAnchors[] = {{"_mid", 0, 0},      {"_top", 0, -1},     {"_bot", 0, 1},
                                        {"_lft", -1, 0},     {"_rgt", 1, 0},      {"_lft_top", -1, -1},
                                        {"_rgt_top", 1, -1}, {"_lft_bot", -1, 1}, {"_rgt_bot", 1, 1}};
  auto place = [&](const std::string& anchor, double fx, double fy) {
    // A layout need not carry every anchor.
    const engine::ObjectId id = scene.find(anchor);
    if (id == engine::kNoObject) return;
    scene.set_num(id, engine::Prop::X, fx * w / 2);
    scene.set_num(id, engine::Prop::Y, fy * h / 2);
  };
  for (const Anchor& a : kAnchors) place("pnt_" + frame + a.suffix, a.fx, a.fy);
  if (frame == "int_frame_subroom") place("pnt_int_frame_subroom_rgt_top2", 1, -1);
  return {w, h};
}

// Takes the look's full module name, not the short one. Without a WidgetLook of that name the size
// comes back unchanged.
engine::Point Interface::GetParamsForGrid(const std::string& look, double width, double height) {
  const auto* l = module<WidgetLook>(look);
  if (!l) return {width, height};
  return {grid_axis(l->grid_w, width), grid_axis(l->grid_h, height)};
}

engine::Point Interface::TextDrawnSize(const std::string& object) {
  auto& E = eng();
  const engine::Object* o = E.scene().get(E.scene().find(object));
  if (!o) {
    E.log().missing_object("text size", object);
    return {};
  }
  return engine::drawn_size(*o, E.strings());
}

std::optional<std::string> Interface::GetObjectName(const std::string& name) { return Common::GetObjectName(name); }

// Mode 0 is casual; every other value counts as adv.
std::string Interface::GetGameModeDesc() { return SavedState(eng()).gamemode() == 0 ? "casual" : "adv"; }

// The answer is a distance, not a vector: field positions (0, 0) and (30, 40) give 50.
double Interface::GetGlobalVector(const std::string& first, const std::string& last) {
  const engine::Point a = eng().scene().field_position(first), b = eng().scene().field_position(last);
  return std::hypot(a.x - b.x, a.y - b.y);
}

// A widget may stand in the list more than once. Empty names are kept out because HideInt reads
// one as no overlay.
void Interface::AddIntToList(const std::string& widget) {
  if (!widget.empty()) overlays_.push_back(widget);
}

bool Interface::RemoveIntFromList(const std::string& widget) {
  // Searched from the end, so the latest entry goes: removing A from A, B, A leaves A, B.
  const auto it = std::find(overlays_.rbegin(), overlays_.rend(), widget);
  if (it == overlays_.rend()) return false;
  // A reverse iterator's base is one element past it, hence the step before the conversion.
  overlays_.erase(std::next(it).base());
  return true;
}

// Returns the overlay's name even when the call fails, and does not itself take it off the list.
// The trailing underscore matters: int_dialog_story gets SkipClick, int_dialog gets Hide.
std::string Interface::HideInt() {
  const std::string top = GetIntShown();
  if (top.empty()) return top;
  const char* op = top.find("int_dialog_") != std::string::npos ? "SkipClick" : "Hide";
  if (!eng().modules().call(top, op)) eng().log().debug("interface: HideInt finds no " + top + "." + op);
  return top;
}

void Interface::FitIphoneX(const std::string& widget) {
  PortQueries* port = port_queries();
  if (!port || !port->IsIphoneX()) return;
  auto& scene = eng().scene();
  engine::Object* root = scene.get(scene.find(widget));
  if (!root) return;
  const IphoneFit fit = iphone_fit(widget);
  if (fit.clip) root->data["clip_rect"] = engine::Json{{"x", fit.clip->x}, {"y", fit.clip->y}, {"w", fit.clip->w}, {"h", fit.clip->h}};
  // Set, not multiplied, so fitting a widget twice still leaves it at 0.96.
  if (fit.squeeze) scene.set_num(scene.find(widget), engine::Prop::ScaleY, 0.96);
}

}  // namespace game
