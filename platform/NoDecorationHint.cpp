#include "platform/NoDecorationHint.h"

#include <X11/Xlib.h>

namespace tazel {

void AnnounceNoDecorationHint() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;  // SDL has its own connection; it then falls back as it can
  XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XCloseDisplay(display);
}

}  // namespace tazel
