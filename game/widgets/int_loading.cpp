/*
 * Brings up the loading widget's look, hangs it under the widget, and turns a level name into the
 * frame function its animation plays.
 */
#include "game/widgets/int_loading.hpp"

namespace game {

IntLoading::IntLoading(Runtime& rt) : GameModule(kObject, rt) { expose("Destroy", &IntLoading::Destroy); }

void IntLoading::Init() {
  auto& E = eng();
  engine::Module* look = E.modules().find(IntLoadingImpl::kObject);
  // Loaded once: its objects live in the loading layer, which restarts leave alone.
  if (!look || !E.scene().exists(IntLoadingImpl::kObject)) look = E.load_module(IntLoadingImpl::kPath);
  if (!look) {
    E.log().warning(std::string("int_loading: the look '") + IntLoadingImpl::kPath + "' cannot be loaded");
    return;
  }
  look->Init();
  if (E.scene().exists(IntLoadingImpl::kObject) && E.scene().exists(name()))
    E.scene().attach(IntLoadingImpl::kObject, name());
}

IntLoadingImpl::IntLoadingImpl(Runtime& rt) : WidgetLook(kObject, rt) {
  expose("CheckLevel", &IntLoadingImpl::CheckLevel);
}

std::string IntLoadingImpl::FrameFunction(const std::string& level) {
  // The last character of a matched name becomes the suffix, so "level3" gives "func_lvl3"; an
  // empty or unlisted name never reaches back() and falls through to the first level's function.
  for (const char* l : {"level1", "level2", "level3", "level4"})
    if (level == l) return std::string("func_lvl") + level.back();
  return "func_lvl1";
}

void IntLoadingImpl::CheckLevel(const std::string& level) {
  eng().scene().set_prop(kAnimation, "frame_func", FrameFunction(level));
}

}  // namespace game
