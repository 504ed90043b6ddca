#include "platform/WindowDepth.h"

#include "platform/X11Window.h"

// Last: Xlib's macros would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tazel {
namespace {

constexpr const char* kDrawnDepths = "15, 16, 24 or 32 bits a pixel";

// The kinds of colour a display keeps in a colour map.
const char* ClassName(int visualClass) {
  switch (visualClass) {
    case StaticGray:
      return "static grey";
    case GrayScale:
      return "grey scale";
    case StaticColor:
      return "static colour";
    case PseudoColor:
      return "pseudo colour";
  }
  return "colours the viewer does not know";
}

}  // namespace

std::optional<std::string> UndrawablePixels(SDL_Window* window) {
  const std::optional<X11Window> x = X11WindowOf(window);
  if (!x) return std::nullopt;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(x->display, x->window, &attributes)) return std::nullopt;
  const int depth = attributes.depth;
  if (depth == 15 || depth == 16 || depth == 24 || depth == 32) return std::nullopt;
  const std::string bits = std::to_string(depth) + " bits a pixel";
  // SDL picks a direct-colour visual for the window where the display has one, and draws on
  // it as on true colour; the display's own kind of colour is what its user knows it by.
  const int kind = attributes.screen ? DefaultVisualOfScreen(attributes.screen)->c_class : -1;
  if (kind == TrueColor || kind == DirectColor) {
    return "the viewer cannot draw on " + bits + ", the display's depth; start it on a display of " + kDrawnDepths;
  }
  return "the display has " + bits + " in " + ClassName(kind) + "; the viewer needs true colour at " + kDrawnDepths;
}

}  // namespace tazel
