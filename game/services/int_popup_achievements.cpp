/*
 * Shows a framed list of title and description pairs beside the cursor after a short delay.
 * ShowLater stores the list and starts the timer, whose end runs Show to build the text rows,
 * measure them and size the frame around them. Place then picks a spot next to the cursor and
 * ShowAnim flies the frame there. Both animations report to AnimEnd, which clears the flags or
 * takes the popup down. A hide request that arrives during the opening is only noted and is
 * carried out from AnimEnd.
 */
#include "game/services/int_popup_achievements.hpp"

#include <algorithm>

#include "engine/animation.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
// A missing coordinate counts as 0, while anything but a record is refused.
engine::Point json_point(const engine::Json& j) {
  if (!j.is_object()) throw std::invalid_argument("a point must be a record {x, y}");
  return {j.value("x", 0.0), j.value("y", 0.0)};
}

// A colour component of the entry, white when it is not given.
double component(const engine::Json& e, const char* key) {
  // Numbers outside 0 to 1 are clamped, so 1.5 gives 1 and -0.2 gives 0; a value of another type
  // throws.
  const auto it = e.find(key);
  if (it == e.end() || it->is_null()) return 1;
  if (!it->is_number()) throw std::invalid_argument(std::string(key) + " must be a number");
  return std::clamp(it->get<double>(), 0.0, 1.0);
}

// A missing or null text becomes empty, which Show treats as a row without a description.
std::string text_of(const engine::Json& e, const char* key) {
  const auto it = e.find(key);
  if (it == e.end() || it->is_null()) return "";
  if (!it->is_string()) throw std::invalid_argument(std::string(key) + " must be a text");
  return it->get<std::string>();
}
}  // namespace

IntPopupAchievements::IntPopupAchievements(Runtime& rt) : Widget(kObject, rt) {
  expose("Show", &IntPopupAchievements::Show);
  expose("ShowAnim", [this](const engine::Args& a) {
    if (a.size() < 2) throw std::invalid_argument("ShowAnim: a start and an end point are needed");
    // The third argument is optional, and one that is not a string also falls back to kShowStep,
    // the id AnimEnd needs to end the opening.
    ShowAnim(json_point(a[0]), json_point(a[1]), a.size() > 2 && a[2].is_string() ? a[2].get<std::string>() : kShowStep);
    return engine::Json();
  });
  expose("HideAnim", &IntPopupAchievements::HideAnim, {.names = {"id"}, .defaults = {kHideStep}});
  expose("EventAnimEnd", &IntPopupAchievements::AnimEnd, {.names = {"id"}, .required = 1});
}

void IntPopupAchievements::InitWidget(double) {
  AttachRoot(kDepth);
  ishideanim = false;
  showing_ = false;
  hide_after_show_ = false;
  event_tmr_end.clear();
  auto& E = eng();
  auto& scene = E.scene();
  // A timer that already exists is moved to the top hub and reused; its duration and end handler
  // are set anew either way.
  if (scene.exists(kDelayTimer)) scene.attach(kDelayTimer, Interface::kTopHub);
  else E.timers().create(kDelayTimer, Interface::kTopHub);
  E.timers().set_duration(kDelayTimer, SHOW_TIME);
  engine::Engine* e = &E;
  // Looked up when it fires: the module of the running start shows.
  E.timers().set_on_end(kDelayTimer, [e] {
    if (auto* popup = e->modules().get<IntPopupAchievements>(kObject)) popup->Show();
  });
}

bool IntPopupAchievements::waiting() {
  return eng().scene().exists(kDelayTimer) && eng().timers().playing(kDelayTimer);
}

void IntPopupAchievements::ShowLater(const engine::Json& lines) {
  if (!lines.is_array()) throw std::invalid_argument("PopupAchievementShow: the lines must be a list");
  // Entries are parsed into a local list first, so a bad line throws before the stored list or the
  // timer is touched.
  std::vector<Entry> entries;
  for (const engine::Json& e : lines) {
    if (!e.is_object()) throw std::invalid_argument("PopupAchievementShow: every line must be a record");
    entries.push_back({text_of(e, "str_1"), text_of(e, "str_2"), component(e, "color_r_1"), component(e, "color_g_1"),
                       component(e, "color_b_1"), component(e, "color_r_2"), component(e, "color_g_2"),
                       component(e, "color_b_2")});
  }
  event_tmr_end = std::move(entries);
  auto& timers = eng().timers();
  timers.set_duration(kDelayTimer, SHOW_TIME);
  timers.start(kDelayTimer);
}

void IntPopupAchievements::RequestHide() {
  if (eng().scene().exists(kDelayTimer)) eng().timers().stop(kDelayTimer);
  // ishideanim may still be set from the previous hide until this opening ends, so hiding now
  // could be dropped by HideShown; the request waits for AnimEnd.
  if (showing_) {
    hide_after_show_ = true;
    return;
  }
  HideShown();
}

void IntPopupAchievements::HideShown() {
  // The flag stays set after the hide has finished and is cleared by the end of the next show or
  // by InitWidget, so repeated requests start nothing.
  if (ishideanim) return;
  ishideanim = true;
  HideAnim(kHideStep);
}

void IntPopupAchievements::Show() {
  auto& E = eng();
  auto& scene = E.scene();
  auto* ui = module<Interface>(module_name::kInterface);
  const engine::Object* t1 = scene.get(scene.find(kTitleTemplate));
  const engine::Object* t2 = scene.get(scene.find(kLineTemplate));
  if (!ui || !t1 || !t2 || !scene.exists(kFrame)) {
    E.log().warning("int_popup_achievements: the frame, its text templates or the interface are missing; no popup");
    return;
  }
  if (!scene.exists(kHub)) scene.create(kHub, engine::Kind::Plain, kFrame);
  const engine::Object title_proto = *t1, line_proto = *t2;
  const double title_y = title_proto.num[static_cast<std::size_t>(engine::Prop::Y)];
  const double line_y = line_proto.num[static_cast<std::size_t>(engine::Prop::Y)];
  const engine::ObjectId hub = scene.find(kHub);

  double H = 0, W = 0;
  int k = 0;
  // H is the height used so far and W the widest text. With title_y 0, line_y 20, a title 16 high
  // and a description 14 high, the description sits at 20 + 8 + 7 + 2 = 37, H becomes 50 and the
  // next title goes to 55. An empty list leaves both at 0 and opens a bare 60 by 30 frame.
  for (const Entry& e : event_tmr_end) {
    ++k;
    const std::string header = Header(k), description = Description(k);
    if (!scene.exists(header)) scene.attach(scene.create_from(header, title_proto), hub);
    if (!scene.exists(description)) scene.attach(scene.create_from(description, line_proto), hub);
    scene.set_many({{header, {{"text", e.str_1}, {"r", e.r1}, {"g", e.g1}, {"b", e.b1}, {"y", title_y + H + 5}}},
                    {description, {{"text", e.str_2}, {"r", e.r2}, {"g", e.g2}, {"b", e.b2}}}});
    // Measured only after set_many has put the text in, since the size depends on it.
    const engine::Point title = ui->TextDrawnSize(header);
    // An empty description takes no room.
    const engine::Point line = e.str_2.empty() ? engine::Point{0, 0} : ui->TextDrawnSize(description);
    scene.set_prop(description, "y", H + line_y + title.y / 2 + line.y / 2 + 2);
    H += (line_y - title_y) + title.y + line.y;
    W = std::max({W, title.x, line.x});
  }
  // Rows of a longer list shown before stay no longer.
  for (int extra = k + 1; scene.exists(Header(extra)); ++extra) {
    scene.remove(Header(extra));
    if (scene.exists(Description(extra))) scene.remove(Description(extra));
  }

  const engine::Point start = E.input().cursor();
  scene.set_many({{kObject, {{"active", true}, {"visible", true}, {"x", start.x}, {"y", start.y}}}});
  // Moves the rows up by half their height to centre them on the popup's origin; H = 50 gives -10.
  scene.set_prop(kHub, "y", -H / 2 + 15);
  // The frame's border: 30 px left and right, 15 px above and below.
  const double w = W + 60, h = H + 30;
  const engine::Point end = Place(start, w, h, E.display().app_size().x);
  ui->FrameGridSet(kObject, {w, h, GRID_CORNER_W, GRID_CORNER_H, GRID_MID_W, GRID_MID_H});
  ShowAnim(start, end, kShowStep);
}

engine::Point IntPopupAchievements::Place(engine::Point c, double w, double h, double app_w) {
  // A screen wider than the field shows equal strips on both sides: 200 units more put left at
  // -100 and right at kFieldW + 100. A narrower one adds nothing.
  const double extra = std::max(0.0, (app_w - engine::Display::kFieldW) / 2);
  const double left = -extra, right = engine::Display::kFieldW + extra;
  engine::Point p = c;
  if (c.x <= left + w / 2) p.x = left + w / 2 + kMargin;
  if (c.x >= right - w / 2) p.x = right - w / 2 - kMargin;
  // This branch replaces the x chosen above. For a cursor at (50, 100), left 0 and a 200 by 130
  // popup, y is 100 + 65 + 25 = 190 and x is 50 + 100 + 25 + 32 = 207.
  if (c.y <= h) {
    // Too near the top: below the cursor and beside it, clear of the cursor picture on the right.
    p.y = c.y + h / 2 + kMargin;
    p.x = c.x <= left + w ? c.x + w / 2 + kMargin + kCursorW : c.x - w / 2 - kMargin;
  } else {
    p.y = c.y - h / 2 - kMargin;
  }
  return p;
}

void IntPopupAchievements::ShowAnim(engine::Point start, engine::Point end, const std::string& id) {
  auto& E = eng();
  auto& anim = E.anim();
  // Stays set until AnimEnd receives kShowStep, so an opening that should accept a later hide must
  // carry that id.
  showing_ = true;
  const int ease = engine::kEaseIn;
  anim.animate(kObject, engine::Prop::X, {{0, start.x}, {kAnimTime, end.x, ease}});
  anim.animate(kObject, engine::Prop::Y, {{0, start.y}, {kAnimTime, end.y, ease}});
  anim.animate(kObject, engine::Prop::ScaleX, {{0, 0}, {kAnimTime, 1, ease}});
  anim.animate(kObject, engine::Prop::ScaleY, {{0, 0}, {kAnimTime, 1, ease}});
  engine::Engine* e = &E;
  // All tracks last kAnimTime, so a single end handler on Alpha speaks for the whole opening.
  anim.animate(kObject, engine::Prop::Alpha, {{0, 0}, {kAnimTime, 1, ease}}, false, [e, id] {
    if (auto* popup = e->modules().get<IntPopupAchievements>(kObject)) popup->AnimEnd(id);
  });
}

void IntPopupAchievements::HideAnim(const std::string& id) {
  auto& E = eng();
  auto& anim = E.anim();
  const int ease = engine::kEaseOut;
  anim.animate(kObject, engine::Prop::ScaleX, {{0, 1}, {kAnimTime, 0, ease}});
  anim.animate(kObject, engine::Prop::ScaleY, {{0, 1}, {kAnimTime, 0, ease}});
  engine::Engine* e = &E;
  anim.animate(kObject, engine::Prop::Alpha, {{0, 1}, {kAnimTime, 0, ease}}, false, [e, id] {
    if (auto* popup = e->modules().get<IntPopupAchievements>(kObject)) popup->AnimEnd(id);
  });
}

void IntPopupAchievements::AnimEnd(const std::string& id) {
  auto& scene = eng().scene();
  if (id == kShowStep) {
    // Must be cleared before HideShown below, which returns at once while it is set.
    ishideanim = false;
    showing_ = false;
    // The hide asked for during the show takes this popup down; a delay the pointer started
    // since then (the next slot's popup) keeps running.
    if (hide_after_show_) {
      hide_after_show_ = false;
      HideShown();
    }
  } else if (id == kHideStep) {
    // The rows hang under the hub, and Show creates a new hub when it finds none.
    if (scene.exists(kHub)) scene.remove(kHub);
    scene.set_many({{kObject, {{"active", false}, {"visible", false}}}});
  } else {
    eng().log().debug("int_popup_achievements.EventAnimEnd: no step '" + id + "'");
  }
}

}  // namespace game
