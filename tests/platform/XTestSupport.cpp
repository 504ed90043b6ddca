/*
 * Runs xdotool for the real-window tests and looks up a window by title, depth first through the
 * tree below a given window.
 */
#include <gtest/gtest.h>

#include <cstdlib>

// Last: Xlib's macros (None among them) would break the headers above.
#include "XTestSupport.h"
#include <X11/Xutil.h>

namespace tazel::testing {

void Xdotool(const std::string& args) {
  const std::string command = "xdotool " + args;
  // A failed ASSERT returns only from this function; the calling test goes on unless it checks for
  // a fatal failure.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

Window FindTitled(Display* display, Window under, std::string_view title) {
  XWindowAttributes attributes;
  XTextProperty name{};
  if (XGetWindowAttributes(display, under, &attributes) && attributes.map_state == IsViewable &&
      XGetWMName(display, under, &name) && name.value) {
    // Compares exactly nitems bytes, so no terminating zero is needed.
    const bool found = title == std::string_view(reinterpret_cast<const char*>(name.value), name.nitems);
    XFree(name.value);
    if (found) return under;
  }
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  // Stops at the first match. A window is checked before its children, and earlier children before
  // later ones.
  for (unsigned i = 0; i < count && !found; ++i) found = FindTitled(display, children[i], title);
  if (children) XFree(children);
  return found;
}

}  // namespace tazel::testing
