// A flood between two passes: the program's own window logic on the SDL platform in a real X
// window, at the start pace. Between two passes of the loop, thousands of key presses and
// mouse moves arrive; the one pump at the end of Delay takes them all, and only the last
// command acts in the next pass.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <chrono>
#include <map>
#include <vector>

#include "ArrivedInput.h"
#include "FakeInput.h"
#include "frames/EmbeddedLayout.h"
#include "platform/SdlPlatform.h"
#include "viewer/TazelI4SingleShaft.h"

namespace tazel {
namespace {

using namespace literals;
using robustness::FakeInput;

constexpr int kLoadingPumps = 23;
constexpr int kFloodPump = kLoadingPumps + 10;  // in the loop's tenth Delay
constexpr int kFloodKeys = 2000;

struct Done {};

// Counts what the window's procedures receive in each pump.
class CountingEvents final : public WindowEvents {
 public:
  explicit CountingEvents(TazelI4SingleShaft& window) : window_(window) {}
  int keys = 0;
  int moves = 0;
  void Activate() override { window_.Activate(); }
  void Picture1_Click() override { window_.Picture1_Click(); }
  void Picture1_DblClick() override { window_.Picture1_DblClick(); }
  void Picture1_KeyPress(std::int16_t& KeyAscii) override {
    ++keys;
    window_.Picture1_KeyPress(KeyAscii);
  }
  void Picture1_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
    ++moves;
    window_.Picture1_MouseMove(Button, Shift, X, Y);
  }

 private:
  TazelI4SingleShaft& window_;
};

// The SDL platform; before one chosen pump it sends the flood and lets the server deliver
// it, and it records which frame each pass shows.
class FloodingPlatform final : public Platform {
 public:
  FloodingPlatform(SdlPlatform& real, CountingEvents& events, TazelI4SingleShaft& window)
      : real_(real), events_(events), window_(window) {}

  int keysInFloodPump = -1;
  int movesInFloodPump = -1;
  int keysSent = 0;
  int movesSent = 0;
  StateValue nAfterFlood;
  int shownBeforeFlood = -1;
  std::vector<int> shownAfterFlood;

  void PumpEvents() override {
    ++pumps_;
    if (pumps_ != kFloodPump) {
      real_.PumpEvents();
      return;
    }
    Flood();
    events_.keys = events_.moves = 0;
    real_.PumpEvents();
    keysInFloodPump = events_.keys;
    movesInFloodPump = events_.moves;
    nAfterFlood = window_.n;
  }
  PictureRef PictureOf(int holder) override {
    PictureRef picture = real_.PictureOf(holder);
    frameOf_[picture.get()] = holder - 1;
    return picture;
  }
  Status ShowPicture(const PictureRef& picture) override {
    const Status status = real_.ShowPicture(picture);
    if (pumps_ < kFloodPump) shownBeforeFlood = frameOf_.at(picture.get());
    if (pumps_ >= kFloodPump) shownAfterFlood.push_back(frameOf_.at(picture.get()));
    if (shownAfterFlood.size() == 3) throw Done{};
    return status;
  }
  Status ClearWindow() override { return real_.ClearWindow(); }
  [[noreturn]] void EndProgram() override { throw Done{}; }
  [[noreturn]] void RaiseRuntimeError(const RuntimeError& error) override { real_.RaiseRuntimeError(error); }

 private:
  // Runs forwards, backwards, forwards ... and ends with "/", each key after a move to its
  // own place on the drawing area.
  void Flood() {
    FakeInput input;
    const unsigned comma = input.KeyCode(XK_comma), minus = input.KeyCode(XK_minus), slash = input.KeyCode(XK_slash);
    for (int i = 0; i < kFloodKeys; ++i) {
      input.MoveTo(100 + i % 800, 100 + (i / 800) * 50 + i % 7);
      ++movesSent;
      input.Key(i % 2 == 0 ? comma : minus);
      ++keysSent;
    }
    input.Key(slash);
    ++keysSent;
    input.Sync();
    // The viewer's thread is held here, so nothing is taken before the pump.
    robustness::ReadAllArrivedInput();
  }

  SdlPlatform& real_;
  CountingEvents& events_;
  TazelI4SingleShaft& window_;
  int pumps_ = 0;
  std::map<const Picture*, int> frameOf_;
};

TEST(Flood, BetweenTwoPassesIsTakenInOnePumpAndOnlyTheLastCommandActs) {
  SdlPlatform real(frames::EmbeddedLayout());
  // The window is made on the flooding platform, which needs the window to read its state.
  struct Parts {
    explicit Parts(SdlPlatform& real) : platform(real, events, window), window(platform), events(window) {}
    FloodingPlatform platform;
    TazelI4SingleShaft window;
    CountingEvents events;
  };
  Parts parts(real);
  EXPECT_THROW(real.Run(parts.events), Done);

  const FloodingPlatform& p = parts.platform;
  EXPECT_EQ(p.keysInFloodPump, p.keysSent);
  EXPECT_EQ(p.movesInFloodPump, p.movesSent);
  EXPECT_EQ(p.nAfterFlood, -2_i2) << "the last key, \"/\", is the command";
  // The run went forwards with no mark set, so "/" steps one frame back and stops; any
  // earlier key acting in a pass of its own would have set a run mark and cancelled the step.
  ASSERT_GE(p.shownBeforeFlood, 0);
  const int back = (p.shownBeforeFlood + 23) % 24;
  EXPECT_EQ(p.shownAfterFlood, (std::vector<int>{back, back, back}));
}

}  // namespace
}  // namespace tazel
