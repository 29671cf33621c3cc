/*
 * Runs a widget's animated steps as a round trip between two modules that reach each other by name
 * through the engine. StartStep stores the parameters and calls the look; the look's EndStep or
 * SlideY comes back through EndWidgetStep to EventAnimEnd, which hands the parameters to
 * OnStepEnd. A missing look, operation or scene object takes the same way back, only at once.
 */
#include "game/widgets/widget_protocol.hpp"

#include "engine/animation.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_look.hpp"
#include "game/core/module_names.hpp"

namespace game {

Widget::Widget(std::string name, Runtime& rt) : GameModule(std::move(name), rt), look_name_(this->name() + "_impl") {
  expose("Init", [this](const engine::Args& args) {
    const double z = !args.empty() && args[0].is_number() ? args[0].get<double>() : 0.0;
    // Cleared before InitWidget, so steps left from an earlier run are dropped while steps that
    // InitWidget starts itself survive.
    steps_.Clear();
    InitWidget(z);
    return engine::Json();
  });
  expose("Destroy", &Widget::Destroy);
  expose("EventAnimEnd", &Widget::EventAnimEnd);
}

void Widget::Destroy() {
  for (const auto sub : subs_) eng().bus().unsubscribe(sub);
  subs_.clear();
}

void Widget::EventAnimEnd(const std::string& id) {
  // The step is taken out before OnStepEnd runs, so a second end for the id does nothing and
  // OnStepEnd may start the same id again.
  auto params = steps_.End(id);
  if (!params) return;  // not a step of this widget, or already ended
  OnStepEnd(id, *params);
}

void Widget::StartStep(const std::string& id, engine::Json params, const std::string& look_op, engine::Args args) {
  // Stored before the look is called, because the look may end the step within that call, as
  // SlideY does for a missing object.
  steps_.Start(id, std::move(params));
  // The look and its operation are found once, for the test and the call alike (the name is not
  // read once the operation runs).
  const std::string& look = look_name_;
  const engine::Module* m = eng().modules().find(look);
  const std::shared_ptr<const engine::Module::Fn> op = m ? m->held(look_op) : nullptr;
  if (!op) {
    eng().log().debug(name() + ": no look operation " + look + "." + look_op + "; step '" + id + "' ends at once");
    EventAnimEnd(id);
    return;
  }
  args.insert(args.begin(), engine::Json(id));
  (*op)(args);
}

void Widget::AttachRoot(double z) {
  auto& scene = eng().scene();
  if (!scene.exists(name())) scene.create(name(), engine::Kind::Plain, Interface::kOriginHub);
  else scene.attach(name(), Interface::kOriginHub);
  scene.set_z(scene.find(name()), z);
}

void Widget::Subscribe(const std::string& message, engine::MessageHandler handler) {
  subs_.push_back(eng().bus().subscribe(message, std::move(handler)));
}

void EndWidgetStep(engine::Engine& engine, const std::string& behaviour, const std::string& id) {
  engine::Args args;
  args.emplace_back(id);
  engine.modules().call(behaviour, "EventAnimEnd", args);
}

void WidgetLook::EndStep(const std::string& id) { EndWidgetStep(eng(), behaviour_name(), id); }

void WidgetLook::SlideY(const std::string& object, double to, double seconds, int ease, const std::string& id,
                        const char* what) {
  auto& E = eng();
  if (!E.scene().exists(object)) {
    E.scene().log().missing_object(what, object);
    EndStep(id);
    return;
  }
  // The callback holds the engine pointer and a copy of the name, not this look, so it does not
  // touch the look when the slide ends.
  engine::Engine* e = &E;
  const std::string behaviour = behaviour_name();
  E.anim().animate(object, engine::Prop::Y, {{0, E.scene().num(E.scene().find(object), engine::Prop::Y)}, {seconds, to, ease}},
                   false, [e, behaviour, id] { EndWidgetStep(*e, behaviour, id); });
}

engine::Module* Widget::LoadLook(const std::string& file) {
  auto* ui = module<Interface>(module_name::kInterface);
  const std::string prefix = "int_";
  // rfind from position 0 matches only at the start: "int_map" gives "map", and a name without the
  // prefix stays whole.
  const std::string short_name = name().rfind(prefix, 0) == 0 ? name().substr(prefix.size()) : name();
  return ui ? ui->LoadImplementation(short_name, file) : nullptr;
}

}  // namespace game
