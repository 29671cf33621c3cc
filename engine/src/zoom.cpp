/*
 * Applies a pinch either to one object that permits it or to the whole level layer. The object
 * under the pinch's centre is tried first, and only without one does the view move, if enabled_
 * allows it. objects_ keeps permissions and the place to return to, while scale_ and offset_ keep
 * the view that apply_view writes to the layer. reset puts both back in the scene; clear only
 * forgets them.
 */
#include "engine/zoom.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/services.hpp"

namespace engine {

Zoom::Zoom(Engine& engine) : engine_(engine), self_(std::make_shared<Zoom*>(this)) {
  // The callback shares self_, which the destructor sets to null, so a removal reported after this
  // Zoom is gone does nothing.
  engine_.scene().on_remove([self = self_](ObjectId id) {
    if (*self) (*self)->objects_.erase(id);
  });
}

Zoom::~Zoom() { *self_ = nullptr; }

ObjectId Zoom::permitted_at(Point field) const {
  const Scene& scene = engine_.scene();
  // Climbs from the hit object through its parents, so a pinch on a child moves its permitted
  // ancestor.
  for (ObjectId id = scene.hit(field); id != kNoObject;) {
    if (auto it = objects_.find(id); it != objects_.end() && (it->second.perm.drag || it->second.perm.zoom)) return id;
    const Object* o = scene.get(id);
    id = o ? o->parent : kNoObject;
  }
  return kNoObject;
}

std::string Zoom::pinch(Point center, double factor, Point pan) {
  Log& log = engine_.log();
  if (!std::isfinite(factor) || factor <= 0 || !std::isfinite(pan.x) || !std::isfinite(pan.y)) {
    log.debug("pinch refused: the factor must be a positive number");
    return "";
  }
  if (!engine_.phone().multitouch()) {
    log.debug("pinch ignored: multitouch is off");
    return "";
  }
  Scene& scene = engine_.scene();
  if (const ObjectId id = permitted_at(center); id != kNoObject) {
    Pinched& p = objects_[id];
    // Saved at the first pinch only, so later pinches are measured from the place that reset
    // restores.
    if (!p.saved) {
      p = {p.perm, true, scene.num(id, Prop::X), scene.num(id, Prop::Y), scene.num(id, Prop::ScaleX),
           scene.num(id, Prop::ScaleY)};
    }
    if (p.perm.zoom) {
      // The scale relative to the saved one. Saved 0.5 and present 0.75 give 1.5; a factor of 0.5
      // makes that 0.75, which is clamped to 1, so the object returns to 0.5 and no smaller.
      const double now = p.sx != 0 ? scene.num(id, Prop::ScaleX) / p.sx : 1;
      const double next = std::clamp(now * factor, 1.0, kMaxScale);
      scene.set_num(id, Prop::ScaleX, p.sx * next);
      scene.set_num(id, Prop::ScaleY, p.sy * next);
    }
    if (p.perm.drag) {
      scene.set_num(id, Prop::X, scene.num(id, Prop::X) + pan.x);
      scene.set_num(id, Prop::Y, scene.num(id, Prop::Y) + pan.y);
    }
    return scene.get(id)->name;
  }
  if (!enabled_) {
    log.debug("pinch ignored: the zoom is not allowed here");
    return "";
  }
  // The field point under the centre stays under it.
  const double next = std::clamp(scale_ * factor, 1.0, kMaxScale);
  const Point at{(center.x - offset_.x) / scale_, (center.y - offset_.y) / scale_};
  offset_ = {center.x - at.x * next + pan.x, center.y - at.y * next + pan.y};
  scale_ = next;
  apply_view();
  return Scene::kLevelLayer;
}

void Zoom::apply_view() {
  // Keeps the edges of the enlarged field outside the visible one. At scale 1 both bounds are 0,
  // so a pan alone moves nothing.
  offset_.x = std::clamp(offset_.x, kFieldW - kFieldW * scale_, 0.0);
  offset_.y = std::clamp(offset_.y, kFieldH - kFieldH * scale_, 0.0);
  Scene& scene = engine_.scene();
  const ObjectId layer = scene.find(Scene::kLevelLayer);
  if (layer == kNoObject) return;
  scene.set_num(layer, Prop::X, offset_.x);
  scene.set_num(layer, Prop::Y, offset_.y);
  scene.set_num(layer, Prop::ScaleX, scale_);
  scene.set_num(layer, Prop::ScaleY, scale_);
}

void Zoom::reset() {
  Scene& scene = engine_.scene();
  for (auto& [id, p] : objects_) {
    if (!p.saved) continue;
    scene.set_num(id, Prop::X, p.x);
    scene.set_num(id, Prop::Y, p.y);
    scene.set_num(id, Prop::ScaleX, p.sx);
    scene.set_num(id, Prop::ScaleY, p.sy);
    p.saved = false;
  }
  if (scale_ == 1 && offset_.x == 0 && offset_.y == 0) return;  // the view was never moved
  scale_ = 1;
  offset_ = {0, 0};
  apply_view();
}

bool Zoom::set_permissions(const std::string& object, Permissions p) {
  const ObjectId id = engine_.scene().find_or_warn(object, "pinch permissions");
  if (id == kNoObject) return false;
  if (!p.drag && !p.zoom) {
    // Its pinched place stays as it is until the next reset.
    if (auto it = objects_.find(id); it != objects_.end() && !it->second.saved) objects_.erase(it);
    else if (it != objects_.end()) it->second.perm = p;
    return true;
  }
  objects_[id].perm = p;
  return true;
}

Zoom::Permissions Zoom::permissions(const std::string& object) const {
  const auto it = objects_.find(engine_.scene().find(object));
  return it == objects_.end() ? Permissions{} : it->second.perm;
}

void Zoom::clear() {
  objects_.clear();
  scale_ = 1;
  offset_ = {0, 0};
}

}  // namespace engine
