#pragma once
// The map of rooms `int_map`: a full-screen overlay over the level, shown by the map button
// and closed by its close button, a room switch, a tutorial or the phone back button. Its look
// `int_map_impl` (game/services/int_map_impl.hpp) draws the rooms and travels.
#include <string>

#include "game/widgets/widget_protocol.hpp"

namespace game {

class IntMap : public Widget {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_map";
  static constexpr const char* kObject = "int_map";
  // Catches clicks while the map fades, so nothing on it reacts meanwhile.
  static constexpr const char* kInput = "int_map_input";

  enum class State { Hidden, Showing, Shown, Hiding };

  explicit IntMap(Runtime& rt);
  // Loads the look and keeps it out of the scene until shown; hangs the root at z.
  void InitWidget(double z) override;

  // Opens the map; ignored (logged) unless it is hidden.
  void Show();
  // Closes the map; does nothing (logged) while it is hidden or already closing.
  void Close();

  State state() const { return state_; }
  bool open() const { return state_ == State::Showing || state_ == State::Shown; }

 protected:
  void OnStepEnd(const std::string& id, const engine::Json& params) override;

 private:
  State state_ = State::Hidden;
};

}  // namespace game
