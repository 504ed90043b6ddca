#include "platform/BoxFocus.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>
#include <thread>

namespace tazel {
namespace {

bool WindowManagerRuns(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data) == Success &&
                     data && count == 1;
  if (data) XFree(data);
  return named;
}

bool HasTitle(Display* display, Window window, const std::string& title) {
  XTextProperty name{};
  if (!XGetWMName(display, window, &name) || !name.value) return false;
  const bool same = std::string(reinterpret_cast<const char*>(name.value), name.nitems) == title;
  XFree(name.value);
  return same;
}

// The box may be gone again before the focus reaches it; that is no reason to end.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

void GiveFocusToFirstMapped(Display* display, const std::string& title) {
  XSetErrorHandler(IgnoreError);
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
