/*
 * Moves scene objects and item handlers into a widget's hands and back again. BorrowedHandlers
 * stores an item's four handlers by item name, in the order of kEvents, from Keep until GiveBack
 * or Forget; Run plays them in between. BorrowedObject remembers one object with its host, old
 * parent and old z. On return it compares the present parent with the host to see whether the
 * object is still its to move.
 */
#include "game/widgets/borrowed_object.hpp"

#include <utility>

#include "engine/animation.hpp"
#include "engine/bus.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/widgets/interface.hpp"

namespace game {

namespace {
constexpr double kLabelPad = 10;  // around a button's label, and to the right of its anchor
}  // namespace

// --- borrowed handlers ---------------------------------------------------------------------------

void BorrowedHandlers::Keep(engine::Scene& scene, const std::string& item, const Own& own) {
  const engine::ObjectId id = scene.find(item);
  // Call Keep once per stay: a second one without GiveBack in between would store the strip's
  // handlers, set below, as the item's own.
  auto& kept = kept_[item];
  engine::Scene* sc = &scene;
  for (std::size_t i = 0; i < kEvents.size(); ++i) {
    const engine::Handler* h = scene.handler(id, kEvents[i]);
    // Copied before set_handler replaces it. An event without a handler is kept as an empty one,
    // so GiveBack clears the strip's handler there too.
    kept[i] = h ? *h : engine::Handler{};
    const bool drop = kEvents[i] == std::string_view(engine::on::Drop);
    scene.set_handler(item, kEvents[i], engine::Handler{"", [fn = own[i], drop, item, sc](const engine::InputEvent& e) {
                                                          // The engine also tells a drop to the object under
                                                          // the pointer: an item that another one was dropped
                                                          // onto was not dropped, and neither its use nor the
                                                          // strip's drop steps run for it.
                                                          if (drop && !e.dragged.empty() && e.dragged != item) {
                                                            sc->log().debug("'" + e.dragged + "' was dropped onto '" +
                                                                            item + "', which stays as it is");
                                                            return;
                                                          }
                                                          if (fn) fn();
                                                        }});
  }
}

void BorrowedHandlers::GiveBack(engine::Scene& scene, const std::string& item) {
  auto it = kept_.find(item);
  if (it == kept_.end()) return;
  // Copied out because the erase destroys the entry, which goes even when the item no longer
  // exists.
  const auto kept = it->second;
  kept_.erase(it);
  if (!scene.exists(item)) return;
  for (std::size_t i = 0; i < kEvents.size(); ++i) scene.set_handler(item, kEvents[i], kept[i]);
}

void BorrowedHandlers::Run(engine::Engine& E, const std::string& item, std::string_view event) const {
  auto it = kept_.find(item);
  if (it == kept_.end()) return;
  for (std::size_t i = 0; i < kEvents.size(); ++i) {
    if (event != kEvents[i]) continue;
    // A copy, since the handler may lead to GiveBack or Forget, which erase the entry it came
    // from.
    const engine::Handler h = it->second[i];
    if (!h) return;
    const bool drop = event == engine::on::Drop;
    // For a drop the item is named as the dragged one too, marking the event as its own drop.
    const engine::InputEvent e{std::string(event), item, E.input().cursor(), drop ? item : std::string()};
    if (h.fn) h.fn(e);
    if (!h.call.empty()) E.run_text_call(h.call);
    return;
  }
}

// --- borrowed object ------------------------------------------------------------------------------

void BorrowedObject::Take(engine::Scene& scene, const std::string& object, const std::string& host, double z) {
  object_ = object;
  host_ = host;
  parent_ = scene.parent_of(object);
  // Parent and z must be read before the attach and set_z below overwrite them.
  z_ = scene.num(scene.find(object), engine::Prop::Z);
  scene.attach(object, host);
  scene.set_z(scene.find(object), z);
}

void BorrowedObject::GiveBack(engine::Scene& scene, engine::Log& log, std::string_view who) {
  if (object_.empty()) return;
  // The state is copied and cleared first, so the object is forgotten on each way out below.
  const std::string object = object_;
  const std::string parent = parent_;
  const std::string host = host_;
  const double z = z_;
  Clear();
  if (!scene.exists(object)) {
    log.debug(std::string(who) + ": '" + object + "' was deleted before the dialog closed");
    return;
  }
  if (scene.parent_of(object) != host) return;  // its owner has moved it on already
  // With no old parent left to return to, or when that parent was the host itself, the object is
  // only detached and keeps its present z.
  if (!parent.empty() && parent != host && scene.exists(parent)) {
    scene.attach(object, parent);
    scene.set_z(scene.find(object), z);
  } else {
    scene.detach(object);
  }
}

// Checks as GiveBack does, but leaves the object without a parent even when the old one still
// exists.
void BorrowedObject::Release(engine::Scene& scene, engine::Log& log, std::string_view who) {
  if (object_.empty()) return;
  const std::string object = object_;
  const std::string host = host_;
  Clear();
  if (!scene.exists(object)) {
    log.debug(std::string(who) + ": '" + object + "' was deleted before the dialog closed");
    return;
  }
  if (scene.parent_of(object) != host) return;  // its owner has moved it on already
  scene.detach(object);
}

void BorrowedObject::Clear() {
  object_.clear();
  host_.clear();
  parent_.clear();
  z_ = 0;
}

// Yields x, y, width, height relative to the anchor. A label of 100 by 30 gives w 110 and h 40, so
// [-110, -20, 120, 40]: from 110 left of the anchor to 10 right of it, and 20 above and below.
engine::Json LabelInputRect(engine::Point label) {
  const double w = label.x + kLabelPad, h = label.y + kLabelPad;
  return engine::Json::array({-w, -h / 2, w + kLabelPad, h});
}

}  // namespace game
