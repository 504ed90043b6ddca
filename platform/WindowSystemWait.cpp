#include "platform/WindowSystemWait.h"

#include <SDL.h>
#include <poll.h>

#include <algorithm>

#include "platform/X11Window.h"

// Last: Xlib's macros would break the headers above.
#include <X11/Xlib.h>

namespace tazel {

bool IsWindowViewable(SDL_Window* window) {
  const std::optional<X11Window> x = X11WindowOf(window);
  if (!x) return true;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(x->display, x->window, &attributes)) return false;
  return attributes.map_state == IsViewable;
}

void HearVisibilityChanges(SDL_Window* window) {
  const std::optional<X11Window> x = X11WindowOf(window);
  if (!x) return;
  // Added to what SDL listens to: a client's selection on a window is one mask.
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(x->display, x->window, &attributes)) return;
  XSelectInput(x->display, x->window, attributes.your_event_mask | VisibilityChangeMask);
}

void WaitForWindowSystem(SDL_Window* window, int timeoutMs) {
  const std::optional<X11Window> x = X11WindowOf(window);
  if (!x) {
    SDL_Delay(static_cast<Uint32>(std::min(timeoutMs, 10)));
    return;
  }
  Display* display = x->display;
  // Sends what is buffered and takes in what has arrived, without a round trip.
  if (XPending(display) > 0) return;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  poll(&connection, 1, timeoutMs);
}

}  // namespace tazel
