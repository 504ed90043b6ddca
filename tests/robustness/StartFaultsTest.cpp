// The program itself, started where it cannot run: no display, or (in test-only builds of
// the same program) a damaged stored layout. Each ends with one plain line on stderr and a
// failure status, and no window.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "ProgramRun.h"

namespace tazel::robustness {
namespace {

using namespace std::chrono_literals;
using Environment = std::map<std::string, std::optional<std::string>>;

const Environment kNoDisplay{{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt},
                             {"SDL_VIDEODRIVER", std::nullopt}};
// A display name no server answers to, in a desktop session (which names a runtime folder,
// where SDL looks for Wayland after X fails) and outside one.
const Environment kDeadDisplay{{"DISPLAY", ":239"},
                               {"WAYLAND_DISPLAY", std::nullopt},
                               {"SDL_VIDEODRIVER", std::nullopt},
                               {"XDG_RUNTIME_DIR", TAZEL_RUNTIME_DIR}};
const Environment kDeadDisplayNoSession{{"DISPLAY", ":239"},
                                        {"WAYLAND_DISPLAY", std::nullopt},
                                        {"SDL_VIDEODRIVER", std::nullopt},
                                        {"XDG_RUNTIME_DIR", std::nullopt}};
constexpr const char* kDeadDisplayLine =
    "TazelI4SingleShaft: cannot start: cannot open display ':239'; start the viewer on a running X display, named by "
    "DISPLAY\n";
// The damaged layouts fail before any window is shown; the window-less driver lets them run
// anywhere.
const Environment kOffscreen{{"SDL_VIDEODRIVER", "offscreen"}};

struct StartFault {
  const char* name;
  const char* program;
  const Environment* environment;
  const char* lineStart;
};

void PrintTo(const StartFault& fault, std::ostream* out) { *out << fault.name; }

class ProgramStart : public ::testing::TestWithParam<StartFault> {};

TEST_P(ProgramStart, FailsWithOnePlainLine) {
  const StartFault& fault = GetParam();
  ProgramRun run(fault.program, *fault.environment);
  EXPECT_EQ(run.WaitForExit(20s), 1);
  const std::string errors = run.ErrorOutput();
  EXPECT_EQ(errors.rfind(fault.lineStart, 0), 0u) << errors;
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_EQ(errors.back(), '\n') << errors;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ProgramStart,
    ::testing::Values(
        StartFault{"DisplayUnset", TAZEL_PROGRAM, &kNoDisplay,
                   "TazelI4SingleShaft: cannot start: no display: DISPLAY is not set\n"},
        StartFault{"DisplayNotAnswering", TAZEL_PROGRAM, &kDeadDisplay, kDeadDisplayLine},
        StartFault{"LayoutCutShort", TAZEL_DAMAGED_PROGRAM_1, &kOffscreen,
                   "TazelI4SingleShaft: cannot start: stored layout damaged: "},
        StartFault{"LayoutTagSpoilt", TAZEL_DAMAGED_PROGRAM_2, &kOffscreen,
                   "TazelI4SingleShaft: cannot start: stored layout damaged: "},
        StartFault{"PictureNotAJpeg", TAZEL_DAMAGED_PROGRAM_3, &kOffscreen,
                   "TazelI4SingleShaft: cannot start: Image7: picture cannot be decoded"}),
    [](const auto& param) { return std::string(param.param.name); });

// Outside a desktop session the Wayland client library would write a complaint of its own
// ("XDG_RUNTIME_DIR is invalid or not set") if it were probed after X fails.
INSTANTIATE_TEST_SUITE_P(
    OutsideASession, ProgramStart,
    ::testing::Values(StartFault{"DisplayNotAnswering", TAZEL_PROGRAM, &kDeadDisplayNoSession, kDeadDisplayLine}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tazel::robustness
