/*
 * Fetches an SDL window's X display and window from SDL's window-manager info.
 */
#include "platform/X11Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace tazel {

std::optional<X11Window> X11WindowOf(SDL_Window* window) {
  if (!window) return std::nullopt;
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo needs the caller's SDL version filled in first.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return X11Window{info.info.x11.display, info.info.x11.window};
}

}  // namespace tazel
