/*
 * Grabs four fixed screen rows below (x, y) from the X root window and keeps the green channel of
 * each pixel. It then compares those rows with the same rows of each stored picture in turn and
 * returns the first picture whose every sampled pixel lies within the tolerance. One display
 * connection is opened in the constructor and closed in the destructor, so Shown can be called
 * repeatedly.
 */
#include "FrameWatch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <cstdlib>
#include <stdexcept>

#include "platform/WindowLayout.h"

namespace tazel::bench {
namespace {

constexpr std::array kRows{150, 300, 450, 600};

int Channel(unsigned long pixel, unsigned long mask) {
  int shift = 0;
  // The mask is shifted down to its lowest set bit to extract that field. For example, mask 0xff00
  // gives shift 8, so pixel 0x123456 yields 0x34.
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return static_cast<int>((pixel >> shift) & mask);
}

}  // namespace

FrameWatch::FrameWatch(std::vector<std::shared_ptr<const GreyFrame>> pictures, int x, int y, int tolerance)
    : display_(XOpenDisplay(nullptr)), pictures_(std::move(pictures)), x_(x), y_(y), tolerance_(tolerance) {
  if (!display_) throw std::runtime_error("no X display");
}

FrameWatch::~FrameWatch() { XCloseDisplay(display_); }

std::optional<int> FrameWatch::Shown() {
  // Only the drawing area's width: the program's picture is cut off there.
  constexpr int width = kDrawingWidth;
  std::vector<std::vector<int>> grey;  // one level a pixel, from the green channel
  for (int r : kRows) {
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), x_, y_ + r, width, 1, AllPlanes, ZPixmap);
    // If any row cannot be read, no picture is reported.
    if (!image) return std::nullopt;
    std::vector<int> row(width);
    for (int c = 0; c < width; ++c) row[static_cast<std::size_t>(c)] = Channel(XGetPixel(image, c, 0), image->green_mask);
    XDestroyImage(image);
    grey.push_back(std::move(row));
  }
  for (std::size_t f = 0; f < pictures_.size(); ++f) {
    bool same = true;
    for (std::size_t i = 0; i < kRows.size() && same; ++i) {
      const std::uint8_t* want = pictures_[f]->Row(kRows[i]);
      for (int c = 0; c < width && same; ++c) same = std::abs(grey[i][static_cast<std::size_t>(c)] - want[c]) <= tolerance_;
    }
    // The first match wins, so when two pictures agree on the sampled rows the lower index is
    // returned.
    if (same) return static_cast<int>(f);
  }
  return std::nullopt;
}

}  // namespace tazel::bench
