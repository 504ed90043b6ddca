// Figures for the busy wait and the animation loop: nanoseconds per empty pass of Delay,
// how the wait grows with k, and loop passes per second on a platform that does nothing.
#include <chrono>
#include <cstdio>
#include <memory>

#include "viewer/TazelI4SingleShaft.h"

namespace {

using namespace tazel;
using namespace tazel::literals;
using Clock = std::chrono::steady_clock;

struct NoPicture final : Picture {};

// Shows and pumps nothing; after `pumps` pumps it stops the run by throwing.
class DoNothingPlatform final : public Platform {
 public:
  struct Done {};
  long pumpsLeft = 0;
  void PumpEvents() override {
    if (--pumpsLeft < 0) throw Done{};
  }
  PictureRef PictureOf(int) override { return picture_; }
  Status ShowPicture(const PictureRef&) override { return 0; }
  Status ClearWindow() override { return 0; }
  [[noreturn]] void EndProgram() override { throw Done{}; }
  [[noreturn]] void RaiseRuntimeError(const RuntimeError&) override { throw Done{}; }

 private:
  PictureRef picture_ = std::make_shared<NoPicture>();
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The fastest of `repeats` timings of one Delay call at pace k.
double DelaySeconds(DoNothingPlatform& platform, TazelI4SingleShaft& window, StateValue k, int repeats) {
  double best = 1e30;
  for (int i = 0; i < repeats; ++i) {
    window.k = k;
    platform.pumpsLeft = 1;
    const auto start = Clock::now();
    window.Delay();
    const double s = Seconds(Clock::now() - start);
    if (s < best) best = s;
  }
  return best;
}

// Loop passes per second at pace k, over `passes` passes after the start-up.
double PassesPerSecond(StateValue k, long passes) {
  DoNothingPlatform platform;
  TazelI4SingleShaft window(platform);
  platform.pumpsLeft = 23;
  window.StartUp();
  window.k = k;
  platform.pumpsLeft = passes;
  const auto start = Clock::now();
  try {
    for (;;) window.LoopPass();
  } catch (const DoNothingPlatform::Done&) {
  }
  return static_cast<double>(passes) / Seconds(Clock::now() - start);
}

}  // namespace

int main() {
  DoNothingPlatform platform;
  TazelI4SingleShaft window(platform);

  const double big = DelaySeconds(platform, window, 1000000_i4, 15);
  const double small = DelaySeconds(platform, window, 100000_i4, 15);
  const double drag = DelaySeconds(platform, window, 10000_i2, 15);
  const double corner = DelaySeconds(platform, window, StateValue(13324.7587890625f), 15);
  std::printf("Delay, ns per empty pass (k = 1000000, 4-byte):   %.2f\n", big * 1e9 / 1000001);
  std::printf("Delay, ns per empty pass (k = 10000, 2-byte):     %.2f\n", drag * 1e9 / 10001);
  std::printf("Delay, ns per empty pass (k = 13324.76, float):   %.2f\n", corner * 1e9 / 13325);
  std::printf("Delay, time ratio k = 1000000 : k = 100000:      %.2f  (passes 10.0)\n", big / small);
  std::printf("Delay at the start value: %.2f ms a frame\n", big * 1e3);
  std::printf("Loop passes per second at k = 0:       %.0f\n", PassesPerSecond(StateValue(0.0f), 2000000));
  std::printf("Loop passes per second at k = 1000000: %.1f\n", PassesPerSecond(1000000_i4, 300));
  return 0;
}
