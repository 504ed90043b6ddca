// Another client resizes the playing program's window, as some window managers allow and as
// a tiling manager does of its own accord: the program goes on at every size, shows what of
// its picture fits, and when it has its size back the whole picture is there again.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "FrameOnScreen.h"
#include "PrivateXServer.h"
#include "ProbeProcess.h"
#include "ScreenWithWindowManager.h"
#include "platform/WindowLayout.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "XTestSupport.h"

namespace tazel {
namespace {

using namespace std::chrono_literals;
using testing::FrameOnScreen;
using testing::ProbeProcess;
using testing::WaitFor;

constexpr auto kDeadline = 20s;

struct Rgb {
  unsigned r, g, b;
  bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << c.r << "," << c.g << "," << c.b; }

// A bare X server ("none") or one that a window manager runs.
class ResizedByAnotherClient : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "none") {
      server_ = std::make_unique<testing::PrivateXServer>();
    } else {
      managed_ = std::make_unique<testing::ScreenWithWindowManager>(GetParam());
    }
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr);
    // Should the program end, its window goes: what the test then asks of it fails the test,
    // not this process.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    testing::Xdotool("mousemove 1270 1010");  // off the window at every size
  }

  void TearDown() override {
    if (display_) XCloseDisplay(display_);
    managed_.reset();
    server_.reset();
  }

  bool HasSize(Window window, int width, int height) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display_, window, &attributes) && attributes.width == width &&
           attributes.height == height;
  }

  Rgb PixelOnScreen(int x, int y) {
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return {};
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return {static_cast<unsigned>(pixel >> 16 & 0xFF), static_cast<unsigned>(pixel >> 8 & 0xFF),
            static_cast<unsigned>(pixel & 0xFF)};
  }

  // Whether the screen shows at least `count` different frames, within `width` x `height`.
  bool Plays(FrameOnScreen& screen, int width, int height, std::size_t count = 3) {
    std::set<int> seen;
    return WaitFor([&] {
      if (const int frame = screen.Shown(width, height); frame >= 0) seen.insert(frame);
      return seen.size() >= count;
    });
  }

  std::unique_ptr<testing::PrivateXServer> server_;
  std::unique_ptr<testing::ScreenWithWindowManager> managed_;
  Display* display_ = nullptr;
};

TEST_P(ResizedByAnotherClient, PlaysAtEverySizeAndIsWholeOnceItsSizeIsBack) {
  FrameOnScreen screen;
  ASSERT_TRUE(screen.HasDisplay());
  ProbeProcess program(TAZEL_PROGRAM, {});
  ASSERT_TRUE(Plays(screen, kWindowWidth, kWindowHeight)) << program.ErrorOutput();
  Window ours = 0;
  ASSERT_TRUE(WaitFor([&] { return (ours = testing::FindTitled(display_, DefaultRootWindow(display_), kWindowTitle)); }));

  const Rgb background{212, 208, 200};
  const struct {
    const char* name;
    int width, height;
  } sizes[] = {{"narrower", 700, 768}, {"shorter", 1024, 500}, {"both smaller", 640, 480},
               {"one pixel", 1, 1},    {"larger in both", 1200, 900}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.name);
    XResizeWindow(display_, ours, static_cast<unsigned>(size.width), static_cast<unsigned>(size.height));
    XFlush(display_);
    ASSERT_TRUE(WaitFor([&] { return HasSize(ours, size.width, size.height); })) << "the size was not granted";
    // What still fits of the picture plays on, at its place.
    if (size.width > 100 && size.height > 100) {
      EXPECT_TRUE(Plays(screen, size.width, size.height));
    }
    if (size.width > kWindowWidth) {
      EXPECT_TRUE(WaitFor([&] {
        return PixelOnScreen(1100, 400) == background && PixelOnScreen(500, 850) == background &&
               PixelOnScreen(1150, 850) == background;
      })) << "beyond the layout: " << PixelOnScreen(1100, 400);
    }
    std::this_thread::sleep_for(200ms);
    ASSERT_TRUE(program.Running()) << program.ErrorOutput();

    XResizeWindow(display_, ours, kWindowWidth, kWindowHeight);
    XFlush(display_);
    ASSERT_TRUE(WaitFor([&] { return HasSize(ours, kWindowWidth, kWindowHeight); })) << "the size did not come back";
    EXPECT_TRUE(Plays(screen, kWindowWidth, kWindowHeight));
    // The edge's corners: the rings of the sunken edge are all back.
    EXPECT_TRUE(WaitFor([&] {
      return PixelOnScreen(0, 0) == Rgb{128, 128, 128} && PixelOnScreen(1, 1) == Rgb{64, 64, 64} &&
             PixelOnScreen(1023, 767) == Rgb{255, 255, 255} && PixelOnScreen(1022, 766) == background &&
             PixelOnScreen(1023, 0) == Rgb{255, 255, 255} && PixelOnScreen(0, 767) == Rgb{255, 255, 255};
    })) << "bottom-right corner: " << PixelOnScreen(1023, 767);
  }

  testing::Xdotool("key Escape");
  EXPECT_EQ(program.WaitForExit(kDeadline), 0);
  EXPECT_EQ(program.ErrorOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, ResizedByAnotherClient, ::testing::Values("none", "fluxbox"),
                         [](const auto& screen) { return screen.param; });

}  // namespace
}  // namespace tazel
