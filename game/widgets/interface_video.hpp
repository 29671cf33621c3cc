#pragma once
// Facade of the video dialog and the black-bar narration. Each call looks its widget
// ("int_blackbartext", "int_dialog_video") up at the call and does nothing (logged), or answers
// its default, when it is not loaded.
#include <functional>
#include <string>

#include "game/widgets/interface_facade.hpp"
#include "game/widgets/inventory_input_hold.hpp"

namespace game {

class VideoFacade : public InterfaceFacade {
 public:
  explicit VideoFacade(Interface& ui);

  // The debug line of each video the dialog is asked to show (the video's object follows).
  static constexpr const char* kShowNotice = "video dialog: ";

  // The narration bar shows the text id, or replaces its text with it. The extended record
  // (null: an empty record) goes with it; its "character" n puts character icon n beside the text.
  void BBTShow(const std::string& text, const engine::Json& params = engine::Json());
  void BBTHide();
  // Switches the inventory bar's input off, then the video dialog holds the object (input
  // block 0 or 1) with its skip callback and skip delay. The bar's input state from before
  // is kept for DialogVideoHide (the first show of a run of shows keeps it).
  void DialogVideoShow(const std::string& object, int input_block, std::function<void()> on_skip, double skip_delay);
  // Gives the inventory bar back the input state it had before DialogVideoShow (unless someone
  // switched it on meanwhile), then the video dialog's Hide.
  void DialogVideoHide();
  // The skip press as the player makes it: only while the skip button takes clicks (shown,
  // active and taking input). Answers whether it was pressed.
  bool DialogVideoSkip();
  void DialogVideoSubtitleShow(const std::string& text);
  void DialogVideoSubtitleHide();
  // The object the video dialog holds; empty when none (or without the dialog).
  std::string GetDialogVideoActive();

 private:
  InventoryInputHold inventory_input_;
};

}  // namespace game
