// Every performance target beside its limit or its peer, both measured in this run (these
// machines are noisy, so the ratios are what to read), then a summary table.
//   Start   the program from launch to its first frame on the screen, against feh showing
//           frame-00.jpg and against a bare SDL window plus decoding the 24 frames on one core
//   Show    one ShowPicture in the program's loop against XShmPutImage + XSync of a 1024 x 768
//           image; loop passes a second at k = 0 against mpv looping the 24 JPEGs untimed
//   Memory  the program's peak resident memory against 2 x the frames at one byte a pixel,
//           and against mpv's
//   Pace    ns per empty pass of Delay; the time for k = 1000000 against k = 100000
//   Build   rendering and encoding the 24 frames
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../platform/ShmPutLimit.h"
#include "Child.h"
#include "FrameWatch.h"
#include "frames/EmbeddedLayout.h"
#include "frames/FrameRenderer.h"
#include "frames/JpegEncoder.h"
#include "frames/StoredLayout.h"
#include "platform/FrameDecoding.h"
#include "platform/WindowLayout.h"
#include "viewer/TazelI4SingleShaft.h"

namespace {

using namespace tazel;
using namespace tazel::bench;
using namespace tazel::literals;
using Clock = std::chrono::steady_clock;
using Pictures = std::vector<std::shared_ptr<const GreyFrame>>;

constexpr int kLaunches = 5;
constexpr int kRepeats = 3;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// ---- Start and memory -------------------------------------------------------------------

struct Launches {
  double ms = -1;      // median launch to picture on the screen
  double peakMb = -1;  // largest peak resident memory over the launches
};

// Launches `command` kLaunches times; each time waits until `watch` sees one of its
// pictures, lets the program run `settle` more (the program's memory while it loops), then
// kills it.
Launches TimeLaunches(FrameWatch& watch, const std::vector<std::string>& command, std::chrono::milliseconds settle) {
  std::vector<double> times;
  Launches result;
  for (int run = 0; run < kLaunches; ++run) {
    for (int i = 0; i < 300 && watch.Shown(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto start = Clock::now();
    Child child(command);
    bool seen = false;
    while (!seen && Clock::now() - start < std::chrono::seconds(10)) seen = watch.Shown().has_value();
    if (seen) times.push_back(Ms(Clock::now() - start));
    std::this_thread::sleep_for(settle);
    result.peakMb = std::max(result.peakMb, child.Kill().peakMb);
    if (!seen) return {};
  }
  result.ms = Median(times);
  return result;
}

double DecodeOneCoreMs(const std::array<std::span<const std::uint8_t>, kImageHolderCount>& jpegs) {
  std::vector<double> times;
  for (int run = 0; run < 9; ++run) {
    const auto start = Clock::now();
    DecodeFrames(jpegs, 1, kFrameWidth, kFrameHeight);
    times.push_back(Ms(Clock::now() - start));
  }
  return Median(times);
}

// ---- Loop rate --------------------------------------------------------------------------

struct LoopRate {
  double passesPerSecond = -1;
  double showUs = -1;
};

LoopRate ProgramLoopRate() {
  std::vector<double> rates, shows;
  for (int run = 0; run < kRepeats; ++run) {
    FILE* out = popen(TAZEL_LOOP_RATE_PROGRAM, "r");
    if (!out) break;
    double rate = 0, show = 0;
    const int read = std::fscanf(out, "%lf %lf", &rate, &show);
    pclose(out);
    if (read != 2) return {};
    rates.push_back(rate);
    shows.push_back(show);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {Median(rates), Median(shows)};
}

struct MpvFigures {
  double framesPerSecond = -1;
  double peakMb = -1;
};

// mpv plays the 24 files `loops` more times; the difference of two such runs leaves out its
// start and end.
std::optional<Child::End> TimedMpv(int loops, double& seconds) {
  const std::string pattern = std::string("mf://") + TAZEL_FRAMES_DIR + "/frame-*.jpg";
  const auto start = Clock::now();
  Child mpv({"mpv", "--no-config", "--vo=x11", "--untimed", "--mf-fps=1000", "--loop-file=" + std::to_string(loops),
             "--really-quiet", pattern});
  const Child::End end = mpv.Wait(std::chrono::seconds(120));
  seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (end.status != 0) return std::nullopt;
  return end;
}

MpvFigures Mpv() {
  constexpr int kFewLoops = 4, kManyLoops = 44;
  std::vector<double> rates;
  MpvFigures figures;
  for (int run = 0; run < kRepeats; ++run) {
    double few = 0, many = 0;
    const auto a = TimedMpv(kFewLoops, few);
    const auto b = TimedMpv(kManyLoops, many);
    if (!a || !b) return {};
    rates.push_back(24.0 * (kManyLoops - kFewLoops) / (many - few));
    figures.peakMb = std::max({figures.peakMb, a->peakMb, b->peakMb});
  }
  figures.framesPerSecond = Median(rates);
  return figures;
}

// ---- Pace -------------------------------------------------------------------------------

struct NoPicture final : Picture {};

class IdlePlatform final : public Platform {
 public:
  void PumpEvents() override {}
  PictureRef PictureOf(int) override { return std::make_shared<NoPicture>(); }
  Status ShowPicture(const PictureRef&) override { return 0; }
  Status ClearWindow() override { return 0; }
  [[noreturn]] void EndProgram() override { std::abort(); }
  [[noreturn]] void RaiseRuntimeError(const RuntimeError&) override { std::abort(); }
};

// The fastest of 25 calls of Delay at each pace, the calls at the two paces taken in turn so
// that a change of clock speed on the way touches both alike.
std::pair<double, double> DelaySeconds(StateValue k1, StateValue k2) {
  IdlePlatform platform;
  TazelI4SingleShaft window(platform);
  double best[2] = {1e30, 1e30};
  for (int i = 0; i < 50; ++i) {
    window.k = i % 2 ? k2 : k1;
    const auto start = Clock::now();
    window.Delay();
    best[i % 2] = std::min(best[i % 2], std::chrono::duration<double>(Clock::now() - start).count());
  }
  return {best[0], best[1]};
}

// ---- Output -----------------------------------------------------------------------------

struct Row {
  const char* target;
  const char* what;
  double ours;
  const char* against;
  double theirs;
  const char* goal;
};

std::string Ratio(double ours, double theirs) {
  if (ours < 0 || theirs <= 0) return "  -";
  char text[32];
  std::snprintf(text, sizeof text, "%6.2f", ours / theirs);
  return text;
}

void Print(const Row& r) {
  std::printf("  %-44s %9.2f   %-44s %9.2f   ratio %s   (%s)\n", r.what, r.ours, r.against, r.theirs,
              Ratio(r.ours, r.theirs).c_str(), r.goal);
}

}  // namespace

int main() {
  const auto jpegs = frames::ReadLayout(frames::EmbeddedLayout());
  const HeldFrames held = DecodeFrames(jpegs, 8, kFrameWidth, kFrameHeight);
  const Pictures frames(held.begin(), held.end());
  auto grey = std::make_shared<GreyFrame>(kFrameWidth, kFrameHeight);
  std::fill(grey->Row(0), grey->Row(0) + kFrameWidth * kFrameHeight, 77);  // the bare window's fill

  std::printf("Start: launch to first frame on the screen (screen rows read back until they match a frame),"
              " median of %d launches\n", kLaunches);
  const double decodeMs = DecodeOneCoreMs(jpegs);
  FrameWatch programWatch(frames, kDrawingLeft, kDrawingTop, 0);
  FrameWatch fehWatch(frames, 0, 0, 3);
  FrameWatch blankWatch({grey}, kDrawingLeft, kDrawingTop, 0);
  const Launches blank = TimeLaunches(blankWatch, {TAZEL_FIRST_FRAME_PROGRAM, "blank"}, std::chrono::milliseconds(100));
  const Launches program = TimeLaunches(programWatch, {TAZEL_PROGRAM}, std::chrono::milliseconds(1000));
  const Launches feh = TimeLaunches(
      fehWatch, {"feh", "--borderless", "--geometry", "1024x768+0+0", std::string(TAZEL_FRAMES_DIR) + "/frame-00.jpg"},
      std::chrono::milliseconds(300));
  const double startLimitMs = blank.ms < 0 ? -1 : blank.ms + decodeMs;
  const Row startFeh{"Start", "TazelI4SingleShaft, ms", program.ms, "feh showing frame-00.jpg, ms", feh.ms, "<= 1"};
  const Row startLimit{"Start", "TazelI4SingleShaft, ms", program.ms, "bare SDL window + 24 decodes on 1 core, ms",
                       startLimitMs, "<= 3"};
  Print(startFeh);
  Print(startLimit);
  std::printf("  (bare window %.1f ms, decoding the 24 frames on one core %.1f ms)\n", blank.ms, decodeMs);

  std::printf("Show: one ShowPicture, median over %d passes of the program's loop; loop passes a second at k = 0\n"
              "  (the program's own platform and window logic; a bench layer delivers one mouse move at the drawing\n"
              "  area's top-left, X = 0, so k = 0, and counts the shows); mpv: 24 x 40 more frames, difference of"
              " two runs\n", 3000);
  const LoopRate loop = ProgramLoopRate();
  const double shmUs = ShmPutLimitUs(2000);
  const MpvFigures mpv = Mpv();
  const Row showOne{"Show", "ShowPicture in the loop, us", loop.showUs, "XShmPutImage + XSync 1024 x 768, us", shmUs,
                    "<= 3"};
  const Row showLoop{"Show", "loop passes a second at k = 0", loop.passesPerSecond, "mpv frames a second, untimed",
                     mpv.framesPerSecond, ">= 3"};
  Print(showOne);
  Print(showLoop);

  std::printf("Memory: peak resident (the high-water mark in /proc), the program running its loop for 1 s with the 24 frames held\n");
  const double twiceFramesMb = 2.0 * kImageHolderCount * kFrameWidth * kFrameHeight / 1e6;
  const Row memLimit{"Memory", "TazelI4SingleShaft peak, MB", program.peakMb, "2 x 24 frames at one byte a pixel, MB",
                     twiceFramesMb, "<= 1"};
  const Row memMpv{"Memory", "TazelI4SingleShaft peak, MB", program.peakMb, "mpv peak (frames not held), MB",
                   mpv.peakMb, "< 1"};
  Print(memLimit);
  Print(memMpv);

  std::printf("Pace: Delay with nothing pending, fastest of 25 calls at each k\n");
  const auto [big, small] = DelaySeconds(1000000_i4, 100000_i4);
  const Row paceRatio{"Pace", "Delay at k = 1000000, ms", big * 1e3, "Delay at k = 100000, ms", small * 1e3,
                      "about 10"};
  Print(paceRatio);
  const double nsPerPass = big * 1e9 / 1000001;
  std::printf("  ns per empty pass %.2f\n", nsPerPass);

  std::printf("Build: render and encode the 24 frames\n");
  const auto buildStart = Clock::now();
  const auto images = frames::RenderAllFrames();
  const auto rendered = Clock::now();
  for (const auto& image : images) frames::EncodeJpeg(image);
  const double renderMs = Ms(rendered - buildStart), encodeMs = Ms(Clock::now() - rendered);
  std::printf("  render %.0f ms + encode %.0f ms = %.0f ms (no limit set; encoding alone is the floor)\n", renderMs,
              encodeMs, renderMs + encodeMs);

  std::printf("\n%-46s %9s   %-42s %9s  %6s  %s\n", "Summary", "ours", "against", "figure", "ratio", "goal");
  const Row rows[] = {startFeh, startLimit, showOne, showLoop, memLimit, memMpv, paceRatio};
  for (const Row& r : rows) {
    std::printf("  %-7s %-36s %9.2f   %-42s %9.2f  %s  %s\n", r.target, r.what, r.ours, r.against, r.theirs,
                Ratio(r.ours, r.theirs).c_str(), r.goal);
  }
  std::printf("  %-7s %-36s %9.2f\n", "Pace", "ns per empty Delay pass", nsPerPass);
  std::printf("  %-7s %-36s %9.0f\n", "Build", "render + encode 24 frames, ms", renderMs + encodeMs);
  return 0;
}
