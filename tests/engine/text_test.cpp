// What a text object shows: its string with the placeholders filled from its parameters, the
// colour markup left out of what a player reads, and the drawn size of that text.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "engine/services.hpp"
#include "engine/text_metrics.hpp"

namespace text_test {
namespace {

using engine::Json;

// Placeholders 0 to 2 sit inside the tag's quotes and 3 and 4 in the part a player reads, so one
// row exercises both the filling and the removal of markup.
constexpr const char* kRow = "<color r='{0}' g='{1}' b='{2}'>{3} ({4})</color>";

struct TextObjects : ::testing::Test {
  // E is declared last in the struct but is already built here, since members are constructed
  // before the constructor's body runs.
  TextObjects() {
    auto& s = E.strings();
    s.set("str_row", kRow);
    // Skips {4} and takes {5}, so the six-element lists used for str_row fit here too: the count
    // at index 4 stays unseen and the trailing text at index 5 appears.
    s.set("str_row_single", "<color r='{0}' g='{1}' b='{2}'>{3}{5}</color>");
    s.set("tsk_lantern", "Lantern");
    // The value itself holds a placeholder: a second filling pass over str_row would turn its {4}
    // into the count 7.
    s.set("tsk_braces", "Hat {4}");
    s.set("str_popup", "{0} and {1}");
    // {10} must be read as index ten, not as index one followed by a 0, and {1 has no closing
    // brace.
    s.set("str_far", "{10}|{1");
    s.set("str_less", "a < b <colour> <color r='1' g='1' b='1'>c</color>");
    s.set("str_open", "<color r='1'");
  }
  // The object is never added to a scene; the functions under test get it and the string table
  // directly.
  engine::Object text(const std::string& id, const Json& params) {
    engine::Object o;
    o.text = id;
    o.text_params = params;
    return o;
  }
  engine::Engine E;
};

TEST_F(TextObjects, PlaceholdersAreFilledFromTheParametersAndMarkupIsLeftOutOfWhatIsRead) {
  const struct {
    const char* what;
    const char* id;
    Json params;
    const char* filled;
    const char* shown;
  } cases[] = {
      {"a row with objects left: colour, task name by its id, count", "str_row", Json::array({0.552941, 0.4, 1, "tsk_lantern", 3, ""}),
       "<color r='0.552941' g='0.4' b='1'>Lantern (3)</color>", "Lantern (3)"},
      {"a whole number given as a decimal", "str_row", Json::array({0, 0, 0, "tsk_lantern", 2.0, ""}),
       "<color r='0' g='0' b='0'>Lantern (2)</color>", "Lantern (2)"},
      {"a finished row with its trailing text", "str_row_single", Json::array({0, 0, 0, "tsk_lantern", 0, "!"}),
       "<color r='0' g='0' b='0'>Lantern!</color>", "Lantern!"},
      {"a text that is no id shows as written", "str_row_single", Json::array({0, 0, 0, "the phrase", 0, ""}),
       "<color r='0' g='0' b='0'>the phrase</color>", "the phrase"},
      {"what a parameter brings in is not filled again", "str_row", Json::array({0, 0, 0, "tsk_braces", 7, ""}),
       "<color r='0' g='0' b='0'>Hat {4} (7)</color>", "Hat {4} (7)"},
      {"the popup's named parameters", "str_popup", Json{{"param0", "tsk_lantern"}, {"param1", "x"}}, "Lantern and x",
       "Lantern and x"},
      {"the popup's empty parameters", "str_popup", Json{{"param0", ""}, {"param1", ""}}, " and ", " and "},
      {"parameters missing: the placeholders show nothing", "str_row", Json(), "<color r='' g='' b=''> ()</color>", " ()"},
      {"font settings are no parameters", "str_popup", Json{{"font", "f"}, {"size", 20}}, " and ", " and "},
      {"a number of two digits; an unclosed brace stays", "str_far",
       Json::array({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"}), "ten|{1", "ten|{1"},
      {"only colour tags are markup", "str_less", Json(), "a < b <colour> <color r='1' g='1' b='1'>c</color>",
       "a < b <colour> c"},
      {"an unclosed tag stays as written", "str_open", Json(), "<color r='1'", "<color r='1'"},
      {"a string without placeholders", "tsk_lantern", Json::array({1, 2}), "Lantern", "Lantern"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::Object o = text(c.id, c.params);
    // The filled text still has its tags and the shown text does not, so checking both tells a
    // filling error from a markup error.
    EXPECT_EQ(engine::filled_text(o, E.strings()), c.filled);
    EXPECT_EQ(engine::shown_text(o, E.strings()), c.shown);
  }
}

TEST_F(TextObjects, TheDrawnSizeIsThatOfTheTextAPlayerReads) {
  engine::Object o = text("str_row", Json::array({0, 0, 0, "tsk_lantern", 3, ""}));
  o.data["font_size"] = 20;
  EXPECT_EQ(engine::drawn_size(o, E.strings()), (engine::Point{110, 24})) << "\"Lantern (3)\": 11 characters of 10";
  // The full 110 exceeds 80, so the text breaks at the space. The wider line, "Lantern", is 7
  // characters or 70, without the space, and two lines make 48.
  o.data["wrap_w"] = 80;
  EXPECT_EQ(engine::drawn_size(o, E.strings()), (engine::Point{70, 48})) << "wrapped before \"(3)\"";
}

}  // namespace
}  // namespace text_test
