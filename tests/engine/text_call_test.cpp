// A call written as text is `module.function(literals)`: names of letters, digits and
// underscores that do not start with a digit, any whitespace between the parts, and literals
// that are numbers, quoted strings, true, false or nil. Anything else does not parse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/module.hpp"

namespace text_call_test {
namespace {

using engine::Json;

TEST(TextCall, ParsesTheCallsOfLayoutsAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    const char* module;  // null: the text does not parse
    const char* function;
    Json args;
  };
  const std::vector<Case> cases = {
      {"int_button_hint.Click()", "int_button_hint", "Click", Json::array()},
      {"_m2.f_3x()", "_m2", "f_3x", Json::array()},
      {" \t\nm . f ( 1 ,\r\v\f2 ) ; ", "m", "f", Json::array({1, 2})},
      {"m.f(-3, +4, 2.5, 1e3, -2.5E-1, .5)", "m", "f", Json::array({-3, 4, 2.5, 1000.0, -0.25, 0.5})},
      {"m.f(\"a b\", 'c', \"q\\\"\\n\\t\\\\\")", "m", "f", Json::array({"a b", "c", "q\"\n\t\\"})},
      {"m.f(true, false, nil)", "m", "f", Json::array({true, false, nullptr})},
      {"Zz9.F9(\"\")", "Zz9", "F9", Json::array({""})},
      {"9m.f()", nullptr, nullptr, {}},
      {"m.9f()", nullptr, nullptr, {}},
      {"m-x.f()", nullptr, nullptr, {}},
      {"m.f", nullptr, nullptr, {}},
      {"m.f(1", nullptr, nullptr, {}},
      {"m.f(1,)", nullptr, nullptr, {}},
      {"m.f(yes)", nullptr, nullptr, {}},
      {"m.f(\"open)", nullptr, nullptr, {}},
      {"m.f(1e)", nullptr, nullptr, {}},
      {"m.f() x", nullptr, nullptr, {}},
      {"m.f();;", nullptr, nullptr, {}},
      {"m\xc3\xa9.f()", nullptr, nullptr, {}},
      {"", nullptr, nullptr, {}},
  };
  for (const auto& c : cases) {
    const auto call = engine::parse_text_call(c.text);
    if (!c.module) {
      EXPECT_FALSE(call) << c.text;
      continue;
    }
    ASSERT_TRUE(call) << c.text;
    EXPECT_EQ(call->module, c.module) << c.text;
    EXPECT_EQ(call->function, c.function) << c.text;
    EXPECT_EQ(Json(call->args), c.args) << c.text;
  }
}

}  // namespace
}  // namespace text_call_test
