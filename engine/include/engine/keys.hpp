#pragma once
// Developer keys as the platform delivers them: a virtual-key code with the modifiers held,
// and the cheat panel's own combination Alt+F1.
#include <optional>

#include "engine/value.hpp"

namespace engine {

class Engine;

namespace msg {
inline constexpr const char* CheatPanel = "engine.cheat_panel";  // Alt+F1: show or hide the cheat panel
}  // namespace msg

// Keys held with a developer key.
struct KeyModifiers {
  bool alt = false;
  bool ctrl = false;
  bool shift = false;
};

inline constexpr int kKeyF1 = 112;
inline constexpr int kKeySpace = 32;  // finishes the hidden-object scene on screen (cheater mode)

// True for Alt+F1 with no other modifier: the cheat panel's key, never a developer key.
inline bool is_cheat_panel_key(int code, KeyModifiers mods) { return code == kKeyF1 && mods.alt && !mods.ctrl && !mods.shift; }

// The virtual-key code a value stands for: a whole number from 0 to 255. A fraction (32.9),
// a text or anything else is no key code.
std::optional<int> key_code(const Json& value);
// The code of a developer-key message {code, ...}; none without a valid one.
std::optional<int> message_key_code(const Json& payload);

// A key press inside the engine's callback boundary: Alt+F1 sends msg::CheatPanel and nothing
// else, so it never reaches the F1 chapter key; every other press is the developer-key message
// msg::CheatKey {code, alt, ctrl, shift}.
void key_press(Engine& engine, int code, KeyModifiers mods = {});

}  // namespace engine
