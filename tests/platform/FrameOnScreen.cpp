#include "FrameOnScreen.h"

#include "frames/EmbeddedLayout.h"
#include "frames/StoredLayout.h"
#include "platform/WindowLayout.h"

// Last: Xlib's macros clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tazel::testing {

FrameOnScreen::FrameOnScreen()
    : display_(XOpenDisplay(nullptr)),
      frames_(DecodeFrames(frames::ReadLayout(frames::EmbeddedLayout()), 8, kFrameWidth, kFrameHeight)) {}

FrameOnScreen::~FrameOnScreen() {
  if (display_) XCloseDisplay(display_);
}

int FrameOnScreen::Shown() {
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

}  // namespace tazel::testing
