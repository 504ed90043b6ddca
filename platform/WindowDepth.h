#pragma once
// What the X server can show in the window.
#include <optional>
#include <string>

struct SDL_Window;

namespace tazel {

// Why the viewer cannot draw on the window's pixels, as the failure line says it: the
// window's surface is made for 15, 16, 24 or 32 bits a pixel in true (or direct) colour, and
// the display has another depth ("the viewer cannot draw on 30 bits a pixel, ...") or, at 8
// bits and below, a colour map ("the display has 8 bits a pixel in pseudo colour; ..."). Nothing
// at those depths, or on another video driver.
std::optional<std::string> UndrawablePixels(SDL_Window* window);

}  // namespace tazel
