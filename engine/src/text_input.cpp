/*
 * Applies typed bytes to the text of text-input objects and keeps which object has the focus and
 * which has its whole text selected. Text comes from the bus message or from direct calls; type
 * passes it to the focused field, and type_into walks it byte by byte, erasing, appending, or
 * handing line breaks to submit, which runs the object's handler. Focus and selection are held as
 * object ids and end when the scene removes the object. The focus also has a name, so id and name
 * must change together.
 */
#include "engine/text_input.hpp"

#include <utility>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"

namespace engine {

namespace {
constexpr char kBackspace = '\b';
constexpr char kDelete = '\x7f';

// UTF-8 marks the bytes after a character's first as 10xxxxxx: in "é" (C3 A9), A9 & C0 is 80 and
// C3 & C0 is C0.
bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::size_t char_count(std::string_view text) {
  std::size_t n = 0;
  for (const char ch : text) n += !is_continuation(static_cast<unsigned char>(ch));
  return n;
}

// Takes the continuation bytes off first, then the byte that leads them: "aé" (61 C3 A9) becomes
// "a". Empty text stays empty.
void erase_last(std::string& text) {
  while (!text.empty() && is_continuation(static_cast<unsigned char>(text.back()))) text.pop_back();
  if (!text.empty()) text.pop_back();
}
}  // namespace

TextFields::TextFields(Engine& engine) : engine_(engine), self_(std::make_shared<TextFields*>(this)) {
  // The scene's callback holds only a weak pointer, so a removal reported after this object is
  // gone does nothing.
  std::weak_ptr<TextFields*> weak = self_;
  engine_.scene().on_remove([weak](ObjectId id) {
    if (auto s = weak.lock()) {
      if ((*s)->focus_ == id) (*s)->blur();
      if ((*s)->selected_ == id) (*s)->deselect();
    }
  });
  engine_.bus().subscribe(msg::TextInput, [this](const Json& p) {
    const auto text = p.is_object() ? p.find("text") : p.end();
    if (!p.is_object() || text == p.end() || !text->is_string()) engine_.log().warning("text input without a text: " + p.dump());
    else type(text->get_ref<const std::string&>());
    return Json();
  }, Lifetime::Engine);
}

Object* TextFields::field(const std::string& name, const char* operation) {
  Object* o = engine_.scene().at(name, operation);
  if (o && o->kind != Kind::TextInput) {
    engine_.log().warning(std::string(operation) + ": '" + name + "' is not a text-input object");
    return nullptr;
  }
  return o;
}

// A name that fails the check leaves the earlier focus in place. A hidden field can take the
// focus; whether it is shown is tested when text arrives.
bool TextFields::focus(const std::string& name) {
  if (!field(name, "text focus")) return false;
  focus_ = engine_.scene().find(name);
  focus_name_ = name;
  return true;
}

void TextFields::blur() {
  focus_ = kNoObject;
  focus_name_.clear();
}

std::string TextFields::focused() const { return focus_name_; }

bool TextFields::type(std::string_view text) {
  if (focus_ == kNoObject || !engine_.scene().shown(focus_)) {
    engine_.log().debug("typed text reached no text field: \"" + std::string(text) + "\"");
    return false;
  }
  return type_into(focus_name_, text);
}

bool TextFields::type_into(const std::string& name, std::string_view text) {
  Object* o = field(name, "type");
  if (!o) return false;
  // The id outlasts a submit handler, while the pointer may not, so the loop looks the object up
  // again for each byte.
  const ObjectId id = engine_.scene().find(name);
  if (!engine_.scene().shown(id)) {
    engine_.log().debug("type: the text field '" + name + "' is not shown; \"" + std::string(text) + "\" is dropped");
    return false;
  }
  // A character that would pass the field's limit is dropped whole, its continuation bytes with it.
  bool dropping = false;
  // Counts characters, not bytes: with the field full, "éb" sets this to 2, as the second byte of
  // "é" is skipped before the count.
  std::size_t refused = 0;
  for (const char ch : text) {
    o = engine_.scene().get(id);  // a submit handler may have deleted the field
    if (!o) break;
    if (dropping && is_continuation(static_cast<unsigned char>(ch))) continue;
    dropping = false;
    if (ch == '\n' || ch == '\r') {
      submit(id);
      // The rest of the text is dropped with it.
      if (!engine_.scene().shown(id)) break;  // the handler closed the field
    }
    else if (ch == kBackspace || ch == kDelete) {
      if (selected_ == id) o->text.clear();
      else erase_last(o->text);
      selected_ = selected_ == id ? kNoObject : selected_;
    } else if (static_cast<unsigned char>(ch) >= 0x20) {
      // The first character typed over a selection replaces it. This comes before the limit test,
      // so a full field that is selected has room again.
      if (selected_ == id) {
        o->text.clear();
        selected_ = kNoObject;
      }
      const auto limit = max_chars(*o);
      // Only a character's first byte is tested. With a limit of 1, the C3 of "é" already makes
      // the count 1, and its A9 must still be appended.
      if (!is_continuation(static_cast<unsigned char>(ch)) && limit && char_count(o->text) >= *limit) {
        dropping = true;
        ++refused;
        continue;
      }
      o->text += ch;
    }
  }
  if (refused > 0)
    engine_.log().debug("type: the text field '" + name + "' is full; " + std::to_string(refused) +
                        " character(s) not taken");
  return true;
}

// No value means no limit: the entry is missing, negative or not an integer. A limit of 0 is a
// real one and refuses every character.
std::optional<std::size_t> TextFields::max_chars(const Object& o) {
  if (!o.data.is_object()) return std::nullopt;
  const auto it = o.data.find(kMaxChars);
  if (it == o.data.end() || !it->is_number_integer() || it->get<long long>() < 0) return std::nullopt;
  return static_cast<std::size_t>(it->get<long long>());
}

bool TextFields::backspace(const std::string& name) {
  Object* o = field(name, "backspace");
  if (!o || o->text.empty()) return false;
  if (selected_ == engine_.scene().find(name)) {
    o->text.clear();
    selected_ = kNoObject;
  } else {
    erase_last(o->text);
  }
  return true;
}

bool TextFields::select_all(const std::string& name) {
  if (!field(name, "text selection")) return false;
  selected_ = engine_.scene().find(name);
  return true;
}

bool TextFields::selected(const std::string& name) const {
  // Without the first test, a name that finds no object would count as selected whenever nothing
  // is.
  return selected_ != kNoObject && selected_ == engine_.scene().find(name);
}

bool TextFields::enter() {
  if (focus_ == kNoObject || !engine_.scene().shown(focus_)) {
    engine_.log().debug("Enter reached no text field");
    return false;
  }
  submit(focus_);
  return true;
}

void TextFields::submit(ObjectId id) {
  const Handler* h = engine_.scene().handler(id, on::Submit);
  const Object* o = std::as_const(engine_.scene()).get(id);
  if (!o) return;
  // Copied because the event still needs the name after the handler has deleted the object.
  const std::string name = o->name;
  if (!h || !*h) {
    engine_.log().debug("Enter in the text field '" + name + "', which has no submit handler");
    return;
  }
  const Handler handler = *h;  // the handler may replace itself or delete its object
  const InputEvent e{on::Submit, name, engine_.input().cursor(), {}};
  engine_.input().run_handler(handler, e, "submit ");
}

}  // namespace engine
