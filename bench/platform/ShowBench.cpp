// The cost of one ShowPicture of a 1024 x 768 frame, beside its limit measured in the same
// run: putting one 1024 x 768 image on the display through X shared memory (24 images
// cycled, as the frames are).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "ShmPutLimit.h"
#include "frames/EmbeddedLayout.h"
#include "platform/SdlPlatform.h"

namespace {

using Clock = std::chrono::steady_clock;
// The number of timed shows. It is also passed to ShmPutLimitUs, so both medians cover the same
// count.
constexpr int kShows = 2000;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double Us(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// ru_maxrss is in KiB on Linux and is converted to MB. It is this process's high-water mark so
// far, read after the shows so that it covers them.
double PeakMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss * 1024.0 / 1e6;
}

class ShowBench final : public tazel::WindowEvents {
 public:
  explicit ShowBench(tazel::Platform& platform) : platform_(platform) {}

  // Activate runs the whole benchmark inside the platform's run loop and ends the program through
  // EndProgram, so it does not return.
  void Activate() override {
    std::vector<tazel::PictureRef> pic;
    // Holders are numbered from 1 to kImageHolderCount. All pictures are fetched before timing
    // starts, so the lookups are not counted.
    for (int holder = 1; holder <= tazel::kImageHolderCount; ++holder) pic.push_back(platform_.PictureOf(holder));
    std::vector<double> times;
    for (int n = 0; n < kShows; ++n) {
      const auto start = Clock::now();
      // n modulo the holder count cycles the frames, just as the limit measurement cycles its 24
      // images.
      const tazel::Status status = platform_.ShowPicture(pic[static_cast<std::size_t>(n) % pic.size()]);
      // Only the ShowPicture call is timed; the status check and the event pump fall outside the
      // timed span.
      times.push_back(Us(Clock::now() - start));
      // A negative status is raised as a call failure on Picture1's ShowPicture, carrying that
      // status.
      if (status < 0) platform_.RaiseRuntimeError({tazel::Failure::CallFailed, "Picture1", "ShowPicture", status});
      platform_.PumpEvents();
    }
    const double showUs = Median(times);
    const double peakMb = PeakMb();
    // The limit is measured after the shows, in the same process and run, on a window of its own.
    const double limitUs = tazel::bench::ShmPutLimitUs(kShows);
    std::printf("show: one ShowPicture of a 1024 x 768 frame, median of %d\n", kShows);
    std::printf("  ShowPicture                             %7.1f us\n", showUs);
    std::printf("  limit: XShmPutImage + XSync, 24 images  %7.1f us\n", limitUs);
    // If the limit came back as -1 (no display or no shared-memory extension), this ratio is
    // negative.
    std::printf("  ratio to limit                          %7.2f   (target <= 3)\n", showUs / limitUs);
    std::printf("  peak resident while showing             %7.1f MB\n", peakMb);
    std::fflush(stdout);
    platform_.EndProgram();
  }
  void Picture1_Click() override {}
  void Picture1_DblClick() override {}
  void Picture1_KeyPress(std::int16_t&) override {}
  void Picture1_MouseMove(std::int16_t&, std::int16_t&, float&, float&) override {}

 private:
  tazel::Platform& platform_;
};

}  // namespace

int main() {
  try {
    tazel::SdlPlatform platform(frames::EmbeddedLayout());
    ShowBench bench(platform);
    platform.Run(bench);
  } catch (const tazel::StartError& e) {
    // Start failures are printed with a "show bench:" prefix, and the program exits with 1.
    std::fprintf(stderr, "show bench: %s\n", e.what());
    return 1;
  }
}
