#pragma once
// What the item panel reads of the hidden-object scene on screen. The scenes' own description
// (game/services/ho_scene.hpp) derives from it; a module that does not reads with the
// default (found items leave the panel).
namespace game {

class ItemPanelScene {
 public:
  virtual ~ItemPanelScene() = default;
  // Found items stay on the panel until dragged onto their place in the scene.
  virtual bool use_ho_items() const { return false; }
  // The panel never switches its entries' hint objects on: the scene gives them input itself.
  virtual bool no_item_input() const { return false; }
};

}  // namespace game
