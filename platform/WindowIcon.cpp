#include "platform/WindowIcon.h"

#include "platform/X11Window.h"

// Last: Xlib's macros would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

namespace tazel {
namespace {

// _NET_WM_ICON's layout: width, height, then one ARGB value a pixel, for each image in turn.
// Format-32 properties travel as longs in Xlib.
void AppendArgb(std::vector<long>& values, const frames::IconImage& image) {
  values.push_back(image.size);
  values.push_back(image.size);
  for (std::size_t i = 0; i < image.grey.size(); ++i) {
    const unsigned long g = image.grey[i];
    const unsigned long alpha = image.opaque[i] ? 0xFFu : 0u;
    values.push_back(static_cast<long>(alpha << 24 | g << 16 | g << 8 | g));
  }
}

// A 1-bit X bitmap of the 2-colour image: rows padded to whole bytes, the leftmost pixel in the
// lowest bit, a bit set for each pixel that `isSet` picks.
template <typename Pick>
Pixmap Bitmap(Display* display, Window window, const frames::IconImage& image, Pick isSet) {
  const int rowBytes = (image.size + 7) / 8;
  std::vector<char> bits(static_cast<std::size_t>(rowBytes * image.size), 0);
  for (int y = 0; y < image.size; ++y) {
    for (int x = 0; x < image.size; ++x) {
      if (isSet(x, y)) bits[static_cast<std::size_t>(y * rowBytes + x / 8)] |= static_cast<char>(1 << (x % 8));
    }
  }
  return XCreateBitmapFromData(display, window, bits.data(), static_cast<unsigned>(image.size), static_cast<unsigned>(image.size));
}

}  // namespace

void SetWindowIcon(SDL_Window* window, const frames::IconSet& icon) {
  const std::optional<X11Window> ours = X11WindowOf(window);
  if (!ours) return;
  Display* display = ours->display;
  const Window xWindow = ours->window;

  std::vector<long> argb;
  AppendArgb(argb, icon[frames::kIconGrey32]);
  AppendArgb(argb, icon[frames::kIconGrey16]);
  XChangeProperty(display, xWindow, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(argb.data()), static_cast<int>(argb.size()));

  // SDL's hints (input, window group) stay. In the pixmap a set bit is a black pixel (window
  // managers draw set bits in the icon's foreground colour, black unless set otherwise); the
  // mask lets the desktop show round the outline and through the holes. Both live as long as
  // SDL's connection.
  XWMHints* hints = XGetWMHints(display, xWindow);
  XWMHints fresh{};
  XWMHints& h = hints ? *hints : fresh;
  const frames::IconImage& mono = icon[frames::kIconMono32];
  h.icon_pixmap = Bitmap(display, xWindow, mono, [&](int x, int y) { return mono.OpaqueAt(x, y) && mono.GreyAt(x, y) == 0; });
  h.icon_mask = Bitmap(display, xWindow, mono, [&](int x, int y) { return mono.OpaqueAt(x, y); });
  h.flags |= IconPixmapHint | IconMaskHint;
  XSetWMHints(display, xWindow, &h);
  if (hints) XFree(hints);
}

}  // namespace tazel
