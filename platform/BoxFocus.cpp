#include "platform/BoxFocus.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>
#include <thread>

#include "platform/XErrors.h"

namespace tazel {
namespace {

// The window that `window`'s _NET_SUPPORTING_WM_CHECK names, or 0 (none, or `window` gone).
Window SupportingCheck(Display* display, Window window) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window named = 0;
  if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
          Success &&
      data && count == 1 && format == 32) {
    named = *reinterpret_cast<Window*>(data);
  }
  if (data) XFree(data);
  return named;
}

// An EWMH window manager names a window of its own on the root, and that window names
// itself. One that has ended may have left the name behind, of a window that is gone or
// whose id another client's window now bears.
bool WindowManagerRuns(Display* display) {
  const Window named = SupportingCheck(display, DefaultRootWindow(display));
  return named && SupportingCheck(display, named) == named;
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

bool FocusBoxWhenMapped(Display* display, std::string_view title) noexcept {
  // The windows it reads belong to other clients and may be gone by then.
  InstallXErrorHandlers();
  SetReaderOfOthersWindows(display);
  if (WindowManagerRuns(display)) {
    SetReaderOfOthersWindows(nullptr);
    XCloseDisplay(display);
    return true;
  }
  // Watching starts before the box exists, so its mapping cannot be missed.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  try {
    std::thread(GiveFocusToFirstMapped, display, std::string(title)).detach();
    return true;
  } catch (...) {  // no thread to spare (std::system_error), or no memory
    SetReaderOfOthersWindows(nullptr);
    XCloseDisplay(display);
    return false;
  }
}

}  // namespace tazel
