#pragma once
// What the X server can show in the window.
#include <optional>

struct SDL_Window;

namespace tazel {

// The window's depth in bits a pixel when its pixels are not true colour at 16, 24 or 32
// bits, the depths the window's surface is made for; nothing when they are, or on another
// video driver.
std::optional<int> DepthNotTrueColour(SDL_Window* window);

}  // namespace tazel
