// Esc and the double-click end the program from every state, inside the pump that
// dispatched them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/viewer/FakePlatform.h"
#include "viewer/TazelI4SingleShaft.h"

namespace tazel::testing {
namespace {

TEST(Ending, FromEveryState) {
  struct State {
    const char* name;
    std::vector<std::pair<int, std::vector<Event>>> script;
    int endPump;  // the pump that carries the ending
  };
  const State states[] = {
      {"Loading", {{3, {Click{}}}}, 12},
      {"StartRun", {}, PassPump(2)},
      {"BackwardRun", {{PassPump(1), {Key{'-'}}}}, PassPump(3)},
      {"ForwardRun", {{PassPump(1), {Key{'+'}}}}, PassPump(3)},
      {"Stopped", {{PassPump(1), {Key{'.'}}}}, PassPump(3)},
      {"DragMode", {{PassPump(1), {Click{}}}, {PassPump(2), {Move{1.0f, 2.0f}}}}, PassPump(3)},
      {"CommandPending", {}, PassPump(1)},
  };
  struct Ending {
    const char* name;
    std::vector<Event> events;
  };
  const Ending endings[] = {
      {"Esc", {Key{'+'}, Key{27}}},
      {"DoubleClick", {Key{'+'}, Click{}, DblClick{}}},
  };
  for (const State& state : states) {
    for (const Ending& ending : endings) {
      SCOPED_TRACE(std::string(state.name) + " " + ending.name);
      FakePlatform platform;
      TazelI4SingleShaft window(platform);
      platform.Attach(window);
      // A quick pace for the loop's passes.
      if (state.endPump > kStartUpPumps) platform.Script(PassPump(1), {Move{0.0f, 0.0f}});
      for (const auto& [pump, events] : state.script) platform.Script(pump, events);
      platform.Script(state.endPump, ending.events);

      EXPECT_EQ(RunUntilStopped([&] { window.Activate(); }), Stop::Ended);
      const std::vector<std::string> log = platform.Log();
      ASSERT_GE(log.size(), 3u);
      // Cleared and ended inside that pump: nothing is shown after it.
      EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
                (std::vector<std::string>{"Pump " + std::to_string(state.endPump), "Clear", "End"}));
      const int passes = state.endPump > kStartUpPumps ? state.endPump - kStartUpPumps : 0;
      EXPECT_EQ(platform.Count<FakePlatform::ShowCall>(), 1 + passes);
    }
  }
}

}  // namespace
}  // namespace tazel::testing
