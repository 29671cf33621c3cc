// The engine's guards on values from outside: the JSON depth limit and checked integers.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/value.hpp"

namespace value_test {
namespace {

using engine::Json;

std::string arrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A value nested `depth` deep, built without parsing.
Json nested(std::size_t depth) {
  Json v = Json::array();
  Json* cur = &v;
  for (std::size_t i = 1; i < depth; ++i) {
    cur->push_back(Json::array());
    cur = &cur->back();
  }
  return v;
}

TEST(JsonDepth, BracketsInsideTextsDoNotCount) {
  struct Case {
    std::string text;
    bool parsed;
    std::string why;
  } cases[] = {
      {arrays(256), true, ""},
      {arrays(257), false, "nested deeper than 256 levels"},
      {"[" + arrays(256), false, "nested deeper than 256 levels"},  // unclosed and too deep
      {"[\"" + std::string(1000, '[') + "\"]", true, ""},
      {"[\"\\\"" + std::string(1000, '{') + "\"]", true, ""},  // an escaped quote does not end the text
      {"{\"a\": 1, \"b\": [1, {\"c\": []}]}", true, ""},
      {"{bad", false, "not valid JSON"},
      {"", false, "not valid JSON"},
  };
  for (const Case& c : cases) {
    std::string why;
    const Json v = engine::parse_json(c.text, &why);
    EXPECT_EQ(!v.is_discarded(), c.parsed) << c.text.substr(0, 40);
    EXPECT_EQ(why, c.why) << c.text.substr(0, 40);
  }
}

TEST(JsonDepth, WithinDepthCountsContainersOnly) {
  EXPECT_TRUE(engine::within_depth(Json(5)));
  EXPECT_TRUE(engine::within_depth(Json("[[[[")));
  EXPECT_TRUE(engine::within_depth(nested(256)));
  EXPECT_FALSE(engine::within_depth(nested(257)));
  EXPECT_FALSE(engine::within_depth(nested(200000)));  // no recursion, however deep
  EXPECT_TRUE(engine::within_depth(Json{{"a", {1, 2, {{"b", Json::array()}}}}}, 4));
  EXPECT_FALSE(engine::within_depth(Json{{"a", {1, 2, {{"b", Json::array()}}}}}, 3));
}

TEST(CheckedInt, HostileNumbersNeverBecomeIntegers) {
  struct Case {
    Json value;
    std::optional<int> want;
  } cases[] = {
      {Json(113), 113},
      {Json(-5), -5},
      {Json(113.9), 113},  // truncated toward zero, as a conversion does
      {Json(-0.5), 0},
      {Json(INT_MAX), INT_MAX},
      {Json(INT_MIN), INT_MIN},
      {Json(static_cast<long long>(INT_MAX) + 1), std::nullopt},
      {Json(static_cast<long long>(INT_MIN) - 1), std::nullopt},
      {Json(LLONG_MIN), std::nullopt},
      {Json(ULLONG_MAX), std::nullopt},
      {Json((1ull << 32) + 5), std::nullopt},  // whole numbers whose low bits would be an int
      {Json(-(1ll << 32) + 5), std::nullopt},
      {Json(1ull << 63), std::nullopt},
      {Json((1ll << 53) + 1), std::nullopt},
      {Json(1e308), std::nullopt},
      {Json(-1e308), std::nullopt},
      {Json(2147483648.0), std::nullopt},
      {Json(std::numeric_limits<double>::infinity()), std::nullopt},
      {Json(std::numeric_limits<double>::quiet_NaN()), std::nullopt},
      {Json("12"), std::nullopt},
      {Json(true), std::nullopt},
      {Json(), std::nullopt},
      {Json::array({1}), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::to_int(c.value), c.want) << c.value.dump();
  // With a range: the key codes.
  EXPECT_EQ(engine::to_int(Json(255), 0, 255), 255);
  EXPECT_EQ(engine::to_int(Json(256), 0, 255), std::nullopt);
  EXPECT_EQ(engine::to_int(Json(-1), 0, 255), std::nullopt);
  EXPECT_EQ(engine::to_int(Json(-2147483648LL), 0, 255), std::nullopt);
  EXPECT_EQ(engine::to_int(Json(300u), 0, 255), std::nullopt);
}

// A whole number only: what to_int takes, but no fraction (a stored 6.5 is no count).
TEST(CheckedInt, AWholeNumberHasNoFraction) {
  struct Case {
    Json value;
    std::optional<int> want;
  } cases[] = {
      {Json(6), 6},   {Json(6.0), 6},          {Json(6.5), std::nullopt}, {Json(-0.5), std::nullopt},
      {Json(7), std::nullopt},                 {Json(std::numeric_limits<double>::infinity()), std::nullopt},
      {Json(std::numeric_limits<double>::quiet_NaN()), std::nullopt},      {Json("6"), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::to_whole(c.value, -1, 6), c.want) << c.value.dump();
}

}  // namespace
}  // namespace value_test
