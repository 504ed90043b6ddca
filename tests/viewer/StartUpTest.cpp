// The start-up: the order of its calls, its start values, and what events handled while it
// loads leave behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/viewer/FakePlatform.h"
#include "tests/viewer/TestSupport.h"
#include "viewer/TazelI4SingleShaft.h"

namespace tazel::testing {
namespace {

using ::tazel::testing::PrintTo;

using namespace literals;

constexpr std::int16_t kEsc = 27;

struct Viewer {
  explicit Viewer(int pumpLimit = 1000) : platform(pumpLimit), window(platform) { platform.Attach(window); }
  FakePlatform platform;
  TazelI4SingleShaft window;
};

TEST(StartUp, CallsInOrderAndSetsStartValues) {
  Viewer v;
  v.window.StartUp();

  std::vector<std::string> expected = {"PictureOf 1", "Show 1"};
  for (int i = 1; i <= 23; ++i) {
    expected.push_back("PictureOf " + std::to_string(i + 1));
    expected.push_back("Pump " + std::to_string(i));
  }
  EXPECT_EQ(v.platform.Log(), expected);

  const TazelI4SingleShaft& w = v.window;
  EXPECT_TRUE(Same(w.n, 1_i2));
  EXPECT_TRUE(Same(w.k, 1000000_i4));
  EXPECT_TRUE(Same(w.hl, 0_i2));
  for (const StateValue* untouched : {&w.l, &w.m, &w.mm, &w.nm, &w.n1, &w.mm1, &w.m1, &w.yyy}) {
    EXPECT_TRUE(Same(*untouched, kEmpty));
  }
  // Holders by name: entry i is Image<i + 1>, whatever order the layout keeps them in.
  for (int i = 0; i < TazelI4SingleShaft::kFrameCount; ++i) {
    const auto* picture = dynamic_cast<const FakePicture*>(w.pic[static_cast<std::size_t>(i)].get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->holder, i + 1);
  }
}

// Events handled in the start-up's pumps, and what is left when the loop begins.
struct LoadingCase {
  const char* name;
  std::vector<std::pair<int, std::vector<Event>>> script;  // pump, events
  StateValue nm;
  StateValue n1;
  StateValue yyy;
};

class EventsDuringLoading : public ::testing::TestWithParam<LoadingCase> {};

TEST_P(EventsDuringLoading, LeaveOnlyTheirTraces) {
  const LoadingCase& c = GetParam();
  Viewer v;
  for (const auto& [pump, events] : c.script) v.platform.Script(pump, events);
  v.window.StartUp();

  const TazelI4SingleShaft& w = v.window;
  // Start values always win over what a handler stored in n or k.
  EXPECT_TRUE(Same(w.n, 1_i2));
  EXPECT_TRUE(Same(w.k, 1000000_i4));
  EXPECT_TRUE(Same(w.hl, 0_i2));
  EXPECT_TRUE(Same(w.nm, c.nm));
  EXPECT_TRUE(Same(w.n1, c.n1));
  EXPECT_TRUE(Same(w.yyy, c.yyy));
  // Nothing during loading can set the marks or the frame.
  for (const StateValue* untouched : {&w.l, &w.m, &w.mm, &w.mm1, &w.m1}) EXPECT_TRUE(Same(*untouched, kEmpty));
  EXPECT_EQ(v.platform.Count<FakePlatform::ShowCall>(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, EventsDuringLoading,
    ::testing::Values(
        //          name            script (pump: events)                                 nm     n1      yyy
        LoadingCase{"Nothing", {}, kEmpty, kEmpty, kEmpty},
        LoadingCase{"CommandKeys", {{1, {Key{'+'}}}, {23, {Key{'-'}, Key{'/'}}}}, kEmpty, kEmpty, kEmpty},
        LoadingCase{"MoveOutsideDragMode", {{3, {Move{7.0f, 7.0f}}}}, kEmpty, kEmpty, kEmpty},
        LoadingCase{"OneClick", {{2, {Click{}}}}, 1_i2, kEmpty, kEmpty},
        LoadingCase{"KeyThenClick", {{1, {Key{'-'}}}, {2, {Click{}}}}, 1_i2, -1_i2, kEmpty},
        LoadingCase{"KeyAndClickInOnePump", {{4, {Key{'.'}, Click{}}}}, 1_i2, 2_i2, kEmpty},
        LoadingCase{"ClickThenMove", {{2, {Click{}}}, {4, {Move{1.0f, 3.5f}, Move{2.0f, 1.25f}}}}, 1_i2, kEmpty,
                    StateValue(1.25f)},
        LoadingCase{"TwoClicks", {{2, {Click{}}}, {9, {Click{}}}}, 0_i2, kEmpty, kEmpty},
        LoadingCase{"TwoClicksAroundAMove", {{2, {Click{}, Move{0.0f, 9.0f}, Click{}}}}, 0_i2, kEmpty,
                    StateValue(9.0f)}),
    CaseName());

// Esc or a double-click while loading ends the program inside that pump: the window is
// cleared, no further copy is made and no pass runs.
TEST(StartUp, EndsInsideTheLoadingPump) {
  struct Case {
    const char* name;
    int pump;
    std::vector<Event> events;
  };
  const Case cases[] = {
      {"EscFirstPump", 1, {Key{kEsc}}},
      {"EscLastPump", 23, {Key{'+'}, Key{kEsc}, Key{'-'}}},
      {"DoubleClick", 7, {Click{}, DblClick{}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Viewer v;
    v.platform.Script(c.pump, c.events);
    EXPECT_EQ(RunUntilStopped([&] { v.window.Activate(); }), Stop::Ended);
    const std::vector<std::string> log = v.platform.Log();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[log.size() - 3], "Pump " + std::to_string(c.pump));
    EXPECT_EQ(log[log.size() - 2], "Clear");
    EXPECT_EQ(log.back(), "End");
    EXPECT_EQ(v.platform.Count<FakePlatform::ShowCall>(), 1);
    EXPECT_EQ(v.platform.Count<FakePlatform::PictureOfCall>(), c.pump + 1);
  }
}

TEST(StartUp, FailedFirstShowEndsBeforeAnyPump) {
  Viewer v;
  v.platform.Script(1, {Key{kEsc}});
  v.platform.FailShow(1, -7);
  EXPECT_EQ(RunUntilStopped([&] { v.window.Activate(); }), Stop::Failed);
  EXPECT_EQ(v.platform.Log(), (std::vector<std::string>{"PictureOf 1", "Show 1", "Error"}));
  const RuntimeError error = *v.platform.LastError();
  EXPECT_EQ(error.failure, Failure::CallFailed);
  EXPECT_EQ(error.object, "Picture1");
  EXPECT_EQ(error.status, -7);
}

// Whole runs: what the frames do after traces left by the loading.
TEST(StartUp, LoadingTracesShapeTheFirstPasses) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::vector<Event>>> script;
    std::vector<int> frames;  // every frame shown, the start-up's included
  };
  const Case cases[] = {
      // The first pass shows pic(1); the run goes forwards.
      {"NoInput", {}, {0, 1, 2, 3, 4, 5}},
      {"KeyHasNoEffect", {{5, {Key{'-'}}}}, {0, 1, 2, 3, 4, 5}},
      // The start run goes on in drag mode; the click that ends it restores an empty n,
      // and the animation holds.
      {"OneClickThenClick", {{10, {Click{}}}, {PassPump(2), {Click{}}}}, {0, 1, 2, 2, 2, 2}},
      // The restored "-" starts the backward run.
      {"MinusClickThenClick", {{1, {Key{'-'}}}, {10, {Click{}}}, {PassPump(2), {Click{}}}}, {0, 1, 2, 0, 23, 22}},
      // The first drag move after loading is measured against the loading's position.
      {"DragPositionOutlasts",
       {{2, {Click{}, Move{0.0f, 20.0f}}}, {PassPump(1), {Move{0.0f, 10.0f}}}},
       {0, 1, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Viewer v(PassPump(5) - 1);
    for (const auto& [pump, events] : c.script) v.platform.Script(pump, events);
    EXPECT_EQ(RunUntilStopped([&] { v.window.Activate(); }), Stop::PumpLimit);
    EXPECT_EQ(v.platform.ShownFrames(), c.frames);
  }
}

}  // namespace
}  // namespace tazel::testing
