// Launch to first frame on the screen, beside its limit measured in the same run (a bare SDL
// window made and shown, plus decoding the 24 frames on one core) and beside feh showing one
// of the same JPEGs; and the peak memory with the 24 frames held. Other builds of the program
// named on the command line are timed beside it, their launches taking turns with the rest.
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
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

// A picture as it should appear on the screen, by a few of its rows: screen row y[i] from
// column x shows levels[i].
struct Picture {
  int x;
  std::vector<int> ys;
  std::vector<std::vector<std::uint8_t>> levels;
};

// True when the screen shows one of the pictures, each channel within `tolerance`.
bool Showing(ScreenWatch& watch, const std::vector<Picture>& pictures, int tolerance) {
  const Picture& first = pictures.front();
  std::vector<std::vector<tazel::bench::Rgb>> rows;
  for (int y : first.ys) rows.push_back(watch.Row(first.x, y, static_cast<int>(first.levels.front().size())));
  for (const Picture& picture : pictures) {
    bool same = true;
    for (std::size_t i = 0; i < rows.size() && same; ++i) {
      same = rows[i].size() == picture.levels[i].size();
      for (std::size_t c = 0; c < rows[i].size() && same; ++c) {
        for (std::uint8_t channel : rows[i][c]) same = same && std::abs(channel - picture.levels[i][c]) <= tolerance;
      }
    }
    if (same) return true;
  }
  return false;
}

struct Launch {
  double ms;
  double peakMb;
};

// Starts the program, waits until one of the pictures is on the screen, lets it run a
// little, ends it.
std::optional<Launch> TimeLaunch(ScreenWatch& watch, const std::vector<std::string>& command,
                                 const std::vector<Picture>& pictures, int tolerance) {
  for (int i = 0; i < 200 && Showing(watch, pictures, tolerance); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::vector<char*> argv;
  for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const auto start = Clock::now();
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return std::nullopt;
  std::optional<Launch> result;
  while (Clock::now() - start < std::chrono::seconds(10)) {
    if (Showing(watch, pictures, tolerance)) {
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

// One program to launch and time, with what the screen shows once its first frame is up.
struct Contender {
  Contender(std::string name_, std::vector<std::string> command_, std::vector<Picture> pictures_, int tolerance_ = 0)
      : name(std::move(name_)), command(std::move(command_)), pictures(std::move(pictures_)), tolerance(tolerance_) {}

  std::string name;
  std::vector<std::string> command;
  std::vector<Picture> pictures;
  int tolerance = 0;
  std::vector<double> times;
  std::vector<double> peaks;
  bool failed = false;
};

struct Series {
  double ms;
  double peakMb;
};

std::optional<Series> Result(const Contender& c) {
  if (c.failed || c.times.empty()) return std::nullopt;
  return Series{Median(c.times), *std::max_element(c.peaks.begin(), c.peaks.end())};
}

// The launches take turns, one of each contender a round, so that a noisy stretch of the
// machine weighs on all of them alike.
void TimeLaunches(ScreenWatch& watch, std::vector<Contender>& contenders) {
  for (int run = 0; run < kRuns; ++run) {
    for (Contender& c : contenders) {
      if (c.failed) continue;
      const auto launch = TimeLaunch(watch, c.command, c.pictures, c.tolerance);
      if (!launch) {
        c.failed = true;
        continue;
      }
      c.times.push_back(launch->ms);
      c.peaks.push_back(launch->peakMb);
    }
  }
}

constexpr int kRows[] = {150, 300, 450, 600};

Picture FrameOnScreen(const tazel::GreyFrame& frame, int screenX, int screenY) {
  Picture picture{screenX, {}, {}};
  for (int r : kRows) {
    picture.ys.push_back(screenY + r);
    picture.levels.emplace_back(frame.Row(r), frame.Row(r) + tazel::kDrawingWidth);
  }
  return picture;
}

bool OnPath(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

// Arguments: other builds of the program to time beside this one, each named by its path.
int main(int argc, char** argv) {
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
  Picture blankGrey{tazel::kDrawingLeft, {}, {}};
  for (int r : kRows) {
    blankGrey.ys.push_back(tazel::kDrawingTop + r);
    blankGrey.levels.emplace_back(tazel::kDrawingWidth, 77);
  }
  // The whole program shows frame 0 and then runs on: any of the 24 frames counts.
  std::vector<Picture> anyFrame;
  for (const auto& frame : held) anyFrame.push_back(FrameOnScreen(*frame, tazel::kDrawingLeft, tazel::kDrawingTop));

  std::vector<Contender> contenders;
  contenders.emplace_back("bare SDL window", std::vector<std::string>{dir + "/platform_first_frame", "blank"},
                          std::vector<Picture>{blankGrey});
  contenders.emplace_back("platform showing Image1's frame",
                          std::vector<std::string>{dir + "/platform_first_frame"},
                          std::vector<Picture>{FrameOnScreen(*held[0], tazel::kDrawingLeft, tazel::kDrawingTop)});
#ifdef TAZEL_VIEWER_PROGRAM
  contenders.emplace_back("the program TazelI4SingleShaft", std::vector<std::string>{TAZEL_VIEWER_PROGRAM}, anyFrame);
#endif
  for (int i = 1; i < argc; ++i) contenders.emplace_back(argv[i], std::vector<std::string>{argv[i]}, anyFrame);
  const std::string jpegPath = "/tmp/tazel-start-bench-frame0-" + std::to_string(getpid()) + ".jpg";
  const bool withFeh = OnPath("feh");
  if (withFeh) {
    std::ofstream(jpegPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(jpegs[0].data()), static_cast<std::streamsize>(jpegs[0].size()));
    contenders.emplace_back("feh",
                            std::vector<std::string>{"feh", "--borderless", "--geometry", "1024x768+0+0", jpegPath},
                            std::vector<Picture>{FrameOnScreen(*held[0], 0, 0)}, 3);
  }
  TimeLaunches(watch, contenders);
  if (withFeh) std::remove(jpegPath.c_str());

  const auto blank = Result(contenders.front());
  std::optional<Series> feh;
  if (withFeh) feh = Result(contenders.back());
  if (!blank) {
    std::printf("start: the bare SDL window never showed its picture\n");
    return 1;
  }
  const double limitMs = blank->ms + decodeMs;
  const double limitMb = 2 * 24.0 * tazel::kFrameWidth * tazel::kFrameHeight / 1e6;
  std::printf("start: launch to first frame on screen, median of %d launches\n", kRuns);
  std::printf("  limit: bare SDL window %.1f ms + 24 frames decoded on one core %.1f ms = %.1f ms\n", blank->ms,
              decodeMs, limitMs);
  if (feh) {
    std::printf("  peer: feh showing one of the JPEGs %.1f ms, peak %.1f MB\n", feh->ms, feh->peakMb);
  } else {
    std::printf("  peer: feh not installed or its picture never appeared\n");
  }
  std::printf("  memory limit: 2 x 24 frames at one byte a pixel = %.1f MB\n", limitMb);
  for (std::size_t i = 1; i < contenders.size() - (withFeh ? 1 : 0); ++i) {
    const Contender& c = contenders[i];
    const auto series = Result(c);
    if (!series) {
      std::printf("  %s: its picture never appeared\n", c.name.c_str());
      continue;
    }
    std::printf("  %s: %.1f ms, %.2f x the limit (target <= 3)", c.name.c_str(), series->ms, series->ms / limitMs);
    if (feh) std::printf(", %.2f x feh (target <= 1)", series->ms / feh->ms);
    std::printf("\n    peak resident %.1f MB, %.2f x the memory limit (target <= 1)\n", series->peakMb,
                series->peakMb / limitMb);
  }
}
