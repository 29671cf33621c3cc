#include "game/services/subroom_impl.hpp"

#include <vector>

#include "engine/animation.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {

engine::Json key(double time, double value, int easing) {
  return {{"time", time}, {"value", value}, {"easing", easing}};
}
engine::Json pos_key(double time, engine::Point p, int easing) {
  return {{"time", time}, {"x", p.x}, {"y", p.y}, {"easing", easing}};
}

// One property's keys out of a key list (field "value", or "x" / "y" of position keys).
std::vector<engine::Key> track(const engine::Json& keys, const char* field) {
  std::vector<engine::Key> out;
  for (const auto& k : keys) out.push_back({k.at("time").get<double>(), k.at(field).get<double>(), k.value("easing", 0)});
  return out;
}

}  // namespace

SubroomImpl::SubroomImpl(Runtime& rt) : GameModule(module_name::kSubroomImpl, rt) {}

void SubroomImpl::Zoom(const std::string& object, const engine::Json& alpha, const engine::Json& pos,
                       const engine::Json& scale, const std::string& step) {
  auto& anim = eng().anim();
  anim.animate(object, engine::Prop::X, track(pos, "x"));
  anim.animate(object, engine::Prop::Y, track(pos, "y"));
  anim.animate(object, engine::Prop::ScaleX, track(scale, "value"));
  anim.animate(object, engine::Prop::ScaleY, track(scale, "value"));
  // Started last, so that its end comes after the other tracks of the same step have landed.
  Runtime* rt = &rt_;
  anim.animate(object, engine::Prop::Alpha, track(alpha, "value"), false,
               [rt, step] { rt->engine.modules().call(module_name::kSubroom, "EventAnimEnd", {step}); });
}

void SubroomImpl::Show(const std::string& step, const std::string& subroom, engine::Point begin, engine::Point end,
                       bool free) {
  auto& scene = eng().scene();
  const engine::Json alpha = {key(0, 0, engine::kEaseIn), key(kShowTime, 1, engine::kEaseIn)};
  const engine::Json pos = {pos_key(0, begin, engine::kEaseIn), pos_key(kShowTime, end, engine::kEaseIn)};
  const engine::Json scale = {key(0, 0, engine::kEaseIn), key(kShowTime, 1, engine::kEaseIn)};
  Zoom(subroom, alpha, pos, scale, step);

  scene.set_many({{kBackdrop, {{"visible", true}, {"active", true}, {"alpha", 0}}}});
  eng().anim().animate(kBackdrop, engine::Prop::Alpha, {{0, 0}, {kShowTime, kBackdropAlpha}});

  const char* shown = free ? kFreeFrameGrid : kFrameGrid;
  const char* hidden = free ? kFrameGrid : kFreeFrameGrid;
  for (const char* anchor : kAnchors) scene.attach(anchor, shown);
  scene.set_prop(shown, "visible", true);
  scene.set_prop(hidden, "visible", false);

  if (auto* ui = module<Interface>(module_name::kInterface)) ui->frame().ShowFrameSubroom(alpha, pos, scale);
}

void SubroomImpl::Hide(const std::string& step, const std::string& subroom, engine::Point begin, engine::Point end) {
  const engine::Json alpha = {key(0, 1, engine::kEaseLinear), key(kHideTime, 0, engine::kEaseLinear)};
  const engine::Json pos = {pos_key(0, end, engine::kEaseLinear), pos_key(kHideTime, begin, engine::kEaseLinear)};
  const engine::Json scale = {key(0, 1, engine::kEaseLinear), key(kHideTime, 0, engine::kEaseLinear)};
  Zoom(subroom, alpha, pos, scale, step);
  eng().anim().animate(kBackdrop, engine::Prop::Alpha, {{0, kBackdropAlpha}, {kHideTime, 0}});
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->frame().HideFrameSubroom(alpha, pos, scale);
}

}  // namespace game
