#include "platform/WindowDepth.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace tazel {

std::optional<int> DepthNotTrueColour(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return std::nullopt;
  const int depth = attributes.depth;
  const bool trueColour = attributes.visual && attributes.visual->c_class == TrueColor;
  if (trueColour && (depth == 16 || depth == 24 || depth == 32)) return std::nullopt;
  return depth;
}

}  // namespace tazel
