#include "platform/Picture1Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/WindowLayout.h"

namespace tazel {
namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

// The classic desktop colours of a sunken three-dimensional edge and of a picture
// surface's background.
constexpr Rgb kShadow{128, 128, 128};      // outer ring, top and left
constexpr Rgb kDarkShadow{64, 64, 64};     // inner ring, top and left
constexpr Rgb kLight{212, 208, 200};       // inner ring, bottom and right
constexpr Rgb kHighlight{255, 255, 255};   // outer ring, bottom and right
constexpr Rgb kBackground{212, 208, 200};  // the button-face colour

void Fill(SDL_Surface* s, int x, int y, int w, int h, Rgb colour) {
  const SDL_Rect rect{x, y, w, h};
  SDL_FillRect(s, &rect, SDL_MapRGB(s->format, colour.r, colour.g, colour.b));
}

}  // namespace

Picture1Canvas::Picture1Canvas(SDL_Surface* target) : target_(target) {
  for (int v = 0; v < 256; ++v) {
    const auto level = static_cast<Uint8>(v);
    greyPixel_[static_cast<std::size_t>(v)] = SDL_MapRGB(target->format, level, level, level);
  }
  greyBase_ = greyPixel_[0];
  greyStep_ = greyPixel_[1] - greyBase_;
  greyLinear_ = true;
  for (std::uint32_t v = 0; v < 256; ++v) greyLinear_ = greyLinear_ && greyPixel_[v] == (v * greyStep_ | greyBase_);
  DrawEdge();
  Show(nullptr);
}

// A sunken edge is two rings, each shaded as if lit from the top left: the top and left
// sides dark, the bottom and right sides light, the light sides running into the corners.
void Picture1Canvas::DrawEdge() {
  const struct {
    Rgb topLeft;
    Rgb bottomRight;
  } rings[kEdgeWidth] = {{kShadow, kHighlight}, {kDarkShadow, kLight}};
  for (int i = 0; i < kEdgeWidth; ++i) {
    const int w = kWindowWidth - 2 * i;
    const int h = kWindowHeight - 2 * i;
    Fill(target_, i, i, w - 1, 1, rings[i].topLeft);
    Fill(target_, i, i, 1, h - 1, rings[i].topLeft);
    Fill(target_, i, i + h - 1, w, 1, rings[i].bottomRight);
    Fill(target_, i + w - 1, i, 1, h, rings[i].bottomRight);
  }
}

bool Picture1Canvas::Show(const GreyFrame* frame) {
  const int width = frame ? std::min(frame->Width(), kDrawingWidth) : 0;
  const int height = frame ? std::min(frame->Height(), kDrawingHeight) : 0;
  if (width < kDrawingWidth || height < kDrawingHeight) {
    Fill(target_, kDrawingLeft, kDrawingTop, kDrawingWidth, kDrawingHeight, kBackground);
  }
  if (!frame) return true;
  return target_->format->BytesPerPixel == 4 ? ShowGrey32(*frame, width, height) : ShowByBlit(*frame, width, height);
}

// The common case, written out so the compiler can vectorise it: this loop is most of the
// cost of a frame change.
bool Picture1Canvas::ShowGrey32(const GreyFrame& frame, int width, int height) {
  const bool mustLock = SDL_MUSTLOCK(target_);
  if (mustLock && SDL_LockSurface(target_) != 0) return false;
  auto* base = static_cast<std::uint8_t*>(target_->pixels);
  for (int r = 0; r < height; ++r) {
    const std::uint8_t* from = frame.Row(r);
    auto* to = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(kDrawingTop + r) * target_->pitch) +
               kDrawingLeft;
    if (greyLinear_) {
      const std::uint32_t step = greyStep_;
      const std::uint32_t fixed = greyBase_;
      for (int c = 0; c < width; ++c) to[c] = from[c] * step | fixed;
    } else {
      for (int c = 0; c < width; ++c) to[c] = greyPixel_[from[c]];
    }
  }
  if (mustLock) SDL_UnlockSurface(target_);
  return true;
}

// Any other pixel format: SDL converts through a grey palette.
bool Picture1Canvas::ShowByBlit(const GreyFrame& frame, int width, int height) {
  SDL_Surface* grey = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(frame.Row(0)), frame.Width(),
                                                         frame.Height(), 8, frame.Width(), SDL_PIXELFORMAT_INDEX8);
  if (!grey) return false;
  SDL_Color levels[256];
  for (int v = 0; v < 256; ++v) {
    const auto level = static_cast<Uint8>(v);
    levels[v] = {level, level, level, 255};
  }
  SDL_SetPaletteColors(grey->format->palette, levels, 0, 256);
  SDL_Rect from{0, 0, width, height};
  SDL_Rect to{kDrawingLeft, kDrawingTop, width, height};
  const bool drawn = SDL_BlitSurface(grey, &from, target_, &to) == 0;
  SDL_FreeSurface(grey);
  return drawn;
}

}  // namespace tazel
