#include "platform/Picture1Canvas.h"

#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Grey to 32-bit pixels, row by row: this is most of the cost of a frame change, so the
// loops are kept simple enough for the compiler to vectorise (see CMakeLists.txt). The first
// serves the usual formats, whose red, green and blue are the three low bytes.
#if defined(__SSE2__)
// The pixels go straight to memory, past the cache: the surface is shared with the X server,
// which reads it at once from another core, and writing through the cache first fetches
// every line back from the server's cache (that made a show about a fifth slower).
void ExpandGreyStandard(const std::uint8_t* __restrict from, std::uint32_t* __restrict to, int n, std::uint32_t fixed) {
  int c = 0;
  for (; c < n && reinterpret_cast<std::uintptr_t>(to + c) % 16 != 0; ++c) to[c] = from[c] * 0x010101u | fixed;
  const __m128i zero = _mm_setzero_si128();
  const __m128i high = _mm_set1_epi32(static_cast<int>(fixed));
  for (; c + 16 <= n; c += 16) {
    // 16 grey levels v become 16 pixels v | v << 8 | v << 16: pairs (v, v) from one unpack,
    // (v, 0) from another, interleaved.
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + c));
    const __m128i lowPairs = _mm_unpacklo_epi8(v, v);
    const __m128i highPairs = _mm_unpackhi_epi8(v, v);
    const __m128i lowSingles = _mm_unpacklo_epi8(v, zero);
    const __m128i highSingles = _mm_unpackhi_epi8(v, zero);
    auto* out = reinterpret_cast<__m128i*>(to + c);
    _mm_stream_si128(out, _mm_or_si128(_mm_unpacklo_epi16(lowPairs, lowSingles), high));
    _mm_stream_si128(out + 1, _mm_or_si128(_mm_unpackhi_epi16(lowPairs, lowSingles), high));
    _mm_stream_si128(out + 2, _mm_or_si128(_mm_unpacklo_epi16(highPairs, highSingles), high));
    _mm_stream_si128(out + 3, _mm_or_si128(_mm_unpackhi_epi16(highPairs, highSingles), high));
  }
  for (; c < n; ++c) to[c] = from[c] * 0x010101u | fixed;
}

// Makes the streamed pixels visible to other cores before the surface is handed over.
void FinishStores() { _mm_sfence(); }
#else
void ExpandGreyStandard(const std::uint8_t* __restrict from, std::uint32_t* __restrict to, int n, std::uint32_t fixed) {
  for (int c = 0; c < n; ++c) to[c] = from[c] * 0x010101u | fixed;
}

void FinishStores() {}
#endif

void ExpandGreyLinear(const std::uint8_t* __restrict from, std::uint32_t* __restrict to, int n, std::uint32_t step,
                      std::uint32_t fixed) {
  for (int c = 0; c < n; ++c) to[c] = from[c] * step | fixed;
}

// Maps the surface's fresh memory in one call instead of a page fault for each of its
// 768 pages as the first drawing reaches them: under a hypervisor a fault costs far more
// than the page's zeroing, and these faults took about 10 ms of the start. Only advice:
// where the kernel lacks it, the drawing faults the pages in as before.
void PopulateSurface(const SDL_Surface* s) {
#ifdef MADV_POPULATE_WRITE
  if (s->pixels == nullptr) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(s->pixels);
  const std::uintptr_t end = begin + static_cast<std::uintptr_t>(s->pitch) * static_cast<std::uintptr_t>(s->h);
  const std::uintptr_t first = begin / page * page;
  madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)s;
#endif
}

}  // namespace

Picture1Canvas::Picture1Canvas(SDL_Surface* target)
    : target_(target),
      areaWidth_(std::clamp(target->w - kDrawingLeft, 0, kDrawingWidth)),
      areaHeight_(std::clamp(target->h - kDrawingTop, 0, kDrawingHeight)) {
  ++target_->refcount;
  PopulateSurface(target);
  auto grey = [this](std::uint32_t v) {
    const auto level = static_cast<Uint8>(v);
    return SDL_MapRGB(target_->format, level, level, level);
  };
  greyBase_ = grey(0);
  greyStep_ = grey(1) - greyBase_;
  greyLinear_ = target->format->BytesPerPixel == 4;
  for (std::uint32_t v = 0; v < 256; ++v) greyLinear_ = greyLinear_ && grey(v) == (v * greyStep_ | greyBase_);
  DrawBeyondLayout();
  DrawEdge();
  Show(nullptr);
}

Picture1Canvas::~Picture1Canvas() {
  // While the window still owns its surface, SDL_FreeSurface leaves it alone, count and all.
  if (target_->flags & SDL_DONTFREE) {
    --target_->refcount;
  } else {
    SDL_FreeSurface(target_);
  }
}

// A surface larger than the layout: the rest to its right and below it. SDL_FillRect clips
// to the surface, so the edge and the drawing area need no bounds of their own.
void Picture1Canvas::DrawBeyondLayout() {
  if (target_->w > kWindowWidth) Fill(target_, kWindowWidth, 0, target_->w - kWindowWidth, target_->h, kBackground);
  if (target_->h > kWindowHeight) Fill(target_, 0, kWindowHeight, kWindowWidth, target_->h - kWindowHeight, kBackground);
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
  const int width = frame ? std::min(frame->Width(), areaWidth_) : 0;
  const int height = frame ? std::min(frame->Height(), areaHeight_) : 0;
  if (width < areaWidth_ || height < areaHeight_) {
    Fill(target_, kDrawingLeft, kDrawingTop, kDrawingWidth, kDrawingHeight, kBackground);
  }
  if (width == 0 || height == 0) return true;
  return greyLinear_ ? ShowGrey32(*frame, width, height) : ShowByBlit(*frame, width, height);
}

bool Picture1Canvas::ShowGrey32(const GreyFrame& frame, int width, int height) {
  const bool mustLock = SDL_MUSTLOCK(target_);
  if (mustLock && SDL_LockSurface(target_) != 0) return false;
  auto* base = static_cast<std::uint8_t*>(target_->pixels);
  for (int r = 0; r < height; ++r) {
    const std::uint8_t* from = frame.Row(r);
    auto* to = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(kDrawingTop + r) * target_->pitch) +
               kDrawingLeft;
    if (greyStep_ == 0x010101u) {
      ExpandGreyStandard(from, to, width, greyBase_);
    } else {
      ExpandGreyLinear(from, to, width, greyStep_, greyBase_);
    }
  }
  FinishStores();
  if (mustLock) SDL_UnlockSurface(target_);
  return true;
}

// Any other pixel format (16 or 24 bits a pixel): SDL converts through a grey palette.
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
