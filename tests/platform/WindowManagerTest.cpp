// The platform and the whole program under window managers from Debian packages, each on a
// private Xvfb where the manager has taken the screen over before the program starts, as it
// does on a desktop.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "FrameOnScreen.h"
#include "ProbeProcess.h"
#include "ScreenWithWindowManager.h"
#include "platform/WindowLayout.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>

#include "XTestSupport.h"
#include <X11/Xutil.h>

namespace tazel {
namespace {

using namespace std::chrono_literals;
using testing::WaitFor;
using testing::Xdotool;
using testing::FrameOnScreen;
using testing::ProbeProcess;
using testing::ScreenWithWindowManager;

// Generous for a loaded two-core machine; a healthy start takes well under a second.
constexpr auto kDeadline = 20s;


class UnderWindowManager : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    screen_ = std::make_unique<ScreenWithWindowManager>(GetParam());
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr);
    Xdotool("mousemove 1200 1000");  // off the window: focus must come without the pointer
  }

  void TearDown() override {
    if (display_) XCloseDisplay(display_);
    screen_.reset();
  }

  Window FindOurs() { return testing::FindTitled(display_, DefaultRootWindow(display_), kWindowTitle); }

  // The child of the root that holds `window`: a reparenting manager's frame, or the window.
  Window TopLevel(Window window) {
    for (;;) {
      Window root, parent, *children = nullptr;
      unsigned count = 0;
      if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return 0;
      if (children) XFree(children);
      if (parent == root) return window;
      window = parent;
    }
  }

  bool Viewable(Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
  }

  bool Focused(Window window) {
    Window focus;
    int revert;
    XGetInputFocus(display_, &focus, &revert);
    return focus == window;
  }

  std::unique_ptr<ScreenWithWindowManager> screen_;
  Display* display_ = nullptr;
};

TEST_P(UnderWindowManager, ActivatedOnceKeysWithoutAClickPlaceSizeAndNoDecoration) {
  ProbeProcess probe(TAZEL_WINDOW_PROBE, {});
  ASSERT_EQ(probe.NextLine(kDeadline).value_or("(nothing)"), "Activate") << probe.ErrorOutput();
  ASSERT_EQ(probe.NextLine(kDeadline).value_or("(nothing)"), "Shown 0");

  Window ours = 0;
  ASSERT_TRUE(WaitFor([&] { return (ours = FindOurs()) != 0; })) << "no window of ours";
  int x = -1, y = -1;
  Window child;
  XTranslateCoordinates(display_, ours, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  // Undecorated: whatever holds the window at the top is exactly its size, without a border.
  XWindowAttributes top;
  ASSERT_TRUE(XGetWindowAttributes(display_, TopLevel(ours), &top));
  EXPECT_EQ(top.x, 0);
  EXPECT_EQ(top.y, 0);
  EXPECT_EQ(top.width, 1024);
  EXPECT_EQ(top.height, 768);
  EXPECT_EQ(top.border_width, 0);

  Xdotool("key a");
  ASSERT_EQ(probe.NextLine(kDeadline).value_or("(nothing)"), "KeyPress 97");

  // Another window is activated through the manager, then ours again: no second Activate.
  const Window other = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 1100, 900, 50, 50, 0, 0, 0);
  XMapWindow(display_, other);
  ASSERT_TRUE(WaitFor([&] { return Viewable(other); })) << "the other window never became viewable";
  for (const Window next : {other, ours}) {
    Xdotool("windowactivate " + std::to_string(next));
    ASSERT_TRUE(WaitFor([&] { return Focused(next); })) << "the manager did not activate " << next;
  }
  Xdotool("key comma");
  EXPECT_EQ(probe.NextLine(kDeadline).value_or("(nothing)"), "KeyPress 44");

  Xdotool("key Escape");
  EXPECT_EQ(probe.NextLine(kDeadline).value_or("(nothing)"), "KeyPress 27");
  EXPECT_EQ(probe.WaitForExit(kDeadline), 0);
  XDestroyWindow(display_, other);
}

// A desktop user sees the runtime error: the manager puts its box in front and gives it the
// focus, and a key then dismisses it and ends the program with a failure status.
TEST_P(UnderWindowManager, RuntimeErrorBoxTakesTheFocusAndGoesWithAKey) {
  ProbeProcess probe(TAZEL_WINDOW_PROBE, {});
  ASSERT_TRUE(probe.WaitForLine("Shown 0", kDeadline)) << probe.ErrorOutput();
  Xdotool("key e");
  EXPECT_EQ(probe.NextErrorLine(kDeadline).value_or("(nothing)"),
            "TazelI4SingleShaft: runtime error: Picture1.ShowPicture failed with status -3");
  Window box = 0;
  ASSERT_TRUE(WaitFor([&] {
    box = testing::FindTitled(display_, DefaultRootWindow(display_), "TazelI4SingleShaft");
    return box && Viewable(box) && Focused(box);
  })) << "no box with the focus";
  EXPECT_TRUE(probe.Running()) << "ended before the box was dismissed";
  Xdotool("key Return");
  EXPECT_EQ(probe.WaitForExit(kDeadline), 1);
}

// The race that ended the program at start is lost or won anew at every launch.
TEST_P(UnderWindowManager, TwentyLaunchesInARowEachPlayAndEndOnEsc) {
  FrameOnScreen screen;
  ASSERT_TRUE(screen.HasDisplay());
  for (int launch = 1; launch <= 20; ++launch) {
    ASSERT_TRUE(WaitFor([&] { return screen.Shown() < 0; })) << "the last launch's frame stays on the screen";
    ProbeProcess program(TAZEL_PROGRAM, {});
    ASSERT_TRUE(WaitFor([&] { return screen.Shown() >= 0; }))
        << "launch " << launch << " shows no frame: " << (program.WaitForExit(1s), program.ErrorOutput());
    Xdotool("key Escape");
    ASSERT_EQ(program.WaitForExit(kDeadline), 0) << "launch " << launch << ": " << program.ErrorOutput();
  }
}

INSTANTIATE_TEST_SUITE_P(DebianPackages, UnderWindowManager, ::testing::Values("fluxbox", "openbox", "icewm"),
                         [](const auto& manager) { return manager.param; });

}  // namespace
}  // namespace tazel
