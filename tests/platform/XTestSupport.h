#pragma once
// What the real-window tests do on the X server: type and click with xdotool, and find a
// window by its title.
#include <string>
#include <string_view>

// Last: Xlib's macros (None, Bool, Status) would break headers included after it.
#include <X11/Xlib.h>

namespace tazel::testing {

// Runs `xdotool <args>`; a failing run fails the test.
void Xdotool(const std::string& args);

// The first viewable window titled `title` at or below `under`, wherever a window manager has
// put it in the tree; 0 if none. Reads the title as bytes, UTF-8 ones included (a message box
// names itself in UTF-8, which XFetchName does not return).
Window FindTitled(Display* display, Window under, std::string_view title);

}  // namespace tazel::testing
