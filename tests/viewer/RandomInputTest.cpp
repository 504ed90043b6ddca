// Random input through the fake platform: whatever the user does, the loop's invariants
// hold after every pass and no position faults. Fixed seeds, so every run is the same.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tests/viewer/FakePlatform.h"
#include "tests/viewer/TestSupport.h"
#include "viewer/TazelI4SingleShaft.h"

namespace tazel::testing {
namespace {

using namespace literals;

constexpr float kWidth = 14.882802f;
constexpr int kColumns = 1020;  // the drawing area
constexpr int kRows = 764;
constexpr int kReach = 32767;   // how far past the surface a held button can take the pointer

// A pointer pixel, relative to the drawing area's top-left pixel, in the surface's units.
float UnitsX(int column) { return static_cast<float>(column) * kWidth / kColumns; }
float UnitsY(int row) { return static_cast<float>(row) * 0.0390625f; }

bool IsOneOf(const StateValue& v, std::initializer_list<StateValue> allowed) {
  for (const StateValue& a : allowed) {
    if (v.storage() == a.storage()) return true;
  }
  return false;
}

class RandomEvents {
 public:
  explicit RandomEvents(unsigned seed) : random_(seed) {}

  Event Next() {
    // Endings are rare, so most runs go on to the pump limit.
    const int pick = Uniform(0, 9999);
    if (pick < 2000) return Key{Command()};
    if (pick < 4000) return Key{static_cast<std::int16_t>(Uniform(-32768, 32767))};
    if (pick < 4001) return Key{27};
    if (pick < 5500) return Click{};
    if (pick < 5501) return DblClick{};
    // Mostly over the drawing area; sometimes anywhere a held button can reach.
    const bool far = Uniform(0, 39) == 0;
    const int column = far ? Uniform(-kReach, kColumns - 1 + kReach) : Uniform(0, kColumns - 1);
    const int row = far ? Uniform(-kReach, kRows - 1 + kReach) : Uniform(0, kRows - 1);
    return Move{UnitsX(column), UnitsY(row), static_cast<std::int16_t>(Uniform(0, 7)),
                static_cast<std::int16_t>(Uniform(0, 7))};
  }

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

 private:
  std::int16_t Command() {
    static constexpr char kKeys[] = {'-', '+', ',', '/', '*', ' ', '.'};
    return kKeys[Uniform(0, 6)];
  }
  std::mt19937 random_;
};

// Checks what must hold after every pass (and after every start-up copy).
void CheckInvariants(const TazelI4SingleShaft& w, const FakePlatform& platform, int pump) {
  SCOPED_TRACE("pump " + std::to_string(pump));
  constexpr StateValue E{};
  EXPECT_TRUE(IsOneOf(w.n, {E, -2_i2, -1_i2, 0_i2, 1_i2, 2_i2, 3_i2})) << ::testing::PrintToString(w.n);
  EXPECT_TRUE(IsOneOf(w.m, {E, 0_i2, 1_i2}));
  EXPECT_TRUE(IsOneOf(w.mm, {E, 0_i2, 1_i2}));
  EXPECT_FALSE(w.m == 1_i2 && w.mm == 1_i2);
  EXPECT_TRUE(IsOneOf(w.nm, {E, 0_i2, 1_i2}));
  if (pump > kStartUpPumps) {
    ASSERT_EQ(w.l.kind(), StateValue::Kind::Int16);
    const double l = w.l.ToDouble();
    EXPECT_TRUE(l >= 0 && l <= 23) << l;
    // The pass showed the frame it computed.
    EXPECT_EQ(platform.ShownFrames().back(), static_cast<int>(l));
    // The pace is always a number Delay can count to.
    EXPECT_TRUE(std::isfinite(w.k.ToDouble()));
  }
}

TEST(RandomInput, InvariantsHoldAfterEveryPass) {
  constexpr int kPumps = 400;
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomEvents random(seed);
    FakePlatform platform(kPumps);
    TazelI4SingleShaft window(platform);
    platform.Attach(window);
    for (int pump = 1; pump <= kPumps; ++pump) {
      std::vector<Event> events;
      for (int i = random.Uniform(0, 3); i > 0; --i) events.push_back(random.Next());
      platform.Script(pump, events);
    }
    platform.onPump = [&](int pump) { CheckInvariants(window, platform, pump); };

    const Stop stop = RunUntilStopped([&] { window.Activate(); });
    // Esc or a double-click may end the run early; a runtime error never may.
    EXPECT_NE(stop, Stop::Failed) << platform.LastError()->object;
  }
}

// Every position the platform can deliver, over a grid that covers the whole reach and its
// edges, gives a finite pace without a fault.
TEST(RandomInput, EveryReachablePositionHasAPace) {
  const int lowest = -kReach;
  for (int column = lowest; column <= kColumns - 1 + kReach; column += (column < kColumns + kReach - 120 ? 97 : 1)) {
    for (int row = lowest; row <= kRows - 1 + kReach; row += (row < kRows + kReach - 120 ? 89 : 1)) {
      const std::optional<float> pace = PaceProduct(UnitsX(column), UnitsY(row));
      ASSERT_TRUE(pace.has_value()) << column << ", " << row;
      ASSERT_LT(std::fabs(*pace), 2e7f) << column << ", " << row;
    }
  }
}

}  // namespace
}  // namespace tazel::testing
