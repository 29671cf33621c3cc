#pragma once
// Text-input objects (scene kind "text_input"): one of them may hold the focus, and typed text
// goes to it. Text is typed by the platform's key presses (msg::TextInput {text}) and by the
// game itself (on-screen keys, `type_into`). In typed text "\n" and "\r" are Enter, which runs
// the field's "submit" handler inside the callback boundary; "\b" and DEL remove the last
// character (a UTF-8 code point); every other control character, the tab among them, is
// dropped. A field takes typing only while it is shown. A press on a text-input object gives
// it the focus; deleting the focused object takes the focus away. A selected text is replaced by
// the next character or backspace. A field whose data holds a limit (kMaxChars) stops taking
// characters once it holds that many: what it shows is all that was kept.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene.hpp"

namespace engine {

class Engine;

class TextFields {
 public:
  // The data key of a field's limit: the most characters (UTF-8 code points, not bytes) it holds.
  static constexpr const char* kMaxChars = "max_chars";
  // The limit of a field; none when its data sets no whole number from 0 up.
  static std::optional<std::size_t> max_chars(const Object& o);

  explicit TextFields(Engine& engine);
  TextFields(const TextFields&) = delete;
  TextFields& operator=(const TextFields&) = delete;

  // False, with a warning, for a missing object or one that is not a text-input object.
  bool focus(const std::string& name);
  void blur();
  // The focused field's name; empty when none has the focus.
  std::string focused() const;

  // Types into the focused field. False, with a debug line, when no shown field has the focus.
  bool type(std::string_view text);
  // Types into the named field, focused or not. Characters past the field's limit are dropped
  // (one debug line says how many). False, with a warning, for a missing object or
  // one of another kind, and with a debug line when it is not shown.
  bool type_into(const std::string& name, std::string_view text);
  // The last character of the field removed; false when it is empty or not a text-input object.
  bool backspace(const std::string& name);
  // Enter in the focused field; false when no shown field has the focus.
  bool enter();
  // Selects a field's whole text, as a field showing a suggested value does: the next character
  // typed into it or the next backspace replaces it. One field holds the selection at a time;
  // false, with a warning, for a missing object or one of another kind.
  bool select_all(const std::string& name);
  bool selected(const std::string& name) const;
  void deselect() { selected_ = kNoObject; }

 private:
  Object* field(const std::string& name, const char* operation);
  void submit(ObjectId id);

  Engine& engine_;
  ObjectId focus_ = kNoObject;
  ObjectId selected_ = kNoObject;
  std::string focus_name_;
  // Lets the scene's removal listener outlive this object safely.
  std::shared_ptr<TextFields*> self_;
};

}  // namespace engine
