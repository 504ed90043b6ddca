#include "ScreenWatch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <stdexcept>

namespace tazel::bench {
namespace {

int Channel(unsigned long pixel, unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return static_cast<int>((pixel >> shift) & mask);
}

}  // namespace

ScreenWatch::ScreenWatch() : display_(XOpenDisplay(nullptr)) {
  if (!display_) throw std::runtime_error("no X display");
}

ScreenWatch::~ScreenWatch() { XCloseDisplay(display_); }

bool ScreenWatch::Shows(int x, int y, const std::vector<std::uint8_t>& row, int tolerance) {
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(row.size()), 1,
                            AllPlanes, ZPixmap);
  if (!image) return false;
  bool same = true;
  for (std::size_t c = 0; c < row.size() && same; ++c) {
    const unsigned long p = XGetPixel(image, static_cast<int>(c), 0);
    for (unsigned long mask : {image->red_mask, image->green_mask, image->blue_mask}) {
      same = same && std::abs(Channel(p, mask) - row[c]) <= tolerance;
    }
  }
  XDestroyImage(image);
  return same;
}

}  // namespace tazel::bench
