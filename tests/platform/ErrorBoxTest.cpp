// The failures a desktop user must see: on a real X server (the Xvfb that ./dev test
// starts), a start failure and the runtime error each write their line on stderr, then show
// the same text in a message box, and end with a failure status once the box is dismissed
// by a key or a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "ProbeProcess.h"
#include "platform/WindowLayout.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "XTestSupport.h"
#include <X11/Xutil.h>

namespace tazel {
namespace {

using namespace std::chrono_literals;
using testing::Xdotool;
using testing::ProbeProcess;

constexpr const char* kBoxTitle = "TazelI4SingleShaft";

struct BoxImage {
  int x = 0, y = 0, width = 0, height = 0;  // on the screen
  std::vector<unsigned long> pixels;
  bool operator==(const BoxImage& other) const {
    return width == other.width && height == other.height && pixels == other.pixels;
  }
};

class ErrorBoxOnScreen {
 public:
  ErrorBoxOnScreen() : display_(XOpenDisplay(nullptr)) {}
  ~ErrorBoxOnScreen() {
    if (display_) XCloseDisplay(display_);
  }
  bool HasDisplay() const { return display_ != nullptr; }

  // A viewable top-level window titled `title`, or 0 if none shows up in time.
  Window WaitForWindow(const std::string& title, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
      if (const Window found = Find(title)) return found;
      std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < deadline);
    return 0;
  }

  bool WaitUntilGone(const std::string& title, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (Find(title)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(20ms);
    }
    return true;
  }

  // The box's pixels once it has been drawn: two reads in a row alike, with more than the
  // background in them.
  std::optional<BoxImage> SettledImage(Window box) {
    std::optional<BoxImage> last;
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::this_thread::sleep_for(50ms);
      std::optional<BoxImage> now = Image(box);
      if (now && last && *now == *last && Colours(*now) > 2) return now;
      last = std::move(now);
    }
    return std::nullopt;
  }

  Window TransientFor(Window window) {
    Window owner = 0;
    return XGetTransientForHint(display_, window, &owner) ? owner : 0;
  }

 private:
  Window Find(const std::string& title) { return testing::FindTitled(display_, DefaultRootWindow(display_), title); }

  std::optional<BoxImage> Image(Window box) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, box, &attributes)) return std::nullopt;
    BoxImage image;
    Window child;
    XTranslateCoordinates(display_, box, DefaultRootWindow(display_), 0, 0, &image.x, &image.y, &child);
    image.width = attributes.width;
    image.height = attributes.height;
    XImage* read = XGetImage(display_, box, 0, 0, static_cast<unsigned>(image.width),
                             static_cast<unsigned>(image.height), AllPlanes, ZPixmap);
    if (!read) return std::nullopt;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) image.pixels.push_back(XGetPixel(read, x, y));
    }
    XDestroyImage(read);
    return image;
  }

  static std::size_t Colours(const BoxImage& image) {
    std::vector<unsigned long> seen;
    for (unsigned long p : image.pixels) {
      if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
      if (seen.size() > 2) break;
    }
    return seen.size();
  }

  Display* display_;
};

// The middle of the box's one button: the run of the button's own colour, neither the box's
// background (its top-left pixel) nor text, that crosses the box's middle column lowest down.
std::pair<int, int> ButtonCentre(const BoxImage& box) {
  const int column = box.width / 2;
  const unsigned long background = box.pixels[0];
  int top = -1, bottom = -1;
  for (int y = box.height - 1; y >= 0; --y) {
    const bool button = box.pixels[static_cast<std::size_t>(y * box.width + column)] != background;
    if (button && bottom < 0) bottom = y;
    if (button) top = y;
    if (!button && bottom >= 0) break;
  }
  return {box.x + column, box.y + (top + bottom) / 2};
}

void ClickButton(const BoxImage& box) {
  const auto [x, y] = ButtonCentre(box);
  Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  Xdotool("mousemove 1200 1000");
}

enum class Dismiss { Key, Click };

struct BoxCase {
  const char* name;
  std::vector<std::string> probeArgs;
  bool runtimeError;  // raised from the running window (key "e"), not at start
  const char* lineStart;
  Dismiss dismiss;
};

void PrintTo(const BoxCase& failure, std::ostream* out) { *out << failure.name; }

class ErrorBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(ErrorBox, ShowsTheStderrLineThenEndsWithFailureOnceDismissed) {
  const BoxCase& failure = GetParam();
  ErrorBoxOnScreen screen;
  ASSERT_TRUE(screen.HasDisplay()) << "no X display; run under ./dev test";
  Xdotool("mousemove 1200 1000");  // off every box: a button under the pointer is drawn lit

  BoxImage shown;
  {
    ProbeProcess program(TAZEL_WINDOW_PROBE, failure.probeArgs);
    Window window = 0;
    if (failure.runtimeError) {
      ASSERT_TRUE(program.WaitForLine("Shown 0", 10s)) << program.ErrorOutput();
      window = screen.WaitForWindow(std::string(kWindowTitle), 5s);
      ASSERT_NE(window, 0u);
      Xdotool("key e");
    }
    const std::optional<std::string> line = program.NextErrorLine(10s);
    ASSERT_TRUE(line) << "no line on stderr";
    EXPECT_EQ(line->rfind(failure.lineStart, 0), 0u) << *line;

    const Window box = screen.WaitForWindow(kBoxTitle, 10s);
    ASSERT_NE(box, 0u) << "no box";
    const std::optional<BoxImage> image = screen.SettledImage(box);
    ASSERT_TRUE(image) << "the box never settled";
    shown = *image;
    EXPECT_TRUE(program.Running()) << "ended before the box was dismissed";
    if (failure.runtimeError) {
      EXPECT_EQ(screen.TransientFor(box), window) << "the box does not belong to the window";
      EXPECT_GE(shown.x, 0);
      EXPECT_GE(shown.y, 0);
      EXPECT_LE(shown.x + shown.width, kWindowWidth) << "the box is not over the window";
      EXPECT_LE(shown.y + shown.height, kWindowHeight) << "the box is not over the window";
    }

    if (failure.dismiss == Dismiss::Key) {
      Xdotool("key Return");
    } else {
      ClickButton(shown);
    }
    EXPECT_EQ(program.WaitForExit(10s), 1);
    EXPECT_EQ(program.ErrorOutput(), *line + "\n") << "more than the one line";
    EXPECT_TRUE(screen.WaitUntilGone(kBoxTitle, 5s));

    // The same box as one shown for that very line.
    ProbeProcess reference(TAZEL_ERROR_BOX_REFERENCE, {*line});
    const Window referenceBox = screen.WaitForWindow(kBoxTitle, 10s);
    ASSERT_NE(referenceBox, 0u);
    const std::optional<BoxImage> expected = screen.SettledImage(referenceBox);
    ASSERT_TRUE(expected);
    ClickButton(*expected);
    EXPECT_EQ(reference.WaitForExit(10s), 0);
    EXPECT_EQ(shown.width, expected->width);
    EXPECT_EQ(shown.height, expected->height);
    EXPECT_TRUE(shown == *expected) << "the box shows other text than the line";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ErrorBox,
    ::testing::Values(
        //      name               probe          runtime  stderr line starts       dismissed by
        BoxCase{"PictureDamaged", {"bad-picture"}, false,
                "TazelI4SingleShaft: cannot start: Image7: picture cannot be decoded: ", Dismiss::Key},
        BoxCase{"LayoutDamaged", {"bad-layout"}, false, "TazelI4SingleShaft: cannot start: stored layout damaged: ",
                Dismiss::Click},
        BoxCase{"RuntimeErrorByKey", {}, true,
                "TazelI4SingleShaft: runtime error: Picture1.ShowPicture failed with status -3", Dismiss::Key},
        BoxCase{"RuntimeErrorByClick", {}, true,
                "TazelI4SingleShaft: runtime error: Picture1.ShowPicture failed with status -3", Dismiss::Click}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tazel
