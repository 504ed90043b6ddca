#pragma once
// Which of the program's 24 frames the screen shows in the drawing area of a window at the
// screen's corner, read back through Xlib.
#include "platform/FrameDecoding.h"
#include "platform/WindowLayout.h"

// Xlib's own header would bring macros (None, Bool, Status) into every includer.
struct _XDisplay;

namespace tazel::testing {

class FrameOnScreen {
 public:
  // Opens the display that DISPLAY names now.
  FrameOnScreen();
  ~FrameOnScreen();
  FrameOnScreen(const FrameOnScreen&) = delete;
  FrameOnScreen& operator=(const FrameOnScreen&) = delete;

  bool HasDisplay() const { return display_ != nullptr; }
  // The frame's index, judged by two rows; -1 for none. A window cut down to `width` x
  // `height` pixels is judged by what of the drawing area it still shows.
  int Shown(int width = kWindowWidth, int height = kWindowHeight);

 private:
  _XDisplay* display_;
  HeldFrames frames_;
};

}  // namespace tazel::testing
