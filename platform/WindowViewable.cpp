/*
 * Reads the window's map state over SDL's own X connection to tell whether the server shows it.
 */
#include "platform/WindowViewable.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace tazel {

bool IsWindowViewable(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // A failed lookup also counts as viewable.
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
  return attributes.map_state == IsViewable;
}

}  // namespace tazel
