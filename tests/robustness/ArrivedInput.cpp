/*
 * Reaches the X connection behind SDL's focused window and keeps reading the server's events into
 * that connection's queue until the queued count stops changing.
 */
#include "ArrivedInput.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace tazel::robustness {

int ReadAllArrivedInput() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  SDL_Window* window = SDL_GetKeyboardFocus();
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    throw std::runtime_error("no focused X11 window in this process");
  }
  Display* display = info.info.x11.display;
  int queued = XEventsQueued(display, QueuedAfterReading);
  for (int quiet = 0; quiet < 10;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int now = XEventsQueued(display, QueuedAfterReading);
    // Any change restarts the count, so the wait ends only after ten unchanged polls in a row,
    // about 200 ms.
    quiet = now == queued ? quiet + 1 : 0;
    queued = now;
  }
  return queued;
}

}  // namespace tazel::robustness
