// Mouse motion: the pace product outside drag mode, scrubbing inside it.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "tests/viewer/FakePlatform.h"
#include "tests/viewer/TestSupport.h"
#include "viewer/TazelI4SingleShaft.h"

namespace tazel::testing {
namespace {

using ::tazel::testing::PrintTo;
using namespace literals;

constexpr float kWidth = 14.882802f;  // the surface's scale, 0x416E1FF5
constexpr float kHeight = 29.84375f;  // 0x41EEC000

struct PaceCase {
  const char* name;
  float X, Y;
  float pace;  // exact: the product rounded once
};

class Pace : public ::testing::TestWithParam<PaceCase> {};

TEST_P(Pace, IsTheProductRoundedOnce) {
  const PaceCase& c = GetParam();
  const std::optional<float> pace = PaceProduct(c.X, c.Y);
  ASSERT_TRUE(pace.has_value());
  EXPECT_EQ(*pace, c.pace);
}

INSTANTIATE_TEST_SUITE_P(
    Pace, Pace,
    ::testing::Values(
        //       name               X            Y           pace
        PaceCase{"Centre", 7.441401f, 14.921875f, 3331.189697265625f},
        PaceCase{"FarCorner", kWidth, kHeight, 13324.7587890625f},
        PaceCase{"BottomRightPixel", 14.868211f, 29.8046875f, 13294.271484375f},
        // Rounding after each multiplication would give 502.294586181640625.
        PaceCase{"RoundedOnlyOnce", kWidth, 1.125f, 502.2945556640625f},
        PaceCase{"TwiceTheExtent", 2 * kWidth, 2 * kHeight, 53299.03515625f},
        PaceCase{"TopEdge", 9.0f, 0.0f, 0.0f},
        PaceCase{"LeftEdge", 0.0f, 20.0f, 0.0f},
        PaceCase{"LeftOfTheSurface", -1.0f, 2.0f, -60.0f},
        PaceCase{"AboveTheSurface", 1.5f, -2.0f, -90.0f},
        PaceCase{"BothNegative", -1.0f, -2.0f, 60.0f},
        // The farthest a held button can take the pointer: 32767 pixels past each edge.
        PaceCase{"FarBeyond", 33786 * kWidth / 1020, 33530 * 0.0390625f, 19370290.0f}),
    CaseName());

TEST(Pace, FaultsAreCaught) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  const std::pair<float, float> faults[] = {
      {inf, 0.0f},      // invalid operation
      {0.0f, -inf},     // invalid operation
      {3e38f, 3e38f},   // overflow when rounded to float
      {-3e38f, 3e38f},  // the same, negative
      {inf, 1.0f},      // no flag, but not a number to count to
      {nan, 1.0f},
  };
  for (const auto& [X, Y] : faults) EXPECT_FALSE(PaceProduct(X, Y).has_value()) << X << ", " << Y;
}

TEST(Pace, FlagsLeftByOtherWorkDoNotCount) {
  std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  EXPECT_EQ(PaceProduct(1.0f, 2.0f), 60.0f);
}

class MouseMove : public ::testing::Test {
 protected:
  MouseMove() : window(platform) { platform.Attach(window); }
  void Move(float X, float Y) {
    std::int16_t button = 1, shift = 0;
    window.Picture1_MouseMove(button, shift, X, Y);
  }
  FakePlatform platform;
  TazelI4SingleShaft window;
};

TEST_F(MouseMove, OutsideDragModeSetsOnlyThePace) {
  for (const StateValue nm : {kEmpty, 0_i2}) {
    window.nm = nm;
    window.n = 3_i2;
    Move(7.441401f, 14.921875f);
    EXPECT_TRUE(Same(window.k, StateValue(3331.189697265625f)));
    EXPECT_TRUE(Same(window.n, 3_i2));
    EXPECT_TRUE(Same(window.yyy, kEmpty));
  }
}

TEST_F(MouseMove, FaultIsARuntimeErrorAndKeepsThePace) {
  window.k = 1000000_i4;
  EXPECT_EQ(RunUntilStopped([&] { Move(std::numeric_limits<float>::infinity(), 0.0f); }), Stop::Failed);
  EXPECT_EQ(platform.LastError()->failure, Failure::FloatingPoint);
  EXPECT_EQ(platform.LastError()->object, "Picture1");
  EXPECT_TRUE(Same(window.k, 1000000_i4));
}

struct DragCase {
  const char* name;
  StateValue yyy;  // before the move
  float Y;
  StateValue n;  // the step asked for
};

class DragMove : public MouseMove, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragMove, AsksForOneStepByDirection) {
  const DragCase& c = GetParam();
  window.nm = 1_i2;
  window.yyy = c.yyy;
  // X is not read in drag mode: not even a non-number faults.
  Move(std::numeric_limits<float>::quiet_NaN(), c.Y);
  EXPECT_TRUE(platform.calls().empty());
  EXPECT_TRUE(Same(window.n, c.n));
  EXPECT_TRUE(Same(window.k, 10000_i2));
  EXPECT_TRUE(Same(window.yyy, StateValue(c.Y)));
}

INSTANTIATE_TEST_SUITE_P(
    Pace, DragMove,
    ::testing::Values(
        //       name                yyy before          Y        n
        DragCase{"FirstMoveOnSurface", kEmpty, 0.0f, 2_i2},
        DragCase{"FirstMoveAbove", kEmpty, -0.0390625f, -2_i2},
        DragCase{"Down", StateValue(5.0f), 5.0390625f, 2_i2},
        DragCase{"Level", StateValue(5.0f), 5.0f, 2_i2},
        DragCase{"Up", StateValue(5.0f), 4.9609375f, -2_i2},
        DragCase{"UpAboveTheSurface", StateValue(-1.0f), -2.0f, -2_i2}),
    CaseName());

// Two drag moves handled before a pass: the last one decides, against the one before it.
TEST_F(MouseMove, LastDragMoveWins) {
  window.nm = 1_i2;
  window.yyy = StateValue(10.0f);
  Move(1.0f, 20.0f);
  Move(1.0f, 19.0f);
  EXPECT_TRUE(Same(window.n, -2_i2));
  EXPECT_TRUE(Same(window.yyy, StateValue(19.0f)));
}

}  // namespace
}  // namespace tazel::testing
