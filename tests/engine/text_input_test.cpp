// Text-input objects: focus, typing from the platform and from the game, the characters a
// field keeps, Enter and its handler, and focus that ends with the object.
#include "engine/text_input.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/bus.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/layout.hpp"
#include "engine/module.hpp"
#include "engine/services.hpp"

namespace text_input_test {
namespace {

using engine::Json;

struct TextFieldsTest : ::testing::Test {
  engine::Engine E;
  engine::Scene& S = E.scene();
  engine::TextFields& tf = E.text_fields();
  std::vector<std::string> submitted;  // the field's text at each Enter

  void SetUp() override {
    field("ted_name", 100, 100);
    field("ted_other", 100, 300);
  }
  void field(const std::string& name, double x, double y) {
    ASSERT_NE(S.create(name, engine::Kind::TextInput), engine::kNoObject);
    S.set_many({{name, {{"x", x}, {"y", y}, {"input_rect", {-50, -10, 100, 20}}}}});
    S.set_handler(name, engine::on::Submit, engine::Handler{"", [this, name](const engine::InputEvent& e) {
                                                                EXPECT_EQ(e.object, name);
                                                                submitted.push_back(text(name));
                                                              }});
  }
  std::string text(const std::string& name) { return S.get_prop(name, "text").get<std::string>(); }
};

TEST_F(TextFieldsTest, TypedTextKeepsPrintableCharactersAndEditsWithBackspace) {
  struct Case {
    std::string start, typed, result;
  };
  const std::vector<Case> cases{
      {"", "ab", "ab"},
      {"", "  a b ", "  a b "},
      {"", "a\tb", "ab"},
      {"", "\x01x\x1f", "x"},
      {"abc", "\b", "ab"},
      {"abc", "\x7f\x7f", "a"},
      {"", "\b", ""},
      {"", "Пё\b", "П"},  // a character is a whole UTF-8 code point
      {"x", "é\bz", "xz"},
  };
  ASSERT_TRUE(tf.focus("ted_name"));
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.start + "' + '" + c.typed + "'");
    S.set_prop("ted_name", "text", c.start);
    EXPECT_TRUE(tf.type(c.typed));
    EXPECT_EQ(text("ted_name"), c.result);
  }
  EXPECT_TRUE(submitted.empty());
}

TEST_F(TextFieldsTest, ASelectedTextIsReplacedByTheNextCharacterOrBackspace) {
  struct Case {
    std::string typed, result;
  };
  const std::vector<Case> cases{
      {"ab", "ab"},       // the first character replaces the whole text, the next ones add
      {"\b", ""},         // a backspace removes all of it
      {"\bq", "q"},
      {"\tz", "z"},       // a dropped character leaves the selection in place
      {"\n", "PLAYER"},   // Enter submits the text as it stands
  };
  ASSERT_TRUE(tf.focus("ted_name"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    S.set_prop("ted_name", "text", "PLAYER");
    ASSERT_TRUE(tf.select_all("ted_name"));
    EXPECT_TRUE(tf.type(c.typed));
    EXPECT_EQ(text("ted_name"), c.result);
  }
  // The game's own backspace, one field holding the selection at a time, and its end with the object.
  S.set_prop("ted_name", "text", "PLAYER");
  ASSERT_TRUE(tf.select_all("ted_name"));
  EXPECT_TRUE(tf.backspace("ted_name"));
  EXPECT_EQ(text("ted_name"), "");
  S.set_prop("ted_other", "text", "abc");
  ASSERT_TRUE(tf.select_all("ted_name"));
  ASSERT_TRUE(tf.select_all("ted_other"));
  EXPECT_FALSE(tf.selected("ted_name"));
  EXPECT_TRUE(tf.type_into("ted_name", "x"));
  EXPECT_EQ(text("ted_name"), "x");
  S.remove("ted_other");
  field("ted_other", 100, 300);
  EXPECT_FALSE(tf.selected("ted_other")) << "a new object of the name starts unselected";
}

TEST_F(TextFieldsTest, ThePlatformsKeysReachTheFocusedFieldOnly) {
  E.dev().synthetic_text("lost");
  EXPECT_EQ(text("ted_name"), "") << "no field has the focus";
  EXPECT_TRUE(E.log().contains("typed text reached no text field"));

  // A press on a field gives it the focus; a press elsewhere leaves it there.
  E.input().press({100, 300});
  E.input().release({100, 300});
  EXPECT_EQ(tf.focused(), "ted_other");
  E.input().press({700, 700});
  E.dev().synthetic_text("hi");
  EXPECT_EQ(text("ted_other"), "hi");
  EXPECT_EQ(text("ted_name"), "");

  // The game's own keys type into a named field, focused or not.
  EXPECT_TRUE(tf.type_into("ted_name", "k"));
  EXPECT_TRUE(tf.backspace("ted_other"));
  EXPECT_EQ(text("ted_name"), "k");
  EXPECT_EQ(text("ted_other"), "h");
}

TEST_F(TextFieldsTest, EnterRunsTheSubmitHandlerWithTheTextSoFar) {
  ASSERT_TRUE(tf.focus("ted_name"));
  E.dev().synthetic_text("ab\ncd\r");
  EXPECT_EQ(submitted, (std::vector<std::string>{"ab", "abcd"}));
  EXPECT_TRUE(tf.enter());
  EXPECT_EQ(submitted.size(), 3u);

  // A handler that throws is reported like any other callback and typing goes on.
  int errors = 0;
  E.bus().subscribe(engine::msg::ScriptError, [&](const Json&) {
    ++errors;
    return Json();
  });
  S.set_handler("ted_name", engine::on::Submit,
                engine::Handler{"", [](const engine::InputEvent&) { throw std::runtime_error("boom"); }});
  EXPECT_TRUE(tf.type("\nz"));
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(text("ted_name"), "abcdz");

  // A handler that hides its field ends the typing there.
  S.set_handler("ted_name", engine::on::Submit,
                engine::Handler{"", [this](const engine::InputEvent&) { S.set_prop("ted_name", "visible", false); }});
  EXPECT_TRUE(tf.type("\nlost"));
  EXPECT_EQ(text("ted_name"), "abcdz");
}

TEST_F(TextFieldsTest, FocusIsRefusedOrEndsWhereNoFieldTakesTyping) {
  S.create("txt_label", engine::Kind::Text);
  const int warnings = E.log().warnings();
  EXPECT_FALSE(tf.focus("txt_label"));
  EXPECT_FALSE(tf.type_into("txt_label", "x"));
  EXPECT_FALSE(tf.focus("nosuch"));
  EXPECT_EQ(E.log().warnings(), warnings + 3);
  EXPECT_EQ(tf.focused(), "");

  // A hidden field keeps its text.
  ASSERT_TRUE(tf.focus("ted_name"));
  S.set_prop("ted_name", "visible", false);
  EXPECT_FALSE(tf.type("x"));
  EXPECT_FALSE(tf.enter());
  EXPECT_EQ(text("ted_name"), "");
  EXPECT_TRUE(submitted.empty());

  // A deleted field takes its focus with it, also when a new object gets its name.
  S.remove("ted_name");
  EXPECT_EQ(tf.focused(), "");
  field("ted_name", 100, 100);
  EXPECT_FALSE(tf.type("x"));
  EXPECT_EQ(text("ted_name"), "");
}

class Form : public engine::Module {
 public:
  Form() : Module("form") { expose("Send", &Form::Send); }
  void Send(int n) { sent.push_back(n); }
  std::vector<int> sent;
};

TEST_F(TextFieldsTest, LayoutsMakeFieldsWithAnEnterCall) {
  E.modules().add_factory("test/form", [] { return std::make_unique<Form>(); });
  ASSERT_NE(E.modules().load("test/form"), nullptr);
  const Json layout = {{"objects",
                        {{{"name", "ted_form"},
                          {"kind", "text_input"},
                          {"input_rect", {-50, -10, 100, 20}},
                          {"handlers", {{"submit", "form.Send(7)"}}}}}}};
  ASSERT_TRUE(E.layouts().load_value(layout, "level", "test form"));
  EXPECT_EQ(S.get_prop("ted_form", "kind"), "text_input");
  ASSERT_TRUE(tf.focus("ted_form"));
  E.dev().synthetic_text("x\n");
  EXPECT_EQ(E.modules().get<Form>("form")->sent, std::vector<int>{7});
}

}  // namespace
}  // namespace text_input_test
