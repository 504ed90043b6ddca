// The real program's loop at k = 0, counted: the SDL platform and the window's own logic,
// with a thin layer between them that counts and times the shows. In the first pump of the
// loop (after the 23 loading pumps, whose effect on k the start-up overwrites) it delivers a
// mouse move at the drawing area's top-left corner, X = 0 and Y = 0, which sets k to 0, as a
// pointer resting at window pixel (2, 2) would. After a warm-up it times `kShows` passes and
// prints one line: "<passes a second> <median ShowPicture us>", then ends the program.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "frames/EmbeddedLayout.h"
#include "platform/ErrorReport.h"
#include "platform/SdlPlatform.h"
#include "viewer/TazelI4SingleShaft.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLoadingPumps = 23;
constexpr int kWarmUpShows = 200;
constexpr int kShows = 3000;

class CountingPlatform final : public tazel::Platform {
 public:
  explicit CountingPlatform(tazel::SdlPlatform& real) : real_(real) {}
  tazel::WindowEvents* window = nullptr;

  void PumpEvents() override {
    real_.PumpEvents();
    if (++pumps_ == kLoadingPumps + 1) {
      std::int16_t button = 0, shift = 0;
      float x = 0.0f, y = 0.0f;
      window->Picture1_MouseMove(button, shift, x, y);
    }
  }
  tazel::PictureRef PictureOf(int holder) override { return real_.PictureOf(holder); }
  tazel::Status ShowPicture(const tazel::PictureRef& picture) override {
    const auto start = Clock::now();
    const tazel::Status status = real_.ShowPicture(picture);
    const auto end = Clock::now();
    if (pumps_ <= kLoadingPumps) return status;
    ++loopShows_;
    if (loopShows_ == kWarmUpShows) timing_ = end;
    if (loopShows_ > kWarmUpShows) showUs_.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    if (loopShows_ == kWarmUpShows + kShows) Report(end);
    return status;
  }
  tazel::Status ClearWindow() override { return real_.ClearWindow(); }
  [[noreturn]] void EndProgram() override { real_.EndProgram(); }
  [[noreturn]] void RaiseRuntimeError(const tazel::RuntimeError& error) override { real_.RaiseRuntimeError(error); }

 private:
  [[noreturn]] void Report(Clock::time_point end) {
    const double seconds = std::chrono::duration<double>(end - timing_).count();
    std::nth_element(showUs_.begin(), showUs_.begin() + static_cast<long>(showUs_.size() / 2), showUs_.end());
    std::printf("%.1f %.1f\n", kShows / seconds, showUs_[showUs_.size() / 2]);
    std::fflush(stdout);
    real_.EndProgram();
  }

  tazel::SdlPlatform& real_;
  int pumps_ = 0;
  long loopShows_ = 0;
  Clock::time_point timing_;
  std::vector<double> showUs_;
};

}  // namespace

int main() {
  try {
    tazel::SdlPlatform platform(frames::EmbeddedLayout());
    CountingPlatform counting(platform);
    tazel::TazelI4SingleShaft window(counting);
    counting.window = &window;
    platform.Run(window);
  } catch (const tazel::StartError& e) {
    std::fprintf(stderr, "%s\n", tazel::StartFailureLine(e.what()).c_str());
    return 1;
  }
}
