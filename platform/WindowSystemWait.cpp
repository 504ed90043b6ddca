#include "platform/WindowSystemWait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>

namespace tazel {
namespace {

bool X11Of(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

bool IsWindowViewable(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11Of(window, info)) return true;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
  return attributes.map_state == IsViewable;
}

void HearVisibilityChanges(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11Of(window, info)) return;
  // Added to what SDL listens to: a client's selection on a window is one mask.
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return;
  XSelectInput(info.info.x11.display, info.info.x11.window, attributes.your_event_mask | VisibilityChangeMask);
}

void WaitForWindowSystem(SDL_Window* window, int timeoutMs) {
  SDL_SysWMinfo info;
  if (!X11Of(window, info)) {
    SDL_Delay(static_cast<Uint32>(std::min(timeoutMs, 10)));
    return;
  }
  Display* display = info.info.x11.display;
  // Sends what is buffered and takes in what has arrived, without a round trip.
  if (XPending(display) > 0) return;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  poll(&connection, 1, timeoutMs);
}

}  // namespace tazel
