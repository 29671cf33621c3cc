/*
 * Forwards the glue interface's calls to the InterfaceImpl module, which is looked up afresh on
 * each call; while that module is absent the calls do nothing.
 */
#include "game/services/interface_glue_adapter.hpp"

#include <stdexcept>

#include "game/services/interface_impl.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {

class GlueAdapter final : public InterfaceGlue {
 public:
  explicit GlueAdapter(Runtime& rt) : rt_(rt) {}

  bool Loaded() override { return impl() != nullptr; }
  void DialogHintAdd(std::optional<double> z) override {
    if (InterfaceImpl* i = impl()) i->DialogHintAdd(z);
  }
  void DialogHintHide() override {
    if (InterfaceImpl* i = impl()) i->DialogHintHide();
  }
  void AchievAdd() override {
    if (InterfaceImpl* i = impl()) i->AchievAdd();
  }

 private:
  InterfaceImpl* impl() { return rt_.engine.modules().get<InterfaceImpl>(module_name::kInterfaceImpl); }
  // Held by reference, so the runtime must outlive the adapter.
  Runtime& rt_;
};

}  // namespace

void RegisterInterfaceGlue(Runtime& rt) {
  if (!rt.ctx) throw std::logic_error("the interface glue loads outside a start");
  // The start's links own the adapter; registering again keeps the first.
  if (!rt.ctx->links.glue) rt.ctx->links.glue = std::make_unique<GlueAdapter>(rt);
}

}  // namespace game
