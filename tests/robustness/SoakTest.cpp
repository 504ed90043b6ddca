// The program under random input for a bounded time: keys of many codes (with and without
// Shift), clicks, moves anywhere on the screen and drags that leave the window. It must not
// crash, its resident memory must not grow after the warm-up, and Esc still ends it cleanly.
// TAZEL_SOAK_SECONDS sets the time (25 s unless set).
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "FakeInput.h"
#include "ProgramRun.h"

namespace tazel::robustness {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;  // ./dev test's Xvfb
constexpr int kWindowWidth = 1024, kWindowHeight = 768;

int SoakSeconds() {
  const char* text = std::getenv("TAZEL_SOAK_SECONDS");
  const int seconds = text ? std::atoi(text) : 0;
  return seconds > 0 ? seconds : 25;
}

// Random input that never ends the program: no Esc, and no second press near the last one
// soon after it (that would be a double-click). Modifier keys other than Shift stay out, so
// no lock is left on for the tests that follow on the same server.
class RandomInput {
 public:
  explicit RandomInput(unsigned seed) : random_(seed), escape_(input_.KeyCode(XK_Escape)), shift_(input_.KeyCode(XK_Shift_L)) {}

  void Act() {
    switch (Pick(0, 9)) {
      case 0: case 1: case 2: case 3: Key(); break;
      case 4: case 5: case 6: input_.MoveTo(Pick(0, kScreenWidth - 1), Pick(0, kScreenHeight - 1)); break;
      case 7: case 8: Click(); break;
      default: DragOut(); break;
    }
    input_.Sync();
  }

  void Esc() {
    input_.Key(escape_);
    input_.Sync();
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  void Key() {
    unsigned code;
    do code = static_cast<unsigned>(Pick(8, 255));
    while (code == escape_ || input_.IsModifier(code));
    const bool shifted = Pick(0, 3) == 0;
    if (shifted) input_.KeyDown(shift_, true);
    input_.Key(code);
    if (shifted) input_.KeyDown(shift_, false);
  }

  // A press inside the window, away from the last press.
  void PressInside() {
    int x, y;
    do {
      x = Pick(0, kWindowWidth - 1);
      y = Pick(0, kWindowHeight - 1);
    } while (std::abs(x - lastX_) < 20 && std::abs(y - lastY_) < 20);
    lastX_ = x;
    lastY_ = y;
    input_.MoveTo(x, y);
    input_.Button(1, true);
  }

  void Click() {
    PressInside();
    input_.Button(1, false);
  }

  void DragOut() {
    PressInside();
    for (int i = 0; i < 5; ++i) input_.MoveTo(Pick(kWindowWidth, kScreenWidth - 1), Pick(0, kScreenHeight - 1));
    input_.Button(1, false);
  }

  FakeInput input_;
  std::mt19937 random_;
  unsigned escape_;
  unsigned shift_;
  int lastX_ = -100, lastY_ = -100;
};

TEST(Soak, RandomInputNoCrashNoGrowth) {
  const auto seconds = std::chrono::seconds(SoakSeconds());
  ProgramRun program(TAZEL_PROGRAM, {});
  std::this_thread::sleep_for(1s);  // up and looping
  ASSERT_TRUE(program.Running()) << program.ErrorOutput();

  RandomInput input(20261214);
  auto Soak = [&](Clock::duration span) {
    for (const auto until = Clock::now() + span; Clock::now() < until && program.Running();) {
      input.Act();
      std::this_thread::sleep_for(2ms);
    }
  };
  Soak(seconds / 5);
  const long warmKb = program.ResidentKb();
  Soak(seconds - seconds / 5);
  const long endKb = program.ResidentKb();
  ASSERT_TRUE(program.Running()) << "ended under random input: " << program.ErrorOutput();
  // Allow for the allocator and the X connection's buffers settling, not for a leak.
  EXPECT_LE(endKb, warmKb + warmKb / 20 + 2048) << "resident after warm-up " << warmKb << " KiB, at the end " << endKb;

  input.Esc();
  EXPECT_EQ(program.WaitForExit(10s), 0);
  EXPECT_EQ(program.ErrorOutput(), "");
}

}  // namespace
}  // namespace tazel::robustness
