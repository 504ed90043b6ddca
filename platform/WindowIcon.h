#pragma once
#include "frames/IconImage.h"

struct SDL_Window;

namespace tazel {

// Gives the window the application icon on X: both 16-grey images in _NET_WM_ICON (SDL's own
// call stores only one), and the 2-colour image as the classic 1-bit icon pixmap and mask in WM_HINTS,
// for window managers that know no other. Call before the window is first shown; on another
// video driver it does nothing.
void SetWindowIcon(SDL_Window* window, const frames::IconSet& icon);

}  // namespace tazel
