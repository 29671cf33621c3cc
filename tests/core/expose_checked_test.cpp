// A module's checked exposed functions: good arguments reach the function converted, a bad one
// (wrong kind, missing, out of range) is one log line naming it and calls nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/common.hpp"
#include "game/core/runtime.hpp"
#include "harness/harness.hpp"

namespace expose_checked_test {
namespace {

using engine::Json;

class Checked : public game::GameModule {
 public:
  explicit Checked(game::Runtime& rt) : GameModule("checked", rt) {
    // Names and ranges go by argument position. The single range covers only the hand, with both
    // ends included: 8 passes, while 0 and 9 are refused.
    ExposeChecked("FocusHand", &Checked::FocusHand, {.names = {"the hand", "the switch"}, .required = 2, .ranges = {{{1, 8}}}});
    ExposeChecked("ItemFound", &Checked::ItemFound, {.names = {"the word"}, .required = 1});
    // The default fills in for a missing argument and for a null one, so both record "touch 1". A
    // given 0 is kept, since it is a value within the range.
    ExposeChecked("Touch", &Checked::Touch, {.names = {"the number"}, .defaults = {1}, .ranges = {{{0, 3}}}});
    // Nothing is required here, so a call without arguments still reaches the function, with an
    // empty callback.
    ExposeChecked("Later", &Checked::Later, {.names = {"the callback"}});
    ExposeChecked("Twice", &Checked::Twice);
  }
  // Each function with no result leaves one entry here, so an empty list proves that a refused
  // call never reached its function.
  std::vector<std::string> calls;

 private:
  void FocusHand(int n, bool in) { calls.push_back("hand " + std::to_string(n) + (in ? " in" : " out")); }
  void ItemFound(const std::string& word) { calls.push_back("found " + word); }
  void Touch(std::optional<int> n) { calls.push_back("touch " + (n ? std::to_string(*n) : "none")); }
  void Later(std::function<void()> fn) {
    // The callback is optional and calling an empty std::function throws, so it is tested before
    // use.
    calls.push_back(fn ? "later" : "later without");
    if (fn) fn();
  }
  int Twice(int n) { return 2 * n; }
};

TEST(ExposeChecked, GoodArgumentsReachTheFunctionAndBadOnesAreIgnoredWithALine) {
  harness::Harness h;
  // The module is built directly on the harness's runtime and called through the object, so the
  // test can read `calls` without a lookup.
  Checked m(h.engine().modules().get<game::Common>("common")->runtime());
  struct Case {
    std::string op;
    engine::Args args;
    std::string call;  // empty: ignored
    std::string line;  // the refusal's words
  };
  const std::vector<Case> cases = {
      {"FocusHand", {3, 1}, "hand 3 in", ""},
      {"FocusHand", {8, false}, "hand 8 out", ""},
      {"FocusHand", {9, 1}, "", "checked.FocusHand: the hand must be from 1 to 8; the call is ignored"},
      {"FocusHand", {0, 1}, "", "the hand must be from 1 to 8"},
      {"FocusHand", {2.5, 1}, "hand 2 in", ""},  // truncated, as a conversion does
      {"FocusHand", {"2", 1}, "", "the hand must be a whole number"},
      {"FocusHand", {2}, "", "checked.FocusHand: the switch is missing; the call is ignored"},
      {"FocusHand", {2, "yes"}, "", "the switch must be true or false"},
      {"ItemFound", {"crow"}, "found crow", ""},
      {"ItemFound", {}, "", "checked.ItemFound: the word is missing"},
      {"ItemFound", {4}, "", "the word must be a text"},
      {"Touch", {}, "touch 1", ""},
      {"Touch", {Json()}, "touch 1", ""},
      {"Touch", {0}, "touch 0", ""},
      {"Touch", {4}, "", "checked.Touch: the number must be from 0 to 3"},
      {"Later", {"checked.Twice(2)"}, "later", ""},
      {"Later", {}, "later without", ""},
      {"Later", {"not a call"}, "", "checked.Later: the callback must be a call module.function(literals)"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so a refused call cannot be mistaken for one that left the previous
    // case's entry.
    m.calls.clear();
    // The answer is null in both outcomes, because the accepted functions return nothing. Only
    // `calls` and the log tell them apart.
    EXPECT_EQ(m.call(c.op, c.args), Json()) << c.op << Json(c.args).dump();
    EXPECT_EQ(m.calls, c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call})
        << c.op << Json(c.args).dump();
    if (!c.line.empty()) {
      EXPECT_TRUE(h.log_has(c.line)) << c.line;
    }
  }
  // A function with a result has it converted back to Json, and one exposed without any argument
  // description still gets its argument converted.
  EXPECT_EQ(m.call("Twice", {4}), Json(8));
}

// An error thrown by the function itself is not a bad argument: it reaches the engine's boundary.
class Throws : public game::GameModule {
 public:
  // No names or ranges are needed, as the one argument only has to convert for the body to be
  // reached.
  explicit Throws(game::Runtime& rt) : GameModule("throws", rt) { ExposeChecked("Fail", &Throws::Fail); }

 private:
  // The type thrown is one that argument conversions commonly use as well, so a wrapper that
  // caught errors around the whole call would hide it as a bad argument.
  void Fail(int) { throw std::invalid_argument("inside"); }
};

TEST(ExposeChecked, AnErrorInsideTheFunctionIsNotSwallowed) {
  harness::Harness h;
  Throws m(h.engine().modules().get<game::Common>("common")->runtime());
  // The argument 1 converts to int, so the exception can only come from the function's body, and
  // it must leave `call` with its type unchanged.
  EXPECT_THROW(m.call("Fail", {1}), std::invalid_argument);
}

}  // namespace
}  // namespace expose_checked_test
