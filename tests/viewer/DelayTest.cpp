// Delay's busy count and its one pump.
#include <gtest/gtest.h>

#include "tests/viewer/FakePlatform.h"
#include "tests/viewer/TestSupport.h"
#include "viewer/BusyCount.h"
#include "viewer/TazelI4SingleShaft.h"

namespace tazel::testing {
namespace {

using ::tazel::testing::PrintTo;

using namespace literals;

struct CountCase {
  const char* name;
  StateValue k;
  long passes;
  StateValue counterAfter;  // the counter when the count is over, with its kind
};

class BusyCountOf : public ::testing::TestWithParam<CountCase> {};

TEST_P(BusyCountOf, MakesWholePartPlusOnePasses) {
  const CountCase& c = GetParam();
  long passes = 0;
  const StateValue counter = BusyCount(c.k, [&] { ++passes; });
  EXPECT_EQ(passes, c.passes);
  EXPECT_TRUE(Same(counter, c.counterAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Delay, BusyCountOf,
    ::testing::Values(
        //        name              k                       passes    counter after
        CountCase{"StartValue", 1000000_i4, 1000001, 1000001_i4},
        CountCase{"DragMode", 10000_i2, 10001, 10001_i2},
        CountCase{"WidensPast2Bytes", 32767_i2, 32768, 32768_i4},
        CountCase{"FloatZero", StateValue(0.0f), 1, 1_i2},
        CountCase{"FloatBelowOne", StateValue(0.4f), 1, 1_i2},
        CountCase{"FloatTwoAndAHalf", StateValue(2.5f), 3, 3_i2},
        CountCase{"FloatJustBelowThree", StateValue(2.9999f), 3, 3_i2},
        CountCase{"FloatTenAndAHalf", StateValue(10.5f), 11, 11_i2},
        CountCase{"FloatCentrePace", StateValue(3331.189697265625f), 3332, 3332_i2},
        CountCase{"FloatAbove2Bytes", StateValue(53299.03515625f), 53300, 53300_i4},
        CountCase{"FloatNegative", StateValue(-0.5f), 0, 0_i2},
        CountCase{"IntegerNegative", -120_i2, 0, 0_i2}),
    CaseName());

TEST(Delay, ReadsTheBoundOnce) {
  StateValue k = 5_i2;
  long passes = 0;
  BusyCount(k, [&] {
    ++passes;
    k = 1000_i2;
  });
  EXPECT_EQ(passes, 6);
}

// Exactly one pump per call, also when the count makes no pass; a move handled there
// changes k for the next call only.
TEST(Delay, PumpsOnceAfterTheCount) {
  for (const StateValue k : {-120_i2, StateValue(0.0f), 10000_i2}) {
    FakePlatform platform;
    TazelI4SingleShaft window(platform);
    platform.Attach(window);
    window.k = k;
    platform.Script(1, {Move{1.0f, 0.5f}});
    window.Delay();
    EXPECT_EQ(platform.Log(), std::vector<std::string>{"Pump 1"});
    EXPECT_TRUE(Same(window.k, StateValue(15.0f)));
  }
}

}  // namespace
}  // namespace tazel::testing
