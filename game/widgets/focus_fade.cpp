/*
 * Fades the alpha of a list of objects in step. The first object's present alpha gives both the
 * starting value and the duration for the whole list, so a follower that stood elsewhere jumps to
 * that alpha first.
 */
#include "game/widgets/focus_fade.hpp"

#include <algorithm>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "game/core/fade_time.hpp"

namespace game {

bool FadeFocus(engine::Engine& E, const std::vector<std::string>& objects, bool enter, double full_time,
               std::string_view operation) {
  auto& scene = E.scene();
  const engine::ObjectId first = objects.empty() ? engine::kNoObject : scene.find(objects.front());
  if (first == engine::kNoObject) {
    scene.log().missing_object(operation, objects.empty() ? std::string() : objects.front());
    return false;
  }
  const double a = std::clamp(scene.num(first, engine::Prop::Alpha), 0.0, 1.0);
  const double target = enter ? 1 : 0;
  const double time = FadeSeconds(a, target, full_time);
  for (const std::string& focus : objects) {
    const engine::ObjectId id = scene.find(focus);
    if (id == engine::kNoObject) continue;
    // An alpha track still running is stopped first, since with no time left the target is set
    // directly and that track could overwrite it.
    E.anim().stop_prop(focus, engine::Prop::Alpha);
    if (time <= 0) scene.set_num(id, engine::Prop::Alpha, target);
    else E.anim().animate(focus, engine::Prop::Alpha, {{0, a}, {time, target, enter ? engine::kEaseOut : engine::kEaseIn}});
  }
  return true;
}

}  // namespace game
