// One pass of the animation loop: every command value against every state of the run marks,
// and the pass's failures.
#include <gtest/gtest.h>

#include <vector>

#include "tests/viewer/FakePlatform.h"
#include "tests/viewer/TestSupport.h"
#include "viewer/TazelI4SingleShaft.h"

namespace tazel::testing {
namespace {

using ::tazel::testing::PrintTo;

using namespace literals;

// A started window whose next Delay makes no pass, so one loop pass can be run alone.
class OnePass : public ::testing::Test {
 protected:
  OnePass() : window(platform) {
    platform.Attach(window);
    window.StartUp();
    window.k = -1_i2;
  }
  FakePlatform platform;
  TazelI4SingleShaft window;
};

struct CommandCase {
  const char* name;
  StateValue n, m, mm, l;              // before the pass
  int shown;                           // the frame the pass shows (its new l)
  StateValue nAfter, mAfter, mmAfter;  // after the pass
};

class Commands : public OnePass, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(Commands, MoveTheFrameAndSetTheMarks) {
  const CommandCase& c = GetParam();
  window.n = c.n;
  window.m = c.m;
  window.mm = c.mm;
  window.l = c.l;
  window.LoopPass();

  EXPECT_EQ(platform.ShownFrames().back(), c.shown);
  EXPECT_TRUE(Same(window.l, StateValue(static_cast<std::int16_t>(c.shown))));
  EXPECT_TRUE(Same(window.n, c.nAfter));
  EXPECT_TRUE(Same(window.m, c.mAfter));
  EXPECT_TRUE(Same(window.mm, c.mmAfter));
  EXPECT_EQ(platform.Count<FakePlatform::PumpCall>(), 23 + 1);
}

constexpr StateValue E{};  // empty

INSTANTIATE_TEST_SUITE_P(
    AnimationLoop, Commands,
    ::testing::Values(
        //          name                  n       m      mm     l      shown  n after m after mm after
        // -1: two frames back whatever the marks, then a backward run.
        CommandCase{"BackRunFromStart", -1_i2, E, E, 5_i2, 3, 1_i2, 1_i2, 0_i2},
        CommandCase{"BackRunStopped", -1_i2, 0_i2, 0_i2, 5_i2, 3, 1_i2, 1_i2, 0_i2},
        CommandCase{"BackRunInBackRun", -1_i2, 1_i2, 0_i2, 5_i2, 3, 1_i2, 1_i2, 0_i2},
        CommandCase{"BackRunInForwardRun", -1_i2, 0_i2, 1_i2, 5_i2, 3, 1_i2, 1_i2, 0_i2},
        CommandCase{"BackRunWrapsAtZero", -1_i2, 0_i2, 0_i2, 0_i2, 22, 1_i2, 1_i2, 0_i2},
        // 3: two frames forward whatever the marks, then a forward run.
        CommandCase{"ForwardRunFromStart", 3_i2, E, E, 5_i2, 7, 1_i2, 0_i2, 1_i2},
        CommandCase{"ForwardRunInBackRun", 3_i2, 1_i2, 0_i2, 5_i2, 7, 1_i2, 0_i2, 1_i2},
        CommandCase{"ForwardRunInForwardRun", 3_i2, 0_i2, 1_i2, 5_i2, 7, 1_i2, 0_i2, 1_i2},
        CommandCase{"ForwardRunWrapsAt23", 3_i2, 0_i2, 0_i2, 23_i2, 1, 1_i2, 0_i2, 1_i2},
        // -2: one frame back unless a run is marked, then stopped.
        CommandCase{"StepBackFromStart", -2_i2, E, E, 5_i2, 4, 0_i2, 0_i2, 0_i2},
        CommandCase{"StepBackStopped", -2_i2, 0_i2, 0_i2, 5_i2, 4, 0_i2, 0_i2, 0_i2},
        CommandCase{"StopBackRun", -2_i2, 1_i2, 0_i2, 5_i2, 5, 0_i2, 0_i2, 0_i2},
        CommandCase{"StopForwardRunBack", -2_i2, 0_i2, 1_i2, 5_i2, 5, 0_i2, 0_i2, 0_i2},
        CommandCase{"StepBackWrapsAtZero", -2_i2, E, E, 0_i2, 23, 0_i2, 0_i2, 0_i2},
        CommandCase{"StopBackRunAtZero", -2_i2, 1_i2, 0_i2, 0_i2, 0, 0_i2, 0_i2, 0_i2},
        // 2: one frame forward unless a run is marked, then stopped.
        CommandCase{"StepForwardFromStart", 2_i2, E, E, 5_i2, 6, 0_i2, 0_i2, 0_i2},
        CommandCase{"StepForwardStopped", 2_i2, 0_i2, 0_i2, 5_i2, 6, 0_i2, 0_i2, 0_i2},
        CommandCase{"StopBackRunForward", 2_i2, 1_i2, 0_i2, 5_i2, 5, 0_i2, 0_i2, 0_i2},
        CommandCase{"StopForwardRun", 2_i2, 0_i2, 1_i2, 5_i2, 5, 0_i2, 0_i2, 0_i2},
        CommandCase{"StepForwardWrapsAt23", 2_i2, 0_i2, 0_i2, 23_i2, 0, 0_i2, 0_i2, 0_i2},
        CommandCase{"StopBackRunForwardAtZero", 2_i2, 1_i2, 0_i2, 0_i2, 0, 0_i2, 0_i2, 0_i2},
        // 1: keep running, forwards unless a backward run is marked.
        CommandCase{"StartRun", 1_i2, E, E, 5_i2, 6, 1_i2, E, E},
        CommandCase{"StartRunFirstPass", 1_i2, E, E, E, 1, 1_i2, E, E},
        CommandCase{"ForwardRun", 1_i2, 0_i2, 1_i2, 5_i2, 6, 1_i2, 0_i2, 1_i2},
        CommandCase{"ForwardRunWraps", 1_i2, 0_i2, 1_i2, 23_i2, 0, 1_i2, 0_i2, 1_i2},
        CommandCase{"BackRun", 1_i2, 1_i2, 0_i2, 5_i2, 4, 1_i2, 1_i2, 0_i2},
        CommandCase{"BackRunWraps", 1_i2, 1_i2, 0_i2, 0_i2, 23, 1_i2, 1_i2, 0_i2},
        // 0 or empty: hold, and show the same frame again.
        CommandCase{"Hold", 0_i2, 0_i2, 0_i2, 5_i2, 5, 0_i2, 0_i2, 0_i2},
        CommandCase{"HoldEmpty", E, E, E, 5_i2, 5, E, E, E}),
    CaseName());

TEST_F(OnePass, IndexOutsideTheFramesIsAnError) {
  for (const StateValue bank : {1_i2, -1_i2}) {
    window.hl = bank;
    window.n = 1_i2;
    window.l = 3_i2;
    EXPECT_EQ(RunUntilStopped([&] { window.LoopPass(); }), Stop::Failed);
    EXPECT_EQ(platform.LastError()->failure, Failure::IndexOutOfRange);
    EXPECT_EQ(platform.LastError()->object, "pic");
    EXPECT_EQ(platform.Count<FakePlatform::ShowCall>(), 1);  // only the start-up's
  }
}

TEST_F(OnePass, FailedShowIsAnErrorBeforeTheWait) {
  platform.FailShow(2, -3);
  EXPECT_EQ(RunUntilStopped([&] { window.LoopPass(); }), Stop::Failed);
  const RuntimeError error = *platform.LastError();
  EXPECT_EQ(error.failure, Failure::CallFailed);
  EXPECT_EQ(error.object, "Picture1");
  EXPECT_EQ(error.operation, "ShowPicture");
  EXPECT_EQ(error.status, -3);
  EXPECT_EQ(platform.Count<FakePlatform::PumpCall>(), 23);
}

// Whole runs through Activate: sequences of frames for keys handled in the loop's pumps.
TEST(AnimationLoop, KeysStoredBetweenPasses) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::vector<Event>>> script;
    std::vector<int> frames;  // shown from the first pass on
  };
  const Case cases[] = {
      {"StartRun", {}, {1, 2, 3, 4, 5, 6}},
      // "-" while showing 2: two back, then one a pass.
      {"BackwardRun", {{PassPump(2), {Key{'-'}}}}, {1, 2, 0, 23, 22, 21}},
      {"ForwardRun", {{PassPump(1), {Key{','}}}}, {1, 3, 4, 5, 6, 7}},
      // "/" in the start run steps back and stops; in a run it stops on the frame.
      {"SlashInStartRun", {{PassPump(2), {Key{'/'}}}}, {1, 2, 1, 1, 1, 1}},
      {"SlashInBackwardRun", {{PassPump(1), {Key{'-'}}}, {PassPump(3), {Key{'/'}}}}, {1, 23, 22, 22, 22, 22}},
      // Space in the start run equals its next step, then stops.
      {"SpaceInStartRun", {{PassPump(1), {Key{' '}}}}, {1, 2, 2, 2, 2, 2}},
      {"StarInForwardRun", {{PassPump(1), {Key{'+'}}}, {PassPump(2), {Key{'*'}}}}, {1, 3, 3, 3, 3, 3}},
      // Stopped: one step per pass that finds a command.
      {"StepsWhenStopped",
       {{PassPump(1), {Key{'.'}}}, {PassPump(2), {Key{'.'}}}, {PassPump(4), {Key{'/'}}}},
       {1, 2, 3, 3, 2, 2}},
      // The last store before a pass wins; a key pressed twice acts once.
      {"LastStoreWins", {{PassPump(1), {Key{'-'}, Key{'.'}}}}, {1, 2, 2, 2, 2, 2}},
      {"MinusThenSlash", {{PassPump(1), {Key{'-'}, Key{'/'}}}}, {1, 0, 0, 0, 0, 0}},
      {"TwiceActsOnce", {{PassPump(1), {Key{'+'}, Key{'+'}}}}, {1, 3, 4, 5, 6, 7}},
      {"OtherKeysChangeNothing", {{PassPump(1), {Key{'/'}, Key{'a'}, Key{13}}}}, {1, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakePlatform platform(PassPump(6) - 1);
    TazelI4SingleShaft window(platform);
    platform.Attach(window);
    // A move at the top edge sets the fastest pace, so the runs stay short.
    platform.Script(PassPump(1), {Move{0.0f, 0.0f}});
    for (const auto& [pump, events] : c.script) platform.Script(pump, events);
    EXPECT_EQ(RunUntilStopped([&] { window.Activate(); }), Stop::PumpLimit);
    std::vector<int> frames = platform.ShownFrames();
    frames.erase(frames.begin());  // the start-up's pic(0)
    EXPECT_EQ(frames, c.frames);
  }
}

}  // namespace
}  // namespace tazel::testing
