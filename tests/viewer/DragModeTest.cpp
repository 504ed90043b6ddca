// Click switches drag mode, saving and restoring the loop state; a double-click ends.
#include <gtest/gtest.h>

#include <vector>

#include "tests/viewer/FakePlatform.h"
#include "tests/viewer/TestSupport.h"
#include "viewer/TazelI4SingleShaft.h"

namespace tazel::testing {
namespace {

using ::tazel::testing::PrintTo;
using namespace literals;

constexpr StateValue E{};  // empty

struct LoopState {
  StateValue n, mm, m;
};

struct ClickCase {
  const char* name;
  StateValue nm;
  LoopState live;      // n, mm, m before the click
  LoopState saved;     // n1, mm1, m1 before the click
  StateValue nmAfter;
  LoopState liveAfter;
  LoopState savedAfter;
};

class ClickSwitch : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickSwitch, SwitchesAndSavesOrRestores) {
  const ClickCase& c = GetParam();
  FakePlatform platform;
  TazelI4SingleShaft w(platform);
  w.nm = c.nm;
  w.n = c.live.n, w.mm = c.live.mm, w.m = c.live.m;
  w.n1 = c.saved.n, w.mm1 = c.saved.mm, w.m1 = c.saved.m;
  w.k = 10000_i2;
  w.l = 7_i2;
  w.yyy = StateValue(3.0f);

  w.Picture1_Click();

  EXPECT_TRUE(Same(w.nm, c.nmAfter));
  EXPECT_TRUE(Same(w.n, c.liveAfter.n));
  EXPECT_TRUE(Same(w.mm, c.liveAfter.mm));
  EXPECT_TRUE(Same(w.m, c.liveAfter.m));
  EXPECT_TRUE(Same(w.n1, c.savedAfter.n));
  EXPECT_TRUE(Same(w.mm1, c.savedAfter.mm));
  EXPECT_TRUE(Same(w.m1, c.savedAfter.m));
  // Pace, frame and drag position are neither saved nor restored.
  EXPECT_TRUE(Same(w.k, 10000_i2));
  EXPECT_TRUE(Same(w.l, 7_i2));
  EXPECT_TRUE(Same(w.yyy, StateValue(3.0f)));
  EXPECT_TRUE(platform.calls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    DragMode, ClickSwitch,
    ::testing::Values(
        //        name                 nm    n, mm, m before         n1, mm1, m1 before     nm after  n, mm, m after          n1, mm1, m1 after
        ClickCase{"EnterFromEmpty", E, {1_i2, E, E}, {E, E, E}, 1_i2, {1_i2, E, E}, {1_i2, E, E}},
        ClickCase{"EnterFromZero", 0_i2, {1_i2, 0_i2, 1_i2}, {E, E, E}, 1_i2, {1_i2, 0_i2, 1_i2}, {1_i2, 0_i2, 1_i2}},
        ClickCase{"EnterWithPendingKey", 0_i2, {3_i2, 0_i2, 1_i2}, {2_i2, 0_i2, 0_i2}, 1_i2, {3_i2, 0_i2, 1_i2},
                  {3_i2, 0_i2, 1_i2}},
        ClickCase{"Leave", 1_i2, {2_i2, 0_i2, 0_i2}, {1_i2, 0_i2, 1_i2}, 0_i2, {1_i2, 0_i2, 1_i2},
                  {1_i2, 0_i2, 1_i2}},
        ClickCase{"LeaveRestoresEmpty", 1_i2, {-2_i2, 0_i2, 0_i2}, {E, E, E}, 0_i2, {E, E, E}, {E, E, E}}),
    CaseName());

// The worked example: drag mode entered during a backward run showing frame 10.
TEST(DragMode, StopsTheRunAndRestoresIt) {
  FakePlatform platform(PassPump(20) - 1);
  TazelI4SingleShaft window(platform);
  platform.Attach(window);
  platform.Script(PassPump(12), {Key{'-'}});   // pass 13 shows 10, running backwards
  platform.Script(PassPump(13), {Click{}});    // passes 14, 15 show 9, 8
  platform.Script(PassPump(15), {Move{3.0f, 5.0f}});  // not upwards: stop on 8
  platform.Script(PassPump(16), {Move{3.0f, 6.0f}});  // 9
  platform.Script(PassPump(17), {Move{9.0f, 6.0f}});  // level: 10
  platform.Script(PassPump(18), {Click{}});    // the backward run again
  EXPECT_EQ(RunUntilStopped([&] { window.Activate(); }), Stop::PumpLimit);

  const std::vector<int> frames = platform.ShownFrames();
  ASSERT_EQ(frames.size(), 21u);
  EXPECT_EQ(std::vector<int>(frames.begin() + 13, frames.end()), (std::vector<int>{10, 9, 8, 8, 9, 10, 9, 8}));
  // The restored run keeps the drag pace until the pointer moves outside drag mode.
  EXPECT_TRUE(Same(window.k, 10000_i2));
  EXPECT_TRUE(Same(window.nm, 0_i2));
}

// Whole runs: drag mode against the runs and commands around it.
TEST(DragMode, AgainstRunsAndCommands) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::vector<Event>>> script;
    std::vector<int> frames;  // shown from the first pass on
  };
  const Case cases[] = {
      // The first drag step in the start run moves a frame, then the animation holds.
      {"StepsTheStartRun", {{PassPump(1), {Click{}}}, {PassPump(2), {Move{5.0f, 1.0f}}}}, {1, 2, 3, 3, 3, 3}},
      // In a run a key started, the first drag step only stops it.
      {"StopsAKeyRun", {{PassPump(1), {Key{'+'}}}, {PassPump(2), {Click{}}}, {PassPump(3), {Move{5.0f, 1.0f}}}},
       {1, 3, 4, 4, 4, 4}},
      // A key pending at the click is saved with it: carried out now, and again on leaving.
      {"PendingKeyActsTwice", {{PassPump(2), {Key{'+'}, Click{}}}, {PassPump(4), {Click{}}}}, {1, 2, 4, 5, 7, 8}},
      // Two clicks between passes give back what they found; the key between them is lost.
      {"TwoClicksRestore", {{PassPump(1), {Key{'-'}}}, {PassPump(2), {Click{}, Key{'.'}, Click{}}}},
       {1, 23, 22, 21, 20, 19}},
      // Keys still act in drag mode.
      {"KeysInDragMode", {{PassPump(1), {Click{}}}, {PassPump(2), {Key{'-'}}}}, {1, 2, 0, 23, 22, 21}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakePlatform platform(PassPump(6) - 1);
    TazelI4SingleShaft window(platform);
    platform.Attach(window);
    for (const auto& [pump, events] : c.script) platform.Script(pump, events);
    EXPECT_EQ(RunUntilStopped([&] { window.Activate(); }), Stop::PumpLimit);
    std::vector<int> frames = platform.ShownFrames();
    frames.erase(frames.begin());  // the start-up's pic(0)
    EXPECT_EQ(frames, c.frames);
  }
}

TEST(DragMode, DoubleClickSwitchesThenEnds) {
  for (const Status clear : {0, -9}) {
    FakePlatform platform;
    TazelI4SingleShaft window(platform);
    platform.Attach(window);
    platform.clearStatus = clear;
    window.n = 1_i2;
    platform.Script(1, {Key{'+'}, Click{}, DblClick{}});
    const Stop stop = RunUntilStopped([&] { platform.PumpEvents(); });
    EXPECT_TRUE(Same(window.nm, 1_i2));
    EXPECT_TRUE(Same(window.n1, 3_i2));
    if (clear == 0) {
      EXPECT_EQ(stop, Stop::Ended);
      EXPECT_EQ(platform.Log(), (std::vector<std::string>{"Pump 1", "Clear", "End"}));
    } else {
      EXPECT_EQ(stop, Stop::Failed);
      EXPECT_EQ(platform.Log(), (std::vector<std::string>{"Pump 1", "Clear", "Error"}));
      EXPECT_EQ(platform.LastError()->object, "TazelI4SingleShaft");
      EXPECT_EQ(platform.LastError()->status, -9);
    }
  }
}

}  // namespace
}  // namespace tazel::testing
