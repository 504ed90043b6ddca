// The whole program: in a real X window it plays its frames and Esc ends it; without one it
// says so in one line.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

#include "ProbeProcess.h"
#include "frames/EmbeddedLayout.h"
#include "frames/StoredLayout.h"
#include "platform/FrameDecoding.h"
#include "platform/WindowLayout.h"

// Last: Xlib's macros clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tazel {
namespace {

using namespace std::chrono_literals;

// Which of the 24 frames the drawing area shows, judged by two rows; -1 for none.
class FrameOnScreen {
 public:
  FrameOnScreen()
      : display_(XOpenDisplay(nullptr)),
        frames_(DecodeFrames(frames::ReadLayout(frames::EmbeddedLayout()), 8, kFrameWidth, kFrameHeight)) {}
  ~FrameOnScreen() {
    if (display_) XCloseDisplay(display_);
  }

  bool HasDisplay() const { return display_ != nullptr; }

  int Shown() {
    int found = -1;
    for (int row : {300, 500}) {
      XImage* image = XGetImage(display_, DefaultRootWindow(display_), kDrawingLeft, kDrawingTop + row, kDrawingWidth, 1,
                                AllPlanes, ZPixmap);
      if (!image) return -1;
      int match = -1;
      for (int i = 0; i < kImageHolderCount && match < 0; ++i) {
        bool same = true;
        for (int c = 0; c < kDrawingWidth && same; c += 3) {
          same = (XGetPixel(image, c, 0) & 0xFF) == frames_[static_cast<std::size_t>(i)]->Row(row)[c];
        }
        if (same) match = i;
      }
      XDestroyImage(image);
      if (match < 0 || (found >= 0 && match != found)) return -1;
      found = match;
    }
    return found;
  }

 private:
  Display* display_;
  HeldFrames frames_;
};

TEST(Program, PlaysItsFramesAndEndsOnEsc) {
  FrameOnScreen screen;
  ASSERT_TRUE(screen.HasDisplay());
  ASSERT_EQ(std::system("xdotool mousemove 1200 1000"), 0);  // off the window: the pace stays at its start
  testing::ProbeProcess program(TAZEL_PROGRAM, {});
  std::set<int> seen;
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (seen.size() < 3 && std::chrono::steady_clock::now() < deadline) {
    if (const int frame = screen.Shown(); frame >= 0) seen.insert(frame);
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_GE(seen.size(), 3u) << "the frames do not play";
  ASSERT_EQ(std::system("xdotool key Escape"), 0);
  EXPECT_EQ(program.WaitForExit(5s), 0);
}

TEST(Program, WithoutADisplayWritesOneLineAndFails) {
  testing::ProbeProcess program(TAZEL_PROGRAM, {}, /*unsetDisplay=*/true);
  EXPECT_EQ(program.WaitForExit(10s), 1);
  EXPECT_EQ(program.ErrorOutput(), "TazelI4SingleShaft: cannot start: no display: DISPLAY is not set\n");
}

}  // namespace
}  // namespace tazel
