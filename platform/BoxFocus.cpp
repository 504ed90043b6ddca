#include "platform/BoxFocus.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>
#include <thread>

#include "platform/XErrorTolerance.h"

namespace tazel {
namespace {

// An EWMH window manager names a window of its own on the root; one that has ended may have
// left the name behind, of a window that is gone.
bool WindowManagerRuns(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window named = 0;
  if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                         &after, &data) == Success &&
      data && count == 1) {
    named = *reinterpret_cast<Window*>(data);
  }
  if (data) XFree(data);
  XWindowAttributes attributes;
  return named && XGetWindowAttributes(display, named, &attributes);
}

bool HasTitle(Display* display, Window window, const std::string& title) {
  XTextProperty name{};
  if (!XGetWMName(display, window, &name) || !name.value) return false;
  const bool same = std::string(reinterpret_cast<const char*>(name.value), name.nitems) == title;
  XFree(name.value);
  return same;
}

void GiveFocusToFirstMapped(Display* display, const std::string& title) {
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != MapNotify || !HasTitle(display, event.xmap.window, title)) continue;
    XSetInputFocus(display, event.xmap.window, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    return;
  }
}

}  // namespace

void FocusBoxWhenMapped(Display* display, std::string_view title) {
  // A window asked about or focused may be gone by then; that is no reason to end.
  TolerateXProtocolErrors();
  if (WindowManagerRuns(display)) {
    XCloseDisplay(display);
    return;
  }
  // Watching starts before the box exists, so its mapping cannot be missed.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  std::thread(GiveFocusToFirstMapped, display, std::string(title)).detach();
}

}  // namespace tazel
