#pragma once
// What the real-window tests do on the X server: type and click with xdotool, and find a
// window by its title.
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

// Last: Xlib's macros (None, Bool, Status) would break headers included after it.
#include <X11/Xlib.h>

namespace tazel::testing {

// Runs `xdotool <args>`; a failing run fails the test.
void Xdotool(const std::string& args);

// The first viewable window titled `title` at or below `under`, wherever a window manager has
// put it in the tree; 0 if none. Reads the title as bytes, UTF-8 ones included (a message box
// names itself in UTF-8, which XFetchName does not return).
Window FindTitled(Display* display, Window under, std::string_view title);

// Looks every 10 ms until `condition` holds or `timeout` has passed; whether it held. The
// default is generous for a loaded two-core machine, where what is awaited takes well under
// a second.
template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace tazel::testing
