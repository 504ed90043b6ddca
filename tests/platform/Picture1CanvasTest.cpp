#include "platform/Picture1Canvas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/WindowLayout.h"

namespace tazel {
namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << c.r << "," << c.g << "," << c.b; }

Rgb PixelAt(SDL_Surface* s, int x, int y) {
  const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  std::uint32_t value = 0;
  std::memcpy(&value, p, s->format->BytesPerPixel);
  Uint8 r, g, b;
  SDL_GetRGB(value, s->format, &r, &g, &b);
  return {r, g, b};
}

// A colour as a surface of that format holds it (16-bit formats drop low bits).
Rgb AsStored(SDL_Surface* s, Rgb c) {
  Uint8 r, g, b;
  SDL_GetRGB(SDL_MapRGB(s->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b)),
             s->format, &r, &g, &b);
  return {r, g, b};
}

// A frame whose pixels tell where they came from: level (column + 3 * row) mod 256.
std::uint8_t LevelAt(int column, int row) { return static_cast<std::uint8_t>((column + 3 * row) % 256); }

std::unique_ptr<GreyFrame> TracingFrame() {
  auto frame = std::make_unique<GreyFrame>(kFrameWidth, kFrameHeight);
  for (int r = 0; r < kFrameHeight; ++r) {
    for (int c = 0; c < kFrameWidth; ++c) frame->Row(r)[c] = LevelAt(c, r);
  }
  return frame;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

class Picture1CanvasTest : public ::testing::TestWithParam<SDL_PixelFormatEnum> {
 protected:
  SurfacePtr surface_{SDL_CreateRGBSurfaceWithFormat(0, kWindowWidth, kWindowHeight, 32, GetParam()), SDL_FreeSurface};
};

TEST_P(Picture1CanvasTest, SunkenEdgeTwoPixelsWide) {
  ASSERT_TRUE(surface_);
  Picture1Canvas canvas(surface_.get());
  const Rgb shadow{128, 128, 128}, dark{64, 64, 64}, light{212, 208, 200}, highlight{255, 255, 255};
  const struct {
    int x, y;
    Rgb colour;
  } cases[] = {
      //  outer ring                 inner ring
      {0, 0, shadow},       {1, 1, dark},          // top-left corners
      {500, 0, shadow},     {500, 1, dark},        // top
      {0, 400, shadow},     {1, 400, dark},        // left
      {500, 767, highlight}, {500, 766, light},    // bottom
      {1023, 400, highlight}, {1022, 400, light},  // right
      {1023, 0, highlight}, {1022, 1, light},      // top-right corners: the light side runs in
      {0, 767, highlight},  {1, 766, light},       // bottom-left corners
      {1023, 767, highlight}, {1022, 766, light},  // bottom-right corners
  };
  for (const auto& c : cases) EXPECT_EQ(PixelAt(surface_.get(), c.x, c.y), AsStored(surface_.get(), c.colour)) << c.x << "," << c.y;
  EXPECT_EQ(PixelAt(surface_.get(), 2, 2), AsStored(surface_.get(), Rgb{212, 208, 200})) << "empty drawing area";
}

TEST_P(Picture1CanvasTest, FrameSitsOnTheDrawingAreaCutOffAtTheEdge) {
  ASSERT_TRUE(surface_);
  Picture1Canvas canvas(surface_.get());
  const auto frame = TracingFrame();
  ASSERT_TRUE(canvas.Show(frame.get()));
  const struct {
    int x, y;      // window pixel
    int c, r;      // frame pixel expected there
  } shown[] = {{2, 2, 0, 0}, {3, 2, 1, 0}, {2, 3, 0, 1}, {1021, 765, 1019, 763}, {600, 300, 598, 298}};
  for (const auto& s : shown) {
    const int v = LevelAt(s.c, s.r);
    EXPECT_EQ(PixelAt(surface_.get(), s.x, s.y), AsStored(surface_.get(), Rgb{v, v, v})) << s.x << "," << s.y;
  }
  // Columns 1020 to 1023 and rows 764 to 767 of the frame stay under the edge.
  EXPECT_EQ(PixelAt(surface_.get(), 1022, 400), AsStored(surface_.get(), Rgb{212, 208, 200}));
  EXPECT_EQ(PixelAt(surface_.get(), 1023, 400), AsStored(surface_.get(), Rgb{255, 255, 255}));
  EXPECT_EQ(PixelAt(surface_.get(), 400, 766), AsStored(surface_.get(), Rgb{212, 208, 200}));
  EXPECT_EQ(PixelAt(surface_.get(), 1, 1), AsStored(surface_.get(), Rgb{64, 64, 64}));
}

TEST_P(Picture1CanvasTest, NoFrameEmptiesTheDrawingArea) {
  ASSERT_TRUE(surface_);
  Picture1Canvas canvas(surface_.get());
  const auto frame = TracingFrame();
  ASSERT_TRUE(canvas.Show(frame.get()));
  ASSERT_TRUE(canvas.Show(nullptr));
  EXPECT_EQ(PixelAt(surface_.get(), 600, 300), AsStored(surface_.get(), Rgb{212, 208, 200}));
}

// A window manager may give the window any size. Drawn on a surface of exactly that size
// (its own memory, so that the sanitizers see any write past its end), the canvas shows what
// the full-size window shows at the same pixels, and the background colour beyond the layout.
TEST_P(Picture1CanvasTest, AnySizeShowsTheLayoutCutOffWhereTheSurfaceEnds) {
  ASSERT_TRUE(surface_);
  const auto frame = TracingFrame();
  Picture1Canvas full(surface_.get());
  ASSERT_TRUE(full.Show(frame.get()));
  const struct {
    const char* name;
    int width, height;
  } sizes[] = {{"narrower", 800, 768}, {"shorter", 1024, 600}, {"both smaller", 600, 400},
               {"one pixel", 1, 1},    {"the edge alone", 3, 3}, {"larger in both", 1200, 900}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.name);
    const int bytes = surface_->format->BytesPerPixel;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.width) * size.height * bytes);
    SurfacePtr small{SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size.width, size.height,
                                                        surface_->format->BitsPerPixel, size.width * bytes, GetParam()),
                     SDL_FreeSurface};
    ASSERT_TRUE(small);
    Picture1Canvas canvas(small.get());
    ASSERT_TRUE(canvas.Show(frame.get()));
    int wrong = 0;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        const bool inLayout = x < kWindowWidth && y < kWindowHeight;
        const Rgb expected = inLayout ? PixelAt(surface_.get(), x, y) : AsStored(small.get(), Rgb{212, 208, 200});
        if (PixelAt(small.get(), x, y) != expected && ++wrong <= 3) ADD_FAILURE() << "pixel " << x << "," << y;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// The X server's usual 32-bit format, one with alpha, one with the channels the other way
// round, one with 10-bit channels, and a 16-bit one that takes SDL's conversion.
INSTANTIATE_TEST_SUITE_P(PixelFormats, Picture1CanvasTest,
                         ::testing::Values(SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_BGRX8888,
                                           SDL_PIXELFORMAT_ARGB2101010, SDL_PIXELFORMAT_RGB565),
                         [](const auto& test) {
                           std::string name = SDL_GetPixelFormatName(test.param);
                           return name.substr(name.find_last_of('_') + 1);
                         });

}  // namespace
}  // namespace tazel
