#pragma once
// The X window under an SDL window, for what SDL does not do itself.
#include <optional>

struct SDL_Window;
typedef struct _XDisplay Display;

namespace tazel {

struct X11Window {
  Display* display;      // SDL's own connection, open as long as the window is
  unsigned long window;  // an X Window id
};

// The X connection and window of `window`; nothing for no window or one of another video
// driver.
std::optional<X11Window> X11WindowOf(SDL_Window* window);

}  // namespace tazel
