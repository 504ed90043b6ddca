// The whole program: in a real X window it plays its frames and Esc ends it; without one it
// says so in one line.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

#include "FrameOnScreen.h"
#include "ProbeProcess.h"

namespace tazel {
namespace {

using namespace std::chrono_literals;
using testing::FrameOnScreen;

TEST(Program, PlaysItsFramesAndEndsOnEsc) {
  FrameOnScreen screen;
  ASSERT_TRUE(screen.HasDisplay());
  ASSERT_EQ(std::system("xdotool mousemove 1200 1000"), 0);  // off the window: the pace stays at its start
  testing::ProbeProcess program(TAZEL_PROGRAM, {});
  std::set<int> seen;
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (seen.size() < 3 && std::chrono::steady_clock::now() < deadline) {
    if (const int frame = screen.Shown(); frame >= 0) seen.insert(frame);
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_GE(seen.size(), 3u) << "the frames do not play";
  ASSERT_EQ(std::system("xdotool key Escape"), 0);
  EXPECT_EQ(program.WaitForExit(5s), 0);
}

TEST(Program, WithoutADisplayWritesOneLineAndFails) {
  testing::ProbeProcess program(TAZEL_PROGRAM, {}, /*unsetDisplay=*/true);
  EXPECT_EQ(program.WaitForExit(10s), 1);
  EXPECT_EQ(program.ErrorOutput(), "TazelI4SingleShaft: cannot start: no display: DISPLAY is not set\n");
}

}  // namespace
}  // namespace tazel
