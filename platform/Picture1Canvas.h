#pragma once
// What Picture1 draws on the window's surface: its sunken edge and, inside it, the picture it
// shows, at natural size from the drawing area's top-left pixel and cut off at the edge.
#include <SDL_surface.h>

#include <cstdint>

#include "platform/GreyFrame.h"
#include "platform/WindowLayout.h"

namespace tazel {

class Picture1Canvas {
 public:
  // Draws the edge and an empty drawing area on `target`, a surface of the window's size.
  // That size is the window manager's to give: the layout is drawn at its place, cut off
  // where the surface ends, and any surface beyond it shows the background colour.
  // The canvas holds a reference to `target` while it lives.
  explicit Picture1Canvas(SDL_Surface* target);
  ~Picture1Canvas();
  Picture1Canvas(const Picture1Canvas&) = delete;
  Picture1Canvas& operator=(const Picture1Canvas&) = delete;

  // Draws `frame` in the drawing area; no frame leaves the area empty (the surface's
  // background colour). False if the surface could not be drawn on.
  bool Show(const GreyFrame* frame);

  // SDL replaces the window's surface when the window's size changes. Since the canvas holds
  // its surface, a new one never has the address of this one: a different pointer from
  // SDL_GetWindowSurface means a new surface.
  SDL_Surface* Target() const { return target_; }
  // The part of the drawing area that lies on the surface; may be empty.
  SDL_Rect VisibleArea() const { return {kDrawingLeft, kDrawingTop, areaWidth_, areaHeight_}; }

 private:
  void DrawBeyondLayout();
  void DrawEdge();
  bool ShowGrey32(const GreyFrame& frame, int width, int height);
  bool ShowByBlit(const GreyFrame& frame, int width, int height);

  SDL_Surface* target_;
  // The part of the drawing area that lies on the surface.
  int areaWidth_;
  int areaHeight_;
  // Grey level v as a 32-bit pixel of the target is v * greyStep_ | greyBase_ when every
  // level fits that form (greyLinear_), as in every 32-bit format SDL offers.
  bool greyLinear_ = false;
  std::uint32_t greyStep_ = 0;
  std::uint32_t greyBase_ = 0;
};

}  // namespace tazel
