// Launch to first frame on the screen, beside its limit measured in the same run (a bare SDL
// window made and shown, plus decoding the 24 frames on one core) and beside feh showing one
// of the same JPEGs; and the peak memory with the 24 frames held.
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ScreenWatch.h"
#include "frames/EmbeddedLayout.h"
#include "frames/StoredLayout.h"
#include "platform/FrameDecoding.h"
#include "platform/WindowLayout.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using tazel::bench::ScreenWatch;

constexpr int kRuns = 9;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Rows of a picture as they should appear on the screen: screen row y from column x.
struct ScreenRows {
  int x;
  std::vector<int> ys;
  std::vector<std::vector<std::uint8_t>> levels;
  int tolerance;
};

bool Showing(ScreenWatch& watch, const ScreenRows& rows) {
  for (std::size_t i = 0; i < rows.ys.size(); ++i) {
    if (!watch.Shows(rows.x, rows.ys[i], rows.levels[i], rows.tolerance)) return false;
  }
  return true;
}

struct Launch {
  double ms;
  double peakMb;
};

// Starts the program, waits until the rows are on the screen, lets it run a little, ends it.
std::optional<Launch> TimeLaunch(ScreenWatch& watch, const std::vector<std::string>& command, const ScreenRows& rows) {
  for (int i = 0; i < 200 && Showing(watch, rows); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::vector<char*> argv;
  for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const auto start = Clock::now();
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return std::nullopt;
  std::optional<Launch> result;
  while (Clock::now() - start < std::chrono::seconds(10)) {
    if (Showing(watch, rows)) {
      result = Launch{Ms(Clock::now() - start), 0};
      break;
    }
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(pid, SIGKILL);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (result) result->peakMb = usage.ru_maxrss * 1024.0 / 1e6;  // KiB to MB
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return result;
}

struct Series {
  double ms;
  double peakMb;
};

std::optional<Series> TimeLaunches(ScreenWatch& watch, const std::vector<std::string>& command, const ScreenRows& rows) {
  std::vector<double> times, peaks;
  for (int run = 0; run < kRuns; ++run) {
    const auto launch = TimeLaunch(watch, command, rows);
    if (!launch) return std::nullopt;
    times.push_back(launch->ms);
    peaks.push_back(launch->peakMb);
  }
  return Series{Median(times), *std::max_element(peaks.begin(), peaks.end())};
}

ScreenRows FrameRows(const tazel::GreyFrame& frame, int screenX, int screenY, int tolerance) {
  ScreenRows rows{screenX, {}, {}, tolerance};
  for (int r : {150, 300, 450, 600}) {
    rows.ys.push_back(screenY + r);
    rows.levels.emplace_back(frame.Row(r), frame.Row(r) + tazel::kDrawingWidth);
  }
  return rows;
}

bool OnPath(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

int main() {
  ScreenWatch watch;
  const auto jpegs = frames::ReadLayout(frames::EmbeddedLayout());

  std::vector<double> decodeTimes;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    tazel::DecodeFrames(jpegs, 1, tazel::kFrameWidth, tazel::kFrameHeight);
    decodeTimes.push_back(Ms(Clock::now() - start));
  }
  const double decodeMs = Median(decodeTimes);
  const auto held = tazel::DecodeFrames(jpegs, 8, tazel::kFrameWidth, tazel::kFrameHeight);

  const std::string dir = TAZEL_PROGRAM_DIR;
  ScreenRows blankRows{2, {}, {}, 0};
  for (int y : {150, 300, 450, 600}) {
    blankRows.ys.push_back(y);
    blankRows.levels.emplace_back(tazel::kDrawingWidth, 77);
  }
  const auto blank = TimeLaunches(watch, {dir + "/platform_first_frame", "blank"}, blankRows);
  const auto ours = TimeLaunches(watch, {dir + "/platform_first_frame"},
                                 FrameRows(*held[0], tazel::kDrawingLeft, tazel::kDrawingTop, 0));
  if (!blank || !ours) {
    std::printf("start: a window never showed its picture\n");
    return 1;
  }
  const double limitMs = blank->ms + decodeMs;
  const double heldMb = 24.0 * tazel::kFrameWidth * tazel::kFrameHeight / 1e6;
  std::printf("start: launch to first frame on screen, median of %d launches\n", kRuns);
  std::printf("  platform, 24 frames decoded and held   %7.1f ms\n", ours->ms);
  std::printf("  limit: bare SDL window %.1f ms + 24 frames decoded on one core %.1f ms = %.1f ms\n", blank->ms,
              decodeMs, limitMs);
  std::printf("  ratio to limit                         %7.2f   (target <= 3)\n", ours->ms / limitMs);

  if (OnPath("feh")) {
    const std::string jpegPath = "/tmp/tazel-start-bench-frame0.jpg";
    std::ofstream(jpegPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(jpegs[0].data()), static_cast<std::streamsize>(jpegs[0].size()));
    const auto feh = TimeLaunches(watch, {"feh", "--borderless", "--geometry", "1024x768+0+0", jpegPath},
                                  FrameRows(*held[0], 0, 0, 3));
    std::remove(jpegPath.c_str());
    if (feh) {
      std::printf("  feh showing one of the JPEGs           %7.1f ms, peak %.1f MB\n", feh->ms, feh->peakMb);
      std::printf("  ratio to feh                           %7.2f   (target <= 1)\n", ours->ms / feh->ms);
    } else {
      std::printf("  feh: its picture never appeared\n");
    }
  } else {
    std::printf("  feh: not installed\n");
  }
  std::printf("memory: peak resident, 24 frames held       %7.1f MB\n", ours->peakMb);
  std::printf("  limit: 2 x 24 frames at one byte a pixel %7.1f MB\n", 2 * heldMb);
  std::printf("  ratio to limit                         %7.2f   (target <= 1)\n", ours->peakMb / (2 * heldMb));
}
