#pragma once
// Where the pointer is and what is held, in the terms Picture1's MouseMove reports them.
#include <cstdint>

namespace tazel {

struct PictureUnits {
  float x;
  float y;
};

// Window pixel (x, y) in Picture1's user units, counted from the drawing area's top-left
// pixel. Pixels outside the drawing area follow the same linear rule (negative, or past the
// scale).
PictureUnits ToPictureUnits(int windowX, int windowY);

bool InDrawingArea(int windowX, int windowY);

// Held mouse buttons as a bit set: 1 left, 2 right, 4 middle.
std::int16_t ButtonState(std::uint32_t sdlButtons);

// Held shift keys as a bit set: 1 Shift, 2 Ctrl, 4 Alt.
std::int16_t ShiftState(std::uint16_t sdlModifiers);

}  // namespace tazel
