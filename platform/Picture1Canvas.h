#pragma once
// What Picture1 draws on the window's surface: its sunken edge and, inside it, the picture it
// shows, at natural size from the drawing area's top-left pixel and cut off at the edge.
#include <SDL_surface.h>

#include <cstdint>

#include "platform/GreyFrame.h"

namespace tazel {

class Picture1Canvas {
 public:
  // Draws the edge and an empty drawing area on `target`, a surface of the window's size.
  explicit Picture1Canvas(SDL_Surface* target);

  // Draws `frame` in the drawing area; no frame leaves the area empty (the surface's
  // background colour). False if the surface could not be drawn on.
  bool Show(const GreyFrame* frame);

  SDL_Surface* Target() const { return target_; }

 private:
  void DrawEdge();
  bool ShowGrey32(const GreyFrame& frame, int width, int height);
  bool ShowByBlit(const GreyFrame& frame, int width, int height);

  SDL_Surface* target_;
  // Grey level v as a 32-bit pixel of the target is v * greyStep_ | greyBase_ when every
  // level fits that form (greyLinear_), as in every 32-bit format SDL offers.
  bool greyLinear_ = false;
  std::uint32_t greyStep_ = 0;
  std::uint32_t greyBase_ = 0;
};

}  // namespace tazel
