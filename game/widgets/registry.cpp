/*
 * Registers widgets by id: the id gives a name, and the name gives both the behaviour module to
 * load and the root object to place. WidgetAdd loads the module, takes a z from the registry and
 * runs the module's Init; CustomWidgetAdd first enters its id in the table and then goes the same
 * way. Reset has to come before the first WidgetAdd, since the table starts empty. Input and
 * visibility calls for an id reach its root object by name and do nothing while that object does
 * not exist.
 */
#include "game/widgets/registry.hpp"

#include "engine/animation.hpp"

#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

void WidgetRegistry::Reset() {
  using namespace widget;
  // The ids with an empty name are known but cannot be registered as they stand: WidgetAdd turns
  // them down until Map gives them a name. Filling the table afresh also drops the mappings
  // CustomWidgetAdd has entered.
  table_ = {
      {InterfaceWidget_Pause, "int_pause"},
      {InterfaceWidget_BtnMenu, "int_button_menu"},
      {InterfaceWidget_BtnGuide, "int_button_guide"},
      {InterfaceWidget_BtnHint, "int_button_hint"},
      {InterfaceWidget_BtnSkip, "int_button_skip"},
      {InterfaceWidget_BtnInfo, "int_button_info"},
      {InterfaceWidget_BtnReset, "int_button_reset"},
      {InterfaceWidget_FrameSubroom, "int_frame_subroom"},
      {InterfaceWidget_TaskHeader, "int_taskheader"},
      {InterfaceWidget_Inventory, "int_inventory"},
      {InterfaceWidget_TaskPanel, "int_taskpanel"},
      {InterfaceWidget_Effects, "int_effects"},
      {InterfaceWidget_BtnMap, "int_button_map"},
      {InterfaceWidget_DialogHo, "int_dialog_ho"},
      {InterfaceWidget_ItemPanel, "int_itempanel"},
      {InterfaceWidget_Popup, "int_popup"},
      {InterfaceWidget_BlackBarText, "int_blackbartext"},
      {InterfaceWidget_Dialog, "int_dialog"},
      {InterfaceWidget_DialogVideo, "int_dialog_video"},
      {InterfaceWidget_Window, "int_window"},
      {InterfaceWidget_Tutorial, "int_tutorial"},
      {InterfaceWidget_Map, "int_map"},
      {InterfaceWidget_StrategyGuide, "int_strategy_guide"},
      {InterfaceWidget_DialogStory, "int_dialog_story"},
      {InterfaceWidget_DialogCharacter, "int_dialog_character"},
      {InterfaceWidget_Custom, ""},
      {InterfaceWidget_Top, ""},
      {InterfaceWidget_Transporter, ""},
  };
  count_ = 0;
  registered_.clear();
}

std::optional<std::string> WidgetRegistry::Name(const std::string& id) const {
  const auto it = table_.find(id);
  if (it == table_.end()) return std::nullopt;
  return it->second;
}

double WidgetRegistry::NextZ(const std::string& id, std::optional<double> z) {
  if (!z && id == widget::InterfaceWidget_Window) z = kWindowZ;
  // An explicit z counts too: after a reset, adds with z 1800, z 10 and no z get 1800, 10 and 3.
  ++count_;
  return z ? *z : static_cast<double>(count_);
}

void Interface::ExposeRegistry() {
  expose("WidgetAdd", &Interface::WidgetAdd);
  expose("CustomWidgetAdd", &Interface::CustomWidgetAdd);
  expose("WidgetSetInput", &Interface::WidgetSetInput);
  expose("WidgetSetVisible", &Interface::WidgetSetVisible);
  expose("InterfaceSetVisible", &Interface::InterfaceSetVisible);
  expose("InterfaceSetInput", &Interface::InterfaceSetInput);
}

bool Interface::WidgetAdd(const std::string& id, std::optional<double> z, const std::string& path) {
  const auto name = registry_.Name(id);
  if (!name || name->empty()) {
    eng().log().warning("interface: WidgetAdd of '" + id + "', which names no widget");
    return false;
  }
  const std::string module_path = path.empty() ? WidgetRegistry::kDefaultFolder + *name : path;
  engine::Module* m = eng().load_module(module_path);
  if (!m) {
    eng().log().warning("interface: the widget module '" + module_path + "' of '" + id + "' cannot be loaded");
    return false;
  }
  if (m->name() != *name) {
    eng().log().warning("interface: the module '" + module_path + "' is '" + m->name() + "', not the widget '" + *name + "'");
    return false;
  }
  // Comes after the checks above, so an add that fails uses up no number and does not shift the z
  // of later widgets.
  const double zz = registry_.NextZ(id, z);
  registry_.MarkRegistered(*name);
  if (m->has("Init")) {
    m->call("Init", {engine::Json(zz)});
  } else {
    // A widget whose Init takes no z: the registry hangs its root in the widget layer and
    // orders it.
    m->Init();
    auto& scene = eng().scene();
    if (const auto root = scene.find(*name); root != engine::kNoObject) {
      // Only a root lying directly in the interface layer moves to the hub; one that hangs
      // elsewhere after Init keeps its parent and just gets the z.
      if (scene.parent_of(*name) == engine::Scene::kInterfaceLayer) scene.attach(*name, kOriginHub);
      scene.set_z(root, zz);
    }
  }
  FitIphoneX(*name);
  return true;
}

bool Interface::CustomWidgetAdd(const std::string& id, const std::string& path, const std::string& widget,
                                std::optional<double> z) {
  if (id.empty() || widget.empty()) {
    eng().log().warning("interface: CustomWidgetAdd needs an id and a widget name ('" + id + "', '" + widget + "')");
    return false;
  }
  registry_.Map(id, widget);
  // A custom widget without a z gets 0, not the running count, because NextZ then sees a given
  // value; the count still goes up by 1.
  return WidgetAdd(id, z.value_or(0.0), path);
}

std::string Interface::WidgetName(const std::string& id) const { return registry_.Name(id).value_or(""); }

engine::Module* Interface::WidgetModule(const std::string& id) {
  const auto name = registry_.Name(id);
  if (!name || name->empty()) return nullptr;
  return eng().modules().find(*name);
}

void Interface::WidgetSetInput(const std::string& id, bool on) {
  const std::string name = WidgetName(id);
  if (name.empty() || !eng().scene().exists(name)) return;
  eng().scene().set_prop(name, "input", on);
}

void Interface::WidgetSetVisible(const std::string& id, bool visible, bool fade) {
  const std::string name = WidgetName(id);
  if (name.empty() || !eng().scene().exists(name)) return;
  SetVisible(name, visible, fade);
}

void Interface::InterfaceSetVisible(bool visible, bool fade) { SetVisible(engine::Scene::kInterfaceLayer, visible, fade); }

void Interface::InterfaceSetInput(bool on) {
  auto& scene = eng().scene();
  scene.set_prop(kOriginHub, "input", on);
  // The pause overlay keeps its input and its size while the other widgets take none.
  constexpr const char* kPause = "int_pause";
  if (!scene.exists(kPause)) return;
  // Outside the hub the overlay loses the hub's scale, so it takes it over as its own: with a hub
  // at 0.9 it is set to 0.9. Back under the hub it returns to 1, or 0.9 would apply twice and give
  // 0.81.
  if (!on) {
    const engine::ObjectId hub = scene.find(kOriginHub);
    const double sx = scene.num(hub, engine::Prop::ScaleX), sy = scene.num(hub, engine::Prop::ScaleY);
    scene.attach(kPause, engine::Scene::kInterfaceLayer);
    scene.set_many({{kPause, {{"scale_x", sx}, {"scale_y", sy}}}});
  } else if (scene.parent_of(kPause) != kOriginHub) {
    scene.attach(kPause, kOriginHub);
    scene.set_many({{kPause, {{"scale_x", 1}, {"scale_y", 1}}}});
  }
}

void Interface::SetVisible(const std::string& object, bool visible, bool fade) {
  auto& scene = eng().scene();
  const auto id = scene.find(object);
  const double target = visible ? 1.0 : 0.0;
  auto& anim = eng().anim();
  // An older fade is stopped first, or it would go on writing alpha against the new target.
  anim.stop_prop(object, engine::Prop::Alpha);
  if (!fade) {
    scene.set_prop(object, "visible", visible);
    scene.set_num(id, engine::Prop::Alpha, target);
    return;
  }
  scene.set_prop(object, "visible", true);
  // The fade starts from the present alpha but lasts the full kVisibleFade whatever that alpha is.
  // The object stays visible until the end even for a hide, and the callback then sets the final
  // state.
  const double from = scene.num(id, engine::Prop::Alpha);
  engine::Engine& e = eng();
  anim.animate(object, engine::Prop::Alpha, {{0.0, from, engine::kEaseLinear}, {kVisibleFade, target, engine::kEaseLinear}},
               false, [&e, object, visible] { e.scene().set_prop(object, "visible", visible); });
}

}  // namespace game
