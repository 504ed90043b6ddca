/*
 * Turns window pixel positions and SDL's button and modifier masks into the values Picture1's
 * MouseMove reports, each function standing alone.
 */
#include "platform/PointerUnits.h"

#include <SDL.h>

#include "platform/WindowLayout.h"

namespace tazel {

PictureUnits ToPictureUnits(int windowX, int windowY) {
  // Offsets from the drawing area's top-left pixel, negative left of or above it; a column of
  // kDrawingWidth maps exactly to kScaleWidth.
  const double column = windowX - kDrawingLeft;
  const double row = windowY - kDrawingTop;
  // Computed in double and rounded once, so each pixel maps to the nearest 4-byte float.
  return {static_cast<float>(column * double{kScaleWidth} / kDrawingWidth),
          static_cast<float>(row * double{kScaleHeight} / kDrawingHeight)};
}

bool InDrawingArea(int windowX, int windowY) {
  // Half-open bounds: the pixel at kDrawingLeft + kDrawingWidth already lies outside.
  return windowX >= kDrawingLeft && windowX < kDrawingLeft + kDrawingWidth && windowY >= kDrawingTop &&
         windowY < kDrawingTop + kDrawingHeight;
}

std::int16_t ButtonState(std::uint32_t sdlButtons) {
  std::int16_t state = 0;
  if (sdlButtons & SDL_BUTTON_LMASK) state |= 1;
  if (sdlButtons & SDL_BUTTON_RMASK) state |= 2;
  if (sdlButtons & SDL_BUTTON_MMASK) state |= 4;
  return state;
}

// Each SDL mask covers both the left and the right key, so either one sets the bit.
std::int16_t ShiftState(std::uint16_t sdlModifiers) {
  std::int16_t state = 0;
  if (sdlModifiers & KMOD_SHIFT) state |= 1;
  if (sdlModifiers & KMOD_CTRL) state |= 2;
  if (sdlModifiers & KMOD_ALT) state |= 4;
  return state;
}

}  // namespace tazel
