/*
 * Runs a mode in which numbered marks with typed notes are placed over a halted level and then
 * saved as a screenshot with a text report. InitReviewMode must have copied the templates before
 * ReviewMode can start. The first ReviewMode call halts the level and creates the field; the next
 * one ends any open note, requests the screenshot and waits for the message that it was saved,
 * which leads to ReleaseReview. In between, ReviewMark adds a mark, a back, a text input and a
 * link, all named by the same number. While editing_ is set, the open note is the one numbered
 * count_.
 */
#include "game/cheater/cheater_review.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/animation.hpp"
#include "engine/input.hpp"
#include "engine/layout.hpp"
#include "engine/services.hpp"
#include "engine/text_input.hpp"
#include "engine/text_metrics.hpp"
#include "engine/timers.hpp"
#include "game/cheater/cheater.hpp"
#include "game/core/common.hpp"

namespace game {

namespace {
constexpr const char* kFieldTemplate = "obj_cheater_default_review_field";
constexpr const char* kMarkTemplate = "spr_cheater_default_review_field_mark";
constexpr const char* kTextTemplate = "ted_cheater_default_review_field_text";
constexpr const char* kBackTemplate = "spr_cheater_default_review_field_back";
constexpr const char* kLinkTemplate = "grd_cheater_default_review_field_link";

constexpr double kTypingTick = 0.01;   // the back follows the note's height this often
constexpr double kNoteOffset = 186;    // from the mark to its note's centre
constexpr double kFieldMiddle = 512;   // marks right of it get their note on the left
constexpr double kMarkHalf = 32;       // the mark is 64 x 64 at scale 1
constexpr double kBackHalfW = 150;     // the back is 300 x 64 at scale 1
constexpr double kBackHalfH = 32;
constexpr double kBackHeight = 64;
constexpr double kLinkRadius = 9;      // half the link's thickness
constexpr double kSizeStep = 0.1;

// Goes from one value to the other and back, so a repeated run has no jump at its seam. Pulse(0.5,
// 1.0, 1.5) starts at 0.5, reaches 1.0 at time 1.5 and is at 0.5 again at time 3.
std::vector<engine::Key> Pulse(double from, double to, double half) {
  return {{0, from}, {half, to, engine::kEaseInOut}, {2 * half, from, engine::kEaseInOut}};
}
}  // namespace

// The drag functions need the mark's number because SetDragActions binds them as text calls that
// carry it. These names must match the ones it builds.
CheaterReview::CheaterReview(Cheater& panel) : CheaterPart(panel) {
  expose("InitReviewMode", &CheaterReview::InitReviewMode);
  expose("ReviewMode", &CheaterReview::ReviewMode);
  expose("ReviewMark", &CheaterReview::ReviewMark);
  expose("ReviewTextEditingDone", &CheaterReview::ReviewTextEditingDone);
  expose("ReviewBackUpdate", &CheaterReview::ReviewBackUpdate);
  expose("ReviewMarkDragStart", &CheaterReview::ReviewMarkDragStart, {.names = {"n"}, .required = 1});
  expose("ReviewMarkDrag", &CheaterReview::ReviewMarkDrag, {.names = {"n"}, .required = 1});
  expose("ReviewMarkDrop", &CheaterReview::ReviewMarkDrop, {.names = {"n"}, .required = 1});
  expose("ReviewBackDragStart", &CheaterReview::ReviewBackDragStart, {.names = {"n"}, .required = 1});
  expose("ReviewBackDrag", &CheaterReview::ReviewBackDrag, {.names = {"n"}, .required = 1});
  expose("ReviewBackDrop", &CheaterReview::ReviewBackDrop, {.names = {"n"}, .required = 1});
  expose("ReviewLinkUpdatePos", &CheaterReview::ReviewLinkUpdatePos, {.names = {"n"}, .required = 1});
  expose("ReviewMarkUp", &CheaterReview::ReviewMarkUp);
  expose("ReviewMarkDown", &CheaterReview::ReviewMarkDown);
  expose("ReleaseReview", &CheaterReview::ReleaseReview);
}

// The subscribed handler captures this object, so it must not outlive it.
CheaterReview::~CheaterReview() {
  if (waiting_) eng().bus().unsubscribe(waiting_);
}

void CheaterReview::Init() {
  // The templates lie in the panel; the field and the text template carry their press and
  // Enter bindings, so every copy made from them has them too.
  // The panel takes their copies (InitReviewMode) once it has bound them.
  if (!eng().scene().exists(kHub)) eng().layouts().load(kLayout, Cheater::kPanel);
}

void CheaterReview::InitReviewMode() {
  auto& scene = eng().scene();
  default_.reset();
  const engine::Object* field = scene.at(kFieldTemplate, "review templates");
  const engine::Object* mark = scene.at(kMarkTemplate, "review templates");
  const engine::Object* text = scene.at(kTextTemplate, "review templates");
  const engine::Object* back = scene.at(kBackTemplate, "review templates");
  const engine::Object* link = scene.at(kLinkTemplate, "review templates");
  // All five templates or none: with one missing, default_ stays empty and ReviewMode declines to
  // start.
  if (field && mark && text && back && link) default_ = Defaults{*field, *mark, *text, *back, *link};
  enabled_ = false;
  // Numbering restarts here and not when a review ends, so marks of a later review carry on from
  // the last number.
  count_ = 0;
  editing_ = false;
  dragged_.reset();
}

void CheaterReview::Destroy() {
  if (!enabled_) return;
  StopWaiting();
  auto& scene = eng().scene();
  if (scene.exists(kLabel)) {
    // The label is detached, not removed, because the next review attaches the same object to its
    // new field.
    eng().anim().stop_object(kLabel);
    scene.detach(kLabel);
  }
  if (scene.exists(kField)) scene.remove(kField);
  // A restart in between has set the level going again already.
  if (held_in_start_ == eng().starts()) scene.set_prop(engine::Scene::kLevelLayer, "active", true);
  ReleaseLevel();
  enabled_ = false;
  editing_ = false;
  dragged_.reset();
}

// --- the review key -----------------------------------------------------------------------------

void CheaterReview::ReviewMode() {
  auto& E = eng();
  auto& scene = E.scene();
  if (!enabled_) {
    if (!default_) {
      E.log().warning("review mode: its templates are missing, it cannot start");
      return;
    }
    enabled_ = true;
    // Remembers which start the level was halted in; Destroy and ReleaseLevel compare it, so that
    // they leave the pause of a later start alone.
    held_in_start_ = E.starts();
    scene.set_prop(engine::Scene::kLevelLayer, "active", false);
    HoldLevel();
    if (scene.create_from(kField, default_->review_field) == engine::kNoObject) {
      // Without a field there is nothing to review on, so the halt made just above is undone at
      // once.
      ReleaseReview();
      return;
    }
    scene.attach(kField, engine::Scene::kRoot);
    if (scene.exists(kLabel)) {
      scene.attach(kLabel, kField);
      E.anim().animate(kLabel, engine::Prop::Alpha, Pulse(0.5, 1.0, 1.5), true);
    }
    return;
  }
  if (waiting_) {
    // The picture is taken; the field stays until the engine reports it saved.
    E.log().debug("review mode: the screenshot is being saved, the review key waits for its report");
    return;
  }
  // The open note must end first: Report reads the finished note objects, and this call is what
  // turns the input into one.
  if (editing_) ReviewTextEditingDone();
  // Subscribed before the screenshot is requested, so a report sent during that very call is not
  // missed.
  waiting_ = E.bus().subscribe(engine::msg::ScreenshotSaved, [this](const engine::Json&) {
    ReleaseReview();
    return engine::Json();
  });
  const std::string file = E.dev().screenshot_with_report(Report());
  if (file.empty()) {
    // Nothing was saved (the engine says why): the marks stay, and the key may try again.
    StopWaiting();
    return;
  }
  last_screenshot_ = file;
}

void CheaterReview::ReleaseReview() {
  auto& scene = eng().scene();
  // This often runs inside the handler that StopWaiting unsubscribes, as that handler's body is a
  // call to this method.
  StopWaiting();
  enabled_ = false;
  if (scene.exists(kLabel)) {
    eng().anim().stop_object(kLabel);
    scene.detach(kLabel);
  }
  if (scene.exists(kField)) scene.remove(kField);
  scene.set_prop(engine::Scene::kLevelLayer, "active", true);
  ReleaseLevel();
  editing_ = false;
  dragged_.reset();
}

void CheaterReview::StopWaiting() {
  // Zero stands for no subscription, so a repeated call does nothing.
  if (waiting_) eng().bus().unsubscribe(waiting_);
  waiting_ = 0;
}

void CheaterReview::HoldLevel() {
  auto& display = eng().display();
  // Only a pause made here is remembered. If the level was already paused, level_held_ stays false
  // and ReleaseLevel leaves that pause in place.
  level_held_ = !display.level_paused();
  if (level_held_) display.set_level_paused(true);
}

void CheaterReview::ReleaseLevel() {
  // After a restart the start count differs and the pause is not touched, but the flag is cleared
  // either way.
  if (level_held_ && held_in_start_ == eng().starts()) eng().display().set_level_paused(false);
  level_held_ = false;
}

std::string CheaterReview::Report() {
  auto& scene = eng().scene();
  std::string out = "room: " + panel().room_label() + "\n";
  for (int n = 1; n <= count_; ++n) {
    const std::string note = NoteName(n);
    // Numbers whose note was left empty, or is still being typed, have no note object and are
    // skipped. A finished one gives a line such as "mark 2 at 300, 145: text", with the position
    // rounded to whole units.
    if (!scene.exists(note)) continue;
    const engine::Point at = scene.get_prop(MarkName(n), "x").is_number()
                                 ? engine::Point{scene.get_prop(MarkName(n), "x").get<double>(),
                                                 scene.get_prop(MarkName(n), "y").get<double>()}
                                 : engine::Point{};
    out += "mark " + std::to_string(n) + " at " + std::to_string(std::lround(at.x)) + ", " +
           std::to_string(std::lround(at.y)) + ": " + scene.get_prop(note, "text").get<std::string>() + "\n";
  }
  return out;
}

// --- marks and notes ----------------------------------------------------------------------------

bool CheaterReview::Make(const std::string& name, const engine::Object& proto, engine::Point at) {
  auto& scene = eng().scene();
  const engine::ObjectId id = scene.create_from(name, proto);
  if (id == engine::kNoObject) return false;
  // As a child of the field, the object has its x and y in the field's own coordinates, the same
  // space CursorOnField returns.
  scene.attach(name, kField);
  scene.set_prop(name, "x", at.x);
  scene.set_prop(name, "y", at.y);
  return true;
}

engine::Point CheaterReview::CursorOnField() {
  auto& scene = eng().scene();
  // Converts the cursor to the field's coordinates, so marks land under it even if the field is
  // moved or scaled.
  return scene.to_local(scene.find(kField), eng().input().cursor());
}

void CheaterReview::SetDragActions(const std::string& object, const char* part, int n) {
  auto& scene = eng().scene();
  // Builds the call as text: part "Mark" with n = 3 gives "cheater.ReviewMarkDragStart(3)", and
  // likewise for Drag and Drop.
  const std::string arg = "(" + std::to_string(n) + ")";
  const std::string base = std::string("cheater.Review") + part;
  scene.set_handler(object, engine::on::DragStart, engine::Handler{base + "DragStart" + arg, {}});
  scene.set_handler(object, engine::on::Drag, engine::Handler{base + "Drag" + arg, {}});
  scene.set_handler(object, engine::on::Drop, engine::Handler{base + "Drop" + arg, {}});
  if (engine::Object* o = scene.get(scene.find(object))) o->data[engine::Input::kDraggable] = true;
}

void CheaterReview::ReviewMark() {
  auto& E = eng();
  auto& scene = E.scene();
  if (!enabled_ || !default_ || !scene.exists(kField)) {
    E.log().debug("review mode: a mark is placed only on the review field");
    return;
  }
  if (editing_) return;  // the note under way ends first
  // The number is taken before anything is created, so a failed copy uses it up; Report skips such
  // gaps.
  const int n = ++count_;
  const engine::Point at = CursorOnField();
  const std::string mark = MarkName(n), back = BackName(n), input = InputName(n);
  if (!Make(mark, default_->review_field_mark, at)) return;
  SetDragActions(mark, "Mark", n);
  // Red stays at 1 while green and blue swing together between 0 and 1, so the mark blinks between
  // red and its full tint for as long as its note is typed.
  scene.set_prop(mark, "r", 1);
  E.anim().animate(mark, engine::Prop::G, Pulse(0, 1, 0.3), true);
  E.anim().animate(mark, engine::Prop::B, Pulse(0, 1, 0.3), true);
  // The note goes towards the middle so that it stays on the field: a mark at x 600 gets it at
  // 414, one at exactly 512 gets it at 698.
  const engine::Point note_at{at.x > kFieldMiddle ? at.x - kNoteOffset : at.x + kNoteOffset, at.y};
  if (!Make(back, default_->review_field_back, note_at)) return;
  SetDragActions(back, "Back", n);
  if (!Make(input, default_->review_field_text, note_at)) return;
  Make(LinkName(n), default_->review_field_link, {0, 0});
  // Needs the mark, the back and the link in place, so it comes after all three are made.
  ReviewLinkUpdatePos(n);
  E.text_fields().focus(input);
  editing_ = true;
  const std::string timer = TimerName(n);
  // Typing works without the timer; the back then just keeps its starting height.
  if (!E.timers().create(timer, kField)) return;
  E.timers().set_duration(timer, kTypingTick);
  // The timer is started for one tick at a time, and ReviewBackUpdate starts it again for the
  // next.
  E.timers().set_on_end(timer, [this] { ReviewBackUpdate(); });
  E.timers().start(timer);
}

void CheaterReview::ReviewBackUpdate() {
  auto& E = eng();
  auto& scene = E.scene();
  // Returning here before the restart below is what ends the chain of ticks once the note is done.
  if (!editing_) return;
  // ReviewMark refuses a new mark while a note is open, so the newest number is the one being
  // typed.
  const int n = count_;
  const engine::Object* input = scene.get(scene.find(InputName(n)));
  if (!input) return;
  // A field draws at least the line its caret stands on.
  const engine::TextMetric metric = engine::text_metric(*input);
  // With font size 20 the height is at least 24, which gives a scale of at least 24 / 64 = 0.375,
  // even for an empty note.
  const double height = std::max(engine::measure_text(input->text, metric).y, metric.font_size * 1.2);
  scene.set_prop(BackName(n), "scale_y", height / kBackHeight);
  const std::string timer = TimerName(n);
  E.timers().set_duration(timer, kTypingTick);
  E.timers().start(timer);
}

void CheaterReview::ReviewTextEditingDone() {
  auto& E = eng();
  auto& scene = E.scene();
  if (!editing_) return;
  const int n = count_;
  editing_ = false;
  if (scene.exists(TimerName(n))) scene.remove(TimerName(n));
  const engine::Object* input = scene.get(scene.find(InputName(n)));
  if (!input) return;
  // Copied before the removal below, since the pointer refers to the scene's own object.
  engine::Object note = *input;
  scene.remove(InputName(n));
  // An empty note cancels the whole mark. count_ is not lowered, so its number is not given out
  // again.
  if (note.text.empty()) {
    for (const std::string& name : {MarkName(n), BackName(n), LinkName(n)})
      if (scene.exists(name)) scene.remove(name);
    return;
  }
  const std::string mark = MarkName(n);
  // Starts from the colour the blinking has reached, so the mark fades to plain red without a
  // jump.
  for (engine::Prop p : {engine::Prop::G, engine::Prop::B})
    E.anim().animate(mark, p, {{0, scene.num(scene.find(mark), p)}, {0.3, 0, engine::kEaseInOut}});
  // The mark and the back take input from here on, which their drag handlers need.
  scene.set_prop(mark, "input", true);
  scene.set_prop(BackName(n), "input", true);
  // The copy keeps the input's place, look and text but becomes plain text. It loses its handlers
  // and takes no input, so a press on the note reaches the back behind it, and that drags both.
  note.kind = engine::Kind::Text;
  note.input = false;
  note.handlers.clear();
  const std::string name = NoteName(n);
  if (scene.create_from(name, note) == engine::kNoObject) return;
  scene.attach(name, kField);
}

// --- dragging -------------------------------------------------------------------------------------

void CheaterReview::ReviewMarkDragStart(int n) {
  eng().cursors().set(CURSOR_NULL);
  // ReviewMarkUp and ReviewMarkDown take no number; this tells them which mark to resize.
  dragged_ = n;
}

void CheaterReview::ReviewMarkDrag(int n) {
  const engine::Point at = CursorOnField();
  // The mark's centre jumps to the cursor, whatever point of it was grabbed.
  eng().scene().set_many({{MarkName(n), {{"x", at.x}, {"y", at.y}}}});
  ReviewLinkUpdatePos(n);
}

void CheaterReview::ReviewMarkDrop(int) {
  eng().cursors().set(CURSOR_DEFAULT);
  dragged_.reset();
}

// dragged_ is left unset, so resizing has no effect while a note is dragged.
void CheaterReview::ReviewBackDragStart(int) { eng().cursors().set(CURSOR_NULL); }

void CheaterReview::ReviewBackDrag(int n) {
  const engine::Point at = CursorOnField();
  // The back and its text share one centre, so both get the same point and stay together.
  eng().scene().set_many({{BackName(n), {{"x", at.x}, {"y", at.y}}}, {NoteName(n), {{"x", at.x}, {"y", at.y}}}});
  ReviewLinkUpdatePos(n);
}

void CheaterReview::ReviewBackDrop(int) { eng().cursors().set(CURSOR_DEFAULT); }

void CheaterReview::ReviewMarkUp() {
  if (!dragged_) return;
  const std::string mark = MarkName(*dragged_);
  auto& scene = eng().scene();
  if (!scene.exists(mark)) return;
  // Read from scale_x and written to both axes, so the mark stays square: 1 becomes 1.1. Without a
  // dragged mark nothing happens.
  const double s = scene.get_prop(mark, "scale_x").get<double>() + kSizeStep;
  scene.set_many({{mark, {{"scale_x", s}, {"scale_y", s}}}});
}

void CheaterReview::ReviewMarkDown() {
  if (!dragged_) return;
  const std::string mark = MarkName(*dragged_);
  auto& scene = eng().scene();
  if (!scene.exists(mark)) return;
  // The counterpart of ReviewMarkUp, one step smaller on both axes.
  const double s = scene.get_prop(mark, "scale_x").get<double>() - kSizeStep;
  scene.set_many({{mark, {{"scale_x", s}, {"scale_y", s}}}});
}

// --- the link ---------------------------------------------------------------------------------------

void CheaterReview::ReviewLinkUpdatePos(int n) {
  // Joins the facing edges of mark and back with a straight band. The direction between the
  // centres picks the edges, and the band is then laid around the line between those two edge
  // points.
  auto& scene = eng().scene();
  const engine::ObjectId mark = scene.find(MarkName(n)), back = scene.find(BackName(n));
  engine::Object* link = scene.get(scene.find(LinkName(n)));
  if (mark == engine::kNoObject || back == engine::kNoObject || !link) {
    scene.log().warning("review mode: mark " + std::to_string(n) + " has no mark, back or link to lay out");
    return;
  }
  using engine::Prop;
  const engine::Point m{scene.num(mark, Prop::X), scene.num(mark, Prop::Y)};
  const engine::Point b{scene.num(back, Prop::X), scene.num(back, Prop::Y)};
  const auto angle = [](engine::Point from, engine::Point to) {
    // Two equal points have no direction and count as 0, which takes the branch for a back on the
    // right.
    return from == to ? 0.0 : std::atan2(to.y - from.y, to.x - from.x);
  };
  // Each side covers 90 degrees, 45 to either side of its axis. y grows downwards, so negative
  // angles point up.
  constexpr double kQuarter = std::numbers::pi / 4;
  double a = angle(m, b);
  engine::Point me = m, be = b;
  if (a >= -kQuarter && a < kQuarter) {  // the back lies to the right
    me.x += kMarkHalf * scene.num(mark, Prop::ScaleX);
    // The back's width is not scaled, because only its height follows the note. With the mark at
    // (100, 100), scale 1, and the back at (286, 100), the band runs from x 132 to x 136.
    be.x -= kBackHalfW;
  } else if (a >= -3 * kQuarter && a < -kQuarter) {  // above
    me.y -= kMarkHalf * scene.num(mark, Prop::ScaleY);
    be.y += kBackHalfH * scene.num(back, Prop::ScaleY);
  } else if (a >= kQuarter && a < 3 * kQuarter) {  // below
    me.y += kMarkHalf * scene.num(mark, Prop::ScaleY);
    be.y -= kBackHalfH * scene.num(back, Prop::ScaleY);
  } else {  // to the left
    me.x -= kMarkHalf * scene.num(mark, Prop::ScaleX);
    be.x += kBackHalfW;
  }
  // Measured again between the edge points, whose direction differs from that of the centres
  // unless they lie on one axis.
  a = angle(me, be);
  const double half = std::numbers::pi / 2;
  const auto side = [&](engine::Point p, double turn) {
    return engine::Json::array({p.x + kLinkRadius * std::cos(a + turn), p.y + kLinkRadius * std::sin(a + turn)});
  };
  // Each end gives two corners, 9 to either side of the line, in rows of two. For the band from
  // (132, 100) to (136, 100) they are (132, 91), (136, 91), (132, 109) and (136, 109). Another
  // order would twist the grid.
  link->data["grid_points"] = engine::Json::array({side(me, -half), side(be, -half), side(me, half), side(be, half)});
}

}  // namespace game
