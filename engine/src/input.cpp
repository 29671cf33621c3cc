#include "engine/input.hpp"

#include <algorithm>
#include <utility>

#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "engine/text_input.hpp"

namespace engine {

Input::Input(Engine& engine) : engine_(engine), scene_(engine.scene()), self_(std::make_shared<Input*>(this)) {
  std::weak_ptr<Input*> self = self_;
  scene_.on_remove([self](ObjectId id) {
    if (auto s = self.lock()) (*s)->forget(id);
  });
}

Input::Ref Input::ref(ObjectId id) const {
  const Object* o = std::as_const(scene_).get(id);  // a read: no change to the scene
  return o ? Ref{id, o->name} : Ref{};
}

// Guards against an id that a handler freed and the scene handed to a new object.
bool Input::alive(const Ref& r) const {
  const Object* o = std::as_const(scene_).get(r.id);
  return o && o->name == r.name;
}

ObjectId Input::under(Point field) const {
  // The dragged subtree rides on the pointer: switch its input off for the one hit test.
  // Its input is put back through a second access, which the scene counts as a change: the
  // hit test keeps no answer of the scene without it.
  Object* carried = dragging() ? scene_.get(dragged_.id) : nullptr;
  if (!carried) return scene_.hit(field);
  const bool saved = carried->input;
  carried->input = false;
  const ObjectId h = scene_.hit(field);
  scene_.get(dragged_.id)->input = saved;
  return h;
}

void Input::deliver(const Ref& to, const char* event, const std::string& dragged) {
  if (!alive(to)) return;
  const Handler* h = scene_.handler(to.id, event);
  if (!h || !*h) return;
  // A copy: the handler may replace itself or delete its object.
  const Handler handler = *h;
  const InputEvent e{event, to.name, cursor_, dragged};
  run_handler(handler, e, event, " handler of ");
}

void Input::run_handler(const Handler& handler, const InputEvent& e, std::string_view what, std::string_view of) {
  if (depth_ == running_.size()) running_.emplace_back();
  auto& [sender, where] = running_[depth_++];
  sender.assign(e.object);
  where.assign(what).append(of).append(e.object);
  engine_.guard([&] {
    if (handler.fn) handler.fn(e);
    if (!handler.call.empty()) engine_.run_text_call(handler.call);
  }, where);
  --depth_;
}

void Input::set_hover(const Ref& now) {
  if (now.id == hovered_.id) return;
  const Ref old = hovered_;
  hovered_ = now;
  deliver(old, on::Leave);
  // A leave handler may have moved the pointer on or deleted the new object.
  if (hovered_.id == now.id) deliver(now, on::Enter);
}

Input::Ref Input::pointer_to(Point field, bool moved) {
  cursor_ = field;
  if (moved && dragging()) {
    const Ref item = dragged_;
    if (Object* o = scene_.get(item.id)) {
      Point local = field;
      bool placeable = true;
      if (o->parent != kNoObject) {
        auto inv = scene_.field_transform(o->parent).inverse();
        if (inv) local = inv->apply(field);
        else placeable = false;  // a parent scaled to nothing: the object cannot be placed
      }
      if (placeable) {
        scene_.set_num(item.id, Prop::X, local.x);
        scene_.set_num(item.id, Prop::Y, local.y);
      }
      deliver(item, on::Drag);
    }
  }
  const Ref h = ref(under(field));
  set_hover(h);
  return h;
}

void Input::press(Point field) {
  engine_.dev().deliver_screenshot_reports();  // a picture is reported before the input after it
  engine_.guard([&] {
    const Ref h = pointer_to(field, !(field == cursor_));
    const Object* o = alive(h) ? std::as_const(scene_).get(h.id) : nullptr;
    if (o && o->kind == Kind::TextInput) engine_.text_fields().focus(h.name);
    pressed_ = o && draggable(*o) ? h : Ref{};
    down_ = h;
    deliver(h, on::Down);
  }, "input");
}

void Input::move(Point field) {
  engine_.dev().deliver_screenshot_reports();  // a picture is reported before the input after it
  engine_.guard([&] {
    // A draggable object pressed and then moved starts its drag; a phone with its drag mode
    // off starts none.
    const Phone& phone = engine_.phone();
    if (alive(pressed_) && phone.in_devices() && !phone.drag_mode()) pressed_ = {};
    if (!dragging() && alive(pressed_)) {
      const std::string name = pressed_.name;
      pressed_ = {};
      drag_start(name);
    }
    pointer_to(field, true);
  }, "input");
}

void Input::release(Point field) {
  engine_.dev().deliver_screenshot_reports();  // a picture is reported before the input after it
  engine_.guard([&] {
    pressed_ = {};
    const Ref down = down_;
    down_ = {};
    const Ref h = pointer_to(field, !(field == cursor_));
    if (dragging()) {
      finish_drag();
    } else if (alive(down) && alive(h) && scene_.descends_from(down.id, h.id)) {
      deliver(h, on::Up);
    } else if (alive(h) && scene_.handler(h.id, on::Up)) {
      engine_.log().debug("input: a release over '" + h.name + "' ends no press on it; no click");
    }
    if (!alive(h) || after_release_.empty()) return;
    // Taken out before any runs: each fires once, and calls registered by these wait for
    // the next release.
    std::vector<std::function<void()>> due;
    std::erase_if(after_release_, [&](AfterRelease& a) {
      if (!scene_.descends_from(h.id, a.id)) return false;
      due.push_back(std::move(a.fn));
      return true;
    });
    for (const auto& fn : due) engine_.guard(fn, "call after release over " + h.name);
  }, "input");
}

void Input::finish_drag() {
  const Ref item = dragged_;
  const Ref target = ref(under(cursor_));
  auto on_drop = std::move(on_drop_);
  // Over before anything is told, so nothing below can drop it a second time.
  dragged_ = {};
  on_drop_ = nullptr;
  deliver(item, on::Drop, item.name);
  deliver(target, on::Drop, item.name);
  if (on_drop) engine_.guard([&] { on_drop(target.name); }, "drop of " + item.name);
}

bool Input::on_screen(Point field) const {
  const Rect v = engine_.display().screen_field();
  return field.x >= v.x && field.x < v.x + v.w && field.y >= v.y && field.y < v.y + v.h;
}

std::optional<Point> Input::aim(ObjectId id) const {
  const Rect b = scene_.field_bounds(id), v = engine_.display().visible_field();
  const double x0 = std::max(b.x, v.x), x1 = std::min(b.x + b.w, v.x + v.w);
  const double y0 = std::max(b.y, v.y), y1 = std::min(b.y + b.h, v.y + v.h);
  const Point at{(x0 + x1) / 2, (y0 + y1) / 2};
  if (x1 < x0 || y1 < y0 || at.x >= v.x + v.w || at.y >= v.y + v.h) return std::nullopt;
  return at;
}

std::optional<Point> Input::reach(const std::string& object, const std::string& what) const {
  const ObjectId id = scene_.find_or_warn(object, what);
  const Object* o = std::as_const(scene_).get(id);
  if (!o) return std::nullopt;
  const auto refuse = [&](const std::string& why) -> std::optional<Point> {
    scene_.log().warning(what + ": '" + object + "' " + why);
    return std::nullopt;
  };
  if (!o->input_rect) return refuse("has no input rectangle");
  if (!scene_.takes_input(id)) return refuse("takes no input (hidden, inactive or input off)");
  // A player cannot press beyond the screen's edge.
  const std::optional<Point> at = aim(id);
  if (!at) {
    const Rect b = scene_.field_bounds(id), v = engine_.display().visible_field();
    auto span = [](double a, double w) { return std::to_string(static_cast<int>(a)) + ".." + std::to_string(static_cast<int>(a + w)); };
    return refuse("lies off the screen (x " + span(b.x, b.w) + ", y " + span(b.y, b.h) + "; the screen shows x " +
                  span(v.x, v.w) + ", y " + span(v.y, v.h) + ")");
  }
  const ObjectId h = under(*at);
  if (!scene_.descends_from(h, id)) {
    const Object* top = std::as_const(scene_).get(h);
    return refuse("is covered by '" + (top ? top->name : std::string("?")) + "'");
  }
  return at;
}

bool Input::click(const std::string& object) {
  const auto at = reach(object, "click");
  if (!at) return false;
  press(*at);
  release(*at);
  return true;
}

bool Input::drag_start(const std::string& object, std::function<void(const std::string&)> on_drop) {
  const ObjectId id = scene_.find_or_warn(object, "drag start");
  if (id == kNoObject) return false;
  if (dragging()) {
    scene_.log().warning("drag start: '" + object + "' refused, '" + dragged_.name + "' is being dragged");
    return false;
  }
  if (const Object* o = std::as_const(scene_).get(id); o->data.is_object() && o->data.contains(kDraggable) && !draggable(*o)) {
    scene_.log().warning("drag start: '" + object + "' cannot be dragged");
    return false;
  }
  pressed_ = {};
  dragged_ = ref(id);
  on_drop_ = std::move(on_drop);
  deliver(dragged_, on::DragStart);
  return true;
}

bool Input::drag_stop() {
  if (!dragging()) return false;
  engine_.guard([&] { finish_drag(); }, "input");
  return true;
}

bool Input::call_after_release(const std::string& object, std::function<void()> fn) {
  const ObjectId id = scene_.find_or_warn(object, "call after release");
  if (id == kNoObject) return false;
  if (!fn) {
    scene_.log().warning("call after release: no function given for '" + object + "'");
    return false;
  }
  after_release_.push_back({id, std::move(fn)});
  return true;
}

bool Input::drop_hits(const std::string& dragged, const std::string& target) const {
  const ObjectId d = scene_.find(dragged), t = scene_.find(target);
  if (d == kNoObject) scene_.log().missing_object("drop test", dragged);
  if (t == kNoObject) scene_.log().missing_object("drop test", target);
  if (d == kNoObject || t == kNoObject || d == t) return false;
  return scene_.takes_input(t) && scene_.intersects(dragged, target);
}

void Input::forget(ObjectId id) {
  if (hovered_.id == id) hovered_ = {};
  if (pressed_.id == id) pressed_ = {};
  if (down_.id == id) down_ = {};
  if (dragged_.id == id) {
    dragged_ = {};
    on_drop_ = nullptr;
  }
  if (!after_release_.empty())
    std::erase_if(after_release_, [id](const AfterRelease& a) { return a.id == id; });
}

bool Input::draggable(const Object& o) {
  if (!o.data.is_object()) return false;
  auto it = o.data.find(kDraggable);
  return it != o.data.end() && it->is_boolean() && it->get<bool>();
}

void Input::reset() {
  pressed_ = {};
  down_ = {};
  hovered_ = {};
  dragged_ = {};
  on_drop_ = nullptr;
  after_release_.clear();
}

}  // namespace engine
