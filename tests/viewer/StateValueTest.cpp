/*
 * Checks StateValue's rules for arithmetic, remainder, comparison, copying, conversion and
 * negation, mostly through parameterised tables. Each Arithmetic row applies one of the four
 * operator lambdas to two operands and checks both the result's kind and its number. Each Compare
 * row checks <=> against one expected ordering, and ==, > and >= against what that ordering
 * implies. CaseName names every instantiated case after its row's name, and the PrintTo brought in
 * prints a row by that name in failure output.
 */
#include "viewer/StateValue.h"

#include "tests/viewer/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tazel {
namespace {

using ::tazel::testing::PrintTo;

using namespace literals;
using Kind = StateValue::Kind;

using testing::CaseName;
using testing::kEmpty;

struct ArithmeticCase {
  const char* name;
  StateValue a;
  StateValue b;
  // A std::function, so the four lambdas, each of its own closure type, fit one column.
  std::function<StateValue(StateValue, StateValue)> op;
  double value;
  Kind kind;
};

const auto kAdd = [](StateValue a, StateValue b) { return a + b; };
const auto kSub = [](StateValue a, StateValue b) { return a - b; };
const auto kMul = [](StateValue a, StateValue b) { return a * b; };
const auto kMod = [](StateValue a, StateValue b) { return a % b; };

class Arithmetic : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(Arithmetic, GivesValueAndKind) {
  const ArithmeticCase& c = GetParam();
  const StateValue result = c.op(c.a, c.b);
  EXPECT_EQ(result.kind(), c.kind);
  EXPECT_EQ(result.ToDouble(), c.value);
}

// Worked rows: 32767 + 1 = 32768 exceeds INT16_MAX, so the result is Int32. 2147483647 + 1 exceeds
// INT32_MAX, so it becomes the float 2147483648. 0.5 + 16777216 is formed as 16777216.5 in double,
// and the single rounding to float, whose spacing there is 2, gives 16777216. 70000 % 24 = 16. A
// float operand rounds half to even (2.5 to 2, 3.5 to 4) and makes the remainder Int32.
INSTANTIATE_TEST_SUITE_P(
    StateValue, Arithmetic,
    ::testing::Values(
        //             name                 a                 b                 op    value        kind
        ArithmeticCase{"EmptyPlusEmpty", kEmpty, kEmpty, kAdd, 0, Kind::Int16},
        ArithmeticCase{"EmptyPlusI2", kEmpty, 23_i2, kAdd, 23, Kind::Int16},
        ArithmeticCase{"EmptyPlusI4", kEmpty, 5_i4, kAdd, 5, Kind::Int32},
        ArithmeticCase{"EmptyPlusFloat", kEmpty, StateValue(2.5f), kAdd, 2.5, Kind::Float},
        ArithmeticCase{"I2PlusI2", 23_i2, 24_i2, kAdd, 47, Kind::Int16},
        ArithmeticCase{"I2SumWidens", 32767_i2, 1_i2, kAdd, 32768, Kind::Int32},
        ArithmeticCase{"I2DifferenceWidens", -32767_i2 - 1_i2, 1_i2, kSub, -32769, Kind::Int32},
        ArithmeticCase{"I2PlusI4", 1_i2, 1_i4, kAdd, 2, Kind::Int32},
        ArithmeticCase{"I4SumWidensToFloat", 2147483647_i4, 1_i2, kAdd, 2147483648.0, Kind::Float},
        ArithmeticCase{"FloatPlusI2", StateValue(2.5f), 1_i2, kAdd, 3.5, Kind::Float},
        ArithmeticCase{"FloatPlusI4RoundsOnce", StateValue(0.5f), 16777216_i4, kAdd, 16777216, Kind::Float},
        ArithmeticCase{"I2MinusEmpty", 1_i2, kEmpty, kSub, 1, Kind::Int16},
        ArithmeticCase{"EmptyMinusI2", kEmpty, 1_i2, kSub, -1, Kind::Int16},
        ArithmeticCase{"I2TimesI2", 0_i2, 24_i2, kMul, 0, Kind::Int16},
        ArithmeticCase{"I2ProductWidens", 200_i2, 200_i2, kMul, 40000, Kind::Int32},
        ArithmeticCase{"EmptyTimesI2", kEmpty, 24_i2, kMul, 0, Kind::Int16},
        ArithmeticCase{"ModI2", 47_i2, 24_i2, kMod, 23, Kind::Int16},
        ArithmeticCase{"ModWraps", 24_i2, 24_i2, kMod, 0, Kind::Int16},
        ArithmeticCase{"ModEmpty", kEmpty, 24_i2, kMod, 0, Kind::Int16},
        ArithmeticCase{"ModKeepsDividendSign", -1_i2, 24_i2, kMod, -1, Kind::Int16},
        ArithmeticCase{"ModI4", 70000_i4, 24_i2, kMod, 16, Kind::Int32},
        ArithmeticCase{"ModFloatRoundsHalfToEvenDown", StateValue(2.5f), 24_i2, kMod, 2, Kind::Int32},
        ArithmeticCase{"ModFloatRoundsHalfToEvenUp", StateValue(3.5f), 24_i2, kMod, 4, Kind::Int32},
        ArithmeticCase{"ModSwitchesFlag", 1_i2 + 1_i2, 2_i2, kMod, 0, Kind::Int16}),
    CaseName());

// Empty reads as 0, so as a divisor it throws like 0_i2. 1e10f lies outside the 4-byte range, so
// ToInt32 gives nullopt and % throws overflow_error.
TEST(StateValue, RemainderFailures) {
  EXPECT_THROW(5_i2 % 0_i2, std::domain_error);
  EXPECT_THROW(5_i2 % kEmpty, std::domain_error);
  EXPECT_THROW(StateValue(1e10f) % 24_i2, std::overflow_error);
}

struct CompareCase {
  const char* name;
  StateValue a;
  StateValue b;
  std::partial_ordering order;
};

class Compare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(Compare, IsNumericAcrossKinds) {
  const CompareCase& c = GetParam();
  EXPECT_EQ(c.a <=> c.b, c.order);
  EXPECT_EQ(c.a == c.b, c.order == std::partial_ordering::equivalent);
  EXPECT_EQ(c.a > c.b, c.order == std::partial_ordering::greater);
  EXPECT_EQ(c.a >= c.b, c.order != std::partial_ordering::less);
}

INSTANTIATE_TEST_SUITE_P(
    StateValue, Compare,
    ::testing::Values(
        //          name                a                  b                  a <=> b
        CompareCase{"EmptyIsZeroI2", kEmpty, 0_i2, std::partial_ordering::equivalent},
        CompareCase{"EmptyIsZeroFloat", kEmpty, StateValue(0.0f), std::partial_ordering::equivalent},
        CompareCase{"EmptyBelowOne", kEmpty, 1_i2, std::partial_ordering::less},
        CompareCase{"EmptyAboveNegative", kEmpty, StateValue(-0.5f), std::partial_ordering::greater},
        CompareCase{"I2EqualsI4", 3_i2, 3_i4, std::partial_ordering::equivalent},
        CompareCase{"I2BelowFraction", 2_i2, StateValue(2.5f), std::partial_ordering::less},
        CompareCase{"I2AboveFraction", 3_i2, StateValue(2.5f), std::partial_ordering::greater},
        CompareCase{"I4PastBound", 1000001_i4, 1000000_i4, std::partial_ordering::greater},
        CompareCase{"I4BelowLargeFloat", 16777216_i4, StateValue(16777218.0f), std::partial_ordering::less},
        CompareCase{"NegativeI2", -2_i2, -1_i2, std::partial_ordering::less}),
    CaseName());

TEST(StateValue, CopyKeepsKind) {
  for (const StateValue& original : {kEmpty, 1_i2, 1_i4, StateValue(1.0f)}) {
    // The copy starts as an Int16 0, so the assignment must replace the kind as well as the
    // number. Same compares storage, so an empty original must not turn into a zero.
    StateValue copy = 0_i2;
    copy = original;
    EXPECT_TRUE(testing::Same(copy, original));
  }
}

TEST(StateValue, ToInt32) {
  struct Case {
    StateValue value;
    std::optional<std::int32_t> expected;
  };
  // -2.5 rounds half to even to -2. Both ±3e9 lie outside the int32 range, so they give nullopt.
  const Case cases[] = {
      {kEmpty, 0},
      {-32767_i2, -32767},
      {2147483647_i4, 2147483647},
      {StateValue(2.5f), 2},
      {StateValue(3.5f), 4},
      {StateValue(-2.5f), -2},
      {StateValue(3e9f), std::nullopt},
      {StateValue(-3e9f), std::nullopt},
  };
  // The streamed number identifies the failing row.
  for (const Case& c : cases) EXPECT_EQ(c.value.ToInt32(), c.expected) << c.value.ToDouble();
}

TEST(StateValue, LiteralsAndNegation) {
  EXPECT_EQ((-1_i2).kind(), Kind::Int16);
  EXPECT_EQ((-1_i2).ToDouble(), -1);
  EXPECT_EQ((1000000_i4).kind(), Kind::Int32);
  // Negating the most negative 2-byte integer needs the wider kind.
  const StateValue lowest = -32767_i2 - 1_i2;
  // Negation computes 0_i2 - lowest, that is 0 - (-32768) = 32768, which exceeds INT16_MAX.
  EXPECT_EQ((-lowest).kind(), Kind::Int32);
  EXPECT_EQ((-lowest).ToDouble(), 32768);
}

}  // namespace
}  // namespace tazel
