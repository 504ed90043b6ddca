/*
 * Reads one row of the X root window at a time and splits each pixel into red, green and blue by
 * the image's channel masks. The display connection lasts as long as the object.
 */
#include "ScreenWatch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdexcept>

namespace tazel::bench {
namespace {

std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  // The field is cut to 8 bits. For example, mask 0xff0000 on pixel 0x123456 gives 0x12.
  return static_cast<std::uint8_t>((pixel >> shift) & mask);
}

}  // namespace

ScreenWatch::ScreenWatch() : display_(XOpenDisplay(nullptr)) {
  if (!display_) throw std::runtime_error("no X display");
}

ScreenWatch::~ScreenWatch() { XCloseDisplay(display_); }

std::vector<Rgb> ScreenWatch::Row(int x, int y, int width) {
  std::vector<Rgb> row;
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
  // A failed grab returns the row while it is still empty, which callers read as unreadable.
  if (!image) return row;
  row.reserve(static_cast<std::size_t>(width));
  for (int c = 0; c < width; ++c) {
    const unsigned long p = XGetPixel(image, c, 0);
    row.push_back({Channel(p, image->red_mask), Channel(p, image->green_mask), Channel(p, image->blue_mask)});
  }
  XDestroyImage(image);
  return row;
}

}  // namespace tazel::bench
