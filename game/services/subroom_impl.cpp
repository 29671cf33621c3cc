/*
 * Builds the opening and closing zoom of a subroom as two-key tracks for x, y, scale and alpha and
 * starts them in the animation system. Show and Hide each make one set of tracks, run it on the
 * subroom through Zoom, fade the backdrop in the same time and pass the same set to the
 * interface's frame when there is an interface. Neither waits for the motion: the end callback of
 * the alpha track reports the step id to the subroom module.
 */
#include "game/services/subroom_impl.hpp"

#include <vector>

#include "engine/animation.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"
#include "game/core/scene_properties.hpp"

namespace game {

namespace {

// A track of two keys, from `from` to `to` in `seconds`.
std::vector<engine::Key> two_keys(double from, double to, double seconds, int easing) {
  return {{0, from, easing}, {seconds, to, easing}};
}

ZoomTracks zoom(engine::Point from, engine::Point to, double alpha_from, double alpha_to, double seconds, int easing) {
  return {two_keys(from.x, to.x, seconds, easing), two_keys(from.y, to.y, seconds, easing),
          two_keys(alpha_from, alpha_to, seconds, easing), two_keys(alpha_from, alpha_to, seconds, easing)};
}

}  // namespace

SubroomImpl::SubroomImpl(Runtime& rt) : GameModule(module_name::kSubroomImpl, rt) {}

// The tracks are dereferenced without a check, so all four must be filled, as zoom() does. One
// scale track drives both axes, which keeps the proportions.
void SubroomImpl::Zoom(const std::string& object, const ZoomTracks& tracks, const std::string& step) {
  auto& anim = eng().anim();
  anim.animate(object, engine::Prop::X, *tracks.x);
  anim.animate(object, engine::Prop::Y, *tracks.y);
  anim.animate(object, engine::Prop::ScaleX, *tracks.scale);
  anim.animate(object, engine::Prop::ScaleY, *tracks.scale);
  // Started last, so that its end comes after the other tracks of the same step have landed.
  Runtime* rt = &rt_;
  // The callback keeps its own copy of step because it runs after this call has returned.
  anim.animate(object, engine::Prop::Alpha, *tracks.alpha, false,
               [rt, step] { rt->engine.modules().call(module_name::kSubroom, "EventAnimEnd", {step}); });
}

void SubroomImpl::Show(const std::string& step, const std::string& subroom, engine::Point begin, engine::Point end,
                       bool free) {
  auto& scene = eng().scene();
  // Scale runs along with alpha, from nothing to whole.
  const ZoomTracks tracks = zoom(begin, end, 0, 1, kShowTime, engine::kEaseIn);
  Zoom(subroom, tracks, step);

  SetProperties(scene, "set_many", kBackdrop, {{"active", true}, {"alpha", 0}, {"visible", true}});
  eng().anim().animate(kBackdrop, engine::Prop::Alpha, {{0, 0}, {kShowTime, kBackdropAlpha}});

  const char* shown = free ? kFreeFrameGrid : kFrameGrid;
  const char* hidden = free ? kFrameGrid : kFreeFrameGrid;
  for (const char* anchor : kAnchors) scene.attach(anchor, shown);
  scene.set_prop(shown, "visible", true);
  scene.set_prop(hidden, "visible", false);

  if (auto* ui = module<Interface>(module_name::kInterface)) ui->frame().ShowFrameTracks(tracks);
}

void SubroomImpl::Hide(const std::string& step, const std::string& subroom, engine::Point begin, engine::Point end) {
  // The points are swapped: the subroom shrinks back to the begin point that Show grew it from.
  const ZoomTracks tracks = zoom(end, begin, 1, 0, kHideTime, engine::kEaseLinear);
  Zoom(subroom, tracks, step);
  eng().anim().animate(kBackdrop, engine::Prop::Alpha, {{0, kBackdropAlpha}, {kHideTime, 0}});
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->frame().HideFrameTracks(tracks);
}

}  // namespace game
