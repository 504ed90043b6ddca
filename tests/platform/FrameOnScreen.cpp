#include "FrameOnScreen.h"

#include <algorithm>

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

namespace {

// Where a pixel of `visual` keeps its blue level: grey is drawn with one level in every
// channel, cut to the channel's own bits (5 on a 15- or 16-bit display).
struct BlueChannel {
  explicit BlueChannel(const Visual* visual) : mask(visual->blue_mask) {
    while (mask && !((mask >> shift) & 1)) ++shift;
    while ((mask >> (shift + bits)) & 1) ++bits;
  }
  // Whether `pixel` shows grey level `level` as far as the channel's bits tell.
  bool Shows(unsigned long pixel, int level) const {
    const unsigned long value = (pixel & mask) >> shift;
    return bits >= 8 ? value >> (bits - 8) == static_cast<unsigned long>(level)
                     : value == static_cast<unsigned long>(level) >> (8 - bits);
  }
  unsigned long mask;
  int shift = 0;
  int bits = 0;
};

}  // namespace

int FrameOnScreen::Shown(int width, int height) {
  const int columns = std::min(width - kDrawingLeft, kDrawingWidth);
  const int rows = std::min(height - kDrawingTop, kDrawingHeight);
  if (columns <= 0 || rows <= 0) return -1;
  const BlueChannel blue(DefaultVisual(display_, DefaultScreen(display_)));
  int found = -1;
  // Rows through the mechanism where the frames differ; higher ones in a shorter window.
  const int judged[] = {rows > 500 ? 300 : rows / 3, rows > 500 ? 500 : rows * 2 / 3};
  for (int row : judged) {
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), kDrawingLeft, kDrawingTop + row, columns, 1,
                              AllPlanes, ZPixmap);
    if (!image) return -1;
    int match = -1;
    for (int i = 0; i < kImageHolderCount && match < 0; ++i) {
      bool same = true;
      for (int c = 0; c < columns && same; c += 3) {
        same = blue.Shows(XGetPixel(image, c, 0), frames_[static_cast<std::size_t>(i)]->Row(row)[c]);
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
