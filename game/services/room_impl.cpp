#include "game/services/room_impl.hpp"

#include "engine/animation.hpp"
#include "game/core/room.hpp"
#include "game/core/module_names.hpp"

namespace game {

RoomImpl::RoomImpl(Runtime& rt) : GameModule(module_name::kRoomImpl, rt) {
  expose("ShowBlack", &RoomImpl::ShowBlack);
  expose("HideBlack", &RoomImpl::HideBlack);
}

void RoomImpl::Init() { change_inprogress = false; }

namespace {

// The black screen's record, set directly at every switch; a missing one is logged as a set of it.
engine::Object* black_screen(engine::Scene& scene) {
  return scene.get(scene.find_or_warn(RoomImpl::kBlackScreen, "set_many"));
}

}  // namespace

void RoomImpl::PlaceBlack(double alpha) {
  auto& scene = eng().scene();
  scene.attach(kBlackScreen, engine::Scene::kLevelLayer);
  engine::Object* o = black_screen(scene);
  if (!o) return;
  using engine::Prop;
  for (const auto& [p, v] : {std::pair{Prop::X, kBlackX}, std::pair{Prop::Y, kBlackY}, std::pair{Prop::ScaleX, kBlackScaleX},
                             std::pair{Prop::ScaleY, kBlackScaleY}, std::pair{Prop::Alpha, alpha}})
    o->num[static_cast<std::size_t>(p)] = v;
  o->active = true;
  o->visible = true;
}

void RoomImpl::ParkBlack() {
  auto& scene = eng().scene();
  if (engine::Object* o = black_screen(scene)) {
    o->active = false;
    o->visible = false;
    o->num[static_cast<std::size_t>(engine::Prop::Alpha)] = 0;
  }
  scene.attach(kBlackScreen, Room::kHub);
}

void RoomImpl::ShowBlack(const std::string& step) {
  change_inprogress = true;
  PlaceBlack(0);
  Runtime* rt = &rt_;
  // A later request starts a new fade of the same alpha, which drops this end step.
  eng().anim().animate(kBlackScreen, engine::Prop::Alpha, {{0, 0}, {kBlackFade, 1}}, false, [rt, step] {
    rt->engine.modules().call(module_name::kRoom, "EventAnimEnd", {step});
  });
}

void RoomImpl::HideBlack(const std::string& step) {
  PlaceBlack(1);
  Runtime* rt = &rt_;
  eng().anim().animate(kBlackScreen, engine::Prop::Alpha, {{0, 1}, {kBlackFade, 0}}, false, [this, rt, step] {
    // Cleared before the new room's Open, which may already start the next switch.
    change_inprogress = false;
    rt->engine.modules().call(module_name::kRoom, "EventAnimEnd", {step});
  });
}

}  // namespace game
